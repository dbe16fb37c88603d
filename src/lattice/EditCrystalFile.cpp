// The crystal table is edited by hand in the user's text editor: $VISUAL, else $EDITOR, else the desktop's
// handler for the file. The editor is started and not waited for.
#include "lattice/CrystalTable.h"
#include "lattice/frmPeakCal.h"
#include "platform/Dialogs.h"
#include "platform/Editor.h"
#include "platform/ProgramFolder.h"

namespace lattice {

void EditCrystalFile()
{
    if (!platform::startEditor(platform::programFile(CrystalFileName)))
        platform::msgBox(QStringLiteral("crystal file open error"));
}

} // namespace lattice
