#include "platform/ComboBox.h"

#include "platform/ControlEvents.h"

#include <QSignalBlocker>

#include <utility>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { runHandler(click_); });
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
