#include "FilesTestSupport.h"

#include "files/FileZetrik.h"
#include "store/DrawSpect.h"
#include "support/SampleHeaders.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace filestest;
using namespace store;
using files::FileDone;
using files::FileFailed;

namespace {

// Offsets of the own format's layout: the header starts at 2, its measurement part at 1404.
namespace xbm {
constexpr std::size_t Flag0 = 2, MsuName = 4, SampName = 68, OpDate = 132, OpTime = 140, Reserved144 = 146,
                      OpName = 152, Memo = 182, DataType = 282, Reserved282 = 284, CommentLine = 304;
constexpr std::size_t Meas = 1404;
constexpr std::size_t MeasMode = Meas + 0, Reserved2 = Meas + 2, PresetCount = Meas + 22, EneCalA = Meas + 30,
                      EneCalB = Meas + 38, EneCalC = Meas + 46, TwoTheta = Meas + 54, Pressure = Meas + 78,
                      Temperature = Meas + 86, Reserved110 = Meas + 110, LiveTime = Meas + 120,
                      ProcFlags = Meas + 128, PressX = Meas + 130, Reserved186 = Meas + 186,
                      PressLoad = Meas + 226, Reserved258 = Meas + 258, InSlitV = Meas + 274,
                      HeatCurrent = Meas + 362, Reserved370 = Meas + 370;
constexpr std::size_t ChCount = 2068, Counts = 2070;
} // namespace xbm

// Offsets inside a 70-byte peak record.
namespace pk {
constexpr std::size_t FitValid = 0, FuncType = 2, Height = 4, GaussFrac = 12, HalfWidth = 20, PosCh = 28,
                      BgConst = 36, BgSlope = 44, StartCh = 52, EndCh = 54, Area = 56, Reserved64 = 64,
                      FitEngine = 68, Size = 70;
} // namespace pk

struct SamplePeak {
    double posCh;
    double height;
    int16_t fitEngine;
};

const std::vector<int32_t> SampleCounts = {1, -2, 70000, 0, 2147483647};
const std::vector<SamplePeak> SamplePeaks = {{100.5, 1234.5, 1}, {300.25, 99.0, 0}};

// An .xbm (and, with peaks, .xba) file of the sample spectrum, written at the format's offsets.
// Reserved fields are zero, as in a header built in memory, unless noisy.
std::string SampleFile(int16_t dataType, int16_t flag0, const std::vector<SamplePeak>& peaks = {},
                       bool noisy = false)
{
    const std::size_t n = SampleCounts.size();
    const std::size_t peakList = flag0 == 1 && !peaks.empty() ? 2 + pk::Size * peaks.size() : 0;
    Bytes b(xbm::Counts + 4 * n + peakList);
    b.raw(0, "00");
    b.i16(xbm::Flag0, flag0);
    b.text(xbm::MsuName, "run1.xbm", 64);
    b.text(xbm::SampName, "MgO", 64);
    b.text(xbm::OpDate, "20240315", 8);
    b.text(xbm::OpTime, "123456", 6);
    b.text(xbm::OpName, "Tanaka", 30);
    b.text(xbm::Memo, "first run", 100);
    b.i16(xbm::DataType, dataType);
    b.i16(xbm::MeasMode, 2);
    b.f64(xbm::PresetCount, 5000);
    b.f64(xbm::EneCalA, 0.5);
    b.f64(xbm::EneCalB, 0.03);
    b.f64(xbm::EneCalC, 1e-7);
    b.f64(xbm::TwoTheta, 6.0);
    b.f64(xbm::Pressure, 12.5);
    b.f64(xbm::Temperature, 800);
    b.f64(xbm::LiveTime, 299.5);
    b.i16(xbm::ProcFlags, ProcSmooth);
    b.f64(xbm::PressX, -1.25);
    b.f64(xbm::PressLoad, 300);
    b.f64(xbm::InSlitV, 0.05);
    b.f64(xbm::HeatCurrent, 42);
    b.i16(xbm::ChCount, static_cast<int16_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        b.i32(xbm::Counts + 4 * i, SampleCounts[i]);
    if (peakList) {
        const std::size_t at = xbm::Counts + 4 * n;
        b.i16(at, static_cast<int16_t>(peaks.size()));
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            const std::size_t rec = at + 2 + pk::Size * i;
            b.i16(rec + pk::FitValid, -1);
            b.i16(rec + pk::FuncType, 3);
            b.f64(rec + pk::Height, peaks[i].height);
            b.f64(rec + pk::GaussFrac, 0.25);
            b.f64(rec + pk::HalfWidth, 4);
            b.f64(rec + pk::PosCh, peaks[i].posCh);
            b.f64(rec + pk::BgConst, 10);
            b.f64(rec + pk::BgSlope, -0.5);
            b.i16(rec + pk::StartCh, 90);
            b.i16(rec + pk::EndCh, 110);
            b.f64(rec + pk::Area, 5000);
            b.i16(rec + pk::FitEngine, peaks[i].fitEngine);
        }
    }
    if (noisy) {
        std::mt19937 gen(7);
        b.noise(xbm::Reserved144, 6, gen);
        b.noise(xbm::Reserved282, 20, gen);
        b.noise(xbm::CommentLine, 1100, gen);
        b.noise(xbm::Reserved2, 20, gen);
        b.noise(xbm::Reserved110, 2, gen);
        b.noise(xbm::Reserved186, 8, gen);
        b.noise(xbm::Reserved258, 8, gen);
        b.noise(xbm::Reserved370, 294, gen);
        b.raw(xbm::MsuName + 4, std::string("\0\0ab", 4)); // NULs inside a text field
        if (peakList)
            b.noise(xbm::Counts + 4 * n + 2 + pk::Reserved64, 4, gen);
    }
    return b.data;
}

// The sample spectrum as the program would hold it before a save.
void SetSampleSlot(int slot)
{
    GrpInfo[slot] = testsupport::SampleHeader();
    setCounts(GrpSpect[slot], SampleCounts);
    PkBlock& peaks = PkTable[slot];
    peaks.PkCount = static_cast<int16_t>(SamplePeaks.size());
    for (std::size_t i = 0; i < SamplePeaks.size(); ++i) {
        PkRec& r = peaks.PkRec[i];
        r = PkRec{};
        r.FitValid = -1;
        r.FuncType = 3;
        r.Height = SamplePeaks[i].height;
        r.GaussFrac = 0.25;
        r.HalfWidth = 4;
        r.PosCh = SamplePeaks[i].posCh;
        r.BgConst = 10;
        r.BgSlope = -0.5;
        r.StartCh = 90;
        r.EndCh = 110;
        r.Area = 5000;
        r.FitEngine = SamplePeaks[i].fitEngine;
    }
}

int16_t LoadXbm(const std::string& path, int slot) { return files::XbmFileLoad(path, GrpSpect[slot], GrpInfo[slot]); }
int16_t LoadXba(const std::string& path, int slot)
{
    return files::XbaFileLoad(path, GrpSpect[slot], GrpInfo[slot], PkTable[slot]);
}
int16_t SaveXbm(const std::string& path, int slot) { return files::XbmFileSave(path, GrpSpect[slot], GrpInfo[slot]); }
int16_t SaveXba(const std::string& path, int slot)
{
    return files::XbaFileSave(path, GrpSpect[slot], GrpInfo[slot], PkTable[slot]);
}

using XbmTest = FilesTest;

} // namespace

TEST_F(XbmTest, ReadsEveryFieldFromItsOffsetAndMarksTheOwnFormat)
{
    const std::string path = pathOf("sample.xbm");
    writeFile(path, SampleFile(4, 1));
    fillSlot(3);
    ScriptedDialogs dialogs;

    ASSERT_EQ(LoadXbm(path, 3), FileDone);
    const MeasHeader& h = GrpInfo[3];
    EXPECT_EQ(h.Flag0, 1);
    EXPECT_EQ(h.MsuName.raw(), "run1.xbm" + std::string(56, ' '));
    EXPECT_EQ(h.SampName.trimmed(), "MgO");
    EXPECT_EQ(h.OpDate.raw(), "20240315");
    EXPECT_EQ(h.OpTime.raw(), "123456");
    EXPECT_EQ(h.OpName.trimmed(), "Tanaka");
    EXPECT_EQ(h.Memo.trimmed(), "first run");
    EXPECT_EQ(h.DataType, 1); // whatever the file held
    EXPECT_EQ(LastFileType, 1);
    EXPECT_EQ(h.MeasMode, 2);
    EXPECT_EQ(h.PresetCount, 5000);
    EXPECT_EQ(h.EneCalA, 0.5);
    EXPECT_EQ(h.EneCalB, 0.03);
    EXPECT_EQ(h.EneCalC, 1e-7);
    EXPECT_EQ(h.TwoTheta, 6.0);
    EXPECT_EQ(h.Pressure, 12.5);
    EXPECT_EQ(h.Temperature, 800);
    EXPECT_EQ(h.LiveTime, 299.5);
    EXPECT_EQ(h.ProcFlags, ProcSmooth);
    EXPECT_EQ(h.PressX, -1.25);
    EXPECT_EQ(h.PressLoad, 300);
    EXPECT_EQ(h.InSlitV, 0.05);
    EXPECT_EQ(h.HeatCurrent, 42);
    EXPECT_EQ(GrpSpect[3].ChCount, 5);
    for (std::size_t i = 0; i < SampleCounts.size(); ++i)
        EXPECT_EQ(GrpSpect[3].Count[i], SampleCounts[i]) << i;
    EXPECT_EQ(GrpSpect[3].Count[5], 0); // beyond the channel count: cleared
    EXPECT_EQ(PkTable[3].PkCount, 1);      // .xbm carries no peaks
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(XbmTest, WriterBytesFollowTheFormatsLayout)
{
    SetSampleSlot(0);
    ASSERT_EQ(SaveXbm(pathOf("out.xbm"), 0), FileDone);
    EXPECT_EQ(readFile(pathOf("out.xbm")), SampleFile(1, 1));

    ASSERT_EQ(SaveXba(pathOf("out.xba"), 0), FileDone);
    EXPECT_EQ(readFile(pathOf("out.xba")), SampleFile(1, 1, SamplePeaks));

    GrpInfo[0].Flag0 = 0; // the peak list follows only a valid header
    ASSERT_EQ(SaveXba(pathOf("flag0.xba"), 0), FileDone);
    EXPECT_EQ(readFile(pathOf("flag0.xba")), SampleFile(1, 0));
}

TEST_F(XbmTest, ReservedAndNulBytesRoundTripUnchanged)
{
    for (const auto& [name, fixture] : {std::pair{"noisy.xbm", SampleFile(1, 1, {}, true)},
                                        std::pair{"noisy.xba", SampleFile(1, 1, SamplePeaks, true)}}) {
        const std::string in = pathOf(name);
        const std::string out = pathOf(std::string("copy_") + name);
        writeFile(in, fixture);
        const bool withPeaks = std::string(name).ends_with(".xba");
        ASSERT_EQ(withPeaks ? LoadXba(in, 2) : LoadXbm(in, 2), FileDone) << name;
        ASSERT_EQ(withPeaks ? SaveXba(out, 2) : SaveXbm(out, 2), FileDone) << name;
        EXPECT_EQ(readFile(out), fixture) << name;
    }
}

TEST_F(XbmTest, XbaReadsItsPeakListOnlyUnderAValidHeader)
{
    writeFile(pathOf("peaks.xba"), SampleFile(1, 1, SamplePeaks));
    ASSERT_EQ(LoadXba(pathOf("peaks.xba"), 1), FileDone);
    ASSERT_EQ(PkTable[1].PkCount, 2);
    const PkRec& p = PkTable[1].PkRec[1];
    EXPECT_EQ(p.FitValid, -1);
    EXPECT_EQ(p.FuncType, 3);
    EXPECT_EQ(p.Height, 99.0);
    EXPECT_EQ(p.GaussFrac, 0.25);
    EXPECT_EQ(p.HalfWidth, 4);
    EXPECT_EQ(p.PosCh, 300.25);
    EXPECT_EQ(p.BgConst, 10);
    EXPECT_EQ(p.BgSlope, -0.5);
    EXPECT_EQ(p.StartCh, 90);
    EXPECT_EQ(p.EndCh, 110);
    EXPECT_EQ(p.Area, 5000);
    EXPECT_EQ(p.FitEngine, 0);
    EXPECT_EQ(PkTable[1].PkRec[0].FitEngine, 1);

    // Flag0 other than 1: bytes after the counts are not a peak list; the table keeps what it had.
    std::string file = SampleFile(1, 0);
    file += std::string("\x05\x00", 2) + std::string(5 * pk::Size, 'x');
    writeFile(pathOf("flag0.xba"), file);
    fillSlot(4);
    ASSERT_EQ(LoadXba(pathOf("flag0.xba"), 4), FileDone);
    EXPECT_EQ(PkTable[4].PkCount, 1);
    EXPECT_EQ(PkTable[4].PkRec[0].PosCh, 77);
}

TEST_F(XbmTest, FileSizesFollowTheChannelAndPeakCounts)
{
    SetSampleSlot(0);
    GrpSpect[0].ChCount = 4096;
    PkTable[0].PkCount = 3;
    ASSERT_EQ(SaveXbm(pathOf("a.xbm"), 0), FileDone);
    ASSERT_EQ(SaveXba(pathOf("a.xba"), 0), FileDone);
    EXPECT_EQ(readFile(pathOf("a.xbm")).size(), 18454u);
    EXPECT_EQ(readFile(pathOf("a.xba")).size(), 18666u);
    GrpInfo[0].Flag0 = 2;
    ASSERT_EQ(SaveXba(pathOf("b.xba"), 0), FileDone);
    EXPECT_EQ(readFile(pathOf("b.xba")).size(), 18454u);

    GrpSpect[0].ChCount = MaxChannels; // the largest spectrum reads back whole
    ASSERT_EQ(SaveXbm(pathOf("full.xbm"), 0), FileDone);
    fillSlot(5);
    ASSERT_EQ(LoadXbm(pathOf("full.xbm"), 5), FileDone);
    EXPECT_EQ(GrpSpect[5].ChCount, MaxChannels);
    EXPECT_EQ(GrpSpect[5].Count[MaxChannels - 1], GrpSpect[0].Count[MaxChannels - 1]);
}

TEST_F(XbmTest, AShorterSpectrumLeavesZerosAboveItInTheSlotAndTheDrawnData)
{
    SetSampleSlot(0);
    GrpSpect[0].ChCount = 4096;
    ASSERT_EQ(SaveXbm(pathOf("short.xbm"), 0), FileDone);
    fillSlot(6);
    GrpSpect[6].ChCount = MaxChannels;
    SetGrpData(0, 6, GrpSpect[6].Count, GrpSpect[6].ChCount, 0);

    ASSERT_EQ(LoadXbm(pathOf("short.xbm"), 6), FileDone);
    SetGrpData(0, 6, GrpSpect[6].Count, GrpSpect[6].ChCount, 0);
    const auto& drawn = DrawWins[0].Slot[6].GrpData;
    EXPECT_EQ(GrpSpect[6].Count[4095], GrpSpect[0].Count[4095]);
    EXPECT_EQ(drawn[4095], GrpSpect[0].Count[4095]);
    for (int i = 4096; i < MaxChannels; ++i) {
        ASSERT_EQ(GrpSpect[6].Count[i], 0) << i;
        ASSERT_EQ(drawn[i], 0) << i;
    }
}

TEST_F(XbmTest, EveryTruncatedFileFailsAndLeavesTheSlot)
{
    const std::string path = pathOf("cut.xba");
    for (const bool withPeaks : {false, true}) {
        const std::string whole = SampleFile(1, 1, withPeaks ? SamplePeaks : std::vector<SamplePeak>{});
        fillSlot(6);
        const SlotState before = slotState(6);
        ScriptedDialogs dialogs;
        for (std::size_t size = 0; size < whole.size(); ++size) {
            writeFile(path, std::string_view(whole).substr(0, size));
            ASSERT_EQ(withPeaks ? LoadXba(path, 6) : LoadXbm(path, 6), FileFailed) << size;
            ASSERT_EQ(slotState(6), before) << size;
        }
        ASSERT_EQ(dialogs.boxes().size(), whole.size());
        EXPECT_EQ(dialogs.boxes().back().text, "Open Error");
        EXPECT_EQ(dialogs.boxes().back().buttons, platform::MsgButtons::OkOnly);
        EXPECT_EQ(dialogs.boxes().back().icon, platform::MsgIcon::None);
    }
}

TEST_F(XbmTest, HostileCountsAreRefusedBeforeAnythingIsStored)
{
    struct Case {
        const char* what;
        int16_t chCount;
        int16_t pkCount;
    };
    const Case cases[] = {
        {"negative channel count", -1, 0},   {"channel count 8193", 8193, 0}, {"largest Integer", 32767, 0},
        {"smallest Integer", -32768, 0},     {"negative peak count", 5, -1}, {"peak count 101", 5, 101},
        {"peak count 32767", 5, 32767},
    };
    for (const Case& c : cases) {
        // Enough bytes after each count that a reader trusting it would go on reading.
        Bytes head(xbm::Counts);
        head.raw(0, std::string_view(SampleFile(1, 1)).substr(0, xbm::Counts));
        head.i16(xbm::ChCount, c.chCount);
        Bytes peakList(2 + pk::Size * 400);
        peakList.i16(0, c.pkCount);
        const std::string body = head.data + std::string(4 * std::max<int>(c.chCount, 0), '\x01') + peakList.data;
        writeFile(pathOf("bad.xba"), body);
        fillSlot(7);
        const SlotState before = slotState(7);
        ScriptedDialogs dialogs;
        EXPECT_EQ(LoadXba(pathOf("bad.xba"), 7), FileFailed) << c.what;
        EXPECT_EQ(slotState(7), before) << c.what;
        ASSERT_EQ(dialogs.boxes().size(), 1u) << c.what;
        EXPECT_EQ(dialogs.boxes()[0].text, "Open Error");
    }
}

TEST_F(XbmTest, MissingFileAndTrailingBytes)
{
    fillSlot(0);
    const SlotState before = slotState(0);
    {
        ScriptedDialogs dialogs;
        EXPECT_EQ(LoadXbm(pathOf("none.xbm"), 0), FileFailed);
        EXPECT_EQ(LoadXba(pathOf("none.xba"), 0), FileFailed);
        EXPECT_EQ(dialogs.boxes().size(), 2u);
        EXPECT_EQ(slotState(0), before);
    }
    writeFile(pathOf("long.001"), SampleFile(1, 1) + "trailing");
    EXPECT_EQ(LoadXbm(pathOf("long.001"), 0), FileDone);
    EXPECT_EQ(GrpSpect[0].ChCount, 5);
}

TEST_F(XbmTest, OverwriteQuestions)
{
    struct Case {
        const char* name;
        bool xba;
        bool asks;
    };
    const Case cases[] = {
        {"temp00.xbm", false, false}, {"run12.xbm", false, false}, {"TEMP00.XBM", false, false},
        {"run12a.xbm", false, true},  {"run12.xba", true, true},
    };
    SetSampleSlot(0);
    for (const Case& c : cases) {
        const std::string path = pathOf(c.name);
        for (const platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
            writeFile(path, "old");
            ScriptedDialogs dialogs;
            if (c.asks)
                dialogs.answer(answer);
            const int16_t result = c.xba ? SaveXba(path, 0) : SaveXbm(path, 0);
            const bool replaced = !c.asks || answer == platform::MsgAnswer::Yes;
            EXPECT_EQ(result, replaced ? FileDone : FileFailed) << c.name;
            EXPECT_EQ(readFile(path) != "old", replaced) << c.name;
            ASSERT_EQ(dialogs.boxes().size(), c.asks ? 1u : 0u) << c.name;
            if (c.asks) {
                const auto& box = dialogs.boxes()[0];
                EXPECT_EQ(box.text, c.xba ? "File alrady exist. Replace?" : "File already exist. Replace?(xbm)");
                EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
                EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
                EXPECT_EQ(box.defaultButton, 2);
                EXPECT_EQ(box.caption, platform::AppTitle);
            }
        }
    }
    // No file, no question.
    ScriptedDialogs dialogs;
    EXPECT_EQ(SaveXbm(pathOf("fresh.xbm"), 0), FileDone);
    EXPECT_EQ(SaveXba(pathOf("fresh.xba"), 0), FileDone);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(XbmTest, FailedWritesReportAndKeepTheOldFile)
{
    SetSampleSlot(0);
    ScriptedDialogs dialogs;
    EXPECT_EQ(SaveXbm(pathOf("no_such_folder/run.xbm"), 0), FileFailed);
    EXPECT_EQ(SaveXba(pathOf("no_such_folder/run.xba"), 0), FileFailed);

    // Counts the format cannot hold: nothing is written, the old file stays.
    writeFile(pathOf("keep1.xbm"), "old");
    writeFile(pathOf("keep.xba"), "old");
    GrpSpect[0].ChCount = MaxChannels + 1;
    EXPECT_EQ(SaveXbm(pathOf("keep1.xbm"), 0), FileFailed);
    GrpSpect[0].ChCount = 5;
    PkTable[0].PkCount = MaxPeaks + 1;
    dialogs.answer(platform::MsgAnswer::Yes);
    EXPECT_EQ(SaveXba(pathOf("keep.xba"), 0), FileFailed);
    EXPECT_EQ(readFile(pathOf("keep1.xbm")), "old");
    EXPECT_EQ(readFile(pathOf("keep.xba")), "old");

    std::vector<QString> texts;
    for (const auto& box : dialogs.boxes())
        if (box.buttons == platform::MsgButtons::OkOnly)
            texts.push_back(box.text);
    EXPECT_EQ(texts, std::vector<QString>(4, "Open Error")); // one message per failure
}
