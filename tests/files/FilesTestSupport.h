// Shared pieces of the file-format tests: byte fixtures built at a format's offsets,
// files in the test's own program folder, and a snapshot of a data slot to see that a failed read left it.
#pragma once

#include "files/FileIo.h"
#include "platform/ProgramFolder.h"
#include "store/RecordCodec.h"
#include "store/Store.h"
#include "support/SubsystemReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace filestest {

// A byte array written at explicit offsets, little-endian.
class Bytes {
public:
    explicit Bytes(std::size_t size) : data(size, '\0') {}

    void put(std::size_t offset, uint64_t bits, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            data.at(offset + i) = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    void i16(std::size_t offset, int16_t v) { put(offset, static_cast<uint16_t>(v), 2); }
    void i32(std::size_t offset, int32_t v) { put(offset, static_cast<uint32_t>(v), 4); }
    void f64(std::size_t offset, double v) { put(offset, std::bit_cast<uint64_t>(v), 8); }
    void raw(std::size_t offset, std::string_view bytes) { data.replace(offset, bytes.size(), bytes); }
    // A fixed text field: the bytes, then blanks to its width.
    void text(std::size_t offset, std::string_view bytes, std::size_t width)
    {
        std::string field(bytes);
        field.resize(width, ' ');
        raw(offset, field);
    }
    // Random bytes, NULs among them.
    void noise(std::size_t offset, std::size_t count, std::mt19937& gen)
    {
        std::uniform_int_distribution<int> byte(0, 255);
        for (std::size_t i = 0; i < count; ++i)
            data.at(offset + i) = static_cast<char>(i % 5 == 0 ? 0 : byte(gen));
    }

    std::string data;
};

inline std::string pathOf(const std::string& name) { return platform::programFile(name); }

inline void writeFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines joined, each ended by CR LF.
inline std::string crlfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A spectrum of exactly these counts.
inline void setCounts(store::GrpSpectRec& spect, const std::vector<int32_t>& counts)
{
    spect.ChCount = static_cast<int16_t>(counts.size());
    std::copy(counts.begin(), counts.end(), spect.Count.begin());
}

// Everything a reader may change in a slot, in comparable form.
struct SlotState {
    std::string header;
    int16_t chCount = 0;
    std::array<int32_t, store::MaxChannels> counts{};
    std::string peaks;
    int16_t lastFileType = 0;
    bool operator==(const SlotState&) const = default;
};

inline SlotState slotState(int slot)
{
    SlotState state;
    store::ByteWriter header;
    store::writeMeasHeader(header, store::GrpInfo[slot]);
    state.header = header.bytes();
    state.chCount = store::GrpSpect[slot].ChCount;
    state.counts = store::GrpSpect[slot].Count;
    store::ByteWriter peaks;
    peaks.writeInt16(store::PkTable[slot].PkCount);
    for (const store::PkRec& rec : store::PkTable[slot].PkRec)
        store::writePkRec(peaks, rec);
    state.peaks = peaks.bytes();
    state.lastFileType = store::LastFileType;
    return state;
}

// A slot that holds something recognisable, so that a change shows.
inline void fillSlot(int slot)
{
    store::MeasHeader& h = store::GrpInfo[slot];
    h.MsuName.assign("previous.xbm");
    h.DataType = 4;
    h.EneCalB = 0.02;
    store::GrpSpect[slot].ChCount = 4;
    for (int i = 0; i < store::MaxChannels; ++i)
        store::GrpSpect[slot].Count[i] = 1000 + i;
    store::PkTable[slot].PkCount = 1;
    store::PkTable[slot].PkRec[0].PosCh = 77;
    store::LastFileType = 5;
}

class FilesTest : public testing::Test {
protected:
    void SetUp() override { testsupport::resetStore(); }
};

} // namespace filestest
