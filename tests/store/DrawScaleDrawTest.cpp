// Drawing the Y and X scales: labels, tick positions, the grid records and the printed forms.
#include "DrawTestSupport.h"

#include "store/DrawScale.h"
#include "store/Store.h"
#include "store/Units.h"

#include <cmath>
#include <functional>
#include <map>

using namespace store;
using namespace drawtest;
using platform::RecordingTarget;

namespace {

QStringList Texts(const RecordingTarget& target)
{
    QStringList texts;
    for (const DrawRecord& r : OfOp(target, Op::Text))
        texts << r.text;
    return texts;
}

class ScaleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        InitYScaleTbl();
        ON_CALL(form, PreViewPb()).WillByDefault(testing::Return(0));
    }

    // Text metrics of the target in a given system at the scales' font size.
    static double Measured(RecordingTarget& t, double x1, double y1, double x2, double y2,
                           const std::function<double(RecordingTarget&)>& measure)
    {
        t.scale(x1, y1, x2, y2);
        t.setFontSize(10);
        const double value = measure(t);
        t.resetScale();
        return value;
    }

    testing::NiceMock<FakeMainForm> form;
    RecordingTarget yPic{QSize(81, 401)};
    RecordingTarget xPic{QSize(1201, 41)};
};

// ---- Y scale ----

TEST_F(ScaleDrawing, YLabelsAndGridPerFullScale)
{
    struct Case {
        int32_t fs;
        QStringList labels; // bottom to top
        std::vector<double> grid;
    };
    const std::vector<Case> cases = {
        {1000, {"0", "200", "400", "600", "800", "1K"}, {0, 200, 400, 600, 800, 1000}},
        {3000, {"0", "1K", "2K", "3K"}, {0, 1000, 2000, 3000}},
        {60, {"0", "20", "40", "60"}, {0, 20, 40, 60}},
        {9000, {"0", "1K", "2K", "3K", "4K", "5K", "6K", "7K", "8K", "9K"}, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}},
        {1500, {"0", "300", "600", "900", "1.2K", "1.5K"}, {0, 300, 600, 900, 1200, 1500}},
        {7, {"1", "10", "100", "1K", "10K", "100K", "1M", "10M"}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, {"1", "10", "100", "1K", "10K", "100K", "1M", "10M"}, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fs);
        yPic.clearRecords();
        DrawYScaleB(yPic, c.fs);
        EXPECT_EQ(Texts(yPic), c.labels);
        ASSERT_EQ(YGridCount, static_cast<int16_t>(c.grid.size() - 1));
        for (size_t i = 0; i < c.grid.size(); ++i)
            EXPECT_DOUBLE_EQ(YGridPos[i], c.grid[i]);
    }
}

TEST_F(ScaleDrawing, YTicksAndLabelsSitAtTheRightEdgeInsideThePicture)
{
    DrawYScaleB(yPic, 1000);
    EXPECT_EQ(yPic.records().back().op, Op::ResetScale);
    EXPECT_EQ(yPic.fontSize(), 10);
    const double blank = Measured(yPic, 0, 100, 100, 0, [](RecordingTarget& t) { return t.textWidth(" "); });
    const double th = Measured(yPic, 0, 100, 100, 0, [](RecordingTarget& t) { return -t.textHeight("A"); });
    const auto ticks = OfOp(yPic, Op::Line);
    ASSERT_EQ(ticks.size(), 6u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_DOUBLE_EQ(ticks[i].y1, 20.0 * i);
        EXPECT_DOUBLE_EQ(ticks[i].y2, 20.0 * i);
        EXPECT_DOUBLE_EQ(ticks[i].x1, 100 - blank);
        EXPECT_DOUBLE_EQ(ticks[i].x2, 100);
    }
    const auto labels = OfOp(yPic, Op::Text);
    ASSERT_EQ(labels.size(), 6u);
    for (const DrawRecord& label : labels) {
        const double right = label.x1 + Measured(yPic, 0, 100, 100, 0, [&](RecordingTarget& t) {
                                 return t.textWidth(label.text);
                             });
        EXPECT_NEAR(right, 100 - blank, 1e-9) << label.text.toStdString();
        EXPECT_EQ(label.fontSize, 10);
    }
    EXPECT_DOUBLE_EQ(labels[0].y1, th);           // the bottom label stands on the bottom edge
    EXPECT_DOUBLE_EQ(labels[2].y1, 40 + th / 2);  // the others are centred on their ticks
    EXPECT_DOUBLE_EQ(labels[5].y1, 100);          // the top label hangs from the top edge
}

// Device height (twips from the paper's top) of the upper edge of each label, by label text.
std::map<QString, double> LabelTops(const RecordingTarget& paper)
{
    const DrawRecord scale = OfOp(paper, Op::Scale).front();
    const double perTwip = (scale.y2 - scale.y1) / paper.height();
    std::map<QString, double> centres;
    for (const DrawRecord& r : OfOp(paper, Op::Text))
        centres[r.text] = (r.y1 - scale.y1) / perTwip;
    return centres;
}

TEST_F(ScaleDrawing, PrintedYScaleShowsTheFullScaleAtTheTopLikeThePreview)
{
    for (int32_t fs : {1000, 7}) {
        SCOPED_TRACE(fs);
        RecordingTarget paper(QSize(2551, 3301), platform::TargetKind::Printer, platform::DefaultUnits::Twips, 300);
        RecordingTarget preview(QSize(2551, 3301), platform::TargetKind::Preview, platform::DefaultUnits::Twips, 300);
        ON_CALL(form, PreViewPb()).WillByDefault(testing::Return(0));
        DrawYScale(paper, 720, 1440, 720, 4320, fs);
        ON_CALL(form, PreViewPb()).WillByDefault(testing::Return(BoolTrue));
        DrawYScale(preview, 720, 1440, 720, 4320, fs);
        EXPECT_EQ(paper.records().back().op, Op::ResetScale);

        const QStringList printed = Texts(paper);
        EXPECT_EQ(printed.front(), fs == 7 ? "10M" : "1K"); // counted from the top on paper
        const auto onPaper = LabelTops(paper), onPreview = LabelTops(preview);
        ASSERT_EQ(onPaper.size(), onPreview.size());
        // Upper edges: on paper half a letter above the tick, in the preview the same place.
        const DrawRecord scale = OfOp(paper, Op::Scale).front();
        const double th = Measured(paper, scale.x1, scale.y1, scale.x2, scale.y2,
                                   [](RecordingTarget& t) { return t.textHeight("A"); });
        const double twipsPerUnit = paper.height() / (scale.y2 - scale.y1);
        for (const auto& [text, y] : onPaper) {
            EXPECT_NEAR(y, onPreview.at(text), 1e-6) << text.toStdString();
            EXPECT_GE(y, 1440 - th * twipsPerUnit);
            EXPECT_LE(y, 1440 + 4320);
        }
        const double topLabel = onPaper.at(printed.front()), bottomLabel = onPaper.at(printed.back());
        EXPECT_LT(topLabel, bottomLabel);
    }
}

// ---- X scale ----

TEST_F(ScaleDrawing, OnScreenChannelScaleEndsOnTheLastChannel)
{
    int16_t unit = UnitCh;
    DrawXScaleTicks(xPic, 0, unit, 4, 8192, 0);
    EXPECT_EQ(xPic.records().back().op, Op::ResetScale);
    const auto ticks = OfOp(xPic, Op::Line);
    ASSERT_EQ(ticks.size(), 5u);
    const std::vector<double> positions = {0, 2048, 4096, 6144, 8191};
    const double h = 0.6 * Measured(xPic, 0, 0, 8191, 100, [](RecordingTarget& t) { return t.textHeight("A"); });
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ticks[i].x1, positions[i]);
        EXPECT_EQ(ticks[i].x2, positions[i]);
        EXPECT_EQ(ticks[i].y1, 0);
        EXPECT_NEAR(ticks[i].y2, h, 1e-9);
        EXPECT_EQ(XGridPos[i], positions[i]);
    }
    EXPECT_EQ(XGridCount, 4);
    EXPECT_EQ(Texts(xPic), QStringList({"1", "2049", "4097", "6145", "8192"}));
    const auto labels = OfOp(xPic, Op::Text);
    EXPECT_EQ(labels.front().x1, 0); // flush with the left end
    const double lastWidth = Measured(xPic, 0, 0, 8191, 100, [](RecordingTarget& t) { return t.textWidth("8192"); });
    EXPECT_NEAR(labels.back().x1, 8191 - lastWidth, 1e-9); // flush with the right end
    const double midWidth = Measured(xPic, 0, 0, 8191, 100, [](RecordingTarget& t) { return t.textWidth("4097"); });
    EXPECT_NEAR(labels[2].x1, 4096 - midWidth / 2, 1e-9);
    EXPECT_NEAR(labels[2].y1, h, 1e-9);
    EXPECT_EQ(xPic.drawMode(), platform::DrawMode::Copy);
}

TEST_F(ScaleDrawing, XLabelsInEveryUnit)
{
    DefCal.EneCalB = 0.1; // 0.1 keV a channel, shown channel = index + 1
    DefCal.TwoTheta = 10;
    DacTthSlope = 0.01;
    DacTthOffset = 2;
    struct Case {
        int16_t unit;
        QStringList labels;
    };
    // Ticks at channels 99, 199, 299, 399, 498: energies 10, 20, 30, 40, 49.9 keV.
    const std::vector<Case> cases = {
        {0, {"100", "200", "300", "400", "499"}},
        {1, {"10.0", "20.0", "30.0", "40.0", "49.9"}},
        {2, {"10000.0", "20000.0", "30000.0", "40000.0", "49900.0"}},
        {3, {"7.1126", "3.5563", "2.3709", "1.7782", "1.4254"}},
        {4, {"1.2398", "0.6199", "0.4133", "0.3100", "0.2485"}},
        {5, {"0.8833", "1.7666", "2.6500", "3.5333", "4.4078"}},
        {6, {"2.9900", "3.9900", "4.9900", "5.9900", "6.9800"}},
        {9, {"", "", "", "", ""}}, // an unknown unit: ticks without labels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        xPic.clearRecords();
        int16_t unit = c.unit;
        DrawXScaleTicks(xPic, 0, unit, 4, 400, 99);
        EXPECT_EQ(OfOp(xPic, Op::Line).size(), 5u);
        QStringList shown;
        for (const DrawRecord& r : OfOp(xPic, Op::Text))
            shown << r.text;
        // Empty labels print nothing: compare what was printed with the non-empty expectations.
        QStringList expected = c.labels;
        expected.removeAll("");
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(ScaleDrawing, DAndQFallBackToChannelsWithoutTwoTheta)
{
    DefCal.EneCalB = 0.1;
    DefCal.TwoTheta = 0;
    for (int16_t u : {UnitDValue, UnitQ}) {
        xPic.clearRecords();
        int16_t unit = u;
        DrawXScaleTicks(xPic, 0, unit, 4, 400, 99);
        EXPECT_EQ(Texts(xPic), QStringList({"100", "200", "300", "400", "499"}));
        EXPECT_EQ(unit, u); // the caller's unit stays
    }
    xPic.clearRecords();
    int16_t wave = UnitWave; // the wavelength needs no 2θ
    DrawXScaleTicks(xPic, 0, wave, 4, 400, 99);
    EXPECT_EQ(Texts(xPic).front(), "1.2398");

    // With the graph's own calibration its 2θ decides, not the default record's.
    UseFileCal = 1;
    GrpInfo[2].EneCalB = 0.2;
    GrpInfo[2].TwoTheta = 10;
    xPic.clearRecords();
    int16_t d = UnitDValue;
    DrawXScaleTicks(xPic, 2, d, 4, 400, 99);
    EXPECT_EQ(Texts(xPic).front(), "3.5563"); // 20 keV at channel 99
}

TEST_F(ScaleDrawing, ANegativeUnitBecomesChannels)
{
    int16_t unit = -3;
    DrawXScaleTicks(xPic, 0, unit, 2, 100, 0);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(Texts(xPic), QStringList({"1", "51", "100"}));
}

TEST_F(ScaleDrawing, PrintedChannelScaleFromTheFirstChannel)
{
    RecordingTarget paper(QSize(2551, 3301), platform::TargetKind::Printer, platform::DefaultUnits::Twips, 300);
    DrawXScale(paper, 0, UnitCh, 4, 100, -1, 1440, 5800, 7200, 400);
    EXPECT_EQ(paper.records().back().op, Op::ResetScale);
    const DrawRecord scale = OfOp(paper, Op::Scale).front();
    const double perTwip = (scale.x2 - scale.x1) / paper.width();
    EXPECT_NEAR(scale.x1 + 1440 * perTwip, -1, 1e-9);
    EXPECT_NEAR(scale.x1 + 8639 * perTwip, 99, 1e-9);
    EXPECT_EQ(Texts(paper), QStringList({"0", "25", "50", "75", "100"}));
    const std::vector<double> positions = {0, 24, 49, 74, 99}; // the last tick is not pulled in
    const auto ticks = OfOp(paper, Op::Line);
    ASSERT_EQ(ticks.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(ticks[i].x1, positions[i]);
    // Every label is centred under its tick, the first and last too.
    const auto labels = OfOp(paper, Op::Text);
    const double width100 = Measured(paper, scale.x1, scale.y1, scale.x2, scale.y2,
                                     [](RecordingTarget& t) { return t.textWidth("100"); });
    EXPECT_NEAR(labels.back().x1, 99 - width100 / 2, 1e-9);
}

} // namespace
