// Commands that other windows already call through the main window but that are not built yet: the fit
// and calibration helpers. Each is a member here so that callers link; the note beside it names the part
// it will belong to.
#include "mainwin/frmKorvane.h"

namespace mainwin {

void frmKorvane::NaxAreaFitBackGroundDataSet(int16_t /*GrpNo*/) {} // derived graphs and fits
void frmKorvane::FitPeak(int16_t /*GrpNo*/) {} // peak commands
void frmKorvane::PeakSep(int16_t /*GrpNo*/) {} // peak commands
void frmKorvane::Calib_FitDel() {}       // calibration mode
void frmKorvane::Calib_SmothBk() {}      // calibration mode
void frmKorvane::EneCalEnd() {}          // calibration mode

} // namespace mainwin
