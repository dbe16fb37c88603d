#include "platform/SafeWriter.h"

#include "platform/Cp932.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::size_t BlockSize = 64 * 1024;

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

constexpr std::string_view TemporaryMark = ".~";

// A name beside the target that no other writer of this process or another one uses:
// "<target>.~<pid>-<count>".
std::string temporaryName(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + std::string(TemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// The count in `text` when it is nothing but up to nine digits; nullopt otherwise.
std::optional<long> smallCount(std::string_view text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stol(std::string(text));
}

// The pid in a name that temporaryName made; 0 for any other name.
pid_t writerOfTemporaryName(std::string_view name)
{
    const auto mark = name.rfind(TemporaryMark);
    if (mark == 0 || mark == std::string_view::npos)
        return 0;
    const std::string_view tail = name.substr(mark + TemporaryMark.size());
    const auto dash = tail.find('-');
    if (dash == std::string_view::npos || !smallCount(tail.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(smallCount(tail.substr(0, dash)).value_or(0));
}

bool processIsAlive(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

constexpr int MaxLinkDepth = 40; // as the kernel's own limit on symbolic links in a path

// The file that `path` names once every symbolic link at its end is followed, so that a save writes that
// file and keeps the links; a link whose target does not exist names the file to create. Links that never
// reach a file (a loop, or a chain longer than the kernel follows) are refused with ELOOP in `error`, a link
// that cannot be read with its errno: a save must not replace a link.
std::string followLinks(const std::string& path, int& error)
{
    std::filesystem::path file(path);
    std::error_code unreadable; // a name that cannot be looked at fails when it is opened
    for (int followed = 0; std::filesystem::is_symlink(file, unreadable); ++followed) {
        std::error_code failure;
        const std::filesystem::path target = std::filesystem::read_symlink(file, failure);
        if (failure || followed == MaxLinkDepth) {
            error = failure ? failure.value() : ELOOP;
            break;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file.string();
}

// A file with no write permission at all is read-only for everyone, the superuser too, as it is where the
// program first ran; otherwise the system decides for this process.
bool refusesWriting(const std::string& path, int& error)
{
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0)
        return false; // a new file: the folder decides
    if ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error = EACCES;
        return true;
    }
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
        error = errno;
        return true;
    }
    return false;
}

// The temporary file: unnamed (O_TMPFILE) where the file system and /proc allow naming it later, otherwise a
// named file created exclusively.
PosixFile openTemporary(const std::string& path, std::string& temporaryPath, int& error)
{
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int fd = ::open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
            error = fd < 0 ? errno : 0;
            return PosixFile(fd);
        }
    }
    temporaryPath = temporaryName(path);
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error = fd < 0 ? errno : 0;
    if (fd < 0)
        temporaryPath.clear();
    return PosixFile(fd);
}

// The replaced file keeps its permissions.
void keepModeOf(const std::string& path, const PosixFile& file)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(file.fd(), old.st_mode & 07777);
}

// The rename itself reaches the disk; a file system that cannot sync a folder has nothing more to do.
void syncFolderOf(const std::string& path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SafeWriter::SafeWriter(const std::string& path) : path_(path)
{
    int error = 0;
    target_ = followLinks(path, error);
    if (error == 0)
        file_ = openTemporary(target_, temporaryPath_, error);
    if (error != 0)
        fail(error);
    else
        keepModeOf(target_, file_);
}

SafeWriter::~SafeWriter() { discard(); }

bool SafeWriter::write(std::string_view bytes)
{
    if (!ok())
        return false;
    gathered_.append(bytes);
    return gathered_.size() < BlockSize || writeGathered();
}

bool SafeWriter::writeText(std::string_view utf8)
{
    return write(utf8ToCp932(utf8));
}

bool SafeWriter::writeLine(std::string_view utf8)
{
    return writeText(utf8) && write("\r\n");
}

bool SafeWriter::writeGathered()
{
    const int error = file_.writeAll(gathered_);
    gathered_.clear();
    return error == 0 || fail(error);
}

Status SafeWriter::commit()
{
    const Status status = ok() ? replaceTarget() : Status::failure(error_);
    discard();
    return status;
}

Status SafeWriter::replaceTarget()
{
    if (!writeGathered())
        return Status::failure(error_);
    if (const int error = file_.sync(); error != 0) {
        fail(error);
        return Status::failure(error_);
    }
    if (int error = 0; refusesWriting(target_, error)) {
        fail(error);
        return Status::failure(error_);
    }
    if (!nameTemporaryFile())
        return Status::failure(error_);
    if (const int error = file_.close(); error != 0) {
        fail(error);
        return Status::failure(error_);
    }
    if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        return Status::failure(error_);
    }
    temporaryPath_.clear(); // it is the target now
    syncFolderOf(target_);
    return Status::success();
}

bool SafeWriter::nameTemporaryFile()
{
    if (!temporaryPath_.empty())
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(file_.fd());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(target_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporaryPath_ = name;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

void SafeWriter::discard()
{
    file_.close();
    if (!temporaryPath_.empty())
        ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    gathered_.clear();
}

bool SafeWriter::fail(int error)
{
    if (ok())
        error_ = writeErrorText(path_, error);
    return false;
}

void removeStrayTemporaryFiles(const std::string& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const pid_t writer = writerOfTemporaryName(it->path().filename().string());
        std::error_code ignored; // a stray that cannot be looked at or removed stays
        if (writer > 0 && writer != ::getpid() && !processIsAlive(writer) &&
            it->symlink_status(ignored).type() == std::filesystem::file_type::regular)
            std::filesystem::remove(it->path(), ignored);
    }
}

Status writeFileSafely(const std::string& path, const std::function<bool(SafeWriter&)>& produce)
{
    SafeWriter writer(path);
    if (writer.ok() && !produce(writer)) {
        writer.discard();
        return Status::failure(writer.ok() ? "Writing " + path + " was stopped; the file is unchanged."
                                           : writer.error());
    }
    return writer.commit();
}

Status writeBytesSafely(const std::string& path, std::string_view bytes)
{
    return writeFileSafely(path, [&](SafeWriter& writer) { return writer.write(bytes); });
}

} // namespace platform
