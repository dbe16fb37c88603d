#include "lattice/PeakCalLog.h"
#include "lattice/PeakCalReport.h"

#include "LatticeTestData.h"
#include "platform/Cp932.h"
#include "platform/PosixFile.h"
#include "platform/ProgramFolder.h"
#include "support/ChildProcess.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using namespace lattice;

// The file bytes of a record: the builders give UTF-8, the log holds code page 932.
std::string Bytes(const std::string& utf8)
{
    return platform::utf8ToCp932(utf8);
}

const std::string Theta = "\x83\xC6";   // θ in code page 932
const std::string Celsius = "\x81\x8E"; // ℃
const std::string Kelvin = "\x82\x6A";  // Ｋ

TEST(LatticeLogText, BannersPropertyAndMarkersFollowTheWriteForm)
{
    EXPECT_EQ(Bytes(LogStartText("run 12")),
              "\"*******************run 12LatticeFitting Log Start**************************\"\r\n\"\"\r\n\"\"\r\n");
    EXPECT_EQ(Bytes(LogEndText("run 12")), "\"*************run 12LatticeFitting Log Ende************************\"\r\n");

    store::MeasureCondition cond;
    cond.TwoTheta = 6.123456;
    cond.EneCalA = -0.0123455;
    cond.EneCalB = 0.03;
    cond.EneCalC = 1.5e-8;
    cond.PressLoad = 120.005;
    cond.Temperature = 26.85;
    EXPECT_EQ(Bytes(LogPropertyText(cond)), "\"********** Property      ********************\"\r\n"
                                            "\"2" + Theta + "\",\"6.12346\"\r\n"
                                            "\"EV(0)\",\"-0.012346\"\r\n"
                                            "\"EV(1)\",\"0.030000\"\r\n"
                                            "\"EV(2)\",\"1.50000E-008\"\r\n"
                                            "\"LOAD\",\"120.01\"\r\n"
                                            "\"TEMP\",\"26.85\"\r\n\"\"\r\n\"\"\r\n");

    EXPECT_EQ(Bytes(Log2ThetaChangedText()), "\"********************* 2" + Theta + "Changed!! **********\"\r\n");
    EXPECT_EQ(Bytes(LogNewSeedText()), "\"************ New Seed Inputed!!!!!! **************\"\r\n\"\"\r\n");
    EXPECT_EQ(Bytes(LogLatticeTypeChangedText()),
              "\"********************* Lattice Type Changed!! **********\"\r\n\"\"\r\n");
    EXPECT_EQ(Bytes(LogFitModeChangedText()),
              "\"********************* Lattice Fit Mode Changed!! **********\"\r\n\"\"\r\n");
}

TEST(LatticeLogText, PeakListNumbersItsPeaksFromOne)
{
    EXPECT_EQ(LogPeakListText({}), "\"**************PEAKS CURVE FITED LIST**********************\"\r\n"
                                   "\"Number=\",0\r\n"
                                   "\"Peak No.\",\"Ch\",\"Energy\",\"DValue\",\"Intensity\",\"Amp\",\"FWHM(Ch)\","
                                   "\"FWHM(KeV)\",\"Fit Type\",\"2Theta\"\r\n\"\"\r\n");
    LogPeakRow row{1001.25, 30.0375, 2.03565, 1234.5, 5678.49, 8.125, 0.24375, 3.1, "M"};
    const std::string text = LogPeakListText({row, row});
    EXPECT_NE(text.find("\"Number=\",2\r\n"), std::string::npos);
    EXPECT_NE(text.find("1,\"1001.2500\",\"30.0375\",\"2.0357\",\"1235\",\"5678\",\"8.13\",\"0.24\",\"M\",\"3.1000\"\r\n"
                        "2,"),
              std::string::npos)
        << text;
}

TEST(LatticeLogText, CrystalMarkerWithAndWithoutItsReference)
{
    CrystalRec crystal;
    crystal.Name = "TiO2 rutile";
    crystal.LatticeType = LatticeTetragonal;
    crystal.A = crystal.B = 4.594;
    crystal.C = 2.959;
    crystal.Alpha = crystal.Beta = crystal.Gamma = 90;
    EXPECT_EQ(LogElementChangedText(&crystal), "\"********************* Element Changed!! **********\"\r\n"
                                               "\"*********** Element Reference Information *************\"\r\n"
                                               "\"\",\"TiO2 rutile\",\"TET\"\r\n"
                                               "\"\",\"A     =\",4.594\r\n"
                                               "\"\",\"B     =\",4.594\r\n"
                                               "\"\",\"C     =\",2.959\r\n"
                                               "\"\",\"Alpha =\",90\r\n"
                                               "\"\",\"Beta  =\",90\r\n"
                                               "\"\",\"Gamma =\",90\r\n\"\"\r\n");
    EXPECT_EQ(LogElementChangedText(nullptr), "\"********************* Element Changed!! **********\"\r\n\"\"\r\n");
    EXPECT_EQ(LatticeTypeWord(LatticeTriclinic), "TRI");
    EXPECT_EQ(LatticeTypeWord(9), "UNK");
}

TEST(LatticeLogText, CompareBlockMarksExcludedRowsAndTakesTheAngleInItsVariant)
{
    const LogCompareRow used{true, "(1 1 1)", 1001.25, 30.0375, 5.5, 2.3456789, 2.3456, 0.0000312, -0.0012, "A"};
    LogCompareRow excluded = used;
    excluded.Used = false;
    excluded.Hkl = "(2 0 0)";
    excluded.FitType = "";
    const std::string head = "\"\"\r\n\"*********Compare to Caluclate   **********************\"\r\n";
    EXPECT_EQ(LogCompareText({used, excluded}, false),
              head + "\"PK#\",\"HKL\",\"CH\",\"E(KEV)\",\"DOBS\",\"DCAL\",\"DR\",\"DDEF to Initial\",\"FIT TYPE\"\r\n"
                     "\"1 \",\"(1 1 1)\",\"1001.250000\",\"30.037500\",\"2.345679\",\"2.345600\",\"0.000031\","
                     "\"-0.001200\",\"A\"\r\n"
                     "\"2*\",\"(2 0 0)\",\"1001.250000\",\"30.037500\",\"2.345679\",\"2.345600\",\"0.000031\","
                     "\"-0.001200\",\"\"\r\n\"\"\r\n\"\"\r\n");
    const std::string angle = LogCompareText({used}, true);
    EXPECT_NE(angle.find("\"CH\",\"2Theta\",\"DOBS\""), std::string::npos);
    EXPECT_NE(angle.find("\"1001.250000\",\"05.500000\","), std::string::npos) << angle;
}

TEST(LatticeLogText, ResultBlockListsTheConstantsOfItsLatticeType)
{
    LogResultBoxes boxes;
    boxes.Lattice = {"2.665123+-0.000100", "2.665123+-0.000100", "4.947456+-0.000200", "90.000000", "90.000000",
                     "120.000000"};
    boxes.Vol = "30.432100+-0.002000";
    boxes.VolPerVol0 = "0.995000+-0.000100";
    EXPECT_EQ(Bytes(LogResultText(boxes, LatticeHexagonal, 6.5)),
              "\"************Caluclate Result   *****************************\"\r\n"
              "\"\",\"LATTICE CONSTANTS\"\r\n"
              "\"\",\"HEXAGONAL\"\r\n"
              "\"\",\"A    =\",2.665123,\"+-\",0.0001\r\n"
              "\"\",\"C    =\",4.947456,\"+-\",0.0002\r\n"
              "\"\",\"V    =\",30.4321,\"+-\",0.002\r\n"
              "\"\",\"V/V0 =\",0.995,\"+-\",0.0001\r\n"
              "\"\",\"2" + Theta + " = \",6.5\r\n\"\"\r\n");

    // Which lines each type writes after A, and the fixed angles of a monoclinic cell.
    const std::pair<int16_t, std::vector<const char*>> lines[] = {
        {LatticeCubic, {}},
        {LatticeTetragonal, {"C    ="}},
        {LatticeOrthorhombic, {"B    =", "C    ="}},
        {LatticeMonoclinic, {"B    =", "C    =", "BETA ="}},
        {LatticeTriclinic, {"B    =", "C    =", "ALPHA=", "BETA =", "GAMMA="}},
    };
    for (const auto& [type, labels] : lines) {
        SCOPED_TRACE(type);
        const std::string text = LogResultText(boxes, type, 6.5);
        size_t count = 0;
        for (const char* label : {"B    =", "C    =", "ALPHA=", "BETA =", "GAMMA="})
            count += text.find(label) != std::string::npos;
        EXPECT_EQ(count, labels.size());
        for (const char* label : labels)
            EXPECT_NE(text.find(label), std::string::npos) << label;
    }
    EXPECT_NE(LogResultText(boxes, LatticeMonoclinic, 6.5).find("\"BETA =\",90,\"+-\",0\r\n"), std::string::npos);
    EXPECT_EQ(LogResultText(boxes, 6, 6.5), "");

    // An emptied box (a value that could not be computed) is written as empty items, never as 0.
    boxes.Vol = "";
    EXPECT_NE(LogResultText(boxes, LatticeCubic, 6.5).find("\"V    =\",\"\",\"+-\",\"\"\r\n"), std::string::npos);
}

TEST(LatticeLogText, PressureBlockNamesTheScaleThatComputedIt)
{
    const std::string h60 = "\"************Caluclate Puressure   **************************\"\r\n";
    const std::string h63 = "\"************Caluclate Puressure   *****************************\"\r\n";
    struct Case {
        MarkerScale scale;
        std::string header;
    };
    const Case cases[] = {
        {MarkerScale::NaCl, h60 + "\"******** DECKER PRESSURE AT T=27.0"},
        {MarkerScale::Pt, h60 + "\"******** JAMIESON SCALE AT T=27.0"},
        {MarkerScale::MgO, h60 + "\"******** JAMIESON SCALE AT T=27.0"},
        {MarkerScale::Au, h63 + "\"******** ANDERSON SCALE AT T=27.0"},
        {MarkerScale::PtB, h63 + "\"******** Burch_m SCALE AT T=27.0"},
        {MarkerScale::Hbn, h63 + "\"******** Burch_m SCALE AT T=27.0"},
        {MarkerScale::PtH, h60 + "\"******** VINET SCALE AT T=27.0"},
    };
    const std::string pressure = "\"P(GPA)= \",\"12.34567\",\"+-\",\"0.01234\"\r\n\"\"\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scale));
        EXPECT_EQ(Bytes(LogPressureText(c.scale, "27.0", TempUnitCelsius, " 12.34567+-0.01234 ")),
                  c.header + Celsius + " ***\"\r\n" + pressure);
    }
    EXPECT_EQ(Bytes(LogPressureText(MarkerScale::Au, "300", TempUnitKelvin, "1.00000+-0.10000")),
              h63 + "\"******** ANDERSON SCALE AT T=300" + Kelvin + " ***\"\r\n" +
                  "\"P(GPA)= \",\"1.00000\",\"+-\",\"0.10000\"\r\n\"\"\r\n");
    // No pressure computed: no header; an emptied pressure box gives empty items.
    EXPECT_EQ(LogPressureText(MarkerScale::None, "27.0", TempUnitCelsius, ""),
              "\"P(GPA)= \",\"\",\"+-\",\"\"\r\n\"\"\r\n");
}

TEST(LatticeLogText, SplitAtTheFirstPlus)
{
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"4.078600+-0.000012", "4.078600", "0.000012", true},
        {"90.000000", "90.000000", "", false},
        {"1+-2+-3", "1", "2+-3", true},
        {"5+", "5", "", true},
        {"", "", "", false},
    };
    for (const auto& [text, value, error, plus] : cases) {
        SCOPED_TRACE(text);
        const SplitText split = SplitAtPlus(text);
        EXPECT_EQ(split.Value, value);
        EXPECT_EQ(split.Error, error);
        EXPECT_EQ(split.HasPlus, plus);
    }
}

TEST(LatticeResultCopy, NameComesFromTheSpectrumOfTheWindowsGraph)
{
    using Names = std::vector<std::string>;
    struct Case {
        std::string spectrum;
        Names list;
        std::string expected;
    };
    const Case cases[] = {
        {"second.xbm", {"first.xbm", "second.xbm"}, "second_Result.csv"},
        {"run.12.xbm", {"other.xbm"}, "run.12_Result.csv"},
        {"RUN.001.XBM", {"other.xbm"}, "RUN.001_Result.csv"},
        {"run.002", {"run.001"}, "run.002_Result.csv"},
        {"gold.npd", {"Fit", "gold.npd"}, "gold_Result.csv"},
        {"noextension", {"other.xbm"}, "noextension_Result.csv"},
        // No spectrum known: the last name as it stands.
        {"", {"Fit", "Fit", "Fit", "Fit", "Fit", "Fit", "Fit", "Fit", "Fit", "Smooth"}, "SmoothResult.csv"},
        {"", {}, "Result.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultCopyName(c.spectrum, c.list), c.expected) << c.spectrum;
}

TEST(LatticeFixedReport, LinesFollowTheReportLayout)
{
    latticetest::resetLatticeState();
    store::MeasureCondition cal;
    cal.EneCalB = 0.03;
    cal.TwoTheta = 6;
    ReportInput in;
    in.MsuName = std::string("gold") + std::string(60, ' ');
    in.Cond = cal;
    in.Cond.PressLoad = 50;
    in.Cond.Temperature = 25;
    store::PkRec peak;
    peak.PosCh = 999.5;
    peak.Height = 1500.4;
    peak.HalfWidth = 4.125;
    in.Peaks = {peak, peak};
    in.Cal = &cal;
    CurLatticeRec lattice;
    lattice.Name = "Au gold";
    lattice.Alpha = lattice.Beta = lattice.Gamma = 90;
    lattice.A = lattice.B = lattice.C = 4.0786;
    lattice.PeakHklTbl[1] = PeakHklRow{1, 1, 1, 999.5, 2.3548, 2.35, 0, store::BoolTrue, 0};
    in.Lattice = &lattice;
    in.LatticeA = "4.070000+-0.000100";
    in.ErrorBarA = "";
    in.Vol = "67.419143+-0.004971";
    in.VolPerVol0 = ".993385+-.000073";
    in.Temp = "27.0";
    in.TempUnit = TempUnitCelsius;
    in.Pressure = "1.22000+-0.01000";
    in.GridDCalR = {{2.3498, 0.0004}};

    const std::string energy = "30.015"; // 0.03 x (999.5 + 1)
    const std::string expected =
        "\"gold" + std::string(60, ' ') + "\",\"LatticeFitting Log\"\r\n\"\"\r\n"
        "\"2" + Theta + "\",\"6.0000\"\r\n"
        "\"EV(0)\",\"0.000000\"\r\n\"EV(1)\",\"0.030000\"\r\n\"EV(2)\",\"0.000000\"\r\n"
        "\"LOAD\",\"50.00\"\r\n\"TEMP\",\"25.00\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
        "\" \",\"PEAKS CURVE FITED\"\r\n"
        "\"Peak No.\",\"Ch\",\"Energy\",\"DValue\",\"Amp\",\"Width\"\r\n"
        "0,\"999.5000\",\"" + energy + "\",\"3.9463\",\"1500\",\"4.13\"\r\n"
        "1,\"999.5000\",\"" + energy + "\",\"3.9463\",\"1500\",\"4.13\"\r\n"
        "\"\"\r\n\"\"\r\n"
        "\"Au gold\",\"CUB\",90,90,90,4.0786,4.0786,4.0786\r\n\"\"\r\n"
        "\"PK#\",\"H\",\"K\",\"L\",\"CH\",\"D(OBS)\",\"D(CAL)\",\"DEV\"\r\n"
        "1,1,1,1,999.5,2.35,2.3548,\"#####\"\r\n"
        "\"\"\r\n\"\"\r\n"
        "\"Au gold\",\"CUB\",90,90,90,4.0786,4.0786,4.0786,729000\r\n\"\"\r\n"
        "\"\",\"LATTICE CONSTANTS\"\r\n"
        "\"\",\"A    =\",\"4.070000+-0.000100\",\"+-\",\"\"\r\n"
        "\"\",\"V    =\",\"67.419143+-0.004971\"\r\n"
        "\"\",\"V/V0 =\",\".993385+-.000073\"\r\n\"\"\r\n"
        "\"NO\",\"H\",\"K\",\"L\",\"CH\",\"E\",\"DO\",\"DC\",\"DR\"\r\n"
        "1,1,1,1,999.5," + energy + ",2.35,2.3498,0.0004\r\n"
        "\"\"\r\n\"\"\r\n"
        "\"*** JAMIESON SCALE AT T=27.0" + Celsius + " ***\"\r\n"
        "\"P(GPA)= \",\"1.22000+-0.01000\"\r\n";
    EXPECT_EQ(Bytes(FixedReportText(in)), expected);

    // With a pressure, the temperature line names the scale that computed it, in the same layout.
    in.Scale = MarkerScale::Au;
    EXPECT_NE(Bytes(FixedReportText(in)).find("\"*** ANDERSON SCALE AT T=27.0" + Celsius + " ***\"\r\n"),
              std::string::npos);
}

class LatticeLogFileTest : public testing::Test {
protected:
    static std::string LogPath(int16_t sel) { return platform::programFile(LogFileName(sel)); }
    static std::string Read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
    }
    std::vector<std::string> messages;
    MessageSink sink = [this](const std::string& text) { messages.push_back(text); };
};

TEST_F(LatticeLogFileTest, EachBlockReachesTheFileAtOnceInCodePage932)
{
    {
        QFile old(QString::fromStdString(LogPath(0)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier period");
    }
    LatticeLogFile log;
    int16_t sel = 0;
    ASSERT_TRUE(log.Open(sel, sink));
    EXPECT_EQ(Read(LogPath(0)), "") << "opening empties the file";
    EXPECT_TRUE(log.Write(Log2ThetaChangedText(), sink));
    EXPECT_EQ(Read(LogPath(0)), "\"********************* 2" + Theta + "Changed!! **********\"\r\n")
        << "written before the file is closed";
    log.Close();
    EXPECT_TRUE(log.Write("ignored", sink)) << "a closed log writes nothing and fails nothing";
    EXPECT_TRUE(messages.empty());
}

TEST_F(LatticeLogFileTest, FullDiskIsReportedOnceAndTheLogWritesNothingMore)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no device that is always full";
    ASSERT_TRUE(QFile::link("/dev/full", QString::fromStdString(LogPath(0))));
    LatticeLogFile log;
    int16_t sel = 0;
    ASSERT_TRUE(log.Open(sel, sink));
    EXPECT_FALSE(log.Write(LogNewSeedText(), sink));
    EXPECT_FALSE(log.Write(LogNewSeedText(), sink));
    EXPECT_EQ(messages, std::vector<std::string>{LogWriteErrorText});
    log.Close();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(LogPath(0))));
    ASSERT_TRUE(log.Open(sel, sink)) << "a new opening starts a working log";
    EXPECT_TRUE(log.Write(LogNewSeedText(), sink));
}

// Under a file-size limit the log is the first writer to reach it: with the program's start behind it, the
// write fails, is reported once as for a full disk, and the program goes on. The child starts from the
// signal's default, as a fresh process does, and makes the program's start call itself.
TEST_F(LatticeLogFileTest, AFileSizeLimitIsReportedOnceAndTheProgramLives)
{
    const std::string block = LogPeakListText(std::vector<LogPeakRow>(4));
    const rlim_t roomForOneBlock = Bytes(block).size() + 10;
    const auto child = testsupport::runInChild(
        [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            platform::failWritesPastFileSizeLimit();
            LatticeLogFile log;
            int16_t sel = 0;
            if (!log.Open(sel, sink))
                return std::string("not open");
            std::string answers;
            for (int round = 0; round < 3; ++round)
                answers += log.Write(block, sink) ? '1' : '0';
            for (const std::string& message : messages)
                answers += "|" + message;
            return answers;
        },
        roomForOneBlock);
    ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
    EXPECT_EQ(child.text, std::string("100|") + LogWriteErrorText);
}

TEST_F(LatticeLogFileTest, OtherFailureIsReportedOnceWithoutTryingTheOtherName)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(LogPath(0)))); // a folder where the file should be
    LatticeLogFile log;
    int16_t sel = 0;
    EXPECT_FALSE(log.Open(sel, sink));
    EXPECT_EQ(sel, 0);
    EXPECT_EQ(Read(LogPath(1)), "<missing>");
    EXPECT_EQ(messages, std::vector<std::string>{LogOpenErrorText});
    EXPECT_TRUE(log.Write(LogNewSeedText(), sink)) << "nothing to write to, nothing to report";
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LatticeLogFileTest, RefusedNameFallsBackToTheOtherOnceAndBothRefusedIsReportedOnce)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    {
        QFile held(QString::fromStdString(LogPath(0)));
        ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(chmod(LogPath(0).c_str(), 0444), 0);
    LatticeLogFile log;
    int16_t sel = 0;
    ASSERT_TRUE(log.Open(sel, sink));
    EXPECT_EQ(sel, 1);
    log.Close();
    ASSERT_TRUE(log.Open(sel, sink)) << "the choice stays on the second name";
    EXPECT_EQ(sel, 1);
    log.Close();

    ASSERT_EQ(chmod(LogPath(1).c_str(), 0444), 0);
    EXPECT_FALSE(log.Open(sel, sink));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(messages, std::vector<std::string>{LogOpenErrorText});
    chmod(LogPath(0).c_str(), 0644);
    chmod(LogPath(1).c_str(), 0644);
}

} // namespace
