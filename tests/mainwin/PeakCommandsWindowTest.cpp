// The peak commands through the running main window: a spectrum of known peaks opened from its file, a region
// marked with the range markers, then search, fit, split, delete and jump; the peak table, the window's peak
// marks and the "Fit" graph looked at afterwards.
#include "MainWindowFixture.h"

#include "mainwin/Commands.h"
#include "mainwin/PeakCommands.h"
#include "peaks/FitGraph.h"
#include "peaks/PeakOpe.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/UserInput.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <cmath>

namespace {

using namespace store;
using testwin::boxTexts;

struct Peak {
    double centre;
    double height;
};
// Single peaks, one near each end of the spectrum, and an overlapping pair at 2000/2014.
const std::vector<Peak> Peaks = {{50, 800}, {1000, 1200}, {1400, 900}, {2000, 1000}, {2014, 700}, {8150, 600}};

std::string WritePeaks(const std::string& fileName)
{
    return testwin::writeShapedSpectrum(fileName, [](int ch) {
        double mean = 20;
        for (const Peak& p : Peaks) {
            const double u = (ch - p.centre) / 6.0;
            mean += p.height * std::exp(-std::log(2.0) * u * u);
        }
        return mean;
    });
}

class PeakCommandsWindowTest : public testwin::MainWindowTest {
protected:
    mainwin::frmKorvane& startWithPeaks(QStringList more = {})
    {
        const std::string path = WritePeaks("peaks.xbm");
        auto& w = start();
        files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
        SetDefaultPara();
        open(QStringList{QString::fromStdString(path)} + more);
        return w;
    }

    int16_t Slot() { return GrpList[window->GraphNo()].DataNo; }
    const PkBlock& Table() { return PkTable[Slot()]; }

    void MarkRegion(int16_t st, int16_t ed)
    {
        window->SetAreaCsr(window->intWinNo(), Slot(), 1, ed);
        window->SetAreaCsr(window->intWinNo(), Slot(), 0, st);
    }

    // The window's peak marks stand at the rounded centres of the table, one per peak.
    void ExpectMarksFollowTable()
    {
        const DrawLists& lists = WinLists[DataWin(window->intWinNo())];
        ASSERT_EQ(lists.PkMarkCount, Table().PkCount);
        for (int16_t i = 0; i < Table().PkCount; ++i)
            EXPECT_EQ(lists.PkMarkCh[i], std::lround(Table().PkRec[i].PosCh)) << "peak " << i;
    }

    std::vector<long> Centres()
    {
        std::vector<long> centres;
        for (int16_t i = 0; i < Table().PkCount; ++i)
            centres.push_back(std::lround(Table().PkRec[i].PosCh));
        return centres;
    }

    QStringList NewBoxes(size_t before) { return boxTexts(dialogs).mid(static_cast<qsizetype>(before)); }
};

TEST(PeakCommandRanges, RegionsAreOrderedAndCursorSearchStaysInsideTheSpectrum)
{
    struct Case {
        int16_t st, ed, start, end;
    };
    for (const Case& c : {Case{10, 20, 10, 20}, Case{20, 10, 10, 20}, Case{-1, -1, -1, -1}, Case{5, -1, -1, -1}}) {
        const mainwin::ChannelRange r = mainwin::OrderedRegion(c.st, c.ed);
        EXPECT_EQ(r.start, c.start) << c.st << ".." << c.ed;
        EXPECT_EQ(r.end, c.end) << c.st << ".." << c.ed;
    }
    for (const Case& c : {Case{100, 8192, 90, 109}, Case{3, 8192, 0, 12}, Case{8190, 8192, 8180, 8191},
                          Case{100, 0, -1, -1}}) {
        const mainwin::ChannelRange r = mainwin::CursorSearchRange(c.st, c.ed);
        EXPECT_EQ(r.start, c.start) << "cursor " << c.st;
        EXPECT_EQ(r.end, c.end) << "cursor " << c.st;
    }
}

TEST_F(PeakCommandsWindowTest, SearchInsertsTheRegionsPeaksWithMarksAlsoAtTheSpectrumsEdges)
{
    auto& w = startWithPeaks();
    MarkRegion(0, 100);
    w.InsPeakInRegion();
    MarkRegion(8100, 8191);
    w.InsPeakInRegion();
    MarkRegion(950, 1050);
    w.InsPeakInRegion();
    EXPECT_EQ(Centres(), (std::vector<long>{50, 1000, 8150}));
    ExpectMarksFollowTable();

    // Searching the region again replaces its peaks instead of doubling them.
    MarkRegion(950, 1050);
    w.InsPeakInRegion();
    EXPECT_EQ(Centres(), (std::vector<long>{50, 1000, 8150}));
    ExpectMarksFollowTable();

    // Without a region the channels round the cursor are searched and the other peaks stay.
    ClearAreaCsr(w.intWinNo());
    w.CsrX_Change(1402);
    w.InsPeakInRegion();
    EXPECT_EQ(Centres(), (std::vector<long>{50, 1000, 1400, 8150}));
    ExpectMarksFollowTable();
}

TEST_F(PeakCommandsWindowTest, FitSearchesAnEmptyRegionFitsItsPeaksAndRebuildsTheFitGraph)
{
    auto& w = startWithPeaks();
    const int16_t fitted = w.GraphNo();
    files::SysPara.FitSetting.FitFuncType = 7; // not a profile: the fit falls back to Gauss and keeps it
    MarkRegion(900, 1500);
    w.FitPeak(fitted);
    EXPECT_EQ(files::SysPara.FitSetting.FitFuncType, 1);
    EXPECT_EQ(Centres(), (std::vector<long>{1000, 1400}));
    for (int16_t i = 0; i < Table().PkCount; ++i)
        EXPECT_EQ(Table().PkRec[i].FitValid, -1);
    EXPECT_EQ(GrpList[0].Name, peaks::FitGraphName);
    EXPECT_EQ(w.GraphNo(), fitted + 1) << "the fitted graph is selected again after the Fit graph's insertion";
    ExpectMarksFollowTable();
    const GrpSpectRec& fit = GrpSpect[GrpList[0].DataNo];
    EXPECT_NEAR(fit.Count[1000], 1200, 60);
    EXPECT_NEAR(fit.Count[1400], 900, 60);
    EXPECT_EQ(fit.Count[2000], 0);
    EXPECT_EQ(PkTable[GrpList[0].DataNo].PkCount, 2);

    // A second fit renews the same Fit graph.
    MarkRegion(0, 100);
    w.FitPeak(w.GraphNo());
    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(Centres(), (std::vector<long>{50, 1000, 1400}));
    ExpectMarksFollowTable();
}

TEST_F(PeakCommandsWindowTest, ARegionWithoutPeaksKeepsTheTableEmpty)
{
    auto& w = startWithPeaks();
    const size_t before = dialogs.boxes().size();
    MarkRegion(3000, 3200);
    w.DelPeakInRegion();
    EXPECT_EQ(NewBoxes(before), QStringList{});
    // The search's fallback at the highest count of a flat region does not pass the fit.
    MarkRegion(3000, 3200);
    w.FitPeak(w.GraphNo());
    EXPECT_EQ(Table().PkCount, 0);
    ExpectMarksFollowTable();
    EXPECT_EQ(NewBoxes(before), QStringList{QStringLiteral("1") + QString::fromStdString(peaks::PeaksCutSuffix)});
}

TEST_F(PeakCommandsWindowTest, SplitSeparatesTheOverlappingPairWithMarksAtTheNewCentres)
{
    auto& w = startWithPeaks();
    MarkRegion(1980, 2035);
    w.PeakSep(w.GraphNo());
    ASSERT_EQ(Table().PkCount, 2);
    EXPECT_NEAR(Table().PkRec[0].PosCh, 2000, 1.5);
    EXPECT_NEAR(Table().PkRec[1].PosCh, 2014, 1.5);
    EXPECT_EQ(GrpList[0].Name, peaks::FitGraphName);
    ExpectMarksFollowTable();

    // A region starting at channel 0 is not split.
    const PkBlock kept = Table();
    MarkRegion(0, 100);
    w.PeakSep(w.GraphNo());
    EXPECT_EQ(Table().PkCount, kept.PkCount);
}

TEST_F(PeakCommandsWindowTest, DeleteOneAndAllKeepMarksAlignedAndTheFitGraphFollows)
{
    auto& w = startWithPeaks();
    MarkRegion(0, 100);
    w.FitPeak(w.GraphNo());
    MarkRegion(900, 1500);
    w.FitPeak(w.GraphNo());
    ASSERT_EQ(Centres(), (std::vector<long>{50, 1000, 1400}));

    MarkRegion(1350, 1450);
    w.DelPeakInRegion();
    EXPECT_EQ(Centres(), (std::vector<long>{50, 1000}));
    ExpectMarksFollowTable();
    EXPECT_EQ(PkTable[GrpList[0].DataNo].PkCount, 2);
    EXPECT_LT(GrpSpect[GrpList[0].DataNo].Count[1400], 20);

    // Without a region the peak under the cursor goes.
    ClearAreaCsr(w.intWinNo());
    w.CsrX_Change(1001);
    w.DelPeakInRegion();
    EXPECT_EQ(Centres(), (std::vector<long>{50}));
    ExpectMarksFollowTable();

    w.commands().item(QStringLiteral("mnuPeakAllDelete"))->trigger();
    EXPECT_EQ(Table().PkCount, 0);
    ExpectMarksFollowTable();
    EXPECT_EQ(PkTable[GrpList[0].DataNo].PkCount, 0);
}

TEST_F(PeakCommandsWindowTest, TheExpandedViewFitsAndDeletesInTheOverview)
{
    auto& w = startWithPeaks();
    w.ExpandToggle();
    ASSERT_TRUE(w.Expanded());
    MarkRegion(900, 1500);
    w.FitPeak(w.GraphNo());
    ASSERT_EQ(w.GraphNo(), 1);
    ExpectMarksFollowTable();
    MarkRegion(1350, 1450);
    w.DelPeakInRegion();
    EXPECT_EQ(Centres(), (std::vector<long>{1000}));
    ExpectMarksFollowTable();
    EXPECT_EQ(PkTable[GrpList[0].DataNo].PkCount, 1);
}

// The graph the user chose stays active after a deletion in the overview, even when ticking its neighbour's
// box would have selected the neighbour.
TEST_F(PeakCommandsWindowTest, ExpandedDeletionKeepsTheChosenGraph)
{
    const QString second = QString::fromStdString(WritePeaks("second.xbm"));
    auto& w = startWithPeaks({second});
    w.selectors().cboGrphSel[0]->setListIndex(1);
    testwin::pressKey(w, "tlbrDisplay", "Expand");
    ASSERT_TRUE(w.Expanded());
    MarkRegion(900, 1500);
    w.FitPeak(w.GraphNo());
    ASSERT_EQ(GrpList[0].Name, peaks::FitGraphName);
    ASSERT_EQ(GrpList[w.GraphNo()].Name, "second.xbm");

    testwin::clickBox(w.selectors().chkGrp[1]); // the first file's box off
    ASSERT_EQ(GrpList[1].Visible, BoolFalse);
    MarkRegion(1350, 1450);
    testwin::pressKey(w, "tlbrRoiPeak", "MkDel");
    EXPECT_EQ(GrpList[w.GraphNo()].Name, "second.xbm");
    EXPECT_EQ(Centres(), (std::vector<long>{1000}));
}

// A region search colours the range of every peak it inserted, after the overlap split cleared them.
TEST_F(PeakCommandsWindowTest, RegionSearchColoursEachInsertedPeak)
{
    auto& w = startWithPeaks();
    MarkRegion(1980, 2035);
    testwin::pressKey(w, "tlbrRoiPeak", "MkIns");
    ASSERT_EQ(Table().PkCount, 2) << "the overlapping pair";
    const auto& colours = DrawWins[DataWin(w.intWinNo())].Slot[Slot()].ChColor;
    const int32_t peakColour = files::SysPara.ColorTbl[files::ColorPeakCurve];
    for (int16_t i = 0; i < Table().PkCount; ++i) {
        const PkRec& rec = Table().PkRec[static_cast<size_t>(i)];
        ASSERT_LT(rec.StartCh, rec.EndCh);
        for (int ch = rec.StartCh; ch <= rec.EndCh; ++ch)
            ASSERT_EQ(colours[static_cast<size_t>(ch)], peakColour) << "peak " << i << " channel " << ch;
    }
}

TEST_F(PeakCommandsWindowTest, DeletingOnASecondGraphLeavesAnotherGraphAtEntryZeroAlone)
{
    const QString second = QString::fromStdString(WritePeaks("second.xbm"));
    auto& w = startWithPeaks({second});
    ASSERT_EQ(GrpCount, 2);
    const std::string first = GrpList[0].Name;
    w.Change_cboGrphSel(w.intWinNo(), 1);
    MarkRegion(950, 1050);
    w.InsPeakInRegion();
    MarkRegion(950, 1050);
    w.DelPeakInRegion();
    EXPECT_EQ(Table().PkCount, 0);
    EXPECT_EQ(GrpList[0].Name, first);
    EXPECT_EQ(GrpCount, 2);
}

TEST_F(PeakCommandsWindowTest, AFullTableRefusesEachFoundPeakWithTheMessage)
{
    auto& w = startWithPeaks();
    PkBlock& table = PkTable[Slot()];
    table.PkCount = MaxPeaks;
    for (int i = 0; i < MaxPeaks; ++i)
        table.PkRec[static_cast<size_t>(i)].PosCh = 3000 + i;
    const size_t before = dialogs.boxes().size();
    MarkRegion(950, 1050);
    w.InsPeakInRegion();
    EXPECT_EQ(NewBoxes(before), QStringList{QString::fromStdString(mainwin::MsgPeakRefused)});
    EXPECT_EQ(Table().PkCount, MaxPeaks);
}

// The peak-count field beside the readouts shows the active graph's peak count after every command that
// changes a peak table and every change of the active graph.
TEST_F(PeakCommandsWindowTest, ThePeakCountFieldFollowsTheCommandsAndTheActiveGraph)
{
    auto& w = startWithPeaks({QString::fromStdString(testwin::writeSpectrum("b.xbm"))});
    w.show();
    const platform::TextBox* field = w.cursor().itxtNoPeak;
    const QWidget* frame = w.cursor().fraCursor;
    EXPECT_TRUE(field->isVisibleTo(&w));
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_TRUE(frame->rect().contains(field->geometry())) << "inside the readouts' frame";
    EXPECT_TRUE(frame->rect().contains(w.cursor().lblNoPeak->geometry()));
    EXPECT_TRUE(w.centralWidget()->rect().contains(frame->geometry()));
    EXPECT_LT(field->fontMetrics().horizontalAdvance(QStringLiteral("100")), field->contentsRect().width());
    const auto shown = [field] { return field->text(); };
    const auto select = [&w](int16_t entry) { testinput::pick(w.selectors().cboGrphSel[0], entry); };
    ASSERT_EQ(GrpList[1].Name, "b.xbm");
    EXPECT_EQ(shown(), "0");

    select(0);
    MarkRegion(950, 1050);
    testwin::pressKey(w, "tlbrRoiPeak", "MkIns");
    EXPECT_EQ(shown(), "1");
    testwin::clickBox(w.cursor().chkArea); // the fit takes the marked region, not the whole spectrum
    MarkRegion(1350, 1450);
    testwin::pressKey(w, "tlbrRoiPeak", "Fit"); // searches the region first
    ASSERT_EQ(GrpList[0].Name, peaks::FitGraphName);
    ASSERT_EQ(w.GraphNo(), 1);
    EXPECT_EQ(shown(), "2");

    select(2); // b.xbm
    EXPECT_EQ(shown(), "0");
    select(1);
    EXPECT_EQ(shown(), "2");

    testwin::pressKey(w, "tlbrOperation", "AutoFit");
    const int16_t fitted = PkTable[Slot()].PkCount;
    ASSERT_GT(fitted, 0);
    EXPECT_EQ(shown(), QString::number(fitted));

    dialogs.answer(platform::MsgAnswer::Yes); // "Clear All Data"
    for (int i = 0; i < GrpCount; ++i)
        dialogs.answer(platform::MsgAnswer::Yes); // every graph not saved may go
    testwin::pressKey(w, "tlbrOperation", "DelAll");
    ASSERT_EQ(GrpCount, 2) << "the opened files read again";
    EXPECT_EQ(shown(), QString::number(Table().PkCount));
    EXPECT_EQ(shown(), "0");
}

TEST_F(PeakCommandsWindowTest, JumpMovesTheCursorFromPeakToPeak)
{
    auto& w = startWithPeaks();
    MarkRegion(900, 1500);
    w.InsPeakInRegion();
    w.CsrX_Change(500);
    w.JumpPeak(1);
    EXPECT_EQ(std::lround(w.Value_inumCursorCh()), 1000);
    w.JumpPeak(1);
    EXPECT_EQ(std::lround(w.Value_inumCursorCh()), 1400);
    w.JumpPeak(0);
    EXPECT_EQ(std::lround(w.Value_inumCursorCh()), 1000);
}

// Not a check: marks a region, fits its peaks and deletes one, for screenshots
// (run with --gtest_also_run_disabled_tests; KORVANE_SHOT_STEP 1 stops after the fit).
TEST_F(PeakCommandsWindowTest, DISABLED_ShowPeakCommands)
{
    auto& w = startWithPeaks();
    w.show();
    w.CsrX_Change(1200);
    MarkRegion(900, 1500);
    w.FitPeak(w.GraphNo());
    if (qEnvironmentVariableIntValue("KORVANE_SHOT_STEP") != 1) {
        MarkRegion(1350, 1450);
        w.DelPeakInRegion();
    }
    MarkRegion(900, 1500);
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 8000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace
