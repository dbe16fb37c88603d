// The lattice window's state that outlives its controls (the opening guards, the last marker chosen and the
// committed inputs), and the window's arithmetic without widgets: which constant boxes a lattice type enables,
// the placeholder reference cell, the peak list's row values, the assignment row behind a grid row and the
// cursor channel of a grid click.
#pragma once

#include "lattice/CalDSpace.h"
#include "lattice/LatticeWork.h"
#include "lattice/LtcCon.h"
#include "store/Records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace lattice {

inline constexpr int16_t FitModeSample = 0;
inline constexpr int16_t FitModeMarker = 1;
inline constexpr int16_t LastMarkerEntry = 5;   // in Pressure Marker mode only list entries 0..5 are crystals
inline constexpr int16_t CrystalListSize = 10;  // the crystal list holds table entries 0..9
inline constexpr int16_t LatticeTypeUnset = 9;  // a crystal's code that leaves the type to the list

// The committed inputs of the lattice window; they keep their values while the window is closed.
struct PeakCalFields {
    int16_t intGrpNo = 0; // graph-list entry the window works on
    double dblTwoTheta = 0;
    std::array<double, 7> dblSeed{}; // a, b, c, α, β, γ at 0..5
    int16_t intElemNo = 0;
    int16_t intLatticeType = 0;
    int16_t intFitMode = 0; // FitModeSample or FitModeMarker
    int16_t intLogOff = 0;  // Boolean: the lattice-fit log is off
    int16_t intBusy = 0;    // 1 while the lattice-type and mode click handlers must stay quiet
    double dblDefTwoTheta = 0; // DefCal's 2θ when the window loaded
    int16_t intExecLatticeType = 0;
    int16_t intLogFileSel = 0; // the log's name for the rest of the run: 0 crystalfit.csv, 1 crystalfit2.csv
};

inline PeakCalFields PeakCalState{};
inline int16_t PeakCalOpen = 0;      // 1 from the end of the opening until the window unloads
inline int16_t PeakCalOpening = 0;   // 1 while the opening runs
inline int16_t PeakCalLastElem = 0;  // list entry chosen last in Pressure Marker mode

// Data slot of the window's graph, GrpList(intGrpNo).DataNo; nothing when either index is out of range.
std::optional<int16_t> PeakCalDataNo();

// Seed and fitted boxes a, b, c, α, β, γ enabled by a crystal of lattice type code; nothing for a code
// outside 0..5, which leaves the boxes as they are.
std::optional<std::array<bool, 6>> ConstantBoxesEnabled(int16_t latticeType);

// The reference cell shown when the lattice type is chosen without a crystal: 1 Å lengths, 90° angles, and β
// 120° for the monoclinic type.
LatticeConstants PlaceholderReference(int16_t latticeType);

// "A" for fit engine 0, "M" for 1, "UNK" otherwise.
std::string FitTypeText(int16_t fitEngine);

// Columns 1..8 of the peak list for one peak: its channel shown from 1, energy, d-spacing, height, full width
// in channels and keV, area, and the angle (the 2θ of angle-dispersive data, else the Cu Kα θ at its d).
struct PeakListRow {
    double Ch = 0, KeV = 0, D = 0, Intensity = 0, FwhmCh = 0, FwhmKeV = 0, Amplitude = 0, Angle = 0;
};
PeakListRow PeakListRowOf(const store::PkRec& peak, const store::MeasureCondition& cal, bool angleDispersive);

// The CurLattice row shown in assignment-grid row gridRow (from 1): the gridRow-th row, in table order, whose
// Use flag is set; nothing when there are fewer.
std::optional<int> AssignedRowOfGridRow(int gridRow);

// True when row (from 1) names a peak of the window's graph: 1..the PkCount of its slot's live peak table.
bool IsPeakRow(int row);

// The cursor channel for a peak at channel ch (from 0): rounded half to even; nothing outside the 16-bit range.
std::optional<int16_t> CursorChannel(double ch);

// The seed boxes a, b, c, α, β, γ whose constants the lattice type's d-spacings use (β for monoclinic); only a
// for a code outside 0..5.
std::array<bool, 6> SeedBoxesUsed(int16_t latticeType);

// "value+-error" with a pattern for each; empty when either was not computed.
std::string PlusMinusText(std::optional<double> value, std::optional<double> error, const char* valuePattern,
                          const char* errorPattern);

// The six fitted boxes of a Sample run from the fitted cell (1-based) and its deviations; nothing for a type
// outside 0..5.
std::optional<std::array<std::string, 6>> SampleLatticeTexts(int16_t latticeType, const LtcArray& cell,
                                                             const LtcArray& cellSd);

// The six fitted boxes of a marker run (cubic and hexagonal); nothing for another type.
std::optional<std::array<std::string, 6>> MarkerLatticeTexts(int16_t latticeType, const LtcArray& cell,
                                                             const LtcArray& cellSd);

// The cells of one row of the assignment grids for assignment row i and its peak.
struct AssignmentCells {
    double Ch = 0;   // shown from 1
    double KeV = 0;
    double DObs = 0;
    std::optional<double> DFit; // from the fitted cell; empty when it has none
    std::optional<double> DR;   // (dObs - dFit) / dObs
    double DDef = 0; // dObs - the seed's d
    std::string Hkl; // "(h k l)"
    double Use = 1;  // 0 when excluded
    std::string FitType4; // "A", "M" or empty
    std::string FitType3; // "A" or "M"
    std::optional<double> TwoTheta; // angle-dispersive data only
};
AssignmentCells AssignmentCellsOf(const PeakHklRow& row, const store::PkRec& peak, const store::MeasureCondition& cal,
                                  int16_t latticeType, const LtcArray& cell, bool angleDispersive);

} // namespace lattice
