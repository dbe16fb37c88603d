// Shared helpers of the lattice tests: d-spacings computed another way than the library does (through the
// inverse of the direct metric tensor), and a reset of every table the lattice core reads or writes.
#pragma once

#include "lattice/CalLattice.h"
#include "lattice/CrystalTable.h"
#include "lattice/LatticeWork.h"
#include "lattice/LtcCon.h"
#include "store/Store.h"

#include <array>
#include <cmath>

namespace latticetest {

using Cell = std::array<double, 6>; // a, b, c, α, β, γ

struct Hkl {
    int h, k, l;
};

inline double dSpacing(const Cell& cell, const Hkl& r)
{
    const double pi = std::acos(-1.0);
    const double ca = std::cos(cell[3] * pi / 180), cb = std::cos(cell[4] * pi / 180),
                 cg = std::cos(cell[5] * pi / 180);
    const double a = cell[0], b = cell[1], c = cell[2];
    const double g[3][3] = {{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca}, {a * c * cb, b * c * ca, c * c}};
    const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) -
                       g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                       g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
    double inv[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inv[i][j] = (g[r0][c0] * g[r1][c1] - g[r0][c1] * g[r1][c0]) / det;
        }
    const double v[3] = {double(r.h), double(r.k), double(r.l)};
    double q = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            q += v[i] * inv[i][j] * v[j];
    return 1 / std::sqrt(q);
}

inline void resetLatticeState()
{
    lattice::CrystalTbl.fill(lattice::CrystalRec{});
    lattice::CrystalCount = 0;
    lattice::PkWork = store::PkBlock{};
    lattice::GrpWork = store::MeasHeader{};
    lattice::CurLattice = lattice::CurLatticeRec{};
    lattice::TwoThetaCorrected = 0;
    store::GrpList.fill(store::GrpListRec{});
    store::DefCal = store::MeasureCondition{};
    store::UseFileCal = 0;
    store::JudgeRange = store::DefaultJudgeRange;
    store::DacTthSlope = 0;
    store::DacTthOffset = 0;
    store::Lambda = store::DefaultLambda;
}

} // namespace latticetest
