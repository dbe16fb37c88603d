#include "mainwin/frmKorvane.h"
#include "platform/ProgramFolder.h"
#include "store/NumberFormat.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvane");
    // A missing or unwritable folder is not fatal here: each file operation later reports its own failure.
    if (const platform::Status status = platform::ensureProgramFolder(); !status)
        qWarning("%s", status.error.c_str());

    store::InstallNumberFormatter();

    mainwin::frmKorvane window;
    window.show();
    return app.exec();
}
