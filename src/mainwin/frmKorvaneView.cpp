// The view modes of the main window: the expanded view (window 0 the whole spectrum with a band, window 1
// a zoomed part of it), line up or pile up, the plot style, the peak memo panel, and the Display menu and
// display toolbar that reach them.
#include "mainwin/frmKorvane.h"

#include "files/FilePara.h"
#include "peaks/RoiOpe.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/Toolbar.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/WindowStyle.h"
#include "mainwin/GraphList.h"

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

// A menu item whose check mark only its handler sets, as on the platform: Qt's own toggling on a click is
// undone before the handler runs, so the handler sees the mark the item had.
QAction* addItem(QMenu* menu, const QString& caption, bool checkable, std::function<void()> handler,
                 const char* shortcut = nullptr)
{
    QAction* item = menu->addAction(caption);
    item->setCheckable(checkable);
    if (shortcut)
        item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    QObject::connect(item, &QAction::triggered, item, [item, checkable, handler = std::move(handler)](bool checked) {
        if (checkable)
            item->setChecked(!checked);
        handler();
    });
    return item;
}

} // namespace

void frmKorvane::CreateDisplayCommands()
{
    mnuDisplay = menuBar()->addMenu(QStringLiteral("&Display"));
    mnuExpandOn = addItem(mnuDisplay, QStringLiteral("Expand On"), true, [this] { mnuExpandOn_Click(); });
    mnuExpandOff = addItem(mnuDisplay, QStringLiteral("Expand Off"), true, [this] { mnuExpandOff_Click(); });
    mnuDisplay->addSeparator();
    mnuTaller = addItem(mnuDisplay, QStringLiteral("&Taller"), false, [this] { ScaleTaller(); }, "Ctrl+T");
    mnuShoter = addItem(mnuDisplay, QStringLiteral("&Shoter"), false, [this] { ScaleShorter(); }, "Ctrl+S");
    mnuLogarithmic = addItem(mnuDisplay, QStringLiteral("Logarithmic"), true, [this] { mnuLogarithmic_Click(); });
    mnuAutomatic = addItem(mnuDisplay, QStringLiteral("Automatic"), true, [this] { mnuAutomatic_Click(); });
    mnuNorScale = addItem(mnuDisplay, QStringLiteral("Normal"), true, [this] { mnuNorScale_Click(); });
    mnuNarrower = addItem(mnuDisplay, QStringLiteral("&Narrower"), false, [this] { cmdNarrower_Click(); }, "Ctrl+N");
    mnuWider = addItem(mnuDisplay, QStringLiteral("&Wider"), false, [this] { cmdWider_Click(); }, "Ctrl+W");
    mnuDisplay->addSeparator();
    mnuDMode = mnuDisplay->addMenu(QStringLiteral("Draw Mode"));
    mnuDot = addItem(mnuDMode, QStringLiteral("Dot"), true, [this] { mnuDot_Click(); });
    mnuLine = addItem(mnuDMode, QStringLiteral("Line"), true, [this] { mnuLine_Click(); });
    mnuPaint = addItem(mnuDMode, QStringLiteral("Paint"), true, [this] { mnuPaint_Click(); });
    mnuWinType[0] = addItem(mnuDisplay, QStringLiteral("Line Up Graaph"), true, [this] { mnuWinType_Click(0); });
    mnuWinType[1] = addItem(mnuDisplay, QStringLiteral("Pile Up Graph"), true, [this] { mnuWinType_Click(1); });
    for (QAction* item : {mnuExpandOff, mnuAutomatic, mnuLine, mnuWinType[0]})
        item->setChecked(true);

    tlbrDisplay = new platform::Toolbar(centralWidget());
    tlbrDisplay->setObjectName(QStringLiteral("tlbrDisplay"));
    tlbrDisplay->addButton(ExpandKey, QStringLiteral("Expand"));
    tlbrDisplay->addButton(QStringLiteral("NaxManualFit"), QStringLiteral("Nax Manual Fitting"));
}

void frmKorvane::ckbExpand_Click()
{
    if (Expanded())
        ExpandOn();
    else
        ExpandOff();
}

void frmKorvane::ExpandOn()
{
    WinStyleOld = WinStyle;
    WinStyle = WinStyleExpanded;
    SplitRatio = ExpandedSplitRatio;
    intRegionSt = intRegionEd = -1;
    const double span = imnSpanCh->value();
    SetBand(0, static_cast<int16_t>(BandStartAroundCursor(inumCursorCh->value(), span, GrpSpect[0].ChCount)),
            RoundToInt16(span));
    ShowOverview();
    blnSyncBoth = BoolFalse;
    CopyGraphWin(1, picGraph[1]->target(), files::SysPara.ColorTbl[files::ColorWinBack0 + 1]);
    chkFilePile[1]->setValue(1);
    chkWinStyle->setEnabled(false);
    SetWinTypeItems(false);
    const int16_t slot = GrpList[GetGrpNo()].DataNo;
    VtAutoScale(1, slot);
    VtAutoScale(0, slot);
    SetYScale(intWinNo, true);
    ChangeActiveWin(1);
    double span1 = ExpandedSpan;
    SetSpanCh(span1);
}

// Both windows over the whole spectrum of data slot 0, from its channel 0 whatever the cursor.
void frmKorvane::ShowOverview()
{
    const int16_t channels = std::clamp<int16_t>(GrpSpect[0].ChCount, 1, MaxChNum);
    ShowXView({0, static_cast<double>(channels)}, false);
}

void frmKorvane::ExpandOff()
{
    SplitRatio = LinedUpSplitRatio;
    WinStyleOld = WinStyle;
    WinStyle = WinStyleLineUp;
    blnSyncBoth = BoolTrue;
    chkFilePile[1]->setValue(0);
    ResetGraphWin(1);
    SetBand(0, 0, 0);
    picGraph[0]->unsetCursor();
    chkWinStyle->setEnabled(true);
    SetWinTypeItems(true);
    ChangeActiveWin(0);
    SetXSpan(MaxChNum, true);
    inumScaleX->setValue(SpanInUnit(MaxChNum));
    imnSpanCh->setValue(MaxChNum);
    ckbVtAuto_Click();
}

// The expand command runs the box's handler once, and nothing while the box is disabled.
void frmKorvane::tlbrDisplay_ButtonClick(const QString& Key)
{
    if (Key != ExpandKey || !ckbExpand->isEnabled())
        return;
    const bool on = !Expanded();
    ckbExpand->setValue(on ? 1 : 0);
    tlbrDisplay->setButtonPressed(ExpandKey, on);
}

// Like the toolbar, the menu does not enter the expanded view while the box is disabled.
void frmKorvane::mnuExpandOn_Click()
{
    if (!ckbExpand->isEnabled())
        return;
    ckbExpand->setValue(1);
    mnuExpandOn->setChecked(true);
    mnuExpandOff->setChecked(false);
}

void frmKorvane::mnuExpandOff_Click()
{
    ckbExpand->setValue(0);
    mnuExpandOn->setChecked(false);
    mnuExpandOff->setChecked(true);
}

void frmKorvane::mnuDot_Click() { SetDrawMode(mnuDot, DrawDot); }
void frmKorvane::mnuLine_Click() { SetDrawMode(mnuLine, DrawLine); }
void frmKorvane::mnuPaint_Click() { SetDrawMode(mnuPaint, DrawBar); }

void frmKorvane::SetDrawMode(QAction* Item, int16_t Mode)
{
    for (QAction* item : {mnuDot, mnuLine, mnuPaint})
        item->setChecked(item == Item);
    SetGrpDrawMode(0, Mode);
    SetGrpDrawMode(1, Mode);
}

void frmKorvane::mnuWinType_Click(int16_t Index) { chkWinStyle->setValue(Index); }

void frmKorvane::SetWinTypeItems(bool Enabled)
{
    for (QAction* item : mnuWinType)
        item->setEnabled(Enabled);
}

// Pile up shows window 1 with the first listed graph after entry 0; line up hides it.
void frmKorvane::chkWinStyle_Click()
{
    const bool pileUp = chkWinStyle->value() == 1;
    WinStyleOld = WinStyle;
    WinStyle = pileUp ? WinStylePileUp : WinStyleLineUp;
    mnuWinType[0]->setChecked(!pileUp);
    mnuWinType[1]->setChecked(pileUp);
    if (pileUp) {
        for (int16_t i = 1; i < MaxGraphs; ++i) {
            if (GrpList[i].State > 0) {
                Change_cboGrphSel(1, i);
                break;
            }
        }
    }
    peaks::RoiRedrawAll();
    chkFilePile[1]->setValue(pileUp ? 1 : 0);
    if (chkFilePile[1]->value() != 1) {
        ckbExpand->setEnabled(true);
        mnuExpandOn->setEnabled(true);
    }
    ckbExpand->setEnabled(!pileUp);
    SelGraph_Repl(false);
    if (ckbVtAuto->value() == 1)
        for (int16_t w = 0; w < (pileUp ? 2 : 1); ++w)
            VtAutoScale(w, GrpList[GetGrpSelIndex(w)].DataNo);
    update();
}

void frmKorvane::fraMemo_Click(int16_t Index) { fraMemo[Index]->setVisible(false); }

void frmKorvane::SetAreaFull()
{
    SetAreaCsr(intWinNo, intDataNo(), 0, 0);
    SetAreaCsr(intWinNo, intDataNo(), 1, MaxChNum);
}

} // namespace mainwin
