// The cursor of both graph windows: moving it, its readouts in five units and the count under it, the
// range markers, the marked region, the peak memo, the jump from peak to peak and the cursor's boxes.
#include "mainwin/frmKorvane.h"

#include "mainwin/CursorSteps.h"
#include "mainwin/GraphList.h"
#include "peaks/PeakOpe.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/UpDown.h"
#include "store/DrawSpectMarks.h"
#include "store/DrawSpectOverlay.h"
#include "store/NumberFormat.h"
#include "store/PeakShape.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"
#include "store/WindowStyle.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace mainwin {

using namespace store;

namespace {

constexpr int16_t DReadout = 2;
constexpr int16_t AreaHalfWidth = 30; // "AREA SET" marks this many channels each side of the cursor

} // namespace

bool frmKorvane::Expanded() const { return ckbExpand->value() == 1; }

int16_t frmKorvane::CursorCh() const
{
    return RoundChannel(std::clamp(inumCursorCh->value(), 0.0, std::max(MaxChNum - 1, 0) * 1.0));
}

void frmKorvane::MoveCursorTo(int16_t Ch) { spnCursor_SpinUpDown(std::to_string(std::max<int>(Ch, 0))); }

void frmKorvane::spnCursor_SpinUpDown(const std::string& Step)
{
    const double current = ParseNumber(inumCursorCh->text().toStdString()).value_or(0);
    const int16_t c = SteppedChannel(Step, current, MaxChNum);
    inumCursorCh->setValue(c);
    blnCsrSpinBusy = BoolTrue;
    updCursorX->setValue(c);
    blnCsrSpinBusy = BoolFalse;
    DispCsrValue(intDataNo(), c);
    for (int16_t w = 0; w < 2; ++w) {
        if (chkFilePile[w]->value() != 1)
            continue;
        const int shown = cboGrphSel[Expanded() ? 0 : w]->listIndex();
        if (shown >= 0)
            DrawCsr(w, GrpList[shown].DataNo, c);
        DispCsrCount(w);
    }
    // The overview of the expanded view keeps showing the whole spectrum.
    if (Expanded() && intWinNo == 0)
        return;
    if (const auto bar = BarValueShowing(c, ViewStart, ViewSpan, hsbStartX->value(), hsbStartX->max()))
        hsbStartX->setValue(*bar);
}

void frmKorvane::DispCsrValue(int16_t Data, int16_t Ch)
{
    if (!isDataSlot(Data))
        return;
    const MeasureCondition& calibration = CalibrationInUse(Data);
    for (size_t i = 0; i < ReadoutUnits.size(); ++i)
        inumCursorDisp[i]->setValue(ChToUnit(ReadoutUnits[i], Ch, calibration));
    if (GrpInfo[Data].DataType == DataTypeAngleDispersive) {
        double d = 0;
        double twoTheta = 0;
        ChToTwoThetaD(Ch, d, twoTheta);
        inumCursorDisp[DReadout]->setText(QString::fromStdString(FormatNumber(d, "#0.00000")));
    }
}

void frmKorvane::DispCsrCount(int16_t Win)
{
    const int16_t ch = CursorCh();
    const int16_t slot = GrpList[GetGrpSelIndex(Win)].DataNo;
    inumCursorCnt[Win]->setValue(isDataSlot(slot) && isChannel(ch) ? GrpSpect[slot].Count[ch] : 0);
}

void frmKorvane::SetAreaCsr(int16_t Win, int16_t Data, int16_t Which, int16_t Ch)
{
    if (Which == 0) {
        Ch = std::max<int16_t>(Ch, 0); // a channel of -1 would redraw the marker in place
        if (Ch >= GetAreaCsrCh(Win, 1))
            DrawAreaCsr(Win, Data, 1, static_cast<int16_t>(Ch + 1));
    } else if (Which == 1) {
        Ch = std::max<int16_t>(Ch, 1); // leaves channel 0 to the start marker
        if (Ch <= GetAreaCsrCh(Win, 0))
            DrawAreaCsr(Win, Data, 0, static_cast<int16_t>(Ch - 1));
    } else {
        return;
    }
    DrawAreaCsr(Win, Data, Which, Ch);
    DispCsrValue(Data, Ch);
}

// The cursor on channel Ch in the shown windows, the view centred on it with the same span.
void frmKorvane::CsrX_Change(int16_t Ch)
{
    inumCursorCh->setValue(Ch);
    SetXSpan(RoundToInt16(ViewSpan), true);
    MoveCursorTo(Ch);
}

double frmKorvane::CsrChannel()
{
    const int16_t slot = GrpList[intGraphNo].DataNo;
    const int16_t k = peaks::PkFindAt(slot, CursorCh());
    if (k < 0)
        return -1.0;
    const double centre = PkTable[slot].PkRec[k].PosCh;
    CsrX_Change(RoundChannel(centre));
    return centre;
}

// Sets the cursor-channel box as other windows do; the box has no handler of its own.
void frmKorvane::SetValue_inumCursorCh(double Value) { inumCursorCh->setValue(Value); }
double frmKorvane::GetValue_inumCursorCh() { return inumCursorCh->value(); }

void frmKorvane::DispPeakMemo(int16_t Win, int16_t Data, int16_t Pk)
{
    if (fraMemo[Win]->isHidden() || !isDataSlot(Data) || Pk < 0 || Pk >= PkTable[Data].PkCount)
        return;
    const int16_t unit = static_cast<int16_t>(std::max(cboUnitX->listIndex(), 0));
    const std::string text = PeakMemoText(unit, PkTable[Data].PkRec[Pk], CalibrationInUse(Data));
    lblMemo[Win]->setText(QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lblMemo[Win]->adjustSize();
    fraMemo[Win]->resize(lblMemo[Win]->geometry().bottomRight().x() + lblMemo[Win]->x(),
                         lblMemo[Win]->geometry().bottomRight().y() + lblMemo[Win]->y());

    double top = TaggedFullScale();
    if (ckbLogScale->value() == 1)
        top = Log10R8(top);
    const QPointF corner = picGraph[Win]->target().toDevice(inumCursorCh->value(), top);
    fraMemo[Win]->move(picGraph[Win]->mapTo(fraMemo[Win]->parentWidget(), corner.toPoint()));
}

int16_t frmKorvane::GetRegions(int16_t& St, int16_t& Ed)
{
    St = intRegionSt = GetAreaCsrCh(intWinNo, 0);
    Ed = intRegionEd = GetAreaCsrCh(intWinNo, 1);
    const bool marked = St >= 0 && Ed >= 0 && St != Ed;
    intRegionSt = intRegionEd = -1;
    if (!marked) {
        St = Ed = -1;
        return BoolFalse;
    }
    return BoolTrue;
}

// The region a drag marked is not drawn; the hook stands where its erasing would be.
void frmKorvane::EraseRegionMark()
{
    if (intRegionSt < 0 || intRegionEd < 0)
        return;
    if (Expanded()) {
        DrawNop(0, intRegionSt, intRegionEd);
        DrawNop(1, intRegionSt, intRegionEd);
    } else {
        DrawNop(intWinNo, intRegionSt, intRegionEd);
    }
    intRegionSt = intRegionEd = -1;
}

void frmKorvane::JumpPeak(int16_t Dir)
{
    const int16_t slot = GrpList[GetGrpNo()].DataNo;
    peaks::PkJump(slot, CursorCh(), Dir);
    const int16_t k = peaks::PkFindAt(slot, CursorCh());
    if (k < 0)
        return;
    DispPeakMemo(intWinNo, slot, k);
    if (chkArea->value() != 1)
        return;
    const PkRec& peak = PkTable[slot].PkRec[k];
    SetAreaCsrAtCsr(intWinNo, 0, RoundChannel(peak.PosCh - 2 * peak.HalfWidth));
    SetAreaCsrAtCsr(intWinNo, 1, RoundChannel(peak.PosCh + 2 * peak.HalfWidth));
}

void frmKorvane::updCursorX_Change()
{
    if (!blnCsrSpinBusy)
        MoveCursorTo(RoundChannel(inumCursorCh->value()));
}

void frmKorvane::chkCsrType_Click()
{
    const int16_t type = chkCsrType->value() == 1 ? 1 : 0;
    SetCsrType(0, type);
    SetCsrType(1, type);
}

void frmKorvane::chkArea_Click()
{
    const bool expanded = WinStyle == WinStyleExpanded;
    if (chkArea->value() != 1) {
        ClearAreaCsr(expanded ? int16_t{0} : intWinNo);
        ClearAreaCsr(1);
        return;
    }
    const int16_t c = CursorCh();
    // Near channel 0 the range keeps its start at 0.
    const int16_t start = static_cast<int16_t>(std::max(c - AreaHalfWidth, 0));
    const int16_t end = static_cast<int16_t>(c == 0 ? 2 * AreaHalfWidth : c + AreaHalfWidth);
    for (int16_t w = expanded ? 0 : intWinNo; w <= (expanded ? 1 : intWinNo); ++w) {
        SetAreaCsrAtCsr(w, 0, start);
        SetAreaCsrAtCsr(w, 1, end);
    }
}

} // namespace mainwin
