// Small pieces shared by the file readers and writers: results, the fixed message boxes, reading a file whole,
// a record's values that are not numbers and the printed form of a number.
#pragma once

#include "store/Records.h"

#include <cstddef>
#include <cstdint>
#include <span>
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

// The message that a file's record holds a value that is not a finite number, which is taken as none.
std::string NonFiniteCalibrationMessage(const std::string& FileName);

// The energy calibration's coefficients A, B and C.
inline constexpr double store::MeasureCondition::*CalibrationValues[] = {
    &store::MeasureCondition::EneCalA, &store::MeasureCondition::EneCalB, &store::MeasureCondition::EneCalC};

// The values of a measurement record besides the energy calibration that a reader takes as not set when they
// are not finite: 2θ, pressure, temperature and press load.
inline constexpr double store::MeasureCondition::*MeasuredValues[] = {
    &store::MeasureCondition::TwoTheta, &store::MeasureCondition::Pressure, &store::MeasureCondition::Temperature,
    &store::MeasureCondition::PressLoad};

// Sets each of fields of Record that is not finite (NaN, infinite) to 0; true when one was.
bool ZeroNonFinite(store::MeasureCondition& Record, std::span<double store::MeasureCondition::* const> fields);

// A record read from FileName: a calibration with a coefficient that is not finite (NaN, infinite) serves as
// none (all three 0), and each of the MeasuredValues that is not finite becomes 0; one
// NonFiniteCalibrationMessage says so, so that no energy, d-spacing or readout reads "nan".
void DropNonFiniteValues(const std::string& FileName, store::MeasureCondition& Record);

// A number as a printed item of a text file: a blank (a "-" instead for a negative value), its digits and one
// trailing blank (" 9 ", "-3 ").
std::string PrintedNumber(double value);

// A fixed field's bytes up to its first NUL: text exports and displays end the text there.
std::string_view UpToNul(std::string_view raw);
// A fixed field as a box shows it: up to its first NUL, in UTF-8, without surrounding blanks.
std::string FieldDisplayText(std::string_view raw);

} // namespace files
