#include "platform/ScrollBar.h"

#include "platform/ControlEvents.h"

#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace platform {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    showRange();
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::userMoved);
    connect(this, &QScrollBar::sliderPressed, this, [this] { dragStart_ = value_; });
    connect(this, &QScrollBar::sliderReleased, this, &ScrollBar::dragEnded);
}

int ScrollBar::value() const { return value_; }

void ScrollBar::setValue(int value)
{
    value = clampBetween(value, min_, max_);
    const bool changed = value != value_;
    value_ = value;
    showRange();
    if (changed)
        runHandler(change_);
}

int ScrollBar::min() const { return min_; }

void ScrollBar::setMin(int min)
{
    min_ = min;
    showRange();
}

int ScrollBar::max() const { return max_; }

void ScrollBar::setMax(int max)
{
    max_ = max;
    showRange();
}

int ScrollBar::largeChange() const { return pageStep(); }

void ScrollBar::setLargeChange(int change) { setPageStep(change); }

int ScrollBar::smallChange() const { return singleStep(); }

void ScrollBar::setSmallChange(int change) { setSingleStep(change); }

void ScrollBar::onChange(std::function<void()> handler) { change_ = std::move(handler); }

void ScrollBar::onScroll(std::function<void()> handler) { scroll_ = std::move(handler); }

// Qt's own range and position only show the bar; value_ is the value.
void ScrollBar::showRange()
{
    const QSignalBlocker quiet(this);
    setRange(std::min(min_, max_), std::max(min_, max_));
    QScrollBar::setValue(value_);
}

void ScrollBar::userMoved(int value)
{
    if (value == value_)
        return;
    value_ = value;
    runHandler(isSliderDown() ? scroll_ : change_);
}

void ScrollBar::dragEnded()
{
    if (value_ != dragStart_)
        runHandler(change_);
}

} // namespace platform
