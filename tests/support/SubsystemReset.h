// One reset per subsystem: its module data back to the state the program starts in, through the program's
// own reset procedures where it has them. The shared test main runs them all before every test, so that no
// test sees what another left behind, in any order.
#pragma once

namespace testsupport {

// Data slots and their headers, counts and peak tables, the graph list, the ROI table, the default
// calibration and settings, and the plot engine: windows, lists, overlays, printing flags.
void resetStore();
// The system parameters.
void resetFiles();
// The background curves of the multi-peak fitter.
void resetPeaks();
// The crystal table and the lattice window's copies, assignment and correction flag.
void resetLattice();
// All of the above.
void resetAllSubsystems();

} // namespace testsupport
