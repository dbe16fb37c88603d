// Conditions of a manual multi-peak fit: fixed limits and tolerances, the region and the start values.
#include "peaks/NaxFitManual.h"

#include "store/Numeric.h"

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

} // namespace

double NaxRegionCentre() { return (double(NaxStartCh) + double(NaxEndCh)) / 2; }

void NaxSetChRange(const ManualFitRequest& req)
{
    NaxStartCh = req.StartCh;
    NaxEndCh = req.EndCh;
}

int16_t COND(const ManualFitRequest& req)
{
    NaxLim[1] = 30;
    NaxLim[2] = 20;
    NaxLim[3] = 11;
    NaxTol[1] = 1e-4;
    NaxTol[2] = 1e-3;
    NaxTol[3] = 1e-6;
    NaxTol[4] = 1e-6;
    NaxSetChRange(req);
    NaxPeakNum = peakCount(req.PeakNumText);
    NaxParCount = static_cast<int16_t>(3 * NaxPeakNum);
    const double centre = NaxRegionCentre();
    for (int i = 1; i <= NaxPeakNum; ++i) {
        const int base = 3 * (i - 1);
        const double amplitude = req.MaxCount[i - 1];
        if (amplitude < 0)
            return -1;
        NaxPar[base + 1] = amplitude;
        const int16_t at = req.CenterCh[i - 1];
        if (at < 0 || at < NaxStartCh || at > NaxEndCh)
            return -1;
        NaxPar[base + 2] = at - centre;
        NaxPar[base + 3] = StartFwhm / NaxFwhmFactor;
    }
    return 0;
}

} // namespace peaks
