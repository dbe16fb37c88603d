#pragma once
// The one table of regions of interest (store::RoiTable), shared by all graphs: a region is a channel range
// of one data slot with a colour and its statistics (highest count, its channel, sum of counts). Looks an
// ROI up under a channel, recolours it, computes its statistics and writes the ROI numbers as text labels
// into the graph windows. Win is a drawing window (0 or 1), n an ROI index.

#include <cstdint>

namespace peaks {

inline constexpr int16_t RoiLabelFontSize = 10;

// Range and colour of ROI n; returns 0, or -1 (arguments untouched) when n is not 0..RoiCount-1.
int16_t RoiGet(int16_t n, int16_t& StartCh, int16_t& EndCh, int32_t& Colour);

// The first ROI with StartCh < Ch < EndCh, of slot DataNo or, for DataNo -1, of any slot; -1 when none.
int16_t RoiFindAt(int16_t DataNo, int16_t Ch);

// Gives ROI n the colour Colour, recomputes its statistics and repaints its range in window Win (cleared,
// then coloured); StartCh and EndCh receive its range. Returns n, or -1 with nothing changed when n is no ROI.
int16_t RoiSetColor(int16_t Win, int16_t n, int16_t& StartCh, int16_t& EndCh, int32_t Colour);

// MaxCount, PeakCh (the first channel of the highest count above 0, else 0) and SumCount of ROI n over its
// slot's counts; nothing for an index that is no ROI. Channels outside 0..8191 are not read.
void RoiCalcStat(int16_t n);

// Removes every text label of window Win, then labels each ROI "1", "2", ... at its start channel, once for
// every graph-list entry whose data slot is the ROI's; no redraw.
void RoiDrawLabels(int16_t Win, int32_t Colour);

// Labels (in ColorTbl(12)) and a full redraw of windows 0 and 1.
void RoiRedrawAll();

} // namespace peaks
