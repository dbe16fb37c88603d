#include "files/CountUp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(CountUp, IncrementsSixDigitsAtTheEndOfTheTrimmedName)
{
    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"SAMPLE000123", "SAMPLE000124"},
        {"SAMPLE999999", "SAMPLE1000000"},          // seven digits once the run passes 999999
        {"run 123456  ", "run 123457"},             // built from the trimmed text, not cut short
        {"  000009", "000010"},                     // a name that is only the run number
        {"\xE6\x97\xA5\xE6\x9C\xAC" "000001", "\xE6\x97\xA5\xE6\x9C\xAC" "000002"}, // "日本" before the digits
        {"ABC12", std::nullopt},
        {"SAMPLE12345X", std::nullopt},
        {"AB-00012", std::nullopt},                 // a sign is not a digit
        {"AB 12345", std::nullopt},
        {"AB0012.5", std::nullopt},
        {"12345 ", std::nullopt},                   // five digits once trimmed
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(files::CountUpName(c.name), c.expected) << c.name;
}
