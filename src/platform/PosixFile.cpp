#include "platform/PosixFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform {

void failWritesPastFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

PosixFile::PosixFile(int fd) : fd_(fd < 0 ? -1 : fd) {}

PosixFile::~PosixFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

PosixFile::PosixFile(PosixFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int PosixFile::writeAll(std::string_view bytes)
{
    if (fd_ < 0)
        return EBADF;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int PosixFile::sync()
{
    if (fd_ < 0)
        return EBADF;
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int PosixFile::truncate(long long size)
{
    if (fd_ < 0)
        return EBADF;
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int PosixFile::close()
{
    if (fd_ < 0)
        return 0;
    const int fd = std::exchange(fd_, -1);
    // Linux closes the descriptor even when close() fails, so it is never retried.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

PosixFile openForWriting(const std::string& path, bool truncate, int& error)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    error = fd < 0 ? errno : 0;
    return PosixFile(fd);
}

std::string writeErrorText(const std::string& path, int error)
{
    return "Cannot write " + path + ": " + std::strerror(error);
}

} // namespace platform
