#include "calib/frmDialogCalibC.h"

#include "calib/EnergyPicker.h"
#include "calib/frmCalibCurv.h"
#include "files/FileIo.h"
#include "files/FilePara.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"
#include "support/FakeMainForm.h"
#include "support/LoadDialogAnswers.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

using calib::frmDialogCalibC;
using platform::MsgAnswer;
using testing::_;
using testing::NiceMock;
using testing::Return;

// The periodic-table window in pick mode: the line it holds and what the dialog asked of it.
class FakePicker : public calib::EnergyPicker {
public:
    FakePicker() { calib::setEnergyPicker(this); }
    ~FakePicker() override { calib::setEnergyPicker(nullptr); }
    FakePicker(const FakePicker&) = delete;
    FakePicker& operator=(const FakePicker&) = delete;

    void SetObjct(calib::EnergyPickSink* objX) override { owner = objX; }
    void DispMode(int16_t Mode) override { modes.push_back(Mode); }
    void ShowModal() override
    {
        ++modalShows;
        if (whileModal)
            whileModal();
    }
    void ShowModeless() override { shown = true; }
    bool IsShown() const override { return shown; }
    void ShowTop() override { ++raised; }
    void Hide() override { shown = false; }
    void InitAtom() override { ++inits; }
    double Energy() const override { return energy; }
    QString ElementName() const override { return name; }

    void Hold(double e, const QString& line)
    {
        energy = e;
        name = line;
    }

    calib::EnergyPickSink* owner = nullptr;
    std::vector<int16_t> modes;
    int modalShows = 0;
    int raised = 0;
    int inits = 0;
    bool shown = false;
    double energy = 0;
    QString name;
    std::function<void()> whileModal;
};

struct Line {
    double energy;
    const char* name;
};
const std::vector<Line> CuMoAu{{8.0478, "Cu Ｋα１"}, {17.47934, "Mo Ｋα１"}, {68.8062, "Au Ｋα１"}};

class frmDialogCalibCWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        files::SysPara = files::SysParaDefaults();
        store::GrpInfo[0].MsuName.assign("run1");
        store::GrpInfo[3].MsuName.assign("run3");
        dialog.show();
    }

    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& box : dialogs.boxes())
            texts << box.text;
        return texts;
    }

    QStringList Row(int r) const
    {
        QStringList cells;
        for (int c = 1; c <= 4; ++c)
            cells << dialog.vaSpread1->cellText(c, r);
        return cells;
    }

    // Types a point into row r: channel, energy, name and source as code writes them.
    void Put(int r, double ch, double energy, const QString& name, const QString& source = "run1")
    {
        if (dialog.vaSpread1->maxRows() < r + 1)
            dialog.vaSpread1->setMaxRows(r + 1);
        dialog.vaSpread1->setCellValue(1, r, ch);
        dialog.vaSpread1->setCellValue(2, r, energy);
        dialog.vaSpread1->setCellText(3, r, name);
        dialog.vaSpread1->setCellText(4, r, source);
    }

    // A line picked, then the fitted centre at the cursor for it (the peak of the line under calibration cal).
    void TakePoint(const Line& line, const store::EneCoef& cal)
    {
        picker.Hold(line.energy, QString::fromUtf8(line.name));
        dialog.EntEnargy();
        EXPECT_CALL(main, CsrChannel()).WillOnce(Return(store::EneToCh(line.energy, cal) - 1));
        dialog.cmdCsrSet_Click();
    }

    void ClickListRow(int row)
    {
        QTableWidget* list = dialog.sprdFileName->table();
        testinput::click(list->viewport(), list->visualItemRect(list->item(row - 1, 1)).center());
    }

    std::string CalibData() const
    {
        QFile file(QString::fromStdString(platform::programFile("Calib_Data.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(missing)");
    }

    NiceMock<FakeMainForm> main;
    ScriptedDialogs dialogs;
    FakePicker picker;
    frmDialogCalibC dialog;
};

TEST_F(frmDialogCalibCWindowTest, CalibratesAgainstThreeLinesAndStoresTheDefault)
{
    EXPECT_EQ(dialog.windowTitle(), "Energy Constans Value");
    dialog.DispKeisu();
    ASSERT_TRUE(dialog.optCnst[0]->value());
    EXPECT_FALSE(dialog.ImConst[2]->isEnabled());

    struct Case {
        int option;
        store::EneCoef cal;
    };
    for (const Case& c : {Case{0, {0.0213, 0.02451, 0}}, Case{1, {-0.0412, 0.02448, 3.1e-7}}}) {
        dialog.DelFilePoints("/data/run1.xbm");
        dialog.optCnst[c.option]->setValue(true);
        dialog.vaSpread1->setActiveCell(1, 1);
        for (const Line& line : CuMoAu)
            TakePoint(line, c.cal);
        ASSERT_EQ(dialog.vaSpread1->maxRows(), 4);
        EXPECT_EQ(Row(2).mid(1), QStringList({"17.47934", "Mo Ｋα１", "run1"}));
        EXPECT_EQ(dialog.vaSpread1->activeRow(), 4); // the next point goes into the entry row

        std::array<double, 3> shown{};
        EXPECT_CALL(main, SetEGCParam(0, _)).WillOnce([&](int16_t, const std::array<double, 3>& coef) { shown = coef; });
        EXPECT_CALL(main, XScaleDraw());
        testinput::click(dialog.cmdCalbOK);
        testing::Mock::VerifyAndClearExpectations(&main);

        const std::array<double, 3> stored{store::DefCal.EneCalA, store::DefCal.EneCalB, store::DefCal.EneCalC};
        EXPECT_EQ(shown, stored);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(stored[i], c.cal[i], 1e-9 * std::fabs(c.cal[i]) + 1e-15) << "option " << c.option;
        for (const Line& line : CuMoAu) {
            const double ch = store::EneToCh(line.energy, c.cal) - 1;
            EXPECT_NEAR(store::ChToUnit(store::UnitKeV, ch, store::DefCal), line.energy, 1e-9 * line.energy);
        }
    }
    const QString saved = "Parameter saved as " + QString::fromStdString(platform::programFile("Calib_Data.txt"));
    EXPECT_EQ(Messages(), QStringList({saved, saved}));
    EXPECT_EQ(dialogs.boxes().at(0).icon, platform::MsgIcon::None);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(platform::programFile(files::SysParaFileName))));
}

TEST_F(frmDialogCalibCWindowTest, CalibrationTableFileIsCodePage932WithCrLf)
{
    dialog.DispKeisu();
    Put(1, 1, 1.0, "Cu Ｋα１");
    Put(2, 3, 2.0, "Mo Ｋα１");
    testinput::click(dialog.cmdCalbOK);
    const std::string Ka1 = "\x82\x6A\x83\xBF\x82\x50"; // Ｋα１
    EXPECT_EQ(CalibData(), "1.000,  1.00000,  Cu " + Ka1 + ",  run1,   \r\n"
                           "3.000,  2.00000,  Mo " + Ka1 + ",  run1,   \r\n"
                           "E = A + Bx\r\n \r\n0.500000\r\n0.500000\r\n");

    // The quadratic option writes three coefficients; a second Update replaces the file.
    dialog.optCnst[1]->setValue(true);
    Put(3, 5, 3.5, "");
    testinput::click(dialog.cmdCalbOK);
    const std::string data = CalibData();
    EXPECT_EQ(data.substr(data.find("E = ")), "E = A + Bx + Cx^2\r\n \r\n0.687500\r\n0.250000\r\n0.062500\r\n");
    EXPECT_NE(data.find(Ka1 + ",  run1,   \r\n5.000,  3.50000,  ,  run1,   \r\nE = "), std::string::npos);
}

TEST_F(frmDialogCalibCWindowTest, FitThatCannotBeMadeStoresNothing)
{
    store::DefCal.EneCalA = 0.5;
    store::DefCal.EneCalB = 0.02;
    dialog.DispKeisu();
    Put(1, 100.25, 8.0, "a");
    Put(2, 100.25, 8.1, "b");
    EXPECT_CALL(main, SetEGCParam).Times(0);
    EXPECT_CALL(main, XScaleDraw).Times(0);
    EXPECT_CALL(main, ExitProc).Times(0);
    dialog.mnuUpdate->trigger(); // Exit(Update): the program stays for the points to be mended
    EXPECT_EQ(Messages(), QStringList({calib::FitFailedMessage}));
    EXPECT_EQ(dialog.ImConst[0]->value(), 0.5);
    EXPECT_EQ(dialog.ImConst[1]->value(), 0.02);
    EXPECT_EQ(store::DefCal.EneCalA, 0.5);
    EXPECT_EQ(CalibData(), "(missing)");

    // Three points on two channels do not determine a parabola either.
    dialog.optCnst[1]->setValue(true);
    Put(3, 300, 20, "c");
    EXPECT_EQ(dialog.cmdCalEng_Click(), calib::CalcResult::Failed);

    // Without points Calculate changes nothing and Update stores what the boxes hold.
    dialog.DelFilePoints("run1");
    ASSERT_EQ(dialog.vaSpread1->maxRows(), 1);
    dialog.ImConst[2]->setValue(1e-6);
    EXPECT_EQ(dialog.cmdCalEng_Click(), calib::CalcResult::NoPoints);
    EXPECT_CALL(main, SetEGCParam(0, std::array<double, 3>{0.5, 0.02, 1e-6}));
    EXPECT_CALL(main, XScaleDraw);
    EXPECT_CALL(main, ExitProc);
    dialog.mnuUpdate->trigger();
    EXPECT_EQ(store::DefCal.EneCalC, 1e-6);
}

// A quadratic term too small for six decimals shows in the box, on the main window's line and in
// Calib_Data.txt with its digits, and the file gives it back.
TEST_F(frmDialogCalibCWindowTest, SmallQuadraticTermShowsAndIsWrittenWithItsDigits)
{
    store::DefCal.EneCalA = 0.0213;
    store::DefCal.EneCalB = 0.02451;
    store::DefCal.EneCalC = 1.72e-9;
    dialog.DispKeisu();
    EXPECT_TRUE(dialog.optCnst[1]->value());
    EXPECT_EQ(dialog.ImConst[2]->text(), "1.72000E-009");
    EXPECT_EQ(dialog.ImConst[1]->text(), "0.024510");

    EXPECT_CALL(main, SetEGCParam(0, std::array<double, 3>{0.0213, 0.02451, 1.72e-9}));
    testinput::click(dialog.cmdCalbOK); // no points: the boxes are stored and written
    const std::string data = CalibData();
    EXPECT_EQ(data, "E = A + Bx + Cx^2\r\n \r\n0.021300\r\n0.024510\r\n1.72000E-009\r\n");
    const std::string lastLine = data.substr(data.rfind("\r\n", data.size() - 3) + 2, 12);
    const std::optional<double> readBack = store::ParseNumber(lastLine);
    ASSERT_TRUE(readBack.has_value()) << lastLine;
    EXPECT_NEAR(*readBack, 1.72e-9, 1e-12);

    // A term typed in the box shows its digits too; one that six decimals hold keeps them.
    testinput::click(dialog.ImConst[2]);
    dialog.ImConst[2]->selectAll();
    testinput::type(dialog.ImConst[2], "-3.456e-8");
    testinput::key(dialog.ImConst[2], Qt::Key_Return);
    EXPECT_EQ(dialog.ImConst[2]->value(), -3.456e-8);
    EXPECT_EQ(dialog.ImConst[2]->text(), "-3.45600E-008");
    dialog.ImConst[2]->selectAll();
    testinput::type(dialog.ImConst[2], "0.0625");
    testinput::key(dialog.ImConst[2], Qt::Key_Return);
    EXPECT_EQ(dialog.ImConst[2]->text(), "0.062500");
    const QString saved = "Parameter saved as " + QString::fromStdString(platform::programFile("Calib_Data.txt"));
    EXPECT_EQ(Messages(), QStringList{saved});
}

// Points leave with the spectrum they were taken on, whose measurement name ("Source File") need not be its
// file name: the Cu foil was measured as "foil-07" and its point, labelled with a wrong line, spoils the fit.
TEST_F(frmDialogCalibCWindowTest, FileDeleteRemovesThePointsTakenOnTheSpectrumWhateverItsName)
{
    const QString folder = QString::fromStdString(platform::programFile("beam"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::map<std::string, std::string> measured{{"cu.xbm", "foil-07"}, {"mo.xbm", "mo"}, {"au.xbm", "run-au"}};
    QStringList paths;
    for (const char* file : {"au.xbm", "cu.xbm", "mo.xbm"}) { // as the folder lists them
        paths << folder + "/" + file;
        QFile spectrum(paths.back());
        ASSERT_TRUE(spectrum.open(QIODevice::WriteOnly));
    }
    chooseInLoadDialog(dialogs, paths);
    testinput::click(dialog.cmdFileOpen);
    ASSERT_EQ(dialog.CalFiles().Count(), 3);
    EXPECT_CALL(main, ReadGraph(0, 0, _)).WillRepeatedly([&](int16_t, int16_t, const std::string& path) {
        store::GrpInfo[0].MsuName.assign(measured.at(QFileInfo(QString::fromStdString(path)).fileName().toStdString()));
        return files::FileDone;
    });

    const store::EneCoef cal{0.0213, 0.02451, 0};
    const std::vector<Line> taken{{68.8062, "Au Ｋα１"}, {9.0, "Cu ?"}, {17.47934, "Mo Ｋα１"}};
    const std::vector<double> peaks{68.8062, 8.0478, 17.47934}; // where each spectrum's peak lies
    for (int row = 1; row <= 3; ++row) {
        ClickListRow(row);
        picker.Hold(taken[row - 1].energy, QString::fromUtf8(taken[row - 1].name));
        dialog.EntEnargy();
        EXPECT_CALL(main, CsrChannel()).WillOnce(Return(store::EneToCh(peaks[row - 1], cal) - 1));
        testinput::click(dialog.cmdCsrSet);
    }
    EXPECT_EQ(Row(2).mid(2), QStringList({"Cu ?", "foil-07"}));
    testinput::click(dialog.cmdCalEng);
    EXPECT_GT(std::fabs(dialog.ImConst[1]->value() - cal[1]), 1e-5) << "the wrong line spoils the fit";

    ClickListRow(2);
    testinput::click(dialog.cmdDelFile);
    ASSERT_EQ(dialog.CalFiles().Count(), 2);
    EXPECT_EQ(dialog.sprdFileName->cellText(2, 2), "mo.xbm");
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 3);
    EXPECT_EQ(Row(1).mid(2), QStringList({"Au Ｋα１", "run-au"}));
    EXPECT_EQ(Row(2).mid(2), QStringList({"Mo Ｋα１", "mo"}));
    testinput::click(dialog.cmdCalEng);
    EXPECT_NEAR(dialog.ImConst[0]->value(), cal[0], 1e-9);
    EXPECT_NEAR(dialog.ImConst[1]->value(), cal[1], 1e-12);
}

TEST_F(frmDialogCalibCWindowTest, FailedWriteNamesTheFileAndSaysNotSaved)
{
    const QString table = QString::fromStdString(platform::programFile("Calib_Data.txt"));
    ASSERT_TRUE(QDir().mkpath(table)); // a folder in the file's place cannot be replaced
    Put(1, 1, 1.0, "Cu");
    Put(2, 3, 2.0, "Mo");
    EXPECT_TRUE(dialog.cmdCalbOK_Click());
    EXPECT_EQ(Messages(), QStringList({"File Write Error: " + table}));
    EXPECT_EQ(store::DefCal.EneCalB, 0.5);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(platform::programFile(files::SysParaFileName))));
}

TEST_F(frmDialogCalibCWindowTest, FitOrderFollowsTheDefaultsQuadraticTerm)
{
    store::DefCal.EneCalA = 0.1;
    store::DefCal.EneCalB = 0.02;
    store::DefCal.EneCalC = 2e-7;
    store::GrpInfo[0].EneCalC = 0; // the spectrum's own header does not decide
    dialog.DispKeisu();
    EXPECT_TRUE(dialog.optCnst[1]->value());
    EXPECT_TRUE(dialog.ImConst[2]->isEnabled());
    EXPECT_EQ(dialog.ImConst[2]->value(), 2e-7);
    EXPECT_EQ(dialog.ImConst[0]->text(), "0.100000");

    dialog.optCnst[0]->setValue(true); // linear: C is 0 even before Calculate
    EXPECT_EQ(dialog.ImConst[2]->value(), 0);
    EXPECT_FALSE(dialog.ImConst[2]->isEnabled());
    dialog.ImConst[2]->setValue(3e-7);
    dialog.optCnst[1]->setValue(true); // quadratic keeps the box's value
    EXPECT_EQ(dialog.ImConst[2]->value(), 3e-7);
}

TEST_F(frmDialogCalibCWindowTest, CursorPointAsksBeforeOverwritingAndTakesTheCursorOffAPeak)
{
    dialog.vaSpread1->setActiveCell(1, 1);
    EXPECT_CALL(main, CsrChannel()).WillOnce(Return(-1));
    EXPECT_CALL(main, Value_inumCursorCh()).WillOnce(Return(99));
    dialog.vaSpread1->setCellText(4, 1, "kept");
    testinput::click(dialog.cmdCsrSet);
    EXPECT_EQ(Row(1), QStringList({"100.000", "", "", "kept"}));
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 2);
    EXPECT_TRUE(dialogs.boxes().empty());

    // Back on row 1: "Over write?" answered No changes nothing, Yes takes the fitted centre.
    dialog.vaSpread1->setActiveCell(1, 1);
    dialogs.answer(MsgAnswer::No).answer(MsgAnswer::Yes);
    dialog.mnuCsrVal->trigger();
    EXPECT_EQ(Row(1), QStringList({"100.000", "", "", "kept"}));
    EXPECT_EQ(dialog.vaSpread1->activeRow(), 1);
    EXPECT_CALL(main, CsrChannel()).WillOnce(Return(250.1254));
    dialog.mnuCsrVal->trigger();
    EXPECT_EQ(Row(1), QStringList({"251.125", "", "", "run1"}));
    EXPECT_EQ(dialog.vaSpread1->cellValue(1, 1), 251.1254); // the fit reads the value, not the text
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 2); // no second entry row
    ASSERT_EQ(dialogs.boxes().size(), 2U);
    EXPECT_EQ(dialogs.boxes()[0].text, "Over write?");
    EXPECT_EQ(dialogs.boxes()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(dialogs.boxes()[0].defaultButton, 1);
    EXPECT_EQ(dialogs.boxes()[0].icon, platform::MsgIcon::None);
}

TEST_F(frmDialogCalibCWindowTest, ElementTablePicksModallyOrBringsAnOpenWindowToTheFront)
{
    EXPECT_EQ(picker.owner, &dialog) << "the dialog takes the picks from its creation";
    dialog.GrpNo(3);
    picker.Hold(59.5409, "Am γ");
    testinput::click(dialog.cmdEnergyInp);
    EXPECT_EQ(picker.modalShows, 1);
    EXPECT_EQ(Row(1), QStringList({"", "", "", ""})) << "closed without a pick: the held line is not taken";

    picker.whileModal = [&] { picker.owner->EntEnargy(); };
    testinput::click(dialog.cmdEnergyInp);
    EXPECT_EQ(picker.modes, std::vector<int16_t>({1, 1}));
    EXPECT_EQ(picker.modalShows, 2);
    EXPECT_EQ(Row(1), QStringList({"", "59.54090", "Am γ", "run3"})) << "the pick, named after slot GrpNo";
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 2);
    picker.whileModal = nullptr;

    dialog.ShowAtomPick();
    EXPECT_TRUE(picker.IsShown());
    EXPECT_EQ(picker.modes, std::vector<int16_t>({1, 1, 1}));
    dialog.vaSpread1->setActiveCell(1, 2);
    testinput::click(dialog.cmdEnergyInp);
    EXPECT_EQ(picker.modalShows, 2);
    EXPECT_EQ(picker.raised, 1);
    EXPECT_EQ(dialog.vaSpread1->cellText(2, 2), ""); // nothing read back

    // A pick while the window is open goes into the active row with slot 0's name.
    picker.Hold(88.0336, "Cd γ");
    dialog.EntEnargy();
    EXPECT_EQ(Row(2), QStringList({"", "88.03360", "Cd γ", "run1"}));
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 3);
}

TEST_F(frmDialogCalibCWindowTest, DeletingRowsKeepsTheEntryRow)
{
    Put(1, 10, 1, "a");
    Put(2, 20, 2, "b", "run2");
    Put(3, 30, 3, "c");
    Put(4, 40, 4, "d", "run2");

    // The Delete key in an energy cell clears energy and name; the row stays while it has a channel.
    dialog.vaSpread1->setSelection(2, 1, 2, 1);
    testinput::key(dialog.vaSpread1->table(), Qt::Key_Delete);
    EXPECT_EQ(Row(1), QStringList({"10.000", "", "", "run1"}));

    dialog.vaSpread1->setSelection(1, 3, 4, 3);
    testinput::click(dialog.cmdDelTable);
    EXPECT_EQ(Row(3), QStringList({"40.000", "4.00000", "d", "run2"}));
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 4);

    dialog.DelFilePoints("/beam/run2.xbm");
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 2);
    EXPECT_EQ(Row(2), QStringList({"", "", "", ""}));

    dialog.vaSpread1->setSelection(1, 1, 1, 2); // a block through the entry row
    dialog.mnuDelPoint->trigger();
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 1);
    EXPECT_EQ(Row(1), QStringList({"", "", "", ""}));
    dialog.mnuDelPoint->trigger(); // the blank entry row alone stays
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 1);
}

TEST_F(frmDialogCalibCWindowTest, TypedLastRowGetsAnEntryRowBelow)
{
    testinput::showActive(dialog);
    dialog.vaSpread1->setActiveCell(1, 1);
    QTableWidget* table = dialog.vaSpread1->table();
    table->editItem(table->item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("512.5");
    testinput::key(editor, Qt::Key_Return, QStringLiteral("\r"));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 2);
    EXPECT_EQ(dialog.vaSpread1->cellValue(1, 1), 512.5);
}

TEST_F(frmDialogCalibCWindowTest, PeakButtonsCallTheMainWindow)
{
    EXPECT_CALL(main, Calib_FitDel());
    EXPECT_CALL(main, Calib_SmothBk());
    testinput::click(dialog.cmdFitDel);
    testinput::click(dialog.cmdSmothBk);
    QStringList captions;
    for (const auto* button : {dialog.cmdCsrSet, dialog.cmdEnergyInp, dialog.cmdDelTable, dialog.cmdCalEng,
                               dialog.cmdCalbOK})
        captions << button->text();
    EXPECT_EQ(captions, QStringList({"Input Fit Center Value", "Element Table", "Delete Current Line", "Calculate",
                                     "Update"}));
    EXPECT_EQ(dialog.optCnst[1]->text(), "E=A+Bx+Cx^2");
}

TEST_F(frmDialogCalibCWindowTest, ShowCurvePassesTheCompletePointsAndTheBoxesFormula)
{
    Put(1, 268, 8.0478, "Cu Ｋα１");
    Put(2, 582, 17.4793, "Mo Ｋα１");
    Put(3, 900, 0, ""); // no energy shown: the points end before it
    dialog.vaSpread1->setCellText(2, 3, "");
    Put(4, 2293, 68.8062, "Au Ｋα１");
    dialog.ImConst[0]->setValue(0.05);
    dialog.ImConst[1]->setValue(0.03);
    dialog.ImConst[2]->setValue(0);
    store::GrpSpect[0].ChCount = 4096;
    QString memo;
    dialogs.onDialog([&](QDialog& shown) {
        auto& curve = static_cast<calib::frmCalibCurv&>(shown);
        memo = curve.txtMemo->toPlainText();
        testinput::click(curve.cmdOK);
    });
    dialog.mnuShow->trigger();
    EXPECT_EQ(memo.toStdString(), "\nEnergy(keV) = (5e-002) + (3e-002)*Ch\n\n");
    EXPECT_EQ(dialogs.dialogs().size(), 1u);
}

} // namespace
