#pragma once
// Conversions between channel positions and the display units (energy, d-spacing, wavelength, Q, 2θ).
// Channels are 0-based in the data and shown 1-based: ChToUnit evaluates the calibration at Ch + 1.
// Nothing here reports an error; a value without meaning is 0.

#include "store/Records.h"

#include <array>
#include <cstdint>
#include <string>

namespace store {

// Display unit codes.
inline constexpr int16_t UnitCh = 0;
inline constexpr int16_t UnitKeV = 1;
inline constexpr int16_t UnitEV = 2;
inline constexpr int16_t UnitDValue = 3;
inline constexpr int16_t UnitWave = 4;
inline constexpr int16_t UnitQ = 5;
inline constexpr int16_t UnitTwoTheta = 6;

// Energy calibration a, b, c: E(keV) = a + b*ch + c*ch*ch.
using EneCoef = std::array<double, 3>;

// The coefficients EneCalA, EneCalB, EneCalC of a calibration record.
EneCoef GetEneCoef(const MeasureCondition& Param);

// Energy in keV at channel position Ch (no display shift).
double ChToEne(double Ch, const EneCoef& Coef);
// Channel position of energy E; the +sqrt root for a quadratic calibration; 0 when there is none.
double EneToCh(double E, const EneCoef& Coef);
// Wavelength in Å at Ch; 0 for a non-positive energy.
double ChToWave(double Ch, const EneCoef& Coef);
// Channel position of a wavelength in Å; 0 for a non-positive wavelength.
double WaveToCh(double Wavelength, const EneCoef& Coef);
// d-spacing in Å at Ch for the detector angle TwoTheta (degrees); 0 unless energy and 2θ are positive.
double ChToDValue(double Ch, const EneCoef& Coef, double TwoTheta);
// Channel position of a d-spacing; 0 unless D and TwoTheta are positive.
double DValueToCh(double D, const EneCoef& Coef, double TwoTheta);
// Scattering vector Q at Ch; 0 for a non-positive energy (2θ is not tested).
double ChToQ(double Ch, const EneCoef& Coef, double TwoTheta);

// Angle-dispersive data: 2θ at the 1-based channel number Ch.
double ChToTwoTheta(double Ch);
// Angle-dispersive data: 2θ (degrees) and d-spacing (Å) at the 0-based channel Ch, from DacTthSlope,
// DacTthOffset and Lambda; D is 0 when the sine is 0.
void ChToTwoThetaD(double Ch, double& D, double& TwoTheta);

// Bragg angle θ in degrees for Cu Kα of the d-spacing shown for Ch; 0 unless Gate > 0, the energy at Ch
// (unshifted) is positive and an angle exists.
double ChToThetaCu(double Ch, double Gate, const MeasureCondition& Param);

// Value shown for the 0-based channel Ch in Unit.
double ChToUnit(int16_t Unit, double Ch, const MeasureCondition& Param);
// Channel position of Value in Unit: 0-based for the channel unit, but the shown (1-based) position for
// the energy-based units 1 to 4; 0 for Q, 2θ and unknown codes.
double UnitToCh(int16_t Unit, double Value, const MeasureCondition& Param);
// A width of Width channels (measured from channel 0) in Unit: 1 for d, Q and 2θ, 0 for wavelength.
double ChWidthToUnit(int16_t Unit, double Width, const MeasureCondition& Param);
// A width in Unit in channels (measured from channel 0); widths in d, wavelength, Q and 2θ pass through.
double UnitWidthToCh(int16_t Unit, double Width, const MeasureCondition& Param);

// Symbol and axis name of a unit (UTF-8); empty for an unknown code.
std::string GetUnitSymbol(int16_t Unit);
std::string GetUnitName(int16_t Unit);

} // namespace store
