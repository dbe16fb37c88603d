#include "platform/SafeWriter.h"

#include "platform/Cp932.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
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

// A name beside the target that no other writer of this process or another one uses.
std::string temporaryName(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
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
    file_ = openTemporary(path_, temporaryPath_, error);
    if (error != 0)
        fail(error);
    else
        keepModeOf(path_, file_);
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
    if (!nameTemporaryFile())
        return Status::failure(error_);
    if (const int error = file_.close(); error != 0) {
        fail(error);
        return Status::failure(error_);
    }
    if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        fail(errno);
        return Status::failure(error_);
    }
    temporaryPath_.clear(); // it is the target now
    syncFolderOf(path_);
    return Status::success();
}

bool SafeWriter::nameTemporaryFile()
{
    if (!temporaryPath_.empty())
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(file_.fd());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(path_);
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
