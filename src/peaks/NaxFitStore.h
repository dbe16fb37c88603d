#pragma once
// The last step of both multi-peak fits: result rows become peaks of the fitted graph, each peak's local
// background is drawn into CurveBuf, the "Fit" graph is rebuilt and the fitted graph selected again.

#include "peaks/NaxFit.h"

#include <cstdint>

namespace peaks {

// Stores rows 1..NaxResultCount of w as Gauss peaks of graph GrpNo (FitEngine 0), then rebuilds the "Fit" graph and
// selects the fitted graph in window WinNo, or in window 0 with ExpandedView (WinNo then becomes 0).
// Returns the fitted graph's list entry afterwards (GrpNo + 1 when a "Fit" graph was inserted).
int16_t NaxStoreAutoResult(const NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, bool ExpandedView);
// The same for the rows the manual fit appended, NaxResultCount - NaxPeakNum + 1 .. NaxResultCount
// (FitEngine 1).
int16_t NaxStoreManualResult(const NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, bool ExpandedView);

// CurveBuf(k) = a + b*x + d*x^2 with x = k + 1 - Origin, rounded half to even, for the 0-based channels
// k = R(p - F) - 1 .. R(p + F) - 1 that lie in the buffer (p, Origin counts indexes); nothing when F = 0.
// Values beyond 32 bits are held at the limit. The height is not used.
void NaxDrawCurve(double p, double Height, double F, double a, double b, double d, double Origin);

} // namespace peaks
