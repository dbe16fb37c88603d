// Derivatives of the three peak models and the two matrix kernels of the single-peak fitter.
#include "peaks/CalFitting.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

namespace peaks {

namespace {

constexpr double Ln2 = std::numbers::ln2;
constexpr double GaussCutOff = 400;  // exp of less than -400 counts as 0
constexpr double RankCutOff = 1e-10; // remaining column length, relative to its first, that ends the rank

void SetBackgroundDerivs(double x, CoefArray& Deriv, int16_t NCoef)
{
    if (NCoef >= 4)
        Deriv[4] = 1;
    if (NCoef == 5)
        Deriv[5] = x;
}

double ColumnLength(const FitMatrix& A, int NRows, int c)
{
    double s = 0;
    for (int i = 1; i <= NRows; ++i)
        s += A(i, c) * A(i, c);
    return std::sqrt(s);
}

} // namespace

FitMatrix::FitMatrix(int rows, int cols)
    : rows_(rows), cols_(cols), data_(static_cast<size_t>(rows + 1) * static_cast<size_t>(cols + 1), 0.0)
{
}

void DiffGauss(double x, const CoefArray& Coef, CoefArray& Deriv, int16_t NCoef, int16_t& ErrCode)
{
    ErrCode = 0;
    const double d = x - Coef[2];
    const double w = 1 / Coef[3];
    const double t = -Ln2 * (w * w) * (d * d);
    if (std::fabs(t) < GaussCutOff) {
        const double e = std::exp(t);
        Deriv[1] = e;
        Deriv[2] = 2 * Coef[1] * Ln2 * (w * w) * d * e;
        Deriv[3] = d * w * Deriv[2];
    } else {
        Deriv[1] = 0;
        Deriv[2] = 0;
        Deriv[3] = 0;
    }
    SetBackgroundDerivs(x, Deriv, NCoef);
}

void DiffLorentz(double x, const CoefArray& Coef, CoefArray& Deriv, int16_t NCoef, int16_t& ErrCode)
{
    ErrCode = 0;
    const double u = (x - Coef[2]) / Coef[3];
    const double L = 1 / (u * u + 1);
    Deriv[1] = L;
    Deriv[2] = u * (2 * Coef[1] / Coef[3]) * L * L;
    Deriv[3] = u * Deriv[2];
    SetBackgroundDerivs(x, Deriv, NCoef);
}

void DiffMix(double x, const CoefArray& Coef, CoefArray& Deriv, int16_t NCoef, int16_t& ErrCode)
{
    for (int j = 1; j <= NCoef && j <= MaxFitCoef; ++j)
        Deriv[j] = 0;
    CoefArray part{};
    CoefArray partDeriv{};

    part[1] = Coef[1];
    part[2] = Coef[2];
    part[3] = Coef[3];
    part[4] = Coef[5];
    part[5] = Coef[6];
    DiffGauss(x, part, partDeriv, static_cast<int16_t>(NCoef - 1), ErrCode);
    Deriv[1] = partDeriv[1];
    Deriv[2] = partDeriv[2];
    Deriv[3] = partDeriv[3];
    Deriv[5] = partDeriv[4];
    Deriv[6] = partDeriv[5];

    part[1] = Coef[4];
    DiffLorentz(x, part, partDeriv, 3, ErrCode);
    Deriv[2] += partDeriv[2];
    Deriv[3] += partDeriv[3];
    Deriv[4] = partDeriv[1];
}

void CalQRDecomp(FitMatrix& AMat, FitMatrix& RMat, PermArray& Perm, int NRows, int NCols, int& Rank)
{
    Rank = 0;
    if (NCols < 0 || NCols > MaxFitCoef) // beyond the pivot bookkeeping: nothing is decomposed
        return;
    const int n = NRows;
    const int m = NCols;
    CoefArray firstLength{};
    for (int j = 1; j <= m; ++j) {
        Perm[j] = static_cast<int16_t>(j);
        firstLength[j] = 1;
        for (int l = 1; l <= m; ++l)
            RMat(j, l) = 0;
    }

    for (int k = 1; k <= m; ++k) {
        double best = 0;
        double bestLength = 0;
        int winner = k; // stays when every remaining column has length 0
        for (int jj = k; jj <= m; ++jj) {
            const int c = Perm[jj];
            const double s = ColumnLength(AMat, n, c);
            // A column that was 0 from the start stays 0; its ratio counts as 0, not 0/0.
            const double ratio = firstLength[c] > 0 ? s / firstLength[c] : 0;
            if (k == 1)
                firstLength[c] = s;
            if (k == m || ratio > best) {
                best = ratio;
                bestLength = s;
                winner = jj;
            }
        }
        std::swap(Perm[k], Perm[winner]);
        const int c = Perm[k];
        RMat(k, c) = bestLength;

        if (!(best > RankCutOff)) {
            for (int jj = Rank + 1; jj <= m; ++jj)
                for (int i = 1; i <= m; ++i)
                    RMat(i, Perm[jj]) = 0;
            return;
        }
        ++Rank;
        for (int i = 1; i <= n; ++i)
            AMat(i, c) = AMat(i, c) / RMat(k, c);
        if (k == m)
            return;

        for (int jj = k + 1; jj <= m; ++jj) {
            const int c2 = Perm[jj];
            double dot = 0;
            for (int i = 1; i <= n; ++i)
                dot += AMat(i, c2) * AMat(i, c);
            RMat(k, c2) = dot;
            for (int i = 1; i <= n; ++i)
                AMat(i, c2) = AMat(i, c2) - RMat(k, c2) * AMat(i, c);
        }
    }
}

void MatInvDet(FitMatrix& Mat, int16_t N, double& Det)
{
    Det = 1;
    if (N < 0 || N > MaxFitCoef) { // beyond the pivot bookkeeping: refuse as singular
        Det = 0;
        return;
    }
    std::array<int16_t, MaxFitCoef + 1> pivotRow{};
    std::array<int16_t, MaxFitCoef + 1> pivotCol{};

    for (int K = 1; K <= N; ++K) {
        double amax = 0;
        for (int I = K; I <= N; ++I)
            for (int J = K; J <= N; ++J)
                if (std::fabs(amax) <= std::fabs(Mat(I, J))) {
                    amax = Mat(I, J);
                    pivotRow[K] = static_cast<int16_t>(I);
                    pivotCol[K] = static_cast<int16_t>(J);
                }
        if (amax == 0) {
            Det = 0;
            return;
        }

        const int I = pivotRow[K];
        if (I != K)
            for (int J = 1; J <= N; ++J) {
                const double save = Mat(K, J);
                Mat(K, J) = Mat(I, J);
                Mat(I, J) = -save;
            }
        const int J = pivotCol[K];
        if (J != K)
            for (int R = 1; R <= N; ++R) {
                const double save = Mat(R, K);
                Mat(R, K) = Mat(R, J);
                Mat(R, J) = -save;
            }

        for (int R = 1; R <= N; ++R)
            if (R != K)
                Mat(R, K) = -Mat(R, K) / amax;
        for (int R = 1; R <= N; ++R)
            for (int C = 1; C <= N; ++C)
                if (R != K && C != K)
                    Mat(R, C) = Mat(R, C) + Mat(R, K) * Mat(K, C);
        for (int C = 1; C <= N; ++C)
            if (C != K)
                Mat(K, C) = Mat(K, C) / amax;
        Mat(K, K) = 1 / amax;
        Det = Det * amax;
    }

    for (int K = N; K >= 1; --K) {
        const int J = pivotRow[K];
        if (J > K)
            for (int R = 1; R <= N; ++R) {
                const double save = Mat(R, K);
                Mat(R, K) = -Mat(R, J);
                Mat(R, J) = save;
            }
        const int I = pivotCol[K];
        if (I > K)
            for (int C = 1; C <= N; ++C) {
                const double save = Mat(K, C);
                Mat(K, C) = -Mat(I, C);
                Mat(I, C) = save;
            }
    }
}

} // namespace peaks
