#include "platform/WindowPlacement.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <typeinfo>

namespace platform {

namespace {

QPointer<QWidget>& windowOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// Where the user left each class of modeless window in this run.
std::map<std::string, QPoint>& leftPlaces()
{
    static std::map<std::string, QPoint> places;
    return places;
}

void centreOn(QWidget& window, const QWidget& owner)
{
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner.frameGeometry().center());
    window.move(frame.topLeft());
    keepOnScreen(window);
}

// Places a modeless window as it is first shown and notes where it is whenever it goes out of sight, so that
// the next window of its class, this one or a new one, comes back there.
class ModelessPlacement : public QObject {
public:
    explicit ModelessPlacement(QWidget& window)
        : QObject(&window), window_(window), class_(typeid(window).name())
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            placeFirstShow();
        } else if (event->type() == QEvent::Hide && shown_) {
            leftPlaces()[class_] = window_.pos();
        }
        return false;
    }

private:
    void placeFirstShow()
    {
        if (window_.testAttribute(Qt::WA_Moved))
            return; // code placed it
        if (const auto left = leftPlaces().find(class_); left != leftPlaces().end())
            window_.move(left->second);
        else if (const QWidget* owner = windowOwner())
            centreOn(window_, *owner);
    }

    QWidget& window_;
    const std::string class_;
    bool shown_ = false;
};

} // namespace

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

void setWindowOwner(QWidget* owner)
{
    windowOwner() = owner;
    leftPlaces().clear();
}

void ownModeless(QWidget& window)
{
    // Owning moves the window to where it was; that is no place given by code.
    const bool placed = window.testAttribute(Qt::WA_Moved);
    if (QWidget* owner = windowOwner())
        ownWindow(window, *owner);
    window.setAttribute(Qt::WA_Moved, placed);
    new ModelessPlacement(window);
}

} // namespace platform
