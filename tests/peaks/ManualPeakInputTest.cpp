// The rules of fitting by hand without the windows: the manual-fit window's centre box (shown from 1, kept
// from 0) and a typed peak added to a graph with its area, the overlap split and the "Fit" graph.
#include "PeakTableFixture.h"

#include "peaks/ManualPeakInput.h"

#include <cmath>
#include <numbers>
#include <optional>

using namespace peaks;
using peaktest::PeakTableFixture;
using store::PkTable;

TEST(ManualPeakInput, CentreBoxTextsAndWholeNumbers)
{
    const struct {
        const char* text;
        std::optional<int16_t> stored;
        bool valid;
    } cases[] = {
        {"1", 0, true},      {"101", 100, true},     {"8192", 8191, true}, {" 12.5 ", 11, true}, // half to even
        {"13.5", 13, true},  {"0", -1, false},       {"8193", 8192, false}, {"-5", -6, false},
        {"abc", -1, false},  {"", -1, false},        {"40000", std::nullopt, false},
        {"-32768", std::nullopt, false}, // one below would not fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CentreEntry entry = ReadCentreBox(c.text);
        EXPECT_EQ(entry.stored, c.stored);
        EXPECT_EQ(entry.valid, c.valid);
    }
    EXPECT_EQ(TextToInteger("32767"), int16_t{32767});
    EXPECT_EQ(TextToInteger("32767.5"), std::nullopt);
    EXPECT_EQ(TextToLong("2147483647"), int32_t{2147483647});
    EXPECT_EQ(TextToLong("2147483648"), std::nullopt);
    EXPECT_EQ(TextToLong("1e3"), int32_t{1000});
}

namespace {

// Graph "run.xbm" at entry 0 on slot 2, 400 channels of 50 counts; InsertGraph moves the list down and
// gives slot 5 for the "Fit" graph.
class AddManualPeakTest : public PeakTableFixture {
protected:
    void SetUp() override
    {
        PeakTableFixture::SetUp();
        files::SysPara.FitSetting.FitFuncType = 2; // Lorentz: the typed peak has no Gauss share
        SetCounts(2, std::vector<int32_t>(400, 50));
        ListGraph(0, 2, "run.xbm");
        InsertGraphGives(5);
        SetGraphFillsTheEntry();
    }
};

} // namespace

TEST_F(AddManualPeakTest, PeakInsertedWithItsAreaAndTheFitGraphRebuilt)
{
    {
        ::testing::InSequence order;
        EXPECT_CALL(form, InsertGraph());
        EXPECT_CALL(form, SetGraph(0, 0, 5, "Fit"));
        EXPECT_CALL(form, Change_cboGrphSel(0, 1)); // the graph moved below the new "Fit" graph
        EXPECT_CALL(form, SetGraph(0, 0, 5, "Fit")); // the second peak reuses it
        EXPECT_CALL(form, Change_cboGrphSel(0, 1));
    }
    EXPECT_EQ(AddManualPeak(0, ManualPeakRecord(200, 1000, 5)), 0);
    const store::PkRec& p = PkTable[2].PkRec[0];
    EXPECT_EQ(p.FitValid, -1);
    EXPECT_EQ(p.FuncType, 2);
    EXPECT_EQ(p.FitEngine, 1);
    EXPECT_DOUBLE_EQ(p.GaussFrac, 0.0);
    EXPECT_DOUBLE_EQ(p.PosCh, 200);
    EXPECT_DOUBLE_EQ(p.HalfWidth, 5);
    EXPECT_DOUBLE_EQ(p.Height, 1000);
    EXPECT_EQ(p.StartCh, 0);
    EXPECT_EQ(p.EndCh, 0);
    // The Lorentz profile over channels 0..399: pi * 1000 * 5 less the two tails beyond the spectrum, each
    // about 1000 * 5^2 / (its distance from the centre - 0.5).
    EXPECT_NEAR(p.Area, std::numbers::pi * 1000 * 5 - 1000 * 25 * (1 / 200.5 + 1 / 199.5), 0.2);
    // The "Fit" graph's counts are the Lorentz profile, its header marked and its peaks copied.
    EXPECT_EQ(store::GrpSpect[5].Count[200], 1000);
    EXPECT_EQ(store::GrpSpect[5].Count[205], 500);
    EXPECT_EQ(store::GrpSpect[5].Count[210], 200); // a Gauss peak would have 62 here
    EXPECT_NE(store::GrpInfo[5].ProcFlags & store::ProcFit, 0);
    EXPECT_EQ(PkTable[5].PkCount, 1);

    // The graph is entry 1 now. Given a window 190..215 as a fit would, the first peak overlaps the window
    // 0..0 of a new peak above it: the split ends the first window at the lowest count between the centres
    // (the dip at 212) and starts the new one a channel later, above its end of 0.
    store::PkTable[2].PkRec[0].StartCh = 190;
    store::PkTable[2].PkRec[0].EndCh = 215;
    store::GrpSpect[2].Count[212] = 10;
    EXPECT_EQ(AddManualPeak(1, ManualPeakRecord(220, 500, 0)), 1);
    const store::PkBlock& t = PkTable[2];
    ASSERT_EQ(t.PkCount, 2);
    EXPECT_EQ(t.PkRec[1].Area, 0); // a half width of 0 has area 0
    EXPECT_EQ(t.PkRec[0].EndCh, 212);
    EXPECT_EQ(t.PkRec[1].StartCh, 213);
    EXPECT_EQ(t.PkRec[1].EndCh, 0);
    EXPECT_EQ(PkTable[5].PkCount, 2);
}

TEST_F(AddManualPeakTest, GaussShareFollowsTheFunctionType)
{
    for (const auto& [type, share] : {std::pair{1, 1.0}, std::pair{2, 0.0}, std::pair{3, 1.0}}) {
        files::SysPara.FitSetting.FitFuncType = static_cast<int16_t>(type);
        const store::PkRec rec = ManualPeakRecord(200, 1000, 5);
        EXPECT_EQ(rec.FuncType, type);
        EXPECT_EQ(rec.GaussFrac, share) << "type " << type;
    }
}

TEST_F(AddManualPeakTest, RefusedPeaksAndMissingGraphs)
{
    // A peak the table refuses is not added, nothing is rebuilt and the reason is told.
    EXPECT_CALL(form, InsertGraph()).Times(0);
    EXPECT_CALL(form, SetGraph).Times(0);
    std::vector<std::string> told;
    const auto tell = [&told](const std::string& text) { told.push_back(text); };
    EXPECT_EQ(AddManualPeak(0, ManualPeakRecord(0, 1000, 5), tell), -1);
    EXPECT_EQ(PkTable[2].PkCount, 0);
    SetTable(2, std::vector<store::PkRec>(store::MaxPeaks, Peak(300, 2, 290, 310)));
    EXPECT_EQ(AddManualPeak(0, ManualPeakRecord(100, 1000, 5), tell), -1);
    EXPECT_EQ(PkTable[2].PkCount, store::MaxPeaks);
    EXPECT_EQ(told, (std::vector<std::string>{"Not added: a peak cannot be centred on channel 0.",
                                              "Not added: the peak list holds 100 peaks already."}));
    PkTable[2].PkCount = 0;

    // No graph listed, or an entry without a graph: nothing at all.
    EXPECT_EQ(AddManualPeak(7, ManualPeakRecord(100, 1000, 5)), -1);
    testsupport::resetStore();
    EXPECT_EQ(AddManualPeak(0, ManualPeakRecord(100, 1000, 5)), -1);
    EXPECT_EQ(PkTable[0].PkCount, 0);
}
