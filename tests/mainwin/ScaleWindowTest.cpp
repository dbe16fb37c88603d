// The X and Y scales of the main window driven through its controls: span commands and zoom at the ends of
// the range, the X scroll bar, the 36 Y positions, typed full scales, the Y modes, the display unit, the
// calibration source and the default 2θ box.
#include "MainWindowFixture.h"

#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/UserInput.h"
#include "store/DrawScale.h"
#include "store/DrawSpect.h"
#include "store/Numeric.h"
#include "store/Units.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <string>

namespace {

using namespace store;
using namespace testwin;

class ScaleWindowBase : public MainWindowTest {
protected:
    // Sends typed characters to a box as the user's keys.
    static void type(QWidget* box, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static void enter(QWidget* box)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &press);
    }
    void typeFullScale(const QString& text)
    {
        window->scales().itxtScaleY->setText(text);
        enter(window->scales().itxtScaleY);
    }
    int16_t slot() const { return GrpList[window->selectors().intGraphNo()].DataNo; }
};

class XScaleWindowTest : public ScaleWindowBase {};
class YScaleWindowTest : public ScaleWindowBase {};
class UnitWindowTest : public ScaleWindowBase {};

TEST_F(XScaleWindowTest, SpanCommandsKeepAtLeast32ChannelsAndTheRangeEnds)
{
    auto& w = startWith({"a.xbm"});
    double span = 10;
    w.SetSpanCh(span);
    EXPECT_EQ(span, 32) << "written back";
    EXPECT_EQ(w.scales().viewSpan(), 32);
    EXPECT_EQ(w.scales().imnSpanCh->value(), 32);

    const struct {
        double cursor;
        double span;
        double start;
        int bar;
    } cases[] = {{100, 1000, 0, 1000}, {4000, 1000, 3096, 4096}, {100, 33, 83.5, 116}, {100, 5000, 0, 4096}};
    for (const auto& c : cases) {
        w.cursor().inumCursorCh->setValue(c.cursor);
        span = c.span;
        w.SetSpanCh(span);
        EXPECT_EQ(w.scales().viewStart(), c.start) << c.cursor << " " << c.span;
        EXPECT_EQ(w.scales().hsbStartX->value(), c.bar) << c.cursor << " " << c.span;
        EXPECT_EQ(w.scales().hsbStartX->min(), std::min<int>(c.span, 4096));
        EXPECT_EQ(w.scales().hsbStartX->max(), 4096);
        EXPECT_EQ(DrawWins[0].XStart, RoundToInt16(c.start));
    }
}

TEST_F(XScaleWindowTest, ZoomButtonsHalveAndDoubleTheSpan)
{
    auto& w = startWith({"a.xbm"});
    w.cursor().inumCursorCh->setValue(2000);
    const struct {
        bool wider;
        double span, shown, box;
    } cases[] = {{true, 64, 32, 32},    {true, 32, 32, 32},      {true, 45, 22, 22.5},
                 {false, 3000, 4096, 4096}, {false, 1000, 2000, 2000}, {false, 22.5, 45, 45}};
    for (const auto& c : cases) {
        w.scales().imnSpanCh->setValue(c.span);
        (c.wider ? w.scales().cmdWider : w.scales().cmdNarrower)->click();
        EXPECT_EQ(w.scales().viewSpan(), c.shown) << c.span;
        EXPECT_EQ(w.scales().imnSpanCh->value(), c.box) << c.span;
        EXPECT_EQ(w.scales().inumScaleX->value(), c.box) << "the channel unit";
    }
    w.scales().imnSpanCh->setValue(1000);
    w.scales().mnuWider->trigger();
    EXPECT_EQ(w.scales().viewSpan(), 500);
    w.scales().mnuNarrower->trigger();
    EXPECT_EQ(w.scales().viewSpan(), 1000);
}

// The span box's Enter handler reads what was typed; typing alone applies nothing, and a text that is no
// number is refused before the handler sees the key.
TEST_F(XScaleWindowTest, ASpanTypedIntoTheBoxIsTakenOnEnter)
{
    auto& w = startWith({"a.xbm"});
    testinput::showActive(w);
    auto* box = w.scales().inumScaleX;
    ASSERT_NE(w.scales().viewSpan(), 600);
    for (const char* typed : {"600", "6x"}) {
        const double before = w.scales().viewSpan();
        testinput::click(box);
        box->selectAll();
        type(box, QString::fromLatin1(typed));
        EXPECT_EQ(w.scales().viewSpan(), before) << "nothing taken while typing";
        enter(box);
    }
    EXPECT_EQ(w.scales().viewSpan(), 600);
    EXPECT_EQ(w.scales().imnSpanCh->value(), 600);
    EXPECT_EQ(boxTexts(dialogs), QStringList{"Enter a number."});
}

TEST_F(XScaleWindowTest, TheSpanBoxConvertsWithTheActiveGraphsCalibration)
{
    SpectrumSpec coarse;
    coarse.calB = 0.1;
    const std::string coarsePath = writeSpectrum("coarse.xbm", coarse);
    auto& w = startWith({"a.xbm"});
    DefCal.EneCalB = 0.01;
    w.scales().cboUnitX->setListIndex(UnitKeV);
    ASSERT_EQ(UseFileCal, 1);

    int16_t key = 13;
    w.scales().inumScaleX->setValue(36);
    w.inumScaleX_KeyPress(key);
    EXPECT_EQ(w.scales().viewSpan(), 1200) << "36 keV at 0.03 keV a channel";
    EXPECT_EQ(w.scales().imnSpanCh->value(), 1200);

    w.calibration().optEGC[0]->setValue(true);
    w.scales().inumScaleX->setValue(36);
    enter(w.scales().inumScaleX);
    EXPECT_EQ(w.scales().viewSpan(), 3600) << "the default calibration";

    w.scales().cboUnitX->setListIndex(UnitCh);
    w.scales().inumScaleX->setValue(1);
    enter(w.scales().inumScaleX);
    EXPECT_EQ(w.scales().inumScaleX->value(), 32);
    EXPECT_EQ(w.scales().viewSpan(), 32);

    // 32 eV at 0.1 keV a channel is a third of a channel: one channel at least.
    open(qpaths({coarsePath}));
    ASSERT_EQ(UseFileCal, 1);
    w.scales().cboUnitX->setListIndex(UnitEV);
    w.scales().inumScaleX->setValue(32);
    enter(w.scales().inumScaleX);
    EXPECT_EQ(w.scales().viewSpan(), 1);
    EXPECT_EQ(w.scales().imnSpanCh->value(), 1);

    // A span wider than the range shows in the box as the span the windows took.
    w.scales().cboUnitX->setListIndex(UnitCh);
    w.scales().inumScaleX->setValue(6000);
    enter(w.scales().inumScaleX);
    EXPECT_EQ(w.scales().viewSpan(), 4096);
    EXPECT_EQ(w.scales().imnSpanCh->value(), 4096);
}

TEST_F(XScaleWindowTest, OnlyTheUsersScrollLeavesTheAutomaticScaleAndMovesTheWindows)
{
    auto& w = startWith({"a.xbm"});
    w.cursor().inumCursorCh->setValue(3000);
    double span = 1000;
    w.SetSpanCh(span); // moves the scroll bar from code
    EXPECT_EQ(w.scales().hsbStartX->value(), 3500);
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 1);
    EXPECT_TRUE(w.scales().mnuAutomatic->isChecked());

    w.cursor().mouse().MarkRegion(5, 9);
    w.scales().hsbStartX->setValue(1500);
    EXPECT_EQ(w.scales().viewStart(), 500);
    EXPECT_EQ(DrawWins[0].XStart, 500);
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 0);
    EXPECT_EQ(w.scales().ckbNorScale->value(), 1);
    EXPECT_EQ(w.cursor().mouse().intRegionSt(), -1);
    EXPECT_EQ(w.cursor().mouse().intRegionEd(), -1);
}

TEST_F(YScaleWindowTest, TheScrollBarStepsThroughThe36FullScales)
{
    auto& w = startWith({"a.xbm"});
    for (int16_t v = 0; v <= 35; ++v) {
        w.scales().hsbWidthY->setValue(v);
        const int32_t fullScale = GetYScale(static_cast<int16_t>(35 - v));
        EXPECT_EQ(platform::tag(w.scales().itxtScaleY).toStdString(), std::to_string(fullScale)) << v;
        EXPECT_EQ(w.scales().itxtScaleY->text().toStdString(), FormatCountLabel(fullScale)) << v;
        EXPECT_EQ(w.scales().lngYFull(0), fullScale) << v;
        EXPECT_EQ(DrawWins[0].YMax, fullScale) << v;
        EXPECT_EQ(DrawWins[0].YLogMode, 0);
    }
    EXPECT_EQ(w.scales().lngYFull(0), 10);
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 0) << "the user's move left the automatic scale";
    EXPECT_EQ(w.scales().ckbNorScale->value(), 1);

    w.ScaleShorter();
    EXPECT_EQ(w.scales().hsbWidthY->value(), 35) << "already at the bottom";
    w.scales().mnuTaller->trigger();
    EXPECT_EQ(w.scales().hsbWidthY->value(), 34);
    EXPECT_EQ(w.scales().lngYFull(0), 20);
    w.scales().mnuShoter->trigger();
    EXPECT_EQ(w.scales().lngYFull(0), 10);
    w.scales().hsbWidthY->setValue(0);
    w.ScaleTaller();
    EXPECT_EQ(w.scales().hsbWidthY->value(), 0) << "already at the top";
    EXPECT_EQ(w.scales().lngYFull(0), 1000000);
}

TEST_F(YScaleWindowTest, TypedFullScalesTakeKAndMLogAndAuto)
{
    auto& w = startWith({"a.xbm"});
    const struct {
        const char* typed;
        const char* tag;
        const char* label;
        int32_t fullScale;
    } cases[] = {{"2k", "2000", "2K", 2000},     {"1500", "1500", "1.5K", 1500}, {"1.5k", "1500", "1.5K", 1500},
                 {"1010", "1010", "1K", 1010},   {"1011", "1011", "1.0K", 1011}, {"3m", "3000000", "3M", 3000000},
                 {"5", "10", "10", 10},          {"12.5", "12.5", "13", 12}};
    for (const auto& c : cases) {
        typeFullScale(QString::fromLatin1(c.typed));
        EXPECT_EQ(platform::tag(w.scales().itxtScaleY), QString::fromLatin1(c.tag)) << c.typed;
        EXPECT_EQ(w.scales().itxtScaleY->text(), QString::fromLatin1(c.label)) << c.typed;
        EXPECT_EQ(w.scales().lngYFull(0), c.fullScale) << c.typed;
        EXPECT_EQ(DrawWins[0].YMax, c.fullScale) << c.typed;
    }

    typeFullScale(QStringLiteral("abc"));
    EXPECT_EQ(platform::tag(w.scales().itxtScaleY), "12.5") << "not a number: nothing changes";
    typeFullScale(QStringLiteral("9999m"));
    EXPECT_EQ(w.scales().lngYFull(0), 12) << "too large for a count: nothing changes";

    typeFullScale(QStringLiteral("LoG"));
    EXPECT_EQ(w.scales().ckbLogScale->value(), 1);
    EXPECT_EQ(w.scales().itxtScaleY->text(), "LOG");
    EXPECT_EQ(w.scales().lngYFull(0), 7);
    EXPECT_EQ(DrawWins[0].YLogMode, 1);
    EXPECT_EQ(DrawWins[0].YMax, 7);

    typeFullScale(QStringLiteral("AUTO"));
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 1);
    EXPECT_EQ(w.scales().ckbLogScale->value(), 0);
    EXPECT_EQ(w.scales().lngYFull(0), 6000) << "the peak of 5000 in view";
}

TEST_F(YScaleWindowTest, ATypedFullScaleLeavesTheAutomaticModeSoAutoActsAgainAtOnce)
{
    auto& w = startWith({"a.xbm"});
    ASSERT_EQ(w.scales().ckbVtAuto->value(), 1);
    typeFullScale(QStringLiteral("1.5k"));
    EXPECT_EQ(w.scales().lngYFull(0), 1500);
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 0);
    EXPECT_EQ(w.scales().ckbNorScale->value(), 1);
    EXPECT_FALSE(w.scales().mnuAutomatic->isChecked());
    EXPECT_TRUE(w.scales().mnuNorScale->isChecked());

    typeFullScale(QStringLiteral("auto"));
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 1);
    EXPECT_EQ(w.scales().lngYFull(0), 6000) << "the peak of 5000 in view";
    EXPECT_EQ(w.scales().itxtScaleY->text(), "6K");

    typeFullScale(QStringLiteral("1.5k"));
    testinput::click(w.scales().ckbVtAuto); // one click of "Auto"
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 1);
    EXPECT_EQ(w.scales().lngYFull(0), 6000);
    EXPECT_TRUE(w.scales().mnuAutomatic->isChecked());
}

TEST_F(YScaleWindowTest, TheAutomaticScaleFollowsTheViewAndStaysOn)
{
    auto& w = startWith({"a.xbm"});
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 1);
    EXPECT_EQ(w.scales().lngYFull(0), 6000);
    EXPECT_EQ(w.scales().hsbWidthY->value(), 16);
    EXPECT_EQ(w.scales().itxtScaleY->text(), "6K");

    // Away from the peak only the floor of 5 counts is in view.
    w.cursor().inumCursorCh->setValue(3000);
    double span = 100;
    w.SetSpanCh(span);
    EXPECT_EQ(w.scales().lngYFull(0), 10);
    EXPECT_EQ(w.scales().hsbWidthY->value(), 35);
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 1);
    EXPECT_TRUE(w.scales().mnuAutomatic->isChecked());
    EXPECT_FALSE(w.scales().mnuNorScale->isChecked());
    EXPECT_FALSE(w.scales().mnuLogarithmic->isChecked());
    EXPECT_EQ(w.scales().ckbNorScale->value(), 0);

    // The view may reach past the spectrum's own channels: they alone count.
    GrpSpect[slot()].Count[2000] = 70000; // stale counts past the end of a shorter spectrum
    GrpSpect[slot()].ChCount = 1500;
    w.cursor().inumCursorCh->setValue(1500);
    span = 4096;
    w.SetSpanCh(span);
    EXPECT_EQ(w.scales().lngYFull(0), 6000);
}

TEST_F(YScaleWindowTest, TheYModesKeepOneTickedAndTheirMenuMarksInStep)
{
    auto& w = startWith({"a.xbm"});
    struct State {
        int16_t log, automatic, manual;
        bool logMark, autoMark, manualMark;
        int32_t fullScale;
    };
    const auto expect = [&w](const State& s, const char* step) {
        EXPECT_EQ(w.scales().ckbLogScale->value(), s.log) << step;
        EXPECT_EQ(w.scales().ckbVtAuto->value(), s.automatic) << step;
        EXPECT_EQ(w.scales().ckbNorScale->value(), s.manual) << step;
        EXPECT_EQ(w.scales().mnuLogarithmic->isChecked(), s.logMark) << step;
        EXPECT_EQ(w.scales().mnuAutomatic->isChecked(), s.autoMark) << step;
        EXPECT_EQ(w.scales().mnuNorScale->isChecked(), s.manualMark) << step;
        EXPECT_EQ(w.scales().lngYFull(0), s.fullScale) << step;
    };
    expect({0, 1, 0, false, true, false, 6000}, "after reading");
    w.scales().ckbLogScale->click();
    expect({1, 0, 0, true, false, false, 7}, "Log");
    EXPECT_EQ(w.scales().itxtScaleY->text(), "LOG");
    w.scales().ckbNorScale->click();
    expect({0, 0, 1, false, false, true, 6000}, "Manual");
    EXPECT_EQ(w.scales().itxtScaleY->text(), "6K") << "the last linear full scale";
    w.scales().ckbNorScale->click();
    expect({0, 0, 1, false, false, true, 6000}, "Manual cannot be switched off alone");
    w.scales().mnuLogarithmic->trigger();
    expect({1, 0, 0, true, false, false, 7}, "menu Logarithmic");
    w.scales().mnuLogarithmic->trigger();
    expect({0, 0, 1, false, false, true, 6000}, "menu Logarithmic again");
    w.scales().hsbWidthY->setValue(30);
    w.scales().mnuAutomatic->trigger();
    expect({0, 1, 0, false, true, false, 6000}, "menu Automatic");
    w.scales().mnuAutomatic->trigger();
    expect({0, 0, 1, false, false, true, 6000}, "menu Automatic again");
    w.scales().ckbVtAuto->click();
    w.scales().mnuNorScale->trigger();
    expect({0, 0, 1, false, false, true, 6000}, "menu Normal");
    w.scales().ckbVtAuto->click();
    w.scales().ckbVtAuto->click();
    expect({0, 1, 0, false, true, false, 6000}, "a click on Auto while it is on keeps it on");
}

// The spectrum of a view too narrow for its peak: 8192 channels of 20 counts with 5000 at channel 6001.
// Full scales by hand from the table 10, 20, 30 .. 800000: the first entry above 20 is 30 (entry 2, scroll
// position 33), above 5000 it is 6000 (entry 19, position 16), above 70000 it is 80000 (entry 27, position 8).
class WideViewWindowTest : public ScaleWindowBase {
protected:
    // A step of the user's and the automatic scale it leaves, over channels 0..span-1.
    struct ScaleStep {
        const char* name;
        std::function<void()> act;
        double span;
        int32_t fullScale;
        int position;
    };

    mainwin::frmKorvane& startWide()
    {
        const std::string wide = writeShapedSpectrum("wide.xbm", [](int ch) { return ch == 6001 ? 5000.0 : 20.0; });
        start();
        open(qpaths({wide}));
        testinput::showActive(*window);
        return *window;
    }
    void typeSpan(const char* span)
    {
        auto* box = window->scales().inumScaleX;
        testinput::click(box);
        box->selectAll();
        type(box, QString::fromLatin1(span));
        enter(box);
    }
    void expectAutomatic(const ScaleStep& s) const
    {
        const mainwin::ViewScales& scales = window->scales();
        EXPECT_EQ(scales.viewSpan(), s.span) << s.name;
        EXPECT_EQ(scales.viewStart(), 0) << s.name;
        EXPECT_EQ(scales.lngYFull(0), s.fullScale) << s.name;
        EXPECT_EQ(DrawWins[0].YMax, s.fullScale) << s.name;
        EXPECT_EQ(scales.hsbWidthY->value(), s.position) << s.name;
        EXPECT_EQ(scales.ckbVtAuto->value(), 1) << s.name;
        EXPECT_EQ(scales.ckbNorScale->value(), 0) << s.name;
        EXPECT_TRUE(scales.mnuAutomatic->isChecked()) << s.name;
    }
};

TEST_F(WideViewWindowTest, WhileAutoIsOnEveryChangeOfSpanScalesTheChannelsShown)
{
    auto& w = startWide();
    expectAutomatic({"opened", {}, 4096, 30, 33});
    const ScaleStep steps[] = {
        {"span box 8192", [&] { typeSpan("8192"); }, 8192, 6000, 16},
        {"span box 4096", [&] { typeSpan("4096"); }, 4096, 30, 33},
        {"zoom out", [&] { testinput::click(w.scales().cmdNarrower); }, 8192, 6000, 16},
        {"zoom in", [&] { testinput::click(w.scales().cmdWider); }, 4096, 30, 33},
        {"menu Narrower", [&] { w.scales().mnuNarrower->trigger(); }, 8192, 6000, 16},
        {"menu Wider", [&] { w.scales().mnuWider->trigger(); }, 4096, 30, 33},
    };
    for (const ScaleStep& s : steps) {
        s.act();
        expectAutomatic(s);
    }
}

// Whatever came before, one click of "Auto" scales the view shown and keeps "Auto" on, ending where typing
// "auto" does.
TEST_F(WideViewWindowTest, AClickOnAutoScalesTheViewShownAsTypingAutoDoes)
{
    auto& w = startWide();
    const ScaleStep cases[] = {
        {"after a typed full scale", [&] { typeFullScale(QStringLiteral("1.5k")); }, 4096, 30, 33},
        {"after a wider span", [&] { typeSpan("8192"); }, 8192, 6000, 16},
        {"after a typed full scale over the wider span", [&] { typeFullScale(QStringLiteral("40")); }, 8192, 6000, 16},
        {"after counts changed under the view", [&] { GrpSpect[slot()].Count[100] = 70000; }, 8192, 80000, 8},
    };
    for (const ScaleStep& c : cases) {
        c.act();
        testinput::click(w.scales().ckbVtAuto);
        expectAutomatic(c);

        c.act();
        typeFullScale(QStringLiteral("auto"));
        EXPECT_EQ(w.scales().lngYFull(0), c.fullScale) << c.name << ", typed";
    }
}

// Enter leaves the span box showing the span the windows took, in the box's unit (0.03 keV a channel): a width
// that no span of channels can hold is refused and the span stays; one wider than the 8192 channels is cut to
// them.
TEST_F(WideViewWindowTest, TheSpanBoxShowsTheSpanInUseAfterARefusedOrCutEntry)
{
    auto& w = startWide();
    ASSERT_EQ(w.scales().viewSpan(), 4096);
    const struct {
        int16_t unit;
        const char* typed;
        double span;
        const char* shown;
    } cases[] = {{UnitCh, "99999", 4096, "4096"},   {UnitKeV, "99999", 4096, "122.88"},
                 {UnitCh, "9000", 8192, "8192"},    {UnitKeV, "300", 8192, "245.76"},
                 {UnitKeV, "99999", 8192, "245.76"}, {UnitCh, "99999", 8192, "8192"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " in unit " << c.unit);
        testinput::pick(w.scales().cboUnitX, c.unit);
        typeSpan(c.typed);
        EXPECT_EQ(w.scales().viewSpan(), c.span);
        EXPECT_EQ(w.scales().imnSpanCh->value(), c.span);
        EXPECT_EQ(w.scales().inumScaleX->text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(YScaleWindowTest, TheExpandedViewsOverviewScalesToTheWholeSpectrum)
{
    auto& w = startWith({"a.xbm"});
    w.scales().imnSpanCh->setValue(1000);
    w.cursor().inumCursorCh->setValue(3000);
    w.modes().ckbExpand->setValue(1); // window 1 shows 2500..3499 without the peak
    ASSERT_EQ(w.scales().ckbVtAuto->value(), 1);
    w.VtAutoScale(0, slot());
    EXPECT_EQ(w.scales().lngYFull(0), 6000) << "the overview sees the peak at 1000";
    w.VtAutoScale(1, slot());
    EXPECT_EQ(w.scales().lngYFull(1), 10);

    w.scales().hsbWidthY->setValue(21); // both windows in the expanded view
    EXPECT_EQ(w.scales().lngYFull(0), 1000);
    EXPECT_EQ(w.scales().lngYFull(1), 1000);
}

TEST_F(UnitWindowTest, ChangingTheUnitConvertsTheSpanAndRedrawsTheXScale)
{
    auto& w = startWith({"a.xbm"});
    w.scales().imnSpanCh->setValue(1000);
    const QImage channels = w.scales().picSubScale->image().copy();
    w.scales().cboUnitX->setListIndex(UnitKeV);
    EXPECT_EQ(w.scales().xUnit(), UnitKeV);
    EXPECT_DOUBLE_EQ(w.scales().inumScaleX->value(), ChWidthToUnit(UnitKeV, 1000, GrpInfo[slot()]));
    EXPECT_NE(w.scales().picSubScale->image(), channels) << "labels in keV";
    w.scales().cboUnitX->setListIndex(UnitTwoTheta);
    EXPECT_EQ(w.scales().inumScaleX->value(), ChWidthToUnit(UnitTwoTheta, 1000, GrpInfo[slot()]));
    EXPECT_EQ(w.scales().xUnit(), UnitTwoTheta);

    // The Y scale strips are redrawn by every Y control.
    const QImage before = w.windows().picScaleY[0]->image().copy();
    w.scales().hsbWidthY->setValue(7);
    EXPECT_NE(w.windows().picScaleY[0]->image(), before);
}

TEST_F(UnitWindowTest, TheCalibrationSourceSwitchesBetweenDefaultAndTheFilesOwn)
{
    MeasureCondition defCal;
    defCal.EneCalA = 1;
    defCal.EneCalB = 0.01;
    defCal.TwoTheta = 5.5;
    writeSettingsFiles(defCal, files::SysParaDefaults(), 1);
    auto& w = start();
    EXPECT_EQ(UseFileCal, 0);
    EXPECT_TRUE(w.calibration().optEGC[0]->value());
    EXPECT_EQ(w.calibration().optEGC[0]->palette().color(QPalette::Window), QColor(255, 0, 0));

    open(qpaths({writeSpectrum("a.xbm")}));
    EXPECT_EQ(UseFileCal, 1) << "a file read selects its own calibration";
    EXPECT_TRUE(w.calibration().optEGC[1]->value());
    EXPECT_EQ(w.calibration().optEGC[1]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_NE(w.calibration().optEGC[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w.calibration().lblEGC[1]->text(), "0.000000Ch^2+0.030000Ch+0.100000");
    EXPECT_EQ(w.calibration().txt2Theta[1]->text(), "5.00000");

    w.scales().cboUnitX->setListIndex(UnitKeV);
    const QImage own = w.scales().picSubScale->image().copy();
    w.calibration().optEGC[0]->setValue(true);
    EXPECT_EQ(UseFileCal, 0);
    EXPECT_EQ(w.calibration().optEGC[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_NE(w.scales().picSubScale->image(), own) << "the X scale in the default calibration";
    w.scales().imnSpanCh->setValue(1000);
    w.cmdNarrower_Click();
    EXPECT_DOUBLE_EQ(w.scales().inumScaleX->value(), ChWidthToUnit(UnitKeV, 2000, DefCal));
    w.calibration().optEGC[1]->setValue(true);
    EXPECT_EQ(UseFileCal, 1);
    w.cmdWider_Click();
    EXPECT_DOUBLE_EQ(w.scales().inumScaleX->value(), ChWidthToUnit(UnitKeV, 1000, GrpInfo[slot()]));
}

TEST_F(UnitWindowTest, ADoubleClickHidesAndShowsACalibrationLine)
{
    auto& w = startWith({"a.xbm"});
    w.optEGC_DblClick(1);
    EXPECT_FALSE(w.calibration().lblEGC[1]->isVisibleTo(&w));
    EXPECT_FALSE(w.calibration().txt2Theta[1]->isVisibleTo(&w));
    EXPECT_TRUE(w.calibration().optEGC[1]->isVisibleTo(&w));
    EXPECT_TRUE(w.calibration().optEGC[1]->value());
    w.Label3_Click();
    EXPECT_TRUE(w.calibration().lblEGC[1]->isVisibleTo(&w));
    EXPECT_TRUE(w.calibration().txt2Theta[1]->isVisibleTo(&w));
    w.optEGC_DblClick(0);
    EXPECT_FALSE(w.calibration().lblEGC[0]->isVisibleTo(&w));
    EXPECT_TRUE(w.calibration().lblEGC[1]->isVisibleTo(&w));
}

TEST_F(UnitWindowTest, TheUsersNumbersInTheDefault2ThetaBoxWriteTheDefaultCalibration)
{
    MeasureCondition defCal;
    defCal.TwoTheta = 5.1234567;
    writeSettingsFiles(defCal, files::SysParaDefaults(), 1);
    auto& w = start();
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "5.123457");
    EXPECT_EQ(DefCal.TwoTheta, 5.1234567) << "text set at start writes nothing";
    w.calibration().txt2Theta[0]->setText(QStringLiteral("7"));
    EXPECT_EQ(DefCal.TwoTheta, 5.1234567) << "nor does any text set by code";

    w.calibration().txt2Theta[0]->clear();
    type(w.calibration().txt2Theta[0], QStringLiteral("6"));
    EXPECT_EQ(DefCal.TwoTheta, 6);
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "6") << "rewritten only at Enter";
    type(w.calibration().txt2Theta[0], QStringLiteral(".25"));
    EXPECT_EQ(DefCal.TwoTheta, 6.25);
    type(w.calibration().txt2Theta[0], QStringLiteral("a"));
    EXPECT_EQ(DefCal.TwoTheta, 6.25) << "letters change nothing";
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "6.25a");
    enter(w.calibration().txt2Theta[0]);
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "6.25a");

    w.calibration().txt2Theta[0]->clear();
    type(w.calibration().txt2Theta[0], QStringLiteral("1e1"));
    EXPECT_EQ(DefCal.TwoTheta, 10);
    enter(w.calibration().txt2Theta[0]);
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "10.00000");
    EXPECT_EQ(DefCal.TwoTheta, 10);

    w.calibration().txt2Theta[0]->clear();
    type(w.calibration().txt2Theta[0], QStringLiteral("2.1234567"));
    enter(w.calibration().txt2Theta[0]);
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "2.12346");
    EXPECT_EQ(DefCal.TwoTheta, 2.1234567) << "the rewrite does not round the value";

    type(w.calibration().txt2Theta[1], QStringLiteral("9"));
    enter(w.calibration().txt2Theta[1]);
    EXPECT_EQ(DefCal.TwoTheta, 2.1234567) << "box 1 never changes a calibration";
}

} // namespace
