// A text log that stays open while a window works: lines are gathered and written a block at a time, each
// block checked, and the first failure (a full disk, a file-size limit) reported once; after it the log writes
// nothing more.
#pragma once

#include "platform/PosixFile.h"
#include "platform/Status.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class LogFile {
public:
    using Report = std::function<void(const std::string& error)>;

    // `report` hears of the first failed block; it may show a message.
    explicit LogFile(Report report);

    // Opens `path` for writing, emptying an existing file. A failure is returned, not reported.
    Status open(const std::string& path);
    bool isOpen() const { return file_.isOpen(); }
    // True from the first failed block on; nothing is written after it.
    bool failed() const { return failed_; }

    // Gathers a line as CP932 with CR LF; written by endBlock().
    void writeLine(std::string_view utf8);
    // Writes and syncs the gathered lines; false when this block or an earlier one failed. The first failure
    // goes to the report, and the file is cut back to its last whole block.
    bool endBlock();
    // Writes what is gathered and closes the file; false when anything failed.
    bool close();

private:
    bool fail(int error);

    Report report_;
    std::string path_;
    PosixFile file_;
    std::string gathered_;
    long long writtenSize_ = 0; // bytes of the blocks written whole
    bool failed_ = false;
};

} // namespace platform
