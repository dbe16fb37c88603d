// The numeric input box: a Double value kept exactly as code sets it (the display pattern only shows it),
// a minimum and a maximum that bound what the user can enter, and a change handler that runs once when
// the value changes, set from code or typed. Typing changes the value as soon as the text reads as a number
// within the bounds; text that does not (empty, half typed, out of range) leaves the value alone, and on
// leaving the box the text shows the value again. While the box has the focus it shows the value in its
// edit pattern when it has one (the display pattern may carry grouping or brackets).
#pragma once

#include <QLineEdit>

#include <functional>

namespace platform {

class NumberBox : public QLineEdit {
public:
    explicit NumberBox(QWidget* parent = nullptr);

    double value() const;
    // Kept exactly, even outside min..max.
    void setValue(double value);
    // A number text sets the value; anything else is refused (false) and changes nothing.
    bool setText(const QString& text);

    double minValue() const;
    void setMinValue(double min);
    double maxValue() const;
    void setMaxValue(double max);
    QString displayFormat() const;
    void setDisplayFormat(const QString& pattern);
    void setEditFormat(const QString& pattern);

    void onChange(std::function<void()> handler);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typed(const QString& text);
    void take(double value);
    void display(const QString& pattern);

    double value_ = 0;
    double min_;
    double max_;
    QString displayFormat_;
    QString editFormat_;
    std::function<void()> change_;
};

// A one-line text box; its change handler runs on every change of the text, typed or set from code
// (QLineEdit::textEdited tells the typed ones apart).
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);
    void onChange(std::function<void()> handler);

private:
    std::function<void()> change_;
};

} // namespace platform
