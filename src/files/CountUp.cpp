#include "files/CountUp.h"

#include "store/FixedText.h"
#include "store/NumberFormat.h"

#include <algorithm>

namespace files {
namespace {

constexpr std::size_t RunDigits = 6;

// Only ASCII digits count: a sign, a blank or a point would otherwise pass as part of a number.
bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::string> CountUpName(std::string_view Name)
{
    const std::string trimmed = store::trimBlanks(Name);
    if (trimmed.size() < RunDigits)
        return std::nullopt;
    const std::size_t stem = trimmed.size() - RunDigits;
    const std::string_view run = std::string_view(trimmed).substr(stem);
    if (!AllDigits(run))
        return std::nullopt;
    const int next = std::stoi(std::string(run)) + 1;
    return trimmed.substr(0, stem) + store::FormatNumber(next, "000000");
}

} // namespace files
