#include "platform/Toolbar.h"

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>

#include <utility>

namespace platform {

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {}

QAction* Toolbar::addButton(const QString& key, const QString& toolTip, ToolButtonStyle style, const QIcon& icon)
{
    QAction* action = addAction(icon, key);
    action->setData(key);
    action->setToolTip(toolTip);
    action->setCheckable(true); // so that code can show any button pressed
    const bool twoState = style == ToolButtonStyle::TwoState;
    connect(action, &QAction::triggered, this, [this, action, twoState](bool checked) {
        if (!twoState) {
            const QSignalBlocker quiet(action);
            action->setChecked(!checked); // a plain button keeps the state code gave it
        }
        if (click_)
            click_(action->data().toString());
    });
    return action;
}

QAction* Toolbar::button(const QString& key) const
{
    for (QAction* action : actions())
        if (!action->isSeparator() && action->data().toString() == key)
            return action;
    return nullptr;
}

bool Toolbar::buttonEnabled(const QString& key) const
{
    const QAction* action = button(key);
    return action && action->isEnabled();
}

void Toolbar::setButtonEnabled(const QString& key, bool enabled)
{
    if (QAction* action = button(key))
        action->setEnabled(enabled);
}

bool Toolbar::buttonPressed(const QString& key) const
{
    const QAction* action = button(key);
    return action && action->isChecked();
}

void Toolbar::setButtonPressed(const QString& key, bool pressed)
{
    if (QAction* action = button(key))
        action->setChecked(pressed);
}

void Toolbar::setLabel(const QString& text)
{
    setWindowTitle(text);
    if (!label_) {
        label_ = new QLabel(this);
        label_->setObjectName(QStringLiteral("lblToolbar"));
        label_->setContentsMargins(4, 0, 6, 0);
        insertWidget(actions().isEmpty() ? nullptr : actions().front(), label_);
    }
    label_->setText(text);
}

void Toolbar::onButtonClick(std::function<void(const QString& key)> handler) { click_ = std::move(handler); }

} // namespace platform
