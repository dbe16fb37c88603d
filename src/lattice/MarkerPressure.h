// The pressure of a fitted marker cell: its volume V, the compression x = V/V0 against the marker's reference
// cell, and the pressure at a temperature from the scale that the first word of the crystal name selects,
// each with its error. Cubic and hexagonal markers only.
#pragma once

#include "lattice/LtcCon.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lattice {

enum class MarkerScale : int16_t { None, NaCl, Pt, Au, MgO, PtB, PtH, Hbn };

// Temperature unit list of the lattice window.
inline constexpr int16_t TempUnitCelsius = 0;
inline constexpr int16_t TempUnitKelvin = 1;

// The crystal name up to its first blank (the whole name when it has none).
std::string MarkerWord(const std::string& crystalName);

// The scale named by the marker word, compared exactly and with case ("NACL", "Pt", "PT", "Au", "AU", "MgO",
// "MGO", "PT_B", "pt_B", "Pt_B", "PT_H", "pt_H", "Pt_H", "pt_h", "hBN"); None when no name matches.
MarkerScale MarkerScaleOf(const std::string& crystalName);

// True for the scales that take the temperature in ℃ (Pt_H, hBN); the others take kelvin.
bool ScaleTakesCelsius(MarkerScale scale);

// The typed temperature in kelvin, from the window's unit; below 0 it is no temperature at all.
double TypedKelvin(double typed, int16_t unitIndex);

// The typed temperature in the unit the scale takes, from the window's unit (TempUnitCelsius or Kelvin).
double ScaleTemperature(MarkerScale scale, double typed, int16_t unitIndex);

struct MarkerInput {
    int16_t LatticeType = 0;
    LtcArray Cell{};   // the fitted cell, 1..7
    LtcArray CellSd{}; // its standard deviations
    LtcArray CoefSd{}; // standard deviations of the fit variables
    double CrystalA = 0;  // a of the crystal's table entry: V0 of a cubic marker is its cube
    double RefA = 0;      // reference a and c of the window: V0 of a hexagonal marker
    double RefC = 0;
    std::string Name;     // CurLattice.Name
    double Temperature = 0; // as typed
    int16_t TempUnit = TempUnitCelsius;
};

// A value that could not be computed (a fault of its step or of a step it needs) is empty.
struct MarkerResult {
    bool Computed = false; // false for a type other than cubic and hexagonal: nothing is shown
    std::optional<double> V, SigmaV, X, SigmaX, V0;
    MarkerScale Scale = MarkerScale::None; // None: the pressure keeps what it showed
    std::optional<double> P, SigmaP;       // with a scale: empty unless all its evaluations succeeded;
                                           // SigmaP is the error's size, never negative
};

MarkerResult MarkerPressure(const MarkerInput& in);

} // namespace lattice
