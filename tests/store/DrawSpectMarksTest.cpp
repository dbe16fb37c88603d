// Peak marks, texts, symbols and channel colours: the lists they live in (always the data window's) and
// what they draw on a recording target, on screen and while printing.
#include "DrawSpectAnnotationFixture.h"
#include "DrawTestSupport.h"

#include "platform/RecordingTarget.h"
#include "store/DrawSpectMarks.h"
#include "support/ScriptedDialogs.h"

#include <algorithm>

using namespace store;
using platform::DrawRecord;
using platform::RecordingTarget;
using platform::Rgb;
using platform::rgb;

namespace {

using drawtest::Black;
using drawtest::Yellow;
constexpr Rgb Blue = rgb(0, 0, 255);
constexpr Rgb Cyan = rgb(0, 255, 255);

std::vector<int16_t> marks(int16_t win)
{
    const DrawLists& lists = WinLists[win];
    return {lists.PkMarkCh.begin(), lists.PkMarkCh.begin() + lists.PkMarkCount};
}

// Window 0 on a recording target, channels 100..1099, Y 0..3000.
class Annotations : public DrawSpectAnnotationTest {
protected:
    Annotations()
    {
        openWindow(0, target, 100, 1000, 3000);
        target.clearRecords();
    }

    std::vector<DrawRecord> recordsOf(DrawRecord::Op op) const { return drawtest::OfOp(target, op); }
    bool redrawn() const { return !recordsOf(DrawRecord::Op::Cls).empty(); }
    double th() const { return std::abs(target.textHeight(QStringLiteral("A"))); }

    RecordingTarget target{QSize(1000, 600)};
};

// ---- Peak-mark list ----

TEST_F(Annotations, InsertedMarksGoAfterEqualChannelsAndTheListIsNeverResorted)
{
    const struct {
        int16_t ch;
        std::optional<int16_t> index;
        std::vector<int16_t> after;
    } steps[] = {
        {100, 0, {100}},
        {300, 1, {100, 300}},
        {200, 1, {100, 200, 300}},
        {300, 3, {100, 200, 300, 300}},
        {50, 0, {50, 100, 200, 300, 300}},
        {8192, std::nullopt, {50, 100, 200, 300, 300}},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(InsertPkMark(0, s.ch), s.index) << s.ch;
        EXPECT_EQ(marks(0), s.after) << s.ch;
    }

    SetPkMark(0, 1, 400); // out of order, as a fit can leave it
    EXPECT_EQ(InsertPkMark(0, 350), 1); // before the first listed mark above it
    EXPECT_EQ(marks(0), (std::vector<int16_t>{50, 350, 400, 200, 300, 300}));

    SetPkMark(0, 6, 700); // the entry just past the list: written, not listed
    EXPECT_EQ(WinLists[0].PkMarkCh[6], 700);
    SetPkMark(0, 8, 700); // beyond that: nothing
    SetPkMark(0, 0, 8192);
    EXPECT_EQ(marks(0).size(), 6u);
    EXPECT_EQ(WinLists[0].PkMarkCh[8], -1);
    EXPECT_EQ(WinLists[0].PkMarkCh[0], 50);
    EXPECT_FALSE(redrawn());
}

TEST_F(Annotations, AFullMarkListRefusesAnotherMark)
{
    DrawLists& lists = WinLists[0];
    for (int i = 0; i < 8192; ++i)
        lists.PkMarkCh[i] = static_cast<int16_t>(i);
    lists.PkMarkCount = 8192;
    EXPECT_EQ(InsertPkMark(0, 10), std::nullopt);
    EXPECT_EQ(lists.PkMarkCount, 8192);
    EXPECT_EQ(lists.PkMarkCh[8191], 8191);
    EXPECT_EQ(lists.PkMarkCh[10], 10);
    EXPECT_EQ(lists.PkMarkCh[11], 11);
}

TEST_F(Annotations, DeletingMarksShiftsTheRestAndRedrawsOnlyWhenAsked)
{
    InsertPkMark(0, 100);
    InsertPkMark(0, 200);
    DeletePkMark(0, 0, BoolFalse);
    EXPECT_EQ(marks(0), std::vector<int16_t>{200});
    EXPECT_FALSE(redrawn());

    DeletePkMark(0, 1, BoolTrue); // not a mark of the list
    DeletePkMark(0, -2, BoolTrue);
    EXPECT_EQ(marks(0), std::vector<int16_t>{200});
    EXPECT_FALSE(redrawn());

    InsertPkMark(0, 300);
    DeletePkMark(0, -1, BoolTrue);
    EXPECT_TRUE(marks(0).empty());
    EXPECT_EQ(WinLists[0].PkMarkCh[0], -1);
    EXPECT_EQ(WinLists[0].PkMarkCh[8191], -1);
    EXPECT_TRUE(redrawn());

    WinLists[0].PkMarkCh[8192] = 77;
    InsertPkMark(0, 5);
    ClearPkMarks(0);
    EXPECT_EQ(WinLists[0].PkMarkCount, 0);
    EXPECT_EQ(WinLists[0].PkMarkCh[8192], 77); // never touched
}

TEST_F(Annotations, PeakMarksAreYellowTicksHangingFromTheTopBlackWhilePrinting)
{
    InsertPkMark(0, 150);
    InsertPkMark(0, 400);
    SetPkMark(0, 0, -1); // a negative mark is not drawn
    target.setDrawWidth(3);
    DrawPkMarks(0);
    auto lines = recordsOf(DrawRecord::Op::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].toString(), QStringLiteral("Line (400,2900)-(400,3000) color=FFFF00 width=1 solid copy"));
    EXPECT_EQ(target.drawWidth(), 3);

    DrawPrinting = BoolTrue;
    target.clearRecords();
    DrawPkMarks(0);
    lines = recordsOf(DrawRecord::Op::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, Black);
}

TEST_F(Annotations, TheMirrorShowsAndChangesTheListsOfItsDataSource)
{
    RecordingTarget mirror(QSize(500, 300));
    CopyGraphWin(1, mirror, 0);
    SetYRange(1, 0, 6000); // its own axes
    mirror.clearRecords();

    InsertPkMark(1, 250);
    AddSymbol(1, 0, 500, "Fe", Blue, 9, BoolFalse);
    EXPECT_EQ(marks(0), std::vector<int16_t>{250});
    EXPECT_EQ(WinLists[0].SymCount, 1);
    EXPECT_EQ(WinLists[1].SymCount, 0);

    DrawPkMarks(1); // from window 0's top level: 3000 - 100 .. 3000
    ASSERT_EQ(mirror.records().size(), 1u);
    EXPECT_DOUBLE_EQ(mirror.records()[0].y1, 2900);
    EXPECT_DOUBLE_EQ(mirror.records()[0].y2, 3000);

    ClearSymbols(1);
    EXPECT_EQ(WinLists[0].SymCount, 0);
}

// ---- Texts ----

TEST_F(Annotations, TextsStandAtTheirLevelOrHangFromTheTopAndOnlyInsideTheWindow)
{
    target.setForeColor(Cyan);
    target.setFontSize(11);
    const double topLevel = 3000 - th() / 4; // measured in the font the target has
    AddText(0, 500, 200, "ROI 1  ", Blue, 12, BoolFalse);
    AddText(0, -1, 300, "top", Blue, 9, BoolFalse);
    AddText(0, 500, 50, "left of the window", Blue, 9, BoolFalse);
    AddText(0, 3000, 400, "at the top level", Blue, 9, BoolFalse);
    AddText(0, 700, 1099, "0123456789012345678901234567890123456789", Yellow, 8, BoolTrue);
    const auto texts = recordsOf(DrawRecord::Op::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "ROI 1");
    EXPECT_DOUBLE_EQ(texts[0].x1, 200);
    EXPECT_DOUBLE_EQ(texts[0].y1, 500);
    EXPECT_EQ(texts[0].color, Blue);
    EXPECT_EQ(texts[0].fontSize, 12);
    EXPECT_DOUBLE_EQ(texts[1].y1, topLevel);
    EXPECT_EQ(texts[2].text, "01234567890123456789012345678901"); // cut to 32 characters
    EXPECT_EQ(texts[2].fontSize, 8);
    EXPECT_EQ(target.foreColor(), Cyan);
    EXPECT_EQ(target.fontSize(), 11);
}

TEST_F(Annotations, TextsOnTheLogScaleAndOnPaper)
{
    SetYRange(0, 1, 10000); // 4 decades
    AddText(0, 1000, 200, "three", Blue, 9, BoolFalse);
    AddText(0, 0, 200, "zero", Blue, 9, BoolFalse);
    RedrawWin(0);
    ASSERT_EQ(recordsOf(DrawRecord::Op::Text).size(), 2u) << "the screen's picture cuts what hangs below its edge";

    // On paper a text hanging below the bottom edge (its top at level 0) would stand on the X scale.
    DrawPrinting = BoolTrue;
    DrawOnPrinter = BoolTrue;
    target.clearRecords();
    RedrawWinPrn(0);
    const auto texts = recordsOf(DrawRecord::Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "three");
    EXPECT_DOUBLE_EQ(texts[0].y1, 4 - 3.0); // mirrored: YMax - y
    EXPECT_EQ(texts[0].color, Black);
}

// ---- Symbols ----

TEST_F(Annotations, SymbolsAreTicksOnTheCurveWithTheirLabelCentredAbove)
{
    setCount(0, 3, 500, 1200);
    setCount(0, 3, 100, 40);
    setCount(0, 3, 900, 2950); // too close to the top for a tick
    AddSymbol(0, 3, 500, "Cu Ka", Blue, 10, BoolFalse);
    AddSymbol(0, 3, 100, "edge", Blue, 10, BoolFalse); // at XStart: label, no tick
    AddSymbol(0, 3, 900, "high", Blue, 10, BoolFalse);
    target.setFontSize(9);
    const double textHeight = th();
    RedrawSymbols(0);

    const auto ticks = recordsOf(DrawRecord::Op::Line);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].toString(), QStringLiteral("Line (500,1200)-(500,1300) color=0000FF width=1 solid copy"));

    const auto labels = recordsOf(DrawRecord::Op::Text);
    ASSERT_EQ(labels.size(), 2u); // "high" would stand above the top
    target.setFontSize(10);
    EXPECT_EQ(labels[0].text, "Cu Ka");
    EXPECT_DOUBLE_EQ(labels[0].x1, 500 - target.textWidth("Cu Ka") / 2);
    EXPECT_DOUBLE_EQ(labels[0].y1, 1200 + 100 + textHeight);
    EXPECT_EQ(labels[1].text, "edge");
    EXPECT_FALSE(redrawn());
}

TEST_F(Annotations, SymbolsOnTheLogScaleStandOnTheDecadeOrOnTheCountItself)
{
    SetYRange(0, 1, 1000000); // 6 decades, ticks 0.2 high
    setCount(0, 0, 200, 1000);
    setCount(0, 0, 300, 0);
    setCount(0, 0, 400, -5);
    AddSymbol(0, 0, 200, "a", Blue, 9, BoolFalse);
    AddSymbol(0, 0, 300, "b", Blue, 9, BoolFalse);
    AddSymbol(0, 0, 400, "c", Blue, 9, BoolTrue);
    const auto ticks = recordsOf(DrawRecord::Op::Line);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_DOUBLE_EQ(ticks[0].y1, 3);
    EXPECT_DOUBLE_EQ(ticks[0].y2, 3.2);
    EXPECT_DOUBLE_EQ(ticks[1].y1, 0);
    EXPECT_DOUBLE_EQ(ticks[2].y1, -5);
}

// ---- Channel colours ----

TEST_F(Annotations, ChannelColoursTakeEitherOrderButNeedTwoDistinctChannels)
{
    auto& colors = DrawWins[0].Slot[4].ChColor;
    int16_t a = 200, b = 100;
    SetChColor(0, 4, a, b, Blue);
    EXPECT_EQ(a, 100); // exchanged in the caller's variables
    EXPECT_EQ(b, 200);
    EXPECT_EQ(colors[99], 0);
    EXPECT_EQ(colors[100], Blue);
    EXPECT_EQ(colors[200], Blue);
    EXPECT_EQ(colors[201], 0);

    const struct {
        int16_t ch1, ch2, grp;
    } nothing[] = {{150, 150, 4}, {-1, 300, 4}, {300, -1, 4}, {300, 400, 14}, {300, 400, -1}};
    for (const auto& c : nothing) {
        int16_t c1 = c.ch1, c2 = c.ch2;
        SetChColor(0, c.grp, c1, c2, Yellow);
    }
    EXPECT_EQ(std::count(colors.begin(), colors.end(), Yellow), 0);
    int16_t c1 = 500, c2 = 300;
    SetChColor(0, 14, c1, c2, Yellow); // the exchange happens before the slot is checked
    EXPECT_EQ(c1, 300);

    int16_t from = 8000, to = 20000; // never past channel 8192
    SetChColor(0, 4, from, to, Yellow);
    EXPECT_EQ(colors[8192], Yellow);

    int16_t x = 150, y = 120;
    ClearChColor(0, 4, x, y);
    EXPECT_EQ(colors[119], Blue);
    EXPECT_EQ(colors[120], 0);
    EXPECT_EQ(colors[150], 0);
    EXPECT_EQ(colors[151], Blue);

    ClearChColorAll(0, 4);
    EXPECT_EQ(std::count(colors.begin(), colors.begin() + 8192, 0), 8192);
    EXPECT_EQ(colors[8192], Yellow); // channel 8192 keeps its colour
    EXPECT_FALSE(redrawn());
}

// ---- Full lists (the message window) ----

using AnnotationsWindow = Annotations;

TEST_F(AnnotationsWindow, FullTextAndSymbolListsAreReportedAndStoreNothing)
{
    ScriptedDialogs dialogs;
    for (int i = 0; i < 100; ++i)
        AddText(0, 100, 200, "t", Blue, 9, BoolFalse);
    AddText(0, 100, 200, "one too many", Blue, 9, BoolTrue);
    EXPECT_EQ(WinLists[0].TextCount, 100);
    EXPECT_TRUE(recordsOf(DrawRecord::Op::Text).empty());
    ClearTexts(0);
    AddText(0, 100, 200, "again", Blue, 9, BoolFalse);
    EXPECT_EQ(WinLists[0].TextCount, 1);

    WinLists[0].SymCount = MaxSymbols;
    AddSymbol(0, 0, 200, "s", Blue, 9, BoolFalse);
    EXPECT_EQ(WinLists[0].SymCount, MaxSymbols);
    EXPECT_EQ(WinLists[0].SymTbl[MaxSymbols].Ch, 0);

    ASSERT_EQ(dialogs.dialogs().size(), 2u);
    EXPECT_EQ(dialogs.dialogs()[0].caption, "グラフ表示");
    EXPECT_TRUE(dialogs.dialogs()[0].texts.contains("テキスト登録数オーバー"));
    EXPECT_TRUE(dialogs.dialogs()[1].texts.contains("シンボル登録数オーバー"));
}

} // namespace
