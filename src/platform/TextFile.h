// Text files are CP932 on disk with CR LF line ends; inside the program the lines are UTF-8. CR LF, LF and a
// lone CR all end a line when reading, and bytes that are not valid CP932 are read as U+FFFD.
#pragma once

#include "platform/Status.h"

#include <memory>
#include <string>
#include <vector>

class QFile;

namespace platform {

struct TextLines {
    Status status;
    std::vector<std::string> lines; // UTF-8, without their line ends
};

// Every line of the file at `path`. A line end just before the end of the file starts no further line.
TextLines readTextFile(const std::string& path);

// `lines` (UTF-8) as CP932, each followed by CR LF, through the safe writer.
Status writeTextFile(const std::string& path, const std::vector<std::string>& lines);

// Reads a text file one line at a time, for files too large to hold whole.
class TextLineReader {
public:
    explicit TextLineReader(const std::string& path); // failure to open shows in status()
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    const Status& status() const { return status_; }

    // The next line as UTF-8; false at the end of the file or after a read error (see status()).
    bool readLine(std::string& utf8);

private:
    bool fill();
    bool nextRawLine(std::string& raw);

    std::string path_;
    std::unique_ptr<QFile> file_;
    Status status_;
    std::string buffer_;
    size_t position_ = 0;
    bool endOfFile_ = false;
};

} // namespace platform
