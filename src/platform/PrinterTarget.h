// The printer as a drawing target, in twips. Where no printer is set up, or when a file is named, the pages
// go to a PDF file instead, written as safely as a save: the document goes to a temporary file beside the
// target and takes the target's name only when it ended whole, so a failed print keeps an older file of that
// name. The document starts with the first drawing and is sent by endDoc(); no exclusive-or on paper.
#pragma once

#include "platform/PainterTarget.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace platform {

class PdfDocumentFile;

class PrinterTarget : public PainterTarget {
public:
    // pdfFile: print into that file; empty: the system's default printer, or, without one, a PDF file
    // named by date and time in the program folder.
    explicit PrinterTarget(const QString& pdfFile = {});
    // Sends an unfinished document to the printer; an unfinished PDF document is dropped and the file kept.
    ~PrinterTarget() override;

    // True when the system has a default printer; without one the pages go to a PDF file.
    static bool PrinterSetUp();

    // The PDF file printed into; empty when printing to a printer.
    QString outputFile() const;
    // False when the document in progress could not be started (its drawing is lost); endDoc() then
    // answers false too.
    bool ready() const { return !failed_; }

    int16_t orientation() const override;
    void setOrientation(int16_t orientation) override;
    // Ends the document; into a PDF file, true only when every byte of it was written and the file replaced.
    bool endDoc() override;

protected:
    QSize devicePixels() const override;
    double dotsPerInch() const override;
    QPaintDevice* metricDevice() const override;
    QPainter* painter() override;
    bool supportsXor() const override { return false; }

private:
    // Ends the painter, then keeps the PDF document when `whole`; true when the document (if any) was kept.
    bool endDocument(bool whole);

    std::unique_ptr<QPrinter> printer_;          // on paper,
    std::unique_ptr<PdfDocumentFile> pdfFile_;   // or into this file
    std::unique_ptr<QPdfWriter> pdfWriter_;      // through this writer
    QPagedPaintDevice* pages_ = nullptr;         // the one of them drawn on
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
};

} // namespace platform
