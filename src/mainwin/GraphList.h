// The graph list's bookkeeping apart from the window: reserving and giving back data slots, moving list
// entries, the kind code of a graph's name and the name a graph is proposed to be saved under.
// The listed graphs are always entries 0..GrpCount-1; a graph being read or inserted is counted from the
// moment its slot is reserved.
#pragma once

#include "store/Store.h"

#include <cstdint>
#include <string>

namespace mainwin {

inline constexpr int16_t StartChNum = 4096;

// What the list says when a graph cannot be inserted: the list is empty, full, or no data slot is free.
inline constexpr const char* MsgListEmpty = "ShiftGraph: Data Notting!";
inline constexpr const char* MsgListOver = "ShiftGraph: List Over!";
inline constexpr const char* MsgNoSpace = "GetGraphSpace: Notting Space!";

// Channel limit of the X range: 4096 at start, raised to the channel count of every graph registered,
// never lowered.
inline int16_t MaxChNum = StartChNum;

// The lowest free data slot 0..9, marked used and counted in GrpCount; -1 when all ten are taken.
int16_t ReserveDataSlot();
// Gives a reserved slot back (a read that failed): free again and GrpCount one lower.
void ReleaseDataSlot(int16_t Slot);
// Whether the list has room for one more graph and a data slot for it.
bool HasFreeDataSlot();

// True for an entry that names a graph: 0 <= GrpNo < GrpCount and State above 0.
bool IsListedGraph(int16_t GrpNo);
// The entry the next graph read is listed at: the one after the listed graphs.
int16_t NextFreeEntry();

// Entries Start..GrpCount-1 move one place up; entry Start is then free (State 0) and keeps the copied
// fields until it is registered again. The caller has checked that the list is neither empty nor full.
void ShiftEntriesUp(int16_t Start);
// Entries GrpNo+1..Last move one place down; entry Last is emptied.
void ShiftEntriesDown(int16_t GrpNo, int16_t Last);
// State, WinNo, DataNo, Visible and Color 0, Name "".
void EmptyEntry(int16_t GrpNo);

using store::IsDerivedGraphName;
// "FIT", "SMT", "RMD", "BAK" for the derived graphs (exact case), "" for an empty name, else "RAW".
std::string GetGrpKind(const std::string& Name);

// The name proposed when graph GrpNo is saved: the stem of the spectrum it stands for (ProposalStem of
// SpectrumNameOf: its own file, or the one a derived graph was made from), "_" and the kind code of entry
// GrpNo ("run.001_RAW", "b_SMT"). Empty when no spectrum is known: the dialog then proposes nothing.
std::string DefaultSaveName(int16_t GrpNo);

} // namespace mainwin
