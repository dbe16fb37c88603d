// The Ortec spectrum file (.chn): little-endian bytes; the channel count at offset 30, the counts from 32,
// and after them a trailer with the energy calibration as two Singles.
#pragma once

#include "store/Records.h"

#include <cstdint>
#include <string>

namespace files {

// Reads .chn into the slot's records, which change only when the file was good. The header starts cleared
// (DataType and LastFileType 0) and takes the energy offset and slope of the trailer (EneCalC 0) and the 2θ of
// DefCal, as the file carries none. A file of more than 8192 channels gives its first 8192. A negative
// channel count or a file too short for its counts and trailer shows "Open Error" and answers FileFailed.
int16_t ReadChnFile(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header);

} // namespace files
