// The lattice computations show no windows: the few messages they raise (a text for a box with an OK button,
// no icon and the default title) go to a sink the caller passes in.
#pragma once

#include <functional>
#include <string>

namespace lattice {

using MessageSink = std::function<void(const std::string& text)>;

inline void tell(const MessageSink& sink, const std::string& text)
{
    if (sink)
        sink(text);
}

} // namespace lattice
