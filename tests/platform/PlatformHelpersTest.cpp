#include "platform/Busy.h"
#include "platform/NumberText.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "store/NumberFormat.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform;

TEST(NumberTextTest, ParsesOnlyPlainDecimalNumbers)
{
    const std::pair<const char*, double> numbers[] = {
        {"1.5", 1.5}, {" -2e3 ", -2000}, {".5", 0.5}, {"5.", 5}, {"+7", 7}, {"1E-06", 1e-6}, {"0012", 12},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(parseNumber(QString::fromLatin1(text)), value) << text;
    for (const char* text :
         {"", " ", "1,000", "0x10", "&H10", "$5", "1e", "--1", "1.2.3", "nan", "inf", "1e999", "1 2"})
        EXPECT_EQ(parseNumber(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(NumberTextTest, FormatsThroughTheInstalledFormatter)
{
    setNumberFormatter({});
    EXPECT_EQ(formatNumber(0.1, QStringLiteral("#0.00")), QStringLiteral("0.1")); // the stand-in
    setNumberFormatter([](double, const QString& pattern) { return pattern; });
    EXPECT_EQ(formatNumber(0.1, QStringLiteral("#0.00")), QStringLiteral("#0.00"));
    EXPECT_EQ(formatNumber(0.1, QString()), QStringLiteral("0.1")); // no pattern: plain number
    store::InstallNumberFormatter(); // as the test main left it
    EXPECT_EQ(formatNumber(0.1, QStringLiteral("#0.00")), QStringLiteral("0.10"));
}

TEST(TwipsWindowTest, ConvertsAndPlacesAtFifteenTwipsAPixel)
{
    const std::pair<double, int> pixels[] = {{0, 0},  {7, 0},   {7.5, 1},  {15, 1},
                                             {22, 1}, {23, 2},  {-8, -1},  {13815, 921}};
    for (const auto& [twips, px] : pixels)
        EXPECT_EQ(twipsToPixels(twips), px) << twips;

    QWidget widget;
    ASSERT_TRUE(moveTwips(&widget, 150, 300, 1500, 750));
    EXPECT_EQ(widget.geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(widthTwips(&widget), 1500);
    // A negative size is refused and moves nothing.
    EXPECT_FALSE(moveTwips(&widget, 0, 0, -15, 30));
    EXPECT_FALSE(setHeightTwips(&widget, -1));
    EXPECT_EQ(widget.geometry(), QRect(10, 20, 100, 50));
}

TEST(BusyCursorWindowTest, NestedCursorsRestoreInTurn)
{
    {
        BusyCursor busy;
        {
            BusyCursor arrowBusy(Qt::BusyCursor);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ThrottledPumpTest, RunsFirstThenOncePerInterval)
{
    using namespace std::chrono_literals;
    const std::chrono::steady_clock::time_point start{};
    auto now = start;
    int runs = 0;
    ThrottledPump pump([&runs] { ++runs; }, 15ms, [&now] { return now; });
    // Clock reading of each call, and the runs counted after it.
    const struct {
        std::chrono::microseconds at;
        int runs;
    } calls[]{{0us, 1}, {0us, 1}, {14'999us, 1}, {15'000us, 2}, {20'000us, 2}, {29'999us, 2},
              {30'000us, 3}, {100'000us, 4}, {100'001us, 4}};
    for (const auto& call : calls) {
        now = start + call.at;
        pump();
        EXPECT_EQ(runs, call.runs) << "at " << call.at.count() << " us";
    }
}

TEST(ThrottledPumpWindowTest, TheProgramsPumpRunsPostedCallsOnceTheIntervalHasPassed)
{
    std::this_thread::sleep_for(PumpInterval); // whatever pumped before in this process
    bool ran = false;
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    pumpEvents();
    EXPECT_TRUE(ran);
}

TEST(ThrottledPumpWindowTest, NoEventsRunWhileThePumpIsHeldBack)
{
    bool ran = false;
    {
        const PumpHeldBack held;
        std::this_thread::sleep_for(PumpInterval);
        QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
        pumpEvents();
        EXPECT_FALSE(ran);
    }
    std::this_thread::sleep_for(PumpInterval);
    pumpEvents();
    EXPECT_TRUE(ran);
}

TEST(WindowPlacementWindowTest, PutsAToolWindowWhereTheServedWindowStaysInSight)
{
    QWidget probe;
    const QRect room = probe.screen()->availableGeometry();
    const QSize tool(100, 50);
    struct Case {
        const char* name;
        QRect served;
        QPoint expected; // the tool's top left
    };
    const Case cases[] = {
        {"room on the right", QRect(room.topLeft(), QSize(200, 100)), room.topLeft() + QPoint(200, 0)},
        {"the right full: below", QRect(room.right() - 199, room.top(), 200, 100),
         QPoint(room.right() - 199, room.top() + 100)},
        {"right and below full: left", QRect(room.right() - 199, room.bottom() - 99, 200, 100),
         QPoint(room.right() - 299, room.bottom() - 99)},
        {"no room anywhere: stays", room, QPoint(room.left() + 7, room.top() + 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget served;
        served.setGeometry(c.served);
        QWidget window;
        window.setGeometry(QRect(room.topLeft() + QPoint(7, 9), tool));
        placeBeside(window, served);
        EXPECT_EQ(window.frameGeometry().topLeft(), c.expected);
    }
}

TEST(WindowPlacementWindowTest, KeepsAWindowWithinTheScreensRoom)
{
    QWidget probe;
    const QRect room = probe.screen()->availableGeometry();
    struct Case {
        const char* name;
        QRect placed;
        QRect expected;
    };
    const Case cases[] = {
        {"within: stays", QRect(room.topLeft() + QPoint(10, 20), QSize(100, 50)),
         QRect(room.topLeft() + QPoint(10, 20), QSize(100, 50))},
        {"partly below: up", QRect(room.left() + 10, room.bottom() - 20, 100, 50),
         QRect(room.left() + 10, room.bottom() - 49, 100, 50)},
        {"partly left and above: in", QRect(room.left() - 40, room.top() - 10, 100, 50),
         QRect(room.topLeft(), QSize(100, 50))},
        {"larger than the room: fitted", QRect(room.topLeft() + QPoint(30, 30), room.size() + QSize(50, 50)), room},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(c.placed);
        keepOnScreen(window);
        EXPECT_EQ(window.frameGeometry(), c.expected);
    }
}

namespace {

// Two classes of modeless window: each class has its own place.
struct Panel : QWidget {};
struct OtherPanel : QWidget {};

template <class Window>
Window* modeless(QSize size = QSize(100, 60))
{
    auto* window = new Window;
    window->resize(size);
    ownModeless(*window);
    return window;
}

QPoint centreOffset(const QWidget& window, const QWidget& owner)
{
    return window.frameGeometry().center() - owner.frameGeometry().center();
}

} // namespace

TEST(WindowPlacementWindowTest, ModelessWindowsAreOwnedOpenCentredThenWhereTheUserLeftThem)
{
    QWidget owner;
    const QRect room = owner.screen()->availableGeometry();
    owner.setGeometry(QRect(room.topLeft() + QPoint(100, 80), QSize(400, 300)));
    owner.show();
    setWindowOwner(&owner);

    Panel* panel = modeless<Panel>();
    EXPECT_EQ(panel->parentWidget(), &owner);
    EXPECT_TRUE(panel->isWindow());
    panel->show();
    ASSERT_TRUE(panel->windowHandle());
    EXPECT_EQ(panel->windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_LE(centreOffset(*panel, owner).manhattanLength(), 1);

    // Moved by the user: shown again there, and so is the next window of its class.
    const QPoint left = room.topLeft() + QPoint(30, 40);
    panel->move(left);
    panel->hide();
    panel->show();
    EXPECT_EQ(panel->pos(), left);
    panel->close();
    delete panel;
    Panel* again = modeless<Panel>();
    again->show();
    EXPECT_EQ(again->pos(), left);

    // Another class opens centred; a place code gives before the first showing stands.
    OtherPanel* other = modeless<OtherPanel>(QSize(60, 40));
    other->show();
    EXPECT_LE(centreOffset(*other, owner).manhattanLength(), 1);
    delete other;
    OtherPanel* placed = modeless<OtherPanel>();
    placed->move(room.topLeft() + QPoint(5, 6));
    placed->show();
    EXPECT_EQ(placed->pos(), room.topLeft() + QPoint(5, 6));

    // A new owner starts a new run: centred on it again.
    QWidget next;
    next.setGeometry(QRect(room.topLeft() + QPoint(200, 150), QSize(300, 200)));
    next.show();
    setWindowOwner(&next);
    Panel* fresh = modeless<Panel>();
    EXPECT_EQ(fresh->parentWidget(), &next);
    fresh->show();
    EXPECT_LE(centreOffset(*fresh, next).manhattanLength(), 1);

    setWindowOwner(nullptr);
    Panel* unowned = modeless<Panel>();
    EXPECT_EQ(unowned->parentWidget(), nullptr);
    delete unowned;
}
