// Answers the multi-file open dialog for a test: shows a folder, selects files in it and presses "O K".
#pragma once

#include "support/ScriptedDialogs.h"

#include <QStringList>

// Queues an answer that shows the folder of the first path and selects every path's file there.
void chooseInLoadDialog(ScriptedDialogs& dialogs, const QStringList& paths);
