#include "FilesTestSupport.h"

#include "files/FilePara.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace filestest;
using namespace store;
using files::FileDone;
using files::FileFailed;
using files::SysPara;
using files::SysParaRec;

namespace {

// Offsets of the parameter file's layout.
constexpr std::size_t DefCalAt = 2, ColorTblAt = 666, AuxAt = 830, FixedSize = 4611, FitAtWithoutTexts = 4313;

struct ParaTexts {
    std::string text1;
    std::string entry5; // the text of entry 5; the other entries are empty
    std::size_t length() const { return text1.size() + entry5.size(); }
};

void PutCountedText(Bytes& b, std::size_t& at, const std::string& text)
{
    b.i16(at, static_cast<int16_t>(text.size()));
    b.raw(at + 2, text);
    at += 2 + text.size();
}

// A parameter file written at the layout's offsets, every reserved byte random.
std::string ParaFixture(const ParaTexts& texts)
{
    std::mt19937 gen(11);
    Bytes b(FixedSize + texts.length());
    b.raw(0, "00");
    b.noise(DefCalAt, MeasureConditionSize, gen);
    b.i16(DefCalAt + 0, 3); // MeasMode
    b.f64(DefCalAt + 30, 0.125);
    b.f64(DefCalAt + 38, 0.0312);
    b.f64(DefCalAt + 46, 1e-6);
    b.f64(DefCalAt + 54, 5.5);
    for (int i = 0; i < files::ColorTblCount; ++i)
        b.i32(ColorTblAt + 4 * i, 0x010203 * i);
    std::size_t at = AuxAt;
    b.noise(at, 4, gen);
    at += 4;
    PutCountedText(b, at, texts.text1);
    b.noise(at, 2, gen);
    at += 2;
    for (int e = 0; e < files::SysParaAuxEntryCount; ++e) {
        b.noise(at, 8, gen);
        at += 8;
        PutCountedText(b, at, e == 5 ? texts.entry5 : "");
        b.noise(at, 294, gen);
        at += 294;
    }
    b.noise(at, 2, gen);
    b.raw(at + 2, "abc");
    b.noise(at + 5, 42 + 84, gen);
    at += 2 + 3 + 42 + 84;
    EXPECT_EQ(at, FitAtWithoutTexts + texts.length());
    for (int16_t v : {3, 2, 15, 25, 7}) {
        b.i16(at, v);
        at += 2;
    }
    b.noise(at, 288, gen);
    return b.data;
}

std::string DefCalBytes(const MeasureCondition& rec)
{
    ByteWriter out;
    writeMeasureCondition(out, rec);
    return out.bytes();
}

const ParaTexts SampleTexts = {"abc", "\x93\xFA\x96\x7B"}; // "日本" in code page 932

class ParaTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        SysPara = SysParaRec{};
    }
    std::string path_ = pathOf(files::SysParaFileName);
};

} // namespace

TEST_F(ParaTest, ReadsEveryPartFromItsOffset)
{
    writeFile(path_, ParaFixture(SampleTexts));
    ScriptedDialogs dialogs;
    ASSERT_EQ(files::SysParaLoad(path_, DefCal, SysPara), FileDone);
    EXPECT_EQ(DefCal.MeasMode, 3);
    EXPECT_EQ(DefCal.EneCalA, 0.125);
    EXPECT_EQ(DefCal.EneCalB, 0.0312);
    EXPECT_EQ(DefCal.EneCalC, 1e-6);
    EXPECT_EQ(DefCal.TwoTheta, 5.5);
    EXPECT_EQ(SysPara.ColorTbl[0], 0);
    EXPECT_EQ(SysPara.ColorTbl[40], 0x010203 * 40);
    EXPECT_EQ(SysPara.SysParaAux.Text1, "abc");
    EXPECT_EQ(SysPara.SysParaAux.Entry[5].Text, SampleTexts.entry5);
    EXPECT_EQ(SysPara.SysParaAux.Entry[4].Text, "");
    EXPECT_EQ(SysPara.SysParaAux.Text2.raw(), "abc");
    const files::FitSettingRec& fit = SysPara.FitSetting;
    EXPECT_EQ(fit.FitFuncType, 3);
    EXPECT_EQ(fit.SmoothPoints, 2);
    EXPECT_EQ(fit.PeakThreshold, 15);
    EXPECT_EQ(fit.BackInterval, 25);
    EXPECT_EQ(fit.BackTimes, 7);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// A default calibration that is not a number is taken as none, and a 2θ, pressure, temperature or load that is
// not a number as not set (0), with one message; the rest of the file is read.
TEST_F(ParaTest, ADefaultRecordValueThatIsNotFiniteIsTakenAsNotSet)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Offset in the measurement record, field and the value the fixture gives it.
    const struct {
        std::size_t offset;
        double MeasureCondition::*field;
        double value;
    } values[] = {{30, &MeasureCondition::EneCalA, 0.125},   {38, &MeasureCondition::EneCalB, 0.0312},
                  {46, &MeasureCondition::EneCalC, 1e-6},    {54, &MeasureCondition::TwoTheta, 5.5},
                  {78, &MeasureCondition::Pressure, 12.5},   {86, &MeasureCondition::Temperature, 800},
                  {226, &MeasureCondition::PressLoad, 300}};
    const auto isCoefficient = [](std::size_t offset) { return offset == 30 || offset == 38 || offset == 46; };
    const struct {
        const char* what;
        std::size_t offset;
        double value;
    } cases[] = {{"A NaN", 30, nan},           {"B infinite", 38, inf},          {"C minus infinite", 46, -inf},
                 {"2θ infinite", 54, inf},     {"pressure NaN", 78, nan},        {"temperature minus infinite", 86, -inf},
                 {"load NaN", 226, -nan}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file(0);
        file.data = ParaFixture(SampleTexts);
        for (const auto& v : values)
            file.f64(DefCalAt + v.offset, v.value);
        file.f64(DefCalAt + c.offset, c.value);
        writeFile(path_, file.data);
        DefCal = MeasureCondition{};
        SysPara = SysParaRec{};
        ScriptedDialogs dialogs;
        ASSERT_EQ(files::SysParaLoad(path_, DefCal, SysPara), FileDone);
        for (const auto& v : values) {
            const bool dropped = v.offset == c.offset || (isCoefficient(c.offset) && isCoefficient(v.offset));
            EXPECT_EQ(DefCal.*v.field, dropped ? 0 : v.value) << "at " << v.offset;
        }
        EXPECT_EQ(DefCal.MeasMode, 3);
        EXPECT_EQ(SysPara.ColorTbl[40], 0x010203 * 40);
        EXPECT_EQ(SysPara.FitSetting.BackTimes, 7);
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.boxes()[0].text.toStdString(), files::NonFiniteCalibrationMessage(path_));
    }
}

TEST_F(ParaTest, EveryFieldRoundTripsWithTheOpaqueBlock)
{
    for (const ParaTexts& texts : {ParaTexts{}, SampleTexts, ParaTexts{std::string(300, 'x'), "y"}}) {
        const std::string fixture = ParaFixture(texts);
        writeFile(path_, fixture);
        ASSERT_EQ(files::SysParaLoad(path_, DefCal, SysPara), FileDone);
        const std::string copy = pathOf("copy.xpr");
        ASSERT_EQ(files::SysParaSave(copy, DefCal, SysPara), FileDone);
        EXPECT_EQ(readFile(copy), fixture) << texts.length();

        // And back into fresh records.
        MeasureCondition defCal;
        SysParaRec para;
        ASSERT_EQ(files::SysParaLoad(copy, defCal, para), FileDone);
        EXPECT_EQ(DefCalBytes(defCal), DefCalBytes(DefCal));
        EXPECT_TRUE(para == SysPara);
    }
}

TEST_F(ParaTest, WithoutTextsTheFileIs4611BytesAndTheFitSettingsStartAt4313)
{
    SysPara.FitSetting.FitFuncType = 2;
    ASSERT_EQ(files::SysParaSave(path_, DefCal, SysPara), FileDone);
    const std::string bytes = readFile(path_);
    ASSERT_EQ(bytes.size(), 4611u);
    EXPECT_EQ(bytes.substr(0, 2), "00");
    EXPECT_EQ(bytes.substr(FitAtWithoutTexts, 2), std::string("\x02\x00", 2));
}

// A file that cannot be read whole gives the settings a missing file gives, never a half-read record or the
// zero fit settings that would stop every later automatic fit, and says so.
TEST_F(ParaTest, EveryTruncatedOrHostileFileFailsAndStartsFromTheDefaults)
{
    const std::string whole = ParaFixture(SampleTexts);
    const auto loadFails = [&](const std::string& bytes, const std::string& what) {
        SysPara = SysParaRec{};
        SysPara.ColorTbl[3] = 77;
        DefCal.EneCalB = 0.05;
        const std::string defCalBefore = DefCalBytes(DefCal);
        writeFile(path_, bytes);
        ASSERT_EQ(files::SysParaLoad(path_, DefCal, SysPara), FileFailed) << what;
        ASSERT_TRUE(SysPara == files::SysParaDefaults()) << what;
        ASSERT_EQ(DefCalBytes(DefCal), defCalBefore) << what;
    };
    ScriptedDialogs dialogs;
    for (std::size_t size = 0; size < whole.size(); ++size)
        loadFails(whole.substr(0, size), "size " + std::to_string(size));
    ASSERT_EQ(dialogs.boxes().size(), whole.size());
    EXPECT_EQ(dialogs.boxes().back().text, "Para File Read (Open Error)\nThe default settings are used.");

    // A text count that runs past the end of the file.
    Bytes hostile(whole.size());
    hostile.data = whole;
    hostile.i16(AuxAt + 4, -1); // 65535 bytes
    loadFails(hostile.data, "text count past the end");
}

TEST_F(ParaTest, AMissingFileGivesTheDefaultsSilently)
{
    DefCal.EneCalB = 0.05;
    ScriptedDialogs dialogs;
    EXPECT_EQ(files::SysParaLoad(path_, DefCal, SysPara), FileDone);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(SysPara == files::SysParaDefaults());
    EXPECT_EQ(DefCal.EneCalB, 0.05);
}

TEST_F(ParaTest, DefaultColoursAreDistinctAndReadableAndFitSettingsUsable)
{
    const SysParaRec d = files::SysParaDefaults();
    const auto channel = [](int32_t colour, int shift) { return ((colour >> shift) & 0xFF) / 255.0; };
    const auto luminance = [&](int32_t colour) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(channel(colour, 0)) + 0.7152 * linear(channel(colour, 8)) +
               0.0722 * linear(channel(colour, 16));
    };
    const auto contrast = [&](int32_t a, int32_t b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const auto distance = [&](int32_t a, int32_t b) {
        double sum = 0;
        for (int shift : {0, 8, 16})
            sum += std::pow(255 * (channel(a, shift) - channel(b, shift)), 2);
        return std::sqrt(sum);
    };
    for (int g = 0; g < 10; ++g) {
        for (int back : {files::ColorWinBack0, files::ColorWinBack0 + 1})
            EXPECT_GE(contrast(d.ColorTbl[g], d.ColorTbl[back]), 4.5) << g;
        for (int other = 0; other < g; ++other)
            EXPECT_GE(distance(d.ColorTbl[g], d.ColorTbl[other]), 80) << g << " " << other;
    }
    // Every role of the colour dialog's list differs from the back it is drawn on.
    for (int role : {files::ColorRoiText, files::ColorRoiLine, files::ColorElementMark, files::ColorPeakMark,
                     files::ColorPeakCurve, files::ColorFitCurve, files::ColorZansa, files::ColorExpandArea})
        EXPECT_GE(contrast(d.ColorTbl[role], d.ColorTbl[files::ColorWinBack0]), 3) << role;
    for (int frame : {files::ColorBaseForm, files::ColorFrameBack0, files::ColorFrameBack0 + 1})
        EXPECT_GE(contrast(d.ColorTbl[frame], 0), 4.5) << frame; // black text stays readable

    const files::FitSettingRec& fit = d.FitSetting;
    EXPECT_TRUE(fit.FitFuncType >= 1 && fit.FitFuncType <= 3);
    EXPECT_TRUE(fit.SmoothPoints >= 0 && fit.SmoothPoints <= 3);
    EXPECT_TRUE(fit.PeakThreshold >= 1 && fit.PeakThreshold <= 20);
    EXPECT_GT(fit.BackInterval, 0);
    EXPECT_GT(fit.BackTimes, 0);
}

TEST_F(ParaTest, FailedSaveReportsAndKeepsTheOldFile)
{
    ScriptedDialogs dialogs;
    EXPECT_EQ(files::SysParaSave(pathOf("missing/syspara_a.xpr"), DefCal, SysPara), FileFailed);
    writeFile(path_, "old");
    SysPara.SysParaAux.Entry[3].Text.assign(70000, 'x'); // longer than its count can say
    EXPECT_EQ(files::SysParaSave(path_, DefCal, SysPara), FileFailed);
    EXPECT_EQ(readFile(path_), "old");
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Para File Write (Open Error)");
    EXPECT_EQ(dialogs.boxes()[1].text, "Para File Write (Open Error)");
}

// --- settings file ---------------------------------------------------------------------------------------

namespace {

class IniTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        EACPS = ISPPK = Lambda = JudgeRange = 9;
    }
    std::string path_ = pathOf(files::IniFileName);
};

} // namespace

TEST_F(IniTest, SavesFiveLinesInTheirPatterns)
{
    EACPS = 0.125;
    ISPPK = 20;
    Lambda = 0.49576;
    JudgeRange = 0.03;
    ScriptedDialogs dialogs;
    ASSERT_EQ(files::IniFileSave(path_, 3), FileDone);
    EXPECT_EQ(readFile(path_), "0.13\r\n20.00\r\n0.495760\r\n 3 \r\n0.0300\r\n");

    int16_t filter = 0;
    files::IniFileLoad(path_, filter);
    EXPECT_EQ(EACPS, 0.13);
    EXPECT_EQ(ISPPK, 20.0);
    EXPECT_EQ(Lambda, 0.49576);
    EXPECT_EQ(JudgeRange, 0.03);
    EXPECT_EQ(filter, 3);

    EXPECT_EQ(files::IniFileSave(pathOf("missing/Korvane.ini"), 1), FileFailed);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "File Write Error");
}

TEST_F(IniTest, LoadFallsBackToTheDefaultsLineByLine)
{
    struct Case {
        const char* what;
        const char* content; // nullptr: no file
        double eacps, isppk, lambda, judge;
        int16_t filter;
    };
    const double dE = DefaultEACPS, dI = DefaultISPPK, dL = DefaultLambda, dJ = DefaultJudgeRange;
    const Case cases[] = {
        {"no file", nullptr, dE, dI, dL, dJ, 7},
        {"all good", "0.5\r\n30\r\n0.4\r\n2\r\n0.05\r\n", 0.5, 30, 0.4, 0.05, 2},
        {"bad line 3 resets lines 1 and 2", "0.5\r\n30\r\nx\r\n2\r\n0.05\r\n", dE, dI, dL, 0.05, 2},
        {"bad line 5 resets all", "0.5\r\n30\r\n0.4\r\n2\r\nx\r\n", dE, dI, dL, dJ, 2},
        {"bad line 1 is overridden", "x\r\n30\r\n0.4\r\n2\r\n0.05\r\n", dE, 30, 0.4, 0.05, 2},
        {"three lines start from the defaults", "0.5\r\n30\r\n0.4\r\n", 0.5, 30, 0.4, dJ, 7},
        {"empty file", "", dE, dI, dL, dJ, 7},
        {"filter index not a number", "0.5\r\n30\r\n0.4\r\nabc\r\n0.05\r\n", 0.5, 30, 0.4, 0.05, 0},
        {"filter index beyond an Integer stops", "0.5\r\n30\r\n0.4\r\n99999\r\n0.05\r\n", 0.5, 30, 0.4, dJ, 7},
        {"items split at commas, blanks ignored", "  0.5 , 30\n0.4\n 2 \n0.05", 0.5, 30, 0.4, 0.05, 2},
    };
    for (const Case& c : cases) {
        EACPS = ISPPK = Lambda = JudgeRange = 9;
        std::remove(path_.c_str());
        if (c.content)
            writeFile(path_, c.content);
        int16_t filter = 7;
        ScriptedDialogs dialogs;
        files::IniFileLoad(path_, filter);
        EXPECT_EQ(EACPS, c.eacps) << c.what;
        EXPECT_EQ(ISPPK, c.isppk) << c.what;
        EXPECT_EQ(Lambda, c.lambda) << c.what;
        EXPECT_EQ(JudgeRange, c.judge) << c.what;
        EXPECT_EQ(filter, c.filter) << c.what;
        EXPECT_TRUE(dialogs.boxes().empty()) << c.what;
    }
}

TEST_F(IniTest, EveryPrefixAndJunkLoadQuietly)
{
    const std::string whole = "0.5\r\n30\r\n0.4\r\n2\r\n0.05\r\n";
    std::vector<std::string> inputs;
    for (std::size_t size = 0; size <= whole.size(); ++size)
        inputs.push_back(whole.substr(0, size));
    std::mt19937 gen(3);
    for (std::size_t size : {1u, 64u, 4096u}) {
        Bytes junk(size);
        junk.noise(0, size, gen);
        inputs.push_back(junk.data);
    }
    for (const std::string& input : inputs) {
        writeFile(path_, input);
        int16_t filter = 7;
        ScriptedDialogs dialogs;
        files::IniFileLoad(path_, filter);
        EXPECT_TRUE(dialogs.boxes().empty()) << input.size();
        // Before line 5 JudgeRange keeps its default; once "0.05" is whole it is read.
        const std::size_t line5 = whole.find("0.05");
        if (!whole.starts_with(input))
            continue;
        if (input.size() < line5) {
            EXPECT_EQ(JudgeRange, DefaultJudgeRange) << input.size();
        } else if (input.size() >= line5 + 4) {
            EXPECT_EQ(JudgeRange, 0.05) << input.size();
        }
    }
}
