// Text at the file boundary is code page 932; inside the program it is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to CP932 bytes. U+00C5 is written as U+212B (0x81 0xF0), the only Å the code page has; a character
// the code page lacks, or a byte that is not valid UTF-8, becomes '?'.
std::string utf8ToCp932(std::string_view utf8);

// CP932 bytes to UTF-8. A byte that does not start a valid character becomes U+FFFD and the reading goes on
// with the next byte, so any input is accepted.
std::string cp932ToUtf8(std::string_view cp932);

// True for the first byte of a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
constexpr bool isCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace platform
