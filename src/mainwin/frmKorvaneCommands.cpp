// The commands whose windows are not built yet: each is a member here, dispatched from the toolbars and
// menus and called by other windows, and shows NotAvailableYet() until its window takes its place. The
// small commands of the host that need no part of their own stand here too.
#include "mainwin/frmKorvane.h"

#include "platform/Buttons.h"
#include "store/frmLog.h"

namespace mainwin {

bool frmKorvane::AreaChecked() { return cursor_->chkArea->value() != 0; }
void frmKorvane::SetAreaChecked(bool Checked) { cursor_->chkArea->setValue(Checked ? 1 : 0); }

void frmKorvane::ShowLog()
{
    store::frmLog& log = store::frmLog::Default();
    log.show();
    log.raise();
}

void frmKorvane::FitPeak(int16_t /*GrpNo*/) { NotAvailableYet(); } // peak commands
void frmKorvane::PeakSep(int16_t /*GrpNo*/) { NotAvailableYet(); } // peak commands
void frmKorvane::DelPeakInRegion() { NotAvailableYet(); }        // peak commands
void frmKorvane::InsPeakInRegion() { NotAvailableYet(); }        // peak commands
void frmKorvane::mnuCons_Click() { NotAvailableYet(); }          // calibration mode
void frmKorvane::mnuSetCons_Click() { NotAvailableYet(); }       // fit settings dialog
void frmKorvane::ShowAtom() { NotAvailableYet(); }               // element window
void frmKorvane::ShowPeakReport() { NotAvailableYet(); }         // peak report
void frmKorvane::cmdShowReport_Click() { NotAvailableYet(); }    // lattice window
void frmKorvane::ShowManualFit() { NotAvailableYet(); }          // manual-fit dialog
void frmKorvane::Calib_FitDel() { NotAvailableYet(); }           // calibration mode
void frmKorvane::Calib_SmothBk() { NotAvailableYet(); }          // calibration mode
void frmKorvane::EneCalEnd() { NotAvailableYet(); }              // calibration mode

} // namespace mainwin
