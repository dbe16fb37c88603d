#include "ForeignFormatsTestSupport.h"

#include "files/FileGSA.h"

#include <gtest/gtest.h>

using namespace filestest;
using namespace foreigntest;
using namespace store;
using files::FileDone;

namespace {

MeasHeader GsaHeader()
{
    MeasHeader h = SampleHeader(HighPressureRun);
    h.MsuName.assign("a name longer than twenty characters.xbm");
    h.TwoTheta = 6.123456;
    h.EneCalC = -1e-7;
    return h;
}

std::vector<std::string> WriteGsa(const std::vector<int32_t>& counts, const MeasHeader& header = GsaHeader())
{
    GrpSpectRec spect;
    setCounts(spect, counts);
    static int written = 0;
    const std::string path = pathOf("out" + std::to_string(++written) + ".gsa");
    ScriptedDialogs dialogs;
    EXPECT_EQ(files::GsaFileSave(path, spect, header), FileDone);
    EXPECT_TRUE(dialogs.boxes().empty());
    return splitCrlf(readFile(path));
}

class FileGSA : public FilesTest {};

TEST_F(FileGSA, WritesTheRecordsOfTheFormatsLayout)
{
    const std::vector<std::string> expected = {
        // columns 1-27, 28-65, 66-80
        " File: a name longer than t"
        "Date: 2024-03-15 09:05:03             "
        "2theta = 6.1235",
        "BANK 1 13    2   EDS   1.50000E-02  3.00000E-02 -1.00000E-07  0.00000E+00 STD   ",
        "       1      -2   70000       0 9999999       5       6       7       8       9",
        "      10      11      12       0       0       0       0       0       0       0",
    };
    EXPECT_EQ(WriteGsa({1, -2, 70000, 0, 9999999, 5, 6, 7, 8, 9, 10, 11, 12}), expected);
}

TEST_F(FileGSA, KeepsItsColumnsForBlankNamesDatesAndTimes)
{
    MeasHeader header; // every text NUL, as a header that was never filled
    header.TwoTheta = 123.45678;
    const std::vector<std::string> lines = WriteGsa({}, header);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " File: " + std::string(20, ' ') + "Date:     -  -     :  :  " + std::string(13, ' ') +
                            "2theta = 123.45");
    EXPECT_EQ(lines[0].find("2theta"), 65u);
    EXPECT_EQ(lines[1].substr(0, 21), "BANK 1 0     0   EDS ");
}

TEST_F(FileGSA, WritesOneRecordForEveryTenCounts)
{
    const struct {
        int channels;
        std::size_t records;
        const char* bank;
    } cases[] = {{4096, 410, "BANK 1 4096  410 "}, {4000, 400, "BANK 1 4000  400 "}, {8192, 820, "BANK 1 8192  820 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        const std::vector<std::string> lines = WriteGsa(std::vector<int32_t>(c.channels, 3));
        ASSERT_EQ(lines.size(), 2 + c.records);
        EXPECT_EQ(lines[1].substr(0, 17), c.bank);
        for (const std::string& line : lines)
            EXPECT_EQ(line.size(), 80u);
    }
    const std::vector<std::string> lines = WriteGsa(std::vector<int32_t>(4096, 3));
    EXPECT_EQ(lines.back(), "       3       3       3       3       3       3       0       0       0       0");
}

TEST_F(FileGSA, ScalesLargeCountsSoThatEveryOneFitsItsField)
{
    const struct {
        const char* what;
        std::vector<int32_t> counts;
        const char* record;
    } cases[] = {
        {"below ten million, unscaled", {9999999, -9999999, 15, 9},
         " 9999999-9999999      15       9       0       0       0       0       0       0"},
        {"ten million divides every count by 10", {10000000, 15, 9, -15},
         " 1000000       1       0      -1       0       0       0       0       0       0"},
        {"minus ten million too", {-10000000, 15},
         "-1000000       1       0       0       0       0       0       0       0       0"},
        {"the largest counts by 100", {2147483647, 1234},
         "21474836      12       0       0       0       0       0       0       0       0"},
        {"the smallest by 1000", {-2147483647 - 1, 1234},
         "-2147483       1       0       0       0       0       0       0       0       0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = WriteGsa(c.counts);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2], c.record);
    }
}

} // namespace
