#include "calib/frmCalibCurv.h"

#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/PictureBox.h"
#include "platform/PrinterTarget.h"
#include "platform/Twips.h"
#include "store/PrintOutput.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>
#include <optional>

namespace calib {

namespace {

// Layout in twips: energy labels left of the plot, channel labels under it, memo and buttons below.
constexpr int PlotLeft = 1020, PlotTop = 840, PlotWidth = 7800, PlotHeight = 4500;
constexpr int StripWidth = 900, StripHeight = 420;
constexpr int MemoTop = PlotTop + PlotHeight + StripHeight + 300, MemoHeight = 1080;
constexpr int ButtonWidth = 1200, ButtonHeight = 420;
constexpr int ClientWidth = PlotLeft + PlotWidth + 240, ClientHeight = MemoTop + MemoHeight + 240;

} // namespace

frmCalibCurv::frmCalibCurv(QWidget* parent)
    : QDialog(parent), lblTitle(new QLabel(this)), lblKeV(new QLabel(this)), lblChannel(new QLabel(this)),
      picCalib(new platform::PictureBox(this)), picCalibX(new platform::PictureBox(this)),
      picCalibY(new platform::PictureBox(this)), txtMemo(new QPlainTextEdit(this)),
      cmdPrint(new platform::CommandButton(this)), cmdOK(new platform::CommandButton(this))
{
    BuildControls();
}

void frmCalibCurv::BuildControls()
{
    platform::setupForm(*this, QStringLiteral("Calibration Curve"), ClientWidth, ClientHeight);
    lblTitle->setText(CurveTitle);
    lblTitle->setFont(platform::windowsFont(QStringLiteral("Times New Roman"), 14));
    lblTitle->setAlignment(Qt::AlignCenter);
    platform::moveTwips(lblTitle, PlotLeft, 120, PlotWidth, 420);
    lblKeV->setText(QStringLiteral("keV"));
    platform::moveTwips(lblKeV, PlotLeft - StripWidth, PlotTop - 300, StripWidth, 270);
    lblChannel->setText(QStringLiteral("Channel"));
    lblChannel->setAlignment(Qt::AlignRight);
    platform::moveTwips(lblChannel, PlotLeft + PlotWidth - 1200, PlotTop + PlotHeight + StripHeight, 1200, 270);
    picCalib->setObjectName(QStringLiteral("picCalib"));
    platform::moveTwips(picCalib, PlotLeft, PlotTop, PlotWidth, PlotHeight);
    picCalibX->setObjectName(QStringLiteral("picCalibX"));
    platform::moveTwips(picCalibX, PlotLeft, PlotTop + PlotHeight, PlotWidth, StripHeight);
    picCalibY->setObjectName(QStringLiteral("picCalibY"));
    platform::moveTwips(picCalibY, PlotLeft - StripWidth, PlotTop, StripWidth, PlotHeight);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    platform::moveTwips(txtMemo, PlotLeft, MemoTop, PlotWidth - 2 * ButtonWidth - 480, MemoHeight);
    cmdPrint->setText(QStringLiteral("Print"));
    platform::moveTwips(cmdPrint, ClientWidth - 2 * ButtonWidth - 480, MemoTop + MemoHeight - ButtonHeight,
                        ButtonWidth, ButtonHeight);
    cmdOK->setText(QStringLiteral("O K"));
    platform::moveTwips(cmdOK, ClientWidth - ButtonWidth - 240, MemoTop + MemoHeight - ButtonHeight, ButtonWidth,
                        ButtonHeight);
    cmdPrint->onClick([this] { cmdPrint_Click(); });
    cmdOK->onClick([this] { hide(); });
}

void frmCalibCurv::DrawGraph(int16_t intNo, std::span<const double> dblDataX, std::span<const double> dblDataY,
                             double dblMaxCh, double dblMaxEg, std::span<const double> dblKeisu,
                             std::span<const QString> strMemo)
{
    auto window = std::make_unique<frmCalibCurv>();
    window->SetGraph(intNo, dblDataX, dblDataY, dblMaxCh, dblMaxEg, dblKeisu, strMemo);
    platform::execModal(*window);
}

void frmCalibCurv::SetGraph(int16_t intNo, std::span<const double> dblDataX, std::span<const double> dblDataY,
                            double dblMaxCh, double dblMaxEg, std::span<const double> dblKeisu,
                            std::span<const QString> strMemo)
{
    const size_t n = std::clamp<size_t>(std::max<int16_t>(intNo, 0), 0, std::min(dblDataX.size(), dblDataY.size()));
    std::array<double, 3> coef{};
    std::copy_n(dblKeisu.begin(), std::min(dblKeisu.size(), coef.size()), coef.begin());
    Plot.SetGraph(dblDataX.first(n), dblDataY.first(n), dblMaxCh, dblMaxEg, coef, strMemo);
    Plot.DrawCalibAll(picCalib->target(), picCalibX->target(), picCalibY->target());
    QString memo = Plot.MemoText();
    txtMemo->setPlainText(memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmCalibCurv::cmdPrint_Click()
{
    const std::optional<QString> pdfFile = store::AskPrintFile();
    if (!pdfFile)
        return;
    platform::PrinterTarget printer(*pdfFile);
    if (pdfFile->isEmpty())
        PrintOn(printer);
    else if (!Plot.PrintPage(printer))
        store::ShowPrintFailed(*pdfFile); // a PDF page always has its orientation: what failed is the file
}

void frmCalibCurv::PrintOn(platform::DrawTarget& printer)
{
    if (!Plot.PrintPage(printer))
        platform::msgBox(QStringLiteral("Printer not ready"));
}

} // namespace calib
