#include "files/FormatCommon.h"

#include "files/FileIo.h"
#include "platform/SafeWriter.h"
#include "store/Common.h"
#include "store/FixedText.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace files {

void ClearWholeHeader(store::MeasHeader& Header)
{
    Header = store::MeasHeader{};
    Header.MsuName.clear();
    Header.SampName.clear();
    Header.OpDate.clear();
    Header.OpTime.clear();
    Header.Reserved144.clear();
    Header.OpName.clear();
    Header.Memo.clear();
    for (auto& line : Header.CommentLine)
        line.clear();
}

WorkSlot::WorkSlot() : spect_(std::make_unique<store::GrpSpectRec>())
{
    ClearWholeHeader(header_);
}

WorkSlot::WorkSlot(const store::GrpSpectRec& Spect, const store::MeasHeader& Header)
    : spect_(std::make_unique<store::GrpSpectRec>(Spect)), header_(Header)
{
}

void WorkSlot::commit(store::GrpSpectRec& Spect, store::MeasHeader& Header) const
{
    Spect = *spect_;
    Header = header_;
}

std::vector<std::string_view> SplitRawLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        lines.push_back(bytes.substr(start, end - start));
        start = end;
        if (start < bytes.size() && bytes[start] == '\r')
            ++start;
        if (start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::string_view Mid(std::string_view text, std::size_t start, std::size_t length)
{
    if (start == 0 || start > text.size())
        return {};
    return text.substr(start - 1, length);
}

std::optional<std::string_view> TextAfter(std::string_view line, char mark)
{
    const std::size_t at = line.find(mark);
    if (at == std::string_view::npos)
        return std::nullopt;
    return line.substr(at + 1);
}

std::optional<int32_t> ParseLong(std::string_view text) { return store::ParseInt32(text); }

std::optional<double> MeasuredNumber(std::string_view word)
{
    if (const std::optional<double> number = store::ParseNumber(word))
        return number;
    const std::string trimmed = store::trimBlanks(word);
    std::string_view text = trimmed;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (negative || text.front() == '+'))
        text.remove_prefix(1);
    // One sign only: from_chars would take a second one ("--inf").
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size())
        return std::nullopt;
    // The strict parser took every decimal but one too large for a double (a tiny one reads as 0).
    if (error == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (error != std::errc() || std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

double StoredValue(double store::MeasHeader::*field, double value)
{
    const auto among = [field](const auto& fields) {
        return std::find(std::begin(fields), std::end(fields), field) != std::end(fields);
    };
    return std::isfinite(value) || among(CalibrationValues) || among(MeasuredValues) ? value : 0;
}

store::MeasHeader WrittenHeader(const store::MeasHeader& Header)
{
    store::MeasHeader written = Header;
    ZeroNonFinite(written, CalibrationValues);
    ZeroNonFinite(written, MeasuredValues);
    return written;
}

std::string NumberField(double value, std::string_view pattern)
{
    return store::FormatNumber(store::FiniteOrZero(value), pattern);
}

std::string TrimmedField(std::string_view raw)
{
    return store::trimBlanks(UpToNul(raw));
}

std::string FitColumn(std::string_view cp932, std::size_t width)
{
    std::string column(cp932.substr(0, store::cp932FitLength(cp932, width)));
    column.resize(width, ' ');
    return column;
}

std::string PadRight(std::string_view text, std::size_t width)
{
    std::string padded(text);
    if (padded.size() < width)
        padded.resize(width, ' ');
    return padded;
}

std::string AlignRight(std::string_view text, std::size_t width)
{
    return text.size() < width ? std::string(width - text.size(), ' ') + std::string(text) : std::string(text);
}

void AppendLines(std::string& out, std::span<const std::string> lines)
{
    for (const std::string& line : lines) {
        out += line;
        out += CrLf;
    }
}

void AppendCountLines(std::string& out, const store::GrpSpectRec& Spect)
{
    for (int i = 0; i < Spect.ChCount; ++i) {
        const std::string count = store::FormatAlign(Spect.Count[i], "######0");
        if (count.front() != ' ') // the count fills its columns and would run into the one before
            out += ' ';
        out += count;
        if ((i + 1) % CountsPerLine == 0 || i + 1 == Spect.ChCount)
            out += CrLf;
    }
}

namespace {

// Two characters of a time field as "00" would format them; a text that is no number stays as it is.
std::string TwoDigits(std::string_view text)
{
    const std::optional<double> value = store::ParseNumber(text);
    return value ? store::FormatNumber(*value, "00") : std::string(text);
}

// A fixed field's bytes with NULs as blanks, so that a header never filled writes no NUL into a text file.
std::string NulAsBlank(std::string_view raw)
{
    std::string text(raw);
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

} // namespace

std::string SpectNameLine(const store::MeasHeader& Header)
{
    const std::string time = FitColumn(UpToNul(Header.OpTime.raw()), Header.OpTime.Size);
    return FitColumn(UpToNul(Header.SampName.raw()), 20) + FitColumn(UpToNul(Header.MsuName.raw()), 40) +
           FitColumn(store::ConvDateSlash(UpToNul(Header.OpDate.raw())), 8) + " " + store::ConvTimeColon(time) +
           "   ";
}

std::string DateTimeText(const store::MeasHeader& Header)
{
    const std::string date = NulAsBlank(Header.OpDate.raw());
    const std::string time = NulAsBlank(Header.OpTime.raw());
    return std::string(date.substr(0, 4)) + "-" + std::string(date.substr(4, 2)) + "-" +
           std::string(date.substr(6, 2)) + " " + TwoDigits(std::string_view(time).substr(0, 2)) + ":" +
           std::string(time.substr(2, 2)) + ":" + std::string(time.substr(4, 2));
}

int16_t SaveWithQuestion(const std::string& FileName, std::string_view question,
                         const std::function<int16_t(platform::SafeWriter&)>& body)
{
    if (!MayReplace(FileName, question))
        return FileFailed;
    bool bodyRan = false;
    int16_t result = FileFailed;
    const platform::Status status = platform::writeFileSafely(FileName, [&](platform::SafeWriter& writer) {
        bodyRan = true;
        result = body(writer);
        return result == FileDone;
    });
    if (bodyRan && result != FileDone)
        return FileFailed;
    if (!status)
        return FileFailure(OpenErrorText);
    return FileDone;
}

int16_t WriteSpectBody(platform::SafeWriter& File, const store::GrpSpectRec& Spect,
                       const std::function<std::string()>& bytes)
{
    if (!store::isChannelCount(Spect.ChCount) || !File.write(bytes()))
        return FileFailure(OpenErrorText);
    return FileDone;
}

int16_t LoadTextFile(const std::string& FileName, int16_t dataType, const LineReader& read, store::GrpSpectRec& Spect,
                     store::MeasHeader& Header)
{
    std::string bytes;
    WorkSlot work;
    if (!ReadFileBytes(FileName, MaxTextFileBytes, bytes) || !read(SplitRawLines(bytes), work.spect(), work.header()))
        return FileFailure(OpenErrorText);
    work.header().DataType = dataType;
    work.commit(Spect, Header);
    store::LastFileType = dataType;
    return FileDone;
}

} // namespace files
