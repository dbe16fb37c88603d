// Straight-line and parabola least squares, as the energy calibration, the background estimation and the
// peak separation use them.
#include "peaks/CalFitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct LineCase {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
    int16_t result;
    double c0;
    double c1;
};

TEST(CalFittingLines, FitLineTable)
{
    const LineCase cases[] = {
        // y = 10 + 2x comes back in terms of x + 1.
        {"two points", {0, 1}, {10, 12}, 0, 8, 2},
        {"exact line", {3, 5, 9, 11}, {7, 11, 19, 23}, 0, -1, 2},
        {"least squares", {0, 1, 2}, {0, 2, 1}, 0, 0, 0.5},
        {"no points", {}, {}, 1, 0, 0},
        {"one point", {4}, {9}, 1, 0, 0},
        {"same whole x", {7, 7, 7}, {1, 2, 3}, 1, 0, 0},
        // Equal fractional x leave a rounding-sized determinant; they determine no line either.
        {"same fractional x", {0.1, 0.1, 0.1, 0.1, 0.1}, {1, 2, 3, 4, 5}, 1, 0, 0},
    };
    for (const LineCase& c : cases) {
        std::array<double, 2> C{99, 99};
        EXPECT_EQ(peaks::FitLine(c.x, c.y, C), c.result) << c.name;
        EXPECT_NEAR(C[0], c.c0, 1e-12) << c.name;
        EXPECT_NEAR(C[1], c.c1, 1e-12) << c.name;
    }
}

// The calibration passes the displayed channel minus 1 and the energy; the stored formula, evaluated at the
// channel counted from 1, reproduces the line through the points.
TEST(CalFittingLines, FitLineAsLinearCalibration)
{
    const std::vector<double> x{120.4 - 1, 1873.25 - 1, 3990.6 - 1};
    std::vector<double> y;
    for (const double ch : x)
        y.push_back(0.05 + 0.0312 * ch);
    std::array<double, 2> C{};
    ASSERT_EQ(peaks::FitLine(x, y, C), 0);
    for (const double ch : x)
        EXPECT_NEAR(C[0] + C[1] * (ch + 1), 0.05 + 0.0312 * ch, 1e-12);
}

struct QuadraticCase {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
    int16_t result;
    std::array<double, 3> c; // expected coefficients, or the untouched values on failure
};

TEST(CalFittingLines, FitQuadraticTable)
{
    const std::array<double, 3> untouched{-7, -8, -9};
    const QuadraticCase cases[] = {
        {"three points", {0, 1, 2}, {1, 6, 17}, 0, {1, 2, 3}},
        {"no points", {}, {}, 1, untouched},
        {"all x zero", {0, 0, 0}, {1, 2, 3}, 2, untouched},
        {"all x one", {1, 1, 1}, {1, 2, 3}, 2, untouched},
        // Two distinct channels: the elimination would leave a tiny pivot and a parabola of 384 keV at 0.
        {"two distinct channels", {4185, 5874}, {84.19, 77.82}, 2, untouched},
        {"two distinct, repeated", {4185, 5874, 4185, 5874}, {84.19, 77.82, 84.2, 77.8}, 2, untouched},
    };
    for (const QuadraticCase& c : cases) {
        std::array<double, 3> C = untouched;
        EXPECT_EQ(peaks::FitQuadratic(c.x, c.y, C), c.result) << c.name;
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(C[k], c.c[k], 1e-9) << c.name << " coefficient " << k;
    }
}

// A quadratic calibration at channel scale: exact points come back, without the shift of the line fit.
TEST(CalFittingLines, FitQuadraticAsCalibration)
{
    const auto energy = [](double ch) { return 0.12 + 0.0305 * ch + 2.5e-7 * ch * ch; };
    const std::vector<double> x{7000, 7100, 7300};
    std::vector<double> y;
    for (const double ch : x)
        y.push_back(energy(ch));
    std::array<double, 3> C{};
    ASSERT_EQ(peaks::FitQuadratic(x, y, C), 0);
    EXPECT_NEAR(C[2], 2.5e-7, 1e-13);
    for (const double ch : {6900.0, 7000.0, 7200.0, 7400.0})
        EXPECT_NEAR(C[0] + C[1] * ch + C[2] * ch * ch, energy(ch), 1e-9 * energy(ch));

    // Least squares over more points: the residuals are orthogonal to 1, x and x^2.
    const std::vector<double> xs{100, 900, 2000, 3500, 5100, 7800};
    const std::vector<double> ys{3.2, 27.9, 61.3, 108.0, 157.1, 241.9};
    ASSERT_EQ(peaks::FitQuadratic(xs, ys, C), 0);
    for (int power = 0; power <= 2; ++power) {
        double moment = 0;
        for (size_t i = 0; i < xs.size(); ++i)
            moment += (ys[i] - (C[0] + C[1] * xs[i] + C[2] * xs[i] * xs[i])) * std::pow(xs[i] / 1000, power);
        EXPECT_NEAR(moment, 0, 1e-9) << "power " << power;
    }
}

TEST(CalFittingLines, LuDecompPivoting)
{
    // Rows of equal scaled size: the earlier row stays the pivot and the determinant keeps its sign.
    peaks::LuMatrix A{};
    A[0] = {1, 2, 0, 0, 0};
    A[1] = {1, 2, 2, 0, 0};
    A[2] = {0, 1, 1, 0, 0};
    peaks::LuPerm perm{};
    int16_t code = 0;
    EXPECT_DOUBLE_EQ(peaks::LuDecomp(A, perm, 3, code), -2);
    EXPECT_EQ(perm[0], 0);
    EXPECT_EQ(code, 0);

    // A larger scaled entry below moves the pivot and negates the determinant.
    A[0] = {1, 2, 0, 0, 0};
    A[1] = {4, 1, 0, 0, 0};
    EXPECT_DOUBLE_EQ(peaks::LuDecomp(A, perm, 2, code), -7);
    EXPECT_EQ(perm[0], 1);

    A[0] = {1, 2, 0, 0, 0};
    A[1] = {0, 0, 0, 0, 0};
    EXPECT_EQ(peaks::LuDecomp(A, perm, 2, code), 0);
    EXPECT_EQ(code, peaks::LuSingular);
}

} // namespace
