#pragma once
// The "Fit" graph: graph-list entry 0, named "Fit" and marked by ProcFit in its header, whose counts are the
// summed profiles of a fitted graph's valid peaks. Every fit and peak edit rebuilds it through here.

#include <cstdint>
#include <string>

namespace peaks {

inline const std::string FitGraphName = "Fit";

// Rebuilds the "Fit" graph from the peaks of listed graph GrpNo and selects that graph again in window Win.
// Entry 0 is reused when its slot already carries ProcFit; otherwise the main window's InsertGraph frees
// entry 0 and the list moves one entry down. The Fit slot then gets PkMakeFitSpec(slot, fit, -1), is
// registered as SetGraph(0, 0, fit, "Fit") standing for the fitted graph's spectrum (store::KeepRootSpectrum),
// and takes copies of the fitted slot's header (with ProcFit set)
// and peak table; last Change_cboGrphSel(Win, entry).
// Returns the fitted graph's entry afterwards (GrpNo + 1 when a graph was inserted, else GrpNo), or -1 when
// nothing was rebuilt: GrpNo is no listed graph with a data slot, or no data slot was free.
int16_t RebuildFitGraph(int16_t Win, int16_t GrpNo);

} // namespace peaks
