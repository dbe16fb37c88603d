#include "platform/ControlEvents.h"

#include <QApplication>
#include <QChildEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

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

enum class Activation { Activate, Deactivate };

// One activation handler of a window, kept as a child of it.
class ActivationHook : public QObject {
public:
    ActivationHook(QWidget* window, Activation on, std::function<void()> run)
        : QObject(window), kind(on), handler(std::move(run))
    {
    }
    const Activation kind;
    const std::function<void()> handler;
};

bool isProgramWindow(const QWidget* w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        break;
    default:
        return false;
    }
    return !qobject_cast<const QMessageBox*>(w) && !qobject_cast<const QInputDialog*>(w)
        && !qobject_cast<const QFileDialog*>(w);
}

// Follows which window of the program is active: the window system's activations, less those that only
// return from another application (the program's active window is then the same) or reach a box.
class ActivationTracker : public QObject {
public:
    static void watch()
    {
        static QPointer<ActivationTracker> tracker;
        if (!tracker)
            tracker = new ActivationTracker;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && receiver->isWidgetType())
            activated(static_cast<QWidget*>(receiver));
        return false;
    }

private:
    ActivationTracker() : QObject(qApp)
    {
        if (QWidget* now = QApplication::activeWindow(); now && isProgramWindow(now))
            active_ = now;
        qApp->installEventFilter(this);
    }

    void activated(QWidget* window)
    {
        if (!window->isWindow() || !isProgramWindow(window) || window == active_)
            return;
        const QPointer<QWidget> previous = std::exchange(active_, window);
        if (previous)
            run(previous, Activation::Deactivate);
        if (active_ == window) // a deactivate handler may have moved on already
            run(window, Activation::Activate);
    }

    // A handler may close or destroy its window; the others of that window then no longer run.
    static void run(QWidget* window, Activation kind)
    {
        std::vector<std::function<void()>> handlers;
        for (const QObject* child : window->children()) // the hook has no meta-object of its own to find it by
            if (const auto* hook = dynamic_cast<const ActivationHook*>(child); hook && hook->kind == kind)
                handlers.push_back(hook->handler);
        const QPointer<QWidget> alive = window;
        for (const auto& handler : handlers)
            if (alive)
                handler();
    }

    QPointer<QWidget> active_;
};

void onActivation(QWidget* window, Activation kind, std::function<void()> handler)
{
    ActivationTracker::watch();
    new ActivationHook(window, kind, std::move(handler));
}

constexpr const char* OwnBackColorProperty = "korvaneOwnBackColor";

// Disabled text halfway between the back colour and the text colour: Qt's own disabled grey all but
// vanishes on the classic grey face.
void paintBack(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        const QColor text = palette.color(QPalette::Active, role);
        palette.setColor(QPalette::Disabled, role,
                         QColor((color.red() + text.red()) / 2, (color.green() + text.green()) / 2,
                                (color.blue() + text.blue()) / 2));
    }
    control->setPalette(palette);
}

// Qt hands a parent's colours down to its children; a control here keeps the face colour unless it is
// given a back colour of its own, whatever colour its container has.
void keepFaceColor(QWidget* child)
{
    if (!child->property(OwnBackColorProperty).toBool())
        paintBack(child, QApplication::palette().color(QPalette::Button));
}

// Gives the children added to a coloured control later the face colour too.
class BackColorKeeper : public QObject {
public:
    static void watch(QWidget* control)
    {
        if (control->property(WatchedProperty).toBool())
            return;
        control->setProperty(WatchedProperty, true);
        control->installEventFilter(new BackColorKeeper(control));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                keepFaceColor(static_cast<QWidget*>(child));
        return false;
    }

private:
    static constexpr const char* WatchedProperty = "korvaneBackColorWatched";
    explicit BackColorKeeper(QWidget* control) : QObject(control) {}
};

} // namespace

void setTag(QObject* control, const QString& tag) { control->setProperty(TagProperty, tag); }

QString tag(const QObject* control) { return control->property(TagProperty).toString(); }

void setBackColor(QWidget* control, Rgb color)
{
    paintBack(control, toQColor(color));
    control->setProperty(OwnBackColorProperty, true);
    control->setAutoFillBackground(true);
    for (QObject* child : control->children())
        if (child->isWidgetType())
            keepFaceColor(static_cast<QWidget*>(child));
    BackColorKeeper::watch(control);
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

void onActivate(QWidget* window, std::function<void()> handler)
{
    onActivation(window, Activation::Activate, std::move(handler));
}

void onDeactivate(QWidget* window, std::function<void()> handler)
{
    onActivation(window, Activation::Deactivate, std::move(handler));
}

void onFormActivate(QWidget* window, std::function<void()> handler)
{
    // The show runs the handler itself; the activation that follows a show is no return.
    auto leftForOther = std::make_shared<bool>(false);
    auto run = std::make_shared<std::function<void()>>(std::move(handler));
    new EventHook(window, [leftForOther, run](QEvent* event) {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            *leftForOther = false;
            (*run)();
        }
        return false;
    });
    onDeactivate(window, [leftForOther] { *leftForOther = true; });
    onActivate(window, [leftForOther, run] {
        if (std::exchange(*leftForOther, false))
            (*run)();
    });
}

} // namespace platform
