// Small pieces shared by the file readers and writers: results, the fixed message boxes, reading a file whole,
// a calibration that is not a number and the printed form of a number.
#pragma once

#include "store/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// Results of the readers and writers.
inline constexpr int16_t FileDone = -1;
inline constexpr int16_t FileFailed = 0;

// The failure message of most readers and writers.
inline constexpr std::string_view OpenErrorText = "Open Error";

// A message box with the text and an OK button, no icon.
void ShowFileMessage(std::string_view text);
// Shows the message and answers FileFailed.
int16_t FileFailure(std::string_view message);

// The writers' overwrite question: Yes and No, exclamation icon, No the default, the application's title.
// True for Yes.
bool AskReplace(std::string_view text);

bool FileExists(const std::string& path);

// True when there is no file at FileName to replace, or the user answers Yes to the overwrite question.
bool MayReplace(const std::string& FileName, std::string_view question);

// Up to maxBytes of the file at path into bytes; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes);

// The message that a file's energy calibration is not a finite number and is taken as none.
std::string NonFiniteCalibrationMessage(const std::string& FileName);
// A calibration read from FileName whose EneCalA, EneCalB or EneCalC is not finite (NaN, infinite) serves as
// none: all three become 0 and NonFiniteCalibrationMessage shows, so that no energy reads "nan".
void DropNonFiniteCalibration(const std::string& FileName, store::MeasureCondition& Cal);

// A number as a printed item of a text file: a blank (a "-" instead for a negative value), its digits and one
// trailing blank (" 9 ", "-3 ").
std::string PrintedNumber(double value);

// A fixed field's bytes up to its first NUL: text exports and displays end the text there.
std::string_view UpToNul(std::string_view raw);
// A fixed field as a box shows it: up to its first NUL, in UTF-8, without surrounding blanks.
std::string FieldDisplayText(std::string_view raw);

} // namespace files
