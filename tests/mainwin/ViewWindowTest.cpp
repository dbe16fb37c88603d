// The main window's layout and view modes driven through its controls: sizes in twips, the dragged border,
// the expanded view, line up and pile up, and the display toolbar and menu that reach them.
#include "MainWindowFixture.h"

#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/Twips.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/WindowStyle.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

namespace {

using namespace store;
using namespace testwin;
using platform::heightTwips;
using platform::leftTwips;
using platform::topTwips;
using platform::widthTwips;

class ViewWindowBase : public MainWindowTest {
protected:
    // The window shown with a client area of width x height twips.
    void showClient(int width, int height)
    {
        window->show();
        window->resize(platform::twipsToPixels(width),
                       platform::twipsToPixels(height) + window->ChromeHeight());
        QApplication::processEvents();
        const QWidget* client = window->centralWidget();
        ASSERT_EQ(widthTwips(client), width);
        ASSERT_EQ(heightTwips(client), height);
    }

    // A size in twips as the pixel grid shows it.
    static int onGrid(int twips) { return platform::pixelsToTwips(platform::twipsToPixels(twips)); }

    std::pair<int16_t, int16_t> shownRange(int16_t win) const { return {DrawWins[win].XStart, DrawWins[win].XEnd}; }
};

class LayoutWindowTest : public ViewWindowBase {};
class ExpandWindowTest : public ViewWindowBase {};
class ArrangementWindowTest : public ViewWindowBase {};

TEST_F(LayoutWindowTest, ResizingMovesTheGraphWindowsScaleStripsAndSpanControls)
{
    auto& w = startWith({"a.xbm"});
    const int dW = 1500, dH = 1200;
    showClient(mainwin::design::ClientWidth + dW, mainwin::design::ClientHeight + dH);

    EXPECT_EQ(leftTwips(w.windows().fraGraph[0]), 0);
    EXPECT_EQ(topTwips(w.windows().fraGraph[0]), 540);
    EXPECT_EQ(widthTwips(w.windows().fraGraph[0]), 13470 + dW);
    EXPECT_EQ(heightTwips(w.windows().fraGraph[0]), 5850 + dH);
    EXPECT_FALSE(w.windows().fraGraph[1]->isVisibleTo(&w));
    EXPECT_EQ(widthTwips(w.windows().picGraph[0]), onGrid(13470 + dW - 730));
    EXPECT_EQ(heightTwips(w.windows().picGraph[0]), 5850 + dH - 510);
    EXPECT_EQ(heightTwips(w.windows().picScaleY[0]), heightTwips(w.windows().picGraph[0]));
    EXPECT_EQ(topTwips(w.scales().fraSubScale), 540 + 5850 + dH);
    EXPECT_EQ(widthTwips(w.scales().fraSubScale), 13455 + dW);
    EXPECT_EQ(widthTwips(w.scales().hsbStartX), 10560 + dW);
    EXPECT_EQ(leftTwips(w.scales().cmdNarrower), 11295 + dW);
    EXPECT_EQ(leftTwips(w.scales().cboUnitX), 12690 + dW);
    EXPECT_EQ(leftTwips(w.scales().fraYScale), 13500 + dW);
    EXPECT_EQ(heightTwips(w.scales().hsbWidthY), 5685 + dH);
    EXPECT_EQ(topTwips(w.scales().fraButtons), topTwips(w.scales().fraSubScale) + 900 + 15) << "the rows below keep to the bottom";
    EXPECT_EQ(platform::tag(w.scales().cmdNarrower), "11295") << "designed left edges are kept in the tags";
    EXPECT_EQ(platform::tag(w.scales().hsbWidthY), "5685");

    // Too small: the last layout stays.
    showClient(5985, 6000);
    EXPECT_EQ(widthTwips(w.windows().fraGraph[0]), 13470 + dW);
    showClient(6000, 4005); // the smallest on the pixel grid
    EXPECT_EQ(widthTwips(w.windows().fraGraph[0]), 6000 - mainwin::design::ClientWidth + 13470);
    EXPECT_EQ(heightTwips(w.windows().fraGraph[0]), 4005 - mainwin::design::ClientHeight + 5850);
}

TEST_F(LayoutWindowTest, BothWindowsShareTheHeightAndTheDraggedBorderKeepsAFifth)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    showClient(mainwin::design::ClientWidth, mainwin::design::ClientHeight);
    w.modes().chkWinStyle->setValue(1);
    ASSERT_EQ(w.windows().chkFilePile[1]->value(), 1);
    EXPECT_EQ(heightTwips(w.windows().fraGraph[0]), 2925);
    EXPECT_EQ(heightTwips(w.windows().fraGraph[1]), 2925);
    EXPECT_EQ(topTwips(w.windows().fraGraph[1]), 540 + 2925);

    // Window 1 would get 90 % of the height: the split stops at a fifth for window 0.
    w.fraWinHeight_MouseDown();
    EXPECT_TRUE(w.windows().fraWinHeight[0]->isVisibleTo(&w));
    const double y = heightTwips(w.windows().fraGraph[1]) - 0.9 * 5850;
    w.fraWinHeight_MouseMove(y);
    EXPECT_EQ(w.windows().lngSplitH(), 5265);
    EXPECT_EQ(topTwips(w.windows().fraWinHeight[0]), topTwips(w.windows().fraGraph[1]) + static_cast<int>(y));
    w.fraWinHeight_MouseUp();
    EXPECT_FALSE(w.windows().fraWinHeight[0]->isVisibleTo(&w));
    EXPECT_DOUBLE_EQ(w.windows().splitRatio(), 0.2);
    EXPECT_EQ(heightTwips(w.windows().fraGraph[0]), 1170);
    EXPECT_EQ(heightTwips(w.windows().fraGraph[1]), 4680);

    // 5 %: 0.8.
    w.fraWinHeight_MouseDown();
    w.fraWinHeight_MouseMove(heightTwips(w.windows().fraGraph[1]) - 0.05 * 5850);
    w.fraWinHeight_MouseUp();
    EXPECT_DOUBLE_EQ(w.windows().splitRatio(), 0.8);
    EXPECT_EQ(heightTwips(w.windows().fraGraph[0]), 4680);
}

TEST_F(LayoutWindowTest, ASizeThatComesOutNegativeIsSkippedAndTheRestApplied)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    showClient(mainwin::design::ClientWidth, mainwin::design::ClientHeight);
    w.modes().chkWinStyle->setValue(1);
    const int pictureHeight = heightTwips(w.windows().picGraph[0]);
    w.windows().SetSplitRatio(0.2);
    showClient(6000, 4005); // window 0 gets 1140 - 912 = 228 twips, less than its selector row
    EXPECT_EQ(heightTwips(w.windows().fraGraph[0]), onGrid(228));
    EXPECT_EQ(heightTwips(w.windows().picGraph[0]), pictureHeight) << "a negative height is skipped";
    EXPECT_EQ(widthTwips(w.windows().picGraph[0]), onGrid(5655 - 730)) << "the rest is still applied";
    EXPECT_EQ(heightTwips(w.windows().fraGraph[1]), onGrid(912));
}

TEST_F(LayoutWindowTest, HidingWindowZeroGivesWindowOneItsPlaceAndMakesItActive)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    showClient(mainwin::design::ClientWidth, mainwin::design::ClientHeight);
    w.modes().chkWinStyle->setValue(1);
    w.windows().chkFilePile[0]->setValue(0);
    EXPECT_FALSE(w.windows().fraGraph[0]->isVisibleTo(&w));
    EXPECT_EQ(topTwips(w.windows().fraGraph[1]), 540);
    EXPECT_EQ(heightTwips(w.windows().fraGraph[1]), 5850);
    EXPECT_EQ(w.intWinNo(), 1);
    EXPECT_FALSE(w.windows().chkFilePile[1]->isEnabled()) << "the other window cannot be hidden as well";
}

TEST_F(ExpandWindowTest, EnteringShowsTheOverviewWithABandAndWindowOneAroundTheCursor)
{
    const struct {
        const char* file;
        double cursor;
        double viewStart;
        int bar;
        int16_t bandStart;
    } cases[] = {{"low.xbm", 100, 0, 1000, 1}, {"high.xbm", 4000, 3096, 4096, 3097}};
    for (const auto& c : cases) {
        window.reset();
        SetUp();
        auto& w = startWith({c.file});
        w.scales().imnSpanCh->setValue(1000);
        w.cursor().inumCursorCh->setValue(c.cursor);
        w.modes().ckbExpand->setValue(1);

        EXPECT_EQ(WinStyle, WinStyleExpanded);
        EXPECT_EQ(WinStyleOld, WinStyleLineUp);
        EXPECT_DOUBLE_EQ(w.windows().splitRatio(), 0.3);
        EXPECT_EQ(w.scales().blnSyncBoth(), BoolFalse);
        EXPECT_EQ(w.windows().chkFilePile[1]->value(), 1);
        EXPECT_EQ(MirrorWin, 1);
        EXPECT_EQ(shownRange(0), (std::pair<int16_t, int16_t>{0, 4095})) << "the whole spectrum of slot 0";
        EXPECT_EQ(w.scales().viewStart(), c.viewStart) << c.cursor;
        EXPECT_EQ(w.scales().viewSpan(), 1000);
        EXPECT_EQ(w.scales().hsbStartX->value(), c.bar) << c.cursor;
        EXPECT_EQ(band(), (std::pair<int16_t, int16_t>{c.bandStart, 1000})) << "one channel right of the view";
        EXPECT_EQ(DrawWins[1].XStart, c.viewStart);
        EXPECT_EQ(w.intWinNo(), 1);
        EXPECT_FALSE(w.modes().chkWinStyle->isEnabled());
        EXPECT_FALSE(w.modes().mnuWinType[0]->isEnabled());
        EXPECT_FALSE(w.modes().mnuWinType[1]->isEnabled());
        EXPECT_FALSE(w.windows().chkFilePile[1]->isEnabled());
    }
}

TEST_F(ExpandWindowTest, ScrollingMovesWindowOneAndTheBandOnly)
{
    auto& w = startWith({"a.xbm"});
    w.scales().imnSpanCh->setValue(1000);
    w.modes().ckbExpand->setValue(1);
    ASSERT_EQ(w.scales().ckbVtAuto->value(), 1) << "span commands keep the automatic scale";
    w.scales().hsbStartX->setValue(3000);
    EXPECT_EQ(w.scales().viewStart(), 2000);
    EXPECT_EQ(shownRange(1), (std::pair<int16_t, int16_t>{2000, 2999}));
    EXPECT_EQ(shownRange(0), (std::pair<int16_t, int16_t>{0, 4095}));
    EXPECT_EQ(band(), (std::pair<int16_t, int16_t>{2000, 1000})) << "a scroll puts the band at the view";
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 0) << "a moved view leaves the automatic scale";

    w.cmdWider_Click();
    EXPECT_EQ(w.scales().viewSpan(), 500);
    EXPECT_EQ(band().second, 500);
    EXPECT_EQ(band().first, w.scales().hsbStartX->value() - 500 + 1);
}

TEST_F(ExpandWindowTest, LeavingReturnsToWindowZeroAloneOverTheWholeRange)
{
    auto& w = startWith({"a.xbm"});
    w.scales().imnSpanCh->setValue(1000);
    w.modes().ckbExpand->setValue(1);
    w.modes().ckbExpand->setValue(0);
    EXPECT_EQ(WinStyle, WinStyleLineUp);
    EXPECT_EQ(WinStyleOld, WinStyleExpanded);
    EXPECT_DOUBLE_EQ(w.windows().splitRatio(), 0.5);
    EXPECT_EQ(w.scales().blnSyncBoth(), BoolTrue);
    EXPECT_EQ(w.windows().chkFilePile[1]->value(), 0);
    EXPECT_EQ(MirrorWin, 0);
    EXPECT_EQ(band().second, 0);
    EXPECT_EQ(w.intWinNo(), 0);
    EXPECT_EQ(w.scales().viewStart(), 0);
    EXPECT_EQ(w.scales().viewSpan(), 4096);
    EXPECT_EQ(w.scales().imnSpanCh->value(), 4096);
    EXPECT_EQ(w.scales().inumScaleX->value(), 4096);
    EXPECT_EQ(shownRange(0), (std::pair<int16_t, int16_t>{0, 4095}));
    EXPECT_TRUE(w.modes().chkWinStyle->isEnabled());
    EXPECT_TRUE(w.modes().mnuWinType[1]->isEnabled());
}

// The overview is the active graph's whole spectrum from channel 0, whatever data slot 0 holds and wherever
// the cursor stands, so that it holds window 1's range.
TEST_F(ExpandWindowTest, TheOverviewSpansTheActiveGraphAndHoldsWindowOnesRange)
{
    SpectrumSpec wide;
    wide.channels = 8192;
    const QStringList files = qpaths({writeSpectrum("a.xbm"), writeSpectrum("wide.xbm", wide)});
    const struct {
        int16_t active;
        double cursor;
        std::pair<int16_t, int16_t> overview, zoomed;
    } cases[] = {
        {1, 6005, {0, 8191}, {5505, 6504}},
        {1, 300, {0, 8191}, {0, 999}},
        {0, 3000, {0, 4095}, {2500, 3499}},
    };
    for (const auto& c : cases) {
        window.reset();
        SetUp();
        auto& w = start();
        open(files);
        ASSERT_EQ(mainwin::MaxChNum, 8192);
        w.show();
        w.selectors().cboGrphSel[0]->setListIndex(c.active);
        w.cursor().inumCursorCh->setValue(c.cursor);
        clickBox(w.modes().ckbExpand);
        ASSERT_TRUE(w.Expanded());
        EXPECT_EQ(shownRange(0), c.overview) << c.cursor;
        EXPECT_EQ(shownRange(1), c.zoomed) << c.cursor;
        EXPECT_GE(band().first, c.overview.first);
        EXPECT_LE(band().first + band().second - 1, c.overview.second + 1) << "the band lies in the overview";
    }
}

TEST_F(ExpandWindowTest, TheToolbarRunsTheSwitchOnceAndNotWhileItIsDisabled)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    QAction* expand = w.modes().tlbrDisplay->button("Expand");
    ASSERT_NE(expand, nullptr);
    expand->trigger();
    EXPECT_EQ(w.modes().ckbExpand->value(), 1);
    EXPECT_EQ(WinStyle, WinStyleExpanded);
    EXPECT_EQ(WinStyleOld, WinStyleLineUp) << "the switch ran once";
    EXPECT_TRUE(w.modes().tlbrDisplay->buttonPressed("Expand"));
    expand->trigger();
    EXPECT_EQ(w.modes().ckbExpand->value(), 0);
    EXPECT_EQ(WinStyleOld, WinStyleExpanded);
    EXPECT_FALSE(w.modes().tlbrDisplay->buttonPressed("Expand"));

    w.modes().chkWinStyle->setValue(1); // pile up disables the switch
    ASSERT_FALSE(w.modes().ckbExpand->isEnabled());
    expand->trigger();
    w.modes().mnuExpandOn->trigger();
    EXPECT_EQ(w.modes().ckbExpand->value(), 0);
    EXPECT_EQ(WinStyle, WinStylePileUp);
    EXPECT_FALSE(w.modes().tlbrDisplay->buttonPressed("Expand"));
    w.modes().tlbrDisplay->button("NaxManualFit")->trigger(); // matches no command
    EXPECT_EQ(WinStyle, WinStylePileUp);
}

TEST_F(ExpandWindowTest, TheMenuItemsSwitchAndCarryTheMark)
{
    auto& w = startWith({"a.xbm"});
    EXPECT_TRUE(w.modes().mnuExpandOff->isChecked());
    EXPECT_FALSE(w.modes().mnuExpandOn->isChecked());
    w.modes().mnuExpandOn->trigger();
    EXPECT_EQ(w.modes().ckbExpand->value(), 1);
    EXPECT_TRUE(w.modes().mnuExpandOn->isChecked());
    EXPECT_FALSE(w.modes().mnuExpandOff->isChecked());
    w.modes().mnuExpandOff->trigger();
    EXPECT_EQ(w.modes().ckbExpand->value(), 0);
    EXPECT_FALSE(w.modes().mnuExpandOn->isChecked());
    EXPECT_TRUE(w.modes().mnuExpandOff->isChecked());
}

TEST_F(ArrangementWindowTest, PileUpShowsTheFirstListedGraphAfterEntryZeroInWindowOne)
{
    auto& w = startWith({"a.xbm", "b.xbm", "c.xbm"});
    EXPECT_TRUE(w.modes().mnuWinType[0]->isChecked());
    w.modes().mnuWinType[1]->trigger();
    EXPECT_EQ(w.modes().chkWinStyle->value(), 1);
    EXPECT_EQ(WinStyle, WinStylePileUp);
    EXPECT_EQ(WinStyleOld, WinStyleLineUp);
    EXPECT_FALSE(w.modes().mnuWinType[0]->isChecked());
    EXPECT_TRUE(w.modes().mnuWinType[1]->isChecked());
    EXPECT_EQ(w.selectors().cboGrphSel[1]->listIndex(), 1);
    EXPECT_EQ(GrpList[1].WinNo, 1);
    EXPECT_EQ(GrpList[2].WinNo, 0);
    EXPECT_EQ(w.windows().chkFilePile[1]->value(), 1);
    EXPECT_FALSE(w.modes().ckbExpand->isEnabled());
    EXPECT_EQ(w.intWinNo(), 0);

    w.modes().mnuWinType[0]->trigger();
    EXPECT_EQ(WinStyle, WinStyleLineUp);
    EXPECT_EQ(WinStyleOld, WinStylePileUp);
    EXPECT_EQ(w.windows().chkFilePile[1]->value(), 0);
    EXPECT_TRUE(w.modes().ckbExpand->isEnabled());
    EXPECT_TRUE(w.modes().mnuExpandOn->isEnabled());
    EXPECT_EQ(GrpList[1].WinNo, 1) << "graphs stay in window 1 while it is hidden";
    EXPECT_EQ(w.intWinNo(), 0);

    w.modes().mnuWinType[0]->trigger(); // already lined up: nothing runs
    EXPECT_EQ(WinStyleOld, WinStylePileUp);
}

TEST_F(ArrangementWindowTest, PileUpWithOneGraphLeavesWindowOnesSelection)
{
    auto& w = startWith({"a.xbm"});
    const int before = w.selectors().cboGrphSel[1]->listIndex();
    w.modes().chkWinStyle->setValue(1);
    EXPECT_EQ(w.selectors().cboGrphSel[1]->listIndex(), before);
    EXPECT_EQ(GrpList[0].WinNo, 0);
    EXPECT_EQ(w.intWinNo(), 0);
}

TEST_F(ArrangementWindowTest, TheDrawModeItemsSetBothWindowsStyle)
{
    auto& w = startWith({"a.xbm"});
    EXPECT_TRUE(w.modes().mnuLine->isChecked());
    const std::pair<QAction*, int16_t> cases[] = {{w.modes().mnuPaint, DrawBar}, {w.modes().mnuDot, DrawDot}, {w.modes().mnuLine, DrawLine}};
    for (const auto& [item, mode] : cases) {
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(int(w.modes().mnuDot->isChecked()) + w.modes().mnuLine->isChecked() + w.modes().mnuPaint->isChecked(), 1);
        EXPECT_EQ(DrawWins[0].GrpDrawMode, mode);
        EXPECT_EQ(DrawWins[1].GrpDrawMode, mode);
    }
}

TEST_F(ArrangementWindowTest, SetAreaFullMarksTheWholeRangeOfTheActiveWindow)
{
    auto& w = startWith({"a.xbm"});
    w.SetAreaFull();
    EXPECT_EQ(GetAreaCsrCh(0, 0), 0);
    EXPECT_EQ(GetAreaCsrCh(0, 1), mainwin::MaxChNum);
}

TEST_F(ArrangementWindowTest, AClickOnThePeakMemoHidesIt)
{
    auto& w = startWith({"a.xbm"});
    for (int16_t i = 0; i < 2; ++i) {
        w.windows().fraMemo[i]->setVisible(true);
        w.fraMemo_Click(i);
        EXPECT_FALSE(w.windows().fraMemo[i]->isVisibleTo(&w));
    }
}

} // namespace
