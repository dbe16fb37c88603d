// Long work in the one user-interface thread: the busy pointer while it runs, and letting queued events
// (painting, timers, posted calls) run in between without taking the user's input, so that no command can
// start inside the work.
#pragma once

#include <qnamespace.h>

namespace platform {

// Shows the pointer (the hourglass by default) over every window of the program until it is destroyed.
class BusyCursor {
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs the pending events except the user's mouse and key input.
void pumpEvents();

} // namespace platform
