#include "platform/PrinterTarget.h"

#include "platform/ProgramFolder.h"
#include "platform/SafeWriter.h"

#include <QDateTime>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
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

// The PDF writer's output: each document goes through a SafeWriter of its own. Qt's PDF engine carries on
// past a failed write and still ends its painter well, so whether the file is whole is the SafeWriter's
// word, not the painter's.
class PdfDocumentFile : public QIODevice {
public:
    explicit PdfDocumentFile(const QString& path) : path_(path) { open(QIODevice::WriteOnly); }

    const QString& path() const { return path_; }
    bool isSequential() const override { return true; }

    // A new document: its temporary file beside the target. False when it cannot be made.
    bool startDocument()
    {
        writer_ = std::make_unique<SafeWriter>(path_.toStdString());
        return writer_->ok();
    }

    // The document ended: when `whole` and every byte reached the temporary file, it replaces the target;
    // otherwise it is removed. True when the target was replaced, or no document was under way.
    bool endDocument(bool whole)
    {
        const std::unique_ptr<SafeWriter> writer = std::move(writer_);
        if (!writer)
            return whole;
        if (!whole) {
            writer->discard();
            return false;
        }
        return writer->commit().ok;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const bool written = writer_ && writer_->write({data, static_cast<std::size_t>(size)});
        return written ? size : -1;
    }

private:
    QString path_;
    std::unique_ptr<SafeWriter> writer_;
};

PrinterTarget::PrinterTarget(const QString& pdfFile) : PainterTarget(TargetKind::Printer, DefaultUnits::Twips)
{
    if (pdfFile.isEmpty() && PrinterSetUp()) {
        printer_ = std::make_unique<QPrinter>();
        printer_->setResolution(PrinterDpi);
        pages_ = printer_.get();
        return;
    }
    pdfFile_ = std::make_unique<PdfDocumentFile>(pdfFile.isEmpty() ? defaultPdfFile() : pdfFile);
    pdfWriter_ = std::make_unique<QPdfWriter>(pdfFile_.get());
    pdfWriter_->setResolution(PrinterDpi);
    pages_ = pdfWriter_.get();
}

PrinterTarget::~PrinterTarget() { endDocument(printer_ != nullptr); }

bool PrinterTarget::PrinterSetUp() { return !QPrinterInfo::defaultPrinter().isNull(); }

QString PrinterTarget::outputFile() const { return pdfFile_ ? pdfFile_->path() : QString(); }

int16_t PrinterTarget::orientation() const
{
    return pages_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterTarget::setOrientation(int16_t orientation)
{
    if (orientation == 1 || orientation == 2)
        pages_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrinterTarget::endDoc() { return endDocument(true); }

bool PrinterTarget::endDocument(bool whole)
{
    bool ok = !failed_;
    failed_ = false;
    if (painter_) {
        ok = painter_->end() && ok;
        painter_.reset();
    }
    if (pdfFile_)
        ok = pdfFile_->endDocument(whole && ok) && ok;
    return ok;
}

QSize PrinterTarget::devicePixels() const { return {pages_->width(), pages_->height()}; }

double PrinterTarget::dotsPerInch() const { return pages_->logicalDpiX(); }

QPaintDevice* PrinterTarget::metricDevice() const { return pages_; }

QPainter* PrinterTarget::painter()
{
    // A document that cannot start is not tried again until endDoc().
    if (!painter_ && !failed_) {
        auto p = std::make_unique<QPainter>();
        failed_ = (pdfFile_ && !pdfFile_->startDocument()) || !p->begin(pages_);
        if (!failed_) {
            painter_ = std::move(p);
            forgetPainterState();
        }
    }
    return painter_.get();
}

} // namespace platform
