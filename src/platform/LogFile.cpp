#include "platform/LogFile.h"

#include "platform/Cp932.h"

namespace platform {

LogFile::LogFile(Report report) : report_(std::move(report)) {}

Status LogFile::open(const std::string& path)
{
    int error = 0;
    PosixFile file = openForWriting(path, true, error);
    if (error != 0)
        return Status::failure(writeErrorText(path, error));
    path_ = path;
    file_ = std::move(file);
    gathered_.clear();
    writtenSize_ = 0;
    failed_ = false;
    return Status::success();
}

void LogFile::writeLine(std::string_view utf8)
{
    if (failed_ || !isOpen())
        return;
    gathered_ += utf8ToCp932(utf8);
    gathered_ += "\r\n";
}

bool LogFile::endBlock()
{
    if (failed_ || !isOpen())
        return false;
    const int writeError = file_.writeAll(gathered_);
    if (writeError != 0) {
        file_.truncate(writtenSize_); // no half block at the end
        return fail(writeError);
    }
    writtenSize_ += static_cast<long long>(gathered_.size());
    gathered_.clear();
    const int syncError = file_.sync();
    return syncError == 0 || fail(syncError);
}

bool LogFile::close()
{
    const bool written = !isOpen() || endBlock();
    const int error = file_.close();
    return written && (error == 0 || fail(error));
}

bool LogFile::fail(int error)
{
    if (!failed_ && report_)
        report_(writeErrorText(path_, error));
    failed_ = true;
    gathered_.clear();
    return false;
}

} // namespace platform
