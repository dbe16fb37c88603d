// The lattice window's lattice-fit log. The window opens it when it loads, records every committed change
// and closes it when it unloads (or, without the end banner, when the program ends with the window open).
// The records themselves are not written yet: the log stays empty and counts as open.
#include "lattice/frmPeakCal.h"

namespace lattice {

bool frmPeakCal::OpenLogFile() { return true; }
void frmPeakCal::LogStart() {}
void frmPeakCal::LogProperty() {}
void frmPeakCal::LogPeakList() {}
void frmPeakCal::LogElementChanged(int16_t) {}
void frmPeakCal::LogLatticeTypeChanged() {}
void frmPeakCal::LogFitModeChanged() {}
void frmPeakCal::LogNewSeed() {}
void frmPeakCal::Log2ThetaChanged() {}
void frmPeakCal::LogEnd() {}
void frmPeakCal::LogClose() {}

} // namespace lattice
