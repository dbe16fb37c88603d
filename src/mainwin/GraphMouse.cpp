// The mouse state machine of the graph windows.
#include "mainwin/GraphMouse.h"

#include "mainwin/CursorSteps.h"

#include <algorithm>
#include <utility>

namespace mainwin {

void GraphMouse::Move(GraphMouseView& View, int16_t Index, int16_t Button, double X)
{
    const int16_t m = MouseCh = RoundChannel(X);
    HitMode = HitNothing;
    if (Button == 1) {
        if (DragMarker != -1)
            View.SetMarker(Index, DragMarker, m);
        else
            View.MoveCursorTo(m);
    }
    // Only the overview carries a band; the markers are grabbed in the other windows.
    const bool overview = View.Expanded() && Index == 0;
    if (overview && BandAct == BandIdle)
        HitBandAt(View, m);
    if (!overview)
        HitMarkerAt(View, Index, m);
    if (BandAct != BandIdle)
        return;
    if (!overview && Button == 1) {
        // Outside the view the timer scrolls towards the mouse; the cursor has already followed it.
        if (m < View.ViewStart()) {
            ScrollDir = 1;
        } else if (m > View.ViewStart() + View.ViewSpan() - 1) {
            ScrollDir = -1;
        } else {
            View.RefreshPlots();
            ScrollDir = 0;
        }
    }
    if (static_cast<float>(X) != LastMouseX) {
        if ((Button & 1) && RegionEd == -1 && RegionOn == 1 && View.Expanded())
            View.SetMarker(0, DragMarker, m);
        LastMouseX = m;
    }
}

void GraphMouse::HitBandAt(GraphMouseView& View, int16_t Ch)
{
    int16_t start = 0;
    int16_t width = 0;
    View.OverviewBand(start, width);
    const BandHit hit = HitBand(Ch, start, width);
    HitMode = hit.Mode;
    if (hit.Mode == HitBandEdge) {
        BandFixR = hit.FixR;
        BandFixL = hit.FixL;
    }
    View.ShowPointer(0, HitMode);
}

void GraphMouse::HitMarkerAt(GraphMouseView& View, int16_t Index, int16_t Ch)
{
    const int16_t marker = View.MarkerAt(Index, Ch);
    HitMode = marker > 0 ? static_cast<int16_t>(marker + 2) : HitNothing;
    View.ShowPointer(Index, HitMode);
}

void GraphMouse::Press(GraphMouseView& View, int16_t Index, int16_t Button, int16_t Shift, double X)
{
    // The region starts where the button went down, not at the last move.
    const int16_t m = MouseCh = RoundChannel(X);
    if (RegionOn == 0 && RegionSt >= 0 && RegionEd >= 0)
        View.EraseRegionMark();
    RegionEd = -1;
    View.StartScrollTimer();
    if (Index != View.ActiveWin())
        View.ActivateWin(Index);
    MouseBtn = Button;
    if (HitMode == HitBandMiddle) {
        BandAct = BandMoving;
        View.GrabBand();
    }
    if (HitMode == HitBandEdge)
        BandAct = BandResizing;
    if (Button == 1)
        DragMarker = HitMode == HitStartMarker ? 0 : HitMode == HitEndMarker ? 1 : -1;
    if (Shift & ShiftCtrl) {
        View.TickAreaSet();
        View.SetMarker(Index, 0, m);
        DragMarker = 1; // a drag now moves the end marker
    }
    if (DragMarker == -1)
        View.MoveCursorTo(m);
    if (Button == 1 && RegionOn == 0) {
        RegionOn = 1;
        RegionSt = m;
    }
}

void GraphMouse::Release(GraphMouseView& View, int16_t Button, double X)
{
    View.StopScrollTimer();
    ScrollDir = 0;
    DragMarker = -1;
    if (Button & 1) {
        RegionEd = RoundChannel(std::max(X, 0.0));
        RegionOn = 0;
        if (RegionSt > RegionEd)
            std::swap(RegionSt, RegionEd);
    }
    if (BandAct == BandMoving) {
        ForgetRegion();
        BandAct = BandIdle;
        View.DropBand(MouseCh);
    } else if (BandAct == BandResizing) {
        ForgetRegion();
        View.ResizeBand(BandFixL, BandFixR, MouseCh);
        BandAct = BandIdle;
    }
    View.SettleCursor();
}

void GraphMouse::DoubleClick(GraphMouseView& View)
{
    if (MouseBtn == 2)
        View.ChooseRoiColor();
    if (RegionOn == 0)
        View.EraseRegionMark();
}

void GraphMouse::Reset()
{
    ForgetRegion();
    LastMouseX = 0;
    RegionOn = 0;
    ScrollDir = 0;
    BandAct = BandIdle;
    HitMode = HitNothing;
}

void GraphMouse::MarkRegion(int16_t St, int16_t Ed)
{
    RegionSt = St;
    RegionEd = Ed;
}

} // namespace mainwin
