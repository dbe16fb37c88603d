#include "store/RecordCodec.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace store {

void ByteWriter::writeLittleEndian(uint64_t bits, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void ByteWriter::writeInt16(int16_t value) { writeLittleEndian(static_cast<uint16_t>(value), 2); }
void ByteWriter::writeInt32(int32_t value) { writeLittleEndian(static_cast<uint32_t>(value), 4); }
void ByteWriter::writeFloat(float value) { writeLittleEndian(std::bit_cast<uint32_t>(value), 4); }
void ByteWriter::writeDouble(double value) { writeLittleEndian(std::bit_cast<uint64_t>(value), 8); }
void ByteWriter::writeBytes(std::string_view bytes) { bytes_.append(bytes); }

bool ByteReader::takeLittleEndian(std::size_t width, uint64_t& bits)
{
    bits = 0;
    if (!ok_ || remaining() < width) {
        ok_ = false;
        return false;
    }
    for (std::size_t i = 0; i < width; ++i)
        bits |= uint64_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
    pos_ += width;
    return true;
}

int16_t ByteReader::readInt16()
{
    uint64_t bits;
    takeLittleEndian(2, bits);
    return static_cast<int16_t>(static_cast<uint16_t>(bits));
}

int32_t ByteReader::readInt32()
{
    uint64_t bits;
    takeLittleEndian(4, bits);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

float ByteReader::readFloat()
{
    uint64_t bits;
    takeLittleEndian(4, bits);
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

double ByteReader::readDouble()
{
    uint64_t bits;
    takeLittleEndian(8, bits);
    return std::bit_cast<double>(bits);
}

void ByteReader::readBytes(char* out, std::size_t count)
{
    if (!ok_ || remaining() < count) {
        ok_ = false;
        std::memset(out, 0, count);
        return;
    }
    std::memcpy(out, bytes_.data() + pos_, count);
    pos_ += count;
}

namespace {

// The field lists, in file order, shared by the writer, the reader and the size check below.
template <class Rec, class Visit>
    requires std::is_same_v<std::remove_const_t<Rec>, CommonCondition>
constexpr void forEachField(Rec& r, Visit&& v)
{
    v(r.Flag0), v(r.MsuName), v(r.SampName), v(r.OpDate), v(r.OpTime), v(r.Reserved144), v(r.OpName);
    v(r.Memo), v(r.DataType), v(r.Reserved282), v(r.CommentLine);
}

template <class Rec, class Visit>
    requires std::is_same_v<std::remove_const_t<Rec>, MeasureCondition>
constexpr void forEachField(Rec& r, Visit&& v)
{
    v(r.MeasMode), v(r.Reserved2), v(r.Reserved10), v(r.Reserved18), v(r.PresetCount);
    v(r.EneCalA), v(r.EneCalB), v(r.EneCalC), v(r.TwoTheta), v(r.HeatVolt), v(r.RingCurrent), v(r.Pressure);
    v(r.Temperature), v(r.IonChamber), v(r.CountRate), v(r.Reserved110), v(r.RealTime), v(r.LiveTime);
    v(r.ProcFlags), v(r.PressX), v(r.PressY), v(r.PressZ), v(r.PressTZ), v(r.HGonioX), v(r.HGonioY);
    v(r.HGonioZ), v(r.Reserved186), v(r.VGonioX), v(r.VGonioY), v(r.VGonioZ), v(r.VGonioDAngle);
    v(r.PressLoad), v(r.RamStroke), v(r.HeatPower), v(r.HeatResistance), v(r.Reserved258), v(r.DeadTime);
    v(r.InSlitV), v(r.InSlitH), v(r.InSlitX), v(r.InSlitZ), v(r.InSlitTY), v(r.ReSlitV), v(r.ReSlitH);
    v(r.ReSlitX), v(r.ReSlitZ), v(r.ReSlitTY), v(r.CollimatorSize), v(r.HeatCurrent), v(r.Reserved370);
    v(r.Reserved582), v(r.Reserved584);
}

template <class Rec, class Visit>
    requires std::is_same_v<std::remove_const_t<Rec>, PkRec>
constexpr void forEachField(Rec& r, Visit&& v)
{
    v(r.FitValid), v(r.FuncType), v(r.Height), v(r.GaussFrac), v(r.HalfWidth), v(r.PosCh), v(r.BgConst);
    v(r.BgSlope), v(r.StartCh), v(r.EndCh), v(r.Area), v(r.Reserved64), v(r.FitEngine);
}

// Each visitor deletes its catch-all so that a field of another type fails to compile instead of converting.
struct FieldSize {
    std::size_t total = 0;
    template <class T>
    void operator()(const T&) = delete;
    constexpr void operator()(uint8_t) { total += 1; }
    constexpr void operator()(int16_t) { total += 2; }
    constexpr void operator()(double) { total += 8; }
    template <std::size_t N>
    constexpr void operator()(const FixedText<N>&) { total += N; }
    template <class T, std::size_t N>
    constexpr void operator()(const std::array<T, N>& items)
    {
        for (const T& item : items)
            (*this)(item);
    }
};

template <class Rec>
constexpr std::size_t byteSize()
{
    FieldSize size;
    const Rec rec{};
    forEachField(rec, size);
    return size.total;
}

static_assert(byteSize<CommonCondition>() == CommonConditionSize);
static_assert(byteSize<MeasureCondition>() == MeasureConditionSize);
static_assert(byteSize<PkRec>() == PkRecSize);

struct FieldWriter {
    ByteWriter& out;
    template <class T>
    void operator()(const T&) = delete;
    void operator()(int16_t value) { out.writeInt16(value); }
    void operator()(double value) { out.writeDouble(value); }
    template <std::size_t N>
    void operator()(const FixedText<N>& text) { out.writeText(text); }
    template <std::size_t N>
    void operator()(const std::array<uint8_t, N>& block)
    {
        out.writeBytes({reinterpret_cast<const char*>(block.data()), N});
    }
    template <class T, std::size_t N>
    void operator()(const std::array<T, N>& items)
    {
        for (const T& item : items)
            (*this)(item);
    }
};

struct FieldReader {
    ByteReader& in;
    template <class T>
    void operator()(T&) = delete;
    void operator()(int16_t& value) { value = in.readInt16(); }
    void operator()(double& value) { value = in.readDouble(); }
    template <std::size_t N>
    void operator()(FixedText<N>& text) { in.readText(text); }
    template <std::size_t N>
    void operator()(std::array<uint8_t, N>& block) { in.readBytes(reinterpret_cast<char*>(block.data()), N); }
    template <class T, std::size_t N>
    void operator()(std::array<T, N>& items)
    {
        for (T& item : items)
            (*this)(item);
    }
};

} // namespace

void writeCommonCondition(ByteWriter& out, const CommonCondition& rec) { forEachField(rec, FieldWriter{out}); }
void writeMeasureCondition(ByteWriter& out, const MeasureCondition& rec) { forEachField(rec, FieldWriter{out}); }
void writePkRec(ByteWriter& out, const PkRec& rec) { forEachField(rec, FieldWriter{out}); }

void writeMeasHeader(ByteWriter& out, const MeasHeader& rec)
{
    writeCommonCondition(out, rec);
    writeMeasureCondition(out, rec);
}

void readCommonCondition(ByteReader& in, CommonCondition& rec) { forEachField(rec, FieldReader{in}); }
void readMeasureCondition(ByteReader& in, MeasureCondition& rec) { forEachField(rec, FieldReader{in}); }
void readPkRec(ByteReader& in, PkRec& rec) { forEachField(rec, FieldReader{in}); }

void readMeasHeader(ByteReader& in, MeasHeader& rec)
{
    readCommonCondition(in, rec);
    readMeasureCondition(in, rec);
}

} // namespace store
