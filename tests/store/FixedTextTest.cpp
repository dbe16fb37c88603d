#include "store/FixedText.h"

#include <gtest/gtest.h>

#include <string>

using namespace store;

TEST(FixedText, StartsAsZeroBytesAndClearsToBlanks)
{
    FixedText<8> text;
    EXPECT_EQ(text.raw(), std::string(8, '\0'));
    text.clear();
    EXPECT_EQ(text.raw(), std::string(8, ' '));
    EXPECT_EQ(text.trimmed(), "");
}

// Code page 932 bytes cut to a 5-byte field: never half a double-byte character.
TEST(FixedText, CutsRawBytesBeforeASplitDoubleByteCharacter)
{
    struct Case {
        std::string in;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", "abc  "},
        {"abcdefg", "abcde"},
        {"\x82\xA0\x82\xA2\x82\xA4", "\x82\xA0\x82\xA2 "},  // three kana: the third would split
        {"a\x82\xA0\x82\xA2", "a\x82\xA0\x82\xA2"},         // exactly fits
        {"ab\x82\xA0\x82\xA2", "ab\x82\xA0 "},              // second kana would split
        {"abcd\xE0\x40", "abcd "},                          // lead byte 0xE0 at the last position
        {"abcd\xFC\x40", "abcd "},                          // lead byte 0xFC
        {"abcd\xA0", "abcd\xA0"},                           // half-width katakana is one byte
        {"abcd\x80", "abcd\x80"},                           // 0x80 and 0xFD are not lead bytes
    };
    for (const Case& c : cases) {
        FixedText<5> text;
        text.assignBytes(c.in);
        EXPECT_EQ(text.raw(), c.expected) << c.in;
    }
}

TEST(FixedText, AssignConvertsUtf8AndCutsOnCharacterBoundary)
{
    FixedText<5> text;
    text.assign("温度℃"); // 6 bytes in code page 932
    EXPECT_EQ(text.raw(), "\x89\xB7\x93\x78 ");
    EXPECT_EQ(text.toUtf8(), "温度 ");
    EXPECT_EQ(text.trimmed(), "温度");
}

TEST(FixedText, RoundTripsJapaneseAndSymbols)
{
    FixedText<30> text;
    text.assign(" 2\u03B8 \u212B \uFF2B \u8A66\u6599 ");
    EXPECT_EQ(text.trimmed(), "2\u03B8 \u212B \uFF2B \u8A66\u6599");
    text.assign("\u00C5"); // the only Angstrom sign the code page has is U+212B
    EXPECT_EQ(text.raw().substr(0, 3), "\x81\xF0 ");
    EXPECT_EQ(text.trimmed(), "\u212B");
}
