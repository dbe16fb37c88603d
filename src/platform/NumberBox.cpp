#include "platform/NumberBox.h"

#include "platform/ControlEvents.h"
#include "platform/NumberText.h"

#include <QFocusEvent>

#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace {

bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The box's own grouping separators read back.
std::optional<double> readBoxText(const QString& text)
{
    return parseNumber(QString(text).remove(QLatin1Char(',')));
}

} // namespace

NumberBox::NumberBox(QWidget* parent)
    : QLineEdit(parent), min_(std::numeric_limits<double>::lowest()), max_(std::numeric_limits<double>::max())
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &NumberBox::typed);
    display(displayFormat_);
}

double NumberBox::value() const { return value_; }

void NumberBox::setValue(double value)
{
    take(value);
    display(hasFocus() && !editFormat_.isEmpty() ? editFormat_ : displayFormat_);
}

bool NumberBox::setText(const QString& text)
{
    const std::optional<double> number = readBoxText(text);
    if (!number)
        return false;
    setValue(*number);
    return true;
}

double NumberBox::minValue() const { return min_; }
void NumberBox::setMinValue(double min) { min_ = min; }
double NumberBox::maxValue() const { return max_; }
void NumberBox::setMaxValue(double max) { max_ = max; }
QString NumberBox::displayFormat() const { return displayFormat_; }

void NumberBox::setDisplayFormat(const QString& pattern)
{
    displayFormat_ = pattern;
    if (!hasFocus())
        display(displayFormat_);
}

void NumberBox::setEditFormat(const QString& pattern) { editFormat_ = pattern; }

void NumberBox::onChange(std::function<void()> handler) { change_ = std::move(handler); }

void NumberBox::focusInEvent(QFocusEvent* event)
{
    if (!editFormat_.isEmpty() && event->reason() != Qt::PopupFocusReason)
        display(editFormat_);
    QLineEdit::focusInEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        display(displayFormat_);
    QLineEdit::focusOutEvent(event);
}

void NumberBox::typed(const QString& text)
{
    const std::optional<double> number = readBoxText(text);
    if (number && *number >= min_ && *number <= max_)
        take(*number);
}

void NumberBox::take(double value)
{
    if (sameValue(value, value_))
        return;
    value_ = value;
    runHandler(change_);
}

void NumberBox::display(const QString& pattern)
{
    const QString shown = formatNumber(value_, pattern);
    if (shown != QLineEdit::text())
        QLineEdit::setText(shown);
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { runHandler(change_); });
}

void TextBox::onChange(std::function<void()> handler) { change_ = std::move(handler); }

} // namespace platform
