// Requests of the manual-fit dialog, the two-peak spectrum and the graph holding it that the manual
// multi-peak fit tests share.
#pragma once

#include "PeakTableFixture.h"

#include "peaks/NaxFitManual.h"

#include <cmath>
#include <string>
#include <vector>

namespace naxtest {

inline double gauss(double ch, double c, double h, double f)
{
    return h * std::exp(-4 * std::log(2.0) * (ch - c) * (ch - c) / (f * f));
}

// 100 + 0.2 ch over 512 channels, peaks at channels 220.0 (800 high, FWHM 7) and 235.5 (400, FWHM 9).
inline std::vector<int32_t> twoPeaks()
{
    std::vector<int32_t> counts(512);
    for (int ch = 0; ch < 512; ++ch)
        counts[ch] = int32_t(std::floor(100 + 0.2 * ch + gauss(ch, 220.0, 800, 7) + gauss(ch, 235.5, 400, 9) + 0.5));
    return counts;
}

// The dialog's region, peak-count text and per-peak centre and maximum count.
inline peaks::ManualFitRequest request(int16_t start, int16_t end, std::string peakNum,
                                       const std::vector<int16_t>& centres = {},
                                       const std::vector<int32_t>& maxCounts = {})
{
    peaks::ManualFitRequest req;
    req.StartCh = start;
    req.EndCh = end;
    req.PeakNumText = std::move(peakNum);
    for (size_t i = 0; i < centres.size(); ++i) {
        req.CenterCh[i] = centres[i];
        req.MaxCount[i] = maxCounts[i];
    }
    return req;
}

// Graph "run.xbm" at entry 0 on slot 2 holding twoPeaks() (Gauss settings); the main window's InsertGraph
// moves the list down and gives slot 6 for the "Fit" graph; the range markers stand at 1 and 4096.
class TwoPeakGraph : public peaktest::PeakTableFixture {
protected:
    void SetUp() override
    {
        PeakTableFixture::SetUp();
        files::SysPara.FitSetting.FitFuncType = 1;
        SetCounts(2, twoPeaks());
        ListGraph(0, 2, "run.xbm");
        InsertGraphGives(6);
        Markers(1, 4096);
    }

    // Slot 2's peak table holds the two peaks fitted to within a hundredth of a channel and one count.
    static void ExpectTwoPeaksFitted()
    {
        const store::PkBlock& t = store::PkTable[2];
        ASSERT_EQ(t.PkCount, 2);
        EXPECT_NEAR(t.PkRec[0].PosCh, 220.0, 0.01);
        EXPECT_NEAR(t.PkRec[1].PosCh, 235.5, 0.01);
        EXPECT_NEAR(t.PkRec[0].HalfWidth, 3.5, 0.01);
        EXPECT_NEAR(t.PkRec[1].HalfWidth, 4.5, 0.01);
        EXPECT_NEAR(t.PkRec[0].Height, 800, 1);
        EXPECT_NEAR(t.PkRec[1].Height, 400, 1);
    }
};

} // namespace naxtest
