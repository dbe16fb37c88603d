// Peak separation of a region: overlapping Gauss peaks over the line through the region's end counts.
#include "peaks/CalWaveSprit.h"

#include "ExpressFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using express_fixtures::GaussPeak;
using express_fixtures::Spectrum;

store::PkRec Start(double height, double pos, double halfWidth)
{
    store::PkRec p;
    p.Height = height;
    p.PosCh = pos;
    p.HalfWidth = halfWidth;
    p.FuncType = 2;
    p.GaussFrac = 0.4;
    p.BgConst = 3;
    p.BgSlope = 0.5;
    p.StartCh = 11;
    p.EndCh = 22;
    p.Area = 77;
    p.FitEngine = 0;
    return p;
}

struct SeparationResult {
    int16_t written = -1;
    std::vector<store::PkRec> pk;
    std::vector<std::string> shown;
    std::vector<std::string> logged;
};

SeparationResult Separate(const std::vector<int32_t>& counts, int start, int n, std::vector<store::PkRec> pk)
{
    SeparationResult r;
    r.pk = std::move(pk);
    r.written = peaks::WaveSpritRegion(
        counts, static_cast<int16_t>(start), static_cast<int16_t>(n), r.pk, static_cast<int16_t>(r.pk.size()),
        [&r](const std::string& text) { r.shown.push_back(text); },
        [&r](const std::string& line) { r.logged.push_back(line); });
    return r;
}

// Fields every written-back record carries, whatever the fit did.
void ExpectGaussRecord(const store::PkRec& p, const char* name)
{
    EXPECT_EQ(p.FuncType, 1) << name;
    EXPECT_EQ(p.GaussFrac, 1.0) << name;
    EXPECT_EQ(p.BgConst, 0) << name;
    EXPECT_EQ(p.BgSlope, 0) << name;
    EXPECT_EQ(p.StartCh, 11) << name; // the window and the area are left to the caller
    EXPECT_EQ(p.EndCh, 22) << name;
    EXPECT_EQ(p.Area, 77) << name;
}

// The line through the end counts is taken at each channel itself: end counts 100 and 200 over 101 channels
// take 100 off the first channel, 150 off the middle one and 200 off the last.
TEST(CalWaveSpritRegion, BackgroundIsTheLineAtTheChannel)
{
    std::vector<int32_t> counts(8, 0);
    for (int ch = 0; ch <= 100; ++ch)
        counts.push_back(100 + ch);
    counts[58] = 500;
    counts[60] = 100; // below the line there: no negative residual
    const std::vector<double> R = peaks::CountsAboveLine(counts, 8, 101);
    ASSERT_EQ(R.size(), 101u);
    EXPECT_DOUBLE_EQ(R.front(), 0);
    EXPECT_DOUBLE_EQ(R.back(), 0);
    EXPECT_DOUBLE_EQ(R[1], 0);
    EXPECT_DOUBLE_EQ(R[50], 500 - 150);
    EXPECT_EQ(R[52], 0);

    // One channel: no line, the count itself.
    EXPECT_EQ(peaks::CountsAboveLine(counts, 58, 1), std::vector<double>{500});
}

TEST(CalWaveSpritRegion, SeparatesTheOverlappingPeaksOfF2)
{
    struct Truth {
        double height, pos, halfWidth;
    };
    const Truth truth[] = {{150000, 45, 3}, {90000, 52.5, 4}};
    const SeparationResult r = Separate(express_fixtures::F2(30), 0, 120,
                                        {Start(140000, 46, 3.5), Start(80000, 52, 3.5)});
    ASSERT_EQ(r.written, 2);
    EXPECT_TRUE(r.shown.empty());
    EXPECT_TRUE(r.logged.empty());
    for (size_t k = 0; k < 2; ++k) {
        const store::PkRec& p = r.pk[k];
        EXPECT_NEAR(p.Height, truth[k].height, 1e-3 * truth[k].height) << k;
        EXPECT_NEAR(p.PosCh, truth[k].pos, 0.01) << k;
        EXPECT_NEAR(p.HalfWidth, truth[k].halfWidth, 0.01) << k;
        EXPECT_EQ(p.FitValid, -1) << k;
        ExpectGaussRecord(p, "F2(30)");
    }
}

TEST(CalWaveSpritRegion, LargestRegion)
{
    const std::vector<int32_t> counts = Spectrum(store::MaxChannels, [](double ch) {
        return 100 + GaussPeak(ch, 50000, 2100.4, 6) + GaussPeak(ch, 30000, 2110, 5);
    });
    const SeparationResult fitted = Separate(counts, 0, 4096, {Start(45000, 2100, 5), Start(25000, 2111, 4)});
    ASSERT_EQ(fitted.written, 2);
    EXPECT_NEAR(fitted.pk[0].PosCh, 2100.4, 0.02);
    EXPECT_NEAR(fitted.pk[1].PosCh, 2110, 0.02);

    const std::vector<store::PkRec> before{Start(45000, 2100, 5)};
    const SeparationResult refused = Separate(counts, 0, 4097, before);
    EXPECT_EQ(refused.written, 0);
    EXPECT_EQ(refused.shown, std::vector<std::string>{peaks::MsgTooLargeRegion});
    EXPECT_EQ(refused.pk[0].Height, 45000);
    EXPECT_EQ(refused.pk[0].FuncType, 2);

    for (const auto& [start, n] : {std::pair{0, 0}, std::pair{-1, 10}, std::pair{8190, 10}}) {
        const SeparationResult none = Separate(counts, start, n, before);
        EXPECT_EQ(none.written, 0) << start << " " << n;
        EXPECT_TRUE(none.shown.empty());
        EXPECT_EQ(none.pk[0].FuncType, 2);
    }
}

// A record that the separation did not update keeps every field but is marked not fitted.
void ExpectUntouchedButNotFitted(const store::PkRec& p, const store::PkRec& was, const std::string& name)
{
    EXPECT_EQ(p.FitValid, 0) << name;
    EXPECT_EQ(p.FuncType, was.FuncType) << name;
    EXPECT_EQ(p.Height, was.Height) << name;
    EXPECT_EQ(p.GaussFrac, was.GaussFrac) << name;
    EXPECT_EQ(p.HalfWidth, was.HalfWidth) << name;
    EXPECT_EQ(p.PosCh, was.PosCh) << name;
    EXPECT_EQ(p.BgConst, was.BgConst) << name;
    EXPECT_EQ(p.BgSlope, was.BgSlope) << name;
    EXPECT_EQ(p.Area, was.Area) << name;
}

// Below 200000 counts squared at the start values nothing is updated: the start values are no fit, so the
// records are marked not fitted, and the log names the region (channels counted from 1).
TEST(CalWaveSpritRegion, SeparationThatTakesNoStepIsNoFit)
{
    const std::vector<int32_t> counts = Spectrum(200, [](double ch) { return 50 + GaussPeak(ch, 300, 120, 4); });
    std::vector<store::PkRec> start{Start(300, 120, 4), Start(20, 140, 3)};
    start[0].FitValid = -1; // fitted before: a separation that did not run takes that back
    const SeparationResult r = Separate(counts, 100, 41, start);
    ASSERT_EQ(r.written, 2);
    EXPECT_TRUE(r.shown.empty());
    EXPECT_EQ(r.logged, std::vector<std::string>{peaks::LogSeparationNoStep(100, 41)});
    EXPECT_EQ(r.logged[0], "CalWaveSprit : CH 101 - 141 NOT FITTED, ALREADY BELOW THE LIMIT AT THE START VALUES");
    for (size_t k = 0; k < 2; ++k)
        ExpectUntouchedButNotFitted(r.pk[k], start[k], "small residuals");

    // One channel: no background line; a peak there is not fitted either.
    const SeparationResult one = Separate(counts, 120, 1, {Start(300, 120, 4)});
    EXPECT_EQ(one.written, 1);
    EXPECT_EQ(one.pk[0].FitValid, 0);
}

TEST(CalWaveSpritRegion, ArithmeticFailuresMarkThePeaksNotFitted)
{
    const std::vector<int32_t> f2 = express_fixtures::F2(30);
    struct Case {
        const char* name;
        std::vector<store::PkRec> pk;
        std::string log;
    };
    const Case cases[] = {
        {"zero width", {Start(140000, 46, 0), Start(80000, 52, 3.5)}, "CalWaveSprit : (Error)  code=2"},
        {"width too small to square", {Start(140000, 46, 1e-200), Start(80000, 52, 3.5)},
         "CalWaveSprit : (Error)  code=1"},
        // Two identical peaks make the normal equations singular.
        {"identical peaks", {Start(100000, 48, 4), Start(100000, 48, 4)}, "CalWaveSprit : (Error)  code=2"},
    };
    for (const Case& c : cases) {
        const SeparationResult r = Separate(f2, 0, 120, c.pk);
        EXPECT_EQ(r.written, 2) << c.name;
        EXPECT_EQ(r.logged, std::vector<std::string>{c.log}) << c.name;
        EXPECT_EQ(r.shown, std::vector<std::string>{peaks::MsgSeparationFailed}) << c.name;
        for (size_t k = 0; k < 2; ++k)
            ExpectUntouchedButNotFitted(r.pk[k], c.pk[k], c.name);
    }
}

TEST(CalWaveSpritRegion, FitEndsWithoutReachingItsLimit)
{
    // A limit of 0 is never reached: the fit still ends, after its 20 updates.
    const std::vector<int32_t> f2 = express_fixtures::F2(30);
    std::vector<double> y(f2.begin(), f2.begin() + 120);
    std::vector<double> P{150000, 46, 3, 90000, 53.5, 4};
    const peaks::SeparationOutcome unlimited = peaks::WaveSpritFit(y, P, 0.0); // never below a limit of 0
    EXPECT_EQ(unlimited.error, peaks::SeparationError::None);
    EXPECT_EQ(unlimited.updates, peaks::MaxSeparationUpdates);
    for (const double v : P)
        EXPECT_TRUE(std::isfinite(v));

    // Already below the limit: no update.
    std::vector<double> exact{150000, 46, 3, 90000, 53.5, 4};
    EXPECT_EQ(peaks::WaveSpritFit(y, exact, 1e30).updates, 0);
    EXPECT_EQ(exact, (std::vector<double>{150000, 46, 3, 90000, 53.5, 4}));

    std::vector<double> none;
    EXPECT_EQ(peaks::WaveSpritFit(y, none, peaks::SeparationLimit).updates, 0);
}

} // namespace
