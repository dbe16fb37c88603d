// The cursor readouts and the windows' count boxes never show a channel the active graph does not have, nor
// a value of a graph that is gone: checked while a command's question is up, after "Fit", after "Clear All
// Data", a failed Open, a deletion and the graph arithmetic, when a window is shown again and at the start of a
// calibration; a click into an empty one leaves it empty.
#include "MainWindowFixture.h"

#include "calib/frmAtom.h"
#include "calib/frmDialogCalibC.h"
#include "mainwin/CursorTools.h"
#include "mainwin/frmGrpCalc.h"
#include "mainwin/frmSelGraph.h"
#include "platform/Buttons.h"
#include "peaks/PeakOpe.h"
#include "platform/NumberBox.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>

#include <functional>
#include <vector>

namespace {

using namespace store;
using namespace testwin;

// What the channel and keV readouts and the count box of window 0 show.
struct Readouts {
    QString channel;
    QString keV;
    QString count;
    bool operator==(const Readouts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Readouts& r)
{
    return out << "Ch '" << r.channel.toStdString() << "', keV '" << r.keV.toStdString() << "', Count '"
               << r.count.toStdString() << "'";
}

Readouts Shown(const mainwin::frmKorvane& w)
{
    return {w.cursor().inumCursorDisp[0]->text(), w.cursor().inumCursorDisp[1]->text(),
            w.windows().inumCursorCnt[0]->text()};
}

// The readouts as they are at the moment each message box is shown.
class ReadoutsAtEachBox : public ScriptedDialogs {
public:
    explicit ReadoutsAtEachBox(const mainwin::frmKorvane& w) : window_(w) {}

    platform::MsgAnswer messageBox(const platform::MessageBoxShown& box) override
    {
        seen.push_back(Shown(window_));
        return ScriptedDialogs::messageBox(box);
    }

    std::vector<Readouts> seen;

private:
    const mainwin::frmKorvane& window_;
};

class ReadoutsWindowTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        if (calib::frmDialogCalibC::IsLoaded())
            calib::frmDialogCalibC::Unload();
        calib::frmAtom::Default().hide();
    }

    // A channel typed into the cursor box and taken with Enter.
    void TypeCursor(int channel)
    {
        platform::NumberBox* box = window->cursor().inumCursorCh;
        testinput::showActive(*window);
        testinput::click(box);
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(box, &selectAll);
        testinput::type(box, QString::number(channel));
        testinput::key(box, Qt::Key_Return, QStringLiteral("\r"));
    }
};

// A 4096-channel graph with the cursor at channel 1000 (E = 0.1 + 0.03 x at the shown channel x = 1001) and a
// peak at a flat stretch, whose refit fails. "Fit" with "AREA SET" off marks the whole spectrum up to the X
// range's end, 4096, or 8192 once a longer spectrum was opened: while the question about the failed peak is
// up and after the command, the readouts still show the cursor.
TEST_F(ReadoutsWindowTest, FitAndItsRefitQuestionLeaveTheReadoutsOnTheCursor)
{
    const std::string shortPath = writeSpectrum("short.xbm");
    const std::string longPath = writeShapedSpectrum("long.xbm", [](int) { return 20.0; });
    const Readouts atCursor{QStringLiteral("1001"), QStringLiteral("30.130"), QStringLiteral("5000")};
    for (const auto& [opened, channelLimit] : {std::pair{qpaths({shortPath}), 4096},
                                               std::pair{qpaths({longPath, shortPath}), 8192}}) {
        SCOPED_TRACE(channelLimit);
        window.reset(); // the window of the case before gives up its place first
        auto& w = startShownWith(shortPath);
        open(opened);
        ASSERT_EQ(mainwin::MaxChNum, channelLimit);
        const int16_t slot = w.intDataNo();
        ASSERT_EQ(GrpSpect[slot].ChCount, 4096);
        TypeCursor(1000);
        ASSERT_EQ(Shown(w), atCursor);

        PkRec peak{};
        peak.PosCh = 2500;
        peak.HalfWidth = 5;
        peak.Height = 1000;
        peak.StartCh = 2480;
        peak.EndCh = 2520;
        ASSERT_EQ(peaks::PkInsert(w.intWinNo(), w.GraphNo(), peak), 0);
        ReadoutsAtEachBox probe(w);
        probe.answer(platform::MsgAnswer::No);
        pressKey(w, "tlbrRoiPeak", "Fit");
        ASSERT_EQ(boxTexts(probe), QStringList{"1 peaks could not be refitted: delete them?"});
        EXPECT_EQ(probe.seen.at(0), atCursor) << "while the question is up";
        EXPECT_EQ(Shown(w), atCursor) << "after the command";
    }
}

// With an 8192-channel spectrum listed the cursor reaches channel 8191; on a 4096-channel graph a cursor past
// its end shows nothing, and the longer graph picked again shows its values there.
TEST_F(ReadoutsWindowTest, ACursorPastTheActiveGraphsEndShowsNoReadout)
{
    const std::string shortPath = writeSpectrum("short.xbm");
    const std::string longPath = writeShapedSpectrum("long.xbm", [](int ch) { return ch == 6000 ? 77.0 : 20.0; });
    auto& w = startShownWith(shortPath);
    open(qpaths({longPath, shortPath}));
    ASSERT_EQ(GrpSpect[w.intDataNo()].ChCount, 4096);
    for (const int channel : {4096, 6000, 8191}) {
        TypeCursor(channel);
        ASSERT_EQ(w.cursor().inumCursorCh->value(), channel);
        EXPECT_EQ(Shown(w), Readouts{}) << channel;
    }
    TypeCursor(4095);
    EXPECT_EQ(Shown(w), (Readouts{QStringLiteral("4096"), QStringLiteral("122.980"), QStringLiteral("5")}));

    TypeCursor(6000);
    int16_t longEntry = 0;
    while (GrpList[longEntry].Name != "long.xbm")
        ++longEntry;
    testinput::pick(w.selectors().cboGrphSel[0], longEntry);
    ASSERT_EQ(GrpSpect[w.intDataNo()].ChCount, 8192);
    EXPECT_EQ(Shown(w), (Readouts{QStringLiteral("6001"), QStringLiteral("180.130"), QStringLiteral("77")}));
}

// A spectrum, its smoothed graph in window 1 beside it, the cursor on the peak; "Clear All Data" lists the
// spectrum alone again, in window 0: window 1, left with no graph selected, shows no count.
TEST_F(ReadoutsWindowTest, ClearAllDataEmptiesTheCountOfAWindowLeftWithoutAGraph)
{
    auto& w = startShownWith(writeSpectrum("run.xbm"));
    pressKey(w, "tlbrOperation", "Smooth");
    clickBox(w.modes().chkWinStyle); // pile up: window 1 shows the first graph after entry 0
    ASSERT_EQ(w.windows().chkFilePile[1]->value(), 1);
    ASSERT_EQ(GrpCount, 2);
    TypeCursor(1000);
    ASSERT_FALSE(w.windows().inumCursorCnt[1]->text().isEmpty());

    dialogs.answer(platform::MsgAnswer::Yes);
    pressKey(w, "tlbrOperation", "DelAll");
    ASSERT_EQ(boxTexts(dialogs).last(), QStringLiteral("Clear All Data"));
    ASSERT_EQ(GrpCount, 1);
    ASSERT_EQ(GrpList[0].Name, "run.xbm");
    EXPECT_EQ(w.windows().inumCursorCnt[1]->text(), QString()) << "no graph in window 1";
    EXPECT_EQ(Shown(w), (Readouts{QStringLiteral("1001"), QStringLiteral("30.130"), QStringLiteral("5000")}))
        << "window 0 shows the spectrum read again";

    // Expanded, window 1 shows window 0's graph: its count is that graph's.
    clickBox(w.modes().chkWinStyle);
    ASSERT_EQ(w.modes().chkWinStyle->value(), 0);
    pressKey(w, "tlbrDisplay", "Expand");
    ASSERT_TRUE(w.Expanded());
    TypeCursor(1000);
    EXPECT_EQ(w.windows().inumCursorCnt[1]->text(), QStringLiteral("5000"));
}

// A window hidden keeps its count box as it was; shown again, by pile up or by the expanded view, it shows the
// count at the cursor's channel in the graph it shows, and nothing when "Clear All Data" left it without one.
TEST_F(ReadoutsWindowTest, AWindowShownAgainShowsTheCountAtTheCursorOrNone)
{
    auto& w = startShownWith(writeSpectrum("run.xbm"));
    pressKey(w, "tlbrOperation", "Smooth");
    ASSERT_EQ(GrpCount, 2);
    const auto countIn = [&w](int16_t win, int channel) {
        const int entry = w.selectors().cboGrphSel[w.Expanded() ? 0 : win]->listIndex();
        return QString::number(GrpSpect[GrpList[entry].DataNo].Count[channel]);
    };
    QWidget* pileUp = w.modes().chkWinStyle;
    clickBox(pileUp);
    TypeCursor(1000);
    ASSERT_EQ(w.windows().inumCursorCnt[1]->text(), countIn(1, 1000));

    clickBox(pileUp); // window 1 hidden while the cursor moves
    TypeCursor(2000);
    ASSERT_NE(countIn(1, 2000), countIn(1, 1000));
    clickBox(pileUp);
    EXPECT_EQ(w.windows().inumCursorCnt[1]->text(), countIn(1, 2000)) << "pile up";

    clickBox(pileUp);
    TypeCursor(1000);
    pressKey(w, "tlbrDisplay", "Expand");
    ASSERT_TRUE(w.Expanded());
    EXPECT_EQ(w.windows().inumCursorCnt[1]->text(), countIn(1, 1000)) << "expanded: window 0's graph";
    pressKey(w, "tlbrDisplay", "Expand");

    dialogs.answer(platform::MsgAnswer::Yes);
    pressKey(w, "tlbrOperation", "DelAll");
    ASSERT_EQ(boxTexts(dialogs).last(), QStringLiteral("Clear All Data"));
    ASSERT_EQ(GrpCount, 1);
    clickBox(pileUp);
    ASSERT_EQ(w.windows().chkFilePile[1]->value(), 1);
    EXPECT_EQ(w.windows().inumCursorCnt[1]->text(), QString()) << "no graph left for window 1";
}

// Two graphs piled up, every readout and both counts showing the cursor's channel; then a command that changes
// the graphs: an Open whose file fails, or both graphs cut from the graph-selection list, leave no graph, so
// nothing is shown anywhere; the graph arithmetic's default (G1 x 0) zeroes the graph of window 0, whose count
// follows while the rest stays.
TEST_F(ReadoutsWindowTest, AFailedOpenACutAndTheGraphArithmeticLeaveTheBoxesOnWhatIsShown)
{
    const QStringList graphs = qpaths({writeSpectrum("a.xbm"), writeSpectrum("b.xbm")});
    const std::string broken = writeBroken("broken.xbm");
    const auto nothingShown = [](const QStringList&) { return QStringList(7, QString()); };
    const auto allBoxes = [](const mainwin::frmKorvane& w) {
        QStringList texts; // the five readouts, then the count boxes of windows 0 and 1
        for (const platform::NumberBox* readout : w.cursor().inumCursorDisp)
            texts << readout->text();
        for (const platform::NumberBox* count : w.windows().inumCursorCnt)
            texts << count->text();
        return texts;
    };
    constexpr int CountOfWindow0 = 5;
    const struct {
        const char* command;
        std::function<void(mainwin::frmKorvane&)> run;
        std::function<QStringList(QStringList)> shownAfter; // from what was shown before
    } cases[] = {
        {"failed Open",
         [&](mainwin::frmKorvane& w) {
             dialogs.chooseFiles(qpaths({broken}));
             pressKey(w, "tlbrFile", "LoadData");
             ASSERT_EQ(GrpCount, 0);
         },
         nothingShown},
        {"both graphs cut",
         [](mainwin::frmKorvane& w) {
             testinput::click(w.commands().cmdMnSelGrp);
             QTableWidget* rows = w.selGraph().sprGraphSel->table();
             for (int cut = 0; cut < 2; ++cut) {
                 const QRect firstRow = rows->visualItemRect(rows->item(0, mainwin::SelColFileName - 1));
                 testinput::click(rows->viewport(), firstRow.center());
                 testinput::click(w.selGraph().cmdCut);
             }
             ASSERT_EQ(GrpCount, 0);
         },
         nothingShown},
        {"graph arithmetic",
         [&](mainwin::frmKorvane& w) {
             dialogs.onDialog([](QDialog& d) {
                 auto& arithmetic = static_cast<mainwin::frmGrpCalc&>(d);
                 testinput::click(arithmetic.cmdCalc);
                 testinput::click(arithmetic.cmdOK);
             });
             pressKey(w, "tlbrCalc", "CalcSpect");
             ASSERT_EQ(GrpSpect[0].Count[1000], 0);
         },
         [](QStringList before) {
             before[CountOfWindow0] = QStringLiteral("0");
             return before;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        window.reset();
        auto& w = start();
        open(graphs);
        clickBox(w.modes().chkWinStyle); // pile up: b in window 1
        testinput::pick(w.selectors().cboGrphSel[0], 0);
        ASSERT_EQ(GrpList[0].DataNo, 0) << "a in window 0, in the slot the arithmetic writes";
        TypeCursor(1000);
        const QStringList before = allBoxes(w);
        ASSERT_EQ(before.mid(CountOfWindow0), (QStringList{"5000", "5000"}));
        ASSERT_FALSE(before[1].isEmpty());
        c.run(w);
        EXPECT_EQ(allBoxes(w), c.shownAfter(before));
    }
}

// A click into an empty readout or count box and a click away leave it empty: the boxes take no focus, whose
// leaving would write a number into them.
TEST_F(ReadoutsWindowTest, AClickIntoAnEmptyReadoutAndAwayLeavesItEmpty)
{
    auto& w = start();
    testinput::showActive(w);
    std::vector<platform::NumberBox*> boxes(w.cursor().inumCursorDisp.begin(), w.cursor().inumCursorDisp.end());
    boxes.push_back(w.windows().inumCursorCnt[0]);
    for (platform::NumberBox* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_TRUE(box->isVisibleTo(&w));
        ASSERT_EQ(box->text(), QString());
        testinput::click(box);
        testinput::click(w.cursor().inumCursorCh);
        ASSERT_TRUE(w.cursor().inumCursorCh->hasFocus());
        EXPECT_EQ(box->text(), QString());
    }
}

// A calibration started from a graph whose own calibration the readouts used: the list is emptied, so the
// readouts and the count box show nothing.
TEST_F(ReadoutsWindowTest, ACalibrationStartWithoutAGraphShowsEmptyReadouts)
{
    SpectrumSpec steep;
    steep.calA = 0.06;
    steep.calB = 0.18; // 180.060 keV at the shown channel 1000
    auto& w = startShownWith(writeSpectrum("steep.xbm", steep));
    ASSERT_EQ(UseFileCal, 1);
    TypeCursor(999);
    ASSERT_EQ(Shown(w).keV, QStringLiteral("180.060"));

    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    ASSERT_EQ(GrpCount, 0);
    ASSERT_TRUE(calib::frmDialogCalibC::IsLoaded());
    EXPECT_EQ(Shown(w), Readouts{}) << "no graph listed";
    EXPECT_TRUE(w.cursor().inumCursorDisp[3]->text().isEmpty());
}

} // namespace
