// The one form in which code without windows (the fitters, the lattice computations) hands a text to its
// caller: a message box with an OK button, no icon and the default title, or a line for the log window.
#pragma once

#include <functional>
#include <string>

namespace store {

// Receives one text; an empty sink drops it.
using MessageSink = std::function<void(const std::string& text)>;

// Passes text to sink when there is one.
inline void tell(const MessageSink& sink, const std::string& text)
{
    if (sink)
        sink(text);
}

} // namespace store
