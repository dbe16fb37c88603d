// An open file descriptor owned by one object, whose writes either reach the file whole or report why not:
// short writes are continued, and (after failWritesPastFileSizeLimit) a write past a file-size limit fails with
// an error instead of ending the process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Called first thing at program start: from then on a write past the file-size limit (RLIMIT_FSIZE), by any
// writer of the program, fails with EFBIG instead of ending the process with SIGXFSZ.
void failWritesPastFileSizeLimit();

class PosixFile {
public:
    PosixFile() = default;
    explicit PosixFile(int fd); // takes ownership; a negative fd is a file that is not open
    ~PosixFile();               // closes without looking at the result
    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Each answers 0 or the errno of the failure.
    int writeAll(std::string_view bytes);
    int sync();  // the data on the disk
    int truncate(long long size);
    int close(); // the last chance for the file system to report a failed write

private:
    int fd_ = -1;
};

// Opens `path` for writing (created, or emptied when `truncate`), mode 0666 less the umask; a PosixFile that is
// not open and the errno on failure.
PosixFile openForWriting(const std::string& path, bool truncate, int& error);

// "Cannot write <path>: <reason>".
std::string writeErrorText(const std::string& path, int error);

} // namespace platform
