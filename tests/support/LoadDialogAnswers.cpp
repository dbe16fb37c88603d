#include "support/LoadDialogAnswers.h"

#include "calib/frmDialogLoad.h"

#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

void chooseInLoadDialog(ScriptedDialogs& dialogs, const QStringList& paths)
{
    dialogs.onDialog([paths](QDialog& shown) {
        auto& dialog = dynamic_cast<calib::frmDialogLoad&>(shown);
        if (!paths.isEmpty())
            dialog.Directory(QFileInfo(paths.front()).absolutePath());
        for (const QString& path : paths) {
            const auto items = dialog.filFiles->findItems(QFileInfo(path).fileName(), Qt::MatchExactly);
            for (QListWidgetItem* item : items)
                item->setSelected(true);
        }
        dialog.cmdSet->click();
    });
}
