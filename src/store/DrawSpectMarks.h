// The annotations of a drawing window: peak marks hanging from the top edge, texts at a channel and a count
// level, symbols standing on a graph's curve with a label, and the per-channel colours of the graphs.
// Every operation works on the lists and colours of the window's data window (window 0 for the mirror),
// and draws with the window's own axes. While printing everything is black.
#pragma once

#include "store/DrawSpect.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace store {

// ---- Peak marks ----

// Yellow ticks, one thirtieth of the Y range long, hanging from the top edge at the marks' channels.
void DrawPkMarks(int16_t Win);
// Inserts Ch after the listed marks of a channel not above it and returns its index; nothing (an empty
// result) when Ch is 8192 or more or the list already holds 8192 marks. The list is never re-sorted.
std::optional<int16_t> InsertPkMark(int16_t Win, int16_t Ch);
// Replaces the channel of mark I (0 to the count; I equal to the count writes the entry just past the list).
// Ch must be below 8192. Nothing is redrawn.
void SetPkMark(int16_t Win, int16_t I, int16_t Ch);
// Removes mark I (an index of the list), or every mark when I is -1; redraws Win when Redraw is true.
void DeletePkMark(int16_t Win, int16_t I, int16_t Redraw);

// ---- Texts and symbols ----

// Appends a text at count level Y (negative: along the top edge) with its left end at channel Ch; draws
// the text list when Redraw is true. A full list (100 texts) is reported ("テキスト登録数オーバー").
void AddText(int16_t Win, int32_t Y, int16_t Ch, const std::string& Text, int32_t Color, int16_t FontSize,
             int16_t Redraw);
// Empties the text list and redraws Win.
void ClearTexts(int16_t Win);
// Draws entries 0..Count-1 of Tbl (a list of Win's data window): texts (Mode 0) or symbol labels (Mode 1).
void DrawTexts(int16_t Win, std::span<const TextRec> Tbl, int16_t Count, int16_t Mode);

// Appends a symbol on the curve of slot Grp at channel Ch; draws the symbol list when Redraw is true.
// A full list (24576 symbols) is reported ("シンボル登録数オーバー").
void AddSymbol(int16_t Win, int16_t Grp, int16_t Ch, const std::string& Text, int32_t Color, int16_t FontSize,
               int16_t Redraw);
// Empties the symbol list and redraws Win.
void ClearSymbols(int16_t Win);
// Draws the symbol list over the picture (nothing is erased).
void RedrawSymbols(int16_t Win);
// Draws entries 0..Count-1 of Tbl (a list of Win's data window): ticks on the curves, then their labels.
void DrawSymbols(int16_t Win, std::span<const TextRec> Tbl, int16_t Count);

// ---- Channel colours of a graph slot ----

// Colours channels Ch1..Ch2 of slot Grp (both included). Nothing when Ch1 equals Ch2 or either is
// negative; Ch1 above Ch2 are exchanged, in the caller's variables too. No redraw.
void SetChColor(int16_t Win, int16_t Grp, int16_t& Ch1, int16_t& Ch2, int32_t Color);
// The same rules, removing the colour.
void ClearChColor(int16_t Win, int16_t Grp, int16_t& Ch1, int16_t& Ch2);
// Removes the colour of channels 0..8191 (channel 8192 keeps it).
void ClearChColorAll(int16_t Win, int16_t Grp);

// The region markers of the main window are not drawn: it calls this where one would be.
void DrawNop(int16_t Win, int16_t Value1, int16_t Value2);

} // namespace store
