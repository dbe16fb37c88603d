// The program's own spectrum files: .xbm (header and counts as fixed-layout bytes), .xba (the same followed
// by the peak list), and two text exports of a spectrum, .xta (fixed-width) and .csv.
// Every operation answers FileDone (-1) when the file was read or written and FileFailed (0) otherwise, after
// showing its message. Readers fill a work copy and change the slot only when the whole file was good;
// writers replace the target only when everything was written.
#pragma once

#include "store/RecordCodec.h"
#include "store/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace files {

// Layout of .xbm: "00", the header, the channel count, then the counts.
inline constexpr std::size_t XbmHeaderOffset = 2;
inline constexpr std::size_t XbmChCountOffset = XbmHeaderOffset + store::MeasHeaderSize; // 2068
inline constexpr std::size_t XbmCountsOffset = XbmChCountOffset + 2;                      // 2070

// Writes .xbm. Asks before replacing an existing file unless the name is "temp00.xbm" or the base name ends
// in a digit.
int16_t XbmFileSave(const std::string& FileName, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);
// Writes .xba, asking before replacing any existing file; the peak list follows only when Header.Flag0 is 1.
int16_t XbaFileSave(const std::string& FileName, const store::GrpSpectRec& Spect, const store::MeasHeader& Header,
                    const store::PkBlock& PkTbl);
// Appends the .xbm content to File. Fails ("Open Error") for a channel count outside 0..8192.
int16_t XbmWriteBody(store::ByteWriter& File, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);

// Reads .xbm (also used for every numeric extension). Sets DataType and LastFileType to 1.
int16_t XbmFileLoad(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header);
// Reads .xba with its peak list (present when the header's Flag0 as read is 1).
int16_t XbaFileLoad(const std::string& FileName, store::GrpSpectRec& Spect, store::MeasHeader& Header,
                    store::PkBlock& PkTbl);
// Reads the .xbm content from File's position. Counts beyond the channel count keep their values.
int16_t XbmReadBody(store::ByteReader& File, store::GrpSpectRec& Spect, store::MeasHeader& Header);

// The text exports replace an existing file without asking. A number that is not finite (a coefficient, 2θ,
// pressure, temperature, an energy beyond the double's range) is written as 0, and the energies of the .csv
// are those of the coefficients written.
int16_t XtaFileSave(const std::string& FileName, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);
int16_t CsvFileSave(const std::string& FileName, const store::GrpSpectRec& Spect, const store::MeasHeader& Header);

} // namespace files
