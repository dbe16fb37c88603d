#include "store/NumberFormat.h"

#include "store/Numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace store {

namespace {

// A non-negative decimal number: digit i stands at the place 10^(exp - i). No digits is zero.
struct Decimal {
    std::string digits;
    int exp = 0;

    bool IsZero() const { return digits.empty(); }
    char DigitAt(int place) const
    {
        const int i = exp - place;
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0';
    }
};

void DropTrailingZeros(Decimal& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exp = 0;
}

// Rounding halves away from zero, or cutting the digits off: a number near the largest double is cut, since
// rounding it up would print a value that no reader can take back.
enum class Rounding { HalfAway, TowardZero };

constexpr int SignificantDigits = 15;

// The decimal digits of a finite, non-negative value: its 15 significant digits, the 15-digit form rounded to
// nearest or the value's exact digits cut after the 15th.
Decimal DecimalForm15(double magnitude, Rounding rounding)
{
    if (magnitude == 0)
        return {};
    // Enough digits that the cut of a double's exact decimal expansion is its cut after the 15th digit.
    constexpr int ExactDigits = 40;
    const int precision = (rounding == Rounding::HalfAway ? SignificantDigits : ExactDigits) - 1;
    char buffer[128];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
    const std::string_view text(buffer, result.ptr - buffer); // d.ddd...e±XX
    const std::size_t e = text.find('e');
    Decimal d;
    d.digits.assign(1, text[0]);
    d.digits.append(text.substr(2, std::min<std::size_t>(e - 2, SignificantDigits - 1)));
    d.exp = std::atoi(std::string(text.substr(e + 1)).c_str());
    DropTrailingZeros(d);
    return d;
}

// d rounded to the place 10^lowestPlace.
Decimal RoundAt(Decimal d, int lowestPlace, Rounding rounding)
{
    const int keep = d.exp - lowestPlace + 1;
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    if (keep < 0)
        return {};
    const bool up = rounding == Rounding::HalfAway && d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        }
    }
    DropTrailingZeros(d);
    return d;
}

enum class Kind { Zero, Hash, Point, Exponent, Literal };
enum class Area { Integer, Fraction, Exponent };

struct Token {
    Kind kind;
    Area area;
    char c;
};

// One section of a pattern, split into placeholders and literals.
struct Section {
    std::vector<Token> tokens;
    bool grouping = false;
    bool scientific = false;
    bool exponentPlus = false; // "E+" rather than "E-"

    int Slots(Area area) const
    {
        return static_cast<int>(std::count_if(tokens.begin(), tokens.end(), [area](const Token& t) {
            return t.area == area && (t.kind == Kind::Zero || t.kind == Kind::Hash);
        }));
    }
    // Digits always shown in an integer or exponent area: from its first "0" to its end.
    int MinimumDigits(Area area) const
    {
        int slots = 0;
        int minimum = 0;
        for (const Token& t : tokens) {
            if (t.area != area || (t.kind != Kind::Zero && t.kind != Kind::Hash))
                continue;
            ++slots;
            if (t.kind == Kind::Zero && minimum == 0)
                minimum = Slots(area) - slots + 1;
        }
        return minimum;
    }
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

Section ParseSection(std::string_view pattern)
{
    Section section;
    Area area = Area::Integer;
    bool seenSlot = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (IsPlaceholder(c)) {
            section.tokens.push_back({c == '0' ? Kind::Zero : Kind::Hash, area, c});
            seenSlot = true;
        } else if (c == '.' && area == Area::Integer) {
            section.tokens.push_back({Kind::Point, Area::Fraction, c});
            area = Area::Fraction;
        } else if (c == ',' && area == Area::Integer && seenSlot) {
            section.grouping = true;
        } else if ((c == 'E' || c == 'e') && area != Area::Exponent && seenSlot && i + 1 < pattern.size() &&
                   (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            section.scientific = true;
            section.exponentPlus = pattern[i + 1] == '+';
            section.tokens.push_back({Kind::Exponent, Area::Exponent, c});
            area = Area::Exponent;
            ++i;
        } else {
            section.tokens.push_back({Kind::Literal, area, c});
        }
    }
    return section;
}

// The digits of a run of placeholders (integer part or exponent), right-aligned on them; the leftmost
// placeholder takes the digits that the others cannot hold.
struct DigitRun {
    std::string digits;
    int slots = 0;
    bool grouping = false;

    void EmitSlot(int slot, std::string& out) const
    {
        const int length = static_cast<int>(digits.size());
        const int ownPosition = slots - 1 - slot; // counted from the right, 0 = units
        const int highest = slot == 0 ? length - 1 : ownPosition;
        for (int position = highest; position >= ownPosition; --position) {
            if (position >= length)
                continue;
            out += digits[length - 1 - position];
            if (grouping && position > 0 && position % 3 == 0)
                out += ',';
        }
    }
};

std::string PadLeft(std::string digits, int minimum)
{
    if (static_cast<int>(digits.size()) < minimum)
        digits.insert(0, minimum - digits.size(), '0');
    return digits;
}

// Digits of d / 10^shift from its highest place down to the units; empty below 1.
std::string IntegerDigits(const Decimal& d, int shift)
{
    std::string digits;
    if (!d.IsZero()) {
        for (int place = d.exp - shift; place >= 0; --place)
            digits += d.DigitAt(place + shift);
    }
    return digits;
}

// The fraction digits shown: one per placeholder, less the trailing zeros that stand under "#".
std::string FractionDigits(const Section& section, const Decimal& d, int shift)
{
    std::string digits;
    std::vector<Kind> slots;
    for (const Token& t : section.tokens) {
        if (t.area == Area::Fraction && (t.kind == Kind::Zero || t.kind == Kind::Hash)) {
            slots.push_back(t.kind);
            digits += d.DigitAt(-static_cast<int>(digits.size()) - 1 + shift);
        }
    }
    while (!digits.empty() && slots[digits.size() - 1] == Kind::Hash && digits.back() == '0')
        digits.pop_back();
    return digits;
}

struct Rendering {
    std::string text;
    bool zero = true; // every digit shown is 0
};

// Whether d stands for more than the largest double, so that its text would read back as no number.
bool PastDoubleRange(const Decimal& d)
{
    if (d.IsZero() || d.exp < std::numeric_limits<double>::max_exponent10)
        return false;
    const std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "E" + std::to_string(d.exp);
    return !ParseNumber(text);
}

// The digits of magnitude that the section shows.
Decimal ShownDecimal(const Section& section, double magnitude, Rounding rounding)
{
    const Decimal d = DecimalForm15(magnitude, rounding);
    if (!section.scientific)
        return RoundAt(d, -section.Slots(Area::Fraction), rounding);
    if (d.IsZero())
        return d;
    const int significant = std::max(1, section.Slots(Area::Integer) + section.Slots(Area::Fraction));
    return RoundAt(d, d.exp - significant + 1, rounding);
}

Rendering Render(const Section& section, double magnitude)
{
    const int integerSlots = section.Slots(Area::Integer);
    Decimal d = ShownDecimal(section, magnitude, Rounding::HalfAway);
    if (PastDoubleRange(d))
        d = ShownDecimal(section, magnitude, Rounding::TowardZero);
    const int exponent = section.scientific && !d.IsZero() ? d.exp - integerSlots + 1 : 0;

    const DigitRun integerRun{PadLeft(IntegerDigits(d, exponent), section.MinimumDigits(Area::Integer)),
                              integerSlots, section.grouping};
    const std::string fraction = FractionDigits(section, d, exponent);
    const DigitRun exponentRun{PadLeft(exponent == 0 ? "" : std::to_string(std::abs(exponent)),
                                       section.MinimumDigits(Area::Exponent)),
                               section.Slots(Area::Exponent), false};

    Rendering result;
    result.zero = d.IsZero();
    int integerSlot = 0;
    int fractionSlot = 0;
    int exponentSlot = 0;
    for (const Token& t : section.tokens) {
        const bool slot = t.kind == Kind::Zero || t.kind == Kind::Hash;
        if (t.kind == Kind::Literal) {
            result.text += t.c;
        } else if (t.kind == Kind::Point) {
            if (!fraction.empty())
                result.text += '.';
        } else if (t.kind == Kind::Exponent) {
            result.text += t.c;
            if (exponent < 0)
                result.text += '-';
            else if (section.exponentPlus)
                result.text += '+';
        } else if (slot && t.area == Area::Integer) {
            integerRun.EmitSlot(integerSlot++, result.text);
        } else if (slot && t.area == Area::Fraction) {
            if (fractionSlot < static_cast<int>(fraction.size()))
                result.text += fraction[fractionSlot];
            ++fractionSlot;
        } else if (slot && t.area == Area::Exponent) {
            exponentRun.EmitSlot(exponentSlot++, result.text);
        }
    }
    return result;
}

// The pattern's sections: "positive;negative;zero"; a third ";" and what follows belong to the third.
std::vector<std::string_view> SplitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    while (sections.size() < 2) {
        const std::size_t semicolon = pattern.find(';');
        if (semicolon == std::string_view::npos)
            break;
        sections.push_back(pattern.substr(0, semicolon));
        pattern.remove_prefix(semicolon + 1);
    }
    sections.push_back(pattern);
    return sections;
}

} // namespace

std::string FormatNumber(double Value, std::string_view Pattern)
{
    if (Pattern.empty() || !std::isfinite(Value))
        return PlainText(Value);
    const std::vector<std::string_view> sections = SplitSections(Pattern);
    const auto present = [&sections](std::size_t i) { return i < sections.size() && !sections[i].empty(); };

    if (Value < 0 && present(1))
        return Render(ParseSection(sections[1]), -Value).text;
    if (Value == 0 && present(2))
        return Render(ParseSection(sections[2]), 0).text;
    const Rendering rendering = Render(ParseSection(sections[0]), std::fabs(Value));
    return Value < 0 && !rendering.zero ? "-" + rendering.text : rendering.text;
}

std::string QuadTermPattern(double Value, std::string_view SixDecimals)
{
    constexpr std::string_view SixSignificant = "0.00000E+000";
    const std::optional<double> significant = ParseNumber(FormatNumber(Value, SixSignificant));
    const bool sixDecimalsHoldThem =
        !significant || ParseNumber(FormatNumber(*significant, "0.000000")) == significant;
    return std::string(sixDecimalsHoldThem ? SixDecimals : SixSignificant);
}

std::string FormatQuadTerm(double Value, std::string_view SixDecimals)
{
    return FormatNumber(Value, QuadTermPattern(Value, SixDecimals));
}

WriteItem::WriteItem(std::string_view text)
{
    written_.reserve(text.size() + 2);
    written_.append(1, '"').append(text).append(1, '"');
}

WriteItem::WriteItem(double value, NumberTag) : written_(WriteFormText(value)) {}

std::string FormatWriteLine(std::span<const WriteItem> items)
{
    std::string line;
    for (const WriteItem& item : items) {
        if (!line.empty())
            line += ',';
        line += item.Written();
    }
    return line + "\r\n";
}

std::string FormatWriteLine(std::initializer_list<WriteItem> items)
{
    return FormatWriteLine(std::span<const WriteItem>(items.begin(), items.size()));
}

} // namespace store
