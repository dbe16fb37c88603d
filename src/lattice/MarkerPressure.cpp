#include "lattice/MarkerPressure.h"

#include "lattice/CalDSpace.h"
#include "lattice/Checked.h"
#include "lattice/CrystalTable.h"
#include "lattice/PressScale.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace lattice {

namespace {

constexpr double PtEdge = 3.9231; // a0 of the Pt_H scale, Å
constexpr double KelvinOffset = 273.15;

constexpr std::array<std::pair<std::string_view, MarkerScale>, 15> ScaleNames{{
    {"NACL", MarkerScale::NaCl},
    {"Pt", MarkerScale::Pt},
    {"PT", MarkerScale::Pt},
    {"Au", MarkerScale::Au},
    {"AU", MarkerScale::Au},
    {"MgO", MarkerScale::MgO},
    {"MGO", MarkerScale::MgO},
    {"PT_B", MarkerScale::PtB},
    {"pt_B", MarkerScale::PtB},
    {"Pt_B", MarkerScale::PtB},
    {"PT_H", MarkerScale::PtH},
    {"pt_H", MarkerScale::PtH},
    {"Pt_H", MarkerScale::PtH},
    {"pt_h", MarkerScale::PtH},
    {"hBN", MarkerScale::Hbn},
}};

// One step of the computation: a fault, or a value it needs that is missing, leaves it empty.
template <typename Compute>
std::optional<double> step(Compute&& compute)
{
    try {
        return chk::fin(compute());
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    } catch (const std::bad_optional_access&) {
        return std::nullopt;
    }
}

void cubicVolume(const MarkerInput& in, MarkerResult& r)
{
    const double a = in.Cell[1];
    r.V = step([&] { return std::pow(a, 3); });
    const auto sigmaA = step([&] { return 0.5 * in.CoefSd[1] * r.V.value(); });
    r.SigmaV = step([&] { return 3 * sigmaA.value() * a * a; });
    r.V0 = step([&] { return std::pow(in.CrystalA, 3); });
}

void hexagonalVolume(const MarkerInput& in, MarkerResult& r)
{
    const double a = in.Cell[1];
    const double c = in.Cell[3];
    // da/du1 = -(3/8)·a³ for a = 2/√(3·u1).
    const auto sigmaA = step([&] { return 0.375 * in.CoefSd[1] * std::pow(a, 3); });
    const auto sigmaC = step([&] { return 0.5 * in.CoefSd[2] * std::pow(c, 3); });
    r.V = step([&] { return HexCellFactor * a * a * c; });
    r.SigmaV = step([&] { return HexCellFactor * (a * a * sigmaC.value() + 2 * a * c * sigmaA.value()); });
    r.V0 = step([&] { return HexCellFactor * in.RefA * in.RefA * in.RefC; });
}

// P at the fitted value and its error from the shifted evaluations, all of them or nothing.
void pressure(const MarkerInput& in, MarkerResult& r)
{
    const double t = ScaleTemperature(r.Scale, in.Temperature, in.TempUnit);
    auto byX = [&](double (*scale)(double, double)) {
        r.P = step([&] { return scale(r.X.value(), t); });
        r.SigmaP = step([&] {
            return (scale(r.X.value() - r.SigmaX.value(), t) - scale(r.X.value() + r.SigmaX.value(), t)) / 2;
        });
    };
    switch (r.Scale) {
    case MarkerScale::NaCl: byX(PressNaCl); break;
    case MarkerScale::Pt: byX(PressPtOrFault); break;
    case MarkerScale::Au: byX(PressAu); break;
    case MarkerScale::MgO: byX(PressMgO); break;
    case MarkerScale::PtB:
        r.P = step([&] { return PressPtB(r.V.value(), r.V0.value(), t); });
        r.SigmaP = step([&] { return r.P.value() - PressPtB(r.V.value() + r.SigmaV.value(), r.V0.value(), t); });
        break;
    case MarkerScale::PtH: {
        const double a = in.Cell[1];
        r.P = step([&] { return PressPtH(a / PtEdge, t); });
        r.SigmaP = step([&] { return r.P.value() - PressPtH((a + in.CellSd[1]) / PtEdge, t); });
        break;
    }
    case MarkerScale::Hbn: {
        const float shifted = in.Cell[3] + in.CellSd[3];
        r.P = step([&] { return PressHbn(in.Cell[3], t); });
        r.SigmaP = step([&] { return r.P.value() - PressHbn(shifted, t); });
        break;
    }
    case MarkerScale::None: return;
    }
    if (!r.P || !r.SigmaP) {
        r.P.reset();
        r.SigmaP.reset();
        return;
    }
    // An error bar is a size: far out on a scale P can rise with the volume, and the difference turns negative.
    r.SigmaP = std::fabs(*r.SigmaP);
}

} // namespace

std::string MarkerWord(const std::string& crystalName)
{
    return crystalName.substr(0, crystalName.find(' '));
}

MarkerScale MarkerScaleOf(const std::string& crystalName)
{
    const std::string word = MarkerWord(crystalName);
    for (const auto& [name, scale] : ScaleNames)
        if (word == name)
            return scale;
    return MarkerScale::None;
}

bool ScaleTakesCelsius(MarkerScale scale)
{
    return scale == MarkerScale::PtH || scale == MarkerScale::Hbn;
}

double TypedKelvin(double typed, int16_t unitIndex)
{
    return unitIndex == TempUnitCelsius ? typed + KelvinOffset : typed;
}

double ScaleTemperature(MarkerScale scale, double typed, int16_t unitIndex)
{
    if (ScaleTakesCelsius(scale))
        return unitIndex == TempUnitCelsius ? typed : typed - KelvinOffset;
    return TypedKelvin(typed, unitIndex);
}

MarkerResult MarkerPressure(const MarkerInput& in)
{
    MarkerResult r;
    if (in.LatticeType == LatticeCubic)
        cubicVolume(in, r);
    else if (in.LatticeType == LatticeHexagonal)
        hexagonalVolume(in, r);
    else
        return r;
    r.Computed = true;
    r.X = step([&] { return chk::div(r.V.value(), r.V0.value()); });
    r.SigmaX = step([&] { return chk::div(r.SigmaV.value(), r.V0.value()); });
    r.Scale = MarkerScaleOf(in.Name);
    pressure(in, r);
    return r;
}

} // namespace lattice
