// Requests of the manual-fit dialog and the two-peak spectrum that the manual multi-peak fit tests share.
#pragma once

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

} // namespace naxtest
