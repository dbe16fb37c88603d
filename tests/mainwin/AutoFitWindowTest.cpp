// The automatic fits through the running main window: a spectrum of ten peaks opened from its file, the
// button and the toolbar keys pressed, the derived graphs, peaks and buttons looked at afterwards.
#include "MainWindowFixture.h"
#include "calib/frmAtom.h"

#include "lattice/PeakCal.h"
#include "lattice/frmPeakCal.h"
#include "mainwin/Commands.h"
#include "peaks/frmManualFit.h"
#include "peaks/frmPeakReport.h"
#include "platform/Buttons.h"
#include "platform/NumericWork.h"
#include "platform/Toolbar.h"
#include "support/BeamtimeSpectra.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>

#include <cmath>

namespace {

using namespace store;
using testwin::boxTexts;

constexpr int PeakCount = 10;

double PeakCentre(int k) { return 400 + 780.0 * k; }

// An 8192-channel spectrum of ten Gauss peaks (half width 6) on a falling background, in the own format.
std::string WritePeaks(const std::string& fileName)
{
    return testwin::writeShapedSpectrum(fileName, [](int ch) {
        double mean = 40 + 300 * std::exp(-ch / 2500.0);
        for (int k = 0; k < PeakCount; ++k) {
            const double u = (ch - PeakCentre(k)) / 6.0;
            mean += (500 + 250.0 * k) * std::exp(-std::log(2.0) * u * u);
        }
        return mean;
    });
}

class AutoFitWindowTest : public testwin::MainWindowTest {
protected:
    mainwin::frmKorvane& startWithPeaks()
    {
        const std::string path = WritePeaks("peaks.xbm");
        auto& w = start();
        files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
        SetDefaultPara();
        open(testwin::qpaths({path}));
        return w;
    }

    static QStringList Names()
    {
        QStringList names;
        for (int16_t i = 0; i < GrpCount; ++i)
            names << QString::fromStdString(GrpList[i].Name);
        return names;
    }

    // How many of the ten peaks the graph at entry has found within two channels.
    static int PeaksFound(int16_t entry)
    {
        const PkBlock& table = PkTable[GrpList[entry].DataNo];
        int found = 0;
        for (int k = 0; k < PeakCount; ++k)
            for (int16_t i = 0; i < table.PkCount; ++i)
                if (std::abs(table.PkRec[i].PosCh - PeakCentre(k)) < 2)
                    ++found;
        return found;
    }
};

TEST_F(AutoFitWindowTest, TheButtonTurnsAnOpenedSpectrumIntoFittedPeaks)
{
    auto& w = startWithPeaks();
    const std::chrono::nanoseconds numericBefore = platform::NumericWork::Total();
    w.commands().cmdAutoFit->click();
    EXPECT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "Smooth", "peaks.xbm"}));
    EXPECT_EQ(PeaksFound(1), PeakCount);
    EXPECT_GT(platform::NumericWork::Total(), numericBefore); // the fit ran as numeric work, the vector state clear
    EXPECT_EQ(w.GraphNo(), 1);
    EXPECT_EQ(GrpInfo[GrpList[0].DataNo].ProcFlags, ProcSmooth | ProcBackRemv | ProcFit);
    EXPECT_TRUE(w.menuBar()->isEnabled()); // the commands are back after the fit
    EXPECT_TRUE(w.commands().toolbar(QStringLiteral("tlbrOperation"))->isEnabled());
    EXPECT_TRUE(w.commands().cmdAutoFit->isEnabled());
}

TEST_F(AutoFitWindowTest, TheToolbarKeysFitAndRenewTheDerivedGraphs)
{
    auto& w = startWithPeaks();
    platform::Toolbar* operation = w.commands().toolbar(QStringLiteral("tlbrOperation"));
    operation->button(QStringLiteral("AutoFit"))->trigger();
    EXPECT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "Smooth", "peaks.xbm"}));
    EXPECT_EQ(PeaksFound(3), PeakCount); // the area fit fits the smoothed graph
    EXPECT_FALSE(operation->buttonEnabled(QStringLiteral("AutoFit")));
    EXPECT_TRUE(operation->buttonEnabled(QStringLiteral("ManFit")));

    const int16_t fitSlot = GrpList[0].DataNo;
    w.tlbrOperation_ButtonClick(QStringLiteral("AllFit")); // as the toolbar's handler receives it
    EXPECT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "Smooth", "peaks.xbm"}));
    EXPECT_EQ(GrpList[0].DataNo, fitSlot);
}

// The multi-peak fit leaves its peaks without a fit window (channel 0 alone). "Fit" over the whole spectrum
// afterwards keeps every one of them as it was and says why none was refitted.
TEST_F(AutoFitWindowTest, FitAfterTheAutomaticFitKeepsEveryPeakAndSaysSo)
{
    const std::string path = testwin::folder("data") + "/gold.xbm";
    ASSERT_TRUE(beamtime::Write(path, beamtime::PressureSpectrum(10.0, 8192, 5)));
    auto& w = start();
    files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
    SetDefaultPara();
    open(testwin::qpaths({path}));
    w.commands().cmdAutoFit->click();
    const int16_t slot = GrpList[w.GraphNo()].DataNo;
    const PkBlock fitted = PkTable[slot];
    ASSERT_GT(fitted.PkCount, 10);
    const qsizetype shown = boxTexts(dialogs).size();

    w.commands().toolbar(QStringLiteral("tlbrRoiPeak"))->button(QStringLiteral("Fit"))->trigger();
    EXPECT_EQ(boxTexts(dialogs).mid(shown),
              QStringList{QString::number(fitted.PkCount) + QStringLiteral(" peaks not refitted: no fit range")});
    ASSERT_EQ(PkTable[slot].PkCount, fitted.PkCount);
    for (int16_t i = 0; i < fitted.PkCount; ++i) {
        const PkRec& kept = PkTable[slot].PkRec[i];
        const PkRec& was = fitted.PkRec[i];
        EXPECT_EQ(kept.PosCh, was.PosCh) << i;
        EXPECT_EQ(kept.Height, was.Height) << i;
        EXPECT_EQ(kept.HalfWidth, was.HalfWidth) << i;
        EXPECT_EQ(kept.FitEngine, was.FitEngine) << i;
    }
}

// "AllFit" needs room for "BackGraund", "BackRemv" and the fitter's "Fit"; with eight graphs listed it
// refuses with the list's message before it inserts anything.
TEST_F(AutoFitWindowTest, AllFitWithoutRoomForItsThreeGraphsChangesNothing)
{
    QStringList paths{QString::fromStdString(WritePeaks("peaks.xbm"))};
    for (int i = 1; i < 8; ++i)
        paths << QString::fromStdString(testwin::writeSpectrum("more" + std::to_string(i) + ".xbm"));
    auto& w = start();
    files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
    SetDefaultPara();
    open(paths);
    ASSERT_EQ(GrpCount, 8);
    const QStringList names = Names();
    const auto used = DataSlotUsed;
    const size_t before = dialogs.boxes().size();

    testwin::pressKey(w, "tlbrOperation", "AllFit");
    EXPECT_EQ(boxTexts(dialogs).mid(static_cast<qsizetype>(before)), QStringList{mainwin::MsgListOver});
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(GrpCount, 8);
    EXPECT_EQ(DataSlotUsed, used);
    EXPECT_EQ(PkTable[GrpList[0].DataNo].PkCount, 0);
}

// An area fit of the "BackRemv" graph itself subtracts the background from the graph it was taken from,
// so five presses leave "BackRemv" as one press does.
TEST_F(AutoFitWindowTest, RepeatedAreaFitsOfBackRemvLeaveItAsOneDoes)
{
    auto& w = startWithPeaks();
    const int16_t source = GrpList[0].DataNo;
    testwin::pressKey(w, "tlbrCalc", "BackGround");
    ASSERT_EQ(Names(), (QStringList{"BackRemv", "BackGraund", "peaks.xbm"}));
    ASSERT_EQ(w.GraphNo(), 0);
    const int16_t remv = GrpList[0].DataNo;
    const int16_t back = GrpList[1].DataNo;
    const GrpSpectRec background = GrpSpect[back];

    testwin::pressKey(w, "tlbrOperation", "AllFit");
    ASSERT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "peaks.xbm"}));
    const GrpSpectRec once = GrpSpect[remv];
    for (int ch = 0; ch < 4096; ++ch) {
        ASSERT_EQ(GrpSpect[back].Count[ch], background.Count[ch]) << "the background of the spectrum stays";
        ASSERT_EQ(once.Count[ch], background.Count[ch] > 0 ? GrpSpect[source].Count[ch] - background.Count[ch] : 0);
    }
    for (int press = 2; press <= 5; ++press) {
        w.Change_cboGrphSel(w.intWinNo(), 1); // "BackRemv" again
        testwin::pressKey(w, "tlbrOperation", "AllFit");
    }
    EXPECT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "peaks.xbm"}));
    EXPECT_TRUE(GrpSpect[remv].Count == once.Count);
    EXPECT_EQ(GrpSpect[remv].Count[100], once.Count[100]);
    EXPECT_GE(PeaksFound(1), PeakCount) << "the peaks are fitted in BackRemv";
}

TEST_F(AutoFitWindowTest, AtomShowsThePeriodicTableModallyOverTheActiveGraphInMarkerMode)
{
    auto& w = startWithPeaks();
    calib::frmAtom& atom = calib::frmAtom::Default();
    atom.Hide(); // it lives for the whole run; another test may have left it shown
    atom.DispMode(1);
    bool shownModal = false;
    dialogs.onDialog([&](QDialog& shown) {
        shownModal = &shown == &atom && atom.isVisible() && atom.DispMode() == 0;
        atom.close(); // its close button ends the display
    });
    w.tlbrEnergy_ButtonClick(QStringLiteral("Atom"));
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(atom.IsShown());
    EXPECT_EQ(atom.WinNo(), w.ActiveWindow());
    EXPECT_EQ(atom.GrpNo(), w.selectors().intDataNo());

    atom.DispMode(1);
    atom.ShowModeless(); // as the calibration dialog shows it: the button brings it to the front instead
    w.tlbrEnergy_ButtonClick(QStringLiteral("Atom"));
    EXPECT_TRUE(atom.IsShown());
    EXPECT_FALSE(atom.isModal());
    EXPECT_EQ(atom.DispMode(), 1) << "the dialog's picking goes on";
    atom.hide();
}

TEST_F(AutoFitWindowTest, ReportManualFitAndLatticeKeysOpenTheirWindows)
{
    auto& w = startWithPeaks();
    w.tlbrRoiPeak_ButtonClick(QStringLiteral("Report"));
    ASSERT_TRUE(peaks::frmPeakReport::IsLoaded());
    EXPECT_TRUE(peaks::frmPeakReport::Default().isVisible());
    peaks::frmPeakReport::Unload();

    w.tlbrOperation_ButtonClick(QStringLiteral("ManFit"));
    EXPECT_TRUE(peaks::frmManualFit::Default().isVisible());
    EXPECT_EQ(peaks::frmManualFit::Default().GrpNo(), w.GraphNo());

    w.tlbrOperation_ButtonClick(QStringLiteral("hkl"));
    EXPECT_EQ(lattice::PeakCalOpen, 1);
    ASSERT_NE(lattice::frmPeakCal::Instance(), nullptr);
    lattice::frmPeakCal::Instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lattice::PeakCalOpen, 0);
}

// Not a check: shows the fitted window for a screenshot (run with --gtest_also_run_disabled_tests).
TEST_F(AutoFitWindowTest, DISABLED_ShowTheFittedWindow)
{
    auto& w = startWithPeaks();
    w.show();
    w.commands().cmdAutoFit->click();
    w.Change_cboGrphSel(0, 4); // the loaded graph in the upper window, with the derived graphs shown
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 8000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace
