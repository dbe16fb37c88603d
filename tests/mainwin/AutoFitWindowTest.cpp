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
#include "platform/Toolbar.h"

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
    w.commands().cmdAutoFit->click();
    EXPECT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "Smooth", "peaks.xbm"}));
    EXPECT_EQ(PeaksFound(1), PeakCount);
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
