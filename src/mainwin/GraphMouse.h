// The mouse on the graph windows as a state machine, apart from the window: a left press moves the cursor
// and starts a region, a left drag marks it and may drag a range marker, Ctrl with a press marks a range
// from the pressed channel, a drag held outside the view scrolls it, and in the expanded view the band of
// the overview (window 0) is moved by its middle or resized by an edge. It asks and tells the window
// through GraphMouseView, in the order the steps need: a cursor move may scroll the view before the
// machine asks where the view is.
#pragma once

#include <cstdint>

namespace mainwin {

// The bits of a mouse or key handler's Shift.
inline constexpr int16_t ShiftShift = 1;
inline constexpr int16_t ShiftCtrl = 2;
inline constexpr int16_t ShiftAlt = 4;

// What the pointer rests on.
inline constexpr int16_t HitNothing = 0;
inline constexpr int16_t HitBandMiddle = 1;
inline constexpr int16_t HitBandEdge = 2;
inline constexpr int16_t HitStartMarker = 3;
inline constexpr int16_t HitEndMarker = 4;

// What the band is doing.
inline constexpr int16_t BandIdle = 0;
inline constexpr int16_t BandMoving = 1;
inline constexpr int16_t BandResizing = 2;

// The graph windows as the mouse machine sees them.
class GraphMouseView {
public:
    virtual ~GraphMouseView() = default;
    // True in the expanded view.
    virtual bool Expanded() const = 0;
    // The active graph window.
    virtual int16_t ActiveWin() const = 0;
    // The overview's band: first channel and width.
    virtual void OverviewBand(int16_t& Start, int16_t& Width) const = 0;
    // The range marker of window Win at channel Ch: 0 none, 1 start, 2 end.
    virtual int16_t MarkerAt(int16_t Win, int16_t Ch) const = 0;
    // The first channel shown and the number of channels shown.
    virtual double ViewStart() const = 0;
    virtual double ViewSpan() const = 0;

    // The cursor to channel Ch (the view following it).
    virtual void MoveCursorTo(int16_t Ch) = 0;
    // Range marker Which (0 start, 1 end; other values do nothing) of window Win to channel Ch.
    virtual void SetMarker(int16_t Win, int16_t Which, int16_t Ch) = 0;
    // "AREA SET" ticked.
    virtual void TickAreaSet() = 0;
    // The pointer image over window Win for what it rests on.
    virtual void ShowPointer(int16_t Win, int16_t Hit) = 0;
    // Both plots repainted.
    virtual void RefreshPlots() = 0;
    virtual void ActivateWin(int16_t Win) = 0;
    virtual void StartScrollTimer() = 0;
    virtual void StopScrollTimer() = 0;
    // The marked region erased (and forgotten).
    virtual void EraseRegionMark() = 0;
    // The overview's cursor as wide as the band, at its centre, while the band is moved.
    virtual void GrabBand() = 0;
    // The band moved so that window 1's view is centred on channel Ch.
    virtual void DropBand(int16_t Ch) = 0;
    // The band resized: one end held at FixL or FixR (the other unset), the grabbed edge let go at Ch.
    virtual void ResizeBand(int16_t FixL, int16_t FixR, int16_t Ch) = 0;
    // The cursor brought into step with its box after a release.
    virtual void SettleCursor() = 0;
    // The ROI colour command a right double click opens.
    virtual void ChooseRoiColor() = 0;
};

class GraphMouse {
public:
    // A move over window Index with Button held (1 left, 2 right, 0 none), X in channels.
    void Move(GraphMouseView& View, int16_t Index, int16_t Button, double X);
    // A press in window Index; Shift holds the Shift, Ctrl and Alt bits.
    void Press(GraphMouseView& View, int16_t Index, int16_t Button, int16_t Shift, double X);
    // A release of Button at X.
    void Release(GraphMouseView& View, int16_t Button, double X);
    // A double click: a right one opens the ROI colours; a finished region is erased.
    void DoubleClick(GraphMouseView& View);

    // No region marked or being marked, nothing grabbed, no scrolling.
    void Reset();
    // Forgets the marked region without erasing it.
    void ForgetRegion() { RegionSt = RegionEd = -1; }
    // Marks the region St..Ed as a finished drag would.
    void MarkRegion(int16_t St, int16_t Ed);

    // The marked region's ends (-1 for none) and whether a left press is marking one (1).
    int16_t intRegionSt() const { return RegionSt; }
    int16_t intRegionEd() const { return RegionEd; }
    int16_t intRegionOn() const { return RegionOn; }
    // The range marker being dragged: -1 none, 0 start, 1 end.
    int16_t intDragMarker() const { return DragMarker; }
    // What the pointer rests on (Hit...).
    int16_t intHitMode() const { return HitMode; }
    // What the band is doing (Band...).
    int16_t intBandAct() const { return BandAct; }
    // The scroll timer's direction: 1 left, -1 right, 0 none.
    int16_t intScrollDir() const { return ScrollDir; }

private:
    void HitBandAt(GraphMouseView& View, int16_t Ch);
    void HitMarkerAt(GraphMouseView& View, int16_t Index, int16_t Ch);

    int16_t MouseCh = 0; // channel of the last move (of the press, once pressed)
    int16_t BandFixR = 0;
    int16_t BandFixL = 0;
    int16_t DragMarker = -1;
    int16_t MouseBtn = 0;
    int16_t RegionOn = 0;
    float LastMouseX = 0;
    int16_t ScrollDir = 0;
    int16_t BandAct = BandIdle;
    int16_t HitMode = HitNothing;
    int16_t RegionSt = -1;
    int16_t RegionEd = -1;
};

} // namespace mainwin
