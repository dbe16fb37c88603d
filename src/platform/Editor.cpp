#include "platform/Editor.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

// The command line of the first of $VISUAL and $EDITOR that is set and not blank.
QStringList EditorCommand()
{
    for (const char* name : {"VISUAL", "EDITOR"}) {
        const QStringList command = QProcess::splitCommand(qEnvironmentVariable(name));
        if (!command.isEmpty())
            return command;
    }
    return {};
}

} // namespace

bool startEditor(const std::string& Path)
{
    const QString path = QString::fromStdString(Path);
    QStringList command = EditorCommand();
    if (command.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    const QString program = command.takeFirst();
    command << path;
    return QProcess::startDetached(program, command);
}

} // namespace platform
