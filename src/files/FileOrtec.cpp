#include "files/FileOrtec.h"

#include "files/FileIo.h"
#include "files/FormatCommon.h"
#include "store/RecordCodec.h"
#include "store/Store.h"

#include <algorithm>
#include <limits>

namespace files {
namespace {

constexpr std::size_t ChCountOffset = 30;
constexpr std::size_t CountsOffset = 32;
constexpr std::size_t TrailerSkip = 4; // two Integers before the calibration
constexpr std::size_t TrailerSize = TrailerSkip + 8;
constexpr std::size_t MaxChnSize = CountsOffset + 4 * std::numeric_limits<int16_t>::max() + TrailerSize;

// The counts and calibration into the work records; false on a negative count or a short file.
bool ReadChnBytes(store::ByteReader& in, store::GrpSpectRec& spect, store::MeasHeader& header)
{
    char head[ChCountOffset];
    in.readBytes(head, sizeof head);
    const int16_t n = in.readInt16();
    if (!in.ok() || n < 0 || in.remaining() < 4 * static_cast<std::size_t>(n) + TrailerSize)
        return false;
    const int16_t kept = std::min<int16_t>(n, store::MaxChannels);
    for (int i = 0; i < n; ++i) {
        const int32_t count = in.readInt32();
        if (i < kept)
            spect.Count[i] = count;
    }
    spect.ChCount = kept;
    char skip[TrailerSkip];
    in.readBytes(skip, sizeof skip);
    header.EneCalA = in.readFloat();
    header.EneCalB = in.readFloat();
    header.EneCalC = 0;
    header.TwoTheta = store::DefCal.TwoTheta;
    return in.ok();
}

} // namespace

int16_t ReadChnFile(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header)
{
    std::string bytes;
    WorkSlot work;
    if (!ReadFileBytes(FileName, MaxChnSize, bytes))
        return FileFailure(OpenErrorText);
    store::ByteReader in(bytes);
    if (!ReadChnBytes(in, work.spect(), work.header()))
        return FileFailure(OpenErrorText);
    work.commit(Spect, Header);
    store::LastFileType = 0;
    return FileDone;
}

} // namespace files
