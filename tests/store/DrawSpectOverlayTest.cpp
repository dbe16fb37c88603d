// The cursor, range markers, level line and band: pixel tests on an image (exclusive-or moves and erases
// must give back the picture exactly) and recording-target tests of their geometry and state.
#include "DrawSpectAnnotationFixture.h"
#include "DrawTestSupport.h"

#include "platform/ImageTarget.h"
#include "platform/RecordingTarget.h"
#include "store/DrawSpectOverlay.h"
#include "store/RangeMarkerObserver.h"

#include <gmock/gmock.h>

#include <set>

using namespace store;
using platform::DrawMode;
using platform::DrawRecord;
using platform::ImageTarget;
using platform::RecordingTarget;
using platform::Rgb;

namespace {

using drawtest::Green;
using drawtest::LightRed;
using drawtest::Magenta;
using drawtest::PixelAt;
using drawtest::Red;
using drawtest::RgbOf;
using drawtest::White;
using drawtest::Yellow;

// Columns in which two pictures of the same size differ.
std::set<int> changedColumns(const QImage& a, const QImage& b)
{
    std::set<int> columns;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                columns.insert(x);
    return columns;
}

// Window 0 on a picture with one pixel per channel (channels 0..1023, Y 0..1200), the peak in slot 0, and
// the cursor and markers hidden, so that a redraw gives the picture without overlays.
class OverlayPixels : public DrawSpectAnnotationTest {
protected:
    OverlayPixels()
    {
        openWindow(0, picture, 0, 1024, 1200);
        storePeak(0, 0, Green);
        DrawCsr(0, 0, -2);
        ClearAreaCsr(0);
        RedrawWin(0);
        bare = picture.image().copy();
    }

    QImage now() { return picture.image().copy(); }
    int column(double ch) { return static_cast<int>(std::lround(picture.toDevice(ch, 0).x())); }
    int row(double y) { return static_cast<int>(std::lround(picture.toDevice(0, y).y())); }
    QRgb at(double ch, double y) { return PixelAt(picture.image(), column(ch), row(y)); }

    ImageTarget picture{QSize(1024, 300)};
    QImage bare;
};

TEST_F(OverlayPixels, LineCursorMovesLeavingOnlyItsLinesAndErasesBackToThePicture)
{
    SetCsrWidth(0, 5); // while hidden: nothing drawn
    EXPECT_EQ(now(), bare);
    DrawCsr(0, 0, 100);
    DrawCsr(0, 0, 200);
    const QImage moved = now();

    EXPECT_EQ(changedColumns(bare, moved), (std::set<int>{column(195), column(200), column(205)}));
    EXPECT_EQ(at(200, 1150), RgbOf(White));
    EXPECT_EQ(at(195, 1150), RgbOf(Red));
    EXPECT_EQ(at(205, 1150), RgbOf(Red));

    DrawCsr(0, 0, 200); // drawn again at the same channel
    EXPECT_EQ(now(), moved);
    RedrawWin(0); // drawn once at its remembered place
    EXPECT_EQ(now(), moved);

    SetCsrWidth(0, 0);
    EXPECT_EQ(changedColumns(bare, now()), std::set<int>{column(200)});

    DrawCsr(0, 0, -2); // a negative channel erases and leaves none
    EXPECT_EQ(now(), bare);
    EXPECT_EQ(DrawOverlays[0].CsrDrawnCh, -2);
    DrawCsr(0, 0, -1);
    EXPECT_EQ(now(), bare);
}

TEST_F(OverlayPixels, CrossCursorStandsOnTheCurveAndErasesExactly)
{
    SetCsrType(0, 1); // redraws: still nothing drawn
    EXPECT_EQ(now(), bare);
    SetCsrWidth(0, 3);
    DrawCsr(0, 0, 300); // the peak's top: count 1000, bar up to 1120
    EXPECT_DOUBLE_EQ(DrawOverlays[0].CsrCrossY, 1000);
    EXPECT_EQ(at(300, 1060), RgbOf(White));
    EXPECT_EQ(at(300, 1180), 0u); // above the bar
    EXPECT_EQ(at(297, 1180), RgbOf(Red)); // the side lines are full height
    EXPECT_EQ(at(303, 1180), RgbOf(Red));

    DrawCsr(0, 0, 400);
    const QImage moved = now();
    EXPECT_TRUE(changedColumns(bare, moved).count(column(400)));
    EXPECT_FALSE(changedColumns(bare, moved).count(column(300)));
    RedrawWin(0);
    EXPECT_EQ(now(), moved);
    DrawCsr(0, 0, -2);
    EXPECT_EQ(now(), bare);
}

TEST_F(OverlayPixels, RangeMarkersMovedAndSwitchedOffLeaveThePictureAsBefore)
{
    DrawAreaCsr(0, 0, 0, 300);
    DrawAreaCsr(0, 0, 1, 600);
    DrawAreaCsr(0, 0, 1, 700);
    const QImage moved = now();
    EXPECT_EQ(DrawOverlays[0].AreaCsrOn, BoolTrue);
    const std::set<int> changed = changedColumns(bare, moved);
    // The start flag points left of 300, the end flag right of 700 (D = 10.23 channels); nothing is left at 600.
    EXPECT_NEAR(*changed.begin(), column(300 - 10.23), 2);
    EXPECT_NEAR(*changed.rbegin(), column(700 + 10.23), 2);
    for (int ch = 580; ch <= 620; ++ch)
        EXPECT_FALSE(changed.count(column(ch))) << ch;

    RedrawWin(0);
    EXPECT_EQ(now(), moved);
    ClearAreaCsr(0);
    EXPECT_EQ(now(), bare);
    EXPECT_EQ(GetAreaCsrCh(0, 0), -1);
    EXPECT_EQ(GetAreaCsrCh(0, 1), -1);
    EXPECT_EQ(DrawOverlays[0].AreaCsrY[1], -1);
    RedrawWin(0); // switched off: a redraw draws no markers
    EXPECT_EQ(now(), bare);
}

TEST_F(OverlayPixels, BandAndLevelLineComeAndGoWithoutTrace)
{
    SetBand(0, 100, 50);
    EXPECT_EQ(at(100, 1150), RgbOf(Magenta));
    EXPECT_EQ(at(150, 1150), RgbOf(Magenta));
    EXPECT_EQ(at(125, 1150), 0u);
    SetBand(0, -1, 0); // keeps the start, width 0: no band
    int16_t start = 0, width = 0;
    GetBand(0, start, width);
    EXPECT_EQ(start, 100);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(now(), bare);

    DrawLevelLine(0, 500);
    EXPECT_EQ(at(900, 500), RgbOf(Yellow));
    DrawLevelLine(0, -2);
    EXPECT_EQ(now(), bare);
}

// ---- Geometry and state on a recording target ----

class OverlayRecords : public DrawSpectAnnotationTest {
protected:
    std::vector<DrawRecord> linesSince(size_t from) const
    {
        std::vector<DrawRecord> lines;
        for (size_t i = from; i < target.records().size(); ++i)
            if (target.records()[i].op == DrawRecord::Op::Line)
                lines.push_back(target.records()[i]);
        return lines;
    }
    std::vector<DrawRecord> lines() const { return linesSince(0); }

    RecordingTarget target{QSize(820, 600)};
};

// A line or a box record: its corners and the pen it was drawn with.
void expectLine(const DrawRecord& r, double x1, double y1, double x2, double y2, Rgb color, int16_t width,
                DrawMode mode)
{
    EXPECT_DOUBLE_EQ(r.x1, x1);
    EXPECT_DOUBLE_EQ(r.y1, y1);
    EXPECT_DOUBLE_EQ(r.x2, x2);
    EXPECT_DOUBLE_EQ(r.y2, y2);
    EXPECT_EQ(r.color, color);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.mode, mode);
}

TEST_F(OverlayRecords, MarkerFlagsPointAwayFromTheRangeAndRestoreThePen)
{
    openWindow(0, target, 0, 8192, 1000000);
    setCount(0, 2, 1000, 5000);
    ClearAreaCsr(0);
    target.clearRecords();

    DrawAreaCsr(0, 2, 0, 1000);
    DrawAreaCsr(0, 2, 1, 2000); // count 0 there
    const auto l = lines();
    ASSERT_EQ(l.size(), 6u);
    const double d = static_cast<float>(8191 / 100.0); // 81.91 as a 32-bit float
    const double h = 100000, upper = 1000000 / 120.0, lower = 1000000 / 100.0;
    expectLine(l[0], 1000, 5000, 1000, 5000 + h, LightRed, 3, DrawMode::Xor);
    expectLine(l[1], 1000 - d, 5000 + h + upper, 1000, 5000 + h + upper, LightRed, 3, DrawMode::Xor);
    expectLine(l[2], 1000 - d, 5000 + h - lower, 1000 - d / 4, 5000 + h - lower, LightRed, 3, DrawMode::Xor);
    expectLine(l[4], 2000 + d, h + upper, 2000, h + upper, LightRed, 3, DrawMode::Xor);
    EXPECT_EQ(GetAreaCsrCh(0, 0), 1000);
    EXPECT_DOUBLE_EQ(DrawOverlays[0].AreaCsrY[0], 5000);
    EXPECT_EQ(target.drawMode(), DrawMode::Copy);
    EXPECT_EQ(target.drawWidth(), 1);

    target.clearRecords();
    DrawAreaCsr(0, 2, 0, 1000); // erase and draw again: the same lines twice
    const auto again = lines();
    ASSERT_EQ(again.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(again[i].toString(), again[i + 3].toString());
}

TEST_F(OverlayRecords, HitTestCoversEachMarkersChannelAndItsOuterSide)
{
    openWindow(0, target, 0, 8192, 1000000); // T = 81.91
    DrawAreaCsr(0, 0, 0, 1000);
    DrawAreaCsr(0, 0, 1, 2000);
    const struct {
        int16_t ch;
        int16_t hit;
    } cases[] = {{918, 0}, {919, 1}, {1000, 1}, {1001, 0}, {1999, 0}, {2000, 2}, {2081, 2}, {2082, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HitAreaCsr(0, c.ch), c.hit) << c.ch;

    ClearAreaCsr(0);
    DrawAreaCsr(0, 0, 0, 1000); // on again, with the end marker not drawn: nothing to grab near channel 0
    EXPECT_EQ(GetAreaCsrCh(0, 1), -1);
    EXPECT_EQ(HitAreaCsr(0, 0), 0);
    EXPECT_EQ(HitAreaCsr(0, 1000), 1);

    DrawOverlays[0].AreaCsrOn = BoolFalse; // switched off: no hit, whatever is stored
    EXPECT_EQ(HitAreaCsr(0, 1000), 0);
    EXPECT_EQ(HitAreaCsr(5, 1000), 0);
    EXPECT_EQ(GetAreaCsrCh(0, 2), -1);
}

class MockMarkerObserver : public RangeMarkerObserver {
public:
    MOCK_METHOD(void, RangeMarkerMoved, (int16_t K, int16_t Ch), (override));
};

TEST_F(OverlayRecords, MarkerMovesReachTheRegisteredObserverOnlyAboveChannelZero)
{
    openWindow(0, target, 0, 1024, 1200);
    ::testing::StrictMock<MockMarkerObserver> observer;
    DrawAreaCsr(0, 0, 1, 350); // nobody registered: nothing

    ObserveRangeMarkers(&observer);
    {
        ::testing::InSequence order;
        EXPECT_CALL(observer, RangeMarkerMoved(1, 350));
        EXPECT_CALL(observer, RangeMarkerMoved(0, 120));
    }
    DrawAreaCsr(0, 0, 1, 350);
    SetAreaCsrAtCsr(0, 0, 120);
    DrawAreaCsr(0, 0, 0, 0);  // channel 0 is not passed on
    RedrawWin(0);             // nor the redraw's -1
    ClearAreaCsr(0);          // nor switching off
    DrawAreaCsr(0, 0, 1, -5); // a negative channel does nothing

    // Another observer's end leaves this registration; its own end stops the reports.
    MockMarkerObserver other;
    StopObservingRangeMarkers(&other);
    EXPECT_CALL(observer, RangeMarkerMoved(1, 400));
    DrawAreaCsr(0, 0, 1, 400);
    StopObservingRangeMarkers(&observer);
    DrawAreaCsr(0, 0, 1, 410);
}

TEST_F(OverlayRecords, CrossCursorOnTheLogScaleIsATenthOfTheDecadesHigh)
{
    openWindow(0, target, 0, 1024, 1200);
    SetYRange(0, 1, 10000000); // 7 decades
    setCount(0, 0, 100, 1000);
    SetCsrType(0, 1); // redraws: the cursor at channel 0, on count 0
    const size_t from = target.records().size();
    DrawCsr(0, 0, 100);
    const auto l = linesSince(from);
    ASSERT_EQ(l.size(), 2u);
    expectLine(l[0], 0, 0, 0, 0.7, White, 2, DrawMode::Xor);
    expectLine(l[1], 100, 3, 100, 3.7, White, 2, DrawMode::Xor);
    EXPECT_EQ(target.drawWidth(), 1);
    EXPECT_EQ(target.drawMode(), DrawMode::Copy);

    // A count at a channel past the data is read as 0, not from outside the slot.
    DrawCsr(0, 0, 20000);
    EXPECT_DOUBLE_EQ(DrawOverlays[0].CsrCrossY, 0);
}

TEST_F(OverlayRecords, LevelLineUsesTheLogRuleAndThePrintersMapping)
{
    openWindow(0, target, 10, 500, 1200);
    SetYRange(0, 1, 10000000);
    target.clearRecords();
    DrawLevelLine(0, 1000);
    DrawLevelLine(0, 100); // erases at 3, draws at 2
    auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    expectLine(l[0], 10, 3, 509, 3, Yellow, 1, DrawMode::Xor);
    expectLine(l[1], 10, 3, 509, 3, Yellow, 1, DrawMode::Xor);
    expectLine(l[2], 10, 2, 509, 2, Yellow, 1, DrawMode::Xor);
    EXPECT_DOUBLE_EQ(DrawOverlays[0].LevelY, 100);

    // On paper, whose Y runs downward, the line at 0 is drawn where YMax - 0 lands: the same place as on screen.
    DrawOverlays[0].LevelY = 0;
    DrawOnPrinter = BoolTrue;
    target.clearRecords();
    DrawLevelLine(0, -1);
    l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_DOUBLE_EQ(l[0].y1, 7);
}

TEST_F(OverlayRecords, BandIsACopyModeBoxFromZeroToTheTopUnderTheGraphs)
{
    openWindow(0, target, 0, 1024, 1200);
    storePeak(0, 0, Green);
    target.setDrawMode(DrawMode::Xor); // whatever the target had is put back
    target.setDrawWidth(4);
    target.clearRecords();
    SetBand(0, 100, 50);
    const auto& r = target.records();
    const auto box =
        std::find_if(r.begin(), r.end(), [](const DrawRecord& x) { return x.op == DrawRecord::Op::Box; });
    ASSERT_NE(box, r.end());
    expectLine(*box, 100, 0, 150, 1200, Magenta, 2, DrawMode::Copy);
    const auto firstLine =
        std::find_if(r.begin(), r.end(), [](const DrawRecord& x) { return x.op == DrawRecord::Op::Line; });
    EXPECT_LT(box, firstLine); // under the graphs
    EXPECT_EQ(target.drawMode(), DrawMode::Xor);
    EXPECT_EQ(target.drawWidth(), 4);

    target.clearRecords();
    SetBand(0, -1, -1); // keeps both and redraws
    EXPECT_TRUE(std::any_of(target.records().begin(), target.records().end(),
                            [](const DrawRecord& x) { return x.op == DrawRecord::Op::Box; }));
}

} // namespace
