#include "platform/WindowPlacement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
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

void keepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize decoration = window.frameGeometry().size() - window.size();
    window.resize(window.size().boundedTo(room.size() - decoration));
    const QRect frame = window.frameGeometry();
    const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    window.move(x, y);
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
