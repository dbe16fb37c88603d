// The one window of a class that the program loads on first use: Default() creates it, owned by the main
// window and placed as the program's modeless windows are (ownModeless), IsLoaded() tells whether it exists,
// Unload() destroys it. A window deleted any other way counts as unloaded at once.
#pragma once

#include "platform/WindowPlacement.h"

#include <QPointer>

namespace platform {

template <class Window>
class SingleWindow {
public:
    // The window of the program, created (loaded) when there is none.
    static Window& Default()
    {
        if (!instance()) {
            instance() = new Window;
            ownModeless(*instance());
        }
        return *instance();
    }
    static bool IsLoaded() { return !instance().isNull(); }
    static void Unload() { delete instance().data(); }
    // True for the window of the program, false for any other instance of the class.
    static bool IsDefault(const Window* window) { return window && instance().data() == window; }

private:
    static QPointer<Window>& instance()
    {
        static QPointer<Window> window;
        return window;
    }
};

} // namespace platform
