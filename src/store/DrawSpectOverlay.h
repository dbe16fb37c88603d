// The movable overlays of a drawing window: the cursor, the two range markers, the level line and the band.
// The cursor, the markers and the level line are drawn in exclusive-or, so drawing one again at its
// remembered place erases it without redrawing the graphs; the band is drawn plainly, under the graphs.
// An argument of -1 for the channel (or the level) draws an overlay at its remembered place without
// erasing first: the redraw uses it after clearing the picture.
#pragma once

#include "store/DrawSpect.h"

#include <array>
#include <cstdint>

namespace store {

// ---- State per drawing window ----

// The overlays of one drawing window; all 0 until the window is opened.
struct DrawOverlayRec {
    int16_t CsrGrp = 0;      // graph slot the cross cursor and markers stand on
    int16_t CsrDrawnCh = 0;  // channel the cursor is drawn at; negative: none
    int16_t CsrWidth = 0;    // half width of the side lines; 0: none
    int16_t CsrWidthOld = 0; // the half width the drawn cursor has
    int16_t CsrType = 0;     // 0 line cursor, else cross cursor
    double CsrCrossY = 0;    // foot of the drawn cross cursor's bar
    int16_t AreaCsrOn = 0;   // Boolean: the range markers are shown
    // Marker 0 (start) and 1 (end): the channel it is drawn at (-1 none) and its flag's foot.
    std::array<int16_t, 2> AreaCsrCh{};
    std::array<double, 2> AreaCsrY{};
    double LevelY = 0;     // level of the drawn level line; 0: none
    int16_t BandStart = 0; // first channel of the band; negative: no band
    int16_t BandWidth = 0; // width of the band in channels; 0: not drawn
};

inline std::array<DrawOverlayRec, DrawWinCount> DrawOverlays{}; // indexed like DrawWins

// The values a window's overlays take when the window is cleared: cursor at channel 0 on slot 0, line
// form, no side lines, both markers switched on at channel 0, no level, band at 0 with width 0.
void ResetOverlays(int16_t Win);

// ---- Cursor ----

// Moves the cursor of Win to channel Ch on graph slot Grp (a negative Ch erases it and leaves none);
// Ch = -1 draws it at the channel it was drawn at, without erasing.
void DrawCsr(int16_t Win, int16_t Grp, int16_t Ch);
// New half width of the side lines; the cursor is drawn again in place with them.
void SetCsrWidth(int16_t Win, int16_t Width);
// 0 line cursor, else cross cursor; redraws the whole window.
void SetCsrType(int16_t Win, int16_t Type);

// ---- Range markers (K = 0 start, 1 end) ----

// Draws, moves or erases marker K at channel Ch on the curve of slot Grp (Grp >= 0 switches the markers
// on); Ch = -1 draws it at its remembered channel without erasing. The move is reported to the range
// markers' observer (store/RangeMarkerObserver.h).
void DrawAreaCsr(int16_t Win, int16_t Grp, int16_t K, int16_t Ch);
// DrawAreaCsr on the slot the cursor stands on.
void SetAreaCsrAtCsr(int16_t Win, int16_t K, int16_t Ch);
// Switches the markers off and erases them; their channels become -1.
void ClearAreaCsr(int16_t Win);
// Channel of marker K, -1 when it is not drawn (also for a bad window or K).
int16_t GetAreaCsrCh(int16_t Win, int16_t K);
// 1 when channel Ch lies on the start marker or less than a hundredth of the span left of it, 2 on the end
// marker or that far right of it, else 0; 0 while the markers are off and for a marker that is not drawn.
int16_t HitAreaCsr(int16_t Win, int16_t Ch);

// ---- Level line and band ----

// Moves the level line to Level (a count); -1 draws it at its remembered level without erasing.
void DrawLevelLine(int16_t Win, int32_t Level);
// Sets the band's start and width (a negative argument keeps that value) and redraws the window.
void SetBand(int16_t Win, int16_t Start, int16_t Width);
void GetBand(int16_t Win, int16_t& Start, int16_t& Width);
// Draws the band as an unfilled box from Y = 0 to YMax, in copy mode.
void DrawBand(int16_t Win);

} // namespace store
