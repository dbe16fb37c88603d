// The two text exports of a spectrum, .xta and .csv.
#include "files/FileIo.h"
#include "files/FileZetrik.h"
#include "files/FormatCommon.h"

#include "platform/SafeWriter.h"
#include "platform/TextFile.h"
#include "store/Units.h"

#include <string_view>
#include <utility>
#include <vector>

namespace files {
namespace {

using store::GrpSpectRec;
using store::MeasHeader;

// The .xta file as code page 932 bytes: the names are carried as their stored bytes.
std::string XtaBytes(const GrpSpectRec& spect, const MeasHeader& given)
{
    const MeasHeader header = WrittenHeader(given);
    std::string out = PrintedNumber(spect.ChCount) + std::string(CrLf);
    AppendCountLines(out, spect);
    if (spect.ChCount == 0)
        out += CrLf; // the count lines are never left out: no counts give one empty line
    const std::string lines[] = {
        SpectNameLine(header),
        NumberField(header.Pressure, "#0.0") + "," + NumberField(header.Temperature, "#0.0"),
        NumberField(header.TwoTheta, "##0.0") + ",0,0,0,0,0",
        "0,0,0",
        "0,0,0",
        NumberField(header.EneCalA, "###0.000") + "," + NumberField(header.EneCalB, "##0.00000"),
    };
    AppendLines(out, lines);
    return out;
}

// The labelled header rows of the .csv: label, field, pattern.
struct CsvRow {
    const char* label;
    double MeasHeader::*field;
    const char* pattern;
};

constexpr CsvRow CsvRows[] = {
    {"Press X", &MeasHeader::PressX, "##0.000"},
    {"Press Y", &MeasHeader::PressY, "##0.000"},
    {"Press Z", &MeasHeader::PressZ, "##0.000"},
    {"Press Load", &MeasHeader::PressLoad, "###0.000"},
    {"Pressure", &MeasHeader::Pressure, "###0.000"},
    {"Temperature", &MeasHeader::Temperature, "####0.000"},
    {"Live Time", &MeasHeader::LiveTime, "#####0.00"},
    {"EGC(0)", &MeasHeader::EneCalA, "#####0.000000"},
    {"EGC(1)", &MeasHeader::EneCalB, "#####0.000000"},
    {"2\u03B8", &MeasHeader::TwoTheta, "#####0.00000"},
};

// The .csv lines (UTF-8; the file is written in code page 932). Energies use the slot's own calibration, as
// written, at the 1-based channel number shown in the first column.
std::vector<std::string> CsvLines(const GrpSpectRec& spect, const MeasHeader& given)
{
    const MeasHeader header = WrittenHeader(given);
    std::vector<std::string> lines;
    lines.reserve(14 + spect.ChCount);
    for (const CsvRow& row : CsvRows)
        lines.push_back(std::string(row.label) + "," + NumberField(header.*row.field, row.pattern) + ", ");
    lines.insert(lines.end(), {"", "", NumberField(spect.ChCount, "###0") + ", , ", "Channel,Energy,Count"});
    const store::EneCoef coef = store::GetEneCoef(header);
    for (int k = 1; k <= spect.ChCount; ++k)
        lines.push_back(NumberField(k, "######") + "," + NumberField(store::ChToEne(k, coef), "###0.000") + "," +
                        NumberField(spect.Count[k - 1], "######0"));
    return lines;
}

// An export of a spectrum; a channel count outside 0..8192 fails as a write would.
template <class Write>
int16_t SaveExport(const GrpSpectRec& spect, std::string_view failure, Write write)
{
    if (!store::isChannelCount(spect.ChCount) || !write())
        return FileFailure(failure);
    return FileDone;
}

} // namespace

int16_t XtaFileSave(const std::string& FileName, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    return SaveExport(Spect, OpenErrorText,
                      [&] { return platform::writeBytesSafely(FileName, XtaBytes(Spect, Header)).ok; });
}

int16_t CsvFileSave(const std::string& FileName, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    return SaveExport(Spect, "CSV File Write Error",
                      [&] { return platform::writeTextFile(FileName, CsvLines(Spect, Header)).ok; });
}

} // namespace files
