#include "store/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace store {
namespace {

TEST(Numeric, IntegerConversionRoundsHalvesToEven)
{
    const struct {
        double x;
        int expected;
    } cases[] = {
        {2.5, 2},   {3.5, 4},   {83.5, 84},       {-2.5, -2},       {-0.5, 0},       {0.5, 0},
        {1.5, 2},   {2.4999, 2}, {-1.5, -2},      {32767.4, 32767}, {-32768.5, -32768}, {299.5, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundToInt16(c.x), c.expected);
        EXPECT_EQ(RoundToInt32(c.x), c.expected);
    }
    EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
    EXPECT_EQ(RoundToInt32(-2147483648.5), -2147483647 - 1);
}

TEST(Numeric, IntegerConversionOutsideTheRangeThrowsOverflow)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {32767.5, -32769.0, 1e10, nan, inf, -inf}) {
        SCOPED_TRACE(x);
        EXPECT_THROW(RoundToInt16(x), OverflowError);
    }
    for (double x : {2147483647.5, -2147483649.0, nan, inf}) {
        SCOPED_TRACE(x);
        EXPECT_THROW(RoundToInt32(x), OverflowError);
    }
    // Callers that trap run-time errors catch the standard base.
    EXPECT_THROW(RoundToInt16(40000), std::overflow_error);
}

TEST(Numeric, IntFloors)
{
    EXPECT_EQ(Int(-0.5), -1);
    EXPECT_EQ(Int(2.999), 2);
    EXPECT_EQ(Int(-3), -3);
    EXPECT_EQ(Int(1e17), 1e17);
}

TEST(Numeric, ParseAcceptsDecimalTextsWithSignPointExponentAndOuterBlanks)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1", 1},           {"+1", 1},        {"-1", -1},        {"  12  ", 12},    {"1.5", 1.5},
        {".5", 0.5},        {"5.", 5},        {"-.25", -0.25},   {"1e3", 1000},     {"1E+3", 1000},
        {"-2.5e-3", -0.0025}, {"00012", 12},  {"0", 0},          {"1e-400", 0},     {"-1e-400", 0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(IsNumeric(c.text));
        ASSERT_TRUE(ParseNumber(c.text).has_value());
        EXPECT_EQ(*ParseNumber(c.text), c.value);
    }
    // Too small for a double without an exponent: 0; too large: not numeric.
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_FALSE(IsNumeric("1" + std::string(400, '0')));
}

TEST(Numeric, ParseRejectsEverythingElse)
{
    for (const char* text : {"", " ", ".", "+", "-", "1e", "e5", "1e+", ".e1", "0x10", "inf", "nan", "1,000",
                             "1 2", "- 1", "--1", "+-1", "1.2.3", "\t1", "1\t", "1d3", "1e400", "-1e400", "1e1.5",
                             "12abc", "\xEF\xBC\x91" /* full-width 1 */}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IsNumeric(text));
        EXPECT_FALSE(ParseNumber(text).has_value());
    }
}

TEST(Numeric, IntegerTextsRoundLikeTheConversionAndRefuseWhatDoesNotFit)
{
    const struct {
        const char* text;
        std::optional<int16_t> int16;
        std::optional<int32_t> int32;
    } cases[] = {
        {" 12.5 ", 12, 12},         {"13.5", 14, 14},          {"-32768.4", -32768, -32768},
        {"32767.5", std::nullopt, 32768}, {"1e5", std::nullopt, 100000}, {"2147483648", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt16(c.text), c.int16);
        EXPECT_EQ(ParseInt32(c.text), c.int32);
    }
}

TEST(Numeric, PrintedFormsOfNumbers)
{
    const struct {
        double x;
        const char* plain;
        const char* str;
    } cases[] = {
        {3, "3", " 3"},
        {-3, "-3", "-3"},
        {0, "0", " 0"},
        {-0.0, "0", " 0"},
        {0.5, "0.5", " 0.5"},
        {-0.5, "-0.5", "-0.5"},
        {90.0, "90", " 90"},
        {0.1 + 0.2, "0.3", " 0.3"},
        {2.0 / 3.0, "0.666666666666667", " 0.666666666666667"},
        {123456789012345.0, "123456789012345", " 123456789012345"},
        {1e15, "1E+15", " 1E+15"},
        {1.5e20, "1.5E+20", " 1.5E+20"},
        {0.0001, "0.0001", " 0.0001"},
        {1e-6, "1E-06", " 1E-06"},
        {-2.5e-7, "-2.5E-07", "-2.5E-07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(PlainText(c.x), c.plain);
        EXPECT_EQ(StrText(c.x), c.str);
        EXPECT_EQ(WriteFormText(c.x), c.plain);
    }
}

TEST(Numeric, PlainFormReadsBackAsTheFifteenDigitValue)
{
    for (double x : {1.0 / 3.0, -7.123456789012345e-3, 6.02214076e23, 12345.678901234567}) {
        SCOPED_TRACE(x);
        const auto back = ParseNumber(PlainText(x));
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, x, std::fabs(x) * 1e-14);
    }
}

} // namespace
} // namespace store
