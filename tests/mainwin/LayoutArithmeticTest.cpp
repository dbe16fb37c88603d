// The layout of the main window and the X and Y view arithmetic, worked out without a window.
#include "mainwin/ScaleView.h"
#include "mainwin/WindowLayout.h"

#include "store/DrawScale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace mainwin;

constexpr int CountBoxBottom = 510;

LayoutRequest request(int width, int height, bool shown0, bool shown1, double ratio = 0.5, bool expanded = false)
{
    LayoutRequest r;
    r.Width = width;
    r.Height = height;
    r.Shown = {shown0, shown1};
    r.SplitRatio = ratio;
    r.Expanded = expanded;
    r.CountBoxBottom = CountBoxBottom;
    return r;
}

std::optional<WindowLayout> layOut(const LayoutRequest& r) { return LayOutWindows(DesignedLayout(), r); }

void expectRect(const TwipsRect& actual, const TwipsRect& expected, const std::string& what)
{
    EXPECT_EQ(actual.Left, expected.Left) << what;
    EXPECT_EQ(actual.Top, expected.Top) << what;
    EXPECT_EQ(actual.Width, expected.Width) << what;
    EXPECT_EQ(actual.Height, expected.Height) << what;
}

TEST(LayoutArithmeticTest, OnlyAWindowOfAtLeast6000By4000TwipsIsLaidOut)
{
    EXPECT_FALSE(layOut(request(5999, 9000, true, false)));
    EXPECT_FALSE(layOut(request(20000, 3999, true, false)));
    EXPECT_TRUE(layOut(request(6000, 4000, true, false)));
}

// Window 0 alone at several client sizes: everything follows the size change from the design.
TEST(LayoutArithmeticTest, WindowZeroAloneFollowsTheClientSize)
{
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{design::ClientWidth, design::ClientHeight}, Case{20000, 12000}, Case{6000, 4000}}) {
        const int dW = c.width - design::ClientWidth;
        const int dH = c.height - design::ClientHeight;
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::optional<WindowLayout> layout = layOut(request(c.width, c.height, true, false));
        ASSERT_TRUE(layout) << size;
        const GraphWinLayout& w0 = layout->Win[0];
        EXPECT_TRUE(w0.Shown);
        EXPECT_FALSE(layout->Win[1].Shown);
        expectRect(w0.Frame, {0, 540, 13470 + dW, 5850 + dH}, size + " frame");
        EXPECT_EQ(w0.Picture.Width, 13470 + dW - 630 - 100) << size;
        EXPECT_EQ(w0.Picture.Height, 5850 + dH - CountBoxBottom) << size;
        EXPECT_EQ(w0.ScaleY.Height, w0.Picture.Height) << size;
        EXPECT_EQ(w0.DragBarWidth, 13470 + dW) << size;
        EXPECT_EQ(layout->SubScaleTop, 540 + 5850 + dH) << size;
        EXPECT_EQ(layout->SubScaleWidth, 13455 + dW) << size;
        EXPECT_EQ(layout->PicSubScaleWidth, w0.Picture.Width) << size;
        EXPECT_EQ(layout->StartXWidth, 10560 + dW) << size;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(layout->SpanControlLeft[i], design::SpanControls[i].Left + dW) << size << " " << i;
        EXPECT_EQ(layout->YScaleLeft, 13500 + dW) << size;
        EXPECT_EQ(layout->YScaleHeight, 5775 + dH) << size;
        EXPECT_EQ(layout->WidthYHeight, 5685 + dH) << size;
    }
}

TEST(LayoutArithmeticTest, BothWindowsShareTheHeightByTheSplitRatioHalvesToEven)
{
    // Shared height 5851: (1 - 0.5) x 5851 = 2925.5 becomes 2926.
    const std::optional<WindowLayout> layout = layOut(request(design::ClientWidth, design::ClientHeight + 1, true, true));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Win[0].Frame.Top, 540);
    EXPECT_EQ(layout->Win[0].Frame.Height, 2925);
    EXPECT_EQ(layout->Win[1].Frame.Top, 540 + 2925);
    EXPECT_EQ(layout->Win[1].Frame.Height, 2926);
    EXPECT_EQ(layout->SubScaleTop, 540 + 5851);

    const std::optional<WindowLayout> third = layOut(request(design::ClientWidth, design::ClientHeight, true, true, 0.3));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Win[0].Frame.Height, 1755);
    EXPECT_EQ(third->Win[1].Frame.Height, 4095);
}

TEST(LayoutArithmeticTest, WindowOneAloneTakesTheWholeHeightAtWindowZerosPlace)
{
    const std::optional<WindowLayout> layout = layOut(request(design::ClientWidth, design::ClientHeight, false, true, 0.3));
    ASSERT_TRUE(layout);
    EXPECT_FALSE(layout->Win[0].Shown);
    expectRect(layout->Win[1].Frame, {0, 540, 13470, 5850}, "window 1");
    EXPECT_EQ(layout->SubScaleTop, 6390);
}

TEST(LayoutArithmeticTest, TheExpandedViewRaisesAndLengthensWindowOnesPlot)
{
    const std::optional<WindowLayout> expanded =
        layOut(request(design::ClientWidth, design::ClientHeight, true, true, 0.3, true));
    ASSERT_TRUE(expanded);
    const GraphWinLayout& lower = expanded->Win[1];
    EXPECT_EQ(lower.Picture.Top, 140);
    EXPECT_EQ(lower.ScaleY.Top, 140);
    EXPECT_EQ(lower.Picture.Height, 4095 - CountBoxBottom + 300);
    EXPECT_EQ(lower.ScaleY.Height, lower.Picture.Height);
    EXPECT_EQ(expanded->Win[0].Picture.Top, design::picGraph.Top) << "window 0 keeps its design";

    const std::optional<WindowLayout> piled = layOut(request(design::ClientWidth, design::ClientHeight, true, true));
    ASSERT_TRUE(piled);
    EXPECT_EQ(piled->Win[1].Picture.Top, design::picGraph.Top);
    EXPECT_EQ(piled->Win[1].ScaleY.Top, design::picScaleY.Top);
}

TEST(LayoutArithmeticTest, ASmallWindowCanGiveNegativeSizesForTheWindowToSkip)
{
    const std::optional<WindowLayout> layout = layOut(request(6000, 4000, true, true, 0.2));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Win[0].Frame.Height, 227); // 1135 - 908
    EXPECT_LT(layout->Win[0].Picture.Height, 0);
}

TEST(LayoutArithmeticTest, TheDraggedBorderKeepsEachWindowAtLeastAFifth)
{
    const struct {
        int splitH;
        double ratio;
    } cases[] = {{900, 0.2}, {50, 0.8}, {500, 0.5}, {300, 0.7}, {0, 0.8}};
    for (const auto& c : cases) {
        const std::optional<double> ratio = SplitRatioAfterDrag(c.splitH, 500, 500);
        ASSERT_TRUE(ratio) << c.splitH;
        EXPECT_DOUBLE_EQ(*ratio, c.ratio) << c.splitH;
    }
    EXPECT_FALSE(SplitRatioAfterDrag(100, 0, 0));
}

TEST(LayoutArithmeticTest, TheBandOfTheExpandedViewStartsAroundTheCursorInsideTheSpectrum)
{
    EXPECT_EQ(BandStartAroundCursor(100, 1000, 4096), 0);
    EXPECT_EQ(BandStartAroundCursor(4000, 1000, 4096), 3096);
    EXPECT_EQ(BandStartAroundCursor(2000, 1000, 4096), 1500);
    EXPECT_EQ(BandStartAroundCursor(100, 33, 4096), 84) << "83.5 halves to even";
    EXPECT_EQ(BandStartAroundCursor(3597, 1000, 4096), 3097) << "the band may reach channel 4096";
    EXPECT_EQ(BandStartAroundCursor(3598, 1000, 4096), 3096);
    EXPECT_EQ(BandStartAroundCursor(3000, 8192, 4096), 0) << "wider than the spectrum: from its channel 0";
}

TEST(ScaleViewTest, TheXViewIsCentredOnTheCursorAndKeptInsideTheChannelLimit)
{
    const struct {
        int16_t span;
        double cursor, previous, start, shown;
    } cases[] = {
        {1000, 100, 0, 0, 1000},      // pushed to channel 0
        {1000, 4000, 0, 3096, 1000},  // 3500 + 1000 passes 4096
        {5000, 100, 0, 0, 4096},      // wider than the limit
        {33, 100, 0, 83.5, 33},       // half channels stay
        {1000, -1, 500, 500, 1000},   // no cursor: the start stays
        {1000, -1, 3500, 3096, 1000}, // the end limit still holds
    };
    for (const auto& c : cases) {
        const XView view = CentreXView(c.span, c.cursor, c.previous, 4096);
        EXPECT_EQ(view.Start, c.start) << c.span << " " << c.cursor;
        EXPECT_EQ(view.Span, c.shown) << c.span << " " << c.cursor;
    }
}

TEST(ScaleViewTest, ZoomHalvesDownTo32AndDoublesUpToTheLimit)
{
    EXPECT_EQ(ZoomInSpan(64), 32);
    EXPECT_EQ(ZoomInSpan(45), 22.5);
    EXPECT_EQ(ZoomInSpan(32), 32);
    EXPECT_EQ(ZoomInSpan(20), 20);
    EXPECT_EQ(ZoomOutSpan(1000, 4096), 2000);
    EXPECT_EQ(ZoomOutSpan(3000, 4096), 4096);
    EXPECT_EQ(ZoomOutSpan(2048, 4096), 4096);
    EXPECT_EQ(ZoomOutSpan(22.5, 4096), 45);
}

class YScaleArithmeticTest : public testing::Test {
protected:
    void SetUp() override { store::InitYScaleTbl(); }
};

TEST_F(YScaleArithmeticTest, ThePositionsRunFromAMillionDownToTen)
{
    const int32_t expected[] = {1000000, 800000, 600000, 500000, 400000, 300000, 200000, 100000};
    for (int16_t p = 0; p < 8; ++p)
        EXPECT_EQ(FullScaleAtPosition(p), expected[p]) << p;
    const std::pair<int16_t, int32_t> more[] = {{14, 10000}, {21, 1000}, {28, 100}, {29, 80}, {30, 60},
                                                {31, 50},    {32, 40},   {33, 30},  {34, 20}, {35, 10}};
    for (const auto& [p, fullScale] : more)
        EXPECT_EQ(FullScaleAtPosition(p), fullScale) << p;
    for (int16_t p = 1; p <= LastYPosition; ++p)
        EXPECT_LT(FullScaleAtPosition(p), FullScaleAtPosition(p - 1)) << p;
}

TEST_F(YScaleArithmeticTest, TheAutomaticScaleIsTheFirstEntryAboveTheHighestCount)
{
    const std::pair<int32_t, int16_t> cases[] = {{0, 35},     {9, 35},     {10, 34},     {5000, 16},
                                                 {5999, 16},  {6000, 15},  {799999, 1},  {800000, 0},
                                                 {5000000, 0}};
    for (const auto& [highest, position] : cases)
        EXPECT_EQ(AutoScalePosition(highest), position) << highest;
}

TEST(ScaleViewTest, ATypedFullScaleTakesKAndMAndIsAtLeastTen)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2k", "2000"}, {"2K", "2000"}, {"1.5k", "1500"}, {"3m", "3000000"}, {"3M", "3000000"},
        {"1500", "1500"}, {"12.5", "12.5"}, {"5", "10"}, {"-3", "10"}, {"0.001k", "10"}, {"2147483647", "2147483647"}};
    for (const auto& [typed, tag] : cases) {
        const std::optional<std::string> result = TypedFullScale(typed);
        ASSERT_TRUE(result) << typed;
        EXPECT_EQ(*result, tag) << typed;
    }
    for (const char* refused : {"abc", "", "k", "1.5x", "3000m", "2147483648", "1e20", "0x10"})
        EXPECT_FALSE(TypedFullScale(refused)) << refused;
}

} // namespace
