// Angle-dispersive raw data (.raw): one channel per line, a 2θ value, a comma and a count. The 2θ values of
// the first two lines give the linear 2θ axis of the channels (DacTthOffset, DacTthSlope).
#pragma once

#include "store/Records.h"

#include <cstdint>
#include <string>

namespace files {

// Reads .raw into the slot's records and sets DacTthOffset and DacTthSlope; nothing changes unless the file
// was good. The header is new, with DataType and LastFileType 5. Every data line counts, the last one without
// a line end too, up to 8192; the spectrum has at least 4096 channels. A count that is no number reads as 0.
// A file that cannot be read, or whose first or second line holds no 2θ before its comma, shows "Open Error"
// and answers FileFailed.
int16_t DacFileLoad(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header);

} // namespace files
