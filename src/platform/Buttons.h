// Check boxes, option buttons, toggle buttons, command buttons and frames, and the index-addressed arrays
// of them. A value set from code runs the click handler once, inside the call, and only when the value
// changes; the user's click runs it the same way (the handlers hang on Qt's change signals). A handler that
// sets its own control again runs nested, as on the platform; windows guard that with their busy flags.
// The controls have no meta-object of their own: qobject_cast and findChild see them as their Qt base class.
#pragma once

#include "platform/ControlEvents.h"
#include "platform/Validate.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// 0 clear, 1 ticked, 2 greyed.
class CheckBox : public QCheckBox {
public:
    explicit CheckBox(QWidget* parent = nullptr);
    int16_t value() const;
    void setValue(int16_t value);
    void onClick(std::function<void()> handler);

private:
    std::function<void()> click_;
};

// A check box drawn as a push button, and the two-state toggle button: 1 down, 0 up.
class ToggleButton : public QPushButton {
public:
    explicit ToggleButton(QWidget* parent = nullptr);
    int16_t value() const;
    void setValue(int16_t value);
    void onClick(std::function<void()> handler);

private:
    std::function<void()> click_;
};

// Exclusive among the option buttons of the same parent. The click handler runs when the button becomes
// selected, not when another one takes the selection from it.
class OptionButton : public QRadioButton {
public:
    explicit OptionButton(QWidget* parent = nullptr);
    bool value() const;
    // false clears the selection of this button, leaving none of its group selected.
    void setValue(bool selected);
    void onClick(std::function<void()> handler);

private:
    std::function<void()> click_;
};

class CommandButton : public QPushButton {
public:
    explicit CommandButton(QWidget* parent = nullptr);
    void onClick(std::function<void()> handler);

private:
    std::function<void()> click_;
};

// A frame whose border is switched by code: 1 drawn, 0 none.
class Frame : public QFrame {
public:
    explicit Frame(QWidget* parent = nullptr);
    int16_t borderStyle() const;
    void setBorderStyle(int16_t style);
};

// Controls addressed by index 0..count-1, with one handler per event that receives the index. A handler
// set on the array also reaches controls added later; setting it again replaces it. Any widget will do: a
// control's own click and change handlers carry its events, and a plain widget (a picture, a label) reports
// the user's click.
template <class Control>
class ControlArray {
public:
    using IndexHandler = std::function<void(int16_t index)>;
    using ValidateHandler = std::function<void(int16_t index, bool& cancel)>;

    // A new control at the next index.
    Control* add(QWidget* parent = nullptr)
    {
        auto* control = new Control(parent);
        controls_.push_back(control);
        wire(static_cast<int16_t>(controls_.size() - 1));
        return control;
    }
    Control* operator[](int16_t index) const { return controls_.at(static_cast<size_t>(index)); }
    int16_t count() const { return static_cast<int16_t>(controls_.size()); }

    void onClick(IndexHandler handler) { handlers_->click = std::move(handler); }
    // Controls with a change handler (number and text boxes).
    void onChange(IndexHandler handler) { handlers_->change = std::move(handler); }
    void onDblClick(IndexHandler handler)
    {
        install(handlers_->dblClick, std::move(handler), &ControlArray::hookDblClick);
    }
    void onGotFocus(IndexHandler handler)
    {
        install(handlers_->gotFocus, std::move(handler), &ControlArray::hookGotFocus);
    }
    void onValidate(ValidateHandler handler)
    {
        install(handlers_->validate, std::move(handler), &ControlArray::hookValidate);
    }

private:
    struct Handlers {
        IndexHandler click, change, dblClick, gotFocus;
        ValidateHandler validate;
    };

    // Event hooks go on the controls only once the array has a handler for that event.
    template <class Handler>
    void install(Handler& slot, Handler handler, void (ControlArray::*hookOne)(int16_t))
    {
        const bool hooked = static_cast<bool>(slot);
        slot = std::move(handler);
        for (int16_t i = 0; !hooked && i < count(); ++i)
            (this->*hookOne)(i);
    }
    void wire(int16_t index)
    {
        Control* control = (*this)[index];
        auto click = [h = handlers_, index] {
            if (h->click)
                h->click(index);
        };
        if constexpr (requires { control->onClick(click); })
            control->onClick(click);
        else
            platform::onClick(control, click);
        if constexpr (requires { control->onChange(click); })
            control->onChange([h = handlers_, index] {
                if (h->change)
                    h->change(index);
            });
        if (handlers_->dblClick)
            hookDblClick(index);
        if (handlers_->gotFocus)
            hookGotFocus(index);
        if (handlers_->validate)
            hookValidate(index);
    }
    void hookDblClick(int16_t index)
    {
        platform::onDblClick((*this)[index], [h = handlers_, index] { h->dblClick(index); });
    }
    void hookGotFocus(int16_t index)
    {
        platform::onGotFocus((*this)[index], [h = handlers_, index] { h->gotFocus(index); });
    }
    void hookValidate(int16_t index)
    {
        platform::onValidate((*this)[index], [h = handlers_, index](bool& cancel) { h->validate(index, cancel); });
    }

    std::vector<Control*> controls_; // owned by their parents
    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

using CheckBoxArray = ControlArray<CheckBox>;
using ToggleButtonArray = ControlArray<ToggleButton>;
using OptionButtonArray = ControlArray<OptionButton>;
using CommandButtonArray = ControlArray<CommandButton>;

} // namespace platform
