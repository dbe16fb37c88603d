#include "ForeignFormatsTestSupport.h"

#include "files/FileNPD.h"

#include <gtest/gtest.h>

using namespace filestest;
using namespace foreigntest;
using namespace store;
using files::FileDone;
using files::FileFailed;

namespace {

// A file in the format's layout: 29 header lines, then channel, energy and count.
const std::vector<std::string> HeaderLines = {
    "Record length,27",
    "Sample name,highpressure01.xbm",
    "Operator name,Sato",
    "Profile number,MgO sample",
    "Time,2024-03-15 09:05:03",
    "Measurement mode,Live",
    "EGC0,1.50000E-002",
    "EGC1,3.00000E-002",
    "EGC2,1.00000E-007",
    "2Theta(deg),6.0000",
    "Live time(sec),299.50",
    "Real time(sec),300.00",
    "Dead time(%),0.16667",
    "Temperature(K),1073.15",
    "Press load(ton),300.00",
    "Ring status,current(mA)=99.80",
    "Beam intensity,12.34",
    "Counting rate,4567.00",
    "Press conditions, X(mm)=-1.250 Y(mm)=2.000 Z(mm)=3.500 PHI(deg)=45.000",
    "Incident slit conditions, V(mm)=0.050 H(mm)=0.100",
    "Receiving slit conditions, V(mm)=0.200 H(mm)=0.300 Collimator(mm)=0.400",
    "Heating conditions, V(V)=5.50 C(A)=42.00 P(W)=231.00 R(OHM)=130.952",
    ",",
    ",",
    ",",
    ",",
    ",",
    "Data length, 4",
    "Counting sec, 299.500",
};
const std::vector<std::string> DataLines = {"1,0.0450,10", "2,0.0750,-2", "3,0.1050,70000", "4,0.1350,2147483647"};
const std::vector<int32_t> Counts = {10, -2, 70000, 2147483647};

std::vector<std::string> FixtureLines()
{
    std::vector<std::string> lines = HeaderLines;
    lines.insert(lines.end(), DataLines.begin(), DataLines.end());
    return lines;
}

std::vector<std::string> Replaced(std::vector<std::string> lines, std::size_t lineNo, const std::string& text)
{
    lines.at(lineNo - 1) = text;
    return lines;
}

GrpSpectRec& FixtureSpect(GrpSpectRec& spect)
{
    setCounts(spect, Counts);
    return spect;
}

class FileNPD : public ForeignFormatTest {};

TEST_F(FileNPD, ReadsTheFieldsAndCountsOfAFixture)
{
    fillSlot(Slot);
    GrpInfo[Slot].ProcFlags = ProcSmooth;
    GrpInfo[Slot].Flag0 = 1;
    GrpInfo[Slot].Memo.assign("left from before");
    const ReadOutcome outcome = readBytes(files::NpdFileLoad, crlfText(FixtureLines()));
    ASSERT_EQ(outcome.result, FileDone);
    EXPECT_TRUE(outcome.messages.empty());

    const MeasHeader& h = GrpInfo[Slot];
    const MeasHeader want = SampleHeader(HighPressureRun);
    EXPECT_EQ(h.MsuName.trimmed(), "highpressure01.xbm");
    EXPECT_EQ(h.OpName.trimmed(), "Sato");
    EXPECT_EQ(h.SampName.trimmed(), "MgO sample");
    EXPECT_EQ(h.OpDate.raw(), "20240315");
    EXPECT_EQ(h.OpTime.raw(), "090503");
    EXPECT_EQ(h.MeasMode, 1);
    for (double MeasHeader::*field :
         {&MeasHeader::EneCalA, &MeasHeader::EneCalB, &MeasHeader::EneCalC, &MeasHeader::TwoTheta,
          &MeasHeader::LiveTime, &MeasHeader::RealTime, &MeasHeader::DeadTime, &MeasHeader::PressLoad,
          &MeasHeader::RingCurrent, &MeasHeader::IonChamber, &MeasHeader::CountRate, &MeasHeader::PressX,
          &MeasHeader::PressY, &MeasHeader::PressZ, &MeasHeader::PressTZ, &MeasHeader::InSlitV, &MeasHeader::InSlitH,
          &MeasHeader::ReSlitV, &MeasHeader::ReSlitH, &MeasHeader::CollimatorSize, &MeasHeader::HeatVolt,
          &MeasHeader::HeatCurrent, &MeasHeader::HeatPower, &MeasHeader::HeatResistance})
        EXPECT_DOUBLE_EQ(h.*field, want.*field);
    EXPECT_NEAR(h.Temperature, 800, 1e-9); // kelvin in the file
    EXPECT_DOUBLE_EQ(h.Reserved258, 99.8);  // the second copy of the ring current

    // Nothing of the previous graph stays: a blank (not NUL) header of the high-pressure kind.
    EXPECT_EQ(h.DataType, 4);
    EXPECT_EQ(LastFileType, 4);
    EXPECT_EQ(h.Flag0, 0);
    EXPECT_EQ(h.ProcFlags, 0);
    EXPECT_EQ(h.Memo.raw(), std::string(100, ' '));
    EXPECT_EQ(h.CommentLine[0].raw(), std::string(100, ' '));
    EXPECT_EQ(h.Pressure, 0);

    const GrpSpectRec& s = GrpSpect[Slot];
    EXPECT_EQ(s.ChCount, 4);
    EXPECT_EQ(std::vector<int32_t>(s.Count.begin(), s.Count.begin() + 4), Counts);
    EXPECT_EQ(s.Count[4], 0); // the previous graph's counts are gone
}

TEST_F(FileNPD, ReadsTheLinesItIsLenientAbout)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::function<void(const MeasHeader&, const GrpSpectRec&)> check;
    };
    const Case cases[] = {
        {"a short time gets leading zeros", Replaced(FixtureLines(), 5, "Time,2024-03-15 9:5:3"),
         [](const MeasHeader& h, const GrpSpectRec&) { EXPECT_EQ(h.OpTime.raw(), "090503"); }},
        {"a time without colons stays blank", Replaced(FixtureLines(), 5, "Time,2024-03-15 090503"),
         [](const MeasHeader& h, const GrpSpectRec&) {
             EXPECT_EQ(h.OpDate.raw(), "20240315");
             EXPECT_EQ(h.OpTime.raw(), "      ");
         }},
        {"a missing value is 0, not the value before", Replaced(FixtureLines(), 8, "EGC1,"),
         [](const MeasHeader& h, const GrpSpectRec&) {
             EXPECT_EQ(h.EneCalB, 0);
             EXPECT_DOUBLE_EQ(h.EneCalC, 1e-7);
         }},
        {"a missing temperature is 0 degrees", Replaced(FixtureLines(), 14, "Temperature(K),n/a"),
         [](const MeasHeader& h, const GrpSpectRec&) { EXPECT_EQ(h.Temperature, 0); }},
        {"a conditions line with fewer values", Replaced(FixtureLines(), 19, "Press conditions, X(mm)=7.5"),
         [](const MeasHeader& h, const GrpSpectRec&) {
             EXPECT_EQ(h.PressX, 7.5);
             EXPECT_EQ(h.PressY, 0);
             EXPECT_EQ(h.PressTZ, 0);
         }},
        {"a count that is no number is 0 and the reading goes on", Replaced(FixtureLines(), 31, "2,0.0750,abc"),
         [](const MeasHeader&, const GrpSpectRec& s) {
             EXPECT_EQ(s.Count[1], 0);
             EXPECT_EQ(s.Count[2], 70000);
         }},
        {"a data line with one comma has no count", Replaced(FixtureLines(), 30, "1,10"),
         [](const MeasHeader&, const GrpSpectRec& s) { EXPECT_EQ(s.Count[0], 0); }},
        {"an unknown mode word", Replaced(FixtureLines(), 6, "Measurement mode,live"),
         [](const MeasHeader& h, const GrpSpectRec&) { EXPECT_EQ(h.MeasMode, 0); }},
        {"Real", Replaced(FixtureLines(), 6, "Measurement mode,Real"),
         [](const MeasHeader& h, const GrpSpectRec&) { EXPECT_EQ(h.MeasMode, 2); }},
        {"Separate", Replaced(FixtureLines(), 6, "Measurement mode,Separate"),
         [](const MeasHeader& h, const GrpSpectRec&) { EXPECT_EQ(h.MeasMode, 4); }},
        {"a code page 932 name keeps its bytes", Replaced(FixtureLines(), 2, "Sample name, \x93\xFA\x96\x7B "),
         [](const MeasHeader& h, const GrpSpectRec&) {
             EXPECT_EQ(h.MsuName.raw(), "\x93\xFA\x96\x7B" + std::string(60, ' '));
         }},
        {"data length 0", Replaced(HeaderLines, 28, "Data length, 0"),
         [](const MeasHeader&, const GrpSpectRec& s) { EXPECT_EQ(s.ChCount, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetStore();
        ASSERT_EQ(readBytes(files::NpdFileLoad, crlfText(c.lines)).result, FileDone);
        c.check(GrpInfo[Slot], GrpSpect[Slot]);
    }
}

// A coefficient whose word names a number that is not finite takes the whole calibration as none, with one
// message; a word that is no number (one that only looks like a non-finite number among them), or a number
// too small for a double, reads as any other value does.
TEST_F(FileNPD, ACoefficientThatIsNotAFiniteNumberMakesTheCalibrationNone)
{
    const std::pair<std::size_t, std::string> coefficientLines[] = {{7, "EGC0,"}, {8, "EGC1,"}, {9, "EGC2,"}};
    for (const auto& [lineNo, key] : coefficientLines)
        for (const std::string& word : NonFiniteWords) {
            SCOPED_TRACE(key + word);
            expectCalibrationTakenAsNone(crlfText(Replaced(FixtureLines(), lineNo, key + word)), "npd");
        }
    SCOPED_TRACE("blanks around the word");
    expectCalibrationTakenAsNone(crlfText(Replaced(FixtureLines(), 8, "EGC1, inf ")), "npd");

    const struct {
        std::size_t lineNo;
        const char* line;
        Calibration want;
    } asAnyValue[] = {
        {8, "EGC1,", {0.015, 0, 1e-7}},
        {8, "EGC1,abc", {0.015, 0, 1e-7}},
        {8, "EGC1,inf5", {0.015, 0, 1e-7}},
        {8, "EGC1,1e-999", {0.015, 0, 1e-7}},
        {8, "EGC1,--inf", {0.015, 0, 1e-7}},
        {8, "EGC1,+-nan", {0.015, 0, 1e-7}},
        {9, "EGC2,--1e-999", {0.015, 0.03, 0}},
        {7, "EGC0", {0, 0.03, 1e-7}},
    };
    for (const auto& c : asAnyValue) {
        SCOPED_TRACE(c.line);
        expectOpenedCalibration(crlfText(Replaced(FixtureLines(), c.lineNo, c.line)), "npd", c.want);
    }
}

// A 2θ, temperature or load whose word names a number that is not finite is taken as not set (0) with the
// message of a calibration that is not a number; the calibration and the other values stay. A word that is
// no number reads as 0 without a message, as it always did.
TEST_F(FileNPD, A2ThetaTemperatureOrLoadThatIsNotAFiniteNumberIsTakenAsNotSet)
{
    const FieldValues fixture = {{&MeasHeader::TwoTheta, 6},     {&MeasHeader::Temperature, 800},
                                 {&MeasHeader::PressLoad, 300},   {&MeasHeader::LiveTime, 299.5},
                                 {&MeasHeader::EneCalA, 0.015},   {&MeasHeader::EneCalB, 0.03},
                                 {&MeasHeader::EneCalC, 1e-7}};
    const struct {
        std::size_t lineNo;
        const char* line;
        double MeasHeader::*field;
        bool message;
    } cases[] = {
        {10, "2Theta(deg),nan", &MeasHeader::TwoTheta, true},
        {10, "2Theta(deg), -Infinity ", &MeasHeader::TwoTheta, true},
        {14, "Temperature(K),inf", &MeasHeader::Temperature, true},
        {14, "Temperature(K),1e999", &MeasHeader::Temperature, true},
        {15, "Press load(ton),-nan", &MeasHeader::PressLoad, true},
        {10, "2Theta(deg),abc", &MeasHeader::TwoTheta, false},
        {10, "2Theta(deg),--inf", &MeasHeader::TwoTheta, false},
        {11, "Live time(sec),inf", &MeasHeader::LiveTime, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        expectOpenedValues(crlfText(Replaced(FixtureLines(), c.lineNo, c.line)), "npd", With(fixture, c.field, 0),
                           c.message);
    }
}

TEST_F(FileNPD, DropsTheExtraHeaderLinesThatTheRecordLengthCounts)
{
    std::vector<std::string> lines = Replaced(FixtureLines(), 1, "Record length,30");
    lines.insert(lines.begin() + 27, {"Extra,1", "Extra,2", "Extra,3"});
    ASSERT_EQ(readBytes(files::NpdFileLoad, crlfText(lines)).result, FileDone);
    EXPECT_EQ(GrpSpect[Slot].ChCount, 4);
    EXPECT_EQ(GrpSpect[Slot].Count[3], 2147483647);
}

TEST_F(FileNPD, ReadsLineFeedLineEndsAndALastLineWithoutOne)
{
    std::string text;
    for (const std::string& line : FixtureLines())
        text += line + "\n";
    text.pop_back();
    ASSERT_EQ(readBytes(files::NpdFileLoad, text).result, FileDone);
    EXPECT_EQ(GrpSpect[Slot].Count[3], 2147483647);
}

TEST_F(FileNPD, RefusesFilesItCannotReadWholeAndLeavesTheSlot)
{
    std::vector<std::string> missingData = FixtureLines();
    missingData.pop_back();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a data length above 8192", crlfText(Replaced(FixtureLines(), 28, "Data length, 8193"))},
        {"a negative data length", crlfText(Replaced(FixtureLines(), 28, "Data length, -1"))},
        {"a data length that is no number", crlfText(Replaced(FixtureLines(), 28, "Data length, four"))},
        {"a huge record length", crlfText(Replaced(FixtureLines(), 1, "Record length,2000000000"))},
        {"fewer data lines than the data length", crlfText(missingData)},
        {"no data length line", crlfText(std::vector<std::string>(HeaderLines.begin(), HeaderLines.begin() + 27))},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(files::NpdFileLoad, c.bytes, "Open Error");
    }
    const ReadOutcome missing = readPath(files::NpdFileLoad, pathOf("no such file.npd"));
    EXPECT_EQ(missing.result, FileFailed);
    EXPECT_EQ(missing.messages, std::vector<std::string>{"Open Error"});
}

TEST_F(FileNPD, SurvivesEveryTruncationAndJunk)
{
    sweepPrefixes(files::NpdFileLoad, crlfText(FixtureLines()));
    readJunk(files::NpdFileLoad, 11);
    // Junk after the header lines.
    std::vector<std::string> lines = HeaderLines;
    lines.push_back(std::string("\x01\xff,\x80,\x00\xfe", 8));
    lines.push_back(",,,,,,");
    lines.push_back("3,4,99999999999999999999");
    expectSafeRead(files::NpdFileLoad, crlfText(Replaced(lines, 28, "Data length, 3")));
}

TEST_F(FileNPD, WritesTheLinesOfTheFormatsLayout)
{
    GrpSpectRec spect;
    const std::string path = pathOf("out.npd");
    ASSERT_EQ(files::NpdFileSave(path, FixtureSpect(spect), SampleHeader(HighPressureRun)), FileDone);
    EXPECT_EQ(splitCrlf(readFile(path)), FixtureLines());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(FileNPD, WritesTheModeWordAndItsCountingTime)
{
    const struct {
        int16_t mode;
        const char* word;
        const char* countingSec;
    } cases[] = {{0, "Real", "300.000"}, {1, "Live", "299.500"}, {2, "Real", "300.000"},
                 {3, "Live", "299.500"}, {4, "Separate", "300.000"}, {9, "Real", "300.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        MeasHeader header = SampleHeader(HighPressureRun);
        header.MeasMode = c.mode;
        GrpSpectRec spect;
        const std::string path = pathOf("mode" + std::to_string(c.mode) + ".npd");
        ASSERT_EQ(files::NpdFileSave(path, spect, header), FileDone);
        const std::vector<std::string> lines = splitCrlf(readFile(path));
        ASSERT_EQ(lines.size(), 29u);
        EXPECT_EQ(lines[5], std::string("Measurement mode,") + c.word);
        EXPECT_EQ(lines[27], "Data length, 0");
        EXPECT_EQ(lines[28], std::string("Counting sec, ") + c.countingSec);
    }
}

TEST_F(FileNPD, WritesNoNulForAHeaderNeverFilled)
{
    MeasHeader header; // text fields all NUL, as at program start
    GrpSpectRec spect;
    spect.ChCount = 4096;
    const std::string path = pathOf("blank.npd");
    ASSERT_EQ(files::NpdFileSave(path, spect, header), FileDone);
    const std::vector<std::string> lines = splitCrlf(readFile(path));
    ASSERT_EQ(lines.size(), 29u + 4096u);
    EXPECT_EQ(lines[1], "Sample name,");
    EXPECT_EQ(lines[4], std::string("Time,") + "    -  -  " + " " + "  :  :  ");
    EXPECT_EQ(lines[27], "Data length, 4096");
    EXPECT_EQ(lines.back(), "4096,0.0000,0");
}

} // namespace
