#include "platform/UpDown.h"

#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace platform {

namespace {

QToolButton* arrow(QWidget* parent, Qt::ArrowType type)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* up = arrow(this, Qt::UpArrow);
    QToolButton* down = arrow(this, Qt::DownArrow);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

int UpDown::value() const { return value_; }

void UpDown::setValue(int value)
{
    value = clampBetween(value, min_, max_);
    if (value == value_)
        return;
    value_ = value;
    runHandler(change_);
}

int UpDown::min() const { return min_; }
void UpDown::setMin(int min) { min_ = min; }
int UpDown::max() const { return max_; }
void UpDown::setMax(int max) { max_ = max; }
int UpDown::increment() const { return increment_; }
void UpDown::setIncrement(int increment) { increment_ = increment; }
void UpDown::setBuddy(NumberBox* buddy) { buddy_ = buddy; }

void UpDown::onChange(std::function<void()> handler) { change_ = std::move(handler); }

void UpDown::step(int direction)
{
    double from = buddy_ ? std::nearbyint(buddy_->value()) : value_;
    if (!std::isfinite(from))
        from = value_;
    const double stepped = clampBetween(from + direction * increment_, double(min_), double(max_));
    if (buddy_)
        buddy_->setValue(stepped);
    setValue(static_cast<int>(stepped));
}

} // namespace platform
