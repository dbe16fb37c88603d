#include "LatticeTestData.h"

#include "lattice/CalLattice.h"
#include "lattice/Checked.h"
#include "store/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace lattice;
using latticetest::Hkl;

namespace {

constexpr double KeVPerCh = 0.05;
constexpr double TwoTheta = 6.0;
constexpr int16_t GrpNo = 2;
constexpr int16_t Slot = 4;
constexpr double GoldA = 4.0786;

const std::vector<Hkl> GoldLines = {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}, {2, 2, 2}, {4, 0, 0}};

// The 0-based channel at which the energy calibration (evaluated at ch + 1) shows d at 2θ.
double channelOf(double d, double twoTheta = TwoTheta)
{
    const double e = 12.3981 / (2 * d * std::sin(twoTheta / 2 * std::acos(-1.0) / 180));
    return e / KeVPerCh - 1;
}

class CalLattice : public testing::Test {
protected:
    LtcWorkData LtcWork; // the lattice least squares' work record

    void SetUp() override
    {
        latticetest::resetLatticeState();
        store::DefCal.EneCalB = KeVPerCh;
        store::DefCal.TwoTheta = TwoTheta;
        store::GrpList[GrpNo].DataNo = Slot;
        CrystalRec& gold = CrystalTbl[0];
        gold.Name = "Au gold";
        gold.A = gold.B = gold.C = GoldA;
        gold.Alpha = gold.Beta = gold.Gamma = 90;
        gold.NRefl = int16_t(GoldLines.size());
        for (size_t j = 0; j < GoldLines.size(); ++j) {
            gold.H[j] = int16_t(GoldLines[j].h);
            gold.K[j] = int16_t(GoldLines[j].k);
            gold.L[j] = int16_t(GoldLines[j].l);
        }
        CrystalCount = 1;
    }

    void addPeak(double ch)
    {
        PkWork.PkRec[PkWork.PkCount].PosCh = ch;
        ++PkWork.PkCount;
    }

    void addGoldPeaks(double a = GoldA)
    {
        for (const auto& r : GoldLines)
            addPeak(channelOf(latticetest::dSpacing({a, a, a, 90, 90, 90}, r)));
    }

    FitResult fit(int16_t type, const LatticeConstants& seeds)
    {
        return LatticeFit(LtcWork, GrpNo, type, 0, seeds, coef, coefSd, cell, cellSd,
                          [this](const std::string& m) { messages.push_back(m); });
    }

    LtcArray coef{}, coefSd{}, cell{}, cellSd{};
    std::vector<std::string> messages;
};

TEST_F(CalLattice, AssignsEachPeakToTheFirstReflectionWithinTheTolerance)
{
    CrystalRec crystal = CrystalTbl[0];
    crystal.NRefl = 3;
    crystal.DCalc[0] = 2.00;
    crystal.DCalc[1] = 2.30; // within 0.03 of the peak, but (2) is closer
    crystal.DCalc[2] = 2.31;
    addPeak(channelOf(2.31));
    addPeak(channelOf(3.5)); // no reflection near it: its row stays as it was
    CurLattice.PeakHklTbl[1].DObs = 9.75;
    PeakHklAssign(GrpNo, crystal, {4.1, 4.2, 4.3, 91, 92, 93});

    const PeakHklRow& row = CurLattice.PeakHklTbl[0];
    EXPECT_EQ(row.Use, store::BoolTrue);
    EXPECT_EQ(row.H, crystal.H[1]);
    EXPECT_EQ(row.DCalc, 2.30);
    EXPECT_NEAR(row.DObs, 2.31, 1e-9);
    EXPECT_EQ(row.Channel, PkWork.PkRec[0].PosCh);
    EXPECT_NEAR(row.Angle, std::asin(1.5418 / (2 * 2.31)) * 180 / std::acos(-1.0), 1e-6);
    EXPECT_EQ(CurLattice.PeakHklTbl[1].Use, 0);
    EXPECT_EQ(CurLattice.PeakHklTbl[1].DObs, 9.75);

    EXPECT_EQ(CurLattice.DataNo, Slot);
    EXPECT_EQ(CurLattice.Name, "Au gold");
    EXPECT_EQ(CurLattice.A, 4.1);
    EXPECT_EQ(CurLattice.C, 4.3);
    EXPECT_EQ(CurLattice.Alpha, 91);
    EXPECT_EQ(CurLattice.Gamma, 93);
}

TEST_F(CalLattice, ToleranceIsStrictAndExcludedRowsAreLeftAlone)
{
    addPeak(channelOf(2.0));
    addPeak(channelOf(2.0));
    const double d = store::ChToUnit(store::UnitDValue, PkWork.PkRec[0].PosCh, store::DefCal);
    store::JudgeRange = 0.25;
    CrystalRec crystal = CrystalTbl[0];
    crystal.NRefl = 1;
    crystal.DCalc[0] = d + 0.25; // exactly the tolerance away
    CurLattice.PeakHklTbl[1].Excluded = store::BoolTrue;
    PeakHklAssign(GrpNo, crystal, {});
    EXPECT_EQ(CurLattice.PeakHklTbl[0].Use, 0);

    crystal.DCalc[0] = std::nextafter(d + 0.25, 0.0);
    PeakHklAssign(GrpNo, crystal, {});
    EXPECT_EQ(CurLattice.PeakHklTbl[0].Use, store::BoolTrue);
    EXPECT_EQ(CurLattice.PeakHklTbl[1].Use, 0); // excluded: never reassigned
}

TEST_F(CalLattice, EmptyPeakTableAssignsNothing)
{
    CrystalRec crystal = CrystalTbl[0];
    crystal.NRefl = 1;
    crystal.DCalc[0] = 2.0;
    CurLattice.PeakHklTbl[0].DObs = 2.0; // a row of the table, but no peak
    PeakHklAssign(GrpNo, crystal, {});
    EXPECT_EQ(CurLattice.PeakHklTbl[0].Use, 0);
    EXPECT_EQ(CurLattice.PeakHklTbl[0].DObs, 2.0);
    EXPECT_EQ(CurLattice.PeakHklTbl[0].DCalc, 0);
}

TEST_F(CalLattice, PeaksShareAReflectionAndKeepItWhenTheToleranceShrinks)
{
    CrystalRec crystal = CrystalTbl[0];
    crystal.NRefl = 2;
    crystal.DCalc[0] = 2.35;
    crystal.DCalc[1] = 2.00;
    addPeak(channelOf(2.34));
    addPeak(channelOf(2.37));
    PeakHklAssign(GrpNo, crystal, {});
    for (int i : {0, 1}) {
        EXPECT_EQ(CurLattice.PeakHklTbl[i].Use, store::BoolTrue) << i;
        EXPECT_EQ(CurLattice.PeakHklTbl[i].DCalc, 2.35) << i;
    }

    // A narrower tolerance without a reset: no match any more, the earlier assignment stays.
    store::JudgeRange = 0.005;
    crystal.DCalc[0] = 2.355;
    PeakHklAssign(GrpNo, crystal, {});
    EXPECT_EQ(CurLattice.PeakHklTbl[1].Use, store::BoolTrue);
    EXPECT_EQ(CurLattice.PeakHklTbl[1].DCalc, 2.35);
    EXPECT_NEAR(CurLattice.PeakHklTbl[1].DObs, 2.37, 1e-9);
}

TEST_F(CalLattice, AngleDispersiveDataUseTheTwoThetaAxis)
{
    GrpWork.DataType = 5;
    store::DacTthSlope = 0.01;
    store::DacTthOffset = 2.0;
    addPeak(99);
    CrystalRec crystal = CrystalTbl[0];
    crystal.NRefl = 1;
    crystal.DCalc[0] = 9.5;
    PeakHklAssign(GrpNo, crystal, {});
    const PeakHklRow& row = CurLattice.PeakHklTbl[0];
    ASSERT_EQ(row.Use, store::BoolTrue);
    EXPECT_NEAR(row.Angle, 2.99, 1e-12);
    EXPECT_NEAR(row.DObs, 0.49576 / (2 * std::sin(2.99 / 2 * std::acos(-1.0) / 180)), 1e-9);
}

TEST_F(CalLattice, GraphNumberOutsideTheListFaultsBeforeAnyChange)
{
    addGoldPeaks();
    EXPECT_THROW(PeakHklAssign(10, CrystalTbl[0], {}), ArithmeticFault);
    EXPECT_TRUE(CurLattice.Name.empty());
    EXPECT_EQ(LatticeFit(LtcWork, -1, LatticeCubic, 0, {4.08, 0, 0, 0, 0, 0}, coef, coefSd, cell, cellSd, {}),
              FitResult::Faulted);
}

TEST_F(CalLattice, FitRecoversTheCellFromThePeaks)
{
    addGoldPeaks();
    ASSERT_EQ(fit(LatticeCubic, {4.08, 4.08, 4.08, 90, 90, 90}), FitResult::Success);
    EXPECT_TRUE(messages.empty());
    EXPECT_NEAR(cell[1], GoldA, 1e-4);
    EXPECT_NEAR(cell[7], GoldA * GoldA * GoldA, 1e-2);
    EXPECT_EQ(CrystalTbl[0].LatticeType, LatticeCubic);
    EXPECT_NEAR(CrystalTbl[0].DCalc[0], 4.08 / std::sqrt(3.0), 1e-12); // from the seeds
    for (int i = 0; i < int(GoldLines.size()); ++i)
        EXPECT_EQ(CurLattice.PeakHklTbl[i].Use, store::BoolTrue) << i;
}

TEST_F(CalLattice, FitThatCannotRunSaysSo)
{
    addPeak(channelOf(GoldA / std::sqrt(3.0)));
    // A tetragonal fit needs two lines.
    EXPECT_EQ(fit(LatticeTetragonal, {4.08, 4.08, 4.08, 90, 90, 90}), FitResult::Failed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], MsgTooFewLines);
}

TEST_F(CalLattice, ZeroSeedIsAFaultNotASuccess)
{
    addGoldPeaks();
    cell[1] = 42;
    EXPECT_EQ(fit(LatticeTetragonal, {4.08, 4.08, 0, 90, 90, 90}), FitResult::Faulted);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(cell[1], 42);
    EXPECT_EQ(LatticeFit(LtcWork, GrpNo, LatticeCubic, 31, {4.08, 0, 0, 0, 0, 0}, coef, coefSd, cell, cellSd, {}),
              FitResult::Faulted);
}

TEST_F(CalLattice, AfterTwoThetaCorrectionOnlyThePreviousFitStaysIn)
{
    addGoldPeaks();
    // A (4 0 0) peak too far off to match at first.
    const double off = GoldA / 4 + 0.05;
    addPeak(channelOf(off));
    ASSERT_EQ(fit(LatticeCubic, {GoldA, GoldA, GoldA, 90, 90, 90}), FitResult::Success);
    EXPECT_EQ(CurLattice.PeakHklTbl[6].Use, 0);

    // The user corrects 2θ; now the stray peak matches and (1 1 1) no longer does.
    TwoThetaCorrected = store::BoolTrue;
    store::JudgeRange = 0.051; // wide enough for the stray peak, not for (2 2 2) against (3 1 1)
    CrystalTbl[0].H[0] = 5; // (1 1 1) becomes (5 1 1), far from its peak
    ASSERT_EQ(fit(LatticeCubic, {GoldA, GoldA, GoldA, 90, 90, 90}), FitResult::Success);
    EXPECT_EQ(TwoThetaCorrected, 0);
    const PeakHklRow& stray = CurLattice.PeakHklTbl[6];
    EXPECT_EQ(stray.Use, store::BoolTrue);
    EXPECT_EQ(stray.Excluded, store::BoolTrue);
    EXPECT_EQ(CurLattice.PeakHklTbl[0].Use, store::BoolTrue); // kept from the earlier assignment
    EXPECT_EQ(CurLattice.PeakHklTbl[0].Excluded, 0);
    EXPECT_NEAR(cell[1], GoldA, 1e-4);

    // The next run without a correction rebuilds the list and leaves the exclusion to the user.
    ASSERT_EQ(fit(LatticeCubic, {GoldA, GoldA, GoldA, 90, 90, 90}), FitResult::Success);
    EXPECT_EQ(CurLattice.PeakHklTbl[6].Excluded, store::BoolTrue);
}

// A run after a 2θ correction filters against the last fit without one and does not replace that list.
TEST_F(CalLattice, CorrectedRunsKeepTheListOfTheLastPlainFit)
{
    addGoldPeaks();
    const LatticeConstants seeds{GoldA, GoldA, GoldA, 90, 90, 90};
    ASSERT_EQ(fit(LatticeCubic, seeds), FitResult::Success);
    auto correctedRun = [&](int16_t h) {
        PeakCalReset(); // committing the new 2θ resets the assignment
        TwoThetaCorrected = store::BoolTrue;
        CrystalTbl[0].H[0] = h; // the first reflection, same spacing
        return fit(LatticeCubic, seeds);
    };
    ASSERT_EQ(correctedRun(-1), FitResult::Success);
    EXPECT_EQ(CurLattice.PeakHklTbl[0].H, -1);
    EXPECT_EQ(CurLattice.PeakHklTbl[0].Excluded, store::BoolTrue); // (-1 1 1) was not in the last fit
    ASSERT_EQ(correctedRun(1), FitResult::Success);
    EXPECT_EQ(CurLattice.PeakHklTbl[0].Excluded, 0); // (1 1 1) of the plain fit is still remembered
}

TEST_F(CalLattice, ResetClearsTheComputedStateOnly)
{
    addGoldPeaks();
    ASSERT_EQ(fit(LatticeCubic, {4.08, 4.08, 4.08, 90, 90, 90}), FitResult::Success);
    CrystalTbl[7].DCalc[100] = 1.5;
    TwoThetaCorrected = store::BoolTrue;
    PeakCalReset();
    EXPECT_EQ(CrystalTbl[0].DCalc[0], 0);
    EXPECT_EQ(CrystalTbl[7].DCalc[100], 0);
    EXPECT_EQ(CrystalTbl[0].NRefl, int16_t(GoldLines.size()));
    EXPECT_TRUE(CurLattice.Name.empty());
    EXPECT_EQ(CurLattice.PeakHklTbl[0].Use, 0);
    EXPECT_EQ(CurLattice.PeakHklTbl[0].DObs, 0);
    EXPECT_EQ(TwoThetaCorrected, store::BoolTrue);
}

TEST(CalExpectedTheta, BringsTheFittedConstantToTheKnownOne)
{
    const double pi = 3.14159265358979;
    EXPECT_NEAR(CalExpectedTheta(4.0786, 6.0, 4.0786).value(), 3.0, 1e-12);
    const double expected = std::asin(std::sin(3.0 * pi / 180) * 4.07 / 4.0786) * 180 / pi;
    EXPECT_NEAR(CalExpectedTheta(4.07, 6.0, 4.0786).value(), expected, 1e-12);
    EXPECT_LT(CalExpectedTheta(4.07, 6.0, 4.0786).value(), 3.0);
    EXPECT_GT(CalExpectedTheta(4.09, 6.0, 4.0786).value(), 3.0);
    EXPECT_FALSE(CalExpectedTheta(4.07, 6.0, 0.0));
    EXPECT_FALSE(CalExpectedTheta(4.0, 180.0, 4.0)); // sin θ' would be 1
    EXPECT_FALSE(CalExpectedTheta(8.0, 90.0, 4.0));
}

} // namespace
