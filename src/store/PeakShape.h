#pragma once
// Small numeric helpers shared by the fitters, the background estimator and the smoothing command:
// min/max, degrees to radians, a guarded log10, a straight line, the Gauss, Lorentz and mixed peak shapes
// and the weighted smoothing of a spectrum row.

#include <cstdint>
#include <span>
#include <vector>

namespace store {

// The angle constant used in every degree conversion: the double nearest to this 15-digit decimal.
inline constexpr double Pi15 = 3.14159265358979;

// Output buffer of SmoothSpec, resized to the channel count on every call.
inline std::vector<int32_t> SmoothWork;

// A when A > B, else B (so equal values give B).
double MaxR8(double A, double B);
// B when A >= B, else A (so equal values give B).
double MinR8(double A, double B);
// X degrees in radians.
double DegToRad(double X);
// ln(X) / ln(10); a non-positive or NaN X is first set to 1 in the caller's variable, giving 0.
double Log10R8(double& X);
// C[1] * X + C[0].
double PolyLinear(double X, std::span<const double, 2> C);

// Peak shapes. P is indexed from 1 (P[0] unused) and holds at least N + 1 values:
//   Gauss, Lorentz: height, centre, half width at half maximum [, background constant [, slope]], N = 3..5;
//   Mix: Gauss height, centre, half width, Lorentz height [, constant [, slope]], N = 4..6.
// A zero width gives 0 (background included). Err is set to 0; there is no error outcome.
double GaussFunc(double X, std::span<const double> P, int16_t N, int16_t& Err);
double LorentzFunc(double X, std::span<const double> P, int16_t N, int16_t& Err);
double MixFunc(double X, std::span<const double> P, int16_t N, int16_t& Err);

// Smooths channels 0..n-1 of Spec in place with weight row Points (0: 5-point binomial, 1..3: 7/9/11-point
// quadratic Savitzky-Golay). The first and last h channels stay as they were; smoothed values are clamped
// to 0..9999999 and rounded half to even. Points outside 0..3, or fewer than 2h + 1 channels, leave Spec
// unchanged; n is limited to Spec's size.
void SmoothSpec(int16_t Points, std::span<int32_t> Spec, int16_t n);

} // namespace store
