// The one instance a window class has in the program, as the platform's forms have: loaded on first use
// and destroyed by Unload. A window derives from SingleInstance<itself>.
#pragma once

namespace platform {

template <class Form>
class SingleInstance {
public:
    // The window of the program, loaded (constructed, not shown) on first use.
    static Form& Default()
    {
        if (!instance_)
            instance_ = new Form;
        return *instance_;
    }
    static bool IsLoaded() { return instance_ != nullptr; }
    // Destroys the loaded window, if any.
    static void Unload()
    {
        delete instance_;
        instance_ = nullptr;
    }

private:
    static inline Form* instance_ = nullptr;
};

} // namespace platform
