#include "platform/ProgramFolder.h"

#include "platform/SafeWriter.h"
#include "support/ChildProcess.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

std::string readBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

bool isDir(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isDir();
}

class ProgramFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The shared test main sets a fresh, existing $KORVANE_HOME; start from a folder not yet made.
        home_ = qEnvironmentVariable("KORVANE_HOME").toStdString() + "/home";
        qputenv("KORVANE_HOME", QByteArray::fromStdString(home_));
        ship("crystal.dat", "shipped crystal table\r\n");
        ship("Korvane.ini", "1\r\n");
        ship("sub/lines.sql", "create table t;\n");
    }

    void ship(const std::string& name, const std::string& bytes)
    {
        const std::string path = source_.path().toStdString() + "/" + name;
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        ASSERT_TRUE(writeBytesSafely(path, bytes));
    }
    std::string source() const { return source_.path().toStdString(); }

    QTemporaryDir source_;
    std::string home_;
};

TEST_F(ProgramFolderTest, FolderComesFromTheEnvironment)
{
    EXPECT_EQ(programFolder(), home_);
    EXPECT_EQ(programFile("syspara_a.xpr"), home_ + "/syspara_a.xpr");
    EXPECT_EQ(driveRoot(), home_ + "/drives");
    qputenv("KORVANE_DRIVES", "/mnt/win");
    EXPECT_EQ(driveRoot(), "/mnt/win");
}

TEST_F(ProgramFolderTest, WithoutTheEnvironmentItIsThePerUserDataFolder)
{
    qunsetenv("KORVANE_HOME");
    const std::string folder = programFolder();
    EXPECT_EQ(folder, QDir::homePath().toStdString() + "/.local/share/Korvane");
}

TEST_F(ProgramFolderTest, FirstStartSeedsTheFolderAndTheDrives)
{
    const auto status = ensureProgramFolder(source());
    ASSERT_TRUE(status.ok) << status.error;
    EXPECT_EQ(readBytes(programFile("crystal.dat")), "shipped crystal table\r\n");
    EXPECT_EQ(readBytes(programFile("Korvane.ini")), "1\r\n");
    EXPECT_EQ(readBytes(programFile("sub/lines.sql")), "create table t;\n");
    EXPECT_TRUE(isDir(home_ + "/drives/c/MORVATH"));
    EXPECT_TRUE(isDir(home_ + "/drives/c/LBL_TEMP"));
}

TEST_F(ProgramFolderTest, LaterStartsNeverOverwriteButAddWhatIsMissing)
{
    ASSERT_TRUE(ensureProgramFolder(source()));
    ASSERT_TRUE(writeBytesSafely(programFile("crystal.dat"), "edited by the user"));
    QFile::remove(QString::fromStdString(programFile("Korvane.ini")));
    ship("crystal.dat", "a newer shipped table");

    const auto status = ensureProgramFolder(source());
    ASSERT_TRUE(status.ok) << status.error;
    EXPECT_EQ(readBytes(programFile("crystal.dat")), "edited by the user");
    EXPECT_EQ(readBytes(programFile("Korvane.ini")), "1\r\n");
}

TEST_F(ProgramFolderTest, DrivesGoUnderKorvaneDrivesWhereSet)
{
    QTemporaryDir drives;
    qputenv("KORVANE_DRIVES", drives.path().toUtf8());
    ASSERT_TRUE(ensureProgramFolder(source()));
    EXPECT_TRUE(isDir(drives.path().toStdString() + "/c/MORVATH"));
    EXPECT_TRUE(isDir(drives.path().toStdString() + "/c/LBL_TEMP"));
    EXPECT_FALSE(isDir(home_ + "/drives"));
}

TEST_F(ProgramFolderTest, MissingShippedFilesAreReportedYetTheFoldersAreMade)
{
    const auto status = ensureProgramFolder(source() + "/absent");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.error.find("absent"), std::string::npos) << status.error;
    EXPECT_TRUE(isDir(home_ + "/drives/c/MORVATH"));
}

TEST_F(ProgramFolderTest, ProgramFolderThatCannotBeMadeIsReported)
{
    ASSERT_TRUE(writeBytesSafely(home_ + "-file", "not a folder"));
    qputenv("KORVANE_HOME", QByteArray::fromStdString(home_ + "-file/home"));
    EXPECT_FALSE(ensureProgramFolder(source()).ok);
}

// The start shows why the program folder cannot be used, once, in a message box, and goes on.
TEST_F(ProgramFolderTest, StartShowsAProgramFolderThatCannotBeMadeOnce)
{
    ASSERT_TRUE(writeBytesSafely(home_ + "-file", "not a folder"));
    qputenv("KORVANE_HOME", QByteArray::fromStdString(home_ + "-file/home"));
    ScriptedDialogs dialogs;
    prepareProgramFolder();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    const std::string text = dialogs.boxes()[0].text.toStdString();
    EXPECT_EQ(text, "Cannot create the folder " + home_ + "-file/home: " + std::strerror(ENOTDIR));
}

TEST_F(ProgramFolderTest, AProgramFolderThatCannotBeWrittenIsReported)
{
    ASSERT_TRUE(ensureProgramFolder(source()).ok);
    QFile::setPermissions(QString::fromStdString(home_), QFile::ReadOwner | QFile::ExeOwner);
    const bool rootWritesAnyway = QFile(QString::fromStdString(home_ + "/probe")).open(QIODevice::WriteOnly);
    const auto status = ensureProgramFolder(source());
    QFile::setPermissions(QString::fromStdString(home_), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (rootWritesAnyway)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.error.find(home_), std::string::npos) << status.error;
}

// Saves killed before their commit leave strays beside the files the program writes; the next start removes
// them from the program folder and the fixed drive folders.
TEST_F(ProgramFolderTest, StartRemovesTheStraysOfKilledSaves)
{
    ASSERT_TRUE(ensureProgramFolder().ok);
    const std::string ended = testsupport::runInChild([] { return std::to_string(::getpid()); }).text;
    const std::string strays[] = {home_ + "/syspara_a.xpr.~" + ended + "-0",
                                  driveRoot() + "/c/MORVATH/LatticeFit.csv.~" + ended + "-3",
                                  driveRoot() + "/c/LBL_TEMP/Label_Temp.xbm.~" + ended + "-1"};
    for (const std::string& stray : strays)
        ASSERT_TRUE(writeBytesSafely(stray, "cut"));
    ScriptedDialogs dialogs;
    prepareProgramFolder();
    EXPECT_TRUE(dialogs.boxes().empty());
    for (const std::string& stray : strays)
        EXPECT_EQ(readBytes(stray), "<missing>") << stray;
}

TEST_F(ProgramFolderTest, WindowsDrivePathsMapUnderTheDriveRoot)
{
    qputenv("KORVANE_DRIVES", "/drv");
    const struct {
        const char* windows;
        const char* mapped;
    } cases[] = {
        {"c:\\MORVATH\\LatticeFit.csv", "/drv/c/MORVATH/LatticeFit.csv"},
        {"C:\\LBL_TEMP\\Label_Temp.xbm", "/drv/c/LBL_TEMP/Label_Temp.xbm"},
        {"d:/data/run1.xbm", "/drv/d/data/run1.xbm"},
        {"c:\\", "/drv/c"},
        {"c:", "/drv/c"},
        {"C:run.xbm", "/drv/c/run.xbm"},
        {"c:\\dir\\", "/drv/c/dir/"},
        {"/home/user/run1.xbm", "/home/user/run1.xbm"},
        {"run1.xbm", "run1.xbm"},
        {"sub\\run1.xbm", "sub\\run1.xbm"},
        {"1:\\x", "1:\\x"},
        {"", ""},
        {"c:\\dir\\..\\x", "/drv/c/dir/../x"},
        {"c:\\a\\.\\..\\..\\x", ""},
        {"c:\\..\\..\\x", ""},
        {"c:..", ""},
        {"c:\\dir\\..\\..\\d\\x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapWindowsPath(c.windows), c.mapped) << c.windows;
}

} // namespace
} // namespace platform
