// Automatic peak search: the fixtures F1, F2 and F5, the sensitivity scale, the window clamps, the limit of
// 100 peaks and the fallback record.
#include "peaks/CalWaveSprit.h"

#include "ExpressFixtures.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using express_fixtures::GaussPeak;
using express_fixtures::Spectrum;

struct SearchResult {
    int count = -1;
    std::vector<store::PkRec> pk = std::vector<store::PkRec>(store::MaxPeaks);
    std::vector<std::string> shown;
};

SearchResult Search(const std::vector<int32_t>& counts, int start, int n, int peakThreshold, int16_t funcType = 1)
{
    SearchResult r;
    r.count = peaks::SearchPeaks(counts, static_cast<int16_t>(start), static_cast<int16_t>(n),
                                 static_cast<int16_t>(peakThreshold), funcType, r.pk,
                                 [&r](const std::string& text) { r.shown.push_back(text); });
    return r;
}

struct Window {
    double pos;
    double halfWidth;
    int startCh;
    int endCh;
};

void ExpectWindows(const SearchResult& r, const std::vector<Window>& expected, const char* name)
{
    ASSERT_EQ(r.count, static_cast<int>(expected.size())) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.pk[i].PosCh, expected[i].pos) << name << " peak " << i;
        EXPECT_EQ(r.pk[i].HalfWidth, expected[i].halfWidth) << name << " peak " << i;
        EXPECT_EQ(r.pk[i].StartCh, expected[i].startCh) << name << " peak " << i;
        EXPECT_EQ(r.pk[i].EndCh, expected[i].endCh) << name << " peak " << i;
    }
}

// The fixtures against independently computed counts: a wrong rounding would shift every expectation below.
TEST(CalWaveSpritSearch, FixturesHoldTheirCounts)
{
    const auto slice = [](const std::vector<int32_t>& c, int from, int to) {
        return std::vector<int32_t>(c.begin() + from, c.begin() + to + 1);
    };
    const auto sum = [](const std::vector<int32_t>& c) { return std::accumulate(c.begin(), c.end(), int64_t{0}); };
    const std::vector<int32_t> f1 = express_fixtures::F1();
    EXPECT_EQ(sum(f1), 24882);
    EXPECT_EQ(slice(f1, 70, 90), (std::vector<int32_t>{35, 36, 41, 54, 86, 154, 272, 445, 650, 832, 930, 904, 766,
                                                        568, 371, 219, 122, 71, 49, 40, 37}));
    EXPECT_EQ(f1[150], 430); // 429.50000006 before rounding
    EXPECT_EQ(sum(express_fixtures::F2(1)), 85080);
    EXPECT_EQ(sum(express_fixtures::F2(30)), 1752036);
    EXPECT_EQ(slice(express_fixtures::F2(1), 40, 50),
              (std::vector<int32_t>{953, 1689, 2746, 3956, 4983, 5485, 5334, 4707, 3972, 3447, 3243}));
}

TEST(CalWaveSpritSearch, FixtureF1AcrossTheSensitivityScale)
{
    const std::vector<int32_t> f1 = express_fixtures::F1();
    // The scale jumps from 1100 at sensitivity 9 to 44 at 10: the two smaller peaks appear only then.
    // Centres sit about half a channel above the true 80.3, 150.6 and 170.2.
    const std::vector<Window> three{{81, 1.75, 75, 87}, {151, 3, 140, 162}, {171, 2, 164, 178}};
    ExpectWindows(Search(f1, 0, 256, 9), {{81, 1.75, 75, 87}}, "sensitivity 9");
    ExpectWindows(Search(f1, 0, 256, 10), three, "sensitivity 10");
    ExpectWindows(Search(f1, 0, 256, 15), three, "sensitivity 15");
    // 20 gives the threshold 4, which lets three background wiggles through; 21 and above fall back to 40.
    EXPECT_EQ(Search(f1, 0, 256, 20).count, 6);
    ExpectWindows(Search(f1, 0, 256, 21), three, "sensitivity 21");
    // At 1 to 8 nothing passes: the fallback record of the highest count over the whole range.
    ExpectWindows(Search(f1, 0, 256, 1), {{80, 256 / 6.0, 0, 255}}, "sensitivity 1");

    const SearchResult r = Search(f1, 0, 256, 10, 2);
    for (int i = 0; i < r.count; ++i) {
        const store::PkRec& p = r.pk[static_cast<size_t>(i)];
        EXPECT_EQ(p.FitValid, 0);
        EXPECT_EQ(p.FuncType, 2);
        EXPECT_EQ(p.GaussFrac, 1.0);
        EXPECT_EQ(p.BgConst, 0);
        EXPECT_EQ(p.BgSlope, 0);
        EXPECT_EQ(p.Area, 0);
    }
    EXPECT_NEAR(r.pk[0].Height, 900.571, 1e-3); // the smoothed count at the centre
}

TEST(CalWaveSpritSearch, OverlappingPeaksOfF2GiveOneCandidate)
{
    for (const double scale : {1.0, 30.0}) {
        const SearchResult r = Search(express_fixtures::F2(scale), 0, 120, 10);
        ASSERT_EQ(r.count, 1) << "scale " << scale;
        EXPECT_EQ(r.pk[0].PosCh, 46);
        EXPECT_EQ(r.pk[0].StartCh, 40);
        EXPECT_EQ(r.pk[0].EndCh, 52);
    }
}

TEST(CalWaveSpritSearch, AtMostOneHundredPeaks)
{
    const std::vector<int32_t> comb = express_fixtures::F5(store::MaxChannels);
    const SearchResult exactly = Search(comb, 0, 2000, 10);
    EXPECT_EQ(exactly.count, 100);
    EXPECT_TRUE(exactly.shown.empty());
    EXPECT_EQ(exactly.pk[99].PosCh, 1990);

    for (const int n : {2100, store::MaxChannels}) {
        const SearchResult more = Search(comb, 0, n, 10);
        EXPECT_EQ(more.count, 100) << n;
        EXPECT_EQ(more.shown, std::vector<std::string>{peaks::MsgTooManyPeaks}) << n;
        EXPECT_EQ(more.pk[99].PosCh, 1990) << "the first 100 in channel order";
    }
}

TEST(CalWaveSpritSearch, WindowsAreClampedToTheRange)
{
    // The comb's first centre has no boundary before it: its width is the whole distance to the next
    // boundary, and its window start, 10 - 22, becomes Start + 2.
    const SearchResult first = Search(express_fixtures::F5(200), 0, 200, 10);
    ASSERT_GE(first.count, 1);
    EXPECT_EQ(first.pk[0].PosCh, 10);
    EXPECT_EQ(first.pk[0].HalfWidth, 6);
    EXPECT_EQ(first.pk[0].StartCh, 2);

    struct EndCase {
        double centre;
        int start;
        int n;
        double pos;
        int endCh;
    };
    const EndCase cases[] = {
        {184, 100, 100, 184, 200},  // an end of exactly Start + N stays
        {185, 100, 100, 185, 199},  // beyond it: Start + N - 1
        {8178, 8092, 100, 8178, 8191}, // Start + N is past the last channel: the last channel
    };
    for (const EndCase& c : cases) {
        const std::vector<int32_t> counts =
            Spectrum(store::MaxChannels, [&c](double ch) { return 50 + GaussPeak(ch, 5000, c.centre, c.centre > 200 ? 10 : 12); });
        const SearchResult r = Search(counts, c.start, c.n, 10);
        ASSERT_GE(r.count, 1) << c.centre;
        const store::PkRec& last = r.pk[static_cast<size_t>(r.count - 1)];
        EXPECT_EQ(last.PosCh, c.pos) << c.centre;
        EXPECT_EQ(last.EndCh, c.endCh) << c.centre;
    }
}

TEST(CalWaveSpritSearch, FallbackRecord)
{
    const auto ramp = [](double ch) { return ch >= 100 && ch < 700 ? 1000 - (ch - 100) : 0; };
    const auto bump = [](double ch) { return ch >= 300 && ch <= 310 ? 11 : 10; };
    const auto rise = [](double ch) { return ch; };
    const auto flat = [](double) { return 7; };
    const auto none = [](double) { return 0; };
    struct Case {
        const char* name;
        std::vector<int32_t> counts;
        int start;
        int n;
        double height;
        Window window;
    };
    const Case cases[] = {
        // Eight channels are too few to search.
        {"eight channels", express_fixtures::F1(), 76, 8, 930, {80, 8 / 6.0, 76, 83}},
        {"flat, short", Spectrum(400, flat), 20, 300, 7, {20, 50, 20, 319}},
        // 500 channels and more: narrowed to the fall after the highest count, never before the range (the
        // ramp's symmetric window would start at 2 * 100 - 699).
        {"bump", Spectrum(600, bump), 0, 600, 11, {300, 11 / 3.0, 289, 311}},
        {"falling ramp", Spectrum(800, ramp), 100, 600, 1000, {100, 599 / 3.0, 100, 699}},
        // Nothing falls after the highest count: the whole range stays.
        {"rising ramp", Spectrum(800, rise), 100, 600, 699, {699, 100, 100, 699}},
        // No count above 0: position 0, whole range, no narrowing.
        {"no counts", Spectrum(1, none), 1000, 600, 0, {0, 100, 1000, 1599}},
    };
    for (const Case& c : cases) {
        const SearchResult r = Search(c.counts, c.start, c.n, 1, 3);
        ExpectWindows(r, {c.window}, c.name);
        EXPECT_EQ(r.pk[0].Height, c.height) << c.name;
        EXPECT_EQ(r.pk[0].FuncType, 3) << c.name;
        EXPECT_EQ(r.pk[0].GaussFrac, 1.0) << c.name;
        EXPECT_EQ(r.pk[0].FitValid, 0) << c.name;
    }
}

TEST(CalWaveSpritSearch, RefusedRanges)
{
    const std::vector<int32_t> f1 = express_fixtures::F1();
    EXPECT_EQ(Search(f1, -1, 100, 10).count, 0);
    EXPECT_EQ(Search(f1, 10, 1, 10).count, 0);
    EXPECT_EQ(Search(f1, 10, 0, 10).count, 0);
    EXPECT_EQ(Search(f1, store::MaxChannels - 1, 100, 10).count, 0); // one channel is left
    // A range reaching past the last channel is cut there.
    const SearchResult tail = Search(f1, 8000, 1000, 10);
    ASSERT_EQ(tail.count, 1);
    EXPECT_EQ(tail.pk[0].EndCh, store::MaxChannels - 1);
}

TEST(CalWaveSpritSearch, CandidatesOfTheFilter)
{
    std::vector<peaks::PeakCandidate> P{{1, 2, 3}};
    peaks::FindPeakCandidates(std::vector<double>(8, 5), 10, P);
    EXPECT_TRUE(P.empty());

    std::vector<double> y;
    for (int ch = 0; ch < 256; ++ch)
        y.push_back(express_fixtures::F1()[static_cast<size_t>(ch)]);
    peaks::FindPeakCandidates(y, 10, P);
    ASSERT_EQ(P.size(), 3u);
    EXPECT_EQ(P[0].Center, 82); // index from 1: channel 81
    EXPECT_EQ(P[1].Center, 152);
    EXPECT_EQ(P[2].Center, 172);
}

} // namespace
