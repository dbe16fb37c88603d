// The cursor arithmetic: step texts, keeping the cursor in view, the scroll timer, the band's hit zones and
// resizing, and the peak memo.
#include "mainwin/CursorSteps.h"

#include "store/Records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace mainwin;

TEST(CursorStepsTest, StepsAreClampedToTheChannelRange)
{
    struct Case {
        const char* step;
        double from;
        int16_t expected;
    };
    const Case cases[] = {
        {"+", 100, 101},      {"+", 4095, 4095},  {"-", 0, 0},         {"-", 100, 99},
        {"+20", 4090, 4095},  {"-50", 10, 0},     {"+0", 77, 77},      {"123", 5, 123},
        {"9000", 5, 4095},    {"-1", 0, 0},       {"abc", 50, 0},      {"+abc", 50, 50},
        // A box value outside the range (typed) is clamped by every step, "+" and "-" too.
        {"+", 5000, 4095},    {"-", -7, 0},       {"+0", 5000, 4095},
        // The box value is rounded half to even first; so is a fractional step.
        {"+0", 299.5, 300},   {"+0", 298.5, 298}, {"+0.5", 10, 10},    {"+1.5", 10, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedChannel(c.step, c.from, 4096), c.expected) << c.step << " from " << c.from;
}

TEST(CursorStepsTest, TheScrollBarShowsTheCursorOnScreenOnBothSides)
{
    // View 1000..1999: bar 2000, maximum 4096.
    EXPECT_EQ(BarValueShowing(1500, 1000, 1000, 2000, 4096), std::nullopt);
    EXPECT_EQ(BarValueShowing(1999, 1000, 1000, 2000, 4096), std::nullopt);
    EXPECT_EQ(BarValueShowing(900, 1000, 1000, 2000, 4096), 1900) << "the view starts at the cursor";
    EXPECT_EQ(BarValueShowing(2000, 1000, 1000, 2000, 4096), 2001) << "the view ends at the cursor";
    EXPECT_EQ(BarValueShowing(4095, 1000, 1000, 2000, 4096), 4096);
    // A view that starts on a half channel: the bar moves by a rounded amount (half to even).
    EXPECT_EQ(BarValueShowing(80, 83.5, 33, 116, 4096), 112);
}

TEST(CursorStepsTest, TheTimerScrollsTenChannelsUntilAnEnd)
{
    EXPECT_EQ(TimerBarValue(-1, 2000, 4096, 1000), 2010);
    EXPECT_EQ(TimerBarValue(-1, 4090, 4096, 1000), 4096);
    EXPECT_EQ(TimerBarValue(1, 2000, 4096, 1000), 1990);
    EXPECT_EQ(TimerBarValue(1, 1010, 4096, 1000), 1000);
    EXPECT_EQ(TimerBarValue(1, 1005, 4096, 1000), 1000) << "the view then starts at channel 0";
    EXPECT_EQ(TimerBarValue(0, 2000, 4096, 1000), std::nullopt);
}

TEST(CursorStepsTest, BandZonesAndTheEndThatStaysPut)
{
    // Band 1000..1300, tolerance 30.
    EXPECT_EQ(HitBand(1030, 1000, 300).Mode, 1);
    EXPECT_EQ(HitBand(1270, 1000, 300).Mode, 1);
    const BandHit left = HitBand(1029, 1000, 300);
    EXPECT_EQ(left.Mode, 2);
    EXPECT_EQ(left.FixR, 1300);
    EXPECT_EQ(left.FixL, BandEndUnset);
    const BandHit right = HitBand(1300, 1000, 300);
    EXPECT_EQ(right.Mode, 2);
    EXPECT_EQ(right.FixL, 1000);
    EXPECT_EQ(right.FixR, BandEndUnset);
    EXPECT_EQ(HitBand(999, 1000, 300).Mode, 0);
    EXPECT_EQ(HitBand(1301, 1000, 300).Mode, 0);
    EXPECT_EQ(HitBand(0, 0, 0).Mode, 0) << "no band, no hit";
    // A band at channel 0 grabbed by its right edge keeps its left end at 0.
    EXPECT_EQ(HitBand(995, 0, 1000).FixL, 0);
}

TEST(CursorStepsTest, AResizedBandHasOrderedEnds)
{
    // Right edge of 1000..2000 let go at 1500: 1000..1500.
    ResizedBand band = ResizeBand(1000, BandEndUnset, 1500, 4096);
    EXPECT_EQ(band.Width, 501);
    EXPECT_DOUBLE_EQ(band.Centre, 1249.5);
    // Left edge dragged across the fixed right end 2000 to 2400: the band is 2000..2400.
    band = ResizeBand(BandEndUnset, 2000, 2400, 4096);
    EXPECT_EQ(band.Width, 401);
    EXPECT_DOUBLE_EQ(band.Centre, 2199.5);
    // Right edge dragged across the fixed left end: 600..1000, not a band right of 1000.
    band = ResizeBand(1000, BandEndUnset, 600, 4096);
    EXPECT_EQ(band.Width, 401);
    EXPECT_DOUBLE_EQ(band.Centre, 799.5);
    // Never wider than the spectrum, never empty.
    EXPECT_EQ(ResizeBand(0, BandEndUnset, 5000, 2048).Width, 2048);
    EXPECT_EQ(ResizeBand(0, BandEndUnset, 5000, 0).Width, 1);
}

TEST(CursorStepsTest, TheMemoGivesTheFullWidthInEveryUnit)
{
    store::MeasureCondition cal{};
    cal.EneCalA = 0.1;
    cal.EneCalB = 0.03;
    cal.TwoTheta = 5;
    store::PkRec peak{};
    peak.PosCh = 999; // shown channel 1000, 30.1 keV
    peak.HalfWidth = 5;
    peak.Height = 1234.56;
    peak.Area = 98765.45;
    EXPECT_EQ(PeakMemoText(1, peak, cal), "Enargy=30.100keV\rFWHM=0.300keV\rVal=1234.6\rNet=98765.5");
    EXPECT_EQ(PeakMemoText(0, peak, cal).substr(0, 32), "Channel=1000.000Ch\rFWHM=10.000Ch");

    // In d the width is the distance between the d-spacings of the two ends: far from 1.
    const double sinTheta = std::sin(2.5 * 3.14159265358979 / 180);
    const double dLow = 12.3981 / (2 * (0.1 + 0.03 * 995) * sinTheta);
    const double dHigh = 12.3981 / (2 * (0.1 + 0.03 * 1005) * sinTheta);
    const std::string memo = PeakMemoText(3, peak, cal);
    const std::string fwhm = memo.substr(memo.find("FWHM=") + 5, memo.find('\r', memo.find("FWHM=")) - memo.find("FWHM=") - 5);
    EXPECT_NEAR(std::stod(fwhm), dLow - dHigh, 0.0006) << memo;
    EXPECT_GT(dLow - dHigh, 0.01);
    // Wavelength too, where the plain width conversion gives 0.
    EXPECT_NE(PeakMemoText(4, peak, cal).find("FWHM=0.004"), std::string::npos) << PeakMemoText(4, peak, cal);
}

} // namespace
