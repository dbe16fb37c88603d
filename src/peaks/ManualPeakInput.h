#pragma once
// The rules behind the two windows of fitting by hand that need no widgets: reading their boxes as whole
// numbers, the manual-fit window's centre box (shown from 1, kept from 0) and adding a typed peak to a
// graph's peak table and its "Fit" graph.

#include "store/MessageSink.h"
#include "store/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace peaks {

// The highest channel the boxes accept.
inline constexpr int16_t MaxInputCh = 8192;

// A numeric text (blanks around it allowed) as a 16-bit (32-bit) whole number, halves to the even
// neighbour; nothing when the text is not numeric or the value does not fit.
std::optional<int16_t> TextToInteger(std::string_view text);
std::optional<int32_t> TextToLong(std::string_view text);

// The main window's cursor channel (its box's value, halves to even) when it lies on data slot Slot's
// channels; nothing when it does not, or Slot is no data slot.
std::optional<int16_t> CursorChannelIn(int16_t Slot);

// What leaving a centre box of the manual-fit window does with its text, the channel shown from 1.
struct CentreEntry {
    std::optional<int16_t> stored; // the new member value, the channel from 0; nothing keeps the member
    bool valid = false;            // the focus may leave: a number 1..MaxInputCh
};
// A text that is not numeric stores -1 (shown 0) and is not valid; a number beyond 16 bits stores nothing.
CentreEntry ReadCentreBox(std::string_view text);

// Why a typed peak is not added.
inline const std::string MsgPeakListFull = "Not added: the peak list holds 100 peaks already.";
inline const std::string MsgCentreZero = "Not added: a peak cannot be centred on channel 0.";

// The record of a peak typed by hand: FitValid -1, FuncType from the fit settings, Height MaxCount,
// GaussFrac 0 for a Lorentz peak and 1 for the others, HalfWidth Width, PosCh CenterCh, FitEngine 1, all
// else 0.
store::PkRec ManualPeakRecord(int16_t CenterCh, int32_t MaxCount, int16_t Width);
// Inserts Rec into the peak table of graph GrpNo through window 0, computes its area (0 for a half width
// of 0), splits the overlapping windows of the whole table and rebuilds the "Fit" graph, which selects the
// graph again in window 0 (at GrpNo + 1 when a "Fit" graph was inserted above it). A peak the table refuses
// (full table, centre 0) is not added: Refused gets the reason and nothing else happens. Returns the new
// peak's index, or -1. Nothing happens when no graph is listed or GrpNo is no listed graph with a data slot.
int16_t AddManualPeak(int16_t GrpNo, store::PkRec Rec, const store::MessageSink& Refused = {});

} // namespace peaks
