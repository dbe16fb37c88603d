#include "store/Numeric.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace store {

namespace {

template <typename Integer>
Integer RoundToInteger(double x)
{
    const double r = std::nearbyint(x); // default rounding mode: halves to even
    // Written so that NaN fails the test too.
    if (!(r >= std::numeric_limits<Integer>::min() && r <= std::numeric_limits<Integer>::max()))
        throw OverflowError();
    return static_cast<Integer>(r);
}

} // namespace

OverflowError::OverflowError() : std::overflow_error("Overflow") {}

int16_t RoundToInt16(double x) { return RoundToInteger<int16_t>(x); }

int32_t RoundToInt32(double x) { return RoundToInteger<int32_t>(x); }

double Int(double x) { return std::floor(x); }

double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0; }

std::optional<double> ParseNumber(std::string_view text) { return platform::parseNumber(text); }

bool IsNumeric(std::string_view text) { return ParseNumber(text).has_value(); }

std::string PlainText(double x)
{
    if (x == 0)
        return "0"; // minus zero too
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

std::string StrText(double x)
{
    std::string text = PlainText(x);
    return text.front() == '-' ? text : " " + text;
}

std::string WriteFormText(double x) { return PlainText(x); }

namespace {

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text, Integer (*round)(double))
{
    const std::optional<double> value = ParseNumber(text);
    if (!value)
        return std::nullopt;
    try {
        return round(*value);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<int16_t> ParseInt16(std::string_view text) { return ParseInteger(text, &RoundToInt16); }

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger(text, &RoundToInt32); }

} // namespace store
