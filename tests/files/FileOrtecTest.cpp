#include "ForeignFormatsTestSupport.h"

#include "files/FileOrtec.h"

#include <gtest/gtest.h>

#include <bit>

using namespace filestest;
using namespace foreigntest;
using namespace store;
using files::FileDone;

namespace {

// A .chn file of n channels at the format's offsets: the count at 30, the counts from 32, then two
// unused Integers and the calibration offset and slope as Singles. Channel i holds count(i).
std::string ChnFile(int n, float offset, float slope, int32_t (*count)(int) = [](int i) { return 100 + i; })
{
    const std::size_t trailer = 32 + 4 * static_cast<std::size_t>(n);
    Bytes b(trailer + 12);
    b.raw(0, "header bytes that are not read");
    b.i16(30, static_cast<int16_t>(n));
    for (int i = 0; i < n; ++i)
        b.i32(32 + 4 * i, count(i));
    b.i16(trailer, 777);
    b.i16(trailer + 2, -777);
    b.put(trailer + 4, std::bit_cast<uint32_t>(offset), 4);
    b.put(trailer + 8, std::bit_cast<uint32_t>(slope), 4);
    return b.data;
}

class FileOrtec : public ForeignFormatTest {};

TEST_F(FileOrtec, ReadsCountsAndCalibrationOnAClearedHeader)
{
    fillSlot(Slot);
    GrpInfo[Slot].ProcFlags = ProcSmooth;
    GrpInfo[Slot].Flag0 = 1;
    DefCal.TwoTheta = 5.5;
    const ReadOutcome outcome = readBytes(files::ReadChnFile, ChnFile(5, 0.125f, 0.0300000012f));
    ASSERT_EQ(outcome.result, FileDone);
    EXPECT_TRUE(outcome.messages.empty());

    const GrpSpectRec& s = GrpSpect[Slot];
    EXPECT_EQ(s.ChCount, 5);
    EXPECT_EQ(std::vector<int32_t>(s.Count.begin(), s.Count.begin() + 6),
              (std::vector<int32_t>{100, 101, 102, 103, 104, 0}));
    const MeasHeader& h = GrpInfo[Slot];
    EXPECT_EQ(h.EneCalA, 0.125);
    EXPECT_EQ(h.EneCalB, static_cast<double>(0.0300000012f)); // the Single widened
    EXPECT_EQ(h.EneCalC, 0);
    EXPECT_EQ(h.TwoTheta, 5.5); // the file has none
    // Nothing of the slot's previous graph: no name, no kind, no flags.
    EXPECT_EQ(h.MsuName.raw(), std::string(64, ' '));
    EXPECT_EQ(h.DataType, 0);
    EXPECT_EQ(LastFileType, 0);
    EXPECT_EQ(h.ProcFlags, 0);
    EXPECT_EQ(h.Flag0, 0);
}

TEST_F(FileOrtec, KeepsTheFirst8192ChannelsOfALargerFileAndItsTrailer)
{
    ASSERT_EQ(readBytes(files::ReadChnFile, ChnFile(16384, 1.5f, 0.25f)).result, FileDone);
    EXPECT_EQ(GrpSpect[Slot].ChCount, 8192);
    EXPECT_EQ(GrpSpect[Slot].Count[8191], 100 + 8191);
    EXPECT_EQ(GrpInfo[Slot].EneCalA, 1.5);
    EXPECT_EQ(GrpInfo[Slot].EneCalB, 0.25);
}

TEST_F(FileOrtec, ReadsAnEmptySpectrum)
{
    ASSERT_EQ(readBytes(files::ReadChnFile, ChnFile(0, 1, 2)).result, FileDone);
    EXPECT_EQ(GrpSpect[Slot].ChCount, 0);
    EXPECT_EQ(GrpInfo[Slot].EneCalB, 2);
}

TEST_F(FileOrtec, RefusesNegativeCountsAndShortFiles)
{
    std::string negative = ChnFile(4, 0, 1);
    negative[30] = '\xff';
    negative[31] = '\xff';
    const std::string whole = ChnFile(4, 0, 1);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a negative channel count", negative},
        {"a file ending in the trailer", whole.substr(0, whole.size() - 1)},
        {"a count larger than the file", ChnFile(4, 0, 1).replace(30, 2, "\x00\x7f", 2)},
        {"a file ending before the count", whole.substr(0, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(files::ReadChnFile, c.bytes, "Open Error");
    }
    EXPECT_EQ(readPath(files::ReadChnFile, pathOf("missing.chn")).messages, std::vector<std::string>{"Open Error"});
}

TEST_F(FileOrtec, SurvivesEveryTruncationAndJunk)
{
    sweepPrefixes(files::ReadChnFile, ChnFile(6, 0.5f, 0.01f));
    readJunk(files::ReadChnFile, 21);
}

} // namespace
