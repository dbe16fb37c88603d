// Small helpers with which the dialogs create their controls at designed places in twips: a label, a number
// box with its bounds and pattern, a command button, each named as the design names it.
#pragma once

#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QString>

namespace platform {

// A control's designed rectangle in twips.
struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The control placed at r.
template <class Control>
Control* placed(Control* control, const TwipsBox& r)
{
    moveTwips(control, r.left, r.top, r.width, r.height);
    return control;
}

// A dialog of fixed client size (twips) with its caption, in the windows' Japanese-capable font.
inline void designDialog(QWidget* dialog, const QString& caption, int widthTwips, int heightTwips, double points = 9)
{
    dialog->setWindowTitle(caption);
    dialog->setFont(windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), points));
    dialog->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

// A label with text at r.
inline QLabel* addLabel(QWidget* parent, const QString& text, const TwipsBox& r)
{
    return placed(new QLabel(text, parent), r);
}

// A number box named name at r that takes min..max and shows pattern (edited in editPattern when given).
inline NumberBox* addNumberBox(QWidget* parent, const QString& name, double min, double max, const QString& pattern,
                               const TwipsBox& r, const QString& editPattern = {})
{
    auto* box = placed(new NumberBox(parent), r);
    box->setObjectName(name);
    box->setMinValue(min);
    box->setMaxValue(max);
    box->setDisplayFormat(pattern);
    if (!editPattern.isEmpty())
        box->setEditFormat(editPattern);
    return box;
}

// A command button named name, captioned caption, at r.
inline CommandButton* addButton(QWidget* parent, const QString& name, const QString& caption, const TwipsBox& r)
{
    auto* button = placed(new CommandButton(parent), r);
    button->setObjectName(name);
    button->setText(caption);
    return button;
}

} // namespace platform
