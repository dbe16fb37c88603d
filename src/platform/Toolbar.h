// A toolbar whose buttons carry keys. One handler receives the key of the button the user clicked; code
// that enables, disables, presses or releases a button by its key runs no handler. A two-state button is
// pressed and released by each click; a plain button springs back, though code may show it pressed.
#pragma once

#include <QIcon>
#include <QToolBar>

#include <functional>

class QLabel;

namespace platform {

enum class ToolButtonStyle { Plain, TwoState };

class Toolbar : public QToolBar {
public:
    explicit Toolbar(QWidget* parent = nullptr);

    QAction* addButton(const QString& key, const QString& toolTip, ToolButtonStyle style = ToolButtonStyle::Plain,
                       const QIcon& icon = {});
    // The button with that key; nullptr when there is none.
    QAction* button(const QString& key) const;

    // A key with no button changes nothing and reads as disabled and released.
    bool buttonEnabled(const QString& key) const;
    void setButtonEnabled(const QString& key, bool enabled);
    bool buttonPressed(const QString& key) const;
    void setButtonPressed(const QString& key, bool pressed);

    void onButtonClick(std::function<void(const QString& key)> handler);

    // A caption drawn at the start of the bar, before its buttons, and the bar's title; a docked bar does not
    // draw its title. It carries no key.
    void setLabel(const QString& text);
    // The caption; nullptr when the bar has none.
    QLabel* label() const { return label_; }

private:
    std::function<void(const QString&)> click_;
    QLabel* label_ = nullptr;
};

} // namespace platform
