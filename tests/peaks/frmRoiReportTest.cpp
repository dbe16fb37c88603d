#include "PeakTableFixture.h"

#include "peaks/frmRoiReport.h"
#include "platform/Buttons.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"

#include <QLabel>

using peaks::frmRoiReport;

namespace {

class frmRoiReportWindowTest : public peaktest::PeakTableFixture {};

TEST_F(frmRoiReportWindowTest, ListsEachRoiWithItsStatisticsOnLoad)
{
    {
        frmRoiReport empty;
        EXPECT_EQ(empty.windowTitle(), "ROI Report");
        EXPECT_EQ(empty.lblMaxRoi->text(), "Max ROI = 10");
        EXPECT_EQ(empty.sprRoiInf->maxRows(), 0);
    }

    // Slot 0 over channels 10..20, its highest count at 15; slot 3 over a flat stretch.
    store::GrpSpect[0].ChCount = 64;
    for (int ch = 10; ch <= 20; ++ch)
        store::GrpSpect[0].Count[ch] = 100 - 3 * std::abs(ch - 15);
    store::GrpSpect[3].ChCount = 64;
    for (int ch = 30; ch <= 33; ++ch)
        store::GrpSpect[3].Count[ch] = 7;
    store::RoiTable.RoiCount = 2;
    store::RoiTable.RoiRec[0] = store::RoiRec{0, 10, 20, 0, 0, 0, 0};
    store::RoiTable.RoiRec[1] = store::RoiRec{3, 30, 33, 0, 0, 0, 0};

    frmRoiReport report;
    QStringList titles;
    for (int c = 1; c <= report.sprRoiInf->maxCols(); ++c)
        titles << report.sprRoiInf->column(c).title;
    EXPECT_EQ(titles, QStringList({"Graph", "Start (Ch)", "End (Ch)", "Amplitude", "Peak (Ch)", "Intensity"}));
    ASSERT_EQ(report.sprRoiInf->maxRows(), 2);
    const std::vector<std::vector<double>> expected{{1, 11, 21, 1010, 16, 100}, {4, 31, 34, 28, 31, 7}};
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(report.sprRoiInf->cellValue(col, row), expected[row - 1][col - 1]) << col << "," << row;

    // Refreshing follows the table.
    store::RoiTable.RoiCount = 1;
    report.RefreshRoiReport();
    EXPECT_EQ(report.sprRoiInf->maxRows(), 1);
}

TEST_F(frmRoiReportWindowTest, LoadedHiddenAndHiddenAgainByOK)
{
    frmRoiReport& report = frmRoiReport::Default();
    EXPECT_TRUE(frmRoiReport::IsLoaded());
    EXPECT_FALSE(report.isVisible());
    testinput::showActive(report);
    EXPECT_EQ(report.cmdOK->text(), "O K");
    testinput::click(report.cmdOK);
    EXPECT_FALSE(report.isVisible());
    frmRoiReport::Unload();
    EXPECT_FALSE(frmRoiReport::IsLoaded());
}

} // namespace
