#include "MainWindowFixture.h"

#include "files/FileIo.h"
#include "files/SpectrumFormats.h"
#include "files/frmProperty.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/UserInput.h"
#include "store/DrawSpect.h"

#include <QAction>
#include <QLabel>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace store;
using namespace testwin;
using platform::MsgAnswer;

class OpenWindowTest : public MainWindowTest {};
class GraphListWindowTest : public MainWindowTest {};
class SaveWindowTest : public MainWindowTest {};
class SelectionWindowTest : public MainWindowTest {};

// Visible and ticked state of the ten boxes of a window, as "v1" (visible, ticked), "v0", or "-" hidden.
QStringList boxStates(const mainwin::frmKorvane& w, int16_t win)
{
    QStringList states;
    for (int16_t i = 0; i < MaxGraphs; ++i) {
        const platform::CheckBox* box = w.selectors().chkGrp[win * MaxGraphs + i];
        states << (box->isVisibleTo(&w) ? QStringLiteral("v%1").arg(box->value()) : QStringLiteral("-"));
    }
    return states;
}

TEST_F(OpenWindowTest, ReadsEachFileToTheNextEntryAndGivesABrokenOnesSlotBack)
{
    const std::string a = writeSpectrum("a.xbm", {.peakCh = 100, .height = 700, .twoTheta = 4.5});
    const std::string broken = writeBroken("broken.xbm");
    const std::string b = writeSpectrum("b.xbm", {.channels = 2048, .peakCh = 200, .height = 2500,
                                                  .twoTheta = 6.123456, .calA = 0.25, .calB = 0.05});
    auto& w = start();
    open(qpaths({a, broken, b}));

    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs()[0].filter, QString::fromStdString(files::SpectrumOpenFilter()));
    EXPECT_TRUE(dialogs.fileDialogs()[0].multiSelect);
    EXPECT_EQ(boxTexts(dialogs), QStringList{"Open Error"});

    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(GrpList[0].Name, "a.xbm");
    EXPECT_EQ(GrpList[0].DataNo, 0);
    EXPECT_EQ(GrpList[1].Name, "b.xbm");
    EXPECT_EQ(GrpList[1].DataNo, 1) << "the broken file's slot went back";
    EXPECT_EQ(GrpList[2].State, 0);
    EXPECT_EQ(DataSlotUsed[1], BoolTrue);
    EXPECT_EQ(DataSlotUsed[2], BoolFalse);
    EXPECT_EQ(GrpSpect[1].ChCount, 2048);
    EXPECT_EQ(GrpSpect[1].Count[200], 2500);
    EXPECT_EQ(GrpList[1].Color, files::SysPara.ColorTbl[1]);

    EXPECT_EQ(comboItems(*w.selectors().cboGrphSel[0]).mid(0, 3), (QStringList{"1 a.xbm", "2 b.xbm", "3 "}));
    EXPECT_EQ(comboItems(*w.selectors().cboGrphSel[1]).mid(0, 2), (QStringList{"1 a.xbm", "2 b.xbm"}));
    EXPECT_EQ(boxStates(w, 0).mid(0, 3), (QStringList{"v1", "v1", "-"}));
    EXPECT_EQ(boxStates(w, 1).mid(0, 3), (QStringList{"v0", "v0", "-"}));

    // The last file read is the active graph, with its own calibration line.
    EXPECT_EQ(w.selectors().intGraphNo(), 1);
    EXPECT_EQ(w.intDataNo(), 1);
    EXPECT_EQ(w.selectors().cboGrphSel[0]->listIndex(), 1);
    EXPECT_EQ(w.windowTitle(), "Zetrik (Data Analyze) --- b.xbm");
    EXPECT_EQ(w.graphs().mnuCloseGraph->text(), "Close Graph(b.xbm)");
    EXPECT_EQ(w.calibration().txt2Theta[1]->text(), "6.12346");
    EXPECT_EQ(w.calibration().lblEGC[1]->text(), "0.000000Ch^2+0.050000Ch+0.250000");
    EXPECT_TRUE(w.calibration().optEGC[1]->value());
    EXPECT_EQ(UseFileCal, 1);
    EXPECT_EQ(w.selectors().chkGrp[1]->font().bold(), true) << "the selected graph's box";
    EXPECT_EQ(w.selectors().chkGrp[0]->font().bold(), false);

    // Both graphs are drawn in window 0; window 1 stays hidden.
    EXPECT_EQ(DrawWins[0].Slot[0].GrpShown, BoolTrue);
    EXPECT_EQ(DrawWins[0].Slot[1].GrpShown, BoolTrue);
    EXPECT_EQ(DrawWins[0].Slot[1].GrpData[200], 2500);
    EXPECT_EQ(w.windows().chkFilePile[1]->value(), 0);
    EXPECT_EQ(w.scales().itxtScaleY->text(), "3K") << "the automatic scale above the largest count of b";

    EXPECT_EQ(window->LoadFileName(), (std::vector<std::string>{a, broken, b}));
    EXPECT_EQ(window->LastFolder(), folder("data") + "/");
}

TEST_F(OpenWindowTest, EachFileIsReadFromItsOwnFolder)
{
    // The same name in two folders: each path is read as chosen, not joined to the first one's folder.
    const std::string first = writeSpectrum("run.xbm", {.peakCh = 100, .height = 700}, "day1");
    const std::string second = writeSpectrum("run.xbm", {.peakCh = 300, .height = 900}, "day2");
    start();
    open(qpaths({first, second}));
    ASSERT_EQ(GrpCount, 2);
    EXPECT_EQ(GrpSpect[GrpList[0].DataNo].Count[100], 700);
    EXPECT_EQ(GrpSpect[GrpList[1].DataNo].Count[300], 900);
    EXPECT_EQ(window->LastFolder(), folder("day2") + "/") << "the folder of the file read last";
}

TEST_F(OpenWindowTest, OpenReplacesTheListAndEmptiesThePeakTables)
{
    const std::string a = writeSpectrum("a.xbm");
    const std::string b = writeSpectrum("b.xbm", {.peakCh = 3000});
    start();
    open(qpaths({a, b}));
    PkTable[0].PkCount = 3;
    PkTable[1].PkCount = 2;

    open(qpaths({b}));
    EXPECT_EQ(GrpCount, 1);
    EXPECT_EQ(GrpList[0].Name, "b.xbm");
    EXPECT_EQ(GrpList[0].DataNo, 0);
    EXPECT_EQ(GrpList[1].State, 0);
    EXPECT_EQ(GrpList[1].Name, "");
    EXPECT_EQ(DataSlotUsed[1], BoolFalse);
    EXPECT_EQ(PkTable[0].PkCount, 0);
    EXPECT_EQ(PkTable[1].PkCount, 0);
}

// The unsaved-data question comes first, but the graphs go only once a file is chosen.
TEST_F(OpenWindowTest, CancelledDialogKeepsEveryGraphAlsoAfterYesToTheQuestion)
{
    const std::string b = writeShapedSpectrum(
        "b.xbm", [](int ch) { return 100 + 800 * std::exp(-4 * std::log(2.0) * (ch - 1000) * (ch - 1000) / 196.0); });
    auto& w = start();
    open(qpaths({writeSpectrum("a.xbm"), b}));
    w.SetAreaCsr(0, 1, 0, 950);
    w.SetAreaCsr(0, 1, 1, 1050);
    w.Change_cboGrphSel(0, 1);
    w.commands().toolbar(QStringLiteral("tlbrRoiPeak"))->button(QStringLiteral("MkIns"))->trigger();
    ASSERT_EQ(PkTable[1].PkCount, 1);
    ASSERT_EQ(GrpList[1].State, 2) << "the found peak is not saved";
    const QString title = w.windowTitle();

    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::Yes}) {
        dialogs.answer(answer);
        dialogs.cancelFileDialog();
        w.graphs().mnuLoad->trigger();
        EXPECT_EQ(GrpCount, 2);
        EXPECT_EQ(GrpList[0].Name, "a.xbm");
        EXPECT_EQ(GrpList[1].Name, "b.xbm");
        EXPECT_EQ(GrpList[1].State, 2) << "still not saved: the next command asks again";
        EXPECT_EQ(PkTable[1].PkCount, 1);
        EXPECT_EQ(DataSlotUsed[1], BoolTrue);
        EXPECT_EQ(w.windowTitle(), title);
    }
    EXPECT_EQ(boxTexts(dialogs), QStringList(2, QStringLiteral("File No Save.  Grp=2 (Do you Cansel?)")));
    EXPECT_EQ(dialogs.fileDialogs().size(), 3u) << "the question comes before the dialog";

    // A chosen file replaces the list.
    dialogs.answer(MsgAnswer::Yes);
    open(qpaths({writeSpectrum("c.xbm")}));
    EXPECT_EQ(GrpCount, 1);
    EXPECT_EQ(GrpList[0].Name, "c.xbm");
    EXPECT_EQ(PkTable[1].PkCount, 0);
}

TEST_F(OpenWindowTest, MoreThanTenNamesReadTheFirstTenAndSaySo)
{
    QStringList names;
    for (int i = 1; i <= 11; ++i)
        names << QString::fromStdString(writeSpectrum("s" + std::to_string(i) + ".xbm", {.peakCh = int16_t(i)}));
    start();
    open(names);
    EXPECT_EQ(boxTexts(dialogs), QStringList{"Too many files: only the first 10 are read."});
    EXPECT_EQ(GrpCount, 10);
    EXPECT_EQ(GrpList[9].Name, "s10.xbm");
    EXPECT_EQ(window->LoadFileName().size(), 10u);
}

TEST_F(OpenWindowTest, FailedReadListsNothingAndLeavesTheTitleAsItWas)
{
    const auto NoReader = [](const std::string& ext, const std::string& file) {
        return QString::fromStdString("Not opened: no file type is read with the extension \"" + ext + "\" (" +
                                      folder("data") + "/" + file + ").");
    };
    struct Case {
        std::string file;
        QStringList messages;
    };
    const Case cases[] = {
        {"broken.xbm", {"Open Error"}},
        {"run.csv", {NoReader("csv", "run.csv")}},
        {"run.gsa", {NoReader("gsa", "run.gsa")}},
        {"noext", {NoReader("", "noext")}},
    };
    auto& w = start();
    for (const Case& c : cases) {
        const qsizetype shownBefore = boxTexts(dialogs).size();
        open(qpaths({writeBroken(c.file)}));
        EXPECT_EQ(w.windowTitle(), "Zetrik (Data Analyze) --- ") << c.file;
        EXPECT_EQ(boxTexts(dialogs).mid(shownBefore), c.messages) << c.file;
        EXPECT_EQ(GrpCount, 0) << c.file;
        EXPECT_EQ(GrpList[0].State, 0) << c.file;
        EXPECT_EQ(DataSlotUsed[0], BoolFalse) << c.file;
    }

    // A further file that cannot be read, added to an opened one, leaves that one's name in the title.
    open(qpaths({writeSpectrum("a.xbm")}));
    dialogs.chooseFiles(qpaths({writeBroken("broken.xbm")}));
    w.FileLoad();
    EXPECT_EQ(GrpCount, 1);
    EXPECT_EQ(w.windowTitle(), "Zetrik (Data Analyze) --- a.xbm");
}

TEST_F(OpenWindowTest, DeclinedUnsavedQuestionStopsOpenAndClearAllData)
{
    startWith({"a.xbm"});
    GrpList[0].State = 2;
    dialogs.answer(MsgAnswer::No);
    window->LoadData();
    EXPECT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(GrpCount, 1);
    EXPECT_EQ(GrpList[0].Name, "a.xbm");
    EXPECT_EQ(DataSlotUsed[0], BoolTrue);

    // Clear All Data stops at the same question.
    dialogs.answer(MsgAnswer::No);
    window->ClearAllData();
    EXPECT_EQ(GrpCount, 1);
    EXPECT_EQ(GrpList[0].State, 2);
    EXPECT_EQ(DataSlotUsed[0], BoolTrue);
}

TEST_F(OpenWindowTest, ClearAllDataReadsTheLastOpenedFilesAgain)
{
    const std::string a = writeSpectrum("a.xbm");
    const std::string b = writeSpectrum("b.xbm");
    start();
    open(qpaths({a, b}));
    ASSERT_NE(window->InsertGraph(), -1);
    window->SetGraph(0, 0, 2, "Smooth");
    PkTable[0].PkCount = 4;
    ASSERT_EQ(GrpCount, 3);

    window->ClearAllData();
    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(GrpList[0].Name, "a.xbm");
    EXPECT_EQ(GrpList[1].Name, "b.xbm");
    EXPECT_EQ(GrpList[2].State, 0);
    EXPECT_EQ(PkTable[0].PkCount, 0);
    EXPECT_EQ(dialogs.fileDialogs().size(), 1u) << "no dialog: the names are kept";
}

TEST_F(GraphListWindowTest, InsertGraphMovesTheListAndRegistersAtTheFront)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    ASSERT_EQ(window->InsertGraph(), 2);
    EXPECT_EQ(GrpCount, 3);
    EXPECT_EQ(GrpList[0].State, 0);
    EXPECT_EQ(GrpList[1].Name, "a.xbm");
    EXPECT_EQ(GrpList[1].DataNo, 0);
    EXPECT_EQ(GrpList[2].DataNo, 1);

    GrpSpect[2] = GrpSpect[0];
    window->SetGraph(0, 0, 2, "Smooth");
    EXPECT_EQ(GrpList[0].Name, "Smooth");
    EXPECT_EQ(GrpList[0].Color, files::SysPara.ColorTbl[2]) << "the colour of its own slot";
    EXPECT_EQ(comboItems(*w.selectors().cboGrphSel[0]).mid(0, 4), (QStringList{"1 Smooth", "2 a.xbm", "3 b.xbm", "4 "}));
    EXPECT_EQ(boxStates(w, 0).mid(0, 4), (QStringList{"v1", "v1", "v1", "-"}));
    EXPECT_EQ(DrawWins[0].Slot[2].GrpShown, BoolTrue);

    // SetGraph without a name keeps the entry's name.
    ASSERT_EQ(window->InsertGraph(), 3);
    window->SetGraph(0, 0, 3, "");
    EXPECT_EQ(GrpList[0].Name, "Smooth");
}

TEST_F(GraphListWindowTest, InsertGraphRefusesAnEmptyOrFullList)
{
    start();
    EXPECT_EQ(window->InsertGraph(), -1);
    EXPECT_EQ(boxTexts(dialogs), QStringList{"ShiftGraph: Data Notting!"});

    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QString::fromStdString(writeSpectrum("s" + std::to_string(i) + ".xbm"));
    open(names);
    ASSERT_EQ(GrpCount, 10);
    EXPECT_EQ(window->InsertGraph(), -1);
    EXPECT_EQ(boxTexts(dialogs).last(), "ShiftGraph: List Over!");
    EXPECT_EQ(GrpList[0].Name, "s0.xbm");
    EXPECT_EQ(GrpCount, 10);
}

TEST_F(GraphListWindowTest, DeleteFreesTheSlotAndMovesTheLaterGraphsDown)
{
    auto& w = startWith({"a.xbm", "b.xbm", "c.xbm"});
    PkTable[1].PkCount = 5;

    window->DeleteGraph(1);
    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(GrpList[0].Name, "a.xbm");
    EXPECT_EQ(GrpList[1].Name, "c.xbm");
    EXPECT_EQ(GrpList[1].DataNo, 2);
    EXPECT_EQ(GrpList[2].State, 0);
    EXPECT_EQ(GrpList[2].Name, "");
    EXPECT_EQ(DataSlotUsed[1], BoolFalse);
    EXPECT_EQ(PkTable[1].PkCount, 0);
    EXPECT_EQ(GrpSpect[1].Count[1000], 0);
    EXPECT_EQ(DrawWins[0].Slot[1].GrpShown, BoolFalse);
    EXPECT_EQ(boxStates(w, 0).mid(0, 3), (QStringList{"v1", "v1", "-"}));
    EXPECT_EQ(comboItems(*w.selectors().cboGrphSel[0]).mid(0, 3), (QStringList{"1 a.xbm", "2 c.xbm", "3 "}));
    // The active graph stays on a listed entry.
    EXPECT_EQ(w.selectors().intGraphNo(), 1);
    EXPECT_EQ(w.windowTitle(), "Zetrik (Data Analyze) --- c.xbm");

    const std::string d = writeSpectrum("d.xbm");
    ASSERT_EQ(window->ReadGraph(0, 2, d), files::FileDone);
    EXPECT_EQ(GrpList[2].DataNo, 1) << "the lowest free slot";
}

TEST_F(GraphListWindowTest, DeleteAndClearLeaveUnlistedEntriesAlone)
{
    startWith({"a.xbm", "b.xbm"});
    for (int16_t entry : {2, 5, 9, -1, 10})
        window->DeleteGraph(entry);
    EXPECT_EQ(window->ClearGrp(5), BoolTrue);
    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(DataSlotUsed[0], BoolTrue);
    EXPECT_EQ(GrpList[1].Name, "b.xbm");
    EXPECT_EQ(GrpSpect[0].Count[1000], 5000);

    window->mnuCloseGraph_Click(); // the active graph, b
    EXPECT_EQ(GrpCount, 1);
    EXPECT_EQ(GrpList[0].Name, "a.xbm");
    window->mnuCloseGraph_Click();
    EXPECT_EQ(GrpCount, 0);
    EXPECT_EQ(window->windowTitle(), "Zetrik (Data Analyze) --- ");
    window->DeleteGraph(0);
    EXPECT_EQ(GrpCount, 0);
}

TEST_F(GraphListWindowTest, ClearAllGrpFreesEveryEntryAndKeepsTheirNamesListed)
{
    auto& w = startWith({"a.xbm", "b.xbm", "c.xbm"});
    EXPECT_EQ(window->ClearAllGrp(), BoolTrue);
    EXPECT_EQ(GrpCount, 0);
    for (int16_t s = 0; s < 3; ++s) {
        EXPECT_EQ(DataSlotUsed[s], BoolFalse);
        EXPECT_EQ(GrpList[s].State, 0);
    }
    EXPECT_EQ(comboItems(*w.selectors().cboGrphSel[0]).mid(0, 3), (QStringList{"1 a.xbm", "2 b.xbm", "3 c.xbm"}));
    EXPECT_EQ(boxStates(w, 0).mid(0, 3), (QStringList{"-", "-", "-"}));

    open(QStringList{QString::fromStdString(window->LoadFileName().front())});
    GrpList[0].State = 2;
    dialogs.answer(MsgAnswer::No);
    EXPECT_EQ(window->ClearAllGrp(), BoolFalse);
    EXPECT_EQ(GrpCount, 1);
}

TEST_F(GraphListWindowTest, ChannelLimitGrowsWithTheGraphsAndNeverShrinks)
{
    const std::string wide = writeSpectrum("wide.xbm", {.channels = 8192, .peakCh = 8000});
    start();
    open(qpaths({wide}));
    EXPECT_EQ(mainwin::MaxChNum, 8192);
    window->DeleteGraph(0);
    EXPECT_EQ(mainwin::MaxChNum, 8192);
}

TEST_F(GraphListWindowTest, CheckingTheOtherWindowsBoxMovesTheGraphThere)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    w.ChgValue_chkGrp(1, 0, 1);
    EXPECT_EQ(GrpList[0].WinNo, 1);
    EXPECT_EQ(w.selectors().chkGrp[0]->value(), 0);
    EXPECT_EQ(DrawWins[0].Slot[0].GrpShown, BoolFalse);
    EXPECT_EQ(DrawWins[1].Slot[0].GrpShown, BoolTrue);
    EXPECT_EQ(w.selectors().cboGrphSel[1]->listIndex(), 0);
    EXPECT_EQ(w.GetGraphDataNo(-1), 0);

    w.ChgValue_chkGrp(0, 1, 0); // unticked in its own window: hidden, selectors unchanged
    EXPECT_EQ(GrpList[1].Visible, BoolFalse);
    EXPECT_EQ(DrawWins[0].Slot[1].GrpShown, BoolFalse);
    EXPECT_EQ(w.selectors().cboGrphSel[0]->listIndex(), 1);
}

TEST_F(SelectionWindowTest, GetGrpNo2CountsTheTakenSlotsAfterTheSelection)
{
    auto& w = start();
    EXPECT_EQ(w.GetGrpNo(), 0);
    EXPECT_EQ(w.GetGrpNo2(), 0);

    open(qpaths({writeSpectrum("a.xbm"), writeSpectrum("b.xbm"), writeSpectrum("c.xbm")}));
    const std::pair<int16_t, int16_t> cases[] = {{0, 2}, {2, 0}, {5, 0}};
    for (const auto& [item, expected] : cases) {
        w.Change_cboGrphSel(0, item);
        EXPECT_EQ(w.GetGrpNo2(), expected) << item;
    }
}

// A pick in a window's selector makes that window the active one, even a pick of the graph it shows already.
TEST_F(SelectionWindowTest, PickingTheSelectedGraphMakesItsWindowActive)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    w.show();
    w.modes().mnuWinType[1]->trigger(); // pile up: b.xbm in window 1
    ASSERT_EQ(w.selectors().cboGrphSel[1]->listIndex(), 1);
    testinput::click(w.windows().picGraph[0], QPoint(20, 20));
    ASSERT_EQ(w.intWinNo(), 0);

    testinput::pick(w.selectors().cboGrphSel[1], 1);
    EXPECT_EQ(w.intWinNo(), 1);
    EXPECT_EQ(w.GraphNo(), 1);
    EXPECT_EQ(w.windows().fraGraph[1]->borderStyle(), 1);
    EXPECT_EQ(w.windowTitle(), "Zetrik (Data Analyze) --- b.xbm");
}

TEST_F(SelectionWindowTest, ExpandedViewGovernsFromWindowZero)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    w.modes().ckbExpand->setValue(1);
    w.ChangeActiveWin(1);
    EXPECT_EQ(w.intWinNo(), 1);
    EXPECT_EQ(w.GetRealWinNo(), 0);
    EXPECT_EQ(w.windows().fraGraph[0]->borderStyle(), 0);
    EXPECT_EQ(w.windows().fraGraph[1]->borderStyle(), 0);

    w.ChgValue_chkGrp(1, 0, 1); // window 1's boxes do nothing in the expanded view
    EXPECT_EQ(GrpList[0].WinNo, 0);
    EXPECT_EQ(DrawWins[0].Slot[GrpList[0].DataNo].GrpShown, BoolTrue) << "still shown in window 0";
}

TEST_F(SelectionWindowTest, PropertyWithoutSelectionShowsAnEmptyMessage)
{
    auto& w = start();
    w.Add_cboGraphSel();
    EXPECT_EQ(w.GetGrpNo(), 0) << "no selection reads as entry 0";
    w.ShowProperty();
    EXPECT_EQ(boxTexts(dialogs), QStringList{QString()});
}

// An entry without a graph has no record: the sheet shows none and EXIT leaves the 2θ box alone.
TEST_F(SelectionWindowTest, PropertyOfAnEntryWithoutGraphWritesNothing)
{
    auto& w = startWith({"a.xbm"});
    w.DeleteGraph(0);
    w.Change_cboGrphSel(0, 0);
    const QString twoTheta = w.calibration().txt2Theta[1]->text();
    const double slot0TwoTheta = GrpInfo[0].TwoTheta;
    dialogs.onDialog([](QDialog& d) {
        auto& sheet = static_cast<files::frmProperty&>(d);
        testinput::showActive(sheet);
        EXPECT_EQ(sheet.txtMsuName->text(), "");
        testinput::click(sheet.cmdCan);
    });
    w.graphs().mnuProperty->trigger();
    EXPECT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(w.calibration().txt2Theta[1]->text(), twoTheta);
    EXPECT_EQ(GrpInfo[0].TwoTheta, slot0TwoTheta);
}

TEST_F(GraphListWindowTest, CursorReadoutsFollowTheDataType)
{
    auto& w = start();
    w.SetCsrDispFormat(5);
    const bool angle[] = {true, false, true, false, true};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(w.cursor().inumCursorDisp[k]->isEnabled(), angle[k]) << k;
    w.SetCsrDispFormat(1);
    const bool energy[] = {true, true, true, true, false};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(w.cursor().inumCursorDisp[k]->isEnabled(), energy[k]) << k;
}

TEST_F(SaveWindowTest, SavesByExtensionAndMarksTheGraphSaved)
{
    auto& w = startWith({"run1.xbm"});
    const std::string target = folder("out") + "/spectrum.csv";
    dialogs.chooseFiles(qpaths({target}));
    w.graphs().mnuSave->trigger();
    ASSERT_EQ(dialogs.fileDialogs().size(), 2u);
    const auto& shown = dialogs.fileDialogs()[1];
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.fileName, "run1_RAW");
    EXPECT_EQ(shown.filter, QString::fromStdString(files::SpectrumSaveFilter()));
    EXPECT_TRUE(files::FileExists(target));
    EXPECT_EQ(GrpList[0].State, 1);
    EXPECT_EQ(GrpInfo[0].MsuName.trimmed(), "spectrum");
    EXPECT_EQ(GrpInfo[0].Flag0, 1);
}

TEST_F(SaveWindowTest, OverwriteQuestionDecidesAndAnUnwrittenExtensionIsCompleted)
{
    startWith({"run1.xbm"});
    const std::string keep = folder("out") + "/keep.xbm";
    QFile existing(QString::fromStdString(keep));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    GrpList[0].State = 2;

    dialogs.chooseFiles(qpaths({keep})).answer(MsgAnswer::No);
    window->FileSave();
    EXPECT_EQ(boxTexts(dialogs).last(), "File already exist. Replace?(xbm)");
    EXPECT_EQ(QFileInfo(existing).size(), 3) << "declined: the old file stays";
    EXPECT_EQ(GrpList[0].State, 2);

    dialogs.chooseFiles(qpaths({keep})).answer(MsgAnswer::Yes);
    window->FileSave();
    EXPECT_GT(QFileInfo(existing).size(), 3);
    EXPECT_EQ(GrpList[0].State, 1);

    // An extension no writer takes is completed by the type the dialog shows (its first, npd).
    const std::string unknown = folder("out") + "/spectrum.doc";
    const qsizetype shown = boxTexts(dialogs).size();
    dialogs.chooseFiles(qpaths({unknown}));
    window->FileSave();
    EXPECT_EQ(boxTexts(dialogs).size(), shown) << "no message";
    EXPECT_FALSE(files::FileExists(unknown));
    EXPECT_TRUE(files::FileExists(unknown + ".npd"));
}

// The writer is given the new name and flag, but a save that writes nothing leaves the header as it was.
TEST_F(SaveWindowTest, ASaveThatWritesNothingLeavesTheHeader)
{
    auto& w = startWith({"run1.xbm"});
    const std::string existing = folder("out") + "/keep.xbm";
    QFile file(QString::fromStdString(existing));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        const char* name;
        std::function<void()> answer;
    } cases[] = {
        {"overwrite refused", [&] { dialogs.chooseFiles(qpaths({existing})).answer(MsgAnswer::No); }},
        {"writer failed", [&] { dialogs.chooseFiles(qpaths({platform::programFile("missing") + "/run.xbm"})); }},
        {"dialog cancelled", [&] { dialogs.cancelFileDialog(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.answer();
        w.graphs().mnuSave->trigger();
        EXPECT_EQ(GrpInfo[0].MsuName.trimmed(), "run1.xbm");
        EXPECT_EQ(GrpInfo[0].Flag0, 0);
    }

    dialogs.chooseFiles(qpaths({existing})).answer(MsgAnswer::Yes);
    w.graphs().mnuSave->trigger();
    EXPECT_EQ(GrpInfo[0].MsuName.trimmed(), "keep");
    EXPECT_EQ(GrpInfo[0].Flag0, 1);
    store::GrpSpectRec spect{};
    MeasHeader written{};
    ASSERT_EQ(files::XbmFileLoad(existing, spect, written), files::FileDone);
    EXPECT_EQ(written.MsuName.trimmed(), "keep") << "the writer wrote the new name";
    EXPECT_EQ(written.Flag0, 1);
}

// A default spectrum written as .xba, with an empty peak list.
std::string writeXba(const std::string& stem)
{
    auto spect = std::make_unique<GrpSpectRec>();
    MeasHeader header{};
    EXPECT_EQ(files::XbmFileLoad(writeSpectrum(stem + ".xbm"), *spect, header), files::FileDone);
    const std::string path = folder("data") + "/" + stem + ".xba";
    EXPECT_EQ(files::XbaFileSave(path, *spect, header, PkBlock{}), files::FileDone);
    return path;
}

// With two spectra open, accepting the proposal for the second, or for a graph made from it, must not name
// (and replace) the first's file.
TEST_F(SaveWindowTest, ASpectrumIsProposedUnderItsOwnNameADerivedGraphUnderItsSource)
{
    const std::string a = writeXba("a");
    const std::string b = writeXba("b");
    auto& w = start();
    files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
    open(qpaths({a, b}));
    ASSERT_EQ(GrpList[w.GraphNo()].Name, "b.xba");
    const auto proposal = [&] {
        dialogs.cancelFileDialog();
        w.graphs().mnuSave->trigger();
        return dialogs.fileDialogs().back().fileName;
    };
    EXPECT_EQ(proposal(), "b_RAW");

    pressKey(w, "tlbrCalc", "Smooth");
    ASSERT_EQ(GrpList[w.GraphNo()].Name, "Smooth");
    ASSERT_EQ(GrpList[1].Name, "a.xba");
    EXPECT_EQ(proposal(), "b_SMT");

    testinput::pick(w.selectors().cboGrphSel[0], 1);
    ASSERT_EQ(GrpList[w.GraphNo()].Name, "a.xba");
    pressKey(w, "tlbrCalc", "Smooth");
    EXPECT_EQ(proposal(), "a_SMT");
}

// The counts of a file written by File > Save, read by the program where it reads the format, else from the
// format's own layout: the .csv lines after "Channel,Energy,Count" (the count third), the .gsa records after
// the title and the bank record, which gives the channel count (ten counts of 8 columns each).
std::vector<int32_t> WrittenCounts(const std::string& path, const std::string& ext)
{
    if (ext == "csv" || ext == "gsa") {
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QList<QByteArray> lines = file.readAll().split('\n');
        std::vector<int32_t> counts;
        if (ext == "csv") {
            qsizetype row = lines.indexOf("Channel,Energy,Count\r");
            EXPECT_GE(row, 0);
            for (++row; row < lines.size() && !lines[row].trimmed().isEmpty(); ++row)
                counts.push_back(lines[row].split(',').value(2).trimmed().toInt());
            return counts;
        }
        const qsizetype channels = lines.value(1).simplified().split(' ').value(2).toInt(); // "BANK 1 n ..."
        for (qsizetype row = 2; row < lines.size(); ++row)
            for (qsizetype col = 0; col + 8 <= lines[row].size(); col += 8)
                counts.push_back(lines[row].mid(col, 8).trimmed().toInt());
        counts.resize(static_cast<size_t>(channels));
        return counts;
    }
    constexpr int16_t spare = DataSlotCount - 1;
    EXPECT_EQ(files::ReadSpectrumFile(path, ext, spare), files::FileDone) << path;
    const GrpSpectRec& spect = GrpSpect[spare];
    return {spect.Count.begin(), spect.Count.begin() + spect.ChCount};
}

// The proposal accepted as it stands is completed with the extension of the type chosen in the dialog and
// written in that type; a name ending in a written extension keeps it and its type. The replace question is
// asked of the completed name.
TEST_F(SaveWindowTest, TheChosenTypeCompletesTheNameItIsWrittenUnder)
{
    const std::string b = writeSpectrum("b.xbm", {.channels = 64, .peakCh = 33, .height = 4321});
    auto& w = start();
    open(qpaths({writeSpectrum("a.xbm"), b, writeSpectrum("run.002.xbm")}));
    testinput::pick(w.selectors().cboGrphSel[0], 1);
    const std::vector<int32_t> countsOfB(GrpSpect[1].Count.begin(), GrpSpect[1].Count.begin() + 64);
    const std::string out = folder("out") + "/";
    // What the dialog returns when its proposal is accepted: the folder shown and the name as it stands.
    const auto accept = [&](int16_t entry) {
        dialogs.cancelFileDialog();
        w.graphs().mnuSave->trigger();
        const QString proposal = dialogs.fileDialogs().back().fileName;
        dialogs.chooseFiles({QString::fromStdString(out) + proposal}, entry);
        w.graphs().mnuSave->trigger();
        return proposal;
    };

    const std::pair<int16_t, std::string> types[] = {{1, "npd"}, {2, "rpt"}, {3, "xbm"}, {4, "csv"}, {5, "gsa"}};
    for (const auto& [entry, ext] : types) {
        SCOPED_TRACE(ext);
        ASSERT_EQ(accept(entry), "b_RAW");
        const std::string written = out + "b_RAW." + ext;
        ASSERT_TRUE(files::FileExists(written));
        EXPECT_EQ(WrittenCounts(written, ext), countsOfB);
        EXPECT_EQ(GrpList[1].State, 1);
    }
    EXPECT_EQ(QDir(QString::fromStdString(out)).entryList(QDir::Files).size(), 5) << "nothing else written";
    EXPECT_EQ(boxTexts(dialogs), QStringList()) << "no message, no question";

    // Saved again as xbm: the question names the completed file, and No keeps it.
    const QByteArray before = [&] {
        QFile file(QString::fromStdString(out + "b_RAW.xbm"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    dialogs.answer(MsgAnswer::No);
    accept(3);
    EXPECT_EQ(boxTexts(dialogs), QStringList{"File already exist. Replace?(xbm)"});
    QFile kept(QString::fromStdString(out + "b_RAW.xbm"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);

    // A name typed with a written extension keeps it whatever type is chosen.
    dialogs.chooseFiles({QString::fromStdString(out + "x.npd")}, 3);
    w.graphs().mnuSave->trigger();
    EXPECT_EQ(WrittenCounts(out + "x.npd", "npd"), countsOfB);
    EXPECT_FALSE(files::FileExists(out + "x.npd.xbm"));

    testinput::pick(w.selectors().cboGrphSel[0], 2);
    EXPECT_EQ(accept(1), "run.002_RAW");
    EXPECT_TRUE(files::FileExists(out + "run.002_RAW.npd"));
}

TEST_F(SaveWindowTest, NothingListedSaysNoDataAndOnlyDerivedGraphsProposeNoName)
{
    start();
    window->FileSave();
    EXPECT_EQ(boxTexts(dialogs), QStringList{"No Data"});
    EXPECT_TRUE(dialogs.fileDialogs().empty());

    const std::string a = writeSpectrum("a.xbm");
    open(qpaths({a}));
    GrpList[0].Name = "Smooth";
    dialogs.cancelFileDialog();
    window->FileSave();
    ASSERT_EQ(dialogs.fileDialogs().size(), 2u);
    EXPECT_EQ(dialogs.fileDialogs()[1].fileName, "");
}

} // namespace
