#include "mainwin/GraphPrinting.h"

#include "mainwin/frmKorvane.h"
#include "mainwin/frmPreView.h"
#include "platform/Dialogs.h"
#include "platform/NumberBox.h"
#include "platform/PrinterTarget.h"
#include "store/PrintOutput.h"
#include "store/Store.h"

#include <exception>

namespace mainwin {

namespace {

constexpr int16_t Portrait = 1;

// Puts the dot step back and clears the print options however the command ends.
class PrintSession {
public:
    PrintSession(int16_t& dotStep, PrintOptions& options) : dotStep_(dotStep), saved_(dotStep), options_(options) {}
    ~PrintSession()
    {
        dotStep_ = saved_;
        options_ = PrintOptions{};
    }
    PrintSession(const PrintSession&) = delete;
    PrintSession& operator=(const PrintSession&) = delete;

private:
    int16_t& dotStep_;
    int16_t saved_;
    PrintOptions& options_;
};

} // namespace

GraphPrinting::GraphPrinting(frmKorvane& host) : host_(host) {}

void GraphPrinting::PrintGraph(int16_t GrpNo)
{
    PrintSession session(dotStep_, options_);
    if (!store::isGraphNo(GrpNo)) {
        store::ShowPrintError(QStringLiteral("There is no graph %1.").arg(GrpNo + 1));
        return;
    }
    {
        frmPrint dialog(prnDrawWidth_, &host_);
        dialog.txtFileName->setText(QString::fromStdString(store::GrpList[GrpNo].Name));
        platform::execModal(dialog);
        options_ = dialog.options();
    }
    if (!options_.OkPb() && !options_.PreViewPb())
        return;
    prnDrawWidth_ = options_.GetDrawWidth();
    dotStep_ = 1;
    try {
        Draw();
    } catch (const std::exception& error) {
        store::ShowPrintError(QString::fromUtf8(error.what()));
    }
}

void GraphPrinting::Draw()
{
    if (options_.GetPrintMode() == PrintPreview)
        DrawPreview();
    else if (options_.GetPrintMode() == PrintOnPaper)
        DrawOnPrinter();
}

PrintView GraphPrinting::View(int16_t GrpNo) const
{
    const ViewScales& scales = host_.scales();
    const int16_t win = host_.Expanded() ? 1 : host_.intWinNo();
    return {win, GrpNo, scales.xUnit(), scales.viewStart(), scales.viewSpan(), scales.lngYFull(win)};
}

void GraphPrinting::DrawPreview()
{
    frmPreView preview(&host_);
    PlotWindow(preview.page(), 1, View(host_.GraphNo()));
    platform::execModal(preview);
}

void GraphPrinting::DrawOnPrinter()
{
    const std::optional<QString> pdfFile = store::AskPrintFile(store::ListedSpectrumName(host_.GraphNo()));
    if (!pdfFile)
        return;
    platform::PrinterTarget printer(*pdfFile);
    printer.setOrientation(Portrait);
    if (options_.GetOrientation())
        PlotWindow(printer, 0, View(host_.GraphNo()));
    else
        PlotActGraph(printer, View(host_.GetGrpNo()));
    if (!printer.endDoc())
        store::ShowPrintFailed(*pdfFile);
}

} // namespace mainwin
