// The commit rule of the platform: when the user moves the focus from a control to another control of the
// same window (mouse, Tab, or code), the control's commit handler runs first and may cancel. A cancel keeps
// the focus in the control, and the mouse click that moved the focus is swallowed: the clicked button does
// not act. Focus that leaves for another window or a popup commits nothing, and a change made from code
// never runs the handler.
#pragma once

#include <functional>

class QWidget;

namespace platform {

void onValidate(QWidget* control, std::function<void(bool& cancel)> handler);

} // namespace platform
