// The automatic mode of the multi-peak fitter: the spectrum is fed ten channels at a time into a buffer of
// unsettled points; a parabola through the 21 points around each buffer point finds runs of clearly negative
// curvature (peaks); peaks closer than ISPPK + 4 windows to each other share a fit window, which is fitted
// as soon as a long enough gap follows (or the spectrum ends), and the buffer is trimmed behind it.
#include "peaks/NaxFit.h"

#include "platform/NumericWork.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace peaks {

namespace {

constexpr int FeedPoints = 10;

// Scan statuses.
constexpr int16_t ScanOpen = 1;     // detection has not closed a fit window
constexpr int16_t ScanClosed = 2;   // detection closed a fit window
constexpr int16_t ScanRescan = 3;   // the window was fitted; scan the trimmed buffer from its start

constexpr int16_t FeedMore = 0;
constexpr int16_t FeedEnd = 2;

// Nearest 16-bit integer, halves to even; settings far out of range give the nearest end of the range.
int16_t toIntegerClamped(double v)
{
    return store::RoundToInt16(std::clamp(v, double(std::numeric_limits<int16_t>::min()),
                                       double(std::numeric_limits<int16_t>::max())));
}

// One run of the automatic fit over the counts in NaxCounts.
class AutoRun {
public:
    AutoRun(NaxWorkRec& w, int16_t chCount, const NaxHooks& hooks) : w_(w), chCount_(chCount), hooks_(hooks) {}
    void run();

private:
    double x(int i) const { return w_.NaxPtX[i]; }
    double y(int i) const { return w_.NaxPtY[i]; }

    bool feed();
    void step();
    void scan();
    void trim();
    void fitWindow();
    void localFit(int I);
    void startScan();
    void acceptPeak(int runWindows, double D);

    NaxWorkRec& w_;

    // Driver (NaxAutoFit).
    int16_t chCount_;
    const NaxHooks& hooks_;
    int16_t lastX_ = 0;
    int16_t nPts_ = 0;
    int16_t feedState_ = FeedMore;
    bool tableFull_ = false; // a peak found no free result row: the run ends
    double tableFullX_ = 0;

    // Scan state (NaxAutoFitStep).
    int16_t scanPos_ = 0;
    int16_t scanStatus_ = ScanOpen;
    int16_t dropCount_ = 0;
    int16_t windowEnd_ = 0;
    int16_t peaksFitted_ = 0;
    int16_t peaksFound_ = 0;

    // Detection state (NaxLocalFit).
    int16_t halfWin_ = 0;
    int16_t winLen_ = 0;
    double stepX_ = 0;
    bool stepRegular_ = true;
    bool inRun_ = false;
    int16_t runCount_ = 0;
    int16_t savedGap_ = 0;
    double bestCoef_[4] = {};
    double bestX_ = 0;
    double bestMax_ = 0;
    int16_t passPeaks_ = 0;
};

void AutoRun::run()
{
    NaxSetAutoParam(w_, chCount_);
    lastX_ = static_cast<int16_t>(w_.NaxIPar.FirstX - 1);
    w_.NaxResultCount = -1;
    nPts_ = 0;
    do {
        if (feed()) {
            hooks_.log("BUFFER FULL (" + std::to_string(NaxMaxPoints) + " POINTS) AT CH " +
                       NaxChannelText(lastX_ + 1) + ": AUTOMATIC FIT ENDED");
            return;
        }
        step();
        if (tableFull_) {
            hooks_.log("RESULT TABLE FULL (" + std::to_string(NaxMaxRows) + " PEAKS) AT CH " +
                       NaxChannelText(tableFullX_) + ": AUTOMATIC FIT ENDED");
            return;
        }
    } while (feedState_ != FeedEnd);
    if (w_.NaxResultCount <= 0)
        hooks_.message(MsgNoPeaksFound);
}

// Appends up to ten points; true when the next point is due and the buffer is full.
bool AutoRun::feed()
{
    for (int t = 0; t < FeedPoints; ++t) {
        if (lastX_ >= chCount_ || lastX_ > w_.NaxIPar.XLimit) {
            feedState_ = FeedEnd;
            return false;
        }
        if (nPts_ >= NaxMaxPoints)
            return true;
        ++nPts_;
        ++lastX_;
        w_.NaxPtX[nPts_] = lastX_;
        w_.NaxPtY[nPts_] = w_.NaxCounts[lastX_];
    }
    feedState_ = FeedMore;
    return false;
}

// NaxAutoFitStep: scans the new points, fits a closed window, trims the buffer and scans it again.
void AutoRun::step()
{
    if (w_.NaxFirstStep == 0) {
        scanPos_ = 0;
        w_.NaxFirstStep = -1;
    }
    if (nPts_ == 0)
        return;
    if (w_.NaxResultCount < 0) {
        w_.NaxResultCount = 0;
        peaksFitted_ = 0;
        peaksFound_ = 0;
    }
    for (;;) {
        scan();
        if (tableFull_)
            return;
        for (;;) {
            trim();
            if (scanStatus_ == ScanRescan) {
                scanPos_ = 0;
                break;
            }
            if (scanStatus_ == ScanOpen && feedState_ == FeedMore)
                return;
            windowEnd_ = scanStatus_ == ScanOpen ? scanPos_ : static_cast<int16_t>(scanPos_ - w_.NaxIPar.HalfWin);
            fitWindow();
            if (scanStatus_ == ScanOpen) {
                nPts_ = 0;
                scanPos_ = 0;
                return;
            }
            dropCount_ = toIntegerClamped(windowEnd_ - w_.NaxIPar.GapClose);
            scanStatus_ = ScanRescan;
        }
    }
}

void AutoRun::scan()
{
    scanStatus_ = ScanOpen;
    const int16_t last = nPts_;
    for (int p = scanPos_ + 1; p <= last; ++p) {
        scanPos_ = static_cast<int16_t>(p);
        localFit(p);
        if (tableFull_ || scanStatus_ == ScanClosed)
            return;
    }
}

// Discards the leading points that can no longer belong to a peak. Never more than were scanned, which only
// a negative ISPPK could ask for.
void AutoRun::trim()
{
    if (dropCount_ <= 0)
        return;
    const int drop = std::min(dropCount_, scanPos_);
    for (int i = drop + 1; i <= nPts_; ++i) {
        w_.NaxPtX[i - drop] = w_.NaxPtX[i];
        w_.NaxPtY[i - drop] = w_.NaxPtY[i];
    }
    nPts_ = static_cast<int16_t>(nPts_ - drop);
    scanPos_ = static_cast<int16_t>(scanPos_ - drop);
    dropCount_ = 0;
}

void AutoRun::fitWindow()
{
    if (peaksFound_ > peaksFitted_) {
        NaxClearWork(w_);
        const int dropped = peaksFound_ - peaksFitted_;
        // A failed window gives up its peaks, an unconverged one keeps them: the log tells the user where to
        // look again.
        const int16_t status = NaxAutoIterate(w_, windowEnd_, peaksFitted_, peaksFound_, hooks_.letEventsRun);
        if (status == NaxWinFailed)
            hooks_.log("FIT FAILED IN CH " + NaxChannelText(x(1)) + " - " + NaxChannelText(x(windowEnd_)) + ": " +
                       std::to_string(dropped) + " PEAKS DROPPED");
        else if (status == NaxWinIterLimit)
            hooks_.log(LogStoredUnconverged(x(1), x(windowEnd_), NaxWinStatusName[NaxWinIterLimit],
                                            peaksFound_ - peaksFitted_));
    }
    w_.NaxResultCount = peaksFound_;
    peaksFitted_ = peaksFound_;
}

void AutoRun::startScan()
{
    stepX_ = x(2) - x(1);
    halfWin_ = w_.NaxIPar.HalfWin;
    winLen_ = static_cast<int16_t>(2 * halfWin_ + 1);
    stepRegular_ = true;
    dropCount_ = 0;
    inRun_ = false;
    runCount_ = 0;
    savedGap_ = 0;
    passPeaks_ = 0;
}

// NaxLocalFit: detection at buffer point I, with the window of points I - 20 .. I centred on I - 10.
void AutoRun::localFit(int I)
{
    w_.NaxFirstLocal = -1;
    if (I < 2)
        return;
    if (I == 2) {
        startScan();
        return;
    }
    if (std::fabs(x(I) - x(I - 1) - stepX_) > 1e-4)
        stepRegular_ = false;
    if (I < winLen_)
        return;
    const int s = I - winLen_ + 1;
    const int c = I - halfWin_;
    for (int m = 1; m <= winLen_; ++m)
        w_.NaxLsqY[m] = y(s + m - 1) - y(c);
    int16_t mode = 2;
    if (I == winLen_ || !stepRegular_) {
        for (int m = 1; m <= winLen_; ++m)
            NaxSetQuadraticBasis(w_.NaxLsqA, 1, m, x(s + m - 1) - x(c));
        mode = 1;
    }
    NaxLinLsq(3, winLen_, w_.NaxLsqY, w_.NaxLsqA, w_.NaxLsqCoef, w_.NaxLsqErr, mode, w_.NaxRPar.Tol, NaxScaleCol,
              w_.NaxLsqNorm, w_.NaxLsqPiv, hooks_.letEventsRun);
    const double a0 = w_.NaxLsqCoef[1];
    const double a1 = w_.NaxLsqCoef[2];
    const double a2 = w_.NaxLsqCoef[3];
    const double e2 = w_.NaxLsqErr[3];
    ++runCount_;
    const double D = std::fabs(x(c + 1) - x(c - 1));
    const double T = w_.NaxRPar.CurvCoef / (D * D);
    if (a2 + w_.NaxRPar.CurvErrWeight * e2 + T < 0) {
        if (inRun_ && a2 >= bestCoef_[3])
            return;
        bestX_ = x(c);
        bestCoef_[1] = a0 + y(c);
        bestCoef_[2] = a1;
        bestCoef_[3] = a2;
        bestMax_ = NaxMax(5, y(c), y(c + 1), y(c - 1), y(c + 2), y(c - 2));
        if (!inRun_) {
            inRun_ = true;
            runCount_ = 0;
        }
        return;
    }
    if (inRun_) {
        inRun_ = false;
        const int16_t runWindows = runCount_;
        if (runWindows < w_.NaxIPar.MinRun)
            runCount_ = static_cast<int16_t>(savedGap_ + runWindows + 1);
        else
            acceptPeak(runWindows, D);
        return;
    }
    savedGap_ = runCount_;
    if (passPeaks_ < 1)
        dropCount_ = toIntegerClamped(c - w_.NaxIPar.GapClose);
    else if (runCount_ >= w_.NaxIPar.GapClose)
        scanStatus_ = ScanClosed;
}

// A run of runWindows candidate windows makes a peak at the vertex of its sharpest window.
void AutoRun::acceptPeak(int runWindows, double D)
{
    if (peaksFound_ >= NaxMaxRows) {
        tableFull_ = true;
        tableFullX_ = bestX_;
        return;
    }
    ++passPeaks_;
    const int k = ++peaksFound_;
    double v = -0.5 * bestCoef_[2] / bestCoef_[3];
    if (!(std::fabs(v) <= D)) // also a flat sharpest window (curvature 0), possible with a negative EACPS
        v = 0;
    w_.NaxResPeak(1, k) = bestX_ + v;
    const double h = bestCoef_[1] + 0.5 * bestCoef_[2] * v;
    w_.NaxResPeak(2, k) = NaxMax(2, h, bestMax_, 0, 0, 0);
    w_.NaxResPeak(3, k) = w_.NaxRPar.WidthScale * 0.5 * runWindows * D;
    runCount_ = 1;
    savedGap_ = 1;
}

void autoFitCounts(NaxWorkRec& w, int16_t chCount, const NaxHooks& hooks)
{
    AutoRun(w, chCount, hooks).run();
}

} // namespace

void NaxSetAutoParam(NaxWorkRec& w, int16_t N)
{
    w.NaxIPar.HalfWin = 10;
    w.NaxIPar.MinRun = 4;
    w.NaxIPar.GapClose = store::ISPPK;
    w.NaxIPar.GapClose += w.NaxIPar.MinRun;
    w.NaxIPar.IterLimit = 50;
    w.NaxIPar.RetryLimit = 20;
    w.NaxIPar.BackCoefs = 3; // constant, linear and quadratic
    w.NaxIPar.FirstX = w.NaxChFirst;
    w.NaxIPar.XLimit = static_cast<int16_t>(N - 1);
    w.NaxRPar.CurvErrWeight = 0.5;
    w.NaxRPar.WidthScale = 1.0;
    w.NaxRPar.Tol = 1e-6;
    w.NaxRPar.ConvLimit = 5e-4;
    w.NaxRPar.CurvCoef = store::EACPS;
    w.NaxRPar.ShapeStart = 1 / (0.5 * 0.5) - 1 / (2.0 * 2.0); // width factors 0.5 and 2 as shape factors
    w.NaxRPar.ShapeStep = 1 / (2.0 * 2.0);
    w.NaxRPar.ZoneFactor = 2 * 0.5;
}

void NaxAutoFitCounts(NaxWorkRec& w, std::span<const int32_t> Counts, const NaxHooks& hooks)
{
    NaxReDimWork(w);
    int16_t chCount = 0;
    NaxSetCounts(w, Counts, chCount);
    autoFitCounts(w, chCount, hooks);
}

void NaxAutoFit(NaxWorkRec& w, int16_t& WinNo, int16_t& GrpNo, const NaxHooks& hooks)
{
    {
        const platform::NumericWork fit;
        NaxReDimWork(w);
        int16_t chCount = 0;
        NaxSetGraph(w, GrpNo, chCount);
        autoFitCounts(w, chCount, hooks);
    }
    if (hooks.storeResult)
        hooks.storeResult(WinNo, GrpNo);
}

} // namespace peaks
