// Shared pieces of the tests of the foreign formats: reading given bytes as a file into a filled slot, the
// check that a read either succeeds quietly or fails with one message and leaves everything as it was, and
// the check of a calibration that is not a number.
#pragma once

#include "FilesTestSupport.h"

#include "files/FileIo.h"
#include "files/SpectrumFormats.h"
#include "support/SampleHeaders.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foreigntest {

using Reader = int16_t (*)(const std::string&, store::GrpSpectRec&, store::MeasHeader&);

inline constexpr int Slot = 3;

// Message boxes get their default answer: a question nobody expected fails the test instead of waiting.
class ForeignFormatTest : public filestest::FilesTest {
protected:
    ScriptedDialogs dialogs;
};

struct ReadOutcome {
    int16_t result = 0;
    std::vector<std::string> messages;
};

using testsupport::SampleHeader;

// The measurement that the foreign writers' fixtures describe.
inline const testsupport::SampleRun HighPressureRun{.msuName = "highpressure01.xbm",
                                                    .sampName = "MgO sample",
                                                    .opName = "Sato",
                                                    .opTime = "090503",
                                                    .measMode = 1,
                                                    .calibration = {0.015, 0.03, 1e-7},
                                                    .allConditions = true};

// Runs reader on path into the test slot, answering and recording its message boxes.
inline ReadOutcome readPath(Reader reader, const std::string& path)
{
    ScriptedDialogs dialogs;
    ReadOutcome outcome;
    outcome.result = reader(path, store::GrpSpect[Slot], store::GrpInfo[Slot]);
    for (const auto& box : dialogs.boxes())
        outcome.messages.push_back(box.text.toStdString());
    return outcome;
}

inline ReadOutcome readBytes(Reader reader, std::string_view bytes)
{
    const std::string path = filestest::pathOf("input.dat");
    filestest::writeFile(path, bytes);
    return readPath(reader, path);
}

inline std::vector<std::string> splitCrlf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start) + "<no CR LF>");
    return lines;
}

// Reads bytes into a slot that holds another graph. A failure must show exactly one message and leave the
// slot, LastFileType and the angle-dispersive axis as they were; a success shows nothing and yields a
// channel count within 0..8192.
inline void expectSafeRead(Reader reader, std::string_view bytes)
{
    filestest::fillSlot(Slot);
    store::DacTthOffset = 1.5;
    store::DacTthSlope = 0.25;
    const filestest::SlotState before = filestest::slotState(Slot);
    const ReadOutcome outcome = readBytes(reader, bytes);
    if (outcome.result == files::FileFailed) {
        EXPECT_EQ(outcome.messages.size(), 1u);
        EXPECT_TRUE(filestest::slotState(Slot) == before) << "a failed read changed the slot";
        EXPECT_EQ(store::DacTthOffset, 1.5);
        EXPECT_EQ(store::DacTthSlope, 0.25);
    } else {
        EXPECT_EQ(outcome.result, files::FileDone);
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_TRUE(store::isChannelCount(store::GrpSpect[Slot].ChCount));
    }
}

// expectSafeRead for the prefixes of bytes of length 0, step, 2 step, .. and the whole.
inline void sweepPrefixes(Reader reader, std::string_view bytes, std::size_t step = 1)
{
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n < bytes.size(); n += step)
        lengths.push_back(n);
    lengths.push_back(bytes.size());
    for (std::size_t n : lengths) {
        SCOPED_TRACE("prefix of " + std::to_string(n) + " bytes");
        expectSafeRead(reader, bytes.substr(0, n));
        if (testing::Test::HasFailure())
            return;
    }
}

// Random bytes, line ends and digits among them, of several lengths.
inline void readJunk(Reader reader, unsigned seed)
{
    std::mt19937 gen(seed);
    for (std::size_t size : {1u, 40u, 300u, 5000u, 50000u}) {
        filestest::Bytes junk(size);
        junk.noise(0, size, gen);
        for (std::size_t i = 3; i < size; i += 17)
            junk.data[i] = "\r\n,0-9."[i % 7];
        SCOPED_TRACE("junk of " + std::to_string(size) + " bytes");
        expectSafeRead(reader, junk.data);
    }
}

// Reading bytes fails with message alone and leaves the slot as it was.
inline void expectFailure(Reader reader, std::string_view bytes, const std::string& message)
{
    filestest::fillSlot(Slot);
    const filestest::SlotState before = filestest::slotState(Slot);
    const ReadOutcome outcome = readBytes(reader, bytes);
    EXPECT_EQ(outcome.result, files::FileFailed);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{message});
    EXPECT_TRUE(filestest::slotState(Slot) == before) << "a failed read changed the slot";
}

// Words of a calibration field that name a number that is not finite.
inline const std::vector<std::string> NonFiniteWords = {"inf", "-inf", "+Infinity", "INF", "nan", "-NaN",
                                                        "1e999", "-1E+999"};

// Reads bytes as the open command reads a file of extension ext, into the test slot.
inline ReadOutcome openBytes(std::string_view bytes, const std::string& ext)
{
    const std::string path = filestest::pathOf("opened." + ext);
    filestest::writeFile(path, bytes);
    ScriptedDialogs dialogs;
    ReadOutcome outcome;
    outcome.result = files::ReadSpectrumFile(path, ext, Slot).value_or(files::FileFailed);
    for (const auto& box : dialogs.boxes())
        outcome.messages.push_back(box.text.toStdString());
    return outcome;
}

using Calibration = std::array<double, 3>; // EneCalA, EneCalB, EneCalC

// Opening bytes as a file of extension ext reads it with the calibration want and the messages given.
inline void expectOpenedCalibration(std::string_view bytes, const std::string& ext, const Calibration& want,
                                    const std::vector<std::string>& messages = {})
{
    const ReadOutcome outcome = openBytes(bytes, ext);
    EXPECT_EQ(outcome.result, files::FileDone);
    const store::MeasHeader& h = store::GrpInfo[Slot];
    EXPECT_EQ((Calibration{h.EneCalA, h.EneCalB, h.EneCalC}), want);
    EXPECT_EQ(outcome.messages, messages);
}

// Fields of the header and the values they hold.
using FieldValues = std::vector<std::pair<double store::MeasHeader::*, double>>;

// values with field's value replaced by value.
inline FieldValues With(FieldValues values, double store::MeasHeader::*field, double value)
{
    for (auto& [f, v] : values)
        if (f == field)
            v = value;
    return values;
}

// Opening bytes as a file of extension ext loads it with each field holding its value; when notSetMessage, the
// one message of a value that is not a number says so, otherwise nothing shows.
inline void expectOpenedValues(std::string_view bytes, const std::string& ext, const FieldValues& want,
                               bool notSetMessage)
{
    const ReadOutcome outcome = openBytes(bytes, ext);
    EXPECT_EQ(outcome.result, files::FileDone);
    for (const auto& [field, value] : want)
        EXPECT_DOUBLE_EQ(store::GrpInfo[Slot].*field, value);
    const std::string message = files::NonFiniteCalibrationMessage(filestest::pathOf("opened." + ext));
    EXPECT_EQ(outcome.messages, notSetMessage ? std::vector{message} : std::vector<std::string>{});
}

// A calibration field that names a number that is not finite: the file loads, its calibration is none and
// one message says so.
inline void expectCalibrationTakenAsNone(std::string_view bytes, const std::string& ext)
{
    expectOpenedCalibration(bytes, ext, {0, 0, 0},
                            {files::NonFiniteCalibrationMessage(filestest::pathOf("opened." + ext))});
}

} // namespace foreigntest
