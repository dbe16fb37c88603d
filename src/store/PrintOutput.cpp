#include "store/PrintOutput.h"

#include "platform/Dialogs.h"
#include "platform/PrinterTarget.h"
#include "store/MainForm.h"

#include <QDir>
#include <QFileInfo>

namespace store {

QString DefaultPdfFile(const std::vector<std::string>& openedFiles, const QString& folder)
{
    if (openedFiles.empty())
        return QDir(folder).filePath(QStringLiteral("Print.pdf"));
    const QFileInfo first(QString::fromStdString(openedFiles.front()));
    return first.dir().filePath(first.completeBaseName() + QStringLiteral(".pdf"));
}

std::optional<QString> AskPrintFile(const std::string& GraphName)
{
    static_cast<void>(GraphName);
    if (platform::PrinterTarget::PrinterSetUp())
        return QString();
    const MainForm& main = mainForm();
    platform::FileDialog dialog;
    dialog.title = QStringLiteral("Print to PDF File");
    dialog.filter = QStringLiteral("PDF File (*.pdf)|*.pdf");
    dialog.fileName = DefaultPdfFile(main.LoadFileName(), QString::fromStdString(main.LastDrive() + main.LastFolder()));
    if (!dialog.showSave() || dialog.fileName.isEmpty())
        return std::nullopt;
    return dialog.fileName;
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
