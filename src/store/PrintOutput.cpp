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

// A graph read from a file, whose name a printout of it can take.
bool IsFileGraph(const std::string& graphName)
{
    return !graphName.empty() && !IsDerivedGraphName(graphName);
}

// Where the proposal goes: beside the opened file named graphName, else beside the first opened file, else
// into folder.
QDir ProposalFolder(const std::vector<std::string>& openedFiles, const std::string& graphName, const QString& folder)
{
    for (const std::string& opened : openedFiles) {
        const QFileInfo file(QString::fromStdString(opened));
        if (file.fileName().toStdString() == graphName)
            return file.dir();
    }
    if (!openedFiles.empty())
        return QFileInfo(QString::fromStdString(openedFiles.front())).dir();
    return QDir(folder);
}

} // namespace

QString DefaultPdfFile(const std::vector<std::string>& openedFiles, const QString& folder, const std::string& graphName)
{
    std::string named = IsFileGraph(graphName) ? graphName : std::string();
    if (named.empty() && !openedFiles.empty())
        named = QFileInfo(QString::fromStdString(openedFiles.front())).fileName().toStdString();
    if (named.empty())
        return QDir(folder).filePath(QStringLiteral("Print.pdf"));
    const QString base = QFileInfo(QString::fromStdString(named)).completeBaseName();
    return ProposalFolder(openedFiles, named, folder).filePath(base + QStringLiteral(".pdf"));
}

std::optional<QString> AskPrintFile(const std::string& GraphName)
{
    if (platform::PrinterTarget::PrinterSetUp())
        return QString();
    const MainForm& main = mainForm();
    platform::FileDialog dialog;
    dialog.title = QStringLiteral("Print to PDF File");
    dialog.filter = QStringLiteral("PDF File (*.pdf)|*.pdf");
    const QString lastFolder = QString::fromStdString(main.LastDrive() + main.LastFolder());
    dialog.fileName = DefaultPdfFile(main.LoadFileName(), lastFolder, GraphName);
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
