#include "platform/Validate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

const char* const LeftEntryProperty = "platformLeftEntry";

// Set while a cancel gives the focus back, so that the control that briefly had it commits nothing.
bool refocusing = false;

// Eats the press that moved the focus (it arrives right after the focus change, inside the same event)
// and its release, so the clicked control never sees the click.
class ClickSwallower : public QObject {
public:
    void arm()
    {
        if (state_ == State::Idle)
            qApp->installEventFilter(this);
        state_ = State::AwaitPress;
        QTimer::singleShot(0, this, [this] {
            if (state_ == State::AwaitPress)
                disarm();
        });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!receiver->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (state_ == State::AwaitPress)
                state_ = State::AwaitRelease;
            return state_ == State::AwaitRelease;
        case QEvent::MouseButtonRelease:
            if (state_ != State::AwaitRelease)
                return false;
            disarm();
            return true;
        default:
            return false;
        }
    }

private:
    enum class State { Idle, AwaitPress, AwaitRelease };

    void disarm()
    {
        state_ = State::Idle;
        qApp->removeEventFilter(this);
    }

    State state_ = State::Idle;
};

ClickSwallower& swallower()
{
    static auto* instance = new ClickSwallower; // lives as long as the application
    return *instance;
}

bool commitsOn(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

class ValidateHook : public QObject {
public:
    ValidateHook(QWidget* control, std::function<void(bool&)> handler)
        : QObject(control), control_(control), handler_(std::move(handler))
    {
        control->installEventFilter(this);
        if (QWidget* proxy = control->focusProxy())
            proxy->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut || refocusing)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        if (!commitsOn(reason) || !next || next == control_ || next->window() != control_->window())
            return false;
        const std::optional<LeftEntry> leaving = leftEntry(control_, next);
        if (leaving == LeftEntry::Dropped)
            return false;
        bool cancel = false;
        handler_(cancel);
        if (!cancel || leaving)
            return false;
        refocusing = true;
        control_->setFocus(Qt::OtherFocusReason);
        refocusing = false;
        if (reason == Qt::MouseFocusReason)
            swallower().arm();
        return true; // the control keeps its focus, so it never sees it leave
    }

private:
    QWidget* control_;
    std::function<void(bool&)> handler_;
};

} // namespace

void onValidate(QWidget* control, std::function<void(bool& cancel)> handler)
{
    new ValidateHook(control, std::move(handler));
}

void leavesWindow(QWidget* control, LeftEntry entry)
{
    control->setProperty(LeftEntryProperty, static_cast<int>(entry));
}

std::optional<LeftEntry> leftEntry(const QWidget* control, const QWidget* next)
{
    if (!next || next->window() != control->window())
        return std::nullopt;
    const QVariant entry = next->property(LeftEntryProperty);
    if (!entry.isValid())
        return std::nullopt;
    return static_cast<LeftEntry>(entry.toInt());
}

} // namespace platform
