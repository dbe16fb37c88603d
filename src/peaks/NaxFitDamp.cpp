// The kernel of the manual multi-peak fit: Gaussians on a quadratic background fitted by weighted
// Gauss-Newton steps, each step halved until chi-square no longer rises, with the fit's log lines.
#include "peaks/NaxFitManual.h"

#include "store/Numeric.h"

#include <algorithm>
#include <cmath>

namespace peaks {

namespace {

constexpr int PreFitRun = 10; // channels taken from each end of the region for the background pre-fit

int coefCount(const NaxWorkRec& w) { return w.NaxParCount + 3; }

void requireCountsIndex(int k)
{
    if (k < 0 || k > NaxCountsLast)
        throw NaxFitAbort("channel outside the counts");
}

void requireFinite(double v)
{
    if (!std::isfinite(v))
        throw NaxFitAbort("overflow");
}

// Model value and derivative row of point x; returns f, fills NaxGrad(1..n).
double modelRow(NaxWorkRec& w, double x)
{
    const int rc = w.NaxResultCount;
    double f = (w.NaxFreePar[rc + 3] * x + w.NaxFreePar[rc + 2]) * x + w.NaxFreePar[rc + 1];
    for (int16_t i = 1; i <= w.NaxPeakNum; ++i) {
        double g = 0;
        NaxCalcModel(w, i, x, g);
        f = f + g;
    }
    for (int i = 1; i <= w.NaxPeakNum; ++i)
        for (int j = 1; j <= 3; ++j)
            w.NaxGrad[3 * (i - 1) + j] = w.NaxDeriv(i, j);
    w.NaxGrad[rc + 1] = 1;
    w.NaxGrad[rc + 2] = x;
    w.NaxGrad[rc + 3] = x * x;
    return f;
}

// Unweighted quadratic through the region's first and last ten channels; false when singular.
bool preFitBackground(NaxWorkRec& w, const NaxManualHooks& hooks)
{
    const double centre = NaxRegionCentre(w);
    int16_t points = 0;
    auto addPoint = [&](int k) {
        requireCountsIndex(k);
        ++points;
        NaxSetQuadraticBasis(w.NaxLsqA, 1, points, k - centre);
        w.NaxLsqY[points] = w.NaxCounts[k];
    };
    for (int k = w.NaxStartCh; k <= w.NaxStartCh + PreFitRun - 1; ++k)
        addPoint(k);
    if (w.NaxStartCh + PreFitRun - 1 != w.NaxEndCh)
        for (int k = w.NaxEndCh - PreFitRun + 1; k <= w.NaxEndCh; ++k)
            addPoint(k);
    int16_t status = -1;
    NaxLinLsq(3, points, w.NaxLsqY, w.NaxLsqA, w.NaxLsqCoef, w.NaxLsqErr, status, w.NaxTol[4], NaxScaleCol,
              w.NaxLsqNorm, w.NaxLsqPiv, hooks.letEventsRun);
    if (status == 0)
        return false;
    for (int j = 1; j <= 3; ++j)
        w.NaxFreePar[w.NaxParCount + j] = w.NaxLsqCoef[j];
    return true;
}

// A coefficient whose step is above both its error and its magnitude share: the fit has not settled.
bool anyStepLarge(const NaxWorkRec& w)
{
    for (int q = 1; q <= coefCount(w); ++q)
        if (std::fabs(w.NaxStepSave[q]) >
            std::max(w.NaxFreeErr[q] * w.NaxTol[2], std::fabs(w.NaxFreePar[q]) * w.NaxTol[3]))
            return true;
    return false;
}

void moveCoefs(NaxWorkRec& w, double factor)
{
    for (int q = 1; q <= coefCount(w); ++q)
        w.NaxFreePar[q] = w.NaxFreePar[q] + factor * w.NaxStepSave[q];
}

// The fit counts as successful all the same; the log names the region whose peaks to check.
void logStoredUnconverged(const NaxWorkRec& w, const std::string& ending, const NaxManualHooks& hooks)
{
    hooks.log(LogStoredUnconverged(w.NaxStartCh, w.NaxEndCh, ending, w.NaxPeakNum));
}

} // namespace

std::string LogChiSqConverged(const NaxWorkRec& w)
{
    return "CHI-SQ LESS THAAN" + store::PlainText(w.NaxTol[3]) + "CONV";
}
std::string LogChiSqStopped(const NaxWorkRec& w)
{
    return "CHI-SQ LESS THAN" + store::PlainText(w.NaxTol[3]) + "STOP";
}

void NaxCalcModel(NaxWorkRec& w, int16_t i, double x, double& y)
{
    const int base = 3 * (i - 1);
    const double A = w.NaxPar[base + 1];
    const double p = w.NaxPar[base + 2];
    const double width = w.NaxPar[base + 3];
    if (width == 0)
        throw NaxFitAbort("zero width");
    const double d = p - x;
    const double u = d / (width * width);
    const double g = NaxGaussExp(-u * d);
    y = A * g;
    w.NaxDeriv(i, 1) = g;
    w.NaxDeriv(i, 2) = -2 * u * y;
    w.NaxDeriv(i, 3) = 2 * d * u * y / width;
}

void NaxPackParam(NaxWorkRec& w, int16_t mode)
{
    for (int q = 1; q <= w.NaxParCount; ++q) {
        if (mode == 2)
            w.NaxPar[q] = w.NaxFreePar[q];
        else
            w.NaxFreePar[q] = w.NaxPar[q];
    }
}

void NaxLsqPrep(NaxWorkRec& w, int16_t& ok, int16_t N, double& chisq, const NaxManualHooks& hooks)
{
    if (N > NaxMaxPoints)
        throw NaxFitAbort("region size");
    w.NaxResultCount = w.NaxParCount;
    const int n = coefCount(w);
    chisq = 0;
    const double centre = NaxRegionCentre(w);
    for (int m = 1; m <= N; ++m) {
        hooks.pump();
        const double x = w.NaxStartCh - 1 + m - centre;
        const double f = modelRow(w, x);
        const double sigma = w.NaxPtY[m] < 1 ? 1.0 : std::sqrt(w.NaxPtY[m]);
        w.NaxLsqY[m] = (w.NaxPtY[m] - f) / sigma;
        chisq = chisq + w.NaxLsqY[m] * w.NaxLsqY[m];
        for (int q = 1; q <= n; ++q)
            w.NaxLsqA(q, m) = w.NaxGrad[q] / sigma;
    }
    if (N == n)
        throw NaxFitAbort("division by zero");
    chisq = chisq / (N - n);
    requireFinite(chisq);
    ok = -1;
    NaxLinLsq(static_cast<int16_t>(n), N, w.NaxLsqY, w.NaxLsqA, w.NaxLsqCoef, w.NaxLsqErr, ok, w.NaxTol[4], NaxScaleCol,
              w.NaxLsqNorm, w.NaxLsqPiv, hooks.letEventsRun);
    if (ok == 0) {
        hooks.log(LogPrepFailed);
        return;
    }
    for (int q = 1; q <= n; ++q) {
        requireFinite(w.NaxLsqCoef[q]);
        w.NaxFreeErr[q] = std::sqrt(std::fabs(w.NaxLsqNorm(q, q))) / w.NaxLsqNorm(q, NaxScaleCol);
    }
}

int16_t NaxLsqPreFit(NaxWorkRec& w, int16_t& status, const NaxManualHooks& hooks)
{
    w.NaxFirstLsq = -1;
    const int N = w.NaxEndCh - w.NaxStartCh + 1;
    if (N > NaxMaxPoints)
        throw NaxFitAbort("region size");
    status = -1;
    if (!preFitBackground(w, hooks)) {
        status = 0;
        hooks.log(LogBackFailed);
        return 0;
    }
    for (int m = 1; m <= N; ++m) {
        requireCountsIndex(w.NaxStartCh + m - 1);
        w.NaxPtY[m] = w.NaxCounts[w.NaxStartCh + m - 1];
    }
    return static_cast<int16_t>(N);
}

void NaxLsqIterate(NaxWorkRec& w, int16_t& status, const NaxManualHooks& hooks)
{
    const int16_t points = NaxLsqPreFit(w, status, hooks);
    if (status == 0)
        return;
    NaxDampedIterate(w, status, points,
                     [&w, &hooks](int16_t& ok, int16_t n, double& chisq) { NaxLsqPrep(w, ok, n, chisq, hooks); },
                     hooks);
}

void NaxDampedIterate(NaxWorkRec& w, int16_t& status, int16_t N, const NaxPrepFn& prep, const NaxManualHooks& hooks)
{
    const double lambdaMin = std::ldexp(1.0, -static_cast<int>(w.NaxLim[3]));
    const double t = std::max(w.NaxTol[1], std::sqrt(w.NaxTol[3]));
    double lambda = 1;
    int16_t iterations = 0;
    int16_t failures = 0;
    double chisq = 0;

    prep(status, N, chisq);
    if (status == 0)
        return;
    NaxPackParam(w, 1);
    for (;;) {
        if (++iterations > w.NaxLim[1]) {
            logStoredUnconverged(w, EndingIterationLimit, hooks);
            break;
        }
        for (int q = 1; q <= coefCount(w); ++q)
            w.NaxStepSave[q] = w.NaxLsqCoef[q];
        const double chisqOld = chisq;
        lambda = std::min(2 * lambda, 1.0);

        bool accepted = false;
        for (;;) {
            moveCoefs(w, lambda);
            NaxPackParam(w, 2);
            prep(status, N, chisq);
            if (status == 0)
                return;
            if (chisq < chisqOld) {
                accepted = true;
                break;
            }
            if (chisq <= (1 + t) * chisqOld) {
                hooks.log(LogSlightIncrease);
                accepted = true;
                break;
            }
            moveCoefs(w, -lambda);
            if (lambda <= lambdaMin)
                break;
            lambda = lambda / 2;
            hooks.pump();
        }

        if (!accepted) {
            chisq = chisqOld;
            ++failures;
            NaxPackParam(w, 2);
            if (failures >= w.NaxLim[2]) {
                hooks.log(LogDampOver);
                logStoredUnconverged(w, LogDampOver, hooks);
                break;
            }
            hooks.log(LogNotDecrease);
            if (chisq < w.NaxTol[3]) {
                hooks.log(LogChiSqStopped(w));
                break;
            }
            prep(status, N, chisq);
            if (status == 0)
                return;
            hooks.pump();
            continue;
        }

        if (chisq <= w.NaxTol[3]) {
            hooks.log(LogChiSqConverged(w));
            break;
        }
        hooks.pump();
        if (chisqOld - chisq > (chisq + 1) * t)
            continue;
        if (anyStepLarge(w))
            continue;
        hooks.log(LogSmallSteps);
        break;
    }
    NaxPackParam(w, 2);
}

} // namespace peaks
