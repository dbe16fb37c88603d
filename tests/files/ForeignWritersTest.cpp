// What the writers of the foreign formats share: the overwrite question, failures and the message for a
// failed write of a result file.
#include "ForeignFormatsTestSupport.h"

#include "files/FileGSA.h"
#include "files/FileGenie.h"
#include "files/FileNPD.h"
#include "files/FileWriteErrMsg.h"
#include "files/FileZetrik.h"
#include "store/Numeric.h"

#include <gtest/gtest.h>

#include <QString>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace filestest;
using namespace store;
using files::FileDone;
using files::FileFailed;

namespace {

using Writer = int16_t (*)(const std::string&, const GrpSpectRec&, const MeasHeader&);

const struct WriterCase {
    const char* name;
    Writer writer;
    const char* question;
} Writers[] = {
    {"npd", files::NpdFileSave, "File already exist. Replace?(NPD)"},
    {"rpt", files::WriteGenieRpt, "File already exist. Replace?(RPT)"},
    {"gsa", files::GsaFileSave, "File already exist. Replace?(GSA)"},
};

class ForeignWriters : public FilesTest {};

std::string PadTo(std::string text, std::size_t width)
{
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

TEST_F(ForeignWriters, AskBeforeReplacingAFile)
{
    GrpSpectRec spect;
    spect.ChCount = 3;
    for (const WriterCase& w : Writers) {
        SCOPED_TRACE(w.name);
        const std::string path = pathOf(std::string("old.") + w.name);
        writeFile(path, "old content");
        {
            ScriptedDialogs dialogs;
            dialogs.answer(platform::MsgAnswer::No);
            EXPECT_EQ(w.writer(path, spect, MeasHeader{}), FileFailed);
            ASSERT_EQ(dialogs.boxes().size(), 1u);
            const auto& box = dialogs.boxes()[0];
            EXPECT_EQ(box.text.toStdString(), w.question);
            EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(box.defaultButton, 2);
            EXPECT_EQ(readFile(path), "old content");
        }
        ScriptedDialogs dialogs;
        dialogs.answer(platform::MsgAnswer::Yes);
        EXPECT_EQ(w.writer(path, spect, MeasHeader{}), FileDone);
        EXPECT_NE(readFile(path), "old content");
    }
}

TEST_F(ForeignWriters, ReportFailuresAndLeaveTheOldFile)
{
    GrpSpectRec badCount;
    badCount.ChCount = 8193;
    GrpSpectRec spect;
    for (const WriterCase& w : Writers) {
        SCOPED_TRACE(w.name);
        const std::string path = pathOf(std::string("old.") + w.name);
        writeFile(path, "old content");
        ScriptedDialogs dialogs;
        dialogs.answer(platform::MsgAnswer::Yes);
        EXPECT_EQ(w.writer(path, badCount, MeasHeader{}), FileFailed);
        EXPECT_EQ(readFile(path), "old content");
        EXPECT_EQ(w.writer(pathOf("no such folder/new.dat"), spect, MeasHeader{}), FileFailed);
        ASSERT_EQ(dialogs.boxes().size(), 3u);
        EXPECT_EQ(dialogs.boxes()[1].text, "Open Error");
        EXPECT_EQ(dialogs.boxes()[2].text, "Open Error");
    }
}

// A header read from a hostile file may hold any bit pattern: every writer still writes it whole.
TEST_F(ForeignWriters, WriteExtremeValuesWithoutFault)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    MeasHeader header;
    header.OpDate.assignBytes("\x83\xC6\x83\xC6\x83\xC6\x83\xC6");
    header.OpTime.assignBytes("ab:cd:");
    header.MeasMode = -32768;
    double* values[] = {&header.EneCalA, &header.EneCalB, &header.EneCalC, &header.TwoTheta, &header.Pressure,
                        &header.Temperature, &header.LiveTime, &header.RealTime, &header.DeadTime, &header.PressX,
                        &header.PressLoad, &header.RingCurrent, &header.HeatResistance};
    const double extremes[] = {nan, inf, -inf, 1e308, -1e308, 5e-324};
    for (std::size_t i = 0; i < std::size(values); ++i)
        *values[i] = extremes[i % std::size(extremes)];
    auto spect = std::make_unique<GrpSpectRec>();
    spect->ChCount = MaxChannels;
    for (int i = 0; i < MaxChannels; ++i)
        spect->Count[i] = i % 2 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    const PkBlock peaks;
    const std::pair<const char*, Writer> writers[] = {
        {"xbm", files::XbmFileSave},
        {"xta", files::XtaFileSave},
        {"csv", files::CsvFileSave},
        {"npd", files::NpdFileSave},
        {"rpt", files::WriteGenieRpt},
        {"gsa", files::GsaFileSave},
    };
    ScriptedDialogs dialogs;
    for (const auto& [ext, writer] : writers)
        EXPECT_EQ(writer(pathOf(std::string("extreme.") + ext), *spect, header), FileDone) << ext;
    EXPECT_EQ(files::XbaFileSave(pathOf("extreme.xba"), *spect, header, peaks), FileDone);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// An energy coefficient that is not finite is written as 0: every text format writes the very file it writes
// for a 0 there, the energies of its channels included.
TEST_F(ForeignWriters, WriteACoefficientThatIsNotFiniteAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    GrpSpectRec spect;
    setCounts(spect, {10, 20, 30});
    const std::pair<const char*, Writer> writers[] = {
        {"xta", files::XtaFileSave}, {"csv", files::CsvFileSave}, {"npd", files::NpdFileSave},
        {"rpt", files::WriteGenieRpt}, {"gsa", files::GsaFileSave},
    };
    const struct {
        const char* what;
        double MeasHeader::*field;
        double value;
    } coefficients[] = {
        {"A NaN", &MeasHeader::EneCalA, nan},
        {"B infinite", &MeasHeader::EneCalB, inf},
        {"C minus infinite", &MeasHeader::EneCalC, -inf},
        {"B minus NaN", &MeasHeader::EneCalB, -nan},
    };
    ScriptedDialogs dialogs;
    for (const auto& [ext, writer] : writers) {
        for (const auto& c : coefficients) {
            SCOPED_TRACE(std::string(ext) + ": " + c.what);
            MeasHeader header = testsupport::SampleHeader(foreigntest::HighPressureRun);
            header.*c.field = c.value;
            MeasHeader zero = header;
            zero.*c.field = 0;
            const std::string written = pathOf(std::string("notfinite.") + ext);
            const std::string expected = pathOf(std::string("zero.") + ext);
            std::filesystem::remove(written);
            std::filesystem::remove(expected);
            ASSERT_EQ(writer(written, spect, header), FileDone);
            ASSERT_EQ(writer(expected, spect, zero), FileDone);
            EXPECT_EQ(readFile(written), readFile(expected));
        }
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

const std::pair<const char*, Writer> TextWriters[] = {
    {"xta", files::XtaFileSave}, {"csv", files::CsvFileSave}, {"npd", files::NpdFileSave},
    {"rpt", files::WriteGenieRpt}, {"gsa", files::GsaFileSave},
};

// The file that writer writes for spect and header.
std::string Written(const char* ext, Writer writer, const GrpSpectRec& spect, const MeasHeader& header)
{
    const std::string path = pathOf(std::string("written.") + ext);
    std::filesystem::remove(path);
    EXPECT_EQ(writer(path, spect, header), FileDone) << ext;
    return readFile(path);
}

bool HasNonFiniteWord(const std::string& text)
{
    const QString lower = QString::fromLatin1(text).toLower();
    return lower.contains("nan") || lower.contains("inf");
}

// A whole line of a file of CR LF lines.
std::string Line(const std::string& text) { return "\r\n" + text + "\r\n"; }

// A 2θ, pressure, temperature, load and times that are not finite are written as 0 (the temperature of 0 ℃ in
// kelvin), so that no text file holds "nan" or "inf"; the own binary format keeps their bytes.
TEST_F(ForeignWriters, WriteValuesThatAreNotFiniteAsNotSet)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    GrpSpectRec spect;
    setCounts(spect, {10, 20, 30});
    MeasHeader header = testsupport::SampleHeader(foreigntest::HighPressureRun);
    header.TwoTheta = nan;
    header.Pressure = inf;
    header.Temperature = nan;
    header.PressLoad = -inf;
    header.LiveTime = -nan;
    header.RealTime = inf;
    // What each format's layout writes for these values taken as 0.
    const std::map<std::string, std::vector<std::string>> zeroTexts = {
        {"xta", {Line("0.0,0.0"), Line("0.0,0,0,0,0,0")}},
        {"csv", {Line("Press Load,0.000, "), Line("Pressure,0.000, "), Line("Temperature,0.000, "),
                 Line("Live Time,0.00, "), Line("2\x83\xC6,0.00000, ")}},
        {"npd", {Line("2Theta(deg),0.0000"), Line("Live time(sec),0.00"), Line("Real time(sec),0.00"),
                 Line("Temperature(K),273.15"), Line("Press load(ton),0.00"), Line("Counting sec, 0.000")}},
        {"rpt", {Line("0.0,0.0" + std::string(23, ' ') + "    0.0"),
                 Line(PadTo("0.00000,0,-1.250,2.000,3.500,45.000", 65))}},
        {"gsa", {"2theta = 0.0000"}},
    };
    ScriptedDialogs dialogs;
    for (const auto& [ext, writer] : TextWriters) {
        SCOPED_TRACE(ext);
        const std::string file = Written(ext, writer, spect, header);
        EXPECT_FALSE(HasNonFiniteWord(file)) << file;
        for (const std::string& text : zeroTexts.at(ext))
            EXPECT_NE(file.find(text), std::string::npos) << text;
    }

    const std::string xbm = Written("xbm", files::XbmFileSave, spect, header);
    ASSERT_GE(xbm.size(), 1404u + 664u);
    const auto doubleAt = [&xbm](std::size_t offset) {
        uint64_t bits = 0;
        for (std::size_t i = 0; i < 8; ++i)
            bits |= uint64_t{static_cast<unsigned char>(xbm[1404 + offset + i])} << (8 * i);
        return bits;
    };
    EXPECT_EQ(doubleAt(54), std::bit_cast<uint64_t>(nan)) << "2θ";
    EXPECT_EQ(doubleAt(78), std::bit_cast<uint64_t>(inf)) << "pressure";
    EXPECT_EQ(doubleAt(226), std::bit_cast<uint64_t>(-inf)) << "load";
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The largest coefficients a double holds are written in digits that read back as finite numbers: the .rpt
// through its own reader, the .xta and .csv fields through the strict number parser of the readers.
TEST_F(ForeignWriters, WriteTheLargestCoefficientsSoThatTheyReadBack)
{
    constexpr double Largest = std::numeric_limits<double>::max(); // 1.7976931348623157e308
    GrpSpectRec spect;
    setCounts(spect, {10, 20, 30});
    MeasHeader header = testsupport::SampleHeader(foreigntest::HighPressureRun);
    header.EneCalA = Largest;
    header.EneCalB = -Largest;
    // Its first 15 digits, cut: rounding them up would pass the largest double.
    const std::string digits = "179769313486231" + std::string(294, '0');
    ScriptedDialogs dialogs;

    const std::vector<std::string> xta = foreigntest::splitCrlf(Written("xta", files::XtaFileSave, spect, header));
    EXPECT_EQ(xta.back(), digits + ".000,-" + digits + ".00000");
    const std::vector<std::string> csv = foreigntest::splitCrlf(Written("csv", files::CsvFileSave, spect, header));
    EXPECT_EQ(csv.at(7), "EGC(0)," + digits + ".000000, ");
    EXPECT_EQ(csv.at(8), "EGC(1),-" + digits + ".000000, ");
    for (const std::string& field : {digits + ".000", digits + ".000000", "-" + digits + ".00000"}) {
        const std::optional<double> value = store::ParseNumber(field);
        ASSERT_TRUE(value.has_value()) << field;
        EXPECT_TRUE(std::isfinite(*value));
    }

    const std::string rpt = pathOf("largest.rpt");
    ASSERT_EQ(files::WriteGenieRpt(rpt, spect, header), FileDone);
    ASSERT_EQ(files::ReadSpectrumFile(rpt, "rpt", foreigntest::Slot), FileDone);
    EXPECT_EQ(GrpInfo[foreigntest::Slot].EneCalA, 1.79769313486231e308);
    EXPECT_EQ(GrpInfo[foreigntest::Slot].EneCalB, -1.79769313486231e308);
    EXPECT_TRUE(dialogs.boxes().empty()) << "the calibration read back is kept";
}

// A slope so large that the energies of the later channels pass the double's range: every energy is a number,
// those beyond the range 0.
TEST_F(ForeignWriters, WriteNoInfiniteEnergies)
{
    auto spect = std::make_unique<GrpSpectRec>();
    setCounts(*spect, std::vector<int32_t>(2000, 5));
    MeasHeader header = testsupport::SampleHeader(foreigntest::HighPressureRun);
    header.EneCalA = 0;
    header.EneCalB = 1e305;
    header.EneCalC = 0;
    // Channel 1: E = 1e305; channel 2000: 2e308, past the largest double.
    const std::string first = "1" + std::string(305, '0');
    ScriptedDialogs dialogs;
    const std::vector<std::string> npd = foreigntest::splitCrlf(Written("npd", files::NpdFileSave, *spect, header));
    ASSERT_EQ(npd.size(), 29u + 2000u);
    EXPECT_EQ(npd.at(29), "1," + first + ".0000,5");
    EXPECT_EQ(npd.back(), "2000,0.0000,5");
    const std::vector<std::string> csv = foreigntest::splitCrlf(Written("csv", files::CsvFileSave, *spect, header));
    ASSERT_EQ(csv.size(), 14u + 2000u);
    EXPECT_EQ(csv.at(14), "1," + first + ".000,5");
    EXPECT_EQ(csv.back(), "2000,0.000,5");
    for (const auto* lines : {&npd, &csv}) {
        for (const std::string& line : *lines)
            ASSERT_FALSE(HasNonFiniteWord(line)) << line;
    }
}

TEST(FileWriteErrMsg, ShowsTheMessageForEveryFailureButACancelledDialog)
{
    const struct {
        int16_t errNo;
        bool shown;
    } cases[] = {{70, true}, {75, true}, {76, true}, {61, true}, {0, false}, {32755, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errNo);
        ScriptedDialogs dialogs;
        files::FileWriteErrMsg(c.errNo, 0);
        ASSERT_EQ(dialogs.boxes().size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(dialogs.boxes()[0].text, "File Write Error");
            EXPECT_EQ(dialogs.boxes()[0].buttons, platform::MsgButtons::OkOnly);
            EXPECT_EQ(dialogs.boxes()[0].icon, platform::MsgIcon::None);
            EXPECT_EQ(dialogs.boxes()[0].caption, platform::AppTitle);
        }
    }
}

} // namespace
