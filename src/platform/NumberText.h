// Numbers as the controls show and read them. The pattern language ("#0.000", "##,###,##0.00000") belongs
// to the store's number formatter, which platform may not include: the program installs it here once at
// start, and every number box and grid cell formats through it.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

using NumberFormatter = std::function<QString(double value, const QString& pattern)>;

// Installs the formatter for every control; an empty one restores the stand-in (15 significant digits).
void setNumberFormatter(NumberFormatter formatter);

// value in pattern, through the installed formatter; an empty pattern gives 15 significant digits.
QString formatNumber(double value, const QString& pattern);

// A strict decimal number in the C locale: leading and trailing spaces, an optional sign, digits with at
// most one point (at least one digit), an optional exponent. No tab, hexadecimal, grouping, "inf" or
// "nan"; a value too large for a double is refused, one too small reads as 0. nullopt for anything else.
std::optional<double> parseNumber(std::string_view text);
std::optional<double> parseNumber(const QString& text);

} // namespace platform
