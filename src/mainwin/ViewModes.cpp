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
constexpr TwipsRect ToolbarDisplay{6000, 0, 3000, 540};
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

    mnuDisplay = host.menuBar()->addMenu(QStringLiteral("&Display"));
    const auto add = [](QMenu* menu, QAction* item) {
        menu->addAction(item);
        return item;
    };
    const auto check = [&host](const char* caption, std::function<void()> handler) {
        return menuItem(&host, QString::fromUtf8(caption), true, std::move(handler));
    };
    mnuExpandOn = add(mnuDisplay, check("Expand On", [this] { mnuExpandOn_Click(); }));
    mnuExpandOff = add(mnuDisplay, check("Expand Off", [this] { mnuExpandOff_Click(); }));
    mnuDisplay->addSeparator();
    host.scales().AddMenuItems(mnuDisplay);
    mnuDisplay->addSeparator();
    mnuDMode = mnuDisplay->addMenu(QStringLiteral("Draw Mode"));
    mnuDot = add(mnuDMode, check("Dot", [this] { mnuDot_Click(); }));
    mnuLine = add(mnuDMode, check("Line", [this] { mnuLine_Click(); }));
    mnuPaint = add(mnuDMode, check("Paint", [this] { mnuPaint_Click(); }));
    mnuWinType[0] = add(mnuDisplay, check("Line Up Graaph", [this] { mnuWinType_Click(0); }));
    mnuWinType[1] = add(mnuDisplay, check("Pile Up Graph", [this] { mnuWinType_Click(1); }));
    for (QAction* item : {mnuExpandOff, mnuLine, mnuWinType[0]})
        item->setChecked(true);

    tlbrDisplay = named(new platform::Toolbar(host.centralWidget()), QStringLiteral("tlbrDisplay"));
    tlbrDisplay->addButton(ExpandKey, QStringLiteral("Expand"));
    tlbrDisplay->addButton(QStringLiteral("NaxManualFit"), QStringLiteral("Nax Manual Fitting"));
}

void ViewModes::Design()
{
    place(tlbrDisplay, ToolbarDisplay);
    place(ckbExpand, ExpandButton);
    place(chkWinStyle, WinStyleBox);
}

void ViewModes::Wire()
{
    ckbExpand->onClick([this] { ckbExpand_Click(); });
    chkWinStyle->onClick([this] { host_.chkWinStyle_Click(); });
    tlbrDisplay->onButtonClick([this](const QString& key) { tlbrDisplay_ButtonClick(key); });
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
    const double span = host_.scales().imnSpanCh->value();
    const double cursor = host_.cursor().inumCursorCh->value();
    SetBand(0, static_cast<int16_t>(BandStartAroundCursor(cursor, span, GrpSpect[0].ChCount)), RoundToInt16(span));
    ShowOverview();
    host_.scales().SetSyncBoth(false);
    CopyGraphWin(1, host_.windows().picGraph[1]->target(), files::SysPara.ColorTbl[files::ColorWinBack0 + 1]);
    host_.windows().chkFilePile[1]->setValue(1);
    chkWinStyle->setEnabled(false);
    SetWinTypeItems(false);
    const int16_t slot = GrpList[host_.GetGrpNo()].DataNo;
    host_.VtAutoScale(1, slot);
    host_.VtAutoScale(0, slot);
    host_.SetYScale(host_.intWinNo(), true);
    host_.ChangeActiveWin(1);
    double span1 = ExpandedSpan;
    host_.SetSpanCh(span1);
}

// Both windows over the whole spectrum of data slot 0, from its channel 0 whatever the cursor.
void ViewModes::ShowOverview()
{
    const int16_t channels = std::clamp<int16_t>(GrpSpect[0].ChCount, 1, MaxChNum);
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
