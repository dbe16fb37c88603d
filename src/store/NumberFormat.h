#pragma once
// Number patterns ("##0.0K", "#0.000", "##,###,##0.000000", "0.00000E+000") and the "Write #" line of the
// sequential text files. Every value shown or written with a pattern goes through FormatNumber.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace store {

// Formats Value with Pattern.
// - "0" is a digit always shown, "#" a digit shown only when significant; "." the decimal point; every other
//   character is copied where it stands ("##0.0K" gives "1.5K").
// - Before the point, the leftmost placeholder takes every digit the others cannot hold; "," among them
//   groups the integer digits by three ("##,###,##0.000000"). After the point the value is rounded to the
//   number of placeholders; trailing zeros under "#" are dropped, and the point with them when no digit
//   follows it ("0.##" gives "1" for 1).
// - "E+", "E-", "e+", "e-" after the mantissa's placeholders make a scientific pattern: the mantissa keeps
//   as many digits before the point as it has placeholders there, the exponent at least as many digits as
//   it has "0"s after the sign; "+" shows the exponent's sign always, "-" only when negative
//   ("0.00000E+000" gives "1.23450E+003", "0.####e+000" gives "1.5e-005").
// - Rounding is half away from zero on the value's decimal form of 15 significant digits (2.675 with
//   "0.00" gives "2.68"), except where that would carry the text past the largest double: such a value is
//   cut instead, so that every text reads back as a number (1.7976931348623157e308 with "0" gives
//   "179769313486231" and 293 zeros).
// - Up to three sections "positive;negative;zero": a negative value takes the second section without a
//   sign, zero the third; a missing or empty section falls back to the first, where a negative value gets
//   a leading "-" unless it rounds to zero.
// - "####" formats 0 as the empty text. An empty pattern, NaN and infinities give the plain form
//   (store/Numeric.h).
std::string FormatNumber(double Value, std::string_view Pattern);

// The pattern that shows a calibration's quadratic term Value: SixDecimals (the place's own pattern with six
// decimals, "0.000000" or "##,###,##0.000000") where six decimals hold the term's first six significant digits,
// otherwise "0.00000E+000", so that a small term such as 1.72e-9 never shows as 0.000000.
std::string QuadTermPattern(double Value, std::string_view SixDecimals);
// Value formatted with QuadTermPattern(Value, SixDecimals).
std::string FormatQuadTerm(double Value, std::string_view SixDecimals);

// One item of a "Write #" line: a text, written between double quotes as it stands (an empty text as ""),
// or a number, written bare (WriteFormText of store/Numeric.h).
class WriteItem {
public:
    WriteItem(std::string_view text);
    WriteItem(const char* text) : WriteItem(std::string_view(text)) {}
    WriteItem(const std::string& text) : WriteItem(std::string_view(text)) {}
    template <typename Number>
        requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, char> && !std::is_same_v<Number, bool>)
    WriteItem(Number value) : WriteItem(static_cast<double>(value), NumberTag{})
    {
    }

    const std::string& Written() const { return written_; }

private:
    struct NumberTag {};
    WriteItem(double value, NumberTag);
    std::string written_;
};

// The items joined by "," and ended by CR LF: FormatWriteLine({"a", 1.5, ""}) is "\"a\",1.5,\"\"\r\n".
// No items give a line of CR LF alone.
std::string FormatWriteLine(std::span<const WriteItem> items);
std::string FormatWriteLine(std::initializer_list<WriteItem> items);

// Makes FormatNumber the pattern formatter of every control; called once at start.
void InstallNumberFormatter();

} // namespace store
