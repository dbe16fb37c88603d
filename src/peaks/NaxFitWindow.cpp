// The automatic fit window: one Gaussian per detected peak over a quadratic background, fitted by undamped
// Gauss-Newton steps. A step that moves a peak too far or makes a shape or height non-positive restarts the
// window with narrower start widths; after the last retry the window's weakest peak is removed. A window
// that opens on the flank of a stronger peak fitted before fits its counts less that peak's tail.
#include "peaks/NaxFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace peaks {

namespace {

constexpr int BackRow = NaxMaxWindowPeaks + 1;

// One window fit: the peaks' rows k1..kL of the result table, the window's points 1..N.
class WindowFit {
public:
    WindowFit(NaxWorkRec& w, int16_t windowEnd, int16_t peaksFitted, int16_t peaksFound,
              const std::function<void()>& pump)
        : w_(w), N_(windowEnd), k1_(peaksFitted + 1), kL_(peaksFound), n_(peaksFound - peaksFitted), pump_(pump)
    {
    }

    int16_t run();
    int16_t peakCount() const { return static_cast<int16_t>(n_); }

private:
    double x(int i) const { return w_.NaxPtX[i]; }
    // The count less the flanks of stronger peaks fitted before (0 for a window that is not beside one).
    double y(int i) const { return w_.NaxPtY[i] - flank_[i]; }
    double& pos(int j) { return parTab_[j][1]; }
    double& height(int j) { return parTab_[j][2]; }
    double& shape(int j) { return parTab_[j][4]; }
    double& back(int m) { return parTab_[n_ + 1][m]; }
    int nPar() const { return 3 * n_ + 3; }

    double tailOf(int k, double at) const;
    void takeOffFlanks();
    double flankAt(double at) const;
    bool fitBackground();
    void setBackgroundBasis();
    void setStartValues();
    void setRetryShapes(double factor);
    void startAttempt();
    void setResidualsAndDerivatives();
    int16_t iterate();
    int weakestPeak() const;
    bool removeWeakestPeak();
    void writeResults();

    NaxWorkRec& w_;
    int N_;
    int k1_;
    int kL_;
    int n_;
    const std::function<void()>& pump_;
    double cw_ = 0;
    double parTab_[BackRow + 1][5] = {};
    double backStart_[4] = {};
    double maxWidth_ = 0;
    std::array<double, NaxMaxPoints + 1> flank_{};
    std::array<int, NaxMaxRows + 1> flankRows_{}; // rows of the stronger peaks whose flanks are taken off
    int flankCount_ = 0;
};

// The fitted peak of an earlier window's row k, above its background, at counts index at.
double WindowFit::tailOf(int k, double at) const
{
    const double invW = NaxFwhmFactor / w_.NaxResPeak(3, k);
    const double d = at - w_.NaxResPeak(1, k);
    return w_.NaxResPeak(2, k) * NaxGaussExp(-invW * invW * d * d);
}

// A window that opens right after a stronger peak's window starts on that peak's flank, which its quadratic
// background cannot follow: the start background comes out absurd and the window's peaks diverge. Every
// peak fitted before whose tail rises within this window above the window's highest detection is known well
// enough to be taken off the counts. A window that no such flank reaches keeps its counts as they are.
void WindowFit::takeOffFlanks()
{
    double top = 0;
    for (int k = k1_; k <= kL_; ++k)
        top = NaxMax(2, top, w_.NaxResPeak(2, k), 0, 0, 0);
    for (int k = 1; k < k1_; ++k) {
        // A tail is highest where the window comes nearest to its peak. (Written so that a row without a
        // width, which no fit leaves, counts as no flank.)
        if (!(tailOf(k, std::clamp(w_.NaxResPeak(1, k), x(1), x(N_))) > top))
            continue;
        flankRows_[flankCount_++] = k;
        for (int i = 1; i <= N_; ++i)
            flank_[i] += tailOf(k, x(i));
    }
}

double WindowFit::flankAt(double at) const
{
    double sum = 0;
    for (int f = 0; f < flankCount_; ++f)
        sum += tailOf(flankRows_[f], at);
    return sum;
}

// Background through the points outside every peak's exclusion zone.
bool WindowFit::fitBackground()
{
    int m = 0;
    for (int i = 1; i <= N_; ++i) {
        bool away = true;
        for (int k = k1_; k <= kL_; ++k)
            if (std::fabs(x(i) - w_.NaxResPeak(1, k)) < w_.NaxResPeak(4, k))
                away = false;
        if (!away)
            continue;
        ++m;
        NaxSetQuadraticBasis(w_.NaxLsqA, 1, m, x(i) - cw_);
        w_.NaxLsqY[m] = y(i);
    }
    int16_t mode = -1;
    NaxLinLsq(w_.NaxIPar.BackCoefs, static_cast<int16_t>(m), w_.NaxLsqY, w_.NaxLsqA, w_.NaxLsqCoef, w_.NaxLsqErr, mode,
              w_.NaxRPar.Tol, NaxScaleCol, w_.NaxLsqNorm, w_.NaxLsqPiv, pump_);
    if (mode == 0)
        return false;
    for (int c = 1; c <= 3; ++c)
        backStart_[c] = c <= w_.NaxIPar.BackCoefs ? w_.NaxLsqCoef[c] : 0;
    return true;
}

// The background columns of the big system stay the same for the whole window.
void WindowFit::setBackgroundBasis()
{
    for (int i = 1; i <= N_; ++i)
        NaxSetQuadraticBasis(w_.NaxLsqA, nPar() - 2, i, x(i) - cw_);
}

// Heights above the start background (and the flanks taken off), start shapes from the width estimates.
void WindowFit::setStartValues()
{
    maxWidth_ = 0;
    for (int k = k1_; k <= kL_; ++k)
        maxWidth_ = NaxMax(2, maxWidth_, w_.NaxResPeak(3, k), 0, 0, 0);
    for (int k = k1_; k <= kL_; ++k) {
        const double d = w_.NaxResPeak(1, k) - cw_;
        const double startBackground = backStart_[1] + (backStart_[3] * d + backStart_[2]) * d;
        w_.NaxResPeak(2, k) -= startBackground + flankAt(w_.NaxResPeak(1, k));
        const double invW = NaxFwhmFactor / w_.NaxResPeak(3, k); // 1 / w of exp(-(x - p)^2 / w^2)
        w_.NaxResPeak(3, k) = invW * invW;
    }
}

void WindowFit::setRetryShapes(double factor)
{
    for (int k = k1_; k <= kL_; ++k)
        w_.NaxResPeak(4, k) = factor * w_.NaxResPeak(3, k);
}

// Each start height loses the other peaks' tails at its position, from their uncorrected heights.
void WindowFit::startAttempt()
{
    for (int j = 1; j <= n_; ++j) {
        const int k = k1_ - 1 + j;
        for (int c = 1; c <= 4; ++c)
            parTab_[j][c] = w_.NaxResPeak(c, k);
        for (int k2 = k1_; k2 <= kL_; ++k2) {
            if (k2 == k)
                continue;
            const double d = pos(j) - w_.NaxResPeak(1, k2);
            height(j) -= w_.NaxResPeak(2, k2) * NaxGaussExp(-w_.NaxResPeak(4, k2) * d * d);
        }
    }
    for (int c = 1; c <= 3; ++c)
        back(c) = backStart_[c];
}

// The residuals into NaxLsqY and each peak's derivatives by position, height and shape into its columns of
// NaxLsqA, at the current parameters. The parameters are copied first: the basis array cannot overwrite a
// local copy, so they stay in registers.
void WindowFit::setResidualsAndDerivatives()
{
    double p[BackRow] = {};
    double s[BackRow] = {};
    double h[BackRow] = {};
    for (int j = 1; j <= n_; ++j) {
        p[j] = pos(j);
        s[j] = shape(j);
        h[j] = height(j);
    }
    const double b1 = back(1);
    const double b2 = back(2);
    const double b3 = back(3);
    for (int i = 1; i <= N_; ++i) {
        const double xi = x(i);
        const double d0 = xi - cw_;
        double r = y(i) - (b1 + (b3 * d0 + b2) * d0);
        double* basis = w_.NaxLsqA.column(i);
        for (int j = 1; j <= n_; ++j) {
            const double d = xi - p[j];
            const double e = NaxGaussExp(-s[j] * d * d);
            const double he = h[j] * e;
            r -= he;
            basis[3 * j - 2] = 2 * s[j] * d * he;
            basis[3 * j - 1] = e;
            basis[3 * j] = -d * d * he;
        }
        w_.NaxLsqY[i] = r;
    }
}

// One attempt: NaxWinConverged, NaxWinIterLimit, NaxWinFailed, or 0 when a step diverged.
int16_t WindowFit::iterate()
{
    double maxChange = w_.NaxRPar.ConvLimit + 1;
    for (int iter = 1;; ++iter) {
        if (iter > w_.NaxIPar.IterLimit)
            return NaxWinIterLimit;
        if (maxChange <= w_.NaxRPar.ConvLimit)
            return NaxWinConverged;
        setResidualsAndDerivatives();
        int16_t mode = -1;
        NaxLinLsq(static_cast<int16_t>(nPar()), static_cast<int16_t>(N_), w_.NaxLsqY, w_.NaxLsqA, w_.NaxLsqCoef,
                  w_.NaxLsqErr, mode, w_.NaxRPar.Tol, NaxScaleCol, w_.NaxLsqNorm, w_.NaxLsqPiv, pump_);
        if (mode == 0)
            return NaxWinFailed;
        maxChange = 0;
        // The tests are written so that a step that is not a number counts as a divergence too.
        for (int j = 1; j <= n_; ++j) {
            const double dp = w_.NaxLsqCoef[3 * j - 2];
            pos(j) += dp;
            if (!(std::fabs(dp) <= maxWidth_))
                return 0;
            maxChange = NaxMax(2, maxChange, std::fabs(dp), 0, 0, 0);
            const double db = w_.NaxLsqCoef[3 * j];
            shape(j) += db;
            if (!(shape(j) > w_.NaxRPar.Tol))
                return 0;
            maxChange = NaxMax(2, maxChange, std::fabs(db) / shape(j), 0, 0, 0);
            const double dh = w_.NaxLsqCoef[3 * j - 1];
            height(j) += dh;
            if (!(height(j) > w_.NaxRPar.Tol))
                return 0;
            maxChange = NaxMax(2, maxChange, std::fabs(dh / height(j)), 0, 0, 0);
        }
        for (int m = 1; m <= 3; ++m)
            back(m) += w_.NaxLsqCoef[3 * n_ + m];
    }
}

// The window's peak of smallest start height above the background (the first of equal heights): the one
// the window can best do without. The peak at which a narrowed retry diverged is no guide: at a third of its
// width a strong peak's own first step overshoots, and noise beside it would stay while it went.
int WindowFit::weakestPeak() const
{
    int weakest = 1;
    for (int j = 2; j <= n_; ++j)
        if (w_.NaxResPeak(2, k1_ - 1 + j) < w_.NaxResPeak(2, k1_ - 1 + weakest))
            weakest = j;
    return weakest;
}

// Drops the weakest peak: its row is overwritten by the rows after it (the old last row keeps its values)
// and the background columns move down. False when no peak is left.
bool WindowFit::removeWeakestPeak()
{
    const int removed = weakestPeak();
    --n_;
    if (n_ < 1)
        return false;
    --kL_;
    const int last = nPar();
    for (int i = 1; i <= N_; ++i)
        for (int m = 1; m <= 3; ++m)
            w_.NaxLsqA(last - 3 + m, i) = w_.NaxLsqA(last + m, i);
    for (int j = removed; j <= n_; ++j)
        for (int c = 1; c <= 4; ++c)
            w_.NaxResPeak(c, k1_ - 1 + j) = w_.NaxResPeak(c, k1_ + j);
    return true;
}

void WindowFit::writeResults()
{
    for (int j = 1; j <= n_; ++j) {
        const int k = k1_ - 1 + j;
        w_.NaxResPeak(1, k) = pos(j);
        w_.NaxResPeak(2, k) = height(j);
        w_.NaxResPeak(3, k) = NaxFwhmFactor / std::sqrt(shape(j));
        for (int m = 1; m <= 3; ++m)
            w_.NaxResBack(m, k) = back(m);
        w_.NaxResOrigin[k] = cw_;
    }
}

int16_t WindowFit::run()
{
    // The tables hold 9 peaks and 30 coefficients; a larger window is given up like a diverging one.
    if (n_ < 1 || n_ > NaxMaxWindowPeaks || N_ < 1 || N_ > NaxMaxPoints)
        return NaxWinFailed;
    for (int k = k1_; k <= kL_; ++k)
        w_.NaxResPeak(4, k) = w_.NaxRPar.ZoneFactor * w_.NaxResPeak(3, k);
    takeOffFlanks();
    cw_ = (x(1) + x(N_)) / 2;
    if (!fitBackground())
        return NaxWinFailed;
    setBackgroundBasis();
    setStartValues();
    for (;;) {
        int retry = -1;
        double shapeFactor = w_.NaxRPar.ShapeStart;
        setRetryShapes(1.0);
        for (;;) {
            startAttempt();
            const int16_t status = iterate();
            if (status == NaxWinFailed)
                return status;
            if (status != 0) {
                writeResults();
                return status;
            }
            if (++retry > w_.NaxIPar.RetryLimit)
                break;
            shapeFactor += w_.NaxRPar.ShapeStep;
            setRetryShapes(shapeFactor);
        }
        if (!removeWeakestPeak())
            return NaxWinFailed;
    }
}

} // namespace

void NaxClearWork(NaxWorkRec& w)
{
    for (int j = 1; j <= NaxMaxCoef; ++j)
        w.NaxLsqCoef[j] = 0;
}

int16_t NaxAutoIterate(NaxWorkRec& w, int16_t WindowEnd, int16_t PeaksFitted, int16_t& PeaksFound,
                       const std::function<void()>& letEventsRun)
{
    w.NaxFirstIterate = -1;
    WindowFit window(w, WindowEnd, PeaksFitted, PeaksFound, letEventsRun);
    const int16_t status = window.run();
    if (status == NaxWinFailed)
        PeaksFound = PeaksFitted;
    else
        PeaksFound = static_cast<int16_t>(PeaksFitted + window.peakCount());
    return status;
}

} // namespace peaks
