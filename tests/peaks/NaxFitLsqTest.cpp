// The multi-peak fitter's kernel: Gauss-Jordan inversion with full pivoting, the normal-equation least
// squares in its scaled, unscaled and reusing modes, the cut exponential and the max/min helpers.
#include "peaks/NaxFit.h"

#include <gtest/gtest.h>

#include <cmath>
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
