// The plot engine's per-window annotation lists: peak marks, texts and symbols. Only their data side lives
// here so far; drawing and redrawing join it with the rest of the engine.
#pragma once

#include "store/FixedText.h"

#include <array>
#include <cstdint>

namespace store {

inline constexpr int DrawWinCount = 3;      // drawing windows 0..2; 0 and 1 are the main window's graphs
inline constexpr int PkMarkEntries = 8193;  // entries 0..8192 of a peak-mark list
inline constexpr int MaxTexts = 100;        // the text list has one entry more
inline constexpr int MaxSymbols = 24576;    // the symbol list has one entry more

// A text (Y is a count level, negative along the top edge) or a symbol (Y is the graph slot it stands on).
struct TextRec {
    int32_t Y = 0;
    int16_t Ch = 0;
    int16_t FontSize = 0;
    int32_t Color = 0;
    FixedText<32> Text;
};

struct DrawLists {
    std::array<int16_t, PkMarkEntries> PkMarkCh{}; // a negative entry is not drawn
    int16_t PkMarkCount = 0;
    std::array<TextRec, MaxTexts + 1> TextTbl{};
    int16_t TextCount = 0;
    std::array<TextRec, MaxSymbols + 1> SymTbl{};
    int16_t SymCount = 0;
};

inline std::array<DrawLists, DrawWinCount> WinLists{};

// The window that mirrors window 0 (the expanded view); 0 when none does.
inline int16_t MirrorWin = 0;

constexpr bool isDrawWin(int win) { return win >= 0 && win < DrawWinCount; }

// Window whose lists and graph data win shows: 0 for the mirror window, else win itself.
int16_t DataWin(int16_t win);

// Empties the peak-mark, text and symbol lists of all three windows and zeroes every entry.
void InitDrawLists();

// Removes every peak mark of win's data window: entries 0..8191 become -1, the count 0.
// A window outside 0..2 is ignored.
void ClearPkMarks(int16_t win);

} // namespace store
