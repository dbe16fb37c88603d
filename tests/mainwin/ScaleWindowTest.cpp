// The X and Y scales of the main window driven through its controls: span commands and zoom at the ends of
// the range, the X scroll bar, the 36 Y positions, typed full scales, the Y modes, the display unit, the
// calibration source and the default 2θ box.
#include "MainWindowFixture.h"

#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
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
        window->itxtScaleY->setText(text);
        enter(window->itxtScaleY);
    }
    int16_t slot() const { return GrpList[window->intGraphNo].DataNo; }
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
    EXPECT_EQ(w.ViewSpan, 32);
    EXPECT_EQ(w.imnSpanCh->value(), 32);

    const struct {
        double cursor;
        double span;
        double start;
        int bar;
    } cases[] = {{100, 1000, 0, 1000}, {4000, 1000, 3096, 4096}, {100, 33, 83.5, 116}, {100, 5000, 0, 4096}};
    for (const auto& c : cases) {
        w.inumCursorCh->setValue(c.cursor);
        span = c.span;
        w.SetSpanCh(span);
        EXPECT_EQ(w.ViewStart, c.start) << c.cursor << " " << c.span;
        EXPECT_EQ(w.hsbStartX->value(), c.bar) << c.cursor << " " << c.span;
        EXPECT_EQ(w.hsbStartX->min(), std::min<int>(c.span, 4096));
        EXPECT_EQ(w.hsbStartX->max(), 4096);
        EXPECT_EQ(DrawWins[0].XStart, RoundToInt16(c.start));
    }
}

TEST_F(XScaleWindowTest, ZoomButtonsHalveAndDoubleTheSpan)
{
    auto& w = startWith({"a.xbm"});
    w.inumCursorCh->setValue(2000);
    const struct {
        bool wider;
        double span, shown, box;
    } cases[] = {{true, 64, 32, 32},    {true, 32, 32, 32},      {true, 45, 22, 22.5},
                 {false, 3000, 4096, 4096}, {false, 1000, 2000, 2000}, {false, 22.5, 45, 45}};
    for (const auto& c : cases) {
        w.imnSpanCh->setValue(c.span);
        (c.wider ? w.cmdWider : w.cmdNarrower)->click();
        EXPECT_EQ(w.ViewSpan, c.shown) << c.span;
        EXPECT_EQ(w.imnSpanCh->value(), c.box) << c.span;
        EXPECT_EQ(w.inumScaleX->value(), c.box) << "the channel unit";
    }
    w.imnSpanCh->setValue(1000);
    w.mnuWider->trigger();
    EXPECT_EQ(w.ViewSpan, 500);
    w.mnuNarrower->trigger();
    EXPECT_EQ(w.ViewSpan, 1000);
}

TEST_F(XScaleWindowTest, TheSpanBoxConvertsWithTheActiveGraphsCalibration)
{
    SpectrumSpec coarse;
    coarse.calB = 0.1;
    const std::string coarsePath = writeSpectrum("coarse.xbm", coarse);
    auto& w = startWith({"a.xbm"});
    DefCal.EneCalB = 0.01;
    w.cboUnitX->setListIndex(UnitKeV);
    ASSERT_EQ(UseFileCal, 1);

    int16_t key = 13;
    w.inumScaleX->setValue(36);
    w.inumScaleX_KeyPress(key);
    EXPECT_EQ(w.ViewSpan, 1200) << "36 keV at 0.03 keV a channel";
    EXPECT_EQ(w.imnSpanCh->value(), 1200);

    w.optEGC[0]->setValue(true);
    w.inumScaleX->setValue(36);
    enter(w.inumScaleX);
    EXPECT_EQ(w.ViewSpan, 3600) << "the default calibration";

    w.cboUnitX->setListIndex(UnitCh);
    w.inumScaleX->setValue(1);
    enter(w.inumScaleX);
    EXPECT_EQ(w.inumScaleX->value(), 32);
    EXPECT_EQ(w.ViewSpan, 32);

    // 32 eV at 0.1 keV a channel is a third of a channel: one channel at least.
    open(qpaths({coarsePath}));
    ASSERT_EQ(UseFileCal, 1);
    w.cboUnitX->setListIndex(UnitEV);
    w.inumScaleX->setValue(32);
    enter(w.inumScaleX);
    EXPECT_EQ(w.ViewSpan, 1);
    EXPECT_EQ(w.imnSpanCh->value(), 1);

    // A span wider than the range shows in the box as the span the windows took.
    w.cboUnitX->setListIndex(UnitCh);
    w.inumScaleX->setValue(6000);
    enter(w.inumScaleX);
    EXPECT_EQ(w.ViewSpan, 4096);
    EXPECT_EQ(w.imnSpanCh->value(), 4096);
}

TEST_F(XScaleWindowTest, OnlyTheUsersScrollLeavesTheAutomaticScaleAndMovesTheWindows)
{
    auto& w = startWith({"a.xbm"});
    w.inumCursorCh->setValue(3000);
    double span = 1000;
    w.SetSpanCh(span); // moves the scroll bar from code
    EXPECT_EQ(w.hsbStartX->value(), 3500);
    EXPECT_EQ(w.ckbVtAuto->value(), 1);
    EXPECT_TRUE(w.mnuAutomatic->isChecked());

    w.intRegionSt = 5;
    w.intRegionEd = 9;
    w.hsbStartX->setValue(1500);
    EXPECT_EQ(w.ViewStart, 500);
    EXPECT_EQ(DrawWins[0].XStart, 500);
    EXPECT_EQ(w.ckbVtAuto->value(), 0);
    EXPECT_EQ(w.ckbNorScale->value(), 1);
    EXPECT_EQ(w.intRegionSt, -1);
    EXPECT_EQ(w.intRegionEd, -1);
}

TEST_F(YScaleWindowTest, TheScrollBarStepsThroughThe36FullScales)
{
    auto& w = startWith({"a.xbm"});
    for (int16_t v = 0; v <= 35; ++v) {
        w.hsbWidthY->setValue(v);
        const int32_t fullScale = GetYScale(static_cast<int16_t>(35 - v));
        EXPECT_EQ(platform::tag(w.itxtScaleY).toStdString(), std::to_string(fullScale)) << v;
        EXPECT_EQ(w.itxtScaleY->text().toStdString(), FormatCountLabel(fullScale)) << v;
        EXPECT_EQ(w.lngYFull[0], fullScale) << v;
        EXPECT_EQ(DrawWins[0].YMax, fullScale) << v;
        EXPECT_EQ(DrawWins[0].YLogMode, 0);
    }
    EXPECT_EQ(w.lngYFull[0], 10);
    EXPECT_EQ(w.ckbVtAuto->value(), 0) << "the user's move left the automatic scale";
    EXPECT_EQ(w.ckbNorScale->value(), 1);

    w.ScaleShorter();
    EXPECT_EQ(w.hsbWidthY->value(), 35) << "already at the bottom";
    w.mnuTaller->trigger();
    EXPECT_EQ(w.hsbWidthY->value(), 34);
    EXPECT_EQ(w.lngYFull[0], 20);
    w.mnuShoter->trigger();
    EXPECT_EQ(w.lngYFull[0], 10);
    w.hsbWidthY->setValue(0);
    w.ScaleTaller();
    EXPECT_EQ(w.hsbWidthY->value(), 0) << "already at the top";
    EXPECT_EQ(w.lngYFull[0], 1000000);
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
        EXPECT_EQ(platform::tag(w.itxtScaleY), QString::fromLatin1(c.tag)) << c.typed;
        EXPECT_EQ(w.itxtScaleY->text(), QString::fromLatin1(c.label)) << c.typed;
        EXPECT_EQ(w.lngYFull[0], c.fullScale) << c.typed;
        EXPECT_EQ(DrawWins[0].YMax, c.fullScale) << c.typed;
    }

    typeFullScale(QStringLiteral("abc"));
    EXPECT_EQ(platform::tag(w.itxtScaleY), "12.5") << "not a number: nothing changes";
    typeFullScale(QStringLiteral("9999m"));
    EXPECT_EQ(w.lngYFull[0], 12) << "too large for a count: nothing changes";

    typeFullScale(QStringLiteral("LoG"));
    EXPECT_EQ(w.ckbLogScale->value(), 1);
    EXPECT_EQ(w.itxtScaleY->text(), "LOG");
    EXPECT_EQ(w.lngYFull[0], 7);
    EXPECT_EQ(DrawWins[0].YLogMode, 1);
    EXPECT_EQ(DrawWins[0].YMax, 7);

    typeFullScale(QStringLiteral("AUTO"));
    EXPECT_EQ(w.ckbVtAuto->value(), 1);
    EXPECT_EQ(w.ckbLogScale->value(), 0);
    EXPECT_EQ(w.lngYFull[0], 6000) << "the peak of 5000 in view";
}

TEST_F(YScaleWindowTest, TheAutomaticScaleFollowsTheViewAndStaysOn)
{
    auto& w = startWith({"a.xbm"});
    EXPECT_EQ(w.ckbVtAuto->value(), 1);
    EXPECT_EQ(w.lngYFull[0], 6000);
    EXPECT_EQ(w.hsbWidthY->value(), 16);
    EXPECT_EQ(w.itxtScaleY->text(), "6K");

    // Away from the peak only the floor of 5 counts is in view.
    w.inumCursorCh->setValue(3000);
    double span = 100;
    w.SetSpanCh(span);
    EXPECT_EQ(w.lngYFull[0], 10);
    EXPECT_EQ(w.hsbWidthY->value(), 35);
    EXPECT_EQ(w.ckbVtAuto->value(), 1);
    EXPECT_TRUE(w.mnuAutomatic->isChecked());
    EXPECT_FALSE(w.mnuNorScale->isChecked());
    EXPECT_FALSE(w.mnuLogarithmic->isChecked());
    EXPECT_EQ(w.ckbNorScale->value(), 0);

    // The view may reach past the spectrum's own channels: they alone count.
    GrpSpect[slot()].Count[2000] = 70000; // stale counts past the end of a shorter spectrum
    GrpSpect[slot()].ChCount = 1500;
    w.inumCursorCh->setValue(1500);
    span = 4096;
    w.SetSpanCh(span);
    EXPECT_EQ(w.lngYFull[0], 6000);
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
        EXPECT_EQ(w.ckbLogScale->value(), s.log) << step;
        EXPECT_EQ(w.ckbVtAuto->value(), s.automatic) << step;
        EXPECT_EQ(w.ckbNorScale->value(), s.manual) << step;
        EXPECT_EQ(w.mnuLogarithmic->isChecked(), s.logMark) << step;
        EXPECT_EQ(w.mnuAutomatic->isChecked(), s.autoMark) << step;
        EXPECT_EQ(w.mnuNorScale->isChecked(), s.manualMark) << step;
        EXPECT_EQ(w.lngYFull[0], s.fullScale) << step;
    };
    expect({0, 1, 0, false, true, false, 6000}, "after reading");
    w.ckbLogScale->click();
    expect({1, 0, 0, true, false, false, 7}, "Log");
    EXPECT_EQ(w.itxtScaleY->text(), "LOG");
    w.ckbNorScale->click();
    expect({0, 0, 1, false, false, true, 6000}, "Manual");
    EXPECT_EQ(w.itxtScaleY->text(), "6K") << "the last linear full scale";
    w.ckbNorScale->click();
    expect({0, 0, 1, false, false, true, 6000}, "Manual cannot be switched off alone");
    w.mnuLogarithmic->trigger();
    expect({1, 0, 0, true, false, false, 7}, "menu Logarithmic");
    w.mnuLogarithmic->trigger();
    expect({0, 0, 1, false, false, true, 6000}, "menu Logarithmic again");
    w.hsbWidthY->setValue(30);
    w.mnuAutomatic->trigger();
    expect({0, 1, 0, false, true, false, 6000}, "menu Automatic");
    w.mnuAutomatic->trigger();
    expect({0, 0, 1, false, false, true, 6000}, "menu Automatic again");
    w.ckbVtAuto->click();
    w.mnuNorScale->trigger();
    expect({0, 0, 1, false, false, true, 6000}, "menu Normal");
    w.ckbVtAuto->click();
    w.ckbVtAuto->click();
    expect({0, 0, 1, false, false, true, 6000}, "Auto switched off by the user");
}

TEST_F(YScaleWindowTest, TheExpandedViewsOverviewScalesToTheWholeSpectrum)
{
    auto& w = startWith({"a.xbm"});
    w.imnSpanCh->setValue(1000);
    w.inumCursorCh->setValue(3000);
    w.ckbExpand->setValue(1); // window 1 shows 2500..3499 without the peak
    ASSERT_EQ(w.ckbVtAuto->value(), 1);
    w.VtAutoScale(0, slot());
    EXPECT_EQ(w.lngYFull[0], 6000) << "the overview sees the peak at 1000";
    w.VtAutoScale(1, slot());
    EXPECT_EQ(w.lngYFull[1], 10);

    w.hsbWidthY->setValue(21); // both windows in the expanded view
    EXPECT_EQ(w.lngYFull[0], 1000);
    EXPECT_EQ(w.lngYFull[1], 1000);
}

TEST_F(UnitWindowTest, ChangingTheUnitConvertsTheSpanAndRedrawsTheXScale)
{
    auto& w = startWith({"a.xbm"});
    w.imnSpanCh->setValue(1000);
    const QImage channels = w.picSubScale->image().copy();
    w.cboUnitX->setListIndex(UnitKeV);
    EXPECT_EQ(w.XUnit, UnitKeV);
    EXPECT_DOUBLE_EQ(w.inumScaleX->value(), ChWidthToUnit(UnitKeV, 1000, GrpInfo[slot()]));
    EXPECT_NE(w.picSubScale->image(), channels) << "labels in keV";
    w.cboUnitX->setListIndex(UnitTwoTheta);
    EXPECT_EQ(w.inumScaleX->value(), ChWidthToUnit(UnitTwoTheta, 1000, GrpInfo[slot()]));
    EXPECT_EQ(w.XUnit, UnitTwoTheta);

    // The Y scale strips are redrawn by every Y control.
    const QImage before = w.picScaleY[0]->image().copy();
    w.hsbWidthY->setValue(7);
    EXPECT_NE(w.picScaleY[0]->image(), before);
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
    EXPECT_TRUE(w.optEGC[0]->value());
    EXPECT_EQ(w.optEGC[0]->palette().color(QPalette::Window), QColor(255, 0, 0));

    open(qpaths({writeSpectrum("a.xbm")}));
    EXPECT_EQ(UseFileCal, 1) << "a file read selects its own calibration";
    EXPECT_TRUE(w.optEGC[1]->value());
    EXPECT_EQ(w.optEGC[1]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_NE(w.optEGC[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w.lblEGC[1]->text(), "0.000000Ch^2+0.030000Ch+0.100000");
    EXPECT_EQ(w.txt2Theta[1]->text(), "5.00000");

    w.cboUnitX->setListIndex(UnitKeV);
    const QImage own = w.picSubScale->image().copy();
    w.optEGC[0]->setValue(true);
    EXPECT_EQ(UseFileCal, 0);
    EXPECT_EQ(w.optEGC[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_NE(w.picSubScale->image(), own) << "the X scale in the default calibration";
    w.imnSpanCh->setValue(1000);
    w.cmdNarrower_Click();
    EXPECT_DOUBLE_EQ(w.inumScaleX->value(), ChWidthToUnit(UnitKeV, 2000, DefCal));
    w.optEGC[1]->setValue(true);
    EXPECT_EQ(UseFileCal, 1);
    w.cmdWider_Click();
    EXPECT_DOUBLE_EQ(w.inumScaleX->value(), ChWidthToUnit(UnitKeV, 1000, GrpInfo[slot()]));
}

TEST_F(UnitWindowTest, ADoubleClickHidesAndShowsACalibrationLine)
{
    auto& w = startWith({"a.xbm"});
    w.optEGC_DblClick(1);
    EXPECT_FALSE(w.lblEGC[1]->isVisibleTo(&w));
    EXPECT_FALSE(w.txt2Theta[1]->isVisibleTo(&w));
    EXPECT_TRUE(w.optEGC[1]->isVisibleTo(&w));
    EXPECT_TRUE(w.optEGC[1]->value());
    w.Label3_Click();
    EXPECT_TRUE(w.lblEGC[1]->isVisibleTo(&w));
    EXPECT_TRUE(w.txt2Theta[1]->isVisibleTo(&w));
    w.optEGC_DblClick(0);
    EXPECT_FALSE(w.lblEGC[0]->isVisibleTo(&w));
    EXPECT_TRUE(w.lblEGC[1]->isVisibleTo(&w));
}

TEST_F(UnitWindowTest, TheUsersNumbersInTheDefault2ThetaBoxWriteTheDefaultCalibration)
{
    MeasureCondition defCal;
    defCal.TwoTheta = 5.1234567;
    writeSettingsFiles(defCal, files::SysParaDefaults(), 1);
    auto& w = start();
    EXPECT_EQ(w.txt2Theta[0]->text(), "5.123457");
    EXPECT_EQ(DefCal.TwoTheta, 5.1234567) << "text set at start writes nothing";
    w.txt2Theta[0]->setText(QStringLiteral("7"));
    EXPECT_EQ(DefCal.TwoTheta, 5.1234567) << "nor does any text set by code";

    w.txt2Theta[0]->clear();
    type(w.txt2Theta[0], QStringLiteral("6"));
    EXPECT_EQ(DefCal.TwoTheta, 6);
    EXPECT_EQ(w.txt2Theta[0]->text(), "6") << "rewritten only at Enter";
    type(w.txt2Theta[0], QStringLiteral(".25"));
    EXPECT_EQ(DefCal.TwoTheta, 6.25);
    type(w.txt2Theta[0], QStringLiteral("a"));
    EXPECT_EQ(DefCal.TwoTheta, 6.25) << "letters change nothing";
    EXPECT_EQ(w.txt2Theta[0]->text(), "6.25a");
    enter(w.txt2Theta[0]);
    EXPECT_EQ(w.txt2Theta[0]->text(), "6.25a");

    w.txt2Theta[0]->clear();
    type(w.txt2Theta[0], QStringLiteral("1e1"));
    EXPECT_EQ(DefCal.TwoTheta, 10);
    enter(w.txt2Theta[0]);
    EXPECT_EQ(w.txt2Theta[0]->text(), "10.00000");
    EXPECT_EQ(DefCal.TwoTheta, 10);

    w.txt2Theta[0]->clear();
    type(w.txt2Theta[0], QStringLiteral("2.1234567"));
    enter(w.txt2Theta[0]);
    EXPECT_EQ(w.txt2Theta[0]->text(), "2.12346");
    EXPECT_EQ(DefCal.TwoTheta, 2.1234567) << "the rewrite does not round the value";

    type(w.txt2Theta[1], QStringLiteral("9"));
    enter(w.txt2Theta[1]);
    EXPECT_EQ(DefCal.TwoTheta, 2.1234567) << "box 1 never changes a calibration";
}

} // namespace
