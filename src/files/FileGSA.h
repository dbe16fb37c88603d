// GSAS raw data export (.gsa) in the STD layout: 80-character records, a title, a bank line with the energy
// calibration, then the counts ten to a record in 8-character fields.
#pragma once

#include "store/Records.h"

#include <cstdint>
#include <string>

namespace platform {
class SafeWriter;
}

namespace files {

// Writes .gsa, asking before replacing an existing file. FileDone (-1) when written, FileFailed (0) when not;
// a failure shows "Open Error". A number that is not finite (a coefficient, 2θ) is written as 0.
int16_t GsaFileSave(const std::string& FileName, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);
// Writes the records to File. Counts are divided by 10 (fraction dropped) when any |count| reaches 10^7, and
// by a further 10 while any of them would need more than 8 characters. Fails ("Open Error") for a channel
// count outside 0..8192.
int16_t GsaWriteBody(platform::SafeWriter& File, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);

} // namespace files
