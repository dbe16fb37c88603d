#include "peaks/frmSetting.h"

#include "files/FilePara.h"
#include "platform/Buttons.h"
#include "platform/ComboBox.h"
#include "platform/NumberBox.h"
#include "platform/UserInput.h"
#include "store/NumberFormat.h"
#include "store/Store.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

using peaks::frmSetting;

// Stored settings that differ from every default and from what the tests type.
class frmSettingWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        store::InstallNumberFormatter();
        files::SysPara = files::SysParaRec{};
        files::SysPara.FitSetting = Stored();
        store::EACPS = 0.25;
        store::ISPPK = 18.5;
        store::Lambda = 0.4;
        store::JudgeRange = 0.05;
    }

    static files::FitSettingRec Stored()
    {
        files::FitSettingRec fit;
        fit.FitFuncType = 2;
        fit.SmoothPoints = 3;
        fit.PeakThreshold = 7;
        fit.BackInterval = 30;
        fit.BackTimes = 4;
        return fit;
    }

    static void Enter(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        testinput::key(box, Qt::Key_Return, QStringLiteral("\r"));
    }

    static QStringList BoxTexts(const frmSetting& d)
    {
        return {d.txtThres->text(),  d.txtBackInterval->text(), d.txtBackTimes->text(),
                d.txtEACPS->text(),  d.txtISPPK->text(),        d.txtLambda->text(),
                d.txtJudgeRange->text()};
    }

    ScriptedDialogs dialogs;
};

TEST_F(frmSettingWindowTest, ShowsTheSettingsAndTakesEveryOneOnOK)
{
    frmSetting d;
    testinput::showActive(d);
    EXPECT_EQ(d.windowTitle(), "Settings");
    EXPECT_EQ(d.fraPeakFitting->title(), "Peak Fitting");
    EXPECT_EQ(d.fraLatticeFitting->title(), "Lattice Fitting");
    EXPECT_EQ(d.cboSmooth->listIndex(), 3);
    EXPECT_EQ(d.cboSmooth->list(3), "11 Point");
    EXPECT_EQ(d.cboFuncType->listIndex(), 1);
    EXPECT_EQ(d.cboFuncType->list(2), "Mix");
    EXPECT_EQ(d.sldrThres->value(), 7);
    EXPECT_EQ(BoxTexts(d), QStringList({"7", "30", "4", "0.25", "18.50", "0.400000", "0.0500"}));

    d.cboSmooth->setListIndex(1);
    d.cboFuncType->setListIndex(2);
    d.sldrThres->setValue(12);
    EXPECT_EQ(d.txtThres->text(), "12"); // the box follows the slider
    d.txtBackInterval->setText(QStringLiteral("12.5"));
    d.txtBackTimes->setText(QStringLiteral(" 13.5 "));
    d.txtEACPS->setText(QStringLiteral("0.3"));
    d.txtISPPK->setText(QStringLiteral("15"));
    d.txtLambda->setText(QStringLiteral("0.5"));
    d.txtJudgeRange->setText(QStringLiteral("2E-2"));
    testinput::click(d.cmdOK);

    EXPECT_FALSE(d.isVisible());
    const files::FitSettingRec& fit = files::SysPara.FitSetting;
    EXPECT_EQ(fit.SmoothPoints, 1);
    EXPECT_EQ(fit.FitFuncType, 3);
    EXPECT_EQ(fit.PeakThreshold, 12);
    EXPECT_EQ(fit.BackInterval, 12); // halves go to the even neighbour
    EXPECT_EQ(fit.BackTimes, 14);
    EXPECT_EQ(store::EACPS, 0.3);
    EXPECT_EQ(store::ISPPK, 15);
    EXPECT_EQ(store::Lambda, 0.5);
    EXPECT_EQ(store::JudgeRange, 0.02);
}

TEST_F(frmSettingWindowTest, TheEngineDecidesWhichControlsShowAndWhatOKTakes)
{
    for (const int16_t mode : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(mode);
        store::ExpressFitMode = mode;
        frmSetting d;
        testinput::showActive(d);
        const bool multiPeak = mode == 0;
        for (QWidget* w : std::initializer_list<QWidget*>{d.lblEACPS, d.txtEACPS, d.lblISPPK, d.txtISPPK})
            EXPECT_EQ(w->isVisible(), multiPeak);
        for (QWidget* w : std::initializer_list<QWidget*>{d.lblThres, d.txtThres, d.sldrThres, d.lblFuncType,
                                                          d.cboFuncType})
            EXPECT_EQ(w->isVisible(), !multiPeak);
        EXPECT_EQ(d.txtEACPS->text(), multiPeak ? "0.25" : ""); // the express engine does not fill them

        d.txtEACPS->setText(QStringLiteral("0.9"));
        d.txtISPPK->setText(QStringLiteral("9"));
        testinput::click(d.cmdOK);
        EXPECT_EQ(store::EACPS, multiPeak ? 0.9 : 0.25);
        EXPECT_EQ(store::ISPPK, multiPeak ? 9 : 18.5);
        store::EACPS = 0.25;
        store::ISPPK = 18.5;
    }
}

// Texts that are no number, or beyond the 16-bit range, keep the settings they stand for.
TEST_F(frmSettingWindowTest, BadTextsKeepTheOldValues)
{
    const struct {
        const char* backInterval;
        const char* backTimes;
        const char* eacps;
        const char* isppk;
        const char* lambda;
        const char* judgeRange;
    } cases[] = {
        {"abc", "", "abc", "15", "x", ""},
        {"40000", "-32769", "0.3", "1,5", "0.5.1", "1e999"},
        {"1e5", "12 3", "", "", "--1", "0x10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backInterval);
        frmSetting d;
        testinput::showActive(d);
        d.txtBackInterval->setText(QString::fromLatin1(c.backInterval));
        d.txtBackTimes->setText(QString::fromLatin1(c.backTimes));
        d.txtEACPS->setText(QString::fromLatin1(c.eacps));
        d.txtISPPK->setText(QString::fromLatin1(c.isppk));
        d.txtLambda->setText(QString::fromLatin1(c.lambda));
        d.txtJudgeRange->setText(QString::fromLatin1(c.judgeRange));
        testinput::click(d.cmdOK);
        EXPECT_EQ(files::SysPara.FitSetting, Stored());
        EXPECT_EQ(store::EACPS, 0.25); // one of the pair is no number: neither is taken
        EXPECT_EQ(store::ISPPK, 18.5);
        EXPECT_EQ(store::Lambda, 0.4);
        EXPECT_EQ(store::JudgeRange, 0.05);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(frmSettingWindowTest, EnterInTheThresholdBoxLimitsItToTheSlider)
{
    store::ExpressFitMode = 1;
    frmSetting d;
    testinput::showActive(d);
    const struct {
        const char* typed;
        int shown;
    } cases[] = {{"35", 20}, {"a", 10}, {"", 10}, {"99999", 20}, {"1e300", 20}, {"0", 1},
                 {"-99999", 1}, {"6.5", 6}, {"7.5", 8}, {" 4 ", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter(d.txtThres, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.txtThres->text(), QString::number(c.shown));
        EXPECT_EQ(d.sldrThres->value(), c.shown);
        EXPECT_TRUE(d.isVisible()); // Enter is the box's own: no button of the dialog acts
        EXPECT_EQ(store::EACPS, 0.25);
    }
    d.txtThres->setText(QStringLiteral("3")); // without Enter the slider stays
    testinput::click(d.cmdOK);
    EXPECT_EQ(files::SysPara.FitSetting.PeakThreshold, 4);
}

TEST_F(frmSettingWindowTest, SetDefaultAppliesAtOnceAndCancelKeepsIt)
{
    frmSetting d;
    testinput::showActive(d);
    d.txtBackInterval->setText(QStringLiteral("99"));
    testinput::click(d.cmdDefault);
    EXPECT_EQ(BoxTexts(d), QStringList({"7", "99", "4", "0.20", "20.00", "0.495760", "0.0300"}));
    EXPECT_EQ(store::EACPS, 0.2);
    testinput::click(d.cmdCansel);

    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(store::EACPS, 0.2);
    EXPECT_EQ(store::ISPPK, 20.0);
    EXPECT_EQ(store::Lambda, 0.49576);
    EXPECT_EQ(store::JudgeRange, 0.03);
    EXPECT_EQ(files::SysPara.FitSetting, Stored()); // Set Default leaves the five fit settings
}

// A list that cannot show a stored value has no selection, and OK then keeps that value.
TEST_F(frmSettingWindowTest, StoredValuesTheListsCannotShowAreKept)
{
    const struct {
        int16_t smooth, funcType, threshold;
        int16_t thresholdTaken;
    } cases[] = {{-1, 0, 7, 7}, {7, 4, 50, 20}, {-5, -2, -3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smooth);
        files::SysPara.FitSetting.SmoothPoints = c.smooth;
        files::SysPara.FitSetting.FitFuncType = c.funcType;
        files::SysPara.FitSetting.PeakThreshold = c.threshold;
        frmSetting d;
        testinput::showActive(d);
        EXPECT_EQ(d.cboSmooth->listIndex(), -1);
        EXPECT_EQ(d.cboFuncType->listIndex(), -1);
        testinput::click(d.cmdOK);
        EXPECT_EQ(files::SysPara.FitSetting.SmoothPoints, c.smooth);
        EXPECT_EQ(files::SysPara.FitSetting.FitFuncType, c.funcType);
        EXPECT_EQ(files::SysPara.FitSetting.PeakThreshold, c.thresholdTaken);
    }
}

// Filled once per show and on a return from another window of the program, not on a switch of programs.
TEST_F(frmSettingWindowTest, RefillsOnReturnFromAnotherWindowOfTheProgramOnly)
{
    frmSetting d;
    QWidget other;
    testinput::showActive(d);
    d.txtLambda->setText(QStringLiteral("9"));
    QApplication::setActiveWindow(nullptr); // another application
    testinput::showActive(d);
    EXPECT_EQ(d.txtLambda->text(), "9");

    testinput::showActive(other);
    EXPECT_EQ(d.txtLambda->text(), "9");
    testinput::showActive(d);
    EXPECT_EQ(d.txtLambda->text(), "0.400000");

    d.txtLambda->setText(QStringLiteral("9"));
    d.hide();
    testinput::showActive(d);
    EXPECT_EQ(d.txtLambda->text(), "0.400000");
}

TEST_F(frmSettingWindowTest, TheSettingsCommandShowsTheDialogModally)
{
    dialogs.onDialog([](QDialog& shown) {
        auto& d = dynamic_cast<frmSetting&>(shown);
        d.txtBackTimes->setText(QStringLiteral("6"));
        testinput::click(d.cmdOK);
    });
    frmSetting::ShowSettings();
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].caption, "Settings");
    EXPECT_EQ(files::SysPara.FitSetting.BackTimes, 6);
}

} // namespace
