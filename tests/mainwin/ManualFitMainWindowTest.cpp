// The manual-fit window on the real main window: the region taken from the main window's range markers,
// the start values from its cursor, and a fit of two overlapping peaks that leaves a "Fit" graph in the
// list. With KORVANE_SHOW_STAGE=before or after and KORVANE_SHOW_SECONDS set, the windows stay on screen
// at that stage for a look.
#include "MainWindowFixture.h"

#include "peaks/frmManualFit.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/UserInput.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace {

using namespace store;
using namespace testwin;

// 100 + 0.2 ch over 1024 channels with peaks at channels 420.0 (800 high, FWHM 7) and 435.5 (400, FWHM 9).
std::string writeTwoPeaks()
{
    auto spect = std::make_unique<GrpSpectRec>();
    spect->ChCount = 1024;
    const auto gauss = [](double ch, double c, double h, double f) {
        return h * std::exp(-4 * std::log(2.0) * (ch - c) * (ch - c) / (f * f));
    };
    for (int ch = 0; ch < 1024; ++ch)
        spect->Count[ch] = int32_t(std::floor(100 + 0.2 * ch + gauss(ch, 420.0, 800, 7) + gauss(ch, 435.5, 400, 9) + 0.5));
    MeasHeader header{};
    header.MsuName.assign("twopeaks.xbm");
    const std::string path = folder("data") + "/twopeaks.xbm";
    EXPECT_EQ(files::XbmFileSave(path, *spect, header), files::FileDone);
    return path;
}

// Shows channels 364..491 around the peaks for a while.
void holdForALook(mainwin::frmKorvane& window, const char* stage)
{
    const int seconds = qEnvironmentVariableIntValue("KORVANE_SHOW_SECONDS");
    if (seconds <= 0 || qEnvironmentVariable("KORVANE_SHOW_STAGE") != QLatin1String(stage))
        return;
    window.CsrX_Change(428);
    window.SetXSpan(128, true);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

class ManualFitMainWindowTest : public MainWindowTest {
protected:
    void TearDown() override { peaks::frmManualFit::Unload(); }
};

TEST_F(ManualFitMainWindowTest, MarkersAndCursorFeedAFitOfTwoOverlappingPeaks)
{
    start();
    open(qpaths({writeTwoPeaks()}));
    window->show();
    peaks::frmManualFit& fit = peaks::frmManualFit::Default(); // loaded hidden, as at start-up
    const int16_t slot = GrpList[0].DataNo;
    window->SetAreaCsr(0, slot, 0, 400);
    window->SetAreaCsr(0, slot, 1, 460);

    fit.hide();
    fit.GrpNo(window->GraphNo());
    testinput::showActive(fit);
    EXPECT_EQ(fit.txtStartCh->text(), "401");
    EXPECT_EQ(fit.txtEndCh->text(), "461");
    fit.txtPeakNum->setText("2");
    for (const auto& [row, ch] : {std::pair{0, 420}, std::pair{1, 436}}) {
        window->CsrX_Change(static_cast<int16_t>(ch));
        testinput::click(fit.cmdGetValue[static_cast<int16_t>(row)]);
        EXPECT_EQ(fit.txtCenterCh[static_cast<int16_t>(row)]->text(), QString::number(ch + 1));
    }
    holdForALook(*window, "before");

    testinput::click(fit.cmdExecute);
    EXPECT_FALSE(fit.isVisible());
    EXPECT_TRUE(dialogs.boxes().empty());
    ASSERT_EQ(GrpCount, 2);
    EXPECT_EQ(GrpList[0].Name, "Fit");
    EXPECT_EQ(GrpList[1].DataNo, slot);
    const PkBlock& t = PkTable[slot];
    ASSERT_EQ(t.PkCount, 2);
    EXPECT_NEAR(t.PkRec[0].PosCh, 420.0, 0.01);
    EXPECT_NEAR(t.PkRec[1].PosCh, 435.5, 0.01);
    EXPECT_NEAR(t.PkRec[0].HalfWidth, 3.5, 0.01);
    EXPECT_NEAR(t.PkRec[1].HalfWidth, 4.5, 0.01);
    holdForALook(*window, "after");
}

} // namespace
