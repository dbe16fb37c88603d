// The numeric input box: a Double value kept exactly as code sets it (the display pattern only shows it),
// a minimum and a maximum that bound what the user can enter, and a change handler that runs once when
// the value changes, set from code or typed. What the user types becomes the value only when the entry is
// committed: Enter, or the focus moving to another control of the window. A committed text that is not a
// number within the bounds is refused: the value stays, the box shows it again, a message says what the box
// takes, and the focus stays in the box (the click that would have moved it does not act). An entry left
// for another window or a popup stays open until the user comes back; one left for a button that drops the
// entries (Cancel) goes unused, and the box shows its value again. A box the user did not edit
// keeps its exact value when the focus leaves. While the box has the focus it shows the value in its edit
// pattern when it has one (the display pattern may carry grouping or brackets).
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
    // Enter commits the entry.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The edited text as the value; false when it is refused (the user has been told).
    bool commit();
    // An edit that ends where it began leaves the exact value alone.
    bool showsValue(const QString& text) const;
    bool inRange(double value) const;
    // "Enter a number from min to max." with the bounds the box has.
    QString refusal() const;
    void take(double value);
    void display(const QString& pattern);
    QString currentPattern() const;

    double value_ = 0;
    double min_;
    double max_;
    QString displayFormat_;
    QString editFormat_;
    std::function<void()> change_;
    bool edited_ = false; // typed since the value was last shown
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
