#pragma once
// The program's one place for turning numbers into integers and numbers into and out of text:
// integer conversion rounding half to even, Int as floor, the strict numeric-text test and parser (C locale
// whatever the system's settings) and the three unpatterned printed forms of a number.
// Number patterns ("##0.0K", "0.000") live in store/NumberFormat.h.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace store {

// Thrown when a value does not fit the integer it is converted to (or is not a number at all).
// Callers that trap run-time errors catch it; what() is "Overflow".
class OverflowError : public std::overflow_error {
public:
    OverflowError();
};

// Nearest 16-bit (32-bit) integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Throws OverflowError outside the type's range or for NaN.
int16_t RoundToInt16(double x);
int32_t RoundToInt32(double x);

// Largest whole number not above x (Int(-0.5) = -1), kept as a double so that large values and the
// callers' further arithmetic need no conversion; use RoundToInt16 or RoundToInt32 where an integer is stored.
double Int(double x);

// x, or 0 when it is not finite: a number that overflowed, or that a file held as "nan" or "inf", means nothing
// to a conversion or a reader of what the program writes.
double FiniteOrZero(double x);

// True when text, without its leading and trailing blanks, is a decimal number: an optional "+" or "-",
// digits with at most one "." (at least one digit in all), and an optional exponent "e" or "E" with an
// optional sign and at least one digit. Nothing else: no hex, no grouping, no "inf" or "nan", no blank
// inside. A number too large for a double is not numeric; one too small for it reads as 0.
bool IsNumeric(std::string_view text);
// The value of a numeric text (IsNumeric), else nothing.
std::optional<double> ParseNumber(std::string_view text);
// A numeric text's value as a 16-bit (32-bit) integer, halves to the even neighbour; nothing for a text
// that is no number or a value beyond the type's range.
std::optional<int16_t> ParseInt16(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);

// Plain form: up to 15 significant digits, no trailing zeros, no blank, "-" for negatives, "0.5" for
// values below 1, and the exponent form "1E-06" / "1.5E+20" when the decimal exponent is below -4 or 15 and
// above (as printf's "%.15G" in the C locale). Minus zero prints "0".
std::string PlainText(double x);
// Str form: the plain form with a leading blank for zero and positive values (" 3", "-3", " 0.5").
std::string StrText(double x);
// Bare form of a number item of a "Write #" line: the shortest text of at most 15 significant digits with
// a "0" before the point for values below 1; the same text as the plain form.
std::string WriteFormText(double x);

} // namespace store
