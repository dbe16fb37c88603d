// The automatic multi-peak fit over whole spectra: peaks found and fitted within tolerance, the message when
// nothing is found, the detection's run-length boundary, the fit-window closing, and the runs that end early
// (a full point buffer, a full result table, a window with too many peaks).
#include "peaks/NaxFit.h"
#include "store/Store.h"
#include "support/SubsystemReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace peaks;

namespace {

double gauss(double ch, double c, double h, double f) { return h * std::exp(-4 * std::log(2.0) * (ch - c) * (ch - c) / (f * f)); }

std::vector<int32_t> spectrum(int n, const std::function<double(double)>& v)
{
    std::vector<int32_t> counts(n);
    for (int ch = 0; ch < n; ++ch)
        counts[ch] = int32_t(std::floor(v(ch) + 0.5));
    return counts;
}

// count equal Gaussians spaced apart from the first centre, on a flat 100.
std::function<double(double)> peakTrain(int count, double first, double spacing, double height, double fwhm)
{
    return [=](double ch) {
        double v = 100;
        for (int i = 0; i < count; ++i)
            v += gauss(ch, first + spacing * i, height, fwhm);
        return v;
    };
}

// The bump of four candidate windows (102, 104, 108, 111, 110, 107, 103, 101) on a flat 100, its 111 at
// counts index peakX.
std::vector<int32_t> bumpSpectrum(int channels, int peakX)
{
    const std::vector<int32_t> bump{102, 104, 108, 111, 110, 107, 103, 101};
    std::vector<int32_t> counts(channels, 100);
    std::copy(bump.begin(), bump.end(), counts.begin() + (peakX - 4));
    return counts;
}

struct Peak {
    double ch; // centre channel (0-based)
    double height;
    double fwhm;
};

class NaxFitAuto : public testing::Test {
protected:
    NaxWorkRec w; // the fitter's work record

    void SetUp() override
    {
        testsupport::resetStore();
        store::SetDefaultPara();
        hooks.letEventsRun = [this] { ++pumped; };
        hooks.putLog = [this](const std::string& line) { logLines.push_back(line); };
        hooks.showMessage = [this](const std::string& text) { messages.push_back(text); };
    }
    // The result row fitted to a peak at ch (positions are channel + 1), or 0.
    int rowNear(double ch, double within) const
    {
        for (int k = 1; k <= w.NaxResultCount; ++k)
            if (std::fabs(w.NaxResPeak(1, k) - 1 - ch) < within)
                return k;
        return 0;
    }

    NaxHooks hooks;
    int pumped = 0;
    std::vector<std::string> logLines;
    std::vector<std::string> messages;
};

const auto backgroundA = [](double ch) { return 200 + 0.1 * ch - 0.0001 * ch * ch; };
const auto fixtureA = [](double ch) {
    return backgroundA(ch) + gauss(ch, 100.3, 1000, 8) + gauss(ch, 250.0, 500, 10) + gauss(ch, 262.0, 300, 10) +
           gauss(ch, 400.6, 150, 6);
};

TEST_F(NaxFitAuto, FitsTheFourPeaksOfAQuadraticBackground)
{
    NaxAutoFitCounts(w, spectrum(512, fixtureA), hooks);
    ASSERT_EQ(w.NaxResultCount, 4);
    const Peak truth[] = {{100.3, 1000, 8}, {250.0, 500, 10}, {262.0, 300, 10}, {400.6, 150, 6}};
    for (int k = 1; k <= 4; ++k) {
        const Peak& p = truth[k - 1];
        EXPECT_NEAR(w.NaxResPeak(1, k) - 1, p.ch, 0.01) << k;
        EXPECT_NEAR(w.NaxResPeak(2, k), p.height, 0.003 * p.height) << k;
        EXPECT_NEAR(w.NaxResPeak(3, k), p.fwhm, 0.002 * p.fwhm) << k;
        const double d = w.NaxResPeak(1, k) - w.NaxResOrigin[k];
        const double back = w.NaxResBack(1, k) + w.NaxResBack(2, k) * d + w.NaxResBack(3, k) * d * d;
        EXPECT_NEAR(back, backgroundA(p.ch), 1.0) << k;
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(logLines.empty());
    EXPECT_GE(pumped, 512 - 20); // at least once per detection window
}

// A strong peak and a weak neighbour 14 channels away share a window that keeps diverging: the retries'
// narrowed start widths make the strong peak's own first step overshoot. The window gives up the weak
// neighbour and keeps the strong peak, whatever peak the last retry tripped on.
TEST_F(NaxFitAuto, DivergingWindowKeepsItsStrongPeak)
{
    const auto strongAndWeak = [](double ch) { return 100 + gauss(ch, 200.2, 1000, 6) + gauss(ch, 214.2, 60, 6); };
    NaxAutoFitCounts(w, spectrum(400, strongAndWeak), hooks);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(w.NaxResultCount, 1);
    EXPECT_NEAR(w.NaxResPeak(1, 1), 201.2, 0.05);
    EXPECT_NEAR(w.NaxResPeak(2, 1), 1000, 0.025 * 1000);
    EXPECT_NEAR(w.NaxResPeak(3, 1), 6, 0.035 * 6);
}

// With the curvature threshold above the scatter that the noise gives the 21-point parabolas (EACPS 1 for
// a background near 150), only the real peaks are found.
TEST_F(NaxFitAuto, FitsPeaksInPoissonNoise)
{
    store::EACPS = 1.0;
    const Peak truth[] = {{300.4, 2500, 10}, {700.0, 600, 12}, {1050.7, 1200, 8}, {1500.2, 4000, 14}, {1800.5, 900, 9}};
    std::mt19937 rng(20240611);
    std::vector<int32_t> counts(2048);
    for (int ch = 0; ch < 2048; ++ch) {
        double v = 150 - 0.03 * ch;
        for (const Peak& p : truth)
            v += gauss(ch, p.ch, p.height, p.fwhm);
        counts[ch] = std::poisson_distribution<int32_t>(v)(rng);
    }
    NaxAutoFitCounts(w, counts, hooks);
    EXPECT_EQ(w.NaxResultCount, 5);
    for (const Peak& p : truth) {
        const int k = rowNear(p.ch, 2);
        ASSERT_GT(k, 0) << p.ch;
        EXPECT_NEAR(w.NaxResPeak(1, k) - 1, p.ch, 0.3) << p.ch;
        EXPECT_NEAR(w.NaxResPeak(2, k), p.height, 0.05 * p.height) << p.ch;
        EXPECT_NEAR(w.NaxResPeak(3, k), p.fwhm, 0.05 * p.fwhm) << p.ch;
    }
}

// Three peaks on a slope with a deterministic ripple of -16..16 counts. With the default curvature threshold
// the ripple makes false detections: windows that fail, one that stops at the iteration limit, and peaks
// removed after their retries.
std::vector<int32_t> rippledSpectrum()
{
    std::vector<int32_t> counts(1024);
    for (int ch = 0; ch < 1024; ++ch) {
        const uint32_t hash = uint32_t(ch) * 2045921457u;
        const int ripple = int((hash >> 9) % 33) - 16;
        counts[ch] = int32_t(std::floor(150 + 0.02 * ch + gauss(ch, 300.4, 2500, 10) + gauss(ch, 330.0, 200, 6) +
                                        gauss(ch, 700.2, 800, 12) + 0.5)) + ripple;
    }
    return counts;
}

// The log lines that start with prefix.
std::vector<std::string> linesStarting(const std::vector<std::string>& log, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : log)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

// Result rows against a separate model of the whole run (detection, window fits, retries and removals) worked
// out in 64-bit floats: position, height, FWHM and the window centre of each row. The log names each window
// that failed; the rows stay those of the model. A window stopped by its iteration limit keeps its rows and
// is named in the log too: its channels (counted from 1, that is counts indexes) are centred on its rows'
// window centre, and it names how many rows it stored.
TEST_F(NaxFitAuto, RowsMatchAReferenceModel)
{
    const struct {
        const char* name;
        std::vector<int32_t> counts;
        std::vector<std::array<double, 4>> rows;
        std::vector<std::string> log; // one line per failed window; its peaks are dropped, nothing else changes
        int unconverged; // windows that stopped at the iteration limit
    } cases[] = {
        {"fixture A", spectrum(512, fixtureA),
         {{101.298557339829, 999.849853429138, 8.00314901670638, 101},
          {250.997243250398, 500.037766923027, 9.99959066435301, 257},
          {262.9971994807, 300.14620662328, 10.0073201985033, 257},
          {401.604415237328, 149.832609044357, 5.99219128914755, 401.5}},
         {},
         0},
        {"rippled", rippledSpectrum(),
         {{301.405678465086, 2510.66599782334, 10.0314582716592, 316},
          {330.953037936083, 199.504272252534, 5.96970514096834, 316},
          {701.167557779675, 796.886229829409, 11.8668755814735, 703},
          {864.187697096582, 15.1472413670517, 3.43944152536786, 864.5}},
         {"FIT FAILED IN CH 203 - 259: 1 PEAKS DROPPED", "FIT FAILED IN CH 347 - 400: 1 PEAKS DROPPED",
          "FIT FAILED IN CH 557 - 610: 1 PEAKS DROPPED", "FIT FAILED IN CH 626 - 683: 1 PEAKS DROPPED"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        NaxAutoFitCounts(w, c.counts, hooks);
        EXPECT_EQ(linesStarting(logLines, "FIT FAILED"), c.log);
        const std::vector<std::string> unconverged = linesStarting(logLines, "FIT NOT CONVERGED");
        EXPECT_EQ(logLines.size(), c.log.size() + unconverged.size());
        ASSERT_EQ(unconverged.size(), size_t(c.unconverged));
        for (const std::string& line : unconverged) {
            int first = 0, last = 0, stored = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "FIT NOT CONVERGED IN CH %d - %d (MXST): %d PEAKS STORED AS THEY ARE",
                                  &first, &last, &stored),
                      3)
                << line;
            EXPECT_GT(stored, 0) << line;
            const double centre = (first + last) / 2.0;
            EXPECT_EQ(std::count_if(c.rows.begin(), c.rows.end(), [&](const auto& row) { return row[3] == centre; }),
                      stored)
                << line;
        }
        ASSERT_EQ(w.NaxResultCount, int16_t(c.rows.size()));
        for (int k = 1; k <= w.NaxResultCount; ++k) {
            const std::array<double, 4>& want = c.rows[size_t(k - 1)];
            for (int col = 1; col <= 3; ++col)
                EXPECT_NEAR(w.NaxResPeak(col, k), want[size_t(col - 1)], 1e-9 * std::fabs(want[size_t(col - 1)]))
                    << "row " << k << " column " << col;
            EXPECT_EQ(w.NaxResOrigin[k], want[3]) << "row " << k;
        }
    }
}

// A flat spectrum, and spectra too short for one 21-point detection window (a peak in them is not seen).
TEST_F(NaxFitAuto, FlatOrShortSpectrumFindsNoPeaks)
{
    const std::vector<int32_t> cases[] = {std::vector<int32_t>(store::MaxChannels, 100),
                                          spectrum(20, [](double ch) { return 100 + gauss(ch, 10, 2000, 4); }),
                                          {5}};
    for (const std::vector<int32_t>& counts : cases) {
        SCOPED_TRACE(counts.size());
        messages.clear();
        NaxAutoFitCounts(w, counts, hooks);
        EXPECT_EQ(w.NaxResultCount, 0);
        EXPECT_EQ(messages, std::vector<std::string>{"NO PEAKS ARE FOUND"});
        EXPECT_TRUE(logLines.empty());
    }
}

TEST_F(NaxFitAuto, CommandStoresWhateverWasFound)
{
    const std::vector<int32_t> counts = spectrum(512, fixtureA);
    store::GrpList[1].DataNo = 3;
    store::GrpSpect[3].ChCount = 512;
    std::copy(counts.begin(), counts.end(), store::GrpSpect[3].Count.begin());
    int stored = 0;
    hooks.storeResult = [&](int16_t& WinNo, int16_t& GrpNo) {
        ++stored;
        EXPECT_EQ(WinNo, 1);
        EXPECT_EQ(GrpNo, 1);
        EXPECT_EQ(w.NaxResultCount, 4);
        WinNo = 0; // the storing may move the selection to window 0
    };
    int16_t win = 1;
    int16_t grp = 1;
    NaxAutoFit(w, win, grp, hooks);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(win, 0);

    // A graph without channels: nothing is fed, the message is shown and the storing still runs.
    store::GrpSpect[3].ChCount = 0;
    hooks.storeResult = [&](int16_t&, int16_t&) { ++stored; };
    NaxAutoFit(w, win, grp, hooks);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(w.NaxResultCount, -1);
    EXPECT_EQ(messages, std::vector<std::string>{"NO PEAKS ARE FOUND"});
}

// A bump whose curvature stays clearly negative over 3 windows is no peak; over 4 windows it is one.
TEST_F(NaxFitAuto, FourCandidateWindowsMakeAPeak)
{
    const struct {
        std::vector<int32_t> bump; // channels 147..154 on a flat 100
        int16_t results;
    } cases[] = {{{102, 104, 107, 110, 109, 106, 103, 101}, 0}, {{102, 104, 108, 111, 110, 107, 103, 101}, 1}};
    for (const auto& c : cases) {
        std::vector<int32_t> counts(300, 100);
        std::copy(c.bump.begin(), c.bump.end(), counts.begin() + 147);
        NaxAutoFitCounts(w, counts, hooks);
        EXPECT_EQ(w.NaxResultCount, c.results);
        EXPECT_EQ(w.NaxResPeak(1, 1) != 0, c.results == 1); // no detection row at all for the short run
    }
}

// The bump of 4 windows: before the run the buffer is trimmed to start at x1 = 1 + (149 - ISPPK - 4) rounded
// half to even (149 the centre of the last window before the run), and the fit window ends at the centre
// of the first gap window whose count reaches ISPPK + 4 (the run's end at 154 counts 1): ISPPK 20 gives
// points 126..177, 20.5 gives 125..178 and 21.5 gives 125..179. The background origin is their middle.
TEST_F(NaxFitAuto, GapSettingClosesTheFitWindow)
{
    const std::vector<int32_t> counts = bumpSpectrum(300, 151);
    for (const auto& [isppk, centre] : {std::pair{20.0, 151.5}, {20.5, 151.5}, {21.5, 152.0}}) {
        store::ISPPK = isppk;
        NaxAutoFitCounts(w, counts, hooks);
        ASSERT_EQ(w.NaxResultCount, 1) << isppk;
        EXPECT_EQ(w.NaxResOrigin[1], centre) << isppk;
    }
}

// The same bump with the default gap of 24: a spectrum of 186 channels ends after 23 gap windows, so the
// window is fitted at the end over every remaining point (126..186); with 187 channels the 24th gap window
// (centre 177) closes it at once.
TEST_F(NaxFitAuto, SpectrumEndBeforeTheClosingGapFitsTheRest)
{
    for (const auto& [channels, centre] : {std::pair{186, 156.0}, {187, 151.5}}) {
        NaxAutoFitCounts(w, bumpSpectrum(channels, 151), hooks);
        ASSERT_EQ(w.NaxResultCount, 1) << channels;
        EXPECT_EQ(w.NaxResOrigin[1], centre) << channels;
    }
}

// Window centres end 10 points before the spectrum's end, and a run still open there makes no peak: the
// four-window bump peaking at x = 288 of 300 is lost, one point earlier it is found.
TEST_F(NaxFitAuto, RunOpenAtTheSpectrumEndIsNoPeak)
{
    for (const auto& [peakX, results] : {std::pair{288, 0}, {287, 1}}) {
        messages.clear();
        NaxAutoFitCounts(w, bumpSpectrum(300, peakX), hooks);
        EXPECT_EQ(w.NaxResultCount, results) << peakX;
        EXPECT_EQ(messages.size(), results == 0 ? 1u : 0u) << peakX;
    }
}

// Peaks that keep following each other fill the 500-point buffer: the run ends there, without a message,
// with one log line naming the first channel left unsearched (counted from 1, as shown), and the open window is not fitted.
TEST_F(NaxFitAuto, FullBufferEndsTheRun)
{
    NaxAutoFitCounts(w, spectrum(1024, peakTrain(64, 50.3, 15, 200, 5)), hooks);
    EXPECT_EQ(w.NaxResultCount, 0);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "BUFFER FULL (500 POINTS) AT CH 523: AUTOMATIC FIT ENDED");
}

// Twelve peaks in one fit window exceed the window's tables: the window is given up, the run goes on.
TEST_F(NaxFitAuto, WindowOfTwelvePeaksIsGivenUp)
{
    const auto train = peakTrain(12, 60.3, 15, 200, 5);
    NaxAutoFitCounts(w, spectrum(700, [&](double ch) { return train(ch) + gauss(ch, 400.2, 500, 8); }), hooks);
    ASSERT_EQ(w.NaxResultCount, 1); // only the lone peak after the train
    EXPECT_NEAR(w.NaxResPeak(1, 1) - 1, 400.2, 0.02);
    EXPECT_TRUE(messages.empty());
    // The window of the train (channels 32 .. 254, shown from 1) is named in the log with what it gave up.
    EXPECT_EQ(logLines, std::vector<std::string>{"FIT FAILED IN CH 33 - 255: 12 PEAKS DROPPED"});
}

// The result table holds 100 peaks: the 101st (channel 6560.4, shown as 6561) ends the run with a log line; the fitted rows
// stay.
TEST_F(NaxFitAuto, FullResultTableEndsTheRun)
{
    NaxAutoFitCounts(w, spectrum(store::MaxChannels, peakTrain(120, 60.4, 65, 500, 8)), hooks);
    EXPECT_EQ(w.NaxResultCount, 100);
    EXPECT_NEAR(w.NaxResPeak(1, 100) - 1, 60.4 + 65 * 99, 0.02);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "RESULT TABLE FULL (100 PEAKS) AT CH 6561: AUTOMATIC FIT ENDED"); // the 101st peak
    EXPECT_TRUE(messages.empty());
}

// Settings far outside their sensible range change what is found, but the run stays inside its buffers and
// ends normally.
TEST_F(NaxFitAuto, SettingsOutOfRangeKeepTheRunSafe)
{
    const std::vector<int32_t> counts = spectrum(2000, fixtureA);
    const struct {
        double isppk;
        double eacps;
    } cases[] = {{1e6, 0.2}, {-30, 0.2}, {2, 0.2}, {20, -5}, {20, 1e9}};
    for (const auto& c : cases) {
        store::ISPPK = c.isppk;
        store::EACPS = c.eacps;
        logLines.clear();
        NaxAutoFitCounts(w, counts, hooks);
        EXPECT_GE(w.NaxResultCount, 0) << c.isppk << " " << c.eacps;
        EXPECT_LE(w.NaxResultCount, 100);
        for (int k = 1; k <= w.NaxResultCount; ++k)
            EXPECT_TRUE(std::isfinite(w.NaxResPeak(1, k))) << c.isppk << " " << c.eacps << " row " << k;
    }
}

} // namespace
