#pragma once
// Axis scales: the table of Y full scales the Y scroll bar steps through, count labels with K and M, the
// rounded ranges and tick divisions of printed axes, and axis value texts per display unit.
// The grid positions are written by the scale drawing and read by the printer's dotted grid.

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class DrawTarget;
}

namespace store {

inline constexpr int YScaleTblSize = 51; // indexes 0..50; 42..50 stay 0
inline constexpr int GridPosSize = 21;
inline constexpr int32_t LinearYScaleLimit = 1000000; // larger full scales of the table select the log scale
inline constexpr int16_t LogDecades = 7;

// Y full scales: entry (e - 1) * 7 + j is the j-th of the digits 1, 2, 3, 4, 5, 6, 8 times 10^e, e = 1..6.
inline std::array<int32_t, YScaleTblSize> YScaleTbl{};
// Number of Y divisions for a full scale whose decimal text starts with the digit of the index.
inline std::array<int16_t, 11> DivByDigit{};

// Ticks of the scales drawn last: X in channels (0-based), Y in counts or the decade index 0..7.
inline int16_t XGridCount = 0;
inline std::array<double, GridPosSize> XGridPos{};
inline int16_t YGridCount = 0;
inline std::array<double, GridPosSize> YGridPos{};

// Fills YScaleTbl and DivByDigit.
void InitYScaleTbl();

// YScaleTbl(i), or LogDecades (7) for an entry above 1,000,000; 0 for an index outside 0..50.
int32_t GetYScale(int16_t i);

// Count label: "##0" below about 998, then thousands ("##0K" when the count rounded to a whole number is
// at most 10 above a whole thousand, else "##0.0K"), then millions ("##0M") up to about 10^9, else the empty
// text (also for 0 < v < about 1). A negative count gets the label of its magnitude after a "-".
std::string FormatCountLabel(double v);

// Decimal exponent of x: 0.5 -> -1, 9.99 -> 0, 1000 -> 3, 0 -> -9, any x <= -1e-9 -> 0.
// Throws OverflowError for an infinite x.
int16_t GetOrder10(double x);

// x rounded to Digits significant digits (RoundSig) or at the place 10^Pos (RoundDigit): a positive Mode
// rounds up, 0 to the nearest, a negative Mode down.
double RoundSig(double x, int16_t Digits, int16_t Mode);
double RoundDigit(double x, int16_t Pos, int16_t Mode);

// x / n rounded up to one significant digit (58 / 3 gives 20).
double DivInt(double x, int16_t n);

// Rounded axis range and division count of a printed axis over Start .. Start + Span (display-unit values):
// OutStart rounded down and the end rounded up to two significant digits, OutStart 0 when the span has the
// larger decimal exponent; OutN = NIn, or the best of 3..9 when NIn is below 2; OutSpan = OutN equal steps
// of one significant digit.
void CalcTickDiv(double Start, double Span, int16_t NIn, double& OutStart, double& OutSpan, int16_t& OutN);

// Axis label of x in a display unit: channels "####" and keV/eV "##0.0" after rounding to 0.1, the other
// units "0.0000" after rounding to 0.0001; an unknown unit "#####" unrounded.
std::string FormatUnitValue(double x, int16_t Unit);

// Pattern of the cursor readouts of a display unit: "####", "##0.000", "0.0000", or "#####" when unknown.
std::string GetUnitFormat(int16_t Unit);

// ---- Drawing the scales ----
// Each routine draws into a square of coordinates 0..100 in the direction across the axis; with
// CallerScaled false it gives the target that system itself (Y: 100 at the top; X: Start..Start+Span-1
// across, 0 at the top to 100 at the bottom), with CallerScaled true the caller has already mapped it.
// The target is left with its default scale and font size 10, the X scale also in copy mode.

// Y scale with values growing upward: the full scale FS at the top, 0 (or 1 on the log scale) at the
// bottom, labels right-aligned one blank short of the right edge, ticks one blank long at the right edge.
// An FS below 10 draws the seven decades 1 .. 10M. Records YGridCount and YGridPos.
void DrawYScaleB(platform::DrawTarget& target, int32_t FS, bool CallerScaled = false);
// The same for a target whose Y grows downward (the printer): positions counted from the top.
void DrawYScaleA(platform::DrawTarget& target, int32_t FS, bool CallerScaled = false);
// Maps the rectangle (X, Y, W, H) of a printout or preview to the square and draws the Y scale there.
void DrawYScale(platform::DrawTarget& target, int32_t X, int32_t Y, int32_t W, int32_t H, int32_t FS);

// X scale: NDiv + 1 ticks at equal steps over Start..Start+Span (channels, 0-based), each labelled with
// its value in Unit (a negative Unit becomes 0, in the caller's variable too) under the calibration in
// use (DefCal, or GrpInfo(DataNo) when UseFileCal is set). d-spacing and Q fall back to channel labels
// when the 2θ of that calibration is 0. Records XGridCount and XGridPos.
void DrawXScaleTicks(platform::DrawTarget& target, int16_t DataNo, int16_t& Unit, int16_t NDiv, double Span,
                     double Start, bool CallerScaled = false);
// Maps the rectangle (X, Y, W, H) of a printout or preview to Start..Start+Span across and draws the
// X scale there.
void DrawXScale(platform::DrawTarget& target, int16_t DataNo, int16_t Unit, int16_t NDiv, double Span,
                double Start, int32_t X, int32_t Y, int32_t W, int32_t H);

} // namespace store
