// Conditions of a manual multi-peak fit: fixed limits and tolerances, the region and the start values.
#include "peaks/NaxFitManual.h"

#include "store/Numeric.h"

#include <algorithm>
#include <limits>

namespace peaks {

namespace {

// Every peak starts 10 channels wide (FWHM), whatever the dialog shows.
constexpr double StartFwhm = 10;

// The peak-count box's text as a whole number, halves to even.
int16_t peakCount(const std::string& text)
{
    const std::optional<double> v = store::ParseNumber(text);
    if (!v)
        throw NaxFitAbort("peak count is not a number");
    const int16_t n = store::RoundToInt16(*v);
    if (n < 0 || n > NaxMaxManualPeaks)
        throw NaxFitAbort("peak count out of range");
    return n;
}

// The counts index of a channel (NaxCounts(k) holds channel k - 1); the largest channels stay at the
// 16-bit limit, past the counts, where the fit refuses them.
int16_t countsIndex(int16_t ch)
{
    return static_cast<int16_t>(std::min<int>(ch + 1, std::numeric_limits<int16_t>::max()));
}

} // namespace

double NaxRegionCentre(const NaxWorkRec& w) { return (double(w.NaxStartCh) + double(w.NaxEndCh)) / 2; }

void NaxSetChRange(NaxWorkRec& w, const ManualFitRequest& req)
{
    w.NaxStartCh = countsIndex(req.StartCh);
    w.NaxEndCh = countsIndex(req.EndCh);
}

int16_t COND(NaxWorkRec& w, const ManualFitRequest& req)
{
    w.NaxLim[1] = 30;
    w.NaxLim[2] = 20;
    w.NaxLim[3] = 11;
    w.NaxTol[1] = 1e-4;
    w.NaxTol[2] = 1e-3;
    w.NaxTol[3] = 1e-6;
    w.NaxTol[4] = 1e-6;
    NaxSetChRange(w, req);
    w.NaxPeakNum = peakCount(req.PeakNumText);
    w.NaxParCount = static_cast<int16_t>(3 * w.NaxPeakNum);
    const double centre = NaxRegionCentre(w);
    for (int i = 1; i <= w.NaxPeakNum; ++i) {
        const int base = 3 * (i - 1);
        const double amplitude = req.MaxCount[i - 1];
        if (amplitude < 0)
            return -1;
        w.NaxPar[base + 1] = amplitude;
        if (req.CenterCh[i - 1] < 0)
            return -1;
        const int16_t at = countsIndex(req.CenterCh[i - 1]);
        if (at < w.NaxStartCh || at > w.NaxEndCh)
            return -1;
        w.NaxPar[base + 2] = at - centre;
        w.NaxPar[base + 3] = StartFwhm / NaxFwhmFactor;
    }
    return 0;
}

} // namespace peaks
