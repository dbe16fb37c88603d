// The cursor of the main window driven as a user drives it: mouse events and keys sent to a graph window,
// the spin buttons, "AREA SET" and the scroll timer; checked on the cursor channel, the readouts, the
// count boxes, the range markers, the marked region, the band and the view.
#include "MainWindowFixture.h"

#include "platform/ComboBox.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/UpDown.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Numeric.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <utility>

namespace {

using namespace store;
using namespace testwin;

constexpr double Pi = 3.14159265358979;

// A spectrum of 4096 channels calibrated E = 0.1 + 0.03 x keV at the shown channel x, 2θ = 5°, with a
// peak of 5000 counts at channel 1000 on a floor of 5.
class CursorWindowBase : public MainWindowTest {
protected:
    mainwin::frmKorvane& startShown()
    {
        const std::string path = writeSpectrum("run.xbm");
        start();
        open(qpaths({path}));
        window->show();
        QApplication::processEvents();
        return *window;
    }

    platform::PictureBox& picture(int16_t win) { return *window->windows().picGraph[win]; }

    // The device point of channel ch, halfway up the window.
    QPointF at(int16_t win, double ch)
    {
        const DrawWinRec& w = DrawWins[win];
        return picture(win).target().toDevice(ch, (w.YMin + w.YMax) / 2.0);
    }
    void mouse(QEvent::Type type, int16_t win, double ch, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPointF p = at(win, ch);
        QMouseEvent e(type, p, picture(win).mapToGlobal(p), button, held, mods);
        QApplication::sendEvent(&picture(win), &e);
    }
    void hover(int16_t win, double ch) { mouse(QEvent::MouseMove, win, ch, Qt::NoButton, Qt::NoButton); }
    void press(int16_t win, double ch, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, win, ch, button, button, mods);
    }
    void drag(int16_t win, double ch) { mouse(QEvent::MouseMove, win, ch, Qt::NoButton, Qt::LeftButton); }
    void release(int16_t win, double ch, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, win, ch, button, Qt::NoButton);
    }
    void doubleClick(int16_t win, double ch)
    {
        press(win, ch);
        release(win, ch);
        mouse(QEvent::MouseButtonDblClick, win, ch, Qt::LeftButton, Qt::LeftButton);
        release(win, ch);
    }
    void key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, qtKey, mods);
        QApplication::sendEvent(&picture(0), &e);
    }

    int16_t cursor() const { return RoundToInt16(window->cursor().inumCursorCh->value()); }
    std::pair<int16_t, int16_t> markers(int16_t win) const { return {GetAreaCsrCh(win, 0), GetAreaCsrCh(win, 1)}; }
    std::pair<int16_t, int16_t> region() const { return {window->cursor().mouse().intRegionSt(), window->cursor().mouse().intRegionEd()}; }
    int16_t slot() const { return window->intDataNo(); }

    // A view of span channels around the cursor at channel centre.
    void view(int16_t centre, int16_t span)
    {
        window->cursor().inumCursorCh->setValue(centre);
        window->SetXSpan(span, true);
    }

    void addPeak(double pos, double halfWidth, double height = 4000, double area = 50000)
    {
        PkBlock& table = PkTable[slot()];
        PkRec& rec = table.PkRec[table.PkCount++];
        rec.PosCh = pos;
        rec.HalfWidth = halfWidth;
        rec.Height = height;
        rec.Area = area;
    }
};

class CursorWindowTest : public CursorWindowBase {};
class MouseWindowTest : public CursorWindowBase {};
class KeyWindowTest : public CursorWindowBase {};
class ScrollTimerWindowTest : public CursorWindowBase {};
class BandWindowTest : public CursorWindowBase {};
class PeakMemoWindowTest : public CursorWindowBase {};

double readout(const mainwin::frmKorvane& w, int i) { return w.cursor().inumCursorDisp[i]->value(); }

TEST_F(CursorWindowTest, ReadoutsInEveryUnitFollowTheCursorAndTheCalibrationSource)
{
    auto& w = startShown();
    ASSERT_EQ(UseFileCal, 1) << "a file read selects its own calibration";
    w.spnCursor_SpinUpDown("1000");
    EXPECT_EQ(cursor(), 1000);
    const double e = 0.1 + 0.03 * 1001; // shown channel 1001
    const double sinTheta = std::sin(2.5 * Pi / 180);
    EXPECT_EQ(readout(w, 0), 1001) << "the channel readout is 1-based";
    EXPECT_NEAR(readout(w, 1), e, 1e-12);
    EXPECT_NEAR(readout(w, 2), 12.3981 / (2 * e * sinTheta), 1e-12);
    EXPECT_NEAR(readout(w, 3), 4 * Pi * sinTheta * e / 12.399, 1e-12);
    EXPECT_EQ(readout(w, 4), 0) << "no angle-dispersive axis";
    EXPECT_EQ(w.cursor().inumCursorDisp[0]->text(), "1001");
    EXPECT_EQ(w.cursor().inumCursorDisp[1]->text(), "30.130");
    EXPECT_EQ(w.windows().inumCursorCnt[0]->value(), 5000) << "the count under the cursor";

    // The default calibration once "Default" is chosen.
    DefCal.EneCalB = 0.02;
    DefCal.TwoTheta = 10;
    w.calibration().optEGC[0]->setValue(true);
    w.spnCursor_SpinUpDown("+0");
    EXPECT_NEAR(readout(w, 1), 20.02, 1e-12);
    EXPECT_NEAR(readout(w, 2), 12.3981 / (2 * 20.02 * std::sin(5 * Pi / 180)), 1e-12);
    EXPECT_EQ(w.windows().inumCursorCnt[0]->value(), 5000);

    // Angle-dispersive data: d comes from the angle calibration, five decimals; keV is still computed.
    GrpInfo[slot()].DataType = 5;
    DacTthSlope = 0.01;
    DacTthOffset = 5;
    Lambda = 0.5;
    w.spnCursor_SpinUpDown("+0");
    const double twoTheta = 0.01 * 1000 + 5;
    const double d = 0.5 / (2 * std::sin(twoTheta / 2 * Pi / 180));
    EXPECT_NEAR(readout(w, 2), std::round(d * 1e5) / 1e5, 1e-12);
    EXPECT_NEAR(readout(w, 4), twoTheta, 1e-12);
    EXPECT_NEAR(readout(w, 1), 20.02, 1e-12);
}

TEST_F(CursorWindowTest, MouseChannelsRoundHalfToEven)
{
    auto& w = startShown();
    const struct {
        double x;
        int16_t channel;
    } cases[] = {{100.5, 100}, {101.5, 102}, {2.5, 2}, {3.49, 3}, {-7, 0}, {9000, 4095}};
    for (const auto& c : cases) {
        emit w.windows().picGraph[0]->mouseMove(1, 0, c.x, 0);
        EXPECT_EQ(cursor(), c.channel) << c.x;
        EXPECT_EQ(readout(w, 0), c.channel + 1);
    }
}

TEST_F(CursorWindowTest, StepsKeysAndSpinButtonsStayInTheChannelRange)
{
    auto& w = startShown();
    key(Qt::Key_Right);
    EXPECT_EQ(cursor(), 1);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(cursor(), 21);
    key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); // Ctrl alone changes no step
    EXPECT_EQ(cursor(), 1);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(cursor(), 0);

    w.spnCursor_SpinUpDown("4095");
    w.spnCursor_SpinUpDown("+");
    EXPECT_EQ(cursor(), 4095);
    w.spnCursor_SpinUpDown("+20");
    EXPECT_EQ(cursor(), 4095);
    w.spnCursor_SpinUpDown("10");
    w.spnCursor_SpinUpDown("-50");
    EXPECT_EQ(cursor(), 0);
    // A typed channel beyond the range: "+" and "-" bring it back into range.
    w.cursor().inumCursorCh->setText(QStringLiteral("5000"));
    w.spnCursor_SpinUpDown("+");
    EXPECT_EQ(cursor(), 4095);
    w.cursor().inumCursorCh->setText(QStringLiteral("-3"));
    w.spnCursor_SpinUpDown("-");
    EXPECT_EQ(cursor(), 0);

    // The spin buttons step from where the cursor stands, also after the mouse has moved it.
    auto* up = w.cursor().updCursorX->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = w.cursor().updCursorX->findChild<QToolButton*>(QStringLiteral("down"));
    up->click();
    EXPECT_EQ(cursor(), 1);
    emit w.windows().picGraph[0]->mouseMove(1, 0, 500, 0);
    up->click();
    EXPECT_EQ(cursor(), 501);
    EXPECT_EQ(readout(w, 0), 502);
    down->click();
    down->click();
    EXPECT_EQ(cursor(), 499);
    EXPECT_EQ(DrawOverlays[0].CsrDrawnCh, 499);
}

TEST_F(CursorWindowTest, TheSpinButtonsReachEveryChannelOfALongerSpectrum)
{
    SpectrumSpec longer;
    longer.channels = 8192;
    const std::string path = writeSpectrum("long.xbm", longer);
    auto& w = startShown();
    open(qpaths({path}));
    ASSERT_EQ(mainwin::MaxChNum, 8192);
    auto* up = w.cursor().updCursorX->findChild<QToolButton*>(QStringLiteral("up"));
    w.spnCursor_SpinUpDown("5000");
    testinput::click(up);
    EXPECT_EQ(cursor(), 5001);
    EXPECT_EQ(readout(w, 0), 5002);
    w.spnCursor_SpinUpDown("8190");
    testinput::click(up);
    testinput::click(up);
    EXPECT_EQ(cursor(), 8191) << "where the cursor keys stop";
}

TEST_F(CursorWindowTest, AChannelTypedIntoTheCursorBoxWithEnterMovesTheCursorAndTheBoxShowsItWhole)
{
    auto& w = startShown();
    platform::NumberBox* box = w.cursor().inumCursorCh;
    EXPECT_EQ(box->text(), "0");
    testinput::showActive(w);
    const auto typeChannel = [box](const QString& text) {
        testinput::click(box);
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(box, &selectAll);
        testinput::type(box, text);
        testinput::key(box, Qt::Key_Return, QStringLiteral("\r"));
    };
    view(500, 100);
    typeChannel(QStringLiteral("1000"));
    EXPECT_EQ(cursor(), 1000);
    EXPECT_EQ(box->text(), "1000");
    EXPECT_EQ(readout(w, 0), 1001);
    EXPECT_EQ(w.windows().inumCursorCnt[0]->value(), 5000) << "the peak under the cursor";
    EXPECT_EQ(DrawOverlays[0].CsrDrawnCh, 1000);
    const double first = w.scales().viewStart();
    EXPECT_TRUE(1000 >= first && 1000 < first + w.scales().viewSpan()) << "the view follows the cursor";

    typeChannel(QStringLiteral("9000"));
    EXPECT_EQ(cursor(), 4095);
    EXPECT_EQ(box->text(), "4095");

    // A fitted centre reached by a jump shows with two decimals, its exact value kept.
    addPeak(1234.9673023, 5);
    w.spnCursor_SpinUpDown("1100");
    picture(0).setFocus(); // the keys leave the box for the graph
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(box->value(), 1234.9673023);
    EXPECT_EQ(box->text(), "1234.97");
    w.spnCursor_SpinUpDown("+");
    EXPECT_EQ(cursor(), 1236) << "steps from the exact centre";
}

TEST_F(CursorWindowTest, TheViewFollowsTheCursorAndKeepsItOnScreen)
{
    auto& w = startShown();
    view(100, 1000);
    ASSERT_EQ(w.scales().hsbStartX->value(), 1000);
    w.spnCursor_SpinUpDown("1500");
    EXPECT_EQ(w.scales().hsbStartX->value(), 1501);
    EXPECT_EQ(w.scales().viewStart(), 501) << "the view ends at the cursor";
    EXPECT_EQ(DrawWins[0].XEnd, 1500);
    key(Qt::Key_Right);
    EXPECT_EQ(w.scales().viewStart(), 502);
    EXPECT_EQ(DrawWins[0].XEnd, 1501) << "stepping right keeps the cursor on screen";
    w.spnCursor_SpinUpDown("300");
    EXPECT_EQ(w.scales().viewStart(), 300) << "the view starts at the cursor";
    w.spnCursor_SpinUpDown("700");
    EXPECT_EQ(w.scales().viewStart(), 300) << "inside the view nothing scrolls";

    // CsrX_Change re-centres the view with the same span.
    w.CsrX_Change(2000);
    EXPECT_EQ(cursor(), 2000);
    EXPECT_EQ(w.scales().viewStart(), 1500);
    EXPECT_EQ(w.scales().viewSpan(), 1000);
}

TEST_F(CursorWindowTest, AreaSetMarksAroundTheCursorAndKeepsItsStartAtZero)
{
    auto& w = startShown();
    const struct {
        int16_t cursor;
        std::pair<int16_t, int16_t> expected;
    } cases[] = {{0, {0, 60}}, {100, {70, 130}}, {10, {0, 40}}, {30, {0, 60}}};
    for (const auto& c : cases) {
        w.spnCursor_SpinUpDown(std::to_string(c.cursor));
        w.cursor().chkArea->setValue(1);
        EXPECT_EQ(markers(0), c.expected) << c.cursor;
        w.cursor().chkArea->setValue(0);
        EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{-1, -1}));
    }
}

TEST_F(CursorWindowTest, MarkersPushEachOtherAsideAndStayAtOrAboveZero)
{
    auto& w = startShown();
    const int16_t data = slot();
    w.SetAreaCsr(0, data, 0, 100);
    w.SetAreaCsr(0, data, 1, 200);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{100, 200}));
    EXPECT_EQ(readout(w, 0), 201) << "the readouts show the marker's channel";
    w.SetAreaCsr(0, data, 1, 100);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{99, 100}));
    w.SetAreaCsr(0, data, 0, 300);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{300, 301}));
    w.SetAreaCsr(0, data, 1, 0);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{0, 1}));
    w.SetAreaCsr(0, data, 0, -5);
    EXPECT_EQ(markers(0).first, 0);
    w.SetAreaCsr(0, data, -1, 50);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{0, 1}));
}

TEST_F(MouseWindowTest, ALeftDragMovesTheCursorAndRecordsTheRegionInOrder)
{
    auto& w = startShown();
    press(0, 300);
    EXPECT_TRUE(w.cursor().timCursor->isActive());
    EXPECT_EQ(cursor(), 300);
    EXPECT_EQ(region(), (std::pair<int16_t, int16_t>{300, -1})) << "the region starts at the press";
    drag(0, 250);
    drag(0, 200);
    EXPECT_EQ(cursor(), 200);
    release(0, 200);
    EXPECT_FALSE(w.cursor().timCursor->isActive());
    EXPECT_EQ(region(), (std::pair<int16_t, int16_t>{200, 300}));
    EXPECT_EQ(w.cursor().mouse().intRegionOn(), 0);

    // The next press forgets it; a release left of the window's origin ends the region at 0.
    press(0, 50);
    EXPECT_EQ(region(), (std::pair<int16_t, int16_t>{50, -1}));
    drag(0, -40);
    release(0, -40);
    EXPECT_EQ(region(), (std::pair<int16_t, int16_t>{0, 50}));
    EXPECT_EQ(cursor(), 0);

    // A right press moves the cursor but marks no region.
    press(0, 700, Qt::NoModifier, Qt::RightButton);
    release(0, 700, Qt::RightButton);
    EXPECT_EQ(cursor(), 700);
    EXPECT_EQ(region(), (std::pair<int16_t, int16_t>{-1, -1}));
}

TEST_F(MouseWindowTest, CtrlPressMarksFromThePressAndADragMovesTheEndMarker)
{
    auto& w = startShown();
    w.spnCursor_SpinUpDown("1000");
    press(0, 300, Qt::ControlModifier);
    EXPECT_EQ(w.cursor().chkArea->value(), 1);
    EXPECT_EQ(markers(0).first, 300);
    EXPECT_EQ(cursor(), 1000) << "the cursor stays while a marker is dragged";
    drag(0, 450);
    release(0, 450);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{300, 450}));
    EXPECT_EQ(w.cursor().mouse().intDragMarker(), -1);

    // Over a marker the pointer changes; a press there grabs it.
    hover(0, 600);
    EXPECT_EQ(w.cursor().mouse().intHitMode(), 0);
    hover(0, 450);
    EXPECT_EQ(w.cursor().mouse().intHitMode(), 4);
    EXPECT_EQ(picture(0).cursor().shape(), Qt::SplitHCursor);
    press(0, 450);
    EXPECT_EQ(w.cursor().mouse().intDragMarker(), 1);
    drag(0, 280);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{279, 280})) << "the end pushes the start below it";
    drag(0, 800);
    release(0, 800);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{279, 800}));
    EXPECT_EQ(cursor(), 1000);
    hover(0, 279);
    EXPECT_EQ(w.cursor().mouse().intHitMode(), 3);
    hover(0, 500);
    EXPECT_EQ(picture(0).cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScrollTimerWindowTest, AHeldMarkerScrollsTenChannelsATickUntilTheEnds)
{
    auto& w = startShown();
    view(500, 1000);
    ASSERT_EQ(w.scales().viewStart(), 0);
    w.cursor().chkArea->setValue(1); // markers 470 and 530
    hover(0, 530);
    press(0, 530);
    ASSERT_EQ(w.cursor().mouse().intDragMarker(), 1);
    drag(0, 1100);
    EXPECT_EQ(w.cursor().mouse().intScrollDir(), -1);
    EXPECT_EQ(markers(0).second, 1100);
    for (int tick = 0; tick < 3; ++tick)
        w.timCursor_Timer();
    EXPECT_EQ(w.scales().hsbStartX->value(), 1030);
    EXPECT_EQ(w.scales().viewStart(), 30);
    EXPECT_EQ(cursor(), 500) << "the timer moves only the view";
    for (int tick = 0; tick < 400; ++tick)
        w.timCursor_Timer();
    EXPECT_EQ(w.scales().hsbStartX->value(), 4096);
    EXPECT_EQ(w.scales().viewStart(), 3096);

    drag(0, 3000);
    EXPECT_EQ(w.cursor().mouse().intScrollDir(), 1);
    w.timCursor_Timer();
    EXPECT_EQ(w.scales().viewStart(), 3086);
    for (int tick = 0; tick < 400; ++tick)
        w.timCursor_Timer();
    EXPECT_EQ(w.scales().viewStart(), 0);
    EXPECT_EQ(w.scales().hsbStartX->value(), 1000);
    release(0, 3000);
    EXPECT_EQ(w.cursor().mouse().intScrollDir(), 0);
    EXPECT_FALSE(w.cursor().timCursor->isActive());
}

TEST_F(ScrollTimerWindowTest, TheRunningTimerScrollsAndACursorDragKeepsTheCursorInView)
{
    auto& w = startShown();
    view(500, 1000);
    press(0, 500);
    drag(0, 1100);
    EXPECT_EQ(cursor(), 1100);
    EXPECT_EQ(w.scales().viewStart(), 101) << "the view ends at the cursor";
    EXPECT_EQ(w.cursor().mouse().intScrollDir(), 0) << "with the cursor in view nothing is left to scroll";
    drag(0, 50);
    EXPECT_EQ(cursor(), 50);
    EXPECT_EQ(w.scales().viewStart(), 50);

    // With a marker held left of the view, the timer itself scrolls while events run.
    release(0, 50);
    view(2000, 1000);
    w.cursor().chkArea->setValue(1);
    hover(0, 1970);
    press(0, 1970);
    drag(0, 1400);
    ASSERT_EQ(w.cursor().mouse().intScrollDir(), 1);
    const double before = w.scales().viewStart();
    QEventLoop loop;
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_LT(w.scales().viewStart(), before);
    EXPECT_EQ(std::fmod(before - w.scales().viewStart(), 10), 0);
    release(0, 1400);
}

TEST_F(BandWindowTest, TheOverviewsBandIsMovedAndResizedWithTheMouse)
{
    auto& w = startShown();
    w.spnCursor_SpinUpDown("100");
    w.modes().ckbExpand->setValue(1);
    ASSERT_EQ(w.scales().viewSpan(), 1000);
    ASSERT_EQ(band(), (std::pair<int16_t, int16_t>{1, 1000}));

    // Moving: the cursor of the overview is as wide as the band while the button is held.
    hover(0, 501);
    EXPECT_EQ(w.cursor().mouse().intHitMode(), 1);
    EXPECT_EQ(picture(0).cursor().shape(), Qt::OpenHandCursor);
    press(0, 501);
    EXPECT_EQ(w.cursor().mouse().intBandAct(), 1);
    EXPECT_EQ(w.intWinNo(), 0);
    EXPECT_EQ(DrawOverlays[0].CsrWidth, 500);
    drag(0, 2500);
    EXPECT_EQ(cursor(), 2500);
    EXPECT_EQ(w.scales().viewStart(), 0) << "the view follows only at the release";
    release(0, 2500);
    EXPECT_EQ(DrawOverlays[0].CsrWidth, 0);
    EXPECT_EQ(w.cursor().mouse().intBandAct(), 0);
    EXPECT_EQ(w.scales().hsbStartX->value(), 3000);
    EXPECT_EQ(w.scales().viewStart(), 2000) << "window 1 centred on the release channel";
    EXPECT_EQ(band(), (std::pair<int16_t, int16_t>{2000, 1000}));
    EXPECT_EQ(region(), (std::pair<int16_t, int16_t>{-1, -1}));
    EXPECT_EQ(picture(0).cursor().shape(), Qt::ArrowCursor);

    // Resizing by the right edge: the left end stays.
    hover(0, 2995);
    EXPECT_EQ(w.cursor().mouse().intHitMode(), 2);
    EXPECT_EQ(picture(0).cursor().shape(), Qt::SizeHorCursor);
    press(0, 2995);
    drag(0, 2599);
    release(0, 2599);
    EXPECT_EQ(w.scales().imnSpanCh->value(), 600);
    EXPECT_EQ(w.scales().viewSpan(), 600);
    EXPECT_EQ(cursor(), 2299);
    EXPECT_EQ(band(), (std::pair<int16_t, int16_t>{2000, 600}));

    // The left edge dragged across the right end: the band lies right of the old one, in order.
    hover(0, 2005);
    press(0, 2005);
    drag(0, 2800);
    release(0, 2800);
    EXPECT_EQ(w.scales().imnSpanCh->value(), 201);
    EXPECT_EQ(cursor(), 2700) << "centre 2699.5, rounded half to even";
    EXPECT_EQ(band().second, 201);
    EXPECT_GE(band().first, 2599);
    EXPECT_LE(band().first, 2601);

    // A band at channel 0 resized by its right edge keeps its left end at 0.
    SetBand(0, 0, 1000);
    hover(0, 995);
    press(0, 995);
    drag(0, 499);
    release(0, 499);
    EXPECT_EQ(w.scales().imnSpanCh->value(), 500);
    EXPECT_EQ(cursor(), 249);

    // A marker dragged in window 1 is dragged in the overview too.
    press(1, 300, Qt::ControlModifier);
    drag(1, 400);
    release(1, 400);
    EXPECT_EQ(markers(1), (std::pair<int16_t, int16_t>{300, 400}));
    EXPECT_EQ(markers(0).second, 400);
}

// Under "Auto", a band widened with the mouse over the 5000-count peak of an 8192-channel spectrum (a floor of
// 20) gives window 1 a full scale that covers the peak; before, its 1000 channels showed the floor alone.
TEST_F(BandWindowTest, ABandWidenedUnderAutoOverAPeakScalesWindowOneToCoverIt)
{
    start();
    open(qpaths({writeShapedSpectrum("wide.xbm", [](int ch) { return ch == 6001 ? 5000.0 : 20.0; })}));
    auto& w = *window;
    testinput::showActive(w);
    w.spnCursor_SpinUpDown("5000"); // the view follows, which leaves "Auto"
    testinput::click(w.scales().ckbVtAuto);
    pressKey(w, "tlbrDisplay", "Expand");
    ASSERT_TRUE(w.Expanded());
    ASSERT_EQ(w.scales().ckbVtAuto->value(), 1);
    ASSERT_LT(w.scales().lngYFull(1), 5000);
    const auto [first, width] = band();
    ASSERT_LT(first + width, 6001);

    hover(0, first + width - 5); // the right edge
    press(0, first + width - 5);
    drag(0, 6100);
    release(0, 6100);
    ASSERT_GT(w.scales().viewStart() + w.scales().viewSpan(), 6001) << "the peak in window 1's view";
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 1);
    EXPECT_GE(w.scales().lngYFull(1), 5000);
    EXPECT_GE(DrawWins[1].YMax, 5000);
}

TEST_F(KeyWindowTest, CtrlArrowsSelectFromWhereCtrlWentDownInBothDirections)
{
    auto& w = startShown();
    w.spnCursor_SpinUpDown("100");
    key(Qt::Key_Right, Qt::ControlModifier);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{100, 102}));
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(cursor(), 98);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{98, 100}));
    EXPECT_EQ(readout(w, 0), 99) << "the readouts show the cursor";
    key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{78, 100}));

    // Ctrl let go and pressed again: a new anchor.
    key(Qt::Key_Right);
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{78, 79}));

    w.spnCursor_SpinUpDown("0");
    key(Qt::Key_Right);
    key(Qt::Key_Left, Qt::ControlModifier);
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{0, 1}));
}

TEST_F(KeyWindowTest, AltJumpsFromPeakToPeakAndTheKeypadSwitchesTheLogAxis)
{
    auto& w = startShown();
    addPeak(1000.4, 5);
    addPeak(2000, 8);
    w.cursor().chkArea->setValue(1);
    key(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(cursor(), 1000);
    EXPECT_DOUBLE_EQ(w.cursor().inumCursorCh->value(), 1000.4);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{990, 1010}));
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(cursor(), 2000);
    EXPECT_EQ(markers(0), (std::pair<int16_t, int16_t>{1984, 2016}));
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(cursor(), 1000);
    EXPECT_EQ(w.cursor().intLastShift(), 0) << "Alt keys leave the previous shift state";

    const int16_t log = w.scales().ckbLogScale->value();
    key(Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(w.scales().ckbLogScale->value(), 1 - log);
    key(Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(w.scales().ckbLogScale->value(), log);
}

TEST_F(KeyWindowTest, ABoxBeingTypedIntoKeepsItsKeys)
{
    auto& w = startShown();
    w.spnCursor_SpinUpDown("100");
    QApplication::setActiveWindow(&w);
    w.scales().imnSpanCh->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != w.scales().imnSpanCh)
        GTEST_SKIP() << "the platform gives no focus here";
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(w.scales().imnSpanCh, &right);
    EXPECT_EQ(cursor(), 100);
    // With the focus on a graph the keys reach the map again.
    picture(0).setFocus();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&picture(0), &again);
    EXPECT_EQ(cursor(), 101);
}

TEST_F(PeakMemoWindowTest, ADoubleClickOnAPeakShowsItsMemoInTheDisplayUnit)
{
    auto& w = startShown();
    addPeak(999, 5, 1234.56, 98765.45);
    doubleClick(0, 700);
    EXPECT_TRUE(w.windows().fraMemo[0]->isHidden()) << "no peak there";
    doubleClick(0, 1001);
    ASSERT_FALSE(w.windows().fraMemo[0]->isHidden());
    EXPECT_EQ(w.windows().lblMemo[0]->text(), "Channel=1000.000Ch\nFWHM=10.000Ch\nVal=1234.6\nNet=98765.5");
    // The memo stands at the cursor channel.
    const int left = w.windows().picGraph[0]->mapTo(w.windows().fraMemo[0]->parentWidget(), at(0, 1001).toPoint()).x();
    EXPECT_NEAR(w.windows().fraMemo[0]->x(), left, 1);

    w.scales().cboUnitX->setListIndex(3);
    doubleClick(0, 998);
    const QString text = w.windows().lblMemo[0]->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("d Value="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("FWHM=1.000"))) << text.toStdString();
}

TEST_F(PeakMemoWindowTest, CsrChannelMovesTheCursorOntoThePeakUnderIt)
{
    auto& w = startShown();
    addPeak(1500.6, 4);
    w.spnCursor_SpinUpDown("1503");
    EXPECT_DOUBLE_EQ(w.CsrChannel(), 1500.6);
    EXPECT_EQ(cursor(), 1501);
    w.spnCursor_SpinUpDown("1600");
    EXPECT_EQ(w.CsrChannel(), -1.0);
    EXPECT_EQ(cursor(), 1600);
}

TEST_F(CursorWindowTest, TheCursorBoxSwitchesBothWindowsBetweenLineAndCross)
{
    auto& w = startShown();
    ASSERT_EQ(w.cursor().chkCsrType->value(), 1);
    EXPECT_EQ(DrawOverlays[0].CsrType, 1);
    w.cursor().chkCsrType->setValue(0);
    EXPECT_EQ(DrawOverlays[0].CsrType, 0);
    EXPECT_EQ(DrawOverlays[1].CsrType, 0);
}

} // namespace
