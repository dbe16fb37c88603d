// The peak report beside the running main window: edits typed into its grid and not yet set stay while the
// user works in the main window, unless the graph's peaks change meanwhile; a close from the title bar ends
// them as Cancel does. "Save as.." proposes the reported graph's name.
#include "MainWindowFixture.h"

#include "peaks/frmPeakReport.h"
#include "platform/SpreadGrid.h"

#include <QFile>

#include <cmath>
#include <functional>
#include <utility>

namespace {

using namespace store;

class PeakReportWindowTest : public testwin::MainWindowTest {
protected:
    void TearDown() override { peaks::frmPeakReport::Unload(); }

    // Two clean Gauss peaks (half width 6) at channels 1000 and 1400 on 20 counts.
    mainwin::frmKorvane& startWithPeaks()
    {
        const std::string path = testwin::writeShapedSpectrum("two.xbm", [](int ch) {
            double mean = 20;
            for (const auto& [centre, height] : {std::pair{1000.0, 1200.0}, std::pair{1400.0, 900.0}}) {
                const double u = (ch - centre) / 6.0;
                mean += height * std::exp(-std::log(2.0) * u * u);
            }
            return mean;
        });
        return startShownWith(path);
    }

    // Both peaks marked and fitted through the toolbar; the active graph's peak table.
    static const PkBlock& fitPeaks(mainwin::frmKorvane& w)
    {
        testwin::markWithTheMouse(w, 900, 1500);
        testwin::pressKey(w, "tlbrRoiPeak", "Fit");
        return PkTable[GrpList[w.GraphNo()].DataNo];
    }

    // The "Report" key pressed: the report window of the program, shown and active.
    static peaks::frmPeakReport& report(mainwin::frmKorvane& w)
    {
        testwin::pressKey(w, "tlbrRoiPeak", "Report");
        EXPECT_TRUE(peaks::frmPeakReport::IsLoaded());
        peaks::frmPeakReport& shown = peaks::frmPeakReport::Default();
        testinput::showActive(shown);
        return shown;
    }

    // The cell (counted from 1, as the grid counts) clicked, the text typed and Enter.
    static void TypeIntoCell(platform::SpreadGrid& grid, int col, int row, const QString& text)
    {
        ASSERT_TRUE(testinput::typeIntoCell(grid.table(), row - 1, col - 1, text));
    }
};

TEST_F(PeakReportWindowTest, AnEditStaysUntilThePeaksChange)
{
    auto& w = startWithPeaks();
    const PkBlock& table = fitPeaks(w);
    ASSERT_EQ(table.PkCount, 2);
    peaks::frmPeakReport& report = PeakReportWindowTest::report(w);
    platform::SpreadGrid& grid = *report.sprPeakInf;
    ASSERT_EQ(grid.maxRows(), 2);

    TypeIntoCell(grid, 3, 1, QStringLiteral("555"));
    ASSERT_EQ(grid.cellText(3, 1), "555.00");
    testinput::showActive(w);
    testinput::showActive(report);
    EXPECT_EQ(grid.cellText(3, 1), "555.00");
    EXPECT_NE(table.PkRec[0].Height, 555); // not set

    // The peak at 1400 deleted in the main window: the grid shows the table again.
    testinput::showActive(w);
    testwin::markWithTheMouse(w, 1350, 1450);
    testwin::pressKey(w, "tlbrRoiPeak", "MkDel");
    ASSERT_EQ(table.PkCount, 1);
    testinput::showActive(report);
    EXPECT_EQ(grid.maxRows(), 1);
    EXPECT_EQ(grid.cellValue(3, 1), table.PkRec[0].Height);
    EXPECT_NEAR(grid.cellValue(3, 1), 1200, 30);
}

// After the toolbar's AutoFit, "Smooth" and "Fit" hold the same peaks. An edit typed into Smooth's report and
// never set stays Smooth's: Fit picked and "Report" show Fit's own heights, and SET there stores Fit's values.
TEST_F(PeakReportWindowTest, AnEditNeverSetDoesNotPassToAnotherGraphWithTheSamePeaks)
{
    auto& w = startWithPeaks();
    testwin::pressKey(w, "tlbrOperation", "AutoFit");
    constexpr int16_t FitEntry = 0, SmoothEntry = 3;
    ASSERT_EQ(GrpList[FitEntry].Name, "Fit");
    ASSERT_EQ(GrpList[SmoothEntry].Name, "Smooth");
    const PkBlock& fit = PkTable[GrpList[FitEntry].DataNo];
    const PkBlock& smooth = PkTable[GrpList[SmoothEntry].DataNo];
    ASSERT_EQ(fit.PkCount, 2);
    ASSERT_EQ(smooth.PkCount, 2);
    ASSERT_EQ(fit.PkRec[1].Height, smooth.PkRec[1].Height) << "the same peaks in both";
    const PkBlock fitBefore = fit;
    const PkBlock smoothBefore = smooth;
    platform::ComboBox* selector = w.selectors().cboGrphSel[static_cast<size_t>(w.intWinNo())];

    testinput::pick(selector, SmoothEntry);
    peaks::frmPeakReport& shown = report(w);
    ASSERT_EQ(shown.GrpNo(), SmoothEntry);
    platform::SpreadGrid& grid = *shown.sprPeakInf;
    TypeIntoCell(grid, 3, 2, QStringLiteral("555"));
    ASSERT_EQ(grid.cellText(3, 2), "555.00");

    testinput::showActive(w);
    testinput::pick(selector, FitEntry);
    ASSERT_EQ(&report(w), &shown);
    ASSERT_EQ(shown.GrpNo(), FitEntry);
    ASSERT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.cellValue(3, 2), fitBefore.PkRec[1].Height);

    testinput::click(shown.cmdPkSet);
    ASSERT_EQ(fit.PkCount, 2);
    for (int16_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fit.PkRec[i].Height, fitBefore.PkRec[i].Height);
        EXPECT_DOUBLE_EQ(fit.PkRec[i].PosCh, fitBefore.PkRec[i].PosCh);
        EXPECT_DOUBLE_EQ(fit.PkRec[i].HalfWidth, fitBefore.PkRec[i].HalfWidth);
        EXPECT_DOUBLE_EQ(fit.PkRec[i].GaussFrac, fitBefore.PkRec[i].GaussFrac);
        EXPECT_EQ(smooth.PkRec[i].Height, smoothBefore.PkRec[i].Height);
    }
}

// Closed from its title bar (or by Escape), the report is gone with its edits: "Report" again shows the
// peak table, and a later SET stores none of the old edits.
TEST_F(PeakReportWindowTest, AnEditEndsWithAReportClosedFromItsTitleBar)
{
    auto& w = startWithPeaks();
    const PkBlock& table = fitPeaks(w);
    ASSERT_EQ(table.PkCount, 2);
    const double firstHeight = table.PkRec[0].Height;
    ASSERT_NEAR(firstHeight, 1200, 30);

    const std::pair<const char*, std::function<void(peaks::frmPeakReport&)>> closes[] = {
        {"title bar", [](peaks::frmPeakReport& shown) { EXPECT_TRUE(shown.close()); }},
        {"Escape", [](peaks::frmPeakReport& shown) { testinput::key(shown.sprPeakInf->table(), Qt::Key_Escape); }},
    };
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        peaks::frmPeakReport& first = report(w);
        TypeIntoCell(*first.sprPeakInf, 3, 1, QStringLiteral("555"));
        ASSERT_EQ(first.sprPeakInf->cellText(3, 1), "555.00");
        close(first);
        EXPECT_FALSE(first.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(peaks::frmPeakReport::IsLoaded());

        peaks::frmPeakReport& again = report(w);
        platform::SpreadGrid& grid = *again.sprPeakInf;
        ASSERT_EQ(grid.maxRows(), 2);
        EXPECT_EQ(grid.cellValue(3, 1), firstHeight);
        TypeIntoCell(grid, 3, 2, QStringLiteral("777"));
        testinput::click(again.cmdPkSet);
        EXPECT_EQ(table.PkRec[0].Height, firstHeight);
        EXPECT_EQ(table.PkRec[1].Height, 777);
        testinput::click(again.cmdCancel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With a and b open and b reported, "Save as.." proposes b's report and asks before replacing it.
TEST_F(PeakReportWindowTest, SaveAsProposesTheReportedGraphAndAsksBeforeReplacing)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    ASSERT_EQ(w.GraphNo(), 1); // the file read last is active
    peaks::frmPeakReport& shown = report(w);
    EXPECT_EQ(shown.GrpNo(), 1);

    const std::string path = testwin::folder("data") + "/b_FitParam.csv";
    {
        QFile older(QString::fromStdString(path));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("b's older report\r\n");
    }
    dialogs.chooseFiles(testwin::qpaths({path})).answer(platform::MsgAnswer::No).cancelFileDialog();
    testinput::click(shown.cmdSave);
    ASSERT_EQ(dialogs.fileDialogs().size(), 3u); // the Open, then the report's dialog twice
    EXPECT_EQ(dialogs.fileDialogs()[1].fileName, "b_FitParam.csv");
    EXPECT_EQ(testwin::boxTexts(dialogs), QStringList{"File already exist. Replace?(csv)"});
    QFile kept(QString::fromStdString(path));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("b's older report\r\n"));
}

// The report prints into a PDF file named after the graph it reports, even once the main window shows another,
// and asks before replacing one.
TEST_F(PeakReportWindowTest, PrintProposesTheReportedGraphAndAsksBeforeReplacing)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    peaks::frmPeakReport& shown = report(w);
    ASSERT_EQ(GrpList[shown.GrpNo()].Name, "b.xbm");
    testinput::pick(w.selectors().cboGrphSel[0], 0);
    ASSERT_EQ(GrpList[w.GraphNo()].Name, "a.xbm");
    testinput::showActive(shown);

    const QString pdf = QString::fromStdString(testwin::folder("data")) + QStringLiteral("/b.pdf");
    const QByteArray olderBytes = "%PDF-1.4\n% b's older print\n%%EOF\n";
    {
        QFile older(pdf);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(olderBytes);
    }
    const auto contents = [&pdf] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const size_t opens = dialogs.fileDialogs().size();

    // No: the dialog again, where a cancel prints nothing.
    dialogs.chooseFiles({pdf}).answer(platform::MsgAnswer::No).cancelFileDialog();
    testinput::click(shown.cmdPrint);
    ASSERT_EQ(dialogs.fileDialogs().size(), opens + 2);
    EXPECT_EQ(dialogs.fileDialogs()[opens].fileName, pdf);
    EXPECT_EQ(dialogs.fileDialogs()[opens + 1].fileName, pdf);
    EXPECT_EQ(testwin::boxTexts(dialogs), QStringList{"File already exist. Replace?(pdf)"});
    EXPECT_EQ(contents(), olderBytes);

    // Yes replaces it with the report.
    dialogs.chooseFiles({pdf}).answer(platform::MsgAnswer::Yes);
    testinput::click(shown.cmdPrint);
    EXPECT_EQ(testwin::boxTexts(dialogs), QStringList(2, QStringLiteral("File already exist. Replace?(pdf)")));
    EXPECT_TRUE(contents().startsWith("%PDF"));
    EXPECT_NE(contents(), olderBytes);
    EXPECT_EQ(dialogs.unusedAnswers(), 0u);
}

} // namespace
