// The printed pages on a recording target: where the title, the caption, the scales, the plot, the axis
// label and the text block stand in each layout, the X axis printed for each unit, and the preview against
// the printer.
#include "mainwin/PrintPage.h"

#include "platform/RecordingTarget.h"
#include "store/DrawSpect.h"
#include "store/Store.h"
#include "store/Units.h"
#include "support/FakeMainForm.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using mainwin::PrintRange;
using mainwin::PrintView;
using mainwin::PrintXRange;
using platform::DrawRecord;
using platform::RecordingTarget;
using platform::TargetKind;
using Op = DrawRecord::Op;

// E(keV) = 0.1 x shown channel.
store::MeasureCondition TenthKeV()
{
    store::MeasureCondition cal{};
    cal.EneCalB = 0.1;
    cal.TwoTheta = 10;
    return cal;
}

TEST(PrintXRange, EachUnitPrintsItsRangeInChannels)
{
    const store::MeasureCondition cal = TenthKeV();
    // The view shows channels 99..298 (keV 10..30): the rounded ticks already lie on the view's edges.
    struct Case {
        int16_t unit;
        double start, span;
        int16_t div; // 0: chosen by the tick rounding
    };
    const Case cases[] = {
        {store::UnitCh, 98, 200, 4},     // one channel before the first one shown
        {store::UnitKeV, 99, 200, 0},    // from the view's first channel, not one later
        {store::UnitEV, 99, 200, 0},
        {store::UnitDValue, 99, 200, 4}, // the view itself: d, wavelength, Q and 2θ widths are no channels
        {store::UnitWave, 99, 200, 4},
        {store::UnitQ, 99, 200, 4},
        {store::UnitTwoTheta, 99, 200, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const PrintRange r = PrintXRange(c.unit, 99, 200, cal);
        EXPECT_NEAR(r.Start, c.start, 1e-9);
        EXPECT_NEAR(r.Span, c.span, 1e-9);
        if (c.div)
            EXPECT_EQ(r.Div, c.div);
        else
            EXPECT_TRUE(r.Div >= 3 && r.Div <= 9) << r.Div;
    }
}

TEST(PrintXRange, EnergyWithoutACalibrationPrintsTheView)
{
    const store::MeasureCondition none{};
    for (const int16_t unit : {store::UnitKeV, store::UnitEV}) {
        const PrintRange r = PrintXRange(unit, 0, 4096, none);
        EXPECT_EQ(r.Start, 0);
        EXPECT_EQ(r.Span, 4096);
        EXPECT_EQ(r.Div, 4);
    }
}

TEST(PrintXRange, AnEnergyViewWidensToRoundTicks)
{
    // Channels 104..293 show 10.5 .. 29.5 keV; the printed axis covers the rounded ticks around them.
    const PrintRange r = PrintXRange(store::UnitKeV, 104, 190, TenthKeV());
    const double firstKeV = store::ChToUnit(store::UnitKeV, r.Start, TenthKeV());
    const double lastKeV = store::ChToUnit(store::UnitKeV, r.Start + r.Span, TenthKeV());
    EXPECT_LE(firstKeV, 10.5 + 1e-9);
    EXPECT_GE(lastKeV, 29.5 - 1e-9);
    EXPECT_NEAR(firstKeV * 10, std::round(firstKeV * 10), 1e-6); // a round tick value
}

// Graph-list entry 1 holds data slot 3 (a derived graph went in front), shown in window 0 over channels
// 100..499 with a peak; the printed page is drawn onto a 600 dpi recording page.
class PrintPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ON_CALL(form, DotStep()).WillByDefault(testing::Return(1));
        ON_CALL(form, PrnDrawWidth()).WillByDefault(testing::Return(2));
        store::GrpList[1].State = 1;
        store::GrpList[1].DataNo = Slot;
        store::GrpList[1].Name = "quartz07.xbm";
        store::MeasHeader& h = store::GrpInfo[Slot];
        h.MsuName.assign("  Quartz run 7");
        h.SampName.assign("SiO2");
        h.TwoTheta = 10;
        store::DefCal = TenthKeV();
        store::OpenGraphWin(0, screen, 0);
        std::vector<int32_t> counts(1000, 20);
        counts[300] = 900;
        store::SetGrpData(0, Slot, counts, 1000, 255);
        store::SetYRange(0, 0, 1000);
    }
    void TearDown() override { store::DrawWins[0].PicWin = nullptr; }

    // Draws a page onto target, which the fake main window reports as the preview or not.
    void Draw(RecordingTarget& target, int16_t preview, bool landscape = false)
    {
        ON_CALL(form, PreViewPb()).WillByDefault(testing::Return(preview ? store::BoolTrue : store::BoolFalse));
        if (landscape)
            mainwin::PlotActGraph(target, view);
        else
            mainwin::PlotWindow(target, preview, view);
    }

    static RecordingTarget Page(TargetKind kind) { return RecordingTarget(QSize(5100, 6600), kind, platform::DefaultUnits::Twips, 600); }

    // Text records by their text (the first one of each).
    static std::map<QString, DrawRecord> Texts(const RecordingTarget& target)
    {
        std::map<QString, DrawRecord> texts;
        for (const DrawRecord& r : target.records())
            if (r.op == Op::Text)
                texts.emplace(r.text, r);
        return texts;
    }

    // The records of one kind with their coordinates in twips, through the scale each was drawn in.
    static std::vector<DrawRecord> InTwips(const RecordingTarget& target, Op op)
    {
        std::vector<DrawRecord> out;
        const DrawRecord* scale = nullptr;
        for (const DrawRecord& r : target.records()) {
            if (r.op == Op::Scale)
                scale = &r;
            else if (r.op == Op::ResetScale)
                scale = nullptr;
            if (r.op != op)
                continue;
            DrawRecord t = r;
            if (scale) {
                auto x = [&](double v) { return (v - scale->x1) / (scale->x2 - scale->x1) * target.width(); };
                auto y = [&](double v) { return (v - scale->y1) / (scale->y2 - scale->y1) * target.height(); };
                t.x1 = x(r.x1), t.x2 = x(r.x2), t.y1 = y(r.y1), t.y2 = y(r.y2);
            }
            out.push_back(t);
        }
        return out;
    }

    // One line at a font size on a target like page.
    static double LineHeight(const RecordingTarget& page, double points)
    {
        RecordingTarget probe(page.pixelSize(), page.kind(), platform::DefaultUnits::Twips, 600);
        probe.setFontSize(points);
        return probe.textHeight(QStringLiteral("A"));
    }

    static double WidthAt(const RecordingTarget& page, const QString& text, double points)
    {
        RecordingTarget probe(page.pixelSize(), page.kind(), platform::DefaultUnits::Twips, 600);
        probe.setFontSize(points);
        return probe.textWidth(text);
    }

    // Checks the text block's rows: label at x, ": " and the value at x + 2000, line after line from top.
    static void ExpectRows(const RecordingTarget& page, const std::vector<int>& rows, double x, double top)
    {
        static const char* labels[] = {"Measurement Name ", "Sample Name      ", "Operation Date   ",
                                       "Start Time       ", "Operater Name    ", "Comment          ", "",
                                       "Real Time (Sec)  ", "Live Time (Sec)  ", "2θ (Deg)        ",
                                       "Pressure(GPa) ", "Temperature(℃)  ", "Ion Chamber (mV) ",
                                       "Ring Current (mA)     ", "Count Rate (cps) "};
        const double line = LineHeight(page, 10.5);
        const std::vector<DrawRecord> texts = InTwips(page, Op::Text);
        for (size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(rows[k]);
            const double y = top + static_cast<double>(k) * line;
            auto at = [&](double wantX) {
                return std::find_if(texts.begin(), texts.end(), [&](const DrawRecord& r) {
                    return std::abs(r.x1 - wantX) < 0.5 && std::abs(r.y1 - y) < 0.5;
                });
            };
            const auto value = at(x + 2000);
            ASSERT_NE(value, texts.end());
            EXPECT_TRUE(value->text.startsWith(": "));
            if (*labels[rows[k]]) {
                const auto label = at(x);
                ASSERT_NE(label, texts.end());
                EXPECT_EQ(label->text, QString::fromUtf8(labels[rows[k]]));
            }
        }
    }

    static constexpr int16_t Slot = 3;
    testing::NiceMock<FakeMainForm> form;
    RecordingTarget screen{QSize(600, 300)};
    PrintView view{0, 1, store::UnitCh, 100, 400, 1000};
};

TEST_F(PrintPageTest, PortraitPageOnThePrinter)
{
    RecordingTarget paper = Page(TargetKind::Printer);
    Draw(paper, 0);
    const auto texts = Texts(paper);
    const double h20 = LineHeight(paper, 20), h10 = LineHeight(paper, 10.5);

    // The title: the full 64 characters, centred by the trimmed text's width at the size before 20 points.
    const QString title = QStringLiteral("  Quartz run 7") + QString(50, QLatin1Char(' '));
    ASSERT_TRUE(texts.count(title));
    EXPECT_NEAR(texts.at(title).x1, 800 + 4500 - WidthAt(paper, QStringLiteral("Quartz run 7"), 9) / 2, 0.5);
    EXPECT_EQ(texts.at(title).y1, 500);
    EXPECT_EQ(texts.at(title).fontSize, 20);
    const DrawRecord& counts = texts.at(QStringLiteral("              Counts"));
    EXPECT_EQ(counts.x1, 0);
    EXPECT_NEAR(counts.y1, 500 + h20, 0.5);
    EXPECT_EQ(counts.fontSize, 10.5);

    // The plot's frame: 9000 x 5000 twips right of the Y strip, below the caption.
    const double top = std::nearbyint(500 + 1.5 * h20) + std::nearbyint(1.2 * h10);
    const auto frames = InTwips(paper, Op::Box);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(std::min(frames[0].x1, frames[0].x2), 1800, 0.5);
    EXPECT_NEAR(std::max(frames[0].x1, frames[0].x2), 10799, 0.5);
    EXPECT_NEAR(std::min(frames[0].y1, frames[0].y2), top, 0.5);
    EXPECT_NEAR(std::max(frames[0].y1, frames[0].y2), top + 4999, 0.5);

    // Channels: from the channel before the first one shown (99, labelled 100), four divisions of 100.
    for (const char* label : {"100", "200", "300", "400", "500"}) {
        SCOPED_TRACE(label);
        const auto twips = InTwips(paper, Op::Text);
        const auto it = std::find_if(twips.begin(), twips.end(), [&](const DrawRecord& r) {
            return r.text == QLatin1String(label) && r.y1 > top + 4999 && r.y1 < top + 6000;
        });
        EXPECT_NE(it, twips.end());
    }
    // The Y scale of full scale 1000 in its strip left of the plot.
    const auto twips = InTwips(paper, Op::Text);
    const auto fullScale = std::find_if(twips.begin(), twips.end(), [](const DrawRecord& r) { return r.text == "1K"; });
    ASSERT_NE(fullScale, twips.end());
    EXPECT_GE(fullScale->x1, 800);
    EXPECT_LT(fullScale->x1, 1800);

    const DrawRecord& axis = texts.at(QStringLiteral("Channel(Ch)"));
    EXPECT_EQ(axis.x1, 4000);
    EXPECT_EQ(axis.y1, 6700);
    const double blockTop = 6700 + 4 * h10;
    ExpectRows(paper, {0, 1, 2, 3, 4, 5, 6, 9}, 1800, blockTop);
    ExpectRows(paper, {7, 8, 10, 11, 12, 13, 14}, 6800, blockTop);
    // Row 0 names the graph as listed; the record's measurement name is the title.
    EXPECT_TRUE(texts.count(QStringLiteral(": quartz07.xbm")));
    const auto sample = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.first.startsWith(": SiO2"); });
    EXPECT_NE(sample, texts.end());
}

TEST_F(PrintPageTest, LandscapePageOnThePrinter)
{
    RecordingTarget paper = Page(TargetKind::Printer);
    view.Unit = store::UnitQ;
    Draw(paper, 0, true);
    // Landscape before anything is drawn.
    const auto first = std::find_if(paper.records().begin(), paper.records().end(), [](const DrawRecord& r) {
        return r.op != Op::Scale && r.op != Op::ResetScale;
    });
    ASSERT_NE(first, paper.records().end());
    EXPECT_EQ(first->op, Op::Orientation);
    EXPECT_EQ(first->x1, 2);

    const auto texts = Texts(paper);
    const DrawRecord& title = texts.at(QStringLiteral("Quartz run 7")); // trimmed here
    EXPECT_NEAR(title.x1, 500 + 6500 - WidthAt(paper, QStringLiteral("Quartz run 7"), 9) / 2, 0.5);
    const auto frames = InTwips(paper, Op::Box);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(std::min(frames[0].x1, frames[0].x2), 1500, 0.5);
    EXPECT_NEAR(std::max(frames[0].x1, frames[0].x2), 14499, 0.5);
    EXPECT_NEAR(std::abs(frames[0].y2 - frames[0].y1), 7399, 0.5);

    // Q has no unit name: only the symbol in brackets, after 95 blanks, at 8800.
    const DrawRecord& axis = texts.at(QStringLiteral("(") + QString::fromStdString(store::GetUnitSymbol(store::UnitQ)) + QStringLiteral(")"));
    EXPECT_NEAR(axis.x1, WidthAt(paper, QString(95, QLatin1Char(' ')), 10.5), 0.5);
    EXPECT_EQ(axis.y1, 8800);
    const double blockTop = 8800 + 3 * LineHeight(paper, 10.5);
    ExpectRows(paper, {0, 1, 2, 3, 4}, 1500, blockTop);
    ExpectRows(paper, {5, 6, 7, 8, 9}, 6500, blockTop);
    ExpectRows(paper, {10, 11, 12, 13, 14}, 11500, blockTop);
}

TEST_F(PrintPageTest, ThePreviewDrawsWhatThePrinterDraws)
{
    RecordingTarget paper = Page(TargetKind::Printer);
    RecordingTarget preview = Page(TargetKind::Preview);
    view.Unit = store::UnitKeV;
    Draw(paper, 0);
    Draw(preview, 1);

    // The same texts, and the same graph lines and grid on the smaller page.
    QStringList onPaper, onPreview;
    for (const DrawRecord& r : InTwips(paper, Op::Text))
        onPaper << r.text;
    for (const DrawRecord& r : InTwips(preview, Op::Text))
        onPreview << r.text;
    onPaper.sort();
    onPreview.sort();
    EXPECT_EQ(onPaper, onPreview);
    EXPECT_EQ(InTwips(paper, Op::Line).size(), InTwips(preview, Op::Line).size());

    // 7000 x 3800 twips of plot; the axis label 700 below the 4800-twips page.
    const auto frames = InTwips(preview, Op::Box);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(std::max(frames[0].x1, frames[0].x2), 8799, 0.5);
    EXPECT_NEAR(std::abs(frames[0].y2 - frames[0].y1), 3799, 0.5);
    const DrawRecord axis = Texts(preview).at(QStringLiteral("Enargy(keV)"));
    EXPECT_EQ(axis.x1, 4000);
    EXPECT_EQ(axis.y1, 5500);

    // The peak at channel 300 (900 of the full scale 1000) reaches the same height on both pages.
    auto peakHeight = [](const RecordingTarget& page) {
        const DrawRecord frame = InTwips(page, Op::Box).at(0);
        const double left = std::min(frame.x1, frame.x2), right = std::max(frame.x1, frame.x2);
        const double top = std::min(frame.y1, frame.y2), bottom = std::max(frame.y1, frame.y2);
        double high = 0;
        for (const DrawRecord& r : InTwips(page, Op::Line))
            if (r.style == platform::DrawStyle::Solid && r.x1 > left && r.x2 < right)
                high = std::max({high, bottom - r.y1, bottom - r.y2});
        return high / (bottom - top);
    };
    EXPECT_NEAR(peakHeight(paper), 0.9, 1e-6);
    EXPECT_NEAR(peakHeight(preview), 0.9, 1e-6);
}

} // namespace
