// The kernel of the manual multi-peak fit: Gaussians on a quadratic background fitted by weighted
// Gauss-Newton steps, each step halved until chi-square no longer rises, with the fit's log lines.
#include "peaks/NaxFitManual.h"

#include "store/Numeric.h"

#include <algorithm>
#include <cmath>

namespace peaks {

namespace {

constexpr int PreFitRun = 10; // channels taken from each end of the region for the background pre-fit

int coefCount() { return NaxParCount + 3; }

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
double modelRow(double x)
{
    const int rc = NaxResultCount;
    double f = (NaxFreePar[rc + 3] * x + NaxFreePar[rc + 2]) * x + NaxFreePar[rc + 1];
    for (int16_t i = 1; i <= NaxPeakNum; ++i) {
        double g = 0;
        NaxCalcModel(i, x, g);
        f = f + g;
    }
    for (int i = 1; i <= NaxPeakNum; ++i)
        for (int j = 1; j <= 3; ++j)
            NaxGrad[3 * (i - 1) + j] = NaxDeriv(i, j);
    NaxGrad[rc + 1] = 1;
    NaxGrad[rc + 2] = x;
    NaxGrad[rc + 3] = x * x;
    return f;
}

// Unweighted quadratic through the region's first and last ten channels; false when singular.
bool preFitBackground(const NaxManualHooks& hooks)
{
    const double centre = NaxRegionCentre();
    int16_t points = 0;
    auto addPoint = [&](int k) {
        requireCountsIndex(k);
        ++points;
        NaxSetQuadraticBasis(1, points, k - centre);
        NaxLsqY[points] = NaxCounts[k];
    };
    for (int k = NaxStartCh; k <= NaxStartCh + PreFitRun - 1; ++k)
        addPoint(k);
    if (NaxStartCh + PreFitRun - 1 != NaxEndCh)
        for (int k = NaxEndCh - PreFitRun + 1; k <= NaxEndCh; ++k)
            addPoint(k);
    int16_t status = -1;
    NaxLinLsq(3, points, NaxLsqY, NaxLsqA, NaxLsqCoef, NaxLsqErr, status, NaxTol[4], NaxScaleCol, NaxLsqNorm,
              NaxLsqPiv, hooks.letEventsRun);
    if (status == 0)
        return false;
    for (int j = 1; j <= 3; ++j)
        NaxFreePar[NaxParCount + j] = NaxLsqCoef[j];
    return true;
}

// A coefficient whose step is above both its error and its magnitude share: the fit has not settled.
bool anyStepLarge()
{
    for (int q = 1; q <= coefCount(); ++q)
        if (std::fabs(NaxStepSave[q]) > std::max(NaxFreeErr[q] * NaxTol[2], std::fabs(NaxFreePar[q]) * NaxTol[3]))
            return true;
    return false;
}

void moveCoefs(double factor)
{
    for (int q = 1; q <= coefCount(); ++q)
        NaxFreePar[q] = NaxFreePar[q] + factor * NaxStepSave[q];
}

} // namespace

std::string LogChiSqConverged() { return "CHI-SQ LESS THAAN" + store::PlainText(NaxTol[3]) + "CONV"; }
std::string LogChiSqStopped() { return "CHI-SQ LESS THAN" + store::PlainText(NaxTol[3]) + "STOP"; }

void NaxCalcModel(int16_t i, double x, double& y)
{
    const int base = 3 * (i - 1);
    const double A = NaxPar[base + 1];
    const double p = NaxPar[base + 2];
    const double w = NaxPar[base + 3];
    if (w == 0)
        throw NaxFitAbort("zero width");
    const double d = p - x;
    const double u = d / (w * w);
    const double g = NaxGaussExp(-u * d);
    y = A * g;
    NaxDeriv(i, 1) = g;
    NaxDeriv(i, 2) = -2 * u * y;
    NaxDeriv(i, 3) = 2 * d * u * y / w;
}

void NaxPackParam(int16_t mode)
{
    for (int q = 1; q <= NaxParCount; ++q) {
        if (mode == 2)
            NaxPar[q] = NaxFreePar[q];
        else
            NaxFreePar[q] = NaxPar[q];
    }
}

void NaxLsqPrep(int16_t& ok, int16_t N, double& chisq, const NaxManualHooks& hooks)
{
    if (N > NaxMaxPoints)
        throw NaxFitAbort("region size");
    NaxResultCount = NaxParCount;
    const int n = coefCount();
    chisq = 0;
    const double centre = NaxRegionCentre();
    for (int m = 1; m <= N; ++m) {
        hooks.pump();
        const double x = NaxStartCh - 1 + m - centre;
        const double f = modelRow(x);
        const double sigma = NaxPtY[m] < 1 ? 1.0 : std::sqrt(NaxPtY[m]);
        NaxLsqY[m] = (NaxPtY[m] - f) / sigma;
        chisq = chisq + NaxLsqY[m] * NaxLsqY[m];
        for (int q = 1; q <= n; ++q)
            NaxLsqA(q, m) = NaxGrad[q] / sigma;
    }
    if (N == n)
        throw NaxFitAbort("division by zero");
    chisq = chisq / (N - n);
    requireFinite(chisq);
    ok = -1;
    NaxLinLsq(static_cast<int16_t>(n), N, NaxLsqY, NaxLsqA, NaxLsqCoef, NaxLsqErr, ok, NaxTol[4], NaxScaleCol,
              NaxLsqNorm, NaxLsqPiv, hooks.letEventsRun);
    if (ok == 0) {
        hooks.log(LogPrepFailed);
        return;
    }
    for (int q = 1; q <= n; ++q) {
        requireFinite(NaxLsqCoef[q]);
        NaxFreeErr[q] = std::sqrt(std::fabs(NaxLsqNorm(q, q))) / NaxLsqNorm(q, NaxScaleCol);
    }
}

int16_t NaxLsqPreFit(int16_t& status, const NaxManualHooks& hooks)
{
    NaxFirstLsq = -1;
    const int N = NaxEndCh - NaxStartCh + 1;
    if (N > NaxMaxPoints)
        throw NaxFitAbort("region size");
    status = -1;
    if (!preFitBackground(hooks)) {
        status = 0;
        hooks.log(LogBackFailed);
        return 0;
    }
    for (int m = 1; m <= N; ++m) {
        requireCountsIndex(NaxStartCh + m - 1);
        NaxPtY[m] = NaxCounts[NaxStartCh + m - 1];
    }
    return static_cast<int16_t>(N);
}

void NaxLsqIterate(int16_t& status, const NaxManualHooks& hooks)
{
    const int16_t points = NaxLsqPreFit(status, hooks);
    if (status == 0)
        return;
    NaxDampedIterate(status, points,
                     [&hooks](int16_t& ok, int16_t n, double& chisq) { NaxLsqPrep(ok, n, chisq, hooks); }, hooks);
}

void NaxDampedIterate(int16_t& status, int16_t N, const NaxPrepFn& prep, const NaxManualHooks& hooks)
{
    const double lambdaMin = std::ldexp(1.0, -static_cast<int>(NaxLim[3]));
    const double t = std::max(NaxTol[1], std::sqrt(NaxTol[3]));
    double lambda = 1;
    int16_t iterations = 0;
    int16_t failures = 0;
    double chisq = 0;

    prep(status, N, chisq);
    if (status == 0)
        return;
    NaxPackParam(1);
    for (;;) {
        if (++iterations > NaxLim[1])
            break;
        for (int q = 1; q <= coefCount(); ++q)
            NaxStepSave[q] = NaxLsqCoef[q];
        const double chisqOld = chisq;
        lambda = std::min(2 * lambda, 1.0);

        bool accepted = false;
        for (;;) {
            moveCoefs(lambda);
            NaxPackParam(2);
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
            moveCoefs(-lambda);
            if (lambda <= lambdaMin)
                break;
            lambda = lambda / 2;
            hooks.pump();
        }

        if (!accepted) {
            chisq = chisqOld;
            ++failures;
            NaxPackParam(2);
            if (failures >= NaxLim[2]) {
                hooks.log(LogDampOver);
                break;
            }
            hooks.log(LogNotDecrease);
            if (chisq < NaxTol[3]) {
                hooks.log(LogChiSqStopped());
                break;
            }
            prep(status, N, chisq);
            if (status == 0)
                return;
            hooks.pump();
            continue;
        }

        if (chisq <= NaxTol[3]) {
            hooks.log(LogChiSqConverged());
            break;
        }
        hooks.pump();
        if (chisqOld - chisq > (chisq + 1) * t)
            continue;
        if (anyStepLarge())
            continue;
        hooks.log(LogSmallSteps);
        break;
    }
    NaxPackParam(2);
}

} // namespace peaks
