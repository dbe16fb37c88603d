// The Genie .cnf reader.
#include "files/FileGenie.h"

#include "files/FileIo.h"
#include "files/FormatCommon.h"
#include "store/Common.h"
#include "store/Numeric.h"
#include "store/RecordCodec.h"
#include "store/Store.h"

#include <string_view>
#include <vector>

namespace files {
namespace {

constexpr std::size_t BaseMarkOffset = 11;
constexpr unsigned char ShiftedBaseMark = 182; // the mark of files whose data lie ShiftedBase further on
constexpr std::size_t ShiftedBase = 4608;

// Offsets from the base.
constexpr std::size_t TitleOffset = 16944, TitleWidth = 64;
constexpr std::size_t SampleOffset = 17008, SampleWidth = 16;
constexpr std::size_t LoadTempOffset = 17622, TwoThetaOffset = 17774, NumberFieldWidth = 24;
constexpr std::size_t EnergyOffset = 17966, EnergyWidth = 64;
constexpr std::size_t CountsOffset = 25600;
constexpr int StoredCounts = 4097; // D(0) .. D(4096)
constexpr int16_t CnfChannels = 4096;
constexpr std::size_t CnfEnd = CountsOffset + 4 * StoredCounts;
constexpr std::size_t MaxCnfSize = ShiftedBase + CnfEnd;

std::string_view Field(std::string_view bytes, std::size_t offset, std::size_t width)
{
    return UpToNul(bytes.substr(offset, width));
}

// The numbers of a text field, each read as MeasuredNumber reads it; places the field lacks are 0. Every
// field read is one of the values the check after the read takes as not set when it is not finite.
std::vector<double> FieldNumbers(std::string_view text)
{
    std::vector<double> values(2, 0.0);
    store::SplitNumbers(text, values, MeasuredNumber);
    return values;
}

void ReadCnfBytes(std::string_view bytes, store::GrpSpectRec& spect, store::MeasHeader& header)
{
    const std::vector<double> energy = FieldNumbers(Field(bytes, EnergyOffset, EnergyWidth));
    const std::vector<double> loadTemp = FieldNumbers(Field(bytes, LoadTempOffset, NumberFieldWidth));
    const std::vector<double> twoTheta = FieldNumbers(Field(bytes, TwoThetaOffset, NumberFieldWidth));
    header.MsuName.assignBytes(Field(bytes, TitleOffset, TitleWidth));
    header.SampName.assignBytes(Field(bytes, SampleOffset, SampleWidth));
    header.EneCalA = energy[0];
    header.EneCalB = energy[1];
    header.EneCalC = 0;
    header.PressLoad = loadTemp[0];
    header.Temperature = loadTemp[1];
    header.TwoTheta = twoTheta[0];

    // D(0) is not used: channel j takes D(j), and channel 0 the value of channel 1.
    store::ByteReader in(bytes.substr(CountsOffset + 4));
    for (int j = 1; j < CnfChannels; ++j)
        spect.Count[j] = in.readInt32();
    spect.Count[0] = spect.Count[1];
    spect.ChCount = CnfChannels;
}

} // namespace

int16_t ReadGenieCnf(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header)
{
    if (!FileExists(FileName))
        return FileFailure("Fine NotFound");
    std::string bytes;
    if (!ReadFileBytes(FileName, MaxCnfSize, bytes) || bytes.size() <= BaseMarkOffset)
        return FileFailure("File Error");
    const auto mark = static_cast<unsigned char>(bytes[BaseMarkOffset]);
    const std::size_t base = mark == ShiftedBaseMark ? ShiftedBase : 0;
    if (bytes.size() < base + CnfEnd)
        return FileFailure("File Error");
    WorkSlot work;
    ReadCnfBytes(std::string_view(bytes).substr(base), work.spect(), work.header());
    work.commit(Spect, Header);
    store::LastFileType = 0;
    return FileDone;
}

} // namespace files
