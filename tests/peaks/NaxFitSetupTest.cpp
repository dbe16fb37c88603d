// Set-up of the multi-peak fitter: the counts copy (one channel shifted, channel 0 left out, all 8192
// channels held) and the zeroed work record at the start of every fit.
#include "peaks/NaxFit.h"
#include "store/Store.h"
#include "support/StoreReset.h"

#include <gtest/gtest.h>

using namespace peaks;

namespace {

class NaxFitSetup : public testing::Test {
protected:
    void SetUp() override
    {
        resetStore();
        NaxReDimWork();
    }
    // Graph grp shows slot, whose channel c holds first + c.
    static void listGraph(int grp, int slot, int channels, int first)
    {
        store::GrpList[grp].DataNo = int16_t(slot);
        store::GrpSpect[slot].ChCount = int16_t(channels);
        for (int c = 0; c < channels; ++c)
            store::GrpSpect[slot].Count[c] = first + c;
    }
};

TEST_F(NaxFitSetup, SetGraphShiftsByOneAndLeavesChannelZeroOut)
{
    listGraph(2, 7, 6, 50);
    int16_t n = 0;
    NaxSetGraph(2, n);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(NaxCounts[1], 0); // channel 0 (50) never reaches the fitter
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(NaxCounts[k], 50 + k - 1) << k;
    EXPECT_EQ(NaxCounts[7], 0);
    EXPECT_EQ(NaxChFirst, 1);
    EXPECT_EQ(NaxChLast, 5);
    EXPECT_EQ(NaxIPar.XLimit, 5);
}

TEST_F(NaxFitSetup, HoldsAllChannelsOfAFullSpectrum)
{
    listGraph(0, 0, store::MaxChannels, 1);
    int16_t n = 0;
    NaxSetGraph(0, n);
    EXPECT_EQ(n, store::MaxChannels);
    EXPECT_EQ(NaxCounts[4097], 4097);
    EXPECT_EQ(NaxCounts[8192], 8192);
    EXPECT_EQ(NaxChLast, 8191);
}

TEST_F(NaxFitSetup, GraphOutOfRangeCopiesNothing)
{
    listGraph(1, 3, 10, 5);
    store::GrpList[4].DataNo = 20;
    for (int16_t grp : {-1, 10, 4}) {
        int16_t n = 99;
        NaxSetGraph(grp, n);
        EXPECT_EQ(n, 0) << grp;
        EXPECT_EQ(NaxCounts[2], 0) << grp;
    }
}

// A second fit starts from zeros and first-call flags at 0; the curve buffer is cleared whole.
TEST_F(NaxFitSetup, ReDimWorkStartsEveryFitAfresh)
{
    NaxCounts[9] = 4;
    NaxLsqA(30, 500) = 1;
    NaxLsqNorm(3, NaxScaleCol) = 2;
    NaxResPeak(4, 100) = 3;
    NaxResBack(3, 1) = 3;
    NaxResOrigin[5] = 7;
    NaxIPar.GapClose = 24;
    NaxRPar.Tol = 1e-6;
    NaxFirstStep = NaxFirstLocal = NaxFirstIterate = NaxFirstLsq = -1;
    CurveBuf[10] = 5;
    CurveBuf[8191] = 6;
    NaxReDimWork();
    EXPECT_EQ(NaxCounts[9], 0);
    EXPECT_EQ(NaxLsqA(30, 500), 0);
    EXPECT_EQ(NaxLsqNorm(3, NaxScaleCol), 0);
    EXPECT_EQ(NaxResPeak(4, 100), 0);
    EXPECT_EQ(NaxResBack(3, 1), 0);
    EXPECT_EQ(NaxResOrigin[5], 0);
    EXPECT_EQ(NaxIPar.GapClose, 0);
    EXPECT_EQ(NaxRPar.Tol, 0);
    EXPECT_EQ(NaxFirstStep | NaxFirstLocal | NaxFirstIterate | NaxFirstLsq, 0);
    EXPECT_EQ(CurveBuf[10], 0);
    EXPECT_EQ(CurveBuf[8191], 0);
}

TEST_F(NaxFitSetup, ReDimManualClearsParametersAndLeastSquares)
{
    NaxPar[20] = 1;
    NaxFreePar[3] = 1;
    NaxTol[4] = 1e-6;
    NaxDeriv(30, 10) = 1;
    NaxLsqY[500] = 1;
    NaxLsqPiv(2, 30) = 4;
    NaxFirstLsq = -1;
    NaxCounts[5] = 9; // the spectrum copy is not the manual set-up's
    NaxReDimManual();
    EXPECT_EQ(NaxPar[20], 0);
    EXPECT_EQ(NaxFreePar[3], 0);
    EXPECT_EQ(NaxTol[4], 0);
    EXPECT_EQ(NaxDeriv(30, 10), 0);
    EXPECT_EQ(NaxLsqY[500], 0);
    EXPECT_EQ(NaxLsqPiv(2, 30), 0);
    EXPECT_EQ(NaxFirstLsq, 0);
    EXPECT_EQ(NaxCounts[5], 9);
}

} // namespace
