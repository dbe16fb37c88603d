// The manual multi-peak fit from the dialog's Execute to the stored result: the marker check, the set-up,
// the fit, its result rows and the storing, with every run-time error of the chain reported as one message.
#include "peaks/NaxFitManual.h"

#include "peaks/NaxFitStore.h"
#include "platform/NumericWork.h"
#include "store/MainForm.h"

#include <cmath>
#include <exception>
#include <utility>

namespace peaks {

namespace {

// Positions at or above this never move in the sort of the result rows.
constexpr double SortLimit = 5000.0;

bool manualFitRunning = false;

// Selection sort of rows first..last by position; only the peak columns move, as the background is the
// same for every row of one manual fit.
void sortRowsByPosition(NaxWorkRec& w, int first, int last)
{
    for (int i = first; i <= last - 1; ++i) {
        int best = 0;
        double lowest = SortLimit;
        for (int j = i; j <= last; ++j)
            if (w.NaxResPeak(1, j) < lowest) {
                lowest = w.NaxResPeak(1, j);
                best = j;
            }
        if (best != 0 && best != i)
            for (int c = 1; c <= 3; ++c)
                std::swap(w.NaxResPeak(c, i), w.NaxResPeak(c, best));
    }
}

bool validMarker(int16_t ch) { return ch > 0 && ch <= NaxMarkerLimit; }

class RunningFlag {
public:
    RunningFlag() { manualFitRunning = true; }
    ~RunningFlag() { manualFitRunning = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

} // namespace

void NaxReport(NaxWorkRec& w, int16_t& ResultCount)
{
    const double centre = NaxRegionCentre(w);
    ResultCount = w.NaxParCount;
    for (int k = 1; k <= w.NaxPeakNum; ++k) {
        ResultCount = static_cast<int16_t>(ResultCount + 1);
        const int n = ResultCount;
        w.NaxResPeak(2, n) = w.NaxPar[3 * k - 2];
        w.NaxResPeak(1, n) = centre + w.NaxPar[3 * k - 1];
        // The width may have changed sign in the fit; the model depends on its square only.
        w.NaxResPeak(3, n) = NaxFwhmFactor * std::fabs(w.NaxPar[3 * k]);
        for (int j = 1; j <= 3; ++j)
            w.NaxResBack(j, n) = w.NaxFreePar[w.NaxParCount + j];
        w.NaxResOrigin[n] = centre;
    }
    // The rows before NaxParCount + 1 are empty; sorting them in would swap a peak at position 0 or below out.
    sortRowsByPosition(w, w.NaxParCount + 1, ResultCount);
}

int16_t NaxFitRun(NaxWorkRec& w, int16_t& ResultCount, const ManualFitRequest& req,
                  const NaxManualHooks& hooks)
{
    int16_t status = -1;
    if (COND(w, req) != 0) {
        hooks.message(MsgCondError);
        return -1;
    }
    NaxLsqIterate(w, status, hooks);
    if (status != 0) {
        NaxReport(w, ResultCount);
        return 0;
    }
    if (hooks.hideDialog)
        hooks.hideDialog();
    hooks.message(MsgFailedToFit);
    return -1;
}

int16_t NaxFitManualEntry(NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, const ManualFitRequest& req,
                          const NaxManualHooks& hooks, int16_t& FittedGrpNo)
{
    FittedGrpNo = GrpNo;
    try {
        {
            const platform::NumericWork fit;
            NaxReDimWork(w);
            NaxReDimManual(w);
            int16_t chCount = 0;
            NaxSetGraph(w, GrpNo, chCount);
            if (NaxFitRun(w, w.NaxResultCount, req, hooks) != 0)
                return -1;
        }
        const bool expanded = hooks.expandedView && hooks.expandedView();
        FittedGrpNo = NaxStoreManualResult(w, WinNo, GrpNo, expanded);
        return 0;
    } catch (const std::exception&) {
        hooks.message(MsgCanNotFit);
        return -1;
    }
}

void NaxManualFit(NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, const ManualFitRequest& req,
                  const NaxManualHooks& hooks)
{
    if (manualFitRunning)
        return;
    int16_t S = -1;
    int16_t E = -1;
    store::mainForm().GetRegions(S, E);
    if (!validMarker(S) || !validMarker(E)) {
        hooks.message(MsgChannelError);
        return;
    }
    int16_t fitted = GrpNo;
    int16_t result = -1;
    {
        RunningFlag running;
        result = NaxFitManualEntry(w, WinNo, GrpNo, req, hooks, fitted);
    }
    if (result == 0)
        store::mainForm().NaxAreaFitBackGroundDataSet(fitted);
}

} // namespace peaks
