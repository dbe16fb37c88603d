#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

// The picture's image takes the widget's size. Drawing goes into the image at once; the copy to the screen
// is asked for once until the widget has painted, not for every line.
class PictureBox::Target : public ImageTarget {
public:
    Target(PictureBox& box, DefaultUnits units, TargetKind kind) : ImageTarget(box.size(), kind, units), box_(box) {}

    void painted() { refreshAsked_ = false; }

protected:
    QSize wantedSize() const override { return box_.size(); }
    QPainter* painter() override
    {
        askRefresh();
        return ImageTarget::painter();
    }

private:
    // A hidden widget drops the request and paints all of itself when shown, so only a visible one waits.
    void askRefresh()
    {
        if (refreshAsked_)
            return;
        box_.update();
        refreshAsked_ = box_.isVisible() && box_.updatesEnabled();
    }

    PictureBox& box_;
    bool refreshAsked_ = false;
};

int16_t buttonCode(Qt::MouseButtons buttons)
{
    return static_cast<int16_t>((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                                | (buttons & Qt::MiddleButton ? 4 : 0));
}

int16_t shiftCode(Qt::KeyboardModifiers modifiers)
{
    return static_cast<int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                                | (modifiers & Qt::AltModifier ? 4 : 0));
}

PictureBox::PictureBox(QWidget* parent, DefaultUnits units, TargetKind kind)
    : QWidget(parent), target_(std::make_unique<Target>(*this, units, kind))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

PictureBox::~PictureBox() = default;

DrawTarget& PictureBox::target() { return *target_; }

const QImage& PictureBox::image() { return target_->image(); }

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter(this).drawImage(event->rect(), target_->image(), event->rect());
    target_->painted();
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    target_->resize(event->size());
    if (event->size() != event->oldSize())
        emit resized();
}

QPointF PictureBox::userPoint(const QMouseEvent* event) { return target_->fromDevice(event->position()); }

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = userPoint(event);
    emit mouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = userPoint(event);
    emit mouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = userPoint(event);
    const bool inside = rect().contains(event->position().toPoint());
    const bool afterDoubleClick = doubleClickRelease_;
    doubleClickRelease_ = false;
    emit mouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), p.x(), p.y());
    if (inside && !afterDoubleClick)
        emit clicked();
}

// The second press of a double-click is no press of its own.
void PictureBox::mouseDoubleClickEvent(QMouseEvent*)
{
    doubleClickRelease_ = true;
    emit doubleClicked();
}

} // namespace platform
