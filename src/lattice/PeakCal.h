// The lattice window's state that outlives its controls (the opening guards, the last marker chosen and the
// committed inputs), and the window's arithmetic without widgets: which constant boxes a lattice type enables,
// the placeholder reference cell, the peak list's row values, the assignment row behind a grid row and the
// cursor channel of a grid click.
#pragma once

#include "lattice/CalDSpace.h"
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

} // namespace lattice
