// How the main window arranges its two graph windows, shared with the windows that put marks into them.
#pragma once

#include <cstdint>

namespace store {

inline constexpr int16_t WinStyleLineUp = 0;   // window 0 alone
inline constexpr int16_t WinStyleExpanded = 1; // window 0 the whole spectrum, window 1 a zoomed part of it
inline constexpr int16_t WinStylePileUp = 2;   // both windows, each with its own graphs

inline int16_t WinStyle = WinStyleLineUp;
inline int16_t WinStyleOld = WinStyleLineUp; // the value WinStyle had before its last change

} // namespace store
