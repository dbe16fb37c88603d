// The multi-peak fitter's automatic fit on synthetic 8192-channel spectra with N = 10, 40 and 80 Gaussian
// peaks (heights 200..5000, half widths 4..8 channels, at least 60 channels apart) over a smooth background
// of 40..340 counts with Poisson noise, and its 30 x 500 linear least squares alone. The counters give the
// peaks found and the RMS errors of centre, height and half width against the generating parameters.
#include "SyntheticSpectrum.h"

#include "peaks/NaxFit.h"
#include "store/Store.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr double MatchWithin = 3; // channels between a generated and a fitted centre

using Spectrum = bench::SyntheticSpectrum;

const Spectrum& spectrum(int n)
{
    static std::map<int, Spectrum> made;
    auto it = made.find(n);
    if (it == made.end())
        it = made.emplace(n, bench::MakeSyntheticSpectrum(n, 7919u + unsigned(n))).first;
    return it->second;
}

// Compares the result rows of the last fit with the generated peaks.
void reportAccuracy(benchmark::State& state, const Spectrum& s, const peaks::NaxWorkRec& work)
{
    std::vector<bool> matched(peaks::NaxMaxRows + 1);
    int found = 0;
    double centre2 = 0, height2 = 0, relHeight2 = 0, halfWidth2 = 0;
    for (const bench::SyntheticPeak& p : s.peaks) {
        int best = 0;
        double bestDistance = MatchWithin;
        for (int k = 1; k <= work.NaxResultCount; ++k) {
            const double distance = std::fabs(work.NaxResPeak(1, k) - 1 - p.centre);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = k;
            }
        }
        if (best == 0)
            continue;
        ++found;
        matched[size_t(best)] = true;
        const double dh = work.NaxResPeak(2, best) - p.height;
        centre2 += bestDistance * bestDistance;
        height2 += dh * dh;
        relHeight2 += (dh / p.height) * (dh / p.height);
        const double dw = work.NaxResPeak(3, best) / 2 - p.halfWidth;
        halfWidth2 += dw * dw;
    }
    int extra = 0;
    for (int k = 1; k <= work.NaxResultCount; ++k)
        extra += matched[size_t(k)] ? 0 : 1;
    const double m = found > 0 ? found : 1;
    state.counters["peaks"] = double(s.peaks.size());
    state.counters["found"] = found;
    state.counters["extra"] = extra;
    state.counters["rms_centre_ch"] = std::sqrt(centre2 / m);
    state.counters["rms_height"] = std::sqrt(height2 / m);
    state.counters["rms_height_pct"] = 100 * std::sqrt(relHeight2 / m);
    state.counters["rms_halfwidth_ch"] = std::sqrt(halfWidth2 / m);
}

// Argument 0: the number of peaks; argument 1: EACPS in tenths (2 is the default setting).
void BM_AutoFit(benchmark::State& state)
{
    const Spectrum& s = spectrum(int(state.range(0)));
    store::SetDefaultPara();
    store::EACPS = double(state.range(1)) / 10;
    const peaks::NaxHooks hooks; // no events, log or message in a benchmark
    const auto work = std::make_unique<peaks::NaxWorkRec>();
    for (auto _ : state) {
        peaks::NaxAutoFitCounts(*work, s.counts, hooks);
        benchmark::DoNotOptimize(work->NaxResultCount);
    }
    reportAccuracy(state, s, *work);
}
BENCHMARK(BM_AutoFit)->Args({10, 2})->Args({40, 2})->Args({80, 2})->Args({10, 10})->Args({40, 10})->Args({80, 10})
    ->Unit(benchmark::kMillisecond);

// 30 basis functions (a quadratic and 27 overlapping Gaussians) at 500 points, data from known coefficients;
// the scaled solve the window fit makes at every iteration.
void BM_LinLsq30x500(benchmark::State& state)
{
    using namespace peaks;
    constexpr int m = NaxMaxCoef;
    constexpr int n = NaxMaxPoints;
    const auto w = std::make_unique<NaxWorkRec>();
    std::vector<double> truth(m + 1);
    for (int j = 1; j <= m; ++j)
        truth[size_t(j)] = 1 + 0.1 * j;
    for (int i = 1; i <= n; ++i) {
        const double x = i - 250.5;
        for (int j = 1; j <= m; ++j) {
            const double d = x - (j - 14) * 18.0;
            w->NaxLsqA(j, i) = j == 1 ? 1 : j == 2 ? x : j == 3 ? x * x : 500 * NaxGaussExp(-d * d / 150);
        }
        double y = 0;
        for (int j = 1; j <= m; ++j)
            y += w->NaxLsqA(j, i) * truth[size_t(j)];
        w->NaxLsqY[i] = y;
    }
    int16_t mode = -1;
    for (auto _ : state) {
        mode = -1;
        NaxLinLsq(m, n, w->NaxLsqY, w->NaxLsqA, w->NaxLsqCoef, w->NaxLsqErr, mode, 1e-6, NaxScaleCol, w->NaxLsqNorm,
                  w->NaxLsqPiv);
        benchmark::DoNotOptimize(w->NaxLsqCoef);
    }
    double maxError = 0;
    for (int j = 1; j <= m; ++j)
        maxError = std::fmax(maxError, std::fabs(w->NaxLsqCoef[j] - truth[size_t(j)]) / truth[size_t(j)]);
    state.counters["solved"] = mode != 0;
    state.counters["max_rel_coef_error"] = maxError;
}
BENCHMARK(BM_LinLsq30x500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
