// Conditions of the manual multi-peak fit (what is refused, how start values are set) and the result rows
// that the fitted parameters become.
#include "NaxFitManualFixtures.h"

#include "peaks/NaxFitManual.h"
#include "store/Numeric.h"
#include "support/StoreReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace peaks;
using naxtest::request;

namespace {

class NaxFitCond : public testing::Test {
protected:
    void SetUp() override
    {
        resetStore();
        NaxReDimWork();
        NaxReDimManual();
    }
};

TEST_F(NaxFitCond, SetsLimitsRegionAndStartValues)
{
    ASSERT_EQ(COND(request(100, 151, "2", {120, 151}, {500, 0})), 0);
    EXPECT_EQ((std::vector<double>{NaxLim[1], NaxLim[2], NaxLim[3]}), (std::vector<double>{30, 20, 11}));
    EXPECT_EQ((std::vector<double>{NaxTol[1], NaxTol[2], NaxTol[3], NaxTol[4]}),
              (std::vector<double>{1e-4, 1e-3, 1e-6, 1e-6}));
    EXPECT_EQ(NaxStartCh, 100);
    EXPECT_EQ(NaxEndCh, 151);
    EXPECT_DOUBLE_EQ(NaxRegionCentre(), 125.5);
    EXPECT_EQ(NaxPeakNum, 2);
    EXPECT_EQ(NaxParCount, 6);
    const double w = 10 / 1.6651092;
    EXPECT_EQ((std::vector<double>(NaxPar.begin() + 1, NaxPar.begin() + 7)),
              (std::vector<double>{500, -5.5, w, 0, 25.5, w}));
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
        NaxPar.fill(0);
        EXPECT_EQ(COND(c.req), c.result);
    }
    // Peaks before the refused one keep their start values.
    EXPECT_EQ(NaxPeakNum, 0);
    COND(request(100, 200, "3", {120, 140, 250}, {10, 20, 30}));
    EXPECT_EQ(NaxPar[4], 20);
    EXPECT_EQ(NaxPar[5], -10);
}

// The peak-count box is read as a whole number, halves to even; what the original raised as a run-time
// error is thrown (and becomes "Can not fit").
TEST_F(NaxFitCond, PeakCountText)
{
    const auto req = [](const std::string& text) { return request(100, 200, text, {150, 150, 150, 150, 150}, {1, 1, 1, 1, 1}); };
    for (const char* text : {"abc", "", "6", "5.5", "-1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(COND(req(text)), NaxFitAbort);
    }
    EXPECT_THROW(COND(req("99999")), store::OverflowError);
    ASSERT_EQ(COND(req(" 2.5 ")), 0);
    EXPECT_EQ(NaxPeakNum, 2);
    ASSERT_EQ(COND(req("5")), 0);
    EXPECT_EQ(NaxParCount, 15);
}

// --- Result rows ------------------------------------------------------------------------------------

// Fitted parameters of peaks (position relative to the region centre) and the region's background.
void setFitted(int16_t start, int16_t end, const std::vector<std::array<double, 3>>& peaks)
{
    NaxStartCh = start;
    NaxEndCh = end;
    NaxPeakNum = static_cast<int16_t>(peaks.size());
    NaxParCount = static_cast<int16_t>(3 * peaks.size());
    for (size_t i = 0; i < peaks.size(); ++i)
        for (int j = 0; j < 3; ++j)
            NaxPar[3 * i + 1 + j] = peaks[i][j];
    NaxFreePar[NaxParCount + 1] = 50;
    NaxFreePar[NaxParCount + 2] = 0.5;
    NaxFreePar[NaxParCount + 3] = -0.01;
}

TEST_F(NaxFitCond, ReportAppendsOneRowPerPeak)
{
    setFitted(100, 200, {{300, -7.5, 3.0}});
    NaxReport(NaxResultCount);
    EXPECT_EQ(NaxResultCount, 4);
    EXPECT_DOUBLE_EQ(NaxResPeak(1, 4), 142.5);
    EXPECT_DOUBLE_EQ(NaxResPeak(2, 4), 300);
    EXPECT_DOUBLE_EQ(NaxResPeak(3, 4), 4.9953276);
    EXPECT_EQ((std::vector<double>{NaxResBack(1, 4), NaxResBack(2, 4), NaxResBack(3, 4)}),
              (std::vector<double>{50, 0.5, -0.01}));
    EXPECT_DOUBLE_EQ(NaxResOrigin[4], 150);
    EXPECT_EQ(NaxResPeak(1, 1), 0);

    // A width that changed sign in the fit gives the same FWHM.
    setFitted(100, 200, {{300, -7.5, -3.0}});
    NaxReport(NaxResultCount);
    EXPECT_DOUBLE_EQ(NaxResPeak(3, 4), 4.9953276);
}

TEST_F(NaxFitCond, ReportSortsTheAppendedRowsOnly)
{
    // Region 100..200 (centre 150): positions 160, 120, 140.
    setFitted(100, 200, {{1, 10, 1}, {2, -30, 2}, {3, -10, 3}});
    NaxReport(NaxResultCount);
    EXPECT_EQ(NaxResultCount, 12);
    for (int n = 10; n <= 12; ++n)
        EXPECT_EQ(NaxResBack(1, n), 50) << n;
    EXPECT_EQ((std::vector<double>{NaxResPeak(1, 10), NaxResPeak(1, 11), NaxResPeak(1, 12)}),
              (std::vector<double>{120, 140, 160}));
    EXPECT_EQ((std::vector<double>{NaxResPeak(2, 10), NaxResPeak(2, 11), NaxResPeak(2, 12)}),
              (std::vector<double>{2, 3, 1}));

    // A position at or below 0 stays with its peak instead of trading places with an empty row; positions
    // of 5000 and above never move.
    NaxResPeak.fill(0);
    setFitted(0, 10, {{7, 10, 1}, {8, -9, 1}, {9, 5000, 1}, {6, -5, 1}});
    NaxReport(NaxResultCount);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(NaxResPeak(2, n), 0) << n;
    EXPECT_EQ((std::vector<double>{NaxResPeak(1, 13), NaxResPeak(1, 14), NaxResPeak(1, 15), NaxResPeak(1, 16)}),
              (std::vector<double>{-4, 0, 15, 5005}));
    EXPECT_EQ((std::vector<double>{NaxResPeak(2, 13), NaxResPeak(2, 14), NaxResPeak(2, 15), NaxResPeak(2, 16)}),
              (std::vector<double>{8, 6, 7, 9}));
}

} // namespace
