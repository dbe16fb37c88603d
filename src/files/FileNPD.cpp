#include "files/FileNPD.h"

#include "files/FileIo.h"
#include "files/FormatCommon.h"
#include "platform/SafeWriter.h"
#include "store/FixedText.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <optional>
#include <string_view>
#include <vector>

namespace files {
namespace {

using store::GrpSpectRec;
using store::MeasHeader;

constexpr int16_t NpdDataType = 4;
constexpr int32_t RecordLength = 27;      // header lines before "Data length" in the files we write
constexpr std::size_t PositionalLines = 22; // lines read by their position, before the extra header lines
constexpr int ExtraHeaderLines = 5;
constexpr double KelvinOffset = 273.15;   // the record holds degrees Celsius, the file kelvin

// Lines 7 to 18: a key ending in the mark the value follows, the field, its pattern and the offset the file
// adds to the field.
struct ValueLine {
    const char* key;
    double MeasHeader::*field;
    const char* pattern;
    double offset;
};

constexpr ValueLine ValueLines[] = {
    {"EGC0,", &MeasHeader::EneCalA, "0.00000E+000", 0},
    {"EGC1,", &MeasHeader::EneCalB, "0.00000E+000", 0},
    {"EGC2,", &MeasHeader::EneCalC, "0.00000E+000", 0},
    {"2Theta(deg),", &MeasHeader::TwoTheta, "#0.0000", 0},
    {"Live time(sec),", &MeasHeader::LiveTime, "#0.00", 0},
    {"Real time(sec),", &MeasHeader::RealTime, "#0.00", 0},
    {"Dead time(%),", &MeasHeader::DeadTime, "#0.00000", 0},
    {"Temperature(K),", &MeasHeader::Temperature, "#0.00", KelvinOffset},
    {"Press load(ton),", &MeasHeader::PressLoad, "#0.00", 0},
    {"Ring status,current(mA)=", &MeasHeader::RingCurrent, "#0.00", 0},
    {"Beam intensity,", &MeasHeader::IonChamber, "#0.00", 0},
    {"Counting rate,", &MeasHeader::CountRate, "#0.00", 0},
};

// Lines 19 to 22: a key, then items of a label ending in "=" and a value.
struct ConditionItem {
    const char* label;
    double MeasHeader::*field;
    const char* pattern;
};

struct ConditionLine {
    const char* key;
    std::vector<ConditionItem> items;
};

const ConditionLine ConditionLines[] = {
    {"Press conditions,",
     {{" X(mm)=", &MeasHeader::PressX, "#0.000"},
      {" Y(mm)=", &MeasHeader::PressY, "#0.000"},
      {" Z(mm)=", &MeasHeader::PressZ, "#0.000"},
      {" PHI(deg)=", &MeasHeader::PressTZ, "#0.000"}}},
    {"Incident slit conditions,",
     {{" V(mm)=", &MeasHeader::InSlitV, "#0.000"}, {" H(mm)=", &MeasHeader::InSlitH, "#0.000"}}},
    {"Receiving slit conditions,",
     {{" V(mm)=", &MeasHeader::ReSlitV, "#0.000"},
      {" H(mm)=", &MeasHeader::ReSlitH, "#0.000"},
      {" Collimator(mm)=", &MeasHeader::CollimatorSize, "#0.000"}}},
    {"Heating conditions,",
     {{" V(V)=", &MeasHeader::HeatVolt, "#0.00"},
      {" C(A)=", &MeasHeader::HeatCurrent, "#0.00"},
      {" P(W)=", &MeasHeader::HeatPower, "#0.00"},
      {" R(OHM)=", &MeasHeader::HeatResistance, "#0.000"}}},
};

std::string ModeWord(int16_t mode)
{
    switch (mode) {
    case 1:
    case 3:
        return "Live";
    case 4:
        return "Separate";
    default:
        return "Real";
    }
}

int16_t ModeOfWord(std::string_view word)
{
    if (word == "Real")
        return 2;
    if (word == "Live")
        return 1;
    if (word == "Separate")
        return 4;
    return 0;
}

std::string NpdBytes(const GrpSpectRec& spect, const MeasHeader& given)
{
    const MeasHeader header = WrittenHeader(given);
    std::string out;
    const auto line = [&out](std::string_view text) {
        out += text;
        out += CrLf;
    };
    line("Record length," + std::to_string(RecordLength));
    line("Sample name," + TrimmedField(header.MsuName.raw()));
    line("Operator name," + TrimmedField(header.OpName.raw()));
    line("Profile number," + TrimmedField(header.SampName.raw()));
    line("Time," + DateTimeText(header));
    line("Measurement mode," + ModeWord(header.MeasMode));
    for (const ValueLine& value : ValueLines)
        line(value.key + NumberField(header.*value.field + value.offset, value.pattern));
    for (const ConditionLine& condition : ConditionLines) {
        std::string text = condition.key;
        for (const ConditionItem& item : condition.items)
            text += item.label + NumberField(header.*item.field, item.pattern);
        line(text);
    }
    for (int i = 0; i < ExtraHeaderLines; ++i)
        line(",");
    line("Data length, " + std::to_string(spect.ChCount));
    const bool live = header.MeasMode == 1 || header.MeasMode == 3;
    line("Counting sec, " + NumberField(live ? header.LiveTime : header.RealTime, "#0.000"));
    const store::EneCoef coef = store::GetEneCoef(header);
    for (int k = 1; k <= spect.ChCount; ++k)
        line(std::to_string(k) + "," + NumberField(store::ChToEne(k, coef), "0.0000") + "," +
             std::to_string(spect.Count[k - 1]));
    return out;
}

std::string TrimmedAfter(std::string_view line, char mark)
{
    const std::optional<std::string_view> text = TextAfter(line, mark);
    return text ? store::trimBlanks(*text) : std::string();
}

std::optional<double> NumberAfter(std::string_view line, char mark)
{
    const std::optional<std::string_view> text = TextAfter(line, mark);
    return text ? MeasuredNumber(*text) : std::nullopt;
}

// A part of a time of one character gets a leading "0".
std::string TimePart(std::string_view part)
{
    return part.size() == 1 ? "0" + std::string(part) : std::string(part);
}

// "yyyy-mm-dd h:m:s": the date without its dashes, each part of the time as two digits.
void ReadTimeLine(std::string_view line, MeasHeader& header)
{
    const std::string s = TrimmedAfter(line, ',');
    header.OpDate.assignBytes(std::string(Mid(s, 1, 4)) + std::string(Mid(s, 6, 2)) + std::string(Mid(s, 9, 2)));
    const std::string t = store::trimBlanks(Mid(s, 11));
    const std::size_t first = t.find(':');
    const std::size_t second = first == std::string::npos ? first : t.find(':', first + 1);
    if (second == std::string::npos)
        return;
    const std::string_view time(t);
    header.OpTime.assignBytes(TimePart(time.substr(0, first)) +
                              TimePart(time.substr(first + 1, second - first - 1)) +
                              TimePart(time.substr(second + 1)));
}

// The values of a conditions line, each the text after an "=" up to the next blank, in the line's order.
void ReadConditionLine(std::string_view line, const ConditionLine& condition, MeasHeader& header)
{
    const std::string text = TrimmedAfter(line, ',');
    std::size_t at = 0;
    for (const ConditionItem& item : condition.items) {
        at = text.find('=', at);
        if (at == std::string::npos)
            return;
        ++at;
        const std::size_t end = text.find(' ', at);
        const std::size_t length = end == std::string::npos ? end : end - at;
        const std::optional<double> number = MeasuredNumber(std::string_view(text).substr(at, length));
        header.*item.field = StoredValue(item.field, number.value_or(0));
    }
}

void ReadHeaderLines(const std::vector<std::string_view>& lines, MeasHeader& header)
{
    header.MsuName.assignBytes(TrimmedAfter(lines[1], ','));
    header.OpName.assignBytes(TrimmedAfter(lines[2], ','));
    header.SampName.assignBytes(TrimmedAfter(lines[3], ','));
    ReadTimeLine(lines[4], header);
    header.MeasMode = ModeOfWord(TrimmedAfter(lines[5], ','));
    std::size_t next = 6;
    for (const ValueLine& value : ValueLines) {
        const std::string_view key(value.key);
        if (const std::optional<double> number = NumberAfter(lines[next++], key.back()))
            header.*value.field = StoredValue(value.field, *number - value.offset);
    }
    header.Reserved258 = header.RingCurrent;
    for (const ConditionLine& condition : ConditionLines)
        ReadConditionLine(lines[next++], condition, header);
}

// The count of a data line: the text after its second comma; 0 when that is no number.
int32_t DataLineCount(std::string_view line)
{
    const std::optional<std::string_view> rest = TextAfter(line, ',');
    const std::optional<std::string_view> count = rest ? TextAfter(*rest, ',') : std::nullopt;
    return count ? ParseLong(*count).value_or(0) : 0;
}

// The whole file into the work records; false when it ends early or its data length is not 0..8192.
bool ReadNpdLines(const std::vector<std::string_view>& lines, GrpSpectRec& spect, MeasHeader& header)
{
    if (lines.size() < PositionalLines)
        return false;
    const int32_t recordLength = ParseLong(TrimmedAfter(lines[0], ',')).value_or(0);
    ReadHeaderLines(lines, header);
    const auto positional = static_cast<int32_t>(PositionalLines);
    const std::size_t extra = recordLength > positional ? static_cast<std::size_t>(recordLength - positional) : 0;
    const std::size_t dataLength = PositionalLines + extra;
    if (dataLength + 2 > lines.size())
        return false;
    const std::optional<int32_t> n = ParseLong(TrimmedAfter(lines[dataLength], ','));
    if (!n || !store::isChannelCount(*n))
        return false;
    const std::size_t first = dataLength + 2; // after "Counting sec"
    if (lines.size() - first < static_cast<std::size_t>(*n))
        return false;
    for (int i = 0; i < *n; ++i)
        spect.Count[i] = DataLineCount(lines[first + i]);
    spect.ChCount = static_cast<int16_t>(*n);
    return true;
}

} // namespace

int16_t NpdWriteBody(platform::SafeWriter& File, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    return WriteSpectBody(File, Spect, [&] { return NpdBytes(Spect, Header); });
}

int16_t NpdFileSave(const std::string& FileName, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    return SaveWithQuestion(FileName, "File already exist. Replace?(NPD)",
                            [&](platform::SafeWriter& File) { return NpdWriteBody(File, Spect, Header); });
}

int16_t NpdFileLoad(const std::string& FileName, GrpSpectRec& Spect, MeasHeader& Header)
{
    return LoadTextFile(FileName, NpdDataType, ReadNpdLines, Spect, Header);
}

} // namespace files
