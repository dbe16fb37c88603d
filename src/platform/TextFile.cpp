#include "platform/TextFile.h"

#include "platform/Cp932.h"
#include "platform/SafeWriter.h"

#include <QFile>

namespace platform {
namespace {

constexpr qint64 kChunkSize = 64 * 1024;

} // namespace

TextLineReader::TextLineReader(const std::string& path)
    : path_(path), file_(std::make_unique<QFile>(QString::fromStdString(path)))
{
    if (!file_->open(QIODevice::ReadOnly))
        status_ = Status::failure("Cannot open " + path_ + ": " + file_->errorString().toStdString());
}

TextLineReader::~TextLineReader() = default;

bool TextLineReader::readLine(std::string& utf8)
{
    std::string raw;
    if (!nextRawLine(raw))
        return false;
    // CP932 trail bytes never take the values of CR or LF, so lines split on raw bytes decode whole.
    utf8 = cp932ToUtf8(raw);
    return true;
}

// Appends the next chunk of the file to the unread part of the buffer; false (buffer untouched) when nothing
// more came.
bool TextLineReader::fill()
{
    if (endOfFile_ || !status_)
        return false;
    const QByteArray chunk = file_->read(kChunkSize);
    if (chunk.isEmpty()) {
        endOfFile_ = true;
        if (file_->error() != QFileDevice::NoError)
            status_ = Status::failure("Cannot read " + path_ + ": " + file_->errorString().toStdString());
        return false;
    }
    buffer_.erase(0, position_);
    position_ = 0;
    buffer_.append(chunk.constData(), static_cast<size_t>(chunk.size()));
    return true;
}

bool TextLineReader::nextRawLine(std::string& raw)
{
    size_t scanned = 0; // bytes after position_ known to hold no line end; fill() keeps this offset valid
    for (;;) {
        const size_t end = buffer_.find_first_of("\r\n", position_ + scanned);
        if (end == std::string::npos) {
            scanned = buffer_.size() - position_;
            if (fill())
                continue;
            if (scanned == 0)
                return false;
            raw.assign(buffer_, position_, scanned);
            position_ = buffer_.size();
            return true;
        }
        // A CR at the end of the buffer may be the first half of a CR LF still unread.
        if (buffer_[end] == '\r' && end + 1 == buffer_.size()) {
            scanned = end - position_;
            if (fill())
                continue;
        }
        raw.assign(buffer_, position_, end - position_);
        const bool crlf = buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n';
        position_ = end + (crlf ? 2 : 1);
        return true;
    }
}

TextLines readTextFile(const std::string& path)
{
    TextLines result;
    TextLineReader reader(path);
    std::string line;
    while (reader.readLine(line))
        result.lines.push_back(std::move(line));
    result.status = reader.status();
    return result;
}

Status writeTextFile(const std::string& path, const std::vector<std::string>& lines)
{
    return writeFileSafely(path, [&](SafeWriter& writer) {
        for (const auto& line : lines)
            if (!writer.writeLine(line))
                return false;
        return true;
    });
}

} // namespace platform
