#include "peaks/RoiOpe.h"

#include "files/FilePara.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectMarks.h"
#include "store/Store.h"

#include <algorithm>
#include <string>

namespace peaks {

using store::RoiRec;

namespace {

// The table's ROI count, read within 0..10 whatever it holds.
int RoiCount() { return std::clamp<int>(store::RoiTable.RoiCount, 0, store::MaxRois); }

bool IsRoi(int16_t n) { return n >= 0 && n < RoiCount(); }

RoiRec& Roi(int n) { return store::RoiTable.RoiRec[static_cast<size_t>(n)]; }

} // namespace

int16_t RoiGet(int16_t n, int16_t& StartCh, int16_t& EndCh, int32_t& Colour)
{
    if (!IsRoi(n))
        return -1;
    StartCh = Roi(n).StartCh;
    EndCh = Roi(n).EndCh;
    Colour = Roi(n).Colour;
    return 0;
}

int16_t RoiFindAt(int16_t DataNo, int16_t Ch)
{
    for (int i = 0; i < RoiCount(); ++i) {
        const RoiRec& roi = Roi(i);
        if (roi.StartCh < Ch && Ch < roi.EndCh && (DataNo == -1 || roi.DataNo == DataNo))
            return static_cast<int16_t>(i);
    }
    return -1;
}

int16_t RoiSetColor(int16_t Win, int16_t n, int16_t& StartCh, int16_t& EndCh, int32_t Colour)
{
    int32_t oldColour = 0;
    if (RoiGet(n, StartCh, EndCh, oldColour) != 0)
        return -1;
    RoiRec& roi = Roi(n);
    roi.Colour = Colour;
    RoiCalcStat(n);
    store::ClearChColor(Win, roi.DataNo, StartCh, EndCh);
    store::SetChColor(Win, roi.DataNo, StartCh, EndCh, Colour);
    return n;
}

void RoiCalcStat(int16_t n)
{
    if (!IsRoi(n))
        return;
    RoiRec& roi = Roi(n);
    double highest = 0;
    double highestCh = 0;
    double sum = 0;
    if (store::isDataSlot(roi.DataNo)) {
        const auto& count = store::GrpSpect[roi.DataNo].Count;
        const int first = std::max<int>(roi.StartCh, 0);
        const int last = std::min<int>(roi.EndCh, store::MaxChannels - 1);
        for (int ch = first; ch <= last; ++ch) {
            const double y = count[static_cast<size_t>(ch)];
            if (y > highest) {
                highest = y;
                highestCh = ch;
            }
            sum += y;
        }
    }
    roi.MaxCount = highest;
    roi.PeakCh = highestCh;
    roi.SumCount = sum;
}

void RoiDrawLabels(int16_t Win, int32_t Colour)
{
    store::ClearTexts(Win);
    for (int i = 0; i < RoiCount(); ++i) {
        const std::string label = std::to_string(i + 1);
        for (const store::GrpListRec& entry : store::GrpList)
            if (entry.DataNo == Roi(i).DataNo)
                store::AddText(Win, -1, Roi(i).StartCh, label, Colour, RoiLabelFontSize, store::BoolFalse);
    }
}

void RoiRedrawAll()
{
    for (int16_t win = 0; win <= 1; ++win) {
        RoiDrawLabels(win, files::SysPara.ColorTbl[files::ColorRoiText]);
        store::RedrawWin(win);
    }
}

} // namespace peaks
