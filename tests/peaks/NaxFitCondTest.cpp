// Conditions of the manual multi-peak fit (what is refused, how start values are set) and the result rows
// that the fitted parameters become.
#include "NaxFitManualFixtures.h"

#include "peaks/NaxFitManual.h"
#include "store/Numeric.h"
#include "support/SubsystemReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace peaks;
using naxtest::request;

namespace {

class NaxFitCond : public testing::Test {
protected:
    NaxWorkRec w; // the fitter's work record

    void SetUp() override
    {
        testsupport::resetStore();
        NaxReDimWork(w);
        NaxReDimManual(w);
    }
};

// The dialog's region and centres are channels counted from 0; inside the fit they are counts indexes
// (channel + 1), region and centres alike, so a centre keeps its place in the region.
TEST_F(NaxFitCond, SetsLimitsRegionAndStartValues)
{
    ASSERT_EQ(COND(w, request(100, 151, "2", {120, 151}, {500, 0})), 0);
    EXPECT_EQ((std::vector<double>{w.NaxLim[1], w.NaxLim[2], w.NaxLim[3]}), (std::vector<double>{30, 20, 11}));
    EXPECT_EQ((std::vector<double>{w.NaxTol[1], w.NaxTol[2], w.NaxTol[3], w.NaxTol[4]}),
              (std::vector<double>{1e-4, 1e-3, 1e-6, 1e-6}));
    EXPECT_EQ(w.NaxStartCh, 101);
    EXPECT_EQ(w.NaxEndCh, 152);
    EXPECT_DOUBLE_EQ(NaxRegionCentre(w), 126.5);
    EXPECT_EQ(w.NaxPeakNum, 2);
    EXPECT_EQ(w.NaxParCount, 6);
    const double width = 10 / 1.6651092;
    EXPECT_EQ((std::vector<double>(w.NaxPar.begin() + 1, w.NaxPar.begin() + 7)),
              (std::vector<double>{500, -5.5, width, 0, 25.5, width}));
}

TEST_F(NaxFitCond, RefusesNegativeAmplitudeAndCentreOutsideRegion)
{
    const struct {
        const char* name;
        ManualFitRequest req;
        int16_t result;
    } cases[] = {
        {"centre on start", request(100, 200, "1", {100}, {10}), 0},
        {"centre on end", request(100, 200, "1", {200}, {10}), 0},
        {"centre below start", request(100, 200, "1", {99}, {10}), -1},
        {"centre above end", request(100, 200, "1", {201}, {10}), -1},
        {"negative centre", request(-5, 200, "1", {-1}, {10}), -1},
        {"region backwards", request(200, 100, "1", {150}, {10}), -1},
        {"amplitude -1", request(100, 200, "1", {150}, {-1}), -1},
        {"third peak fails", request(100, 200, "3", {120, 140, 250}, {10, 20, 30}), -1},
        {"no peak", request(200, 100, "0", {}, {}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.NaxPar.fill(0);
        EXPECT_EQ(COND(w, c.req), c.result);
    }
    // Peaks before the refused one keep their start values.
    EXPECT_EQ(w.NaxPeakNum, 0);
    COND(w, request(100, 200, "3", {120, 140, 250}, {10, 20, 30}));
    EXPECT_EQ(w.NaxPar[4], 20);
    EXPECT_EQ(w.NaxPar[5], -10);
}

// The peak-count box is read as a whole number, halves to even; a text that is no number, a count outside
// 0..5 and one too large for a 16-bit whole number are thrown (and become "Can not fit").
TEST_F(NaxFitCond, PeakCountText)
{
    const auto req = [](const std::string& text) { return request(100, 200, text, {150, 150, 150, 150, 150}, {1, 1, 1, 1, 1}); };
    for (const char* text : {"abc", "", "6", "5.5", "-1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(COND(w, req(text)), NaxFitAbort);
    }
    EXPECT_THROW(COND(w, req("99999")), store::OverflowError);
    ASSERT_EQ(COND(w, req(" 2.5 ")), 0);
    EXPECT_EQ(w.NaxPeakNum, 2);
    ASSERT_EQ(COND(w, req("5")), 0);
    EXPECT_EQ(w.NaxParCount, 15);
}

// --- Result rows ------------------------------------------------------------------------------------

// Fitted parameters of peaks (position relative to the region centre) and the region's background.
void setFitted(NaxWorkRec& w, int16_t start, int16_t end, const std::vector<std::array<double, 3>>& peaks)
{
    w.NaxStartCh = start;
    w.NaxEndCh = end;
    w.NaxPeakNum = static_cast<int16_t>(peaks.size());
    w.NaxParCount = static_cast<int16_t>(3 * peaks.size());
    for (size_t i = 0; i < peaks.size(); ++i)
        for (int j = 0; j < 3; ++j)
            w.NaxPar[3 * i + 1 + j] = peaks[i][j];
    w.NaxFreePar[w.NaxParCount + 1] = 50;
    w.NaxFreePar[w.NaxParCount + 2] = 0.5;
    w.NaxFreePar[w.NaxParCount + 3] = -0.01;
}

TEST_F(NaxFitCond, ReportAppendsOneRowPerPeak)
{
    setFitted(w, 100, 200, {{300, -7.5, 3.0}});
    NaxReport(w, w.NaxResultCount);
    EXPECT_EQ(w.NaxResultCount, 4);
    EXPECT_DOUBLE_EQ(w.NaxResPeak(1, 4), 142.5);
    EXPECT_DOUBLE_EQ(w.NaxResPeak(2, 4), 300);
    EXPECT_DOUBLE_EQ(w.NaxResPeak(3, 4), 4.9953276);
    EXPECT_EQ((std::vector<double>{w.NaxResBack(1, 4), w.NaxResBack(2, 4), w.NaxResBack(3, 4)}),
              (std::vector<double>{50, 0.5, -0.01}));
    EXPECT_DOUBLE_EQ(w.NaxResOrigin[4], 150);
    EXPECT_EQ(w.NaxResPeak(1, 1), 0);

    // A width that changed sign in the fit gives the same FWHM.
    setFitted(w, 100, 200, {{300, -7.5, -3.0}});
    NaxReport(w, w.NaxResultCount);
    EXPECT_DOUBLE_EQ(w.NaxResPeak(3, 4), 4.9953276);
}

TEST_F(NaxFitCond, ReportSortsTheAppendedRowsOnly)
{
    // Region 100..200 (centre 150): positions 160, 120, 140.
    setFitted(w, 100, 200, {{1, 10, 1}, {2, -30, 2}, {3, -10, 3}});
    NaxReport(w, w.NaxResultCount);
    EXPECT_EQ(w.NaxResultCount, 12);
    for (int n = 10; n <= 12; ++n)
        EXPECT_EQ(w.NaxResBack(1, n), 50) << n;
    EXPECT_EQ((std::vector<double>{w.NaxResPeak(1, 10), w.NaxResPeak(1, 11), w.NaxResPeak(1, 12)}),
              (std::vector<double>{120, 140, 160}));
    EXPECT_EQ((std::vector<double>{w.NaxResPeak(2, 10), w.NaxResPeak(2, 11), w.NaxResPeak(2, 12)}),
              (std::vector<double>{2, 3, 1}));

    // A position at or below 0 stays with its peak instead of trading places with an empty row; positions
    // of 5000 and above never move.
    w.NaxResPeak.fill(0);
    setFitted(w, 0, 10, {{7, 10, 1}, {8, -9, 1}, {9, 5000, 1}, {6, -5, 1}});
    NaxReport(w, w.NaxResultCount);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(w.NaxResPeak(2, n), 0) << n;
    EXPECT_EQ((std::vector<double>{w.NaxResPeak(1, 13), w.NaxResPeak(1, 14), w.NaxResPeak(1, 15), w.NaxResPeak(1, 16)}),
              (std::vector<double>{-4, 0, 15, 5005}));
    EXPECT_EQ((std::vector<double>{w.NaxResPeak(2, 13), w.NaxResPeak(2, 14), w.NaxResPeak(2, 15), w.NaxResPeak(2, 16)}),
              (std::vector<double>{8, 6, 7, 9}));
}

} // namespace
