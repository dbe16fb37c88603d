// The multi-peak fitter's numeric kernel: linear least squares through the normal equations, Gauss-Jordan
// inversion with full pivoting, the cut exponential and the small max/min helpers. The summation orders are
// kept as they are: the fits after this kernel take threshold decisions on its results.
#include "peaks/NaxFit.h"

#include <array>
#include <cmath>
#include <utility>

namespace peaks {

namespace {

void swapRows(NaxNormal& a, int16_t m, int r1, int r2)
{
    for (int c = 1; c <= m; ++c)
        std::swap(a(r1, c), a(r2, c));
}

void swapColumns(NaxNormal& a, int16_t m, int c1, int c2)
{
    for (int r = 1; r <= m; ++r)
        std::swap(a(r, c1), a(r, c2));
}

// Column by column, then row by row from (k, k); only a strictly larger magnitude replaces the candidate,
// so the diagonal wins a tie.
void findPivot(const NaxNormal& a, int16_t m, int k, int& row, int& col)
{
    row = k;
    col = k;
    for (int c = k; c <= m; ++c)
        for (int r = k; r <= m; ++r)
            if (std::fabs(a(r, c)) > std::fabs(a(row, col))) {
                row = r;
                col = c;
            }
}

// Each basis function's largest magnitude over the points.
void columnMaxima(int16_t m, int16_t n, const NaxBasis& A, int16_t RC, NaxNormal& norm)
{
    std::array<double, NaxMaxCoef + 1> largest{};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            const double v = std::fabs(A(j, i));
            double& l = largest[static_cast<size_t>(j)];
            l = v > l ? v : l; // a NaN never replaces a maximum
        }
    for (int j = 1; j <= m; ++j)
        norm(j, RC) = largest[static_cast<size_t>(j)];
}

// False when a value is infinite or NaN: then a zero times it changes a sum and no term may be skipped.
bool allFinite(int16_t m, int16_t n, const NaxBasis& A)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            if (!std::isfinite(A(j, i)))
                return false;
    return true;
}

// Upper triangle summed point by point in rising order, lower mirrored; scaled by the column maxima when
// scaled. A term with an exact zero factor adds nothing to a sum that starts at +0, so the Gaussians' zero
// tails are skipped without changing a bit of the result.
void buildNormal(int16_t m, int16_t n, const NaxBasis& A, bool scaled, int16_t RC, NaxNormal& norm)
{
    if (scaled)
        columnMaxima(m, n, A, RC, norm);
    for (int k = 1; k <= m; ++k)
        for (int j = 1; j <= k; ++j)
            norm(j, k) = 0;
    const bool skipZeros = allFinite(m, n, A);
    std::array<int, NaxMaxCoef> used{};
    for (int i = 1; i <= n; ++i) {
        int count = 0;
        for (int j = 1; j <= m; ++j)
            if (!skipZeros || A(j, i) != 0)
                used[static_cast<size_t>(count++)] = j;
        for (int a = 0; a < count; ++a) {
            const int j = used[static_cast<size_t>(a)];
            const double aj = A(j, i);
            for (int b = a; b < count; ++b) {
                const int k = used[static_cast<size_t>(b)];
                norm(j, k) += aj * A(k, i);
            }
        }
    }
    for (int j = 1; j <= m; ++j)
        for (int k = 1; k <= m; ++k) {
            if (k < j)
                norm(j, k) = norm(k, j);
            else if (scaled && norm(j, RC) != 0 && norm(k, RC) != 0)
                norm(j, k) /= norm(j, RC) * norm(k, RC);
        }
}

} // namespace

void NaxMatInv(int16_t m, NaxNormal& a, double& det, NaxPivots& piv)
{
    det = 1;
    for (int k = 1; k <= m; ++k) {
        int row = k;
        int col = k;
        findPivot(a, m, k, row, col);
        piv(1, k) = row;
        piv(2, k) = col;
        const double p = a(row, col);
        if (row > k) {
            swapRows(a, m, k, row);
            det = -det;
        }
        if (col > k) {
            swapColumns(a, m, k, col);
            det = -det;
        }
        if (std::fabs(p) <= 1e-50) {
            det = 0;
            return;
        }
        for (int i = 1; i <= m; ++i)
            if (i != k)
                a(i, k) = a(i, k) / (-p);
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= m; ++j)
                if (i != k && j != k)
                    a(i, j) = a(i, j) + a(i, k) * a(k, j);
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
            swapColumns(a, m, k, row);
        if (col > k)
            swapRows(a, m, k, col);
    }
}

void NaxLinLsq(int16_t m, int16_t n, NaxPointVec& y, NaxBasis& A, NaxCoefVec& coef, NaxCoefVec& err,
               int16_t& mode, double tol, int16_t RC, NaxNormal& norm, NaxPivots& piv,
               const std::function<void()>& letEventsRun)
{
    if (letEventsRun)
        letEventsRun();
    if (mode == -1 || mode == 1) {
        buildNormal(m, n, A, mode == -1, RC, norm);
        double det = 0;
        NaxMatInv(m, norm, det, piv);
        if (std::fabs(det) <= tol) {
            mode = 0;
            return;
        }
    }
    const bool scaled = mode < 0;
    for (int j = 1; j <= m; ++j) {
        double b = 0;
        for (int i = 1; i <= n; ++i)
            b += A(j, i) * y[i];
        err[j] = scaled ? b / norm(j, RC) : b;
    }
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
    double s = 0;
    for (int i = 1; i <= n; ++i) {
        double r = y[i];
        for (int j = 1; j <= m; ++j)
            r -= A(j, i) * coef[j];
        s += r * r;
    }
    s /= n - m;
    for (int j = 1; j <= m; ++j) {
        const double e = std::sqrt(std::fabs(norm(j, j) * s));
        err[j] = scaled ? e / norm(j, RC) : e;
    }
}

double NaxGaussExp(double z)
{
    if (z <= -20)
        return 0;
    if (std::fabs(z) <= 1e-6)
        return 1 + z;
    return std::exp(z);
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
