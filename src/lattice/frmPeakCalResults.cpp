// The lattice window's results: Execute (the lattice fit and, for a marker, the pressure), Correct (the 2θ
// of a cubic reference), the fixed report of "Data Save" and the copy of the log offered at unloading.
// Not built yet: the buttons do nothing and no file is written.
#include "lattice/frmPeakCal.h"

namespace lattice {

void frmPeakCal::cmdCal_Click() {}
void frmPeakCal::cmd2ThetaCalib_Click() {}
int16_t frmPeakCal::DataSave() { return 0; }
void frmPeakCal::SaveResultFile() {}

} // namespace lattice
