// The plot engine's windows, plotting and redrawing, printing and previewing, against a recording target.
#include "DrawTestSupport.h"

#include "support/ScriptedDialogs.h"

#include "store/DrawScale.h"
#include "store/DrawSpectMarks.h"
#include "store/DrawSpectOverlay.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace store;
using namespace drawtest;
using platform::RecordingTarget;

namespace {

std::vector<int32_t> Flat(int n, int32_t count) { return std::vector<int32_t>(n, count); }

// ---- windows and axes ----

using DrawWindows = DrawFixture;

TEST_F(DrawWindows, OpeningGivesTheDefaultAxesAndNoGraph)
{
    const DrawWinRec& w = DrawWins[0];
    EXPECT_EQ(w.XStart, 0);
    EXPECT_EQ(w.XEnd, 8191);
    EXPECT_EQ(w.XSpan, 8192);
    EXPECT_EQ(w.YMin, 0);
    EXPECT_EQ(w.YMax, 1000000);
    EXPECT_EQ(w.YLogMode, 0);
    EXPECT_EQ(w.CsrEnabled, 1);
    EXPECT_EQ(pic.backColor(), Navy);
    EXPECT_EQ(pic.scaleLeft(), 0);
    EXPECT_EQ(pic.scaleTop(), 1000000);
    EXPECT_EQ(pic.scaleLeft() + pic.scaleWidth(), 8191);
    EXPECT_EQ(pic.scaleTop() + pic.scaleHeight(), 0);
    for (const DrawSlotRec& slot : w.Slot) {
        EXPECT_FALSE(slot.GrpValid);
        EXPECT_FALSE(slot.GrpShown);
    }
}

TEST_F(DrawWindows, ChannelSpanIsShiftedToEndAtTheLastChannel)
{
    struct Case {
        int16_t start, span, wantStart, wantEnd;
    };
    for (const Case c : {Case{100, 8192, 0, 8191}, Case{7000, 2000, 6192, 8191}, Case{10, 716, 10, 725},
                         Case{0, 1, 0, 0}, Case{0, -3, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.span);
        DrawWins[0].XStart = c.start;
        SetChSpan(0, c.span);
        EXPECT_EQ(DrawWins[0].XStart, c.wantStart);
        EXPECT_EQ(DrawWins[0].XEnd, c.wantEnd);
        EXPECT_EQ(DrawWins[0].XSpan, c.wantEnd - c.wantStart + 1);
    }
}

TEST_F(DrawWindows, YRangeIsCountsOrRoundedDecades)
{
    SetYRange(0, 1, 10000000);
    EXPECT_EQ(DrawWins[0].YMax, 7);
    EXPECT_EQ(DrawWins[0].YLogMode, 1);
    EXPECT_EQ(pic.scaleTop(), 7);
    SetYRange(0, 1, 31622); // log10 = 4.49999
    EXPECT_EQ(DrawWins[0].YMax, 4);
    SetYRange(0, 0, 5000);
    EXPECT_EQ(DrawWins[0].YMax, 5000);
    EXPECT_EQ(DrawWins[0].YLogMode, 0);
    SetYRange(0, 1, 0); // no logarithm: nothing changes
    EXPECT_EQ(DrawWins[0].YMax, 5000);
    EXPECT_EQ(DrawWins[0].YLogMode, 0);
}

TEST_F(DrawWindows, StoringAShorterSpectrumClearsTheOldCountsAbove)
{
    Store(3, Flat(4096, 7), Green);
    Store(3, Flat(2048, 9), Orange);
    const DrawSlotRec& slot = DrawWins[0].Slot[3];
    EXPECT_EQ(slot.GrpData[2047], 9);
    EXPECT_EQ(slot.GrpData[2048], 0);
    EXPECT_EQ(slot.GrpData[4095], 0);
    EXPECT_EQ(slot.GrpColor, Orange);
    EXPECT_TRUE(slot.GrpValid);
    EXPECT_TRUE(slot.GrpShown);
    // More counts claimed than given: only those given are copied.
    std::vector<int32_t> few(10, 5);
    SetGrpData(0, 4, few, 8193, Green);
    EXPECT_EQ(DrawWins[0].Slot[4].GrpData[9], 5);
    EXPECT_EQ(DrawWins[0].Slot[4].GrpData[10], 0);
}

TEST_F(DrawWindows, ClearingAWindowLeavesChannel8192)
{
    DrawSlotRec& slot = DrawWins[0].Slot[13];
    slot.GrpData[8191] = 4;
    slot.GrpData[8192] = 5;
    slot.ChColor[8192] = Green;
    WinLists[0].PkMarkCh[8192] = 77;
    ClearGraphWin(0);
    EXPECT_EQ(slot.GrpData[8191], 0);
    EXPECT_EQ(slot.GrpData[8192], 5);
    EXPECT_EQ(slot.ChColor[8192], Green);
    EXPECT_EQ(WinLists[0].PkMarkCh[8191], -1);
    EXPECT_EQ(WinLists[0].PkMarkCh[8192], 77);
    EXPECT_EQ(DrawOverlays[0].AreaCsrOn, BoolTrue);
}

TEST_F(DrawWindows, InitDrawSpectEmptiesEverySlotButKeepsAxesAndLists)
{
    Store(4, Flat(8192, 3), Green);
    DrawWins[2].Slot[13].GrpData[8192] = 6;
    DrawWins[2].Slot[13].ChColor[8192] = Orange;
    DrawWins[1].GrpDrawMode = DrawDot;
    SetChSpan(0, 100);
    InsertPkMark(0, 40);
    EXPECT_CALL(form, ClearPicGraph(0));
    EXPECT_CALL(form, ClearPicGraph(1));
    InitDrawSpect();
    EXPECT_FALSE(DrawWins[0].Slot[4].GrpValid);
    EXPECT_FALSE(DrawWins[0].Slot[4].GrpShown);
    EXPECT_EQ(DrawWins[0].Slot[4].GrpData[100], 0);
    EXPECT_EQ(DrawWins[0].Slot[4].GrpColor, 0);
    EXPECT_EQ(DrawWins[2].Slot[13].GrpData[8192], 0); // all 8193 entries
    EXPECT_EQ(DrawWins[2].Slot[13].ChColor[8192], 0);
    EXPECT_EQ(DrawWins[1].GrpDrawMode, DrawLine);
    EXPECT_EQ(DrawWins[0].XEnd, 99);
    EXPECT_EQ(WinLists[0].PkMarkCount, 1);
}

TEST_F(DrawWindows, ScaleRectMapsTheDeviceRectangleOntoTheValues)
{
    // 1440 dpi in twips: one twip a pixel, so the target is 1000 x 500 twips wide.
    RecordingTarget paper(QSize(1001, 501), platform::TargetKind::Printer, platform::DefaultUnits::Twips, 1440);
    SetScaleRect(paper, 100, 50, 899, 449, 0, 0, 1598, 399);
    EXPECT_DOUBLE_EQ(paper.scaleLeft(), -200);
    EXPECT_DOUBLE_EQ(paper.scaleLeft() + paper.scaleWidth(), 1800);
    EXPECT_DOUBLE_EQ(paper.scaleTop(), -50);
    EXPECT_DOUBLE_EQ(paper.scaleTop() + paper.scaleHeight(), 450);
    // A degenerate device rectangle leaves the scale alone.
    SetScaleRect(paper, 100, 50, 100, 449, 0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(paper.scaleLeft(), -200);
}

// ---- the data window of a mirror ----

TEST_F(DrawWindows, MirrorShowsWindowZerosGraphsWithItsOwnAxes)
{
    RecordingTarget pic1(QSize(601, 301));
    OpenGraphWin(1, pic1, Navy);
    Store(2, Flat(8192, 100), Green);
    Store(2, Flat(8192, 555), Orange, 1); // window 1's own copy, hidden by the mirror
    SetYRange(0, 0, 1000);
    CopyGraphWin(1, pic1, Navy);
    EXPECT_EQ(MirrorWin, 1);
    EXPECT_EQ(DrawWins[1].YMax, 1000);
    DrawWins[1].XStart = 1000;
    DrawWins[1].XEnd = 1099;
    pic1.clearRecords();
    RedrawWin(1);
    const auto lines = LinesIn(pic1, Green);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(LinesIn(pic1, Orange).empty());
    EXPECT_EQ(lines.front().x1, 1000);
    EXPECT_EQ(lines.back().x2, 1099);
    EXPECT_EQ(lines.front().y1, 100);

    // The colour written to the mirror is its own, which the mirror does not draw with.
    SetGrpColor(1, 2, Red);
    EXPECT_EQ(DrawWins[0].Slot[2].GrpColor, Green);
    EXPECT_TRUE(LinesIn(pic1, Red).empty());

    // Hiding the slot in the mirror hides it in window 0 too.
    SetGrpVisible(1, 2, BoolFalse);
    EXPECT_FALSE(DrawWins[0].Slot[2].GrpShown);
    pic.clearRecords();
    RedrawWin(0);
    EXPECT_TRUE(LinesIn(pic, Green).empty());

    // The end of the mirror shows window 1's own data again, which stayed in place.
    ResetGraphWin(1);
    EXPECT_EQ(MirrorWin, 0);
    EXPECT_EQ(DrawWins[1].Slot[2].GrpData[0], 555);
    EXPECT_FALSE(DrawWins[1].Slot[2].GrpValid);
    EXPECT_EQ(DrawWins[1].XEnd, 8191);
}

TEST_F(DrawWindows, VisibilityOfAnInvalidSlotChangesNothing)
{
    DrawWins[0].Slot[6].GrpShown = BoolFalse;
    SetGrpVisible(0, 6, BoolTrue);
    EXPECT_FALSE(DrawWins[0].Slot[6].GrpShown);
    EXPECT_TRUE(pic.records().empty()); // no redraw either
}

// ---- the layers of a redraw ----

// Names the layer a recorded operation belongs to.
QString LayerOf(const DrawRecord& r)
{
    const bool xorMode = r.mode == platform::DrawMode::Xor;
    if (r.op == Op::Cls)
        return "erase";
    if (r.op == Op::Box && r.color == Magenta)
        return "band";
    if (r.op == Op::Text)
        return r.text == "T" ? "texts" : "symbols";
    if (r.op != Op::Line)
        return "other";
    if (r.color == Green)
        return "slot 2";
    if (r.color == Orange)
        return "slot 5";
    if (r.color == Red && !xorMode)
        return "symbols";
    if (r.color == Yellow)
        return xorMode ? "level line" : "peak marks";
    if (r.color == White)
        return xorMode ? "cursor" : "peak ticks";
    if (r.color == LightRed && xorMode)
        return "range markers";
    return "other";
}

QStringList Layers(const RecordingTarget& target)
{
    QStringList layers;
    for (const DrawRecord& r : target.records()) {
        const QString layer = LayerOf(r);
        if (layers.isEmpty() || layers.back() != layer)
            layers << layer;
    }
    return layers;
}

class RedrawLayers : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        SetYRange(0, 0, 1000);
        Store(2, Flat(8192, 100), Green);
        Store(3, Flat(8192, 150), Magenta);
        Store(5, Flat(8192, 200), Orange);
        SetGrpVisible(0, 3, BoolFalse);
        SetBand(0, 100, 300);
        InsertPkMark(0, 300);
        AddText(0, 500, 400, "T", Green, 9, BoolFalse);
        AddSymbol(0, 2, 600, "S", Red, 9, BoolFalse);
        PkTable[7].PkCount = 1;
        PkTable[7].PkRec[0].PosCh = 700;
        DrawCsr(0, 2, 800);
        DrawAreaCsr(0, 2, 0, 900);
        DrawAreaCsr(0, 2, 1, 1000);
        pic.clearRecords();
    }
};

TEST_F(RedrawLayers, ARedrawDrawsEveryLayerInItsFixedOrder)
{
    RedrawWin(0);
    EXPECT_EQ(Layers(pic), QStringList({"erase", "band", "slot 2", "slot 5", "peak marks", "texts", "symbols",
                                        "peak ticks", "cursor", "range markers", "level line"}));
}

TEST_F(RedrawLayers, WithTheCursorDisabledOnlyTheLevelLineFollowsTheTicks)
{
    CsrDisable(0);
    RedrawWin(0);
    EXPECT_EQ(Layers(pic).mid(7), QStringList({"peak ticks", "level line"}));
    ClearAreaCsr(0);
    CsrEnable(0);
    pic.clearRecords();
    RedrawWin(0);
    EXPECT_EQ(Layers(pic).mid(7), QStringList({"peak ticks", "cursor", "level line"}));
}

TEST_F(RedrawLayers, BarStyleOfTheDataWindowDrawsBars)
{
    SetGrpDrawMode(0, DrawBar);
    const auto bars = OfOp(pic, Op::FillBox);
    EXPECT_EQ(bars.size(), 2u * 8192);
    EXPECT_EQ(bars.front().color, Green);
    EXPECT_EQ(bars.back().color, Orange);
}

// ---- plotting ----

using Plotting = DrawFixture;

TEST_F(Plotting, PolylineSamplesAboutFiveHundredPoints)
{
    struct Case {
        int16_t start, span;
        size_t points;
        int second, third, last;
    };
    // Points are XStart, XStart + 1, XStart + 1 + step, ...; step = span / 512 + 0.1, rounded.
    for (const Case c : {Case{0, 8192, 513, 1, 17, 8177}, Case{0, 716, 716, 1, 2, 715}, Case{0, 717, 359, 1, 3, 715},
                         Case{100, 2048, 513, 101, 105, 2145}, Case{0, 400, 400, 1, 2, 399}}) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.span);
        Store(1, Flat(8192, 1000), Green);
        DrawWins[0].XStart = c.start;
        SetChSpan(0, c.span);
        pic.clearRecords();
        DrawGrp(0, 1);
        const auto lines = LinesIn(pic, Green);
        ASSERT_EQ(lines.size() + 1, c.points);
        EXPECT_EQ(lines[0].x1, c.start);
        EXPECT_EQ(lines[0].x2, c.second);
        EXPECT_EQ(lines[1].x2, c.third);
        EXPECT_EQ(lines.back().x2, c.last);
        for (size_t i = 1; i < lines.size(); ++i)
            ASSERT_EQ(lines[i].x1, lines[i - 1].x2);
    }
}

// The points a polyline joins, as (channel, value): where its first segment starts, then where each ends.
std::vector<std::pair<double, double>> PolylinePoints(const std::vector<DrawRecord>& lines)
{
    std::vector<std::pair<double, double>> points;
    if (!lines.empty())
        points.emplace_back(lines.front().x1, lines.front().y1);
    for (const DrawRecord& r : lines)
        points.emplace_back(r.x2, r.y2);
    return points;
}

TEST_F(Plotting, AWideStepIsDrawnThroughItsLeastAndGreatestCount)
{
    // 8192 channels: steps of 16 channels from channel 1 (1..16, 17..32, ...), each drawn through the channel
    // of its least and of its greatest count in channel order, one point where the step is flat.
    SetYRange(0, 0, 10000);
    std::vector<int32_t> counts(8192, 100);
    counts[20] = 5000; // step 17..32: its greatest count comes before its least
    counts[25] = 0;
    counts[40] = 0;    // step 33..48: the least comes first
    counts[45] = 3000;
    counts[8191] = 7000; // the last channel lies in the last step, 8177..8191
    Store(0, counts, Green);
    const auto points = PolylinePoints(Drawn(Op::Line, [] { DrawGrp(0, 0); }));
    using P = std::pair<double, double>;
    ASSERT_EQ(points.size(), 513u + 3u); // the flat view's 513 and one more in each of three steps
    EXPECT_EQ(std::vector<P>(points.begin(), points.begin() + 8),
              std::vector<P>({{0, 100}, {1, 100}, {20, 5000}, {25, 0}, {40, 0}, {45, 3000}, {49, 100}, {65, 100}}));
    EXPECT_EQ(points[points.size() - 2], P(8177, 100));
    EXPECT_EQ(points.back(), P(8191, 7000));
}

// A peak three channels wide between the points a plain sampling would take (1, 17, ..., 4001, 4017, ...)
// keeps its height in a full view of 8192 channels, on the screen, in a preview and on paper.
TEST_F(Plotting, ANarrowPeakReachesItsHeightOnScreenAndOnPaper)
{
    SetYRange(0, 0, 10000);
    std::vector<int32_t> counts(8192, 100);
    counts[4003] = 2500;
    counts[4004] = 5000;
    counts[4005] = 2500;
    Store(0, counts, Green);
    auto highest = [](const std::vector<DrawRecord>& lines, auto height) {
        std::pair<double, double> top{-1, -1};
        for (const DrawRecord& r : lines)
            if (height(r.y2) > top.second)
                top = {r.x2, height(r.y2)};
        return top;
    };
    const auto onScreen = Drawn(Op::Line, [] { DrawGrp(0, 0); });
    EXPECT_EQ(highest(onScreen, [](double y) { return y; }), std::make_pair(4004.0, 5000.0));

    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "paper");
        const auto kind = preview ? platform::TargetKind::Preview : platform::TargetKind::Printer;
        RecordingTarget device(QSize(2551, 3301), kind, platform::DefaultUnits::Twips, 300);
        ON_CALL(form, PreViewPb()).WillByDefault(testing::Return(preview ? BoolTrue : BoolFalse));
        DrawWinOnDevice(0, device, 1440, 1440, 7200, 4320, 0, 8191);
        const auto plot = Select(device, [](const DrawRecord& r) {
            return r.op == Op::Line && r.color == Black && r.style == platform::DrawStyle::Solid && r.x1 != r.x2;
        });
        // Paper's Y axis runs downward: a value y is drawn at 10000 - y.
        const auto height = [preview](double y) { return preview ? y : 10000 - y; };
        EXPECT_EQ(highest(plot, height), std::make_pair(4004.0, 5000.0));
    }
}

TEST_F(Plotting, PolylineValuesAboveTheTopLeaveThroughIt)
{
    SetYRange(0, 0, 1000);
    SetChSpan(0, 11);
    std::vector<int32_t> counts(11, 500);
    counts[0] = 3000;  // the first point is held at the top
    counts[5] = 5000;  // both segments at channel 5 reach 5000
    counts[8] = counts[9] = 1000; // a segment along the top edge is left out
    counts[10] = -40;  // a negative count is drawn at 0
    Store(0, counts, Green);
    pic.clearRecords();
    DrawGrp(0, 0);
    const auto lines = LinesIn(pic, Green);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].y1, 1000);
    EXPECT_EQ(lines[0].y2, 500);
    EXPECT_EQ(lines[4].y2, 5000);
    EXPECT_EQ(lines[5].y1, 5000);
    EXPECT_EQ(lines[7].x1, 7); // 7 -> 8, then 9 -> 10 (8 -> 9 lies on the top edge)
    EXPECT_EQ(lines[8].x1, 9);
    EXPECT_EQ(lines[8].y2, 0);
}

TEST_F(Plotting, LogModeDrawsDecadesAndChannelColoursWin)
{
    SetYRange(0, 1, 10000000);
    SetChSpan(0, 4);
    Store(0, {0, 1, 1000, 100000}, Green);
    DrawWins[0].Slot[0].ChColor[2] = Orange;
    const auto lines = Drawn(Op::Line, [] { DrawGrp(0, 0); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].y1, 0);
    EXPECT_EQ(lines[0].y2, 0);
    EXPECT_FLOAT_EQ(lines[1].y2, 3);
    EXPECT_EQ(lines[1].color, Orange); // a segment takes the colour of the channel it ends at
    EXPECT_FLOAT_EQ(lines[2].y2, 5);
    EXPECT_EQ(lines[2].color, Green);
}

TEST_F(Plotting, DotsSkipTheFirstChannelZeroAndTheTop)
{
    SetYRange(0, 0, 1000);
    DrawWins[0].GrpDrawMode = DrawDot;
    SetChSpan(0, 6);
    Store(0, {50, 60, 0, 1000, 4000, 70}, Green);
    pic.setDrawWidth(5);
    const auto dots = Drawn(Op::Point, [] { DrawGrp(0, 0); });
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].x1, 1);
    EXPECT_EQ(dots[0].y1, 60);
    EXPECT_EQ(dots[1].x1, 5);
    EXPECT_EQ(dots[0].width, 2);
    EXPECT_EQ(pic.drawWidth(), 5); // restored
}

TEST_F(Plotting, DotWidthFollowsTheSpanAndTheStepOfTheMainWindow)
{
    DrawWins[0].GrpDrawMode = DrawDot;
    Store(0, Flat(8192, 10), Green);
    for (const auto& [span, width] : {std::pair<int16_t, int16_t>{2048, 2}, {2049, 1}}) {
        SetChSpan(0, span);
        const auto dots = Drawn(Op::Point, [] { DrawGrp(0, 0); });
        ASSERT_EQ(dots.size(), size_t(span - 1));
        EXPECT_EQ(dots.front().width, width);
    }
    ON_CALL(form, DotStep()).WillByDefault(testing::Return(0)); // 0 counts as 1
    SetChSpan(0, 100);
    EXPECT_EQ(Drawn(Op::Point, [] { DrawGrp(0, 0); }).size(), 99u);
    // In log mode counts 0 and 1 get no dot.
    SetYRange(0, 1, 10000000);
    SetChSpan(0, 4);
    Store(0, {5, 0, 1, 10}, Green);
    const auto logDots = Drawn(Op::Point, [] { DrawGrp(0, 0); });
    ASSERT_EQ(logDots.size(), 1u);
    EXPECT_EQ(logDots[0].y1, 1);
}

TEST_F(Plotting, BarsFillEveryChannelInCopyModeFromZero)
{
    SetYRange(0, 0, 1000);
    DrawWins[0].XStart = 10;
    SetChSpan(0, 4);
    std::vector<int32_t> counts(14, 0);
    counts[10] = 300;
    counts[11] = -5; // drawn at 0: no bar
    counts[12] = 0;
    counts[13] = 2500;
    Store(0, counts, Green);
    DrawWins[0].Slot[0].ChColor[13] = Orange;
    pic.setDrawMode(platform::DrawMode::Xor);
    const auto bars = Drawn(Op::FillBox, [] { DrawGrpBar(0, 0); });
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].x1, 9.5);
    EXPECT_EQ(bars[0].x2, 10.5);
    EXPECT_EQ(bars[0].y1, 0);
    EXPECT_EQ(bars[0].y2, 300);
    EXPECT_EQ(bars[0].mode, platform::DrawMode::Copy);
    EXPECT_EQ(bars[1].y2, 1000); // held at the top
    EXPECT_EQ(bars[1].color, Orange);
    EXPECT_EQ(pic.drawMode(), platform::DrawMode::Xor);
}

TEST_F(Plotting, PeakTicksOfEveryDataSlotAppearInEveryWindow)
{
    RecordingTarget pic1(QSize(601, 301));
    OpenGraphWin(1, pic1, Navy);
    SetYRange(0, 0, 2000);
    PkTable[0].PkCount = 1;
    PkTable[0].PkRec[0].PosCh = 12.5;
    PkTable[5].PkCount = 2;
    PkTable[5].PkRec[0].PosCh = 100;
    PkTable[5].PkRec[1].PosCh = 200;
    PkTable[13].PkCount = 1;
    PkTable[13].PkRec[0].PosCh = 8000;
    for (auto [win, target, top] : {std::tuple{0, &pic, 2000.0}, std::tuple{1, &pic1, 1000000.0}}) {
        target->clearRecords();
        DrawPkTableTicks(static_cast<int16_t>(win), PkTable);
        const auto ticks = LinesIn(*target, White);
        ASSERT_EQ(ticks.size(), 4u);
        EXPECT_EQ(ticks[0].x1, 12.5);
        EXPECT_EQ(ticks[3].x1, 8000);
        EXPECT_DOUBLE_EQ(ticks[1].y1, top - top / 20);
        EXPECT_DOUBLE_EQ(ticks[1].y2, top);
    }
}

// ---- printing and previewing ----

// Window 0 with a graph, a coloured range, a text and a peak, drawn onto paper of 8.5 x 11 inches at
// 300 dpi in twips, into the rectangle (1440, 1440) of 7200 x 4320 twips, for channels 0..99.
class Printing : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        SetYRange(0, 0, 1000);
        DrawWins[0].XStart = 500;
        SetChSpan(0, 1000);
        std::vector<int32_t> counts(200);
        for (int ch = 0; ch < 200; ++ch)
            counts[ch] = 100 + 7 * ch; // above 1000 from channel 129
        Store(4, counts, Green);
        DrawWins[0].Slot[4].ChColor[40] = Orange;
        AddText(0, 600, 30, "T", Green, 9, BoolFalse);
        PkTable[4].PkCount = 1;
        PkTable[4].PkRec[0].PosCh = 50;
        XGridCount = 4;
        XGridPos = {0, 25, 50, 75, 99};
        YGridCount = 5;
        YGridPos = {0, 200, 400, 600, 800, 1000};
    }

    // Every line of the printout in device twips, in the order drawn.
    static std::vector<std::array<double, 4>> DeviceLines(const RecordingTarget& paper)
    {
        const DrawRecord scale = OfOp(paper, Op::Scale).front();
        auto dx = [&](double x) { return (x - scale.x1) / (scale.x2 - scale.x1) * paper.width(); };
        auto dy = [&](double y) { return (y - scale.y1) / (scale.y2 - scale.y1) * paper.height(); };
        std::vector<std::array<double, 4>> out;
        for (const DrawRecord& r : OfOp(paper, Op::Line))
            out.push_back({dx(r.x1), dy(r.y1), dx(r.x2), dy(r.y2)});
        return out;
    }

    RecordingTarget paper{QSize(2551, 3301), platform::TargetKind::Printer, platform::DefaultUnits::Twips, 300};
    RecordingTarget preview{QSize(2551, 3301), platform::TargetKind::Preview, platform::DefaultUnits::Twips, 300};
};

TEST_F(Printing, PaperIsScaledInTwipsWithYDownward)
{
    DrawWinOnDevice(0, paper, 1440, 1440, 7200, 4320, 0, 99);
    const DrawRecord scale = OfOp(paper, Op::Scale).front();
    // The value rectangle (0, 0)-(99, 1000) lies on the device rectangle (1440, 1440)-(8639, 5759).
    const double perTwipX = (scale.x2 - scale.x1) / paper.width();
    const double perTwipY = (scale.y2 - scale.y1) / paper.height();
    EXPECT_NEAR(scale.x1 + 1440 * perTwipX, 0, 1e-9);
    EXPECT_NEAR(scale.x1 + 8639 * perTwipX, 99, 1e-9);
    EXPECT_NEAR(scale.y1 + 1440 * perTwipY, 0, 1e-9);    // YMin at the top
    EXPECT_NEAR(scale.y1 + 5759 * perTwipY, 1000, 1e-9); // YMax at the bottom
    EXPECT_EQ(paper.records().back().op, Op::ResetScale);
    EXPECT_FALSE(paper.hasUserScale());
    EXPECT_TRUE(OfOp(paper, Op::Cls).empty()); // paper is not erased
}

TEST_F(Printing, PaperShowsBlackInkAtMirroredHeights)
{
    DrawWinOnDevice(0, paper, 1440, 1440, 7200, 4320, 0, 99);
    const auto plot = Select(paper, [](const DrawRecord& r) { return r.op == Op::Line && r.x2 - r.x1 == 1; });
    ASSERT_EQ(plot.size(), 99u);
    EXPECT_EQ(plot[0].y1, 1000 - 100);
    EXPECT_EQ(plot[0].color, Black);
    EXPECT_EQ(plot[39].color, Orange); // a channel colour stays
    EXPECT_EQ(plot.back().y2, 1000 - 100 - 7 * 99);
    // The peak tick hangs from the top edge in black ink, as the marks do.
    const auto ticks = Select(paper, [](const DrawRecord& r) { return r.op == Op::Line && r.x1 == 50 && r.x2 == 50
                                                                       && r.style == platform::DrawStyle::Solid; });
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].color, Black);
    EXPECT_DOUBLE_EQ(std::min(ticks[0].y1, ticks[0].y2), 0);
    EXPECT_DOUBLE_EQ(std::max(ticks[0].y1, ticks[0].y2), 50);
    for (const DrawRecord& r : OfOp(paper, Op::Text))
        EXPECT_EQ(r.color, Black);
    EXPECT_TRUE(Select(paper, [](const DrawRecord& r) { return r.color == LightRed; }).empty());
    EXPECT_TRUE(Select(paper, [](const DrawRecord& r) { return r.color == White; }).empty()); // no cursor
}

TEST_F(Printing, GridAndFrameFollowTheLastScales)
{
    DrawWinOnDevice(0, paper, 1440, 1440, 7200, 4320, 0, 99);
    const auto dotted = Select(paper, [](const DrawRecord& r) { return r.style == platform::DrawStyle::Dot; });
    ASSERT_EQ(dotted.size(), 3u + 4u);
    EXPECT_EQ(dotted[0].x1, 25);
    EXPECT_EQ(dotted[2].x1, 75);
    EXPECT_EQ(dotted[3].x1, 0);
    EXPECT_EQ(dotted[3].x2, 99);
    EXPECT_EQ(dotted[3].y1, 1000 - 200);
    for (const DrawRecord& r : dotted)
        EXPECT_EQ(r.color, Black);
    const auto frame = OfOp(paper, Op::Box);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].style, platform::DrawStyle::Solid);
    EXPECT_EQ(frame[0].x1, 0);
    EXPECT_EQ(frame[0].x2, 99);
    EXPECT_EQ(paper.drawStyle(), platform::DrawStyle::Solid);
}

TEST_F(Printing, PreviewAndPaperShowTheSameFigure)
{
    // Channels 0..199 rise above YMax from channel 129: neither reaches above the rectangle.
    for (double chEnd : {99.0, 199.0}) {
        SCOPED_TRACE(chEnd);
        paper.clearRecords();
        preview.clearRecords();
        ON_CALL(form, PreViewPb()).WillByDefault(testing::Return(BoolFalse));
        DrawWinOnDevice(0, paper, 1440, 1440, 7200, 4320, 0, chEnd);
        ON_CALL(form, PreViewPb()).WillByDefault(testing::Return(BoolTrue));
        DrawWinOnDevice(0, preview, 1440, 1440, 7200, 4320, 0, chEnd);
        const auto onPaper = DeviceLines(paper), onPreview = DeviceLines(preview);
        ASSERT_EQ(onPaper.size(), onPreview.size());
        for (size_t i = 0; i < onPaper.size(); ++i) {
            for (int k = 0; k < 4; ++k)
                ASSERT_NEAR(onPaper[i][k], onPreview[i][k], 1e-6) << "line " << i;
            EXPECT_GE(std::min(onPreview[i][1], onPreview[i][3]), 1440 - 1e-6) << "line " << i;
        }
        const auto texts = OfOp(preview, Op::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].color, Black);
        EXPECT_TRUE(Select(preview, [](const DrawRecord& r) { return r.color == White; }).empty()) << "the tick";
    }
}

TEST_F(Printing, TheWindowIsRestoredAfterwards)
{
    pic.clearRecords();
    DrawWinOnDevice(0, paper, 1440, 1440, 7200, 4320, -1, 99);
    const DrawWinRec& w = DrawWins[0];
    EXPECT_EQ(w.PicWin, &pic);
    EXPECT_EQ(w.XStart, 500);
    EXPECT_EQ(w.XEnd, 1499);
    EXPECT_EQ(w.CsrEnabled, 1);
    EXPECT_FALSE(DrawPrinting);
    EXPECT_FALSE(DrawOnPrinter);
    EXPECT_TRUE(pic.records().empty()); // the picture itself was not touched
}

TEST_F(Printing, ChannelsBeforeTheFirstAreNotRead)
{
    // A printout that starts at channel -1, in every style: the plot begins at channel 0 with its count.
    for (int16_t style : {DrawLine, DrawDot, DrawBar}) {
        SCOPED_TRACE(style);
        DrawWins[0].GrpDrawMode = style;
        paper.clearRecords();
        DrawWinOnDevice(0, paper, 1440, 1440, 7200, 4320, -1, 99);
        const auto plot = Select(paper, [](const DrawRecord& r) {
            return (r.op == Op::Line && r.x2 - r.x1 == 1) || r.op == Op::Point || r.op == Op::FillBox;
        });
        ASSERT_FALSE(plot.empty());
        EXPECT_EQ(plot.front().x1, style == DrawBar ? -0.5 : 0);
        EXPECT_EQ(plot.front().y1, style == DrawBar ? 1000 : 1000 - 100);
    }
}

// A print of channels 60..159, which start after a peak at 50: nothing of that peak, of its mark, of a label
// that crosses the frame's edge or of a level line above the top reaches the page outside the plot's frame,
// on paper and in the preview alike; what lies inside is drawn as before.
TEST_F(Printing, NothingLeavesThePlotsFrame)
{
    PkTable[4].PkCount = 2;
    PkTable[4].PkRec[1].PosCh = 100;
    InsertPkMark(0, 50);
    InsertPkMark(0, 100);
    AddSymbol(0, 4, 61, "a label centred near the edge", Green, 9, BoolFalse);
    AddText(0, 600, 150, "a text running past the right edge", Green, 9, BoolFalse);
    AddText(0, -1, 80, "ROI", Green, 9, BoolFalse);
    DrawOverlays[0].LevelY = 1500;
    XGridPos = {0, 85, 110, 135, 159}; // the scales of the printed range
    const QRectF frame(QPointF(1440, 1440), QPointF(8639, 5759));
    auto inFrame = [&](double x, double y) {
        return frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(x, y);
    };
    for (RecordingTarget* device : {&paper, &preview}) {
        SCOPED_TRACE(device == &paper ? "paper" : "preview");
        ON_CALL(form, PreViewPb()).WillByDefault(testing::Return(device == &preview ? BoolTrue : BoolFalse));
        device->clearRecords();
        DrawWinOnDevice(0, *device, 1440, 1440, 7200, 4320, 60, 159);

        int ticksAt100 = 0;
        for (const auto& [x1, y1, x2, y2] : DeviceLines(*device)) {
            EXPECT_TRUE(inFrame(x1, y1) && inFrame(x2, y2)) << x1 << "," << y1 << " - " << x2 << "," << y2;
            ticksAt100 += x1 == x2 && std::abs(x1 - (1440 + 40 * 7199 / 99.0)) < 1e-6;
        }
        EXPECT_EQ(ticksAt100, 2) << "the peak's tick and its mark";
        const DrawRecord scale = OfOp(*device, Op::Scale).front();
        QStringList printed;
        for (const DrawRecord& r : OfOp(*device, Op::Text)) {
            printed << r.text;
            const double x = (r.x1 - scale.x1) / (scale.x2 - scale.x1) * device->width();
            const double y = (r.y1 - scale.y1) / (scale.y2 - scale.y1) * device->height();
            device->setFontSize(r.fontSize);
            EXPECT_TRUE(inFrame(x, y) && inFrame(x + device->textWidth(r.text), y + device->textHeight(r.text)))
                << r.text.toStdString();
        }
        EXPECT_EQ(printed, QStringList{"ROI"});
    }
}

// ---- the engine's messages ----

TEST(DrawSpectMessageWindow, CallerErrorsAreReportedUnderTheEnginesCaption)
{
    testing::NiceMock<FakeMainForm> form;
    RecordingTarget pic(QSize(101, 101));
    testsupport::resetStore();
    OpenGraphWin(0, pic, Navy);
    struct Case {
        std::function<void()> action;
        QString text;
    };
    const std::vector<int32_t> counts(10, 1);
    const std::vector<Case> cases = {
        {[&] { SetGrpData(0, 14, counts, 10, Green); }, "グラフ番号が有効ではありません。"},
        {[] { SetGrpVisible(0, -1, BoolTrue); }, "グラフ番号が有効ではありません。"},
        {[] { SetChSpan(0, 8193); }, "チャンネル数オーバー"},
        {[] { SetChStart(0, -5); }, "開始位置指定は1からです。"},
        {[] { DrawGrp(0, 14); }, "グラフNoｶﾞ規定範囲外です｡:14"},
        {[] { DrawGrpPrn(0, 20); }, "グラフNoｶﾞ規定範囲外です｡:20"},
        {[] { DrawGrpBar(0, -1); }, "グラフNoが規定範囲外です｡:-1"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        c.action();
        ASSERT_EQ(dialogs.dialogs().size(), 1u) << c.text.toStdString();
        EXPECT_EQ(dialogs.dialogs()[0].caption, "グラフ表示");
        EXPECT_TRUE(dialogs.dialogs()[0].texts.contains(c.text)) << c.text.toStdString();
    }
    EXPECT_EQ(DrawWins[0].XSpan, 8192); // the refused span changed nothing
    EXPECT_EQ(DrawWins[0].XStart, 0);   // the negative start was taken as 0
    UnbindWindows();
}

TEST(DrawSpectMessageWindow, AStartPastTheLastChannelIsReportedAndShiftedBack)
{
    testing::NiceMock<FakeMainForm> form;
    RecordingTarget pic(QSize(101, 101));
    testsupport::resetStore();
    OpenGraphWin(0, pic, Navy);
    SetChSpan(0, 2000);
    ScriptedDialogs dialogs;
    SetChStart(0, 7000);
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_TRUE(dialogs.dialogs()[0].texts.contains("Ｃｈ軸最終位置計算値オーバー"));
    EXPECT_EQ(DrawWins[0].XStart, 6192);
    EXPECT_EQ(DrawWins[0].XEnd, 8191);
    EXPECT_EQ(pic.scaleLeft() + pic.scaleWidth(), 8191);
    UnbindWindows();
}

} // namespace
