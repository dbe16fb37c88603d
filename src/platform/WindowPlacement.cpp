#include "platform/WindowPlacement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <array>

namespace platform {

void placeBeside(QWidget& window, const QWidget& anchor)
{
    const QScreen* screen = anchor.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect served = anchor.frameGeometry();
    const QSize size = window.frameGeometry().size();
    const std::array<QPoint, 4> places{QPoint(served.right() + 1, served.top()),
                                       QPoint(served.left(), served.bottom() + 1),
                                       QPoint(served.left() - size.width(), served.top()),
                                       QPoint(served.left(), served.top() - size.height())};
    for (const QPoint& place : places)
        if (room.contains(QRect(place, size))) {
            window.move(place);
            return;
        }
}

void ownWindow(QWidget& window, QWidget& owner)
{
    if (window.parentWidget() == &owner)
        return;
    const bool shown = window.isVisible();
    const QPoint place = window.pos();
    window.setParent(&owner, (window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    window.move(place);
    if (shown)
        window.show();
}

} // namespace platform
