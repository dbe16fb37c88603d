// The main window's small dialogs opened through their host members over open spectra: the graph
// arithmetic, the colour table and picker, the default parameters and the graph-selection list.
#include "MainWindowFixture.h"

#include "lattice/PeakCal.h"
#include "lattice/frmPeakCal.h"
#include "mainwin/Commands.h"
#include "mainwin/GrpCalc.h"
#include "mainwin/frmDialogColor.h"
#include "mainwin/frmDispPara.h"
#include "mainwin/frmGrpCalc.h"
#include "mainwin/frmSelGraph.h"
#include "mainwin/frmSetColor.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"
#include "store/DrawSpect.h"

#include <QLabel>
#include <QTableWidget>

#include <climits>
#include <cstring>

namespace {

using namespace store;
using namespace testwin;
using mainwin::frmDialogColor;
using mainwin::frmGrpCalc;
using mainwin::frmSelGraph;
using mainwin::frmSetColor;

class GrpCalcWindowTest : public MainWindowTest {};
class ColorWindowTest : public MainWindowTest {};
class DispParaWindowTest : public MainWindowTest {};
class SelGraphWindowTest : public MainWindowTest {};

template <class Dialog>
std::function<void(QDialog&)> with(std::function<void(Dialog&)> actions)
{
    return [actions](QDialog& d) { actions(static_cast<Dialog&>(d)); };
}

// ---- Graph arithmetic ----

TEST_F(GrpCalcWindowTest, ItemGnReadsListEntryNMinus1AndDrawsTheResultInWindow0)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    GrpSpect[1].Count[7] = 777;
    w.DeleteGraph(0); // b (slot 1) is now entry 0, "G1"
    const int32_t slot0Header = GrpInfo[0].DataType;
    dialogs.onDialog(with<frmGrpCalc>([](frmGrpCalc& d) {
        EXPECT_EQ(comboItems(*d.cmbGraph[0]), QStringList{"G1"});
        EXPECT_FALSE(d.fra2nd->isVisibleTo(&d));
        EXPECT_EQ(d.cmbOpe1->text(), "×");
        d.cmbOpe1->setListIndex(mainwin::GrpOpAdd);
        d.cmdCalc->click();
        d.cmdOK->click();
    }));
    w.mnuCalcSpect_Click();
    EXPECT_EQ(GrpSpect[0].Count[7], 777);
    EXPECT_EQ(GrpSpect[0].ChCount, GrpSpect[1].ChCount);
    EXPECT_EQ(DrawWins[0].Slot[0].GrpData[7], 777);
    EXPECT_EQ(GrpInfo[0].DataType, slot0Header);
    EXPECT_EQ(GrpList[0].DataNo, 1) << "the list is not touched";
}

TEST_F(GrpCalcWindowTest, SecondTermAndOverflowAndNoOperand)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    GrpSpect[0].Count[3] = 10;
    GrpSpect[1].Count[3] = INT_MAX;
    dialogs.onDialog(with<frmGrpCalc>([](frmGrpCalc& d) {
        EXPECT_EQ(comboItems(*d.cmbGraph[1]), (QStringList{"G1", "G2"}));
        d.cmbOpe2->setListIndex(mainwin::GrpOpSub);
        EXPECT_TRUE(d.fra2nd->isVisibleTo(&d));
        d.cmbOpe1->setListIndex(mainwin::GrpOpAdd);
        d.cmbOpe3->setListIndex(mainwin::GrpOpMul);
        d.cmbGraph[1]->setListIndex(1);
        d.ImNumber2->setValue(-1);
        d.cmdCalc->click(); // 10 - (-INT_MAX) does not fit
        d.cmdOK->click();
    }));
    w.mnuCalcSpect_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Overflow: a result does not fit a count. G1 is unchanged.");
    EXPECT_EQ(GrpSpect[0].Count[3], 10);

    w.DeleteGraph(1);
    w.DeleteGraph(0);
    GrpSpect[0].Count[3] = 10;
    dialogs.onDialog(with<frmGrpCalc>([](frmGrpCalc& d) {
        EXPECT_EQ(d.cmbGraph[0]->listCount(), 0);
        d.cmdCalc->click();
        d.cmdOK->click();
    }));
    w.mnuCalcSpect_Click();
    EXPECT_EQ(GrpSpect[0].Count[3], 10) << "no operand: nothing computed";
}

// A factor typed with a letter is no number: not 0, not its digits. Calc keeps the last value taken.
TEST_F(GrpCalcWindowTest, FactorIsTakenWhenCommittedAndTextThatIsNoNumberIsRefused)
{
    auto& w = startWith({"a.xbm"});
    GrpSpect[0].Count[3] = 10;
    dialogs.onDialog(with<frmGrpCalc>([](frmGrpCalc& d) {
        testinput::showActive(d);
        testinput::click(d.ImNumber1);
        d.ImNumber1->selectAll();
        testinput::type(d.ImNumber1, QStringLiteral("3"));
        testinput::key(d.ImNumber1, Qt::Key_Return, QStringLiteral("\r"));
        testinput::click(d.cmdCalc); // 10 x 3
        testinput::click(d.ImNumber1);
        d.ImNumber1->selectAll();
        testinput::type(d.ImNumber1, QStringLiteral("2a"));
        testinput::click(d.cmdCalc); // refused: the click does not compute
        EXPECT_EQ(d.ImNumber1->value(), 3);
        testinput::click(d.cmdCalc); // 30 x 3
        d.cmdOK->click();
    }));
    w.mnuCalcSpect_Click();
    EXPECT_EQ(GrpSpect[0].Count[3], 90);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Enter a number from -99999.99 to 99999.99.");
}

// ---- Colours ----

// Opens the colour table, sets button index through the picker's palette swatch, closes with O K or Cancel.
void pickTableColour(ScriptedDialogs& dialogs, int16_t index, int16_t swatch, bool ok)
{
    dialogs.onDialog(with<frmSetColor>([index, ok](frmSetColor& d) {
        d.cmdColor[index]->click();
        (ok ? d.cmdOk : d.cmdCansel)->click();
    }));
    dialogs.onDialog(with<frmDialogColor>([swatch](frmDialogColor& p) { p.picColor_Click(swatch); }));
}

TEST_F(ColorWindowTest, OkTakesTheTableToNewGraphsAndTheParameterFileCancelLeavesIt)
{
    auto& w = start();
    files::SysPara.ColorTbl[2] = 0x123456;
    files::SysPara.ColorTbl[22] = 0x654321;
    pickTableColour(dialogs, 2, 8, false); // red, then Cancel
    w.mnuColor_Click();
    EXPECT_EQ(files::SysPara.ColorTbl[2], 0x123456);

    dialogs.onDialog(with<frmSetColor>([](frmSetColor& d) {
        EXPECT_EQ(platform::fromQColor(d.cmdColor[22]->palette().button().color()), platform::rgb(255, 255, 255));
        d.cmdColor[2]->click();
        d.cmdOk->click();
    }));
    dialogs.onDialog(with<frmDialogColor>([](frmDialogColor& p) { p.picColor_Click(8); }));
    w.mnuColor_Click();
    EXPECT_EQ(files::SysPara.ColorTbl[2], platform::rgb(255, 0, 0));
    EXPECT_EQ(files::SysPara.ColorTbl[22], 0x654321) << "entry 22 is never returned";

    open(qpaths({writeSpectrum("a.xbm"), writeSpectrum("b.xbm"), writeSpectrum("c.xbm")}));
    EXPECT_EQ(GrpList[2].Color, platform::rgb(255, 0, 0));
    w.ExitProc();
    MeasureCondition cal;
    files::SysParaRec para;
    ASSERT_EQ(files::SysParaLoad(platform::programFile(files::SysParaFileName), cal, para), files::FileDone);
    EXPECT_EQ(para.ColorTbl[2], platform::rgb(255, 0, 0));
}

// A colour changed in the table reaches the graphs already listed: their boxes at once, their plots at the
// next redraw. A new back colour of a drawing area shows at once, the graphs drawn again on it.
TEST_F(ColorWindowTest, NewColoursShowOnTheGraphsAlreadyListedAtTheNextRedraw)
{
    auto& w = start();
    open(qpaths({writeSpectrum("a.xbm", {.peakCh = 1000}), writeSpectrum("b.xbm", {.peakCh = 3000})}));
    testinput::showActive(w); // graphs 0 and 1 in data slots 0 and 1, both in window 0
    const platform::Rgb red = platform::rgb(255, 0, 0), cyan = platform::rgb(0xC0, 0xFF, 0xFF);
    const platform::Rgb second = GrpList[1].Color;
    ASSERT_NE(GrpList[0].Color, red);
    auto changeColour = [&](int16_t button, int16_t swatch) {
        dialogs.onDialog(with<frmSetColor>([button](frmSetColor& d) {
            testinput::click(d.cmdColor[button]);
            testinput::click(d.cmdOk);
        }));
        dialogs.onDialog(with<frmDialogColor>([swatch](frmDialogColor& p) { testinput::click(p.picColor[swatch]); }));
        w.commands().item(QStringLiteral("mnuColor"))->trigger();
    };
    auto pixelsOf = [&](platform::Rgb colour) {
        const QImage& image = w.windows().picGraph[0]->image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (platform::toQColor(colour).rgb() & 0xFFFFFF);
        return n;
    };
    auto backOf = [](QWidget* control) { return platform::fromQColor(control->palette().color(control->backgroundRole())); };

    changeColour(0, 8); // "Graph1": red (FF0000)
    EXPECT_EQ(GrpList[0].Color, red);
    EXPECT_EQ(GrpList[1].Color, second) << "its slot's entry is unchanged";
    EXPECT_EQ(backOf(w.selectors().chkGrp[0]), red);
    testinput::click(w.scales().cmdNarrower); // a redraw
    EXPECT_GT(pixelsOf(red), 0);

    changeColour(10, 30); // "Window1 Back": C0FFFF
    const QImage& image = w.windows().picGraph[0]->image();
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, platform::toQColor(cyan).rgb() & 0xFFFFFF);
    EXPECT_GT(pixelsOf(red), 0) << "drawn again on the new back colour";
    EXPECT_GT(pixelsOf(second), 0);
}

TEST_F(ColorWindowTest, PickerComposesFromItsBarsAndCancelOrItsFrameReturnTheColourHandedIn)
{
    start();
    frmDialogColor picker(window.get());
    picker.SelColor(0x0080FF);
    EXPECT_EQ(picker.vsbRed->value(), 0xFF);
    EXPECT_EQ(picker.vsbGreen->value(), 0x80);
    EXPECT_EQ(picker.vsbBlue->value(), 0);
    picker.vsbRed->setValue(0);
    picker.vsbGreen->setValue(255);
    EXPECT_EQ(picker.ComposedColor(), 65280);

    const int narrow = picker.width();
    dialogs.onDialog(with<frmDialogColor>([narrow](frmDialogColor& p) {
        p.cmdOther->click();
        EXPECT_GT(p.width(), narrow);
        EXPECT_FALSE(p.cmdOther->isEnabled());
        p.vsbBlue->setValue(200);
        p.cmdCansel->click();
    }));
    platform::execModal(picker);
    EXPECT_EQ(picker.SelColor(), 0x0080FF);
    EXPECT_EQ(picker.width(), narrow);
    EXPECT_TRUE(picker.cmdOther->isEnabled());

    dialogs.onDialog(with<frmDialogColor>([](frmDialogColor& p) { p.vsbBlue->setValue(200); })); // title bar
    platform::execModal(picker);
    EXPECT_EQ(picker.SelColor(), 0x0080FF);

    dialogs.onDialog(with<frmDialogColor>([](frmDialogColor& p) {
        p.vsbBlue->setValue(1);
        p.cmdSet->click();
    }));
    platform::execModal(picker);
    EXPECT_EQ(picker.SelColor(), platform::rgb(0, 255, 1)) << "the bars as they were left, blue moved";
}

TEST_F(ColorWindowTest, RoiColourActsOnlyInsideAnRoiOfTheSelectedGraphsSlot)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    w.DeleteGraph(0); // b, slot 1, is entry 0 and selected
    RoiTable.RoiCount = 2;
    RoiTable.RoiRec[0] = RoiRec{.DataNo = 0, .StartCh = 10, .EndCh = 50, .Colour = 7};
    RoiTable.RoiRec[1] = RoiRec{.DataNo = 1, .StartCh = 20, .EndCh = 60, .Colour = 7};
    for (const int16_t ch : {int16_t{20}, int16_t{60}, int16_t{70}}) {
        w.SetValue_inumCursorCh(ch);
        w.ChgRoiColor();
    }
    EXPECT_TRUE(dialogs.dialogs().empty()) << "no picker on an ROI's edge or outside every ROI";

    dialogs.onDialog(with<frmDialogColor>([](frmDialogColor& p) {
        EXPECT_EQ(p.SelColor(), 7);
        p.picColor_Click(38);
    }));
    w.SetValue_inumCursorCh(30);
    w.ChgRoiColor();
    EXPECT_EQ(RoiTable.RoiRec[1].Colour, platform::rgb(0, 0, 255));
    EXPECT_EQ(RoiTable.RoiRec[0].Colour, 7) << "the ROI of another slot keeps its colour";
}

// ---- The buttons of the windows ----

class WindowButtonsTest : public MainWindowTest {};

// "Lattice Fitting", "Parameter" and "Sel Grp" stand in the row of view buttons, each wholly inside it and
// clear of its neighbours, and open their windows when clicked.
TEST_F(WindowButtonsTest, TheThreeButtonsOpenTheirWindows)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    mainwin::Commands& commands = w.commands();
    const std::vector<QWidget*> row{commands.cmdAutoFit, commands.cmdManualFitting, commands.cmdShowReport,
                                    commands.Command1, commands.cmdMnSelGrp};
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_TRUE(row[i]->isVisibleTo(&w));
        EXPECT_TRUE(row[i]->parentWidget()->rect().contains(row[i]->geometry())) << i;
        if (i > 0) {
            EXPECT_LT(row[i - 1]->geometry().right(), row[i]->geometry().left()) << i;
        }
    }
    EXPECT_EQ(commands.cmdShowReport->text(), "Lattice Fitting");
    EXPECT_EQ(commands.Command1->text(), "Parameter");
    EXPECT_EQ(commands.cmdMnSelGrp->text(), "Sel Grp");

    testinput::click(commands.cmdShowReport);
    EXPECT_EQ(lattice::PeakCalOpen, 1);
    ASSERT_NE(lattice::frmPeakCal::Instance(), nullptr);
    EXPECT_TRUE(lattice::frmPeakCal::Instance()->isVisible());
    lattice::frmPeakCal::Instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    bool parameterShown = false;
    dialogs.onDialog(with<mainwin::frmDispPara>([&](mainwin::frmDispPara& d) {
        parameterShown = d.isVisible();
        d.cmdCancel->click();
    }));
    testinput::click(commands.Command1);
    EXPECT_TRUE(parameterShown);

    testinput::click(commands.cmdMnSelGrp);
    EXPECT_TRUE(w.selGraph().isVisible());
    EXPECT_EQ(w.selGraph().sprGraphSel->cellText(mainwin::SelColFileName, 2), "b.xbm");
}

// ---- Default parameters ----

TEST_F(DispParaWindowTest, LoadsDefCalAndOkStoresUneditedValuesExactly)
{
    auto& w = start();
    DefCal.EneCalA = 0.123456789;
    DefCal.EneCalB = 0.0301234567;
    DefCal.EneCalC = 1.23456789e-7;
    DefCal.TwoTheta = 5.123456789;
    DefCal.Temperature = -20; // below the box's range
    DefCal.MeasMode = 2;
    const MeasureCondition before = DefCal;
    dialogs.onDialog(with<mainwin::frmDispPara>([](mainwin::frmDispPara& d) {
        EXPECT_EQ(d.chkCnst[1]->value(), 1);
        EXPECT_EQ(d.chkCnst[0]->value(), 0);
        EXPECT_TRUE(d.ImConst[2]->isEnabled());
        EXPECT_EQ(d.ImConst[2]->text(), "1.23457E-007") << "six decimals would show 0.000000";
        EXPECT_EQ(d.ImConst[1]->text(), "0.030123");
        EXPECT_TRUE(d.optMode[2]->value());
        d.cmdOK->click();
    }));
    testinput::click(w.commands().Command1); // "Parameter"
    EXPECT_EQ(std::memcmp(&before.EneCalC, &DefCal.EneCalC, sizeof(double)), 0);
    EXPECT_EQ(DefCal.EneCalA, before.EneCalA);
    EXPECT_EQ(DefCal.TwoTheta, before.TwoTheta);
    EXPECT_EQ(DefCal.Temperature, -20);
    EXPECT_EQ(DefCal.MeasMode, 2);
}

TEST_F(DispParaWindowTest, LinearFormClearsCAndCancelStoresNothing)
{
    auto& w = start();
    DefCal.EneCalC = 0.5;
    dialogs.onDialog(with<mainwin::frmDispPara>([](mainwin::frmDispPara& d) {
        d.imnRealTime->setValue(300);
        d.cmdCancel->click();
    }));
    w.Command1_Click();
    EXPECT_EQ(DefCal.RealTime, 0);

    dialogs.onDialog(with<mainwin::frmDispPara>([](mainwin::frmDispPara& d) {
        d.chkCnst[0]->setValue(1);
        EXPECT_EQ(d.chkCnst[1]->value(), 0);
        EXPECT_EQ(d.ImConst[2]->value(), 0);
        EXPECT_FALSE(d.ImConst[2]->isEnabled());
        d.chkCnst[1]->setValue(1);
        EXPECT_TRUE(d.ImConst[2]->isEnabled());
        EXPECT_EQ(d.ImConst[2]->value(), 0) << "the old C does not come back";
        d.optMode[3]->setValue(true);
        d.imnRoiCnt->setValue(5000);
        d.cmdOK->click();
    }));
    w.Command1_Click();
    EXPECT_EQ(DefCal.EneCalC, 0);
    EXPECT_EQ(DefCal.MeasMode, 3);
    EXPECT_EQ(DefCal.PresetCount, 5000);

    DefCal.MeasMode = 7; // no option for it: kept
    DefCal.EneCalC = 0;
    dialogs.onDialog(with<mainwin::frmDispPara>([](mainwin::frmDispPara& d) {
        EXPECT_EQ(d.chkCnst[0]->value(), 1);
        EXPECT_FALSE(d.ImConst[2]->isEnabled());
        d.cmdOK->click();
    }));
    w.Command1_Click();
    EXPECT_EQ(DefCal.MeasMode, 7);
}

// Cancel closes the dialog at the first click whatever a box holds: no message, nothing stored.
TEST_F(DispParaWindowTest, CancelClosesPastARefusedEntry)
{
    auto& w = start();
    DefCal.TwoTheta = 5.5;
    DefCal.Temperature = 20;
    bool closed = false;
    dialogs.onDialog(with<mainwin::frmDispPara>([&](mainwin::frmDispPara& d) {
        QApplication::setActiveWindow(&d);
        testinput::click(d.ImnTemp);
        d.ImnTemp->selectAll();
        testinput::type(d.ImnTemp, QStringLiteral("30"));
        testinput::click(d.imnAngle); // the temperature box takes 30
        d.imnAngle->selectAll();
        testinput::type(d.imnAngle, QStringLiteral("abc"));
        testinput::click(d.cmdCancel);
        closed = !d.isVisible();
    }));
    testinput::click(w.commands().Command1); // "Parameter"
    EXPECT_TRUE(closed);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(DefCal.TwoTheta, 5.5);
    EXPECT_EQ(DefCal.Temperature, 20);
}

// ---- Graph-selection list ----

QStringList rowTexts(const platform::SpreadGrid& grid, int row)
{
    QStringList texts;
    for (int col = mainwin::SelColDisp; col <= mainwin::SelColSampName; ++col)
        texts << grid.cellText(col, row);
    return texts;
}

TEST_F(SelGraphWindowTest, RowsFollowTheListAndTheButtonShowsTheWindow)
{
    auto& w = startWith({"a.xbm", "b.xbm", "c.xbm"});
    frmSelGraph& list = w.selGraph();
    platform::SpreadGrid& grid = *list.sprGraphSel;
    EXPECT_FALSE(list.isVisible()) << "kept up to date while hidden";
    EXPECT_EQ(grid.cellText(mainwin::SelColWin, 1), "1");
    EXPECT_EQ(grid.cellText(mainwin::SelColFileName, 2), "b.xbm");
    EXPECT_EQ(grid.cellValue(mainwin::SelColDisp, 3), 1);
    EXPECT_EQ(grid.cellText(mainwin::SelColWin, 4), "");
    EXPECT_EQ(grid.cellBackColor(mainwin::SelColActiv, 2), GrpList[1].Color);

    w.DeleteGraph(0);
    EXPECT_EQ(grid.cellText(mainwin::SelColFileName, 1), "b.xbm");
    EXPECT_EQ(grid.cellText(mainwin::SelColFileName, 2), "c.xbm");
    EXPECT_EQ(rowTexts(grid, 3), (QStringList{"0", "", "", "", ""}));
    EXPECT_EQ(grid.cellBackColor(mainwin::SelColActiv, 3), platform::rgb(255, 255, 255));

    ASSERT_GE(w.InsertGraph(), 0); // room at the head of the list for a derived graph
    EXPECT_EQ(grid.cellText(mainwin::SelColWin, 1), "");
    EXPECT_EQ(grid.cellText(mainwin::SelColFileName, 2), "b.xbm");
    EXPECT_EQ(grid.cellText(mainwin::SelColFileName, 3), "c.xbm");

    testinput::click(w.commands().cmdMnSelGrp);
    EXPECT_TRUE(list.isVisible());
    list.cmdOk->click();
    EXPECT_FALSE(list.isVisible());
}

// Cell (col, row) of the list's grid as the mouse finds it.
QPoint cellPoint(const platform::SpreadGrid& grid, int col, int row)
{
    return grid.table()->visualItemRect(grid.table()->item(row - 1, col - 1)).center();
}

void clickCell(const platform::SpreadGrid& grid, int col, int row)
{
    testinput::click(grid.table()->viewport(), cellPoint(grid, col, row));
}

void doubleClickCell(const platform::SpreadGrid& grid, int col, int row)
{
    testinput::doubleClick(grid.table()->viewport(), cellPoint(grid, col, row));
}

TEST_F(SelGraphWindowTest, ShowsHidesMovesAndActivatesGraphsThroughTheMainWindow)
{
    auto& w = startWith({"a.xbm", "b.xbm", "c.xbm"});
    frmSelGraph& list = w.selGraph();
    platform::SpreadGrid& grid = *list.sprGraphSel;
    testinput::click(w.commands().cmdMnSelGrp);
    ASSERT_TRUE(list.isVisible());

    doubleClickCell(grid, mainwin::SelColWin, 2); // b to window 2
    EXPECT_EQ(grid.cellText(mainwin::SelColWin, 2), "2");
    EXPECT_EQ(GrpList[1].WinNo, 1);
    clickCell(grid, mainwin::SelColFileName, 2);
    EXPECT_EQ(w.selectors().cboGrphSel[1]->listIndex(), 1);

    clickCell(grid, mainwin::SelColDisp, 1); // hide a
    EXPECT_EQ(grid.cellValue(mainwin::SelColDisp, 1), 0);
    EXPECT_EQ(GrpList[0].Visible, BoolFalse);
    EXPECT_EQ(w.selectors().chkGrp[0]->value(), 0);
    EXPECT_EQ(DrawWins[0].Slot[GrpList[0].DataNo].GrpShown, BoolFalse);
    w.Change_cboGrphSel(0, 2);
    clickCell(grid, mainwin::SelColFileName, 1);
    EXPECT_EQ(w.selectors().cboGrphSel[0]->listIndex(), 2) << "a hidden graph is not activated";

    clickCell(grid, mainwin::SelColDisp, 1); // and show it again
    EXPECT_EQ(grid.cellValue(mainwin::SelColDisp, 1), 1);
    EXPECT_EQ(GrpList[0].Visible, BoolTrue);
    EXPECT_EQ(DrawWins[0].Slot[GrpList[0].DataNo].GrpShown, BoolTrue);
    EXPECT_FALSE(grid.table()->item(0, mainwin::SelColActiv - 1)->icon().isNull()) << "the arrow on a";

    grid.setActiveCell(mainwin::SelColDisp, 3); // the space key hides c
    testinput::key(grid.table(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(GrpList[2].Visible, BoolFalse);

    clickCell(grid, mainwin::SelColDisp, 6); // an empty row stays unticked
    EXPECT_EQ(grid.cellValue(mainwin::SelColDisp, 6), 0);
}

TEST_F(SelGraphWindowTest, ColourChangeRecoloursTheGraphAndCaptionsItsBoxWithALeadingBlank)
{
    auto& w = startWith({"a.xbm", "b.xbm", "c.xbm"});
    frmSelGraph& list = w.selGraph();
    const QString otherCaption = w.selectors().chkGrp[MaxGraphs + 2]->text();
    dialogs.onDialog(with<frmDialogColor>([](frmDialogColor& p) { p.picColor_Click(38); })); // 0000FF
    list.sprGraphSel_DblClick(mainwin::SelColActiv, 3);
    const platform::Rgb blue = platform::rgb(0, 0, 255);
    EXPECT_EQ(GrpList[2].Color, blue);
    EXPECT_EQ(list.sprGraphSel->cellBackColor(mainwin::SelColActiv, 3), blue);
    EXPECT_EQ(DrawWins[0].Slot[GrpList[2].DataNo].GrpColor, blue);
    EXPECT_EQ(w.selectors().chkGrp[2]->text(), " 3");
    EXPECT_EQ(w.selectors().chkGrp[MaxGraphs + 2]->text(), otherCaption);
}

TEST_F(SelGraphWindowTest, PinKeepsTheWindowOpenWhenAnotherWindowIsActivated)
{
    auto& w = startWith({"a.xbm"});
    frmSelGraph& list = w.selGraph();
    testinput::click(w.commands().cmdMnSelGrp);
    list.Form_Deactivate();
    EXPECT_FALSE(list.isVisible());

    testinput::click(w.commands().cmdMnSelGrp);
    list.picPin_Click();
    EXPECT_TRUE(list.PinFixed());
    EXPECT_EQ(list.chkFix->value(), 1);
    list.Form_Deactivate();
    EXPECT_TRUE(list.isVisible());
    list.picPin_Click();
    EXPECT_FALSE(list.isVisible()) << "unpinning hides it at once";
    EXPECT_EQ(list.chkFix->value(), 0);

    testinput::click(w.commands().cmdMnSelGrp);
    list.chkFix->setValue(1);
    list.cmdOk->click();
    EXPECT_FALSE(list.PinFixed()) << "the pin follows the Fix box";
}

} // namespace
