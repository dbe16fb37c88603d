// The arithmetic of the main window's cursor, band and scroll timer, apart from the window: where a cursor
// step leads, which scroll-bar value brings the cursor into view, what the timer scrolls to, what the
// pointer hits on the band, the band after one of its edges is dragged, and the text of the peak memo.
// The scroll bar holds the channel just right of the view (view start + span).
#pragma once

#include "store/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mainwin {

// A channel position as a whole channel (halves to even), kept within +-16384 so that no caller
// overflows an Integer with it.
int16_t RoundChannel(double X);

// The channel a cursor step leads to from channel Current: "+" one up, "-" one down, a signed number
// ("+20", "-1", "+0") relative, any other text an absolute channel (a text that is no number counts as 0).
// Every result lies in 0..MaxCh-1; Current is rounded half to even first.
int16_t SteppedChannel(std::string_view Step, double Current, int16_t MaxCh);

// The scroll-bar value that brings channel Ch into the view: left of the view, the view then starts at
// Ch; right of it, the view then ends at Ch (bar Ch + 1, at most BarMax). Nothing when Ch is in view.
std::optional<int> BarValueShowing(int16_t Ch, double ViewStart, double ViewSpan, int Bar, int BarMax);

// The scroll-bar value after one tick of the scroll timer: Dir -1 ten channels right (at most BarMax),
// Dir 1 ten channels left (the view at channel 0 when fewer are left); nothing for Dir 0.
std::optional<int> TimerBarValue(int16_t Dir, int Bar, int BarMax, double ViewSpan);

// No band end held fixed.
inline constexpr int16_t BandEndUnset = INT16_MIN;

// What the pointer at channel M hits on the band Start..Start+Width, with a tolerance of a tenth of the
// width: 1 the middle, 2 an edge, 0 nothing. On an edge one end is held fixed: FixR the right end when the
// left edge is grabbed, FixL the left end when the right edge is; the other one is unset.
struct BandHit {
    int16_t Mode = 0;
    int16_t FixR = BandEndUnset;
    int16_t FixL = BandEndUnset;
};
BandHit HitBand(int16_t M, int16_t Start, int16_t Width);

// The band after its grabbed edge was let go at channel M: the unset end becomes M and the two ends are
// taken in order. Width is at most ChCount; Centre (lowest end + Width / 2 - 1) may carry a half.
struct ResizedBand {
    int16_t Width = 0;
    double Centre = 0;
};
ResizedBand ResizeBand(int16_t FixL, int16_t FixR, int16_t M, int16_t ChCount);

// The four lines of the peak memo for peak Pk in display unit Unit, joined by CR: position, full width
// at half maximum, height and area. In the units of d, wavelength, Q and 2θ the width is the distance
// between the converted ends of the peak's full width.
std::string PeakMemoText(int16_t Unit, const store::PkRec& Pk, const store::MeasureCondition& Cal);

} // namespace mainwin
