#include "store/Units.h"

#include "store/Store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace store;

namespace {

MeasureCondition Calibration(double A, double B, double C, double TwoTheta)
{
    MeasureCondition Param;
    Param.EneCalA = A;
    Param.EneCalB = B;
    Param.EneCalC = C;
    Param.TwoTheta = TwoTheta;
    return Param;
}

// a = 0, b = 0.05 keV per channel, 2θ = 6°.
const MeasureCondition Linear = Calibration(0, 0.05, 0, 6);

// Keeps the angle-dispersive module values of one test out of the others.
class AngleDispersive : public ::testing::Test {
protected:
    void SetUp() override
    {
        DacTthSlope = 0.01;
        DacTthOffset = 2.0;
        Lambda = 0.49576;
    }
    void TearDown() override
    {
        DacTthSlope = SavedSlope;
        DacTthOffset = SavedOffset;
        Lambda = SavedLambda;
    }

private:
    double SavedSlope = DacTthSlope;
    double SavedOffset = DacTthOffset;
    double SavedLambda = Lambda;
};

TEST(UnitsTest, ShownValuesOfChannel99AreThoseOfChannelNumber100)
{
    struct Case {
        int16_t Unit;
        double Expected;
        double Tolerance;
    };
    const std::vector<Case> Cases{
        {UnitCh, 100, 0},        {UnitKeV, 5.0, 1e-12},      {UnitEV, 5000, 1e-9},
        {UnitDValue, 23.68945, 5e-6}, {UnitWave, 2.47962, 5e-6}, {UnitQ, 0.265212, 5e-7},
        {7, 0, 0},               {-1, 0, 0},
    };
    for (const auto& C : Cases)
        EXPECT_NEAR(ChToUnit(C.Unit, 99, Linear), C.Expected, C.Tolerance) << "unit " << C.Unit;
    EXPECT_EQ(ChToUnit(UnitCh, 0, Linear), 1);
    EXPECT_EQ(UnitToCh(UnitCh, 1, Linear), 0);
}

TEST(UnitsTest, InverseGivesTheShownPositionForEnergyUnitsAndTheChannelForChannels)
{
    // The calibration in use carries its own 2θ; d-spacings follow it.
    const std::vector<MeasureCondition> Calibrations{
        Linear, Calibration(0.1, 0.05, 0.000001, 6), Calibration(-0.3, 0.0123, 0.0000025, 12.5)};
    for (const auto& Param : Calibrations) {
        for (double Ch : {0.0, 99.0, 1234.25, 8191.0}) {
            EXPECT_NEAR(UnitToCh(UnitCh, ChToUnit(UnitCh, Ch, Param), Param), Ch, 1e-9);
            for (int16_t Unit : {UnitKeV, UnitEV, UnitDValue, UnitWave}) {
                const double Value = ChToUnit(Unit, Ch, Param);
                if (Value <= 0)
                    continue; // no energy at this channel
                EXPECT_NEAR(UnitToCh(Unit, Value, Param), Ch + 1, 1e-6)
                    << "unit " << Unit << " ch " << Ch << " a " << Param.EneCalA;
            }
        }
    }
}

TEST(UnitsTest, DSpacingFollowsTheTwoThetaOfTheCalibrationPassed)
{
    const MeasureCondition Wider = Calibration(0, 0.05, 0, 12);
    const double Narrow = ChToUnit(UnitDValue, 99, Linear);
    const double Wide = ChToUnit(UnitDValue, 99, Wider);
    EXPECT_NEAR(Narrow / Wide, std::sin(6 * 3.14159265358979 / 180) / std::sin(3 * 3.14159265358979 / 180),
                1e-12);
    EXPECT_NEAR(UnitToCh(UnitDValue, Wide, Wider), 100, 1e-9);
}

TEST(UnitsTest, ZeroOrNegativeTwoTheta)
{
    const MeasureCondition Zero = Calibration(0, 0.05, 0, 0);
    const MeasureCondition Negative = Calibration(0, 0.05, 0, -6);
    EXPECT_EQ(ChToUnit(UnitDValue, 99, Zero), 0);
    EXPECT_EQ(ChToUnit(UnitQ, 99, Zero), 0);
    EXPECT_EQ(UnitToCh(UnitDValue, 23.68945, Zero), 0);
    EXPECT_EQ(ChToUnit(UnitDValue, 99, Negative), 0);
    EXPECT_NEAR(ChToUnit(UnitQ, 99, Negative), -0.265212, 5e-7);
    // Energy and wavelength do not depend on 2θ.
    EXPECT_NEAR(ChToUnit(UnitKeV, 99, Zero), 5.0, 1e-12);
    EXPECT_NEAR(UnitToCh(UnitWave, 2.47962, Zero), 100, 1e-3);
}

TEST(UnitsTest, QAndTwoThetaHaveNoInverse)
{
    EXPECT_EQ(UnitToCh(UnitQ, 0.265212, Linear), 0);
    EXPECT_EQ(UnitToCh(UnitTwoTheta, 2.99, Linear), 0);
    EXPECT_EQ(UnitToCh(7, 1, Linear), 0);
    EXPECT_EQ(UnitToCh(-1, 1, Linear), 0);
}

TEST(UnitsTest, EneToChRoots)
{
    const EneCoef Quadratic{0.1, 0.05, 0.000001};
    const double Ch = EneToCh(5.0, Quadratic);
    EXPECT_NEAR(Ch, 97.80867, 5e-6);
    EXPECT_NEAR(ChToEne(Ch, Quadratic), 5.0, 1e-12);
    EXPECT_EQ(ChToEne(10, EneCoef{1, 2, 3}), 321);

    EXPECT_EQ(EneToCh(5.0, EneCoef{0.1, 0, 0}), 0);               // no slope
    EXPECT_EQ(EneToCh(5.0, EneCoef{0, 0.05, -0.001}), 0);         // no real root
    EXPECT_NEAR(EneToCh(5.0, EneCoef{1, 0.05, 0}), 80, 1e-12);    // linear
}

TEST(UnitsTest, NonPositiveEnergyOrWavelengthGivesZero)
{
    const EneCoef Coef{0, 0.05, 0};
    EXPECT_EQ(ChToWave(0, Coef), 0); // a = 0: no energy at channel 0
    EXPECT_EQ(ChToWave(-10, Coef), 0);
    EXPECT_EQ(WaveToCh(0, Coef), 0);
    EXPECT_EQ(WaveToCh(-1, Coef), 0);
    EXPECT_EQ(ChToDValue(0, Coef, 6), 0);
    EXPECT_EQ(ChToQ(0, Coef, 6), 0);
    EXPECT_EQ(DValueToCh(0, Coef, 6), 0);
    EXPECT_EQ(DValueToCh(-2, Coef, 6), 0);
}

TEST(UnitsTest, WidthConversionsMeasureFromChannelZero)
{
    EXPECT_NEAR(ChWidthToUnit(UnitEV, 10, Linear), 500, 1e-9);
    EXPECT_NEAR(UnitWidthToCh(UnitEV, 500, Linear), 10, 1e-9);
    EXPECT_NEAR(ChWidthToUnit(UnitKeV, 10, Linear), 0.5, 1e-12);
    EXPECT_NEAR(UnitWidthToCh(UnitKeV, 0.5, Linear), 10, 1e-9);

    // A quadratic calibration: the width is taken from channel 0 (energy a), not where it is used.
    const MeasureCondition Quadratic = Calibration(0.1, 0.05, 0.000001, 6);
    EXPECT_NEAR(ChWidthToUnit(UnitKeV, 100, Quadratic), 0.05 * 100 + 0.000001 * 100 * 100, 1e-12);
    EXPECT_NEAR(UnitWidthToCh(UnitKeV, ChWidthToUnit(UnitKeV, 100, Quadratic), Quadratic), 100, 1e-6);

    struct Case {
        int16_t Unit;
        double ToUnit; // of a width of 10 channels
        double ToCh;   // of a width of 10 in the unit
    };
    for (const Case C : {Case{UnitCh, 10, 10}, Case{UnitDValue, 1, 10}, Case{UnitWave, 0, 10}, Case{UnitQ, 1, 10},
                         Case{UnitTwoTheta, 1, 10}, Case{7, 1, 10}, Case{-1, 0, 0}}) {
        EXPECT_EQ(ChWidthToUnit(C.Unit, 10, Linear), C.ToUnit) << "unit " << C.Unit;
        EXPECT_EQ(UnitWidthToCh(C.Unit, 10, Linear), C.ToCh) << "unit " << C.Unit;
    }
}

TEST(UnitsTest, CuKAlphaAngleOfTheShownDSpacing)
{
    // A flat calibration whose energy makes every shown d-spacing the wanted value at 2θ = 6°.
    auto ForD = [](double D) { return Calibration(12.3981 / (2 * D * std::sin(3 * 3.14159265358979 / 180)), 0, 0, 6); };
    EXPECT_NEAR(ChToThetaCu(50, 2.0, ForD(2.0)), 22.67168, 5e-6);
    EXPECT_EQ(ChToThetaCu(50, 0.77, ForD(0.77)), 0); // s >= 1: no angle
    EXPECT_EQ(ChToThetaCu(50, 0, ForD(2.0)), 0);     // Gate not positive
    EXPECT_EQ(ChToThetaCu(50, 2.0, Calibration(12.3981, 0, 0, 0)), 0); // no 2θ, no d

    // The energy gate is read at Ch itself, the d-spacing at the shown Ch + 1.
    EXPECT_EQ(ChToThetaCu(0, 1.0, Linear), 0);
    EXPECT_GT(ChToThetaCu(1, 1.0, Linear), 0);
}

TEST(UnitsTest, SymbolsAndNames)
{
    const std::vector<std::pair<std::string, std::string>> Expected{
        {"Ch", "Channel"},          {"keV", "Enargy"},      {"eV", "Enargy"},      {"d:\xE2\x84\xAB", "d Value"},
        {"\xE2\x84\xAB", "Wavelength"}, {"Q\xE2\x84\xAB", ""}, {"2\xCE\xB8", ""},
    };
    for (int16_t Unit = 0; Unit < 7; ++Unit) {
        EXPECT_EQ(GetUnitSymbol(Unit), Expected[Unit].first) << "unit " << Unit;
        EXPECT_EQ(GetUnitName(Unit), Expected[Unit].second) << "unit " << Unit;
    }
    for (int16_t Unit : {int16_t(-1), int16_t(7)}) {
        EXPECT_EQ(GetUnitSymbol(Unit), "");
        EXPECT_EQ(GetUnitName(Unit), "");
    }
}

TEST_F(AngleDispersive, TwoThetaAndDSpacingOfAChannel)
{
    EXPECT_NEAR(ChToUnit(UnitTwoTheta, 99, Linear), 2.99, 1e-12);
    EXPECT_EQ(ChToUnit(UnitTwoTheta, 99, Linear), ChToUnit(UnitTwoTheta, 99, Calibration(1, 2, 3, 4)));
    EXPECT_NEAR(ChToTwoTheta(100), 2.99, 1e-12); // 1-based

    double D = -1;
    double TwoTheta = -1;
    ChToTwoThetaD(99, D, TwoTheta); // 0-based
    EXPECT_NEAR(TwoTheta, 2.99, 1e-12);
    EXPECT_NEAR(D, 9.501063, 5e-7);

    DacTthOffset = 0;
    ChToTwoThetaD(0, D, TwoTheta);
    EXPECT_EQ(TwoTheta, 0);
    EXPECT_EQ(D, 0);
    ChToTwoThetaD(-100, D, TwoTheta); // below 0°: a negative sine gives a negative d
    EXPECT_LT(D, 0);
}

} // namespace
