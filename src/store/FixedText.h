// A fixed-length text field of the records: exactly N bytes of code page 932, blank padded. The bytes are kept
// as they are, so a record read from a file is written back unchanged; UTF-8 appears only at the edges.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// Length of the longest prefix of cp932 that fits in limit bytes without splitting a double-byte character.
std::size_t cp932FitLength(std::string_view cp932, std::size_t limit);

// The text without its leading and trailing blanks (how windows show a fixed field).
std::string trimBlanks(std::string_view text);

std::string fixedTextToUtf8(std::string_view cp932);
std::string fixedTextFromUtf8(std::string_view utf8);

template <std::size_t N>
class FixedText {
public:
    static constexpr std::size_t Size = N;

    // Zero bytes, as the records are at program start; the resets turn them into blanks.
    FixedText() = default;

    // Converts to code page 932, cuts before a character that would not fit whole, pads with blanks.
    void assign(std::string_view utf8) { assignBytes(fixedTextFromUtf8(utf8)); }

    // As assign, for text that is already code page 932.
    void assignBytes(std::string_view cp932)
    {
        const std::size_t used = cp932FitLength(cp932, N);
        std::copy_n(cp932.begin(), used, bytes_.begin());
        std::fill(bytes_.begin() + used, bytes_.end(), ' ');
    }

    // The empty text: all blanks.
    void clear() { bytes_.fill(' '); }

    std::string toUtf8() const { return fixedTextToUtf8(raw()); }
    std::string trimmed() const { return trimBlanks(toUtf8()); }

    std::string_view raw() const { return {bytes_.data(), N}; }
    char* data() { return bytes_.data(); }
    const char* data() const { return bytes_.data(); }

    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> bytes_{};
};

template <std::size_t N>
FixedText<N> fixedText(std::string_view utf8)
{
    FixedText<N> text;
    text.assign(utf8);
    return text;
}

} // namespace store
