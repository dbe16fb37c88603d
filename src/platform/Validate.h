// The commit rule of the platform: when the user moves the focus from a control to another control of the
// same window (mouse, Tab, or code), the control's commit handler runs first and may cancel. A cancel keeps
// the focus in the control, and the mouse click that moved the focus is swallowed: the clicked button does
// not act. Focus that leaves for another window or a popup commits nothing, and a change made from code
// never runs the handler. A button that leaves the window (Cancel, Exit) is never stopped by a refusal.
#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace platform {

void onValidate(QWidget* control, std::function<void(bool& cancel)> handler);

// What the focus moving to a button that leaves the window does with the entry of the control it leaves.
enum class LeftEntry {
    Dropped,      // nothing is committed: Cancel closes the window without its entries
    TakenIfValid, // committed as to any control, but a refused entry is left unused and the button acts
};

// Makes control a button that leaves its window, which a refused entry never keeps from acting.
void leavesWindow(QWidget* control, LeftEntry entry);

// How the focus moving from control to next treats control's entry when next is a button that leaves their
// window; nothing for any other move.
std::optional<LeftEntry> leftEntry(const QWidget* control, const QWidget* next);

} // namespace platform
