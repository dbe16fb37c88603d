// Writers never leave a half-written file in place of a good one: the bytes go to a temporary file beside the
// target, which replaces the target only when every byte was written and synced to the disk. Until then, and on
// any failure (a full disk, a file-size limit, a read-only target), the old file stays as it was and the
// temporary file is removed. Where the file system allows, the temporary file has no name until the commit;
// it gets one just before it is renamed over the target, and a program killed in that moment leaves a stray
// that removeStrayTemporaryFiles takes away at the next start. A target that is a symbolic link stays one: the
// file it names is replaced; links that loop (a -> b -> a) name no file and are refused.
#pragma once

#include "platform/PosixFile.h"
#include "platform/Status.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class SafeWriter {
public:
    // Opens the temporary file beside `path` (UTF-8), or beside the file it names when it is a symbolic link. A
    // failure to open, or links that loop, show in ok() and error().
    explicit SafeWriter(const std::string& path);
    ~SafeWriter(); // discards the temporary file unless commit() succeeded
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Each returns ok() afterwards; after a failure further writes do nothing. Bytes are gathered and written
    // in large blocks; a failure of the last block shows at commit().
    bool write(std::string_view bytes);
    bool writeText(std::string_view utf8); // as CP932
    bool writeLine(std::string_view utf8); // as CP932, then CR LF

    // Writes what is gathered, syncs it and renames the temporary file over the target if every step
    // succeeded and the target may be written (a file without any write permission may not, whoever runs the
    // program); otherwise discards it and the target stays as it was.
    Status commit();
    // Gives up: the temporary file is removed and the target left as it was.
    void discard();

private:
    bool fail(int error);
    bool writeGathered();
    bool nameTemporaryFile(); // an unnamed temporary file gets a name beside the target
    Status replaceTarget();

    std::string path_;   // as the caller named it, for the messages
    std::string target_; // the file replaced: path_ with its symbolic links followed
    std::string temporaryPath_; // empty while the temporary file has no name
    PosixFile file_;
    std::string gathered_;
    std::string error_;
};

// Removes the temporary files that writers killed before their commit left in `folder`: only names the writer
// makes, and only of processes that no longer run.
void removeStrayTemporaryFiles(const std::string& folder);

// Runs `produce` on a writer for `path` and commits when it returns true; returning false leaves the target
// untouched.
Status writeFileSafely(const std::string& path, const std::function<bool(SafeWriter&)>& produce);

// The whole of `bytes` as the new content of `path`.
Status writeBytesSafely(const std::string& path, std::string_view bytes);

} // namespace platform
