// The one instance of a window of the program: loaded on first use, destroyed by Unload(), so that the next
// use loads a fresh one. A window class derives from SingleInstance<itself>.
#pragma once

#include <utility>

namespace platform {

template <class Window>
class SingleInstance {
public:
    // The instance, loaded now if it is not.
    static Window& Default()
    {
        if (!instance_)
            instance_ = new Window;
        return *instance_;
    }
    static bool IsLoaded() { return instance_ != nullptr; }
    // Destroys the instance; nothing when none is loaded.
    static void Unload() { delete std::exchange(instance_, nullptr); }

private:
    static inline Window* instance_ = nullptr;
};

} // namespace platform
