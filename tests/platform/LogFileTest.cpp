#include "platform/LogFile.h"
#include "support/ChildProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LogFile;

namespace {

std::string readBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

TEST(LogFile, BlocksAreWrittenAsCp932LinesAndOpeningEmptiesTheFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("crystalfit.csv").toStdString();
    std::vector<std::string> reports;
    LogFile log([&](const std::string& error) { reports.push_back(error); });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(log.open(path));
        log.writeLine("\"2\xCE\xB8\",\"6.00000\"");
        EXPECT_EQ(readBytes(path), "") << "nothing before the block ends";
        EXPECT_TRUE(log.endBlock());
        EXPECT_EQ(readBytes(path), "\"2\x83\xC6\",\"6.00000\"\r\n");
        log.writeLine("");
        EXPECT_TRUE(log.close());
        EXPECT_EQ(readBytes(path), "\"2\x83\xC6\",\"6.00000\"\r\n\r\n") << round;
    }
    EXPECT_TRUE(reports.empty());

    const auto missing = log.open(dir.filePath("missing/crystalfit.csv").toStdString());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("missing/crystalfit.csv"), std::string::npos) << missing.error;
    EXPECT_FALSE(log.endBlock());
    EXPECT_TRUE(reports.empty()) << "a failed open is the caller's to report";
}

// With the disk full after the first block (a file-size limit), the second block fails and is reported once;
// later blocks write nothing and report nothing, and the file keeps the first block whole.
TEST(LogFile, AFailedBlockIsReportedOnceAndEndsTheLog)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("crystalfit.csv").toStdString();
    const std::string line(40, 'a');
    const auto child = testsupport::runInChild(
        [&] {
            int reports = 0;
            std::string answers;
            LogFile log([&](const std::string&) { ++reports; });
            if (!log.open(path))
                return std::string("not open");
            for (int block = 0; block < 3; ++block) {
                log.writeLine(line);
                log.writeLine(line);
                answers += log.endBlock() ? '1' : '0';
            }
            answers += log.close() ? '1' : '0';
            return answers + " reports " + std::to_string(reports) + (log.failed() ? " failed" : "");
        },
        100);
    ASSERT_TRUE(child.exited) << child.signal;
    EXPECT_EQ(child.text, "1000 reports 1 failed");
    EXPECT_EQ(readBytes(path), line + "\r\n" + line + "\r\n");
}

} // namespace
