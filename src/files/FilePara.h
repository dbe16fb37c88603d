// The parameter file "syspara_a.xpr" (default measurement record, colour table, an opaque settings block and
// the fit settings) and the five-line settings file "Korvane.ini", both in the program folder.
#pragma once

#include "store/FixedText.h"
#include "store/Records.h"

#include <array>
#include <cstdint>
#include <string>

namespace files {

inline constexpr const char* SysParaFileName = "syspara_a.xpr";
inline constexpr const char* IniFileName = "Korvane.ini";

inline constexpr int ColorTblCount = 41;
inline constexpr int SysParaAuxEntryCount = 11;

// Colour-table entries that the program reads (RGB: red in the low byte, then green, then blue).
inline constexpr int ColorGraph0 = 0; // 0..9: the graph in data slot 0..9
inline constexpr int ColorWinBack0 = 10; // 10, 11: drawing area of graph window 0, 1
inline constexpr int ColorRoiText = 12;
inline constexpr int ColorRoiLine = 13;
inline constexpr int ColorElementMark = 14;
inline constexpr int ColorPeakMark = 15;
inline constexpr int ColorPeakCurve = 16;
inline constexpr int ColorFitCurve = 17;
inline constexpr int ColorZansa = 18;
inline constexpr int ColorBaseForm = 19;
inline constexpr int ColorFrameBack0 = 20; // 20, 21: frame around graph window 0, 1
inline constexpr int ColorExpandArea = 22;

// One entry of the settings block; nothing in the program reads it, it is carried between file and memory.
struct SysParaAuxEntry {
    std::array<uint8_t, 8> Reserved0{};
    std::string Text; // variable length, the stored bytes
    std::array<uint8_t, 210> Reserved1{};
    std::array<uint8_t, 84> Reserved2{};
    bool operator==(const SysParaAuxEntry&) const = default;
};

// A settings block the program loads and saves and otherwise leaves alone.
struct SysParaAuxRec {
    std::array<uint8_t, 4> Reserved0{};
    std::string Text1; // variable length, the stored bytes
    int16_t Reserved1 = 0;
    std::array<SysParaAuxEntry, SysParaAuxEntryCount> Entry{};
    int16_t Reserved2 = 0;
    store::FixedText<3> Text2;
    std::array<int16_t, 21> Reserved3{};
    std::array<int32_t, 21> Reserved4{};
    bool operator==(const SysParaAuxRec&) const = default;
};

// The peak-search setting when no parameter file gives one: the fit-settings dialog's own fallback value.
inline constexpr int16_t DefaultPeakThreshold = 10;

struct FitSettingRec {
    int16_t FitFuncType = 0;   // 1 Gauss, 2 Lorentz, 3 mixed
    int16_t SmoothPoints = 0;  // 0..3 for 5, 7, 9, 11 points
    int16_t PeakThreshold = 0; // peak search: 1..20, higher finds more
    int16_t BackInterval = 0;  // background sampling interval, channels
    int16_t BackTimes = 0;     // background clipping passes
    std::array<uint8_t, 288> Reserved{};
    bool operator==(const FitSettingRec&) const = default;
};

// The parameter record apart from its first member, the default measurement record, which the store keeps
// as store::DefCal; the file carries both.
struct SysParaRec {
    std::array<int32_t, ColorTblCount> ColorTbl{};
    SysParaAuxRec SysParaAux;
    FitSettingRec FitSetting;
    bool operator==(const SysParaRec&) const = default;
};

inline SysParaRec SysPara{};

// The values a first start gets when there is no parameter file: ten graph colours that are distinct and
// readable on the black drawing areas, a colour for every role of the table, and usable fit settings.
SysParaRec SysParaDefaults();

// Writes DefCal and Para. On failure: "Para File Write (Open Error)", FileFailed, the old file unchanged.
int16_t SysParaSave(const std::string& FileName, const store::MeasureCondition& DefCal, const SysParaRec& Para);
inline constexpr const char* SysParaReadErrorText = "Para File Read (Open Error)\nThe default settings are used.";

// Reads the file into DefCal and Para, changing them only when the whole file was read. A missing file puts
// SysParaDefaults() into Para without a message and answers FileDone; any other failure puts them there too,
// shows SysParaReadErrorText and answers FileFailed. DefCal is left as it was unless the whole file was read;
// a default calibration, 2θ, pressure, temperature or load that is not finite is taken as none
// (DropNonFiniteValues).
int16_t SysParaLoad(const std::string& FileName, store::MeasureCondition& DefCal, SysParaRec& Para);

// Writes EACPS, ISPPK, Lambda, FilterIndex (the file dialog's) and JudgeRange as five lines.
// A failure shows "File Write Error" and leaves the old file.
int16_t IniFileSave(const std::string& FileName, int16_t FilterIndex);
// Starts from SetDefaultPara and reads the five items: a non-numeric item 1, 2, 3 or 5 sets all four
// settings to their defaults again, a non-numeric item 4 sets FilterIndex to 0. A missing file, or one of
// fewer items, leaves what was reached; failures are silent.
void IniFileLoad(const std::string& FileName, int16_t& FilterIndex);

} // namespace files
