#include "platform/SafeWriter.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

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

// A file-size limit stands in for a full disk: however small the new file, a limit below its size fails the
// write in the child and leaves the old file as it was, with no temporary file beside it.
TEST_F(SafeWriterTest, AWriteErrorAtAnySizeLeavesTheOldFile)
{
    const std::string old = "old content\r\n";
    for (const std::size_t size : {std::size_t{100}, std::size_t{200'000}}) {
        const std::string bytes(size, 'n');
        for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, rlim_t{size / 2}, rlim_t{size - 1}, rlim_t{size}}) {
            ASSERT_TRUE(writeBytesSafely(targetPath(), old));
            const auto child = testsupport::runInChild(
                [&] {
                    const auto status = writeBytesSafely(targetPath(), bytes);
                    return status.ok ? std::string("ok") : status.error;
                },
                limit);
            const std::string where = std::to_string(size) + " bytes, limit " + std::to_string(limit);
            ASSERT_TRUE(child.exited) << where << ", signal " << child.signal;
            if (limit == size) {
                EXPECT_EQ(child.text, "ok") << where;
                expectOnlyTarget(bytes);
            } else {
                EXPECT_NE(child.text.find("Cannot write " + targetPath()), std::string::npos) << where << ": " << child.text;
                expectOnlyTarget(old);
            }
        }
    }
}

// A program killed in the middle of a save leaves the old file and nothing beside it.
TEST_F(SafeWriterTest, AKillMidwayLeavesTheOldFileAndNoTemporaryFile)
{
    ASSERT_TRUE(writeBytesSafely(targetPath(), "old"));
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const auto child = testsupport::runInChild(
        [&] {
            writeFileSafely(targetPath(), [&](SafeWriter& w) {
                w.write(std::string(1 << 20, 'n'));
                ::write(started[1], "w", 1);
                ::pause(); // killed here, with a megabyte written
                return true;
            });
            return std::string();
        },
        std::nullopt,
        [&](pid_t pid) {
            char c;
            ::read(started[0], &c, 1);
            ::kill(pid, SIGKILL);
        });
    ::close(started[0]);
    ::close(started[1]);
    EXPECT_EQ(child.signal, SIGKILL);
    expectOnlyTarget("old");
}

// Links are followed to the file they name, through a chain of relative links too, and a link to a file that
// does not exist yet creates that file; every link stays.
TEST_F(SafeWriterTest, LinksStayAndTheFileTheyNameIsWritten)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("deep"));
    ASSERT_TRUE(writeBytesSafely(dir_.filePath("deep/real.dat").toStdString(), "old"));
    ASSERT_EQ(::symlink("real.dat", dir_.filePath("deep/inner").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("deep/inner", dir_.filePath("outer").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("fresh.dat", dir_.filePath("dangling").toLocal8Bit().constData()), 0);

    EXPECT_TRUE(writeBytesSafely(dir_.filePath("outer").toStdString(), "new").ok);
    EXPECT_TRUE(writeBytesSafely(dir_.filePath("dangling").toStdString(), "fresh").ok);

    EXPECT_EQ(readBytes(dir_.filePath("deep/real.dat")), "new");
    EXPECT_EQ(readBytes(dir_.filePath("fresh.dat")), "fresh");
    for (const char* link : {"outer", "deep/inner", "dangling"})
        EXPECT_TRUE(QFileInfo(dir_.filePath(link)).isSymLink()) << link;
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{"dangling", "fresh.dat", "outer"}));
    EXPECT_EQ(QDir(dir_.filePath("deep")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{"inner", "real.dat"}));
}

// Links that never reach a file (a loop of two, a link to itself) are refused before anything is written, with
// the writer's message; every link stays as it was and nothing is left beside them.
TEST_F(SafeWriterTest, ALoopOfLinksIsRefusedAndEveryLinkStays)
{
    const std::vector<std::pair<std::string, std::string>> links{{"a.dat", "b.dat"}, {"b.dat", "a.dat"},
                                                                 {"self.dat", "self.dat"}};
    for (const auto& [link, target] : links)
        ASSERT_EQ(::symlink(target.c_str(), dir_.filePath(QString::fromStdString(link)).toLocal8Bit().constData()), 0);

    for (const char* name : {"a.dat", "self.dat"}) {
        const std::string path = dir_.filePath(name).toStdString();
        const auto status = writeBytesSafely(path, "new");
        EXPECT_FALSE(status.ok) << name;
        EXPECT_EQ(status.error, "Cannot write " + path + ": Too many levels of symbolic links");
    }
    for (const auto& [link, target] : links)
        EXPECT_EQ(std::filesystem::read_symlink(dir_.filePath(QString::fromStdString(link)).toStdString()), target);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 3);
}

// A writer killed between naming its temporary file and the rename leaves "<target>.~<pid>-<count>"; only
// such names of processes that have ended are removed, never a file of the user's or of a running writer.
TEST_F(SafeWriterTest, StrayTemporaryFilesOfEndedWritersAreRemoved)
{
    const auto child = testsupport::runInChild([] { return std::to_string(::getpid()); });
    const std::string ended = child.text;
    const std::string running = std::to_string(::getppid());
    const QStringList kept{"notes.~12",          "notes.~12-",  "notes.~ab-1",     ".~" + QString::fromStdString(ended) + "-1",
                           "target.dat",         "run.~x",      "target.dat.~" + QString::fromStdString(running) + "-4"};
    const QStringList strays{"target.dat.~" + QString::fromStdString(ended) + "-0",
                             "run 2.xbm.~" + QString::fromStdString(ended) + "-17"};
    for (const QString& name : kept + strays)
        ASSERT_TRUE(writeBytesSafely(dir_.filePath(name).toStdString(), "x").ok) << name.toStdString();
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.~" + QString::fromStdString(ended) + "-2"));

    platform::removeStrayTemporaryFiles(dir_.path().toStdString());

    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    EXPECT_TRUE(QDir(dir_.filePath("folder.~" + QString::fromStdString(ended) + "-2")).exists());
}

} // namespace
