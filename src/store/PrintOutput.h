// Where a printout goes: the system's printer or, where none is set up, a PDF file that the user chooses in
// the file dialog (never one made up in the program folder); and the message of a printout that failed.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace store {

// The PDF file proposed for a printout of the graph that stands for the spectrum file spectrumName
// (ListedSpectrumName): the ProposalStem of that name, beside that file when the last Open chose it, else
// where the last Open's first file is (folder when nothing was opened). With no spectrum (empty, or a derived
// graph's name): beside the first file of the last Open and named after it, or "Print.pdf" in folder when
// nothing was opened.
QString DefaultPdfFile(const std::vector<std::string>& openedFiles, const QString& folder,
                       const std::string& spectrumName = {});

// The PDF file a printout goes into: empty (the printer) when a printer is set up; otherwise the file chosen
// in the file dialog, proposed by DefaultPdfFile after the main window's last Open. A file that exists is
// replaced only after a Yes to "File already exist. Replace?(pdf)"; a No shows the dialog again. Nothing when
// the user cancels. SpectrumName: the spectrum file the graph printed stands for (empty where the printout
// has no graph).
std::optional<QString> AskPrintFile(const std::string& SpectrumName = {});

// "Print Error", with detail on a second line when there is one.
void ShowPrintError(const QString& detail = {});
// The message of a printout that could not be ended: it names the PDF file when it went into one.
void ShowPrintFailed(const QString& pdfFile);

} // namespace store
