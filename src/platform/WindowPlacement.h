// Where a tool window goes on the screen so that the window it serves stays in sight.
#pragma once

class QWidget;

namespace platform {

// Moves the top-level window beside the top-level anchor (to its right, else below, else to its left, else
// above it) where the anchor's screen has room for the whole window; otherwise the window stays where it is.
void placeBeside(QWidget& window, const QWidget& anchor);

// Shrinks the top-level window to its screen's available area (never below its least size) and moves
// it so that its frame lies within that area; a frame larger than the area keeps its top left corner in it.
void keepOnScreen(QWidget& window);

// Makes the top-level window a tool window owned by owner: the window system keeps it in front of its owner
// while the user works in the owner, and it goes when the owner goes. Its place and visibility stay.
void ownWindow(QWidget& window, QWidget& owner);

} // namespace platform
