// The express engine on a synthetic 8192-channel spectrum: peak search over the whole spectrum, the
// maximum-likelihood fit of every peak found, and the background estimation. Before timing, the accuracy
// of the search and the fits against the generating parameters is printed.
#include "SyntheticSpectrum.h"

#include "peaks/BackGraund.h"
#include "peaks/CalFitting.h"
#include "peaks/CalWaveSprit.h"
#include "peaks/PeakOpe.h"
#include "store/Store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Channels = bench::SyntheticChannels;
constexpr int PeakCount = 40;
constexpr int16_t SearchPeakThreshold = 9;
constexpr int16_t BackInterval = 32;
constexpr int16_t BackTimes = 20;
constexpr unsigned Seed = 20240611;

const bench::SyntheticSpectrum& Spectrum()
{
    static const bench::SyntheticSpectrum s = bench::MakeSyntheticSpectrum(PeakCount, Seed);
    return s;
}

std::vector<store::PkRec> SearchAll(const std::vector<int32_t>& counts, int& found)
{
    std::vector<store::PkRec> pk(store::MaxPeaks);
    found = peaks::SearchPeaks(counts, 0, Channels, SearchPeakThreshold, peaks::FuncGauss, pk, {});
    pk.resize(static_cast<size_t>(found));
    return pk;
}

constexpr int16_t FitSlot = 0;

struct FittedPeak {
    bool accepted; // the peak table's verdict
    double centre;
    double height;
    double halfWidth;
    int window; // channels fitted
};

// Every found peak fitted alone over its window as the express fit does it: the spectrum and the found
// peaks in a data slot, then the peak table's fit of each (a Gauss over a constant background).
std::vector<FittedPeak> FitAll(const std::vector<int32_t>& counts, const std::vector<store::PkRec>& found)
{
    store::GrpSpectRec& spect = store::GrpSpect[FitSlot];
    spect.ChCount = Channels;
    std::copy(counts.begin(), counts.end(), spect.Count.begin());
    store::PkBlock& table = store::PkTable[FitSlot];
    table.PkCount = static_cast<int16_t>(found.size());
    std::copy(found.begin(), found.end(), table.PkRec.begin());

    std::vector<int16_t> fitOk(found.size(), 0);
    std::vector<FittedPeak> fitted;
    for (int16_t n = 0; n < table.PkCount; ++n) {
        peaks::PkFitOne(FitSlot, n, peaks::FuncGauss, 4, fitOk);
        const store::PkRec& rec = table.PkRec[static_cast<size_t>(n)];
        fitted.push_back({fitOk[static_cast<size_t>(n)] == store::BoolTrue, rec.PosCh, rec.Height, rec.HalfWidth,
                          rec.EndCh - rec.StartCh + 1});
    }
    return fitted;
}

struct Accuracy {
    int matched = 0;
    int accepted = 0;
    int usable = 0; // accepted with a half width no wider than the window fitted
    int spurious = 0;
    double centreRms = 0;
    double heightRms = 0;      // relative
    double halfWidthRms = 0;   // relative
    double searchCentreRms = 0;
};

// Each generated peak is matched with the found peak nearest to it within two half widths. The fit errors
// are taken over the usable fits only: a start half width far below the true one can send a fit off to a
// near-flat peak of enormous width, which the peak table's verdict still accepts.
Accuracy Compare(const std::vector<store::PkRec>& found, const std::vector<FittedPeak>& fitted)
{
    Accuracy a;
    std::vector<bool> used(found.size(), false);
    for (const bench::SyntheticPeak& t : Spectrum().peaks) {
        size_t best = found.size();
        for (size_t i = 0; i < found.size(); ++i)
            if (!used[i] && std::fabs(found[i].PosCh - t.centre) <= 2 * t.halfWidth &&
                (best == found.size() || std::fabs(found[i].PosCh - t.centre) < std::fabs(found[best].PosCh - t.centre)))
                best = i;
        if (best == found.size())
            continue;
        used[best] = true;
        ++a.matched;
        const FittedPeak& f = fitted[best];
        a.searchCentreRms += std::pow(found[best].PosCh - t.centre, 2);
        const bool usable = f.accepted && f.halfWidth <= f.window;
        if (!usable)
            std::printf("  not usable: true centre %.2f height %.0f half width %.2f; found at %.0f (height %.0f, "
                        "half width %.2f, window %d..%d); fit %s: centre %.2f height %.1f half width %.4g\n",
                        t.centre, t.height, t.halfWidth, found[best].PosCh, found[best].Height, found[best].HalfWidth,
                        found[best].StartCh, found[best].EndCh, f.accepted ? "accepted" : "refused", f.centre,
                        f.height, f.halfWidth);
        a.accepted += f.accepted ? 1 : 0;
        if (!usable)
            continue;
        ++a.usable;
        a.centreRms += std::pow(f.centre - t.centre, 2);
        a.heightRms += std::pow((f.height - t.height) / t.height, 2);
        a.halfWidthRms += std::pow((f.halfWidth - t.halfWidth) / t.halfWidth, 2);
    }
    a.spurious = static_cast<int>(std::count(used.begin(), used.end(), false));
    if (a.matched > 0)
        a.searchCentreRms = std::sqrt(a.searchCentreRms / a.matched);
    if (a.usable > 0) {
        a.centreRms = std::sqrt(a.centreRms / a.usable);
        a.heightRms = std::sqrt(a.heightRms / a.usable);
        a.halfWidthRms = std::sqrt(a.halfWidthRms / a.usable);
    }
    return a;
}

struct BackgroundError {
    double mean = 0;
    double rms = 0;
};

// Against the generating background, leaving out one interval at each end.
BackgroundError CompareBackground(const std::vector<int32_t>& estimate)
{
    BackgroundError e;
    int n = 0;
    for (int ch = BackInterval; ch < Channels - BackInterval; ++ch, ++n) {
        const double d = estimate[static_cast<size_t>(ch)] - bench::SyntheticBackground(ch);
        e.mean += d;
        e.rms += d * d;
    }
    e.mean /= n;
    e.rms = std::sqrt(e.rms / n);
    return e;
}

void PrintAccuracy()
{
    const bench::SyntheticSpectrum& s = Spectrum();
    int found = 0;
    const std::vector<store::PkRec> pk = SearchAll(s.counts, found);
    const Accuracy a = Compare(pk, FitAll(s.counts, pk));
    std::vector<int32_t> back = s.counts;
    peaks::CalBackGraund(BackInterval, BackTimes, back, Channels, {});
    std::printf("Synthetic spectrum: %d Gauss peaks, seed %u, search PeakThreshold %d\n", PeakCount, Seed,
                SearchPeakThreshold);
    std::printf("  peaks found %d: %d of the generated, %d others\n", found, a.matched, a.spurious);
    std::printf("  fits accepted %d, of which usable (half width no wider than the window) %d\n", a.accepted,
                a.usable);
    std::printf("  RMS error of the search centre %.3f channels\n", a.searchCentreRms);
    std::printf("  RMS error of the usable fits: centre %.3f channels, height %.2f %%, half width %.2f %%\n",
                a.centreRms, 100 * a.heightRms, 100 * a.halfWidthRms);
    const BackgroundError b = CompareBackground(back);
    std::printf("  background (interval %d, %d passes): mean error %.2f counts, RMS error %.2f counts\n",
                BackInterval, BackTimes, b.mean, b.rms);
}

void BM_SearchPeaks(benchmark::State& state)
{
    const bench::SyntheticSpectrum& s = Spectrum();
    int found = 0;
    for (auto _ : state) {
        const std::vector<store::PkRec> pk = SearchAll(s.counts, found);
        benchmark::DoNotOptimize(pk.data());
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_SearchPeaks)->Unit(benchmark::kMicrosecond);

void BM_FitFoundPeaks(benchmark::State& state)
{
    const bench::SyntheticSpectrum& s = Spectrum();
    int found = 0;
    const std::vector<store::PkRec> pk = SearchAll(s.counts, found);
    for (auto _ : state) {
        const std::vector<FittedPeak> fitted = FitAll(s.counts, pk);
        benchmark::DoNotOptimize(fitted.data());
    }
    state.counters["peaks"] = found;
}
BENCHMARK(BM_FitFoundPeaks)->Unit(benchmark::kMicrosecond);

void BM_BackGraund(benchmark::State& state)
{
    const bench::SyntheticSpectrum& s = Spectrum();
    for (auto _ : state) {
        std::vector<int32_t> back = s.counts;
        peaks::CalBackGraund(BackInterval, BackTimes, back, Channels, {});
        benchmark::DoNotOptimize(back.data());
    }
}
BENCHMARK(BM_BackGraund)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    PrintAccuracy();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
