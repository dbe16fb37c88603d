#include "platform/PrinterTarget.h"

#include "platform/ProgramFolder.h"

#include <QDateTime>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

constexpr int PrinterDpi = 600;

QString defaultPdfFile()
{
    const QString name = QStringLiteral("Print-%1.pdf").arg(QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss"));
    return QString::fromStdString(programFile(name.toStdString()));
}

} // namespace

PrinterTarget::PrinterTarget(const QString& pdfFile)
    : PainterTarget(TargetKind::Printer, DefaultUnits::Twips), printer_(std::make_unique<QPrinter>())
{
    printer_->setResolution(PrinterDpi);
    if (!pdfFile.isEmpty() || !PrinterSetUp()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfFile.isEmpty() ? defaultPdfFile() : pdfFile);
    }
}

PrinterTarget::~PrinterTarget() { endDoc(); }

bool PrinterTarget::PrinterSetUp() { return !QPrinterInfo::defaultPrinter().isNull(); }

QString PrinterTarget::outputFile() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

int16_t PrinterTarget::orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterTarget::setOrientation(int16_t orientation)
{
    if (orientation == 1 || orientation == 2)
        printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrinterTarget::endDoc()
{
    bool ok = !failed_;
    failed_ = false;
    if (painter_) {
        ok = painter_->end() && ok;
        painter_.reset();
    }
    return ok;
}

QSize PrinterTarget::devicePixels() const { return {printer_->width(), printer_->height()}; }

double PrinterTarget::dotsPerInch() const { return printer_->resolution(); }

QPaintDevice* PrinterTarget::metricDevice() const { return printer_.get(); }

QPainter* PrinterTarget::painter()
{
    // A document that cannot start is not tried again until endDoc().
    if (!painter_ && !failed_) {
        auto p = std::make_unique<QPainter>();
        failed_ = !p->begin(printer_.get());
        if (!failed_) {
            painter_ = std::move(p);
            forgetPainterState();
        }
    }
    return painter_.get();
}

} // namespace platform
