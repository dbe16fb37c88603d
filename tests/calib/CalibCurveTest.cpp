#include "calib/CalibCurve.h"

#include "platform/RecordingTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using calib::CalibCurvePlot;
using platform::DrawRecord;
using platform::RecordingTarget;
using platform::rgb;
using Op = DrawRecord::Op;

constexpr platform::Rgb Black = rgb(0, 0, 0);
constexpr platform::Rgb Red = rgb(255, 0, 0);
constexpr platform::Rgb Magenta = rgb(255, 0, 255);

std::vector<DrawRecord> Records(const RecordingTarget& target, Op op)
{
    std::vector<DrawRecord> found;
    std::ranges::copy_if(target.records(), std::back_inserter(found), [op](const DrawRecord& r) { return r.op == op; });
    return found;
}

QStringList Texts(const RecordingTarget& target)
{
    QStringList texts;
    for (const DrawRecord& r : Records(target, Op::Text))
        texts << r.text;
    return texts;
}

std::vector<DrawRecord> LinesIn(const RecordingTarget& target, platform::Rgb color, platform::DrawStyle style)
{
    std::vector<DrawRecord> found;
    for (const DrawRecord& r : Records(target, Op::Line))
        if (r.color == color && r.style == style)
            found.push_back(r);
    return found;
}

TEST(CalibCurveScale, EnergyLabelPatternAndRoundedTop)
{
    const std::vector<std::pair<std::string, std::string>> patterns{
        {"100", "#####0"}, {".5", ".00000"},   {"1.5", "0.0000"},      {"12.25", "#0.000"},
        {"123.5", "##0.00"}, {"1234.5", "###0.0"}, {"12345.5", "#####0"}, {"1234567.5", "#####0"},
    };
    for (const auto& [text, pattern] : patterns)
        EXPECT_EQ(calib::EnergyLabelPattern(text), pattern) << text;

    const std::vector<std::pair<double, double>> tops{
        {100, 100}, {101, 200}, {100.5, 100}, {52.3, 100}, {250, 300}, {1, 100}, {0, 100}, {-400, 100},
    };
    for (const auto& [maxEne, top] : tops)
        EXPECT_EQ(calib::RoundedEnergyTop(maxEne), top) << maxEne;
}

// Three points of a linear calibration over 2048 channels, its curve reaching 102.4 keV while the
// caller's top is 100.5 keV, so the top stays 100 and the curve leaves the range at the right.
class CalibCurveTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<double> ch{400, 1000, 1600};
        const std::vector<double> ene{20, 50, 80};
        const std::vector<QString> memo{"", "Energy(keV) = (0.e+000) + (5.e-002)*Ch", "", "unused"};
        plot.SetGraph(ch, ene, 2048, 100.5, {0, 0.05, 0}, memo);
    }

    CalibCurvePlot plot;
};

TEST_F(CalibCurveTest, ScreenDrawsPointsCurveGridAndScales)
{
    EXPECT_EQ(plot.PlotXMax, 2047);
    EXPECT_EQ(plot.PlotYMax, 100);
    RecordingTarget picture, xLabels, yLabels;
    plot.DrawCalibAll(picture, xLabels, yLabels);

    const auto scales = Records(picture, Op::Scale);
    ASSERT_FALSE(scales.empty());
    EXPECT_EQ(scales.front().x1, 0);
    EXPECT_EQ(scales.front().y1, 100);
    EXPECT_EQ(scales.front().x2, 2047);
    EXPECT_EQ(scales.front().y2, 0);
    EXPECT_EQ(Records(picture, Op::BackColor).at(0).color, rgb(200, 200, 200));

    const auto boxes = Records(picture, Op::Box);
    ASSERT_EQ(boxes.size(), 3U);
    EXPECT_EQ(boxes[1].color, Red);
    EXPECT_NEAR(boxes[1].x1, 1000 - 0.01 * 2047, 1e-4);
    EXPECT_NEAR(boxes[1].y1, 50 - 2.0, 1e-4);
    EXPECT_NEAR(boxes[1].x2, 1000 + 0.01 * 2047, 1e-4);
    EXPECT_NEAR(boxes[1].y2, 50 + 2.0, 1e-4);

    // The screen draws the whole curve, one segment a channel, also above the top (the picture clips it).
    const auto curve = LinesIn(picture, Magenta, platform::DrawStyle::Solid);
    ASSERT_EQ(curve.size(), 2048U);
    EXPECT_DOUBLE_EQ(curve.back().x2, 2047);
    EXPECT_DOUBLE_EQ(curve.back().y2, 102.35);

    // The grid stands at the middle labels: channels 512, 1024, 1536 and 25, 50, 75 keV.
    const auto grid = LinesIn(picture, Black, platform::DrawStyle::Dot);
    ASSERT_EQ(grid.size(), 6U);
    EXPECT_EQ(grid[0].x1, 512);
    EXPECT_EQ(grid[2].x1, 1536);
    EXPECT_EQ(grid[0].y1, 100);
    EXPECT_EQ(grid[3].y1, 25);
    EXPECT_EQ(grid[5].y1, 75);

    EXPECT_EQ(Texts(xLabels), QStringList({"1", "512", "1024", "1536", "2048"}));
    EXPECT_EQ(Texts(yLabels), QStringList({"0", "25", "50", "75", "100"}));
    EXPECT_EQ(Records(xLabels, Op::Cls).size(), 1U);
    EXPECT_EQ(LinesIn(yLabels, Black, platform::DrawStyle::Solid).size(), 5U);
    // The first and last channel labels stay inside the strip.
    const auto xTexts = Records(xLabels, Op::Text);
    EXPECT_EQ(xTexts.front().x1, 1);
    xLabels.setFontSize(8);
    xLabels.scale(1, 0, 2048, 100);
    EXPECT_NEAR(xTexts.back().x1 + xLabels.textWidth("2048"), 2048, 1e-6);

    EXPECT_EQ(plot.MemoText(), "\r\nEnergy(keV) = (0.e+000) + (5.e-002)*Ch\r\n\r\n");
}

TEST_F(CalibCurveTest, PointsBeyondFiftyOneAndNoneAtAll)
{
    std::vector<double> many(60, 10.0);
    plot.SetGraph(many, many, 1, 0, {0, 0, 0}, {});
    EXPECT_EQ(plot.PointCount, 51);
    EXPECT_EQ(plot.PlotXMax, 1); // one channel still gives a plot width

    plot.SetGraph({}, {}, 100, 5, {1, 0.01, 0}, {});
    RecordingTarget picture, xLabels, yLabels;
    plot.DrawCalibAll(picture, xLabels, yLabels);
    EXPECT_TRUE(Records(picture, Op::Box).empty());
    EXPECT_EQ(LinesIn(picture, Magenta, platform::DrawStyle::Solid).size(), 100U);
}

TEST_F(CalibCurveTest, PrintedPageKeepsTheCurveInsideTheRange)
{
    RecordingTarget printer({7016, 4961}, platform::TargetKind::Printer, platform::DefaultUnits::Twips, 600);
    ASSERT_TRUE(plot.PrintPage(printer));
    const auto& records = printer.records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().op, Op::Orientation);
    EXPECT_EQ(records.front().x1, 2);
    EXPECT_EQ(records.back().op, Op::EndDoc);

    const auto texts = Records(printer, Op::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, calib::CurveTitle);
    EXPECT_EQ(texts[0].y1, 1000);
    EXPECT_EQ(texts[0].fontSize, 20);
    printer.setFontSize(20);
    EXPECT_NEAR(texts[0].x1 + printer.textWidth(calib::CurveTitle) / 2, 500 + 4500, 1e-6);
    EXPECT_EQ(texts[1].text, "           keV");
    // Energy labels from the top of the strip down: 100 first; channel labels 1..2048.
    const QStringList all = Texts(printer);
    EXPECT_EQ(all.mid(2, 5), QStringList({"1", "512", "1024", "1536", "2048"}));
    EXPECT_EQ(all.mid(7, 5), QStringList({"100", "75", "50", "25", "0"}));
    const qsizetype channel = all.indexOf("Channel");
    ASSERT_GT(channel, 0);
    EXPECT_EQ(all[channel - 1], QString(91, ' '));
    EXPECT_TRUE(all.contains("Energy(keV) = (0.e+000) + (5.e-002)*Ch"));

    // Points and curve in black over channels 1..MaxCh on a downward energy axis, the curve left out above
    // the top; then the grid and the frame.
    const auto boxes = Records(printer, Op::Box);
    ASSERT_EQ(boxes.size(), 4U);
    EXPECT_EQ(boxes[0].color, Black);
    EXPECT_NEAR(boxes[0].x1, 400 - 0.005 * 2048, 1e-4);
    EXPECT_NEAR(boxes[0].y1, 100 - 20 + 1.0, 1e-4);
    EXPECT_NEAR(boxes[0].y2, 100 - 20 - 1.0, 1e-4);
    EXPECT_EQ(boxes[3].x1, 1);
    EXPECT_EQ(boxes[3].y1, 100);
    EXPECT_EQ(boxes[3].x2, 2048);
    EXPECT_EQ(boxes[3].y2, 0);
    // Curve segments run one channel each; on paper they stop where the curve passes 100 keV (channel 2000).
    std::vector<DrawRecord> curve;
    std::ranges::copy_if(LinesIn(printer, Black, platform::DrawStyle::Solid), std::back_inserter(curve),
                         [](const DrawRecord& r) { return r.x2 - r.x1 == 1; });
    ASSERT_EQ(curve.size(), 1999U);
    EXPECT_EQ(curve.front().x1, 1);
    EXPECT_DOUBLE_EQ(curve.front().y1, 100 - 0.05);
    EXPECT_EQ(curve.back().x2, 2000);
    EXPECT_DOUBLE_EQ(curve.back().y2, 0);
    EXPECT_EQ(plot.PlotXMin, 0); // the screen range is back
    EXPECT_EQ(plot.PlotXMax, 2047);
    EXPECT_FALSE(plot.PrintFlag);
}

TEST_F(CalibCurveTest, PrinterWithoutOrientationPrintsNothing)
{
    RecordingTarget printer({7016, 4961}, platform::TargetKind::Printer, platform::DefaultUnits::Twips, 600);
    printer.setOrientation(0);
    printer.clearRecords();
    EXPECT_FALSE(plot.PrintPage(printer));
    EXPECT_TRUE(printer.records().empty());
}

} // namespace
