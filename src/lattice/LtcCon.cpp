#include "lattice/LtcCon.h"

#include "lattice/Checked.h"
#include "lattice/LatticeWork.h"
#include "store/Store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lattice {

namespace {

using Square = std::array<std::array<float, MaxLtcVars + 1>, MaxLtcVars + 1>;

// Lines are counted up to the first one whose h, k and l are all 0.
int countLines(const LtcWorkData& w)
{
    int n = 0;
    while (n < MaxLtcLines && (w.LtcHkl[1][n + 1] != 0 || w.LtcHkl[2][n + 1] != 0 || w.LtcHkl[3][n + 1] != 0))
        ++n;
    return n;
}

// The coefficient map of the crystal system and the design column of each fit variable for lines 1..lines.
int16_t buildDesign(LtcWorkData& w, int lines)
{
    auto& map = w.LtcCoefMap;
    map.fill(0);
    for (auto& column : w.LtcDesign)
        column.fill(0);
    int16_t nVar = 1;
    map[1] = 1;
    map[2] = w.LtcSysNo > 3 ? ++nVar : int16_t(-nVar);
    map[3] = w.LtcSysNo > 1 ? ++nVar : int16_t(-nVar);
    if (w.LtcSysNo == 3) {
        map[6] = -1;
    } else if (w.LtcSysNo == 5) {
        map[5] = nVar = 4;
    } else if (w.LtcSysNo == 6) {
        map[4] = 4;
        map[5] = 5;
        map[6] = nVar = 6;
    }
    for (int n = 1; n <= lines; ++n) {
        const int h = w.LtcHkl[1][n], k = w.LtcHkl[2][n], l = w.LtcHkl[3][n];
        w.LtcDesign[std::abs(map[1])][n] += float(h * h);
        w.LtcDesign[std::abs(map[2])][n] += float(k * k);
        w.LtcDesign[std::abs(map[3])][n] += float(l * l);
        if (w.LtcSysNo == 3)
            w.LtcDesign[1][n] += float(h * k);
        if (w.LtcSysNo == 5)
            w.LtcDesign[4][n] = float(h * l);
        if (w.LtcSysNo == 6) {
            w.LtcDesign[4][n] = float(k * l);
            w.LtcDesign[5][n] = float(h * l);
            w.LtcDesign[6][n] = float(h * k);
        }
    }
    return nVar;
}

// Each used line as d²·Q = 1; returns the number of packed equations.
int16_t packEquations(LtcWorkData& w, int lines, int16_t nVar)
{
    int16_t m = 0;
    for (int n = 1; n <= lines; ++n) {
        if (w.LtcLineFlag[n] != 1)
            continue;
        ++m;
        w.LtcRhs[m] = 1.0f;
        const float d2 = w.LtcDObs[n] * w.LtcDObs[n];
        for (int c = 1; c <= nVar; ++c)
            w.LtcDesignW[c][m] = d2 * w.LtcDesign[c][n];
    }
    return m;
}

void notSolvable(LtcWorkData& w, const MessageSink& sink)
{
    tell(sink, MsgNotSolvable);
    w.LtcStatus = LtcNotSolvable;
}

// Kept apart from the fitters' inversions: it works in 32-bit floats with partial pivoting, which fixes the
// lattice constants' numbers. Gauss elimination of n together with inv (the identity at the start), then
// back substitution column by column; false when a pivot is not above tol.
bool invert(Square& n, Square& inv, int nVar, float tol)
{
    for (int p = 1; p < nVar; ++p) {
        int r = p;
        for (int i = p + 1; i <= nVar; ++i)
            if (std::fabs(n[i][p]) > std::fabs(n[r][p]))
                r = i;
        if (std::fabs(n[r][p]) <= tol)
            return false;
        if (r != p) {
            for (int j = p; j <= nVar; ++j)
                std::swap(n[r][j], n[p][j]);
            for (int j = 1; j <= nVar; ++j)
                std::swap(inv[r][j], inv[p][j]);
        }
        for (int i = p + 1; i <= nVar; ++i) {
            const float f = n[i][p] / n[p][p];
            n[i][p] = 0;
            for (int j = p + 1; j <= nVar; ++j)
                n[i][j] = n[i][j] - f * n[p][j];
            for (int j = 1; j <= nVar; ++j)
                inv[i][j] = inv[i][j] - f * inv[p][j];
        }
    }
    if (std::fabs(n[nVar][nVar]) <= tol)
        return false;
    std::array<float, MaxLtcVars + 1> t{};
    for (int c = 1; c <= nVar; ++c) {
        t[nVar] = inv[nVar][c] / n[nVar][nVar];
        for (int r = nVar - 1; r >= 1; --r) {
            t[r] = inv[r][c];
            for (int j = r + 1; j <= nVar; ++j)
                t[r] = t[r] - n[r][j] * t[j];
            t[r] = t[r] / n[r][r];
        }
        for (int r = 1; r <= nVar; ++r)
            inv[r][c] = t[r];
    }
    return true;
}

} // namespace

void LtcSetUp(LtcWorkData& w, int16_t latticeType)
{
    for (auto& row : w.LtcHkl)
        row.fill(0);
    w.LtcDObs.fill(0);
    w.LtcAngle.fill(0);
    w.LtcLineFlag.fill(0);
    for (auto& column : w.LtcDesign)
        column.fill(0);
    for (auto& column : w.LtcDesignW)
        column.fill(0);

    // The rows belong to the window's copy of the peak table, so its count bounds them.
    const int rows = std::clamp<int>(PkWork.PkCount, 0, store::MaxPeaks);
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        const PeakHklRow& row = CurLattice.PeakHklTbl[r];
        if (row.Excluded != 0 || row.Use != store::BoolTrue)
            continue;
        ++n;
        w.LtcHkl[1][n] = row.H;
        w.LtcHkl[2][n] = row.K;
        w.LtcHkl[3][n] = row.L;
        w.LtcDObs[n] = chk::toFloat(row.DObs);
        w.LtcAngle[n] = chk::toFloat(row.Angle);
    }
    if (latticeType >= 0 && latticeType <= 5)
        w.LtcSysNo = int16_t(latticeType + 1);
}

int16_t LtcRefine(LtcWorkData& w, [[maybe_unused]] int16_t mode, LtcArray& coef, LtcArray& coefSd,
                  LtcArray& cell, LtcArray& cellSd, const MessageSink& sink)
{
    const int lines = countLines(w);
    // Every line with a positive d takes part, also one that Cu Kα could not diffract.
    for (int n = 1; n <= lines; ++n)
        w.LtcLineFlag[n] = w.LtcDObs[n] > 0 ? 1 : 2;
    const int16_t nVar = buildDesign(w, lines);
    const int16_t m = packEquations(w, lines, nVar);
    if (m < nVar) {
        tell(sink, MsgTooFewLines);
        return LtcTooFewLines;
    }

    LtcLsqSolve(w, 1.0e-4f, nVar, m, w.LtcRhs, w.LtcDesignW, coef, coefSd, sink);
    if (w.LtcStatus == LtcNotSolvable)
        return LtcNotSolvable;

    for (int j = 1; j <= 6; ++j)
        w.LtcCoef[j] = w.LtcCoefMap[j] != 0 ? coef[std::abs(w.LtcCoefMap[j])] : 0.0f;
    LtcCellConst(w, w.LtcCoef, coefSd, w.LtcCell, w.LtcCellSd, w.LtcCoefMap, nVar);
    if (w.LtcStatus == LtcCellFailed)
        return LtcCellFailed;
    for (int j = 1; j <= 7; ++j) {
        cell[j] = w.LtcCell[j];
        cellSd[j] = w.LtcCellSd[j];
    }
    return LtcOk;
}

void LtcLsqSolve(LtcWorkData& w, float tol, int16_t nVar, int16_t nObs, const LtcLineVec& rhs,
                 const LtcMatrix& design, LtcArray& sol, LtcArray& sd, const MessageSink& sink)
{
    nVar = std::clamp<int16_t>(nVar, 1, MaxLtcVars);
    nObs = std::clamp<int16_t>(nObs, 0, MaxLtcLines);
    std::array<float, MaxLtcVars + 1> b{};
    Square n{}, inv{};
    for (int i = 1; i <= nVar; ++i)
        for (int k = 1; k <= nObs; ++k)
            b[i] += rhs[k] * design[i][k];
    for (int i = 1; i <= nVar; ++i) {
        for (int j = 1; j <= nVar; ++j) {
            if (i > j) {
                n[i][j] = n[j][i];
                continue;
            }
            for (int k = 1; k <= nObs; ++k)
                n[i][j] += design[i][k] * design[j][k];
        }
        inv[i][i] = 1.0f;
    }

    if (nVar == 1) {
        // A zero N(1,1) has no inverse: the same answer as a failed pivot.
        if (n[1][1] == 0) {
            notSolvable(w, sink);
            return;
        }
        inv[1][1] = 1.0f / n[1][1];
    } else if (!invert(n, inv, nVar, tol)) {
        notSolvable(w, sink);
        return;
    }

    LtcArray x{}, s{};
    for (int i = 1; i <= nVar; ++i)
        for (int j = 1; j <= nVar; ++j)
            x[i] += b[j] * inv[i][j];
    if (nObs > nVar) {
        float sum = 0;
        for (int k = 1; k <= nObs; ++k) {
            float fitted = 0;
            for (int j = 1; j <= nVar; ++j)
                fitted += design[j][k] * x[j];
            const float residual = rhs[k] - fitted;
            sum += residual * residual;
        }
        const float s2 = sum / float(nObs - nVar);
        for (int j = 1; j <= nVar; ++j)
            s[j] = std::sqrt(std::fabs(s2 * inv[j][j]));
    }
    for (int j = 1; j <= nVar; ++j) {
        chk::fin(x[j]);
        chk::fin(s[j]);
    }
    for (int j = 1; j <= nVar; ++j) {
        sol[j] = x[j];
        sd[j] = s[j];
    }
}

} // namespace lattice
