// Single-peak fit by Poisson maximum likelihood: Marquardt-damped Gauss-Newton steps with Fletcher's rules
// for the damping, each step solved by a pivoted QR decomposition of the Pearson-weighted, column-scaled
// derivative matrix with damping rows appended, and judged by the gain of the log-likelihood.
#include "peaks/CalFitting.h"

#include "store/Numeric.h"
#include "store/PeakShape.h"

#include <algorithm>
#include <cmath>

namespace peaks {

namespace {

constexpr double StirlingPi = 3.14159265358979;
constexpr double ExactFactorialUpTo = 50; // larger counts take Stirling's formula
constexpr double ConvergeGain = 1e-7;
constexpr double ConvergeStepOfError = 1e-6;
constexpr double ConvergeStepOfValue = 1e-10;
constexpr int16_t ModelErrorFrom = 5; // model and derivative codes from here on end the fit
constexpr double StartHalfWidth = 10;
constexpr double GainHigh = 0.75;
constexpr double GainLow = 0.25;

// Coefficients handed to the store's shapes: at least the peak's own, at most those with a background
// meaning. Coefficients beyond these change no model value, so the fit refuses them as singular.
int16_t ShapeCoefCount(int16_t FuncType, int16_t NCoef)
{
    const int16_t peakTerms = FuncType == FuncMix ? 4 : 3;
    return std::clamp<int16_t>(NCoef, peakTerms, static_cast<int16_t>(peakTerms + 2));
}

double ModelValue(int16_t FuncType, double x, const CoefArray& a, int16_t NCoef, int16_t& Err)
{
    Err = 0;
    const int16_t n = ShapeCoefCount(FuncType, NCoef);
    switch (FuncType) {
    case FuncGauss:
        return store::GaussFunc(x, a, n, Err);
    case FuncLorentz:
        return store::LorentzFunc(x, a, n, Err);
    case FuncMix:
        return store::MixFunc(x, a, n, Err);
    default:
        return 0;
    }
}

void ModelDerivs(int16_t FuncType, double x, const CoefArray& a, CoefArray& D, int16_t NCoef, int16_t& Err)
{
    Err = 0;
    switch (FuncType) {
    case FuncGauss:
        DiffGauss(x, a, D, NCoef, Err);
        break;
    case FuncLorentz:
        DiffLorentz(x, a, D, NCoef, Err);
        break;
    case FuncMix:
        DiffMix(x, a, D, NCoef, Err);
        break;
    default:
        break;
    }
}

struct Outcome {
    int16_t status = FitConverged;
    const std::string* message = nullptr; // none: empty text
};

// Working storage and steps of one CFDQR2 call; points and matrix rows are indexed from 1.
class LikelihoodFit {
public:
    LikelihoodFit(std::span<const double> XData, std::span<const double> YData, int16_t FuncType, int16_t NCoef)
        : n_(static_cast<int>(std::min(XData.size(), YData.size()))), m_(NCoef), type_(FuncType), J_(n_, m_),
          W_(n_ + m_, m_), E_(n_, m_), M_(m_, m_), R_(m_, m_), H_(m_, m_)
    {
        std::copy_n(XData.begin(), n_, x_.begin() + 1);
        std::copy_n(YData.begin(), n_, y_.begin() + 1);
    }

    Outcome run(CoefArray& a, CoefArray& CoefErr, const MessageSink& showMessage);

private:
    int16_t evaluateModel(const CoefArray& c);
    double likelihood(int16_t& err) const
    {
        return CalLikelihood(std::span(y_.elems).subspan(1, n_), std::span(f_.elems).subspan(1, n_), n_, err);
    }
    int16_t scaledDerivatives(const CoefArray& a);
    bool columnsUsable() const;
    double invertInformation();
    double dampedStep(double lambda);
    Outcome errorEstimate(const CoefArray& t, CoefArray& CoefErr);
    bool converged(double L1, double L0, const CoefArray& t, const CoefArray& CoefErr) const;

    int n_;
    int16_t m_;
    int16_t type_;
    store::OneBasedArray<double, MaxFitPoints> x_{}, y_{}, f_{}; // the caller refuses more points
    store::OneBasedArray<double, MaxFitRows> r_{};
    FitMatrix J_, W_, E_, M_, R_, H_;
    CoefArray G_{}, s_{}, delta_{}, z_{}, D_{};
    PermArray perm_{};
    int rank_ = 0;
    double Sy_ = 0;
};

int16_t LikelihoodFit::evaluateModel(const CoefArray& c)
{
    for (int i = 1; i <= n_; ++i) {
        int16_t err = 0;
        f_[i] = ModelValue(type_, x_[i], c, m_, err);
        if (err >= ModelErrorFrom)
            return err;
    }
    return 0;
}

// Pearson-weighted residuals and derivative matrix at a, columns scaled to unit length.
int16_t LikelihoodFit::scaledDerivatives(const CoefArray& a)
{
    G_ = {};
    for (int i = 1; i <= n_; ++i) {
        int16_t err = 0;
        ModelDerivs(type_, x_[i], a, D_, m_, err);
        if (err >= ModelErrorFrom)
            return err;
        const double w = 1 / std::sqrt(f_[i]);
        r_[i] = (y_[i] - f_[i]) * w;
        for (int j = 1; j <= m_; ++j) {
            J_(i, j) = w * D_[j];
            G_[j] += J_(i, j) * J_(i, j);
        }
    }
    if (!columnsUsable())
        return 0;
    for (int j = 1; j <= m_; ++j) {
        s_[j] = 1 / std::sqrt(G_[j]);
        for (int i = 1; i <= n_; ++i)
            J_(i, j) = J_(i, j) * s_[j];
    }
    return 0;
}

// A coefficient that no point depends on, or fewer points than coefficients, leaves no usable step.
bool LikelihoodFit::columnsUsable() const
{
    if (n_ < m_)
        return false;
    for (int j = 1; j <= m_; ++j) {
        const double g = G_[j];
        if (!(g > 0 && std::isfinite(g)))
            return false;
    }
    return true;
}

// Inverts the information matrix JtJ in M_; returns its determinant.
double LikelihoodFit::invertInformation()
{
    for (int j = 1; j <= m_; ++j)
        for (int k = j; k <= m_; ++k) {
            double sum = 0;
            for (int i = 1; i <= n_; ++i)
                sum += J_(i, j) * J_(i, k);
            M_(j, k) = sum;
            M_(k, j) = sum;
        }
    double det = 0;
    MatInvDet(M_, m_, det);
    return det;
}

// Solves the damped linearised step into delta_ (scaled coefficients); returns the predicted gain.
double LikelihoodFit::dampedStep(double lambda)
{
    for (int j = 1; j <= m_; ++j) {
        for (int i = 1; i <= n_; ++i)
            W_(i, j) = J_(i, j);
        for (int k = 1; k <= m_; ++k)
            W_(n_ + k, j) = k == j ? std::sqrt(lambda) : 0;
        r_[n_ + j] = 0;
        delta_[j] = 0;
    }
    CalQRDecomp(W_, R_, perm_, n_ + m_, m_, rank_);

    for (int k = rank_; k >= 1; --k) {
        const int c = perm_[k];
        double zc = 0;
        for (int i = 1; i <= n_; ++i)
            zc += W_(i, c) * r_[i];
        z_[c] = zc;
        double sum = 0;
        for (int l = k + 1; l <= rank_; ++l)
            sum += R_(k, perm_[l]) * delta_[perm_[l]];
        delta_[c] = (zc - sum) / R_(k, c);
    }
    double gain = 0;
    for (int k = 1; k <= rank_; ++k) {
        const double zk = z_[perm_[k]];
        gain += zk * zk;
    }
    return gain;
}

// Standard errors at the trial t from the curvature of the likelihood and the Poisson variance of the counts.
Outcome LikelihoodFit::errorEstimate(const CoefArray& t, CoefArray& CoefErr)
{
    for (int j = 1; j <= m_; ++j) {
        CoefErr[j] = 0;
        for (int k = 1; k <= m_; ++k)
            H_(j, k) = 0;
    }
    for (int i = 1; i <= n_; ++i) {
        int16_t err = 0;
        ModelDerivs(type_, x_[i], t, D_, m_, err);
        if (err >= ModelErrorFrom)
            return {err, nullptr};
        const double fi = f_[i];
        for (int j = 1; j <= m_; ++j) {
            const double Dj = D_[j];
            E_(i, j) = Dj / fi;
            for (int k = j; k <= m_; ++k)
                H_(j, k) = H_(j, k) - y_[i] * Dj * D_[k] / (fi * fi);
        }
    }
    for (int j = 1; j <= m_; ++j)
        for (int k = j + 1; k <= m_; ++k)
            H_(k, j) = H_(j, k);
    double det = 0;
    MatInvDet(H_, m_, det);
    if (det == 0)
        return {FitRefused, &MsgSingular};

    for (int j = 1; j <= m_; ++j) {
        double sum = 0;
        for (int i = 1; i <= n_; ++i) {
            double hE = 0;
            for (int k = 1; k <= m_; ++k)
                hE += H_(j, k) * E_(i, k);
            sum += f_[i] * (hE * hE);
        }
        CoefErr[j] = std::sqrt(sum);
    }
    return {};
}

bool LikelihoodFit::converged(double L1, double L0, const CoefArray& t, const CoefArray& CoefErr) const
{
    if (!(std::fabs(L1 - L0) <= ConvergeGain * std::fabs(L1 - Sy_)))
        return false;
    for (int j = 1; j <= m_; ++j) {
        const double allowed = store::MaxR8(ConvergeStepOfError * CoefErr[j], ConvergeStepOfValue * std::fabs(t[j]));
        if (!(std::fabs(delta_[j]) <= allowed))
            return false;
    }
    return true;
}

Outcome LikelihoodFit::run(CoefArray& a, CoefArray& CoefErr, const MessageSink& showMessage)
{
    double lambda = 0;
    int outer = 0;
    CoefArray t = a;
    Sy_ = SumLnFactorial(std::span(y_).subspan(1));

    int16_t err = evaluateModel(a);
    if (err >= ModelErrorFrom)
        return {err, &MsgStartModelError};
    double L0 = likelihood(err);
    if (err != 0)
        return {FitRefused, &MsgBadStartValues};

    for (;;) {
        ++outer;
        int inner = 0;
        err = scaledDerivatives(a);
        if (err >= ModelErrorFrom)
            return {err, nullptr};
        if (!columnsUsable() || invertInformation() == 0)
            return {FitRefused, &MsgSingular};
        double trace = 0;
        for (int j = 1; j <= m_; ++j)
            trace += M_(j, j);
        if (trace == 0) {
            if (showMessage)
                showMessage(MsgTraceZero);
            return {};
        }
        const double lambdaC = 1 / trace;

        for (;;) {
            ++inner;
            t = a; // coefficients outside the rank keep their accepted values
            const double predicted = dampedStep(lambda);
            for (int k = 1; k <= rank_; ++k) {
                const int c = perm_[k];
                delta_[c] = delta_[c] * s_[c];
                t[c] = a[c] + delta_[c];
            }
            err = evaluateModel(t);
            if (err >= ModelErrorFrom)
                return {err, &MsgTrialModelError};
            const double L1 = likelihood(err);
            if (err != 0) {
                lambda = store::MaxR8(2 * lambda, lambdaC);
                if (inner > MaxFitIterations)
                    return {FitNotConverged, &MsgInnerLimitBadModel};
                continue;
            }
            const Outcome estimate = errorEstimate(t, CoefErr);
            if (estimate.status != FitConverged)
                return estimate;
            if (converged(L1, L0, t, CoefErr)) {
                std::copy_n(t.begin() + 1, m_, a.begin() + 1);
                return {};
            }

            const double rho = (L1 - L0) / predicted;
            if (!std::isfinite(rho))
                return {FitRefused, &MsgSingular};
            if (rho < 0) {
                const double nu = store::MaxR8(2, store::MinR8(2 - rho, 10));
                lambda = nu * lambda;
                if (lambda == 0)
                    lambda = nu * lambdaC / 2;
                if (inner > MaxFitIterations)
                    return {FitNotConverged, &MsgInnerLimitLowerGain};
                continue;
            }
            if (rho >= GainHigh) {
                lambda = lambda / 2;
                if (lambda < lambdaC)
                    lambda = 0;
            } else if (rho < GainLow) {
                lambda = store::MaxR8(2 * lambda, lambdaC);
            }
            std::copy_n(t.begin() + 1, m_, a.begin() + 1);
            L0 = L1;
            if (outer > MaxFitIterations)
                return {FitNotConverged, &MsgOuterLimit};
            break;
        }
    }
}

} // namespace

double SumLnFactorial(std::span<const double> YData)
{
    double Sy = 0;
    for (const double v : YData) {
        if (!(v > 1))
            continue;
        if (v > ExactFactorialUpTo) {
            Sy += (v + 0.5) * std::log(v) - v + 0.5 * std::log(2 * StirlingPi) + 1 / (12 * v);
        } else {
            for (double k = v; k > 1; k -= 1)
                Sy += std::log(k);
        }
    }
    return Sy;
}

double CalLikelihood(std::span<const double> YData, std::span<const double> FVal, int NData, int16_t& ErrCode)
{
    ErrCode = 0;
    double L = 0;
    const int n = std::min({NData, static_cast<int>(YData.size()), static_cast<int>(FVal.size())});
    for (int i = 0; i < n; ++i) {
        const double f = FVal[static_cast<size_t>(i)];
        if (!(f > 0 && std::isfinite(f))) {
            ErrCode = 1;
            return 0;
        }
        L += YData[static_cast<size_t>(i)] * std::log(f) - f;
    }
    return L;
}

void CFDQR2(std::span<const double> XData, std::span<const double> YData, int16_t FuncType, CoefArray& Coef,
            int16_t NCoef, CoefArray& CoefErr, int16_t& FitStatus, std::string& FitMsg,
            const MessageSink& showMessage)
{
    if (std::min(XData.size(), YData.size()) > static_cast<size_t>(MaxFitPoints)) {
        FitStatus = FitRefused;
        FitMsg = MsgManyData;
        return;
    }
    FitStatus = FitConverged;
    FitMsg.clear();
    if (NCoef < 0 || NCoef > MaxFitCoef) {
        FitStatus = FitRefused;
        FitMsg = MsgSingular;
        return;
    }
    LikelihoodFit fit(XData, YData, FuncType, NCoef);
    const Outcome outcome = fit.run(Coef, CoefErr, showMessage);
    FitStatus = outcome.status;
    if (outcome.message)
        FitMsg = *outcome.message;
}

int16_t CalFitPeak(std::span<const double> XData, std::span<const double> YData, int16_t FuncType, int16_t NCoef,
                   CoefArray& Coef, std::string& FitMsg, CoefArray& CoefErr, const MessageSink& showMessage)
{
    const size_t N = std::min(XData.size(), YData.size());
    double ymax = 0;
    double imax = store::RoundToInt32(static_cast<double>(N) / 2);
    for (size_t i = 1; i <= N; ++i)
        if (YData[i - 1] > ymax) {
            ymax = YData[i - 1];
            imax = static_cast<double>(i);
        }

    if (Coef[1] <= 0) {
        const double yFirst = N >= 1 ? YData[0] : 0;
        Coef[1] = ymax;
        Coef[2] = imax;
        Coef[3] = StartHalfWidth;
        if (FuncType == FuncMix) {
            Coef[4] = ymax / 10;
            Coef[5] = yFirst;
            Coef[6] = 0;
        } else {
            Coef[4] = yFirst;
            Coef[5] = 0;
        }
    }
    if (Coef[3] < 0)
        Coef[3] = StartHalfWidth;

    int16_t status = FitConverged;
    CFDQR2(XData, YData, FuncType, Coef, NCoef, CoefErr, status, FitMsg, showMessage);

    // The shapes are even in the half width: a fit may end on its negative twin.
    Coef[3] = std::fabs(Coef[3]);
    const double last = static_cast<double>(N);
    if (!(Coef[2] >= 1 && Coef[2] <= last))
        Coef[2] = last / 2;
    return status;
}

} // namespace peaks
