// Marker volumes and pressures against tests/lattice/pressure_reference.py, which computes them in Python from
// the formulas of each scale (cubic V = a³ with σa = a³·σu/2, hexagonal V = 0.866025·a²·c with σa = 3a³·σu1/8,
// σP the size of the difference of the shifted evaluations) for the cells of its MARKERS list, repeated here.
#include "lattice/MarkerPressure.h"

#include "lattice/CrystalTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using namespace lattice;

namespace {

struct Case {
    int16_t type;
    std::string name;
    std::array<float, 3> cell, cellSd;
    std::array<float, 2> coefSd;
    double crystalA, refA, refC, typed;
    int16_t unit;
};

const Case Cases[] = {
    {LatticeCubic, "NACL salt", {5.4f, 5.4f, 5.4f}, {2e-4f, 2e-4f, 2e-4f}, {3e-6f, 0}, 5.6402, 0, 0, 27.0, TempUnitCelsius},
    {LatticeCubic, "Pt platinum", {3.85f, 3.85f, 3.85f}, {1e-4f, 1e-4f, 1e-4f}, {4e-6f, 0}, 3.9231, 0, 0, 1000.0, TempUnitKelvin},
    {LatticeCubic, "AU", {4.0f, 4.0f, 4.0f}, {1e-4f, 1e-4f, 1e-4f}, {5e-6f, 0}, 4.0786, 0, 0, 500.0, TempUnitCelsius},
    {LatticeCubic, "MGO", {4.1f, 4.1f, 4.1f}, {1e-4f, 1e-4f, 1e-4f}, {5e-6f, 0}, 4.2117, 0, 0, 1200.0, TempUnitKelvin},
    {LatticeCubic, "PT_B", {3.85f, 3.85f, 3.85f}, {1e-4f, 1e-4f, 1e-4f}, {4e-6f, 0}, 3.9231, 0, 0, 27.0, TempUnitCelsius},
    {LatticeCubic, "Pt_H", {3.85f, 3.85f, 3.85f}, {2e-4f, 2e-4f, 2e-4f}, {4e-6f, 0}, 3.9231, 0, 0, 600.0, TempUnitKelvin},
    {LatticeHexagonal, "hBN", {2.49f, 2.49f, 6.35f}, {1e-4f, 1e-4f, 3e-4f}, {6e-6f, 5e-6f}, 2.504, 2.504, 6.6562, 400.0, TempUnitCelsius},
    // Cells far larger than the marker's, as a rock-salt seed under a gold marker gives: there P rises with
    // the volume, and the error is still a size.
    {LatticeCubic, "Au gold", {5.38f, 5.38f, 5.38f}, {1e-4f, 1e-4f, 1e-4f}, {5e-6f, 0}, 4.0786, 0, 0, 27.0, TempUnitCelsius},
    {LatticeCubic, "NACL", {7.6f, 7.6f, 7.6f}, {1e-4f, 1e-4f, 1e-4f}, {5e-6f, 0}, 5.6402, 0, 0, 27.0, TempUnitCelsius},
    {LatticeCubic, "MgO", {5.6f, 5.6f, 5.6f}, {1e-4f, 1e-4f, 1e-4f}, {5e-6f, 0}, 4.2117, 0, 0, 27.0, TempUnitCelsius},
    {LatticeCubic, "Pt_B", {5.2f, 5.2f, 5.2f}, {1e-4f, 1e-4f, 1e-4f}, {5e-6f, 0}, 3.9231, 0, 0, 27.0, TempUnitCelsius},
    {LatticeCubic, "PT_H", {5.2f, 5.2f, 5.2f}, {2e-4f, 2e-4f, 2e-4f}, {5e-6f, 0}, 3.9231, 0, 0, 27.0, TempUnitCelsius},
};

struct Expected {
    const char* name;
    std::array<double, 6> values; // V, σV, x, σx, P, σP
};

const Expected References[] = {
    {"NACL salt", {157.464008343, 0.0206624286354, 0.877602374869, 0.000115158991771, 4.26948029809, 0.00564868066961}},
    {"Pt platinum", {57.0666207592, 0.00507521965298, 0.945135380266, 8.40556106675e-05, 22.2926528381, 0.0320416540671}},
    {"AU", {64, 0.00767999980599, 0.943293038337, 0.000113195161741, 14.4773602812, 0.0265688313258}},
    {"MGO", {68.9209951906, 0.00868921384492, 0.922527356613, 0.000116307628136, 19.6562749438, 0.0219750913073}},
    {"PT_B", {57.0666207592, 0.00507521965298, 0.945135380266, 8.40556106675e-05, 17.7083743743, 0.0320701099505}},
    {"Pt_H", {57.0666207592, 0.00507521965298, 0.945135380266, 8.40556106675e-05, 19.9360108158, 0.0566421310191}},
    {"hBN", {34.095953925, 0.0043883775639, 0.943359884665, 0.000121416733541, 2.25040373928, 0.0023214617913}},
    {"Au gold", {155.720881937, 0.0338043567978, 2.29516287274, 0.000498240850513, -14.0319493725, 0.00479480592041}},
    {"NACL", {438.975983475, 0.190164386465, 2.44656775642, 0.00105985309871, -2.23754213193, 0.00144110860627}},
    {"MgO", {175.615991028, 0.0413048786395, 2.35067058353, 0.000552877688447, 5023.99706086, 6.47886965224}},
    {"Pt_B", {140.607984528, 0.02851529645, 2.32874452976, 0.000472269344059, -24.8956598364, 0.00714511513539}},
    {"PT_H", {140.607984528, 0.02851529645, 2.32874452976, 0.000472269344059, -13.9545757119, 0.00407186214228}},
};

MarkerInput inputOf(const Case& c)
{
    MarkerInput in;
    in.LatticeType = c.type;
    for (int j = 0; j < 3; ++j) {
        in.Cell[j + 1] = c.cell[j];
        in.CellSd[j + 1] = c.cellSd[j];
    }
    in.CoefSd[1] = c.coefSd[0];
    in.CoefSd[2] = c.coefSd[1];
    in.CrystalA = c.crystalA;
    in.RefA = c.refA;
    in.RefC = c.refC;
    in.Name = c.name;
    in.Temperature = c.typed;
    in.TempUnit = c.unit;
    return in;
}

TEST(MarkerPressure, EveryScaleAgainstTheReference)
{
    static_assert(std::size(Cases) == std::size(References));
    for (size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(Cases[i].name);
        ASSERT_EQ(Cases[i].name, References[i].name);
        const MarkerResult r = MarkerPressure(inputOf(Cases[i]));
        ASSERT_TRUE(r.Computed);
        const std::optional<double> got[6] = {r.V, r.SigmaV, r.X, r.SigmaX, r.P, r.SigmaP};
        for (int j = 0; j < 6; ++j) {
            ASSERT_TRUE(got[j]) << j;
            const double want = References[i].values[j];
            EXPECT_NEAR(*got[j], want, 1e-9 * std::max(1.0, std::fabs(want))) << j;
        }
    }
}

TEST(MarkerPressure, MarkerWordSelectsTheScaleExactly)
{
    const std::pair<const char*, MarkerScale> names[] = {
        {"NACL", MarkerScale::NaCl},  {"NaCl", MarkerScale::None},     {"nacl B1", MarkerScale::None},
        {"Pt 111 ref", MarkerScale::Pt}, {"PT", MarkerScale::Pt},      {"Pt2", MarkerScale::None},
        {" Pt", MarkerScale::None},   {"AU", MarkerScale::Au},         {"MgO periclase", MarkerScale::MgO},
        {"pt_B", MarkerScale::PtB},   {"PT_b", MarkerScale::None},     {"pt_h", MarkerScale::PtH},
        {"Pt_H x", MarkerScale::PtH}, {"hBN", MarkerScale::Hbn},       {"HBN", MarkerScale::None},
        {"", MarkerScale::None},
    };
    for (const auto& [name, scale] : names)
        EXPECT_EQ(MarkerScaleOf(name), scale) << name;
    EXPECT_EQ(MarkerWord("Pt 111 ref"), "Pt");
    EXPECT_EQ(MarkerWord("hBN"), "hBN");
}

TEST(MarkerPressure, TemperatureInTheUnitOfTheScale)
{
    EXPECT_DOUBLE_EQ(ScaleTemperature(MarkerScale::Au, 27, TempUnitCelsius), 300.15);
    EXPECT_DOUBLE_EQ(ScaleTemperature(MarkerScale::Au, 300, TempUnitKelvin), 300);
    EXPECT_DOUBLE_EQ(ScaleTemperature(MarkerScale::PtH, 27, TempUnitCelsius), 27);
    EXPECT_DOUBLE_EQ(ScaleTemperature(MarkerScale::Hbn, 300, TempUnitKelvin), 300 - 273.15);
    EXPECT_TRUE(ScaleTakesCelsius(MarkerScale::Hbn));
    EXPECT_FALSE(ScaleTakesCelsius(MarkerScale::PtB));
}

TEST(MarkerPressure, UnknownNameShowsVolumeButNoScale)
{
    MarkerInput in = inputOf(Cases[0]);
    in.Name = "NaCl rock salt";
    const MarkerResult r = MarkerPressure(in);
    EXPECT_TRUE(r.Computed);
    EXPECT_EQ(r.Scale, MarkerScale::None);
    EXPECT_TRUE(r.X);
    EXPECT_FALSE(r.P);
}

TEST(MarkerPressure, OtherLatticeTypesComputeNothing)
{
    for (int16_t type : {LatticeTetragonal, LatticeOrthorhombic, LatticeMonoclinic, LatticeTriclinic}) {
        MarkerInput in = inputOf(Cases[2]);
        in.LatticeType = type;
        const MarkerResult r = MarkerPressure(in);
        EXPECT_FALSE(r.Computed);
        EXPECT_FALSE(r.V);
        EXPECT_FALSE(r.P);
    }
}

TEST(MarkerPressure, FaultsGiveNoValueNeverZero)
{
    // No reference volume: V is known, the compression and the pressure are not.
    MarkerInput in = inputOf(Cases[2]);
    in.CrystalA = 0;
    MarkerResult r = MarkerPressure(in);
    EXPECT_TRUE(r.V);
    EXPECT_FALSE(r.X);
    EXPECT_FALSE(r.SigmaX);
    EXPECT_EQ(r.Scale, MarkerScale::Au);
    EXPECT_FALSE(r.P);
    EXPECT_FALSE(r.SigmaP);

    // A hexagonal marker whose reference boxes read 0: no compression, but hBN reads its pressure from c alone.
    in = inputOf(Cases[6]);
    in.RefC = 0;
    r = MarkerPressure(in);
    EXPECT_FALSE(r.X);
    ASSERT_TRUE(r.P);
    EXPECT_NEAR(*r.P, References[6].values[4], 1e-9);

    // Pt compressed beyond its table: no pressure rather than 0 GPa.
    in = inputOf(Cases[1]);
    in.Cell[1] = 3.6f; // x = 0.77
    r = MarkerPressure(in);
    ASSERT_TRUE(r.X);
    EXPECT_LT(*r.X, 0.819);
    EXPECT_FALSE(r.P);

    // Only the shifted evaluation leaves the table: the whole pressure goes.
    in = inputOf(Cases[1]);
    in.Cell[1] = float(3.9231 * std::cbrt(1.0609));
    in.CoefSd[1] = 4e-4f;
    r = MarkerPressure(in);
    ASSERT_TRUE(r.X);
    EXPECT_LT(*r.X, 1.061);
    EXPECT_GT(*r.X + *r.SigmaX, 1.061);
    EXPECT_FALSE(r.P);
    EXPECT_FALSE(r.SigmaP);

    // 0 K typed for the NaCl scale divides by zero.
    in = inputOf(Cases[0]);
    in.Temperature = 0;
    in.TempUnit = TempUnitKelvin;
    EXPECT_FALSE(MarkerPressure(in).P);
}

} // namespace
