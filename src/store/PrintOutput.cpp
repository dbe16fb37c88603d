#include "store/PrintOutput.h"

#include "platform/Dialogs.h"
#include "platform/PrinterTarget.h"
#include "store/MainForm.h"
#include "store/Store.h"

#include <QDir>
#include <QFileInfo>


namespace store {

namespace {

const QString PdfReplaceQuestion = QStringLiteral("File already exist. Replace?(pdf)");

// The name of a spectrum file, which a printout can be named after (no derived graph's name).
bool IsSpectrumFile(const std::string& spectrumName)
{
    return !spectrumName.empty() && !IsDerivedGraphName(spectrumName);
}

// Where the proposal goes: beside the opened file named spectrumName, else beside the first opened file, else
// into folder.
QDir ProposalFolder(const std::vector<std::string>& openedFiles, const std::string& spectrumName, const QString& folder)
{
    for (const std::string& opened : openedFiles) {
        const QFileInfo file(QString::fromStdString(opened));
        if (file.fileName().toStdString() == spectrumName)
            return file.dir();
    }
    if (!openedFiles.empty())
        return QFileInfo(QString::fromStdString(openedFiles.front())).dir();
    return QDir(folder);
}

} // namespace

QString DefaultPdfFile(const std::vector<std::string>& openedFiles, const QString& folder, const std::string& spectrumName)
{
    std::string named = IsSpectrumFile(spectrumName) ? spectrumName : std::string();
    if (named.empty() && !openedFiles.empty())
        named = QFileInfo(QString::fromStdString(openedFiles.front())).fileName().toStdString();
    if (named.empty())
        return QDir(folder).filePath(QStringLiteral("Print.pdf"));
    const QString stem = QString::fromStdString(ProposalStem(named));
    return ProposalFolder(openedFiles, named, folder).filePath(stem + QStringLiteral(".pdf"));
}

std::optional<QString> AskPrintFile(const std::string& SpectrumName)
{
    if (platform::PrinterTarget::PrinterSetUp())
        return QString();
    const MainForm& main = mainForm();
    platform::FileDialog dialog;
    dialog.title = QStringLiteral("Print to PDF File");
    dialog.filter = QStringLiteral("PDF File (*.pdf)|*.pdf");
    const QString lastFolder = QString::fromStdString(main.LastDrive() + main.LastFolder());
    dialog.fileName = DefaultPdfFile(main.LoadFileName(), lastFolder, SpectrumName);
    return platform::chooseSaveFile(dialog, PdfReplaceQuestion);
}

void ShowPrintError(const QString& detail)
{
    platform::msgBox(QStringLiteral("Print Error") + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail));
}

void ShowPrintFailed(const QString& pdfFile)
{
    ShowPrintError(pdfFile.isEmpty() ? QString() : QStringLiteral("The file could not be written: ") + pdfFile);
}

} // namespace store
