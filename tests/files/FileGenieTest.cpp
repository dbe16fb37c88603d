#include "ForeignFormatsTestSupport.h"

#include "files/FileGenie.h"

#include <gtest/gtest.h>

using namespace filestest;
using namespace foreigntest;
using namespace store;
using files::FileDone;
using files::FileFailed;

namespace {

// The .cnf format's offsets, from the base that the byte at 11 selects.
namespace cnf {
constexpr std::size_t Title = 16944, Sample = 17008, LoadTemp = 17622, TwoTheta = 17774, Unused1 = 17838,
                      Unused2 = 17902, Energy = 17966, Counts = 25600, End = Counts + 4 * 4097;
}

struct CnfTexts {
    std::string title = "Title of the measurement";
    std::string sample = "MgO sample";
    std::string loadTemp = "300.5 800";
    std::string twoTheta = "6.25";
    std::string energy = "0.0125,0.03";
};

// D(j) = 1000 + j, except D(0) = -5 and D(4096) = -7, which are not part of the spectrum.
std::string CnfFile(unsigned char mark, const CnfTexts& t = {})
{
    const std::size_t base = mark == 182 ? 4608 : 0;
    Bytes b(base + cnf::End);
    b.data[11] = static_cast<char>(mark);
    b.raw(base + cnf::Title, t.title);
    b.raw(base + cnf::Sample, t.sample);
    b.raw(base + cnf::LoadTemp, t.loadTemp);
    b.raw(base + cnf::TwoTheta, t.twoTheta);
    b.raw(base + cnf::Unused1, "not read");
    b.raw(base + cnf::Unused2, "not read either");
    b.raw(base + cnf::Energy, t.energy);
    for (int j = 0; j <= 4096; ++j)
        b.i32(base + cnf::Counts + 4 * j, j == 0 ? -5 : j == 4096 ? -7 : 1000 + j);
    return b.data;
}

class FileGenie : public ForeignFormatTest {};

TEST_F(FileGenie, ReadsACnfFileAtEitherBase)
{
    for (unsigned char mark : {164, 182, 0}) {
        SCOPED_TRACE(int(mark));
        fillSlot(Slot);
        GrpInfo[Slot].OpName.assign("previous operator");
        GrpInfo[Slot].ProcFlags = ProcFit;
        const ReadOutcome outcome = readBytes(files::ReadGenieCnf, CnfFile(mark));
        ASSERT_EQ(outcome.result, FileDone);
        EXPECT_TRUE(outcome.messages.empty());

        const MeasHeader& h = GrpInfo[Slot];
        EXPECT_EQ(h.MsuName.trimmed(), "Title of the measurement");
        EXPECT_EQ(h.MsuName.raw().substr(24), std::string(40, ' ')); // blank, not NUL
        EXPECT_EQ(h.SampName.raw(), "MgO sample" + std::string(54, ' '));
        EXPECT_EQ(h.OpName.raw(), std::string(30, ' '));
        EXPECT_EQ(h.PressLoad, 300.5);
        EXPECT_EQ(h.Temperature, 800);
        EXPECT_EQ(h.TwoTheta, 6.25);
        EXPECT_EQ(h.EneCalA, 0.0125);
        EXPECT_EQ(h.EneCalB, 0.03);
        EXPECT_EQ(h.EneCalC, 0);
        EXPECT_EQ(h.DataType, 0);
        EXPECT_EQ(h.ProcFlags, 0);
        EXPECT_EQ(LastFileType, 0);

        const GrpSpectRec& s = GrpSpect[Slot];
        EXPECT_EQ(s.ChCount, 4096);
        EXPECT_EQ(s.Count[0], 1001); // channel 0 repeats channel 1
        EXPECT_EQ(s.Count[1], 1001);
        EXPECT_EQ(s.Count[4095], 1000 + 4095);
        EXPECT_EQ(s.Count[4096], 0);
    }
}

TEST_F(FileGenie, ACnfFieldWithFewerNumbersGivesZerosNotTheFieldBefore)
{
    CnfTexts texts;
    texts.loadTemp = "300.5";
    texts.twoTheta = "";
    ASSERT_EQ(readBytes(files::ReadGenieCnf, CnfFile(164, texts)).result, FileDone);
    EXPECT_EQ(GrpInfo[Slot].PressLoad, 300.5);
    EXPECT_EQ(GrpInfo[Slot].Temperature, 0);
    EXPECT_EQ(GrpInfo[Slot].TwoTheta, 0);
}

// An energy coefficient whose word names a number that is not finite takes the whole calibration as none,
// with one message; a word that is no number reads as 0 for its coefficient alone.
TEST_F(FileGenie, ACnfCoefficientThatIsNotAFiniteNumberMakesTheCalibrationNone)
{
    CnfTexts texts;
    for (const std::string& word : NonFiniteWords)
        for (const std::string& energy : {word + ",0.03", "0.0125 " + word}) {
            SCOPED_TRACE(energy);
            texts.energy = energy;
            expectCalibrationTakenAsNone(CnfFile(164, texts), "cnf");
        }
    const std::pair<const char*, Calibration> asAnyValue[] = {
        {"abc,0.03", {0, 0.03, 0}}, {"0.0125", {0.0125, 0, 0}}, {"", {0, 0, 0}}, {"0.0125,inf5", {0.0125, 0, 0}}};
    for (const auto& [energy, want] : asAnyValue) {
        SCOPED_TRACE(energy);
        texts.energy = energy;
        expectOpenedCalibration(CnfFile(164, texts), "cnf", want);
    }
}

// A load, temperature or 2θ whose word names a number that is not finite is taken as not set (0) with the
// message of a calibration that is not a number; the rest stays.
TEST_F(FileGenie, ACnfValueThatIsNotAFiniteNumberIsTakenAsNotSet)
{
    const FieldValues fixture = {{&MeasHeader::PressLoad, 300.5}, {&MeasHeader::Temperature, 800},
                                 {&MeasHeader::TwoTheta, 6.25},   {&MeasHeader::EneCalA, 0.0125},
                                 {&MeasHeader::EneCalB, 0.03}};
    const struct {
        const char* loadTemp;
        const char* twoTheta;
        double MeasHeader::*field;
        bool message;
    } cases[] = {
        {"300.5 800", "inf", &MeasHeader::TwoTheta, true},
        {"300.5 nan", "6.25", &MeasHeader::Temperature, true},
        {"-1e999,800", "6.25", &MeasHeader::PressLoad, true},
        {"300.5 800", "--inf", &MeasHeader::TwoTheta, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loadTemp) + " / " + c.twoTheta);
        CnfTexts texts;
        texts.loadTemp = c.loadTemp;
        texts.twoTheta = c.twoTheta;
        expectOpenedValues(CnfFile(164, texts), "cnf", With(fixture, c.field, 0), c.message);
    }
}

TEST_F(FileGenie, RefusesAMissingOrShortCnfFile)
{
    const ReadOutcome missing = readPath(files::ReadGenieCnf, pathOf("missing.cnf"));
    EXPECT_EQ(missing.result, FileFailed);
    EXPECT_EQ(missing.messages, std::vector<std::string>{"Fine NotFound"});
    const std::string shifted = CnfFile(182);
    expectFailure(files::ReadGenieCnf, shifted.substr(0, shifted.size() - 1), "File Error");
    expectFailure(files::ReadGenieCnf, CnfFile(164).substr(0, cnf::Counts), "File Error");
    // A base-0 file whose mark says the data lie further on is too short for them.
    std::string marked = CnfFile(164);
    marked[11] = static_cast<char>(182);
    expectFailure(files::ReadGenieCnf, marked, "File Error");
}

TEST_F(FileGenie, SurvivesTruncatedCnfFilesAndJunk)
{
    const std::string whole = CnfFile(182);
    for (std::size_t n : {0u, 11u, 12u, 4608u, 4608u + 16944u, 4608u + 25600u, 4608u + 25604u})
        expectSafeRead(files::ReadGenieCnf, whole.substr(0, n));
    sweepPrefixes(files::ReadGenieCnf, whole, 97);
    sweepPrefixes(files::ReadGenieCnf, whole.substr(whole.size() - 64), 1); // tails are junk files too
    for (std::size_t cut = whole.size() - 70; cut <= whole.size(); ++cut)
        expectSafeRead(files::ReadGenieCnf, whole.substr(0, cut));
    readJunk(files::ReadGenieCnf, 31);
    std::string noise = CnfFile(164);
    std::mt19937 gen(5);
    Bytes junkTexts(noise.size());
    junkTexts.noise(0, noise.size(), gen);
    noise.replace(cnf::Title, cnf::Counts - cnf::Title, junkTexts.data.substr(0, cnf::Counts - cnf::Title));
    expectSafeRead(files::ReadGenieCnf, noise);
}

// A report in the format's layout: the channel count in 5 columns, the counts eight to a line in 7
// columns each (1234567 and 7654321 fill theirs and run into their neighbours), then lines A to F.
const std::vector<std::string> RptLines = {
    "   10",
    "     10     -2  70000      012345677654321      5      6",
    "      7      8",
    "MgO sample          highpressure01.xbm                      24/03/15 09:05:03   ",
    "12.5,800.0                      300.0",
    "6.00000,0,-1.250,2.000,3.500,45.000                              ",
    "0,0,0                                                            ",
    "0,0,0                                                            ",
    "0.015,0.030000                                                   ",
};
const std::vector<int32_t> RptCounts = {10, -2, 70000, 0, 1234567, 7654321, 5, 6, 7, 8};

TEST_F(FileGenie, ReadsAReportIntoANewHeader)
{
    fillSlot(Slot);
    GrpInfo[Slot].Memo.assign("left from before");
    const ReadOutcome outcome = readBytes(files::ReadGenieRpt, crlfText(RptLines));
    ASSERT_EQ(outcome.result, FileDone);
    EXPECT_TRUE(outcome.messages.empty());

    const GrpSpectRec& s = GrpSpect[Slot];
    EXPECT_EQ(s.ChCount, 10);
    EXPECT_EQ(std::vector<int32_t>(s.Count.begin(), s.Count.begin() + 10), RptCounts);
    EXPECT_EQ(s.Count[10], 0);
    const MeasHeader& h = GrpInfo[Slot];
    EXPECT_EQ(h.SampName.trimmed(), "MgO sample");
    EXPECT_EQ(h.MsuName.trimmed(), "highpres"); // columns 21 to 28 only
    EXPECT_EQ(h.OpDate.raw(), "20240315");
    EXPECT_EQ(h.OpTime.raw(), "090503");
    EXPECT_EQ(h.Pressure, 12.5);
    EXPECT_EQ(h.Temperature, 800);
    EXPECT_EQ(h.LiveTime, 300); // written from the real time
    EXPECT_EQ(h.RealTime, 0);
    EXPECT_EQ(h.TwoTheta, 6);
    EXPECT_EQ(h.PressX, -1.25);
    EXPECT_EQ(h.PressY, 2);
    EXPECT_EQ(h.PressZ, 3.5);
    EXPECT_EQ(h.PressTZ, 45);
    EXPECT_EQ(h.EneCalA, 0.015);
    EXPECT_EQ(h.EneCalB, 0.03);
    EXPECT_EQ(h.EneCalC, 0);
    EXPECT_EQ(h.MeasMode, 1);
    EXPECT_EQ(h.DataType, 3);
    EXPECT_EQ(LastFileType, 3);
    EXPECT_EQ(h.Memo.raw(), std::string(100, ' '));
    EXPECT_EQ(h.OpName.raw(), std::string(30, ' '));
}

TEST_F(FileGenie, AReportLineWithFewerNumbersGivesZerosNotTheLineBefore)
{
    std::vector<std::string> lines = RptLines;
    lines[4] = "12.5";
    lines[8] = "0.015";
    ASSERT_EQ(readBytes(files::ReadGenieRpt, crlfText(lines)).result, FileDone);
    EXPECT_EQ(GrpInfo[Slot].Pressure, 12.5);
    EXPECT_EQ(GrpInfo[Slot].Temperature, 0);
    EXPECT_EQ(GrpInfo[Slot].LiveTime, 0);
    EXPECT_EQ(GrpInfo[Slot].EneCalB, 0);
}

TEST_F(FileGenie, AReportCoefficientThatIsNotAFiniteNumberMakesTheCalibrationNone)
{
    std::vector<std::string> lines = RptLines;
    for (const std::string& word : NonFiniteWords)
        for (const std::string& lineF : {word + ",0.030000", "0.015," + word, "0.015 " + word + "  "}) {
            SCOPED_TRACE(lineF);
            lines[8] = lineF;
            expectCalibrationTakenAsNone(crlfText(lines), "rpt");
        }
    const std::pair<const char*, Calibration> asAnyValue[] = {
        {"abc,0.030000", {0, 0.03, 0}},  {"0.015,", {0.015, 0, 0}},      {"", {0, 0, 0}},
        {"0.015,nan0", {0.015, 0, 0}},   {"0.015,--inf", {0.015, 0, 0}}, {"--1e-999,0.03", {0, 0.03, 0}}};
    for (const auto& [lineF, want] : asAnyValue) {
        SCOPED_TRACE(lineF);
        lines[8] = lineF;
        expectOpenedCalibration(crlfText(lines), "rpt", want);
    }
}

// A pressure, temperature or 2θ whose word names a number that is not finite is taken as not set (0) with the
// message of a calibration that is not a number; the rest of its line stays. The live time, which nothing
// computes with, reads such a word as 0 without a message, as any word that is no number.
TEST_F(FileGenie, AReportValueThatIsNotAFiniteNumberIsTakenAsNotSet)
{
    const FieldValues fixture = {{&MeasHeader::Pressure, 12.5}, {&MeasHeader::Temperature, 800},
                                 {&MeasHeader::LiveTime, 300},  {&MeasHeader::TwoTheta, 6},
                                 {&MeasHeader::PressX, -1.25},  {&MeasHeader::EneCalB, 0.03}};
    const struct {
        std::size_t line;
        const char* text;
        double MeasHeader::*field;
        bool message;
    } cases[] = {
        {4, "inf,800.0                      300.0", &MeasHeader::Pressure, true},
        {4, "12.5,-nan                      300.0", &MeasHeader::Temperature, true},
        {5, "NaN,0,-1.250,2.000,3.500,45.000", &MeasHeader::TwoTheta, true},
        {5, "--inf,0,-1.250,2.000,3.500,45.000", &MeasHeader::TwoTheta, false},
        {4, "12.5,800.0                      inf", &MeasHeader::LiveTime, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines = RptLines;
        lines[c.line] = c.text;
        expectOpenedValues(crlfText(lines), "rpt", With(fixture, c.field, 0), c.message);
    }
}

TEST_F(FileGenie, ReadsAReportWithoutCounts)
{
    std::vector<std::string> lines = {"    0"};
    lines.insert(lines.end(), RptLines.begin() + 3, RptLines.end());
    ASSERT_EQ(readBytes(files::ReadGenieRpt, crlfText(lines)).result, FileDone);
    EXPECT_EQ(GrpSpect[Slot].ChCount, 0);
    EXPECT_EQ(GrpInfo[Slot].SampName.trimmed(), "MgO sample");
}

TEST_F(FileGenie, RefusesAReportItCannotReadWhole)
{
    std::vector<std::string> noLineF = RptLines;
    noLineF.pop_back();
    const auto with = [](std::size_t index, const std::string& text) {
        std::vector<std::string> lines = RptLines;
        lines[index] = text;
        return crlfText(lines);
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"more than 8192 channels", with(0, " 8193")},
        {"a negative channel count", with(0, "   -1")},
        {"a channel count that is no number", with(0, "ten")},
        {"a count that is no number", with(2, "      7     x8")},
        {"a count too large for a Long", with(2, "      7   1e99")},
        {"a missing line F", crlfText(noLineF)},
        {"a line of more numbers than an Integer counts", with(4, std::string(40000, ','))},
        {"fewer counts than the channel count", with(0, "   99")},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(files::ReadGenieRpt, c.bytes, "Open Error");
    }
    EXPECT_EQ(readPath(files::ReadGenieRpt, pathOf("missing.rpt")).messages, std::vector<std::string>{"Open Error"});
}

TEST_F(FileGenie, SurvivesEveryTruncatedReportAndJunk)
{
    sweepPrefixes(files::ReadGenieRpt, crlfText(RptLines));
    readJunk(files::ReadGenieRpt, 41);
}

TEST_F(FileGenie, WritesAReportInTheFormatsLayout)
{
    GrpSpectRec spect;
    setCounts(spect, RptCounts);
    const std::string path = pathOf("out.rpt");
    ASSERT_EQ(files::WriteGenieRpt(path, spect, SampleHeader(HighPressureRun)), FileDone);
    // The report of the layout, but for the blank before each count that fills its 7 columns.
    std::vector<std::string> expected = RptLines;
    expected[1] = "     10     -2  70000      0 1234567 7654321      5      6";
    EXPECT_EQ(splitCrlf(readFile(path)), expected);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Counts of any width and a measurement after 2029 come back from the report written.
TEST_F(FileGenie, AReportReadsBackWideCountsAndDatesPast2029)
{
    const std::vector<int32_t> counts = {12, 1234567, 12345678, -1234567, 7, 2147483647, -2147483647, 0, 99999999};
    for (const char* date : {"20300101", "20691231", "19700101", "20291231"}) {
        SCOPED_TRACE(date);
        MeasHeader header = SampleHeader(HighPressureRun);
        header.OpDate.assign(date);
        GrpSpectRec spect;
        setCounts(spect, counts);
        const std::string path = pathOf(std::string("d") + date + ".rpt");
        ASSERT_EQ(files::WriteGenieRpt(path, spect, header), FileDone);
        ASSERT_EQ(readPath(files::ReadGenieRpt, path).result, FileDone);
        EXPECT_EQ(GrpInfo[Slot].OpDate.raw(), date);
        EXPECT_EQ(GrpSpect[Slot].ChCount, static_cast<int16_t>(counts.size()));
        EXPECT_EQ(std::vector<int32_t>(GrpSpect[Slot].Count.begin(), GrpSpect[Slot].Count.begin() + 9), counts);
    }
}

TEST_F(FileGenie, WritesAReportWithoutCountsOrDateThatReadsBack)
{
    MeasHeader header = SampleHeader(HighPressureRun);
    header.OpDate.clear();
    GrpSpectRec spect;
    const std::string path = pathOf("empty.rpt");
    ASSERT_EQ(files::WriteGenieRpt(path, spect, header), FileDone);
    const std::vector<std::string> lines = splitCrlf(readFile(path));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "    0");
    // The unreadable date keeps its columns: the time stays in columns 70 to 77.
    EXPECT_EQ(lines[1].substr(60), std::string(8, ' ') + " 09:05:03   ");
    ASSERT_EQ(readPath(files::ReadGenieRpt, path).result, FileDone);
    EXPECT_EQ(GrpSpect[Slot].ChCount, 0);
    EXPECT_EQ(GrpInfo[Slot].OpTime.raw(), "090503");
}

TEST_F(FileGenie, WritesNoNulForAHeaderNeverFilled)
{
    GrpSpectRec spect;
    spect.ChCount = 1;
    const std::string path = pathOf("blank.rpt");
    ASSERT_EQ(files::WriteGenieRpt(path, spect, MeasHeader{}), FileDone);
    const std::vector<std::string> lines = splitCrlf(readFile(path));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], std::string(68, ' ') + " " + "  :  :  " + "   ");
    EXPECT_EQ(readFile(path).find('\0'), std::string::npos);
}

} // namespace
