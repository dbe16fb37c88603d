// Derived graphs and the automatic fits on a synthetic 8192-channel spectrum, with a stand-in main window
// whose list operations behave as the window's do.
#include "mainwin/DerivedGraphs.h"

#include "files/FilePara.h"
#include "mainwin/GraphList.h"
#include "peaks/BackGraund.h"
#include "peaks/NaxFit.h"
#include "peaks/PeakOpe.h"
#include "platform/RecordingTarget.h"
#include "store/DrawSpect.h"
#include "store/PeakShape.h"
#include "store/Store.h"
#include "support/FakeMainForm.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace store;
using mainwin::DerivedGraphs;
using ::testing::_;

constexpr int16_t Channels = MaxChannels;
constexpr int PeakCount = 10;
constexpr int16_t RawFlags = 0x100; // a high bit of the loaded file's header, which no command touches

double PeakCentre(int k) { return 400 + 780.0 * k; }

// Poisson counts around a falling background with ten Gauss peaks of half width 6 channels.
std::vector<int32_t> SyntheticCounts()
{
    std::mt19937 rng(20261212);
    std::vector<int32_t> counts(Channels);
    for (int ch = 0; ch < Channels; ++ch) {
        double mean = 40 + 300 * std::exp(-ch / 2500.0);
        for (int k = 0; k < PeakCount; ++k) {
            const double u = (ch - PeakCentre(k)) / 6.0;
            mean += (500 + 250.0 * k) * std::exp(-std::log(2.0) * u * u);
        }
        counts[static_cast<size_t>(ch)] = std::poisson_distribution<int32_t>(mean)(rng);
    }
    return counts;
}

class Host : public DerivedGraphs::Host {
public:
    int16_t window = 0;
    int16_t graph = 0;
    std::vector<std::string> calls;

    int16_t ActiveWindow() override { return window; }
    int16_t ActiveGraph() override { return graph; }
    bool ExpandedView() const override { return false; }
    void DispCsrCount(int16_t Win) override { calls.push_back("DispCsrCount(" + std::to_string(Win) + ")"); }
    void SetCommandsBusy(bool Busy) override { calls.push_back(Busy ? "busy" : "free"); }
};

struct Listed {
    std::string name;
    int16_t window;
    int16_t slot;
    bool operator==(const Listed&) const = default;
};

void PrintTo(const Listed& e, std::ostream* os) { *os << e.name << "@w" << e.window << "/s" << e.slot; }

class DerivedGraphsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        files::SysPara = files::SysParaRec{};
        files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
        SetDefaultPara();
        OpenGraphWin(0, pic0, 0);
        OpenGraphWin(1, pic1, 0);
        ListLikeTheWindow();
    }
    void TearDown() override
    {
        for (auto& w : DrawWins)
            w.PicWin = nullptr;
    }

    // The window's list operations: InsertGraph moves every entry one place down and reserves the lowest
    // free slot, SetGraph registers, a selector change makes the entry the active graph.
    void ListLikeTheWindow()
    {
        ON_CALL(form, InsertGraph()).WillByDefault([] {
            if (GrpCount <= 0 || GrpCount >= MaxGraphs || !mainwin::HasFreeDataSlot())
                return int16_t{-1};
            mainwin::ShiftEntriesUp(0);
            return mainwin::ReserveDataSlot();
        });
        ON_CALL(form, SetGraph(_, _, _, _)).WillByDefault([](int16_t win, int16_t grp, int16_t slot, const std::string& name) {
            GrpList[grp] = GrpListRec{1, win, slot, BoolTrue, name, 0};
        });
        ON_CALL(form, Change_cboGrphSel(_, _)).WillByDefault([this](int16_t win, int16_t index) {
            host.window = win;
            host.graph = index;
        });
        ON_CALL(form, GraphNo()).WillByDefault([this] { return host.graph; });
    }

    // Lists a loaded graph at the next entry on slot, with the synthetic counts.
    void Load(int16_t slot, const std::string& name = "run.xbm")
    {
        const int16_t entry = GrpCount;
        GrpList[entry] = GrpListRec{1, 0, slot, BoolTrue, name, 0};
        DataSlotUsed[slot] = BoolTrue;
        ++GrpCount;
        const std::vector<int32_t> counts = SyntheticCounts();
        GrpSpect[slot].ChCount = Channels;
        std::copy(counts.begin(), counts.end(), GrpSpect[slot].Count.begin());
        GrpInfo[slot].MsuName.assign(name);
        GrpInfo[slot].ProcFlags = RawFlags;
    }

    static std::vector<Listed> List()
    {
        std::vector<Listed> list;
        for (int16_t i = 0; i < GrpCount; ++i)
            list.push_back({GrpList[i].Name, GrpList[i].WinNo, GrpList[i].DataNo});
        return list;
    }

    static int16_t Flags(int16_t entry) { return GrpInfo[GrpList[entry].DataNo].ProcFlags; }
    static const GrpSpectRec& Spect(int16_t entry) { return GrpSpect[GrpList[entry].DataNo]; }

    // The store's own smoothing of a copy of slot's counts.
    static GrpSpectRec Smoothed(int16_t slot)
    {
        GrpSpectRec s = GrpSpect[slot];
        SmoothSpec(files::SysPara.FitSetting.SmoothPoints, s.Count, s.ChCount);
        return s;
    }

    // The background estimator's result on a copy of slot's counts.
    static GrpSpectRec Background(const GrpSpectRec& source)
    {
        GrpSpectRec b = source;
        peaks::CalBackGraund(files::SysPara.FitSetting.BackInterval, files::SysPara.FitSetting.BackTimes, b.Count,
                             b.ChCount, {});
        return b;
    }

    ::testing::NiceMock<FakeMainForm> form;
    ScriptedDialogs dialogs;
    platform::RecordingTarget pic0{QSize(400, 200)};
    platform::RecordingTarget pic1{QSize(400, 200)};
    Host host;
    DerivedGraphs derived{host};
};

TEST_F(DerivedGraphsTest, SmoothingMakesANewGraphAndRenewsOnlyASmoothedEntryZero)
{
    Load(0);
    PkTable[1].PkCount = 3; // left by a graph deleted before
    derived.mnuSmooth_Click();
    EXPECT_EQ(List(), (std::vector<Listed>{{"Smooth", 0, 1}, {"run.xbm", 0, 0}}));
    EXPECT_EQ(Spect(0).Count, Smoothed(0).Count);
    EXPECT_EQ(Spect(0).ChCount, Channels);
    EXPECT_EQ(Flags(0), RawFlags | ProcSmooth);
    EXPECT_EQ(GrpInfo[1].MsuName.trimmed(), "run.xbm");
    EXPECT_EQ(PkTable[1].PkCount, 0);
    EXPECT_EQ(host.graph, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"DispCsrCount(0)"});

    const GrpSpectRec twice = Smoothed(1);
    derived.mnuSmooth_Click(); // the Smooth graph at entry 0 again: renewed in place
    EXPECT_EQ(List().size(), 2u);
    EXPECT_EQ(Spect(0).Count, twice.Count);

    host.graph = 1; // the loaded graph again: a new entry each time
    derived.mnuSmooth_Click();
    EXPECT_EQ(List(), (std::vector<Listed>{{"Smooth", 0, 2}, {"Smooth", 0, 1}, {"run.xbm", 0, 0}}));
}

TEST_F(DerivedGraphsTest, SmoothingASmoothGraphBelowEntryZeroLeavesEntryZeroAlone)
{
    Load(0);
    derived.cmdAutoFit_Click();
    ASSERT_EQ(List().size(), 5u);
    const GrpSpectRec fit = Spect(0);
    host.graph = 3; // the Smooth graph
    derived.mnuSmooth_Click();
    ASSERT_EQ(List().size(), 6u);
    EXPECT_EQ(GrpList[1].Name, "Fit");
    EXPECT_EQ(Spect(1).Count, fit.Count);
    EXPECT_EQ(GrpList[0].Name, "Smooth");
}

TEST_F(DerivedGraphsTest, BackgroundMakesBackGraundAndBackRemvThenRenewsThem)
{
    Load(0);
    host.window = 1;
    derived.mnuBackGround_Click();
    EXPECT_EQ(List(), (std::vector<Listed>{{"BackRemv", 0, 2}, {"BackGraund", 1, 1}, {"run.xbm", 0, 0}}));
    const GrpSpectRec back = Background(GrpSpect[0]);
    EXPECT_EQ(Spect(1).Count, back.Count);
    for (int ch = 0; ch < Channels; ++ch)
        ASSERT_EQ(Spect(0).Count[ch], std::max(GrpSpect[0].Count[ch] - back.Count[ch], 0)) << ch;
    EXPECT_EQ(Spect(0).ChCount, Channels);
    EXPECT_EQ(Flags(0), RawFlags | ProcBackRemv);
    EXPECT_EQ(Flags(1), RawFlags | ProcBackGraund);
    EXPECT_EQ(host.graph, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"DispCsrCount(1)"});

    host.graph = 2; // with BackGraund at entry 1 and BackRemv at entry 0 both slots are renewed
    derived.mnuBackGround_Click();
    EXPECT_EQ(List(), (std::vector<Listed>{{"BackRemv", 0, 2}, {"BackGraund", 1, 1}, {"run.xbm", 0, 0}}));
}

struct Refusal {
    int listed;
    int slotsTaken; // slots reserved beyond those of the listed graphs
    QString message;
};

TEST_F(DerivedGraphsTest, AListWithoutRoomRefusesWithTheListsMessageAndChangesNothing)
{
    const std::vector<Refusal> cases{
        {9, 0, QStringLiteral("ShiftGraph: List Over!")},        // room for one graph, not two
        {8, 1, QStringLiteral("GetGraphSpace: Notting Space!")}, // room in the list, one slot free
    };
    for (const Refusal& c : cases) {
        testsupport::resetStore();
        for (int16_t i = 0; i < c.listed; ++i)
            Load(i, "run" + std::to_string(i) + ".xbm");
        for (int16_t s = 0; s < c.slotsTaken; ++s)
            DataSlotUsed[static_cast<size_t>(c.listed + s)] = BoolTrue;
        const std::vector<Listed> list = List();
        const auto used = DataSlotUsed;
        const int16_t count = GrpCount;
        ScriptedDialogs boxes;
        host.graph = 0;
        derived.mnuBackGround_Click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.listed;
        EXPECT_EQ(boxes.boxes()[0].text, c.message);
        EXPECT_EQ(List(), list);
        EXPECT_EQ(DataSlotUsed, used);
        EXPECT_EQ(GrpCount, count);
    }
}

class AutoFitEngines : public DerivedGraphsTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(AutoFitEngines, TheButtonLeavesFitBackRemvBackGraundSmoothAndTheLoadedGraph)
{
    ExpressFitMode = GetParam();
    Load(0);
    ::testing::InSequence boxes;
    for (int16_t i = 1; i <= 4; ++i)
        EXPECT_CALL(form, ChgValue_chkGrp(0, i, 0));
    EXPECT_CALL(form, ChgValue_chkGrp(0, 1, 1));
    derived.cmdAutoFit_Click();

    EXPECT_EQ(List(), (std::vector<Listed>{{"Fit", 0, 4}, {"BackRemv", 0, 3}, {"BackGraund", 0, 2},
                                           {"Smooth", 0, 1}, {"run.xbm", 0, 0}}));
    EXPECT_EQ(Flags(0), RawFlags | ProcSmooth | ProcBackRemv | ProcFit);
    EXPECT_EQ(Flags(1), RawFlags | ProcSmooth | ProcBackRemv);
    EXPECT_EQ(Flags(2), RawFlags | ProcSmooth | ProcBackGraund);
    EXPECT_EQ(Flags(3), RawFlags | ProcSmooth);
    const GrpSpectRec smooth = Smoothed(0);
    EXPECT_EQ(Spect(3).Count, smooth.Count);
    EXPECT_EQ(Spect(2).Count, Background(smooth).Count);
    EXPECT_EQ(host.graph, 1); // the fitted graph, selected again

    // The fitted peaks sit in the BackRemv graph's table, and the Fit graph holds their curve.
    const PkBlock& peaks = PkTable[3];
    int matched = 0;
    for (int k = 0; k < PeakCount; ++k)
        for (int16_t i = 0; i < peaks.PkCount; ++i)
            if (std::abs(peaks.PkRec[i].PosCh - PeakCentre(k)) < 2)
                ++matched;
    EXPECT_GE(matched, PeakCount - 1);
    EXPECT_EQ(PkTable[4].PkCount, peaks.PkCount);
    const int centre = static_cast<int>(std::lround(PeakCentre(5)));
    EXPECT_GT(Spect(0).Count[centre], 1000);
    EXPECT_EQ(Spect(0).Count[centre + 300], 0);
    // Only the express engine tells how many of its fits it refused.
    for (const auto& box : dialogs.boxes())
        EXPECT_TRUE(GetParam() == 1 && box.text.endsWith(QStringLiteral(" Peaks Cuted"))) << box.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, AutoFitEngines, ::testing::Values(int16_t{0}, int16_t{1}));

TEST_F(DerivedGraphsTest, TheAutoFitButtonActsOnlyOnOneListedGraph)
{
    Load(0);
    Load(1, "other.xbm");
    derived.cmdAutoFit_Click();
    derived.cmdManualFitting_Click();
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(DerivedGraphsTest, AFailureInsideTheAutoFitIsReported)
{
    Load(0);
    ON_CALL(form, SetGraph(_, _, _, "BackGraund")).WillByDefault([](auto, auto, auto, auto) {
        throw std::runtime_error("broken");
    });
    derived.cmdAutoFit_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, QString::fromStdString(mainwin::MsgFittingWasFailed));
}

TEST_F(DerivedGraphsTest, AreaFitsRenewRatherThanStack)
{
    Load(0);
    host.calls.clear();
    derived.mnuSmooth_Click();
    derived.NaxAreaFit(host.window, host.graph);
    EXPECT_EQ(List(), (std::vector<Listed>{{"Fit", 0, 4}, {"BackRemv", 0, 3}, {"BackGraund", 0, 2},
                                           {"Smooth", 0, 1}, {"run.xbm", 0, 0}}));
    EXPECT_EQ(host.graph, 3); // the fitted Smooth graph
    EXPECT_GT(PkTable[1].PkCount, PeakCount / 2);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "busy"), host.calls.end());
    EXPECT_EQ(host.calls.back(), "free");

    // BackGraund takes the fitter's curve, wherever it is not 0, above channel 4095 too; BackRemv is the
    // fitted graph less it where the background is above 0.
    const int high = static_cast<int>(std::lround(PeakCentre(8)));
    ASSERT_GT(high, 4095);
    EXPECT_EQ(Spect(2).Count[high], peaks::CurveBuf[high]);
    EXPECT_NE(peaks::CurveBuf[high], 0);
    EXPECT_EQ(Spect(1).Count[high], GrpSpect[1].Count[high] - peaks::CurveBuf[high]);

    const auto list = List();
    derived.NaxAreaFit(host.window, host.graph); // "AllFit" again
    EXPECT_EQ(List(), list);
}

TEST_F(DerivedGraphsTest, AnAreaFitOfALaterGraphFitsThatGraph)
{
    Load(0, "first.xbm");
    Load(1, "second.xbm");
    GrpSpect[0].Count.fill(7); // nothing to find in the first file
    host.graph = 1;
    derived.NaxAreaFit(host.window, host.graph);
    EXPECT_EQ(List(), (std::vector<Listed>{{"Fit", 0, 4}, {"BackRemv", 0, 3}, {"BackGraund", 0, 2},
                                           {"first.xbm", 0, 0}, {"second.xbm", 0, 1}}));
    EXPECT_EQ(PkTable[0].PkCount, 0);
    EXPECT_GT(PkTable[1].PkCount, PeakCount / 2);
    EXPECT_EQ(host.graph, 4);
}

TEST_F(DerivedGraphsTest, TheManualFitsCompletionStepNeedsAFitGraph)
{
    Load(0);
    derived.mnuBackGround_Click();
    derived.NaxAreaFitBackGroundDataSet(2);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, QString::fromStdString(mainwin::MsgFitFailed));

    Load(3, "fitted.xbm");
    GrpList[3].Name = "Fit"; // the completion step looks for the name only
    peaks::CurveBuf.fill(0);
    peaks::CurveBuf[6000] = 90;
    GrpSpect[1].Count[100] = 0;
    derived.NaxAreaFitBackGroundDataSet(2);
    EXPECT_EQ(Spect(1).Count[6000], 90);
    EXPECT_EQ(Spect(0).Count[6000], GrpSpect[0].Count[6000] - 90);
    EXPECT_EQ(Spect(0).Count[100], 0); // no background there
    EXPECT_EQ(host.graph, 2);
}

} // namespace
