// A day at a high-pressure beamline through the running windows: calibrate on a Cu Mo Au spectrum, open a
// pressure series, fit one spectrum, let the lattice window give gold's cell and the pressure, save what the
// day made, print, exit and start again; every number checked against the truth the spectra were made from.
#include "MainWindowFixture.h"

#include "calib/EnergyPicker.h"
#include "calib/frmDialogCalibC.h"
#include "files/SpectrumFormats.h"
#include "lattice/MarkerPressure.h"
#include "lattice/PeakCal.h"
#include "lattice/PeakCalReport.h"
#include "lattice/PeakCalReport.h"
#include "lattice/frmPeakCal.h"
#include "mainwin/CalibrationLines.h"
#include "mainwin/Commands.h"
#include "mainwin/GraphFiles.h"
#include "mainwin/frmPrint.h"
#include "peaks/frmPeakReport.h"
#include "peaks/frmSetting.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/NumberText.h"
#include "platform/PrinterTarget.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"
#include "store/Units.h"
#include "support/BeamtimeSpectra.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>

#include <cmath>

namespace {

using namespace store;
using namespace testwin;

// The element window's pick as the calibration dialog reads it; the test picks the line the user would.
class PickedLine : public calib::EnergyPicker {
public:
    PickedLine() : previous_(calib::energyPicker()) { calib::setEnergyPicker(this); }
    ~PickedLine() override { calib::setEnergyPicker(previous_); }
    PickedLine(const PickedLine&) = delete;
    PickedLine& operator=(const PickedLine&) = delete;

    void SetObjct(calib::EnergyPickSink*) override {}
    void DispMode(int16_t) override {}
    void Hide() override {}
    void InitAtom() override {}
    void ShowModal() override {}
    void ShowModeless() override {}
    bool IsShown() const override { return false; }
    void ShowTop() override {}
    double Energy() const override { return line.energy; }
    QString ElementName() const override { return QString::fromStdString(line.name); }

    beamtime::ElementLine line;

private:
    calib::EnergyPicker* previous_; // the periodic table the main window installed
};

double BoxNumber(const QString& text) { return platform::parseNumber(text.left(text.indexOf('+'))).value_or(NAN); }

std::string Bytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

// The graph-list entry of the graph named name, or -1.
int16_t EntryNamed(const std::string& name)
{
    for (int16_t i = 0; i < GrpCount; ++i)
        if (GrpList[i].Name == name)
            return i;
    return -1;
}

constexpr size_t Fitted = 2; // the spectrum of the series that is fitted: 8 GPa

class BeamtimeWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
        SetDefaultPara();
    }

    void TearDown() override
    {
        if (lattice::frmPeakCal* peakCal = lattice::frmPeakCal::Instance())
            peakCal->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static std::string Made(const std::string& name, const beamtime::Spectrum& spectrum, double pressure)
    {
        const std::string path = folder("beamtime") + "/" + name;
        EXPECT_TRUE(beamtime::Write(path, spectrum));
        EXPECT_TRUE(beamtime::WriteTruth(path, spectrum, pressure));
        return path;
    }

    // Opens the calibration spectrum, fits it and takes each line's fitted centre into the calibration
    // dialog, then Update makes it the default calibration; the detector angle typed into the default line.
    void Calibrate(mainwin::frmKorvane& w, const std::vector<beamtime::ElementLine>& lines)
    {
        const beamtime::Spectrum spectrum = beamtime::CalibrationSpectrum(lines, 8192, 11);
        open(qpaths({Made("CuMoAu.xbm", spectrum, -1)}));
        w.commands().cmdAutoFit->click();

        // The calibration mode will open this dialog and the element window will pick the lines; until then the
        // dialog is opened here and the picks come from the element database through PickedLine.
        PickedLine picker;
        calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
        dialog.show();
        dialog.optCnst[0]->setValue(true); // linear
        dialog.vaSpread1->setActiveCell(1, 1);
        for (const beamtime::ElementLine& line : lines) {
            SCOPED_TRACE(line.name);
            picker.line = line;
            dialog.EntEnargy();
            w.CsrX_Change(static_cast<int16_t>(std::lround(beamtime::ChannelOf(line.energy))));
            testinput::click(dialog.cmdCsrSet);
        }
        testinput::click(dialog.cmdCalbOK);
        calib::frmDialogCalibC::Unload();

        QLineEdit* twoTheta = w.calibration().txt2Theta[0];
        twoTheta->selectAll();
        testinput::type(twoTheta, QString::number(beamtime::TrueTwoTheta));
        testinput::key(twoTheta, Qt::Key_Return);
    }

    // The largest difference in keV between the default calibration and the true one over the range of
    // the calibration lines.
    static double CalibrationError(const std::vector<beamtime::ElementLine>& lines)
    {
        double worst = 0;
        const int first = static_cast<int>(beamtime::ChannelOf(lines.front().energy));
        const int last = static_cast<int>(beamtime::ChannelOf(lines.back().energy)) + 2;
        for (int ch = first; ch <= last; ++ch)
            worst = std::max(worst, std::fabs(ChToEne(ch, GetEneCoef(DefCal)) - ChToEne(ch, beamtime::TrueCalibration)));
        return worst;
    }

    // Opens the five spectra of the series: four in the own format, the last in the foreign one. Their paths.
    QStringList OpenSeries()
    {
        QStringList paths;
        for (size_t i = 0; i < beamtime::SeriesPressures.size(); ++i) {
            const double p = beamtime::SeriesPressures[i];
            const bool foreign = i + 1 == beamtime::SeriesPressures.size();
            const int16_t channels = foreign ? 4096 : 8192;
            const std::string name = "AuNaCl_" + std::to_string(static_cast<int>(p)) + "GPa" + (foreign ? ".npd" : ".xbm");
            paths << QString::fromStdString(
                Made(name, beamtime::PressureSpectrum(p, channels, static_cast<uint32_t>(20 + i)), p));
        }
        open(paths);
        return paths;
    }

    // Opens the lattice window on the active graph with the "Lattice Fitting" key, chooses gold as the marker at room temperature and runs Execute; the window, or null after a failure.
    lattice::frmPeakCal* ExecuteGoldMarker()
    {
        dynamic_cast<mainwin::frmKorvane&>(store::mainForm()).tlbrOperation_ButtonClick(QStringLiteral("hkl"));
        lattice::frmPeakCal* peakCal = lattice::frmPeakCal::Instance();
        if (!peakCal)
            return nullptr;
        EXPECT_TRUE(peakCal->optSelectMode[lattice::FitModeMarker]->value());
        const QStringList crystals = comboItems(*peakCal->cmbElement);
        const auto gold = crystals.indexOf(QStringLiteral("Au gold"));
        EXPECT_GE(gold, 0) << crystals.join('|').toStdString();
        peakCal->cmbElement->setListIndex(static_cast<int>(gold));
        bool cancel = false;
        peakCal->cmbElement_Validate(cancel);
        EXPECT_EQ(peakCal->txtTemp->text(), "27.000") << "the spectrum's temperature";
        peakCal->cmbUnit->setListIndex(lattice::TempUnitCelsius);
        const size_t messagesBefore = dialogs.boxes().size();
        testinput::click(peakCal->cmdCal);
        EXPECT_EQ(dialogs.boxes().size(), messagesBefore) << boxTexts(dialogs).join('|').toStdString();
        return peakCal;
    }

    // Types the multi-peak fitter's "BG Coefficient" into the fit settings dialog ("Setting...") and takes it
    // with OK. The default keeps the noise of these spectra as peaks.
    void SetBackgroundCoefficient(mainwin::frmKorvane& w, double coefficient)
    {
        dialogs.onDialog([coefficient](QDialog& shown) {
            auto& settings = dynamic_cast<peaks::frmSetting&>(shown);
            EXPECT_EQ(settings.lblEACPS->text().trimmed(), "BG Coefficient");
            settings.txtEACPS->selectAll();
            testinput::type(settings.txtEACPS, QString::number(coefficient));
            testinput::click(settings.cmdOK);
        });
        w.commands().item(QStringLiteral("mnuSetCons"))->trigger();
        EXPECT_EQ(EACPS, coefficient);
    }

    // Unticks "Use" on each row of the assignment grid whose reflection an earlier row already has; those
    // reflections.
    static QStringList UntickRepeatedReflections(lattice::frmPeakCal& peakCal)
    {
        peakCal.tabLatticeFit->setCurrentIndex(1);
        QTableWidget* table = peakCal.sprPeakInf4->table();
        QStringList seen;
        QStringList repeated;
        for (int row = 1; row <= peakCal.sprPeakInf4->maxRows(); ++row) {
            const QString hkl = peakCal.sprPeakInf4->cellText(7, row);
            if (seen.contains(hkl)) {
                testinput::click(table->viewport(), table->visualItemRect(table->item(row - 1, 7)).center());
                repeated << hkl;
            }
            seen << hkl;
        }
        return repeated;
    }

    // Calibrates, opens the series and fits the spectrum of the series at index Fitted alone (the automatic fit
    // takes a single graph). The series' paths.
    QStringList CalibrateAndFit(mainwin::frmKorvane& w)
    {
        const auto lines = beamtime::CalibrationLines(platform::programFile("Atomic.db"));
        EXPECT_EQ(lines.size(), 5U);
        Calibrate(w, lines);
        EXPECT_LT(CalibrationError(lines), 1e-4) << DefCal.EneCalA << " + " << DefCal.EneCalB << " ch";
        const QStringList series = OpenSeries();
        EXPECT_EQ(GrpCount, 5);
        for (const char* name : {"AuNaCl_2GPa.xbm", "AuNaCl_8GPa.xbm", "AuNaCl_14GPa.npd"})
            EXPECT_GE(EntryNamed(name), 0) << name;
        open({series[Fitted]});
        EXPECT_EQ(GrpCount, 1);
        SetBackgroundCoefficient(w, 5.0);
        w.commands().cmdAutoFit->click();
        return series;
    }
};

TEST_F(BeamtimeWindowTest, ADayFromRawSpectraToPressureAndBack)
{
    if (platform::PrinterTarget::PrinterSetUp())
        GTEST_SKIP() << "a printer is set up: the printout would go to it";
    ASSERT_TRUE(platform::ensureProgramFolder()) << "the first start ships the data files, as main() does";
    auto& w = start();

    // Calibration on the element lines, the series opened and looked at, one spectrum fitted.
    const QStringList series = CalibrateAndFit(w);
    EXPECT_EQ(DefCal.TwoTheta, beamtime::TrueTwoTheta);
    EXPECT_TRUE(files::FileExists(platform::programFile("Calib_Data.txt")));
    for (const QString& path : series)
        EXPECT_TRUE(QFile::exists(path + ".truth.txt")) << path.toStdString();
    const int16_t fitted = w.GraphNo();
    const int16_t fittedSlot = GrpList[fitted].DataNo;
    ASSERT_EQ(GrpList[fitted].Name, "BackRemv");
    EXPECT_GE(PkTable[fittedSlot].PkCount, 14);

    // The lattice window: gold as the marker at room temperature, Execute.
    lattice::frmPeakCal* peakCal = ExecuteGoldMarker();
    ASSERT_NE(peakCal, nullptr);
    const QString latticeShown = peakCal->txtLatticeLength[0]->text();
    const QString pressureShown = peakCal->txtPressure->text();
    EXPECT_GT(BoxNumber(latticeShown), 3.9) << "a fitted cell: " << latticeShown.toStdString();

    // The lattice log and the result file of Data Save hold the numbers the window shows; closing the window
    // copies the log where the user says.
    const std::string latticeNumber = latticeShown.left(latticeShown.indexOf('+')).toStdString();
    const std::string pressureNumber = pressureShown.left(pressureShown.indexOf('+')).toStdString();
    const std::string logText = Bytes(platform::programFile("crystalfit.csv"));
    for (const std::string& number : {latticeNumber, pressureNumber})
        EXPECT_NE(logText.find(number), std::string::npos) << number << " in " << logText;
    testinput::click(peakCal->cmdDataSave);
    const std::string resultText = Bytes(platform::mapWindowsPath(lattice::FixedReportPath));
    for (const std::string& number : {latticeNumber, pressureNumber})
        EXPECT_NE(resultText.find(number), std::string::npos) << number << " in " << resultText;
    const std::string logCopy = folder("out") + "/lattice_log.csv";
    dialogs.chooseFiles(qpaths({logCopy}));
    peakCal->close();
    EXPECT_EQ(Bytes(logCopy).rfind(logText, 0), 0U) << "the copy holds the log, then the closing record";

    // The peak report of the fitted graph, saved as CSV: each row's centre as the window shows it.
    peaks::frmPeakReport::ShowReport(fitted, UnitKeV); // as "Peak Report" opens it, on the fitted graph in keV
    peaks::frmPeakReport& report = peaks::frmPeakReport::Default();
    const std::string csv = folder("out") + "/report.csv";
    dialogs.chooseFiles(qpaths({csv}));
    testinput::click(report.cmdSave);
    const std::string csvText = Bytes(csv);
    ASSERT_EQ(report.sprPeakInf->maxRows(), PkTable[fittedSlot].PkCount);
    for (int row = 1; row <= report.sprPeakInf->maxRows(); ++row)
        EXPECT_NE(csvText.find(report.sprPeakInf->cellText(2, row).trimmed().toStdString()), std::string::npos)
            << "row " << row << ": " << report.sprPeakInf->cellText(2, row).toStdString();
    report.close();

    // Printed to a PDF file where no printer is set up.
    dialogs.onDialog([](QDialog& shown) { testinput::click(dynamic_cast<mainwin::frmPrint&>(shown).cmdOK); });
    const std::string pdf = folder("out") + "/day.pdf";
    dialogs.chooseFiles(qpaths({pdf}));
    w.graphs().mnuPrint->trigger();
    EXPECT_EQ(Bytes(pdf).rfind("%PDF", 0), 0U);

    // The fitted graph saved with its peak list, and opened again: the same counts and peaks.
    const auto fittedCounts = std::make_unique<GrpSpectRec>(GrpSpect[fittedSlot]);
    const auto fittedPeaks = std::make_unique<PkBlock>(PkTable[fittedSlot]);
    const std::string saved = folder("out") + "/AuNaCl_8GPa_fit.xba";
    dialogs.chooseFiles(qpaths({saved}));
    w.graphs().mnuSave->trigger();
    // Open asks about each unsaved derived graph ("Smooth", "BackGraund", "Fit"): let them go.
    dialogs.answer(platform::MsgAnswer::Yes).answer(platform::MsgAnswer::Yes).answer(platform::MsgAnswer::Yes);
    open(qpaths({saved}));
    const int16_t reopened = EntryNamed("AuNaCl_8GPa_fit.xba");
    ASSERT_GE(reopened, 0);
    const int16_t reopenedSlot = GrpList[reopened].DataNo;
    EXPECT_EQ(GrpSpect[reopenedSlot].ChCount, fittedCounts->ChCount);
    EXPECT_EQ(GrpSpect[reopenedSlot].Count, fittedCounts->Count);
    ASSERT_EQ(PkTable[reopenedSlot].PkCount, fittedPeaks->PkCount);
    for (int16_t k = 0; k < fittedPeaks->PkCount; ++k) {
        EXPECT_EQ(PkTable[reopenedSlot].PkRec[k].PosCh, fittedPeaks->PkRec[k].PosCh) << k;
        EXPECT_EQ(PkTable[reopenedSlot].PkRec[k].Height, fittedPeaks->PkRec[k].Height) << k;
    }

    // Exit, a new start: the calibration is kept.
    const MeasureCondition calibrated = DefCal;
    w.graphs().mnuExit->trigger();
    EXPECT_EQ(processEnds, 1);
    window.reset();
    testsupport::resetStore();
    auto& again = start();
    EXPECT_EQ(DefCal.EneCalA, calibrated.EneCalA);
    EXPECT_EQ(DefCal.EneCalB, calibrated.EneCalB);
    EXPECT_EQ(DefCal.TwoTheta, beamtime::TrueTwoTheta);
    EXPECT_EQ(again.calibration().txt2Theta[0]->text(), "7.000000");
}

// The gold cell and the pressure from the automatic fit of a made spectrum, against their truth. At 8 GPa gold's
// 600 line lies 0.01 Å from its 531 line, inside the default judgment range, so the first Execute gives it 531
// as well; the scientist unticks that second 531 row and executes again.
TEST_F(BeamtimeWindowTest, FittedGoldGivesTheTrueCellAndPressure)
{
    ASSERT_TRUE(platform::ensureProgramFolder());
    auto& w = start();
    CalibrateAndFit(w);
    lattice::frmPeakCal* peakCal = ExecuteGoldMarker();
    ASSERT_NE(peakCal, nullptr);
    EXPECT_EQ(UntickRepeatedReflections(*peakCal), QStringList({"(5 3 1)"}));
    testinput::click(peakCal->cmdCal);
    const double pressure = beamtime::SeriesPressures[Fitted];
    EXPECT_NEAR(BoxNumber(peakCal->txtLatticeLength[0]->text()), beamtime::AuLattice(pressure), 2e-4);
    EXPECT_NEAR(BoxNumber(peakCal->txtPressure->text()), pressure, 0.2);
}

// Not a check: shows the fitted 8 GPa spectrum and the lattice window after Execute for a screenshot (run
// with --gtest_also_run_disabled_tests).
TEST_F(BeamtimeWindowTest, DISABLED_ShowTheFittedDay)
{
    ASSERT_TRUE(platform::ensureProgramFolder());
    auto& w = start();
    w.show();
    CalibrateAndFit(w);
    lattice::frmPeakCal* peakCal = ExecuteGoldMarker();
    ASSERT_NE(peakCal, nullptr);
    peakCal->move(w.width() / 2, w.height() / 3); // the fitted graph stays in view beside it
    peakCal->show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 8000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace
