// The program folder holds the program's own files (settings, crystal table, logs). It is $KORVANE_HOME where
// set, else the per-user data folder ~/.local/share/Korvane. Fixed Windows paths ("c:\DIR\FILE") map into a
// drive root: $KORVANE_DRIVES where set, else "drives" in the program folder.
#pragma once

#include "platform/Status.h"

#include <string>
#include <string_view>

namespace platform {

std::string programFolder();

// `name` inside the program folder.
std::string programFile(std::string_view name);

// Where the shipped files come from: "data" beside the executable, else "../share/korvane" from it.
std::string dataSourceFolder();

std::string driveRoot();

// "c:\MORVATH\LatticeFit.csv" -> "<drive root>/c/MORVATH/LatticeFit.csv"; other paths are returned unchanged.
// A drive path whose ".." would leave the drive's folder maps to "", which no file operation accepts.
std::string mapWindowsPath(std::string_view path);

// At start: creates the program folder if missing, checks that files can be made in it, copies in every file
// of `dataSource` that it lacks (never overwriting one that is there) and creates the folders c/MORVATH and
// c/LBL_TEMP under the drive root.
Status ensureProgramFolder(const std::string& dataSource);
Status ensureProgramFolder(); // from dataSourceFolder()

// The program's start: ensureProgramFolder(), its failure shown once in a message box (and on the terminal),
// then the temporary files of saves killed before their commit removed from the folders the program writes.
void prepareProgramFolder();

} // namespace platform
