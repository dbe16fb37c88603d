#include "platform/ComboBox.h"

#include "platform/ControlEvents.h"

#include <QSignalBlocker>

#include <utility>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        pickedFrom_ = NoPick; // a change is no repick
        runHandler(click_);
    });
    // Qt tells of every pick, after the change when there is one.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const bool repick = clickOnRepick_ && index == pickedFrom_;
        pickedFrom_ = NoPick;
        if (repick)
            runHandler(click_);
    });
}

void ComboBox::showPopup()
{
    pickedFrom_ = currentIndex();
    QComboBox::showPopup();
}

void ComboBox::clear()
{
    const QSignalBlocker quiet(this);
    QComboBox::clear();
}

void ComboBox::addItem(const QString& text)
{
    const QSignalBlocker quiet(this);
    const int selected = currentIndex();
    QComboBox::addItem(text);
    setCurrentIndex(selected);
}

QString ComboBox::list(int index) const { return itemText(index); }

void ComboBox::setList(int index, const QString& text)
{
    const QSignalBlocker quiet(this);
    setItemText(index, text);
}

int ComboBox::listCount() const { return count(); }

int ComboBox::listIndex() const { return currentIndex(); }

void ComboBox::setListIndex(int index)
{
    if (index >= -1 && index < count())
        setCurrentIndex(index);
}

QString ComboBox::text() const { return currentText(); }

void ComboBox::onClick(std::function<void()> handler) { click_ = std::move(handler); }

} // namespace platform
