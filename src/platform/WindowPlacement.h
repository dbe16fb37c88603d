// Where a tool window goes on the screen so that the window it serves stays in sight.
#pragma once

class QWidget;

namespace platform {

// Moves the top-level window beside the top-level anchor (to its right, else below, else to its left, else
// above it) where the anchor's screen has room for the whole window; otherwise the window stays where it is.
void placeBeside(QWidget& window, const QWidget& anchor);

} // namespace platform
