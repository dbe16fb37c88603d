#pragma once
// Background estimation by clipping: the spectrum is sampled every Interval channels, each inner sample
// point is pulled down to the mean of its two neighbours in Times passes (which cuts the peaks off), and the
// sample points are joined by straight lines.

#include "peaks/CalFitting.h"

#include <cstdint>
#include <span>

namespace peaks {

inline const std::string MsgBackIntervalNotPositive = "BackGrand Interval <= 0 !";
inline const std::string MsgBackTimesNotPositive = "BackGrand Times <= 0 !";

// Turns channels 0..N-1 of Spec (N limited to Spec's size) into their background, in place. Channel x of a
// segment gets the value the line through its two sample points has at x; channels from the last sample
// point on keep their counts. When Interval divides N, the missing sample point at channel N takes the
// count channel N - 1 had on entry. A non-positive Interval or Times is reported through showMessage and
// changes nothing. A line value beyond the 32-bit range is held at its limit.
void CalBackGraund(int16_t Interval, int16_t Times, std::span<int32_t> Spec, int16_t N,
                   const MessageSink& showMessage);

// A background value as a count: the nearest 32-bit integer, halves to even, held at the 32-bit limits.
int32_t SaturatedCount(double v);

} // namespace peaks
