// The mouse machine of the graph windows against a fake window that answers its questions and writes down
// what it is told: the cursor and marker drags, the scroll direction, what the pointer hits, the band moved
// or resized in the expanded view, the region a left drag marks, and the double click.
#include "mainwin/GraphMouse.h"

#include "mainwin/CursorSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace mainwin;

// A window with a view of ViewStart..ViewStart+Span-1, an overview band and markers the test places. A cursor
// move out of the view scrolls it as the real window does when scrollsWithCursor is set.
class FakeWindow : public GraphMouseView {
public:
    bool expanded = false;
    int16_t active = 0;
    int16_t bandStart = 100;
    int16_t bandWidth = 200;
    int16_t markerWin = -1; // the window with a marker under markerCh
    int16_t markerCh = -1;
    int16_t marker = 0;     // 1 start, 2 end
    double viewStart = 1000;
    double viewSpan = 1000;
    bool scrollsWithCursor = false;
    std::vector<std::string> told;

    bool Expanded() const override { return expanded; }
    int16_t ActiveWin() const override { return active; }
    void OverviewBand(int16_t& Start, int16_t& Width) const override
    {
        Start = bandStart;
        Width = bandWidth;
    }
    int16_t MarkerAt(int16_t Win, int16_t Ch) const override { return Win == markerWin && Ch == markerCh ? marker : 0; }
    double ViewStart() const override { return viewStart; }
    double ViewSpan() const override { return viewSpan; }

    void MoveCursorTo(int16_t Ch) override
    {
        say("cursor " + std::to_string(Ch));
        if (scrollsWithCursor && Ch < viewStart)
            viewStart = Ch;
    }
    void SetMarker(int16_t Win, int16_t Which, int16_t Ch) override
    {
        say("marker " + std::to_string(Win) + " " + std::to_string(Which) + " " + std::to_string(Ch));
    }
    void TickAreaSet() override { say("area set"); }
    void ShowPointer(int16_t Win, int16_t Hit) override
    {
        say("pointer " + std::to_string(Win) + " " + std::to_string(Hit));
    }
    void RefreshPlots() override { say("refresh"); }
    void ActivateWin(int16_t Win) override { say("activate " + std::to_string(Win)); }
    void StartScrollTimer() override { say("timer on"); }
    void StopScrollTimer() override { say("timer off"); }
    void EraseRegionMark() override { say("erase region"); }
    void GrabBand() override { say("grab band"); }
    void DropBand(int16_t Ch) override { say("drop band " + std::to_string(Ch)); }
    void ResizeBand(int16_t FixL, int16_t FixR, int16_t Ch) override
    {
        say("resize band " + std::to_string(FixL) + " " + std::to_string(FixR) + " " + std::to_string(Ch));
    }
    void SettleCursor() override { say("settle"); }
    void ChooseRoiColor() override { say("roi colour"); }

    // Whether the window was told line, and forgets what it was told.
    bool toldAndClear(const std::string& line)
    {
        const bool found = std::find(told.begin(), told.end(), line) != told.end();
        told.clear();
        return found;
    }

private:
    void say(const std::string& line) { told.push_back(line); }
};

using Lines = std::vector<std::string>;

TEST(GraphMouseTest, ALeftMoveCarriesTheCursorOrTheGrabbedMarker)
{
    FakeWindow window;
    GraphMouse mouse;
    mouse.Move(window, 0, 1, 1500.4);
    EXPECT_EQ(window.told.front(), "cursor 1500");
    window.told.clear();
    mouse.Move(window, 0, 0, 1600);
    EXPECT_EQ(window.told, (Lines{"pointer 0 0"})) << "without a button only the pointer follows";

    // The end marker under the pointer is grabbed by the press and dragged by the moves.
    window.markerWin = 0;
    window.markerCh = 1700;
    window.marker = 2;
    mouse.Move(window, 0, 0, 1700);
    EXPECT_EQ(mouse.intHitMode(), HitEndMarker);
    mouse.Press(window, 0, 1, 0, 1700);
    EXPECT_EQ(mouse.intDragMarker(), 1);
    EXPECT_FALSE(window.toldAndClear("cursor 1700")) << "a grabbed marker leaves the cursor";
    mouse.Move(window, 0, 1, 1750);
    EXPECT_EQ(window.told.front(), "marker 0 1 1750");
    mouse.Release(window, 1, 1750);
    EXPECT_EQ(mouse.intDragMarker(), -1);
}

TEST(GraphMouseTest, ALeftDragOutsideTheViewSetsTheScrollDirection)
{
    struct Case {
        double x;
        int16_t dir;
        bool refreshed;
    };
    // View 1000..1999.
    const Case cases[] = {{999, 1, false}, {1000, 0, true}, {1999, 0, true}, {2000, -1, false}};
    for (const Case& c : cases) {
        FakeWindow window;
        GraphMouse mouse;
        mouse.Move(window, 0, 1, c.x);
        EXPECT_EQ(mouse.intScrollDir(), c.dir) << c.x;
        EXPECT_EQ(window.toldAndClear("refresh"), c.refreshed) << c.x;
    }
    // Without the left button the direction stays.
    FakeWindow window;
    GraphMouse mouse;
    mouse.Move(window, 0, 1, 500);
    mouse.Move(window, 0, 2, 1500);
    EXPECT_EQ(mouse.intScrollDir(), 1);
}

// The cursor move comes first: where it has already scrolled the view, nothing is left to scroll.
TEST(GraphMouseTest, TheScrollDirectionIsTakenAfterTheCursorMovedTheView)
{
    FakeWindow window;
    window.scrollsWithCursor = true;
    GraphMouse mouse;
    mouse.Move(window, 1, 1, 400);
    EXPECT_EQ(mouse.intScrollDir(), 0);
    EXPECT_EQ(window.told, (Lines{"cursor 400", "pointer 1 0", "refresh"}));
}

TEST(GraphMouseTest, ThePointerHitsTheBandOnlyOnTheOverviewAndMarkersOnlyElsewhere)
{
    struct Case {
        bool expanded;
        int16_t win;
        double x;
        int16_t hit;
    };
    // Band 100..300 (a tenth of the width is 20 channels); a start marker at channel 200 in both windows.
    const Case cases[] = {
        {true, 0, 200, HitBandMiddle}, {true, 0, 100, HitBandEdge}, {true, 0, 299, HitBandEdge},
        {true, 0, 600, HitNothing},    {true, 1, 200, HitStartMarker}, {false, 0, 200, HitStartMarker},
        {false, 0, 201, HitNothing},
    };
    for (const Case& c : cases) {
        FakeWindow window;
        window.expanded = c.expanded;
        window.markerWin = c.win;
        window.markerCh = 200;
        window.marker = 1;
        GraphMouse mouse;
        mouse.Move(window, c.win, 0, c.x);
        EXPECT_EQ(mouse.intHitMode(), c.hit) << c.expanded << " " << c.win << " " << c.x;
        EXPECT_TRUE(window.toldAndClear("pointer " + std::to_string(c.win) + " " + std::to_string(c.hit)));
    }
}

TEST(GraphMouseTest, TheBandIsMovedByItsMiddleAndResizedByAnEdge)
{
    FakeWindow window;
    window.expanded = true;
    GraphMouse mouse;
    mouse.Move(window, 0, 0, 200);
    mouse.Press(window, 0, 1, 0, 200);
    EXPECT_EQ(mouse.intBandAct(), BandMoving);
    EXPECT_TRUE(window.toldAndClear("grab band"));
    mouse.Move(window, 0, 1, 900);
    EXPECT_EQ(window.told.front(), "cursor 900");
    EXPECT_EQ(mouse.intHitMode(), HitNothing) << "a moving band is not hit again";
    window.told.clear();
    mouse.Release(window, 1, 900);
    EXPECT_EQ(window.told, (Lines{"timer off", "drop band 900", "settle"}));
    EXPECT_EQ(mouse.intBandAct(), BandIdle);
    EXPECT_EQ(mouse.intRegionSt(), -1) << "a band move marks no region";

    // The left edge grabbed: the right end (300) is held and the left one let go where the mouse is.
    window.told.clear();
    mouse.Move(window, 0, 0, 101);
    mouse.Press(window, 0, 1, 0, 101);
    EXPECT_EQ(mouse.intBandAct(), BandResizing);
    mouse.Move(window, 0, 1, 50);
    window.told.clear();
    mouse.Release(window, 1, 50);
    EXPECT_EQ(window.told, (Lines{"timer off", "resize band " + std::to_string(BandEndUnset) + " 300 50", "settle"}));
    EXPECT_EQ(mouse.intBandAct(), BandIdle);
}

TEST(GraphMouseTest, ALeftDragMarksARegionInEitherDirection)
{
    FakeWindow window;
    GraphMouse mouse;
    mouse.Press(window, 1, 1, 0, 1500);
    EXPECT_EQ(window.told, (Lines{"timer on", "activate 1", "cursor 1500"}));
    EXPECT_EQ(mouse.intRegionOn(), 1);
    mouse.Release(window, 1, 1200);
    EXPECT_EQ(mouse.intRegionOn(), 0);
    EXPECT_EQ(mouse.intRegionSt(), 1200);
    EXPECT_EQ(mouse.intRegionEd(), 1500);

    // The next press erases the finished region; a release left of channel 0 ends at channel 0.
    window.told.clear();
    mouse.Press(window, 0, 1, 0, 30);
    EXPECT_EQ(window.told.front(), "erase region");
    mouse.Release(window, 1, -5);
    EXPECT_EQ(mouse.intRegionSt(), 0);
    EXPECT_EQ(mouse.intRegionEd(), 30);
}

TEST(GraphMouseTest, CtrlWithAPressMarksARangeFromThePressedChannel)
{
    FakeWindow window;
    GraphMouse mouse;
    mouse.Press(window, 0, 1, ShiftCtrl, 1300);
    EXPECT_EQ(window.told, (Lines{"timer on", "area set", "marker 0 0 1300"}));
    EXPECT_EQ(mouse.intDragMarker(), 1);
    window.told.clear();
    mouse.Move(window, 0, 1, 1400);
    EXPECT_EQ(window.told.front(), "marker 0 1 1400");
}

// In the expanded view a left drag that is marking a region carries the overview's marker too.
TEST(GraphMouseTest, AnExpandedDragCarriesTheOverviewMarker)
{
    FakeWindow window;
    window.expanded = true;
    window.active = 1;
    GraphMouse mouse;
    mouse.Press(window, 1, 1, ShiftCtrl, 1300);
    window.told.clear();
    mouse.Move(window, 1, 1, 1450);
    EXPECT_EQ(window.told.back(), "marker 0 1 1450");
    window.told.clear();
    mouse.Move(window, 1, 1, 1450);
    EXPECT_NE(window.told.back(), "marker 0 1 1450") << "the same position again is no move";
}

TEST(GraphMouseTest, ADoubleClickErasesAFinishedRegionAndARightOneOpensTheRoiColours)
{
    FakeWindow window;
    GraphMouse mouse;
    mouse.Press(window, 0, 1, 0, 1100);
    window.told.clear();
    mouse.DoubleClick(window);
    EXPECT_TRUE(window.told.empty()) << "a region still being marked stays";
    mouse.Release(window, 1, 1200);
    window.told.clear();
    mouse.DoubleClick(window);
    EXPECT_EQ(window.told, (Lines{"erase region"}));

    window.told.clear();
    mouse.Press(window, 0, 2, 0, 1100);
    mouse.Release(window, 2, 1100);
    window.told.clear();
    mouse.DoubleClick(window);
    EXPECT_EQ(window.told, (Lines{"roi colour", "erase region"}));
}

TEST(GraphMouseTest, ResetForgetsTheRegionTheBandAndTheScrolling)
{
    FakeWindow window;
    window.expanded = true;
    GraphMouse mouse;
    mouse.Move(window, 0, 0, 200);
    mouse.Press(window, 0, 1, 0, 200);
    mouse.MarkRegion(5, 9);
    mouse.Reset();
    EXPECT_EQ(mouse.intRegionSt(), -1);
    EXPECT_EQ(mouse.intRegionEd(), -1);
    EXPECT_EQ(mouse.intRegionOn(), 0);
    EXPECT_EQ(mouse.intBandAct(), BandIdle);
    EXPECT_EQ(mouse.intHitMode(), HitNothing);
    EXPECT_EQ(mouse.intScrollDir(), 0);
}

} // namespace
