// Commands that other windows already call through the main window but that are not built yet: printing,
// the fit and calibration helpers, the ROI colour. Each is a member here so that callers link; the note
// beside it names what it belongs to.
#include "mainwin/frmKorvane.h"

#include "store/Store.h"

namespace mainwin {

using namespace store;

void frmKorvane::ChgRoiColor() {}        // colour dialogs
void frmKorvane::NaxAreaFitBackGroundDataSet(int16_t /*GrpNo*/) {} // derived graphs and fits
void frmKorvane::FitPeak(int16_t /*GrpNo*/) {} // peak commands
void frmKorvane::PeakSep(int16_t /*GrpNo*/) {} // peak commands
void frmKorvane::Calib_FitDel() {}       // calibration mode
void frmKorvane::Calib_SmothBk() {}      // calibration mode
void frmKorvane::EneCalEnd() {}          // calibration mode
void frmKorvane::PrintGraph(int16_t /*GrpNo*/) {} // printing

// Start-up's reset of the peak commands' state: no region marked or being marked, the active window's
// table empty.
void frmKorvane::ClearPkTable()
{
    intRegionSt = intRegionEd = -1;
    PkTable[intWinNo].PkCount = 0;
    sngLastMouseX = 0;
    intRegionOn = 0;
}

void frmKorvane::ResetRoiState() { RoiTable.RoiCount = 0; }

} // namespace mainwin
