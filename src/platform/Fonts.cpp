#include "platform/Fonts.h"

#include "platform/Twips.h"

#include <QWidget>

namespace platform {

namespace {

QString folded(const QString& name) { return name.normalized(QString::NormalizationForm_KC).toLower(); }

bool isGothicOrMincho(const QString& f)
{
    return f.contains(QStringLiteral("ゴシック")) || f.contains(QStringLiteral("明朝"))
        || f.contains(QLatin1String("gothic")) || f.contains(QLatin1String("mincho"));
}

bool isJapaneseWindowsFont(const QString& f)
{
    return f.startsWith(QLatin1String("ms ")) || isGothicOrMincho(f) || f.contains(QStringLiteral("メイリオ"))
        || f.contains(QLatin1String("meiryo"));
}

// "ＭＳ ゴシック" and "MS Mincho" are fixed-pitch; "ＭＳ Ｐゴシック", "MS UI Gothic" and the rest proportional.
bool isFixedPitch(const QString& f)
{
    const bool proportional = f.contains(QLatin1String(" p")) || f.contains(QLatin1String(" ui "));
    return isGothicOrMincho(f) && !proportional;
}

const QStringList proportionalSans{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                   QStringLiteral("IPAGothic"), QStringLiteral("sans-serif")};
const QStringList fixedSans{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                            QStringLiteral("IPAPGothic"), QStringLiteral("monospace")};

} // namespace

QStringList fontFamiliesFor(const QString& windowsName)
{
    const QString f = folded(windowsName);
    if (isJapaneseWindowsFont(f))
        return isFixedPitch(f) ? fixedSans : proportionalSans;
    QStringList families;
    if (!windowsName.isEmpty())
        families << windowsName;
    return families + proportionalSans;
}

QFont windowsFont(const QString& windowsName, double points)
{
    QFont font;
    font.setFamilies(fontFamiliesFor(windowsName));
    if (points > 0)
        font.setPointSizeF(points);
    return font;
}

void setupForm(QWidget& form, const QString& caption, int widthTwips, int heightTwips)
{
    form.setWindowTitle(caption);
    form.setFont(windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    form.resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

} // namespace platform
