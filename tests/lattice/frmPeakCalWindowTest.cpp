#include "lattice/frmPeakCal.h"

#include "LatticeTestData.h"
#include "lattice/PeakCal.h"
#include "platform/Buttons.h"
#include "platform/ComboBox.h"
#include "platform/NumberBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"
#include "support/FakeMainForm.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

using lattice::frmPeakCal;
using lattice::PeakCalState;
using testing::Return;

// Ten crystals, one of each lattice type, one whose type the list decides (9), and a name-less entry 10 that
// ends the list whatever the count says.
const char* const CrystalFile =
    "test crystal table\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "11\r\n"
    "\"Si silicon\",0,5.431,5.431,5.431,90,90,90\r\n1,1,1\r\n2,2,0\r\n0,0,0\r\n"
    "\"NACL salt\",0,5.6402,5.6402,5.6402,90,90,90\r\n2,0,0\r\n0,0,0\r\n"
    "\"Au gold\",0,4.0786,4.0786,4.0786,90,90,90\r\n1,1,1\r\n2,0,0\r\n0,0,0\r\n"
    "\"Zn zinc\",2,2.665,2.665,4.947,90,90,120\r\n1,0,0\r\n0,0,0\r\n"
    "\"TiO2 rutile\",1,4.594,4.594,2.959,90,90,90\r\n1,1,0\r\n0,0,0\r\n"
    "\"Mono test\",4,5.1,6.2,7.3,90,100.5,90\r\n1,1,0\r\n0,0,0\r\n"
    "\"Olivine\",3,4.75,10.2,5.98,90,90,90\r\n1,1,1\r\n0,0,0\r\n"
    "\"Tri test\",5,5,6,7,80,85,95\r\n1,0,0\r\n0,0,0\r\n"
    "\"Free cell\",9,3.5,3.5,3.5,90,90,90\r\n1,0,0\r\n0,0,0\r\n"
    "\"Extra\",0,3,3,3,90,90,90\r\n1,0,0\r\n0,0,0\r\n"
    "\"Beyond\",0,2,2,2,90,90,90\r\n1,0,0\r\n0,0,0\r\n";

constexpr int16_t Slot = 3;

QString Text(const QLineEdit* box) { return box->text(); }

class frmPeakCalWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        latticetest::resetLatticeState();
        latticetest::resetPeakCalState();
        WriteCrystals(CrystalFile);
        ON_CALL(main, GraphNo()).WillByDefault(Return(0));
        store::DefCal.EneCalB = 0.03;
        store::DefCal.TwoTheta = 6.5;
        AddGraph(0, Slot, {99.6, 100.5, 1500.25});
    }
    void TearDown() override { CloseWindow(); }

    static void WriteCrystals(const char* text)
    {
        QFile file(QString::fromStdString(platform::programFile("crystal.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Graph grp on data slot slot with peaks at the channels given; fit engines 0, 1, 2, ...
    static void AddGraph(int16_t grp, int16_t slot, std::initializer_list<double> channels)
    {
        store::GrpList[grp].State = 1;
        store::GrpList[grp].DataNo = slot;
        store::GrpCount = std::max<int16_t>(store::GrpCount, grp + 1);
        store::GrpInfo[slot].Temperature = 25.5;
        store::GrpInfo[slot].EneCalB = 0.02;
        store::PkBlock& peaks = store::PkTable[slot];
        for (double ch : channels) {
            store::PkRec& peak = peaks.PkRec[static_cast<size_t>(peaks.PkCount)];
            peak.PosCh = ch;
            peak.Height = 100 + peaks.PkCount;
            peak.HalfWidth = 2;
            peak.FitEngine = peaks.PkCount;
            ++peaks.PkCount;
        }
    }

    static frmPeakCal& Open()
    {
        lattice::OpenPeakCal();
        return *frmPeakCal::Instance();
    }

    static void CloseWindow()
    {
        if (frmPeakCal* window = frmPeakCal::Instance())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An assignment as Execute leaves it: rows used in the table, one grid row each.
    static void Assign(frmPeakCal& window, std::initializer_list<int> usedRows)
    {
        window.sprPeakInf4->setMaxRows(static_cast<int>(usedRows.size()));
        int gridRow = 1;
        for (int row : usedRows) {
            lattice::CurLattice.PeakHklTbl[static_cast<size_t>(row)].Use = store::BoolTrue;
            window.sprPeakInf4->setCellValue(1, gridRow, store::PkTable[Slot].PkRec[static_cast<size_t>(row)].PosCh + 1);
            window.sprPeakInf4->setCellValue(8, gridRow++, 1);
        }
        lattice::TwoThetaCorrected = store::BoolTrue;
    }

    static bool AssignmentCleared(const frmPeakCal& window)
    {
        return lattice::CurLattice.PeakHklTbl[0].Use == store::BoolFalse && lattice::TwoThetaCorrected == 0 &&
               window.sprPeakInf4->maxRows() == 1 && window.sprPeakInf4->cellText(1, 1).isEmpty();
    }

    static std::array<bool, 6> SeedBoxesEnabled(const frmPeakCal& window)
    {
        std::array<bool, 6> enabled{};
        for (int16_t i = 0; i < 6; ++i) {
            enabled[static_cast<size_t>(i)] = window.txtSeedConstant[i]->isEnabled();
            EXPECT_EQ(window.txtLatticeLength[static_cast<size_t>(i)]->isEnabled(), enabled[static_cast<size_t>(i)]);
        }
        return enabled;
    }

    // The user picks crystal entry of the list and moves the focus on.
    static void PickCrystal(frmPeakCal& window, int entry)
    {
        window.cmbElement->setListIndex(entry);
        bool cancel = false;
        window.cmbElement_Validate(cancel);
    }

    static void ChooseMode(frmPeakCal& window, int16_t mode)
    {
        window.optSelectMode[mode]->setValue(true);
        bool cancel = false;
        window.optSelectMode_Validate(mode, cancel);
    }

    testing::NiceMock<FakeMainForm> main;
    ScriptedDialogs dialogs;
};

TEST_F(frmPeakCalWindowTest, OpeningCopiesTheGraphAndListsItsPeaks)
{
    frmPeakCal& window = Open();
    EXPECT_EQ(window.windowTitle(), "Lattice Caluculate");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(lattice::PeakCalOpen, 1);
    EXPECT_EQ(lattice::PeakCalOpening, 0);

    // A header without 2θ gets 6 in the slot itself; the box shows DefCal's 2θ while UseFileCal is 0.
    EXPECT_EQ(store::GrpInfo[Slot].TwoTheta, 6.0);
    EXPECT_EQ(lattice::GrpWork.TwoTheta, 6.0);
    EXPECT_EQ(lattice::PkWork.PkCount, 3);
    EXPECT_EQ(Text(window.txt2Theta), "6.50000");
    EXPECT_EQ(Text(window.txtTemp), "25.500");
    EXPECT_EQ(window.cmbUnit->text(), "℃");
    EXPECT_EQ(PeakCalState.dblDefTwoTheta, 6.5);

    const platform::SpreadGrid& grid = *window.sprPeakInf;
    EXPECT_EQ(grid.maxRows(), 3);
    EXPECT_EQ(grid.cellText(0, 0), "Peak No.");
    EXPECT_EQ(grid.cellText(2, 0), "Peak(keV)");
    EXPECT_EQ(grid.cellText(1, 1), "100.6000");
    EXPECT_DOUBLE_EQ(grid.cellValue(2, 1), 0.03 * 100.6);
    EXPECT_EQ(grid.cellText(5, 2), "4.00");
    EXPECT_EQ(grid.cellText(9, 1), "A");
    EXPECT_EQ(grid.cellText(9, 2), "M");
    EXPECT_EQ(grid.cellText(9, 3), "UNK");
    EXPECT_TRUE(grid.isVisible());
    EXPECT_FALSE(window.sprPeakInf4->isVisible());
    EXPECT_FALSE(window.sprPeakInf3->isVisible());

    // Entry 10 has no name, so the list ends at 9; the first opening ends in Pressure Marker mode on entry 1.
    EXPECT_EQ(window.cmbElement->listCount(), 10);
    EXPECT_TRUE(window.optSelectMode[lattice::FitModeMarker]->value());
    EXPECT_EQ(window.cmbElement->listIndex(), 1);
    EXPECT_EQ(window.cmbElement->list(5), "Mono test");
    EXPECT_EQ(window.cmbElement->list(6), "");
    EXPECT_EQ(Text(window.txtSeedConstant[0]), "5.640200");
    EXPECT_FALSE(window.cmbLatticeType->isEnabled());
    EXPECT_FALSE(window.txtPressure->isHidden());
    // The buttons without a command cannot be pressed.
    for (const platform::CommandButton* button : window.findChildren<platform::CommandButton*>())
        if (QStringList{"Calculate", "ReCal", "Print"}.contains(button->text()))
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        else
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_EQ(PeakCalState.intFitMode, lattice::FitModeMarker);
    EXPECT_EQ(PeakCalState.intElemNo, 1);
    EXPECT_EQ(PeakCalState.dblSeed[0], 5.6402);
    EXPECT_EQ(PeakCalState.dblTwoTheta, 6.5);
    EXPECT_EQ(lattice::PeakCalLastElem, 0);
}

TEST_F(frmPeakCalWindowTest, FileCalibrationShowsTheGraphsTwoThetaAndAGraphWithoutPeaksListsNone)
{
    store::UseFileCal = 1;
    store::PkTable[Slot] = store::PkBlock{};
    frmPeakCal& window = Open();
    EXPECT_EQ(Text(window.txt2Theta), "6.00000");
    EXPECT_EQ(window.sprPeakInf->maxRows(), 0);
    EXPECT_EQ(window.sprPeakInf->cellText(0, 0), "");
}

TEST_F(frmPeakCalWindowTest, OpensOnceAndComesBackOnTheLastMarker)
{
    frmPeakCal& window = Open();
    lattice::OpenPeakCal();
    EXPECT_EQ(frmPeakCal::Instance(), &window);

    PickCrystal(window, 2);
    EXPECT_EQ(lattice::PeakCalLastElem, 2);
    window.txt2Theta->setText("7");
    bool cancel = false;
    window.txt2Theta_Validate(cancel);
    EXPECT_EQ(store::DefCal.TwoTheta, 7);

    testinput::click(window.cmdExit);
    EXPECT_EQ(frmPeakCal::Instance(), nullptr);
    EXPECT_EQ(lattice::PeakCalOpen, 0);
    EXPECT_EQ(store::DefCal.TwoTheta, 6.5);

    frmPeakCal& again = Open();
    EXPECT_NE(&again, &window);
    EXPECT_EQ(again.cmbElement->listIndex(), 2);
    EXPECT_EQ(Text(again.txtSeedConstant[0]), "4.078600");
}

// Exit goes on as it does with good boxes whatever a box holds: the copy of the log is offered, the 2θ put
// back and the window closed. A refused text is left unused; a good one is taken on the way, as any move of
// the focus takes it.
TEST_F(frmPeakCalWindowTest, ExitClosesPastARefusedBox)
{
    const struct {
        const char* name;
        bool seedBox;
        const char* typed;
        double twoTheta; // committed afterwards
        double seed;
    } cases[] = {
        {"2θ refused", false, "abc", 6.5, 5.6402},
        {"seed refused", true, "abc", 6.5, 5.6402},
        {"2θ taken", false, "7", 7, 5.6402},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmPeakCal& window = Open();
        testinput::showActive(window);
        QLineEdit* box = c.seedBox ? static_cast<QLineEdit*>(window.txtSeedConstant[0]) : window.txt2Theta;
        testinput::click(box);
        box->selectAll();
        testinput::type(box, QString::fromLatin1(c.typed));
        const size_t offered = dialogs.fileDialogs().size();
        testinput::click(window.cmdExit);
        EXPECT_EQ(frmPeakCal::Instance(), nullptr);
        EXPECT_EQ(lattice::PeakCalOpen, 0);
        EXPECT_EQ(dialogs.fileDialogs().size(), offered + 1) << "the copy of the log";
        EXPECT_EQ(store::DefCal.TwoTheta, 6.5);
        EXPECT_EQ(PeakCalState.dblTwoTheta, c.twoTheta);
        EXPECT_EQ(PeakCalState.dblSeed[0], c.seed);
        EXPECT_TRUE(dialogs.boxes().empty());
        CloseWindow();
    }
}

TEST_F(frmPeakCalWindowTest, OpensWhollyWithinTheScreen)
{
    frmPeakCal& window = Open();
    QCoreApplication::processEvents();
    const QRect room = window.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " in " << room.width() << "x"
        << room.height();
}

TEST_F(frmPeakCalWindowTest, CrystalShowsItsConstantsTypeAndBoxes)
{
    frmPeakCal& window = Open();
    ChooseMode(window, lattice::FitModeSample);
    struct Case {
        int entry;
        int16_t type;
        std::array<bool, 6> enabled;
        const char* reference; // the first and the fifth constant
    };
    // Sample mode starts on entry 0 with every box enabled; entry 0 comes last so that picking it is a change.
    const Case cases[] = {
        {4, 1, {true, false, true, false, false, false}, "4.594000 90.000000"},
        {3, 2, {true, false, true, false, false, false}, "2.665000 90.000000"},
        {6, 3, {true, true, true, false, false, false}, "4.750000 90.000000"},
        {5, 4, {true, true, true, false, false, true}, "5.100000 100.500000"},
        {7, 5, {true, true, true, true, true, true}, "5.000000 85.000000"},
        {0, 0, {true, false, false, false, false, false}, "5.431000 90.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        PickCrystal(window, c.entry);
        EXPECT_EQ(window.cmbLatticeType->listIndex(), c.type);
        EXPECT_EQ(SeedBoxesEnabled(window), c.enabled);
        EXPECT_EQ(Text(window.txtLatticeConstans[0]) + " " + Text(window.txtLatticeConstans[4]), c.reference);
        EXPECT_EQ(Text(window.txtSeedConstant[4]), Text(window.txtLatticeConstans[4]));
        EXPECT_EQ(PeakCalState.intElemNo, c.entry);
    }
}

TEST_F(frmPeakCalWindowTest, CrystalCommitClearsTheAssignmentOnlyWhenItChanges)
{
    frmPeakCal& window = Open();
    Assign(window, {0, 2});
    PickCrystal(window, 1); // already committed
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[0].Use, store::BoolTrue);
    EXPECT_EQ(lattice::TwoThetaCorrected, store::BoolTrue);

    PickCrystal(window, 2);
    EXPECT_EQ(PeakCalState.intElemNo, 2);
    EXPECT_TRUE(AssignmentCleared(window));
}

TEST_F(frmPeakCalWindowTest, MarkerBeyondTheScalesIsRefused)
{
    frmPeakCal& window = Open();
    PickCrystal(window, 3);
    Assign(window, {1});

    PickCrystal(window, 7);
    EXPECT_EQ(window.cmbElement->listIndex(), 3);
    EXPECT_EQ(PeakCalState.intElemNo, 3);
    EXPECT_EQ(lattice::PeakCalLastElem, 3);
    EXPECT_EQ(Text(window.txtSeedConstant[0]), "2.665000");
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[1].Use, store::BoolTrue);
}

TEST_F(frmPeakCalWindowTest, MarkerEntryZeroMovesToOneUntilAMarkerWasChosen)
{
    frmPeakCal& window = Open();
    window.cmbElement->setListIndex(0);
    EXPECT_EQ(window.cmbElement->listIndex(), 1);

    PickCrystal(window, 2);
    PickCrystal(window, 0);
    EXPECT_EQ(window.cmbElement->listIndex(), 0);
    EXPECT_EQ(lattice::PeakCalLastElem, 0);
}

TEST_F(frmPeakCalWindowTest, CrystalOfUnsetTypeInSampleModeEndsOnCubicAndCrystalZero)
{
    frmPeakCal& window = Open();
    ChooseMode(window, lattice::FitModeSample);
    PickCrystal(window, 3); // hexagonal
    ASSERT_EQ(window.cmbLatticeType->listIndex(), 2);

    window.cmbElement->setListIndex(8);
    EXPECT_EQ(window.cmbLatticeType->listIndex(), 0);
    EXPECT_EQ(window.cmbElement->listIndex(), 0);
    EXPECT_EQ(Text(window.txtSeedConstant[0]), "5.431000");
    EXPECT_EQ(PeakCalState.intLatticeType, 0);
}

TEST_F(frmPeakCalWindowTest, LatticeTypeCommitShowsThePlaceholderCell)
{
    frmPeakCal& window = Open();
    PickCrystal(window, 5); // monoclinic; the list follows it without a commit
    EXPECT_EQ(window.cmbLatticeType->listIndex(), 4);
    EXPECT_EQ(PeakCalState.intLatticeType, 0);

    Assign(window, {0});
    window.cmbLatticeType_Validate();
    EXPECT_EQ(PeakCalState.intLatticeType, 4);
    EXPECT_TRUE(AssignmentCleared(window));
    QStringList reference;
    for (const QLineEdit* box : window.txtLatticeConstans)
        reference << box->text();
    EXPECT_EQ(reference, QStringList({"1.000000", "1.000000", "1.000000", "90.000000", "120.000000", "90.000000"}));
}

TEST_F(frmPeakCalWindowTest, ModesSwitchTheListAndThePressureBox)
{
    frmPeakCal& window = Open();
    Assign(window, {0});
    ChooseMode(window, lattice::FitModeSample);
    EXPECT_EQ(PeakCalState.intFitMode, lattice::FitModeSample);
    EXPECT_TRUE(AssignmentCleared(window));
    EXPECT_EQ(window.cmbElement->listIndex(), 0);
    EXPECT_TRUE(window.txtPressure->isHidden());
    EXPECT_EQ(window.cmbElement->list(9), "Extra");
    EXPECT_TRUE(window.txtSeedConstant[5]->isEnabled());

    PickCrystal(window, 9);
    ChooseMode(window, lattice::FitModeMarker);
    EXPECT_EQ(PeakCalState.intFitMode, lattice::FitModeMarker);
    EXPECT_EQ(window.cmbElement->list(6), "");
    EXPECT_EQ(window.cmbElement->list(9), "");
    EXPECT_EQ(window.cmbElement->listIndex(), 1);
    EXPECT_FALSE(window.txtPressure->isHidden());
}

TEST_F(frmPeakCalWindowTest, TwoThetaCommitRecomputesTheDSpacings)
{
    frmPeakCal& window = Open();
    const double dBefore = window.sprPeakInf->cellValue(3, 1);
    Assign(window, {0});
    struct Case {
        const char* typed;
        bool cancel;
        const char* shown;
        double committed;
    };
    const Case cases[] = {
        {"abc", true, "abc", 6.5},         {"6.5", false, "6.50000", 6.5}, {" 12 ", false, "12.00000", 12},
        {"1,5", true, "1,5", 12},          {"", true, "", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        window.txt2Theta->setText(c.typed);
        bool cancel = false;
        window.txt2Theta_Validate(cancel);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(Text(window.txt2Theta), c.shown);
        EXPECT_EQ(PeakCalState.dblTwoTheta, c.committed);
        EXPECT_EQ(store::DefCal.TwoTheta, c.committed);
        if (c.committed == 6.5) {
            EXPECT_EQ(lattice::CurLattice.PeakHklTbl[0].Use, store::BoolTrue) << "unchanged keeps the assignment";
        }
    }
    EXPECT_EQ(lattice::GrpWork.TwoTheta, 12);
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[0].Use, store::BoolFalse);
    EXPECT_EQ(window.sprPeakInf4->maxRows(), 1);
    EXPECT_EQ(window.sprPeakInf4->cellText(1, 1), "");
    EXPECT_EQ(lattice::TwoThetaCorrected, store::BoolTrue) << "a correction is meant for the next 2θ";
    EXPECT_NEAR(window.sprPeakInf->cellValue(3, 1), dBefore * std::sin(3.25 * M_PI / 180) / std::sin(6 * M_PI / 180),
                1e-9);
}

TEST_F(frmPeakCalWindowTest, SeedCommitTakesNumbersOnly)
{
    frmPeakCal& window = Open();
    Assign(window, {0});
    const std::tuple<int16_t, const char*, bool, const char*> cases[] = {
        {0, "5.6402", false, "5.640200"}, {0, "x1", true, "x1"}, {2, "7.25", false, "7.250000"},
        {5, "1e2", false, "100.000000"},  {3, "", true, ""},
    };
    for (const auto& [index, typed, cancels, shown] : cases) {
        SCOPED_TRACE(typed);
        window.txtSeedConstant[index]->setText(typed);
        bool cancel = false;
        window.txtSeedConstant_Validate(index, cancel);
        EXPECT_EQ(cancel, cancels);
        EXPECT_EQ(Text(window.txtSeedConstant[index]), shown);
    }
    EXPECT_EQ(PeakCalState.dblSeed[2], 7.25);
    EXPECT_EQ(PeakCalState.dblSeed[5], 100);
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[0].Use, store::BoolFalse);
}

TEST_F(frmPeakCalWindowTest, SeedTypedWrongKeepsTheFocusWhenTheUserMovesOn)
{
    frmPeakCal& window = Open();
    testinput::showActive(window);
    QLineEdit* seed = window.txtSeedConstant[0];
    seed->setFocus(Qt::MouseFocusReason);
    seed->setText("4.2x");
    testinput::click(window.txtTemp);
    EXPECT_TRUE(seed->hasFocus());

    seed->setText("4.2");
    testinput::click(window.txtTemp);
    EXPECT_TRUE(window.txtTemp->hasFocus());
    EXPECT_EQ(PeakCalState.dblSeed[0], 4.2);
    EXPECT_EQ(Text(seed), "4.200000");
}

TEST_F(frmPeakCalWindowTest, UseBoxExcludesTheRowItShows)
{
    frmPeakCal& window = Open();
    Assign(window, {0, 2});
    window.tabLatticeFit->setCurrentIndex(1);
    EXPECT_TRUE(window.sprPeakInf4->isVisible());
    EXPECT_FALSE(window.sprPeakInf->isVisible());

    QTableWidget* table = window.sprPeakInf4->table();
    const QPoint useOfRow2 = table->visualItemRect(table->item(1, 7)).center();
    testinput::click(table->viewport(), useOfRow2);
    EXPECT_EQ(window.sprPeakInf4->cellValue(8, 2), 0);
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[2].Excluded, store::BoolTrue);
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[0].Excluded, store::BoolFalse);

    testinput::click(table->viewport(), useOfRow2);
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[2].Excluded, store::BoolFalse);
    window.sprPeakInf4_ButtonClicked(8, 3, 0); // no third used row
    window.sprPeakInf4->setCellValue(8, 1, 0);
    window.sprPeakInf4_ButtonClicked(7, 1, 0);
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[0].Excluded, store::BoolFalse);
}

TEST_F(frmPeakCalWindowTest, FirstColumnClickMovesTheMainCursorToThePeak)
{
    frmPeakCal& window = Open();
    Assign(window, {0, 1});
    window.sprPeakInf4->setCellValue(1, 2, 101.0);
    // 99.6 (twice: by code and by the mouse), 100.5 (the half goes to the even channel) and the assignment
    // cell 101.0, which shows the channel from 1: channel 100 each time.
    EXPECT_CALL(main, CsrX_Change(100)).Times(4);
    window.sprPeakInf_Click(1, 1);
    QTableWidget* table = window.sprPeakInf->table();
    testinput::click(table->viewport(), table->visualItemRect(table->item(0, 0)).center());
    window.sprPeakInf_Click(1, 2);
    window.sprPeakInf4_Click(1, 2);

    // Another column, the title row, a row past the peaks and an empty assignment cell do nothing.
    window.sprPeakInf_Click(2, 1);
    window.sprPeakInf_Click(1, 0);
    window.sprPeakInf_Click(1, 4);
    window.sprPeakInf4->setCellText(1, 1, "");
    window.sprPeakInf4_Click(1, 1);
}

TEST_F(frmPeakCalWindowTest, KeepsItsOwnGraphWhenTheUserSwitchesGraphs)
{
    AddGraph(1, 6, {200.2, 300.4});
    store::GrpInfo[6].TwoTheta = 5;
    EXPECT_CALL(main, GraphNo()).WillOnce(Return(1));
    frmPeakCal& window = Open();
    EXPECT_EQ(window.GetGrpNo(), 1);
    EXPECT_EQ(lattice::PkWork.PkCount, 2);

    ON_CALL(main, GraphNo()).WillByDefault(Return(0));
    store::PkTable[6].PkRec[0].PosCh = 250.2; // refitted meanwhile
    window.txt2Theta->setText("7");
    bool cancel = false;
    window.txt2Theta_Validate(cancel);
    EXPECT_EQ(lattice::PkWork.PkCount, 2);
    EXPECT_EQ(lattice::PkWork.PkRec[0].PosCh, 250.2);

    EXPECT_CALL(main, CsrX_Change(250));
    window.sprPeakInf_Click(1, 1);
    EXPECT_CALL(main, CsrX_Change(testing::_)).Times(0);
    window.sprPeakInf_Click(1, 3); // graph 0 has a third peak, the window's graph has not
}

TEST_F(frmPeakCalWindowTest, TemperatureShowsTheHeadersInEitherUnit)
{
    store::GrpInfo[Slot].Temperature = -12.3456;
    frmPeakCal& window = Open();
    Assign(window, {0});
    EXPECT_EQ(Text(window.txtTemp), "-12.346");
    window.cmbUnit->setListIndex(1);
    EXPECT_EQ(window.cmbUnit->text(), "Ｋ");
    EXPECT_EQ(Text(window.txtTemp), "-12.346");
    EXPECT_EQ(lattice::CurLattice.PeakHklTbl[0].Use, store::BoolTrue) << "the unit is read at Execute only";
}

TEST_F(frmPeakCalWindowTest, MissingCrystalFileIsReportedAndTheListIsEmpty)
{
    QFile::remove(QString::fromStdString(platform::programFile("crystal.dat")));
    frmPeakCal& window = Open();
    ASSERT_FALSE(dialogs.boxes().empty());
    EXPECT_TRUE(dialogs.boxes().front().text.contains("crystal.dat"));
    EXPECT_EQ(window.cmbElement->listCount(), 0);
    EXPECT_TRUE(window.isVisible());
}

} // namespace
