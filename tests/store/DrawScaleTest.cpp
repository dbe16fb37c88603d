#include "store/DrawScale.h"

#include "store/Numeric.h"

#include <gtest/gtest.h>

#include <limits>

namespace store {
namespace {

class DrawScale : public testing::Test {
protected:
    void SetUp() override { InitYScaleTbl(); }
};

TEST_F(DrawScale, YScaleTableStepsThroughTheLeadingDigitsAndTurnsLogAboveOneMillion)
{
    const struct {
        int16_t index;
        int32_t scale;
    } cases[] = {{0, 10},       {6, 80},  {7, 100},  {13, 800}, {14, 1000}, {34, 800000},
                 {35, 1000000}, {36, 7},  {41, 7},   {42, 0},   {50, 0},    {-1, 0},
                 {51, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetYScale(c.index), c.scale);
    }
    EXPECT_EQ(YScaleTbl[41], 8000000);
}

TEST_F(DrawScale, DivisionsByLeadingDigit)
{
    const std::array<int16_t, 11> expected{0, 5, 4, 3, 4, 5, 3, 7, 4, 9, 10};
    EXPECT_EQ(DivByDigit, expected);
}

TEST_F(DrawScale, CountLabels)
{
    const struct {
        double v;
        const char* label;
    } cases[] = {
        {0, "0"},          {200, "200"},         {997, "997"},     {998, "1.0K"},  {1000, "1K"},
        {1010, "1K"},      {1011, "1.0K"},       {1500, "1.5K"},   {2000, "2K"},   {100000, "100K"},
        {1990, "2.0K"},    {2010.4, "2K"},       {2010.6, "2.0K"},
        {999999, "1M"},    {10000000, "10M"},    {0.5, ""},        {2e9, ""},      {1, "1"},
        {-1500, "-1.5K"},  {-0.5, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(FormatCountLabel(c.v), c.label);
    }
}

TEST_F(DrawScale, DecimalExponent)
{
    const struct {
        double x;
        int16_t order;
    } cases[] = {{0.5, -1}, {0.1, -1}, {0.01, -2}, {9.99, 0}, {1, 0}, {1000, 3}, {0, -9},
                 {-5, 0},   {-1e-9, 0}, {57.6, 1}, {8192, 3}, {1e-12, -9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(GetOrder10(c.x), c.order);
    }
    EXPECT_THROW(GetOrder10(std::numeric_limits<double>::infinity()), OverflowError);
}

TEST_F(DrawScale, RoundingToSignificantDigitsAndDecimalPlaces)
{
    EXPECT_DOUBLE_EQ(RoundSig(1250, 2, -1), 1200);
    EXPECT_DOUBLE_EQ(RoundSig(1250, 2, 1), 1300);
    EXPECT_DOUBLE_EQ(RoundSig(1250, 2, 0), 1300);
    EXPECT_DOUBLE_EQ(RoundSig(0.012, 1, 1), 0.02);
    EXPECT_DOUBLE_EQ(RoundSig(1200, 2, 1), 1200); // already on the step: not lifted
    EXPECT_DOUBLE_EQ(RoundDigit(12.34, -1, 0), 12.3);
    EXPECT_DOUBLE_EQ(RoundDigit(12.35, -1, 1), 12.4);
    EXPECT_DOUBLE_EQ(RoundDigit(-12.34, -1, -1), -12.4);
    EXPECT_DOUBLE_EQ(RoundDigit(0.12346, -4, 0), 0.1235);
    EXPECT_DOUBLE_EQ(DivInt(58, 3), 20);
    EXPECT_DOUBLE_EQ(DivInt(40, 4), 10);
    EXPECT_DOUBLE_EQ(DivInt(100, 4), 30);
}

TEST_F(DrawScale, TickDivisionOfPrintedAxes)
{
    const struct {
        double start, span;
        int16_t nIn;
        double outStart, outSpan;
        int16_t outN;
    } cases[] = {
        {20.3, 57.6, 0, 20, 60, 3}, {33.3, 120, 0, 0, 160, 4}, {10, 40, 0, 10, 40, 4},
        {0, 100, 0, 0, 100, 5},     {1, 8192, 0, 0, 9000, 3},  {3.21, 1.07, 0, 3.2, 1.2, 3},
        {0, 100, 4, 0, 120, 4},     {0, 100, 1, 0, 100, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.span << ", " << c.nIn);
        double outStart = -1;
        double outSpan = -1;
        int16_t outN = -1;
        CalcTickDiv(c.start, c.span, c.nIn, outStart, outSpan, outN);
        EXPECT_NEAR(outStart, c.outStart, 1e-9);
        EXPECT_NEAR(outSpan, c.outSpan, 1e-9);
        EXPECT_EQ(outN, c.outN);
    }
}

TEST_F(DrawScale, AxisValueTextsAndReadoutPatternsPerUnit)
{
    const struct {
        double x;
        int16_t unit;
        const char* text;
    } cases[] = {
        {12.34, 1, "12.3"},  {12.36, 2, "12.4"},    {0.12346, 3, "0.1235"}, {0, 0, ""},
        {2049, 0, "2049"},   {2048.96, 0, "2049"},  {0.5, 0, "1"},         {1.00006, 6, "1.0001"},
        {45.6, 7, "46"},     {0, 7, ""},            {-0.04, 1, "0.0"},      {2.5, 5, "2.5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " in unit " << c.unit);
        EXPECT_EQ(FormatUnitValue(c.x, c.unit), c.text);
    }
    const char* patterns[] = {"####", "##0.000", "##0.000", "0.0000", "0.0000", "0.0000", "0.0000", "#####"};
    for (int16_t unit = 0; unit <= 7; ++unit)
        EXPECT_EQ(GetUnitFormat(unit), patterns[unit]) << unit;
    EXPECT_EQ(GetUnitFormat(-1), "#####");
}

} // namespace
} // namespace store
