// Byte form of the records: little-endian integers, IEEE 754 floats, fixed texts as their N bytes, written
// field after field with nothing between the fields. Reserved fields are carried unchanged.
#pragma once

#include "store/FixedText.h"
#include "store/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

inline constexpr std::size_t CommonConditionSize = 1402;
inline constexpr std::size_t MeasureConditionSize = 664;
inline constexpr std::size_t MeasHeaderSize = CommonConditionSize + MeasureConditionSize;
inline constexpr std::size_t PkRecSize = 70;

// Appends values to a growing byte buffer.
class ByteWriter {
public:
    void writeInt16(int16_t value);
    void writeInt32(int32_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeBytes(std::string_view bytes);

    template <std::size_t N>
    void writeText(const FixedText<N>& text) { writeBytes(text.raw()); }

    const std::string& bytes() const { return bytes_; }

private:
    void writeLittleEndian(uint64_t bits, std::size_t width);

    std::string bytes_;
};

// Takes values from a byte buffer it does not own. It never reads past the end: a read that would run past it
// consumes nothing, yields 0 (zero bytes for texts and blocks) and clears ok(), which stays false from then on.
// Check ok() once after a record or a whole file.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    int16_t readInt16();
    int32_t readInt32();
    float readFloat();
    double readDouble();
    // Copies the next count bytes into out; on a short buffer out is zero-filled.
    void readBytes(char* out, std::size_t count);

    template <std::size_t N>
    void readText(FixedText<N>& text) { readBytes(text.data(), N); }

    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    // The next width bytes as a little-endian number; false, consuming nothing, when they are not all there.
    bool takeLittleEndian(std::size_t width, uint64_t& bits);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

void writeCommonCondition(ByteWriter& out, const CommonCondition& rec);
void writeMeasureCondition(ByteWriter& out, const MeasureCondition& rec);
void writeMeasHeader(ByteWriter& out, const MeasHeader& rec); // CommonCondition, then MeasureCondition
void writePkRec(ByteWriter& out, const PkRec& rec);

// Each reads its record's bytes into rec. When the input runs out, in.ok() turns false and rec holds what was
// read with the rest zeroed: read into a work copy and keep it only on success.
void readCommonCondition(ByteReader& in, CommonCondition& rec);
void readMeasureCondition(ByteReader& in, MeasureCondition& rec);
void readMeasHeader(ByteReader& in, MeasHeader& rec);
void readPkRec(ByteReader& in, PkRec& rec);

} // namespace store
