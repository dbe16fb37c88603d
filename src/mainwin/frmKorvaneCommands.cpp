// The small commands of the host that need no part of their own: the windows of other subsystems opened
// from the toolbars and menus, and the forwards to the parts that carry the commands out.
#include "mainwin/frmKorvane.h"

#include "calib/frmAtom.h"
#include "lattice/frmPeakCal.h"
#include "peaks/frmManualFit.h"
#include "peaks/frmPeakReport.h"
#include "peaks/frmSetting.h"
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

// The peak commands also run from other windows (the manual fit, the calibration dialog): each shows what
// it changed itself.
void frmKorvane::FitPeak(int16_t GrpNo)
{
    peakCommands_->FitPeak(GrpNo);
    ShownGraphsChanged();
}
void frmKorvane::PeakSep(int16_t GrpNo)
{
    peakCommands_->PeakSep(GrpNo);
    ShownGraphsChanged();
}
void frmKorvane::DelPeakInRegion()
{
    peakCommands_->DelPeakInRegion();
    ShownGraphsChanged();
}
void frmKorvane::InsPeakInRegion()
{
    peakCommands_->InsPeakInRegion();
    ShownGraphsChanged();
}
void frmKorvane::mnuCons_Click() { calibrationMode_->mnuCons_Click(); }
void frmKorvane::mnuSetCons_Click() { peaks::frmSetting::ShowSettings(this); }
void frmKorvane::ShowPeakReport() { peaks::frmPeakReport::ShowReport(GraphNo(), scales_->xUnit()); }
void frmKorvane::cmdShowReport_Click() { lattice::OpenPeakCal(); }

// Modeless; it refreshes itself from the graph when it becomes active.
void frmKorvane::ShowManualFit()
{
    peaks::frmManualFit& dialog = peaks::frmManualFit::Default();
    dialog.hide();
    dialog.GrpNo(GraphNo());
    dialog.show();
}
// Modal in marker mode over the active graph's slot; when the calibration dialog has it open modeless it
// comes to the front and keeps picking.
void frmKorvane::ShowAtom()
{
    calib::frmAtom& atom = calib::frmAtom::Default();
    if (atom.IsShown()) {
        atom.ShowTop();
        return;
    }
    atom.WinNo(intWinNo());
    atom.GrpNo(selectors_->intDataNo());
    atom.DispMode(0);
    atom.ShowModal();
}

void frmKorvane::Calib_FitDel() { calibrationMode_->Calib_FitDel(); }
void frmKorvane::Calib_SmothBk() { calibrationMode_->Calib_SmothBk(); }
void frmKorvane::EneCalEnd() { calibrationMode_->EneCalEnd(); }
void frmKorvane::EnableMainTools(bool Enabled) { calibrationMode_->EnableMainTools(Enabled); }

} // namespace mainwin
