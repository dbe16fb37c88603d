#pragma once
// The manual mode of the multi-peak fitter: up to five Gaussians placed by hand in a channel region, fitted
// over a quadratic background by weighted Gauss-Newton steps whose length is halved until chi-square no
// longer rises. The region, the peak count and the start values come from the manual-fit dialog as a
// request record; the results become rows of the result table and then peaks of the fitted graph.
//
// Inside the fit, x = counts index - NaxRegionCentre(); a peak is A*exp(-(x - p)^2 / w^2).

#include "peaks/NaxFit.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace peaks {

inline constexpr int NaxMaxManualPeaks = 5;
// Range markers beyond this channel are refused before a manual fit.
inline constexpr int16_t NaxMarkerLimit = 4096;

inline const std::string MsgChannelError = "StartChannel or EndChannel Error";
inline const std::string MsgCondError = "Error in Function COND";
inline const std::string MsgFailedToFit = "Failed to fit";
inline const std::string MsgCanNotFit = "Can not fit";

inline const std::string LogBackFailed = "LSQ FOR BACK GROUND FAILED";
inline const std::string LogPrepFailed = "LSQ IN PREP UNSUCCESSFUL";
inline const std::string LogSlightIncrease = "CHI-SQ SLIGHTLY INCREASED WITHIN ACCEPTABLE ERROR";
inline const std::string LogDampOver = "ITERATION OF DAMP OVER";
inline const std::string LogNotDecrease = "RESIDUAL NOT DECREASE CONTINUE";
inline const std::string LogSmallSteps = "ALL DISTANCE R(I) SMALL ENOUGH CONV";
inline const std::string EndingIterationLimit = "ITERATION LIMIT";
// "CHI-SQ LESS THAAN1E-06CONV" and "CHI-SQ LESS THAN1E-06STOP": NaxTol(3) in its plain text form.
std::string LogChiSqConverged(const NaxWorkRec& w);
std::string LogChiSqStopped(const NaxWorkRec& w);

// What the manual-fit dialog hands over: its region and per-peak members, and the text of its peak-count box.
struct ManualFitRequest {
    int16_t StartCh = 0; // the region's first and last channel, counted from 0
    int16_t EndCh = 0;
    std::string PeakNumText;
    std::array<int16_t, NaxMaxManualPeaks> CenterCh{};
    std::array<int32_t, NaxMaxManualPeaks> MaxCount{};
};

// What the caller of a manual fit hands in.
struct NaxManualHooks : NaxSinks {
    std::function<void()> hideDialog;   // hides the manual-fit dialog
    std::function<bool()> expandedView; // the main window's expanded view is on
};

// A run-time error inside the manual fit (a bad peak-count text, a region the arrays cannot hold, a zero
// width, an overflow): the fit is given up with "Can not fit".
class NaxFitAbort : public std::runtime_error {
public:
    explicit NaxFitAbort(const std::string& what) : std::runtime_error(what) {}
};

// (NaxStartCh + NaxEndCh) / 2, the origin of x in the whole manual fit.
double NaxRegionCentre(const NaxWorkRec& w);

// --- Fit conditions -------------------------------------------------------------------------------------

// NaxStartCh and NaxEndCh: the counts indexes of the request's first and last channel.
void NaxSetChRange(NaxWorkRec& w, const ManualFitRequest& req);
// Sets the limits and tolerances, the region, the peak count (the box text rounded half to even) and the
// start values: amplitude MaxCount, position CenterCh + 1 - NaxRegionCentre() (counts indexes), width
// 10 / 1.6651092. Returns 0,
// or -1 at the first negative amplitude or position or a position outside the region. A peak-count text
// that is not a number or not 0..5 throws NaxFitAbort (store::OverflowError beyond 16 bits).
int16_t COND(NaxWorkRec& w, const ManualFitRequest& req);

// --- Damped least squares --------------------------------------------------------------------------------

// Value of peak i (1-based) at x in y; its derivatives by amplitude, position and width in NaxDeriv(i, 1..3).
// A zero width throws NaxFitAbort.
void NaxCalcModel(NaxWorkRec& w, int16_t i, double x, double& y);
// Mode 2: NaxFreePar(1..NaxParCount) to NaxPar; any other mode the other way. The background stays.
void NaxPackParam(NaxWorkRec& w, int16_t mode);
// At the current coefficients, for points 1..N of the region: weighted residuals and derivatives, the
// reduced chi-square in chisq, the Gauss-Newton step in NaxLsqCoef and the standard errors in NaxFreeErr.
// ok becomes -1, or 0 (logged) when the normal matrix is singular (always with no points). N above 500, N
// equal to the number of coefficients, and a chi-square or step that is no finite number throw NaxFitAbort.
void NaxLsqPrep(NaxWorkRec& w, int16_t& ok, int16_t N, double& chisq, const NaxManualHooks& hooks);
// NaxLsqPreFit, then NaxDampedIterate with NaxLsqPrep from the start values of COND. status becomes -1 on
// every ending but a singular normal matrix (then 0).
void NaxLsqIterate(NaxWorkRec& w, int16_t& status, const NaxManualHooks& hooks);
// The background pre-fit, an unweighted quadratic through the region's first and last ten channels, into
// NaxFreePar(NaxParCount + 1..3), and the region's counts into NaxPtY. Returns the number of points; status
// becomes -1, or 0 (logged) when the pre-fit is singular. Points outside NaxCounts or more than 500 of them
// throw NaxFitAbort.
int16_t NaxLsqPreFit(NaxWorkRec& w, int16_t& status, const NaxManualHooks& hooks);

// One NaxLsqPrep call as the iteration sees it; tests drive the iteration with scripted outcomes.
using NaxPrepFn = std::function<void(int16_t& ok, int16_t N, double& chisq)>;
// The iteration of NaxLsqIterate after the pre-fit: from the coefficients in NaxPar and NaxFreePar, with
// prep in place of NaxLsqPrep. An ending at the iteration limit or after the failed halvings, which count
// as success, is logged with the region (LogStoredUnconverged) so that the user checks the peaks.
void NaxDampedIterate(NaxWorkRec& w, int16_t& status, int16_t N, const NaxPrepFn& prep,
                      const NaxManualHooks& hooks);

// --- Result rows and the manual entry --------------------------------------------------------------------

// Appends one row per fitted peak after row NaxParCount (position NaxRegionCentre() + p in counts indexes,
// height A, FWHM 1.6651092 * |w|, the region's background about the region centre) and sorts the appended
// rows by position. ResultCount is NaxResultCount itself.
void NaxReport(NaxWorkRec& w, int16_t& ResultCount);

// COND, the iteration and, when it ran through, NaxReport. Returns 0, or -1 after "Error in Function COND"
// or (dialog hidden first) "Failed to fit".
int16_t NaxFitRun(NaxWorkRec& w, int16_t& ResultCount, const ManualFitRequest& req,
                  const NaxManualHooks& hooks);
// Set-up, NaxFitRun and the result storing of graph GrpNo. Returns 0 when the result was stored (FittedGrpNo
// then the fitted graph's list entry, one lower when a "Fit" graph was inserted above it), else -1; every
// run-time error of the chain shows "Can not fit".
int16_t NaxFitManualEntry(NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, const ManualFitRequest& req,
                          const NaxManualHooks& hooks, int16_t& FittedGrpNo);
// The dialog's Execute with the multi-peak fitter: checks the main window's range markers (1..4096 each,
// else "StartChannel or EndChannel Error"), fits the request's region of graph GrpNo and, when stored, has
// the main window rebuild the background graphs for the fitted graph. A call while a manual fit is running
// (events run during the fit) does nothing.
void NaxManualFit(NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, const ManualFitRequest& req,
                  const NaxManualHooks& hooks);

} // namespace peaks
