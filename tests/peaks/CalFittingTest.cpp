// The single-peak maximum-likelihood fitter: exact synthetic peaks, counts with Poisson noise, and the
// statuses and texts of the failures.
#include "peaks/CalFitting.h"

#include "ExpressFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using peaks::CoefArray;
using express_fixtures::Coefs;
using express_fixtures::Derivs;
using express_fixtures::Model;

// The points x = 1..N that the peak table's fit passes.
std::vector<double> Abscissas(int n)
{
    std::vector<double> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t>(i)] = i + 1;
    return x;
}

std::vector<double> ModelCounts(int16_t type, const CoefArray& a, int16_t m, int n)
{
    std::vector<double> y;
    for (const double x : Abscissas(n))
        y.push_back(Model(type, x, a, m));
    return y;
}

struct FitResult {
    int16_t status = -1;
    std::string message;
    CoefArray coef{};
    CoefArray err{};
    std::vector<std::string> shown;
};

FitResult Fit(const std::vector<double>& y, int16_t type, int16_t m, const CoefArray& start)
{
    FitResult r;
    r.coef = start;
    const std::vector<double> x = Abscissas(static_cast<int>(y.size()));
    r.status = peaks::CalFitPeak(x, y, type, m, r.coef, r.message, r.err,
                                 [&r](const std::string& text) { r.shown.push_back(text); });
    return r;
}

// Gradient of the Poisson log-likelihood by central differences; it vanishes at the maximum.
double ScoreComponent(const std::vector<double>& y, int16_t type, int16_t m, const CoefArray& a, int j)
{
    const auto p = static_cast<size_t>(j);
    const double h = 1e-6 * std::max(1.0, std::fabs(a[p]));
    const auto logL = [&](const CoefArray& c) {
        double L = 0;
        for (size_t i = 0; i < y.size(); ++i) {
            const double f = Model(type, static_cast<double>(i + 1), c, m);
            L += y[i] * std::log(f) - f;
        }
        return L;
    };
    CoefArray up = a;
    CoefArray down = a;
    up[p] += h;
    down[p] -= h;
    return (logL(up) - logL(down)) / (2 * h);
}

struct ExactCase {
    const char* name;
    int16_t type;
    int16_t m;
    int n;
    CoefArray truth;
    CoefArray start;
};

// Counts equal to the model converge to its coefficients, and the errors approach the square roots of the
// diagonal of the inverse Fisher information.
TEST(CalFitting, ExactPeaksConverge)
{
    const ExactCase cases[] = {
        {"gauss const", peaks::FuncGauss, 4, 41, Coefs({900, 20.3, 3.1, 30}), Coefs({800, 21, 4, 20})},
        {"gauss line", peaks::FuncGauss, 5, 41, Coefs({900, 20.3, 3.1, 30, 0.5}), Coefs({800, 19, 2.5, 40, 0})},
        {"gauss only", peaks::FuncGauss, 3, 15, Coefs({500, 8.2, 2.5}), Coefs({450, 8, 3})},
        {"lorentz const", peaks::FuncLorentz, 4, 51, Coefs({400, 25.6, 4.2, 12}), Coefs({300, 24, 3, 10})},
        {"lorentz line", peaks::FuncLorentz, 5, 51, Coefs({400, 25.6, 4.2, 12, -0.1}), Coefs({350, 27, 5, 15, 0})},
        {"mix const", peaks::FuncMix, 5, 61, Coefs({600, 30.2, 3.5, 150, 44}), Coefs({500, 30, 4, 100, 40})},
        {"mix line", peaks::FuncMix, 6, 61, Coefs({600, 30.2, 3.5, 150, 44, 0.2}),
         Coefs({500, 30, 4, 100, 40, 0})},
        {"many points", peaks::FuncGauss, 5, 500, Coefs({5000, 250.5, 20, 100, 0.1}),
         Coefs({4000, 245, 15, 90, 0})},
    };
    for (const ExactCase& c : cases) {
        const std::vector<double> y = ModelCounts(c.type, c.truth, c.m, c.n);
        const FitResult r = Fit(y, c.type, c.m, c.start);
        ASSERT_EQ(r.status, peaks::FitConverged) << c.name << ": " << r.message;
        EXPECT_EQ(r.message, "") << c.name;
        EXPECT_TRUE(r.shown.empty()) << c.name;
        for (int j = 1; j <= c.m; ++j) {
            const auto p = static_cast<size_t>(j);
            EXPECT_NEAR(r.coef[p], c.truth[p], 1e-4 * r.err[p] + 1e-9 * std::fabs(c.truth[p]))
                << c.name << " coefficient " << j;
        }
        // Fisher information of the truth, inverted by the kernel that is tested on its own.
        peaks::FitMatrix info(c.m, c.m);
        for (int i = 1; i <= c.n; ++i) {
            CoefArray d{};
            const double x = i;
            Derivs(c.type, x, c.truth, d, c.m);
            const double f = Model(c.type, x, c.truth, c.m);
            for (int j = 1; j <= c.m; ++j)
                for (int k = 1; k <= c.m; ++k)
                    info(j, k) += d[static_cast<size_t>(j)] * d[static_cast<size_t>(k)] / f;
        }
        double det = 0;
        peaks::MatInvDet(info, c.m, det);
        for (int j = 1; j <= c.m; ++j)
            EXPECT_NEAR(r.err[static_cast<size_t>(j)], std::sqrt(info(j, j)), 1e-3 * std::sqrt(info(j, j)))
                << c.name << " error " << j;
    }
}

// Poisson-like counts (the F3 fixture, channels 100..124): the fit ends where the likelihood is stationary.
TEST(CalFitting, NoisyPeakReachesTheLikelihoodMaximum)
{
    const std::vector<double> y{16, 24, 18, 21, 23, 21, 31, 48, 61, 120, 171, 202, 189,
                                186, 135, 69, 39, 25, 19, 17, 17, 17, 22, 17, 15};
    struct Case {
        int16_t type;
        int16_t m;
        CoefArray start;
    };
    const Case cases[] = {
        {peaks::FuncGauss, 4, Coefs({186, 12, 2, 0})},
        {peaks::FuncLorentz, 4, Coefs({186, 12, 2, 0})},
        {peaks::FuncGauss, 5, Coefs({186, 12, 2, 0, 0})},
        {peaks::FuncMix, 5, Coefs({161.6, 12, 2, 40.4, 0})},
    };
    for (const Case& c : cases) {
        const FitResult r = Fit(y, c.type, c.m, c.start);
        ASSERT_EQ(r.status, peaks::FitConverged) << "type " << c.type << ": " << r.message;
        EXPECT_GT(r.coef[3], 1.5);
        EXPECT_LT(r.coef[3], 3.5);
        EXPECT_NEAR(r.coef[2], 12.4, 0.5);
        for (int j = 1; j <= c.m; ++j) {
            const double score = ScoreComponent(y, c.type, c.m, r.coef, j);
            EXPECT_NEAR(score * r.err[static_cast<size_t>(j)], 0, 1e-3) << "type " << c.type << " coefficient " << j;
        }
    }
}

// The models are even in the half width; a fit that ends on the negative twin stores the positive one.
TEST(CalFitting, HalfWidthComesBackPositive)
{
    const std::vector<double> lorentz = ModelCounts(peaks::FuncLorentz, Coefs({400, 15.6, 3.2, 12}), 4, 31);
    const FitResult own = Fit(lorentz, peaks::FuncLorentz, 4, Coefs({0}));
    EXPECT_NE(own.status, peaks::FitRefused) << own.message;
    EXPECT_NEAR(own.coef[3], 3.2, 1e-3);

    // The F4 trap (channels 85..115) from several start widths.
    std::vector<double> f4(11, 40);
    for (const double v : {43, 68, 197, 515, 818, 728, 368, 125, 52, 41})
        f4.push_back(v);
    f4.insert(f4.end(), 10, 40);
    for (const double width : {1.0, 1.5, 2.0, 3.0, 4.0, 6.0}) {
        const FitResult r = Fit(f4, peaks::FuncGauss, 4, Coefs({778, 16, width, 0}));
        EXPECT_GT(r.coef[3], 1) << "start width " << width << ": " << r.message;
        EXPECT_LT(r.coef[3], 3) << "start width " << width;
    }
}

TEST(CalFitting, StartValuesAndPositionGuard)
{
    // All counts 0: the fitter's own start (height 0, position N/2 rounded half to even, width 10, constant
    // y(1)) gives model values of 0 and is refused.
    for (const int n : {5, 7, 21}) {
        const FitResult r = Fit(std::vector<double>(static_cast<size_t>(n), 0), peaks::FuncGauss, 4, Coefs({0}));
        EXPECT_EQ(r.status, peaks::FitRefused);
        EXPECT_EQ(r.message, peaks::MsgBadStartValues);
        EXPECT_EQ(r.coef[1], 0);
        EXPECT_EQ(r.coef[2], n == 5 ? 2 : n == 7 ? 4 : 10);
        EXPECT_EQ(r.coef[3], 10);
        EXPECT_EQ(r.coef[4], 0);
    }

    // Mix start: Lorentz height a tenth of the maximum, the first count as the constant.
    std::vector<double> y(21, 0);
    y[0] = 0;
    y[6] = 50;
    const FitResult mix = Fit(y, peaks::FuncMix, 5, Coefs({0}));
    EXPECT_EQ(mix.coef[1], 50);
    EXPECT_EQ(mix.coef[2], 7);
    EXPECT_EQ(mix.coef[4], 5);
    EXPECT_EQ(mix.coef[5], 0);

    // A peak centred before the first point: the fitted position is moved to N/2, unrounded.
    const std::vector<double> edge = ModelCounts(peaks::FuncGauss, Coefs({1000, -3, 6, 20}), 4, 21);
    const FitResult outside = Fit(edge, peaks::FuncGauss, 4, Coefs({1000, -2.5, 6.2, 21}));
    EXPECT_EQ(outside.coef[2], 10.5);

    // A negative start width is replaced by 10; the fit still finds the peak.
    const std::vector<double> peak = ModelCounts(peaks::FuncGauss, Coefs({800, 11, 2.5, 30}), 4, 21);
    const FitResult negative = Fit(peak, peaks::FuncGauss, 4, Coefs({700, 11, -3, 30}));
    EXPECT_EQ(negative.status, peaks::FitConverged) << negative.message;
    EXPECT_NEAR(negative.coef[3], 2.5, 1e-6);
}

// Too many points end the fit before any step, so the position guard acts on the start position itself:
// positions below 1 or above N (here 501) become N/2, exactly 1 and exactly N stay.
TEST(CalFitting, PositionGuardBounds)
{
    const std::vector<double> y(501, 10);
    for (const auto& [start, kept] : {std::pair{0.4, 250.5}, std::pair{1.0, 1.0}, std::pair{501.0, 501.0},
                                      std::pair{501.5, 250.5}, std::pair{std::nan(""), 250.5}}) {
        const FitResult r = Fit(y, peaks::FuncGauss, 4, Coefs({100, start, 5, 10}));
        EXPECT_EQ(r.status, peaks::FitRefused) << start;
        EXPECT_EQ(r.coef[2], kept) << start;
    }

    // A function type outside 1..3 takes the Gauss and Lorentz start values, then is refused.
    std::vector<double> peak(21, 4);
    peak[8] = 60;
    const FitResult none = Fit(peak, 0, 4, Coefs({0}));
    EXPECT_EQ(none.status, peaks::FitRefused);
    EXPECT_EQ(none.message, peaks::MsgBadStartValues);
    EXPECT_EQ(none.coef, Coefs({60, 9, 10, 4, 0}));
}

// ln(y!) exactly up to a count of 50, Stirling's value above; counts of 1 or less add nothing.
TEST(CalFitting, SumOfLogFactorials)
{
    EXPECT_NEAR(peaks::SumLnFactorial(std::vector<double>{50}), std::lgamma(51.0), 1e-11);
    // Stirling's value: the exact product down to 1.5 would be lgamma(1.5), about -0.12, lower.
    EXPECT_NEAR(peaks::SumLnFactorial(std::vector<double>{50.5}), std::lgamma(51.5), 1e-7);
    EXPECT_NEAR(peaks::SumLnFactorial(std::vector<double>{2.5}), std::log(2.5) + std::log(1.5), 1e-15);
    EXPECT_EQ(peaks::SumLnFactorial(std::vector<double>{1, 0.5, 0, -3}), 0);
    EXPECT_NEAR(peaks::SumLnFactorial(std::vector<double>{3, 1, 4}), std::log(6.0) + std::log(24.0), 1e-14);
}

struct FailureCase {
    const char* name;
    std::vector<double> y;
    int16_t type;
    int16_t m;
    CoefArray start;
    int16_t status;
    std::string message;
};

TEST(CalFitting, FailureStatusesAndTexts)
{
    // The texts the user reads, spelled out here so that a change to them shows.
    const std::string manyData = "(error) CFDQR2 : Many Data!";
    const std::string badStart = "(error) CFDQR2: 係数の初期値が不適切。";
    const std::string singular = "(error) CFDQR2: 行列式の値が０になった。データ入力ミス、または係数が多い。";
    const std::vector<double> peak = ModelCounts(peaks::FuncGauss, Coefs({800, 11, 2.5, 30}), 4, 21);
    const std::vector<double> narrow = ModelCounts(peaks::FuncGauss, Coefs({800, 40, 1, 0}), 3, 80);
    const FailureCase cases[] = {
        {"501 points", std::vector<double>(501, 10), peaks::FuncGauss, 4, Coefs({100, 250, 5, 10}),
         peaks::FitRefused, manyData},
        {"zero width", peak, peaks::FuncGauss, 4, Coefs({800, 11, 0, 30}), peaks::FitRefused,
         badStart},
        {"lorentz zero width", peak, peaks::FuncLorentz, 4, Coefs({800, 11, 0, 30}), peaks::FitRefused,
         badStart},
        {"no model", peak, 0, 4, Coefs({800, 11, 2.5, 30}), peaks::FitRefused, badStart},
        // No background, and points 25 half widths from the position: model values of 0.
        {"gauss beyond cut-off", narrow, peaks::FuncGauss, 3, Coefs({800, 40, 1}), peaks::FitRefused,
         badStart},
        // A coefficient no point depends on (a Gauss has no sixth): no step can be taken.
        {"unused coefficient", peak, peaks::FuncGauss, 6, Coefs({800, 11, 2.5, 30, 0, 0}), peaks::FitRefused,
         singular},
        {"mix with a seventh coefficient", peak, peaks::FuncMix, 7, Coefs({600, 11, 2.5, 200, 30, 0, 0}),
         peaks::FitRefused, singular},
        {"fewer points than coefficients", {30, 200, 40}, peaks::FuncGauss, 5, Coefs({180, 2, 1, 30, 0}),
         peaks::FitRefused, singular},
        {"no points", {}, peaks::FuncGauss, 4, Coefs({100, 1, 2, 3}), peaks::FitRefused, singular},
        {"too many coefficients", peak, peaks::FuncGauss, 11, Coefs({800, 11, 2.5, 30}), peaks::FitRefused,
         singular},
    };
    for (const FailureCase& c : cases) {
        const FitResult r = Fit(c.y, c.type, c.m, c.start);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_TRUE(r.shown.empty()) << c.name;
        for (int j = 1; j <= std::min<int>(c.m, peaks::MaxFitCoef); ++j)
            EXPECT_TRUE(std::isfinite(r.coef[static_cast<size_t>(j)])) << c.name << " coefficient " << j;
    }
}

// Fits that do not converge with the fitter's own start end with status 2 and usable coefficients.
TEST(CalFitting, IterationLimitsEndWithWarnings)
{
    const FailureCase cases[] = {
        {"peak at the edge", {658, 573, 318, 159, 79, 28, 15, 11, 7, 10}, peaks::FuncGauss, 4, Coefs({0}),
         peaks::FitNotConverged, peaks::MsgOuterLimit},
        {"mix on a sloping peak", {800, 867, 875, 833, 770, 706, 670}, peaks::FuncMix, 5, Coefs({0}),
         peaks::FitNotConverged, peaks::MsgInnerLimitBadModel},
        {"mix of a narrow peak", {7, 23, 113, 367, 355, 92, 17, 4, 9, 3, 8, 6, 7, 8, 9, 5}, peaks::FuncMix, 5,
         Coefs({0}), peaks::FitNotConverged, peaks::MsgInnerLimitBadModel},
    };
    for (const FailureCase& c : cases) {
        const FitResult r = Fit(c.y, c.type, c.m, c.start);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        for (int j = 1; j <= c.m; ++j) {
            EXPECT_TRUE(std::isfinite(r.coef[static_cast<size_t>(j)])) << c.name << " coefficient " << j;
            EXPECT_TRUE(std::isfinite(r.err[static_cast<size_t>(j)])) << c.name << " error " << j;
        }
        EXPECT_GT(r.coef[3], 0) << c.name;
        EXPECT_GE(r.coef[2], 1) << c.name;
        EXPECT_LE(r.coef[2], static_cast<double>(c.y.size())) << c.name;
    }
}

TEST(CalFitting, ManyDataKeepsStartValues)
{
    const FitResult r = Fit(std::vector<double>(501, 10), peaks::FuncGauss, 4, Coefs({0}));
    EXPECT_EQ(r.status, peaks::FitRefused);
    EXPECT_EQ(r.message, peaks::MsgManyData);
    EXPECT_EQ(r.coef[1], 10); // the fitter's own start, first maximum at point 1
    EXPECT_EQ(r.coef[2], 1);
    EXPECT_EQ(r.coef[3], 10);
    EXPECT_EQ(r.err, CoefArray{});
}

TEST(CalFitting, NoCoefficientsShowTheTraceMessage)
{
    const std::vector<double> peak = ModelCounts(peaks::FuncGauss, Coefs({800, 11, 2.5, 30}), 4, 21);
    const FitResult r = Fit(peak, peaks::FuncGauss, 0, Coefs({800, 11, 2.5, 30}));
    EXPECT_EQ(r.status, peaks::FitConverged);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.shown, std::vector<std::string>{peaks::MsgTraceZero});
}

TEST(CalFitting, LikelihoodRefusesNonPositiveModelValues)
{
    const std::vector<double> y{3, 0, 5};
    int16_t err = 9;
    EXPECT_DOUBLE_EQ(peaks::CalLikelihood(y, std::vector<double>{1, 2, 4}, 3, err), 3 * 0 - 1 + 0 - 2 + 5 * std::log(4) - 4);
    EXPECT_EQ(err, 0);
    for (const double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(peaks::CalLikelihood(y, std::vector<double>{1, bad, 4}, 3, err), 0);
        EXPECT_EQ(err, 1);
    }
}

} // namespace
