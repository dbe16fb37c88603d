// Assignment of the lattice window's peaks to the reflections of a crystal, the lattice fit over the assigned
// peaks, the reset of this computed state, and the 2θ that makes a cubic reference fit its known constant.
#pragma once

#include "lattice/CalDSpace.h"
#include "lattice/CrystalTable.h"
#include "lattice/LtcCon.h"

#include <cstdint>
#include <optional>

namespace lattice {

// Fills CurLattice from the peaks of PkWork: grpNo is the lattice window's graph-list entry (0..9; another
// value throws ArithmeticFault before anything changes). Each peak whose row is not excluded takes the first
// reflection of crystal whose DCalc lies strictly within JudgeRange of the peak's d-spacing; a peak without
// a match keeps its row as it was.
void PeakHklAssign(int16_t grpNo, const CrystalRec& crystal, const LatticeConstants& lc);

enum class FitResult : int16_t {
    Success = 0,
    Failed = 1,  // the least squares refused (too few lines, not solvable, no cell): it showed why
    Faulted = 2, // an arithmetic fault (a zero or impossible seed constant, a bad index); nothing shown
};

// Sets the crystal's LatticeType, computes its d-spacings from the seeds lc, assigns the peaks, applies a
// pending 2θ correction (only the peaks of the previous fit stay in) and refines. The arrays are those of
// LtcRefine (1-based), refined in work. Its LtcStatus is not reset here: the caller sets it to 0 before a run.
FitResult LatticeFit(LtcWorkData& work, int16_t grpNo, int16_t latticeType, int16_t crystalNo,
                     const LatticeConstants& lc, LtcArray& coef, LtcArray& coefSd, LtcArray& cell, LtcArray& cellSd,
                     const MessageSink& sink);

// Mode 0 (the only one): every DCalc of the crystal table to 0 and CurLattice emptied. The window empties its
// assignment grid itself. TwoThetaCorrected, JudgeRange and the last fit list stay.
void PeakCalReset(int16_t mode = 0);

// The Bragg angle θ' in degrees (not doubled) at which the peaks that gave aFitted at the detector angle
// twoTheta (degrees) would give aInitial; nothing when aInitial is 0 or no such angle exists.
std::optional<double> CalExpectedTheta(double aFitted, double twoTheta, double aInitial);

} // namespace lattice
