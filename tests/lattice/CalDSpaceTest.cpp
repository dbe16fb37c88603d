#include "LatticeTestData.h"

#include "lattice/CalDSpace.h"
#include "lattice/Checked.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lattice;
using latticetest::dSpacing;

namespace {

struct DCase {
    int16_t type;
    latticetest::Cell cell;
    double expected; // rounded to three significant digits
};

// a = 4.1, b = 5.2, c = 6.3 and the reflection (1 2 3) in every lattice type.
const DCase Cases[] = {
    {LatticeCubic, {4.1, 5.2, 6.3, 90, 90, 90}, 1.10},
    {LatticeTetragonal, {4.1, 5.2, 6.3, 90, 90, 90}, 1.38},
    {LatticeHexagonal, {4.1, 5.2, 6.3, 90, 90, 120}, 1.13},
    {LatticeOrthorhombic, {4.1, 5.2, 6.3, 90, 90, 90}, 1.52},
    {LatticeMonoclinic, {4.1, 5.2, 6.3, 90, 100, 90}, 1.44},
    {LatticeTriclinic, {4.1, 5.2, 6.3, 80, 100, 95}, 1.50},
};

// The cell a formula of the type actually describes (the constants it does not read made consistent).
latticetest::Cell effectiveCell(const DCase& c)
{
    auto cell = c.cell;
    switch (c.type) {
    case LatticeCubic: cell[1] = cell[2] = cell[0]; break;
    case LatticeTetragonal:
    case LatticeHexagonal: cell[1] = cell[0]; break;
    default: break;
    }
    return cell;
}

TEST(CalDSpace, EachLatticeTypeGivesItsSpacing)
{
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.type);
        CrystalRec crystal;
        crystal.LatticeType = c.type;
        crystal.NRefl = 1;
        crystal.H[0] = 1;
        crystal.K[0] = 2;
        crystal.L[0] = 3;
        CalDSpaceAll(crystal, c.cell);
        EXPECT_NEAR(crystal.DCalc[0], c.expected, 0.005);
        EXPECT_NEAR(crystal.DCalc[0], dSpacing(effectiveCell(c), {1, 2, 3}), 1e-12);

        const auto& k = c.cell;
        const double one = CalDSpaceOne(c.type, 1, 2, 3, float(k[0]), float(k[1]), float(k[2]), float(k[3]),
                                        float(k[4]), float(k[5]));
        EXPECT_NEAR(one, crystal.DCalc[0], 1e-6); // from 32-bit constants
    }
}

TEST(CalDSpace, CubicAndMonoclinicSpecialCases)
{
    const double cubic = CalDSpaceOne(LatticeCubic, 1, 1, 1, 4.0f, 0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(cubic, 4.0 / std::sqrt(3.0));

    // A triclinic cell with α = γ = 90° is the monoclinic one.
    for (const latticetest::Hkl r : {latticetest::Hkl{1, 2, 3}, {-2, 1, 1}, {3, 0, -1}}) {
        const double mono = CalDSpaceOne(LatticeMonoclinic, r.h, r.k, r.l, 4.1f, 5.2f, 6.3f, 90, 100, 90);
        const double tri = CalDSpaceOne(LatticeTriclinic, r.h, r.k, r.l, 4.1f, 5.2f, 6.3f, 90, 100, 90);
        EXPECT_NEAR(mono, tri, 1e-12);
    }
}

TEST(CalDSpace, SeedConstantsAreUsedNotTheCrystalsOwn)
{
    CrystalRec crystal;
    crystal.A = 99;
    crystal.NRefl = 2;
    crystal.H = {1, 2};
    crystal.DCalc[2] = 7.5; // beyond NRefl: untouched
    CalDSpaceAll(crystal, {4.0, 0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(crystal.DCalc[0], 4.0);
    EXPECT_DOUBLE_EQ(crystal.DCalc[1], 2.0);
    EXPECT_DOUBLE_EQ(crystal.DCalc[2], 7.5);

    crystal.NRefl = 0;
    CalDSpaceAll(crystal, {5.0, 0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(crystal.DCalc[0], 4.0);
}

TEST(CalDSpace, UnknownTypeWritesNothing)
{
    CrystalRec crystal;
    crystal.LatticeType = 9;
    crystal.NRefl = 1;
    crystal.H[0] = 1;
    crystal.DCalc[0] = 3.25;
    CalDSpaceAll(crystal, {4.0, 4.0, 4.0, 90, 90, 90});
    EXPECT_DOUBLE_EQ(crystal.DCalc[0], 3.25);
    EXPECT_EQ(CalDSpaceOne(6, 1, 0, 0, 4, 4, 4, 90, 90, 90), 0.0);
    EXPECT_EQ(CalCellVolume(4, 4, 4, 90, 90, 90, -1), 0.0f);
}

TEST(CalDSpace, ZeroConstantFaultsAndKeepsLaterSpacings)
{
    CrystalRec crystal;
    crystal.LatticeType = LatticeTetragonal;
    crystal.NRefl = 2;
    crystal.H = {1, 1};
    crystal.DCalc = {5, 5};
    // c = 0 divides a by zero in the first reflection already.
    EXPECT_THROW(CalDSpaceAll(crystal, {4.0, 4.0, 0.0, 90, 90, 90}), ArithmeticFault);
    EXPECT_EQ(crystal.DCalc[0], 5);
    EXPECT_EQ(crystal.DCalc[1], 5);

    crystal.LatticeType = LatticeCubic;
    crystal.H = {1, 0};
    // A reflection 0 0 0 (never read from a file) only faults at the second entry; the first keeps its new value.
    EXPECT_THROW(CalDSpaceAll(crystal, {4.0, 0, 0, 90, 90, 90}), ArithmeticFault);
    EXPECT_DOUBLE_EQ(crystal.DCalc[0], 4.0);
    EXPECT_EQ(crystal.DCalc[1], 5);
}

TEST(CalDSpace, CellVolumes)
{
    EXPECT_EQ(CalCellVolume(4, 0, 0, 0, 0, 0, LatticeCubic), 64.0f);
    EXPECT_EQ(CalCellVolume(3, 0, 5, 0, 0, 0, LatticeHexagonal), float(45 * 0.866025));
    EXPECT_EQ(CalCellVolume(3, 0, 5, 0, 0, 0, LatticeTetragonal), 45.0f);
    EXPECT_EQ(CalCellVolume(2, 3, 5, 0, 0, 0, LatticeOrthorhombic), 30.0f);
    EXPECT_NEAR(CalCellVolume(2, 3, 5, 90, 100, 90, LatticeMonoclinic), 30 * std::sin(100 * M_PI / 180), 1e-5);
    // With α = γ = 90° the triclinic volume is the monoclinic one.
    EXPECT_NEAR(CalCellVolume(2, 3, 5, 90, 100, 90, LatticeTriclinic), 30 * std::sin(100 * M_PI / 180), 1e-5);
    EXPECT_THROW(CalCellVolume(2, 3, 5, 10, 10, 170, LatticeTriclinic), ArithmeticFault); // impossible angles
    EXPECT_THROW(CalCellVolume(1e20, 0, 0, 0, 0, 0, LatticeCubic), ArithmeticFault); // beyond the float range
}

} // namespace
