// Set-up of the multi-peak fitter's work record before every fit.
#include "peaks/NaxFit.h"

#include "peaks/PeakOpe.h"
#include "store/Store.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace peaks {

namespace {

void clearLsqWork(NaxWorkRec& w)
{
    w.NaxLsqY.fill(0);
    w.NaxLsqA.fill(0);
    w.NaxLsqCoef.fill(0);
    w.NaxLsqErr.fill(0);
    w.NaxLsqNorm.fill(0);
    w.NaxLsqPiv.fill(0);
    w.NaxFirstLsq = 0;
}

} // namespace

std::string NaxChannelText(double CountsIndex) { return std::to_string(static_cast<long>(CountsIndex)); }

std::string LogStoredUnconverged(double FirstX, double LastX, const std::string& Ending, int Peaks)
{
    return "FIT NOT CONVERGED IN CH " + NaxChannelText(FirstX) + " - " + NaxChannelText(LastX) + " (" + Ending +
           "): " + std::to_string(Peaks) + " PEAKS STORED AS THEY ARE";
}

void NaxReDimWork(NaxWorkRec& w)
{
    // Made fresh where it lies: an assignment would build the 190 KB record on the stack and copy it over.
    static_assert(std::is_trivially_destructible_v<NaxWorkRec>);
    std::construct_at(&w);
    // All of it: the background graph copies every channel of the spectrum, not only the lower half.
    CurveBuf.fill(0);
}

void NaxReDimManual(NaxWorkRec& w)
{
    for (NaxManualVec* v : {&w.NaxPar, &w.NaxFreePar, &w.NaxFreeErr, &w.NaxStepSave, &w.NaxGrad, &w.NaxLim, &w.NaxTol})
        v->fill(0);
    w.NaxDeriv.fill(0);
    clearLsqWork(w);
}

void NaxSetCounts(NaxWorkRec& w, std::span<const int32_t> Counts, int16_t& ChCount)
{
    const auto n = static_cast<int16_t>(std::min<size_t>(Counts.size(), store::MaxChannels));
    w.NaxChFirst = 1;
    ChCount = n;
    for (int i = 1; i <= n - 1; ++i)
        w.NaxCounts[i + 1] = Counts[i];
    w.NaxChLast = static_cast<int16_t>(n - 1);
    w.NaxIPar.XLimit = w.NaxChLast;
}

void NaxSetGraph(NaxWorkRec& w, int16_t GrpNo, int16_t& ChCount)
{
    std::span<const int32_t> counts;
    if (const int16_t slot = SlotOfGraph(GrpNo); slot >= 0) {
        const store::GrpSpectRec& spect = store::GrpSpect[slot];
        const int n = std::clamp<int>(spect.ChCount, 0, store::MaxChannels);
        counts = std::span<const int32_t>(spect.Count.data(), n);
    }
    NaxSetCounts(w, counts, ChCount);
}

} // namespace peaks
