// Text blocks of a data slot for other windows: the labelled property lines beside printed plots and the
// comma-separated peak table of the peak report. Texts are UTF-8; nothing is drawn, written or shown here.
#pragma once

#include "store/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace files {

inline constexpr int PropertyLineCount = 15;

// Fills Title(0..14) with the labels and Value(0..14) with data slot DataNo's header as text; the arrays grow
// to 15 entries when shorter. A slot outside 0..13 touches nothing.
void EditPropertyText(int16_t DataNo, std::vector<std::string>& Title, std::vector<std::string>& Value);

inline constexpr int PeakValueCount = 8;

// The eight numbers of a peak's report line: PosCh + 1, the centre in Unit, Height, FWHM in channels, FWHM
// in keV, FWHM in d-spacing (d at PosCh - HalfWidth minus d at PosCh + HalfWidth), Area, GaussFrac x 100;
// cal is the calibration in use.
std::array<double, PeakValueCount> PeakReportValues(const store::PkRec& peak, int16_t Unit,
                                                    const store::MeasureCondition& cal);

// Header(0) = the peak table's header line for display unit Unit; Line(i) = the line of peak i of data slot
// DataNo for i = 0..PkCount-1 (the arrays grow as needed, nothing else is touched). Positions and widths use
// the slot's own calibration when UseFileCal is nonzero, else DefCal.
void EditPeakText(int16_t DataNo, int16_t Unit, std::vector<std::string>& Header, std::vector<std::string>& Line);

} // namespace files
