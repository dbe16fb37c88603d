// Starting another program of the machine, detached: the program runs on its own and is not waited for.
#pragma once

#include <string>

namespace platform {

// Starts the executable at path without arguments, in its own folder; false when it cannot be started.
bool startDetached(const std::string& path);

} // namespace platform
