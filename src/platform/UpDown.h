// Up-down arrows. A click steps the value by the increment within min..max and runs the change handler
// when the value changes. With a buddy number box the step starts from the box's value (rounded to a whole
// number) and the result is written into the box, whose own change handler runs first.
#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

namespace platform {

class NumberBox;

class UpDown : public QWidget {
public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const;
    // Clamped into min..max.
    void setValue(int value);
    int min() const;
    void setMin(int min);
    int max() const;
    void setMax(int max);
    int increment() const;
    void setIncrement(int increment);
    void setBuddy(NumberBox* buddy);

    void onChange(std::function<void()> handler);

private:
    void step(int direction);

    int value_ = 0;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    NumberBox* buddy_ = nullptr;
    std::function<void()> change_;
};

} // namespace platform
