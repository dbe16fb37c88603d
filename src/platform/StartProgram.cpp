#include "platform/StartProgram.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

bool startDetached(const std::string& path)
{
    const QFileInfo program(QString::fromStdString(path));
    if (!program.isFile() || !program.isExecutable())
        return false;
    return QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
}

} // namespace platform
