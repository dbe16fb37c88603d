// The manual multi-peak fit from the dialog's Execute: the range-marker check, the messages of each way it
// can fail, and a fit of two peaks stored into the graph, its "Fit" graph and the background data set,
// checked through the fake main window.
#include "NaxFitManualFixtures.h"

#include "peaks/NaxFitManual.h"

#include <string>
#include <vector>

using namespace peaks;
using naxtest::request;
using store::PkTable;
using ::testing::_;

namespace {

// Graph "run.xbm" at entry 0 on slot 2: 100 + 0.2 ch with peaks at channels 220.0 (800 high, FWHM 7) and
// 235.5 (400, FWHM 9); the main window's InsertGraph moves the list down and gives slot 6.
class NaxFitManual : public naxtest::TwoPeakGraph {
protected:
    NaxWorkRec w; // the fitter's work record

    void SetUp() override
    {
        TwoPeakGraph::SetUp();
        hooks.letEventsRun = [] {};
        hooks.putLog = [this](const std::string& line) { log.push_back(line); };
        hooks.showMessage = [this](const std::string& text) { events.push_back(text); };
        hooks.hideDialog = [this] { events.push_back("(dialog hidden)"); };
        hooks.expandedView = [] { return false; };
    }

    void Fit(const ManualFitRequest& req)
    {
        int16_t win = 0;
        int16_t grp = 0;
        NaxManualFit(w, win, grp, req, hooks);
    }

    NaxManualHooks hooks;
    std::vector<std::string> log;
    std::vector<std::string> events; // messages and the dialog's hiding, in order
};

TEST_F(NaxFitManual, FailuresAndTheirMessages)
{
    const auto good = request(200, 260, "2", {220, 235}, {944, 544});
    const struct {
        const char* name;
        int16_t S, E;
        ManualFitRequest req;
        std::vector<std::string> events;
    } cases[] = {
        {"marker at 0", 0, 100, good, {"StartChannel or EndChannel Error"}},
        {"marker above 4096", 100, 4097, good, {"StartChannel or EndChannel Error"}},
        {"no region marked", -1, -1, good, {"StartChannel or EndChannel Error"}},
        {"centre outside region", 200, 260, request(200, 260, "1", {261}, {500}), {"Error in Function COND"}},
        {"negative amplitude", 200, 260, request(200, 260, "1", {230}, {-1}), {"Error in Function COND"}},
        {"singular solve", 200, 260, request(200, 260, "1", {230}, {0}), {"(dialog hidden)", "Failed to fit"}},
        {"peak count not a number", 200, 260, request(200, 260, "two", {220}, {944}), {"Can not fit"}},
        {"peak count above 5", 200, 260, request(200, 260, "6", {220}, {944}), {"Can not fit"}},
        {"peak count overflows", 200, 260, request(200, 260, "40000", {220}, {944}), {"Can not fit"}},
        {"501 channels", 200, 260, request(100, 600, "1", {220}, {944}), {"Can not fit"}},
        {"as many channels as coefficients", 200, 260, request(200, 205, "1", {202}, {600}), {"Can not fit"}},
        {"region beyond the counts", 200, 260, request(8180, 8200, "1", {8190}, {5}), {"Can not fit"}},
    };
    EXPECT_CALL(form, NaxAreaFitBackGroundDataSet(_)).Times(0);
    EXPECT_CALL(form, SetGraph(_, _, _, _)).Times(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Markers(c.S, c.E);
        Fit(c.req);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(PkTable[2].PkCount, 0);
    }
}

TEST_F(NaxFitManual, TwoPeaksStoredAndBackgroundGraphsRebuilt)
{
    ::testing::InSequence order;
    EXPECT_CALL(form, InsertGraph());
    EXPECT_CALL(form, SetGraph(0, 0, 6, "Fit"));
    EXPECT_CALL(form, Change_cboGrphSel(0, 1));
    // The fitted graph has moved to entry 1 below the new "Fit" graph.
    EXPECT_CALL(form, NaxAreaFitBackGroundDataSet(1));
    Fit(request(200, 260, "2", {220, 235}, {944, 544}));

    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log, std::vector<std::string>{"ALL DISTANCE R(I) SMALL ENOUGH CONV"});
    ExpectTwoPeaksFitted();
    const store::PkBlock& t = PkTable[2];
    for (const store::PkRec& r : {t.PkRec[0], t.PkRec[1]}) {
        EXPECT_EQ(r.FitEngine, 1);
        EXPECT_EQ(r.FuncType, 1);
        EXPECT_GT(r.Area, 0);
    }
    // Each peak's background, drawn about the region centre, follows the spectrum's 100 + 0.2 ch over the
    // two windows (channels 213..227 and 227..244) and nowhere else.
    EXPECT_EQ(CurveBuf[212], 0);
    EXPECT_EQ(CurveBuf[245], 0);
    for (int k = 213; k <= 244; ++k)
        EXPECT_NEAR(CurveBuf[k], 100 + 0.2 * k, 1.0) << k;
    EXPECT_EQ(store::PkTable[6].PkCount, 2); // the "Fit" graph's copy
}

// Markers given backwards pass the check; the fit region is the dialog's. With a "Fit" graph at entry 0 the
// fitted graph keeps its entry; in the expanded view it is selected in window 0.
TEST_F(NaxFitManual, ReusedFitGraphAndExpandedView)
{
    ListGraph(0, 6, "Fit");
    store::GrpInfo[6].ProcFlags = store::ProcFit;
    ListGraph(1, 2, "run.xbm");
    Markers(300, 200);
    hooks.expandedView = [] { return true; };
    EXPECT_CALL(form, InsertGraph()).Times(0);
    EXPECT_CALL(form, Change_cboGrphSel(0, 1));
    EXPECT_CALL(form, NaxAreaFitBackGroundDataSet(1));
    int16_t win = 1;
    int16_t grp = 1;
    NaxManualFit(w, win, grp, request(200, 260, "2", {220, 235}, {944, 544}), hooks);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(PkTable[2].PkCount, 2);
}

// Events run during the fit; an Execute that arrives then does not start a second fit inside the first.
TEST_F(NaxFitManual, FitStartedDuringAFitIsRefused)
{
    int nested = 0;
    hooks.letEventsRun = [&] {
        if (nested++ == 0)
            Fit(request(200, 260, "1", {220}, {944}));
    };
    EXPECT_CALL(form, GetRegions(_, _)).Times(1);
    EXPECT_CALL(form, NaxAreaFitBackGroundDataSet(1)).Times(1);
    Fit(request(200, 260, "2", {220, 235}, {944, 544}));
    EXPECT_EQ(PkTable[2].PkCount, 2);
    EXPECT_TRUE(events.empty());
}

} // namespace
