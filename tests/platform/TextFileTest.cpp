#include "platform/TextFile.h"

#include "platform/SafeWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::readTextFile;
using platform::writeTextFile;
using Lines = std::vector<std::string>;

namespace {

class TextFileTest : public testing::Test {
protected:
    std::string path(const char* name = "text.txt") const { return dir_.filePath(name).toStdString(); }
    Lines readBack(const std::string& bytes)
    {
        EXPECT_TRUE(platform::writeBytesSafely(path(), bytes));
        const auto read = readTextFile(path());
        EXPECT_TRUE(read.status.ok) << read.status.error;
        return read.lines;
    }

    QTemporaryDir dir_;
};

TEST_F(TextFileTest, EveryKindOfLineEndEndsALine)
{
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"cr", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"noFinalLineEnd", "a\r\nb", {"a", "b"}},
        {"emptyLines", "\r\n\r\na\n\nb\r\r", {"", "", "a", "", "b", ""}},
        {"crThenCrlf", "a\r\r\nb", {"a", "", "b"}},
        {"onlyALineEnd", "\r\n", {""}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readBack(c.bytes), c.lines);
    }
}

TEST_F(TextFileTest, LinesAreDecodedFromCp932AndBadBytesAreKept)
{
    EXPECT_EQ(readBack("\x93\xFA\x96\x7B\r\n\x81\xF0\x80x\r\n"),
              (Lines{"\xE6\x97\xA5\xE6\x9C\xAC", "\xE2\x84\xAB\xEF\xBF\xBDx"}));
}

TEST_F(TextFileTest, LinesAcrossTheReadersChunksStayWhole)
{
    const size_t chunk = 64 * 1024;
    const std::string full(chunk - 1, 'a'); // its line end starts on the chunk's last byte
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"crlfAcrossTheBoundary", full + "\r\nb", {full, "b"}},
        {"loneCrAtTheBoundary", full + "\rb", {full, "b"}},
        {"crAtTheBoundaryThenCrlf", full + "\r\r\nb", {full, "", "b"}},
        {"crAtTheBoundaryEndsTheFile", full + "\r", {full}},
        {"doubleByteCharacterAcrossTheBoundary", full + "\x93\xFA\n", {full + "\xE6\x97\xA5"}},
        {"lineOfSeveralChunks", std::string(3 * chunk + 5, 'z') + "\r\nb", {std::string(3 * chunk + 5, 'z'), "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readBack(c.bytes), c.lines);
    }
}

TEST_F(TextFileTest, WritesCp932WithCrLfAndReadsItBack)
{
    const Lines lines = {"2\xCE\xB8 = 5.0", "", "\xE2\x84\x83", "\xEF\xBC\xAB"};
    ASSERT_TRUE(writeTextFile(path(), lines));
    QFile written(QString::fromStdString(path()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), "2\x83\xC6 = 5.0\r\n\r\n\x81\x8E\r\n\x82\x6A\r\n");
    EXPECT_EQ(readTextFile(path()).lines, lines);
}

TEST_F(TextFileTest, AMissingFileIsReportedNotRead)
{
    const auto read = readTextFile(path("absent.txt"));
    EXPECT_FALSE(read.status.ok);
    EXPECT_NE(read.status.error.find("absent.txt"), std::string::npos) << read.status.error;
    EXPECT_TRUE(read.lines.empty());
}

} // namespace
