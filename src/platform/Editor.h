// Starting the user's text editor on a file, detached: the program does not wait for it.
#pragma once

#include <string>

namespace platform {

// Opens Path in $VISUAL, else $EDITOR (each a command line, the path added as its last argument), else in
// the desktop's handler for the file. False when the editor could not be started.
bool startEditor(const std::string& Path);

} // namespace platform
