// The format table: the dialogs' filter texts byte for byte, and which extensions have no reader or writer
// (nothing happens for them: no file, no message, the slot unchanged).
#include "files/SpectrumFormats.h"

#include "FilesTestSupport.h"
#include "files/FileIo.h"

#include "store/Store.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <QDir>

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <iterator>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using store::MeasHeader;

TEST(SpectrumFormats, FilterTexts)
{
    EXPECT_EQ(files::SpectrumOpenFilter(), "Nippon high Pressure Data File (*.npd)|*.npd|Gennie File (*.cnf;*.rpt)|"
                                           "*.cnf;*.rpt|Roduzur File (*.xbm)|*.xbm|DAC File (*.raw)|*.raw");
    EXPECT_EQ(files::SpectrumSaveFilter(), "Nippon high Pressure Data file (*.npd)|*.npd|Gennie File (*.rpt)|*.rpt|"
                                           "Roduzur File (*.xbm)|*.xbm|Excel File (*.csv)|*.csv|GSAS File (*.gsa)|*.gsa");
}

// The save dialog's entries are npd, rpt, xbm, csv, gsa: the chosen one's extension completes a name that
// does not end in a written extension already; one that does is kept whatever entry was chosen.
TEST(SpectrumFormats, ASavedNameIsCompletedByTheChosenEntryUnlessItEndsInAWrittenExtension)
{
    const struct {
        const char* name;
        int16_t entry;
        const char* completed;
    } cases[] = {
        {"/d/b_RAW", 1, "/d/b_RAW.npd"},
        {"/d/b_RAW", 2, "/d/b_RAW.rpt"},
        {"/d/b_RAW", 3, "/d/b_RAW.xbm"},
        {"/d/b_RAW", 4, "/d/b_RAW.csv"},
        {"/d/b_RAW", 5, "/d/b_RAW.gsa"},
        {"/d/b_RAW", 0, "/d/b_RAW.npd"}, // out of range: the first entry, as the dialog shows it
        {"/d/b_RAW", 6, "/d/b_RAW.npd"},
        {"/d/run.002_RAW", 1, "/d/run.002_RAW.npd"},
        {"/d/x.foo", 1, "/d/x.foo.npd"},
        {"/d/x.npd", 3, "/d/x.npd"},
        {"/d/x.NPD", 3, "/d/x.NPD"},
        {"/d/x.Xta", 1, "/d/x.Xta"},
        {"/d/x.xba", 1, "/d/x.xba"},
        {"/d/x.gsa", 2, "/d/x.gsa"},
        {"/d/x.cnf", 2, "/d/x.cnf.rpt"}, // read, never written
        {"/d/x.raw", 3, "/d/x.raw.xbm"},
        {"/d.csv/x", 3, "/d.csv/x.xbm"}, // a folder's dot is no extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(files::CompleteSaveName(c.name, c.entry), c.completed) << c.name << " with entry " << c.entry;
}

TEST(SpectrumFormats, ExtensionsWithoutReaderOrWriterDoNothing)
{
    testsupport::resetStore();
    ScriptedDialogs dialogs;
    store::GrpSpect[1].ChCount = 16;
    const std::string dir = QDir::tempPath().toStdString() + "/";
    for (const char* ext : {"csv", "gsa", "xta", "doc", ""})
        EXPECT_EQ(files::ReadSpectrumFile(dir + "none." + ext, ext, 1), std::nullopt) << ext;
    for (const char* ext : {"cnf", "raw", "chn", "doc", ""}) {
        const std::string path = dir + "out." + ext;
        EXPECT_EQ(files::WriteSpectrumFile(path, ext, 1), std::nullopt) << ext;
        EXPECT_FALSE(std::filesystem::exists(path)) << ext;
    }
    EXPECT_EQ(files::ReadSpectrumFile(dir + "none.xbm", "xbm", store::DataSlotCount), std::nullopt) << "no slot";
    EXPECT_EQ(store::GrpSpect[1].ChCount, 16);
    EXPECT_TRUE(dialogs.boxes().empty());
}

constexpr int32_t Counts[] = {7, 0, 123456};
const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();

// Offsets in the measurement part of the own format's header.
namespace measured {
constexpr std::size_t A = 30, B = 38, C = 46, TwoTheta = 54, Pressure = 78, Temperature = 86;
}

// The own format: "00", the common part (Flag0 at 2), the measurement part from 1404 with the given Doubles,
// the channel count, the counts; with a peak list (.xba) Flag0 is 1 and an empty peak list follows the counts.
std::string OwnFormatFile(std::initializer_list<std::pair<std::size_t, double>> doubles, bool peakList = false)
{
    const std::size_t countsEnd = 2070 + 4 * std::size(Counts);
    filestest::Bytes file(countsEnd + (peakList ? 2 : 0));
    file.i16(2, peakList ? 1 : 0);
    for (const auto& [offset, value] : doubles)
        file.f64(1404 + offset, value);
    file.i16(2068, static_cast<int16_t>(std::size(Counts)));
    for (std::size_t i = 0; i < std::size(Counts); ++i)
        file.i32(2070 + 4 * i, Counts[i]);
    return file.data;
}

// Opens bytes as the file name through the open command's reader, into slot 2: the counts load and the
// messages shown are given back.
std::vector<std::string> OpenedMessages(const std::string& name, const std::string& bytes)
{
    testsupport::resetStore();
    ScriptedDialogs dialogs;
    const std::string path = filestest::pathOf(name);
    filestest::writeFile(path, bytes);
    const std::string ext = std::filesystem::path(path).extension().string().substr(1);
    EXPECT_EQ(files::ReadSpectrumFile(path, ext, 2), files::FileDone);
    EXPECT_EQ(store::GrpSpect[2].ChCount, 3);
    EXPECT_EQ(std::vector<int32_t>(store::GrpSpect[2].Count.begin(), store::GrpSpect[2].Count.begin() + 3),
              std::vector<int32_t>(std::begin(Counts), std::end(Counts)));
    std::vector<std::string> messages;
    for (const auto& box : dialogs.boxes())
        messages.push_back(box.text.toStdString());
    return messages;
}

// A header whose calibration is not a finite number: the counts load, the calibration is none, one message.
TEST(SpectrumFormats, NonFiniteCalibrationIsTakenAsNoneWithAMessage)
{
    const auto xbm = [](double a, double b, double c) {
        return OwnFormatFile({{measured::A, a}, {measured::B, b}, {measured::C, c}});
    };
    // The Ortec file: the channel count at 30, the counts from 32, offset and slope as Singles after two Integers.
    const auto chn = [&](float offset, float slope) {
        const std::size_t trailer = 32 + 4 * std::size(Counts);
        filestest::Bytes file(trailer + 12);
        file.i16(30, static_cast<int16_t>(std::size(Counts)));
        for (std::size_t i = 0; i < std::size(Counts); ++i)
            file.i32(32 + 4 * i, Counts[i]);
        file.put(trailer + 4, std::bit_cast<uint32_t>(offset), 4);
        file.put(trailer + 8, std::bit_cast<uint32_t>(slope), 4);
        return file.data;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"nan_a.xbm", xbm(nan, 0.03, 0)},
        {"inf_c.xbm", xbm(0.1, 0.03, -inf)},
        {"nan_slope.chn", chn(0.1F, std::numeric_limits<float>::quiet_NaN())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> messages = OpenedMessages(c.name, c.bytes);
        const store::MeasHeader& header = store::GrpInfo[2];
        EXPECT_EQ(header.EneCalA, 0);
        EXPECT_EQ(header.EneCalB, 0);
        EXPECT_EQ(header.EneCalC, 0);
        EXPECT_EQ(messages, std::vector{files::NonFiniteCalibrationMessage(filestest::pathOf(c.name))});
    }

    // A finite calibration is kept, without a message.
    EXPECT_TRUE(OpenedMessages("good.xbm", xbm(0.1, 0.03, 2e-9)).empty());
    EXPECT_EQ(store::GrpInfo[2].EneCalC, 2e-9);
}

// A 2θ, pressure or temperature in the own format's header that is not a finite number is taken as not set
// (0) with the one message of a calibration that is not a number; the calibration and the other values stay.
TEST(SpectrumFormats, NonFiniteTwoThetaPressureAndTemperatureAreTakenAsNotSet)
{
    const struct {
        const char* name;
        double twoTheta, pressure, temperature;
    } cases[] = {
        {"nan_2theta.xba", nan, 12.5, 800},
        {"inf_pressure_nan_temperature.xba", 6.5, inf, -nan},
        {"none_finite.xbm", -inf, nan, inf},
        {"finite.xba", 6.5, 12.5, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = OwnFormatFile({{measured::A, 0.1}, {measured::B, 0.03}, {measured::C, 2e-9},
                                                 {measured::TwoTheta, c.twoTheta}, {measured::Pressure, c.pressure},
                                                 {measured::Temperature, c.temperature}},
                                                std::string_view(c.name).ends_with(".xba"));
        const std::vector<std::string> messages = OpenedMessages(c.name, bytes);
        const MeasHeader& header = store::GrpInfo[2];
        const auto asRead = [](double value) { return std::isfinite(value) ? value : 0; };
        EXPECT_EQ(header.TwoTheta, asRead(c.twoTheta));
        EXPECT_EQ(header.Pressure, asRead(c.pressure));
        EXPECT_EQ(header.Temperature, asRead(c.temperature));
        EXPECT_EQ(header.EneCalA, 0.1);
        EXPECT_EQ(header.EneCalB, 0.03);
        EXPECT_EQ(header.EneCalC, 2e-9);
        const bool allFinite = std::isfinite(c.twoTheta + c.pressure + c.temperature);
        EXPECT_EQ(messages, allFinite ? std::vector<std::string>{}
                                      : std::vector{files::NonFiniteCalibrationMessage(filestest::pathOf(c.name))});
    }
}

} // namespace
