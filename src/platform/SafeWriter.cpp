#include "platform/SafeWriter.h"

#include "platform/Cp932.h"

#include <QSaveFile>

namespace platform {
namespace {

std::string describe(const QSaveFile& file, const std::string& path)
{
    return "Cannot write " + path + ": " + file.errorString().toStdString();
}

} // namespace

SafeWriter::SafeWriter(const std::string& path)
    : path_(path), file_(std::make_unique<QSaveFile>(QString::fromStdString(path)))
{
    if (!file_->open(QIODevice::WriteOnly))
        fail(describe(*file_, path_));
}

SafeWriter::~SafeWriter() = default; // QSaveFile removes an uncommitted temporary file

bool SafeWriter::write(std::string_view bytes)
{
    if (!ok())
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file_->write(bytes.data(), size) != size)
        return fail(describe(*file_, path_));
    return true;
}

bool SafeWriter::writeText(std::string_view utf8)
{
    return write(utf8ToCp932(utf8));
}

bool SafeWriter::writeLine(std::string_view utf8)
{
    return writeText(utf8) && write("\r\n");
}

Status SafeWriter::commit()
{
    if (!ok()) {
        discard();
        return Status::failure(error_);
    }
    if (!file_->commit())
        fail(describe(*file_, path_));
    return ok() ? Status::success() : Status::failure(error_);
}

void SafeWriter::discard()
{
    if (!file_->isOpen())
        return;
    file_->cancelWriting();
    file_->commit(); // with writing cancelled this only removes the temporary file
}

bool SafeWriter::fail(std::string error)
{
    if (ok())
        error_ = std::move(error);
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
