// Fonts named as on Windows ("ＭＳ Ｐゴシック", "ＭＳ ゴシック", "MS UI Gothic"...) do not exist here; they are
// shown in the system's Japanese sans font, proportional or fixed-pitch as the name asks.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// Families to try for a Windows font name, best first; other names are tried as they are, then the
// Japanese sans font so that Japanese text always shows.
QStringList fontFamiliesFor(const QString& windowsName);

// The font for a Windows font name and a size in points.
QFont windowsFont(const QString& windowsName, double points);

// A new window's caption, the forms' font ("ＭＳ Ｐゴシック", 9 points) and its client size in twips.
void setupForm(QWidget& form, const QString& caption, int widthTwips, int heightTwips);

} // namespace platform
