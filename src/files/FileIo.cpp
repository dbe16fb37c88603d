#include "files/FileIo.h"

#include "platform/Dialogs.h"
#include "store/FixedText.h"
#include "store/Numeric.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace files {
namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void ShowFileMessage(std::string_view text)
{
    platform::msgBox(ToQString(text));
}

int16_t FileFailure(std::string_view message)
{
    ShowFileMessage(message);
    return FileFailed;
}

std::string NonFiniteCalibrationMessage(const std::string& FileName)
{
    return "The energy calibration is not a number and is taken as none: " + FileName;
}

bool ZeroNonFinite(store::MeasureCondition& Record, std::span<double store::MeasureCondition::* const> fields)
{
    bool zeroed = false;
    for (double store::MeasureCondition::*field : fields) {
        if (!std::isfinite(Record.*field)) {
            Record.*field = 0;
            zeroed = true;
        }
    }
    return zeroed;
}

void DropNonFiniteValues(const std::string& FileName, store::MeasureCondition& Record)
{
    const bool noCalibration = ZeroNonFinite(Record, CalibrationValues);
    if (noCalibration) {
        for (double store::MeasureCondition::*coefficient : CalibrationValues)
            Record.*coefficient = 0;
    }
    const bool measuredNotSet = ZeroNonFinite(Record, MeasuredValues);
    if (noCalibration || measuredNotSet)
        ShowFileMessage(NonFiniteCalibrationMessage(FileName));
}

bool AskReplace(std::string_view text) { return platform::askReplace(ToQString(text)); }

bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool MayReplace(const std::string& FileName, std::string_view question)
{
    return !FileExists(FileName) || AskReplace(question);
}

bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || !FileExists(path))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)));
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        return false;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return true;
}

std::string PrintedNumber(double value)
{
    return store::StrText(value) + " ";
}

std::string_view UpToNul(std::string_view raw)
{
    return raw.substr(0, raw.find('\0'));
}

std::string FieldDisplayText(std::string_view raw) { return store::trimBlanks(store::fixedTextToUtf8(UpToNul(raw))); }

} // namespace files
