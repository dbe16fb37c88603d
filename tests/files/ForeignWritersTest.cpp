// What the writers of the foreign formats share: the overwrite question, failures and the message for a
// failed write of a result file.
#include "ForeignFormatsTestSupport.h"

#include "files/FileGSA.h"
#include "files/FileGenie.h"
#include "files/FileNPD.h"
#include "files/FileWriteErrMsg.h"
#include "files/FileZetrik.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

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
