// Result storing of the multi-peak fitter: peak records, local backgrounds, the "Fit" graph.
#include "peaks/NaxFitStore.h"

#include "peaks/BackGraund.h"
#include "peaks/FitGraph.h"
#include "peaks/NaxFit.h"
#include "peaks/PeakOpe.h"
#include "store/Store.h"

#include <algorithm>
#include <cmath>

namespace peaks {

namespace {

constexpr int16_t FitEngineAuto = 0;
constexpr int16_t FitEngineManual = 1;

store::PkRec resultRecord(const NaxWorkRec& w, int n, int16_t fitEngine)
{
    store::PkRec rec;
    rec.FitValid = store::BoolTrue;
    rec.FuncType = FuncGauss; // the fitter's only shape, whatever the settings name
    rec.Height = w.NaxResPeak(2, n);
    rec.GaussFrac = 1.0;
    rec.HalfWidth = w.NaxResPeak(3, n) / 2;
    rec.PosCh = w.NaxResPeak(1, n) - 1;
    rec.FitEngine = fitEngine;
    return rec;
}

void storeRow(const NaxWorkRec& w, int16_t WinNo, int16_t GrpNo, int n, int16_t fitEngine)
{
    store::PkRec rec = resultRecord(w, n, fitEngine);
    const int16_t index = PkInsert(WinNo, GrpNo, rec);
    if (index >= 0)
        PkCalcArea(store::GrpList[GrpNo].DataNo, index);
    NaxDrawCurve(w.NaxResPeak(1, n), w.NaxResPeak(2, n), w.NaxResPeak(3, n), w.NaxResBack(1, n), w.NaxResBack(2, n),
                 w.NaxResBack(3, n), w.NaxResOrigin[n]);
}

// Rows first..last become peaks of graph GrpNo; then the "Fit" graph. Returns the fitted graph's entry.
int16_t storeRows(const NaxWorkRec& w, int16_t& WinNo, int16_t GrpNo, int first, int last, int16_t fitEngine,
                  bool expandedView)
{
    first = std::max(first, 1);
    last = std::min(last, NaxMaxRows);
    for (int n = first; n <= last; ++n)
        storeRow(w, WinNo, GrpNo, n, fitEngine);
    if (const int16_t slot = SlotOfGraph(GrpNo); slot >= 0) {
        const int16_t count = store::PkTable[slot].PkCount;
        PkSplitOverlap(WinNo, GrpNo, 0, static_cast<int16_t>(count - 1));
    }
    const int16_t win = expandedView ? int16_t{0} : WinNo;
    const int16_t fitted = RebuildFitGraph(win, GrpNo);
    if (fitted < 0)
        return GrpNo;
    WinNo = win;
    return fitted;
}

} // namespace

int16_t NaxStoreAutoResult(const NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, bool ExpandedView)
{
    return storeRows(w, WinNo, GrpNo, 1, w.NaxResultCount, FitEngineAuto, ExpandedView);
}

int16_t NaxStoreManualResult(const NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, bool ExpandedView)
{
    return storeRows(w, WinNo, GrpNo, w.NaxResultCount - w.NaxPeakNum + 1, w.NaxResultCount, FitEngineManual,
                     ExpandedView);
}

void NaxDrawCurve(double p, double /*Height*/, double F, double a, double b, double d, double Origin)
{
    if (F == 0)
        return;
    const double lo = std::nearbyint(p - F) - 1;
    const double hi = std::nearbyint(p + F) - 1;
    if (!(lo <= hi))
        return;
    // Channels outside the buffer are left out.
    const int from = static_cast<int>(std::clamp(lo, 0.0, double(store::MaxChannels)));
    const int to = static_cast<int>(std::clamp(hi, -1.0, double(store::MaxChannels - 1)));
    for (int k = from; k <= to; ++k) {
        const double x = k + 1 - Origin;
        const double v = a + b * x + d * (x * x);
        if (std::isfinite(v))
            CurveBuf[static_cast<size_t>(k)] = SaturatedCount(v);
    }
}

} // namespace peaks
