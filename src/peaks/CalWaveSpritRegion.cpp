// Peak separation of a region: all its peaks at once as Gauss peaks over the line through its end counts.
#include "peaks/CalWaveSprit.h"

#include "store/PeakShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace peaks {

namespace {

constexpr double Ln2 = std::numbers::ln2;

// Undamped Gauss-Newton on a sum of Gauss peaks; parameters and points are indexed from 1 inside.
class GaussSumFit {
public:
    GaussSumFit(std::span<const double> Y, const std::vector<double>& P)
        : N_(static_cast<int>(Y.size())), M_(static_cast<int>(P.size())), Y_(Y), Q_(P.size() + 1),
          r_(Y.size() + 1), d_(P.size() + 1), D_(N_, M_)
    {
        std::copy(P.begin(), P.end(), Q_.begin() + 1);
    }

    // The number of updates applied, or the failure that ended the fit.
    SeparationOutcome run(double Limit)
    {
        for (int updates = 0;;) {
            double chi2 = 0;
            if (const SeparationError err = evaluate(chi2); err != SeparationError::None)
                return {err, 0};
            if (updates + 1 > MaxSeparationUpdates || Limit > chi2)
                return {SeparationError::None, updates};
            ++updates;
            if (const SeparationError err = solveStep(); err != SeparationError::None)
                return {err, 0};
            for (int j = 1; j <= M_; ++j) {
                Q_[at(j)] = Q_[at(j)] + d_[at(j)];
                if (!std::isfinite(Q_[at(j)]))
                    return {SeparationError::Overflow, 0};
            }
        }
    }

    void result(std::vector<double>& P) const { std::copy(Q_.begin() + 1, Q_.end(), P.begin()); }

private:
    static size_t at(int i) { return static_cast<size_t>(i); }

    // Model, derivatives and residuals at the current parameters.
    SeparationError evaluate(double& chi2)
    {
        chi2 = 0;
        for (int i = 1; i <= N_; ++i) {
            const double x = i;
            double f = 0;
            for (int j = 1; j + 2 <= M_; j += 3) {
                const double H = Q_[at(j)];
                const double c = Q_[at(j + 1)];
                const double w = Q_[at(j + 2)];
                const double dx = x - c;
                if (w == 0)
                    return SeparationError::DivisionByZero;
                const double v = 1 / w;
                const double e = std::exp(-Ln2 * (v * v) * (dx * dx));
                D_(i, j) = e;
                D_(i, j + 1) = 2 * Ln2 * H * (v * v) * dx * e;
                D_(i, j + 2) = dx * v * D_(i, j + 1);
                if (!std::isfinite(v * v) || !std::isfinite(D_(i, j + 1)) || !std::isfinite(D_(i, j + 2)))
                    return SeparationError::Overflow;
                f = f + H * e;
            }
            r_[at(i)] = Y_[at(i - 1)] - f;
            chi2 = chi2 + r_[at(i)] * r_[at(i)];
        }
        return std::isfinite(chi2) ? SeparationError::None : SeparationError::Overflow;
    }

    // Normal equations (upper triangle), elimination without pivoting, back substitution into d_.
    SeparationError solveStep()
    {
        FitMatrix A(M_, M_);
        std::vector<double> b(at(M_) + 1);
        for (int k = 1; k <= M_; ++k) {
            for (int j = k; j <= M_; ++j) {
                double sum = 0;
                for (int i = 1; i <= N_; ++i)
                    sum += D_(i, j) * D_(i, k);
                A(k, j) = sum;
            }
            double sum = 0;
            for (int i = 1; i <= N_; ++i)
                sum += r_[at(i)] * D_(i, k);
            b[at(k)] = sum;
        }
        for (int k = 1; k <= M_ - 1; ++k)
            for (int j = k + 1; j <= M_; ++j) {
                const double f = A(k, k) == 0 ? 0 : A(k, j) / A(k, k);
                for (int m = j; m <= M_; ++m)
                    A(j, m) = A(j, m) - f * A(k, m);
                b[at(j)] = b[at(j)] - f * b[at(k)];
            }
        for (int k = M_; k >= 1; --k) {
            if (A(k, k) == 0)
                return SeparationError::DivisionByZero;
            double sum = 0;
            for (int m = k + 1; m <= M_; ++m)
                sum += A(k, m) * d_[at(m)];
            d_[at(k)] = (b[at(k)] - sum) / A(k, k);
            if (!std::isfinite(d_[at(k)]))
                return SeparationError::Overflow;
        }
        return SeparationError::None;
    }

    int N_;
    int M_;
    std::span<const double> Y_;
    std::vector<double> Q_, r_, d_;
    FitMatrix D_;
};

} // namespace

std::vector<double> CountsAboveLine(std::span<const int32_t> Counts, int Start, int N)
{
    const int last = Start + N - 1;
    const std::array<double, 2> X{static_cast<double>(Start), static_cast<double>(last)};
    const std::array<double, 2> Y{static_cast<double>(Counts[static_cast<size_t>(Start)]),
                                  static_cast<double>(Counts[static_cast<size_t>(last)])};
    std::array<double, 2> C{};
    FitLine(X, Y, C);
    std::vector<double> R(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) {
        const int ch = Start + i;
        const double v = Counts[static_cast<size_t>(ch)] - store::PolyLinear(ch + 1, C); // the line at ch
        R[static_cast<size_t>(i)] = v < 0 ? 0 : v;
    }
    return R;
}

SeparationOutcome WaveSpritFit(std::span<const double> Y, std::vector<double>& P, double Limit)
{
    if (P.empty())
        return {};
    GaussSumFit fit(Y, P);
    const SeparationOutcome outcome = fit.run(Limit);
    if (outcome.error == SeparationError::None)
        fit.result(P);
    return outcome;
}

std::string LogSeparationNoStep(int Start, int N)
{
    return "CalWaveSprit : CH " + std::to_string(Start + 1) + " - " + std::to_string(Start + N) +
           " NOT FITTED, ALREADY BELOW THE LIMIT AT THE START VALUES";
}

int16_t WaveSpritRegion(std::span<const int32_t> Counts, int16_t Start, int16_t N, std::span<store::PkRec> Pk,
                        int16_t NPk, const MessageSink& showMessage, const MessageSink& putLog)
{
    if (N <= 0)
        return 0;
    if (N > MaxSeparationChannels) {
        if (showMessage)
            showMessage(MsgTooLargeRegion);
        return 0;
    }
    if (Start < 0 || static_cast<size_t>(Start) + static_cast<size_t>(N) > Counts.size())
        return 0;
    const int peaks = std::min(static_cast<int>(NPk), static_cast<int>(Pk.size()));
    if (peaks <= 0)
        return 0;

    const std::vector<double> R = CountsAboveLine(Counts, Start, N);
    std::vector<double> P;
    P.reserve(static_cast<size_t>(3 * peaks));
    for (int k = 0; k < peaks; ++k) {
        const store::PkRec& rec = Pk[static_cast<size_t>(k)];
        P.insert(P.end(), {rec.Height, rec.PosCh - Start + 1, rec.HalfWidth});
    }

    const SeparationOutcome fit = WaveSpritFit(R, P, SeparationLimit);
    if (fit.error != SeparationError::None) {
        if (putLog)
            putLog(LogSeparationError + std::to_string(static_cast<int>(fit.error)));
        if (showMessage)
            showMessage(MsgSeparationFailed);
    } else if (fit.updates == 0 && putLog) {
        putLog(LogSeparationNoStep(Start, N));
    }

    for (int k = 0; k < peaks; ++k) {
        store::PkRec& rec = Pk[static_cast<size_t>(k)];
        if (fit.updates == 0) { // start values are no fit
            rec.FitValid = store::BoolFalse;
            continue;
        }
        const double* p = &P[static_cast<size_t>(3 * k)];
        if (p[1] < N) { // the fitted centre lies before the region's last channel
            rec.Height = p[0];
            rec.PosCh = Start + p[1] - 1;
            rec.HalfWidth = p[2];
            rec.FitValid = store::BoolTrue;
        }
        rec.BgConst = 0;
        rec.BgSlope = 0;
        rec.GaussFrac = 1.0;
        rec.FuncType = FuncGauss;
    }
    return static_cast<int16_t>(peaks);
}

} // namespace peaks
