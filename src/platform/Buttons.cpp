#include "platform/Buttons.h"

#include <utility>

namespace platform {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { runHandler(click_); });
}

int16_t CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int16_t value)
{
    if (value == 2)
        setTristate(true);
    setCheckState(value == 2 ? Qt::PartiallyChecked : value ? Qt::Checked : Qt::Unchecked);
}

void CheckBox::onClick(std::function<void()> handler) { click_ = std::move(handler); }

ToggleButton::ToggleButton(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
    connect(this, &QPushButton::toggled, this, [this] { runHandler(click_); });
}

int16_t ToggleButton::value() const { return isChecked() ? 1 : 0; }

void ToggleButton::setValue(int16_t value) { setChecked(value != 0); }

void ToggleButton::onClick(std::function<void()> handler) { click_ = std::move(handler); }

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            runHandler(click_);
    });
}

bool OptionButton::value() const { return isChecked(); }

void OptionButton::setValue(bool selected)
{
    if (selected) {
        setChecked(true);
        return;
    }
    // Qt keeps one button of an exclusive group selected; the platform lets code clear it.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void OptionButton::onClick(std::function<void()> handler) { click_ = std::move(handler); }

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { runHandler(click_); });
}

void CommandButton::onClick(std::function<void()> handler) { click_ = std::move(handler); }

Frame::Frame(QWidget* parent) : QFrame(parent) { setBorderStyle(1); }

int16_t Frame::borderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }

void Frame::setBorderStyle(int16_t style) { setFrameShape(style ? QFrame::Box : QFrame::NoFrame); }

} // namespace platform
