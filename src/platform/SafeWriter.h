// Writers never leave a half-written file in place of a good one: the bytes go to a temporary file beside the
// target, which replaces the target only when everything was written. Until then, and on any failure, the old
// file stays as it was and the temporary file is removed.
#pragma once

#include "platform/Status.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QSaveFile;

namespace platform {

class SafeWriter {
public:
    // Opens the temporary file beside `path` (UTF-8). A failure to open shows in ok() and error().
    explicit SafeWriter(const std::string& path);
    ~SafeWriter(); // discards the temporary file unless commit() succeeded
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Each returns ok() afterwards; after a failure further writes do nothing.
    bool write(std::string_view bytes);
    bool writeText(std::string_view utf8); // as CP932
    bool writeLine(std::string_view utf8); // as CP932, then CR LF

    // Renames the temporary file over the target if every write succeeded; otherwise discards it.
    Status commit();
    // Gives up: the temporary file is removed and the target left as it was.
    void discard();

private:
    bool fail(std::string error);

    std::string path_;
    std::unique_ptr<QSaveFile> file_;
    std::string error_;
};

// Runs `produce` on a writer for `path` and commits when it returns true; returning false leaves the target
// untouched.
Status writeFileSafely(const std::string& path, const std::function<bool(SafeWriter&)>& produce);

// The whole of `bytes` as the new content of `path`.
Status writeBytesSafely(const std::string& path, std::string_view bytes);

} // namespace platform
