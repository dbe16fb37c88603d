// Where a tool window goes on the screen so that the window it serves stays in sight, and the owner that keeps
// the program's modeless windows in front of it.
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

// The main window, which owns the modeless windows made from now on (ownModeless); nullptr for none. Each new
// owner starts a new run: the places the windows were left in are forgotten.
void setWindowOwner(QWidget* owner);

// Makes the new top-level window a modeless window of the program: owned by the window owner (ownWindow)
// where there is one, shown the first time in a run centred on the owner and within its screen, and
// afterwards where the user left it, also as a new window of the same class. A place that code gives the
// window before it is first shown stands.
void ownModeless(QWidget& window);

} // namespace platform
