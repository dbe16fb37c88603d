// Execute, Correct, Data Save and the log of the lattice window, driven through the window on peaks made from
// known cells.
#include "lattice/frmPeakCal.h"

#include "LatticeTestData.h"
#include "peaks/NaxFit.h"
#include "peaks/NaxFitStore.h"
#include "lattice/PeakCal.h"
#include "lattice/PeakCalLog.h"
#include "lattice/PressScale.h"
#include "platform/ComboBox.h"
#include "platform/Cp932.h"
#include "platform/NumberBox.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "support/FakeMainForm.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <memory>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using lattice::frmPeakCal;
using lattice::PeakCalState;
using latticetest::Cell;
using latticetest::Hkl;
using testing::Return;

constexpr int16_t Slot = 3;
constexpr double TwoTheta = 6.5;
constexpr double KeVPerCh = 0.03;

struct Crystal {
    const char* name;
    int16_t type;
    Cell cell;
    std::vector<Hkl> reflections;
};

// Entries 1..5 are the markers that Pressure Marker mode offers; entry 5 doubles as the hexagonal sample.
const std::vector<Crystal> Crystals = {
    {"Si silicon", 0, {5.431, 5.431, 5.431, 90, 90, 90}, {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}}},
    {"NACL salt", 0, {5.6402, 5.6402, 5.6402, 90, 90, 90}, {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}, {2, 2, 2}}},
    {"Pt platinum", 0, {3.9231, 3.9231, 3.9231, 90, 90, 90}, {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}}},
    {"Au gold", 0, {4.0786, 4.0786, 4.0786, 90, 90, 90}, {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}, {2, 2, 2}}},
    {"MgO periclase", 0, {4.2112, 4.2112, 4.2112, 90, 90, 90}, {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}}},
    {"hBN boron nitride", 2, {2.504, 2.504, 6.6562, 90, 90, 120},
     {{0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {0, 0, 4}, {1, 1, 0}}},
    {"TiO2 rutile", 1, {4.594, 4.594, 2.959, 90, 90, 90}, {{1, 1, 0}, {1, 0, 1}, {2, 0, 0}, {2, 1, 0}, {0, 0, 2}}},
    {"Olivine", 3, {4.75, 10.2, 5.98, 90, 90, 90}, {{0, 2, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}}},
    {"Mono test", 4, {5.1, 6.2, 7.3, 90, 100.5, 90},
     {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {1, 0, -1}, {0, 1, 1}}},
    {"Tri test", 5, {5, 6, 7, 80, 85, 95},
     {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, -1, 0}, {0, 1, -1}}},
};

std::string CrystalFileText(const std::vector<Crystal>& crystals = Crystals)
{
    std::string text = "crystals of the results tests\r\n";
    for (int i = 0; i < 9; ++i)
        text += "\r\n";
    text += std::to_string(crystals.size()) + "\r\n";
    for (const Crystal& c : crystals) {
        text += "\"" + std::string(c.name) + "\"," + std::to_string(c.type);
        for (double v : c.cell)
            text += "," + store::WriteFormText(v);
        text += "\r\n";
        for (const Hkl& r : c.reflections)
            text += std::to_string(r.h) + "," + std::to_string(r.k) + "," + std::to_string(r.l) + "\r\n";
        text += "0,0,0\r\n";
    }
    return text;
}

// The channel (from 0) at which the default calibration puts a reflection of spacing d.
double ChannelOfD(double d)
{
    const double energy = 12.3981 / (2 * d * std::sin(TwoTheta / 2 * M_PI / 180));
    return energy / KeVPerCh - 1;
}

// Moves the slot's peaks to where a detector at twoTheta records them: the same d-spacings at other energies.
void MovePeaksTo(double twoTheta)
{
    store::PkBlock& peaks = store::PkTable[Slot];
    const double ratio = std::sin(TwoTheta / 2 * M_PI / 180) / std::sin(twoTheta / 2 * M_PI / 180);
    for (size_t i = 0; i < static_cast<size_t>(peaks.PkCount); ++i)
        peaks.PkRec[i].PosCh = (peaks.PkRec[i].PosCh + 1) * ratio - 1;
}

// The cell of crystal entry with its lengths scaled by factor.
Cell Compressed(int entry, double factor)
{
    Cell cell = Crystals[static_cast<size_t>(entry)].cell;
    for (size_t i = 0; i < 3; ++i)
        cell[i] *= factor;
    return cell;
}

double BoxValue(const QLineEdit* box)
{
    const QString text = box->text();
    return platform::parseNumber(text.left(text.indexOf('+'))).value_or(NAN);
}

std::string FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

std::string LogBytes()
{
    return FileBytes(platform::programFile("crystalfit.csv"));
}

class frmPeakCalResultsWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        latticetest::resetLatticeState();
        latticetest::resetPeakCalState();
        WriteCrystalFile(Crystals);
        ON_CALL(main, GraphNo()).WillByDefault(Return(0));
        ON_CALL(main, LastDrive()).WillByDefault(Return(std::string()));
        ON_CALL(main, LastFolder()).WillByDefault(Return(std::string()));
        store::DefCal.EneCalB = KeVPerCh;
        store::DefCal.TwoTheta = TwoTheta;
        store::GrpList[0].State = 1;
        store::GrpList[0].DataNo = Slot;
        store::GrpList[0].Name = "gold.xbm";
        store::GrpCount = 1;
        store::GrpInfo[Slot].MsuName.assign("gold run");
        store::GrpInfo[Slot].TwoTheta = TwoTheta;
    }
    void TearDown() override
    {
        if (frmPeakCal* window = frmPeakCal::Instance())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void WriteCrystalFile(const std::vector<Crystal>& crystals)
    {
        QFile file(QString::fromStdString(platform::programFile("crystal.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CrystalFileText(crystals).c_str());
    }

    // Peaks at the reflections of crystal entry for the cell given, in the order of its reflections. Each
    // must take its own reflection first within JudgeRange of the crystal's own d-spacings.
    static void PeaksOf(int entry, const Cell& cell)
    {
        store::PkTable[Slot] = store::PkBlock{};
        AddPeaksOf(Crystals[static_cast<size_t>(entry)], cell);
    }

    // Appends the peaks of crystal c for the cell given, each moved by the next of shifts (channels, in turn).
    static void AddPeaksOf(const Crystal& c, const Cell& cell, const std::vector<double>& shifts = {0})
    {
        store::PkBlock& peaks = store::PkTable[Slot];
        for (size_t j = 0; j < c.reflections.size(); ++j) {
            const double d = latticetest::dSpacing(cell, c.reflections[j]);
            for (size_t k = 0; k < j; ++k)
                ASSERT_GT(std::fabs(latticetest::dSpacing(c.cell, c.reflections[k]) - d), store::DefaultJudgeRange)
                    << c.name << " reflection " << j << " would take reflection " << k;
            store::PkRec& peak = peaks.PkRec[static_cast<size_t>(peaks.PkCount++)];
            peak.PosCh = ChannelOfD(d) + shifts[j % shifts.size()];
            peak.Height = 1000;
            peak.HalfWidth = 3;
        }
    }

    static frmPeakCal& Open()
    {
        lattice::OpenPeakCal();
        return *frmPeakCal::Instance();
    }

    static void ChooseMode(frmPeakCal& window, int16_t mode)
    {
        window.optSelectMode[mode]->setValue(true);
        bool cancel = false;
        window.optSelectMode_Validate(mode, cancel);
    }

    static void PickCrystal(frmPeakCal& window, int entry)
    {
        window.cmbElement->setListIndex(entry);
        bool cancel = false;
        window.cmbElement_Validate(cancel);
    }

    testing::NiceMock<FakeMainForm> main;
    ScriptedDialogs dialogs;
};

TEST_F(frmPeakCalResultsWindowTest, SampleModeFitsTheCellOfEachLatticeType)
{
    const QRegularExpression fitted(QStringLiteral("^-?\\d+\\.\\d{6}\\+-\\d+\\.\\d{6}$"));
    struct Case {
        int entry;
        std::array<const char*, 3> fixedAngles; // nullptr: fitted
    };
    const Case cases[] = {
        {0, {"90.000000", "90.000000", "90.000000"}},   {6, {"90.000000", "90.000000", "90.000000"}},
        {5, {"90.000000", "90.000000", "120.000000"}},  {7, {"90.000000", "90.000000", "90.000000"}},
        {8, {"90.00000", nullptr, "90.00000"}},         {9, {nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        const Crystal& crystal = Crystals[static_cast<size_t>(c.entry)];
        SCOPED_TRACE(crystal.name);
        // The true cell: lengths 0.2 % shorter, free angles 0.2° wider than the crystal's (the seeds).
        Cell truth = crystal.cell;
        for (size_t i = 0; i < 3; ++i)
            truth[i] *= 0.998;
        for (size_t i = 0; i < 3; ++i)
            if (!c.fixedAngles[i])
                truth[3 + i] += 0.2;
        PeaksOf(c.entry, truth);
        frmPeakCal& window = Open();
        ChooseMode(window, lattice::FitModeSample);
        PickCrystal(window, c.entry);
        ASSERT_EQ(window.cmbLatticeType->listIndex(), crystal.type);
        testinput::click(window.cmdCal);
        ASSERT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();

        for (size_t i = 0; i < 6; ++i) {
            const QString text = window.txtLatticeLength[i]->text();
            if (i >= 3 && c.fixedAngles[i - 3]) {
                EXPECT_EQ(text.toStdString(), c.fixedAngles[i - 3]) << i;
                continue;
            }
            EXPECT_TRUE(fitted.match(text).hasMatch()) << i << " " << text.toStdString();
            EXPECT_NEAR(BoxValue(window.txtLatticeLength[i]), truth[i], i < 3 ? 2e-4 : 2e-2) << i;
        }
        const double v = lattice::CalCellVolume(truth[0], truth[1], truth[2], truth[3], truth[4], truth[5],
                                                crystal.type);
        const double v0 = lattice::CalCellVolume(crystal.cell[0], crystal.cell[1], crystal.cell[2], crystal.cell[3],
                                                 crystal.cell[4], crystal.cell[5], crystal.type);
        EXPECT_TRUE(fitted.match(window.txtVol->text()).hasMatch()) << window.txtVol->text().toStdString();
        EXPECT_NEAR(BoxValue(window.txtVol), v, 2e-4 * v);
        EXPECT_NEAR(BoxValue(window.txtVolPerVol0), v / v0, 2e-5);
        EXPECT_EQ(window.sprPeakInf4->maxRows(), static_cast<int>(crystal.reflections.size()));
        EXPECT_EQ(window.sprPeakInf3->maxRows(), static_cast<int>(crystal.reflections.size()));
        EXPECT_NEAR(window.sprPeakInf4->cellValue(5, 1), 0, 2e-5) << "D(R) of an exact peak";
        window.close();
    }
}

TEST_F(frmPeakCalResultsWindowTest, MarkerModeShowsThePressureOfEachScaleAtTwoTemperatures)
{
    using Scale = double (*)(double, double);
    struct Case {
        int entry;
        Scale scale; // on V/V0; nullptr for hBN, which takes c
        bool celsius;
    };
    const Case cases[] = {{1, lattice::PressNaCl, false}, {2, lattice::PressPt, false}, {3, lattice::PressAu, false},
                          {4, lattice::PressMgO, false}, {5, nullptr, true}};
    const struct {
        const char* typed;
        int unit;
    } temperatures[] = {{"27.0", lattice::TempUnitCelsius}, {"500", lattice::TempUnitKelvin}};
    const QRegularExpression pressure(QStringLiteral("^\\d+\\.\\d{5}\\+-\\d+\\.\\d{5}$"));
    for (const Case& c : cases) {
        const Crystal& crystal = Crystals[static_cast<size_t>(c.entry)];
        Cell truth = crystal.cell;
        truth[0] = truth[1] *= 0.99;
        truth[2] *= c.scale ? 0.99 : 0.98;
        PeaksOf(c.entry, truth);
        for (const auto& t : temperatures) {
            SCOPED_TRACE(std::string(crystal.name) + " at " + t.typed);
            frmPeakCal& window = Open();
            PickCrystal(window, c.entry);
            window.txtTemp->setText(t.typed);
            window.cmbUnit->setListIndex(t.unit);
            testinput::click(window.cmdCal);
            ASSERT_TRUE(dialogs.boxes().empty());

            const double typed = std::stod(t.typed);
            double expected = 0;
            if (c.scale) {
                const double kelvin = t.unit == lattice::TempUnitCelsius ? typed + 273.15 : typed;
                expected = c.scale(std::pow(truth[0] / crystal.cell[0], 3), kelvin);
            } else {
                const double celsius = t.unit == lattice::TempUnitCelsius ? typed : typed - 273.15;
                expected = lattice::PressHbn(truth[2], celsius);
            }
            EXPECT_TRUE(pressure.match(window.txtPressure->text()).hasMatch()) << window.txtPressure->text().toStdString();
            EXPECT_NEAR(BoxValue(window.txtPressure), expected, 2e-3);
            EXPECT_GT(expected, 0.5);
            EXPECT_TRUE(window.txtVolPerVol0->text().startsWith('.')) << "V/V0 shows no 0 before the point";
            window.close();
        }
    }
}

TEST_F(frmPeakCalResultsWindowTest, SeedThatTheLatticeTypeNeedsMustBeANumber)
{
    PeaksOf(6, Crystals[6].cell);
    frmPeakCal& window = Open();
    ChooseMode(window, lattice::FitModeSample);
    PickCrystal(window, 6); // tetragonal: a and c
    const std::string logBefore = LogBytes();
    struct Case {
        int16_t box;
        const char* text;
        const char* message; // nullptr: the run succeeds
    };
    const Case cases[] = {
        {2, "", "Seed Error"},         // c is used by a tetragonal cell
        {2, "0", "Seed Error"},        // a number, but no d-spacing comes from it
        {1, "", nullptr},              // b is not used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " '" + c.text + "'");
        PickCrystal(window, 0);
        PickCrystal(window, 6);
        for (QLineEdit* box : window.txtLatticeLength)
            box->clear();
        window.txtSeedConstant[c.box]->setText(c.text);
        const size_t shown = dialogs.boxes().size();
        window.cmdCal_Click();
        if (c.message) {
            ASSERT_EQ(dialogs.boxes().size(), shown + 1);
            EXPECT_EQ(dialogs.boxes().back().text, c.message);
            EXPECT_EQ(window.txtLatticeLength[0]->text(), "");
            EXPECT_EQ(LogBytes().find("Caluclate Result"), std::string::npos) << "no log block";
        } else {
            EXPECT_EQ(dialogs.boxes().size(), shown);
            EXPECT_NE(window.txtLatticeLength[0]->text(), "");
        }
    }
    EXPECT_NE(LogBytes().size(), logBefore.size());

    window.txtTemp->setText("warm");
    const size_t shown = dialogs.boxes().size();
    window.cmdCal_Click();
    ASSERT_EQ(dialogs.boxes().size(), shown + 1);
    EXPECT_EQ(dialogs.boxes().back().text, "Temp Error") << "checked in Sample mode too";
}

TEST_F(frmPeakCalResultsWindowTest, FaultOfTheScaleAndUnknownMarkerLeaveThePressureEmpty)
{
    // Pt beyond its table (x below 0.819): no pressure, and no old one either.
    const Cell truth = Compressed(2, 0.92);
    PeaksOf(2, truth);
    frmPeakCal& window = Open();
    PickCrystal(window, 2);
    window.txtSeedConstant[0]->setText(QString::number(truth[0], 'f', 6)); // seeds near the peaks
    window.txtPressure->setText("7.00000+-0.10000");
    window.cmdCal_Click();
    EXPECT_NE(window.txtVol->text(), "");
    EXPECT_EQ(window.txtPressure->text(), "");
    window.close();
    EXPECT_EQ(LogBytes().find("JAMIESON"), std::string::npos) << "no header without a pressure";
    EXPECT_NE(LogBytes().find("\"P(GPA)= \",\"\",\"+-\",\"\""), std::string::npos);

    // A name that selects no scale: V and V/V0 are shown, and no pressure, not even the one shown before.
    PeaksOf(0, Crystals[0].cell);
    frmPeakCal& sample = Open();
    sample.txtPressure->setText("7.00000+-0.10000");
    sample.cmbElement->setList(1, "Si"); // only the list's text changes; the crystal stays NACL
    lattice::CrystalTbl[1] = lattice::CrystalTbl[0];
    PickCrystal(sample, 2);
    PickCrystal(sample, 1);
    sample.cmdCal_Click();
    EXPECT_NE(sample.txtVolPerVol0->text(), "");
    EXPECT_EQ(sample.txtPressure->text(), "");
}

// What a person does to the window: a list entry reached with the arrow keys, a box typed over. The focus
// moving on (to the button clicked next) commits the choice.
void ChooseEntry(platform::ComboBox* list, int entry)
{
    list->setFocus();
    for (int step = 0; step < list->count() && list->currentIndex() != entry; ++step)
        testinput::key(list, list->currentIndex() < entry ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(list->currentIndex(), entry);
}

void Retype(QLineEdit* box, const QString& text)
{
    testinput::click(box);
    testinput::key(box, Qt::Key_End);
    for (qsizetype n = box->text().size(); n > 0; --n)
        testinput::key(box, Qt::Key_Backspace);
    testinput::type(box, text);
    ASSERT_EQ(box->text(), text);
}

// A number's text as the log writes it: a 0 before the point, no trailing zeros after it.
std::string LogNumber(QString text)
{
    if (text.startsWith('.'))
        text.prepend('0');
    std::string number = text.toStdString();
    if (number.find('.') != std::string::npos)
        number.erase(number.find_last_not_of('0') + 1);
    if (number.ends_with('.'))
        number.pop_back();
    return number;
}

// Rutile, tetragonal, as a pressure marker after gold: no result box is filled, and its log record carries
// none of gold's numbers.
TEST_F(frmPeakCalResultsWindowTest, EveryExecuteStartsFromEmptyResults)
{
    std::vector<Crystal> markers(Crystals.begin(), Crystals.begin() + 6);
    markers[4] = Crystals[6];
    WriteCrystalFile(markers);
    store::PkTable[Slot] = store::PkBlock{};
    AddPeaksOf(Crystals[3], Crystals[3].cell);
    AddPeaksOf(Crystals[6], Crystals[6].cell);
    store::JudgeRange = 0.01; // gold (200) and rutile (210) lie 0.015 Å apart
    frmPeakCal& window = Open();
    testinput::showActive(window);
    ChooseEntry(window.cmbElement, 3);
    testinput::click(window.cmdCal);
    ASSERT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();
    ASSERT_NE(window.txtLatticeLength[0]->text(), "");
    ASSERT_NE(window.txtPressure->text(), "");

    ChooseEntry(window.cmbElement, 4);
    testinput::click(window.cmdCal);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(window.cmbLatticeType->listIndex(), lattice::LatticeTetragonal);
    for (const QLineEdit* box : window.txtLatticeLength)
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    for (const QLineEdit* box : {window.txtVol, window.txtVolPerVol0, window.txtPressure})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    const std::string log = LogBytes();
    const size_t rutile = log.find("\"\",\"TiO2 rutile\",\"TET\"\r\n");
    const size_t result = log.find("\"\",\"TETRAGONAL\"\r\n", rutile);
    ASSERT_NE(result, std::string::npos) << log;
    EXPECT_EQ(log.substr(result), "\"\",\"TETRAGONAL\"\r\n"
                                  "\"\",\"A    =\",\"\",\"+-\",\"\"\r\n"
                                  "\"\",\"C    =\",\"\",\"+-\",\"\"\r\n"
                                  "\"\",\"V    =\",\"\",\"+-\",\"\"\r\n"
                                  "\"\",\"V/V0 =\",\"\",\"+-\",\"\"\r\n"
                                  "\"\",\"2\x83\xC6 = \",6.5\r\n\"\"\r\n"
                                  "\"P(GPA)= \",\"\",\"+-\",\"\"\r\n\"\"\r\n");
}

// The window opened and shown, gold chosen as the marker as a person chooses it, and Execute clicked.
frmPeakCal& ExecuteGold()
{
    lattice::OpenPeakCal();
    frmPeakCal& window = *frmPeakCal::Instance();
    testinput::showActive(window);
    ChooseEntry(window.cmbElement, 3);
    testinput::click(window.cmdCal);
    return window;
}

// The result boxes as shown, a to γ, V, V/V0 and the pressure.
QStringList ResultTexts(const frmPeakCal& window)
{
    QStringList texts;
    for (const QLineEdit* box : window.txtLatticeLength)
        texts << box->text();
    for (const QLineEdit* box : {window.txtVol, window.txtVolPerVol0, window.txtPressure})
        texts << box->text();
    return texts;
}

bool ResultsEmpty(const frmPeakCal& window)
{
    const QStringList texts = ResultTexts(window);
    return std::all_of(texts.begin(), texts.end(), [](const QString& text) { return text.isEmpty(); });
}

TEST_F(frmPeakCalResultsWindowTest, RefusedTemperatureLeavesTheEarlierResult)
{
    PeaksOf(3, Compressed(3, 0.99));
    frmPeakCal& window = ExecuteGold();
    ASSERT_NE(window.txtPressure->text(), "");
    const QStringList earlier = ResultTexts(window);
    const struct {
        const char* typed;
        int unit;
    } cases[] = {
        {"abc", lattice::TempUnitCelsius}, {"-500", lattice::TempUnitCelsius}, {"-1", lattice::TempUnitKelvin}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ChooseEntry(window.cmbUnit, c.unit);
        Retype(window.txtTemp, c.typed);
        const std::string logBefore = LogBytes();
        const size_t shown = dialogs.boxes().size();
        testinput::click(window.cmdCal);
        ASSERT_EQ(dialogs.boxes().size(), shown + 1);
        EXPECT_EQ(dialogs.boxes().back().text, "Temp Error");
        EXPECT_EQ(ResultTexts(window), earlier);
        EXPECT_EQ(LogBytes(), logBefore) << "no record of a refused run";
    }
    // Absolute zero itself is a temperature.
    ChooseEntry(window.cmbUnit, lattice::TempUnitKelvin);
    Retype(window.txtTemp, "0");
    const size_t shown = dialogs.boxes().size();
    testinput::click(window.cmdCal);
    EXPECT_EQ(dialogs.boxes().size(), shown);
    EXPECT_NE(window.txtVolPerVol0->text(), "");
    EXPECT_NE(window.txtPressure->text(), earlier.last()) << "the pressure at 0 K";
}

TEST_F(frmPeakCalResultsWindowTest, ChoosingSampleModeEmptiesTheMarkersResults)
{
    PeaksOf(3, Compressed(3, 0.99));
    frmPeakCal& window = ExecuteGold();
    ASSERT_NE(window.txtPressure->text(), "");

    testinput::click(window.optSelectMode[lattice::FitModeSample]);
    ASSERT_TRUE(window.optSelectMode[lattice::FitModeSample]->value());
    ASSERT_EQ(window.cmbElement->listIndex(), 0);
    EXPECT_TRUE(ResultsEmpty(window)) << ResultTexts(window).join('|').toStdString();
}

// Peaks off their reflections by a few tenths of a channel give V/V0 an error, which the log repeats.
TEST_F(frmPeakCalResultsWindowTest, LogWritesTheVolumeRatioErrorTheWindowShows)
{
    store::PkTable[Slot] = store::PkBlock{};
    AddPeaksOf(Crystals[3], Compressed(3, 0.99), {0.4, -0.3, 0.2, -0.4, 0.3});
    frmPeakCal& window = ExecuteGold();
    const QString ratio = window.txtVolPerVol0->text();
    const qsizetype plus = ratio.indexOf("+-");
    ASSERT_GT(plus, 0) << ratio.toStdString();
    ASSERT_GT(platform::parseNumber(ratio.mid(plus + 2)).value_or(0), 0) << ratio.toStdString();
    const std::string line = "\"\",\"V/V0 =\"," + LogNumber(ratio.left(plus)) + ",\"+-\"," +
                             LogNumber(ratio.mid(plus + 2)) + "\r\n";
    EXPECT_NE(LogBytes().find(line), std::string::npos) << line << "\nin\n" << LogBytes();
}

TEST_F(frmPeakCalResultsWindowTest, AResultCopyThatCannotBeWrittenKeepsTheWindowOpen)
{
    PeaksOf(3, Crystals[3].cell);
    frmPeakCal& window = ExecuteGold();

    // A folder that is a plain file takes no file, whoever runs the test.
    const QDir programFolder(QString::fromStdString(platform::programFolder()));
    QFile plain(programFolder.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    dialogs.chooseFiles({programFolder.filePath("plain/kept.csv")});
    testinput::click(window.cmdExit);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "File Write Error");
    EXPECT_EQ(frmPeakCal::Instance(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(lattice::PeakCalOpen, 1);
    EXPECT_EQ(LogBytes().find("LatticeFitting Log Ende"), std::string::npos) << "the log goes on";

    // The window still works and logs; the next place chosen receives the whole log with its end banner.
    const size_t logged = LogBytes().size();
    testinput::click(window.cmdCal);
    EXPECT_GT(LogBytes().size(), logged);
    const QString copy = programFolder.filePath("kept.csv");
    dialogs.chooseFiles({copy});
    testinput::click(window.cmdExit);
    EXPECT_EQ(frmPeakCal::Instance(), nullptr);
    EXPECT_EQ(lattice::PeakCalOpen, 0);
    const std::string closed = LogBytes();
    EXPECT_EQ(FileBytes(copy.toStdString()), closed);
    const std::string banner = "\"*************gold runLatticeFitting Log Ende************************\"\r\n";
    EXPECT_TRUE(closed.ends_with(banner));
    EXPECT_EQ(closed.find(banner), closed.size() - banner.size()) << "one end banner";
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST_F(frmPeakCalResultsWindowTest, CorrectGivesTheTwoThetaOfTheKnownConstant)
{
    frmPeakCal& window = Open();
    struct Case {
        const char* fitted;
        const char* twoTheta;
        const char* seed;
        const char* message; // nullptr: a corrected 2θ
        const char* expected;
    };
    const std::string aligned = store::FormatNumber(
        2 * std::asin(std::sin(3.25 * M_PI / 180) * 4.07 / 4.0786) * 180 / M_PI, "#0.00000");
    const Case cases[] = {
        {"", "6.5", "4.0786", "LatticeConstance Error", nullptr},
        {"abc+-0.1", "6.5", "4.0786", "LatticeConstance Error", nullptr},
        {"4.07+-0.001", "x", "4.0786", "2θ Error", nullptr},
        {"4.07+-0.001", "6.5", "", "Initial Constans Error", nullptr},
        {"4.07+-0.001", "6.5", "0", "Initial Constans Error", nullptr},
        {"4.07+-0.001", "170", "1", "2θ Error", nullptr}, // no angle: sin θ' beyond 1
        {"4.0786+-0.001", "6.5", "4.0786", nullptr, "6.50000"},
        {"4.07+-0.001", "6.5", "4.0786", nullptr, aligned.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fitted) + " " + c.twoTheta + " " + c.seed);
        lattice::TwoThetaCorrected = store::BoolFalse;
        window.txtExpected2theta->setText("kept");
        window.txtLatticeLength[0]->setText(c.fitted);
        window.txt2Theta->setText(c.twoTheta);
        window.txtSeedConstant[0]->setText(c.seed);
        const size_t shown = dialogs.boxes().size();
        window.cmd2ThetaCalib_Click();
        if (c.message) {
            ASSERT_EQ(dialogs.boxes().size(), shown + 1);
            EXPECT_EQ(dialogs.boxes().back().text, c.message);
            EXPECT_EQ(window.txtExpected2theta->text(), "kept");
            EXPECT_EQ(lattice::TwoThetaCorrected, store::BoolFalse);
        } else {
            EXPECT_EQ(window.txtExpected2theta->text().toStdString(), c.expected);
            EXPECT_EQ(lattice::TwoThetaCorrected, store::BoolTrue);
        }
    }
    EXPECT_LT(std::stod(aligned), TwoTheta) << "a smaller fitted a corrects 2θ downward";
}

TEST_F(frmPeakCalResultsWindowTest, LogRecordsTheRunAndClosingOffersItsCopy)
{
    PeaksOf(3, Crystals[3].cell);
    frmPeakCal& window = Open();
    PickCrystal(window, 3);
    testinput::click(window.cmdCal);
    const std::string open = LogBytes();
    const std::string theta = "\x83\xC6";
    const std::vector<std::string> inOrder = {
        "\"*******************gold runLatticeFitting Log Start**************************\"\r\n\"\"\r\n\"\"\r\n"
        "\"********** Property      ********************\"\r\n\"2" + theta + "\",\"6.50000\"\r\n",
        "\"**************PEAKS CURVE FITED LIST**********************\"\r\n\"Number=\",5\r\n",
        "\"********************* Element Changed!! **********\"\r\n",
        "\"\",\"Au gold\",\"CUB\"\r\n",
        "\"*********Compare to Caluclate   **********************\"\r\n",
        "\"1 \",\"(1 1 1)\",",
        "\"\",\"CUBIC\"\r\n\"\",\"A    =\",4.07",
        "\"\",\"2" + theta + " = \",6.5\r\n\"\"\r\n",
        "\"************Caluclate Puressure   *****************************\"\r\n"
        "\"******** ANDERSON SCALE AT T=0.000\x81\x8E ***\"\r\n\"P(GPA)= \",\"",
    };
    size_t at = 0;
    for (const std::string& part : inOrder) {
        const size_t found = open.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\nin\n" << open.substr(at);
        at = found + part.size();
    }
    EXPECT_EQ(open.find('\n'), open.find("\r\n") + 1) << "lines end in CR LF";

    const QString copy = QDir(QString::fromStdString(platform::programFolder())).filePath("kept.csv");
    dialogs.chooseFiles({copy});
    window.close();
    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs()[0].fileName, "gold_Result.csv");
    EXPECT_EQ(dialogs.fileDialogs()[0].filter, "Result File (*.csv)|*.csv");
    EXPECT_TRUE(dialogs.fileDialogs()[0].save);
    const std::string closed = LogBytes();
    EXPECT_EQ(closed, open + "\"*************gold runLatticeFitting Log Ende************************\"\r\n");
    EXPECT_EQ(FileBytes(copy.toStdString()), closed);
}

TEST_F(frmPeakCalResultsWindowTest, WithoutALogNoCopyIsOffered)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(platform::programFile("crystalfit.csv"))));
    frmPeakCal& window = Open();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "LatticeFit Temp File Open Error");
    EXPECT_EQ(PeakCalState.intLogOff, store::BoolTrue);
    window.close();
    EXPECT_TRUE(dialogs.fileDialogs().empty());
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST_F(frmPeakCalResultsWindowTest, DataSaveWritesTheFixedReportOrSaysItCannot)
{
    PeaksOf(3, Crystals[3].cell);
    frmPeakCal& window = Open();
    PickCrystal(window, 3);
    window.cmdCal_Click();
    const std::string report = platform::mapWindowsPath("c:\\MORVATH\\LatticeFit.csv");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(platform::mapWindowsPath("c:\\MORVATH"))));
    testinput::click(window.cmdDataSave);
    const std::string bytes = FileBytes(report);
    EXPECT_EQ(bytes.substr(0, 6), "\"gold ");
    EXPECT_NE(bytes.find("\"Au gold\",\"CUB\",90,90,90,4.0786,4.0786,4.0786,729000\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\"\",\"A    =\",\"" + window.txtLatticeLength[0]->text().toStdString() + "\",\"+-\",\"\"\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("\"P(GPA)= \",\"" + window.txtPressure->text().toStdString() + "\"\r\n"), std::string::npos);
    EXPECT_TRUE(dialogs.boxes().empty());

    QDir(QString::fromStdString(platform::mapWindowsPath("c:\\MORVATH"))).removeRecursively();
    window.cmdDataSave_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Open Error");
}

// The whole path a scientist takes: a gold spectrum compressed to 10 GPa on the gold scale, its peaks found
// and fitted by the automatic fit, the lattice window on the gold marker, Execute. KORVANE_SHOW_SECONDS keeps
// the window up to be looked at, and KORVANE_SHOW_LOG names a copy of its log.
TEST_F(frmPeakCalResultsWindowTest, GoldSpectrumGivesItsPressureThroughTheAutomaticFit)
{
    constexpr double Pressure = 10;
    constexpr double Kelvin = 300.15; // 27.0 ℃ in the window
    double low = 0.8, high = 1.0;     // V/V0 of gold at Pressure, by bisection on the scale itself
    for (int i = 0; i < 60; ++i)
        (lattice::PressAu((low + high) / 2, Kelvin) > Pressure ? low : high) = (low + high) / 2;
    const double a = Crystals[3].cell[0] * std::cbrt((low + high) / 2);

    store::SetDefaultPara();
    store::DefCal.EneCalB = KeVPerCh;
    store::DefCal.TwoTheta = TwoTheta;
    store::GrpList.fill(store::GrpListRec{});
    store::GrpList[0] = store::GrpListRec{1, 0, 0, store::BoolTrue, "gold.xbm", 0};
    store::GrpCount = 1;
    store::DataSlotUsed[0] = store::BoolTrue;
    store::GrpInfo[0].MsuName.assign("gold 10GPa");
    store::GrpInfo[0].TwoTheta = TwoTheta;
    store::GrpInfo[0].Temperature = 27;
    store::GrpInfo[0].EneCalB = KeVPerCh;
    store::GrpSpect[0].ChCount = 4096;
    std::vector<double> centres;
    for (const Hkl& r : Crystals[3].reflections)
        centres.push_back(ChannelOfD(latticetest::dSpacing({a, a, a, 90, 90, 90}, r)));
    for (int ch = 0; ch < 4096; ++ch) {
        double v = 50;
        for (double centre : centres)
            v += 1000 * std::exp(-4 * std::log(2.0) * (ch - centre) * (ch - centre) / 64);
        store::GrpSpect[0].Count[static_cast<size_t>(ch)] = static_cast<int32_t>(std::floor(v + 0.5));
    }
    ON_CALL(main, InsertGraph()).WillByDefault([] {
        std::move_backward(store::GrpList.begin(), store::GrpList.end() - 1, store::GrpList.end());
        store::GrpList[0] = store::GrpListRec{};
        ++store::GrpCount;
        return int16_t{6};
    });
    ON_CALL(main, SetGraph(testing::_, testing::_, testing::_, testing::_))
        .WillByDefault([](int16_t win, int16_t grp, int16_t slot, const std::string& name) {
            store::GrpList[grp] = store::GrpListRec{1, win, slot, store::BoolTrue, name, 0};
        });
    peaks::NaxHooks hooks;
    auto work = std::make_unique<peaks::NaxWorkRec>();
    hooks.storeResult = [&work](int16_t& win, int16_t& grp) { peaks::NaxStoreAutoResult(*work, win, grp, false); };
    int16_t win = 0, grp = 0;
    peaks::NaxAutoFit(*work, win, grp, hooks);
    ASSERT_EQ(store::GrpList[1].Name, "gold.xbm");
    ASSERT_EQ(store::PkTable[0].PkCount, static_cast<int16_t>(centres.size()));

    ON_CALL(main, GraphNo()).WillByDefault(Return(1));
    frmPeakCal& window = Open();
    ASSERT_EQ(window.cmbElement->text(), "NACL salt");
    PickCrystal(window, 3);
    testinput::click(window.cmdCal);
    ASSERT_TRUE(dialogs.boxes().empty());
    EXPECT_NEAR(BoxValue(window.txtLatticeLength[0]), a, 2e-4);
    EXPECT_NEAR(BoxValue(window.txtPressure), Pressure, 0.05);
    window.tabLatticeFit->setCurrentIndex(1);

    if (const int seconds = qEnvironmentVariableIntValue("KORVANE_SHOW_SECONDS"); seconds > 0) {
        QFile::copy(QString::fromStdString(platform::programFile("crystalfit.csv")),
                    qEnvironmentVariable("KORVANE_SHOW_LOG")); // the log as it stands, flushed
        window.move(0, 0);
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Two spectra listed, the window working on the second: the copy is proposed under the second's name, and a
// name that exists is replaced only after a Yes, a No going back to the dialog.
TEST_F(frmPeakCalResultsWindowTest, ResultCopyIsNamedAfterTheWindowsGraphAndAsksBeforeReplacing)
{
    store::GrpList[1] = store::GrpList[0];
    store::GrpList[1].Name = "second.xbm";
    store::GrpList[0].DataNo = 2;
    store::GrpList[0].Name = "first.xbm";
    store::GrpCount = 2;
    ON_CALL(main, GraphNo()).WillByDefault(Return(1));
    PeaksOf(3, Crystals[3].cell);
    const QDir programFolder(QString::fromStdString(platform::programFolder()));
    const std::string earlier = programFolder.filePath("first_Result.csv").toStdString();
    const std::string earlierBytes = "\"an earlier run of the first spectrum\"\r\n";
    {
        QFile file(QString::fromStdString(earlier));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlierBytes.c_str());
    }

    const auto run = [] {
        frmPeakCal& window = ExecuteGold();
        ASSERT_NE(window.txtLatticeLength[0]->text(), "");
        testinput::click(window.cmdExit);
        ASSERT_EQ(frmPeakCal::Instance(), nullptr);
    };
    // No, then Cancel in the dialog shown again: the earlier file stays as it was.
    dialogs.chooseFiles({QString::fromStdString(earlier)}).answer(platform::MsgAnswer::No);
    run();
    ASSERT_EQ(dialogs.fileDialogs().size(), 2u);
    EXPECT_EQ(dialogs.fileDialogs()[0].fileName, "second_Result.csv");
    EXPECT_EQ(dialogs.fileDialogs()[1].fileName.toStdString(), earlier) << "back to the dialog on the name chosen";
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    expectReplaceQuestion(dialogs.boxes()[0], "File already exist. Replace?(csv)");
    EXPECT_EQ(FileBytes(earlier), earlierBytes);

    // Yes replaces it with the log.
    dialogs.chooseFiles({QString::fromStdString(earlier)}).answer(platform::MsgAnswer::Yes);
    run();
    EXPECT_EQ(dialogs.fileDialogs().size(), 3u);
    EXPECT_EQ(FileBytes(earlier), LogBytes());
    EXPECT_TRUE(LogBytes().ends_with("LatticeFitting Log Ende************************\"\r\n"));
}

// Energy-dispersive peaks logged after an angle-dispersive file was read: the comparison lists the energies,
// from the same calibration as the peaks' channels.
TEST_F(frmPeakCalResultsWindowTest, LogListsTheEnergiesOfAnEnergyDispersiveGraphWhateverFileWasReadLast)
{
    store::LastFileType = store::DataTypeAngleDispersive;
    PeaksOf(3, Crystals[3].cell);
    ExecuteGold();
    ASSERT_TRUE(dialogs.boxes().empty());
    const std::string log = LogBytes();
    EXPECT_NE(log.find("\"PK#\",\"HKL\",\"CH\",\"E(KEV)\",\"DOBS\""), std::string::npos) << log;
    EXPECT_EQ(log.find("\"2Theta\",\"DOBS\""), std::string::npos);
    const double d111 = latticetest::dSpacing(Crystals[3].cell, Crystals[3].reflections[0]);
    const double channel = ChannelOfD(d111);
    const std::string row = "\"1 \",\"(1 1 1)\",\"" + QString::number(channel + 1, 'f', 6).toStdString() + "\",\"" +
                            QString::number(KeVPerCh * (channel + 1), 'f', 6).toStdString() + "\",";
    EXPECT_NE(log.find(row), std::string::npos) << row << "\nin\n" << log;
}

// The graph's own calibration differs from the Default one the energies and d-spacings come from: the log, its
// copy and the fixed report record the Default coefficients, the quadratic term with its significant digits.
TEST_F(frmPeakCalResultsWindowTest, LogAndReportRecordTheCalibrationTheEnergiesCameFrom)
{
    store::GrpInfo[Slot].EneCalA = 0.5;
    store::GrpInfo[Slot].EneCalB = 0.02;
    store::GrpInfo[Slot].EneCalC = 0.25;
    store::DefCal.EneCalA = 0.125;
    store::DefCal.EneCalB = KeVPerCh;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(platform::mapWindowsPath("c:\\MORVATH"))));
    const QDir programFolder(QString::fromStdString(platform::programFolder()));
    const struct {
        double c;
        const char* recorded; // six decimals would show the first two as 0.000000
    } terms[] = {{0.0000004, "4.00000E-007"}, {1.6e-7, "1.60000E-007"}, {0.0625, "0.062500"}};
    for (const auto& term : terms) {
        SCOPED_TRACE(term.recorded);
        store::DefCal.EneCalC = term.c;
        PeaksOf(3, Crystals[3].cell);
        for (size_t i = 0; i < static_cast<size_t>(store::PkTable[Slot].PkCount); ++i) {
            // The same energies from the Default calibration with its constant and quadratic terms.
            store::PkRec& peak = store::PkTable[Slot].PkRec[i];
            const double energy = KeVPerCh * (peak.PosCh + 1);
            const double c = store::DefCal.EneCalC, b = store::DefCal.EneCalB, a = store::DefCal.EneCalA - energy;
            peak.PosCh = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * c) - 1;
        }
        frmPeakCal& window = ExecuteGold();
        ASSERT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();
        EXPECT_NEAR(BoxValue(window.txtLatticeLength[0]), Crystals[3].cell[0], 2e-4);
        testinput::click(window.cmdDataSave);
        const QString copy = programFolder.filePath(QStringLiteral("%1_Result.csv").arg(term.recorded));
        dialogs.chooseFiles({copy});
        testinput::click(window.cmdExit);
        ASSERT_EQ(frmPeakCal::Instance(), nullptr);

        const std::string recorded = "\"EV(0)\",\"0.125000\"\r\n\"EV(1)\",\"0.030000\"\r\n\"EV(2)\",\"" +
                                     std::string(term.recorded) + "\"\r\n";
        const std::string log = LogBytes();
        EXPECT_NE(log.find(recorded), std::string::npos) << log;
        EXPECT_EQ(log.find("\"EV(0)\",\"0.500000\""), std::string::npos);
        EXPECT_NE(FileBytes(copy.toStdString()).find(recorded), std::string::npos) << "the result copy";
        const std::string report = FileBytes(platform::mapWindowsPath("c:\\MORVATH\\LatticeFit.csv"));
        EXPECT_NE(report.find(recorded), std::string::npos) << report;
    }

    // With the graph's own calibration chosen, the graph's coefficients are the ones used and recorded.
    store::UseFileCal = 1;
    Open();
    EXPECT_NE(LogBytes().find("\"EV(0)\",\"0.500000\"\r\n\"EV(1)\",\"0.020000\"\r\n\"EV(2)\",\"0.250000\"\r\n"),
              std::string::npos);
}

// Gold chosen while the peaks and the seed are rock salt's: V/V0 above 2, where the gold scale rises with the
// volume. The pressure is negative and its error still a size.
TEST_F(frmPeakCalResultsWindowTest, PressureErrorIsASizeWhereTheScaleRisesWithTheVolume)
{
    store::PkTable[Slot] = store::PkBlock{};
    AddPeaksOf(Crystals[1], Crystals[1].cell, {0.4, -0.3, 0.2, -0.4, 0.3});
    frmPeakCal& window = Open();
    testinput::showActive(window);
    ChooseEntry(window.cmbElement, 3);
    Retype(window.txtSeedConstant[0], "5.640200");
    testinput::click(window.cmdCal);
    ASSERT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();
    ASSERT_EQ(window.cmbElement->text(), "Au gold");
    EXPECT_GT(BoxValue(window.txtVolPerVol0), 2);
    const QString pressure = window.txtPressure->text();
    const QRegularExpression negativeWithASize(QStringLiteral("^-\\d+\\.\\d{5}\\+-\\d+\\.\\d{5}$"));
    EXPECT_TRUE(negativeWithASize.match(pressure).hasMatch()) << pressure.toStdString();
    EXPECT_GT(platform::parseNumber(pressure.mid(pressure.indexOf("+-") + 2)).value_or(0), 0)
        << pressure.toStdString();
}

// "Correct" after a gold run, then another crystal chosen: the corrected 2θ goes with gold's other results.
// The designed text shown at opening stays, at the first opening and at one that comes back on gold.
TEST_F(frmPeakCalResultsWindowTest, ChangeOfCrystalEmptiesTheCorrectedTwoTheta)
{
    PeaksOf(3, Compressed(3, 0.99));
    frmPeakCal& first = Open();
    EXPECT_EQ(first.txtExpected2theta->text(), "5.0000");
    first.close();
    frmPeakCal& window = ExecuteGold();
    ASSERT_NE(window.txtPressure->text(), "");
    testinput::click(window.cmd2ThetaCalib);
    ASSERT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();
    ASSERT_NE(window.txtExpected2theta->text(), "");
    ASSERT_NE(window.txtExpected2theta->text(), "5.0000");

    ChooseEntry(window.cmbElement, 4);
    EXPECT_TRUE(ResultsEmpty(window)) << ResultTexts(window).join('|').toStdString();
    EXPECT_EQ(window.txtExpected2theta->text(), "");
    window.close();

    ASSERT_EQ(lattice::PeakCalLastElem, 4);
    EXPECT_EQ(Open().txtExpected2theta->text(), "5.0000");
}

// A gold marker's pressure comes from the Anderson scale: the log's copy and the fixed report both say so.
TEST_F(frmPeakCalResultsWindowTest, FixedReportNamesTheScaleTheLogNames)
{
    PeaksOf(3, Compressed(3, 0.99));
    frmPeakCal& window = ExecuteGold();
    ASSERT_NE(window.txtPressure->text(), "");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(platform::mapWindowsPath("c:\\MORVATH"))));
    testinput::click(window.cmdDataSave);
    const std::string report = FileBytes(platform::mapWindowsPath("c:\\MORVATH\\LatticeFit.csv"));

    const QString copy = QDir(QString::fromStdString(platform::programFolder())).filePath("gold_Result.csv");
    dialogs.chooseFiles({copy});
    testinput::click(window.cmdExit);
    const std::string log = FileBytes(copy.toStdString());
    const std::string temperature = " AT T=" + window.txtTemp->text().toStdString() + "\x81\x8E ***\"\r\n";
    const size_t scale = log.find("\"******** ");
    ASSERT_NE(scale, std::string::npos) << log;
    const std::string name = log.substr(scale + 10, log.find(" AT T=", scale) - scale - 10);
    EXPECT_EQ(name, "ANDERSON SCALE");
    EXPECT_NE(log.find("\"******** " + name + temperature), std::string::npos) << log;
    EXPECT_NE(report.find("\"\"\r\n\"*** " + name + temperature + "\"P(GPA)= \""), std::string::npos) << report;
}

// The three lattice files of one opening: gold executed, "Data Save" clicked, the log copied at Exit under name.
struct LatticeFiles {
    std::string log, copy, report;
};

LatticeFiles ExecuteGoldAndKeepItsFiles(ScriptedDialogs& dialogs, const QString& name)
{
    const std::string reportPath = platform::mapWindowsPath("c:\\MORVATH\\LatticeFit.csv");
    QFile::remove(QString::fromStdString(reportPath));
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(platform::mapWindowsPath("c:\\MORVATH"))));
    const QString copy = QDir(QString::fromStdString(platform::programFolder())).filePath(name);
    frmPeakCal& window = ExecuteGold();
    testinput::click(window.cmdDataSave);
    dialogs.chooseFiles({copy});
    testinput::click(window.cmdExit);
    EXPECT_EQ(frmPeakCal::Instance(), nullptr);
    return {LogBytes(), FileBytes(copy.toStdString()), FileBytes(reportPath)};
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// "Default" with 2θ 6 over a graph whose header says 7, then "This File": each run finds gold's constant from
// peaks placed for the 2θ in use, and the log, its copy and the fixed report record that 2θ wherever they write
// one (the property blocks and the result block).
TEST_F(frmPeakCalResultsWindowTest, LogCopyAndReportRecordTheTwoThetaInUse)
{
    store::DefCal.TwoTheta = 6;
    store::GrpInfo[Slot].TwoTheta = 7;
    store::GrpInfo[Slot].EneCalB = KeVPerCh;
    const std::string theta = "2\x83\xC6";
    const struct {
        int16_t useFileCal;
        double twoTheta;
        const char* logged; // "#0.00000" in the log, "#0.0000" in the report, bare in the result block
        const char* reported;
        const char* bare;
    } sources[] = {{0, 6, "6.00000", "6.0000", "6"}, {1, 7, "7.00000", "7.0000", "7"}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.bare);
        store::UseFileCal = source.useFileCal;
        PeaksOf(3, Crystals[3].cell);
        MovePeaksTo(source.twoTheta);
        const LatticeFiles files = ExecuteGoldAndKeepItsFiles(dialogs, QStringLiteral("%1_Result.csv").arg(source.bare));
        ASSERT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();
        for (const std::string& log : {files.log, files.copy}) {
            EXPECT_EQ(Occurrences(log, "\"" + theta + "\","), 1u) << log;
            EXPECT_NE(log.find("\"" + theta + "\",\"" + source.logged + "\"\r\n"), std::string::npos) << log;
            EXPECT_NE(log.find("\"\",\"A    =\",4.078"), std::string::npos) << "gold's constant\n" << log;
            EXPECT_NE(log.find("\"\",\"" + theta + " = \"," + source.bare + "\r\n"), std::string::npos) << log;
        }
        EXPECT_EQ(Occurrences(files.report, "\"" + theta + "\","), 1u) << files.report;
        EXPECT_NE(files.report.find("\"" + theta + "\",\"" + source.reported + "\"\r\n"), std::string::npos)
            << files.report;
    }
}

// A record whose 2θ and temperature are not numbers and whose pressure and load are infinite, under either
// calibration source: the log, its copy and the fixed report write 0 in their places, and "nan" or "inf" nowhere.
TEST_F(frmPeakCalResultsWindowTest, NumbersOfTheRecordThatAreNotFiniteAreWrittenAsZero)
{
    store::MeasHeader& header = store::GrpInfo[Slot];
    header.TwoTheta = std::numeric_limits<double>::quiet_NaN();
    header.Temperature = std::numeric_limits<double>::quiet_NaN();
    header.Pressure = std::numeric_limits<double>::infinity();
    header.PressLoad = -std::numeric_limits<double>::infinity();
    header.EneCalB = KeVPerCh;
    PeaksOf(3, Crystals[3].cell);
    const QRegularExpression notFinite(QStringLiteral("(?<![a-z])(nan|inf)(?![a-z])"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (const int16_t useFileCal : {0, 1}) {
        SCOPED_TRACE(useFileCal);
        store::UseFileCal = useFileCal;
        const LatticeFiles files = ExecuteGoldAndKeepItsFiles(dialogs, QStringLiteral("result.csv"));
        for (const std::string& file : {files.log, files.copy, files.report}) {
            const QString text = QString::fromStdString(platform::cp932ToUtf8(file));
            EXPECT_FALSE(notFinite.match(text).hasMatch()) << file;
            for (const char* line : {"\"LOAD\",\"0.00\"\r\n", "\"TEMP\",\"0.00\"\r\n"})
                EXPECT_NE(file.find(line), std::string::npos) << line << "\nin\n" << file;
        }
        if (useFileCal == 0)
            continue; // Default's 2θ is the one in use
        EXPECT_NE(files.log.find("\"2\x83\xC6\",\"0.00000\"\r\n"), std::string::npos) << files.log;
        EXPECT_NE(files.report.find("\"2\x83\xC6\",\"0.0000\"\r\n"), std::string::npos) << files.report;
    }
}

} // namespace
