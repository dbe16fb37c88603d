#include "FilesTestSupport.h"

#include "files/EditText.h"
#include "store/Common.h"
#include "store/Units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace filestest;
using namespace store;

namespace {

using EditTextTest = FilesTest;

std::size_t Characters(const std::string& utf8)
{
    std::size_t n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

void AddPeak(int slot, double posCh, double halfWidth, int16_t engine)
{
    PkRec& p = PkTable[slot].PkRec[PkTable[slot].PkCount++];
    p.PosCh = posCh;
    p.HalfWidth = halfWidth;
    p.Height = 1234.5;
    p.Area = 5000;
    p.GaussFrac = 0.75;
    p.FitEngine = engine;
}

} // namespace

TEST_F(EditTextTest, PropertyBlockLabelsAndValues)
{
    MeasHeader& h = GrpInfo[2];
    ClearGrpInfo(2);
    h.MsuName.assign("run1.xbm");
    h.SampName.assign("MgO");
    h.OpDate.assign("20240315");
    h.OpTime.assign("123456");
    h.OpName.assign("  Tanaka ");
    h.Memo.assign("   ABCDEFGHIJKLMNOabcdefghijklmnoXYZXYZXYZX"); // 40 characters after trimming
    h.RealTime = 300;
    h.LiveTime = 299.555;
    h.TwoTheta = 5.5;
    h.Pressure = 12.3456;
    h.Temperature = -20;
    h.IonChamber = 1.5;
    h.RingCurrent = 400;
    h.CountRate = 12345.678;

    std::vector<std::string> title, value(51, "keep");
    files::EditPropertyText(2, title, value);
    const std::vector<std::string> titles = {
        "Measurement Name ", "Sample Name      ", "Operation Date   ", "Start Time       ", "Operater Name    ",
        "Comment          ", "",                  "Real Time (Sec)  ", "Live Time (Sec)  ", "2θ (Deg)        ",
        "Pressure(GPa) ",    "Temperature(℃)  ", "Ion Chamber (mV) ", "Ring Current (mA)     ", "Count Rate (cps) "};
    EXPECT_EQ(title, titles);
    const std::size_t widths[] = {17, 17, 17, 17, 17, 17, 0, 17, 17, 16, 14, 16, 17, 22, 17};
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(Characters(title[i]), widths[i]) << i;

    ASSERT_EQ(value.size(), 51u);
    const std::vector<std::string> values = {"run1.xbm" + std::string(56, ' '),
                                             "MgO" + std::string(61, ' '),
                                             "2024/03/15",
                                             "12:34.56",
                                             "Tanaka",
                                             "ABCDEFGHIJKLMNO",
                                             "abcdefghijklmno",
                                             "300.00",
                                             "299.56",
                                             "5.50000",
                                             "12.346",
                                             "-20.000",
                                             "1.50",
                                             "400.00",
                                             "12345.68"};
    EXPECT_EQ(std::vector<std::string>(value.begin(), value.begin() + 15), values);
    EXPECT_EQ(value[15], "keep");
}

TEST_F(EditTextTest, PeakLinesOfTheExample)
{
    DefCal.EneCalB = 0.01;
    DefCal.TwoTheta = 10;
    AddPeak(1, 9.5, 2, 1);
    AddPeak(1, 200, 3, 0);
    std::vector<std::string> header, lines;
    files::EditPeakText(1, UnitKeV, header, lines);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0], "Peak(Ch),Peak(keV),Intensity,FWHM(Ch),FWHM(keV),FWHM(d),Amplitude,Gauss(%),Type");
    ASSERT_EQ(lines.size(), 2u);

    const std::vector<std::string> f = Fields(lines[0]);
    ASSERT_EQ(f.size(), 9u);
    EXPECT_EQ(f[0], "  10.5000");
    EXPECT_EQ(f[1], "   0.1050"); // the energy at the shown channel 10.5
    EXPECT_EQ(f[2], "   1234.50");
    EXPECT_EQ(f[3], "   4.00");
    EXPECT_EQ(f[4], "   0.040");
    const double dWidth = ChToUnit(UnitDValue, 7.5, DefCal) - ChToUnit(UnitDValue, 11.5, DefCal);
    EXPECT_GT(dWidth, 0); // d falls with the channel
    EXPECT_EQ(f[5], FormatAlign(dWidth, "###0.0000"));
    EXPECT_EQ(f[6], "   5000.00");
    EXPECT_EQ(f[7], "  75.0");
    EXPECT_EQ(f[8], "E");
    EXPECT_EQ(Fields(lines[1])[8], "N");
}

TEST_F(EditTextTest, PeakUnitsAndCalibrationSource)
{
    DefCal.EneCalB = 0.01;
    GrpInfo[4].EneCalB = 0.02;
    AddPeak(4, 99, 1, 0);
    std::vector<std::string> header, lines;

    files::EditPeakText(4, UnitCh, header, lines);
    EXPECT_EQ(header[0], "Peak(Ch),Peak(Ch),Intensity,FWHM(Ch),FWHM(keV),FWHM(d),Amplitude,Gauss(%),Type");
    EXPECT_EQ(Fields(lines[0])[0], Fields(lines[0])[1]);

    UseFileCal = 0;
    files::EditPeakText(4, UnitKeV, header, lines);
    EXPECT_EQ(Fields(lines[0])[1], "   1.0000");
    EXPECT_EQ(Fields(lines[0])[4], "   0.020");
    UseFileCal = 1;
    files::EditPeakText(4, UnitKeV, header, lines);
    EXPECT_EQ(Fields(lines[0])[1], "   2.0000");
    EXPECT_EQ(Fields(lines[0])[4], "   0.040");
}

TEST_F(EditTextTest, NoPeaksGiveTheHeaderOnly)
{
    std::vector<std::string> header(3, "x"), lines(2, "keep");
    files::EditPeakText(0, UnitKeV, header, lines);
    EXPECT_EQ(header[1], "x");
    EXPECT_EQ(lines, std::vector<std::string>(2, "keep"));
    EXPECT_NE(header[0], "x");
}
