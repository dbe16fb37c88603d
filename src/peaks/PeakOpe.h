#pragma once
// The peak tables of the data slots (store::PkTable): inserting in centre order with the peak's channel
// window coloured in the graph, deleting, finding and counting peaks, moving the main window's cursor from
// peak to peak, a peak's area, splitting overlapping windows, fitting one peak with the express engine and
// summing the fitted profiles into a spectrum.
//
// A peak's profile is G*exp(-ln2*(x-c)^2/w^2) + L/(1+((x-c)/w)^2) with G = GaussFrac*Height,
// L = (1-GaussFrac)*Height, c = PosCh, w = HalfWidth, x a 0-based channel; no background. A zero width
// gives 0.
//
// Win is a drawing window (0 or 1), GrpNo a graph-list entry (its data slot is looked up), DataNo a data
// slot, n a peak index. Indexes that are out of range make an operation do nothing (or refuse, as stated).

#include "store/Records.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace peaks {

inline const std::string MsgBadFunctionType = "Bad Function Type!";
// Follows the number of peaks a fit rejected.
inline const std::string PeaksCutSuffix = " Peaks Cuted";
// Follows the number of peaks a fit left alone because their windows hold no fit.
inline const std::string NotRefittedSuffix = " peaks not refitted: no fit range";
// Follows the number of peaks whose refit failed, asking before a peak command deletes them.
inline const std::string DeleteUnrefittedSuffix = " peaks could not be refitted: delete them?";

// PkFitOne's verdict, besides BoolTrue (accepted) and BoolFalse (rejected), for a peak whose window cannot
// hold a fit: fewer channels than coefficients (a reversed window among them), more than the single-peak
// fitter takes (MaxFitPoints), a window past the channels, or the centre outside it, as the multi-peak
// fitter's peaks have (their window is channel 0 alone). Such a peak is neither refitted nor cut.
inline constexpr int16_t FitNoRange = 1;

// The fitted spectrum takes a profile value at most this high at one channel.
inline constexpr double MaxFitSpecValue = 10000000.0;

// Data slot of graph-list entry GrpNo, or -1 when it is no entry or has no data slot.
int16_t SlotOfGraph(int16_t GrpNo);

// Inserts a copy of Rec into the table of GrpNo's slot after every peak whose centre is not above Rec's and
// colours its window (ColorTbl(16)). The colouring puts a reversed window of Rec in ascending order, in Rec
// too. Returns the new peak's index, or -1 with nothing changed when the table is full, Rec.PosCh is
// exactly 0, Win is no drawing window or GrpNo no graph entry with a data slot.
int16_t PkInsert(int16_t Win, int16_t GrpNo, store::PkRec& Rec);

// StartCh and EndCh of peak n; returns 0, or -1 (arguments untouched) when n is no peak of the slot.
int16_t PkGetRange(int16_t DataNo, int16_t n, int16_t& StartCh, int16_t& EndCh);

// Removes peak n, clearing the colour of its window; later peaks move down one place.
void PkDelete(int16_t Win, int16_t GrpNo, int16_t n);

// Empties the peak table of data slot DataNo and deletes every peak mark of window Win (and redraws it).
// Channel colours and the records themselves stay.
void PkClearAll(int16_t Win, int16_t DataNo);

// The first peak with PosCh - HalfWidth < Ch < PosCh + HalfWidth, or -1.
int16_t PkFindAt(int16_t DataNo, int16_t Ch);

// Counts the peaks with FromCh <= PosCh <= ToCh; First receives the first of them, or -1.
int16_t PkCountIn(int16_t DataNo, int16_t FromCh, int16_t ToCh, int16_t& First);

// Moves the main window's cursor to the next peak (Dir 1) or the previous one (any other Dir) from
// channel Ch, by rounded centres; a cursor on a peak's centre goes one peak further. Nothing moves when
// there is no such peak.
void PkJump(int16_t DataNo, int16_t Ch, int16_t Dir);

// Area of peak n: the sum of its profile over every channel of the slot's spectrum.
void PkCalcArea(int16_t DataNo, int16_t n);

// For each neighbour pair FromPk..ToPk, clears the colours of both windows and, where the windows overlap,
// ends the first at the lowest count between the two centres and starts the second one channel later.
void PkSplitOverlap(int16_t Win, int16_t GrpNo, int16_t FromPk, int16_t ToPk);

// Fits peak n alone over its window with the single-peak fitter (FuncType 0..3, NCoef coefficients) and
// stores the result in the record (FitValid -1, FitEngine 1), accepted or not. FitOk[n] becomes -1 when
// the fit is accepted: the fitter did not fail (status 4, or 5 and above), the height and half width are
// above 0, the half width is at most the window's channel count and the height is at most three times its
// start. A function type outside 0..3 shows "Bad Function Type!"; a window that cannot hold a fit is not
// fitted (FitOk[n] FitNoRange, record untouched). Nothing happens when n is no peak or FitOk has no element n. Always returns 0.
int16_t PkFitOne(int16_t DataNo, int16_t n, int16_t FuncType, int16_t NCoef, std::span<int16_t> FitOk);

// Fits peaks First .. First + Count - 1 of DataNo one by one (PkFitOne; 5 coefficients for the mixed profile,
// else 4), takes the area of each one fitted (a peak flagged FitNoRange keeps its record whole) and clears
// the colour of its window in drawing window Win. The accept flags, indexed by peak (those before First
// false).
std::vector<int16_t> PkFitRun(int16_t Win, int16_t DataNo, int16_t First, int16_t Count, int16_t FuncType);

// Deletes, last first, the peaks of GrpNo's table from First on whose flag in FitOk is BoolFalse (PkDelete),
// with Deleted(n), when given, after each. One message counts them ("<count> Peaks Cuted") and, apart, the
// peaks flagged FitNoRange ("<count> peaks not refitted: no fit range"), each line only when there are any.
// Given the table as it was before the fit (Before), it first asks, Yes or No, "<count> peaks could not be
// refitted: delete them?"; No puts each of them back as Before holds it and deletes none. Returns the count
// deleted.
int PkCutRejected(int16_t Win, int16_t GrpNo, int16_t First, std::span<const int16_t> FitOk,
                  const std::function<void(int16_t n)>& Deleted = {}, const store::PkBlock* Before = nullptr);

// With n = -1: DstDataNo gets SrcDataNo's channel count and, as counts, the sum of the profiles of all
// valid peaks of SrcDataNo (FitValid -1, HalfWidth above 0, FuncType above 0). With n a peak of SrcDataNo:
// that peak's profile is added to DstDataNo's counts. Each channel's value is limited to 10,000,000 and
// rounded; counts saturate at the 32-bit limits.
void PkMakeFitSpec(int16_t SrcDataNo, int16_t DstDataNo, int16_t n);

} // namespace peaks
