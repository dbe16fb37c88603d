#include "ForeignFormatsTestSupport.h"

#include "files/FileDAC.h"

#include <gtest/gtest.h>

using namespace filestest;
using namespace foreigntest;
using namespace store;
using files::FileDone;

namespace {

// n lines of 2θ and count: 2θ = 10 + 0.5·i, count = 100 + i, ended by `end` (the last line too unless
// lastEnded is false).
std::string RawFile(int n, std::string_view end = "\r\n", bool lastEnded = true)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += std::to_string(10 + 0.5 * i) + "," + std::to_string(100 + i);
        if (i + 1 < n || lastEnded)
            text += end;
    }
    return text;
}

class FileDAC : public ForeignFormatTest {};

TEST_F(FileDAC, ReadsCountsAndTheTwoThetaAxisOnANewHeader)
{
    fillSlot(Slot);
    GrpInfo[Slot].ProcFlags = ProcBackRemv;
    const ReadOutcome outcome = readBytes(files::DacFileLoad, "10.25,5\r\n10.75, 7 \r\n11.25,9\r\n");
    ASSERT_EQ(outcome.result, FileDone);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(DacTthOffset, 10.25);
    EXPECT_EQ(DacTthSlope, 0.5);
    const GrpSpectRec& s = GrpSpect[Slot];
    EXPECT_EQ(s.ChCount, 4096); // at least 4096 channels
    EXPECT_EQ(std::vector<int32_t>(s.Count.begin(), s.Count.begin() + 4), (std::vector<int32_t>{5, 7, 9, 0}));
    EXPECT_EQ(s.Count[4095], 0);
    const MeasHeader& h = GrpInfo[Slot];
    EXPECT_EQ(h.DataType, 5);
    EXPECT_EQ(LastFileType, 5);
    EXPECT_EQ(h.MsuName.raw(), std::string(64, ' '));
    EXPECT_EQ(h.EneCalB, 0);
    EXPECT_EQ(h.ProcFlags, 0);
}

TEST_F(FileDAC, CountsEveryDataLineWhateverItsLineEnd)
{
    const struct {
        const char* what;
        std::string bytes;
        int16_t channels;
        int lastIndex;
    } cases[] = {
        {"CR LF", RawFile(5000), 5000, 4999},
        {"LF", RawFile(5000, "\n"), 5000, 4999},
        {"CR", RawFile(5000, "\r"), 5000, 4999},
        {"a last line without a line end", RawFile(5000, "\n", false), 5000, 4999},
        {"two lines", RawFile(2), 4096, 1},
        {"more lines than channels", RawFile(9000), 8192, 8191},
        {"a stop at the first line without a comma", RawFile(4500) + "end\r\n" + RawFile(10), 4500, 4499},
        {"a stop at a line starting with its comma", RawFile(4500) + ",5\r\n", 4500, 4499},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetStore();
        ASSERT_EQ(readBytes(files::DacFileLoad, c.bytes).result, FileDone);
        EXPECT_EQ(GrpSpect[Slot].ChCount, c.channels);
        EXPECT_EQ(GrpSpect[Slot].Count[c.lastIndex], 100 + c.lastIndex);
        if (c.lastIndex + 1 < MaxChannels) {
            EXPECT_EQ(GrpSpect[Slot].Count[c.lastIndex + 1], 0);
        }
        EXPECT_EQ(DacTthOffset, 10);
        EXPECT_EQ(DacTthSlope, 0.5);
    }
}

TEST_F(FileDAC, ACountThatIsNoNumberIsZeroAndTheChannelsStayAligned)
{
    ASSERT_EQ(readBytes(files::DacFileLoad, "10,1\n10.5,2\n11,x\n11.5,4\n12,99999999999\n12.5,6\n").result, FileDone);
    EXPECT_EQ(std::vector<int32_t>(GrpSpect[Slot].Count.begin(), GrpSpect[Slot].Count.begin() + 6),
              (std::vector<int32_t>{1, 2, 0, 4, 0, 6}));
}

TEST_F(FileDAC, RefusesAFileWithoutTheTwoThetaOfItsFirstTwoLines)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a title line", "2theta,count\r\n" + RawFile(10)},
        {"one line", RawFile(1)},
        {"a second line without comma", "10,1\r\n10.5\r\n"},
        {"a second line starting with its comma", "10,1\r\n,2\r\n"},
        {"a second 2θ that is no number", "10,1\r\nabc,2\r\n"},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DacTthOffset = 1.5;
        DacTthSlope = 0.25;
        expectFailure(files::DacFileLoad, c.bytes, "Open Error");
        EXPECT_EQ(DacTthOffset, 1.5);
        EXPECT_EQ(DacTthSlope, 0.25);
    }
    EXPECT_EQ(readPath(files::DacFileLoad, pathOf("missing.raw")).messages, std::vector<std::string>{"Open Error"});
}

TEST_F(FileDAC, SurvivesEveryTruncationAndJunk)
{
    sweepPrefixes(files::DacFileLoad, RawFile(40));
    readJunk(files::DacFileLoad, 51);
}

} // namespace
