// The records the lattice window and the lattice computations share for the whole run: the window's copies of
// one graph's header and peak table, the assignment of its peaks to reflections, and the flag a 2θ
// correction leaves for the next fit. The assignment tolerance is the store's JudgeRange setting.
#pragma once

#include "store/Records.h"

#include <array>
#include <cstdint>
#include <string>

namespace lattice {

// One peak of the window's peak table and the reflection assigned to it.
struct PeakHklRow {
    int16_t H = 0, K = 0, L = 0;
    double Channel = 0; // the peak's PosCh, 0-based
    double DCalc = 0;   // Å, of the assigned reflection
    double DObs = 0;    // Å, of the peak
    double Angle = 0;   // degrees: Cu Kα θ of DObs, or the 2θ of angle-dispersive data
    int16_t Use = 0;      // Boolean: assigned to a reflection
    int16_t Excluded = 0; // Boolean: left out of the fit
};

// The assignment table. The angles come before the lengths, unlike CrystalRec.
struct CurLatticeRec {
    std::string Name;
    double Alpha = 0, Beta = 0, Gamma = 0;
    double A = 0, B = 0, C = 0;
    int16_t LatticeType = 0; // 0 after every reset and never set otherwise
    int16_t DataNo = 0;      // data slot of the graph whose peaks were assigned
    std::array<PeakHklRow, store::MaxPeaks> PeakHklTbl{}; // row i belongs to peak i of PkWork
};

inline store::PkBlock PkWork{};
inline store::MeasHeader GrpWork{};
inline CurLatticeRec CurLattice{};
inline int16_t TwoThetaCorrected = 0; // Boolean, set by a 2θ correction and cleared by the next fit

// The calibration of every channel conversion of the lattice window: DefCal when UseFileCal is 0, otherwise
// the measurement part of GrpWork.
const store::MeasureCondition& LatticeCalRecord();

// GrpWork's measurement record as the log and the fixed report record it: with the 2θ and the energy
// calibration that the window's conversions use, which are DefCal's unless UseFileCal selects the graph's own,
// and every number that is not finite as 0, so that no file says "nan" or "inf" where a number belongs.
store::MeasureCondition RecordedCondition();

} // namespace lattice
