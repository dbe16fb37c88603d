// A day at a high-pressure beamline through the running windows: calibrate on a Cu Mo Au spectrum, open a
// pressure series, fit one spectrum, let the lattice window give gold's cell and the pressure, save what the
// day made, print, exit and start again; every number checked against the truth the spectra were made from.
#include "MainWindowFixture.h"

#include "calib/frmAtom.h"
#include "calib/frmDialogCalibC.h"
#include "files/SpectrumFormats.h"
#include "lattice/MarkerPressure.h"
#include "lattice/PeakCal.h"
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
#include "platform/PictureBox.h"
#include "platform/PrinterTarget.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"
#include "store/Units.h"
#include "support/BeamtimeSpectra.h"
#include "support/LoadDialogAnswers.h"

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

double BoxNumber(const QString& text) { return platform::parseNumber(text.left(text.indexOf('+'))).value_or(NAN); }

// A number's text as the log writes a number: without trailing zeros after the point.
std::string ShortestForm(std::string number)
{
    if (number.find('.') != std::string::npos)
        number.erase(number.find_last_not_of('0') + 1);
    if (number.ends_with('.'))
        number.pop_back();
    return number;
}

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
        calib::frmDialogCalibC::Unload();
        calib::frmAtom::Unload(); // a calibration left it picking
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static std::string Made(const std::string& name, const beamtime::Spectrum& spectrum, double pressure)
    {
        const std::string path = folder("beamtime") + "/" + name;
        EXPECT_TRUE(beamtime::Write(path, spectrum));
        EXPECT_TRUE(beamtime::WriteTruth(path, spectrum, pressure));
        return path;
    }

    // The calibration as the scientist makes it: Energy > Caliblate..., the foils' spectra opened together
    // through File Open, each loaded by a click in the list and fitted, each of its lines picked in the
    // periodic table and its fitted centre taken at the cursor, Calculate, and Exit(Update), which ends the
    // program. The coefficients the dialog showed.
    std::array<double, 2> Calibrate(mainwin::frmKorvane& w, const std::vector<beamtime::ElementLine>& lines)
    {
        const std::vector<Foil> foils = Foils(lines);
        QStringList paths;
        for (size_t i = 0; i < foils.size(); ++i) {
            const std::string& symbol = foils[i].symbol;
            const beamtime::Spectrum spectrum =
                beamtime::CalibrationSpectrum(symbol + " foil", foils[i].lines, 8192, static_cast<uint32_t>(11 + i));
            paths << QString::fromStdString(Made(symbol + "_foil.xbm", spectrum, -1));
        }
        w.show(); // the graphs are clicked where the peaks are drawn
        // With the default the foils' noise counts as peaks, and a fit window crowded past nine peaks is given up
        // with the line in it.
        SetBackgroundCoefficient(w, 5.0);
        w.commands().item(QStringLiteral("mnuCons"))->trigger();
        calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
        chooseInLoadDialog(dialogs, paths);
        testinput::click(dialog.cmdFileOpen);
        EXPECT_EQ(dialog.CalFiles().Count(), 3);
        int row = 0; // of the point grid
        for (const Foil& foil : foils) {
            const std::string& symbol = foil.symbol;
            SCOPED_TRACE(symbol);
            ClickCell(*dialog.sprdFileName, 2, ListedRow(dialog, symbol + "_foil.xbm"));
            EXPECT_EQ(GrpCount, 1) << "the spectrum before went first";
            w.commands().cmdAutoFit->click();
            for (const beamtime::ElementLine& line : foil.lines) {
                SCOPED_TRACE(line.name);
                PickLine(line);
                PutCursorOn(w, beamtime::ChannelOf(line.energy));
                testinput::click(dialog.cmdCsrSet);
                ++row;
                EXPECT_EQ(dialog.vaSpread1->cellText(3, row).toStdString(), line.name);
                EXPECT_EQ(dialog.vaSpread1->cellText(4, row).toStdString(), symbol + " foil") << "the clicked spectrum";
                EXPECT_NEAR(dialog.vaSpread1->cellValue(1, row), beamtime::ChannelOf(line.energy) + 1, 0.02)
                    << "the fitted centre, shown 1-based";
            }
        }
        testinput::click(dialog.cmdCalEng);
        const std::array<double, 2> shown{dialog.ImConst[0]->value(), dialog.ImConst[1]->value()};
        dialogs.answer(platform::MsgAnswer::Ok).answer(platform::MsgAnswer::Yes); // the last foil's fit may go
        dialog.mnuUpdate->trigger();
        const QString table = QString::fromStdString(platform::programFile("Calib_Data.txt"));
        const QString fitNotSaved = "File No Save.  Grp=1 (Do you Cansel?)";
        EXPECT_EQ(boxTexts(dialogs), QStringList({"Parameter saved as " + table, fitNotSaved}))
            << "a switch between the foils asks nothing; the end asks about the last foil's fit";
        return shown;
    }

    // The spectra of the calibration: one foil per element, with its lines.
    struct Foil {
        std::string symbol; // "Cu"
        std::vector<beamtime::ElementLine> lines;
    };
    static std::vector<Foil> Foils(const std::vector<beamtime::ElementLine>& lines)
    {
        std::vector<Foil> foils;
        for (const beamtime::ElementLine& line : lines) {
            if (foils.empty() || foils.back().lines.front().element != line.element)
                foils.push_back({line.name.substr(0, line.name.find(' ')), {}});
            foils.back().lines.push_back(line);
        }
        return foils;
    }

    // The row of the calibration dialog's list that shows fileName, or 0.
    static int ListedRow(const calib::frmDialogCalibC& dialog, const std::string& fileName)
    {
        for (int row = 1; row <= dialog.CalFiles().Count(); ++row)
            if (dialog.sprdFileName->cellText(2, row).toStdString() == fileName)
                return row;
        ADD_FAILURE() << fileName << " is not listed";
        return 0;
    }

    // A line picked in the periodic table as the user does: the window clicked, the element's button pressed
    // unless it is down already, then the line kind's button.
    static void PickLine(const beamtime::ElementLine& line)
    {
        calib::frmAtom& atom = calib::frmAtom::Default();
        testinput::showActive(atom);
        if (atom.tglAtom[line.element]->value() == 0)
            testinput::click(atom.tglAtom[line.element]);
        testinput::click(atom.tglPkDisp[line.kind]);
    }

    // The cursor put on the peak at channel ch: a click there in the overview brings it into the detail
    // window, a click there in the detail window puts the cursor on it.
    static void PutCursorOn(mainwin::frmKorvane& w, double ch)
    {
        for (int16_t win : {0, 1}) {
            platform::PictureBox& picture = *w.windows().picGraph[win];
            const store::DrawWinRec& view = store::DrawWins[win];
            testinput::click(&picture, picture.target().toDevice(ch, (view.YMin + view.YMax) / 2.0).toPoint());
        }
    }

    // A click on cell (col, row) of a grid.
    static void ClickCell(platform::SpreadGrid& grid, int col, int row)
    {
        QTableWidget* table = grid.table();
        testinput::click(table->viewport(), table->visualItemRect(table->item(row - 1, col - 1)).center());
    }

    // The program started again after it ended: the windows the end took with it go, the store is as a new
    // process has it.
    mainwin::frmKorvane& Restart()
    {
        window.reset();
        calib::frmDialogCalibC::Unload();
        calib::frmAtom::Unload();
        testsupport::resetStore();
        return start();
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
        QStringList seen;
        QStringList repeated;
        for (int row = 1; row <= peakCal.sprPeakInf4->maxRows(); ++row) {
            const QString hkl = peakCal.sprPeakInf4->cellText(7, row);
            if (seen.contains(hkl)) {
                ClickCell(*peakCal.sprPeakInf4, 8, row); // its "Use" box
                repeated << hkl;
            }
            seen << hkl;
        }
        return repeated;
    }

    // The detector angle typed into the default calibration line.
    static void TypeTwoTheta(mainwin::frmKorvane& w)
    {
        QLineEdit* twoTheta = w.calibration().txt2Theta[0];
        twoTheta->selectAll();
        testinput::type(twoTheta, QString::number(beamtime::TrueTwoTheta));
        testinput::key(twoTheta, Qt::Key_Return);
    }

    // Starts the program and calibrates, which ends it; starts it again, types the detector angle, opens the
    // series and fits the spectrum of the series at index Fitted alone (the automatic fit takes a single
    // graph). The series' paths; the program runs on in window.
    QStringList CalibrateAndFit()
    {
        const auto lines = beamtime::CalibrationLines(platform::programFile("Atomic.db"));
        EXPECT_EQ(lines.size(), 5U);
        const std::array<double, 2> shown = Calibrate(start(), lines);
        EXPECT_EQ(processEnds, 1) << "Exit(Update) ends the program";
        mainwin::frmKorvane& w = Restart();
        EXPECT_EQ(DefCal.EneCalA, shown[0]) << "the new start has the calibration the dialog showed";
        EXPECT_EQ(DefCal.EneCalB, shown[1]);
        EXPECT_LT(CalibrationError(lines), 1e-4) << DefCal.EneCalA << " + " << DefCal.EneCalB << " ch";
        EXPECT_EQ(EACPS, 5.0) << "the fit settings are kept too";
        TypeTwoTheta(w);
        const QStringList series = OpenSeries();
        EXPECT_EQ(GrpCount, 5);
        for (const char* name : {"AuNaCl_2GPa.xbm", "AuNaCl_8GPa.xbm", "AuNaCl_14GPa.npd"})
            EXPECT_GE(EntryNamed(name), 0) << name;
        open({series[Fitted]});
        EXPECT_EQ(GrpCount, 1);
        w.commands().cmdAutoFit->click();
        return series;
    }
};

TEST_F(BeamtimeWindowTest, ADayFromRawSpectraToPressureAndBack)
{
    if (platform::PrinterTarget::PrinterSetUp())
        GTEST_SKIP() << "a printer is set up: the printout would go to it";
    ASSERT_TRUE(platform::ensureProgramFolder()) << "the first start ships the data files, as main() does";

    // Calibration on the element lines, the series opened and looked at, one spectrum fitted.
    const QStringList series = CalibrateAndFit();
    auto& w = *window;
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
    for (const std::string& number : {ShortestForm(latticeNumber), pressureNumber})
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
    // Open asks once, about the unsaved "Fit" graph: let it go.
    dialogs.answer(platform::MsgAnswer::Yes);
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
    EXPECT_EQ(processEnds, 2);
    auto& again = Restart();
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
    CalibrateAndFit();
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
    CalibrateAndFit();
    auto& w = *window;
    w.show();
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
