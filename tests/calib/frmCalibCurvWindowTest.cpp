#include "calib/frmCalibCurv.h"

#include "platform/Buttons.h"
#include "platform/PrinterTarget.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingTarget.h"
#include "platform/UserInput.h"
#include "support/FakeMainForm.h"
#include "support/PdfPrintFaults.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <utility>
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

    // A folder "data" in the program folder, made here, where the PDF prints go.
    static QString DataFolder()
    {
        const QString data = QString::fromStdString(platform::programFolder()) + "/data";
        EXPECT_TRUE(QDir().mkpath(data));
        return data;
    }
};

TEST_F(frmCalibCurvWindowTest, ShowsTheCurveModally)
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
}

// Without a printer set up, Print asks for the PDF file: a cancel writes nothing, a chosen file receives the
// page, a file that cannot be written (its folder is a file, which fails for every user) is named. Nothing
// ever goes into the program folder unasked.
TEST_F(frmCalibCurvWindowTest, PrintAsksForThePdfFileWithoutAPrinter)
{
    if (platform::PrinterTarget::PrinterSetUp())
        GTEST_SKIP() << "a printer is set up";
    testing::NiceMock<FakeMainForm> form;
    const QString data = DataFolder();
    ON_CALL(form, LoadFileName()).WillByDefault(testing::Return(std::vector<std::string>{(data + "/foil.xbm").toStdString()}));
    const QDir programFolder(QString::fromStdString(platform::programFolder()));
    const QStringList filesBefore = programFolder.entryList(QDir::Files);
    QFile blocker(data + "/plain");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString pdf = data + "/curve.pdf";
    const QString unwritable = data + "/plain/curve.pdf";

    dialogs.cancelFileDialog().chooseFiles({pdf}).chooseFiles({unwritable});
    dialogs.onDialog([](QDialog& shown) {
        auto& window = static_cast<frmCalibCurv&>(shown);
        for (int press = 0; press < 3; ++press)
            testinput::click(window.cmdPrint);
        testinput::click(window.cmdOK);
    });
    frmCalibCurv::DrawGraph(3, ch, ene, 2048, 102.4, coef, memo);

    ASSERT_EQ(dialogs.fileDialogs().size(), 3u);
    EXPECT_TRUE(dialogs.fileDialogs()[0].save);
    EXPECT_EQ(dialogs.fileDialogs()[0].fileName, data + "/foil.pdf");
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Print Error\nThe file could not be written: " + unwritable);
    EXPECT_EQ(programFolder.entryList(QDir::Files), filesBefore);
}

// The curve's print is named after the first file opened, less a read format's extension only: a numbered
// run keeps its number.
TEST_F(frmCalibCurvWindowTest, PrintIsNamedAfterTheFirstOpenedFile)
{
    if (platform::PrinterTarget::PrinterSetUp())
        GTEST_SKIP() << "a printer is set up";
    const QString data = DataFolder();
    const std::pair<QString, QString> cases[] = {
        {"foil.xbm", "foil.pdf"}, {"run.001", "run.001.pdf"}, {"run.002.XBM", "run.002.pdf"}, {"a.b.npd", "a.b.pdf"}};
    for (const auto& [opened, proposed] : cases) {
        testing::NiceMock<FakeMainForm> form;
        ON_CALL(form, LoadFileName())
            .WillByDefault(testing::Return(std::vector<std::string>{(data + "/" + opened).toStdString()}));
        dialogs.cancelFileDialog();
        dialogs.onDialog([](QDialog& shown) {
            auto& window = static_cast<frmCalibCurv&>(shown);
            testinput::click(window.cmdPrint);
            testinput::click(window.cmdOK);
        });
        frmCalibCurv::DrawGraph(3, ch, ene, 2048, 102.4, coef, memo);
        ASSERT_FALSE(dialogs.fileDialogs().empty());
        EXPECT_EQ(dialogs.fileDialogs().back().fileName, data + "/" + proposed) << opened.toStdString();
    }
}

// A PDF that is there is replaced only after a Yes to the writers' question, asked once per choice: a No
// keeps it byte for byte and shows the dialog again with its name.
TEST_F(frmCalibCurvWindowTest, PrintAsksBeforeReplacingAPdfFile)
{
    if (platform::PrinterTarget::PrinterSetUp())
        GTEST_SKIP() << "a printer is set up";
    testing::NiceMock<FakeMainForm> form;
    const QString data = DataFolder();
    const QString pdf = data + "/curve.pdf";
    const QByteArray older = "%PDF-1.4\n% an older curve\n%%EOF\n";
    auto contents = [&] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    QByteArray afterNo;
    dialogs.chooseFiles({pdf}).answer(platform::MsgAnswer::No).cancelFileDialog();
    dialogs.chooseFiles({pdf}).answer(platform::MsgAnswer::Yes);
    dialogs.onDialog([&](QDialog& shown) {
        auto& window = static_cast<frmCalibCurv&>(shown);
        testinput::click(window.cmdPrint);
        afterNo = contents();
        testinput::click(window.cmdPrint);
        testinput::click(window.cmdOK);
    });
    frmCalibCurv::DrawGraph(3, ch, ene, 2048, 102.4, coef, memo);

    EXPECT_EQ(afterNo, older);
    ASSERT_EQ(dialogs.fileDialogs().size(), 3u);
    EXPECT_EQ(dialogs.fileDialogs()[1].fileName, pdf);
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    for (const auto& box : dialogs.boxes())
        expectReplaceQuestion(box, "File already exist. Replace?(pdf)");
    EXPECT_EQ(testsupport::pdfPageCount(contents()), 1);
    EXPECT_EQ(dialogs.unusedAnswers(), 0u);
}

// A print into a PDF file is as safe as a save: whole, or one message and the older file kept.
TEST_F(frmCalibCurvWindowTest, APrintIntoAPdfFileThatFailsKeepsTheOlderFile)
{
    if (platform::PrinterTarget::PrinterSetUp())
        GTEST_SKIP() << "a printer is set up";
    testing::NiceMock<FakeMainForm> form;
    testsupport::expectPdfPrintIsSafe(platform::programFile("faults"), [&](ScriptedDialogs& script) {
        script.onDialog([](QDialog& shown) {
            auto& window = static_cast<frmCalibCurv&>(shown);
            testinput::click(window.cmdPrint);
            testinput::click(window.cmdOK);
        });
        frmCalibCurv::DrawGraph(3, ch, ene, 2048, 102.4, coef, memo);
    });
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
