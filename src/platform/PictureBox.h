// A picture control: a widget that shows a retained image which all drawing goes into, synchronously, from
// the command handlers. The screen is refreshed once for all primitives drawn until the widget paints;
// painting the widget only copies the image. The image follows the widget's size, even while the widget
// is hidden; a resize keeps the old drawing unscaled and signals resized(), after which the owner redraws
// (remembered exclusive-or overlays are no longer where they were).
//
// Mouse events carry the button codes 1 left, 2 right, 4 middle, the shift codes 1 Shift, 2 Ctrl, 4 Alt,
// and the position in the target's user units. A double-click gives down, up, clicked, doubleClicked, up.
#pragma once

#include "platform/ImageTarget.h"

#include <QWidget>

#include <cstdint>

namespace platform {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    // A preview window's drawing area is a PictureBox of kind Preview: the plot engine does not erase it.
    explicit PictureBox(QWidget* parent = nullptr, DefaultUnits units = DefaultUnits::Twips,
                        TargetKind kind = TargetKind::Picture);
    ~PictureBox() override;

    DrawTarget& target();
    const QImage& image();

signals:
    void mouseDown(int16_t button, int16_t shift, double x, double y);
    // button: the buttons held.
    void mouseMove(int16_t button, int16_t shift, double x, double y);
    void mouseUp(int16_t button, int16_t shift, double x, double y);
    void clicked();
    void doubleClicked();
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Target;
    QPointF userPoint(const QMouseEvent* event);
    std::unique_ptr<Target> target_;
    bool doubleClickRelease_ = false;
};

// Button and shift codes of the platform.
int16_t buttonCode(Qt::MouseButtons buttons);
int16_t shiftCode(Qt::KeyboardModifiers modifiers);

} // namespace platform
