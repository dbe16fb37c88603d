#include "lattice/PeakCal.h"

#include "lattice/frmPeakCal.h"
#include "support/ScriptedDialogs.h"

#include "LatticeTestData.h"
#include "store/Store.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using lattice::LatticeConstants;

class PeakCal : public testing::Test {
protected:
    void SetUp() override
    {
        latticetest::resetLatticeState();
        lattice::PeakCalState = lattice::PeakCalFields{};
    }
};

TEST_F(PeakCal, LatticeTypeEnablesTheConstantsItFits)
{
    struct Case {
        int16_t type;
        std::array<bool, 6> enabled; // a, b, c, α, β, γ
    };
    const Case cases[] = {
        {0, {true, false, false, false, false, false}}, {1, {true, false, true, false, false, false}},
        {2, {true, false, true, false, false, false}},  {3, {true, true, true, false, false, false}},
        {4, {true, true, true, false, false, true}},    {5, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(lattice::ConstantBoxesEnabled(c.type).has_value());
        EXPECT_EQ(*lattice::ConstantBoxesEnabled(c.type), c.enabled);
    }
    for (int16_t other : {-1, 6, 9})
        EXPECT_FALSE(lattice::ConstantBoxesEnabled(other).has_value()) << other;
}

TEST_F(PeakCal, PlaceholderCellHasRightAnglesButForMonoclinicBeta)
{
    for (int16_t type : {0, 1, 2, 3, 5})
        EXPECT_EQ(lattice::PlaceholderReference(type), (LatticeConstants{1, 1, 1, 90, 90, 90})) << type;
    EXPECT_EQ(lattice::PlaceholderReference(4), (LatticeConstants{1, 1, 1, 90, 120, 90}));
}

TEST_F(PeakCal, FitTypeNamesTheEngine)
{
    EXPECT_EQ(lattice::FitTypeText(0), "A");
    EXPECT_EQ(lattice::FitTypeText(1), "M");
    EXPECT_EQ(lattice::FitTypeText(2), "UNK");
    EXPECT_EQ(lattice::FitTypeText(-1), "UNK");
}

TEST_F(PeakCal, PeakListRowFromTheEnergyCalibration)
{
    store::MeasureCondition cal;
    cal.EneCalA = 0.5;
    cal.EneCalB = 0.03;
    cal.EneCalC = 1e-6;
    cal.TwoTheta = 6;
    store::PkRec peak;
    peak.PosCh = 999.25;
    peak.Height = 1234.5;
    peak.HalfWidth = 3.5;
    peak.Area = 5678.25;

    const lattice::PeakListRow row = lattice::PeakListRowOf(peak, cal, false);
    const double shown = 1000.25;
    const double energy = 0.5 + 0.03 * shown + 1e-6 * shown * shown;
    const double d = 12.3981 / (2 * energy * std::sin(3.0 * M_PI / 180));
    EXPECT_DOUBLE_EQ(row.Ch, 1000.25);
    EXPECT_NEAR(row.KeV, energy, 1e-12);
    EXPECT_NEAR(row.D, d, 1e-9);
    EXPECT_NEAR(row.Angle, std::asin(1.5418 / (2 * d)) * 180 / M_PI, 1e-9);
    EXPECT_DOUBLE_EQ(row.Intensity, 1234.5);
    EXPECT_DOUBLE_EQ(row.FwhmCh, 7);
    EXPECT_NEAR(row.FwhmKeV, 0.03 * 7 + 1e-6 * 49, 1e-12);
    EXPECT_DOUBLE_EQ(row.Amplitude, 5678.25);
}

TEST_F(PeakCal, PeakListRowOfAngleDispersiveDataTakesTheTwoThetaAxis)
{
    store::DacTthSlope = 0.01;
    store::DacTthOffset = 2;
    store::Lambda = 0.5;
    store::MeasureCondition cal;
    cal.EneCalB = 0.03;
    cal.TwoTheta = 6;
    store::PkRec peak;
    peak.PosCh = 400;

    const lattice::PeakListRow row = lattice::PeakListRowOf(peak, cal, true);
    EXPECT_NEAR(row.Angle, 6.0, 1e-12);
    EXPECT_NEAR(row.D, 0.5 / (2 * std::sin(3.0 * M_PI / 180)), 1e-9);
}

TEST_F(PeakCal, GridRowsCountOnlyTheAssignedRows)
{
    for (int used : {0, 3, 7})
        lattice::CurLattice.PeakHklTbl[static_cast<size_t>(used)].Use = store::BoolTrue;
    EXPECT_EQ(lattice::AssignedRowOfGridRow(1), 0);
    EXPECT_EQ(lattice::AssignedRowOfGridRow(2), 3);
    EXPECT_EQ(lattice::AssignedRowOfGridRow(3), 7);
    EXPECT_FALSE(lattice::AssignedRowOfGridRow(4).has_value());
    EXPECT_FALSE(lattice::AssignedRowOfGridRow(0).has_value());
}

TEST_F(PeakCal, PeakRowsAreThoseOfTheLatticeGraph)
{
    store::GrpList[2].DataNo = 5;
    store::PkTable[5].PkCount = 3;
    lattice::PeakCalState.intGrpNo = 2;
    EXPECT_FALSE(lattice::IsPeakRow(0));
    EXPECT_TRUE(lattice::IsPeakRow(1));
    EXPECT_TRUE(lattice::IsPeakRow(3));
    EXPECT_FALSE(lattice::IsPeakRow(4));

    store::GrpList[2].DataNo = 14; // a slot that does not exist
    EXPECT_FALSE(lattice::IsPeakRow(1));
    lattice::PeakCalState.intGrpNo = 10;
    EXPECT_FALSE(lattice::PeakCalDataNo().has_value());
}

TEST_F(PeakCal, CursorChannelRoundsHalvesToEven)
{
    const std::pair<double, int16_t> cases[] = {{99.6, 100}, {99.5, 100}, {100.5, 100}, {101.5, 102}, {0.4, 0}};
    for (const auto& [ch, expected] : cases)
        EXPECT_EQ(lattice::CursorChannel(ch), expected) << ch;
    EXPECT_FALSE(lattice::CursorChannel(40000).has_value());
    EXPECT_FALSE(lattice::CursorChannel(std::numeric_limits<double>::quiet_NaN()).has_value());
}

// The editor named by $VISUAL is started on the crystal table; one that cannot be started is reported.
TEST(EditCrystalFile, StartsTheUsersEditorOrSaysItCannot)
{
    const QByteArray saved = qgetenv("VISUAL");
    const std::pair<const char*, size_t> cases[] = {{"true --ignored", 0}, {"/nonexistent/editor", 1}};
    for (const auto& [editor, messages] : cases) {
        SCOPED_TRACE(editor);
        ScriptedDialogs dialogs;
        qputenv("VISUAL", editor);
        lattice::EditCrystalFile();
        ASSERT_EQ(dialogs.boxes().size(), messages);
        if (messages) {
            EXPECT_EQ(dialogs.boxes()[0].text, "crystal file open error");
        }
    }
    if (saved.isEmpty())
        qunsetenv("VISUAL");
    else
        qputenv("VISUAL", saved);
}

} // namespace
