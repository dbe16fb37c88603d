// Derivatives of the peak models and the QR and Gauss-Jordan kernels of the single-peak fitter.
#include "peaks/CalFitting.h"

#include "ExpressFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using peaks::CoefArray;
using peaks::FitMatrix;
using express_fixtures::Coefs;
using express_fixtures::Derivs;
using express_fixtures::Model;

struct DerivCase {
    int16_t type;
    int16_t m;
    CoefArray a;
};

// The analytic derivatives agree with central differences of the store's model functions.
TEST(CalFittingKernels, DerivativesMatchTheModelFunctions)
{
    const DerivCase cases[] = {
        {peaks::FuncGauss, 5, Coefs({900, 20.3, 3.1, 30, 0.05})},
        {peaks::FuncGauss, 3, Coefs({50, 7, 1.5})},
        {peaks::FuncLorentz, 5, Coefs({400, 15.6, 4.2, 12, -0.2})},
        {peaks::FuncLorentz, 4, Coefs({400, 15.6, 4.2, 12})},
        {peaks::FuncMix, 6, Coefs({600, 18.2, 3.5, 150, 44, 0.3})},
        {peaks::FuncMix, 5, Coefs({600, 18.2, 3.5, 150, 44})},
        {peaks::FuncMix, 4, Coefs({600, 18.2, 3.5, 150})},
    };
    for (const DerivCase& c : cases) {
        for (const double x : {10.0, 14.5, 18.0, 19.25, 26.0}) {
            CoefArray d{};
            Derivs(c.type, x, c.a, d, c.m);
            for (int j = 1; j <= c.m; ++j) {
                const auto p = static_cast<size_t>(j);
                const double h = 1e-6 * std::max(1.0, std::fabs(c.a[p]));
                CoefArray up = c.a;
                CoefArray down = c.a;
                up[p] += h;
                down[p] -= h;
                const double numeric = (Model(c.type, x, up, c.m) - Model(c.type, x, down, c.m)) / (2 * h);
                EXPECT_NEAR(d[p], numeric, 1e-5 * std::max(1.0, std::fabs(numeric)))
                    << "type " << c.type << " m " << c.m << " x " << x << " coefficient " << j;
            }
        }
    }
}

TEST(CalFittingKernels, DerivativeEdgeCases)
{
    CoefArray d{};
    int16_t err = 3;
    const CoefArray gauss = Coefs({100, 50, 5, 10, 0.1});
    peaks::DiffGauss(50, gauss, d, 5, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(d[1], 1);
    EXPECT_EQ(d[2], 0);
    EXPECT_EQ(d[3], 0);

    // 25 half widths away the exponent passes 400: the peak terms vanish, the background terms stay.
    d.fill(9);
    peaks::DiffGauss(50 + 25 * 5, gauss, d, 5, err);
    EXPECT_EQ(d[1], 0);
    EXPECT_EQ(d[2], 0);
    EXPECT_EQ(d[3], 0);
    EXPECT_EQ(d[4], 1);
    EXPECT_EQ(d[5], 175);

    peaks::DiffLorentz(55, gauss, d, 3, err);
    EXPECT_DOUBLE_EQ(d[1], 0.5);
    EXPECT_DOUBLE_EQ(d[2], 100.0 / (2 * 5));
    EXPECT_DOUBLE_EQ(d[3], d[2]);

    // Mix always writes elements 5 and 6: with m = 4 both become 0, with m = 6 the constant and x.
    d.fill(9);
    peaks::DiffMix(52, Coefs({80, 50, 5, 20}), d, 4, err);
    EXPECT_EQ(d[5], 0);
    EXPECT_EQ(d[6], 0);
    peaks::DiffMix(52, Coefs({80, 50, 5, 20, 3, 0.5}), d, 6, err);
    EXPECT_EQ(d[5], 1);
    EXPECT_EQ(d[6], 52);
}

TEST(CalFittingKernels, QRDecompositionReproducesTheMatrix)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-5, 5);
    const int n = 12;
    const int m = 4;
    FitMatrix A(n, m);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            A(i, j) = u(rng);
    A(3, 2) = 40; // makes column 2 the longest, so pivoting is exercised
    const FitMatrix original = A;
    FitMatrix R(m, m);
    peaks::PermArray perm{};
    int rank = -1;
    peaks::CalQRDecomp(A, R, perm, n, m, rank);

    ASSERT_EQ(rank, m);
    EXPECT_EQ(perm[1], 2);
    for (int k = 1; k <= m; ++k)
        for (int l = 1; l <= m; ++l) {
            double dot = 0;
            for (int i = 1; i <= n; ++i)
                dot += A(i, perm[k]) * A(i, perm[l]);
            EXPECT_NEAR(dot, k == l ? 1 : 0, 1e-13);
        }
    for (int i = 1; i <= n; ++i)
        for (int l = 1; l <= m; ++l) {
            double qr = 0;
            for (int k = 1; k <= l; ++k)
                qr += A(i, perm[k]) * R(k, perm[l]);
            EXPECT_NEAR(qr, original(i, perm[l]), 1e-12);
        }
}

TEST(CalFittingKernels, QRDecompositionCutsTheRank)
{
    // Two equal columns: the first wins the tie, the second has nothing left.
    FitMatrix A(3, 2);
    for (int i = 1; i <= 3; ++i) {
        A(i, 1) = i;
        A(i, 2) = i;
    }
    FitMatrix R(2, 2);
    peaks::PermArray perm{};
    int rank = -1;
    peaks::CalQRDecomp(A, R, perm, 3, 2, rank);
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(perm[1], 1);
    EXPECT_DOUBLE_EQ(R(1, 1), std::sqrt(14.0));
    EXPECT_EQ(R(1, 2), 0);
    EXPECT_EQ(R(2, 2), 0);

    // One column compares its absolute length with 1e-10.
    FitMatrix tiny(2, 1);
    tiny(1, 1) = 5e-11;
    FitMatrix R1(1, 1);
    peaks::CalQRDecomp(tiny, R1, perm, 2, 1, rank);
    EXPECT_EQ(rank, 0);
    tiny(1, 1) = 2e-10;
    peaks::CalQRDecomp(tiny, R1, perm, 2, 1, rank);
    EXPECT_EQ(rank, 1);

    // A column that is zero from the start is cut, never divided by its zero length.
    FitMatrix zero(3, 3);
    for (int i = 1; i <= 3; ++i) {
        zero(i, 1) = i;
        zero(i, 3) = 1;
    }
    FitMatrix R3(3, 3);
    peaks::CalQRDecomp(zero, R3, perm, 3, 3, rank);
    EXPECT_EQ(rank, 2);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_TRUE(std::isfinite(R3(i, j)));
}

FitMatrix Square(std::initializer_list<std::initializer_list<double>> rows)
{
    const int n = static_cast<int>(rows.size());
    FitMatrix M(n, n);
    int i = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (const double v : row)
            M(i, j++) = v;
        ++i;
    }
    return M;
}

TEST(CalFittingKernels, GaussJordanInverseAndDeterminant)
{
    struct Case {
        FitMatrix matrix;
        FitMatrix inverse;
        double det;
    };
    const Case cases[] = {
        {Square({{1, 2}, {3, 4}}), Square({{-2, 1}, {1.5, -0.5}}), -2},
        {Square({{0, 1}, {1, 0}}), Square({{0, 1}, {1, 0}}), -1},
        {Square({{2, 0, 0}, {0, 0, 3}, {0, 4, 0}}), Square({{0.5, 0, 0}, {0, 0, 0.25}, {0, 1.0 / 3, 0}}), -24},
    };
    for (const Case& c : cases) {
        FitMatrix M = c.matrix;
        double det = 0;
        const auto n = static_cast<int16_t>(M.rows());
        peaks::MatInvDet(M, n, det);
        EXPECT_DOUBLE_EQ(det, c.det);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                EXPECT_NEAR(M(i, j), c.inverse(i, j), 1e-15);
    }

    FitMatrix zeroRow = Square({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    double det = 5;
    peaks::MatInvDet(zeroRow, 3, det);
    EXPECT_EQ(det, 0);

    FitMatrix empty(0, 0);
    peaks::MatInvDet(empty, 0, det);
    EXPECT_EQ(det, 1);
}

// A random 5 x 5 matrix: the product with its inverse is the identity, and the determinant agrees with the
// one the parabola's LU factorisation gives.
TEST(CalFittingKernels, GaussJordanAgreesWithLU)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-3, 3);
    FitMatrix M(5, 5);
    peaks::LuMatrix L{};
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
            L[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)] = M(i, j) = u(rng);
    const FitMatrix original = M;
    double det = 0;
    peaks::MatInvDet(M, 5, det);
    peaks::LuPerm perm{};
    int16_t code = 0;
    const double luDet = peaks::LuDecomp(L, perm, 5, code);
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(det, luDet, 1e-12 * std::fabs(luDet));
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) {
            double sum = 0;
            for (int k = 1; k <= 5; ++k)
                sum += original(i, k) * M(k, j);
            EXPECT_NEAR(sum, i == j ? 1 : 0, 1e-12);
        }
}

} // namespace
