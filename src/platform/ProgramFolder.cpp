#include "platform/ProgramFolder.h"

#include "platform/Dialogs.h"
#include "platform/SafeWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr const char* kDriveFolders[] = {"c/MORVATH", "c/LBL_TEMP"};

std::string fromEnvironment(const char* name)
{
    return qEnvironmentVariable(name).toStdString();
}

Status makeFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(path.toStdString(), error);
    if (!error && QFileInfo(path).isDir())
        return Status::success();
    const std::string reason = error ? error.message() : "a file of that name is in the way";
    return Status::failure("Cannot create the folder " + path.toStdString() + ": " + reason);
}

Status copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return Status::failure("Cannot read " + from.toStdString() + ": " + source.errorString().toStdString());
    const QByteArray bytes = source.readAll();
    // Through the safe writer, so an interrupted first start never leaves a cut copy that later starts keep.
    return writeBytesSafely(to.toStdString(), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// The folder exists; whether a file can be made in it shows only by trying.
Status checkWritable(const QString& folder)
{
    QTemporaryFile probe(folder + "/.probe-XXXXXX");
    if (probe.open())
        return Status::success();
    return Status::failure("Cannot write in the folder " + folder.toStdString() + ": " +
                           probe.errorString().toStdString());
}

Status copyMissingFiles(const QString& sourceFolder, const QString& targetFolder)
{
    const QDir source(sourceFolder);
    QDirIterator it(sourceFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = targetFolder + '/' + source.relativeFilePath(from);
        if (QFileInfo::exists(to))
            continue;
        if (Status made = makeFolder(QFileInfo(to).path()); !made)
            return made;
        if (Status copied = copyFile(from, to); !copied)
            return copied;
    }
    return Status::success();
}

char toLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDriveLetterPath(std::string_view path)
{
    if (path.size() < 2 || path[1] != ':')
        return false;
    const char letter = toLowerAscii(path[0]);
    return letter >= 'a' && letter <= 'z';
}

// Whether a ".." of the path (separators "/") would climb above the folder it starts in.
bool climbsAboveStart(std::string_view path)
{
    int depth = 0;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (name == "..")
            --depth;
        else if (!name.empty() && name != ".")
            ++depth;
        if (depth < 0)
            return true;
    }
    return false;
}

// The folders whose files the program writes itself: the program folder and the fixed drive folders.
std::vector<std::string> ownWriteFolders()
{
    std::vector<std::string> folders{programFolder()};
    for (const char* sub : kDriveFolders)
        folders.push_back(driveRoot() + '/' + sub);
    return folders;
}

} // namespace

std::string programFolder()
{
    const std::string home = fromEnvironment("KORVANE_HOME");
    if (!home.empty())
        return home;
    // The same as AppDataLocation for an application named Korvane, whatever name the process runs under.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() + "/Korvane";
}

std::string programFile(std::string_view name)
{
    return programFolder() + '/' + std::string(name);
}

std::string dataSourceFolder()
{
    const QString beside = QCoreApplication::applicationDirPath() + "/data";
    if (QFileInfo(beside).isDir())
        return beside.toStdString();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/korvane").toStdString();
}

std::string driveRoot()
{
    const std::string drives = fromEnvironment("KORVANE_DRIVES");
    return drives.empty() ? programFile("drives") : drives;
}

std::string mapWindowsPath(std::string_view path)
{
    if (!isDriveLetterPath(path))
        return std::string(path);
    std::string rest(path.substr(2));
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    const auto start = rest.find_first_not_of('/');
    rest.erase(0, start == std::string::npos ? rest.size() : start);
    if (climbsAboveStart(rest))
        return {};
    return driveRoot() + '/' + toLowerAscii(path[0]) + (rest.empty() ? "" : "/" + rest);
}

Status ensureProgramFolder(const std::string& dataSource)
{
    const QString folder = QString::fromStdString(programFolder());
    if (Status made = makeFolder(folder); !made)
        return made;
    if (Status writable = checkWritable(folder); !writable)
        return writable;
    const QString drives = QString::fromStdString(driveRoot());
    for (const char* sub : kDriveFolders)
        if (Status made = makeFolder(drives + '/' + sub); !made)
            return made;
    const QString source = QString::fromStdString(dataSource);
    if (!QFileInfo(source).isDir())
        return Status::failure("The program's shipped files are missing: " + dataSource);
    return copyMissingFiles(source, folder);
}

Status ensureProgramFolder()
{
    return ensureProgramFolder(dataSourceFolder());
}

void prepareProgramFolder()
{
    if (const Status status = ensureProgramFolder(); !status) {
        qWarning("%s", status.error.c_str());
        msgBox(QString::fromStdString(status.error), MsgButtons::OkOnly, MsgIcon::Exclamation);
    }
    for (const std::string& folder : ownWriteFolders())
        removeStrayTemporaryFiles(folder);
}

} // namespace platform
