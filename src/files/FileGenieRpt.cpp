// The Genie .rpt report: reader and writer.
#include "files/FileGenie.h"

#include "files/FileIo.h"
#include "files/FormatCommon.h"
#include "platform/SafeWriter.h"
#include "store/Common.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace files {
namespace {

using store::GrpSpectRec;
using store::MeasHeader;

constexpr int16_t RptDataType = 3;
constexpr std::size_t TextLineWidth = 65;
constexpr std::size_t TrailingLines = 6; // lines A to F after the counts

// The blank-separated tokens of a run of lines, and where the line after the last token read starts.
class TokenStream {
public:
    explicit TokenStream(const std::vector<std::string_view>& lines) : lines_(lines) {}

    std::optional<std::string_view> next()
    {
        while (pos_ >= tokens_.size()) {
            if (line_ >= lines_.size())
                return std::nullopt;
            tokens_ = Tokens(lines_[line_++]);
            pos_ = 0;
        }
        return tokens_[pos_++];
    }
    std::size_t nextLine() const { return line_; }
    // Whether the token read last is the first of its line, and how many tokens that line holds.
    bool firstOfLine() const { return pos_ == 1; }
    std::size_t tokensOfLine() const { return tokens_.size(); }

private:
    static std::vector<std::string_view> Tokens(std::string_view line)
    {
        std::vector<std::string_view> tokens;
        std::size_t at = line.find_first_not_of(" \t");
        while (at != std::string_view::npos) {
            const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
            tokens.push_back(line.substr(at, end - at));
            at = line.find_first_not_of(" \t", end);
        }
        return tokens;
    }

    const std::vector<std::string_view>& lines_;
    std::vector<std::string_view> tokens_;
    std::size_t pos_ = 0;
    std::size_t line_ = 0;
};

// In a report written without a blank before a count that fills its seven columns, such a count runs into the
// count before: a longer token is cut into 7-character cells from its right end.
std::vector<std::string_view> CountCells(std::string_view token)
{
    std::vector<std::string_view> cells;
    std::size_t end = token.size();
    while (end > CountColumns) {
        cells.insert(cells.begin(), token.substr(end - CountColumns, CountColumns));
        end -= CountColumns;
    }
    cells.insert(cells.begin(), token.substr(0, end));
    return cells;
}

bool ReadCounts(TokenStream& in, int n, GrpSpectRec& spect)
{
    int i = 0;
    bool lineHasRuns = false;
    while (i < n) {
        const std::optional<std::string_view> token = in.next();
        if (!token)
            return false;
        // A line with a token for each of its counts holds no runs, and its long tokens are wide counts.
        if (in.firstOfLine())
            lineHasRuns = in.tokensOfLine() < static_cast<std::size_t>(std::min(CountsPerLine, n - i));
        const std::vector<std::string_view> cells =
            lineHasRuns ? CountCells(*token) : std::vector<std::string_view>{*token};
        for (std::string_view cell : cells) {
            if (i == n)
                break;
            const std::optional<int32_t> count = ParseLong(cell);
            if (!count)
                return false;
            spect.Count[i++] = *count;
        }
    }
    return true;
}

// The numbers of one line into fields by their place among the line's numbers; places the line lacks are 0.
// False for a line of more numbers than an Integer counts, which no report holds.
bool ReadNumbers(std::string_view line, std::initializer_list<std::pair<std::size_t, double MeasHeader::*>> places,
                 MeasHeader& header)
{
    std::vector<double> values;
    try {
        store::SplitNumbers(line, values, MeasuredNumber);
    } catch (const store::OverflowError&) {
        return false;
    }
    for (const auto& [place, field] : places)
        header.*field = place < values.size() ? StoredValue(field, values[place]) : 0;
    return true;
}

bool ReadTrailingLines(const std::string_view* line, MeasHeader& header)
{
    const std::string_view a = line[0];
    header.SampName.assignBytes(store::trimBlanks(Mid(a, 1, 20)));
    header.MsuName.assignBytes(store::trimBlanks(Mid(a, 21, 8)));
    header.OpDate.assignBytes(store::ConvDateYmd8(Mid(a, 61, 8)));
    header.OpTime.assignBytes(store::ConvStripSep(Mid(a, 70, 8)));
    header.EneCalC = 0;
    return ReadNumbers(line[1],
                       {{0, &MeasHeader::Pressure}, {1, &MeasHeader::Temperature}, {2, &MeasHeader::LiveTime}},
                       header) &&
           ReadNumbers(line[2],
                       {{0, &MeasHeader::TwoTheta}, {2, &MeasHeader::PressX}, {3, &MeasHeader::PressY},
                        {4, &MeasHeader::PressZ}, {5, &MeasHeader::PressTZ}},
                       header) &&
           ReadNumbers(line[5], {{0, &MeasHeader::EneCalA}, {1, &MeasHeader::EneCalB}}, header);
}

bool ReadRptLines(const std::vector<std::string_view>& lines, GrpSpectRec& spect, MeasHeader& header)
{
    TokenStream in(lines);
    const std::optional<std::string_view> first = in.next();
    const std::optional<int32_t> n = first ? ParseLong(*first) : std::nullopt;
    if (!n || !store::isChannelCount(*n) || !ReadCounts(in, *n, spect))
        return false;
    const std::size_t a = in.nextLine();
    if (lines.size() - a < TrailingLines)
        return false;
    if (!ReadTrailingLines(&lines[a], header))
        return false;
    spect.ChCount = static_cast<int16_t>(*n);
    header.MeasMode = 1;
    return true;
}

std::string RptBytes(const GrpSpectRec& spect, const MeasHeader& given)
{
    const MeasHeader header = WrittenHeader(given);
    std::string out = AlignRight(NumberField(spect.ChCount, "####0"), 5) + std::string(CrLf);
    AppendCountLines(out, spect);
    const std::string lines[] = {
        SpectNameLine(header),
        FitColumn(NumberField(header.Pressure, "###0.0") + "," + NumberField(header.Temperature, "#0.0"), 30) +
            AlignRight(NumberField(header.RealTime, "##0.0"), 7),
        PadRight(NumberField(header.TwoTheta, "##0.00000") + ",0," + NumberField(header.PressX, "##0.000") + "," +
                     NumberField(header.PressY, "##0.000") + "," + NumberField(header.PressZ, "##0.000") + "," +
                     NumberField(header.PressTZ, "##0.000"),
                 TextLineWidth),
        PadRight("0,0,0", TextLineWidth),
        PadRight("0,0,0", TextLineWidth),
        PadRight(NumberField(header.EneCalA, "###0.000") + "," + NumberField(header.EneCalB, "##0.000000"),
                 TextLineWidth),
    };
    AppendLines(out, lines);
    return out;
}

} // namespace

int16_t ReadGenieRpt(const std::string& FileName, GrpSpectRec& Spect, MeasHeader& Header)
{
    return LoadTextFile(FileName, RptDataType, ReadRptLines, Spect, Header);
}

int16_t WriteGenieRpt(const std::string& FileName, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    return SaveWithQuestion(FileName, "File already exist. Replace?(RPT)", [&](platform::SafeWriter& File) {
        return WriteSpectBody(File, Spect, [&] { return RptBytes(Spect, Header); });
    });
}

} // namespace files
