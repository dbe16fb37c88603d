// The printer as a drawing target, in twips. Where no printer is set up, or when a file is named, the pages
// go to a PDF file instead. The document starts with the first drawing and is sent by endDoc(); no
// exclusive-or on paper.
#pragma once

#include "platform/PainterTarget.h"

#include <QString>

#include <memory>

class QPrinter;

namespace platform {

class PrinterTarget : public PainterTarget {
public:
    // pdfFile: print into that file; empty: the system's default printer, or, without one, a PDF file
    // named by date and time in the program folder.
    explicit PrinterTarget(const QString& pdfFile = {});
    ~PrinterTarget() override; // ends an unfinished document

    // True when the system has a default printer; without one the pages go to a PDF file.
    static bool PrinterSetUp();

    // The PDF file printed into; empty when printing to a printer.
    QString outputFile() const;
    // False when the document in progress could not be started (its drawing is lost); endDoc() then
    // answers false too.
    bool ready() const { return !failed_; }

    int16_t orientation() const override;
    void setOrientation(int16_t orientation) override;
    bool endDoc() override;

    QPrinter& printer() { return *printer_; }

protected:
    QSize devicePixels() const override;
    double dotsPerInch() const override;
    QPaintDevice* metricDevice() const override;
    QPainter* painter() override;
    bool supportsXor() const override { return false; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
};

} // namespace platform
