#include "FilesTestSupport.h"

#include "files/FileZetrik.h"
#include "support/SampleHeaders.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace filestest;
using namespace store;
using files::FileDone;
using files::FileFailed;

namespace {

// The sample run with a pressure, temperature and calibration that show the rounding of the exports' patterns.
const testsupport::SampleRun ExportRun{.calibration = {0.5, 0.01, 0.001}, .pressure = 12.34, .temperature = 25.05};

const std::string Msu40 = "run1.xbm" + std::string(32, ' ');
const std::string NameLine = "MgO" + std::string(17, ' ') + Msu40 + "24/03/15 12:34:56   ";
const std::vector<std::string> XtaTail = {NameLine, "12.3,25.1", "6.0,0,0,0,0,0", "0,0,0", "0,0,0", "0.500,0.01000"};

class ExportTest : public FilesTest {
protected:
    int16_t SaveXta(const std::string& name) { return files::XtaFileSave(pathOf(name), GrpSpect[0], GrpInfo[0]); }
    int16_t SaveCsv(const std::string& name) { return files::CsvFileSave(pathOf(name), GrpSpect[0], GrpInfo[0]); }
};

} // namespace

TEST_F(ExportTest, XtaHoldsEightCountsToALineThenTheHeaderLines)
{
    GrpInfo[0] = testsupport::SampleHeader(ExportRun);
    setCounts(GrpSpect[0], {1, 22, 333, 4444, 55555, 666666, 7777777, 88888888, -5});
    writeFile(pathOf("a.xta"), "old content that is longer than nothing");
    ASSERT_EQ(SaveXta("a.xta"), FileDone); // replaced without a question

    // Right-aligned in 7 columns; a count that fills them or more has one blank before it.
    std::vector<std::string> expected = {" 9 ",
                                         "      1     22    333   4444  55555 666666 7777777 88888888",
                                         "     -5"};
    expected.insert(expected.end(), XtaTail.begin(), XtaTail.end());
    EXPECT_EQ(readFile(pathOf("a.xta")), crlfText(expected));
}

// Another program splits a count line on blanks: wide counts never join their neighbours.
TEST_F(ExportTest, XtaCountsSplitOnBlanksIntoTheCounts)
{
    GrpInfo[0] = testsupport::SampleHeader(ExportRun);
    const std::vector<int32_t> counts = {12, 1234567, 12345678, -123456, -1234567, 999999, 0, 2147483647};
    setCounts(GrpSpect[0], counts);
    ASSERT_EQ(SaveXta("wide.xta"), FileDone);
    const std::string text = readFile(pathOf("wide.xta"));
    const std::size_t start = text.find("\r\n") + 2;
    const std::string countLine = text.substr(start, text.find("\r\n", start) - start);
    EXPECT_EQ(countLine, "     12 1234567 12345678 -123456 -1234567 999999      0 2147483647");
    std::istringstream line(countLine);
    std::vector<int32_t> split;
    for (int64_t value = 0; line >> value;)
        split.push_back(static_cast<int32_t>(value));
    EXPECT_EQ(split, counts);
}

TEST_F(ExportTest, XtaEdgeCases)
{
    struct Case {
        const char* what;
        std::string sampName; // stored bytes
        std::string opDate;
        std::string expectedName;
    };
    const Case cases[] = {
        {"a double-byte character is not split", std::string(19, 'a') + "\x83\xC6", "20240315",
         std::string(19, 'a') + " " + Msu40 + "24/03/15"},
        {"the name ends at a NUL", std::string("ab\0cd", 5), "20240315",
         "ab" + std::string(18, ' ') + Msu40 + "24/03/15"},
        {"a date that is no number leaves its columns blank", "MgO", "        ",
         "MgO" + std::string(17, ' ') + Msu40 + std::string(8, ' ')},
        {"the year is two digits of year mod 100", "MgO", "19991231", "MgO" + std::string(17, ' ') + Msu40 + "99/12/31"},
    };
    for (const Case& c : cases) {
        GrpInfo[0] = testsupport::SampleHeader(ExportRun);
        GrpInfo[0].SampName.assignBytes(c.sampName);
        GrpInfo[0].OpDate.assignBytes(c.opDate);
        setCounts(GrpSpect[0], {});
        ASSERT_EQ(SaveXta("b.xta"), FileDone);
        std::vector<std::string> expected = {" 0 ", "", c.expectedName + " 12:34:56   "};
        expected.insert(expected.end(), XtaTail.begin() + 1, XtaTail.end());
        EXPECT_EQ(readFile(pathOf("b.xta")), crlfText(expected)) << c.what;
    }

    // A header never cleared holds NUL bytes: no NUL reaches the file and the columns stay.
    GrpInfo[0] = MeasHeader{};
    ASSERT_EQ(SaveXta("c.xta"), FileDone);
    const std::string nameLine = std::string(68, ' ') + "   :  :     ";
    EXPECT_EQ(readFile(pathOf("c.xta")),
              crlfText({" 0 ", "", nameLine, "0.0,0.0", "0.0,0,0,0,0,0", "0,0,0", "0,0,0", "0.000,0.00000"}));
}

TEST_F(ExportTest, CsvHasLabelledHeaderRowsThenOneRowPerChannel)
{
    GrpInfo[0] = testsupport::SampleHeader(ExportRun);
    setCounts(GrpSpect[0], {10, -3});
    UseFileCal = 0; // the export uses the slot's own calibration whatever the display uses
    DefCal.EneCalB = 5;
    writeFile(pathOf("a.csv"), "old");
    ASSERT_EQ(SaveCsv("a.csv"), FileDone);
    const std::string expected = crlfText({"Press X,-1.250, ", "Press Y,0.000, ", "Press Z,0.000, ",
                                        "Press Load,300.000, ", "Pressure,12.340, ", "Temperature,25.050, ",
                                        "Live Time,299.50, ", "EGC(0),0.500000, ", "EGC(1),0.010000, ",
                                        "2\x83\xC6,6.00000, ", "", "", "2, , ", "Channel,Energy,Count",
                                        "1,0.511,10", "2,0.524,-3"});
    EXPECT_EQ(readFile(pathOf("a.csv")), expected); // 2θ in code page 932 is 32 83 C6
}

TEST_F(ExportTest, FailedExportsReportTheirMessage)
{
    setCounts(GrpSpect[0], {1});
    ScriptedDialogs dialogs;
    EXPECT_EQ(SaveXta("missing/a.xta"), FileFailed);
    EXPECT_EQ(SaveCsv("missing/a.csv"), FileFailed);
    writeFile(pathOf("keep.csv"), "old");
    GrpSpect[0].ChCount = MaxChannels + 1;
    EXPECT_EQ(SaveCsv("keep.csv"), FileFailed);
    EXPECT_EQ(readFile(pathOf("keep.csv")), "old");
    ASSERT_EQ(dialogs.boxes().size(), 3u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Open Error");
    EXPECT_EQ(dialogs.boxes()[1].text, "CSV File Write Error");
    EXPECT_EQ(dialogs.boxes()[2].text, "CSV File Write Error");
}
