#include "store/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace store {
namespace {

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

void ExpectFormats(const std::vector<PatternCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with \"" << c.pattern << "\"");
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
    }
}

TEST(NumberFormat, TiesRoundHalfAwayFromZero)
{
    ExpectFormats({
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-1.5, "0", "-2"},
        {1.5, "#0", "2"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {1.25, "0.0", "1.3"},
        {0.5, "#", "1"},
        {83.5, "####0", "84"},
        {1.0005, "0.000", "1.001"},
    });
}

TEST(NumberFormat, RoundsTheFifteenDigitDecimalFormNotTheBinaryValue)
{
    // 2.675 and 1.005 lie just below their ties in binary; their 15-digit forms are the ties.
    ExpectFormats({
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.285, "0.00", "0.29"},
        {1.0049999999, "0.00", "1.00"},
    });
}

TEST(NumberFormat, DigitPlaceholdersAndLiterals)
{
    ExpectFormats({
        {0, "####", ""},
        {0.4, "####", ""},
        {1234, "####", "1234"},
        {123456, "##", "123456"},
        {0, "##0.0K", "0.0K"},
        {1.5, "##0.0K", "1.5K"},
        {12, "######0", "12"},
        {42, "000000", "000042"},
        {3.14159, "#0.000000", "3.141590"},
        {0.5, "#.000000", ".500000"},
        {12.5, "#00.000000", "12.500000"},
        {1.5, "#00.000000", "01.500000"},
        {1, "0.##", "1"},
        {1.5, "0.##", "1.5"},
        {1.23456789, "##0.#####", "1.23457"},
        {1.2, "0.0#0", "1.200"},
        {5, "(#0)", "(5)"},
        {-5, "(#0)", "-(5)"},
        {99.96, "#0.0", "100.0"},
        {1e20, "0.0", "100000000000000000000.0"},
        {1.5e-20, "0.0000", "0.0000"},
    });
}

TEST(NumberFormat, NegativeValueRoundingToZeroHasNoSign)
{
    ExpectFormats({{-0.001, "#0.00", "0.00"}, {-0.4, "####", ""}, {-0.0, "0.0", "0.0"}});
}

TEST(NumberFormat, GroupsIntegerDigitsByThree)
{
    ExpectFormats({
        {1234567.125, "##,###,##0.000000", "1,234,567.125000"},
        {12.5, "##,###,##0.000000", "12.500000"},
        {-99999999.999999, "##,###,##0.000000", "-99,999,999.999999"},
        {0, "##,###,##0.00000", "0.00000"},
        {1234567890123.0, "#,##0", "1,234,567,890,123"},
        {999.9995, "#,##0.000", "1,000.000"},
        {100000, "#,##0", "100,000"},
        {0.5, "#,###", "1"},
    });
}

TEST(NumberFormat, ScientificPatterns)
{
    ExpectFormats({
        {1234.5, "0.00000E+000", "1.23450E+003"},
        {-0.00012345, "0.00000E+000", "-1.23450E-004"},
        {0, "0.00000E+000", "0.00000E+000"},
        {1, "0.00000E+00", "1.00000E+00"},
        {1e-100, "0.00000E+00", "1.00000E-100"},
        {1.5e-5, "0.####e+000", "1.5e-005"},
        {2, "0.####e+000", "2e+000"},
        {0.0123456789, "0.####e+000", "1.2346e-002"},
        {12345, "0.00E-00", "1.23E04"},
        {0.012345, "0.00E-00", "1.23E-02"},
        {9.996, "0.00E+00", "1.00E+01"},
        {2.5, "0E+0", "3E+0"},
        {0.125, "0.0E+00", "1.3E-01"},
        {12345, "00.0E+00", "12.3E+03"},
    });
}

TEST(NumberFormat, SectionsForPositiveNegativeAndZero)
{
    ExpectFormats({
        {1.5, "0.00;(0.00)", "1.50"},
        {-1.5, "0.00;(0.00)", "(1.50)"},
        {0, "0.00;(0.00)", "0.00"},
        {0, "0.00;(0.00);zero", "zero"},
        {-1, "0.00;;zero", "-1.00"},
        {0, "#;-#;", ""},
        {-0.001, "0.00;(0.00)", "(0.00)"},
    });
}

TEST(NumberFormat, EmptyPatternAndNonFiniteValuesGiveThePlainForm)
{
    EXPECT_EQ(FormatNumber(0.5, ""), "0.5");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "0.00"), "inf");
}

// A calibration's quadratic term keeps its place's six decimals where they hold its first six significant
// digits; elsewhere, a small term above all, it shows them in the exponent form.
TEST(NumberFormat, QuadraticTermShowsItsSignificantDigits)
{
    const struct {
        double value;
        const char* shown; // with the calibration dialog's pattern
    } cases[] = {
        {1.72e-9, "1.72000E-009"},
        {-1.72e-9, "-1.72000E-009"},
        {6e-7, "6.00000E-007"},          // six decimals would show 0.000001, not even its first digit
        {1.2345678e-5, "1.23457E-005"},  // and 0.000012 here
        {0.0123456789, "1.23457E-002"},
        {0, "0.000000"},
        {-0.000002, "-0.000002"},        // six decimals hold every digit it has
        {0.0625, "0.062500"},
        {0.123456789, "0.123457"},
        {1234.5678912, "1,234.567891"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatQuadTerm(c.value, "##,###,##0.000000"), c.shown);
    }
    // The place's own six-decimal pattern, or the exponent form.
    EXPECT_EQ(QuadTermPattern(7e-6, "0.000000"), "0.000000");
    EXPECT_EQ(QuadTermPattern(7.5e-6, "0.000000"), "0.00000E+000");
}

TEST(NumberFormat, WriteLineQuotesTextsAndWritesNumbersBare)
{
    EXPECT_EQ(FormatWriteLine({"a", 1.5, "", -2, 0.25, int16_t{90}, 1e-6}),
              "\"a\",1.5,\"\",-2,0.25,90,1E-06\r\n");
    EXPECT_EQ(FormatWriteLine({""}), "\"\"\r\n");
    EXPECT_EQ(FormatWriteLine({}), "\r\n");
    // Texts stand as they are: no escaping, UTF-8 kept for the code page conversion at the file.
    EXPECT_EQ(FormatWriteLine({"2\xCE\xB8=5,1", std::string("x\"y")}), "\"2\xCE\xB8=5,1\",\"x\"y\"\r\n");
    const std::vector<WriteItem> items{"P(GPA)= ", 12.25};
    EXPECT_EQ(FormatWriteLine(items), "\"P(GPA)= \",12.25\r\n");
}

} // namespace
} // namespace store
