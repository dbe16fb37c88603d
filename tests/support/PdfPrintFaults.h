// A print into a PDF file checked as strictly as a save: whole without a fault, and under a file-size limit or
// on a full disk one message naming the file, an older PDF of that name byte for byte, nothing left beside it.
#pragma once

#include "support/ScriptedDialogs.h"

#include <QByteArray>

#include <functional>
#include <string>

namespace testsupport {

// The pages of a PDF whose structure holds: the header, the end mark, and a cross-reference table at the
// offset the trailer gives whose every entry points at its object. -1 when any of that is broken.
int pdfPageCount(const QByteArray& pdf);

// Runs one print; the file dialog that asks for the PDF file is already answered. It scripts whatever else
// the print shows (an options dialog, the window that prints).
using PdfPrint = std::function<void(ScriptedDialogs&)>;

// Prints into "print.pdf" in `folder` (made empty here): without a fault a whole PDF of one page and no
// message; under a file-size limit of 0 and 1 byte, half and one byte short of that file (each in a child
// process), and into a full file system where one can be made, after a Yes to the question before the older
// file of that name is replaced, the message "Print Error" naming the file, that older file byte for byte and
// nothing else in the folder.
void expectPdfPrintIsSafe(const std::string& folder, const PdfPrint& print);

} // namespace testsupport
