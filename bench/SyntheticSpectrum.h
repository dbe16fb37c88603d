// The synthetic spectrum the peak benchmarks share: 8192 channels of Poisson counts around a smooth
// background of 40 to 340 counts and n Gauss peaks of heights 200 to 5000 and half widths 4 to 8 channels,
// each in its own slot of channels 100..8092 and at least 60 channels from the next; countScale scales the
// background and the heights alike.
#pragma once

#include "store/Store.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace bench {

constexpr int SyntheticChannels = store::MaxChannels;
constexpr double SyntheticMinSpacing = 60;

struct SyntheticPeak {
    double centre; // channel
    double height;
    double halfWidth;
};

struct SyntheticSpectrum {
    std::vector<SyntheticPeak> peaks;
    std::vector<int32_t> counts;
};

inline double SyntheticBackground(double ch) { return 40 + 300 * std::exp(-ch / 2500); }

inline SyntheticSpectrum MakeSyntheticSpectrum(int n, unsigned seed, double countScale = 1)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const double slot = (SyntheticChannels - 200.0) / n;
    SyntheticSpectrum s;
    for (int k = 0; k < n; ++k)
        s.peaks.push_back({100 + k * slot + unit(rng) * (slot - SyntheticMinSpacing), 200 + 4800 * unit(rng),
                           4 + 4 * unit(rng)});
    s.counts.resize(SyntheticChannels);
    for (int ch = 0; ch < SyntheticChannels; ++ch) {
        double mean = SyntheticBackground(ch);
        for (const SyntheticPeak& p : s.peaks) {
            const double u = (ch - p.centre) / p.halfWidth;
            mean += p.height * std::exp(-std::numbers::ln2 * u * u);
        }
        mean *= countScale;
        s.counts[static_cast<size_t>(ch)] = std::poisson_distribution<int32_t>(mean)(rng);
    }
    return s;
}

} // namespace bench
