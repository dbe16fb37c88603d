#include "mainwin/CursorSteps.h"

#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/Units.h"

#include <algorithm>
#include <cmath>

namespace mainwin {

using namespace store;

namespace {

constexpr int TimerStep = 10;

double NumberOr0(std::string_view text) { return ParseNumber(text).value_or(0); }

} // namespace

int16_t RoundChannel(double X) { return RoundToInt16(std::clamp(X, -16384.0, 16384.0)); }

int16_t SteppedChannel(std::string_view Step, double Current, int16_t MaxCh)
{
    const double last = std::max(MaxCh - 1, 0);
    // Rounded as an Integer would be, without overflowing on a wild box value.
    const double c = std::nearbyint(std::clamp(Current, -1e9, 1e9));
    double next = 0;
    if (Step == "+")
        next = c < last ? c + 1 : c;
    else if (Step == "-")
        next = c > 0 ? c - 1 : c;
    else if (!Step.empty() && (Step.front() == '+' || Step.front() == '-'))
        next = c + NumberOr0(Step);
    else
        next = NumberOr0(Step);
    return RoundToInt16(std::clamp(next, 0.0, last));
}

std::optional<int> BarValueShowing(int16_t Ch, double ViewStart, double ViewSpan, int Bar, int BarMax)
{
    if (Ch < ViewStart)
        return RoundToInt32(Bar - (ViewStart - Ch));
    if (Ch > ViewStart + ViewSpan - 1)
        return std::min(Ch + 1, BarMax);
    return std::nullopt;
}

std::optional<int> TimerBarValue(int16_t Dir, int Bar, int BarMax, double ViewSpan)
{
    if (Dir == -1)
        return std::min(Bar + TimerStep, BarMax);
    if (Dir == 1)
        return Bar - ViewSpan >= TimerStep ? Bar - TimerStep : RoundToInt32(ViewSpan);
    return std::nullopt;
}

BandHit HitBand(int16_t M, int16_t Start, int16_t Width)
{
    const int t = RoundToInt32(Width / 10.0);
    const int end = Start + Width;
    BandHit hit;
    if (Width <= 0)
        return hit;
    if (Start + t <= M && M <= end - t) {
        hit.Mode = 1;
    } else if (Start <= M && M <= end) {
        hit.Mode = 2;
        if (M < Start + t)
            hit.FixR = static_cast<int16_t>(end);
        if (M > end - t)
            hit.FixL = Start;
    }
    return hit;
}

ResizedBand ResizeBand(int16_t FixL, int16_t FixR, int16_t M, int16_t ChCount)
{
    const int16_t left = FixL == BandEndUnset ? M : FixL;
    const int16_t right = FixR == BandEndUnset ? M : FixR;
    const int low = std::min(left, right);
    // At least one channel, so that an empty slot gives no empty view.
    const int width = std::min(std::abs(right - left) + 1, std::max<int>(ChCount, 1));
    return {static_cast<int16_t>(width), low + width / 2.0 - 1};
}

std::string PeakMemoText(int16_t Unit, const PkRec& Pk, const MeasureCondition& Cal)
{
    const std::string symbol = GetUnitSymbol(Unit);
    const double position = ChToUnit(Unit, Pk.PosCh, Cal);
    // The width conversion knows no width in these units: measure between the converted ends.
    const double width = Unit >= UnitDValue
                             ? std::fabs(ChToUnit(Unit, Pk.PosCh + Pk.HalfWidth, Cal) -
                                         ChToUnit(Unit, Pk.PosCh - Pk.HalfWidth, Cal))
                             : ChWidthToUnit(Unit, 2 * Pk.HalfWidth, Cal);
    return GetUnitName(Unit) + "=" + FormatNumber(position, "####0.000") + symbol + "\r" +
           "FWHM=" + FormatNumber(width, "##0.000") + symbol + "\r" +
           "Val=" + FormatNumber(Pk.Height, "#######0.0") + "\r" +
           "Net=" + FormatNumber(Pk.Area, "#########0.0");
}

} // namespace mainwin
