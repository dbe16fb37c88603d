#include "store/RecordCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace store;

namespace {

std::string bytesOf(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

double doubleAt(const std::string& bytes, std::size_t offset)
{
    ByteReader in(std::string_view(bytes).substr(offset));
    return in.readDouble();
}

int16_t int16At(const std::string& bytes, std::size_t offset)
{
    ByteReader in(std::string_view(bytes).substr(offset));
    return in.readInt16();
}

std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out(n, '\0');
    for (char& c : out)
        c = static_cast<char>(byte(gen));
    return out;
}

} // namespace

TEST(ByteCodec, WritesLittleEndianIntegersAndIeeeFloats)
{
    ByteWriter out;
    out.writeInt16(-2);
    out.writeInt32(0x01020304);
    out.writeFloat(1.0f);
    out.writeDouble(-2.0);
    EXPECT_EQ(out.bytes(), bytesOf({0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0,
                                    0x00, 0xC0}));

    ByteReader in(out.bytes());
    EXPECT_EQ(in.readInt16(), -2);
    EXPECT_EQ(in.readInt32(), 0x01020304);
    EXPECT_EQ(in.readFloat(), 1.0f);
    EXPECT_EQ(in.readDouble(), -2.0);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(ByteCodec, ReaderStopsAtTheEndAndStaysFailed)
{
    const std::string three = bytesOf({0x01, 0x02, 0x03});
    ByteReader in(three);
    EXPECT_EQ(in.readInt32(), 0); // would run past the end
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.pos(), 0u);
    EXPECT_EQ(in.readInt16(), 0); // there are bytes, but a failed reader yields nothing more
    char block[4] = {'x', 'x', 'x', 'x'};
    in.readBytes(block, 4);
    EXPECT_EQ(std::string(block, 4), std::string(4, '\0'));
}

TEST(ByteCodec, TruncatedHeaderReportsFailureWithoutOverrun)
{
    MeasHeader header;
    header.MsuName.assign("run1.xbm");
    ByteWriter out;
    writeMeasHeader(out, header);
    for (std::size_t len : {std::size_t{0}, std::size_t{1}, CommonConditionSize - 1, CommonConditionSize,
                            MeasHeaderSize - 1}) {
        ByteReader in(std::string_view(out.bytes()).substr(0, len));
        MeasHeader back;
        readMeasHeader(in, back);
        EXPECT_FALSE(in.ok()) << len;
    }
}

TEST(RecordCodec, SizesMatchTheFileLayout)
{
    ByteWriter common, measure, peak, header;
    writeCommonCondition(common, CommonCondition{});
    writeMeasureCondition(measure, MeasureCondition{});
    writePkRec(peak, PkRec{});
    writeMeasHeader(header, MeasHeader{});
    EXPECT_EQ(common.bytes().size(), 1402u);
    EXPECT_EQ(measure.bytes().size(), 664u);
    EXPECT_EQ(peak.bytes().size(), 70u);
    EXPECT_EQ(header.bytes().size(), 2066u);
}

TEST(RecordCodec, CommonConditionFieldOffsets)
{
    CommonCondition rec;
    rec.Flag0 = 1;
    rec.MsuName.assign("M");
    rec.SampName.assign("S");
    rec.OpDate.assign("20240131");
    rec.OpTime.assign("235959");
    rec.Reserved144.assign("R");
    rec.OpName.assign("O");
    rec.Memo.assign("C");
    rec.DataType = 5;
    rec.Reserved282[9] = 0x1234;
    rec.CommentLine[10].assign("L");
    ByteWriter out;
    writeCommonCondition(out, rec);
    const std::string& b = out.bytes();

    EXPECT_EQ(int16At(b, 0), 1);
    EXPECT_EQ(b.substr(2, 64), "M" + std::string(63, ' '));
    EXPECT_EQ(b[66], 'S');
    EXPECT_EQ(b.substr(130, 8), "20240131");
    EXPECT_EQ(b.substr(138, 6), "235959");
    EXPECT_EQ(b[144], 'R');
    EXPECT_EQ(b[150], 'O');
    EXPECT_EQ(b[180], 'C');
    EXPECT_EQ(int16At(b, 280), 5);
    EXPECT_EQ(int16At(b, 300), 0x1234);
    EXPECT_EQ(b[302 + 10 * 100], 'L');
}

TEST(RecordCodec, MeasureConditionFieldOffsets)
{
    struct DoubleField {
        double MeasureCondition::*field;
        std::size_t offset;
    };
    using M = MeasureCondition;
    const DoubleField doubles[] = {
        {&M::Reserved2, 2},       {&M::Reserved10, 10},        {&M::PresetCount, 22},   {&M::EneCalA, 30},
        {&M::EneCalB, 38},        {&M::EneCalC, 46},           {&M::TwoTheta, 54},      {&M::HeatVolt, 62},
        {&M::RingCurrent, 70},    {&M::Pressure, 78},          {&M::Temperature, 86},   {&M::IonChamber, 94},
        {&M::CountRate, 102},     {&M::RealTime, 112},         {&M::LiveTime, 120},     {&M::PressX, 130},
        {&M::PressY, 138},        {&M::PressZ, 146},           {&M::PressTZ, 154},      {&M::HGonioX, 162},
        {&M::HGonioY, 170},       {&M::HGonioZ, 178},          {&M::Reserved186, 186},  {&M::VGonioX, 194},
        {&M::VGonioY, 202},       {&M::VGonioZ, 210},          {&M::VGonioDAngle, 218}, {&M::PressLoad, 226},
        {&M::RamStroke, 234},     {&M::HeatPower, 242},        {&M::HeatResistance, 250},
        {&M::Reserved258, 258},   {&M::DeadTime, 266},         {&M::InSlitV, 274},      {&M::InSlitH, 282},
        {&M::InSlitX, 290},       {&M::InSlitZ, 298},          {&M::InSlitTY, 306},     {&M::ReSlitV, 314},
        {&M::ReSlitH, 322},       {&M::ReSlitX, 330},          {&M::ReSlitZ, 338},      {&M::ReSlitTY, 346},
        {&M::CollimatorSize, 354}, {&M::HeatCurrent, 362},
    };
    M rec;
    for (const auto& d : doubles)
        rec.*d.field = static_cast<double>(d.offset) + 0.25;
    rec.MeasMode = 7;
    rec.Reserved18 = {1, 2, 3, 4};
    rec.Reserved110 = -5;
    rec.ProcFlags = ProcFit;
    rec.Reserved370[0] = 0xAA;
    rec.Reserved370[211] = 0xBB;
    rec.Reserved582 = 0x4321;
    rec.Reserved584[0] = 0xCC;
    rec.Reserved584[79] = 0xDD;

    ByteWriter out;
    writeMeasureCondition(out, rec);
    const std::string& b = out.bytes();
    for (const auto& d : doubles)
        EXPECT_EQ(doubleAt(b, d.offset), static_cast<double>(d.offset) + 0.25) << "offset " << d.offset;
    EXPECT_EQ(int16At(b, 0), 7);
    EXPECT_EQ(b.substr(18, 4), bytesOf({1, 2, 3, 4}));
    EXPECT_EQ(int16At(b, 110), -5);
    EXPECT_EQ(int16At(b, 128), ProcFit);
    EXPECT_EQ(static_cast<unsigned char>(b[370]), 0xAA);
    EXPECT_EQ(static_cast<unsigned char>(b[581]), 0xBB);
    EXPECT_EQ(int16At(b, 582), 0x4321);
    EXPECT_EQ(static_cast<unsigned char>(b[584]), 0xCC);
    EXPECT_EQ(static_cast<unsigned char>(b[663]), 0xDD);
}

TEST(RecordCodec, PkRecFieldOffsets)
{
    PkRec rec;
    rec.FitValid = -1;
    rec.FuncType = 3;
    rec.Height = 4.5;
    rec.GaussFrac = 12.5;
    rec.HalfWidth = 20.5;
    rec.PosCh = 28.5;
    rec.BgConst = 36.5;
    rec.BgSlope = 44.5;
    rec.StartCh = 52;
    rec.EndCh = 54;
    rec.Area = 56.5;
    rec.Reserved64 = {9, 8, 7, 6};
    rec.FitEngine = 68;
    ByteWriter out;
    writePkRec(out, rec);
    const std::string& b = out.bytes();
    EXPECT_EQ(int16At(b, 0), -1);
    EXPECT_EQ(int16At(b, 2), 3);
    for (std::size_t offset : {4u, 12u, 20u, 28u, 36u, 44u, 56u})
        EXPECT_EQ(doubleAt(b, offset), static_cast<double>(offset) + 0.5) << offset;
    EXPECT_EQ(int16At(b, 52), 52);
    EXPECT_EQ(int16At(b, 54), 54);
    EXPECT_EQ(b.substr(64, 4), bytesOf({9, 8, 7, 6}));
    EXPECT_EQ(int16At(b, 68), 68);
}

// Any bytes, reserved blocks and texts included, come back unchanged after a read and a write.
TEST(RecordCodec, HeaderAndPeakRoundTripByteForByte)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::string header = randomBytes(MeasHeaderSize, seed);
        ByteReader in(header);
        MeasHeader rec;
        readMeasHeader(in, rec);
        ASSERT_TRUE(in.ok());
        ByteWriter out;
        writeMeasHeader(out, rec);
        EXPECT_EQ(out.bytes(), header) << "seed " << seed;

        const std::string peak = randomBytes(PkRecSize, seed + 100);
        ByteReader pkIn(peak);
        PkRec pk;
        readPkRec(pkIn, pk);
        ByteWriter pkOut;
        writePkRec(pkOut, pk);
        EXPECT_EQ(pkOut.bytes(), peak) << "seed " << seed;
    }
}
