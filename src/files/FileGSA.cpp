#include "files/FileGSA.h"

#include "files/FileIo.h"
#include "files/FormatCommon.h"
#include "platform/SafeWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace files {
namespace {

using store::GrpSpectRec;
using store::MeasHeader;

constexpr std::size_t RecordWidth = 80;
constexpr int CountsPerRecord = 10;
constexpr std::size_t CountWidth = 8;
constexpr int64_t ScaleThreshold = 10'000'000;

std::string TitleRecord(const MeasHeader& header)
{
    const std::string file = " File: " + FitColumn(UpToNul(header.MsuName.raw()), 20);
    const std::string date = "Date: " + DateTimeText(header);
    const std::string twoTheta = "2theta = " + NumberField(header.TwoTheta, "#0.0000");
    return FitColumn(file, 27) + FitColumn(date, 38) + FitColumn(twoTheta, 15);
}

std::string Scientific(double value)
{
    return AlignRight(NumberField(value, "0.00000E+00"), 13);
}

int CountRecords(int n)
{
    return (n + CountsPerRecord - 1) / CountsPerRecord;
}

std::string BankRecord(const GrpSpectRec& spect, const MeasHeader& header)
{
    return FitColumn("BANK 1 " + PadRight(std::to_string(spect.ChCount), 6) +
                         PadRight(std::to_string(CountRecords(spect.ChCount)), 4) + "EDS " +
                         Scientific(header.EneCalA) + Scientific(header.EneCalB) + Scientific(header.EneCalC) +
                         "  0.00000E+00" + " STD",
                     RecordWidth);
}

bool FitsField(int64_t value)
{
    return std::to_string(value).size() <= CountWidth;
}

// The divisor of every count: 10 when any count reaches ten million, then ten times more while a scaled count
// would not fit its field with its sign.
int64_t CountDivisor(const GrpSpectRec& spect)
{
    const auto begin = spect.Count.begin();
    const auto end = begin + spect.ChCount;
    const bool large = std::any_of(begin, end, [](int32_t c) { return std::llabs(c) >= ScaleThreshold; });
    int64_t divisor = large ? 10 : 1;
    while (!std::all_of(begin, end, [divisor](int32_t c) { return FitsField(c / divisor); }))
        divisor *= 10;
    return divisor;
}

void AppendCountRecords(std::string& out, const GrpSpectRec& spect)
{
    const int64_t divisor = CountDivisor(spect);
    const int places = CountRecords(spect.ChCount) * CountsPerRecord;
    for (int i = 0; i < places; ++i) {
        const int64_t value = i < spect.ChCount ? spect.Count[i] / divisor : 0;
        out += AlignRight(std::to_string(value), CountWidth);
        if ((i + 1) % CountsPerRecord == 0)
            out += CrLf;
    }
}

std::string GsaBytes(const GrpSpectRec& spect, const MeasHeader& given)
{
    const MeasHeader header = WrittenHeader(given);
    std::string out;
    AppendLines(out, std::array{TitleRecord(header), BankRecord(spect, header)});
    AppendCountRecords(out, spect);
    return out;
}

} // namespace

int16_t GsaWriteBody(platform::SafeWriter& File, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    return WriteSpectBody(File, Spect, [&] { return GsaBytes(Spect, Header); });
}

int16_t GsaFileSave(const std::string& FileName, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    return SaveWithQuestion(FileName, "File already exist. Replace?(GSA)",
                            [&](platform::SafeWriter& File) { return GsaWriteBody(File, Spect, Header); });
}

} // namespace files
