// The automatic fit window on small noiseless windows: converged, iteration limit and failed, the removal
// of a peak that keeps diverging, a window too large for the tables, and a window that opens on the flank of
// a stronger peak fitted before.
#include "peaks/NaxFit.h"
#include "store/Store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace peaks;

namespace {

// A Gaussian of height h and full width at half maximum f at counts index c.
double gauss(double x, double c, double h, double f) { return h * std::exp(-4 * std::log(2.0) * (x - c) * (x - c) / (f * f)); }

struct Row {
    double pos;    // detection estimates
    double height; // above zero
    double width;  // full width
};

class NaxFitWindow : public testing::Test {
protected:
    NaxWorkRec w; // the fitter's work record

    void SetUp() override
    {
        store::SetDefaultPara();
        NaxReDimWork(w);
        NaxSetAutoParam(w, 1000);
    }
    // Buffer points 1..N at counts indexes x = first .. first + N - 1; rows fitted + 1 .. fitted + rows.size().
    int16_t load(int first, int N, const std::function<double(double)>& v, const std::vector<Row>& rows,
                 int fitted = 0)
    {
        for (int i = 1; i <= N; ++i) {
            w.NaxPtX[i] = first + i - 1;
            w.NaxPtY[i] = std::floor(v(w.NaxPtX[i]) + 0.5);
        }
        for (size_t j = 0; j < rows.size(); ++j) {
            const int k = fitted + int(j) + 1;
            w.NaxResPeak(1, k) = rows[j].pos;
            w.NaxResPeak(2, k) = rows[j].height;
            w.NaxResPeak(3, k) = rows[j].width;
        }
        return int16_t(N);
    }
    // Rows 1.. as fitted windows before left them: position, height above their background of 20, FWHM.
    void loadEarlier(const std::vector<Row>& earlier)
    {
        for (size_t j = 0; j < earlier.size(); ++j) {
            const int k = int(j) + 1;
            w.NaxResPeak(1, k) = earlier[j].pos;
            w.NaxResPeak(2, k) = earlier[j].height;
            w.NaxResPeak(3, k) = earlier[j].width;
            w.NaxResBack(1, k) = 20;
            w.NaxResOrigin[k] = earlier[j].pos;
        }
    }
    double background(int k, double x) const
    {
        const double d = x - w.NaxResOrigin[k];
        return w.NaxResBack(1, k) + w.NaxResBack(2, k) * d + w.NaxResBack(3, k) * d * d;
    }
};

const auto twoPeaks = [](double x) { return 100 + 0.2 * x + gauss(x, 50.5, 800, 7) + gauss(x, 66, 400, 9); };

TEST_F(NaxFitWindow, ConvergesToTheGeneratingPeaks)
{
    // Rows 1 and 2 belong to an earlier window and stay as they are.
    w.NaxResPeak(1, 1) = 7;
    w.NaxResPeak(1, 2) = 8;
    const int16_t N = load(1, 120, twoPeaks, {{51, 900, 8}, {66, 460, 8}}, 2);
    int16_t found = 4;
    EXPECT_EQ(NaxAutoIterate(w, N, 2, found), NaxWinConverged);
    EXPECT_EQ(found, 4);
    EXPECT_EQ(w.NaxResPeak(1, 1), 7);
    EXPECT_EQ(w.NaxResPeak(1, 2), 8);
    const Row truth[] = {{50.5, 800, 7}, {66, 400, 9}};
    for (int j = 0; j < 2; ++j) {
        const int k = 3 + j;
        EXPECT_NEAR(w.NaxResPeak(1, k), truth[j].pos, 0.02) << k;
        EXPECT_NEAR(w.NaxResPeak(2, k), truth[j].height, 0.005 * truth[j].height) << k;
        EXPECT_NEAR(w.NaxResPeak(3, k), truth[j].width, 0.01 * truth[j].width) << k;
        EXPECT_EQ(w.NaxResOrigin[k], 60.5) << k; // centre of points 1..120
        for (double x : {1.0, 60.0, 120.0})
            EXPECT_NEAR(background(k, x), 100 + 0.2 * x, 0.6) << k << " at " << x;
    }
    EXPECT_EQ(w.NaxResBack(2, 3), w.NaxResBack(2, 4)); // one background for the window
}

// Iterations beyond the limit end the window with the last parameters as its result.
TEST_F(NaxFitWindow, IterationLimitGivesTheLastStep)
{
    const int16_t N = load(1, 120, twoPeaks, {{51, 900, 8}, {66, 460, 8}});
    w.NaxIPar.IterLimit = 1;
    int16_t found = 2;
    EXPECT_EQ(NaxAutoIterate(w, N, 0, found), NaxWinIterLimit);
    EXPECT_EQ(found, 2);
    EXPECT_NE(w.NaxResPeak(1, 1), 51);
    EXPECT_NEAR(w.NaxResPeak(1, 1), 50.5, 1.0);
    EXPECT_NE(w.NaxResBack(1, 1), 0);
}

// With no iteration allowed the rows get the start values: heights above the background, each lowered once
// by the other peak's tail at its position from that peak's uncorrected height (peaks one FWHM apart lose
// 1/16 of each other), and the widths of the estimates.
TEST_F(NaxFitWindow, StartHeightsLoseTheOtherPeaksTailsOnce)
{
    const int16_t N = load(1, 200, [](double) { return 100.0; }, {{90, 1100, 8}, {98, 600, 8}});
    w.NaxIPar.IterLimit = 0;
    int16_t found = 2;
    EXPECT_EQ(NaxAutoIterate(w, N, 0, found), NaxWinIterLimit);
    const double tail = std::exp(-NaxFwhmFactor * NaxFwhmFactor); // about 1/16
    EXPECT_NEAR(w.NaxResPeak(2, 1), 1000 - 500 * tail, 1e-6);
    EXPECT_NEAR(w.NaxResPeak(2, 2), 500 - 1000 * tail, 1e-6);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_NEAR(w.NaxResPeak(3, k), 8, 1e-12) << k;
        EXPECT_NEAR(w.NaxResBack(1, k), 100, 1e-9) << k;
    }
    EXPECT_EQ(w.NaxResPeak(1, 1), 90);
    EXPECT_EQ(w.NaxResPeak(1, 2), 98);
}

// The convergence test takes position steps in channels and shape and height steps relative to their
// values: on exact data, with the background known exactly (wide exclusion zones), a start 4e-4 channels
// or 4e-4 of the shape off converges after one step, 6e-4 off needs a second (iteration limit 2).
TEST_F(NaxFitWindow, ConvergenceLimitIsInChannelsForPositionsAndRelativeOtherwise)
{
    const double b = std::pow(NaxFwhmFactor / 8, 2);
    const auto exact = [b](double x) { return 100 + 800 * std::exp(-b * (x - 60.5) * (x - 60.5)); };
    const struct {
        double posOff;
        double shapeFactor; // start shape over the true one
        int16_t status;
    } cases[] = {
        {4e-4, 1, NaxWinConverged}, {6e-4, 1, NaxWinIterLimit},
        {0, 1 + 4e-4, NaxWinConverged}, {0, 1 + 6e-4, NaxWinIterLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.posOff << " " << c.shapeFactor);
        NaxReDimWork(w);
        NaxSetAutoParam(w, 1000);
        w.NaxRPar.ZoneFactor = 4;
        w.NaxIPar.IterLimit = 2;
        const int16_t N = load(1, 120, exact, {{60.5 + c.posOff, 900, 8 / std::sqrt(c.shapeFactor)}});
        for (int i = 1; i <= N; ++i)
            w.NaxPtY[i] = exact(w.NaxPtX[i]);
        int16_t found = 1;
        EXPECT_EQ(NaxAutoIterate(w, N, 0, found), c.status);
        EXPECT_NEAR(w.NaxResPeak(1, 1), 60.5, 1e-6);
    }
}

// Exclusion zones over every point leave no background points: the window fails and its peaks are given up.
TEST_F(NaxFitWindow, NoBackgroundPointsFailsTheWindow)
{
    const int16_t N = load(1, 30, twoPeaks, {{15, 300, 40}});
    int16_t found = 1;
    EXPECT_EQ(NaxAutoIterate(w, N, 0, found), NaxWinFailed);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(w.NaxResPeak(1, 1), 15);
    EXPECT_EQ(w.NaxResPeak(2, 1), 300);
    EXPECT_EQ(w.NaxResPeak(3, 1), 40);
    EXPECT_EQ(w.NaxResBack(1, 1), 0);
}

// A detection on flat background keeps diverging; after the retries the window gives up its peak of
// smallest start height, that one. The rows after it move up and the old last row keeps its values.
TEST_F(NaxFitWindow, DivergingPeakIsRemoved)
{
    const auto v = [](double x) { return 100 + 0.1 * x + gauss(x, 100.5, 800, 8) + gauss(x, 160, 600, 10); };
    const int16_t N = load(1, 200, v, {{40, 140, 8}, {101, 900, 8}, {160, 700, 10}});
    int16_t found = 3;
    EXPECT_EQ(NaxAutoIterate(w, N, 0, found), NaxWinConverged);
    EXPECT_EQ(found, 2);
    EXPECT_NEAR(w.NaxResPeak(1, 1), 100.5, 0.02);
    EXPECT_NEAR(w.NaxResPeak(2, 1), 800, 4);
    EXPECT_NEAR(w.NaxResPeak(1, 2), 160, 0.02);
    EXPECT_NEAR(w.NaxResPeak(3, 2), 10, 0.1);
    EXPECT_EQ(w.NaxResPeak(1, 3), 160); // the old last row, as the fit left it
    EXPECT_NEAR(w.NaxResPeak(3, 3), std::pow(NaxFwhmFactor / 10, 2), 1e-12);
}

TEST_F(NaxFitWindow, LastPeakRemovedFailsTheWindow)
{
    const int16_t N = load(1, 100, [](double x) { return 100 + 0.1 * x; }, {{50, 140, 8}});
    int16_t found = 1;
    EXPECT_EQ(NaxAutoIterate(w, N, 0, found), NaxWinFailed);
    EXPECT_EQ(found, 0);
}

// The tables hold 9 peaks a window: a tenth fails the window like a divergence.
TEST_F(NaxFitWindow, TenPeaksFailTheWindow)
{
    std::vector<Row> rows;
    for (int j = 0; j < 10; ++j)
        rows.push_back({20.0 + 15 * j, 300, 6});
    const int16_t N = load(1, 200, [](double) { return 100.0; }, rows, 5);
    int16_t found = 15;
    EXPECT_EQ(NaxAutoIterate(w, N, 5, found), NaxWinFailed);
    EXPECT_EQ(found, 5);
    EXPECT_EQ(w.NaxResPeak(1, 15), 155);
}

// A weak peak 3 FWHM above a strong one, in a window of its own that opens on the strong peak's flank (as the
// window after the strong peak's does): the strong peak, fitted in the window before (row 1), is taken off
// the counts, and the weak one comes out as made. Left on, the flank gives an absurd start background and
// the weak peak diverges.
const auto strongAndWeak = [](double x) { return 20 + gauss(x, 3701.1, 3600, 13) + gauss(x, 3740.1, 360, 13); };

TEST_F(NaxFitWindow, WindowOnAStrongerPeaksFlankFitsWithoutIt)
{
    loadEarlier({{3701.1, 3600, 13}});
    const int16_t N = load(3710, 61, strongAndWeak, {{3740, 380, 13}}, 1);
    int16_t found = 2;
    EXPECT_EQ(NaxAutoIterate(w, N, 1, found), NaxWinConverged);
    ASSERT_EQ(found, 2);
    EXPECT_NEAR(w.NaxResPeak(1, 2), 3740.1, 0.05);
    EXPECT_NEAR(w.NaxResPeak(2, 2), 360, 0.01 * 360);
    EXPECT_NEAR(w.NaxResPeak(3, 2), 13, 0.01 * 13);
    EXPECT_NEAR(background(2, 3740), 20, 1.0);
    EXPECT_EQ(w.NaxResPeak(1, 1), 3701.1); // the earlier row stays as it was
}

// Earlier peaks whose tails stay below the window's highest detection (far off, or weaker than its peak)
// leave the window's fit exactly as without them.
TEST_F(NaxFitWindow, EarlierPeaksThatDoNotOverTopTheWindowChangeNothing)
{
    const auto fitWindow = [this](const std::vector<Row>& earlier) {
        NaxReDimWork(w);
        NaxSetAutoParam(w, 5000);
        loadEarlier(earlier);
        const int16_t fitted = int16_t(earlier.size());
        const int16_t N = load(3710, 61, [](double x) { return 20 + gauss(x, 3740.1, 360, 13); }, {{3740, 380, 13}},
                               fitted);
        int16_t found = int16_t(fitted + 1);
        EXPECT_EQ(NaxAutoIterate(w, N, fitted, found), NaxWinConverged);
        return std::vector<double>{w.NaxResPeak(1, found), w.NaxResPeak(2, found), w.NaxResPeak(3, found),
                                   w.NaxResBack(1, found), w.NaxResBack(2, found), w.NaxResBack(3, found)};
    };
    const std::vector<double> alone = fitWindow({});
    const std::vector<Row> cases[] = {{{3000, 5000, 13}}, {{3701.1, 300, 13}}, {{3000, 5000, 13}, {3690, 200, 10}}};
    for (const std::vector<Row>& earlier : cases) {
        SCOPED_TRACE(earlier.back().pos);
        EXPECT_EQ(fitWindow(earlier), alone);
    }
}

} // namespace
