// Background estimation by clipping sample points and joining them with straight lines.
#include "peaks/BackGraund.h"

#include "ExpressFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

struct BackResult {
    std::vector<int32_t> spec;
    std::vector<std::string> shown;
};

BackResult Background(std::vector<int32_t> spec, int interval, int times, int n)
{
    BackResult r{std::move(spec), {}};
    peaks::CalBackGraund(static_cast<int16_t>(interval), static_cast<int16_t>(times), r.spec,
                         static_cast<int16_t>(n), [&r](const std::string& text) { r.shown.push_back(text); });
    return r;
}

std::vector<int32_t> Channels(std::initializer_list<std::pair<int, int32_t>> set, size_t size = store::MaxChannels)
{
    std::vector<int32_t> spec(size, 0);
    for (const auto& [ch, v] : set)
        spec[static_cast<size_t>(ch)] = v;
    return spec;
}

TEST(BackGraund, SettingsThatAreNotPositive)
{
    const std::vector<int32_t> f1 = express_fixtures::F1();
    struct Case {
        int interval;
        int times;
        std::string message;
    };
    for (const Case& c : {Case{0, 3, peaks::MsgBackIntervalNotPositive}, Case{-5, 0, peaks::MsgBackIntervalNotPositive},
                          Case{10, 0, peaks::MsgBackTimesNotPositive}, Case{10, -1, peaks::MsgBackTimesNotPositive}}) {
        const BackResult r = Background(f1, c.interval, c.times, 256);
        EXPECT_EQ(r.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(r.spec, f1);
    }
    const BackResult shortRange = Background(f1, 300, 1, 256); // fewer channels than one interval
    EXPECT_TRUE(shortRange.shown.empty());
    EXPECT_EQ(shortRange.spec, f1);
}

TEST(BackGraund, LinesTakeTheValueAtTheChannelItself)
{
    // One segment, no clipping: channel x gets the line through (0, 0) and (10, 100) at x.
    const BackResult r = Background(Channels({{0, 0}, {10, 100}, {11, 5}, {14, 7}}), 10, 1, 15);
    const std::vector<int32_t> expected{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 5, 0, 0, 7};
    EXPECT_EQ(std::vector<int32_t>(r.spec.begin(), r.spec.begin() + 15), expected);

    // A straight background 100 + 10 ch is its own estimate: 100 at channel 0, 200 at channel 10, and so on
    // up to the last whole interval; the channels after it keep their counts.
    std::vector<int32_t> straight(store::MaxChannels, 0);
    for (int ch = 0; ch < 25; ++ch)
        straight[static_cast<size_t>(ch)] = 100 + 10 * ch;
    const BackResult line = Background(straight, 10, 3, 25);
    EXPECT_EQ(line.spec[0], 100);
    EXPECT_EQ(line.spec[10], 200);
    EXPECT_EQ(line.spec, straight);
}

TEST(BackGraund, ClippingPullsSamplePointsDown)
{
    // 10, 100, 10 at the sample points become a flat line of 10 over channels 0..19 after one pass.
    const BackResult flat = Background(Channels({{0, 10}, {10, 100}, {20, 10}, {15, 999}, {25, 3}}), 10, 1, 25);
    for (int ch = 0; ch < 20; ++ch)
        EXPECT_EQ(flat.spec[static_cast<size_t>(ch)], 10) << ch;
    EXPECT_EQ(flat.spec[20], 10);
    EXPECT_EQ(flat.spec[24], 0);

    // The mean of the neighbours is rounded half to even: 12.5 -> 12, 13.5 -> 14. A point lowered in a
    // pass is already the left neighbour of the next point. With an interval of 1 every channel is a sample
    // point and keeps its clipped value: 10 12 15 14 12.
    const BackResult halves = Background(Channels({{0, 10}, {1, 100}, {2, 15}, {3, 100}, {4, 12}}, 5), 1, 1, 5);
    EXPECT_EQ(halves.spec, (std::vector<int32_t>{10, 12, 15, 14, 12}));

    // Counts near the 32-bit limit: the neighbour sum does not overflow, and a steep line stays between its
    // sample points.
    const BackResult large =
        Background(Channels({{0, 2000000000}, {1, 2100000000}, {2, 2000000000}}, 3), 1, 1, 3);
    EXPECT_EQ(large.spec, (std::vector<int32_t>{2000000000, 2000000000, 2000000000}));
    const BackResult steep = Background(Channels({{0, std::numeric_limits<int32_t>::max()}}, 3), 2, 1, 3);
    EXPECT_EQ(steep.spec, (std::vector<int32_t>{std::numeric_limits<int32_t>::max(), 1073741824, 0}));
}

// N = 4096, I = 20: the lines cover channels 0..4079 (sample points up to 4080); 4080..4095 keep their
// counts. A one-channel spike between two sample points vanishes under the line.
TEST(BackGraund, LinesEndAtTheLastWholeInterval)
{
    std::vector<int32_t> spec(store::MaxChannels, 0);
    std::fill_n(spec.begin(), 4081, 200);
    std::fill(spec.begin() + 4081, spec.begin() + 4096, 7);
    spec[1010] = 90000;
    const BackResult r = Background(spec, 20, 1, 4096);
    EXPECT_EQ(std::count(r.spec.begin(), r.spec.begin() + 4081, 200), 4081);
    EXPECT_TRUE(std::equal(r.spec.begin() + 4081, r.spec.end(), spec.begin() + 4081));
}

// When the interval divides the channel count the last sample point would be channel N, past the data:
// it takes the count channel N - 1 had on entry.
TEST(BackGraund, LastSamplePointStaysInsideTheData)
{
    const BackResult r = Background(Channels({{0, 10}, {10, 100}, {19, 30}, {20, 999}}), 10, 1, 20);
    // Clipping: point 10 becomes (10 + 30) / 2 = 20. Lines: (0, 10)-(10, 20) and (10, 20)-(20, 30).
    for (int ch = 0; ch < 20; ++ch)
        EXPECT_EQ(r.spec[static_cast<size_t>(ch)], 10 + ch) << ch;
    EXPECT_EQ(r.spec[20], 999);

    // A full spectrum of 8192 channels in an array of exactly that size.
    std::vector<int32_t> full(store::MaxChannels, 50);
    const BackResult whole = Background(full, 16, 3, store::MaxChannels);
    EXPECT_EQ(whole.spec, full);
}

// A peak on a sloping background is cut off after enough passes; the estimate follows the background.
TEST(BackGraund, PeakOnASlopeIsRemoved)
{
    const auto background = [](double ch) { return 100 + 0.5 * ch; };
    const std::vector<int32_t> spec = express_fixtures::Spectrum(400, [&](double ch) {
        return background(ch) + express_fixtures::GaussPeak(ch, 2000, 200, 5);
    });
    const BackResult r = Background(spec, 10, 20, 400);
    for (int ch = 10; ch < 390; ++ch)
        EXPECT_NEAR(r.spec[static_cast<size_t>(ch)], background(ch), 2.5) << ch;

    // The F1 fixture's background is 30 + 0.05 ch under three peaks.
    const BackResult f1 = Background(express_fixtures::F1(), 20, 30, 256);
    for (int ch = 20; ch < 240; ++ch)
        EXPECT_NEAR(f1.spec[static_cast<size_t>(ch)], 30 + 0.05 * ch, 25) << ch;
}

} // namespace
