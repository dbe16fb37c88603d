// The lattice window's result files: the fixed report that "Data Save" writes to "c:\MORVATH\LatticeFit.csv",
// and the name proposed for the copy of the lattice-fit log. Built from plain values, so they are tested
// without a window.
#pragma once

#include "lattice/LatticeWork.h"
#include "lattice/MarkerPressure.h"
#include "store/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lattice {

inline constexpr const char* FixedReportPath = "c:\\MORVATH\\LatticeFit.csv";
inline constexpr const char* ResultFileFilter = "Result File (*.csv)|*.csv";
inline constexpr const char* ResultReplaceQuestion = "File already exist. Replace?(csv)";

// What the fixed report reads besides the work records.
struct ReportInput {
    std::string MsuName;                 // all 64 characters, blanks included
    store::MeasureCondition Cond;        // GrpWork's measurement record, with the calibration used
    std::vector<store::PkRec> Peaks;     // PkWork's peaks
    const store::MeasureCondition* Cal = nullptr; // the calibration record of the channel conversions
    const CurLatticeRec* Lattice = nullptr;
    std::string LatticeA, ErrorBarA, Vol, VolPerVol0, Temp, Pressure; // box texts as shown
    int16_t TempUnit = 0;
    MarkerScale Scale = MarkerScale::None; // the scale that computed the pressure shown
    std::vector<std::array<double, 2>> GridDCalR; // D(Cal) and D(R) of grid rows 1, 2, ...
};

// The report as UTF-8 "Write #" lines, each ended by CR LF. The temperature line names the scale that computed
// the pressure, and the JAMIESON scale when none did.
std::string FixedReportText(const ReportInput& in);

// The name proposed for the log's copy: the stem (store::ProposalStem) of spectrumName, the spectrum file
// the window's graph stands for, then "_Result.csv"; with no spectrum, the last of the graph-list names as
// it stands, then "Result.csv".
std::string ResultCopyName(const std::string& spectrumName, const std::vector<std::string>& graphNames);

} // namespace lattice
