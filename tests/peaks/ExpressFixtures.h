// Synthetic spectra of the express engine's tests, rounded half to even as counts are.
#pragma once

#include "peaks/CalFitting.h"
#include "store/PeakShape.h"
#include "store/Records.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace express_fixtures {

// A coefficient vector a1, a2, ... (index 0 unused); the rest 0.
inline peaks::CoefArray Coefs(std::initializer_list<double> values)
{
    peaks::CoefArray a{};
    size_t j = 1;
    for (const double v : values)
        a[j++] = v;
    return a;
}

// The store's peak shape of the fitter's model type at x.
inline double Model(int16_t type, double x, const peaks::CoefArray& a, int16_t m)
{
    int16_t err = 0;
    switch (type) {
    case peaks::FuncGauss:
        return store::GaussFunc(x, a, m, err);
    case peaks::FuncLorentz:
        return store::LorentzFunc(x, a, m, err);
    default:
        return store::MixFunc(x, a, m, err);
    }
}

// The fitter's derivatives of the model type at x.
inline void Derivs(int16_t type, double x, const peaks::CoefArray& a, peaks::CoefArray& d, int16_t m)
{
    int16_t err = 0;
    if (type == peaks::FuncGauss)
        peaks::DiffGauss(x, a, d, m, err);
    else if (type == peaks::FuncLorentz)
        peaks::DiffLorentz(x, a, d, m, err);
    else
        peaks::DiffMix(x, a, d, m, err);
}

inline double GaussPeak(double ch, double height, double centre, double halfWidth)
{
    const double u = (ch - centre) / halfWidth;
    return height * std::exp(-std::numbers::ln2 * u * u);
}

inline double LorentzPeak(double ch, double height, double centre, double halfWidth)
{
    const double u = (ch - centre) / halfWidth;
    return height / (1 + u * u);
}

// A full count array of 8192 channels whose first channels hold f(ch), the rest 0.
template <typename F>
std::vector<int32_t> Spectrum(int channels, F f)
{
    std::vector<int32_t> counts(store::MaxChannels, 0);
    for (int ch = 0; ch < channels; ++ch)
        counts[static_cast<size_t>(ch)] = static_cast<int32_t>(std::nearbyint(f(ch)));
    return counts;
}

// F1: a Gauss peak at 80.3, a Lorentz peak at 150.6 and a Gauss peak at 170.2 on a sloping background.
inline std::vector<int32_t> F1()
{
    return Spectrum(256, [](double ch) {
        return 30 + 0.05 * ch + GaussPeak(ch, 900, 80.3, 3.1) + LorentzPeak(ch, 400, 150.6, 4.2) +
               GaussPeak(ch, 600, 170.2, 3.5);
    });
}

// F2(s): two overlapping Gauss peaks at 45 and 52.5, scaled by s, on a sloping background.
inline std::vector<int32_t> F2(double s)
{
    return Spectrum(120, [s](double ch) {
        return 200.2 + 0.5 * ch + s * (GaussPeak(ch, 5000, 45, 3) + GaussPeak(ch, 3000, 52.5, 4));
    });
}

// F5: a comb of equal peaks, one every 20 channels, centred on channels 10, 30, 50, ...
inline std::vector<int32_t> F5(int channels)
{
    static const int pattern[20] = {100, 100, 100, 100, 102, 113, 162, 310, 600, 941,
                                    1100, 941, 600, 310, 162, 113, 102, 100, 100, 100};
    return Spectrum(channels, [](double ch) { return pattern[static_cast<int>(ch) % 20]; });
}

} // namespace express_fixtures
