// Straight-line and parabola least squares, with the small LU solver of the parabola's normal equations.
#include "peaks/CalFitting.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace peaks {

namespace {

// Number of distinct values among X, counted up to Enough (the fits only need to know "at least Enough").
int DistinctValues(std::span<const double> X, int Enough)
{
    std::array<double, 3> seen{};
    int count = 0;
    for (const double x : X) {
        if (std::find(seen.begin(), seen.begin() + count, x) != seen.begin() + count)
            continue;
        seen[static_cast<size_t>(count)] = x;
        if (++count >= Enough)
            break;
    }
    return count;
}

} // namespace

int16_t FitLine(std::span<const double> X, std::span<const double> Y, std::array<double, 2>& C)
{
    C = {0, 0};
    const size_t n = std::min(X.size(), Y.size());
    // Equal fractional x leave a tiny non-zero D through rounding: demand two distinct x outright.
    if (DistinctValues(X.first(n), 2) < 2)
        return 1;

    double S = 0;
    double Sx = 0;
    double Sy = 0;
    double Sxy = 0;
    double Sxx = 0;
    for (size_t i = 0; i < n; ++i) {
        S += 1.0;
        Sx += X[i];
        Sy += Y[i];
        Sxy += X[i] * Y[i];
        Sxx += X[i] * X[i];
    }
    const double D = S * Sxx - Sx * Sx;
    if (D == 0)
        return 1;
    const double r = 1 / D;
    const double a0 = (Sy * Sxx - Sx * Sxy) * r;
    const double a1 = (S * Sxy - Sx * Sy) * r;
    C[1] = a1;
    C[0] = a0 - a1;
    return 0;
}

int16_t FitQuadratic(std::span<const double> X, std::span<const double> Y, std::array<double, 3>& C)
{
    const size_t n = std::min(X.size(), Y.size());
    if (n < 1)
        return 1;
    // With fewer than three distinct x the scaled elimination usually leaves a rounding-sized pivot
    // instead of an exact 0 and would return an arbitrary parabola.
    if (DistinctValues(X.first(n), 3) < 3)
        return LuSingular;

    LuMatrix A{};
    LuVector B{};
    LuVector Sol{};
    LuPerm Perm{};
    int16_t Code = 0;
    SumQuadratic(A, B, X, Y, static_cast<int>(n));
    SolveEq3(A, B, Sol, Perm, 3, Code);
    if (Code == LuSingular)
        return LuSingular;
    C[2] = Sol[0];
    C[1] = Sol[1];
    C[0] = Sol[2];
    return 0;
}

void SumQuadratic(LuMatrix& A, LuVector& B, std::span<const double> X, std::span<const double> Y, int N)
{
    double Sx = 0;
    double Sx2 = 0;
    double Sx3 = 0;
    double Sx4 = 0;
    double Sy = 0;
    double Sxy = 0;
    double Sx2y = 0;
    for (int i = 0; i < N; ++i) {
        const double x = X[static_cast<size_t>(i)];
        const double y = Y[static_cast<size_t>(i)];
        const double x2 = x * x;
        Sx += x;
        Sx2 += x2;
        Sx3 += x2 * x;
        Sx4 += x2 * x2;
        Sy += y;
        Sxy += x * y;
        Sx2y += x2 * y;
    }
    A[0] = {Sx4, Sx3, Sx2, 0, 0};
    A[1] = {Sx3, Sx2, Sx, 0, 0};
    A[2] = {Sx2, Sx, static_cast<double>(N), 0, 0};
    B[0] = Sx2y;
    B[1] = Sxy;
    B[2] = Sy;
}

void SolveEq3(LuMatrix& A, LuVector& B, LuVector& Sol, LuPerm& Perm, int16_t Order, int16_t& Code)
{
    const double det = LuDecomp(A, Perm, Order, Code);
    if (det != 0)
        LuBackSub(A, B, Perm, Order, Sol);
    else
        Code = LuSingular; // also a determinant that underflowed: Sol was not written
}

double LuDecomp(LuMatrix& A, LuPerm& Perm, int16_t Order, int16_t& Code)
{
    if (Order < 1 || Order > MaxLuOrder) {
        Code = LuSingular;
        return 0;
    }
    LuVector Scale{};
    double d = 1;
    for (int i = 0; i < Order; ++i) {
        Perm[i] = static_cast<int16_t>(i);
        double big = 0;
        for (int j = 0; j < Order; ++j)
            big = std::max(big, std::fabs(A[i][j]));
        if (big == 0) {
            Code = LuSingular;
            return 0;
        }
        Scale[i] = 1 / big;
    }

    for (int k = 0; k < Order; ++k) {
        double best = -1;
        int chosen = k;
        for (int i = k; i < Order; ++i) {
            const int r = Perm[i];
            const double size = Scale[r] * std::fabs(A[r][k]);
            if (size > best) {
                best = size;
                chosen = i;
            }
        }
        if (chosen != k) {
            std::swap(Perm[k], Perm[chosen]);
            d = -d;
        }
        const int pr = Perm[k];
        const double p = A[pr][k];
        d = d * p;
        if (p == 0) {
            Code = LuSingular;
            return 0;
        }
        for (int i = k + 1; i < Order; ++i) {
            const int r = Perm[i];
            A[r][k] = A[r][k] / p;
            for (int j = k + 1; j < Order; ++j)
                A[r][j] = A[r][j] - A[r][k] * A[pr][j];
        }
    }
    return d;
}

void LuBackSub(const LuMatrix& A, const LuVector& B, const LuPerm& Perm, int16_t Order, LuVector& Sol)
{
    for (int i = 0; i < Order; ++i) {
        const int r = Perm[i];
        double sum = 0;
        for (int j = 0; j < i; ++j)
            sum += A[r][j] * Sol[j];
        Sol[i] = B[r] - sum;
    }
    for (int i = Order - 1; i >= 0; --i) {
        const int r = Perm[i];
        double sum = 0;
        for (int j = i + 1; j < Order; ++j)
            sum += A[r][j] * Sol[j];
        Sol[i] = (Sol[i] - sum) / A[r][i];
    }
}

} // namespace peaks
