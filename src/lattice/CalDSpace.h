// Calculated d-spacings of reflections and the cell volume, for the six lattice types. Constants travel as
// a, b, c (Å), α, β, γ (degrees). An arithmetic fault (a zero constant in a denominator, impossible angles)
// throws ArithmeticFault at the point where it happens.
#pragma once

#include "lattice/CrystalTable.h"

#include <array>
#include <cstdint>

namespace lattice {

using LatticeConstants = std::array<double, 6>; // a, b, c, α, β, γ

// √3/2 to six digits: the base area of a hexagonal cell is this times a².
inline constexpr double HexCellFactor = 0.866025;

// DCalc(j) of every reflection j < NRefl of crystal from lc, by the crystal's LatticeType; a type outside 0..5
// writes nothing. On a fault the reflections before the failing one keep their new values.
void CalDSpaceAll(CrystalRec& crystal, const LatticeConstants& lc);

// d-spacing of (h k l) from a fitted (32-bit) cell; 0 for a type outside 0..5.
double CalDSpaceOne(int16_t type, int16_t h, int16_t k, int16_t l, float a, float b, float c, float alpha,
                    float beta, float gamma);

// Cell volume in Å³, rounded once to 32 bits; 0 for a type outside 0..5.
float CalCellVolume(double a, double b, double c, double alpha, double beta, double gamma, int16_t type);

} // namespace lattice
