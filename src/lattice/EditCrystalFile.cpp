// The crystal table is edited by hand in the user's text editor: $VISUAL, else $EDITOR, else the desktop's
// handler for the file. The editor is started and not waited for.
#include "lattice/CrystalTable.h"
#include "lattice/frmPeakCal.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace lattice {

namespace {

bool StartEditor(const QString& path)
{
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        QStringList command = QProcess::splitCommand(qEnvironmentVariable(variable));
        if (command.isEmpty())
            continue;
        const QString program = command.takeFirst();
        return QProcess::startDetached(program, command << path);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

void EditCrystalFile()
{
    if (!StartEditor(QString::fromStdString(platform::programFile(CrystalFileName))))
        platform::msgBox(QStringLiteral("crystal file open error"));
}

} // namespace lattice
