#pragma once
// The multi-peak fitter: sums of Gaussians A*exp(-(x - p)^2 / w^2) over a quadratic background, fitted by
// Gauss-Newton steps whose linear least squares runs through the normal equations. The automatic mode scans
// a whole spectrum with sliding parabolas, collects neighbouring peaks into fit windows and fits each window;
// the manual mode fits a few peaks placed by hand (built on the same work record).
//
// Everything the fitter's procedures share is one work record (NaxWorkRec), passed by reference and started
// fresh for every fit.
// Arrays are used from index 1; channel numbers inside the fitter are counts indexes (channel + 1).
// The fitter has no windows: the caller hands in the counts, an event pump, a log sink, a message sink and
// the result storing.

#include "store/MessageSink.h"
#include "store/OneBased.h"
#include "store/Records.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace peaks {

inline constexpr int NaxMaxPoints = 500;          // points of one least-squares problem, and of the scan buffer
inline constexpr int NaxMaxCoef = 30;             // basis functions of one least-squares problem
inline constexpr int16_t NaxScaleCol = 31;        // column of NaxLsqNorm that holds the column scale factors
inline constexpr int NaxMaxRows = 100;            // rows of the result table
inline constexpr int NaxMaxWindowPeaks = 9;       // peaks of one automatic fit window (9 * 3 + 3 = 30)
inline constexpr int NaxMaxManualPar = 20;        // manual-fit parameter vectors 0..20
inline constexpr int NaxCountsLast = store::MaxChannels; // NaxCounts(k) = channel k - 1, k up to 8192

// FWHM = 1.6651092 * w for the fitter's peak exp(-(x - p)^2 / w^2).
inline constexpr double NaxFwhmFactor = 1.6651092;

// Outcome of one automatic fit window.
inline constexpr int16_t NaxWinConverged = 1;
inline constexpr int16_t NaxWinIterLimit = 2;
inline constexpr int16_t NaxWinFailed = 3;
inline const std::array<std::string, 4> NaxWinStatusName{"", "CONV", "MXST", "DIV "};

inline const std::string MsgNoPeaksFound = "NO PEAKS ARE FOUND";

// A counts index as the channel the user sees: counted from 1.
std::string NaxChannelText(double CountsIndex);
// The log line of a fit over counts indexes FirstX..LastX that ended without converging (Ending says how)
// and whose Peaks peaks are stored all the same, so that the user checks them.
std::string LogStoredUnconverged(double FirstX, double LastX, const std::string& Ending, int Peaks);

// A two-index array addressed (first, second), bounds 0..N1-1 and 0..N2-1; the first index varies fastest.
template <typename T, int N1, int N2>
class NaxArray2 {
public:
    T& operator()(int a, int b) { return v_[static_cast<size_t>(b) * N1 + a]; }
    const T& operator()(int a, int b) const { return v_[static_cast<size_t>(b) * N1 + a]; }
    // Elements (0, b) .. (N1 - 1, b), side by side in memory.
    T* column(int b) { return &v_[static_cast<size_t>(b) * N1]; }
    const T* column(int b) const { return &v_[static_cast<size_t>(b) * N1]; }
    void fill(T x) { v_.fill(x); }

private:
    std::array<T, static_cast<size_t>(N1) * N2> v_{};
};

using NaxPointVec = store::OneBasedArray<double, NaxMaxPoints>;           // elements 0..500
using NaxCoefVec = store::OneBasedArray<double, NaxMaxCoef>;              // elements 0..30
using NaxBasis = NaxArray2<double, NaxMaxCoef + 1, NaxMaxPoints + 1>;     // (0..30, 0..500)
using NaxNormal = NaxArray2<double, NaxMaxCoef + 1, NaxScaleCol + 1>;     // (0..30, 0..31)
using NaxPivots = NaxArray2<double, 3, NaxMaxCoef + 1>;                   // (0..2, 0..30)
using NaxManualVec = store::OneBasedArray<double, NaxMaxManualPar>;       // elements 0..20

// --- The work record ------------------------------------------------------------------------------------

struct NaxIParRec {
    int16_t HalfWin = 0;    // (3) half-width of the detection window, points
    int16_t MinRun = 0;     // (4) consecutive candidate windows that make a peak
    double GapClose = 0;    // (5) gap windows closing a fit window; points kept before a window centre
    int16_t IterLimit = 0;  // (6) iterations of a window fit
    int16_t RetryLimit = 0; // (7) retries of a window fit
    int16_t BackCoefs = 0;  // (8) background coefficients
    int16_t FirstX = 0;     // (9) first counts index fed
    int16_t XLimit = 0;     // (10) the feed ends beyond this counts index
};

struct NaxRParRec {
    double CurvErrWeight = 0; // (2) weight of the curvature's standard error in the peak test
    double WidthScale = 0;    // (3) scale of the width estimate
    double Tol = 0;           // (4) least-squares tolerance; lower limit of shape and height
    double ConvLimit = 0;     // (5) convergence limit of the window fit
    double CurvCoef = 0;      // (6) coefficient of the curvature threshold (EACPS)
    double ShapeStart = 0;    // (7) start of the retry shape factor
    double ShapeStep = 0;     // (8) step of the retry shape factor
    double ZoneFactor = 0;    // (9) width estimate to half-width of the zone left out of the background fit
};

// Everything one fit works on; a value-initialised record is the zeroed state every fit starts from.
// (Control values: each value's number among the fitter's integer or real control values in brackets.)
struct NaxWorkRec {
    // Spectrum copy and fitted points.
    std::array<int32_t, NaxCountsLast + 1> NaxCounts{}; // element k = channel k - 1; element 1 stays 0
    NaxPointVec NaxPtX{};                               // automatic scan buffer: counts index of each point
    NaxPointVec NaxPtY{};                               // counts of each point being fitted

    // Linear least-squares work arrays (every caller of NaxLinLsq passes these).
    NaxPointVec NaxLsqY{};
    NaxBasis NaxLsqA{};     // (j, i): basis function j at point i
    NaxCoefVec NaxLsqCoef{};
    NaxCoefVec NaxLsqErr{};
    NaxNormal NaxLsqNorm{}; // normal matrix, then its inverse; column 31 the scale factors
    NaxPivots NaxLsqPiv{};  // (1, k) row and (2, k) column of the k-th pivot

    // Result table: rows 1..NaxResultCount.
    NaxArray2<double, 5, NaxMaxRows + 1> NaxResPeak{}; // (1) position, (2) height, (3) FWHM; (4) work
    NaxArray2<double, 4, NaxMaxRows + 1> NaxResBack{}; // background constant, linear, quadratic
    // Counts index about which a row's background coefficients are taken (the fit window's centre), so that
    // the background can be drawn where it was fitted.
    std::array<double, NaxMaxRows + 1> NaxResOrigin{};
    int16_t NaxResultCount = 0;

    // Control values of the automatic fit.
    NaxIParRec NaxIPar{};
    NaxRParRec NaxRPar{};

    // Channel bounds and first-call flags.
    int16_t NaxChFirst = 0;
    int16_t NaxChLast = 0;
    int16_t NaxFirstStep = 0;
    int16_t NaxFirstLocal = 0;
    int16_t NaxFirstIterate = 0;
    int16_t NaxFirstLsq = 0;

    // Manual-fit data.
    int16_t NaxPeakNum = 0;
    int16_t NaxParCount = 0;
    int16_t NaxStartCh = 0;
    int16_t NaxEndCh = 0;
    NaxManualVec NaxPar{};
    NaxManualVec NaxFreePar{};
    NaxManualVec NaxFreeErr{};
    NaxManualVec NaxStepSave{};
    NaxManualVec NaxGrad{};
    NaxArray2<double, NaxMaxCoef + 1, 11> NaxDeriv{}; // (0..30, 0..10)
    NaxManualVec NaxLim{};
    NaxManualVec NaxTol{};
};

// Basis functions first .. first + 2 at point i: 1, d and d^2, a quadratic in d.
inline void NaxSetQuadraticBasis(NaxBasis& A, int first, int i, double d)
{
    A(first, i) = 1;
    A(first + 1, i) = d;
    A(first + 2, i) = d * d;
}

// Local background curves of the latest fit, one value per 0-based channel. Module data, not part of the work
// record: the main window builds the background graph from it after the fit.
inline std::array<int32_t, store::MaxChannels> CurveBuf{};

// --- What the caller hands in --------------------------------------------------------------------------

// The event pump and the two sinks of both modes; a hook left empty is skipped.
struct NaxSinks {
    // Lets pending events run; the program passes platform::pumpEvents (the user's input stays queued).
    std::function<void()> letEventsRun;
    // Appends a line to the log window.
    store::MessageSink putLog;
    // Shows a message box with an OK button and the default title, and waits for it.
    store::MessageSink showMessage;

    void pump() const
    {
        if (letEventsRun)
            letEventsRun();
    }
    void log(const std::string& line) const { store::tell(putLog, line); }
    void message(const std::string& text) const { store::tell(showMessage, text); }
};

struct NaxHooks : NaxSinks {
    // The result storing of the automatic fit: reads rows 1..NaxResultCount of the record the fit was given;
    // may set WinNo to 0.
    std::function<void(int16_t& WinNo, int16_t& GrpNo)> storeResult;
};

// --- Set-up --------------------------------------------------------------------------------------------

// Makes w a fresh record and zeroes all of CurveBuf.
void NaxReDimWork(NaxWorkRec& w);
// Zeroes the manual-fit arrays and the least-squares arrays, and clears NaxFirstLsq.
void NaxReDimManual(NaxWorkRec& w);
// Copies channels 1..n-1 of Counts (n = its size, at most 8192) to NaxCounts(2..n); channel 0 is not copied.
// Sets NaxChFirst = 1, NaxChLast = n - 1, NaxIPar.XLimit = n - 1; ChCount receives n.
void NaxSetCounts(NaxWorkRec& w, std::span<const int32_t> Counts, int16_t& ChCount);
// NaxSetCounts of the counts of graph GrpNo's data slot; a graph number or slot out of range copies nothing.
void NaxSetGraph(NaxWorkRec& w, int16_t GrpNo, int16_t& ChCount);

// --- Linear least squares and matrix inversion ---------------------------------------------------------

// Solves y(1..n) ~ sum over j of coef(j) * A(j, i) for m <= 30 functions and n <= 500 points by the normal
// equations, and gives the coefficients and their standard errors. mode -1: scaled normal matrix (column
// maxima go to norm(j, RC)), +1: unscaled; any other value reuses the previous inverse (and, when negative,
// its scale factors). A normal matrix whose |determinant| <= tol sets mode to 0 and leaves coef and err.
// Lets pending events run first.
void NaxLinLsq(int16_t m, int16_t n, NaxPointVec& y, NaxBasis& A, NaxCoefVec& coef, NaxCoefVec& err,
               int16_t& mode, double tol, int16_t RC, NaxNormal& norm, NaxPivots& piv,
               const std::function<void()>& letEventsRun = {});

// Kept apart from the other two inversions: its 1e-50 pivot limit, pivot record and order of operations fix
// the multi-peak fitter's numbers. Inverts rows and columns 1..m of a in place by Gauss-Jordan elimination
// with full pivoting; det receives the determinant, 0 (a left half processed) when a pivot is 1e-50 or
// smaller. piv records the pivots.
void NaxMatInv(int16_t m, NaxNormal& a, double& det, NaxPivots& piv);

// e^z, cut to 0 for z <= -20 and taken as 1 + z for |z| <= 1e-6. Inline: the window fit calls it for every
// point and peak of every iteration.
inline double NaxGaussExp(double z)
{
    if (z <= -20)
        return 0;
    if (std::fabs(z) <= 1e-6)
        return 1 + z;
    return std::exp(z);
}
// Largest (smallest) of a1..a5: count 2, 3 or 4 reads that many values, any other count all five.
double NaxMax(int16_t count, double a1, double a2, double a3, double a4, double a5);
double NaxMin(int16_t count, double a1, double a2, double a3, double a4, double a5);

// --- Automatic window fit ------------------------------------------------------------------------------

// Sets NaxLsqCoef(1..30) to 0.
void NaxClearWork(NaxWorkRec& w);
// Fits buffer points 1..WindowEnd with one Gaussian per result row PeaksFitted + 1 .. PeaksFound over a
// quadratic background. Peaks fitted before (rows 1..PeaksFitted) whose tails rise within the window above
// its highest detection are taken off its counts. Diverging attempts are retried with narrower start widths,
// then the peak of smallest start height is removed (PeaksFound lowered) and the retries start again. On success (converged or iteration limit) the rows get
// position, height above the background, FWHM, the background and its origin. A failure (singular system,
// every peak removed, more than 9 peaks) sets PeaksFound back to PeaksFitted. Returns the window's status.
int16_t NaxAutoIterate(NaxWorkRec& w, int16_t WindowEnd, int16_t PeaksFitted, int16_t& PeaksFound,
                       const std::function<void()>& letEventsRun = {});

// --- Automatic fit -------------------------------------------------------------------------------------

// The control values of an automatic run over N channels (from EACPS and ISPPK of the settings).
void NaxSetAutoParam(NaxWorkRec& w, int16_t N);
// The whole automatic fit of Counts: set-up, scan, window fits, "NO PEAKS ARE FOUND" when nothing was
// fitted. Results stay in rows 1..NaxResultCount; the result storing is not called.
void NaxAutoFitCounts(NaxWorkRec& w, std::span<const int32_t> Counts, const NaxHooks& hooks);
// The automatic-fit command on graph GrpNo: the fit of its counts, then hooks.storeResult(WinNo, GrpNo),
// whatever was found.
void NaxAutoFit(NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, const NaxHooks& hooks);

} // namespace peaks
