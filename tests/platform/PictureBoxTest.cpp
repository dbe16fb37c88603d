// The picture control: its image follows the widget, painting shows the image, and mouse events arrive in
// user units in the platform's order.
#include "platform/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(PictureBoxWindow, DrawingWhileHiddenUsesTheGeometryJustSet)
{
    PictureBox box;
    box.setGeometry(0, 0, 120, 80);
    DrawTarget& t = box.target();
    t.scale(0, 1000, 8191, 0);
    t.line(8191, 0, 8191, 1000, rgb(255, 0, 0));
    EXPECT_EQ(box.image().size(), QSize(120, 80));
    EXPECT_EQ(box.image().pixel(119, 40) & 0xFFFFFF, 0xFF0000u);
}

TEST(PictureBoxWindow, ShowsItsImageAndSignalsAResize)
{
    PictureBox box;
    box.resize(100, 60);
    box.target().setBackColor(rgb(0, 0, 128));
    box.target().fillBox(0, 0, 450, 300, rgb(0, 255, 0)); // twips: 30 x 20 pixels
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32), box.image());

    int resized = 0;
    QObject::connect(&box, &PictureBox::resized, [&] { ++resized; });
    box.resize(200, 90);
    QApplication::processEvents();
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(box.image().size(), QSize(200, 90));
    EXPECT_EQ(box.image().pixel(5, 5) & 0xFFFFFF, 0x00FF00u);     // the old drawing, unscaled
    EXPECT_EQ(box.image().pixel(150, 80) & 0xFFFFFF, 0x000080u); // the new part, back colour
}

void send(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, at, w.mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(&w, &e);
}

TEST(PictureBoxWindow, MouseEventsInUserUnitsAndThePlatformDoubleClickOrder)
{
    PictureBox box;
    box.resize(101, 51);
    box.target().scale(0, 1000, 8191, 0);
    QStringList events;
    auto log = [&](const char* name) {
        return [&events, name](int16_t button, int16_t shift, double x, double y) {
            events << QStringLiteral("%1 %2 %3 %4 %5").arg(name).arg(button).arg(shift).arg(x).arg(y);
        };
    };
    QObject::connect(&box, &PictureBox::mouseDown, log("down"));
    QObject::connect(&box, &PictureBox::mouseMove, log("move"));
    QObject::connect(&box, &PictureBox::mouseUp, log("up"));
    QObject::connect(&box, &PictureBox::clicked, [&] { events << "click"; });
    QObject::connect(&box, &PictureBox::doubleClicked, [&] { events << "dblclick"; });

    const QPointF corner(100, 50);
    send(box, QEvent::MouseButtonPress, corner, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    send(box, QEvent::MouseMove, corner, Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
    send(box, QEvent::MouseButtonRelease, corner, Qt::RightButton, Qt::NoButton);
    send(box, QEvent::MouseButtonDblClick, corner, Qt::RightButton, Qt::RightButton);
    send(box, QEvent::MouseButtonRelease, corner, Qt::RightButton, Qt::NoButton);

    EXPECT_EQ(events, QStringList({"down 2 2 8191 0", "move 2 1 8191 0", "up 2 0 8191 0", "click", "dblclick",
                                   "up 2 0 8191 0"}));
    EXPECT_EQ(buttonCode(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(shiftCode(Qt::ShiftModifier | Qt::AltModifier), 5);
}

} // namespace
