// What every control of the platform has beside its value: a tag text, back and fore colours, and the
// events that Qt widgets do not give in the platform's form (click on a label or picture, double click,
// focus arriving, key press with its character, key down and up with the key code). Each on... call adds
// one more handler to the widget; handlers run before the widget's own handling of the event. The activation
// of windows follows the platform's rule, not the window system's.
#pragma once

#include "platform/DrawTarget.h"

#include <QString>
#include <qnamespace.h>

#include <algorithm>
#include <cstdint>
#include <functional>

class QKeyEvent;
class QObject;
class QWidget;

namespace platform {

// Runs a control's handler, which may not be set.
inline void runHandler(const std::function<void()>& handler)
{
    if (handler)
        handler();
}

// value within the bounds a and b, whichever is the lower: code may set a control's minimum above its maximum.
template <class T>
T clampBetween(T value, T a, T b)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

// The tag text of a control ("" until set).
void setTag(QObject* control, const QString& tag);
QString tag(const QObject* control);

void setBackColor(QWidget* control, Rgb color);
void setForeColor(QWidget* control, Rgb color);
// The system's button face colour, the back colour of a control that has none of its own.
Rgb buttonFaceColor();

// Key code of the platform for a key (65 for A, 46 for Delete, 37..40 for the arrows, 107/109/110 for the
// keypad's + - and decimal point, 112.. for F1..); 0 for a key it has no code for.
int16_t virtualKeyCode(const QKeyEvent& event);
// The character code of a key press (13 for Enter, 8 for Backspace); 0 when the key gives no character.
int16_t keyAscii(const QKeyEvent& event);

// A left-button press and release over the widget.
void onClick(QWidget* control, std::function<void()> handler);
// The second press of a left-button double click, after the first press's click.
void onDblClick(QWidget* control, std::function<void()> handler);
void onGotFocus(QWidget* control, std::function<void()> handler);
// A key that gives a character.
void onKeyPress(QWidget* control, std::function<void(int16_t keyAscii)> handler);
void onKeyDown(QWidget* control, std::function<void(int16_t keyCode, Qt::KeyboardModifiers shift)> handler);
void onKeyUp(QWidget* control, std::function<void(int16_t keyCode, Qt::KeyboardModifiers shift)> handler);

// Activation among the program's own windows. onActivate runs when the window becomes the program's active
// window, coming from another of its windows or shown for the first time; onDeactivate when another window
// of the program becomes active. A switch to another application and back runs neither, and message boxes,
// input boxes, file dialogs and pop-ups do not count as windows of the program.
void onActivate(QWidget* window, std::function<void()> handler);
void onDeactivate(QWidget* window, std::function<void()> handler);
// A window's own activation as its fill-on-activate handlers need it: once each time the window is shown,
// and again whenever it becomes active coming back from another window of the program.
void onFormActivate(QWidget* window, std::function<void()> handler);

} // namespace platform
