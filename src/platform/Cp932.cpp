#include "platform/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view kAngstromSignUtf8 = "\xE2\x84\xAB"; // U+212B
constexpr std::string_view kLatinCapitalARingUtf8 = "\xC3\x85"; // U+00C5

// One cached descriptor per direction; reset before each use so no shift state leaks between calls.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of `in` as it can, appending to `out`; returns the errno that stopped it (0 = all done).
    int convert(std::string_view& in, std::string& out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (!in.empty()) {
            char buffer[4096];
            char* src = const_cast<char*>(in.data());
            size_t srcLeft = in.size();
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t result = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            const int error = result == static_cast<size_t>(-1) ? errno : 0;
            out.append(buffer, static_cast<size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (error != 0 && error != E2BIG)
                return error;
        }
        return 0;
    }

private:
    iconv_t cd_;
};

Converter& toCp932()
{
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

Converter& fromCp932()
{
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 if it is not one.
size_t utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char min2 = 0x80, max2 = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) min2 = 0xA0;
        if (lead == 0xED) max2 = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) min2 = 0x90;
        if (lead == 0xF4) max2 = 0x8F;
    } else
        return 0;
    if (text.size() < length || byte(1) < min2 || byte(1) > max2) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

} // namespace

std::string utf8ToCp932(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    while (toCp932().convert(utf8, out) != 0) {
        // Stopped at a character the code page lacks, or at bytes that are not UTF-8.
        if (utf8.starts_with(kLatinCapitalARingUtf8)) {
            std::string_view angstrom = kAngstromSignUtf8;
            toCp932().convert(angstrom, out);
            utf8.remove_prefix(kLatinCapitalARingUtf8.size());
            continue;
        }
        const size_t length = utf8SequenceLength(utf8);
        out.push_back('?');
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

std::string cp932ToUtf8(std::string_view cp932)
{
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    while (fromCp932().convert(cp932, out) != 0) {
        out.append(kReplacementUtf8);
        cp932.remove_prefix(1);
    }
    return out;
}

} // namespace platform
