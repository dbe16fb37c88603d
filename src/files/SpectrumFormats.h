// The spectrum formats the main window opens and saves: one table row per extension with its reader, its
// writer and its entries in the open and save dialogs' filters. A new format is one new row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// The open dialog's filter ("text|*.ext|..."), from the table's open entries in table order.
std::string SpectrumOpenFilter();
// The save dialog's filter, from the table's save entries in table order.
std::string SpectrumSaveFilter();

// The name the save dialog returned, completed with the extension of the save filter's entry FilterIndex
// (1-based; out of range the first entry, as the dialog shows it) unless it ends in an extension a writer
// takes, in any case: "b_RAW" with the first entry gives "b_RAW.npd", "x.foo" gives "x.foo.npd", "x.npd"
// stays whatever entry was chosen.
std::string CompleteSaveName(const std::string& FileName, int16_t FilterIndex);

// Reads FileName into data slot Slot (counts and header; the peak table too for .xba) with the reader of
// its extension: a numeric extension (run1.001) is the own format, otherwise the extension in lower case.
// A calibration, 2θ, pressure, temperature or load read that is not a finite number becomes none
// (DropNonFiniteValues). The reader's
// result (-1 read, 0 failed, after its message); nothing when no reader takes the extension.
std::optional<int16_t> ReadSpectrumFile(const std::string& FileName, std::string_view Ext, int16_t Slot);

// Writes data slot Slot to FileName with the writer of the extension in lower case. The writer's result
// (-1 written, 0 not, after its message or question); nothing when no writer takes the extension.
std::optional<int16_t> WriteSpectrumFile(const std::string& FileName, std::string_view Ext, int16_t Slot);

} // namespace files
