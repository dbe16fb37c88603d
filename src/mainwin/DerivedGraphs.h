// The graphs the main window derives from the active graph: its smoothed copy ("Smooth"), its background
// ("BackGraund"), the spectrum less that background ("BackRemv"), and the automatic and area fits that
// chain them with a fitting engine and leave the fitted curve as the "Fit" graph.
//
// A derived graph is an ordinary listed graph with its own data slot; its kind shows in its list name and
// in one ProcFlags bit of its header, a byte copy of its source's. The list operations go through
// store::mainForm(); what the main window must add is the Host below. Every command checks that the list
// has room for all of its insertions before it changes anything.
#pragma once

#include "peaks/NaxFit.h"

#include <cstdint>
#include <memory>
#include <string>

namespace mainwin {

inline const std::string SmoothName = "Smooth";
inline const std::string BackGraundName = "BackGraund";
inline const std::string BackRemvName = "BackRemv";

inline const std::string MsgFitFailed = "Fit Failed";
inline const std::string MsgFittingWasFailed =
    "Fitting was failed. Please change fit parameters(Change BG Coefficient to 5.0) and retry";

// The first listed entry (0..GrpCount-1) with that name, or -1.
int16_t FindGraphNamed(const std::string& Name);

class DerivedGraphs {
public:
    // What the part needs of the main window beyond store::MainForm.
    class Host {
    public:
        virtual ~Host() = default;
        // The main window's active window and graph; the selections a command makes change them.
        virtual int16_t ActiveWindow() = 0;
        virtual int16_t ActiveGraph() = 0;
        virtual bool ExpandedView() const = 0;
        // Refreshes the count readout of graph window Win.
        virtual void DispCsrCount(int16_t Win) = 0;
        // Switches off (and back on) every command that must not start while a fit lets events run.
        virtual void SetCommandsBusy(bool Busy) = 0;
    };

    explicit DerivedGraphs(Host& host) : host_(host) {}

    // Makes or renews the "Smooth" graph of the active graph and makes it window 0's active graph.
    void mnuSmooth_Click();
    // Makes or renews "BackGraund" and "BackRemv" (source less background, never below 0) of the active graph.
    void mnuBackGround_Click();
    // The automatic-fit button: only with exactly one graph listed: smoothing, background, the automatic fit
    // of the engine ExpressFitMode selects, then window 0 shows entries 0 and 1 only. A run-time failure
    // of the fit is reported with MsgFittingWasFailed.
    void cmdAutoFit_Click();
    // Does nothing, by design of the window.
    void cmdManualFitting_Click() {}
    // Area fit of graph GrpNo in window WinNo with the multi-peak fitter: background graphs made when none
    // is listed, the fit, then the fitter's background curve into "BackGraund" and a new "BackRemv" from
    // the fitted graph; last the graph active after the fit is selected again in the fit's window.
    void NaxAreaFit(int16_t WinNo, int16_t GrpNo);
    // Completion step of the manual multi-peak fit of graph GrpNo (its number after the fit).
    void NaxAreaFitBackGroundDataSet(int16_t GrpNo);

private:
    int16_t SourceSlot() const;
    // The express engine over the whole spectrum of graph GrpNo: a search when the graph has no peaks,
    // a single-peak fit of every peak, the rejected ones removed, then the "Fit" graph.
    void ExpressAutoFit(int16_t WinNo, int16_t GrpNo);
    // The multi-peak automatic fit of graph GrpNo, letting events run with the commands switched off; the
    // result storing may set WinNo to 0 (the expanded view).
    void MultiPeakAutoFit(int16_t& WinNo, int16_t& GrpNo);
    // Prepares "BackGraund" (header only) and "BackRemv" (a copy) for an area fit of graph GrpNo; the
    // source's list number after the insertions, or -1 when the list had no room.
    int16_t MakeBackData(int16_t GrpNo);
    // The fitter's background curve into the "BackGraund" graph of entry GrpNo, the fit's of FittedSlot.
    void SetNaxBackGraund(int16_t GrpNo, int16_t FittedSlot);
    void CalBackRemv(int16_t SrcSlot, int16_t BackSlot, int16_t RemvGrpNo);
    // After a fit of the graph in FittedSlot: the fitter's background curve into "BackGraund" (unless the
    // fitted graph's background was removed already) and "BackRemv" made again from the graph the
    // background belongs to.
    void SetBackGraphsAfterFit(int16_t FittedSlot);
    // The listed graph "BackRemv" is made from: the fitted one, or, when its background is removed already,
    // the graph the background was last taken from; -1 when that one is gone.
    int16_t SubtractionSource(int16_t FittedSlot) const;

    Host& host_;
    std::unique_ptr<peaks::NaxWorkRec> work_; // the multi-peak fitter's work, made at the first fit
    int16_t backSource_ = -1; // data slot of the graph the background graphs were last made from
};

} // namespace mainwin
