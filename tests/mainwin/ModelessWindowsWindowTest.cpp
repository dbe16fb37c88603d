// The modeless windows opened from the main window's toolbar: owned by the main window, which keeps them in
// front of it, opened centred on it the first time and where the user left them afterwards.
#include "MainWindowFixture.h"

#include "lattice/frmPeakCal.h"
#include "peaks/frmInputFitParameter.h"
#include "peaks/frmManualFit.h"
#include "peaks/frmPeakReport.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

using namespace testwin;

class ModelessWindowsTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        if (lattice::frmPeakCal* lattice = lattice::frmPeakCal::Instance())
            lattice->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// One window: how the user opens it and how the user closes it.
struct Modeless {
    const char* name;
    std::function<QWidget*(mainwin::frmKorvane&)> open;
    std::function<void(QWidget&)> close;
};

// The window's button that closes it, clicked.
template <class Window>
std::function<void(QWidget&)> clickOn(platform::CommandButton* Window::*button)
{
    return [button](QWidget& window) {
        testinput::click(static_cast<Window&>(window).*button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
}

QWidget* openManualFit(mainwin::frmKorvane& w)
{
    // Its key as an automatic fit leaves it.
    w.commands().toolbar(QStringLiteral("tlbrOperation"))->setButtonEnabled(QStringLiteral("ManFit"), true);
    pressKey(w, "tlbrOperation", "ManFit");
    return &peaks::frmManualFit::Default();
}

const Modeless Windows[] = {
    {"Manual Fitting", openManualFit, clickOn(&peaks::frmManualFit::cmdCancel)},
    {"Input Fit Parameter",
     [](mainwin::frmKorvane&) -> QWidget* { // from Manual Fitting, which the case before leaves open
         testinput::click(peaks::frmManualFit::Default().cmdInputFit);
         return &peaks::frmInputFitParameter::Default();
     },
     clickOn(&peaks::frmInputFitParameter::cmdCancel)},
    {"Peak Report",
     [](mainwin::frmKorvane& w) -> QWidget* {
         pressKey(w, "tlbrOperation", "Report");
         return &peaks::frmPeakReport::Default();
     },
     clickOn(&peaks::frmPeakReport::cmdCancel)},
    {"Lattice Caluculate",
     [](mainwin::frmKorvane& w) -> QWidget* {
         pressKey(w, "tlbrOperation", "hkl");
         return lattice::frmPeakCal::Instance();
     },
     clickOn(&lattice::frmPeakCal::cmdExit)},
};

} // namespace

TEST_F(ModelessWindowsTest, OwnedByTheMainWindowCentredFirstThenWhereTheUserLeftThem)
{
    auto& w = startWith({"a.xbm"});
    const QRect room = w.screen()->availableGeometry();
    w.setGeometry(room);
    testinput::showActive(w);
    int step = 0;
    for (const Modeless& m : Windows) {
        SCOPED_TRACE(m.name);
        QWidget* window = m.open(w);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(m.name));
        EXPECT_EQ(window->parentWidget(), &w);
        ASSERT_TRUE(window->windowHandle());
        EXPECT_EQ(window->windowHandle()->transientParent(), w.windowHandle());
        // Centred on the main window, within the screen (the lattice window is as wide as it).
        QRect centred(QPoint(), window->frameGeometry().size());
        centred.moveCenter(w.frameGeometry().center());
        centred.moveLeft(std::max(room.left(), std::min(centred.left(), room.right() + 1 - centred.width())));
        centred.moveTop(std::max(room.top(), std::min(centred.top(), room.bottom() + 1 - centred.height())));
        const QPoint offCentre = window->frameGeometry().topLeft() - centred.topLeft();
        EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << "," << offCentre.y();

        // Moved by the user, closed and opened again: where it was left.
        const QPoint left = room.topLeft() + QPoint(0, 5 * ++step);
        window->move(left);
        m.close(*window);
        window = m.open(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->pos(), left);
        if (window != &peaks::frmManualFit::Default())
            m.close(*window);
    }
}
