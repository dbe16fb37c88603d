// The property sheet's "Count Up" of a measurement name: the six-digit run number at its end goes up by one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace files {

// The name with its six-digit run number incremented: the blanks around Name removed, the last six
// characters (which must be ASCII digits) replaced by their value plus one formatted "000000"
// ("SAMPLE000123" -> "SAMPLE000124", "SAMPLE999999" -> "SAMPLE1000000"). Nothing when the trimmed name
// does not end in six digits ("AB-00012", "ABC12").
std::optional<std::string> CountUpName(std::string_view Name);

} // namespace files
