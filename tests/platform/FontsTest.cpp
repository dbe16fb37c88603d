#include "platform/Fonts.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FontMapping, JapaneseNamesMapToTheSystemJapaneseSans)
{
    struct Case {
        const char* name;
        const char* first;
    };
    const Case cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, // proportional
        {"ＭＳ ゴシック", "IPAGothic"},    // fixed pitch
        {"MS PGothic", "IPAPGothic"},
        {"MS Gothic", "IPAGothic"},
        {"MS UI Gothic", "IPAPGothic"},
        {"MS Sans Serif", "IPAPGothic"},
        {"Arial", "Arial"}, // other names as they are, with the Japanese font behind them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList families = fontFamiliesFor(QString::fromUtf8(c.name));
        ASSERT_FALSE(families.isEmpty());
        EXPECT_EQ(families.front(), QString::fromUtf8(c.first));
        EXPECT_TRUE(families.contains(QStringLiteral("IPAGothic")));
    }
    const QFont font = windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 10.5);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 10.5);
    EXPECT_EQ(font.families().front(), QStringLiteral("IPAPGothic"));
}

} // namespace
