// The multi-peak fitter's numeric kernel: linear least squares through the normal equations, Gauss-Jordan
// inversion with full pivoting and the small max/min helpers. The summation orders are kept as they are:
// the fits after this kernel take threshold decisions on its results.
#include "peaks/NaxFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace peaks {

namespace {

// The order of a system: Fixed when it is above 0 (the loops then unroll and short running sums stay in
// registers), else the order given at run time.
template <int Fixed>
int orderOf(int16_t m)
{
    return Fixed > 0 ? Fixed : m;
}

// Per-function values of a system of order Fixed (30 at most when the order is given at run time).
template <int Fixed>
using FunctionValues = std::array<double, (Fixed > 0 ? Fixed : NaxMaxCoef) + 1>;

template <int Fixed>
void swapRows(NaxNormal& a, int16_t order, int r1, int r2)
{
    const int m = orderOf<Fixed>(order);
    for (int c = 1; c <= m; ++c)
        std::swap(a(r1, c), a(r2, c));
}

template <int Fixed>
void swapColumns(NaxNormal& a, int16_t order, int c1, int c2)
{
    const int m = orderOf<Fixed>(order);
    for (int r = 1; r <= m; ++r)
        std::swap(a(r, c1), a(r, c2));
}

// Column by column, then row by row from (k, k); only a strictly larger magnitude replaces the candidate,
// so the diagonal wins a tie.
template <int Fixed>
void findPivot(const NaxNormal& a, int16_t order, int k, int& row, int& col)
{
    const int m = orderOf<Fixed>(order);
    row = k;
    col = k;
    double largest = std::fabs(a(k, k));
    for (int c = k; c <= m; ++c) {
        const double* values = a.column(c);
        for (int r = k; r <= m; ++r)
            if (std::fabs(values[r]) > largest) {
                largest = std::fabs(values[r]);
                row = r;
                col = c;
            }
    }
}

// a(i, j) += a(i, k) * a(k, j) for every i and j other than k; each element takes one product, so the
// columns may go in any order.
template <int Fixed>
void eliminate(NaxNormal& a, int16_t order, int k)
{
    const int m = orderOf<Fixed>(order);
    const double* pivotColumn = a.column(k);
    for (int j = 1; j <= m; ++j) {
        if (j == k)
            continue;
        const double factor = a(k, j);
        double* target = a.column(j);
        for (int i = 1; i <= m; ++i)
            if (i != k)
                target[i] = target[i] + pivotColumn[i] * factor;
    }
}

template <int Fixed>
void matInv(int16_t order, NaxNormal& a, double& det, NaxPivots& piv)
{
    const int m = orderOf<Fixed>(order);
    det = 1;
    for (int k = 1; k <= m; ++k) {
        int row = k;
        int col = k;
        findPivot<Fixed>(a, order, k, row, col);
        piv(1, k) = row;
        piv(2, k) = col;
        const double p = a(row, col);
        if (row > k) {
            swapRows<Fixed>(a, order, k, row);
            det = -det;
        }
        if (col > k) {
            swapColumns<Fixed>(a, order, k, col);
            det = -det;
        }
        if (std::fabs(p) <= 1e-50) {
            det = 0;
            return;
        }
        double* pivotColumn = a.column(k);
        for (int i = 1; i <= m; ++i)
            if (i != k)
                pivotColumn[i] = pivotColumn[i] / (-p);
        eliminate<Fixed>(a, order, k);
        for (int j = 1; j <= m; ++j)
            if (j != k)
                a(k, j) = a(k, j) / p;
        det = det * p;
        a(k, k) = 1 / p;
    }
    for (int k = m - 1; k >= 1; --k) {
        const auto row = static_cast<int>(piv(1, k));
        const auto col = static_cast<int>(piv(2, k));
        if (row > k)
            swapColumns<Fixed>(a, order, k, row);
        if (col > k)
            swapRows<Fixed>(a, order, k, col);
    }
}

// The normal matrix is summed in blocks of three functions: a peak's three, or the quadratic background.
constexpr int GroupSize = 3;

int groupCount(int m) { return (m + GroupSize - 1) / GroupSize; }

// Points lo..hi; empty when lo > hi.
struct PointRange {
    int lo;
    int hi;
};

PointRange overlap(PointRange a, PointRange b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// True when the group's three functions from first are all zero at point i (rows past m are read too: a
// value there only widens the range).
bool zeroAt(const NaxBasis& A, int i, int first)
{
    const double* a = A.column(i) + first;
    return (a[0] == 0) & (a[1] == 0) & (a[2] == 0);
}

// The points from the first to the last at which one of the three functions from first is not zero (NaN
// counts as not zero).
PointRange nonzeroPoints(const NaxBasis& A, int n, int first)
{
    int lo = 1;
    while (lo <= n && zeroAt(A, lo, first))
        ++lo;
    int hi = n;
    while (hi > lo && zeroAt(A, hi, first))
        --hi;
    return {lo, hi};
}

// Sums of A(row0 + r, i) * A(col0 + c, i) over the points of range in rising order, for r, c = 0 .. 2, into
// the upper triangle of norm up to row and column m. A block on the diagonal also takes the largest
// |A(row0 + r, i)| (from 0; a NaN never replaces a maximum) into maxima[row0 + r]. Rows beyond m are read
// (the basis array holds 30) but not stored.
template <bool Diagonal>
void addBlock(const NaxBasis& A, int row0, int col0, PointRange range, int m, NaxNormal& norm,
              FunctionValues<0>& maxima)
{
    double sums[GroupSize][GroupSize] = {};
    double largest[GroupSize] = {};
    for (int i = range.lo; i <= range.hi; ++i) {
        const double* a = A.column(i);
        for (int c = 0; c < GroupSize; ++c)
            for (int r = 0; r < (Diagonal ? c + 1 : GroupSize); ++r)
                sums[c][r] += a[row0 + r] * a[col0 + c];
        if constexpr (Diagonal)
            for (int r = 0; r < GroupSize; ++r) {
                const double v = std::fabs(a[row0 + r]);
                largest[r] = v > largest[r] ? v : largest[r];
            }
    }
    for (int c = 0; c < GroupSize && col0 + c <= m; ++c)
        for (int r = 0; r < GroupSize && row0 + r <= col0 + c; ++r)
            norm(row0 + r, col0 + c) = sums[c][r];
    if constexpr (Diagonal)
        for (int r = 0; r < GroupSize && row0 + r <= m; ++r)
            maxima[static_cast<size_t>(row0 + r)] = largest[r];
}

template <int Fixed>
bool diagonalFinite(const NaxNormal& norm, int16_t order)
{
    const int m = orderOf<Fixed>(order);
    for (int j = 1; j <= m; ++j)
        if (!std::isfinite(norm(j, j)))
            return false;
    return true;
}

// Upper triangle summed block by block, lower mirrored; scaled by the column maxima when scaled. Every sum
// runs over the points in rising order from +0, so the points at which a block's functions are all zero
// (the Gaussians' cut tails) add nothing and are left out, as long as every value is finite: a finite
// diagonal shows that, otherwise the sums are taken again over all points.
template <int Fixed>
void buildNormal(int16_t order, int16_t n, const NaxBasis& A, bool scaled, int16_t RC, NaxNormal& norm)
{
    const int m = orderOf<Fixed>(order);
    const int groups = groupCount(m);
    std::array<PointRange, NaxMaxCoef / GroupSize> ranges{};
    FunctionValues<0> maxima{};
    for (int g = 0; g < groups; ++g)
        ranges[static_cast<size_t>(g)] = nonzeroPoints(A, n, g * GroupSize + 1);
    for (bool allPoints : {false, true}) {
        if (allPoints)
            ranges.fill({1, n});
        for (int g2 = 0; g2 < groups; ++g2) {
            const int col0 = g2 * GroupSize + 1;
            const PointRange own = ranges[static_cast<size_t>(g2)];
            for (int g1 = 0; g1 < g2; ++g1)
                addBlock<false>(A, g1 * GroupSize + 1, col0, overlap(ranges[static_cast<size_t>(g1)], own), m, norm,
                                maxima);
            addBlock<true>(A, col0, col0, own, m, norm, maxima);
        }
        if (diagonalFinite<Fixed>(norm, order))
            break;
    }
    if (scaled)
        for (int j = 1; j <= m; ++j)
            norm(j, RC) = maxima[static_cast<size_t>(j)];
    for (int j = 1; j <= m; ++j)
        for (int k = 1; k <= m; ++k) {
            if (k < j)
                norm(j, k) = norm(k, j);
            else if (scaled && norm(j, RC) != 0 && norm(k, RC) != 0)
                norm(j, k) /= norm(j, RC) * norm(k, RC);
        }
}

// The right-hand side b(j) = sum over i of A(j, i) * y(i), point by point in rising order.
template <int Fixed>
FunctionValues<Fixed> rightHandSide(int16_t order, int16_t n, const NaxPointVec& y, const NaxBasis& A)
{
    const int m = orderOf<Fixed>(order);
    FunctionValues<Fixed> sums{};
    for (int i = 1; i <= n; ++i) {
        const double* a = A.column(i);
        const double yi = y[i];
        for (int j = 1; j <= m; ++j)
            sums[static_cast<size_t>(j)] += a[j] * yi;
    }
    return sums;
}

// Sum over the points of r(i)^2, r(i) = y(i) minus A(j, i) * coef(j) for j = 1 .. m in turn.
template <int Fixed>
double residualSquares(int16_t order, int16_t n, const NaxPointVec& y, const NaxBasis& A, const NaxCoefVec& coef)
{
    const int m = orderOf<Fixed>(order);
    double s = 0;
    for (int i = 1; i <= n; ++i) {
        const double* a = A.column(i);
        double r = y[i];
        for (int j = 1; j <= m; ++j)
            r -= a[j] * coef[j];
        s += r * r;
    }
    return s;
}

template <int Fixed>
void linLsq(int16_t order, int16_t n, const NaxPointVec& y, const NaxBasis& A, NaxCoefVec& coef, NaxCoefVec& err,
            int16_t& mode, double tol, int16_t RC, NaxNormal& norm, NaxPivots& piv)
{
    const int m = orderOf<Fixed>(order);
    // The right-hand side needs no inverse: summed first, its running sums overlap the inversion.
    const FunctionValues<Fixed> b = rightHandSide<Fixed>(order, n, y, A);
    if (mode == -1 || mode == 1) {
        buildNormal<Fixed>(order, n, A, mode == -1, RC, norm);
        double det = 0;
        matInv<Fixed>(order, norm, det, piv);
        if (std::fabs(det) <= tol) {
            mode = 0;
            return;
        }
    }
    const bool scaled = mode < 0;
    for (int j = 1; j <= m; ++j)
        err[j] = scaled ? b[static_cast<size_t>(j)] / norm(j, RC) : b[static_cast<size_t>(j)];
    for (int j = 1; j <= m; ++j) {
        double c = 0;
        for (int k = 1; k <= m; ++k)
            c += norm(j, k) * err[k];
        coef[j] = scaled ? c / norm(j, RC) : c;
    }
    if (n <= m) {
        for (int j = 1; j <= m; ++j)
            err[j] = 0;
        return;
    }
    const double s = residualSquares<Fixed>(order, n, y, A, coef) / (n - m);
    for (int j = 1; j <= m; ++j) {
        const double e = std::sqrt(std::fabs(norm(j, j) * s));
        err[j] = scaled ? e / norm(j, RC) : e;
    }
}

} // namespace

void NaxMatInv(int16_t m, NaxNormal& a, double& det, NaxPivots& piv)
{
    matInv<0>(m, a, det, piv);
}

// The automatic fit's systems have a quadratic and three functions per peak: 3 (detection, background),
// 6, 9 and 12 coefficients take most of its time.
void NaxLinLsq(int16_t m, int16_t n, NaxPointVec& y, NaxBasis& A, NaxCoefVec& coef, NaxCoefVec& err,
               int16_t& mode, double tol, int16_t RC, NaxNormal& norm, NaxPivots& piv,
               const std::function<void()>& letEventsRun)
{
    if (letEventsRun)
        letEventsRun();
    switch (m) {
    case 3:
        return linLsq<3>(m, n, y, A, coef, err, mode, tol, RC, norm, piv);
    case 6:
        return linLsq<6>(m, n, y, A, coef, err, mode, tol, RC, norm, piv);
    case 9:
        return linLsq<9>(m, n, y, A, coef, err, mode, tol, RC, norm, piv);
    case 12:
        return linLsq<12>(m, n, y, A, coef, err, mode, tol, RC, norm, piv);
    default:
        return linLsq<0>(m, n, y, A, coef, err, mode, tol, RC, norm, piv);
    }
}

namespace {

// The values a count of 2, 3 or 4 reads; any other count reads all five.
int valuesRead(int16_t count) { return (count == 2 || count == 3 || count == 4) ? count : 5; }

template <typename Better>
double pickOf(int16_t count, const std::array<double, 5>& a, Better better)
{
    double result = a[0];
    for (int i = 1; i < valuesRead(count); ++i)
        if (better(a[i], result))
            result = a[i];
    return result;
}

} // namespace

double NaxMax(int16_t count, double a1, double a2, double a3, double a4, double a5)
{
    return pickOf(count, {a1, a2, a3, a4, a5}, [](double v, double r) { return v > r; });
}

double NaxMin(int16_t count, double a1, double a2, double a3, double a4, double a5)
{
    return pickOf(count, {a1, a2, a3, a4, a5}, [](double v, double r) { return v < r; });
}

} // namespace peaks
