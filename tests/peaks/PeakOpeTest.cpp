#include "PeakTableFixture.h"

#include "ExpressFixtures.h"

#include "peaks/PeakOpe.h"
#include "store/DrawSpectMarks.h"
#include "store/PeakShape.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

using peaktest::PeakWindowColour;
using store::PkRec;
using store::PkTable;
using ::testing::_;

namespace {

QStringList BoxTexts(const ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const auto& box : dialogs.boxes())
        texts << box.text;
    return texts;
}

class PeakOpe : public peaktest::PeakTableFixture {
protected:
    void SetUp() override
    {
        PeakTableFixture::SetUp();
        ListGraph(0, 0);
        ListGraph(1, 3); // graph 1 lives in slot 3: the tables are looked up through the list
    }

    static std::vector<double> Centres(int16_t slot)
    {
        std::vector<double> c;
        for (int i = 0; i < PkTable[slot].PkCount; ++i)
            c.push_back(PkTable[slot].PkRec[static_cast<size_t>(i)].PosCh);
        return c;
    }
};

TEST_F(PeakOpe, InsertKeepsCentreOrderAndPutsEqualCentresAfter)
{
    PkRec a = Peak(50, 3, 45, 55);
    PkRec b = Peak(20, 3, 15, 25);
    PkRec c = Peak(80, 3, 75, 85);
    PkRec twin = Peak(50, 9, 41, 59);
    EXPECT_EQ(peaks::PkInsert(0, 1, a), 0);
    EXPECT_EQ(peaks::PkInsert(0, 1, b), 0);
    EXPECT_EQ(peaks::PkInsert(0, 1, c), 2);
    EXPECT_EQ(peaks::PkInsert(0, 1, twin), 2);
    EXPECT_THAT(Centres(3), ::testing::ElementsAre(20, 50, 50, 80));
    EXPECT_EQ(PkTable[3].PkRec[1].HalfWidth, 3);
    EXPECT_EQ(PkTable[3].PkRec[2].HalfWidth, 9);
    EXPECT_EQ(PkTable[0].PkCount, 0);
}

TEST_F(PeakOpe, InsertRefusals)
{
    std::vector<PkRec> full;
    for (int i = 1; i <= store::MaxPeaks; ++i)
        full.push_back(Peak(i * 10.0, 2, 0, 0));
    struct Case {
        const char* name;
        int16_t win;
        int16_t grp;
        double posCh;
        bool fillTable;
        int16_t expected;
    };
    const Case cases[] = {
        {"full table", 0, 1, 205, true, -1},
        {"centre exactly 0", 0, 1, 0.0, false, -1},
        {"centre minus 0", 0, 1, -0.0, false, -1},
        {"negative window", -1, 1, 20, false, -1},
        {"no drawing window", 3, 1, 20, false, -1},
        {"no graph entry", 0, 10, 20, false, -1},
        {"centre 0.25", 0, 1, 0.25, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.fillTable)
            SetTable(3, full);
        const std::vector<double> before = Centres(3);
        PkRec r = Peak(c.posCh, 2, 10, 40);
        EXPECT_EQ(peaks::PkInsert(c.win, c.grp, r), c.expected) << c.name;
        if (c.expected < 0) {
            EXPECT_EQ(Centres(3), before) << c.name;
            EXPECT_EQ(Colours(0, 3, 50), Painted(50, 0, -1, 0)) << c.name;
        } else {
            EXPECT_EQ(PkTable[3].PkCount, 1) << c.name;
        }
    }
    // A listed entry whose slot is out of range is refused too.
    store::GrpList[2].DataNo = 14;
    PkRec r = Peak(20, 2, 10, 40);
    EXPECT_EQ(peaks::PkInsert(0, 2, r), -1);
}

TEST_F(PeakOpe, InsertColoursTheWindowInAscendingOrder)
{
    PkRec reversed = Peak(20, 3, 30, 10);
    ASSERT_EQ(peaks::PkInsert(1, 1, reversed), 0);
    EXPECT_EQ(reversed.StartCh, 10); // the caller's record is put in order too
    EXPECT_EQ(reversed.EndCh, 30);
    EXPECT_EQ(PkTable[3].PkRec[0].StartCh, 10);
    EXPECT_EQ(PkTable[3].PkRec[0].EndCh, 30);
    EXPECT_EQ(Colours(1, 3, 60), Painted(60, 10, 30, PeakWindowColour));
    EXPECT_EQ(Colours(0, 3, 60), Painted(60, 0, -1, 0));

    PkRec single = Peak(40, 1, 40, 40);
    ASSERT_EQ(peaks::PkInsert(1, 1, single), 1);
    EXPECT_EQ(Colours(1, 3, 60), Painted(60, 10, 30, PeakWindowColour)); // a one-channel window stays bare
}

TEST_F(PeakOpe, DeleteClearsTheColourAndMovesLaterPeaksDown)
{
    PkRec a = Peak(20, 3, 10, 30);
    PkRec b = Peak(50, 3, 45, 55);
    PkRec c = Peak(80, 3, 75, 85);
    peaks::PkInsert(0, 1, a);
    peaks::PkInsert(0, 1, b);
    peaks::PkInsert(0, 1, c);
    PkTable[3].PkRec[1].StartCh = 55; // a window reversed after the insertion
    PkTable[3].PkRec[1].EndCh = 45;

    peaks::PkDelete(0, 1, 1);
    EXPECT_THAT(Centres(3), ::testing::ElementsAre(20, 80));
    EXPECT_EQ(PkTable[3].PkRec[2].PosCh, 80); // the old last record stays behind the count
    std::vector<int32_t> expected = Painted(90, 10, 30, PeakWindowColour);
    for (int ch = 75; ch <= 85; ++ch)
        expected[static_cast<size_t>(ch)] = PeakWindowColour;
    EXPECT_EQ(Colours(0, 3, 90), expected);

    for (const int16_t n : {int16_t{-1}, int16_t{2}}) {
        peaks::PkDelete(0, 1, n);
        EXPECT_EQ(PkTable[3].PkCount, 2) << n;
    }
}

TEST_F(PeakOpe, CutRejectedRemovesExactlyTheRejectedPeaksFromFirstOn)
{
    const int16_t F = store::BoolFalse;
    const int16_t T = store::BoolTrue;
    const int16_t N = peaks::FitNoRange;
    struct Case {
        const char* name;
        int16_t first;
        std::vector<int16_t> fitOk;
        std::vector<double> kept;
        std::vector<int16_t> deleted; // in the order Deleted saw them
    };
    const Case cases[] = {
        {"two rejected in a row and the last", 0, {T, F, F, T, F}, {10, 40}, {4, 2, 1}},
        {"flags before First are not looked at", 2, {F, F, T, F, T}, {10, 20, 30, 50}, {3}},
        {"flags shorter than the table", 0, {T, F}, {10, 30, 40, 50}, {1}},
        {"all accepted", 0, {T, T, T, T, T}, {10, 20, 30, 40, 50}, {}},
        {"not refitted peaks stay", 0, {N, F, N, T, N}, {10, 30, 40, 50}, {1}},
        {"only not refitted", 0, {N, N, N, N, N}, {10, 20, 30, 40, 50}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTable(3, {Peak(10, 2, 8, 12), Peak(20, 2, 18, 22), Peak(30, 2, 28, 32), Peak(40, 2, 38, 42),
                     Peak(50, 2, 48, 52)});
        ScriptedDialogs dialogs;
        std::vector<int16_t> deleted;
        const int removed = peaks::PkCutRejected(0, 1, c.first, c.fitOk, [&](int16_t n) { deleted.push_back(n); });
        EXPECT_EQ(Centres(3), c.kept);
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(removed, static_cast<int>(c.deleted.size()));
        QStringList lines;
        if (!c.deleted.empty())
            lines << QString::number(c.deleted.size()) + " Peaks Cuted";
        const auto notRefitted = std::count(c.fitOk.begin() + c.first, c.fitOk.end(), N);
        if (notRefitted > 0)
            lines << QString::number(notRefitted) + " peaks not refitted: no fit range";
        if (lines.isEmpty()) {
            EXPECT_TRUE(dialogs.boxes().empty());
        } else {
            ASSERT_EQ(dialogs.boxes().size(), 1u);
            EXPECT_EQ(dialogs.boxes().at(0).text, lines.join('\n'));
        }
    }
}

// Given the table from before the fit, the cut asks first. No puts each rejected peak back as it was and
// deletes none; the peaks that fitted keep their new values. Yes deletes the rejected ones.
TEST_F(PeakOpe, CutRejectedAsksAndNoPutsTheRejectedPeaksBack)
{
    const int16_t F = store::BoolFalse;
    const int16_t T = store::BoolTrue;
    const int16_t N = peaks::FitNoRange;
    const std::vector<int16_t> fitOk{T, F, N, F, T};
    SetTable(3, {Peak(10, 2, 8, 12), Peak(20, 2, 18, 22), Peak(30, 2, 28, 32), Peak(40, 2, 38, 42),
                 Peak(50, 2, 48, 52)});
    const store::PkBlock before = PkTable[3];
    // What the fit left: every fitted record changed (rejected ones too), the FitNoRange one untouched.
    const auto refit = [] {
        for (const int n : {0, 1, 3, 4}) {
            PkRec& rec = PkTable[3].PkRec[static_cast<size_t>(n)];
            rec.PosCh += 0.5;
            rec.HalfWidth = 7;
            rec.FitEngine = 1;
            rec.Area = 99;
        }
    };
    const auto same = [](const PkRec& a, const PkRec& b) {
        return std::tie(a.FitValid, a.FuncType, a.Height, a.GaussFrac, a.HalfWidth, a.PosCh, a.BgConst, a.BgSlope,
                        a.StartCh, a.EndCh, a.Area, a.FitEngine)
               == std::tie(b.FitValid, b.FuncType, b.Height, b.GaussFrac, b.HalfWidth, b.PosCh, b.BgConst,
                           b.BgSlope, b.StartCh, b.EndCh, b.Area, b.FitEngine);
    };
    refit();
    const store::PkBlock fitted = PkTable[3];
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::MsgAnswer::No);
        EXPECT_EQ(peaks::PkCutRejected(0, 1, 0, fitOk, {}, &before), 0);
        ASSERT_EQ(dialogs.boxes().size(), 2u);
        EXPECT_EQ(dialogs.boxes()[0].text, "2 peaks could not be refitted: delete them?");
        EXPECT_EQ(dialogs.boxes()[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(dialogs.boxes()[1].text, "1 peaks not refitted: no fit range");
        ASSERT_EQ(PkTable[3].PkCount, 5);
        for (const size_t n : {size_t{1}, size_t{3}})
            EXPECT_TRUE(same(PkTable[3].PkRec[n], before.PkRec[n])) << n;
        for (const size_t n : {size_t{0}, size_t{2}, size_t{4}})
            EXPECT_TRUE(same(PkTable[3].PkRec[n], fitted.PkRec[n])) << n;
    }
    {
        PkTable[3] = before;
        refit();
        ScriptedDialogs dialogs;
        dialogs.answer(platform::MsgAnswer::Yes);
        std::vector<int16_t> deleted;
        EXPECT_EQ(peaks::PkCutRejected(0, 1, 0, fitOk, [&](int16_t n) { deleted.push_back(n); }, &before), 2);
        EXPECT_EQ(deleted, (std::vector<int16_t>{3, 1}));
        EXPECT_EQ(Centres(3), (std::vector<double>{10.5, 30, 50.5}));
        EXPECT_EQ(BoxTexts(dialogs), (QStringList{"2 peaks could not be refitted: delete them?",
                                                  "2 Peaks Cuted\n1 peaks not refitted: no fit range"}));
    }
    {
        // Nothing rejected: nothing to ask.
        ScriptedDialogs dialogs;
        EXPECT_EQ(peaks::PkCutRejected(0, 1, 0, std::vector<int16_t>{T, T, N}, {}, &before), 0);
        EXPECT_EQ(BoxTexts(dialogs), QStringList{"1 peaks not refitted: no fit range"});
    }
}

TEST_F(PeakOpe, ClearAllEmptiesTheGivenSlotAndDeletesTheMarks)
{
    SetTable(0, {Peak(20, 3, 10, 30)});
    SetTable(3, {Peak(40, 3, 30, 50), Peak(60, 3, 55, 65)});
    PkRec colouredPeak = Peak(70, 3, 65, 75);
    peaks::PkInsert(0, 1, colouredPeak);
    store::InsertPkMark(0, 40);
    store::InsertPkMark(0, 60);
    pic0.clearRecords();

    peaks::PkClearAll(0, 3); // a data slot, not a graph number
    EXPECT_EQ(PkTable[3].PkCount, 0);
    EXPECT_EQ(PkTable[3].PkRec[0].PosCh, 40); // records are not erased
    EXPECT_EQ(PkTable[0].PkCount, 1);
    EXPECT_EQ(store::WinLists[0].PkMarkCount, 0);
    EXPECT_FALSE(pic0.records().empty()); // window 0 was redrawn
    EXPECT_EQ(store::DrawWins[0].Slot[3].ChColor[70], PeakWindowColour); // colours stay

    peaks::PkClearAll(0, 14);
    EXPECT_EQ(PkTable[0].PkCount, 1);
}

TEST_F(PeakOpe, FindAndCountAtWindowEdges)
{
    SetTable(3, {Peak(100, 5, 90, 110), Peak(103, 5, 95, 115), Peak(200, 2.5, 195, 205)});
    struct FindCase {
        int16_t ch;
        int16_t expected;
    };
    for (const FindCase c : {FindCase{95, -1}, {96, 0}, {100, 0}, {102, 0}, {105, 1}, {107, 1}, {108, -1},
                             {197, -1}, {198, 2}, {202, 2}, {203, -1}})
        EXPECT_EQ(peaks::PkFindAt(3, c.ch), c.expected) << c.ch;
    EXPECT_EQ(peaks::PkFindAt(0, 100), -1);
    EXPECT_EQ(peaks::PkFindAt(14, 100), -1);

    struct CountCase {
        int16_t from;
        int16_t to;
        int16_t count;
        int16_t first;
    };
    const CountCase cases[] = {
        {100, 100, 1, 0}, {101, 103, 1, 1}, {100, 200, 3, 0}, {104, 199, 0, -1}, {200, 100, 0, -1}, {0, 8191, 3, 0},
    };
    for (const CountCase& c : cases) {
        int16_t first = 77;
        EXPECT_EQ(peaks::PkCountIn(3, c.from, c.to, first), c.count) << c.from << ".." << c.to;
        EXPECT_EQ(first, c.first) << c.from << ".." << c.to;
    }
    int16_t first = 77;
    EXPECT_EQ(peaks::PkCountIn(0, 0, 8191, first), 0);
    EXPECT_EQ(first, -1);
}

TEST_F(PeakOpe, JumpMovesTheCursorByRoundedCentres)
{
    SetTable(3, {Peak(10.5, 2, 5, 15), Peak(11.5, 2, 6, 16), Peak(30, 2, 25, 35)});
    struct Jump {
        int16_t ch;
        int16_t dir;
        int16_t to; // -1: the cursor stays
        double value;
    };
    const Jump cases[] = {
        {0, 1, 10, 10.5},  // 10.5 rounds to channel 10
        {10, 1, 12, 11.5}, // on a peak: one further; 11.5 rounds to 12
        {11, 1, 12, 11.5},
        {12, 0, 10, 10.5},
        {20, 0, 12, 11.5},
        {30, 1, -1, 0}, // on the last peak
        {31, 1, -1, 0},
        {10, 0, -1, 0}, // on the first peak
        {5, 0, -1, 0},
    };
    for (const Jump& c : cases) {
        std::vector<int16_t> moved;
        std::vector<double> values;
        ON_CALL(form, CsrX_Change(_)).WillByDefault([&moved](int16_t ch) { moved.push_back(ch); });
        ON_CALL(form, SetValue_inumCursorCh(_)).WillByDefault([&values](double v) { values.push_back(v); });
        peaks::PkJump(3, c.ch, c.dir);
        if (c.to < 0) {
            EXPECT_TRUE(moved.empty() && values.empty()) << c.ch << " dir " << c.dir;
        } else {
            EXPECT_THAT(moved, ::testing::ElementsAre(c.to)) << c.ch << " dir " << c.dir;
            EXPECT_THAT(values, ::testing::ElementsAre(c.value)) << c.ch << " dir " << c.dir;
        }
    }
}

TEST_F(PeakOpe, AreaSumsTheProfileOverTheWholeSpectrum)
{
    store::GrpSpect[3].ChCount = 8192;
    PkRec gauss = Peak(4000, 2, 3998, 4002, 10);
    PkRec lorentz = Peak(4000, 2, 3998, 4002, 10);
    lorentz.GaussFrac = 0;
    PkRec flat = Peak(4000, 0, 3998, 4002, 10);
    SetTable(3, {gauss, lorentz, flat});
    for (int16_t n = 0; n < 3; ++n)
        peaks::PkCalcArea(3, n);
    EXPECT_NEAR(PkTable[3].PkRec[0].Area, 10 * 2 * std::sqrt(std::numbers::pi / std::numbers::ln2), 1e-9);
    // A Lorentz peak loses its far tails (about 2*h*w^2/4096) beyond the spectrum's ends.
    EXPECT_NEAR(PkTable[3].PkRec[1].Area, std::numbers::pi * 10 * 2 - 2 * 10 * 4 / 4096.0, 1e-3);
    EXPECT_EQ(PkTable[3].PkRec[2].Area, 0); // a zero half width has no area

    PkTable[3].PkRec[3].Area = 5;
    peaks::PkCalcArea(3, 3); // not a peak
    EXPECT_EQ(PkTable[3].PkRec[3].Area, 5);
}

// Skipping the channels where a peak is exactly 0 must not change a bit of its area: each peak's area equals
// the plain sum of its profile over every channel.
TEST_F(PeakOpe, AreaEqualsTheSumOverEveryChannelBitForBit)
{
    store::GrpSpect[3].ChCount = 8192;
    // Centre, half width, height and Gauss fraction; beyond the ends only a far tail reaches the spectrum.
    const struct {
        double pos, halfWidth, height, gaussFrac;
    } cases[]{{4000, 5, 1000, 1},   {3, 6, 2500, 1},   {8190.4, 7, 800, 1}, {-50, 4, 900, 1},  {8230, 4, 900, 1}, {-90, 4, 900, 1}, {8282, 4, 900, 1},
              {4000, 0.3, 50, 1},   {4000, 900, 20, 1}, {100, 5, -300, 1},  {4000, 5, 1000, 0.7}, {4000, 1e300, 5, 1}};
    for (const auto& c : cases) {
        PkRec r = Peak(c.pos, c.halfWidth, 0, 10, c.height);
        r.GaussFrac = c.gaussFrac;
        SetTable(3, {r});
        peaks::PkCalcArea(3, 0);
        const std::array<double, 5> coef{0, c.gaussFrac * c.height, c.pos, c.halfWidth, (1 - c.gaussFrac) * c.height};
        double sum = 0;
        int16_t err = 0;
        for (int x = 0; x < 8192; ++x)
            sum += store::MixFunc(x, coef, 4, err);
        EXPECT_EQ(PkTable[3].PkRec[0].Area, sum) << "centre " << c.pos << ", half width " << c.halfWidth;
    }
}

TEST_F(PeakOpe, SplitOverlapEndsTheFirstWindowAtTheLowestCount)
{
    std::vector<int32_t> counts(60, 100);
    for (int ch = 19; ch <= 35; ++ch)
        counts[static_cast<size_t>(ch)] = 50 + 3 * std::abs(ch - 27); // lowest at 27
    SetCounts(3, counts);
    PkRec a = Peak(20, 4, 10, 30);
    PkRec b = Peak(35, 4, 25, 45);
    peaks::PkInsert(0, 1, a);
    peaks::PkInsert(0, 1, b);

    peaks::PkSplitOverlap(0, 1, 0, 1);
    EXPECT_EQ(PkTable[3].PkRec[0].StartCh, 10);
    EXPECT_EQ(PkTable[3].PkRec[0].EndCh, 27);
    EXPECT_EQ(PkTable[3].PkRec[1].StartCh, 28);
    EXPECT_EQ(PkTable[3].PkRec[1].EndCh, 45);
    EXPECT_EQ(PkTable[3].PkRec[0].PosCh, 20);
    EXPECT_EQ(Colours(0, 3, 59), Painted(59, 0, -1, 0)); // colours are cleared and not painted again
}

TEST_F(PeakOpe, SplitOverlapCases)
{
    struct Case {
        const char* name;
        std::vector<int32_t> counts;
        PkRec first;
        PkRec second;
        int16_t firstEnd;
        int16_t secondStart;
    };
    const std::vector<int32_t> flat(60, 100);
    const Case cases[] = {
        // No count below the second centre's: the first window loses one channel.
        {"flat counts", flat, Peak(20, 4, 10, 30), Peak(35, 4, 25, 45), 29, 30},
        {"touching windows", flat, Peak(20, 4, 10, 30), Peak(35, 4, 30, 45), 30, 30},
        // A first centre at channel 0: the scan starts at channel 1 and never reads before channel 0.
        {"centre at channel 0", {50, 40, 30, 10, 20, 40, 60, 80}, Peak(0.2, 2, 0, 8), Peak(6, 2, 4, 12), 3, 4},
        // Centres in reverse order: an empty scan, the same rule as flat counts.
        {"reversed centres", flat, Peak(35, 4, 10, 30), Peak(20, 4, 25, 45), 29, 30},
        // A reversed window is put in order by the colour clearing before the test.
        {"reversed first window", flat, Peak(20, 4, 30, 10), Peak(35, 4, 25, 45), 29, 30},
    };
    for (const Case& c : cases) {
        SetUp();
        SetCounts(3, c.counts);
        SetTable(3, {c.first, c.second});
        peaks::PkSplitOverlap(0, 1, 0, 5); // a last index beyond the table stops at its end
        EXPECT_EQ(PkTable[3].PkRec[0].EndCh, c.firstEnd) << c.name;
        EXPECT_EQ(PkTable[3].PkRec[1].StartCh, c.secondStart) << c.name;
    }

    SetUp();
    SetTable(3, {Peak(20, 4, 10, 30), Peak(35, 4, 25, 45)});
    peaks::PkSplitOverlap(-1, 1, 0, 1);
    EXPECT_EQ(PkTable[3].PkRec[0].EndCh, 30);
}

// F1 in slot 3: Gauss 900 at 80.3 (half width 3.1), Lorentz 400 at 150.6 (4.2), Gauss 600 at 170.2 (3.5),
// on 30 + 0.05 * ch.
class PeakFitOne : public PeakOpe {
protected:
    void SetUp() override
    {
        PeakOpe::SetUp();
        SetCounts(3, express_fixtures::F1());
        store::GrpSpect[3].ChCount = 256;
    }

    int16_t Fit(PkRec start, int16_t type, int16_t nCoef)
    {
        start.Area = 123;
        SetTable(3, {Peak(10, 2, 5, 15), start});
        fitOk = {5, 5};
        peaks::PkFitOne(3, 1, type, nCoef, fitOk);
        return fitOk[1];
    }

    const PkRec& Stored() const { return PkTable[3].PkRec[1]; }

    std::vector<int16_t> fitOk;
};

TEST_F(PeakFitOne, AcceptsGoodFits)
{
    struct Case {
        const char* name;
        PkRec start;
        int16_t type;
        int16_t nCoef;
        double centre;
        double halfWidth;
        double height;
        double gaussFrac;
    };
    const Case cases[] = {
        {"gauss", Peak(80, 3, 70, 90, 900), peaks::FuncGauss, 5, 80.3, 3.1, 900, 1},
        {"lorentz", Peak(150, 4, 138, 162, 430), peaks::FuncLorentz, 5, 150.6, 4.2, 400, 0},
        {"mix of the gauss peak", Peak(80, 3, 70, 90, 900), peaks::FuncMix, 5, 80.3, 3.1, 900, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fit(c.start, c.type, c.nCoef), store::BoolTrue) << c.name;
        EXPECT_EQ(fitOk[0], 5) << c.name;
        EXPECT_EQ(Stored().FitValid, store::BoolTrue) << c.name;
        EXPECT_EQ(Stored().FitEngine, 1) << c.name;
        EXPECT_EQ(Stored().FuncType, c.type) << c.name;
        EXPECT_NEAR(Stored().PosCh, c.centre, 0.05) << c.name;
        EXPECT_NEAR(Stored().HalfWidth, c.halfWidth, 0.15) << c.name;
        EXPECT_NEAR(Stored().Height, c.height, 0.05 * c.height) << c.name;
        EXPECT_NEAR(Stored().GaussFrac, c.gaussFrac, 0.01) << c.name; // a Mix fit keeps a trace of Lorentz
        EXPECT_GT(Stored().BgConst, 0) << c.name;
        EXPECT_EQ(Stored().StartCh, c.start.StartCh) << c.name;
        EXPECT_EQ(Stored().EndCh, c.start.EndCh) << c.name;
        EXPECT_EQ(Stored().Area, 123) << c.name;
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PeakFitOne, RefusesFailedAndImplausibleFits)
{
    struct Case {
        const char* name;
        PkRec start;
        int16_t type;
    };
    const Case cases[] = {
        // No model: status 4.
        {"function type 0", Peak(80, 3, 70, 90, 900), 0},
        // A start height far below the peak: the fitted height is above three times the start.
        {"height beyond three times the start", Peak(80, 3, 70, 90, 200), peaks::FuncGauss},
        // The start height equals the window's first count: the fitter chooses its own start, never accepted.
        {"no start height", Peak(80, 3, 70, 90, 35), peaks::FuncGauss},
        // A Mix start keeps a height but no position or width when the height equals the first count.
        {"mix without start height", Peak(80, 3, 70, 90, 35), peaks::FuncMix},
    };
    for (const Case& c : cases) { // the record holds the fit's values all the same
        EXPECT_EQ(Fit(c.start, c.type, 4), store::BoolFalse) << c.name;
        EXPECT_EQ(Stored().FitValid, store::BoolTrue) << c.name;
        EXPECT_EQ(Stored().FitEngine, 1) << c.name;
        EXPECT_EQ(Stored().FuncType, c.type) << c.name;
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// A window that cannot hold a fit leaves the peak as it was, flagged apart from the rejected ones. The
// multi-peak fitter stores its peaks with the window 0..0.
TEST_F(PeakFitOne, LeavesAPeakWhoseWindowHoldsNoFit)
{
    const struct {
        const char* name;
        PkRec start;
        int16_t nCoef;
    } cases[] = {
        {"the multi-peak fitter's window of channel 0", Peak(80, 3, 0, 0, 900), 4},
        {"fewer channels than coefficients", Peak(80, 3, 78, 82, 900), 6},
        {"centre left of the window", Peak(80, 3, 81, 100, 900), 4},
        {"centre right of the window", Peak(80, 3, 60, 79, 900), 4},
        {"window reversed by an earlier split", Peak(80, 3, 90, 70, 900), 4},
        {"window past the channels", Peak(80, 3, 8000, 8200, 900), 4},
        {"more channels than the fitter takes", Peak(80, 3, 0, 500, 900), 4},
    };
    for (const auto& c : cases) {
        PkRec start = c.start;
        start.FitValid = store::BoolTrue;
        start.FitEngine = 0;
        start.Area = 123;
        SetTable(3, {Peak(10, 2, 5, 15), start});
        fitOk = {5, 5};
        peaks::PkFitOne(3, 1, peaks::FuncGauss, c.nCoef, fitOk);
        EXPECT_EQ(fitOk[1], peaks::FitNoRange) << c.name;
        EXPECT_EQ(fitOk[0], 5) << c.name;
        const PkRec& kept = Stored();
        EXPECT_EQ(kept.PosCh, 80) << c.name;
        EXPECT_EQ(kept.Height, 900) << c.name;
        EXPECT_EQ(kept.HalfWidth, 3) << c.name;
        EXPECT_EQ(kept.FitEngine, 0) << c.name;
        EXPECT_EQ(kept.Area, 123) << c.name;
        EXPECT_EQ(kept.StartCh, c.start.StartCh) << c.name;
    }
    // The edges of the window hold a fit: a centre on either edge, as many channels as coefficients.
    EXPECT_NE(Fit(Peak(80, 3, 80, 100, 900), peaks::FuncGauss, 4), peaks::FitNoRange);
    EXPECT_NE(Fit(Peak(80, 3, 60, 80, 900), peaks::FuncGauss, 4), peaks::FitNoRange);
    EXPECT_NE(Fit(Peak(80, 3, 79, 82, 900), peaks::FuncGauss, 4), peaks::FitNoRange);
    EXPECT_NE(Fit(Peak(80, 3, 0, 499, 900), peaks::FuncGauss, 4), peaks::FitNoRange);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// A window of only about three half-widths around a noisy peak (channels 87..113 of a Gauss of height 350
// and half-width 7 at 100.3 on 100 counts, Poisson noise): the fit runs off to a flat shape, its height
// plausible and its half-width some 10^7 channels. A width wider than the window is no peak.
TEST_F(PeakFitOne, RefusesAWidthBeyondItsWindow)
{
    std::vector<int32_t> counts(256, 100);
    const std::vector<int32_t> window{128, 120, 159, 160, 195, 228, 274, 299, 285, 386, 436, 428, 463, 456,
                                      454, 423, 400, 373, 341, 352, 295, 231, 215, 185, 180, 149, 137};
    std::copy(window.begin(), window.end(), counts.begin() + 87);
    SetCounts(3, counts);
    store::GrpSpect[3].ChCount = 256;
    EXPECT_EQ(Fit(Peak(100, 2.8, 89, 111, 450), peaks::FuncGauss, 4), store::BoolFalse);
    EXPECT_GT(Stored().HalfWidth, 111 - 89 + 1); // stored all the same, as every judged fit is
}

TEST_F(PeakFitOne, ImplausibleHeightIsStoredWithItsFit)
{
    EXPECT_EQ(Fit(Peak(80, 3, 70, 90, 200), peaks::FuncGauss, 4), store::BoolFalse);
    EXPECT_NEAR(Stored().Height, 900, 50);
    EXPECT_NEAR(Stored().PosCh, 80.3, 0.1);
}

TEST_F(PeakFitOne, BadFunctionTypeChangesNothing)
{
    const PkRec start = Peak(80, 3, 70, 90, 900);
    EXPECT_EQ(Fit(start, 4, 4), 5);
    EXPECT_EQ(Stored().FitValid, 0);
    EXPECT_EQ(Stored().Height, 900);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Bad Function Type!");
    EXPECT_EQ(dialogs.boxes()[0].buttons, platform::MsgButtons::OkOnly);

    // Not a peak, or no room for its verdict: nothing happens.
    std::vector<int16_t> one{5};
    EXPECT_EQ(peaks::PkFitOne(3, 2, 1, 4, fitOk), 0);
    EXPECT_EQ(peaks::PkFitOne(3, 1, 1, 4, one), 0);
    EXPECT_EQ(one[0], 5);
    EXPECT_EQ(Stored().FitValid, 0);
}

class PeakFitSpec : public PeakOpe {
protected:
    static PkRec Fitted(double posCh, double halfWidth, double height, double gaussFrac)
    {
        PkRec r = Peak(posCh, halfWidth, 0, 0, height);
        r.FitValid = store::BoolTrue;
        r.GaussFrac = gaussFrac;
        return r;
    }
    static int32_t Rounded(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
};

TEST_F(PeakFitSpec, SumsTheValidProfilesIntoTheCounts)
{
    using express_fixtures::GaussPeak;
    using express_fixtures::LorentzPeak;
    store::GrpSpect[3].ChCount = 300;
    PkRec notFitted = Fitted(100, 3, 500, 1);
    notFitted.FitValid = 0;
    PkRec noShape = Fitted(120, 3, 500, 1);
    noShape.FuncType = 0;
    SetTable(3, {Fitted(60.4, 3, 900, 1), Fitted(150.6, 4.2, 400, 0), Fitted(200, 5, 300, 0.25), notFitted,
                 noShape, Fitted(250, 0, 500, 1), Fitted(260, -2, 500, 1)});
    store::GrpSpect[5].ChCount = 40;
    store::GrpSpect[5].Count.fill(7);

    peaks::PkMakeFitSpec(3, 5, -1);
    EXPECT_EQ(store::GrpSpect[5].ChCount, 300);
    for (int x = 0; x < 300; ++x) {
        const int32_t expected = Rounded(GaussPeak(x, 900, 60.4, 3)) + Rounded(LorentzPeak(x, 400, 150.6, 4.2)) +
                                 Rounded(GaussPeak(x, 75, 200, 5) + LorentzPeak(x, 225, 200, 5));
        ASSERT_EQ(store::GrpSpect[5].Count[static_cast<size_t>(x)], expected) << x;
    }
    EXPECT_EQ(store::GrpSpect[5].Count[300], 7); // past the channel count nothing is written
}

TEST_F(PeakFitSpec, EdgeCases)
{
    // No valid peak: the destination is all zero over the source's channel count.
    store::GrpSpect[3].ChCount = 100;
    SetTable(3, {Peak(50, 3, 40, 60)});
    store::GrpSpect[5].Count.fill(9);
    peaks::PkMakeFitSpec(3, 5, -1);
    EXPECT_EQ(store::GrpSpect[5].ChCount, 100);
    EXPECT_EQ(std::count(store::GrpSpect[5].Count.begin(), store::GrpSpect[5].Count.begin() + 100, 0), 100);

    // One peak added to what the destination holds; a value of 2E7 adds 10,000,000.
    SetTable(3, {Fitted(50, 3, 2.0e7, 1)});
    store::GrpSpect[5].ChCount = 80;
    store::GrpSpect[5].Count.fill(0);
    store::GrpSpect[5].Count[50] = 4;
    store::GrpSpect[5].Count[49] = std::numeric_limits<int32_t>::max() - 5;
    peaks::PkMakeFitSpec(3, 5, 0);
    EXPECT_EQ(store::GrpSpect[5].ChCount, 80);
    EXPECT_EQ(store::GrpSpect[5].Count[50], 10000004);
    EXPECT_EQ(store::GrpSpect[5].Count[49], std::numeric_limits<int32_t>::max()); // saturates

    // Not a peak, or a slot out of range: nothing.
    const auto before = store::GrpSpect[5].Count;
    peaks::PkMakeFitSpec(3, 5, 1);
    peaks::PkMakeFitSpec(3, 14, -1);
    peaks::PkMakeFitSpec(-2, 5, -1);
    EXPECT_EQ(store::GrpSpect[5].Count, before);
}

} // namespace
