#include "PeakTableFixture.h"

#include "peaks/NaxFit.h"
#include "peaks/NaxFitStore.h"
#include "peaks/frmPeakReport.h"
#include "peaks/frmSetting.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/PrinterTarget.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingTarget.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"
#include "store/NumberFormat.h"
#include "store/Units.h"
#include "support/PdfPrintFaults.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QEventLoop>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

#include <fstream>
#include <functional>
#include <sstream>

using peaks::frmPeakReport;
using store::GrpInfo;
using store::GrpList;
using store::PkTable;
using ::testing::_;
using ::testing::Return;

namespace {

constexpr int16_t FitSlot = 5, ReportSlot = 2;

std::string FileBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Entries "Fit" (slot 5), "Smooth" (slot 1) and "abc.xbm" (slot 2, reported) with two peaks, on the
// default calibration E = 0.05 keV per channel (counted from 1) at 2θ = 60°.
class frmPeakReportWindowTest : public peaktest::PeakTableFixture {
protected:
    void SetUp() override
    {
        PeakTableFixture::SetUp();
        store::InstallNumberFormatter();
        ASSERT_TRUE(platform::ensureProgramFolder().ok);
        store::DefCal.EneCalB = 0.05;
        store::DefCal.TwoTheta = 60;
        ListGraph(0, FitSlot, "Fit");
        GrpInfo[FitSlot].ProcFlags = store::ProcFit;
        ListGraph(1, 1, "Smooth");
        ListGraph(2, ReportSlot, "abc.xbm");
        store::GrpSpect[ReportSlot].ChCount = 400;
        GrpInfo[ReportSlot].MsuName.assign("run 7");
        store::PkRec first = Peak(99.5, 3, 90, 110, 1000);
        first.Area = 6385.5;
        first.FitValid = store::BoolTrue;
        store::PkRec second = Peak(250.25, 4.5, 240, 260, 512.345);
        second.Area = 12345.678;
        second.GaussFrac = 0.75;
        second.FitEngine = 1;
        second.FitValid = store::BoolTrue;
        SetTable(ReportSlot, {first, second});
        report.GrpNo(2);
    }

    QString Cell(int col, int row) const { return report.sprPeakInf->cellText(col, row); }

    void ClickCell(int col, int row)
    {
        QTableWidget* table = report.sprPeakInf->table();
        testinput::click(table->viewport(), table->visualItemRect(table->item(row - 1, col - 1)).center());
    }

    QString ReportPath(const char* name) const { return QDir(QString::fromStdString(platform::programFolder())).filePath(QString::fromLatin1(name)); }

    frmPeakReport report;
};

// The lines of the report file for these two peaks in keV, as the format defines them.
const std::string TitleLine = "Peak(Ch),Peak(keV),Intensity,FWHM(Ch),FWHM(keV),FWHM(d),Amplitude,Gauss(%),Type\r\n";
const std::string ExpectedCsv = TitleLine + " 100.5000,   5.0250,   1000.00,   6.00,   0.300,   0.1474,   6385.50, 100.0,N\r\n"
                                            " 251.2500,  12.5625,    512.35,   9.00,   0.450,   0.0354,  12345.68,  75.0,E\r\n";

TEST_F(frmPeakReportWindowTest, ShowsThePeaksInTheColumnsOfTheReport)
{
    for (const int16_t unit : {int16_t{0}, store::UnitKeV, store::UnitEV}) {
        SCOPED_TRACE(unit);
        report.DispUnit(unit);
        report.hide();
        testinput::showActive(report);
        EXPECT_EQ(report.windowTitle(), "Peak Report");
        QStringList titles;
        for (int c = 1; c <= report.sprPeakInf->maxCols(); ++c)
            titles << report.sprPeakInf->column(c).title;
        EXPECT_EQ(titles, QStringList({"Peak(Ch)", QString(unit == store::UnitEV ? "Peak(eV)" : "Peak(keV)"), "Intensity",
                                       "FWHM(Ch)", "FWHM(keV)", "FWHM(dA)", "Amplitude", "Gauss%", "FitType"}));
        ASSERT_EQ(report.sprPeakInf->maxRows(), 2);
        QStringList row1, row2;
        for (int c = 1; c <= 9; ++c) {
            row1 << Cell(c, 1);
            row2 << Cell(c, 2);
        }
        const QString centre1 = unit == store::UnitEV ? "5025.0000" : "5.0250";
        EXPECT_EQ(row1, QStringList({"100.5000", centre1, "1000.00", "6.00", "0.300", "0.1474", "6385.50", "100.0", "N"}));
        EXPECT_EQ(row2.at(0), "251.2500");
        EXPECT_EQ(row2.at(7), "75.0");
        EXPECT_EQ(row2.at(8), "E");
        EXPECT_DOUBLE_EQ(report.sprPeakInf->cellValue(3, 2), 512.345); // numbers kept whole, shown rounded
    }

    // A graph without peaks, and an entry without a graph, show no rows.
    for (const int16_t grp : {int16_t{1}, int16_t{7}}) {
        report.GrpNo(grp);
        report.hide();
        testinput::showActive(report);
        EXPECT_EQ(report.sprPeakInf->maxRows(), 0);
    }
}

TEST_F(frmPeakReportWindowTest, AClickOnAPeakRowMovesTheCursorToItsRoundedCentre)
{
    PkTable[ReportSlot].PkRec[1].PosCh = 250.5; // a half goes to the even neighbour
    testinput::showActive(report);
    EXPECT_CALL(form, CsrX_Change(100));
    EXPECT_CALL(form, CsrX_Change(250));
    ClickCell(3, 1);
    ClickCell(9, 2);
    ::testing::Mock::VerifyAndClearExpectations(&form);

    // Title cells do nothing, and neither does a row of a peak deleted since the filling.
    EXPECT_CALL(form, CsrX_Change(_)).Times(0);
    QHeaderView* top = report.sprPeakInf->table()->horizontalHeader();
    testinput::click(top->viewport(), QPoint(top->sectionViewportPosition(0) + 5, top->height() / 2));
    PkTable[ReportSlot].PkCount = 1;
    ClickCell(1, 2);
}

TEST_F(frmPeakReportWindowTest, SetWritesTheEditedFieldsBackAndRebuildsTheFitGraph)
{
    testinput::showActive(report);
    report.sprPeakInf->setCellValue(1, 1, 100.25); // Peak(Ch)
    report.sprPeakInf->setCellValue(3, 1, 900);    // Intensity
    report.sprPeakInf->setCellValue(4, 1, 8);      // FWHM(Ch)
    report.sprPeakInf->setCellValue(8, 1, 25);     // Gauss%
    report.sprPeakInf->setCellValue(7, 1, 1);      // Amplitude: not read
    report.sprPeakInf->setCellValue(2, 1, 1);      // the converted centre: not read
    report.sprPeakInf->setCellText(3, 2, QString()); // no number: the height stays

    ::testing::InSequence order;
    EXPECT_CALL(form, InsertGraph()).Times(0);
    EXPECT_CALL(form, SetGraph(0, 0, FitSlot, "Fit"));
    EXPECT_CALL(form, Change_cboGrphSel(0, 2));
    testinput::click(report.cmdPkSet);

    const store::PkRec& p = PkTable[ReportSlot].PkRec[0];
    EXPECT_EQ(p.PosCh, 99.25);
    EXPECT_EQ(p.Height, 900);
    EXPECT_EQ(p.HalfWidth, 4);
    EXPECT_EQ(p.GaussFrac, 0.25);
    EXPECT_EQ(p.Area, 6385.5);
    EXPECT_EQ(PkTable[ReportSlot].PkRec[1].Height, 512.345);
    EXPECT_EQ(PkTable[FitSlot].PkRec[0].HalfWidth, 4); // the Fit graph carries the edited peaks
    EXPECT_EQ(store::GrpSpect[FitSlot].Count[99], 897); // 900 * (0.25 * exp(-ln2/256) + 0.75 / (1 + 1/256))
    EXPECT_EQ(report.GrpNo(), 2);
}

// Entry 0 is a real spectrum: a "Fit" graph goes in front of it, and the report follows its graph down.
TEST_F(frmPeakReportWindowTest, SetNeverOverwritesASpectrumAtEntryZero)
{
    GrpInfo[FitSlot].ProcFlags = 0;
    store::GrpSpect[FitSlot].Count[99] = 42;
    ON_CALL(form, InsertGraph()).WillByDefault([] {
        std::move_backward(GrpList.begin(), GrpList.end() - 1, GrpList.end());
        GrpList[0] = store::GrpListRec{};
        ++store::GrpCount;
        return int16_t{6};
    });
    testinput::showActive(report);
    ::testing::InSequence order;
    EXPECT_CALL(form, InsertGraph());
    EXPECT_CALL(form, SetGraph(0, 0, 6, "Fit"));
    EXPECT_CALL(form, Change_cboGrphSel(0, 3));
    testinput::click(report.cmdPkSet);

    EXPECT_EQ(store::GrpSpect[FitSlot].Count[99], 42);
    EXPECT_EQ(store::GrpSpect[6].Count[99], 981); // 1000 * exp(-ln2/36)
    EXPECT_EQ(report.GrpNo(), 3);
}

// The report's graph names the file: a spectrum by its own name less a read format's extension, a derived
// graph by the spectrum it was made from; a free entry or an unknown source by the last entry's name.
TEST_F(frmPeakReportWindowTest, TheDefaultFileNameComesFromTheReportedGraph)
{
    EXPECT_EQ(peaks::PeakReportFileName(2), "abc_FitParam.csv");
    struct Entry {
        int grp;
        std::string name;
        std::string root = {};
    };
    const struct {
        std::vector<Entry> entries; // listed entries; the others are unused
        int16_t reported;
        std::string name;
    } cases[] = {
        {{{0, "a.xba"}, {1, "b.xba"}}, 1, "b_FitParam.csv"},
        {{{0, "a.xba"}, {1, "b.xba"}}, 0, "a_FitParam.csv"},
        {{{0, "a.xba"}, {1, "b.xba"}}, 5, ".csv"}, // a free entry
        {{{0, "Fit", "b.xba"}, {1, "Smooth", "b.xba"}, {2, "a.xba"}, {3, "b.xba"}}, 0, "b_FitParam.csv"},
        {{{0, "Fit", "b.xba"}, {1, "Smooth", "b.xba"}, {2, "a.xba"}, {3, "b.xba"}}, 1, "b_FitParam.csv"},
        {{{0, "Fit", "run.1.xbm"}, {2, "run.1.xbm"}}, 0, "run.1_FitParam.csv"},
        {{{0, "run.001"}, {1, "RUN.002.XBM"}}, 0, "run.001_FitParam.csv"},
        {{{0, "run.001"}, {1, "RUN.002.XBM"}}, 1, "RUN.002_FitParam.csv"},
        {{{1, "BackGraund", "noext"}, {3, "noext"}}, 1, "noext_FitParam.csv"},
        {{{1, "BackGraund", "noext"}, {3, "noext"}}, 3, "noext_FitParam.csv"},
        {{{0, "Smooth"}, {1, "BackRemv"}, {9, "last.xbm"}}, 1, "last.xbm.csv"}, // its source unknown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GrpList.fill(store::GrpListRec{});
        for (const Entry& e : c.entries) {
            ListGraph(static_cast<int16_t>(e.grp), static_cast<int16_t>(e.grp), e.name);
            GrpList[e.grp].RootName = e.root;
        }
        EXPECT_EQ(peaks::PeakReportFileName(c.reported), c.name);
    }
}

TEST_F(frmPeakReportWindowTest, SaveAsWritesTheReportFile)
{
    const QString path = ReportPath("out.csv");
    dialogs.chooseFiles({path});
    testinput::showActive(report);
    testinput::click(report.cmdSave);

    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    const platform::FileDialogShown& shown = dialogs.fileDialogs()[0];
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.fileName, "abc_FitParam.csv");
    EXPECT_EQ(shown.filter, "Result File (*.csv)|*.csv");
    EXPECT_EQ(FileBytes(path), ExpectedCsv);
    EXPECT_EQ(GrpInfo[ReportSlot].Flag0, 1);
    EXPECT_TRUE(dialogs.boxes().empty());

    // Display unit 0 (channels) writes what keV writes; the position column follows another unit.
    report.DispUnit(0);
    EXPECT_TRUE(report.WritePeakCsv(path.toStdString()));
    EXPECT_EQ(FileBytes(path), ExpectedCsv);
    report.DispUnit(store::UnitEV);
    ASSERT_TRUE(report.WritePeakCsv(path.toStdString()));
    EXPECT_EQ(FileBytes(path).substr(0, 35), "Peak(Ch),Peak(eV),Intensity,FWHM(Ch");
    EXPECT_NE(FileBytes(path).find("\r\n 100.5000,5025.0000,"), std::string::npos);

    // A graph without peaks: the title line alone.
    report.DispUnit(store::UnitKeV);
    store::EmptyPkTable(ReportSlot);
    ASSERT_TRUE(report.WritePeakCsv(path.toStdString()));
    EXPECT_EQ(FileBytes(path), TitleLine);
}

// An existing file is replaced only after a Yes to the writers' question; No keeps it and asks for a name
// again.
TEST_F(frmPeakReportWindowTest, SaveAsAsksBeforeReplacingAFile)
{
    const QString path = ReportPath("abc_FitParam.csv");
    const std::string older = "an older report\r\n";
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        out << older;
    }
    testinput::showActive(report);
    dialogs.chooseFiles({path}).answer(platform::MsgAnswer::No).cancelFileDialog();
    testinput::click(report.cmdSave);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    expectReplaceQuestion(dialogs.boxes()[0], "File already exist. Replace?(csv)");
    EXPECT_EQ(dialogs.fileDialogs().size(), 2u); // No shows the dialog again
    EXPECT_EQ(FileBytes(path), older);
    EXPECT_EQ(GrpInfo[ReportSlot].Flag0, 0);

    // No, then another name that does not exist yet: written without a question.
    const QString other = ReportPath("other.csv");
    dialogs.chooseFiles({path}).answer(platform::MsgAnswer::No).chooseFiles({other});
    testinput::click(report.cmdSave);
    EXPECT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(FileBytes(path), older);
    EXPECT_EQ(FileBytes(other), ExpectedCsv);

    dialogs.chooseFiles({path}).answer(platform::MsgAnswer::Yes);
    testinput::click(report.cmdSave);
    EXPECT_EQ(dialogs.boxes().size(), 3u);
    EXPECT_EQ(FileBytes(path), ExpectedCsv);
    EXPECT_EQ(dialogs.unusedAnswers(), 0u);
}

TEST_F(frmPeakReportWindowTest, ACancelledDialogEndsQuietlyAndAFailedWriteSaysSo)
{
    testinput::showActive(report);
    dialogs.cancelFileDialog();
    testinput::click(report.cmdSave);
    EXPECT_EQ(GrpInfo[ReportSlot].Flag0, 0);
    EXPECT_TRUE(dialogs.boxes().empty());

    // The old file stays when the new one cannot be written.
    const QString folder = ReportPath("report");
    ASSERT_TRUE(QDir().mkpath(folder));
    dialogs.chooseFiles({folder});
    testinput::click(report.cmdSave);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "File Write Error");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QString missing = ReportPath("no/such/folder.csv");
    EXPECT_FALSE(report.WritePeakCsv(missing.toStdString()));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(dialogs.boxes().size(), 2u);
}

// The entry the report was opened on closed, or holding another graph after the list moved: SET and
// "Save as.." refuse instead of writing another graph's peaks or data slot 0's.
TEST_F(frmPeakReportWindowTest, SetAndSaveRefuseOnceTheEntryNoLongerHoldsTheGraph)
{
    const struct {
        const char* name;
        store::GrpListRec entry;
    } cases[] = {{"closed", store::GrpListRec{}}, {"another graph", store::GrpListRec{1, 0, 1, store::BoolTrue, "xyz.xbm", 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        report.GrpNo(2);
        GrpList[2] = c.entry;
        const int16_t peaksBefore = store::PkTable[c.entry.DataNo].PkCount;
        testinput::showActive(report);
        EXPECT_CALL(form, InsertGraph()).Times(0);
        EXPECT_CALL(form, SetGraph(_, _, _, _)).Times(0); // no "Fit" graph rebuilt from another slot
        const size_t shown = dialogs.boxes().size();
        testinput::click(report.cmdPkSet);
        testinput::click(report.cmdSave);
        ASSERT_EQ(dialogs.boxes().size(), shown + 2);
        EXPECT_TRUE(dialogs.boxes().back().text.startsWith("The graph this window was opened for has been closed"));
        EXPECT_TRUE(dialogs.fileDialogs().empty());
        EXPECT_EQ(store::PkTable[c.entry.DataNo].PkCount, peaksBefore);
        EXPECT_EQ(report.GrpNo(), 2);
        ::testing::Mock::VerifyAndClearExpectations(&form);
        ListGraph(2, ReportSlot, "abc.xbm");
    }
}

TEST_F(frmPeakReportWindowTest, PrintsTheReportLinesAtTheirPositionsAndSizes)
{
    platform::RecordingTarget paper(QSize(11906, 16838), platform::TargetKind::Printer,
                                    platform::DefaultUnits::Twips, 1440);
    report.PrintPeakReport(paper);
    std::vector<std::tuple<QString, double, double>> printed; // text, x, font size
    std::vector<double> tops;
    for (const platform::DrawRecord& r : paper.records())
        if (r.op == platform::DrawRecord::Op::Text) {
            printed.emplace_back(r.text, r.x1, r.fontSize);
            tops.push_back(r.y1);
        }
    const QString name = QStringLiteral("run 7") + QString(59, QLatin1Char(' '));
    const std::vector<std::tuple<QString, double, double>> expected{
        {"Peak Report", 1000, 20},
        {"  Measurement Name : " + name, 1000, 12},
        {QString::fromStdString(TitleLine.substr(0, TitleLine.size() - 2)), 1500, 10.5},
        {" 100.5000,   5.0250,   1000.00,   6.00,   0.300,   0.1474,   6385.50, 100.0,N", 1500, 10.5},
        {" 251.2500,  12.5625,    512.35,   9.00,   0.450,   0.0354,  12345.68,  75.0,E", 1500, 10.5},
    };
    // Empty lines print nothing visible; what matters is that each text stands below the one before.
    std::vector<std::tuple<QString, double, double>> visible;
    std::vector<double> visibleTops;
    for (size_t i = 0; i < printed.size(); ++i)
        if (!std::get<0>(printed[i]).isEmpty()) {
            visible.push_back(printed[i]);
            visibleTops.push_back(tops[i]);
        }
    EXPECT_EQ(visible, expected);
    EXPECT_GT(visibleTops[0], 0); // three empty lines first
    for (size_t i = 1; i < visibleTops.size(); ++i)
        EXPECT_GT(visibleTops[i], visibleTops[i - 1]);
}

// Without a printer the report goes into a PDF file the user chooses, never silently into the program folder.
TEST_F(frmPeakReportWindowTest, PrintAsksForThePdfFileWithoutAPrinter)
{
    if (platform::PrinterTarget::PrinterSetUp())
        GTEST_SKIP() << "a printer is set up";
    const QString data = ReportPath("data");
    ASSERT_TRUE(QDir().mkpath(data));
    ON_CALL(form, LoadFileName()).WillByDefault(Return(std::vector<std::string>{(data + "/abc.xbm").toStdString()}));
    const QDir programFolder(QString::fromStdString(platform::programFolder()));
    const QStringList filesBefore = programFolder.entryList(QDir::Files);
    testinput::showActive(report);

    // Cancel: nothing written, nothing said.
    dialogs.cancelFileDialog();
    testinput::click(report.cmdPrint);
    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    const auto& asked = dialogs.fileDialogs()[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.fileName, data + "/abc.pdf");
    EXPECT_EQ(asked.filter, "PDF File (*.pdf)|*.pdf");
    EXPECT_EQ(programFolder.entryList(QDir::Files), filesBefore);
    EXPECT_FALSE(QFile::exists(data + "/abc.pdf"));
    EXPECT_TRUE(dialogs.boxes().empty());

    // A chosen file receives the report.
    const QString pdf = data + "/report.pdf";
    dialogs.chooseFiles({pdf});
    testinput::click(report.cmdPrint);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(programFolder.entryList(QDir::Files), filesBefore);
    EXPECT_TRUE(dialogs.boxes().empty());

    // A file that cannot be written (its folder is a file, which fails for every user) is named.
    QFile blocker(data + "/plain");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = data + "/plain/report.pdf";
    dialogs.chooseFiles({unwritable});
    testinput::click(report.cmdPrint);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Print Error\nThe file could not be written: " + unwritable);
    EXPECT_EQ(programFolder.entryList(QDir::Files), filesBefore);
}

// A print into a PDF file is as safe as a save: whole, or one message and the older file kept.
TEST_F(frmPeakReportWindowTest, APrintIntoAPdfFileThatFailsKeepsTheOlderFile)
{
    if (platform::PrinterTarget::PrinterSetUp())
        GTEST_SKIP() << "a printer is set up";
    testinput::showActive(report);
    testsupport::expectPdfPrintIsSafe(ReportPath("faults").toStdString(),
                                      [&](ScriptedDialogs&) { testinput::click(report.cmdPrint); });
}

// On a return from another window of the program the grid is filled again only when what it shows has
// changed meanwhile: the peaks, the calibration, the unit or the graph. Otherwise edits not yet set stay.
TEST_F(frmPeakReportWindowTest, RefillsOnReturnOnlyWhenWhatItShowsChanged)
{
    QWidget mainWindow;
    testinput::showActive(report);
    const auto typeFive = [this] {
        EXPECT_TRUE(testinput::typeIntoCell(report.sprPeakInf->table(), 0, 2, QStringLiteral("5")));
        EXPECT_EQ(Cell(3, 1), "5.00");
    };
    const auto editAndReturn = [&](const std::function<void()>& meanwhile) {
        typeFive();
        testinput::showActive(mainWindow);
        meanwhile();
        testinput::showActive(report);
    };
    editAndReturn([] {});
    EXPECT_EQ(Cell(3, 1), "5.00");
    editAndReturn([] { PkTable[ReportSlot].PkRec[1].Area = 1; });
    EXPECT_EQ(Cell(3, 1), "1000.00");
    editAndReturn([] { store::DefCal.EneCalB = 0.1; });
    EXPECT_EQ(Cell(3, 1), "1000.00");
    EXPECT_EQ(Cell(2, 1), "10.0500");
    editAndReturn([this] { report.DispUnit(store::UnitEV); });
    EXPECT_EQ(Cell(3, 1), "1000.00");
    // Another graph with the very same peaks is still another graph: the edit does not pass to it.
    PkTable[1] = PkTable[ReportSlot];
    editAndReturn([this] { report.GrpNo(1); });
    EXPECT_EQ(Cell(3, 1), "1000.00");

    // Closed from the title bar and shown again, the window shows the table, not the edit.
    typeFive();
    EXPECT_TRUE(report.close());
    testinput::showActive(report);
    EXPECT_EQ(Cell(3, 1), "1000.00");
}

TEST_F(frmPeakReportWindowTest, TheReportCommandShowsTheWindowOfTheProgramAndOKUnloadsIt)
{
    frmPeakReport::ShowReport(2, store::UnitKeV);
    ASSERT_TRUE(frmPeakReport::IsLoaded());
    frmPeakReport& shown = frmPeakReport::Default();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.GrpNo(), 2);
    EXPECT_EQ(shown.sprPeakInf->maxRows(), 2);
    testinput::click(shown.cmdRepEnd);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmPeakReport::IsLoaded());

    frmPeakReport::ShowReport(1, store::UnitKeV);
    EXPECT_EQ(frmPeakReport::Default().sprPeakInf->maxRows(), 0); // a new window for the new graph
    frmPeakReport::Unload();
    EXPECT_FALSE(frmPeakReport::IsLoaded());
}

// The whole path a scientist takes: a synthetic spectrum fitted by the multi-peak fitter, the settings
// and the report opened, the report saved. KORVANE_SHOW_SECONDS keeps both windows up to be looked at.
TEST_F(frmPeakReportWindowTest, FitsASyntheticSpectrumThenReportsAndSavesItsPeaks)
{
    store::SetDefaultPara();
    GrpList.fill(store::GrpListRec{});
    store::GrpCount = 0;
    store::DataSlotUsed.fill(store::BoolFalse);
    ListGraph(0, 0, "synthetic.xbm");
    const struct {
        double centre, height, fwhm;
    } peaksMade[] = {{300.3, 1000, 8}, {600.0, 500, 10}, {640.0, 300, 10}};
    store::GrpSpect[0].ChCount = 1024;
    for (int ch = 0; ch < 1024; ++ch) {
        double v = 200 + 0.05 * ch;
        for (const auto& p : peaksMade)
            v += p.height * std::exp(-4 * std::log(2.0) * (ch - p.centre) * (ch - p.centre) / (p.fwhm * p.fwhm));
        store::GrpSpect[0].Count[static_cast<size_t>(ch)] = static_cast<int32_t>(std::floor(v + 0.5));
    }
    // The main window's list: InsertGraph frees entry 0 on slot 6, SetGraph lists what it is given.
    ON_CALL(form, InsertGraph()).WillByDefault([] {
        std::move_backward(GrpList.begin(), GrpList.end() - 1, GrpList.end());
        GrpList[0] = store::GrpListRec{};
        ++store::GrpCount;
        return int16_t{6};
    });
    ON_CALL(form, SetGraph(_, _, _, _)).WillByDefault([](int16_t win, int16_t grp, int16_t slot, const std::string& name) {
        GrpList[grp] = store::GrpListRec{1, win, slot, store::BoolTrue, name, 0};
    });
    auto work = std::make_unique<peaks::NaxWorkRec>();
    peaks::NaxHooks hooks;
    hooks.storeResult = [&work](int16_t& win, int16_t& grp) { peaks::NaxStoreAutoResult(*work, win, grp, false); };
    int16_t win = 0, grp = 0;
    peaks::NaxAutoFit(*work, win, grp, hooks);
    ASSERT_EQ(GrpList[0].Name, "Fit");
    ASSERT_EQ(GrpList[1].Name, "synthetic.xbm");

    peaks::frmSetting settings;
    settings.move(0, 0);
    testinput::showActive(settings);
    EXPECT_EQ(settings.txtEACPS->text(), "0.20");
    EXPECT_EQ(settings.txtISPPK->text(), "20.00");

    frmPeakReport::ShowReport(1, store::UnitCh);
    frmPeakReport& shown = frmPeakReport::Default();
    shown.move(settings.frameGeometry().right() + 10, 0);
    testinput::showActive(shown);
    ASSERT_EQ(shown.sprPeakInf->maxRows(), 3);
    for (int row = 1; row <= 3; ++row) {
        const auto& made = peaksMade[row - 1];
        EXPECT_NEAR(shown.sprPeakInf->cellValue(1, row), made.centre + 1, 0.2) << row; // channels from 1
        EXPECT_NEAR(shown.sprPeakInf->cellValue(3, row), made.height, 0.05 * made.height) << row;
        EXPECT_NEAR(shown.sprPeakInf->cellValue(4, row), made.fwhm, 0.5) << row;
        EXPECT_EQ(shown.sprPeakInf->cellText(9, row), "N");
    }

    const QString path = ReportPath("synthetic_FitParam.csv");
    dialogs.chooseFiles({path});
    testinput::click(shown.cmdSave);
    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs()[0].fileName, "synthetic_FitParam.csv");
    const std::string csv = FileBytes(path);
    EXPECT_EQ(csv.substr(0, TitleLine.size()), TitleLine);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);

    if (const int seconds = qEnvironmentVariableIntValue("KORVANE_SHOW_SECONDS"); seconds > 0) {
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    frmPeakReport::Unload();
}

} // namespace
