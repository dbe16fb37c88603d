// Set-up of the multi-peak fitter: the counts copy (one channel shifted, channel 0 left out, all 8192
// channels held) and the zeroed work record at the start of every fit.
#include "peaks/NaxFit.h"
#include "store/Store.h"
#include "support/SubsystemReset.h"

#include <gtest/gtest.h>

using namespace peaks;

namespace {

class NaxFitSetup : public testing::Test {
protected:
    NaxWorkRec w; // the fitter's work record

    void SetUp() override
    {
        testsupport::resetStore();
        NaxReDimWork(w);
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
    NaxSetGraph(w, 2, n);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(w.NaxCounts[1], 0); // channel 0 (50) never reaches the fitter
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(w.NaxCounts[k], 50 + k - 1) << k;
    EXPECT_EQ(w.NaxCounts[7], 0);
    EXPECT_EQ(w.NaxChFirst, 1);
    EXPECT_EQ(w.NaxChLast, 5);
    EXPECT_EQ(w.NaxIPar.XLimit, 5);
}

TEST_F(NaxFitSetup, HoldsAllChannelsOfAFullSpectrum)
{
    listGraph(0, 0, store::MaxChannels, 1);
    int16_t n = 0;
    NaxSetGraph(w, 0, n);
    EXPECT_EQ(n, store::MaxChannels);
    EXPECT_EQ(w.NaxCounts[4097], 4097);
    EXPECT_EQ(w.NaxCounts[8192], 8192);
    EXPECT_EQ(w.NaxChLast, 8191);
}

TEST_F(NaxFitSetup, GraphOutOfRangeCopiesNothing)
{
    listGraph(1, 3, 10, 5);
    store::GrpList[4].DataNo = 20;
    for (int16_t grp : {-1, 10, 4}) {
        int16_t n = 99;
        NaxSetGraph(w, grp, n);
        EXPECT_EQ(n, 0) << grp;
        EXPECT_EQ(w.NaxCounts[2], 0) << grp;
    }
}

// A second fit starts from zeros and first-call flags at 0; the curve buffer is cleared whole.
TEST_F(NaxFitSetup, ReDimWorkStartsEveryFitAfresh)
{
    w.NaxCounts[9] = 4;
    w.NaxLsqA(30, 500) = 1;
    w.NaxLsqNorm(3, NaxScaleCol) = 2;
    w.NaxResPeak(4, 100) = 3;
    w.NaxResBack(3, 1) = 3;
    w.NaxResOrigin[5] = 7;
    w.NaxIPar.GapClose = 24;
    w.NaxRPar.Tol = 1e-6;
    w.NaxFirstStep = w.NaxFirstLocal = w.NaxFirstIterate = w.NaxFirstLsq = -1;
    CurveBuf[10] = 5;
    CurveBuf[8191] = 6;
    NaxReDimWork(w);
    EXPECT_EQ(w.NaxCounts[9], 0);
    EXPECT_EQ(w.NaxLsqA(30, 500), 0);
    EXPECT_EQ(w.NaxLsqNorm(3, NaxScaleCol), 0);
    EXPECT_EQ(w.NaxResPeak(4, 100), 0);
    EXPECT_EQ(w.NaxResBack(3, 1), 0);
    EXPECT_EQ(w.NaxResOrigin[5], 0);
    EXPECT_EQ(w.NaxIPar.GapClose, 0);
    EXPECT_EQ(w.NaxRPar.Tol, 0);
    EXPECT_EQ(w.NaxFirstStep | w.NaxFirstLocal | w.NaxFirstIterate | w.NaxFirstLsq, 0);
    EXPECT_EQ(CurveBuf[10], 0);
    EXPECT_EQ(CurveBuf[8191], 0);
}

TEST_F(NaxFitSetup, ReDimManualClearsParametersAndLeastSquares)
{
    w.NaxPar[20] = 1;
    w.NaxFreePar[3] = 1;
    w.NaxTol[4] = 1e-6;
    w.NaxDeriv(30, 10) = 1;
    w.NaxLsqY[500] = 1;
    w.NaxLsqPiv(2, 30) = 4;
    w.NaxFirstLsq = -1;
    w.NaxCounts[5] = 9; // the spectrum copy is not the manual set-up's
    NaxReDimManual(w);
    EXPECT_EQ(w.NaxPar[20], 0);
    EXPECT_EQ(w.NaxFreePar[3], 0);
    EXPECT_EQ(w.NaxTol[4], 0);
    EXPECT_EQ(w.NaxDeriv(30, 10), 0);
    EXPECT_EQ(w.NaxLsqY[500], 0);
    EXPECT_EQ(w.NaxLsqPiv(2, 30), 0);
    EXPECT_EQ(w.NaxFirstLsq, 0);
    EXPECT_EQ(w.NaxCounts[5], 9);
}

} // namespace
