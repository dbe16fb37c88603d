// The mouse on the graph windows and the scroll timer: the cursor follows the left button, a left drag marks
// a region and may drag a range marker, Ctrl with a press marks a range from the pressed channel, and in
// the expanded view the band of the overview (window 0) is moved or resized. While a drag is held left or
// right of the view the timer scrolls it.
#include "mainwin/frmKorvane.h"

#include "mainwin/CursorSteps.h"
#include "peaks/PeakOpe.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/UpDown.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <QTimer>

#include <algorithm>

namespace mainwin {

using namespace store;

namespace {

constexpr int ScrollInterval = 200; // ms

// What the pointer rests on, by intHitMode.
constexpr int16_t HitNothing = 0;
constexpr int16_t HitBandMiddle = 1;
constexpr int16_t HitBandEdge = 2;
constexpr int16_t HitStartMarker = 3;
constexpr int16_t HitEndMarker = 4;

// The pointer images: a hand to move the band, a double arrow to resize it, a split bar on a marker.
void ShowPointer(QWidget* picture, int16_t hitMode)
{
    switch (hitMode) {
    case HitBandMiddle: picture->setCursor(Qt::OpenHandCursor); break;
    case HitBandEdge: picture->setCursor(Qt::SizeHorCursor); break;
    case HitStartMarker:
    case HitEndMarker: picture->setCursor(Qt::SplitHCursor); break;
    default: picture->unsetCursor(); break;
    }
}

} // namespace

void frmKorvane::WireCursorHandlers()
{
    timCursor = new QTimer(this);
    timCursor->setInterval(ScrollInterval);
    connect(timCursor, &QTimer::timeout, this, [this] { timCursor_Timer(); });
    for (int16_t w = 0; w < 2; ++w) {
        platform::PictureBox* picture = picGraph[w];
        picture->setFocusPolicy(Qt::ClickFocus); // a click on a graph takes the keys from a text box
        connect(picture, &platform::PictureBox::mouseMove, this,
                [this, w](int16_t b, int16_t s, double x, double y) { picGraph_MouseMove(w, b, s, x, y); });
        connect(picture, &platform::PictureBox::mouseDown, this,
                [this, w](int16_t b, int16_t s, double x, double y) { picGraph_MouseDown(w, b, s, x, y); });
        connect(picture, &platform::PictureBox::mouseUp, this,
                [this, w](int16_t b, int16_t s, double x, double y) { picGraph_MouseUp(w, b, s, x, y); });
        connect(picture, &platform::PictureBox::clicked, this, [this, w] { picGraph_Click(w); });
        connect(picture, &platform::PictureBox::doubleClicked, this, [this, w] { picGraph_DblClick(w); });
        // The peak memo stands over the plot: a framed panel of its own colour.
        fraMemo[w]->setAutoFillBackground(true);
        fraMemo[w]->setBorderStyle(1);
    }
    updCursorX->setBuddy(inumCursorCh);
    updCursorX->onChange([this] { updCursorX_Change(); });
    chkArea->onClick([this] { chkArea_Click(); });
    InstallKeyPreview();
}

void frmKorvane::picGraph_MouseMove(int16_t Index, int16_t Button, int16_t /*Shift*/, double X, double /*Y*/)
{
    const int16_t m = intMouseCh = RoundChannel(X);
    intHitMode = HitNothing;
    if (Button == 1) {
        if (intDragMarker != -1)
            SetAreaCsr(Index, intDataNo(), intDragMarker, m);
        else
            MoveCursorTo(m);
    }
    // Only the overview carries a band; the markers are grabbed in the other windows.
    const bool overview = Expanded() && Index == 0;
    if (overview && intBandAct == 0) {
        int16_t start = 0;
        int16_t width = 0;
        GetBand(0, start, width);
        const BandHit hit = HitBand(m, start, width);
        intHitMode = hit.Mode;
        if (hit.Mode == HitBandEdge) {
            intBandFixR = hit.FixR;
            intBandFixL = hit.FixL;
        }
        ShowPointer(picGraph[0], intHitMode);
    }
    if (!overview) {
        const int16_t marker = HitAreaCsr(Index, m);
        intHitMode = marker > 0 ? static_cast<int16_t>(marker + 2) : HitNothing;
        ShowPointer(picGraph[Index], intHitMode);
    }
    if (intBandAct != 0)
        return;
    if (!overview && Button == 1) {
        // Outside the view the timer scrolls towards the mouse; the cursor has already followed it.
        if (m < ViewStart) {
            intScrollDir = 1;
        } else if (m > ViewStart + ViewSpan - 1) {
            intScrollDir = -1;
        } else {
            picGraph[0]->update();
            picGraph[1]->update();
            intScrollDir = 0;
        }
    }
    if (static_cast<float>(X) != sngLastMouseX) {
        if ((Button & 1) && intRegionEd == -1 && intRegionOn == 1 && Expanded())
            SetAreaCsr(0, intDataNo(), intDragMarker, m);
        sngLastMouseX = m;
    }
}

void frmKorvane::picGraph_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double /*Y*/)
{
    // The region starts where the button went down, not at the last move.
    const int16_t m = intMouseCh = RoundChannel(X);
    if (intRegionOn == 0 && intRegionSt >= 0 && intRegionEd >= 0)
        EraseRegionMark();
    intRegionEd = -1;
    timCursor->start();
    if (Index != intWinNo)
        ChangeActiveWin(Index);
    intMouseBtn = Button;
    if (intHitMode == HitBandMiddle) {
        // The cursor of the overview becomes as wide as the band and stands at its centre.
        intBandAct = 1;
        const double span = imnSpanCh->value();
        SetCsrWidth(0, RoundChannel(span / 2));
        DrawCsr(0, intDataNo(), RoundChannel(hsbStartX->value() - span / 2));
    }
    if (intHitMode == HitBandEdge)
        intBandAct = 2;
    if (Button == 1)
        intDragMarker = intHitMode == HitStartMarker ? 0 : intHitMode == HitEndMarker ? 1 : -1;
    if (Shift & ShiftCtrl) {
        chkArea->setValue(1);
        SetAreaCsr(Index, intDataNo(), 0, m);
        intDragMarker = 1; // a drag now moves the end marker
    }
    if (intDragMarker == -1)
        MoveCursorTo(m);
    if (Button == 1 && intRegionOn == 0) {
        intRegionOn = 1;
        intRegionSt = m;
    }
}

void frmKorvane::picGraph_MouseUp(int16_t /*Index*/, int16_t Button, int16_t /*Shift*/, double X, double /*Y*/)
{
    timCursor->stop();
    intScrollDir = 0;
    intDragMarker = -1;
    if (Button & 1) {
        intRegionEd = RoundChannel(std::max(X, 0.0));
        intRegionOn = 0;
        if (intRegionSt > intRegionEd)
            std::swap(intRegionSt, intRegionEd);
    }
    if (intBandAct == 1) {
        // The view of window 1 is centred on the release channel; the band follows the scroll bar.
        intRegionSt = intRegionEd = -1;
        SetCsrWidth(0, 0);
        intBandAct = 0;
        const double span = imnSpanCh->value();
        const int value = std::max(RoundToInt32(span / 2 + intMouseCh), RoundToInt32(span));
        hsbStartX->setValue(std::min(value, hsbStartX->max()));
        picGraph[0]->unsetCursor();
    } else if (intBandAct == 2) {
        intRegionSt = intRegionEd = -1;
        const int16_t data = intDataNo();
        const ResizedBand band = ResizeBand(intBandFixL, intBandFixR, intMouseCh, GrpSpect[data].ChCount);
        imnSpanCh->setValue(band.Width);
        inumScaleX->setValue(ChWidthToUnit(XUnit, band.Width, CalibrationInUse(data)));
        inumCursorCh->setValue(band.Centre);
        SetXSpan(band.Width, true);
        SetBand(0, static_cast<int16_t>(hsbStartX->value() - band.Width + 1), band.Width);
        intBandAct = 0;
        picGraph[0]->unsetCursor();
    }
    spnCursor_SpinUpDown("+0");
}

void frmKorvane::picGraph_Click(int16_t /*Index*/) {}

void frmKorvane::picGraph_DblClick(int16_t Index)
{
    const int16_t slot = GrpList[GetGrpNo()].DataNo;
    if (intMouseBtn == 2)
        ChgRoiColor();
    if (intRegionOn == 0)
        EraseRegionMark();
    const int16_t k = peaks::PkFindAt(slot, CursorCh());
    if (k < 0)
        return;
    fraMemo[Index]->show();
    fraMemo[Index]->raise();
    DispPeakMemo(Index, slot, k);
}

// Moves the view only; the cursor stays where the mouse left it.
void frmKorvane::timCursor_Timer()
{
    if (const auto value = TimerBarValue(intScrollDir, hsbStartX->value(), hsbStartX->max(), ViewSpan))
        hsbStartX->setValue(*value);
}

} // namespace mainwin
