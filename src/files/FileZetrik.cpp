#include "files/FileZetrik.h"

#include "files/FileIo.h"
#include "files/FormatCommon.h"
#include "platform/SafeWriter.h"
#include "store/Common.h"
#include "store/Store.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace files {
namespace {

using store::ByteReader;
using store::ByteWriter;
using store::GrpSpectRec;
using store::MeasHeader;
using store::PkBlock;

constexpr std::string_view LeadChars = "00";
constexpr std::size_t MaxXbmSize = XbmCountsOffset + 4 * store::MaxChannels;
constexpr std::size_t MaxXbaSize = MaxXbmSize + 2 + store::PkRecSize * store::MaxPeaks;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Saving over a temporary name or a numbered run replaces the file without a question.
bool AsksBeforeReplacing(const std::string& FileName)
{
    std::string drive, dir, name, ext;
    store::SplitPath(FileName, drive, dir, name, ext);
    if (name + "." + ext == "temp00.xbm")
        return false;
    return name.empty() || !IsDigit(name.back());
}

// The .xbm content into the given records, zeros beyond the channel count; false on a short file or a channel count outside 0..8192, which
// is refused before any count is read.
bool ReadXbmContent(ByteReader& in, GrpSpectRec& spect, MeasHeader& header)
{
    char lead[2];
    in.readBytes(lead, sizeof lead);
    store::readMeasHeader(in, header);
    const int16_t n = in.readInt16();
    if (!in.ok() || !store::isChannelCount(n))
        return false;
    for (int i = 0; i < n; ++i)
        spect.Count[i] = in.readInt32();
    // A slot that held a longer spectrum must not show its counts as part of this file.
    std::fill(spect.Count.begin() + n, spect.Count.end(), 0);
    spect.ChCount = n;
    return in.ok();
}

// The peak list of .xba; a count outside 0..100 is refused before any record is read.
bool ReadPeakList(ByteReader& in, PkBlock& peaks)
{
    const int16_t m = in.readInt16();
    if (!in.ok() || !store::isPeakCount(m))
        return false;
    for (int i = 0; i < m; ++i)
        store::readPkRec(in, peaks.PkRec[i]);
    peaks.PkCount = m;
    return in.ok();
}

bool WritePeakList(ByteWriter& out, const PkBlock& peaks)
{
    if (!store::isPeakCount(peaks.PkCount))
        return false;
    out.writeInt16(peaks.PkCount);
    for (int i = 0; i < peaks.PkCount; ++i)
        store::writePkRec(out, peaks.PkRec[i]);
    return true;
}

void MarkOwnFormat(MeasHeader& header)
{
    header.DataType = 1;
    store::LastFileType = 1;
}

int16_t WriteFileBytes(const std::string& FileName, const ByteWriter& out)
{
    if (!platform::writeBytesSafely(FileName, out.bytes()))
        return FileFailure(OpenErrorText);
    return FileDone;
}

} // namespace

int16_t XbmWriteBody(ByteWriter& File, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    if (!store::isChannelCount(Spect.ChCount))
        return FileFailure(OpenErrorText);
    File.writeBytes(LeadChars);
    store::writeMeasHeader(File, Header);
    File.writeInt16(Spect.ChCount);
    for (int i = 0; i < Spect.ChCount; ++i)
        File.writeInt32(Spect.Count[i]);
    return FileDone;
}

int16_t XbmFileSave(const std::string& FileName, const GrpSpectRec& Spect, const MeasHeader& Header)
{
    if (AsksBeforeReplacing(FileName) && !MayReplace(FileName, "File already exist. Replace?(xbm)"))
        return FileFailed;
    ByteWriter out;
    if (XbmWriteBody(out, Spect, Header) != FileDone)
        return FileFailed;
    return WriteFileBytes(FileName, out);
}

int16_t XbaFileSave(const std::string& FileName, const GrpSpectRec& Spect, const MeasHeader& Header,
                    const PkBlock& PkTbl)
{
    if (!MayReplace(FileName, "File alrady exist. Replace?"))
        return FileFailed;
    ByteWriter out;
    if (XbmWriteBody(out, Spect, Header) != FileDone)
        return FileFailed;
    if (Header.Flag0 == 1 && !WritePeakList(out, PkTbl))
        return FileFailure(OpenErrorText);
    return WriteFileBytes(FileName, out);
}

int16_t XbmReadBody(ByteReader& File, GrpSpectRec& Spect, MeasHeader& Header)
{
    WorkSlot work(Spect, Header);
    if (!ReadXbmContent(File, work.spect(), work.header()))
        return FileFailure(OpenErrorText);
    MarkOwnFormat(work.header());
    work.commit(Spect, Header);
    return FileDone;
}

int16_t XbmFileLoad(const std::string& FileName, GrpSpectRec& Spect, MeasHeader& Header)
{
    std::string bytes;
    if (!ReadFileBytes(FileName, MaxXbmSize, bytes))
        return FileFailure(OpenErrorText);
    ByteReader in(bytes);
    return XbmReadBody(in, Spect, Header);
}

int16_t XbaFileLoad(const std::string& FileName, GrpSpectRec& Spect, MeasHeader& Header, PkBlock& PkTbl)
{
    std::string bytes;
    if (!ReadFileBytes(FileName, MaxXbaSize, bytes))
        return FileFailure(OpenErrorText);
    ByteReader in(bytes);
    WorkSlot work(Spect, Header);
    auto peaks = std::make_unique<PkBlock>(PkTbl);
    if (!ReadXbmContent(in, work.spect(), work.header()))
        return FileFailure(OpenErrorText);
    if (work.header().Flag0 == 1 && !ReadPeakList(in, *peaks))
        return FileFailure(OpenErrorText);
    MarkOwnFormat(work.header());
    work.commit(Spect, Header);
    PkTbl = *peaks;
    return FileDone;
}

} // namespace files
