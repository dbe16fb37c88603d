#include "platform/NumberBox.h"

#include "platform/ControlEvents.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/Validate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace {

bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool isEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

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
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    // A refused entry keeps the focus and the click that would have moved it does not act.
    onValidate(this, [this](bool& cancel) { cancel = !commit(); });
    installEventFilter(this);
    display(displayFormat_);
}

double NumberBox::value() const { return value_; }

void NumberBox::setValue(double value)
{
    take(value);
    display(currentPattern());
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
    // The filter that was installed last runs first: the box's own goes in front again, so that Enter
    // commits before the box's key handlers read the value.
    installEventFilter(this);
    if (!editFormat_.isEmpty() && event->reason() != Qt::PopupFocusReason && !edited_)
        display(editFormat_);
    QLineEdit::focusInEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    const bool entryStaysOpen =
        reason == Qt::PopupFocusReason || (reason == Qt::ActiveWindowFocusReason && edited_);
    if (leftEntry(this, QApplication::focusWidget()) == LeftEntry::Dropped) {
        display(displayFormat_); // left for Cancel or Exit: the entry goes unused and the box shows its value
    } else if (!entryStaysOpen) {
        commit();
        display(displayFormat_);
    }
    QLineEdit::focusOutEvent(event);
}

bool NumberBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress && isEnter(*static_cast<QKeyEvent*>(event)) &&
        !commit())
        return true; // refused: neither the key handlers nor the window's default button see it
    return QLineEdit::eventFilter(watched, event);
}

bool NumberBox::commit()
{
    if (!std::exchange(edited_, false) || showsValue(QLineEdit::text()))
        return true;
    const std::optional<double> number = readBoxText(QLineEdit::text());
    if (number && inRange(*number)) {
        take(*number);
        display(currentPattern());
        return true;
    }
    display(currentPattern());
    selectAll();
    msgBox(refusal(), MsgButtons::OkOnly, MsgIcon::Exclamation);
    return false;
}

bool NumberBox::showsValue(const QString& text) const
{
    return text == formatNumber(value_, editFormat_) || text == formatNumber(value_, displayFormat_);
}

bool NumberBox::inRange(double value) const
{
    return value >= std::min(min_, max_) && value <= std::max(min_, max_);
}

QString NumberBox::refusal() const
{
    const double low = std::min(min_, max_);
    const double high = std::max(min_, max_);
    const bool bounded = low > std::numeric_limits<double>::lowest();
    const bool capped = high < std::numeric_limits<double>::max();
    if (bounded && capped)
        return QStringLiteral("Enter a number from %1 to %2.").arg(formatNumber(low, {}), formatNumber(high, {}));
    if (bounded)
        return QStringLiteral("Enter a number not below %1.").arg(formatNumber(low, {}));
    if (capped)
        return QStringLiteral("Enter a number not above %1.").arg(formatNumber(high, {}));
    return QStringLiteral("Enter a number.");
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
    edited_ = false;
    const QString shown = formatNumber(value_, pattern);
    if (shown != QLineEdit::text())
        QLineEdit::setText(shown);
}

QString NumberBox::currentPattern() const
{
    return hasFocus() && !editFormat_.isEmpty() ? editFormat_ : displayFormat_;
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { runHandler(change_); });
}

void TextBox::onChange(std::function<void()> handler) { change_ = std::move(handler); }

} // namespace platform
