#include "platform/SafeWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

using platform::SafeWriter;
using platform::writeBytesSafely;
using platform::writeFileSafely;

namespace {

std::string readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

class SafeWriterTest : public testing::Test {
protected:
    // The folder holds only the target: anything else would be a temporary file left behind.
    void expectOnlyTarget(const std::string& content)
    {
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target.dat"});
        EXPECT_EQ(readBytes(target()), content);
    }
    QString target() const { return dir_.filePath("target.dat"); }
    std::string targetPath() const { return target().toStdString(); }

    QTemporaryDir dir_;
};

TEST_F(SafeWriterTest, ReplacesTheTargetWhenEverythingWasWritten)
{
    ASSERT_TRUE(writeBytesSafely(targetPath(), "old"));
    const std::string bytes("new\0\xFF\r\n", 7);
    const auto status = writeBytesSafely(targetPath(), bytes);
    EXPECT_TRUE(status.ok) << status.error;
    expectOnlyTarget(bytes);
}

TEST_F(SafeWriterTest, TextIsWrittenAsCp932WithCrLf)
{
    const auto status = writeFileSafely(targetPath(), [](SafeWriter& w) {
        return w.writeLine("\xCE\xB8=1") && w.writeText("a") && w.writeLine("") && w.writeLine("");
    });
    EXPECT_TRUE(status.ok) << status.error;
    expectOnlyTarget("\x83\xC6=1\r\na\r\n\r\n");
}

TEST_F(SafeWriterTest, AProducerThatStopsMidwayLeavesTheOldFile)
{
    ASSERT_TRUE(writeBytesSafely(targetPath(), "old content"));
    const auto status = writeFileSafely(targetPath(), [](SafeWriter& w) {
        w.write("half of the new content");
        return false;
    });
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.error.empty());
    expectOnlyTarget("old content");
}

TEST_F(SafeWriterTest, AWriterDroppedWithoutCommitLeavesTheOldFile)
{
    ASSERT_TRUE(writeBytesSafely(targetPath(), "old"));
    {
        SafeWriter writer(targetPath());
        writer.write("new");
    }
    expectOnlyTarget("old");
}

TEST_F(SafeWriterTest, AMissingFolderIsNotCreated)
{
    const std::string path = dir_.filePath("missing/target.dat").toStdString();
    const auto status = writeBytesSafely(path, "x");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.error.find("missing/target.dat"), std::string::npos) << status.error;
    EXPECT_FALSE(QDir(dir_.filePath("missing")).exists());
}

TEST_F(SafeWriterTest, AFolderThatCannotBeWrittenLeavesTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    ASSERT_TRUE(writeBytesSafely(targetPath(), "old"));
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
    const auto status = writeBytesSafely(targetPath(), "new");
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(status.ok);
    expectOnlyTarget("old");
}

// A real write error part way through (the file-size limit stands in for a full disk).
TEST_F(SafeWriterTest, AWriteErrorMidwayLeavesTheOldFile)
{
    ASSERT_TRUE(writeBytesSafely(targetPath(), "old"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    const auto status = writeBytesSafely(targetPath(), std::string(1 << 20, 'x'));

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.error.empty());
    expectOnlyTarget("old");
}

} // namespace
