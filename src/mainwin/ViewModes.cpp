// The view modes: the expanded view, line up or pile up, the plot style, and the Display menu and display
// toolbar that reach them.
#include "mainwin/ViewModes.h"

#include "files/FilePara.h"
#include "mainwin/GraphList.h"
#include "mainwin/PartControls.h"
#include "mainwin/frmKorvane.h"
#include "peaks/RoiOpe.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/Toolbar.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/WindowStyle.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace mainwin {

using namespace store;

namespace {

const QString ExpandKey = QStringLiteral("Expand");
constexpr double ExpandedSplitRatio = 0.3;
constexpr double LinedUpSplitRatio = 0.5;
constexpr double ExpandedSpan = 1000;

// The toolbar along the top edge, right of the operation toolbar; the two mode buttons in the scales' row.
constexpr TwipsRect ExpandButton{2250, 0, 900, 360};
constexpr TwipsRect WinStyleBox{3240, 0, 1000, 360};

} // namespace

ViewModes::ViewModes(frmKorvane& host) : host_(host)
{
    platform::Frame* row = host.scales().fraButtons;
    ckbExpand = named(new platform::ToggleButton(row), QStringLiteral("ckbExpand"));
    ckbExpand->setText(QStringLiteral("Expand"));
    chkWinStyle = named(new platform::CheckBox(row), QStringLiteral("chkWinStyle"));
    chkWinStyle->setText(QStringLiteral("PileUp"));

    // The items and the toolbar are the commands part's; the view modes set their marks and states.
    const Commands& commands = host.commands();
    mnuDisplay = commands.menu(QStringLiteral("mnuDisplay"));
    mnuExpandOn = commands.item(QStringLiteral("mnuExpandOn"));
    mnuExpandOff = commands.item(QStringLiteral("mnuExpandOff"));
    mnuDMode = commands.menu(QStringLiteral("mnuDMode"));
    mnuDot = commands.item(QStringLiteral("mnuDot"));
    mnuLine = commands.item(QStringLiteral("mnuLine"));
    mnuPaint = commands.item(QStringLiteral("mnuPaint"));
    mnuWinType = {commands.item(QStringLiteral("mnuWinType(0)")), commands.item(QStringLiteral("mnuWinType(1)"))};
    tlbrDisplay = commands.toolbar(QStringLiteral("tlbrDisplay"));
}

void ViewModes::Design()
{
    place(ckbExpand, ExpandButton);
    place(chkWinStyle, WinStyleBox);
}

void ViewModes::Wire()
{
    ckbExpand->onClick([this] { ckbExpand_Click(); });
    chkWinStyle->onClick([this] { host_.chkWinStyle_Click(); });
}

bool ViewModes::Expanded() const { return ckbExpand->value() == 1; }

void ViewModes::ckbExpand_Click()
{
    if (Expanded())
        ExpandOn();
    else
        ExpandOff();
}

void ViewModes::ExpandOn()
{
    WinStyleOld = WinStyle;
    WinStyle = WinStyleExpanded;
    host_.windows().SetSplitRatio(ExpandedSplitRatio);
    host_.cursor().ForgetRegion();
    // The overview is the active graph's, over its own channels, whatever data slot 0 holds.
    const int16_t slot = GrpList[host_.GetGrpNo()].DataNo;
    const double span = host_.scales().imnSpanCh->value();
    const double cursor = host_.cursor().inumCursorCh->value();
    SetBand(0, static_cast<int16_t>(BandStartAroundCursor(cursor, span, GrpSpect[slot].ChCount)), RoundToInt16(span));
    ShowOverview(slot);
    host_.scales().SetSyncBoth(false);
    CopyGraphWin(1, host_.windows().picGraph[1]->target(), files::SysPara.ColorTbl[files::ColorWinBack0 + 1]);
    host_.windows().chkFilePile[1]->setValue(1);
    chkWinStyle->setEnabled(false);
    SetWinTypeItems(false);
    host_.VtAutoScale(1, slot);
    host_.VtAutoScale(0, slot);
    host_.SetYScale(host_.intWinNo(), true);
    host_.ChangeActiveWin(1);
    double span1 = ExpandedSpan;
    host_.SetSpanCh(span1);
}

void ViewModes::ShowOverview(int16_t Slot)
{
    const int16_t channels = std::clamp<int16_t>(GrpSpect[Slot].ChCount, 1, MaxChNum);
    host_.scales().ShowXView({0, static_cast<double>(channels)}, false);
}

void ViewModes::ExpandOff()
{
    host_.windows().SetSplitRatio(LinedUpSplitRatio);
    WinStyleOld = WinStyle;
    WinStyle = WinStyleLineUp;
    host_.scales().SetSyncBoth(true);
    host_.windows().chkFilePile[1]->setValue(0);
    ResetGraphWin(1);
    SetBand(0, 0, 0);
    host_.windows().picGraph[0]->unsetCursor();
    chkWinStyle->setEnabled(true);
    SetWinTypeItems(true);
    host_.ChangeActiveWin(0);
    host_.SetXSpan(MaxChNum, true);
    ViewScales& scales = host_.scales();
    scales.inumScaleX->setValue(scales.SpanInUnit(MaxChNum));
    scales.imnSpanCh->setValue(MaxChNum);
    host_.ckbVtAuto_Click();
}

// The expand command runs the box's handler once, and nothing while the box is disabled.
void ViewModes::tlbrDisplay_ButtonClick(const QString& Key)
{
    if (Key != ExpandKey || !ckbExpand->isEnabled())
        return;
    const bool on = !Expanded();
    ckbExpand->setValue(on ? 1 : 0);
    tlbrDisplay->setButtonPressed(ExpandKey, on);
}

// Like the toolbar, the menu does not enter the expanded view while the box is disabled.
void ViewModes::mnuExpandOn_Click()
{
    if (!ckbExpand->isEnabled())
        return;
    ckbExpand->setValue(1);
    mnuExpandOn->setChecked(true);
    mnuExpandOff->setChecked(false);
}

void ViewModes::mnuExpandOff_Click()
{
    ckbExpand->setValue(0);
    mnuExpandOn->setChecked(false);
    mnuExpandOff->setChecked(true);
}

void ViewModes::mnuDot_Click() { SetDrawMode(mnuDot, DrawDot); }
void ViewModes::mnuLine_Click() { SetDrawMode(mnuLine, DrawLine); }
void ViewModes::mnuPaint_Click() { SetDrawMode(mnuPaint, DrawBar); }

void ViewModes::SetDrawMode(QAction* Item, int16_t Mode)
{
    for (QAction* item : {mnuDot, mnuLine, mnuPaint})
        item->setChecked(item == Item);
    SetGrpDrawMode(0, Mode);
    SetGrpDrawMode(1, Mode);
}

void ViewModes::mnuWinType_Click(int16_t Index) { chkWinStyle->setValue(Index); }

void ViewModes::SetWinTypeItems(bool Enabled)
{
    for (QAction* item : mnuWinType)
        item->setEnabled(Enabled);
}

// Pile up shows window 1 with the first listed graph after entry 0; line up hides it.
void ViewModes::chkWinStyle_Click()
{
    const bool pileUp = chkWinStyle->value() == 1;
    WinStyleOld = WinStyle;
    WinStyle = pileUp ? WinStylePileUp : WinStyleLineUp;
    mnuWinType[0]->setChecked(!pileUp);
    mnuWinType[1]->setChecked(pileUp);
    if (pileUp) {
        for (int16_t i = 1; i < MaxGraphs; ++i) {
            if (GrpList[i].State > 0) {
                host_.Change_cboGrphSel(1, i);
                break;
            }
        }
    }
    peaks::RoiRedrawAll();
    host_.windows().chkFilePile[1]->setValue(pileUp ? 1 : 0);
    if (host_.windows().chkFilePile[1]->value() != 1) {
        ckbExpand->setEnabled(true);
        mnuExpandOn->setEnabled(true);
    }
    ckbExpand->setEnabled(!pileUp);
    host_.GraphSel_Repl(false);
    if (host_.scales().ckbVtAuto->value() == 1)
        for (int16_t w = 0; w < (pileUp ? 2 : 1); ++w)
            host_.VtAutoScale(w, GrpList[host_.GetGrpSelIndex(w)].DataNo);
    host_.update();
}

} // namespace mainwin
