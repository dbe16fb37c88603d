#include "LatticeTestData.h"

#include "lattice/CrystalTable.h"
#include "lattice/MarkerPressure.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace lattice;

namespace {

// Ten free header lines, commas, quotes and numbers included.
const std::string Header = "Crystal table, \"test\" copy\r\n"
                           "3\r\n"
                           "1,1,1\r\n"
                           "\r\n"
                           "0,0,0\r\n"
                           "\"unclosed\r\n"
                           "header 7\r\n"
                           "header 8\r\n"
                           "header 9\r\n"
                           "header 10\r\n";

class CrystalTable : public testing::Test {
protected:
    void SetUp() override { latticetest::resetLatticeState(); }

    // Writes crystal.dat (bytes as given) into the program folder and reads it.
    bool read(const std::string& body, bool withHeader = true)
    {
        write(platform::programFile(CrystalFileName), (withHeader ? Header : "") + body);
        messages.clear();
        CrystalFileRead([this](const std::string& m) { messages.push_back(m); });
        return messages.empty();
    }

    static void write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::vector<std::string> messages;
};

TEST_F(CrystalTable, ReadsNamesTypesConstantsAndReflections)
{
    ASSERT_TRUE(read("4\r\n"
                     "\"NACL, rock salt\",0,5.6402,5.6402,5.6402,90,90,90\r\n"
                     "1,1,1\r\n"
                     "2 0 0\r\n"              // blanks separate numbers too
                     "  -1 , 1 ,\t3\r\n"      // blanks around commas, a negative index
                     "0,0,1\r\n"              // only 0 0 0 ends the list
                     "0,0,0\r\n"
                     "hBN boron nitride, 2, 2.504, 2.504,\r\n" // a crystal over several lines
                     "6.6562, 90, 90, 120\r\n"
                     "0,0,2\r\n"
                     "\r\n"                    // a blank line between fields
                     "1,0,0\r\n"
                     "0,0,0\r\n"
                     "\"empty\",1,3,3,4,90,90,90\r\n"
                     "0,0,0\r\n"
                     "\"mono\",4,5,6,7,90,105.5,90,1,0,-1,0,0,0\r\n"
                     "text after the last crystal is not read\r\n"));
    ASSERT_EQ(CrystalCount, 4);

    const CrystalRec& salt = CrystalTbl[0];
    EXPECT_EQ(salt.Name, "NACL, rock salt");
    EXPECT_EQ(salt.LatticeType, LatticeCubic);
    EXPECT_EQ(salt.A, 5.6402);
    EXPECT_EQ(salt.Gamma, 90);
    ASSERT_EQ(salt.NRefl, 4);
    EXPECT_EQ(salt.H[1], 2);
    EXPECT_EQ(salt.K[1], 0);
    EXPECT_EQ(salt.H[2], -1);
    EXPECT_EQ(salt.L[2], 3);
    EXPECT_EQ(salt.L[3], 1);

    const CrystalRec& hbn = CrystalTbl[1];
    EXPECT_EQ(hbn.Name, "hBN boron nitride");
    EXPECT_EQ(hbn.LatticeType, LatticeHexagonal);
    EXPECT_EQ(hbn.C, 6.6562);
    EXPECT_EQ(hbn.Gamma, 120);
    EXPECT_EQ(hbn.NRefl, 2);

    EXPECT_EQ(CrystalTbl[2].NRefl, 0);
    EXPECT_EQ(CrystalTbl[3].Beta, 105.5);
    EXPECT_EQ(CrystalTbl[3].H[0], 1);
    EXPECT_EQ(CrystalTbl[3].L[0], -1);
    EXPECT_TRUE(CrystalTbl[4].Name.empty());
}

TEST_F(CrystalTable, CountZeroAndLineEndsOfEveryKind)
{
    EXPECT_TRUE(read("0\r\n"));
    EXPECT_EQ(CrystalCount, 0);

    const std::string lf = "h1\nh2\nh3\nh4\nh5\nh6\nh7\nh8\nh9\nh10\n1\nAu,0,4.0786,4.0786,4.0786,90,90,90\n1,1,1\n0,0,0";
    EXPECT_TRUE(read(lf, false));
    EXPECT_EQ(CrystalCount, 1);
    EXPECT_EQ(CrystalTbl[0].Name, "Au");
    EXPECT_EQ(CrystalTbl[0].NRefl, 1);
}

TEST_F(CrystalTable, NameInCodePage932)
{
    // "白金" (platinum) in CP932.
    ASSERT_TRUE(read("1\r\n\"Pt \x94\x92\x8b\xe0\",0,3.9231,3.9231,3.9231,90,90,90\r\n0,0,0\r\n"));
    EXPECT_EQ(CrystalTbl[0].Name, "Pt 白金");
    EXPECT_EQ(MarkerScaleOf(CrystalTbl[0].Name), MarkerScale::Pt);
}

// count crystals "c0", "c1"...; crystal longOne has the reflections (1 0 0) .. (reflections 0 0), the others (1 0 0).
std::string manyCrystals(int count, int longOne, int reflections)
{
    std::string body = std::to_string(count) + "\r\n";
    for (int i = 0; i < count; ++i) {
        body += "\"c" + std::to_string(i) + "\",0,4,4,4,90,90,90\r\n";
        for (int j = 1; j <= (i == longOne ? reflections : 1); ++j)
            body += std::to_string(j) + ",0,0\r\n";
        body += "0,0,0\r\n";
    }
    return body;
}

TEST_F(CrystalTable, FullTableAndFullReflectionListsAreReadWhole)
{
    ASSERT_TRUE(read(manyCrystals(31, 30, 101)));
    EXPECT_EQ(CrystalCount, 31);
    EXPECT_EQ(CrystalTbl[30].Name, "c30");
    EXPECT_EQ(CrystalTbl[30].NRefl, 101);
    EXPECT_EQ(CrystalTbl[30].H[100], 101);
}

TEST_F(CrystalTable, LimitsAreKeptWithOneMessage)
{
    EXPECT_FALSE(read(manyCrystals(32, 1, 103)));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("line 11"), std::string::npos) << messages[0]; // the count line
    EXPECT_NE(messages[0].find(CrystalFileName), std::string::npos);
    EXPECT_EQ(CrystalCount, 31);
    EXPECT_EQ(CrystalTbl[1].NRefl, 101);
    EXPECT_EQ(CrystalTbl[1].H[100], 101);
    EXPECT_EQ(CrystalTbl[2].Name, "c2"); // the extra reflections were passed over to the terminator
    EXPECT_EQ(CrystalTbl[30].Name, "c30");
}

TEST_F(CrystalTable, MissingFileNamesTheFileAndLeavesAnEmptyTable)
{
    ASSERT_TRUE(read("1\r\nAu,0,4.0786,4.0786,4.0786,90,90,90\r\n1,1,1\r\n0,0,0\r\n"));
    std::remove(platform::programFile(CrystalFileName).c_str());
    messages.clear();
    CrystalFileRead([this](const std::string& m) { messages.push_back(m); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(platform::programFile(CrystalFileName)), std::string::npos) << messages[0];
    EXPECT_EQ(CrystalCount, 0);
    EXPECT_TRUE(CrystalTbl[0].Name.empty());
}

struct Broken {
    const char* what;
    std::string body;
    int line;     // named in the message
    int complete; // crystals kept
};

TEST_F(CrystalTable, BrokenFilesKeepTheCompleteCrystalsAndNameTheLine)
{
    const std::string first = "\"Au\",0,4.0786,4.0786,4.0786,90,90,90\r\n1,1,1\r\n0,0,0\r\n"; // lines 12-14
    const Broken cases[] = {
        {"count not a number", "three\r\n", 11, 0},
        {"count after a blank line", "\r\nthree\r\n", 12, 0},
        {"count not whole", "2.5\r\n", 11, 0},
        {"count negative", "-1\r\n", 11, 0},
        {"constant not a number", "2\r\n" + first + "\"Pt\",0,3.9x,3.9,3.9,90,90,90\r\n", 15, 1},
        {"last field of its line", "2\r\n" + first + "\"Pt\",0,3.9,3.9,3.9,90,90,9o\r\n1,1,1\r\n", 15, 1},
        {"index not whole after a blank line", "2\r\n" + first + "\"Pt\",0,3.9,3.9,3.9,90,90,90\r\n\r\n1.5,1,1\r\n", 17, 1},
        {"type not whole", "2\r\n" + first + "\"Pt\",0.5,3.9,3.9,3.9,90,90,90\r\n", 15, 1},
        {"empty index", "2\r\n" + first + "\"Pt\",0,3.9,3.9,3.9,90,90,90\r\n1,,1\r\n", 16, 1},
        {"ends before the terminator", "2\r\n" + first + "\"Pt\",0,3.9,3.9,3.9,90,90,90\r\n1,1,1\r\n", 16, 1},
        {"ends before the count", "", 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        latticetest::resetLatticeState();
        CrystalTbl[5].Name = "left from an earlier read";
        EXPECT_FALSE(read(c.body));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("line " + std::to_string(c.line)), std::string::npos) << messages[0];
        EXPECT_EQ(CrystalCount, c.complete);
        if (c.complete > 0) {
            EXPECT_EQ(CrystalTbl[0].Name, "Au");
        }
        EXPECT_TRUE(CrystalTbl[c.complete].Name.empty()); // the crystal cut short is not kept
        EXPECT_TRUE(CrystalTbl[5].Name.empty());         // the table was emptied first
    }
}

bool sameCrystal(const CrystalRec& x, const CrystalRec& y)
{
    return x.Name == y.Name && x.LatticeType == y.LatticeType && x.A == y.A && x.B == y.B && x.C == y.C &&
           x.Alpha == y.Alpha && x.Beta == y.Beta && x.Gamma == y.Gamma && x.NRefl == y.NRefl && x.H == y.H &&
           x.K == y.K && x.L == y.L;
}

// Every prefix of a valid file: a whole read or one message, and the crystals kept are those of the whole file.
TEST_F(CrystalTable, EveryTruncationKeepsOnlyCompleteCrystals)
{
    const std::string whole = Header + "2\r\n\"Au, gold\",0,4.0786,4.0786,4.0786,90,90,90\r\n1,1,1\r\n0,0,0\r\n"
                                       "\"Pt\",0,3.9231,3.9231,3.9231,90,90,90\r\n1,1,1\r\n2,0,0\r\n0,0,0\r\n";
    ASSERT_TRUE(read(whole, false));
    const auto full = CrystalTbl;
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        latticetest::resetLatticeState();
        const bool clean = read(whole.substr(0, n), false);
        ASSERT_LE(messages.size(), 1u);
        ASSERT_LE(CrystalCount, 2);
        EXPECT_EQ(clean, CrystalCount == 2);
        for (int i = 0; i < CrystalCount; ++i)
            EXPECT_TRUE(sameCrystal(CrystalTbl[i], full[i])) << i;
        EXPECT_TRUE(CrystalTbl[CrystalCount].Name.empty());
    }
}

TEST_F(CrystalTable, ShippedTableHoldsTheMarkers)
{
    const std::string shipped = QCoreApplication::applicationDirPath().toStdString() + "/data/" + CrystalFileName;
    std::vector<std::string> msgs;
    ASSERT_TRUE(CrystalFileReadFrom(shipped, [&](const std::string& m) { msgs.push_back(m); }));
    EXPECT_TRUE(msgs.empty());
    ASSERT_GE(CrystalCount, 6);
    // Pressure Marker mode offers list entries 1 to 5.
    const std::pair<MarkerScale, int16_t> markers[] = {{MarkerScale::NaCl, LatticeCubic},
                                                       {MarkerScale::Au, LatticeCubic},
                                                       {MarkerScale::Pt, LatticeCubic},
                                                       {MarkerScale::MgO, LatticeCubic},
                                                       {MarkerScale::Hbn, LatticeHexagonal}};
    for (int i = 1; i <= 5; ++i) {
        const CrystalRec& c = CrystalTbl[i];
        EXPECT_EQ(MarkerScaleOf(c.Name), markers[i - 1].first) << c.Name;
        EXPECT_EQ(c.LatticeType, markers[i - 1].second) << c.Name;
        EXPECT_GT(c.NRefl, 5) << c.Name;
    }
    EXPECT_NEAR(CrystalTbl[3].A, 3.9231, 1e-9); // the Pt_H scale's a0
    EXPECT_NEAR(CrystalTbl[5].C, 6.6562, 1e-9); // the hBN scale's c0 at 300 K
}

} // namespace
