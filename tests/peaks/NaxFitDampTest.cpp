// The damped least squares of the manual multi-peak fit: a two-peak spectrum fitted from the dialog's start
// values (with and without a halved step), checked against values worked out independently, and the
// iteration's control flow driven by scripted chi-square values.
#include "NaxFitManualFixtures.h"

#include "peaks/NaxFitManual.h"
#include "support/SubsystemReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace peaks;
using naxtest::request;
using naxtest::twoPeaks;

namespace {

class NaxFitDamp : public testing::Test {
protected:
    NaxWorkRec w; // the fitter's work record

    void SetUp() override
    {
        testsupport::resetStore();
        NaxReDimWork(w);
        NaxReDimManual(w);
        hooks.letEventsRun = [this] { ++pumped; };
        hooks.putLog = [this](const std::string& line) { log.push_back(line); };
    }

    void loadTwoPeaks()
    {
        int16_t n = 0;
        NaxSetCounts(w, twoPeaks(), n);
    }

    NaxManualHooks hooks;
    int pumped = 0;
    std::vector<std::string> log;
};

struct Expected {
    std::vector<double> par; // A, p, w of each peak, then the background
    std::vector<double> chisq; // every NaxLsqPrep in turn
};

void expectNear(const std::vector<double>& want, const std::vector<double>& got, const char* what)
{
    ASSERT_EQ(want.size(), got.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-7 * std::max(1.0, std::fabs(want[i]))) << what << " " << i;
}

// Start values near the peaks (a channel and its count) converge in five steps at full length; from low
// amplitudes over a wider region the first step overshoots and is halved once. The regions are channels
// 199..259 and 179..279 (counts indexes 200..260 and 180..280, centres 230 and 230); the fitted peaks are
// the spectrum's, one channel up (counts indexes).
TEST_F(NaxFitDamp, TwoPeakFitMatchesReference)
{
    const struct {
        ManualFitRequest req;
        Expected want;
    } cases[] = {
        {request(199, 259, "2", {219, 234}, {944, 544}),
         {{799.87063551489928, -8.9998004472358719, 4.2047262533692287, 400.26188007033591, 6.5011668616503195,
           5.4036581499995959, 145.82877362890193, 0.20060792339638861, -1.9281755439214189e-05},
          {87.05000879717474, 5.354376007393169, 0.20731100451293441, 0.0006719853197603258,
           0.0004779675844510347, 0.00047796743972888393}}},
        {request(179, 279, "2", {219, 235}, {100, 50}),
         {{799.88315213573969, -8.9997969888233342, 4.2048130000296142, 400.27757333286689, 6.5012276303548315,
           5.404094753982231, 145.80702914733774, 0.20016576252429563, -2.0686622962541131e-07},
          {55.090474223965977, 110.06440807032894, 53.558508684845521, 22.058398965234698, 21.751152848605635,
           4.1543871105514834, 0.19257133680655472, 0.0006455916367339538, 0.00050989551254186042,
           0.00050989534389983017}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.req.StartCh);
        NaxReDimWork(w);
        NaxReDimManual(w);
        log.clear();
        loadTwoPeaks();
        ASSERT_EQ(COND(w, c.req), 0);
        int16_t status = 0;
        const int16_t N = NaxLsqPreFit(w, status, hooks);
        ASSERT_EQ(status, -1);
        std::vector<double> chisqSeen;
        NaxDampedIterate(w, 
            status, N,
            [&](int16_t& ok, int16_t n, double& chisq) {
                NaxLsqPrep(w, ok, n, chisq, hooks);
                chisqSeen.push_back(chisq);
            },
            hooks);
        EXPECT_EQ(status, -1);
        expectNear(c.want.chisq, chisqSeen, "chi-square");
        expectNear(c.want.par, std::vector<double>(w.NaxFreePar.begin() + 1, w.NaxFreePar.begin() + 10),
                   "coefficients");
        EXPECT_EQ(log, std::vector<std::string>{"ALL DISTANCE R(I) SMALL ENOUGH CONV"});
        for (int q = 1; q <= 6; ++q)
            EXPECT_EQ(w.NaxPar[q], w.NaxFreePar[q]) << q;
    }
}

// NaxLsqIterate is the pre-fit and the iteration in one; the halving pumps once more than a full step.
TEST_F(NaxFitDamp, IterateRunsTheWholeFitAndLetsEventsRun)
{
    loadTwoPeaks();
    ASSERT_EQ(COND(w, request(179, 279, "2", {219, 235}, {100, 50})), 0);
    int16_t status = 0;
    NaxLsqIterate(w, status, hooks);
    EXPECT_EQ(status, -1);
    EXPECT_NEAR(w.NaxPar[2], -8.9997969888233342, 1e-7);
    EXPECT_NEAR(w.NaxPar[5], 6.5012276303548315, 1e-7);
    // 10 preps of 101 points and one solve each, the pre-fit's solve, 8 accepted steps, 1 halving.
    EXPECT_EQ(pumped, 10 * 102 + 1 + 8 + 1);
}

// A peak with amplitude 0 leaves its derivative columns empty, so the first solve is singular. (The pre-fit's
// basis at whole channels is never singular.)
TEST_F(NaxFitDamp, SingularSolveEndsTheFitWithStatusZero)
{
    std::vector<int32_t> flat(512, 100);
    int16_t n = 0;
    NaxSetCounts(w, flat, n);
    ASSERT_EQ(COND(w, request(200, 260, "1", {230}, {0})), 0);
    int16_t status = -1;
    NaxLsqIterate(w, status, hooks);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(log, std::vector<std::string>{"LSQ IN PREP UNSUCCESSFUL"});
}

TEST_F(NaxFitDamp, RuntimeErrorsOfTheFitThrow)
{
    loadTwoPeaks();
    int16_t status = -1;
    ASSERT_EQ(COND(w, request(100, 600, "1", {220}, {944})), 0); // 501 points
    EXPECT_THROW(NaxLsqIterate(w, status, hooks), NaxFitAbort);
    ASSERT_EQ(COND(w, request(200, 205, "1", {202}, {200})), 0); // 6 points, 6 coefficients
    EXPECT_THROW(NaxLsqIterate(w, status, hooks), NaxFitAbort);
    ASSERT_EQ(COND(w, request(8190, 8200, "1", {8195}, {0})), 0); // pre-fit beyond the counts
    EXPECT_THROW(NaxLsqIterate(w, status, hooks), NaxFitAbort);
    w.NaxPar[3] = 0;
    double y = 0;
    EXPECT_THROW(NaxCalcModel(w, 1, 0.0, y), NaxFitAbort);
}

// The pre-fit takes the raw counts of the region's first ten and last ten indexes: a region of exactly ten
// gives ten points, a shorter region repeats some and one shorter than ten reaches outside itself. (The
// cases give the region in counts indexes; the request holds its channels, one lower.)
TEST_F(NaxFitDamp, PreFitTakesTenIndexesFromEachEnd)
{
    const struct {
        int16_t start, end;
        std::vector<int> indexes;
    } cases[] = {
        {100, 109, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}},
        {100, 115, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115}},
        {100, 105, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        NaxReDimManual(w);
        for (int k = 0; k <= 300; ++k)
            w.NaxCounts[k] = 1000 + k;
        ASSERT_EQ(COND(w, request(int16_t(c.start - 1), int16_t(c.end - 1), "0")), 0);
        int16_t status = 0;
        EXPECT_EQ(NaxLsqPreFit(w, status, hooks), c.end - c.start + 1);
        EXPECT_EQ(status, -1);
        std::vector<int> taken;
        for (int i = 1; w.NaxLsqY[i] != 0; ++i)
            taken.push_back(int(w.NaxLsqY[i]) - 1000);
        EXPECT_EQ(taken, c.indexes);
        // The counts rise by one an index: the background about the region centre is exact.
        EXPECT_NEAR(w.NaxFreePar[1], 1000 + NaxRegionCentre(w), 1e-9);
        EXPECT_NEAR(w.NaxFreePar[2], 1, 1e-9);
        EXPECT_NEAR(w.NaxFreePar[3], 0, 1e-9);
        EXPECT_EQ(w.NaxPtY[1], 1000 + c.start);
    }
}

// The fit takes the marked channels themselves: a region of channels 200..240 fits the counts of channels 200
// to 240 (not 199's), and a peak at channel 220 is fitted at channel 220 (counts index 221).
TEST_F(NaxFitDamp, FitsTheMarkedChannels)
{
    std::vector<int32_t> counts(512);
    for (int ch = 0; ch < 512; ++ch)
        counts[size_t(ch)] = int32_t(std::floor(100 + 0.2 * ch + naxtest::gauss(ch, 220.0, 800, 7) + 0.5));
    counts[199] = 50000; // next to the region on both sides: a fit that took them would be far off
    counts[241] = 50000;
    int16_t n = 0;
    NaxSetCounts(w, counts, n);
    ASSERT_EQ(COND(w, request(200, 240, "1", {220}, {944})), 0);
    int16_t status = 0;
    NaxLsqIterate(w, status, hooks);
    ASSERT_EQ(status, -1);
    EXPECT_EQ(w.NaxPtY[1], counts[200]);
    EXPECT_EQ(w.NaxPtY[41], counts[240]);
    EXPECT_EQ(w.NaxPtY[42], 0); // 41 points
    NaxReport(w, w.NaxResultCount);
    EXPECT_NEAR(w.NaxResPeak(1, 4), 221.0, 0.01);
    EXPECT_NEAR(w.NaxResPeak(2, 4), 800, 1);
    EXPECT_NEAR(w.NaxResPeak(3, 4), 7, 0.01);
}

// Counts below 1, a negative one included, are weighted with 1; the others with their square root. With
// no peak the model is the background alone.
TEST_F(NaxFitDamp, PrepWeightsCountsBelowOneWithOne)
{
    ASSERT_EQ(COND(w, request(100, 103, "0")), 0);
    w.NaxFreePar[1] = 2; // background constant; x = -1.5, -0.5, 0.5, 1.5
    const double y[] = {0, -4, 0.25, 9};
    for (int m = 1; m <= 4; ++m)
        w.NaxPtY[m] = y[m - 1];
    int16_t ok = 0;
    double chisq = 0;
    NaxLsqPrep(w, ok, 4, chisq, hooks);
    EXPECT_EQ(ok, -1);
    EXPECT_EQ((std::vector<double>{w.NaxLsqY[1], w.NaxLsqY[2], w.NaxLsqY[3], w.NaxLsqY[4]}),
              (std::vector<double>{-2, -6, -1.75, 7.0 / 3}));
    EXPECT_EQ((std::vector<double>{w.NaxLsqA(2, 1), w.NaxLsqA(2, 4), w.NaxLsqA(3, 4)}),
              (std::vector<double>{-1.5, 0.5, 0.75}));
    EXPECT_DOUBLE_EQ(chisq, 4 + 36 + 1.75 * 1.75 + 49.0 / 9); // 4 points, 3 coefficients
}

TEST_F(NaxFitDamp, CalcModelGivesValueAndDerivatives)
{
    w.NaxPar[1] = 50;  // A
    w.NaxPar[2] = 2;   // p
    w.NaxPar[3] = -4;  // w: only its square enters the value
    double y = 0;
    NaxCalcModel(w, 1, 0.0, y);
    const double g = std::exp(-0.25);
    EXPECT_DOUBLE_EQ(y, 50 * g);
    EXPECT_DOUBLE_EQ(w.NaxDeriv(1, 1), g);
    EXPECT_DOUBLE_EQ(w.NaxDeriv(1, 2), -2 * (2.0 / 16) * 50 * g);
    EXPECT_DOUBLE_EQ(w.NaxDeriv(1, 3), 2 * 2 * (2.0 / 16) * 50 * g / -4);
}

// --- Control flow, driven by a scripted NaxLsqPrep ----------------------------------------------------

// Each prep call returns the next scripted chi-square (the last one repeats), a step of 1 for every
// coefficient and the given standard error; the prep whose number is failAt reports a singular matrix.
struct Script {
    std::vector<double> chisq;
    double err = 0;
    int failAt = -1;
};

class NaxFitDampFlow : public NaxFitDamp {
protected:
    void SetUp() override
    {
        NaxFitDamp::SetUp();
        COND(w, request(100, 200, "0")); // the limits and tolerances, no peak: 3 coefficients
    }

    // Runs the iteration; offsets receives coefficient 1 as each prep saw it.
    int16_t run(const Script& s)
    {
        int16_t status = -1;
        NaxDampedIterate(w, 
            status, 100,
            [&](int16_t& ok, int16_t, double& chisq) {
                const int call = static_cast<int>(offsets.size());
                offsets.push_back(w.NaxFreePar[1]);
                ok = call == s.failAt ? 0 : -1;
                chisq = s.chisq[std::min<size_t>(call, s.chisq.size() - 1)];
                for (int q = 1; q <= 3; ++q) {
                    w.NaxLsqCoef[q] = 1;
                    w.NaxFreeErr[q] = s.err;
                }
            },
            hooks);
        return status;
    }

    std::vector<double> offsets;
};

// head, then times copies of the values of block.
std::vector<double> then(std::vector<double> head, const std::vector<double>& block, int times = 1)
{
    for (int t = 0; t < times; ++t)
        head.insert(head.end(), block.begin(), block.end());
    return head;
}

std::vector<double> halving(double from, int count)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(from * std::ldexp(1.0, -i));
    return v;
}

TEST_F(NaxFitDampFlow, EndingsAndTheirLogLines)
{
    const std::string notDecrease = "RESIDUAL NOT DECREASE CONTINUE";
    const std::vector<double> twelveRises(12, 20);
    std::vector<std::string> damped(19, notDecrease);
    damped.push_back("ITERATION OF DAMP OVER");
    // The two endings that store their peaks unconverged name the region, channels 100..200 shown from 1.
    damped.push_back("FIT NOT CONVERGED IN CH 101 - 201 (ITERATION OF DAMP OVER): 0 PEAKS STORED AS THEY ARE");
    const std::string iterationLimit = "FIT NOT CONVERGED IN CH 101 - 201 (ITERATION LIMIT): 0 PEAKS STORED AS THEY ARE";
    const struct {
        const char* name;
        Script script;
        int16_t status;
        std::vector<std::string> log;
        size_t preps;
    } cases[] = {
        // An unchanged chi-square is a slight increase; small steps (error 1e4) then end the fit.
        {"equal chi-square", {{10, 10}, 1e4}, -1,
         {"CHI-SQ SLIGHTLY INCREASED WITHIN ACCEPTABLE ERROR", "ALL DISTANCE R(I) SMALL ENOUGH CONV"}, 2},
        // The floor uses <=.
        {"floor reached", {{10, 1e-6}}, -1, {"CHI-SQ LESS THAAN1E-06CONV"}, 2},
        // Large decreases never settle: 30 iterations, then the line that names the region.
        {"iteration limit", {halving(1e9, 40)}, -1, {iterationLimit}, 31},
        // After a failed halving the floor uses <.
        {"stop below floor", {then({5e-7}, {1}, 12)}, -1, {notDecrease, "CHI-SQ LESS THAN1E-06STOP"}, 13},
        // Twenty iterations whose halving fails: 12 trials in the first, then 2^-10 and 2^-11 in each.
        {"damp over", {then(then(then({10}, then(twelveRises, {10})), {20, 20, 10}, 18), {20, 20})}, -1, damped,
         1 + 13 + 18 * 3 + 2},
        // A singular solve ends the fit at once, without a line of its own.
        {"prep fails", {{10, 5, 4}, 0, 2}, 0, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        offsets.clear();
        w.NaxFreePar.fill(0);
        EXPECT_EQ(run(c.script), c.status);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(offsets.size(), c.preps);
    }
}

// A rising chi-square halves the step factor (each trial starting from the undone coefficients); a later
// iteration doubles it again, up to 1.
TEST_F(NaxFitDampFlow, StepHalvingPath)
{
    // Start 10; trials at 1, 1/2 and 1/4 rise, 1/8 falls; then 1/4, 1/2 and 1 fall; then small steps.
    run({{10, 20, 20, 20, 9, 8, 7, 6.99999}, 1e4});
    std::vector<double> lambdas;
    double base = 0;
    for (size_t i = 1; i < offsets.size(); ++i) {
        lambdas.push_back(offsets[i] - base);
        if (i >= 4)
            base = offsets[i];
    }
    EXPECT_EQ(lambdas, (std::vector<double>{1, 0.5, 0.25, 0.125, 0.25, 0.5, 1}));
    EXPECT_EQ(log, std::vector<std::string>{"ALL DISTANCE R(I) SMALL ENOUGH CONV"});

    // Every trial rises: 12 trials from 1 down to 2^-11. A chi-square of exactly 1e-6 is not below the floor,
    // so the restored coefficients are prepared again and the next iteration tries 2^-10 first.
    log.clear();
    offsets.clear();
    w.NaxFreePar.fill(0);
    run({then(then({1e-6}, {1}, 12), {1e-6, 5e-7})});
    ASSERT_EQ(offsets.size(), 15u);
    for (int t = 0; t < 12; ++t)
        EXPECT_DOUBLE_EQ(offsets[1 + t], std::ldexp(1.0, -t)) << t;
    EXPECT_NEAR(offsets[13], 0, 1e-15);
    EXPECT_DOUBLE_EQ(offsets[14] - offsets[13], std::ldexp(1.0, -10));
    EXPECT_EQ(log, (std::vector<std::string>{"RESIDUAL NOT DECREASE CONTINUE", "CHI-SQ LESS THAAN1E-06CONV"}));
}

} // namespace
