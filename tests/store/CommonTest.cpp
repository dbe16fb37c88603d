#include "store/Common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace store {
namespace {

struct PathParts {
    std::string drive, dir, name, ext;
    bool operator==(const PathParts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PathParts& p)
{
    return os << "(" << p.drive << " | " << p.dir << " | " << p.name << " | " << p.ext << ")";
}

PathParts FullPathParts(const std::string& path, PathParts parts = {"old drive", "old dir", "old name", "old ext"})
{
    SplitFullPath(path, parts.drive, parts.dir, parts.name, parts.ext);
    return parts;
}

PathParts PathPartsOf(const std::string& path)
{
    PathParts parts{"x", "x", "x", "x"};
    SplitPath(path, parts.drive, parts.dir, parts.name, parts.ext);
    return parts;
}

TEST(Common, SplitFullPath)
{
    const struct {
        const char* path;
        PathParts parts;
    } cases[] = {
        {R"(C:\data\run1.xbm)", {"C:", R"(\data\)", "run1", "xbm"}},
        {R"(\\srv\share\a.b.xbm)", {R"(\\srv)", R"(\share\)", "a.b", "xbm"}},
        {R"(C:\data\readme)", {"C:", R"(\data\)", "readme", ""}},
        {R"(C:\a.b.xbm)", {"C:", R"(\)", "a.b", "xbm"}},
        {"C:run.xbm", {"C:", "", "run", "xbm"}},
        {"/home/u/data/run1.xbm", {"", "/home/u/data/", "run1", "xbm"}},
        {"/run1.xbm", {"", "/", "run1", "xbm"}},
        {"//srv/share/a.xbm", {"//srv", "/share/", "a", "xbm"}},
        {R"(\\srv)", {R"(\\srv)", "", "", ""}},
        {"/home/u.v/run", {"", "/home/u.v/", "run", ""}},
        // A bare name splits at its first "." and leaves Drive and Dir alone.
        {"a.b.xbm", {"old drive", "old dir", "a", "b.xbm"}},
        {"readme", {"old drive", "old dir", "readme", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FullPathParts(c.path), c.parts);
    }
}

TEST(Common, SplitPath)
{
    const struct {
        const char* path;
        PathParts parts;
    } cases[] = {
        {R"(C:\data\run1.xbm)", {"C:", R"(\data\)", "run1", "xbm"}},
        {"run1.xbm", {"", "", "run1", "xbm"}},
        {R"(C:\work\*.*)", {"C:", R"(\work\)", "*", "*"}},
        {R"(C:\data\)", {"C:", R"(\data\)", "", ""}},
        {R"(C:\)", {"C:", R"(\)", "", ""}},
        {".xbm", {"", "", ".xbm", ""}},
        {R"(C:\.xbm)", {"C:", R"(\)", ".xbm", ""}},
        {"/home/u/.hidden", {"", "/home/u/", ".hidden", ""}},
        {"/home/u/.a.xbm", {"", "/home/u/", ".a", "xbm"}},
        {"", {"", "", "", ""}},
        // The extension is looked for only after the last separator.
        {R"(C:\a.b\run)", {"C:", R"(\a.b\)", "run", ""}},
        {"/home/u.v/run", {"", "/home/u.v/", "run", ""}},
        {"/home/u/run1.tar.xbm", {"", "/home/u/", "run1.tar", "xbm"}},
        {R"(C:\data/sub\run1.xbm)", {"C:", R"(\data/sub\)", "run1", "xbm"}},
        // A ":" inside a folder name is no drive.
        {"/home/a:b/run1.xbm", {"", "/home/a:b/", "run1", "xbm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathPartsOf(c.path), c.parts);
    }
}

TEST(Common, SplitNumbers)
{
    const struct {
        std::string line;
        std::vector<double> values;
    } cases[] = {
        {"  12  34", {0, 12, 34}},
        {"12,34", {12, 34}},
        {"12, 34", {12, 34}},
        {"12,,34", {12, 0, 34}},
        {"12,", {12, 0}},
        {"12   ", {12}},
        {"", {0}},
        {"1.5e3,-2,abc,.5", {1500, -2, 0, 0.5}},
        {"   1.5,25.0", {0, 1.5, 25}},
        {"  2.00000,0,  1.000, -3.5", {0, 2, 0, 1, -3.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<double> values;
        EXPECT_EQ(SplitNumbers(c.line, values), static_cast<int16_t>(c.values.size()));
        EXPECT_EQ(values, c.values);
    }
}

TEST(Common, SplitNumbersReadsTheWholeLineAndKeepsLaterPlaces)
{
    // A number past character 99 and more than eleven numbers are read in full.
    std::string line(97, ' ');
    line += "123456";
    for (int i = 0; i < 12; ++i)
        line += "," + std::to_string(i);
    std::vector<double> values;
    ASSERT_EQ(SplitNumbers(line, values), 14);
    EXPECT_EQ(values[1], 123456);
    EXPECT_EQ(values[13], 11);

    // A shorter line leaves the places after its numbers as the line before left them.
    std::vector<double> shared{9, 9, 9, 9};
    EXPECT_EQ(SplitNumbers("1,2", shared), 2);
    EXPECT_EQ(shared, (std::vector<double>{1, 2, 9, 9}));
}

TEST(Common, SplitFieldsReturnsEveryField)
{
    std::vector<std::string> fields{"stale"};
    EXPECT_EQ(SplitFields("", fields), 1);
    EXPECT_EQ(fields, std::vector<std::string>{""});
    EXPECT_EQ(SplitFields(" a, b;;c ,", fields), 5);
    EXPECT_EQ(fields, (std::vector<std::string>{" a", " b", "", "c ", ""}));
    EXPECT_EQ(SplitFields(std::string(30, ','), fields), 31);
    EXPECT_EQ(fields.size(), 31u);
}

TEST(Common, FormatAlignPutsThePointInTheFormatsColumn)
{
    const struct {
        double value;
        const char* fmt;
        const char* text;
    } cases[] = {
        {12, "######0", "     12"},
        {3.14159, "####0.000", "    3.142"},
        {12345.6, "##0.0", "12345.6"},
        {-3.14159, "####0.000", "   -3.142"},
        {0, "######0", "      0"},
        {1.5, "##0.0K", "  1.5K"},
        {2.5, "0.00000E+00", "2.50000E+00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatAlign(c.value, c.fmt), c.text);
    }
}

TEST(Common, DateAndTimeForms)
{
    const struct {
        const char* in;
        const char* out;
    } ymd8[] = {{"04/01/05", "20040105"}, {"29/12/31", "20291231"}, {"30/01/01", "20300101"},
                {"69/12/31", "20691231"}, {"70/01/01", "19700101"}, {"99/12/31", "19991231"},
                {"x4/01/05", ""},         {"-1/01/01", ""},         {"4/01/05", ""},
                {"04/01", "200401"},      {"", ""},
                {" 4/01/05", "20040105"}, {"+4/01/05", "20040105"}, {" 0/01/05", "20000105"},
                {".5/01/05", ""},         {"  /01/05", ""}};
    for (const auto& c : ymd8) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ConvDateYmd8(c.in), c.out);
    }
    const struct {
        const char* in;
        const char* out;
    } slash[] = {{"20040105", "04/01/05"}, {"19991231", "99/12/31"}, {"21000101", "00/01/01"},
                 {"18990101", "99/01/01"}, {"00050101", "05/01/01"}, {"        ", ""},
                 {"2004", "04//"},         {"200x0105", ""}};
    for (const auto& c : slash) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ConvDateSlash(c.in), c.out);
    }
    EXPECT_EQ(ConvStripSep("12:34:56"), "123456");
    EXPECT_EQ(ConvStripSep("04/01/05"), "040105");
    EXPECT_EQ(ConvStripSep("12:34"), "1234");
    EXPECT_EQ(ConvTimeColon("123456"), "12:34:56");
    EXPECT_EQ(ConvTimeColon("1234"), "12:34:");
    EXPECT_EQ(ConvTimeColon(""), "::");
}

} // namespace
} // namespace store
