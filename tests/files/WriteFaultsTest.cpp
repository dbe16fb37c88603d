// Every writer of the program under a full disk: a file-size limit at 0 bytes, 1 byte, half and one byte short
// of the new file, and a file system with no room left. Each runs in a child process; the answer must be
// failure with the writer's own message, the old file byte for byte as it was, and nothing left beside it.
#include "FilesTestSupport.h"

#include "files/FileGSA.h"
#include "files/FileGenie.h"
#include "files/FileNPD.h"
#include "files/FilePara.h"
#include "files/FileZetrik.h"
#include "support/ChildProcess.h"
#include "support/FullFileSystem.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace filestest;
using namespace store;

namespace {

struct WriterCase {
    const char* file; // the target's name
    std::function<int16_t(const std::string&)> save;
    const char* message;
    bool spectrum; // written in a small and a large size
};

const WriterCase Writers[] = {
    {"run1.xbm", [](const std::string& p) { return files::XbmFileSave(p, GrpSpect[0], GrpInfo[0]); }, "Open Error", true},
    {"run.xba", [](const std::string& p) { return files::XbaFileSave(p, GrpSpect[0], GrpInfo[0], PkTable[0]); },
     "Open Error", true},
    {"run.xta", [](const std::string& p) { return files::XtaFileSave(p, GrpSpect[0], GrpInfo[0]); }, "Open Error", true},
    {"run.csv", [](const std::string& p) { return files::CsvFileSave(p, GrpSpect[0], GrpInfo[0]); },
     "CSV File Write Error", true},
    {"run.npd", [](const std::string& p) { return files::NpdFileSave(p, GrpSpect[0], GrpInfo[0]); }, "Open Error", true},
    {"run.rpt", [](const std::string& p) { return files::WriteGenieRpt(p, GrpSpect[0], GrpInfo[0]); }, "Open Error", true},
    {"run.gsa", [](const std::string& p) { return files::GsaFileSave(p, GrpSpect[0], GrpInfo[0]); }, "Open Error", true},
    {"syspara_a.xpr", [](const std::string& p) { return files::SysParaSave(p, DefCal, files::SysPara); },
     "Para File Write (Open Error)", false},
    {"Korvane.ini", [](const std::string& p) { return files::IniFileSave(p, 3); }, "File Write Error", false},
};

// Slot 0 holds a spectrum of `channels` counts with a peak list, and the parameters are their defaults.
void fillSources(int16_t channels)
{
    GrpSpect[0].ChCount = channels;
    for (int ch = 0; ch < channels; ++ch)
        GrpSpect[0].Count[ch] = 1000 + 37 * ch % 90001;
    GrpInfo[0].Flag0 = 1;
    GrpInfo[0].MsuName.assign("run");
    PkTable[0].PkCount = 3;
    files::SysPara = files::SysParaDefaults();
}

// Runs the writer with every question answered Yes; its result and the messages it showed besides the
// overwrite question, as "result|message|...".
std::string saveAnswering(const WriterCase& w, const std::string& path)
{
    ScriptedDialogs dialogs;
    dialogs.answer(platform::MsgAnswer::Yes);
    std::string answer = std::to_string(w.save(path));
    for (const auto& box : dialogs.boxes())
        if (!box.text.contains(QStringLiteral("Replace?")))
            answer += "|" + box.text.toStdString();
    return answer;
}

std::string oldContent(const WriterCase& w) { return std::string("old ") + w.file + std::string(3000, '\x7F') + "\r\n"; }

// The names in a folder, sorted.
QStringList namesIn(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class WriteFaults : public FilesTest {};

// Runs `check` for each writer: spectra at 16 and at 8192 channels, the parameter and settings files once;
// each in a fresh folder of its own, named after the kind of fault, the file and the size.
void forEachWriter(const std::string& fault,
                   const std::function<void(const WriterCase&, int16_t channels, const std::string& folder)>& check)
{
    for (const WriterCase& w : Writers) {
        for (const int16_t channels : {int16_t{16}, int16_t{MaxChannels}}) {
            if (!w.spectrum && channels != 16)
                continue;
            fillSources(channels);
            const std::string folder = pathOf(fault + "-" + w.file + "-" + std::to_string(channels));
            QDir().mkpath(QString::fromStdString(folder));
            check(w, channels, folder);
            if (testing::Test::HasFatalFailure() || testing::Test::IsSkipped())
                return;
        }
    }
}

TEST_F(WriteFaults, AFileSizeLimitFailsEveryWriterWithItsMessageAndKeepsTheOldFile)
{
    forEachWriter("limit", [](const WriterCase& w, int16_t, const std::string& folder) {
        const std::string sizeProbe = folder + "/probe";
        ASSERT_EQ(saveAnswering(w, sizeProbe), "-1") << w.file;
        const rlim_t size = readFile(sizeProbe).size();
        std::remove(sizeProbe.c_str());
        const std::string target = folder + "/" + w.file;
        for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, size / 2, size - 1}) {
            writeFile(target, oldContent(w));
            const auto child = testsupport::runInChild([&] { return saveAnswering(w, target); }, limit);
            const std::string where =
                std::string(w.file) + ", " + std::to_string(size) + " bytes, limit " + std::to_string(limit);
            ASSERT_TRUE(child.exited) << where << ", signal " << child.signal;
            EXPECT_EQ(child.text, std::string("0|") + w.message) << where;
            EXPECT_EQ(readFile(target), oldContent(w)) << where;
            EXPECT_EQ(namesIn(folder), QStringList{QString::fromLatin1(w.file)}) << where;
        }
    });
}

TEST_F(WriteFaults, AFullFileSystemFailsEveryWriterWithItsMessageAndKeepsTheOldFile)
{
    forEachWriter("full", [](const WriterCase& w, int16_t channels, const std::string& folder) {
        const std::string target = folder + "/" + w.file;
        const auto child = testsupport::runInChild([&] {
            if (const std::string why = testsupport::mountSmallFileSystem(folder); !why.empty())
                return "skip: " + why;
            writeFile(target, oldContent(w));
            testsupport::fillUp(folder);
            const std::string answer = saveAnswering(w, target);
            const bool intact = readFile(target) == oldContent(w);
            QStringList names = namesIn(folder);
            names.removeOne(QStringLiteral("filler"));
            return answer + (intact ? " intact " : " changed ") + names.join(",").toStdString();
        });
        ASSERT_TRUE(child.exited) << w.file << ", signal " << child.signal;
        if (child.text.starts_with("skip: "))
            GTEST_SKIP() << "a full file system cannot be made here (" << child.text.substr(6) << ")";
        EXPECT_EQ(child.text, std::string("0|") + w.message + " intact " + w.file)
            << w.file << ", " << channels << " channels";
    });
}

// A file without write permission refuses the save whoever runs the program, as the read-only files of the
// system the program comes from did; the folder's permission to rename over it does not count.
TEST_F(WriteFaults, AReadOnlyTargetFailsEveryWriterWithItsMessageAndKeepsTheFile)
{
    forEachWriter("readonly", [](const WriterCase& w, int16_t channels, const std::string& folder) {
        const std::string target = folder + "/" + w.file;
        writeFile(target, oldContent(w));
        ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
        const std::string where = std::string(w.file) + ", " + std::to_string(channels) + " channels";
        EXPECT_EQ(saveAnswering(w, target), std::string("0|") + w.message) << where;
        EXPECT_EQ(readFile(target), oldContent(w)) << where;
        EXPECT_EQ(namesIn(folder), QStringList{QString::fromLatin1(w.file)}) << where;
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, 0444u) << where;
    });
}

// A target that is a symbolic link (to a file in another folder) stays a link; the file it names gets the new
// bytes, and neither folder keeps anything else.
TEST_F(WriteFaults, ASaveOverASymbolicLinkWritesTheLinkedFileAndKeepsTheLink)
{
    forEachWriter("link", [](const WriterCase& w, int16_t channels, const std::string& folder) {
        const std::string plain = folder + "/plain";
        QDir().mkpath(QString::fromStdString(plain));
        ASSERT_EQ(saveAnswering(w, plain + "/" + w.file), "-1") << w.file;
        const std::string expected = readFile(plain + "/" + w.file);

        const std::string elsewhere = folder + "/elsewhere";
        QDir().mkpath(QString::fromStdString(elsewhere));
        const std::string linked = elsewhere + "/" + w.file;
        writeFile(linked, oldContent(w));
        const std::string target = folder + "/" + w.file;
        ASSERT_EQ(::symlink((std::string("elsewhere/") + w.file).c_str(), target.c_str()), 0);

        const std::string where = std::string(w.file) + ", " + std::to_string(channels) + " channels";
        EXPECT_EQ(saveAnswering(w, target), "-1") << where;
        EXPECT_TRUE(QFileInfo(QString::fromStdString(target)).isSymLink()) << where;
        EXPECT_EQ(readFile(linked), expected) << where;
        EXPECT_EQ(namesIn(folder), QStringList{QString::fromLatin1(w.file)}) << where;
        EXPECT_EQ(namesIn(elsewhere), QStringList{QString::fromLatin1(w.file)}) << where;
    });
}

// A name that is a loop of symbolic links (a -> b -> a) names no file: the save is refused with the writer's
// message, both links stay as they were and nothing else is left.
TEST_F(WriteFaults, ASaveOverALoopOfSymbolicLinksIsRefusedAndKeepsTheLinks)
{
    forEachWriter("loop", [](const WriterCase& w, int16_t channels, const std::string& folder) {
        const std::string other = std::string("other-") + w.file;
        const std::map<std::string, std::string> links{{w.file, other}, {other, w.file}};
        for (const auto& [link, target] : links)
            ASSERT_EQ(::symlink(target.c_str(), (folder + "/" + link).c_str()), 0);

        const std::string where = std::string(w.file) + ", " + std::to_string(channels) + " channels";
        EXPECT_EQ(saveAnswering(w, folder + "/" + w.file), std::string("0|") + w.message) << where;
        for (const auto& [link, target] : links) {
            std::error_code error;
            EXPECT_EQ(std::filesystem::read_symlink(folder + "/" + link, error), target) << where << ", " << link;
        }
        EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 2)
            << where;
    });
}

} // namespace
