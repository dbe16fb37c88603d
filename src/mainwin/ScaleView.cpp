#include "mainwin/ScaleView.h"

#include "store/DrawScale.h"
#include "store/Numeric.h"

#include <cctype>

namespace mainwin {

using namespace store;

XView CentreXView(int16_t Span, double Cursor, double PreviousStart, int16_t MaxCh)
{
    XView view{PreviousStart, static_cast<double>(Span)};
    if (Cursor >= 0)
        view.Start = Cursor - Span / 2.0;
    if (view.Start < 0)
        view.Start = 0;
    if (view.Start + view.Span > MaxCh) {
        view.Start = MaxCh - view.Span;
        if (view.Start < 0) {
            view.Start = 0;
            view.Span = MaxCh;
        }
    }
    return view;
}

double ZoomInSpan(double Span) { return Span > MinZoomSpan ? Span / 2 : Span; }

double ZoomOutSpan(double Span, int16_t MaxCh) { return 2 * Span < MaxCh ? 2 * Span : MaxCh; }

int16_t AutoScalePosition(int32_t Highest)
{
    int16_t i = 0;
    while (i < LastYPosition && Highest >= GetYScale(i))
        ++i;
    return static_cast<int16_t>(LastYPosition - i);
}

int32_t FullScaleAtPosition(int16_t Position) { return GetYScale(static_cast<int16_t>(LastYPosition - Position)); }

std::optional<std::string> TypedFullScale(std::string_view Text)
{
    std::string_view number = Text;
    double factor = 1;
    const char last = Text.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(Text.back())));
    if (last == 'k' || last == 'm') {
        number.remove_suffix(1);
        factor = last == 'k' ? 1e3 : 1e6;
    }
    const std::optional<double> value = ParseNumber(number);
    if (!value)
        return std::nullopt;
    try {
        if (RoundToInt32(*value * factor) < MinTypedFullScale)
            return std::to_string(MinTypedFullScale);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
    return factor == 1 ? std::string(Text) : PlainText(*value * factor);
}

} // namespace mainwin
