#pragma once
// Automatic peak search in a channel range (smoothing, second- and third-derivative filters, a threshold
// from the PeakThreshold setting) and the separation of the overlapping peaks of a region, fitted at once as
// Gauss peaks over a straight background by undamped Gauss-Newton least squares.

#include "peaks/CalFitting.h"
#include "store/Records.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace peaks {

inline constexpr int MinSearchPoints = 9;          // fewer channels give only the fallback record
inline constexpr int FallbackNarrowFrom = 500;     // the fallback record is narrowed to its peak from here on
inline constexpr int MaxSeparationChannels = 4096; // channels of one separated region
inline constexpr double SeparationLimit = 200000.0; // sum of squared residuals that counts as converged
inline constexpr int MaxSeparationUpdates = 20;

inline const std::string MsgTooManyPeaks = "No of Peak > 100 !";
inline const std::string MsgTooLargeRegion = "too large region";
inline const std::string MsgSeparationFailed = "計算限界超えました。処理を終了します。";
inline const std::string LogSeparationError = "CalWaveSprit : (Error)  code=";
// "CalWaveSprit : CH 101 - 141 NOT FITTED, ALREADY BELOW THE LIMIT AT THE START VALUES" (channels from 1).
std::string LogSeparationNoStep(int Start, int N);

// One accepted candidate: smoothed count at the centre, centre as an index of the range (1 = its first
// channel) and half width in channels.
struct PeakCandidate {
    double Height = 0;
    int Center = 0;
    double Width = 0;
};

// Why WaveSpritFit broke off; the number follows "code=" in the log line.
enum class SeparationError : int16_t { None = 0, Overflow = 1, DivisionByZero = 2 };

// How WaveSpritFit ended and how many updates it applied to the parameters (none when it broke off).
struct SeparationOutcome {
    SeparationError error = SeparationError::None;
    int updates = 0;
};

// Candidates of the counts Y (Y[0] is the range's first channel), in ascending channel order; empty for
// fewer than 9 points or when none passes the threshold that PeakThreshold (1..20, higher finds more) sets.
void FindPeakCandidates(std::span<const double> Y, int16_t PeakThreshold, std::vector<PeakCandidate>& P);

// Searches channels Start..Start+N-1 of Counts (N limited to the counts there are) and fills Pk from
// index 0 with peak records carrying start values, FuncType = FitFuncType. Returns the number written: 0
// for Start < 0 or fewer than 2 channels, at most 100 candidates ("No of Peak > 100 !" through
// showMessage when there were more), or 1 fallback record at the range's highest count.
int SearchPeaks(std::span<const int32_t> Counts, int16_t Start, int16_t N, int16_t PeakThreshold,
                int16_t FitFuncType, std::span<store::PkRec> Pk, const MessageSink& showMessage);

// Counts of region Start..Start+N-1 (index 0 = channel Start) less the line through the region's end counts
// at the same channel; never below 0. A one-channel region has no line. The region must lie inside Counts.
std::vector<double> CountsAboveLine(std::span<const int32_t> Counts, int Start, int N);

// Fits the sum of Gauss peaks (height, centre at x = 1..size of Y, half width: triples of P, indexed from
// 0) to Y until the sum of squared residuals falls below Limit or after 20 updates. On an arithmetic
// failure P keeps its start values and the failure is returned.
SeparationOutcome WaveSpritFit(std::span<const double> Y, std::vector<double>& P, double Limit);

// Separates peaks Pk[0..NPk-1] of region Start..Start+N-1 of Counts over the straight line through the
// region's end counts. Returns the number of records to write back (NPk), or 0 when the region was refused
// (N <= 0, N > 4096 with "too large region", or a region outside Counts). A fit that did not update the
// start values (an arithmetic failure, through putLog and showMessage; or residuals below the limit at the
// start values, through putLog) marks every record not fitted and leaves its other fields.
int16_t WaveSpritRegion(std::span<const int32_t> Counts, int16_t Start, int16_t N, std::span<store::PkRec> Pk,
                        int16_t NPk, const MessageSink& showMessage, const MessageSink& putLog);

} // namespace peaks
