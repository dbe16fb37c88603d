// Spectra of a made-up high-pressure beamtime, written in the program's own format and in a foreign one, with
// the truth they were made from (calibration, detector angle, lattice constants, pressures) written beside.
#pragma once

#include "store/Records.h"
#include "store/Units.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace beamtime {

// The energy calibration every spectrum is made with: E = 0.05 + 0.035 ch keV, ch the shown channel number.
inline const store::EneCoef TrueCalibration{0.05, 0.035, 0};
// The detector angle of the diffraction spectra, degrees.
inline constexpr double TrueTwoTheta = 7.0;
// Room temperature as the spectra's headers carry it, ℃, and in kelvin for the pressure scales.
inline constexpr double RoomCelsius = 27.0;
inline constexpr double RoomKelvin = RoomCelsius + 273.15;
// The ambient cells of the shipped crystal table.
inline constexpr double AuAmbient = 4.0786;
inline constexpr double NaClAmbient = 5.6402;
// The pressures of the series, GPa.
inline const std::vector<double> SeriesPressures{2.0, 5.0, 8.0, 11.0, 14.0};

// One peak as it was put into a spectrum: what it is, its energy and its 0-based channel.
struct PutPeak {
    std::string name; // "Cu Kα1", "Au 111", "NaCl 200"
    double energy = 0;
    double channel = 0;
};

// An element line to put into a calibration spectrum, from the element database, with the buttons of the
// periodic-table window that pick it: the element's (its atomic number) and the line kind's.
struct ElementLine {
    std::string name;
    double energy = 0;
    int16_t element = 0;
    int16_t kind = 0;
};

// A made spectrum: counts, header and the peaks that went in.
struct Spectrum {
    std::unique_ptr<store::GrpSpectRec> counts = std::make_unique<store::GrpSpectRec>();
    store::MeasHeader header{};
    std::vector<PutPeak> peaks;
};

// The compression V/V0 of gold, and of NaCl, at pressure P (GPa) and room temperature, from the program's
// own scales (solved by bisection).
double AuCompression(double pressure);
double NaClCompression(double pressure);
// The gold lattice constant (Å) at pressure P.
double AuLattice(double pressure);

// The calibration lines, lowest first: Cu Kα1, Mo Kα1, Au Kα2, Kα1 and Kβ1, read from the element database
// file atomicDb; empty when the file cannot be read.
std::vector<ElementLine> CalibrationLines(const std::string& atomicDb);

// The 0-based channel at which the true calibration puts energy E (keV), and the energy of a d-spacing (Å)
// at the true detector angle.
double ChannelOf(double energy);
double EnergyOfD(double d);

// A calibration spectrum named name of the lines given: strong single peaks on a falling background with
// Poisson noise.
Spectrum CalibrationSpectrum(const std::string& name, const std::vector<ElementLine>& lines, int16_t channels,
                             uint32_t seed);
// A diffraction spectrum of gold and NaCl compressed to pressure P.
Spectrum PressureSpectrum(double pressure, int16_t channels, uint32_t seed);

// Writes the spectrum with the program's writer of the extension of path (".xbm" own, ".npd" foreign);
// true when written.
bool Write(const std::string& path, const Spectrum& spectrum);
// Writes the truth of a spectrum beside it as "<path>.truth.txt": one "key value" line each for the
// calibration, the angle, the pressure and lattice constants (not for a pressure below 0, a calibration
// spectrum), then one line per peak put in.
bool WriteTruth(const std::string& path, const Spectrum& spectrum, double pressure);

} // namespace beamtime
