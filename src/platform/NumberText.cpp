#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>

#include <utility>

namespace platform {

namespace {

NumberFormatter& installedFormatter()
{
    static NumberFormatter formatter;
    return formatter;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::size_t SkipDigits(std::string_view s, std::size_t i)
{
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i;
}

// digits [ "." digits ] with at least one digit, then an optional exponent; no sign in front.
bool IsUnsignedDecimal(std::string_view s)
{
    std::size_t i = SkipDigits(s, 0);
    std::size_t digits = i;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionStart = i + 1;
        i = SkipDigits(s, fractionStart);
        digits += i - fractionStart;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        i = SkipDigits(s, exponentStart);
        if (i == exponentStart)
            return false;
    }
    return i == s.size();
}

// For a valid unsigned decimal whose value a double cannot hold: true when it is too small (not too large).
// Judged by the decimal place of its first significant digit.
bool IsTooSmall(std::string_view s)
{
    const std::size_t e = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return true;
    long place = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    if (e != std::string_view::npos) {
        std::string_view exponent = s.substr(e + 1);
        const bool negative = exponent.front() == '-';
        if (exponent.front() == '+' || negative)
            exponent.remove_prefix(1);
        long value = 0;
        for (char c : exponent)
            value = std::min(value * 10 + (c - '0'), 1000000L); // far past any double's range
        place += negative ? -value : value;
    }
    return place < 0;
}

} // namespace

void setNumberFormatter(NumberFormatter formatter) { installedFormatter() = std::move(formatter); }

QString formatNumber(double value, const QString& pattern)
{
    const NumberFormatter& formatter = installedFormatter();
    if (formatter && !pattern.isEmpty())
        return formatter(value, pattern);
    return QString::number(value, 'g', 15);
}

std::optional<double> parseNumber(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (!IsUnsignedDecimal(s))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (!IsTooSmall(s))
            return std::nullopt;
        value = 0;
    } else if (error != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<double> parseNumber(const QString& text) { return parseNumber(text.toStdString()); }

} // namespace platform
