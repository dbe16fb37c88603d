#include "peaks/ManualPeakInput.h"

#include "files/FilePara.h"
#include "files/FormatCommon.h"
#include "peaks/CalFitting.h"
#include "peaks/FitGraph.h"
#include "peaks/PeakOpe.h"
#include "store/MainForm.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <limits>

namespace peaks {

std::optional<int32_t> TextToLong(std::string_view text) { return files::ParseLong(text); }

std::optional<int16_t> TextToInteger(std::string_view text)
{
    const std::optional<int32_t> value = files::ParseLong(text);
    if (!value || *value < std::numeric_limits<int16_t>::min() || *value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(*value);
}

std::optional<int16_t> CursorChannelIn(int16_t Slot)
{
    if (!store::isDataSlot(Slot))
        return std::nullopt;
    try {
        const int16_t ch = store::RoundToInt16(store::mainForm().Value_inumCursorCh());
        if (ch >= 0 && ch <= store::GrpSpect[Slot].ChCount - 1)
            return ch;
    } catch (const store::OverflowError&) {
    }
    return std::nullopt;
}

CentreEntry ReadCentreBox(std::string_view text)
{
    if (!store::IsNumeric(text))
        return {int16_t{-1}, false};
    const std::optional<int16_t> shown = TextToInteger(text);
    if (!shown || *shown == std::numeric_limits<int16_t>::min())
        return {std::nullopt, false};
    return {static_cast<int16_t>(*shown - 1), *shown >= 1 && *shown <= MaxInputCh};
}

store::PkRec ManualPeakRecord(int16_t CenterCh, int32_t MaxCount, int16_t Width)
{
    store::PkRec rec{};
    rec.FitValid = store::BoolTrue;
    rec.FuncType = files::SysPara.FitSetting.FitFuncType;
    rec.Height = MaxCount;
    rec.GaussFrac = rec.FuncType == FuncLorentz ? 0.0 : 1.0;
    rec.HalfWidth = Width;
    rec.PosCh = CenterCh;
    rec.FitEngine = 1;
    return rec;
}

int16_t AddManualPeak(int16_t GrpNo, store::PkRec Rec, const store::MessageSink& Refused)
{
    const int16_t slot = SlotOfGraph(GrpNo);
    if (store::GrpCount < 1 || slot < 0 || store::GrpList[GrpNo].State == 0)
        return -1;
    // The reasons the table refuses a peak, told before anything changes.
    if (store::PkTable[slot].PkCount >= store::MaxPeaks || Rec.PosCh == 0.0) {
        store::tell(Refused, Rec.PosCh == 0.0 ? MsgCentreZero : MsgPeakListFull);
        return -1;
    }
    const int16_t n = PkInsert(0, GrpNo, Rec);
    PkCalcArea(slot, n);
    PkSplitOverlap(0, GrpNo, 0, static_cast<int16_t>(store::PkTable[slot].PkCount - 1));
    RebuildFitGraph(0, GrpNo);
    return n;
}

} // namespace peaks
