// The multi-peak fitter's kernel: Gauss-Jordan inversion with full pivoting, the normal-equation least
// squares in its scaled, unscaled and reusing modes, the cut exponential and the max/min helpers.
#include "peaks/NaxFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace peaks;

namespace {

using Matrix = std::vector<std::vector<double>>;

void load(NaxNormal& a, const Matrix& m)
{
    a.fill(0);
    for (size_t r = 0; r < m.size(); ++r)
        for (size_t c = 0; c < m.size(); ++c)
            a(int(r) + 1, int(c) + 1) = m[r][c];
}

// Every test owns a fresh work record.
class NaxFitLsq : public testing::Test {
protected:
    NaxWorkRec w; // the fitter's work record
};

struct InvCase {
    const char* name;
    Matrix m;
    double det;
    int pivRow1; // first pivot
    int pivCol1;
};

TEST_F(NaxFitLsq, MatInvTable)
{
    const InvCase cases[] = {
        {"one by one", {{4}}, 4, 1, 1},
        // The off-diagonal 3 is met first (column 1, row 2): a row exchange, the sign of the determinant flips.
        {"off-diagonal pivot", {{1, 3}, {3, 1}}, -8, 2, 1},
        // Equal magnitude on the diagonal: the diagonal stays.
        {"tie keeps the diagonal", {{3, 3}, {3, 1}}, -6, 1, 1},
        // The largest element is in column 3 of row 1: a column exchange only.
        {"column exchange", {{1, 2, 9}, {2, 1, 3}, {4, 3, 2}}, 27, 1, 3},
        {"both exchanges", {{2, 1, 1}, {1, 3, 8}, {1, 1, 3}}, 5, 2, 3},
    };
    for (const InvCase& c : cases) {
        NaxNormal a;
        NaxPivots piv;
        load(a, c.m);
        double det = 0;
        NaxMatInv(int16_t(c.m.size()), a, det, piv);
        EXPECT_NEAR(det, c.det, 1e-12) << c.name;
        EXPECT_EQ(piv(1, 1), c.pivRow1) << c.name;
        EXPECT_EQ(piv(2, 1), c.pivCol1) << c.name;
        const int n = int(c.m.size());
        for (int r = 0; r < n; ++r)
            for (int col = 0; col < n; ++col) {
                double sum = 0;
                for (int k = 0; k < n; ++k)
                    sum += c.m[r][k] * a(k + 1, col + 1);
                EXPECT_NEAR(sum, r == col ? 1 : 0, 1e-12) << c.name << " (" << r << "," << col << ")";
            }
    }
}

TEST_F(NaxFitLsq, MatInvSingularGivesZeroDeterminant)
{
    for (const Matrix& m : {Matrix{{1, 2}, {2, 4}}, Matrix{{1e-60}}, Matrix{{0, 0}, {0, 1}}}) {
        NaxNormal a;
        NaxPivots piv;
        load(a, m);
        double det = 99;
        NaxMatInv(int16_t(m.size()), a, det, piv);
        EXPECT_EQ(det, 0);
    }
}

// A least-squares problem laid out in the shared arrays: basis[j][i] is function j + 1 at point i + 1.
struct Problem {
    Matrix basis;
    std::vector<double> y;

    void load(NaxWorkRec& w) const
    {
        NaxReDimWork(w);
        for (size_t j = 0; j < basis.size(); ++j)
            for (size_t i = 0; i < y.size(); ++i)
                w.NaxLsqA(int(j) + 1, int(i) + 1) = basis[j][i];
        for (size_t i = 0; i < y.size(); ++i)
            w.NaxLsqY[i + 1] = y[i];
    }
    int16_t solve(NaxWorkRec& w, int16_t mode, double tol = 1e-6) const
    {
        NaxLinLsq(int16_t(basis.size()), int16_t(y.size()), w.NaxLsqY, w.NaxLsqA, w.NaxLsqCoef, w.NaxLsqErr, mode, tol,
                  NaxScaleCol, w.NaxLsqNorm, w.NaxLsqPiv);
        return mode;
    }
};

// y = 1, 3, 4, 8 at x = 0..3: line 0.7 + 2.2x, residual variance 0.9, so the errors are sqrt(0.63) and
// sqrt(0.18); scaling changes neither.
TEST_F(NaxFitLsq, LineWithErrorsInBothModes)
{
    const Problem line{{{1, 1, 1, 1}, {0, 1, 2, 3}}, {1, 3, 4, 8}};
    for (int16_t mode : {-1, 1}) {
        line.load(w);
        EXPECT_EQ(line.solve(w, mode), mode);
        EXPECT_NEAR(w.NaxLsqCoef[1], 0.7, 1e-12) << mode;
        EXPECT_NEAR(w.NaxLsqCoef[2], 2.2, 1e-12) << mode;
        EXPECT_NEAR(w.NaxLsqErr[1], std::sqrt(0.63), 1e-12) << mode;
        EXPECT_NEAR(w.NaxLsqErr[2], std::sqrt(0.18), 1e-12) << mode;
        EXPECT_EQ(w.NaxLsqNorm(2, NaxScaleCol), mode == -1 ? 3 : 0); // column maximum, scaled mode only
    }
}

TEST_F(NaxFitLsq, OnePointAndNoSpareFreedom)
{
    const Problem single{{{2}}, {6}};
    single.load(w);
    EXPECT_EQ(single.solve(w, 1), 1);
    EXPECT_DOUBLE_EQ(w.NaxLsqCoef[1], 3);
    EXPECT_EQ(w.NaxLsqErr[1], 0);

    const Problem exact{{{1, 1}, {0, 1}}, {5, 7}};
    exact.load(w);
    EXPECT_EQ(exact.solve(w, -1), -1);
    EXPECT_NEAR(w.NaxLsqCoef[1], 5, 1e-12);
    EXPECT_NEAR(w.NaxLsqCoef[2], 2, 1e-12);
    EXPECT_EQ(w.NaxLsqErr[1], 0);
    EXPECT_EQ(w.NaxLsqErr[2], 0);
}

// Modes 2 and -2 solve new data with the inverse (and the scale factors) of the call before.
TEST_F(NaxFitLsq, ReusedInverseSolvesNewData)
{
    const Problem line{{{1, 1, 1, 1}, {0, 1, 2, 3}}, {1, 3, 4, 8}};
    for (int16_t first : {1, -1}) {
        line.load(w);
        line.solve(w, first);
        const NaxNormal inverse = w.NaxLsqNorm;
        for (int i = 1; i <= 4; ++i)
            w.NaxLsqY[i] = 2 + 2 * (i - 1);
        const int16_t reuse = int16_t(2 * first);
        EXPECT_EQ(line.solve(w, reuse), reuse);
        EXPECT_NEAR(w.NaxLsqCoef[1], 2, 1e-12) << first;
        EXPECT_NEAR(w.NaxLsqCoef[2], 2, 1e-12) << first;
        EXPECT_NEAR(w.NaxLsqErr[2], 0, 1e-7) << first;
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= NaxScaleCol; ++k)
                EXPECT_EQ(w.NaxLsqNorm(j, k), inverse(j, k)) << first;
    }
}

// A failed solve leaves the coefficients and errors as they were.
TEST_F(NaxFitLsq, SingularSystemsReportModeZero)
{
    const Problem zeroFunction{{{1, 1, 1}, {0, 0, 0}}, {1, 2, 3}};
    for (int16_t mode : {-1, 1}) {
        zeroFunction.load(w);
        w.NaxLsqCoef.fill(99);
        w.NaxLsqErr.fill(98);
        EXPECT_EQ(zeroFunction.solve(w, mode), 0) << mode;
        EXPECT_EQ(w.NaxLsqCoef[1], 99);
        EXPECT_EQ(w.NaxLsqErr[2], 98);
    }
    // The test is on the determinant itself: small basis values are singular unscaled, not scaled.
    const Problem small{{{1e-4, 1e-4, 1e-4}, {0, 1e-4, 2e-4}}, {1, 2, 3}};
    small.load(w);
    EXPECT_EQ(small.solve(w, 1), 0);
    small.load(w);
    EXPECT_EQ(small.solve(w, -1), -1);
    EXPECT_NEAR(w.NaxLsqCoef[1], 1e4, 1e-6);
    EXPECT_NEAR(w.NaxLsqCoef[2], 1e4, 1e-6);
}

// The normal equations summed term by term in rising point order, inverted by NaxMatInv, then the right-hand
// side, coefficients and errors as plainly: what NaxLinLsq must give bit for bit, whichever zero terms it
// leaves out on the way. Returns the mode the solve ends with.
struct PlainResult {
    NaxCoefVec coef{};
    NaxCoefVec err{};
    NaxNormal inverse;
};
int16_t plainSolve(const Problem& p, int16_t mode, PlainResult& result)
{
    NaxCoefVec& coef = result.coef;
    NaxCoefVec& err = result.err;
    NaxNormal& norm = result.inverse;
    const int m = int(p.basis.size());
    const int n = int(p.y.size());
    const bool scaled = mode == -1;
    std::vector<double> s(size_t(m), 0);
    for (int j = 0; j < m && scaled; ++j)
        for (int i = 0; i < n; ++i)
            s[size_t(j)] = std::fmax(s[size_t(j)], std::fabs(p.basis[size_t(j)][size_t(i)]));
    NaxPivots piv;
    for (int j = 0; j < m; ++j)
        for (int k = j; k < m; ++k) {
            double sum = 0;
            for (int i = 0; i < n; ++i)
                sum += p.basis[size_t(j)][size_t(i)] * p.basis[size_t(k)][size_t(i)];
            if (scaled && s[size_t(j)] != 0 && s[size_t(k)] != 0)
                sum /= s[size_t(j)] * s[size_t(k)];
            norm(j + 1, k + 1) = sum;
            norm(k + 1, j + 1) = sum;
        }
    double det = 0;
    NaxMatInv(int16_t(m), norm, det, piv);
    if (std::fabs(det) <= 1e-6)
        return 0;
    std::vector<double> b(size_t(m), 0);
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < n; ++i)
            b[size_t(j)] += p.basis[size_t(j)][size_t(i)] * p.y[size_t(i)];
        if (scaled)
            b[size_t(j)] /= s[size_t(j)];
    }
    for (int j = 0; j < m; ++j) {
        double c = 0;
        for (int k = 0; k < m; ++k)
            c += norm(j + 1, k + 1) * b[size_t(k)];
        coef[j + 1] = scaled ? c / s[size_t(j)] : c;
    }
    double r2 = 0;
    for (int i = 0; i < n; ++i) {
        double r = p.y[size_t(i)];
        for (int j = 0; j < m; ++j)
            r -= p.basis[size_t(j)][size_t(i)] * coef[j + 1];
        r2 += r * r;
    }
    r2 /= n - m;
    for (int j = 0; j < m; ++j) {
        const double e = std::sqrt(std::fabs(norm(j + 1, j + 1) * r2));
        err[j + 1] = scaled ? e / s[size_t(j)] : e;
    }
    return mode;
}

// Peaks exp(-(x - centre)^2 / 30) with their three derivative-like functions, cut to exact zeros far from
// their centres as the window fit's are, then a quadratic; extra functions beyond whole groups of three
// are further cut peaks, so that the last group is incomplete.
Problem cutPeaks(int n, std::vector<double> centres, int extra)
{
    Problem p;
    auto cut = [](double d) { return NaxGaussExp(-d * d / 30); };
    for (double c : centres) {
        std::vector<double> slope, profile, curve;
        for (int i = 0; i < n; ++i) {
            const double d = i - c;
            slope.push_back(d * cut(d));
            profile.push_back(cut(d));
            curve.push_back(-d * d * cut(d));
        }
        p.basis.insert(p.basis.end(), {slope, profile, curve});
    }
    std::vector<double> one, x, x2;
    for (int i = 0; i < n; ++i) {
        const double d = i - n / 2.0;
        one.push_back(1);
        x.push_back(d);
        x2.push_back(d * d);
        p.y.push_back(40 + 0.3 * d + 900 * cut(i - centres.front()) + (i * 7919 % 13) - 6);
    }
    p.basis.insert(p.basis.end(), {one, x, x2});
    for (int e = 0; e < extra; ++e) {
        std::vector<double> profile;
        for (int i = 0; i < n; ++i)
            profile.push_back(cut(i - (n - 1.0) * (e + 1) / (extra + 1)));
        p.basis.push_back(profile);
    }
    return p;
}

// The problem's first three functions alone: one group, no quadratic.
Problem peakOnly(Problem p)
{
    p.basis.resize(3);
    return p;
}

// The kernel sums the normal matrix only where functions are not zero; that must change no bit of any result.
TEST_F(NaxFitLsq, ZeroTailsLeftOutChangeNoBit)
{
    const struct {
        const char* name;
        Problem problem;
    } cases[] = {
        {"one peak", cutPeaks(57, {20}, 0)},
        {"two peaks apart", cutPeaks(90, {15, 70}, 0)},
        {"two peaks overlapping", cutPeaks(60, {25, 33}, 0)},
        {"peaks at both ends", cutPeaks(80, {0, 79}, 0)},
        {"last group of one", cutPeaks(70, {30}, 1)},
        {"last group of two", cutPeaks(70, {30}, 2)},
        {"thirty functions", cutPeaks(500, {30, 80, 130, 180, 230, 280, 330, 380, 430}, 0)},
        {"only a peak's functions", peakOnly(cutPeaks(40, {5}, 0))},
    };
    for (const auto& c : cases)
        for (int16_t mode : {-1, 1}) {
            PlainResult plain;
            const int16_t expected = plainSolve(c.problem, mode, plain);
            c.problem.load(w);
            ASSERT_EQ(c.problem.solve(w, mode), expected) << c.name << " mode " << mode;
            const int m = int(c.problem.basis.size());
            for (int j = 1; j <= m && expected != 0; ++j) {
                EXPECT_EQ(w.NaxLsqCoef[j], plain.coef[j]) << c.name << " mode " << mode << " coefficient " << j;
                EXPECT_EQ(w.NaxLsqErr[j], plain.err[j]) << c.name << " mode " << mode << " error " << j;
                for (int k = 1; k <= m; ++k)
                    EXPECT_EQ(w.NaxLsqNorm(j, k), plain.inverse(j, k)) << c.name << " mode " << mode;
            }
        }
}

// An infinite or undefined value far out in a peak's otherwise zero tail is no zero: it is not left out, and
// the results are undefined where the plain sums make them so.
TEST_F(NaxFitLsq, NonFiniteValueInAZeroTailIsKept)
{
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        Problem p = cutPeaks(57, {10}, 0);
        p.basis[1][50] = bad; // the peak's profile, 40 points from its centre
        for (int16_t mode : {-1, 1}) {
            PlainResult plain;
            ASSERT_EQ(plainSolve(p, mode, plain), mode);
            p.load(w);
            ASSERT_EQ(p.solve(w, mode), mode);
            for (int j = 1; j <= 6; ++j) {
                EXPECT_TRUE(std::isnan(w.NaxLsqCoef[j])) << bad << " mode " << mode << " coefficient " << j;
                for (int k = 1; k <= 6; ++k)
                    EXPECT_EQ(std::isnan(w.NaxLsqNorm(j, k)), std::isnan(plain.inverse(j, k)))
                        << bad << " mode " << mode << " (" << j << ", " << k << ")";
            }
        }
    }
}

TEST_F(NaxFitLsq, LetsEventsRunOncePerCall)
{
    const Problem line{{{1, 1, 1}, {0, 1, 2}}, {1, 2, 3}};
    line.load(w);
    int pumped = 0;
    int16_t mode = 1;
    NaxLinLsq(2, 3, w.NaxLsqY, w.NaxLsqA, w.NaxLsqCoef, w.NaxLsqErr, mode, 1e-6, NaxScaleCol, w.NaxLsqNorm, w.NaxLsqPiv,
              [&] { ++pumped; });
    EXPECT_EQ(pumped, 1);
}

TEST_F(NaxFitLsq, GaussExpCutOff)
{
    const struct {
        double z;
        double expected;
    } cases[] = {{-20, 0}, {-25, 0}, {-1e-7, 1 - 1e-7}, {1e-6, 1 + 1e-6}, {0, 1}, {-1, std::exp(-1.0)},
                 {-19.99, std::exp(-19.99)}};
    for (const auto& c : cases)
        EXPECT_EQ(NaxGaussExp(c.z), c.expected) << c.z;
}

TEST_F(NaxFitLsq, MaxMinReadTheirCount)
{
    const struct {
        int16_t count;
        double a[5];
        double max;
        double min;
    } cases[] = {
        {2, {1, 3, 9, 9, -9}, 3, 1},
        {3, {4, 3, 5, 9, -9}, 5, 3},
        {4, {4, 3, 5, 6, -9}, 6, 3},
        {5, {1, 3, 9, 9, -9}, 9, -9},
        {0, {1, 3, 9, 9, -9}, 9, -9}, // any other count reads all five
        {7, {1, 3, 9, 9, -9}, 9, -9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NaxMax(c.count, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]), c.max) << c.count;
        EXPECT_EQ(NaxMin(c.count, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]), c.min) << c.count;
    }
}

} // namespace
