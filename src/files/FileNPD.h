// The high-pressure data format (.npd): comma-separated text, 29 header lines of key and value with the
// measurement record, then one line per channel: channel number, energy and count.
#pragma once

#include "store/Records.h"

#include <cstdint>
#include <string>

namespace platform {
class SafeWriter;
}

namespace files {

// Writes .npd, asking before replacing an existing file. FileDone (-1) when written, FileFailed (0) when not;
// a failure shows "Open Error". A number that is not finite (a coefficient, 2θ, temperature, load, an energy
// beyond the double's range) is written as 0.
int16_t NpdFileSave(const std::string& FileName, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);
// Writes the header lines and the data lines to File. Fails ("Open Error") for a channel count outside 0..8192.
int16_t NpdWriteBody(platform::SafeWriter& File, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);

// Reads .npd into the slot's records, which change only when the file was good: DataType and LastFileType
// become 4. A value missing or not a number reads as 0; an energy coefficient, 2θ, temperature or load whose
// word names a number that is not finite ("inf", "1e999") reads as that value (MeasuredNumber), for the
// caller to take as not set. A
// file that cannot be read, ends before its header or data lines, or gives a data length outside 0..8192
// shows "Open Error" and answers FileFailed.
int16_t NpdFileLoad(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header);

} // namespace files
