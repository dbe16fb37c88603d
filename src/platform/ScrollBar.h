// A scroll bar with the platform's events: change when its value changes by a click, a key, the end of a
// drag or code; scroll while the thumb is dragged. Its limits are set one by one (large change, minimum,
// maximum, then value, as the windows do): setting a limit never moves the value nor runs a handler, so the
// value is not clamped against a half-set range; the value set afterwards is clamped into the range and
// runs the change handler once if it differs.
#pragma once

#include <QScrollBar>

#include <functional>

namespace platform {

class ScrollBar : public QScrollBar {
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);
    int min() const;
    void setMin(int min);
    int max() const;
    void setMax(int max);
    int largeChange() const;
    void setLargeChange(int change);
    int smallChange() const;
    void setSmallChange(int change);

    void onChange(std::function<void()> handler);
    void onScroll(std::function<void()> handler);

private:
    using QScrollBar::setMaximum;
    using QScrollBar::setMinimum;
    using QScrollBar::setPageStep;
    using QScrollBar::setRange;
    using QScrollBar::setSingleStep;

    void showRange();
    void userMoved(int value);
    void dragEnded();

    int value_ = 0;
    int min_ = 0;
    int max_ = 32767;
    int dragStart_ = 0;
    std::function<void()> change_;
    std::function<void()> scroll_;
};

} // namespace platform
