// Pieces the readers and writers of the formats share: a work copy of a data slot, the lines of a text file
// as code page 932 bytes, fixed-width columns, count lines and the writers' common frame.
#pragma once

#include "store/Records.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SafeWriter;
}

namespace files {

// The readers look at no more of a text file than this; the formats' own files are far smaller.
inline constexpr std::size_t MaxTextFileBytes = 16 * 1024 * 1024;

// Every number and reserved byte 0, every text field blank: what a foreign file's reader starts from, so that
// nothing of the slot's previous graph stays in the new one.
void ClearWholeHeader(store::MeasHeader& Header);

// A work copy of one data slot: a reader fills it and copies it into the slot only when the whole file was
// good. It starts cleared (header as ClearWholeHeader, every count 0) or as a copy of the slot.
class WorkSlot {
public:
    WorkSlot();
    WorkSlot(const store::GrpSpectRec& Spect, const store::MeasHeader& Header);
    store::GrpSpectRec& spect() { return *spect_; }
    store::MeasHeader& header() { return header_; }
    void commit(store::GrpSpectRec& Spect, store::MeasHeader& Header) const;

private:
    std::unique_ptr<store::GrpSpectRec> spect_; // 32 KB: kept off the stack
    store::MeasHeader header_;
};

// The lines of a text file's bytes, left in code page 932; CR LF, LF and a lone CR end a line, and a line
// end at the very end starts no further line.
std::vector<std::string_view> SplitRawLines(std::string_view bytes);

// Length characters (bytes) of text from the 1-based position start on; shorter or empty past the end.
std::string_view Mid(std::string_view text, std::size_t start, std::size_t length = std::string_view::npos);

// The text after the first mark in line; nothing when line has none.
std::optional<std::string_view> TextAfter(std::string_view line, char mark);

// The value of a numeric text as a 32-bit whole number (halves to even); nothing when the text is not
// numeric or the value does not fit.
std::optional<int32_t> ParseLong(std::string_view text);

// The value of a record field's word: a number as the strict parser reads it; NaN or an infinity for a word
// that names a number that is not finite ("nan", "-inf", "Infinity", "1e999"), so that the check after the
// read (DropNonFiniteValues) takes it as not set; nothing for any other word: blank, "abc", "--inf".
std::optional<double> MeasuredNumber(std::string_view word);

// What a text reader stores in field for a value MeasuredNumber read: the value itself in an energy
// coefficient or one of the MeasuredValues, which the check after the read looks at; 0 for a value that is
// not finite in any other field, as for a word that is no number.
double StoredValue(double store::MeasHeader::*field, double value);

// Header as the text writers write it: an energy coefficient or one of the MeasuredValues that is not finite
// becomes 0, so that the energies are those of the coefficients written and a temperature written in kelvin
// is the one of 0 ℃.
store::MeasHeader WrittenHeader(const store::MeasHeader& Header);

// A number field of a text file: value formatted with pattern; a value that is not finite (NaN, an infinity,
// an energy beyond the double's range) is written as 0, so that no field reads "nan" or "inf".
std::string NumberField(double value, std::string_view pattern);

// A fixed field's text as written to a text file: up to its first NUL, blanks at both ends removed.
std::string TrimmedField(std::string_view raw);

// Code page 932 text cut before a character that would pass width bytes, or blank-filled to width.
std::string FitColumn(std::string_view cp932, std::size_t width);
// Text with blanks added after (PadRight) or before it (AlignRight) up to width; a longer text is kept whole.
std::string PadRight(std::string_view text, std::size_t width);
std::string AlignRight(std::string_view text, std::size_t width);

inline constexpr std::string_view CrLf = "\r\n";

// Each of lines, then CR LF, appended to out.
void AppendLines(std::string& out, std::span<const std::string> lines);

// The count lines of the .xta and .rpt files: the columns of one count, and the counts of a full line.
inline constexpr std::size_t CountColumns = 7;
inline constexpr int CountsPerLine = 8;

// The counts of Spect right-aligned in 7 columns each, eight to a line, every line ended by CR LF; a count of
// 7 characters or more gets one blank before it, so that no two counts join. No counts give no line.
void AppendCountLines(std::string& out, const store::GrpSpectRec& Spect);

// The name line of the .xta and .rpt files: SampName in 20 columns, MsuName in 40, the date "yy/mm/dd" in 8
// (blank when OpDate holds no year, so that the time keeps its columns), " ", the time "hh:mm:ss", "   ".
std::string SpectNameLine(const store::MeasHeader& Header);

// "yyyy-mm-dd hh:mm:ss" from OpDate and OpTime: characters 1-4, 5-6, 7-8 of the date and 1-2 (as two
// digits), 3-4, 5-6 of the time.
std::string DateTimeText(const store::MeasHeader& Header);

// The writers' frame: asks `question` when the file exists (No answers FileFailed), runs `body` on a safe
// writer and replaces the file only when the body answered FileDone. The body shows its own failures; a
// failure to replace the file shows "Open Error".
int16_t SaveWithQuestion(const std::string& FileName, std::string_view question,
                         const std::function<int16_t(platform::SafeWriter&)>& body);

// Writes the bytes that `bytes` builds through File. A channel count outside 0..8192 or a failed write shows
// "Open Error" and answers FileFailed.
int16_t WriteSpectBody(platform::SafeWriter& File, const store::GrpSpectRec& Spect,
                       const std::function<std::string()>& bytes);

using LineReader = std::function<bool(const std::vector<std::string_view>& lines, store::GrpSpectRec& spect,
                                      store::MeasHeader& header)>;

// Reads a text file's lines through `read` into a cleared WorkSlot. When `read` answers true the slot takes the work
// copy with DataType and LastFileType set to dataType; otherwise, or when the file cannot be read, "Open Error"
// shows and the answer is FileFailed.
int16_t LoadTextFile(const std::string& FileName, int16_t dataType, const LineReader& read, store::GrpSpectRec& Spect,
                     store::MeasHeader& Header);

} // namespace files
