#include "store/FixedText.h"

#include "platform/Cp932.h"

namespace store {

std::size_t cp932FitLength(std::string_view cp932, std::size_t limit)
{
    std::size_t pos = 0;
    while (pos < cp932.size()) {
        const std::size_t width = platform::isCp932LeadByte(static_cast<unsigned char>(cp932[pos])) ? 2 : 1;
        if (pos + width > limit)
            break;
        pos = std::min(pos + width, cp932.size());
    }
    return pos;
}

std::string trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string fixedTextToUtf8(std::string_view cp932)
{
    return platform::cp932ToUtf8(cp932);
}

std::string fixedTextFromUtf8(std::string_view utf8)
{
    return platform::utf8ToCp932(utf8);
}

} // namespace store
