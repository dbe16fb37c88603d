#include "files/FileDAC.h"

#include "files/FileIo.h"
#include "files/FormatCommon.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace files {
namespace {

constexpr int MinChannels = 4096;

struct DataLine {
    std::string_view twoTheta;
    std::string_view count;
};

// A data line has its first comma after at least one character.
std::optional<DataLine> SplitDataLine(std::string_view line)
{
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma == 0)
        return std::nullopt;
    return DataLine{line.substr(0, comma), line.substr(comma + 1)};
}

struct Axis {
    double offset = 0;
    double slope = 0;
};

// The counts into spect and the 2θ axis of the first two lines; false when either of them has no 2θ.
bool ReadDacLines(const std::vector<std::string_view>& lines, store::GrpSpectRec& spect, Axis& axis)
{
    double twoTheta[2] = {};
    int n = 0;
    for (; n < static_cast<int>(std::min<std::size_t>(lines.size(), store::MaxChannels)); ++n) {
        const std::optional<DataLine> line = SplitDataLine(lines[n]);
        if (!line)
            break;
        if (n < 2) {
            const std::optional<double> value = store::ParseNumber(line->twoTheta);
            if (!value)
                return false;
            twoTheta[n] = *value;
        }
        spect.Count[n] = ParseLong(line->count).value_or(0);
    }
    if (n < 2)
        return false;
    axis = {twoTheta[0], twoTheta[1] - twoTheta[0]};
    spect.ChCount = static_cast<int16_t>(std::max(n, MinChannels));
    return true;
}

} // namespace

int16_t DacFileLoad(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header)
{
    Axis axis;
    const auto read = [&axis](const std::vector<std::string_view>& lines, store::GrpSpectRec& spect,
                              store::MeasHeader&) { return ReadDacLines(lines, spect, axis); };
    if (LoadTextFile(FileName, store::DataTypeAngleDispersive, read, Spect, Header) != FileDone)
        return FileFailed;
    store::DacTthOffset = axis.offset;
    store::DacTthSlope = axis.slope;
    return FileDone;
}

} // namespace files
