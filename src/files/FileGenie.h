// Genie files: the .cnf spectrum file (bytes at fixed offsets) and the .rpt report (text: the channel count,
// the counts eight to a line, then six lines of names, conditions and calibration).
#pragma once

#include "store/Records.h"

#include <cstdint>
#include <string>

namespace files {

// Reads .cnf into the slot's records, which change only when the file was good: 4096 channels, the names,
// press load, temperature, 2θ and energy offset and slope (EneCalC 0) on a cleared header (DataType and
// LastFileType 0). An energy coefficient, load, temperature or 2θ whose word names a number that is not
// finite ("inf", "1e999") reads as that value (MeasuredNumber), for the caller to take as not set. A missing
// file shows "Fine NotFound", one that cannot be read or is too short "File Error"; both answer FileFailed.
int16_t ReadGenieCnf(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header);

// Reads .rpt into the slot's records, which change only when the file was good: a new header with DataType
// and LastFileType 3 and MeasMode 1; energy coefficients, pressure, temperature and 2θ as in .cnf. A count
// token longer than 7 characters (counts that ran together) is read as 7-character cells from its right end.
// A channel count outside 0..8192, a count that is no number or a missing line shows "Open Error" and
// answers FileFailed.
int16_t ReadGenieRpt(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header);

// Writes .rpt, asking before replacing an existing file. FileDone (-1) when written, FileFailed (0) when not;
// a failure shows "Open Error". A number that is not finite (a coefficient, 2θ, pressure, temperature) is
// written as 0.
int16_t WriteGenieRpt(const std::string& FileName, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);

} // namespace files
