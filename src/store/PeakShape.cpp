#include "store/PeakShape.h"

#include "store/Numeric.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace store {

namespace {

constexpr int SmoothRows = 4;
constexpr int SmoothRowLength = 11;

constexpr std::array<std::array<int, SmoothRowLength>, SmoothRows> SmoothWeight{{
    {1, 4, 6, 4, 1, 0, 0, 0, 0, 0, 0},
    {-2, 3, 6, 7, 6, 3, -2, 0, 0, 0, 0},
    {-21, 14, 39, 54, 59, 54, 39, 14, -21, 0, 0},
    {-36, 9, 44, 69, 84, 89, 84, 69, 44, 9, -36},
}};
constexpr std::array<double, SmoothRows> SmoothDivisor{16, 21, 231, 429};
constexpr double SmoothMax = 9999999;

// Adds the optional straight background of a Gauss or Lorentz evaluation.
double AddBackground(double Y, double X, std::span<const double> P, int16_t N)
{
    if (N >= 4)
        Y = Y + P[4];
    if (N == 5)
        Y = Y + P[5] * X;
    return Y;
}

int32_t SmoothedChannel(int16_t Points, std::span<const int32_t> Spec, int I, int H)
{
    double S = 0;
    for (int K = 0; K <= 2 * H; ++K)
        S += static_cast<double>(SmoothWeight[Points][K]) * static_cast<double>(Spec[I - H + K]);
    double V = S / SmoothDivisor[Points];
    if (V < 0)
        V = 0;
    if (V > SmoothMax)
        V = SmoothMax;
    return RoundToInt32(V);
}

} // namespace

double MaxR8(double A, double B)
{
    return A > B ? A : B;
}

double MinR8(double A, double B)
{
    return A >= B ? B : A;
}

double DegToRad(double X)
{
    return X * Pi15 / 180;
}

double Log10R8(double& X)
{
    if (!(X > 0))
        X = 1;
    return std::log(X) / std::log(10.0);
}

double PolyLinear(double X, std::span<const double, 2> C)
{
    return C[1] * X + C[0];
}

double GaussFunc(double X, std::span<const double> P, int16_t N, int16_t& Err)
{
    Err = 0;
    assert(N >= 3 && P.size() > static_cast<size_t>(N));
    const double T = X - P[2];
    const double WidthSquared = P[3] * P[3];
    if (WidthSquared == 0) // the width is zero (or too small to square): no value, not even the background
        return 0;
    const double E = (-std::numbers::ln2 * T * T) / WidthSquared;
    double Y = 0;
    if (std::fabs(E) < 400)
        Y = P[1] * std::exp(E);
    return AddBackground(Y, X, P, N);
}

double LorentzFunc(double X, std::span<const double> P, int16_t N, int16_t& Err)
{
    Err = 0;
    assert(N >= 3 && P.size() > static_cast<size_t>(N));
    if (P[3] == 0)
        return 0;
    const double U = (X - P[2]) / P[3];
    const double Y = P[1] / (U * U + 1);
    return AddBackground(Y, X, P, N);
}

double MixFunc(double X, std::span<const double> P, int16_t N, int16_t& Err)
{
    Err = 0;
    assert(N >= 4 && P.size() > static_cast<size_t>(N));
    // Gauss part: shared centre and width plus the background; only the parameters given are read.
    std::array<double, 6> Q{0, P[1], P[2], P[3], 0, 0};
    if (N >= 5)
        Q[4] = P[5];
    if (N >= 6)
        Q[5] = P[6];
    const double G = GaussFunc(X, Q, static_cast<int16_t>(N - 1), Err);
    Q[1] = P[4];
    const double L = LorentzFunc(X, Q, 3, Err);
    return G + L;
}

void SmoothSpec(int16_t Points, std::span<int32_t> Spec, int16_t n)
{
    if (Points < 0 || Points >= SmoothRows)
        return;
    const int H = Points + 2;
    const int Count = std::min<int>(n, static_cast<int>(Spec.size()));
    if (Count < 2 * H + 1) // only the edge copies would run
        return;
    SmoothWork.assign(Spec.begin(), Spec.begin() + Count);
    for (int I = H; I <= Count - H - 1; ++I)
        SmoothWork[I] = SmoothedChannel(Points, Spec, I, H);
    std::copy(SmoothWork.begin(), SmoothWork.end(), Spec.begin());
}

} // namespace store
