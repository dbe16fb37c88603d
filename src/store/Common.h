#pragma once
// Text helpers shared by the file readers and writers, the report blocks and the file commands: splitting
// paths, lines of numbers and lines of fields, aligning numbers on their decimal point, and converting the
// date and time forms of the files. "\" and "/" are both path separators here.

#include "store/Numeric.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Splits a full path into drive, directory, name and extension (Ext is always set, empty when there is none).
// - "\\server\share\dir\a.b.xbm": Drive "\\server", Dir "\share\dir\", Name "a.b", Ext "xbm".
// - "C:\data\run1.xbm", "C:run1.xbm" and "/data/run1.xbm" (Drive empty): Dir from the first to the last
//   separator ("\data\", "", "/data/"), the name cut at its last ".".
// - Anything else is a bare name: cut at its FIRST "." ("a.b.xbm" gives "a" and "b.xbm"); Drive and Dir
//   are left as they were.
void SplitFullPath(std::string_view Path, std::string& Drive, std::string& Dir, std::string& Name,
                   std::string& Ext);

// Splits a path into drive (up to the first ":" when no separator comes before it), directory (up to the
// last separator), name and extension (after the last "." of the name part; a name that starts with its
// only "." keeps it, ".xbm" or "/home/u/.hidden"). All four are emptied first.
// "C:\work\*.*" gives "C:", "\work\", "*", "*"; "C:\a.b\run" gives "C:", "\a.b\", "run", "".
void SplitPath(std::string_view Path, std::string& Drive, std::string& Dir, std::string& Name,
               std::string& Ext);

// Splits a line into tokens separated by commas or runs of blanks and stores each token's value as Parse
// reads it (0 when it reads none) in Values(0..count-1); Values grows as needed and keeps its later places.
// Leading blanks give an empty first token, a trailing comma an empty last one. Returns the token count.
// Throws OverflowError when the count exceeds a 16-bit integer.
int16_t SplitNumbers(std::string_view Line, std::vector<double>& Values,
                     std::optional<double> (*Parse)(std::string_view) = ParseNumber);

// Splits a line at every "," and ";" (no trimming, no quoting) into Fields, which then holds exactly the
// fields; an empty line gives one empty field. Returns the field count.
// Throws OverflowError when the count exceeds a 16-bit integer.
int16_t SplitFields(std::string_view Line, std::vector<std::string>& Fields);

// Value formatted with Fmt, preceded by the blanks that put its decimal point (or, without one, its last
// character) in the column of Fmt's; a wider number comes out unpadded.
// FormatAlign(3.14159, "####0.000") is "    3.142".
std::string FormatAlign(double Value, std::string_view Fmt);

// "yy/mm/dd" to "yyyymmdd" (yy below 70 is 20yy, else 19yy: the years 1970 to 2069); "" unless the first two
// characters are a whole number of 0 or more (blanks around it allowed: " 4/01/05" gives "20040105").
std::string ConvDateYmd8(std::string_view s);
// "yyyymmdd" to "yy/mm/dd" with yy the year mod 100; "" unless the first four characters are digits.
std::string ConvDateSlash(std::string_view s);
// Characters 1-2, 4-5 and 7-8 joined: "12:34:56" gives "123456".
std::string ConvStripSep(std::string_view s);
// "hhmmss" to "hh:mm:ss".
std::string ConvTimeColon(std::string_view s);

} // namespace store
