#include "MainWindowFixture.h"
#include "calib/frmAtom.h"
#include "calib/frmDialogCalibC.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/SpreadGrid.h"
#include "store/WindowStyle.h"
#include "platform/Toolbar.h"
#include "platform/UserInput.h"
#include "support/LoadDialogAnswers.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QCoreApplication>
#include <QMenu>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace testwin;
using store::GrpCount;
using store::GrpList;

// Toolbar and key of each button that the calibration mode switches off.
const std::vector<std::pair<QString, QString>> ModeButtons{{"tlbrFile", "LoadData"},
                                                           {"tlbrFile", "SaveData"},
                                                           {"tlbrFile", "Printer"},
                                                           {"tlbrEnergy", "Calib"},
                                                           {"tlbrOperation", "hkl"},
                                                           {"tlbrCalc", "Calib"},
                                                           {"tlbrCalc", "CalcSpect"}};

class CalibrationModeWindowTest : public MainWindowTest {
protected:
    void TearDown() override { calib::frmDialogCalibC::Unload(); }

    std::vector<bool> ModeButtonStates() const
    {
        std::vector<bool> states;
        for (const auto& [bar, key] : ModeButtons)
            states.push_back(window->commands().toolbar(bar)->buttonEnabled(key));
        return states;
    }
    static std::vector<bool> All(bool enabled) { return std::vector<bool>(ModeButtons.size(), enabled); }
};

TEST_F(CalibrationModeWindowTest, StartEmptiesTheListAndOpensTheDialogUntilItEndsTheMode)
{
    auto& w = startWith({"cu.xbm", "mo.xbm", "au.xbm"});
    calib::frmAtom& atom = calib::frmAtom::Default();
    atom.WinNo(0);
    atom.GrpNo(0);
    testinput::showActive(atom);
    testinput::click(atom.tglAtom[29]);
    atom.hide();
    ASSERT_TRUE(atom.ElemMark(0, 0, 29));
    store::PkTable[1].PkCount = 2;

    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    EXPECT_EQ(GrpCount, 0);
    EXPECT_EQ(store::PkTable[1].PkCount, 0);
    EXPECT_FALSE(atom.ElemMark(0, 0, 29)) << "the marks of the last work are cleared";
    EXPECT_FALSE(w.Expanded());
    ASSERT_TRUE(calib::frmDialogCalibC::IsLoaded());
    EXPECT_TRUE(calib::frmDialogCalibC::Default().isVisible());
    EXPECT_EQ(ModeButtonStates(), All(false));
    EXPECT_FALSE(w.commands().menu(QStringLiteral("mnuFile"))->isEnabled());
    EXPECT_TRUE(atom.IsShown()) << "beside the dialog, picking";
    EXPECT_EQ(atom.DispMode(), 1);
    EXPECT_TRUE(boxTexts(dialogs).isEmpty()) << "saved graphs go without a question: " << boxTexts(dialogs).join("|").toStdString();

    w.EneCalEnd();
    EXPECT_EQ(ModeButtonStates(), All(true));
    EXPECT_TRUE(w.commands().menu(QStringLiteral("mnuFile"))->isEnabled());
    atom.hide();
    EXPECT_EQ(GrpCount, 0) << "the deleted graphs stay deleted";
}

// The start runs the expand box's handler with the box unticked: line up, window 1 hidden, window 0 active,
// whether the graphs were lined up or piled up (where the box is disabled).
class CalibrationStartView : public CalibrationModeWindowTest, public testing::WithParamInterface<int16_t> {};

TEST_P(CalibrationStartView, LinesTheWindowsUpWithWindowOneHidden)
{
    auto& w = startWith({"cu.xbm", "mo.xbm"});
    testinput::showActive(w); // laid out, as the user sees it
    w.modes().chkWinStyle->setValue(GetParam());
    w.ChangeActiveWin(1);
    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    EXPECT_FALSE(w.Expanded());
    EXPECT_EQ(store::WinStyle, store::WinStyleLineUp);
    EXPECT_EQ(w.windows().chkFilePile[1]->value(), 0);
    EXPECT_FALSE(w.windows().fraGraph[1]->isVisibleTo(&w));
    EXPECT_EQ(w.intWinNo(), 0);
}

INSTANTIATE_TEST_SUITE_P(FromLineUpAndPileUp, CalibrationStartView, testing::Values(int16_t{0}, int16_t{1}));

TEST_F(CalibrationModeWindowTest, OneUnsavedDataQuestionUpFrontAndNoKeepsEverything)
{
    auto& w = startWith({"cu.xbm", "mo.xbm"});
    GrpList[1].State = 2;
    dialogs.answer(platform::MsgAnswer::No);
    w.tlbrEnergy_ButtonClick(QStringLiteral("Calib"));
    EXPECT_EQ(boxTexts(dialogs).size(), 1);
    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(ModeButtonStates(), All(true));
    EXPECT_FALSE(calib::frmDialogCalibC::IsLoaded());

    dialogs.answer(platform::MsgAnswer::Yes);
    w.tlbrEnergy_ButtonClick(QStringLiteral("Calib"));
    EXPECT_EQ(boxTexts(dialogs).size(), 2) << "asked at the start only, not again for each deletion";
    EXPECT_EQ(GrpCount, 0);
    EXPECT_TRUE(calib::frmDialogCalibC::IsLoaded());
}

// Three spectra of a beamtime opened into the list, Cu Kα1 picked into the grid from the first, the list
// trimmed, and Exit back in normal work.
TEST_F(CalibrationModeWindowTest, SpectraListLoadsPicksDeletesAndExits)
{
    auto& w = start();
    QStringList paths;
    for (const char* name : {"cu.xbm", "mo.xbm", "au.xbm"})
        paths << QString::fromStdString(writeSpectrum(name));
    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
    // The dialog lists a folder's files by name, so au would come first: it is added by a second open.
    chooseInLoadDialog(dialogs, paths.mid(0, 2));
    testinput::click(dialog.cmdFileOpen);
    chooseInLoadDialog(dialogs, paths.mid(2));
    testinput::click(dialog.cmdFileOpen);
    EXPECT_EQ(dialog.sprdFileName->cellText(2, 2), QStringLiteral("mo.xbm"));
    EXPECT_EQ(dialog.sprdFileName->cellText(2, 3), QStringLiteral("au.xbm"));
    EXPECT_EQ(dialog.sprdFileName->cellText(2, 4), QString());

    dialog.sprdFileName_Click(2, 1);
    ASSERT_EQ(GrpCount, 1);
    EXPECT_EQ(GrpList[0].Name, "cu.xbm");
    dialog.sprdFileName_Click(2, 2);
    ASSERT_EQ(GrpCount, 1) << "the spectrum before is deleted first";
    EXPECT_EQ(GrpList[0].Name, "mo.xbm");
    EXPECT_TRUE(dialog.CalFiles().Marked(2));
    EXPECT_FALSE(dialog.CalFiles().Marked(1));

    calib::frmAtom& atom = calib::frmAtom::Default();
    testinput::click(atom.tglAtom[42]);
    testinput::click(atom.tglPkDisp[1]);
    EXPECT_EQ(dialog.vaSpread1->cellText(3, 1), QStringLiteral("Mo Ｋα１"));
    EXPECT_EQ(dialog.vaSpread1->cellText(4, 1), QString::fromStdString(store::GrpInfo[0].MsuName.trimmed()));

    // Deleting the first two entries removes the points taken from either of them.
    dialog.vaSpread1->setCellText(4, 1, QStringLiteral("mo"));
    dialog.sprdFileName->setSelection(1, 1, 2, 2);
    testinput::click(dialog.cmdDelFile);
    EXPECT_EQ(dialog.CalFiles().Count(), 1);
    EXPECT_EQ(dialog.sprdFileName->cellText(2, 1), QStringLiteral("au.xbm"));
    EXPECT_EQ(dialog.vaSpread1->cellText(3, 1), QString());

    testinput::click(dialog.cmdCalbCan);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(calib::frmDialogCalibC::IsLoaded());
    EXPECT_EQ(GrpCount, 0);
    EXPECT_FALSE(atom.IsShown());
    EXPECT_FALSE(atom.ElemMark(0, 0, 42));
    EXPECT_EQ(ModeButtonStates(), All(true));
}

// A quadratic term typed into the dialog and stored by Update shows its digits on the Default line.
TEST_F(CalibrationModeWindowTest, UpdateShowsASmallQuadraticTermOnTheDefaultLine)
{
    auto& w = start();
    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
    testinput::click(dialog.optCnst[1]);
    struct Typed {
        platform::NumberBox* box;
        const char* text;
    };
    for (const Typed& t : {Typed{dialog.ImConst[0], "0.0213"}, Typed{dialog.ImConst[1], "0.02451"},
                           Typed{dialog.ImConst[2], "1.72e-9"}}) {
        testinput::click(t.box);
        t.box->selectAll();
        testinput::type(t.box, QString::fromLatin1(t.text));
        testinput::key(t.box, Qt::Key_Return);
    }
    testinput::click(dialog.cmdCalbOK);
    EXPECT_EQ(store::DefCal.EneCalC, 1.72e-9);
    EXPECT_EQ(w.calibration().lblEGC[0]->text(), "1.72000E-009Ch^2+0.024510Ch+0.021300");
    calib::frmAtom::Default().hide();
}

// The peaks of a foil spectrum only serve to take calibration points: a switch to another spectrum of the list
// asks nothing and keeps the points, while the dialog's Exit still asks.
TEST_F(CalibrationModeWindowTest, ASwitchBetweenFoilSpectraAsksNothingAndKeepsThePoints)
{
    const auto foil = [](const char* name) {
        return QString::fromStdString(writeShapedSpectrum(name, [](int ch) {
            return 100 + 800 * std::exp(-4 * std::log(2.0) * (ch - 1000) * (ch - 1000) / 196.0);
        }));
    };
    auto& w = start();
    w.show();
    const QStringList paths{foil("cu.xbm"), foil("mo.xbm")};
    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
    chooseInLoadDialog(dialogs, paths);
    testinput::click(dialog.cmdFileOpen);
    QTableWidget* list = dialog.sprdFileName->table();
    const auto clickRow = [list](int row) {
        testinput::click(list->viewport(), list->visualItemRect(list->item(row, 1)).center());
    };
    const auto findPeak = [&w] {
        const int16_t slot = GrpList[0].DataNo;
        w.SetAreaCsr(0, slot, 0, 950);
        w.SetAreaCsr(0, slot, 1, 1050);
        w.commands().toolbar(QStringLiteral("tlbrRoiPeak"))->button(QStringLiteral("MkIns"))->trigger();
    };
    clickRow(0);
    ASSERT_EQ(GrpList[0].Name, "cu.xbm");
    findPeak();
    ASSERT_EQ(GrpList[0].State, 2);
    calib::frmAtom& atom = calib::frmAtom::Default();
    testinput::click(atom.tglAtom[29]);
    testinput::click(atom.tglPkDisp[1]);
    const QString point = dialog.vaSpread1->cellText(3, 1);
    ASSERT_FALSE(point.isEmpty());

    clickRow(1);
    EXPECT_TRUE(dialogs.boxes().empty()) << "the switch asks nothing";
    ASSERT_EQ(GrpCount, 1);
    EXPECT_EQ(GrpList[0].Name, "mo.xbm");
    EXPECT_EQ(dialog.vaSpread1->cellText(3, 1), point) << "the point taken stays";

    findPeak();
    dialogs.answer(platform::MsgAnswer::No);
    testinput::click(dialog.cmdCalbCan);
    EXPECT_EQ(boxTexts(dialogs), QStringList{"File No Save.  Grp=1 (Do you Cansel?)"}) << "Exit asks as before";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(GrpList[0].Name, "mo.xbm");
    atom.hide();
}

// The close gives the main window its File menu and calculation keys back and ends the picking; the rest of
// the mode stays until Exit.
TEST_F(CalibrationModeWindowTest, ATitleBarCloseIsRefusedAndAKeptGraphStopsExit)
{
    auto& w = start();
    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
    calib::frmAtom& atom = calib::frmAtom::Default();
    ASSERT_EQ(atom.DispMode(), 1);
    dialog.close(); // the close event the window manager's close button sends
    EXPECT_TRUE(dialog.isVisible());
    std::vector<bool> afterClose = All(false);
    afterClose[5] = afterClose[6] = true; // tlbrCalc's "Calib" and "CalcSpect"
    EXPECT_EQ(ModeButtonStates(), afterClose);
    EXPECT_TRUE(w.commands().menu(QStringLiteral("mnuFile"))->isEnabled());
    EXPECT_EQ(atom.DispMode(), 0) << "the periodic table marks again";
    EXPECT_TRUE(atom.frmMode->isVisibleTo(&atom));

    chooseInLoadDialog(dialogs, {QString::fromStdString(writeSpectrum("cu.xbm"))});
    testinput::click(dialog.cmdFileOpen);
    dialog.sprdFileName_Click(2, 1);
    GrpList[0].State = 2;
    dialogs.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(dialog.cmdCalbCan_Click());
    EXPECT_EQ(GrpCount, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ModeButtonStates(), afterClose);
    atom.hide();
}

// "Delete All Fit" reads again the spectrum that the dialog's list loaded, not the files opened before.
TEST_F(CalibrationModeWindowTest, DeleteAllFitReloadsTheSpectrumLoadedFromTheList)
{
    auto& w = startWith({"cu.xbm", "mo.xbm"});
    const QString au = QString::fromStdString(writeSpectrum("au.xbm", {}, "calib"));
    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
    chooseInLoadDialog(dialogs, {au});
    testinput::click(dialog.cmdFileOpen);
    QTableWidget* list = dialog.sprdFileName->table();
    testinput::click(list->viewport(), list->visualItemRect(list->item(0, 1)).center());
    ASSERT_EQ(GrpCount, 1);
    EXPECT_EQ(w.LoadFileName(), std::vector<std::string>{au.toStdString()});

    store::PkTable[GrpList[0].DataNo].PkCount = 3; // fitted peaks, which the command deletes
    dialogs.answer(platform::MsgAnswer::Yes);
    platform::Toolbar* operation = w.commands().toolbar(QStringLiteral("tlbrOperation"));
    testinput::click(operation->widgetForAction(operation->button(QStringLiteral("DelAll"))));
    EXPECT_EQ(boxTexts(dialogs), QStringList{"Clear All Data"});
    ASSERT_EQ(GrpCount, 1);
    EXPECT_EQ(GrpList[0].Name, "au.xbm");
    EXPECT_EQ(store::PkTable[GrpList[0].DataNo].PkCount, 0);
    calib::frmAtom::Default().hide();
}

// The dialog and the periodic table belong to the main window, which keeps them in front of its graphs.
TEST_F(CalibrationModeWindowTest, DialogAndPeriodicTableAreOwnedByTheMainWindow)
{
    auto& w = start();
    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    for (QWidget* owned : std::initializer_list<QWidget*>{&calib::frmDialogCalibC::Default(), &calib::frmAtom::Default()}) {
        EXPECT_EQ(owned->parentWidget(), &w) << owned->windowTitle().toStdString();
        EXPECT_EQ(owned->windowType(), Qt::Tool);
        EXPECT_TRUE(owned->isVisible());
    }
    calib::frmAtom::Default().hide();
}

// For a look under a real display: a beamtime's Cu, Mo and Au spectra calibrated; KORVANE_SHOW_STAGE=end
// goes on through Update and Exit; KORVANE_SHOW_SECONDS keeps it on the screen that long.
TEST_F(CalibrationModeWindowTest, DISABLED_ShowACalibration)
{
    auto& w = start();
    w.show();
    struct Foil {
        const char* file;
        int16_t element;
        int16_t peakCh;
    };
    const std::array<Foil, 3> foils{{{"cu.xbm", 29, 267}, {"mo.xbm", 42, 581}, {"au.xbm", 79, 2292}}};
    QStringList paths;
    for (const Foil& foil : foils)
        paths << QString::fromStdString(writeSpectrum(foil.file, {.peakCh = foil.peakCh}));
    w.commands().item(QStringLiteral("mnuCons"))->trigger();
    calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
    for (const QString& path : paths) {
        chooseInLoadDialog(dialogs, {path});
        testinput::click(dialog.cmdFileOpen);
    }
    calib::frmAtom& atom = calib::frmAtom::Default();
    for (int row = 1; row <= 3; ++row) {
        const Foil& foil = foils.at(static_cast<size_t>(row - 1));
        dialog.sprdFileName_Click(2, row);
        dialog.vaSpread1->setActiveCell(1, row);
        atom.ShowTop(); // without a window manager the window is not activated by a click
        QApplication::processEvents();
        testinput::click(atom.tglAtom[foil.element]);
        QApplication::processEvents();
        testinput::click(atom.tglPkDisp[1]);
        w.SetValue_inumCursorCh(foil.peakCh);
        dialog.vaSpread1->setActiveCell(1, row);
        dialog.cmdCsrSet_Click();
    }
    dialog.cmdCalEng_Click();
    if (qgetenv("KORVANE_SHOW_STAGE") == "end") {
        dialog.cmdCalbOK_Click();
        testinput::click(dialog.cmdCalbCan);
    }
    const int seconds = qEnvironmentVariableIntValue("KORVANE_SHOW_SECONDS"); // 8 unless set
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 1000 * (seconds > 0 ? seconds : 8))
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace
