#include "store/Common.h"

#include "store/NumberFormat.h"
#include "store/Numeric.h"

#include <algorithm>
#include <optional>

namespace store {

namespace {

constexpr std::string_view Separators = "\\/";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Texts are UTF-8: positions count characters, not bytes.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t CharCount(std::string_view s) { return std::count_if(s.begin(), s.end(), StartsCharacter); }

// Byte offset of the character with 0-based index chars, or the text's size when it is shorter.
std::size_t ByteOffset(std::string_view s, std::size_t chars)
{
    std::size_t i = 0;
    for (; i < s.size() && chars > 0; --chars) {
        ++i;
        while (i < s.size() && !StartsCharacter(s[i]))
            ++i;
    }
    return i;
}

// Length characters from the 1-based character Start on; "" past the end.
std::string_view Mid(std::string_view s, std::size_t Start, std::size_t Length)
{
    const std::string_view rest = s.substr(ByteOffset(s, Start - 1));
    return rest.substr(0, ByteOffset(rest, Length));
}

// 1-based character position of the first ".", or the character count when there is none.
std::ptrdiff_t PointColumn(std::string_view s)
{
    const std::size_t point = s.find('.');
    return point == std::string_view::npos ? CharCount(s) : CharCount(s.substr(0, point)) + 1;
}

bool StartsWithDigits(std::string_view s, std::size_t n)
{
    return s.size() >= n && std::all_of(s.begin(), s.begin() + n, IsDigit);
}

int16_t CountOf(std::size_t n) { return RoundToInt16(static_cast<double>(n)); }

// Name and extension of a file name, cut at its last ".".
void CutAtLastPoint(std::string_view fileName, std::string& Name, std::string& Ext)
{
    const std::size_t point = fileName.rfind('.');
    Name = fileName.substr(0, point);
    Ext = point == std::string_view::npos ? "" : fileName.substr(point + 1);
}

} // namespace

void SplitFullPath(std::string_view Path, std::string& Drive, std::string& Dir, std::string& Name,
                   std::string& Ext)
{
    Ext.clear();
    const bool network = Path.size() >= 2 && IsSeparator(Path[0]) && IsSeparator(Path[1]);
    const bool rooted = !Path.empty() && IsSeparator(Path[0]);
    const bool drive = Path.size() >= 2 && Path[1] == ':';
    if (!network && !rooted && !drive) {
        const std::size_t point = Path.find('.');
        Name = Path.substr(0, point);
        if (point != std::string_view::npos)
            Ext = Path.substr(point + 1);
        return;
    }
    std::size_t dirStart = 0;
    if (network)
        dirStart = std::min(Path.find_first_of(Separators, 2), Path.size());
    else if (!rooted)
        dirStart = 2;
    Drive = Path.substr(0, dirStart);
    const std::size_t last = Path.find_last_of(Separators);
    const std::size_t nameStart = last == std::string_view::npos || last < dirStart ? dirStart : last + 1;
    Dir = Path.substr(dirStart, nameStart - dirStart);
    CutAtLastPoint(Path.substr(nameStart), Name, Ext);
}

void SplitPath(std::string_view Path, std::string& Drive, std::string& Dir, std::string& Name,
               std::string& Ext)
{
    Drive.clear();
    Dir.clear();
    Name.clear();
    Ext.clear();
    // A ":" after a separator belongs to a folder's name, not to a drive.
    const std::size_t colon = Path.find(':');
    const std::size_t driveEnd = colon < Path.find_first_of(Separators) ? colon + 1 : 0;
    Drive = Path.substr(0, driveEnd);
    std::string_view rest = Path.substr(driveEnd);

    const std::size_t last = rest.find_last_of(Separators);
    const std::size_t nameStart = last == std::string_view::npos ? 0 : last + 1;
    const std::size_t point = rest.rfind('.');
    if (point != std::string_view::npos && point > nameStart) {
        Ext = rest.substr(point + 1);
        rest = rest.substr(0, point);
    }
    Dir = rest.substr(0, nameStart);
    Name = rest.substr(nameStart);
}

int16_t SplitNumbers(std::string_view Line, std::vector<double>& Values,
                     std::optional<double> (*Parse)(std::string_view))
{
    std::vector<std::string> tokens(1);
    for (std::size_t i = 0; i < Line.size(); ++i) {
        const char c = Line[i];
        if (c == ',') {
            // A comma followed by a blank leaves the new token to the blank.
            if (i + 1 == Line.size() || Line[i + 1] != ' ')
                tokens.emplace_back();
        } else if (c == ' ') {
            while (i < Line.size() && Line[i] == ' ')
                ++i;
            if (i == Line.size())
                break;
            tokens.emplace_back(1, Line[i]);
        } else {
            tokens.back() += c;
        }
    }
    const int16_t count = CountOf(tokens.size());
    if (Values.size() < tokens.size())
        Values.resize(tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k)
        Values[k] = Parse(tokens[k]).value_or(0);
    return count;
}

int16_t SplitFields(std::string_view Line, std::vector<std::string>& Fields)
{
    std::vector<std::string> fields(1);
    for (char c : Line) {
        if (c == ',' || c == ';')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    const int16_t count = CountOf(fields.size());
    Fields = std::move(fields);
    return count;
}

std::string FormatAlign(double Value, std::string_view Fmt)
{
    const std::string text = FormatNumber(Value, Fmt);
    const std::ptrdiff_t blanks = PointColumn(Fmt) - PointColumn(text);
    return blanks > 0 ? std::string(blanks, ' ') + text : text;
}

std::string ConvDateYmd8(std::string_view s)
{
    // A report may pad the year with a blank (" 4/01/05"); a negative or fractional value is no year.
    const std::optional<double> yy = ParseNumber(Mid(s, 1, 2));
    if (!yy || *yy < 0 || *yy != Int(*yy))
        return "";
    constexpr double FirstYearOf1900s = 70; // 00-69 are 2000-2069, so that no date from 1970 on turns back
    const int year = static_cast<int>(*yy) + (*yy < FirstYearOf1900s ? 2000 : 1900);
    return std::to_string(year) + std::string(Mid(s, 4, 2)) + std::string(Mid(s, 7, 2));
}

std::string ConvDateSlash(std::string_view s)
{
    if (!StartsWithDigits(s, 4))
        return "";
    const std::string yearMod100(s.substr(2, 2));
    return yearMod100 + "/" + std::string(Mid(s, 5, 2)) + "/" + std::string(Mid(s, 7, 2));
}

std::string ConvStripSep(std::string_view s)
{
    return std::string(Mid(s, 1, 2)) + std::string(Mid(s, 4, 2)) + std::string(Mid(s, 7, 2));
}

std::string ConvTimeColon(std::string_view s)
{
    return std::string(Mid(s, 1, 2)) + ":" + std::string(Mid(s, 3, 2)) + ":" + std::string(Mid(s, 5, 2));
}

} // namespace store
