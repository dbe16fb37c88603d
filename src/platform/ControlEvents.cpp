#include "platform/ControlEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <utility>

namespace platform {

namespace {

const char* const TagProperty = "korvaneTag";

// Runs a function on every event that reaches the widget; the function answers whether it ate the event.
class EventHook : public QObject {
public:
    EventHook(QWidget* widget, std::function<bool(QEvent*)> hook) : QObject(widget), hook_(std::move(hook))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return hook_(event); }

private:
    std::function<bool(QEvent*)> hook_;
};

bool isLeftButton(QEvent* event, QEvent::Type type)
{
    return event->type() == type && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

void onKey(QWidget* control, QEvent::Type type,
           std::function<void(int16_t, Qt::KeyboardModifiers)> handler)
{
    new EventHook(control, [type, handler = std::move(handler)](QEvent* event) {
        if (event->type() == type) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (const int16_t code = virtualKeyCode(*key))
                handler(code, key->modifiers() & ~Qt::KeypadModifier);
        }
        return false;
    });
}

} // namespace

void setTag(QObject* control, const QString& tag) { control->setProperty(TagProperty, tag); }

QString tag(const QObject* control) { return control->property(TagProperty).toString(); }

void setBackColor(QWidget* control, Rgb color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    palette.setColor(QPalette::Button, toQColor(color));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void setForeColor(QWidget* control, Rgb color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    palette.setColor(QPalette::ButtonText, toQColor(color));
    palette.setColor(QPalette::Text, toQColor(color));
    control->setPalette(palette);
}

Rgb buttonFaceColor() { return fromQColor(QApplication::palette().color(QPalette::Button)); }

int16_t virtualKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<int16_t>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<int16_t>(keypad ? 96 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<int16_t>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Comma: return keypad ? 110 : 188;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    default: return 0;
    }
}

int16_t keyAscii(const QKeyEvent& event)
{
    const QString text = event.text();
    return text.isEmpty() ? int16_t(0) : static_cast<int16_t>(text.at(0).unicode());
}

void onClick(QWidget* control, std::function<void()> handler)
{
    auto pressed = std::make_shared<bool>(false);
    new EventHook(control, [control, pressed, handler = std::move(handler)](QEvent* event) {
        if (isLeftButton(event, QEvent::MouseButtonPress)) {
            *pressed = true;
        } else if (isLeftButton(event, QEvent::MouseButtonRelease) && *pressed) {
            *pressed = false;
            if (control->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                handler();
        }
        return false;
    });
}

void onDblClick(QWidget* control, std::function<void()> handler)
{
    new EventHook(control, [handler = std::move(handler)](QEvent* event) {
        if (isLeftButton(event, QEvent::MouseButtonDblClick))
            handler();
        return false;
    });
}

void onGotFocus(QWidget* control, std::function<void()> handler)
{
    new EventHook(control, [handler = std::move(handler)](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            handler();
        return false;
    });
}

void onKeyPress(QWidget* control, std::function<void(int16_t keyAscii)> handler)
{
    new EventHook(control, [handler = std::move(handler)](QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            if (const int16_t ascii = keyAscii(*static_cast<QKeyEvent*>(event)))
                handler(ascii);
        }
        return false;
    });
}

void onKeyDown(QWidget* control, std::function<void(int16_t, Qt::KeyboardModifiers)> handler)
{
    onKey(control, QEvent::KeyPress, std::move(handler));
}

void onKeyUp(QWidget* control, std::function<void(int16_t, Qt::KeyboardModifiers)> handler)
{
    onKey(control, QEvent::KeyRelease, std::move(handler));
}

} // namespace platform
