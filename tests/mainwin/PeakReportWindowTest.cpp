// The peak report beside the running main window: edits typed into its grid and not yet set stay while the
// user works in the main window, unless the graph's peaks change meanwhile.
#include "MainWindowFixture.h"

#include "peaks/frmPeakReport.h"
#include "platform/SpreadGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

#include <cmath>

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

    // The cell clicked, the text typed (the first key opens the cell's editor) and Enter.
    static void TypeIntoCell(platform::SpreadGrid& grid, int col, int row, const QString& text)
    {
        QTableWidget* table = grid.table();
        testinput::click(table->viewport(), table->visualItemRect(table->item(row - 1, col - 1)).center());
        testinput::type(table, text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        testinput::type(editor, text.mid(1));
        testinput::key(editor, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
    }
};

TEST_F(PeakReportWindowTest, AnEditStaysUntilThePeaksChange)
{
    auto& w = startWithPeaks();
    testwin::markWithTheMouse(w, 900, 1500);
    testwin::pressKey(w, "tlbrRoiPeak", "Fit");
    const PkBlock& table = PkTable[GrpList[w.GraphNo()].DataNo];
    ASSERT_EQ(table.PkCount, 2);
    testwin::pressKey(w, "tlbrRoiPeak", "Report");
    ASSERT_TRUE(peaks::frmPeakReport::IsLoaded());
    peaks::frmPeakReport& report = peaks::frmPeakReport::Default();
    testinput::showActive(report);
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

} // namespace
