// Lattice constants by linear least squares in the reciprocal metric: each used line h k l with observed d
// gives d²·(A h² + B k² + C l² + D kl + E hl + F hk) = 1, the crystal system ties or zeroes coefficients, and
// the solved metric is turned into a, b, c, α, β, γ, V with first-order standard deviations. Everything real
// here is a 32-bit float; arrays keep the 1-based layout (index 0 unused).
#pragma once

#include "store/MessageSink.h"
#include "store/OneBased.h"

#include <array>
#include <cstdint>

namespace lattice {

using store::MessageSink;
using store::tell;

inline constexpr int MaxLtcLines = 100;
inline constexpr int MaxLtcVars = 6;

// Return codes of LtcRefine and values of LtcStatus.
inline constexpr int16_t LtcTooFewLines = -1;
inline constexpr int16_t LtcOk = 0;
inline constexpr int16_t LtcNotSolvable = 1;
inline constexpr int16_t LtcCellFailed = 2;

inline constexpr const char* MsgTooFewLines = "計算するための回折線の数が少なすぎます。";
inline constexpr const char* MsgNotSolvable = "最小二乗が計算できません";

using LtcArray = store::OneBasedArray<float, 7>;                // a..V or the fit variables
using LtcLineVec = store::OneBasedArray<float, MaxLtcLines>;     // one value per line
using LtcMatrix = std::array<std::array<float, MaxLtcLines + 1>, MaxLtcVars + 1>; // (variable 1..6, line 1..100)

// The work of one refinement; the lattice window keeps one for the whole run (a type outside 0..5 keeps the
// crystal system of the fit before).
struct LtcWorkData {
    int16_t LtcStatus = 0; // outcome of the last refinement; the caller sets 0 before a run
    int16_t LtcSysNo = 0;  // crystal system 1..6 (lattice type + 1); 0 takes the cubic form
    std::array<std::array<int16_t, MaxLtcLines + 1>, 4> LtcHkl{}; // (1..3 = h, k, l; line 1..100)
    LtcLineVec LtcDObs{};
    LtcLineVec LtcAngle{};
    store::OneBasedArray<int16_t, MaxLtcLines> LtcLineFlag{}; // 1 used, 2 left out
    std::array<int16_t, 7> LtcCoefMap{}; // per A..F: +c fit variable c, -c tied to it, 0 fixed at zero
    LtcMatrix LtcDesign{};
    LtcMatrix LtcDesignW{};
    LtcLineVec LtcRhs{};
    LtcArray LtcCoef{};   // A..F at 1..6; the cell conversion overwrites it with the reciprocal cell
    LtcArray LtcCell{};   // a, b, c, α, β, γ, V at 1..7
    LtcArray LtcCellSd{};
};

// Loads into w the used, not excluded rows of CurLattice (rows 0 .. PkWork's peak count - 1) as lines 1, 2, ... and
// sets LtcSysNo for a type 0..5 (any other type keeps it). An observed d or angle beyond the float range
// throws ArithmeticFault.
void LtcSetUp(LtcWorkData& w, int16_t latticeType);

// Mode 1 refines (the only mode). On success (0): coef/coefSd 1..NVar the fit variables and their standard
// deviations, cell/cellSd 1..7 a, b, c, α, β, γ, V and theirs. -1: fewer used lines than fit variables (the
// message is shown, nothing written); 1: normal equations not solvable (nothing written); 2: the cell
// conversion failed (coef/coefSd written, cell/cellSd not). A line takes part when its observed d is positive.
// An arithmetic fault outside the cell conversion throws ArithmeticFault with the caller's arrays unchanged.
int16_t LtcRefine(LtcWorkData& w, int16_t mode, LtcArray& coef, LtcArray& coefSd, LtcArray& cell,
                  LtcArray& cellSd, const MessageSink& sink);

// Least squares of the NObs packed equations (rows 1..nObs of design, right-hand sides rhs 1..nObs) in nVar
// variables by the normal equations, inverted with partial pivoting; a pivot not above tol shows the message,
// sets w.LtcStatus 1 and writes nothing.
void LtcLsqSolve(LtcWorkData& w, float tol, int16_t nVar, int16_t nObs, const LtcLineVec& rhs,
                 const LtcMatrix& design, LtcArray& sol, LtcArray& sd, const MessageSink& sink);

// The metric coefficients coef 1..6 to the direct cell with standard deviations; a failing step sets
// w.LtcStatus 2 and leaves its target unchanged.
void LtcCellConst(LtcWorkData& w, LtcArray& coef, const LtcArray& coefSd, LtcArray& cell, LtcArray& cellSd,
                  const std::array<int16_t, 7>& coefMap, int16_t nVar);

} // namespace lattice
