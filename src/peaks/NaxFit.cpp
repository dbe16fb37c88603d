// Set-up of the multi-peak fitter's work record before every fit.
#include "peaks/NaxFit.h"

#include "peaks/PeakOpe.h"
#include "store/Store.h"

#include <algorithm>

namespace peaks {

namespace {

void clearLsqWork()
{
    NaxLsqY.fill(0);
    NaxLsqA.fill(0);
    NaxLsqCoef.fill(0);
    NaxLsqErr.fill(0);
    NaxLsqNorm.fill(0);
    NaxLsqPiv.fill(0);
    NaxFirstLsq = 0;
}

} // namespace

void NaxReDimWork()
{
    NaxCounts.fill(0);
    NaxPtX.fill(0);
    NaxPtY.fill(0);
    clearLsqWork();
    NaxResPeak.fill(0);
    NaxResBack.fill(0);
    NaxResOrigin.fill(0);
    NaxIPar = NaxIParRec{};
    NaxRPar = NaxRParRec{};
    NaxFirstLocal = 0;
    NaxFirstIterate = 0;
    NaxFirstStep = 0;
    // All of it: the background graph copies every channel of the spectrum, not only the lower half.
    CurveBuf.fill(0);
}

void NaxReDimManual()
{
    for (NaxManualVec* v : {&NaxPar, &NaxFreePar, &NaxFreeErr, &NaxStepSave, &NaxGrad, &NaxLim, &NaxTol})
        v->fill(0);
    NaxDeriv.fill(0);
    clearLsqWork();
}

void NaxSetCounts(std::span<const int32_t> Counts, int16_t& ChCount)
{
    const auto n = static_cast<int16_t>(std::min<size_t>(Counts.size(), store::MaxChannels));
    NaxChFirst = 1;
    ChCount = n;
    for (int i = 1; i <= n - 1; ++i)
        NaxCounts[i + 1] = Counts[i];
    NaxChLast = static_cast<int16_t>(n - 1);
    NaxIPar.XLimit = NaxChLast;
}

void NaxSetGraph(int16_t GrpNo, int16_t& ChCount)
{
    std::span<const int32_t> counts;
    if (const int16_t slot = SlotOfGraph(GrpNo); slot >= 0) {
        const store::GrpSpectRec& spect = store::GrpSpect[slot];
        const int n = std::clamp<int>(spect.ChCount, 0, store::MaxChannels);
        counts = std::span<const int32_t>(spect.Count.data(), n);
    }
    NaxSetCounts(counts, ChCount);
}

} // namespace peaks
