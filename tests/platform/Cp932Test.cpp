#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <string>

using platform::cp932ToUtf8;
using platform::utf8ToCp932;

namespace {

struct Cp932Case {
    const char* name;
    std::string utf8;
    std::string cp932;
};

// Expected bytes come from the code page's table, not from our own conversion.
const Cp932Case kCases[] = {
    {"ascii", "2Theta = 5.5", "2Theta = 5.5"},
    {"theta", "\xCE\xB8", "\x83\xC6"},
    {"degreeCelsius", "\xE2\x84\x83", "\x81\x8E"},
    {"angstromSign", "\xE2\x84\xAB", "\x81\xF0"},
    {"fullwidthK", "\xEF\xBC\xAB", "\x82\x6A"},
    {"japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88",
     "\x93\xFA\x96\x7B\x8C\xEA\x83\x65\x83\x4C\x83\x58\x83\x67"},
    {"halfwidthKatakana", "\xEF\xBD\xB1", "\xB1"},
    {"mixed", "d = 2.5 \xE2\x84\xAB", "d = 2.5 \x81\xF0"},
    {"embeddedNul", std::string("a\0b", 3), std::string("a\0b", 3)},
    {"empty", "", ""},
};

TEST(Cp932, EncodesAndDecodesEachCharacterOfTheTable)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932);
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
    }
}

TEST(Cp932, LatinCapitalARingBecomesTheAngstromSign)
{
    EXPECT_EQ(utf8ToCp932("\xC3\x85"), "\x81\xF0");
    EXPECT_EQ(cp932ToUtf8(utf8ToCp932("a=3.1\xC3\x85")), "a=3.1\xE2\x84\xAB");
}

TEST(Cp932, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    EXPECT_EQ(utf8ToCp932("a\xC3\xA9" "b"), "a?b");               // é
    EXPECT_EQ(utf8ToCp932("\xF0\x9F\x98\x80!"), "?!");            // an emoji: one '?' for four bytes
    EXPECT_EQ(utf8ToCp932("x\xFFy\xE6\x97"), "x?y??");            // bytes that are not UTF-8, one '?' each
}

TEST(Cp932, InvalidBytesBecomeReplacementCharactersOneByteAtATime)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct {
        const char* name;
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"undefinedSingleBytes", "a\x80" "b\xA0" "c\xFD", "a" + fffd + "b" + fffd + "c" + fffd},
        {"leadByteWithBadTrail", "\x81\x20x", fffd + " x"},
        {"leadByteAtEnd", "ok\x93", "ok" + fffd},
        {"onlyBadBytes", "\xFF\xFF", fffd + fffd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
    }
}

TEST(Cp932, LongTextCrossesTheConversionBuffer)
{
    std::string utf8;
    std::string cp932;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "\xE6\x97\xA5" "a";
        cp932 += "\x93\xFA" "a";
    }
    EXPECT_EQ(utf8ToCp932(utf8), cp932);
    EXPECT_EQ(cp932ToUtf8(cp932), utf8);
}

TEST(Cp932, LeadBytes)
{
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(platform::isCp932LeadByte(static_cast<unsigned char>(b)), lead) << b;
    }
}

} // namespace
