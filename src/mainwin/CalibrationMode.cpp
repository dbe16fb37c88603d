#include "mainwin/CalibrationMode.h"

#include "calib/frmAtom.h"
#include "calib/frmDialogCalibC.h"
#include "mainwin/frmKorvane.h"
#include "platform/Buttons.h"
#include "platform/Toolbar.h"
#include "platform/WindowPlacement.h"
#include "store/DrawSpect.h"
#include "store/Store.h"

#include <QMenu>
#include <QString>

#include <array>
#include <utility>

namespace mainwin {

namespace {

using ToolbarKey = std::pair<const char*, const char*>; // toolbar and key

// The buttons that stay off for the whole mode.
const std::array<ToolbarKey, 5> ModeButtons{{{"tlbrFile", "LoadData"},
                                             {"tlbrFile", "SaveData"},
                                             {"tlbrFile", "Printer"},
                                             {"tlbrEnergy", "Calib"},
                                             {"tlbrOperation", "hkl"}}};
// The buttons that the calibration dialog switches together with the File menu.
const std::array<ToolbarKey, 2> MainToolButtons{{{"tlbrCalc", "Calib"}, {"tlbrCalc", "CalcSpect"}}};

constexpr int16_t SmoothEntry = 1, BackgroundEntry = 2; // window 0's entries after smoothing and background

} // namespace

CalibrationMode::CalibrationMode(frmKorvane& host) : host_(host) {}

template <size_t N>
void CalibrationMode::SetButtonsEnabled(const std::array<ToolbarKey, N>& buttons, bool enabled)
{
    for (const auto& [bar, key] : buttons)
        if (platform::Toolbar* toolbar = host_.commands().toolbar(QString::fromLatin1(bar)))
            toolbar->setButtonEnabled(QString::fromLatin1(key), enabled);
}

void CalibrationMode::EnableMainTools(bool enabled)
{
    SetButtonsEnabled(MainToolButtons, enabled);
    if (QMenu* file = host_.commands().menu(QStringLiteral("mnuFile")))
        file->setEnabled(enabled);
}

void CalibrationMode::EneCalStart()
{
    SetButtonsEnabled(ModeButtons, false);
    EnableMainTools(false);
}

void CalibrationMode::EneCalEnd()
{
    SetButtonsEnabled(ModeButtons, true);
    EnableMainTools(true);
}

void CalibrationMode::mnuCons_Click()
{
    if (!host_.AgreeToDiscardAll())
        return;
    EneCalStart();
    EmptyGraphList();
    calib::frmAtom::Default().InitAtom();
    // With the box still unticked its handler takes the view back to line up, window 1 hidden.
    if (!host_.Expanded())
        host_.modes().ckbExpand_Click();
    OpenDialog();
}

void CalibrationMode::EmptyGraphList()
{
    const int16_t listed = store::GrpCount;
    for (int16_t i = 0; i < listed; ++i) {
        host_.DeleteGraph(0);
        host_.Add_cboGraphSel();
        store::EmptyPkTable(i);
    }
    store::GrpCount = 0;
    host_.ClearPicGraph(0);
    host_.ClearPicGraph(1);
    host_.Change_cboGrphSel(0, 0);
    host_.ClearAllGrp();
    store::DeleteAllGrp();
    host_.Change_cboGrphSel(0, 0);
    store::InitDrawSpect();
}

void CalibrationMode::OpenDialog()
{
    calib::frmDialogCalibC& dialog = calib::frmDialogCalibC::Default();
    platform::ownWindow(dialog, host_); // in front of the graphs in which the user takes the points
    dialog.GrpNo(0);
    dialog.show();
    dialog.DispKeisu();
    dialog.ShowAtomPick();
}

void CalibrationMode::Calib_FitDel()
{
    host_.DelPeakInRegion();
    host_.ChangeActiveWin(1);
    host_.hsbWidthY_Change();
}

void CalibrationMode::Calib_SmothBk()
{
    const int16_t remembered = host_.intWinNo();
    const bool expanded = host_.Expanded();
    if (expanded)
        host_.selectors().SetActiveWinNo(1);
    host_.mnuSmooth_Click();
    host_.mnuBackGround_Click();
    host_.selectors().chkGrp[SmoothEntry]->setValue(0);
    host_.selectors().chkGrp[BackgroundEntry]->setValue(0);
    if (expanded)
        host_.selectors().SetActiveWinNo(remembered);
    host_.selectors().SetActiveWinNo(0);
    host_.ChangeActiveWin(1);
}

} // namespace mainwin
