// The main window's peak commands on the active graph's peak table: search and insert, delete, fit with the
// single-peak fitter and split overlapping peaks, each on the peaks of the marked region or, without one, on
// the peak under the cursor; the peak marks of the window stay parallel to the table and the "Fit" graph
// follows every fit, split and deletion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mainwin {

inline const std::string MsgPeakRefused = "intPeakNo=-1";

// A channel range start..end in rising order; a region given end first is turned round.
struct ChannelRange {
    int16_t start = -1;
    int16_t end = -1;
    bool marked() const { return start >= 0 && end >= 0; }
};
// The region St..Ed of GetRegions in rising order (unmarked stays -1, -1).
ChannelRange OrderedRegion(int16_t St, int16_t Ed);
// The channels a search without a region looks at: 10 below the cursor channel for 20 channels, kept
// inside 0..ChCount-1 (empty when ChCount is 0).
ChannelRange CursorSearchRange(int16_t CursorCh, int16_t ChCount);

// A run of peaks of one table: the first index and how many.
struct PeakRun {
    int16_t first = -1;
    int16_t count = 0;
};
// The peaks a command takes from data slot DataNo: with a region those whose centre lies in it, else the one
// under channel CursorCh.
PeakRun TakenPeaks(int16_t DataNo, ChannelRange Region, int16_t CursorCh);

class PeakCommands {
public:
    // What the part needs of the main window beyond store::MainForm.
    class Host {
    public:
        virtual ~Host() = default;
        // The main window's active window; the selections a command makes change it.
        virtual int16_t ActiveWindow() = 0;
        virtual bool ExpandedView() const = 0;
        // The click handler of graph box i of window Win, run even when the box was ticked already.
        virtual void RunGraphBoxClick(int16_t Win, int16_t i) = 0;
    };

    explicit PeakCommands(Host& host) : host_(host) {}

    // Fits every taken peak of graph GrpNo (a region without peaks is searched first) and removes the rejected
    // ones with one " Peaks Cuted" message; peaks that were there before the command are removed only when
    // the user agrees, else kept as they were. Moves the marks to the centres and rebuilds "Fit".
    void FitPeak(int16_t GrpNo);
    // Separates the taken peaks of a region that starts above channel 0 and rebuilds "Fit"; nothing without.
    void PeakSep(int16_t GrpNo);
    // Searches the region (its old peaks replaced) or the channels round the cursor of the active graph.
    void InsPeakInRegion();
    // Deletes the taken peaks of the active graph; a "Fit" graph at entry 0 is rebuilt, else the window redrawn.
    void DelPeakInRegion();

private:
    // The active window, or window 0 in the expanded view: where the fits put their marks.
    int16_t FitWindow() const;
    ChannelRange Region() const;
    int16_t CursorCh() const;
    // Searches the range (replacing a region's peaks) and inserts what it finds with marks; refusals reported.
    void InsPeaks(int16_t WinNo, int16_t GrpNo, ChannelRange Region);
    // Peaks of GrpNo's slot taken for a fit or split: a region without any is searched first.
    PeakRun PeaksToFit(int16_t GrpNo, ChannelRange Region);
    void DelPeaks(int16_t WinNo, int16_t GrpNo, ChannelRange Region);

    Host& host_;
};

} // namespace mainwin
