#include "mainwin/frmKorvane.h"
#include "platform/PosixFile.h"
#include "platform/ProgramFolder.h"
#include "store/NumberFormat.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::failWritesPastFileSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvane");
    // A missing or unwritable folder is shown but not fatal: each file operation later reports its own failure.
    platform::prepareProgramFolder();

    store::InstallNumberFormatter();

    mainwin::frmKorvane window;
    window.show();
    return app.exec();
}
