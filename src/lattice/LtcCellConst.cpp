// The refined metric to the direct cell, with the standard deviations carried over to first order.
#include "lattice/LtcCon.h"

#include "lattice/Checked.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lattice {

namespace {

constexpr float Rad = 57.29578f; // degrees per radian
constexpr int P[4] = {0, 2, 3, 1}; // the two other axes of axis n, in cyclic order
constexpr int R[4] = {0, 3, 1, 2};

using Matrix = std::array<std::array<float, 8>, 8>;

struct Work {
    std::array<float, 7> g{};  // 4..6 sines of the reciprocal angles; 1..3 products of two of them
    std::array<float, 4> u{};  // numerators of the direct cosines
    float vf = 0;              // volume factor
    Matrix m{};                // outputs by intermediates
    Matrix k{};                // intermediates by coefficients (columns 1..6)
    bool failed = false;       // a step faulted

    // One assignment that faults leaves its target unchanged and marks the conversion failed.
    template <typename Compute>
    void assign(float& target, Compute&& compute)
    {
        try {
            target = chk::toFloat(compute());
        } catch (const ArithmeticFault&) {
            failed = true;
        }
    }
};

void reciprocalCell(LtcArray& coef, Work& w)
{
    for (int n = 1; n <= 3; ++n)
        w.assign(coef[n], [&] { return chk::sqrt(coef[n]); });
    for (int n = 1; n <= 3; ++n) {
        const int i = n + 3;
        w.assign(coef[i], [&] { return chk::div(coef[i] * 0.5f, coef[P[n]] * coef[R[n]]); });
    }
}

void volumeFactor(const LtcArray& coef, Work& w)
{
    w.vf = 1.0f;
    float product = 2.0f;
    float c2 = 0;
    for (int i = 4; i <= 6; ++i) {
        w.assign(c2, [&] { return coef[i] * coef[i]; });
        w.assign(w.g[i], [&] { return chk::sqrt(1.0f - c2); });
        w.assign(w.vf, [&] { return w.vf - c2; });
        w.assign(product, [&] { return product * coef[i]; });
    }
    w.assign(w.vf, [&] { return chk::sqrt(w.vf + product); });
}

void directCell(LtcArray& coef, LtcArray& cell, Work& w)
{
    for (int n = 1; n <= 3; ++n) {
        const int i = n + 3, j = P[n] + 3, k = R[n] + 3;
        w.assign(w.u[n], [&] { return coef[j] * coef[k] - coef[i]; });
        w.assign(w.g[n], [&] { return w.g[j] * w.g[k]; });
        w.assign(cell[n], [&] { return chk::div(w.g[i], w.vf * coef[n]); });
        w.assign(cell[i], [&] { return chk::div(w.u[n], w.g[n]); });
    }
    w.assign(coef[7], [&] { return coef[1] * coef[2] * coef[3] * w.vf; });
    w.assign(cell[7], [&] { return chk::div(1.0f, coef[7]); });
}

void derivatives(const LtcArray& coef, const LtcArray& cell, Work& w)
{
    auto& m = w.m;
    auto& k = w.k;
    const float vf = w.vf;
    for (int n = 1; n <= 3; ++n) {
        const int p = P[n], q = R[n], i = n + 3, j = p + 3, kk = q + 3;
        w.assign(m[n][n], [&] { return chk::div(-cell[n], coef[n]); });
        w.assign(m[n][i], [&] { return chk::div(-coef[i], coef[n] * w.g[i] * vf); });
        w.assign(m[n][7], [&] { return chk::div(-cell[n], vf); });
        w.assign(m[7][n], [&] { return chk::div(-cell[7], coef[n]); });
        m[i][i] = -1.0f;
        w.assign(m[i][j], [&] { return chk::div(coef[j] * w.u[n], w.g[j] * w.g[j]) + coef[kk]; });
        w.assign(m[i][kk], [&] { return chk::div(coef[kk] * w.u[n], w.g[kk] * w.g[kk]) + coef[j]; });
        w.assign(k[n][n], [&] { return chk::div(0.5f, coef[n]); });
        w.assign(k[i][i], [&] { return chk::div(0.5f, coef[p] * coef[q]); });
        w.assign(k[i][p], [&] { return chk::div(-0.5f * coef[i], coef[p] * coef[p]); });
        w.assign(k[i][q], [&] { return chk::div(-0.5f * coef[i], coef[q] * coef[q]); });
        w.assign(k[7][n], [&] {
            return chk::div(-0.5f * (w.u[p] * coef[j] + w.u[q] * coef[kk]), coef[n] * coef[n] * vf);
        });
        w.assign(k[7][i], [&] { return chk::div(k[i][i] * w.u[n], vf); });
    }
    w.assign(m[7][7], [&] { return chk::div(-cell[7], vf); });
}

// Standard deviation of every output from those of the fit variables, without covariances.
void propagate(Work& w, const LtcArray& coefSd, LtcArray& cellSd, const std::array<int16_t, 7>& coefMap,
               int nVar)
{
    for (int o = 1; o <= 7; ++o) {
        std::array<float, MaxLtcVars + 1> s{};
        for (int t = 1; t <= 6; ++t) {
            if (coefMap[t] == 0)
                continue;
            float sum = 0;
            for (int r = 1; r <= 7; ++r)
                w.assign(sum, [&] { return sum + w.m[o][r] * w.k[r][t]; });
            const int c = std::abs(coefMap[t]);
            w.assign(s[c], [&] { return s[c] + sum; });
        }
        float squares = 0;
        for (int c = 1; c <= nVar; ++c) {
            float product = 0;
            w.assign(product, [&] { return s[c] * coefSd[c]; });
            w.assign(squares, [&] { return squares + product * product; });
        }
        w.assign(cellSd[o], [&] { return chk::sqrt(squares); });
    }
}

void angles(Work& w, LtcArray& cell, LtcArray& cellSd)
{
    float s = 0;
    for (int n = 1; n <= 3; ++n) {
        const int i = n + 3;
        w.assign(s, [&] { return chk::sqrt(1.0f - cell[i] * cell[i]); });
        if (cell[i] == 0) {
            cell[i] = 90.0f;
        } else {
            w.assign(cell[i], [&] { return double(Rad) * std::atan(double(chk::div(s, cell[i]))); });
            if (cell[i] < 0)
                w.assign(cell[i], [&] { return 180.0f + cell[i]; });
        }
        w.assign(cellSd[i], [&] { return chk::div(Rad * cellSd[i], s * w.g[n]); });
    }
}

} // namespace

void LtcCellConst(LtcWorkData& work, LtcArray& coef, const LtcArray& coefSd, LtcArray& cell, LtcArray& cellSd,
                  const std::array<int16_t, 7>& coefMap, int16_t nVar)
{
    Work w;
    reciprocalCell(coef, w);
    volumeFactor(coef, w);
    directCell(coef, cell, w);
    derivatives(coef, cell, w);
    propagate(w, coefSd, cellSd, coefMap, std::clamp<int>(nVar, 0, MaxLtcVars));
    angles(w, cell, cellSd);
    if (w.failed)
        work.LtcStatus = LtcCellFailed;
}

} // namespace lattice
