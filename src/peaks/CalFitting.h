#pragma once
// The express engine's least squares: a single peak (Gauss, Lorentz or their mix over a constant or
// straight background) fitted to counts by Poisson maximum likelihood with damped Gauss-Newton steps,
// the derivative and matrix kernels it uses, and the straight-line and parabola fits shared with the
// background estimation, the peak separation and the energy calibration.
//
// Coefficient vectors and matrices are indexed from 1, as the peak shapes of the store are:
//   Gauss, Lorentz: a1 height, a2 position, a3 half width at half maximum, a4 constant, a5 slope (m = 3..5);
//   Mix: a1 Gauss height, a2 position, a3 half width, a4 Lorentz height, a5 constant, a6 slope (m = 4..6).

#include "store/MessageSink.h"
#include "store/OneBased.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace peaks {

using store::MessageSink;

inline constexpr int MaxFitPoints = 500;                  // points of one single-peak fit
inline constexpr int MaxFitCoef = 10;                     // room for coefficients and matrix columns
inline constexpr int MaxFitRows = MaxFitPoints + MaxFitCoef; // data rows plus damping rows
inline constexpr int MaxFitIterations = 100;              // accepted steps, and trials per step, beyond this stop

inline constexpr int16_t FuncGauss = 1;
inline constexpr int16_t FuncLorentz = 2;
inline constexpr int16_t FuncMix = 3;

// Status of CalFitPeak: 0 converged, 2 not converged (usable coefficients), 4 no fit or broken off.
inline constexpr int16_t FitConverged = 0;
inline constexpr int16_t FitNotConverged = 2;
inline constexpr int16_t FitRefused = 4;

inline const std::string MsgManyData = "(error) CFDQR2 : Many Data!";
inline const std::string MsgStartModelError = "(error) CFDQR2 :初期fGaussのエラー";
inline const std::string MsgBadStartValues = "(error) CFDQR2: 係数の初期値が不適切。";
inline const std::string MsgSingular = "(error) CFDQR2: 行列式の値が０になった。データ入力ミス、または係数が多い。";
inline const std::string MsgTraceZero = "trace value =Zero";
inline const std::string MsgTrialModelError = "(error) CFDQR2 :係数アウト！";
inline const std::string MsgInnerLimitBadModel = "(warning) CFDQR2: 内側ループが100回を超えた。計算中止。";
inline const std::string MsgInnerLimitLowerGain = "(warning) CFDQR2: 内側ループが100回を超えた。計算中止";
inline const std::string MsgOuterLimit = "(warning) CFDQR2: 外側ループが100回を超えた。計算打ち切り";

// Coefficients, standard errors or a derivative vector, indexed 1..MaxFitCoef (element 0 unused).
using CoefArray = store::OneBasedArray<double, MaxFitCoef>;
// Pivot order of CalQRDecomp, indexed 1..MaxFitCoef.
using PermArray = store::OneBasedArray<int16_t, MaxFitCoef>;

// A matrix of doubles addressed (row, column) from 1, stored column by column.
class FitMatrix {
public:
    FitMatrix(int rows, int cols);
    // Inline: the fits' inner loops read and write elements millions of times.
    double& operator()(int row, int col) { return data_[index(row, col)]; }
    double operator()(int row, int col) const { return data_[index(row, col)]; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }

private:
    size_t index(int row, int col) const
    {
        assert(row >= 0 && row <= rows_ && col >= 0 && col <= cols_);
        return static_cast<size_t>(col) * static_cast<size_t>(rows_ + 1) + static_cast<size_t>(row);
    }

    int rows_;
    int cols_;
    std::vector<double> data_;
};

// --- Derivatives and matrix kernels -------------------------------------------------------------------

// Partial derivatives Deriv(1..m) of the Gauss model at x; beyond 400 in the exponent the peak terms are 0.
void DiffGauss(double x, const CoefArray& Coef, CoefArray& Deriv, int16_t NCoef, int16_t& ErrCode);
// Partial derivatives Deriv(1..m) of the Lorentz model at x.
void DiffLorentz(double x, const CoefArray& Coef, CoefArray& Deriv, int16_t NCoef, int16_t& ErrCode);
// Partial derivatives of the Mix model at x; always writes Deriv(1..6).
void DiffMix(double x, const CoefArray& Coef, CoefArray& Deriv, int16_t NCoef, int16_t& ErrCode);

// QR decomposition with column pivoting by modified Gram-Schmidt of the NRows x NCols (<= 10) AMat:
// AMat's pivoted columns become orthonormal, RMat(k, Perm(l)) for l >= k is the triangular factor and
// Rank counts the columns kept (a column's remaining length at most 1e-10 of its first ends it). More than
// 10 columns are not decomposed (Rank 0).
void CalQRDecomp(FitMatrix& AMat, FitMatrix& RMat, PermArray& Perm, int NRows, int NCols, int& Rank);

// Kept apart from the other two inversions: its exact-zero pivot test and its order of operations fix the
// express fit's numbers. Gauss-Jordan inversion with full pivoting of the N x N (N <= 10) Mat in place; Det
// is its determinant, 0 (Mat partly transformed) when a pivot is exactly 0, and 0 for an order above 10.
void MatInvDet(FitMatrix& Mat, int16_t N, double& Det);

// --- Single-peak maximum-likelihood fit --------------------------------------------------------------

// Sum of ln(y!) over the counts above 1: exact down the factorial for counts up to 50, Stirling's value
// beyond; the convergence test measures the likelihood's change against the likelihood less this sum.
double SumLnFactorial(std::span<const double> YData);

// Log-likelihood sum of y*ln f - f over the first NData points; ErrCode 1 and result 0 at the first f that
// is not a positive finite number.
double CalLikelihood(std::span<const double> YData, std::span<const double> FVal, int NData, int16_t& ErrCode);

// The iteration of CalFitPeak: fits Coef(1..NCoef) of model FuncType to the points (XData, YData).
// Results only through Coef, CoefErr, FitStatus and FitMsg; showMessage receives "trace value =Zero".
void CFDQR2(std::span<const double> XData, std::span<const double> YData, int16_t FuncType, CoefArray& Coef,
            int16_t NCoef, CoefArray& CoefErr, int16_t& FitStatus, std::string& FitMsg,
            const MessageSink& showMessage);

// Fits one peak to the points (XData[i], YData[i]); point i of the region is element i - 1. Writes start
// values when Coef(1) <= 0, keeps the fitted half width positive and the position inside 1..N. Returns
// the status (FitConverged, FitNotConverged, FitRefused, or a model's own code of 5 or more); FitMsg holds
// the text of an error or warning.
int16_t CalFitPeak(std::span<const double> XData, std::span<const double> YData, int16_t FuncType, int16_t NCoef,
                   CoefArray& Coef, std::string& FitMsg, CoefArray& CoefErr, const MessageSink& showMessage);

// --- Straight line and parabola ----------------------------------------------------------------------

// Least-squares line through (X[i], Y[i]), i < min of the sizes, in terms of x + 1: C[0] + C[1]*(x + 1) is
// the line at x. Returns 0, or 1 with C = (0, 0) when fewer than two distinct x determine no line.
int16_t FitLine(std::span<const double> X, std::span<const double> Y, std::array<double, 2>& C);

// Least-squares parabola y = C[0] + C[1]*x + C[2]*x^2. Returns 0; 1 without points; 2 when the normal
// equations are singular, which includes fewer than three distinct x. C is untouched unless 0 is returned.
int16_t FitQuadratic(std::span<const double> X, std::span<const double> Y, std::array<double, 3>& C);

// The linear-equation solver of FitQuadratic (systems of order 1..5, indexes from 0).
inline constexpr int MaxLuOrder = 5;
inline constexpr int16_t LuSingular = 2;
using LuMatrix = std::array<std::array<double, MaxLuOrder>, MaxLuOrder>;
using LuVector = std::array<double, MaxLuOrder>;
using LuPerm = std::array<int16_t, MaxLuOrder>;

// Normal equations of the parabola for the unknowns (q2, q1, q0).
void SumQuadratic(LuMatrix& A, LuVector& B, std::span<const double> X, std::span<const double> Y, int N);
// Factorises A and solves A*Sol = B; Code becomes LuSingular when A is singular (Sol is then not written).
void SolveEq3(LuMatrix& A, LuVector& B, LuVector& Sol, LuPerm& Perm, int16_t Order, int16_t& Code);
// LU factors of A in place (rows addressed through Perm); returns the determinant, or 0 with Code = 2.
double LuDecomp(LuMatrix& A, LuPerm& Perm, int16_t Order, int16_t& Code);
// Solves with the factors LuDecomp left in A.
void LuBackSub(const LuMatrix& A, const LuVector& B, const LuPerm& Perm, int16_t Order, LuVector& Sol);

} // namespace peaks
