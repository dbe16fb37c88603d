#include "peaks/PeakOpe.h"

#include "files/FilePara.h"
#include "peaks/CalFitting.h"
#include "platform/Dialogs.h"
#include "store/DrawSpectMarks.h"
#include "store/MainForm.h"
#include "store/Numeric.h"
#include "store/PeakShape.h"
#include "store/Store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace peaks {

using store::PkBlock;
using store::PkRec;

namespace {

// A table's peak count, read within 0..100 whatever it holds.
int PeakCount(const PkBlock& table) { return std::clamp<int>(table.PkCount, 0, store::MaxPeaks); }

bool IsPeak(int16_t dataNo, int16_t n)
{
    return store::isDataSlot(dataNo) && n >= 0 && n < PeakCount(store::PkTable[dataNo]);
}

// Channels of a slot's spectrum, read within 0..8192.
int ChannelCount(int16_t dataNo) { return std::clamp<int>(store::GrpSpect[dataNo].ChCount, 0, store::MaxChannels); }

// A centre rounded to a channel, halves to even; a centre beyond the 16-bit range is held at its limits
// (NaN at the lower one) instead of overflowing.
int16_t RoundedCh(double posCh)
{
    if (!(posCh >= -32768.5))
        return std::numeric_limits<int16_t>::min();
    if (!(posCh < 32767.5))
        return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(std::nearbyint(posCh));
}

double Profile(const PkRec& rec, double x)
{
    const std::array<double, 5> coef{0, rec.GaussFrac * rec.Height, rec.PosCh, rec.HalfWidth,
                                     (1 - rec.GaussFrac) * rec.Height};
    int16_t err = 0;
    return store::MixFunc(x, coef, 4, err);
}

// The channels [first, last) outside which rec's profile is exactly 0, so that sums over it may skip them:
// a pure Gauss is cut where its exponent reaches 400, about 24 half widths out; a Lorentz part, or a
// centre or width that is not finite, reaches every channel.
std::pair<int, int> NonZeroChannels(const PkRec& rec, int channels)
{
    const double lorentzHeight = (1 - rec.GaussFrac) * rec.Height;
    if (lorentzHeight != 0 || !std::isfinite(rec.PosCh) || !std::isfinite(rec.HalfWidth))
        return {0, channels};
    const double reach = 25 * std::fabs(rec.HalfWidth) + 1;
    const double first = std::clamp(std::floor(rec.PosCh - reach), 0.0, double(channels));
    const double last = std::clamp(std::ceil(rec.PosCh + reach) + 1, 0.0, double(channels));
    return {static_cast<int>(first), static_cast<int>(last)};
}

void ShowMessage(const std::string& text) { platform::msgBox(QString::fromStdString(text)); }

// Yes to "<count> peaks could not be refitted: delete them?".
bool AgreeToDelete(ptrdiff_t count)
{
    const QString question = QString::number(count) + QString::fromStdString(DeleteUnrefittedSuffix);
    return platform::msgBox(question, platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
}

// Peak n of GrpNo's table as it stood in Before.
void RestorePeak(int16_t GrpNo, int16_t n, const PkBlock& Before)
{
    const int16_t slot = SlotOfGraph(GrpNo);
    if (slot >= 0 && IsPeak(slot, n))
        store::PkTable[slot].PkRec[static_cast<size_t>(n)] = Before.PkRec[static_cast<size_t>(n)];
}

// Ends first's window at the lowest count between the two centres (channels a-1 .. b-1 against the
// count at b; channel 0 is the lowest read) and starts second's one channel later.
void SplitAtLowestCount(int16_t slot, PkRec& first, PkRec& second)
{
    const auto& count = store::GrpSpect[slot].Count;
    const int a = RoundedCh(first.PosCh);
    const int b = std::clamp<int>(RoundedCh(second.PosCh), 0, store::MaxChannels - 1);
    int32_t lowest = count[static_cast<size_t>(b)];
    int split = first.EndCh;
    for (int ch = std::max(a, 1); ch <= b; ++ch) {
        if (count[static_cast<size_t>(ch - 1)] < lowest) {
            lowest = count[static_cast<size_t>(ch - 1)];
            split = ch;
        }
    }
    first.EndCh = static_cast<int16_t>(split - 1);
    second.StartCh = static_cast<int16_t>(split);
}

// The express fit's start coefficients for peak rec, given the counts at the ends of its window; b[1] is
// the height the result is judged against.
CoefArray StartCoefficients(const PkRec& rec, int16_t funcType, double countAtStart, double countAtEnd)
{
    CoefArray b{};
    const double h = rec.Height;
    b[1] = h - countAtStart;
    if (b[1] < 0)
        b[1] = h - countAtEnd;
    if (b[1] < 0)
        b[1] = h;
    if (b[1] > 0) {
        b[2] = rec.PosCh - rec.StartCh + 1;
        b[3] = rec.HalfWidth;
    }
    if (funcType == FuncMix) {
        b[1] = 0.8 * h;
        b[4] = 0.2 * h;
    }
    return b;
}

bool FitFailed(int16_t status) { return status == FitRefused || status >= 5; }

// Writes the fitted coefficients into rec; answers false where a Mix fit has no height to share.
bool StoreFit(PkRec& rec, int16_t funcType, const CoefArray& b)
{
    bool usable = true;
    rec.FitValid = store::BoolTrue;
    rec.Height = b[1];
    rec.PosCh = rec.StartCh + b[2] - 1;
    rec.HalfWidth = b[3];
    if (funcType == FuncMix) {
        const double height = b[1] + b[4];
        usable = height != 0;
        rec.GaussFrac = usable ? b[1] / height : 0;
        rec.Height = height;
        rec.BgConst = b[5];
        rec.BgSlope = b[6];
    } else {
        rec.GaussFrac = funcType == FuncGauss ? 1 : 0;
        rec.BgConst = b[4];
        rec.BgSlope = b[5];
    }
    rec.FuncType = funcType;
    rec.FitEngine = 1;
    return usable;
}

bool TakenForFitSpec(const PkRec& rec)
{
    return rec.FitValid == store::BoolTrue && rec.HalfWidth > 0 && rec.FuncType > 0;
}

int32_t SaturatedAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void AddProfile(const PkRec& rec, store::GrpSpectRec& spect, int channels)
{
    const auto [first, last] = NonZeroChannels(rec, channels);
    for (int x = first; x < last; ++x) {
        const double v = Profile(rec, x);
        if (v > 0) {
            const int32_t add = store::RoundToInt32(std::min(v, MaxFitSpecValue));
            spect.Count[static_cast<size_t>(x)] = SaturatedAdd(spect.Count[static_cast<size_t>(x)], add);
        }
    }
}

} // namespace

int16_t SlotOfGraph(int16_t GrpNo)
{
    if (!store::isGraphNo(GrpNo))
        return -1;
    const int16_t slot = store::GrpList[GrpNo].DataNo;
    return store::isDataSlot(slot) ? slot : -1;
}

int16_t PkInsert(int16_t Win, int16_t GrpNo, PkRec& Rec)
{
    const int16_t slot = SlotOfGraph(GrpNo);
    if (slot < 0 || !store::isDrawWin(Win))
        return -1;
    PkBlock& table = store::PkTable[slot];
    const int count = PeakCount(table);
    if (count >= store::MaxPeaks || Rec.PosCh == 0.0)
        return -1;
    store::SetChColor(Win, slot, Rec.StartCh, Rec.EndCh, files::SysPara.ColorTbl[files::ColorPeakCurve]);
    const auto begin = table.PkRec.begin();
    const auto end = begin + count;
    const auto at = std::find_if(begin, end, [&Rec](const PkRec& r) { return Rec.PosCh < r.PosCh; });
    std::copy_backward(at, end, end + 1);
    *at = Rec;
    table.PkCount = static_cast<int16_t>(count + 1);
    return static_cast<int16_t>(at - begin);
}

int16_t PkGetRange(int16_t DataNo, int16_t n, int16_t& StartCh, int16_t& EndCh)
{
    if (!IsPeak(DataNo, n))
        return -1;
    const PkRec& rec = store::PkTable[DataNo].PkRec[static_cast<size_t>(n)];
    StartCh = rec.StartCh;
    EndCh = rec.EndCh;
    return 0;
}

void PkDelete(int16_t Win, int16_t GrpNo, int16_t n)
{
    const int16_t slot = SlotOfGraph(GrpNo);
    if (slot < 0 || !IsPeak(slot, n))
        return;
    PkBlock& table = store::PkTable[slot];
    PkRec& gone = table.PkRec[static_cast<size_t>(n)];
    store::ClearChColor(Win, slot, gone.StartCh, gone.EndCh);
    const int count = PeakCount(table);
    std::copy(table.PkRec.begin() + n + 1, table.PkRec.begin() + count, table.PkRec.begin() + n);
    table.PkCount = static_cast<int16_t>(count - 1);
}

void PkClearAll(int16_t Win, int16_t DataNo)
{
    if (!store::isDataSlot(DataNo))
        return;
    store::PkTable[DataNo].PkCount = 0;
    store::DeletePkMark(Win, -1, store::BoolTrue);
}

int16_t PkFindAt(int16_t DataNo, int16_t Ch)
{
    if (!store::isDataSlot(DataNo))
        return -1;
    const PkBlock& table = store::PkTable[DataNo];
    const auto begin = table.PkRec.begin();
    const auto end = begin + PeakCount(table);
    const auto at = std::find_if(begin, end, [Ch](const PkRec& r) {
        return r.PosCh - r.HalfWidth < Ch && Ch < r.PosCh + r.HalfWidth;
    });
    return at == end ? int16_t{-1} : static_cast<int16_t>(at - begin);
}

int16_t PkCountIn(int16_t DataNo, int16_t FromCh, int16_t ToCh, int16_t& First)
{
    First = -1;
    if (!store::isDataSlot(DataNo))
        return 0;
    const PkBlock& table = store::PkTable[DataNo];
    int16_t counted = 0;
    for (int i = 0; i < PeakCount(table); ++i) {
        const double c = table.PkRec[static_cast<size_t>(i)].PosCh;
        if (FromCh <= c && c <= ToCh) {
            if (counted == 0)
                First = static_cast<int16_t>(i);
            ++counted;
        }
    }
    return counted;
}

void PkJump(int16_t DataNo, int16_t Ch, int16_t Dir)
{
    if (!store::isDataSlot(DataNo))
        return;
    const PkBlock& table = store::PkTable[DataNo];
    const int count = PeakCount(table);
    const auto centre = [&table](int i) { return RoundedCh(table.PkRec[static_cast<size_t>(i)].PosCh); };
    const bool next = Dir == 1;
    int j = -1;
    if (next) {
        for (int i = 0; i < count && j < 0; ++i)
            if (Ch <= centre(i))
                j = i;
    } else {
        for (int i = count - 1; i >= 0 && j < 0; --i)
            if (Ch >= centre(i))
                j = i;
    }
    if (j >= 0 && centre(j) == Ch)
        j += next ? 1 : -1;
    if (j < 0 || j >= count)
        return;
    store::mainForm().CsrX_Change(centre(j));
    store::mainForm().SetValue_inumCursorCh(table.PkRec[static_cast<size_t>(j)].PosCh);
}

void PkCalcArea(int16_t DataNo, int16_t n)
{
    if (!IsPeak(DataNo, n))
        return;
    PkRec& rec = store::PkTable[DataNo].PkRec[static_cast<size_t>(n)];
    const auto [first, last] = NonZeroChannels(rec, ChannelCount(DataNo));
    double area = 0;
    for (int x = first; x < last; ++x)
        area += Profile(rec, x);
    rec.Area = area;
}

void PkSplitOverlap(int16_t Win, int16_t GrpNo, int16_t FromPk, int16_t ToPk)
{
    const int16_t slot = SlotOfGraph(GrpNo);
    if (slot < 0 || !store::isDrawWin(Win))
        return;
    PkBlock& table = store::PkTable[slot];
    const int last = std::min<int>(ToPk, PeakCount(table) - 1);
    for (int i = std::max<int>(FromPk, 0); i < last; ++i) {
        PkRec& first = table.PkRec[static_cast<size_t>(i)];
        PkRec& second = table.PkRec[static_cast<size_t>(i + 1)];
        store::ClearChColor(Win, slot, first.StartCh, first.EndCh);
        store::ClearChColor(Win, slot, second.StartCh, second.EndCh);
        if (first.EndCh > second.StartCh)
            SplitAtLowestCount(slot, first, second);
    }
}

int16_t PkFitOne(int16_t DataNo, int16_t n, int16_t FuncType, int16_t NCoef, std::span<int16_t> FitOk)
{
    if (FuncType < 0 || FuncType > FuncMix) {
        ShowMessage(MsgBadFunctionType);
        return 0;
    }
    int16_t st = 0;
    int16_t ed = 0;
    if (PkGetRange(DataNo, n, st, ed) != 0 || static_cast<size_t>(n) >= FitOk.size())
        return 0;
    int16_t& ok = FitOk[static_cast<size_t>(n)];
    PkRec& rec = store::PkTable[DataNo].PkRec[static_cast<size_t>(n)];
    const int points = ed - st + 1;
    // A window wider than the fitter takes holds a peak all the same: left alone, not cut.
    if (points < NCoef || points > MaxFitPoints || !store::isChannel(st) || !store::isChannel(ed)
        || !(st <= rec.PosCh && rec.PosCh <= ed)) {
        ok = FitNoRange;
        return 0;
    }
    ok = store::BoolFalse;

    const auto& count = store::GrpSpect[DataNo].Count;
    std::vector<double> x(static_cast<size_t>(points));
    std::vector<double> y(static_cast<size_t>(points));
    for (int k = 1; k <= points; ++k) {
        x[static_cast<size_t>(k - 1)] = k;
        y[static_cast<size_t>(k - 1)] = count[static_cast<size_t>(st + k - 1)];
    }

    CoefArray b = StartCoefficients(rec, FuncType, count[static_cast<size_t>(st)], count[static_cast<size_t>(ed)]);
    const double startHeight = b[1];
    CoefArray err{};
    std::string fitMsg;
    const int16_t status = CalFitPeak(x, y, FuncType, NCoef, b, fitMsg, err, ShowMessage);

    // A fit that ran off to a nearly flat shape keeps a plausible height; its width beyond the window
    // tells it is no peak.
    const bool judged =
        !FitFailed(status) && b[1] > 0 && b[3] > 0 && b[3] <= points && b[1] <= 3 * startHeight;
    const bool usable = StoreFit(rec, FuncType, b);
    ok = judged && usable ? store::BoolTrue : store::BoolFalse;
    return 0;
}

std::vector<int16_t> PkFitRun(int16_t Win, int16_t DataNo, int16_t First, int16_t Count, int16_t FuncType)
{
    const int16_t coefficients = FuncType == FuncMix ? 5 : 4;
    std::vector<int16_t> accepted(static_cast<size_t>(std::max(First + Count, 0)), store::BoolFalse);
    for (int16_t n = First; n < First + Count; ++n) {
        PkFitOne(DataNo, n, FuncType, coefficients, accepted);
        if (accepted[static_cast<size_t>(n)] != FitNoRange)
            PkCalcArea(DataNo, n); // a peak left alone keeps its area as well
        int16_t st = 0;
        int16_t ed = 0;
        if (PkGetRange(DataNo, n, st, ed) == 0)
            store::ClearChColor(Win, DataNo, st, ed);
    }
    return accepted;
}

int PkCutRejected(int16_t Win, int16_t GrpNo, int16_t First, std::span<const int16_t> FitOk,
                  const std::function<void(int16_t n)>& Deleted, const store::PkBlock* Before)
{
    const auto flagged = [&FitOk, First](int16_t flag) {
        return std::count(FitOk.begin() + std::clamp<ptrdiff_t>(First, 0, std::ssize(FitOk)), FitOk.end(), flag);
    };
    const auto rejected = flagged(store::BoolFalse);
    const auto notRefitted = flagged(FitNoRange);
    const bool cut = rejected > 0 && (!Before || AgreeToDelete(rejected));
    // From the end, so that the indexes still to come keep their peaks.
    int removed = 0;
    for (auto n = static_cast<int>(FitOk.size()) - 1; n >= std::max<int>(First, 0); --n) {
        if (FitOk[static_cast<size_t>(n)] != store::BoolFalse)
            continue;
        if (!cut) {
            RestorePeak(GrpNo, static_cast<int16_t>(n), *Before);
            continue;
        }
        PkDelete(Win, GrpNo, static_cast<int16_t>(n));
        if (Deleted)
            Deleted(static_cast<int16_t>(n));
        ++removed;
    }
    std::vector<std::string> lines;
    if (removed > 0)
        lines.push_back(std::to_string(removed) + PeaksCutSuffix);
    if (notRefitted > 0)
        lines.push_back(std::to_string(notRefitted) + NotRefittedSuffix);
    if (!lines.empty())
        ShowMessage(lines.size() == 1 ? lines[0] : lines[0] + "\n" + lines[1]);
    return removed;
}

void PkMakeFitSpec(int16_t SrcDataNo, int16_t DstDataNo, int16_t n)
{
    if (!store::isDataSlot(SrcDataNo) || !store::isDataSlot(DstDataNo))
        return;
    const PkBlock& source = store::PkTable[SrcDataNo];
    store::GrpSpectRec& dest = store::GrpSpect[DstDataNo];
    int first = n;
    int last = n;
    if (n == -1) {
        dest.ChCount = static_cast<int16_t>(ChannelCount(SrcDataNo));
        std::fill_n(dest.Count.begin(), dest.ChCount, 0);
        first = 0;
        last = PeakCount(source) - 1;
    } else if (!IsPeak(SrcDataNo, n)) {
        return;
    }
    const int channels = ChannelCount(DstDataNo);
    for (int i = first; i <= last; ++i) {
        const PkRec& rec = source.PkRec[static_cast<size_t>(i)];
        if (TakenForFitSpec(rec))
            AddProfile(rec, dest, channels);
    }
}

} // namespace peaks
