// The main window's small dialogs: the graph-selection list, the graph arithmetic, the colour table, the
// default parameters and the ROI colour; each opened by the member its command calls.
#include "mainwin/frmKorvane.h"

#include "files/FilePara.h"
#include "mainwin/frmDialogColor.h"
#include "mainwin/frmDispPara.h"
#include "mainwin/frmGrpCalc.h"
#include "mainwin/frmSelGraph.h"
#include "mainwin/frmSetColor.h"
#include "peaks/RoiOpe.h"
#include "platform/ComboBox.h"
#include "platform/Dialogs.h"
#include "platform/NumberBox.h"
#include "platform/WindowPlacement.h"
#include "store/DrawSpect.h"
#include "store/Numeric.h"
#include "store/Store.h"

namespace mainwin {

frmSelGraph& frmKorvane::selGraph()
{
    if (!selGraph_) {
        selGraph_ = std::make_unique<frmSelGraph>(*this, this);
        platform::ownModeless(*selGraph_);
    }
    return *selGraph_;
}

void frmKorvane::GraphSel_Repl(bool Show) { selGraph().GraphSel_Repl(Show); }
void frmKorvane::GraphSel_Delete(int16_t Row) { selGraph().GraphSel_Delete(Row); }
void frmKorvane::ChangeCurChek(int16_t Row) { selGraph().ChangeCurChek(Row); }

void frmKorvane::SetText_txt2Theta(int16_t Index, const std::string& Text)
{
    calibration_->txt2Theta[Index]->setText(QString::fromStdString(Text));
}

void frmKorvane::mnuCalcSpect_Click()
{
    frmGrpCalc dialog(this);
    platform::execModal(dialog);
}

void frmKorvane::mnuColor_Click()
{
    frmSetColor dialog(this);
    dialog.SetTbl(files::SysPara.ColorTbl);
    platform::execModal(dialog);
    if (dialog.OkPressed()) {
        const auto before = files::SysPara.ColorTbl;
        dialog.GetTbl(files::SysPara.ColorTbl);
        TakeNewColours(before);
    }
    raise();
}

void frmKorvane::Command1_Click()
{
    frmDispPara dialog(this);
    platform::execModal(dialog);
    if (dialog.OkPressed())
        calibration_->DefaultChanged();
    raise();
}

void frmKorvane::ChgRoiColor()
{
    const bool expanded = Expanded();
    const int16_t win = expanded ? 0 : intWinNo();
    const int selected = selectors_->cboGrphSel[intWinNo()]->listIndex();
    // The ROI table keeps data slots: the selected graph's, any ROI with none selected.
    const int16_t slot = selected < 0 ? -1 : store::GrpList[selected].DataNo;
    const int16_t ch = store::RoundToInt16(cursor_->inumCursorCh->value());
    const int16_t n = peaks::RoiFindAt(slot, ch);
    if (n < 0)
        return;
    int16_t start = 0;
    int16_t end = 0;
    int32_t color = 0;
    peaks::RoiGet(n, start, end, color);
    frmDialogColor picker(this);
    picker.SelColor(color);
    platform::execModal(picker);
    peaks::RoiSetColor(win, n, start, end, picker.SelColor());
    store::RedrawWin(win);
    if (expanded)
        store::RedrawWin(1);
}

} // namespace mainwin
