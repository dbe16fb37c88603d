#include "store/PeakShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace store;

namespace {

TEST(PeakShapeHelpers, EqualValuesGiveTheSecondArgument)
{
    // +0 and -0 compare equal, so the sign shows which argument came back.
    EXPECT_TRUE(std::signbit(MaxR8(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(MinR8(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(MaxR8(-0.0, 0.0)));
    EXPECT_EQ(MaxR8(1, 2), 2);
    EXPECT_EQ(MaxR8(3, 2), 3);
    EXPECT_EQ(MinR8(1, 2), 1);
    EXPECT_EQ(MinR8(3, 2), 2);
}

TEST(PeakShapeHelpers, DegToRadUsesTheFifteenDigitPi)
{
    EXPECT_EQ(DegToRad(180), 3.14159265358979);
    EXPECT_NE(DegToRad(180), std::numbers::pi);
}

TEST(PeakShapeHelpers, Log10R8SetsANonPositiveArgumentToOne)
{
    for (double X : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        double Arg = X;
        EXPECT_EQ(Log10R8(Arg), 0);
        EXPECT_EQ(Arg, 1);
    }
    double Hundred = 100;
    EXPECT_EQ(Log10R8(Hundred), 2);
    EXPECT_EQ(Hundred, 100);
    double Thousand = 1000; // ln/ln lands a unit below 3, which the axis code allows for
    EXPECT_NEAR(Log10R8(Thousand), 3, 1e-15);
}

TEST(PeakShapeHelpers, PolyLinear)
{
    const std::array<double, 2> C{2, 3};
    EXPECT_EQ(PolyLinear(4, C), 14);
}

// P is indexed from 1; P[0] is unused.
struct ShapeCase {
    const char* What;
    double (*Func)(double, std::span<const double>, int16_t, int16_t&);
    std::vector<double> P;
    double X;
    double Expected;
};

TEST(PeakShapeFunctions, ValuesAtKnownPoints)
{
    const std::vector<ShapeCase> Cases{
        {"Gauss centre", GaussFunc, {0, 100, 50, 5}, 50, 100},
        {"Gauss -hwhm", GaussFunc, {0, 100, 50, 5}, 45, 50},
        {"Gauss +hwhm", GaussFunc, {0, 100, 50, 5}, 55, 50},
        {"Gauss constant background", GaussFunc, {0, 100, 50, 5, 10}, 50, 110},
        {"Gauss sloped background", GaussFunc, {0, 100, 50, 5, 10, 0.1}, 55, 50 + 10 + 5.5},
        {"Gauss far tail is background only", GaussFunc, {0, 100, 50, 5, 10, 0.1}, 50 + 25 * 5, 10 + 0.1 * 175},
        {"Lorentz centre", LorentzFunc, {0, 100, 50, 5}, 50, 100},
        {"Lorentz -hwhm", LorentzFunc, {0, 100, 50, 5}, 45, 50},
        {"Lorentz 5 widths", LorentzFunc, {0, 100, 50, 5}, 75, 100.0 / 26},
        {"Lorentz sloped background", LorentzFunc, {0, 100, 50, 5, 10, 0.1}, 75, 100.0 / 26 + 10 + 7.5},
        {"Mix centre", MixFunc, {0, 80, 50, 5, 20}, 50, 100},
        {"Mix -hwhm", MixFunc, {0, 80, 50, 5, 20}, 45, 50},
        {"Mix +hwhm", MixFunc, {0, 80, 50, 5, 20}, 55, 50},
        {"Mix background once", MixFunc, {0, 80, 50, 5, 20, 10}, 50, 110},
        {"Mix sloped background once", MixFunc, {0, 80, 50, 5, 20, 10, 0.1}, 55, 50 + 10 + 5.5},
        {"Gauss zero width", GaussFunc, {0, 100, 50, 0, 10, 0.1}, 50, 0},
        {"Lorentz zero width", LorentzFunc, {0, 100, 50, 0, 10, 0.1}, 50, 0},
        {"Mix zero width", MixFunc, {0, 80, 50, 0, 20, 10, 0.1}, 60, 0},
    };
    for (const auto& C : Cases) {
        int16_t Err = 7;
        // Exactly N + 1 elements, so the sanitizer run catches a read past the given parameters.
        const auto N = static_cast<int16_t>(C.P.size() - 1);
        EXPECT_NEAR(C.Func(C.X, C.P, N, Err), C.Expected, 1e-12) << C.What;
        EXPECT_EQ(Err, 0) << C.What;
    }
}

std::vector<int32_t> Constant(int n, int32_t Value)
{
    return std::vector<int32_t>(n, Value);
}

std::vector<int32_t> Spike(int n, int At, int32_t Height)
{
    std::vector<int32_t> Spec(n, 0);
    Spec[At] = Height;
    return Spec;
}

TEST(SmoothSpecTest, ConstantSpectrumStaysConstantInEveryWindow)
{
    for (int16_t Points = 0; Points <= 3; ++Points) {
        auto Spec = Constant(64, 1000);
        SmoothSpec(Points, Spec, 64);
        EXPECT_EQ(Spec, Constant(64, 1000)) << "Points " << Points;
    }
}

TEST(SmoothSpecTest, FirstAndLastHalfWidthChannelsAreCopied)
{
    // Alternating counts change wherever the window applies, so the untouched channels are the copied edges.
    constexpr int n = 40;
    std::vector<int32_t> Input(n);
    for (int I = 0; I < n; ++I)
        Input[I] = I % 2 ? 3000 : 1000;
    for (int16_t Points = 0; Points <= 3; ++Points) {
        const int H = Points + 2;
        auto Spec = Input;
        SmoothSpec(Points, Spec, n);
        for (int I = 0; I < n; ++I) {
            const bool Edge = I < H || I >= n - H;
            EXPECT_EQ(Spec[I] == Input[I], Edge) << "Points " << Points << " channel " << I;
        }
    }
}

TEST(SmoothSpecTest, EveryChannelIsComputedFromTheUnsmoothedInput)
{
    // 7-point weights -2 3 6 7 6 3 -2 over 21 around a spike of 1000 at channel 10.
    auto Spec = Spike(32, 10, 1000);
    SmoothSpec(1, Spec, 32);
    EXPECT_EQ(Spec[10], 333);            // 7000 / 21
    EXPECT_EQ(Spec[9], 286);             // 6000 / 21, same on both sides
    EXPECT_EQ(Spec[11], 286);
    EXPECT_EQ(Spec[8], 143);             // 3000 / 21
    EXPECT_EQ(Spec[12], 143);
    EXPECT_EQ(Spec[7], 0);               // -2000 / 21 clamped to 0
    EXPECT_EQ(Spec[13], 0);
}

TEST(SmoothSpecTest, ClampsAndHalvesToEven)
{
    auto High = Constant(16, 20000000);
    SmoothSpec(0, High, 16);
    EXPECT_EQ(High[8], 9999999);
    EXPECT_EQ(High[0], 20000000); // edges are copied, not clamped

    // 5-point weights 1 4 6 4 1 over 16: a neighbour of 50 gives 200/16 = 12.5, of 54 gives 13.5.
    auto Ties = Spike(16, 6, 50);
    Ties[11] = 54;
    SmoothSpec(0, Ties, 16);
    EXPECT_EQ(Ties[5], 12);
    EXPECT_EQ(Ties[10], 14);
}

TEST(SmoothSpecTest, TooFewChannelsOrABadRowLeaveTheSpectrumUnchanged)
{
    const auto Input = Spike(16, 2, 1000);
    struct Case {
        int16_t Points;
        int16_t n;
    };
    for (const Case C : {Case{3, 10}, Case{3, 4}, Case{0, 4}, Case{0, 0}, Case{0, -3}, Case{-1, 16}, Case{4, 16}}) {
        auto Spec = Input;
        SmoothSpec(C.Points, Spec, C.n);
        EXPECT_EQ(Spec, Input) << "Points " << C.Points << " n " << C.n;
    }
    auto Smallest = Input; // 2h + 1 channels: exactly one smoothed channel
    SmoothSpec(0, Smallest, 5);
    EXPECT_NE(Smallest, Input);
}

TEST(SmoothSpecTest, ChannelsFromNOnAreNotTouched)
{
    auto Spec = Spike(32, 25, 1000);
    Spec[10] = 1000;
    SmoothSpec(0, Spec, 20);
    EXPECT_EQ(Spec[25], 1000);
    EXPECT_EQ(Spec[10], 375); // 6000 / 16

    // A channel count beyond the buffer is held to the buffer.
    auto Short = Constant(16, 1000);
    SmoothSpec(3, Short, 8192);
    EXPECT_EQ(Short, Constant(16, 1000));
}

} // namespace
