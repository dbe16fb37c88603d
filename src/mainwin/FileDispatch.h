// Which reader or writer handles a spectrum file, chosen by its extension, and the filter texts of the
// main window's open and save dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mainwin {

inline constexpr const char* OpenFilter = "Nippon high Pressure Data File (*.npd)|*.npd|Gennie File (*.cnf;*.rpt)|"
                                          "*.cnf;*.rpt|Roduzur File (*.xbm)|*.xbm|DAC File (*.raw)|*.raw";
inline constexpr const char* SaveFilter = "Nippon high Pressure Data file (*.npd)|*.npd|Gennie File (*.rpt)|*.rpt|"
                                          "Roduzur File (*.xbm)|*.xbm|Excel File (*.csv)|*.csv|GSAS File (*.gsa)|*.gsa";

// Reads FileName into data slot Slot (counts and header; the peak table too for .xba) with the reader of
// its extension: a numeric extension (run1.001) is the own format, otherwise the extension in lower case.
// The reader's result (-1 read, 0 failed, after its message); nothing when no reader takes the extension.
std::optional<int16_t> ReadSpectrumFile(const std::string& FileName, std::string_view Ext, int16_t Slot);

// Writes data slot Slot to FileName with the writer of the extension in lower case. The writer's result
// (-1 written, 0 not, after its message or question); nothing when no writer takes the extension.
std::optional<int16_t> WriteSpectrumFile(const std::string& FileName, std::string_view Ext, int16_t Slot);

} // namespace mainwin
