#include "calib/frmCalibCurv.h"

#include "platform/Buttons.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingTarget.h"
#include "platform/UserInput.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <vector>

namespace {

using calib::frmCalibCurv;

bool HasColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                return true;
    return false;
}

class frmCalibCurvWindowTest : public testing::Test {
protected:
    ScriptedDialogs dialogs;
    const std::vector<double> ch{400, 1000, 1600, 0};
    const std::vector<double> ene{20, 50, 80, 0};
    const std::vector<double> coef{0, 0.05, 0, 0};
    const std::vector<QString> memo{"", "Energy(keV) = (0.e+000) + (5.e-002)*Ch", ""};
};

TEST_F(frmCalibCurvWindowTest, ShowsTheCurveModallyAndPrintsIt)
{
    QString caption, memoText;
    bool red = false, magenta = false, ended = false;
    dialogs.onDialog([&](QDialog& shown) {
        auto& window = static_cast<frmCalibCurv&>(shown);
        caption = window.windowTitle();
        memoText = window.txtMemo->toPlainText();
        const QImage picture = window.picCalib->image();
        red = HasColour(picture, 0xFF0000);
        magenta = HasColour(picture, 0xFF00FF);
        testinput::click(window.cmdPrint);
        testinput::click(window.cmdOK);
        ended = !window.isVisible();
    });
    frmCalibCurv::DrawGraph(3, ch, ene, 2048, 102.4, coef, memo);
    EXPECT_EQ(caption, "Calibration Curve");
    EXPECT_EQ(memoText, "\nEnergy(keV) = (0.e+000) + (5.e-002)*Ch\n\n");
    EXPECT_TRUE(red);
    EXPECT_TRUE(magenta);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dialogs.boxes().empty());
    // Without a printer set up the page goes to a PDF file in the program folder.
    const QDir folder(QString::fromStdString(platform::programFolder()));
    const QStringList pdfs = folder.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_GT(QFileInfo(folder.filePath(pdfs[0])).size(), 1000);
}

TEST_F(frmCalibCurvWindowTest, PrinterNotReady)
{
    frmCalibCurv window;
    window.SetGraph(3, ch, ene, 2048, 102.4, coef, memo);
    platform::RecordingTarget printer({7016, 4961}, platform::TargetKind::Printer, platform::DefaultUnits::Twips, 600);
    printer.setOrientation(0);
    window.PrintOn(printer);
    ASSERT_EQ(dialogs.boxes().size(), 1U);
    EXPECT_EQ(dialogs.boxes()[0].text, "Printer not ready");
    EXPECT_EQ(dialogs.boxes()[0].buttons, platform::MsgButtons::OkOnly);
}

} // namespace
