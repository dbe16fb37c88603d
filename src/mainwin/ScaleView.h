// The arithmetic of the graph windows' X view and Y full scale, apart from the controls that show them:
// the span placed around the cursor, the zoom steps, the automatic full scale and a typed full scale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mainwin {

inline constexpr int16_t MinZoomSpan = 32;     // the zoom and span commands keep at least this many channels
inline constexpr int16_t LastYPosition = 35;   // positions 0 (1000000) .. 35 (10) of the Y scroll bar
inline constexpr int32_t MinTypedFullScale = 10;

// The X view: first channel shown (half channels occur) and number of channels shown.
struct XView {
    double Start = 0;
    double Span = 0;
};

// Span channels centred on the cursor channel (a negative cursor keeps PreviousStart), then kept inside
// 0..MaxCh; a span wider than MaxCh becomes MaxCh from channel 0.
XView CentreXView(int16_t Span, double Cursor, double PreviousStart, int16_t MaxCh);

// Zoom in: half the span when it is above 32, else the span. Zoom out: twice the span while that stays
// below MaxCh, else MaxCh.
double ZoomInSpan(double Span);
double ZoomOutSpan(double Span, int16_t MaxCh);

// The Y scroll bar position of the automatic full scale: 35 - i for the first full-scale table entry i
// (0..34) above Highest, 0 (1000000) when none is.
int16_t AutoScalePosition(int32_t Highest);
// The full scale a Y scroll bar position stands for.
int32_t FullScaleAtPosition(int16_t Position);

// A full scale typed into the Y box: a number with an optional last "k" (x 1000) or "m" (x 1000000), in
// either case, at least 10. The decimal text the box keeps as its tag ("12.5", "1500", "10"); nothing when
// the text is no number or does not fit a 32-bit count.
std::optional<std::string> TypedFullScale(std::string_view Text);

} // namespace mainwin
