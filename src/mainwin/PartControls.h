// Small helpers the main window's parts share to create and place their controls: object names as the
// design gives them, and designed places in twips.
#pragma once

#include "mainwin/WindowLayout.h"
#include "platform/Twips.h"

#include <QString>
#include <QWidget>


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

} // namespace mainwin
