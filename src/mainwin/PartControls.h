// Small helpers the main window's parts share to create and place their controls: object names as the
// design gives them, and designed places in twips.
#pragma once

#include "mainwin/WindowLayout.h"
#include "platform/Twips.h"

#include <QAction>
#include <QString>
#include <QWidget>

#include <functional>

namespace mainwin {

// The control, named as the design names it (tests and style sheets find it by that name).
template <class Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

// A control array's name for element index: "chkGrp" and 3 give "chkGrp3".
inline QString indexed(const char* name, int index) { return QString::fromLatin1(name) + QString::number(index); }

// The control at its designed rectangle.
inline void place(QWidget* control, const TwipsRect& r)
{
    platform::moveTwips(control, r.Left, r.Top, r.Width, r.Height);
}

// The control with the designed size of r at (left, top).
inline void placeAt(QWidget* control, const TwipsRect& r, int left, int top)
{
    platform::moveTwips(control, left, top, r.Width, r.Height);
}

// A menu item, not yet in a menu, whose check mark only its handler sets, as on the platform: Qt's own
// toggling on a click is undone before the handler runs, so the handler sees the mark the item had.
inline QAction* menuItem(QObject* owner, const QString& caption, bool checkable, std::function<void()> handler,
                         const char* shortcut = nullptr)
{
    auto* item = new QAction(caption, owner);
    item->setCheckable(checkable);
    if (shortcut)
        item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    QObject::connect(item, &QAction::triggered, item, [item, checkable, handler = std::move(handler)](bool checked) {
        if (checkable)
            item->setChecked(!checked);
        handler();
    });
    return item;
}

} // namespace mainwin
