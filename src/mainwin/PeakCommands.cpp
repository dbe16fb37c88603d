// Peak commands: the taken peaks, search and insert, delete, fit and split, each keeping marks and records aligned.
#include "mainwin/PeakCommands.h"

#include "files/FilePara.h"
#include "mainwin/GraphList.h"
#include "peaks/CalWaveSprit.h"
#include "peaks/FitGraph.h"
#include "peaks/PeakOpe.h"
#include "platform/Busy.h"
#include "platform/Dialogs.h"
#include "platform/NumericWork.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectMarks.h"
#include "store/MainForm.h"
#include "store/Store.h"
#include "store/frmLog.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace mainwin {

using namespace store;

namespace {

void showMessage(const std::string& text) { platform::msgBox(QString::fromStdString(text)); }

int16_t Channel(double Ch) { return static_cast<int16_t>(std::nearbyint(Ch)); }

int16_t SlotOf(int16_t GrpNo) { return IsListedGraph(GrpNo) ? GrpList[GrpNo].DataNo : int16_t{-1}; }

std::span<const int32_t> Counts(int16_t Slot)
{
    const GrpSpectRec& spect = GrpSpect[Slot];
    return std::span<const int32_t>(spect.Count).first(static_cast<size_t>(std::clamp<int>(spect.ChCount, 0, MaxChannels)));
}

files::FitSettingRec& FitSetting()
{
    files::FitSettingRec& fit = files::SysPara.FitSetting;
    if (fit.FitFuncType < 1 || fit.FitFuncType > 3)
        fit.FitFuncType = 1; // Gauss
    return fit;
}

// Peak n's range StartCh..EndCh drawn in Color (0: the graph's own colour).
void ColourRange(int16_t Win, int16_t Slot, int16_t n, int32_t Color)
{
    PkRec& rec = PkTable[Slot].PkRec[static_cast<size_t>(n)];
    SetChColor(Win, Slot, rec.StartCh, rec.EndCh, Color);
}

void ClearRangeColour(int16_t Win, int16_t Slot, int16_t n) { ColourRange(Win, Slot, n, 0); }

// Peak n's mark on its centre.
void MarkPeak(int16_t Win, int16_t Slot, int16_t n)
{
    SetPkMark(Win, n, Channel(PkTable[Slot].PkRec[static_cast<size_t>(n)].PosCh));
}

// A separated peak: area, uncoloured window and its mark on the new centre.
void SettlePeak(int16_t Win, int16_t Slot, int16_t n)
{
    peaks::PkCalcArea(Slot, n);
    ClearRangeColour(Win, Slot, n);
    MarkPeak(Win, Slot, n);
}

} // namespace

ChannelRange OrderedRegion(int16_t St, int16_t Ed)
{
    if (St < 0 || Ed < 0)
        return {};
    return {std::min(St, Ed), std::max(St, Ed)};
}

ChannelRange CursorSearchRange(int16_t CursorCh, int16_t ChCount)
{
    const int start = std::max(CursorCh - 10, 0);
    const int end = std::min(CursorCh + 9, ChCount - 1);
    if (end < start)
        return {};
    return {static_cast<int16_t>(start), static_cast<int16_t>(end)};
}

PeakRun TakenPeaks(int16_t DataNo, ChannelRange Region, int16_t CursorCh)
{
    PeakRun run;
    if (Region.marked()) {
        run.count = peaks::PkCountIn(DataNo, Region.start, Region.end, run.first);
        return run;
    }
    run.first = peaks::PkFindAt(DataNo, CursorCh);
    run.count = run.first >= 0 ? int16_t{1} : int16_t{0};
    return run;
}

int16_t PeakCommands::FitWindow() const { return host_.ExpandedView() ? int16_t{0} : host_.ActiveWindow(); }

ChannelRange PeakCommands::Region() const
{
    int16_t st = -1;
    int16_t ed = -1;
    mainForm().GetRegions(st, ed);
    return OrderedRegion(st, ed);
}

int16_t PeakCommands::CursorCh() const { return Channel(mainForm().Value_inumCursorCh()); }

void PeakCommands::InsPeaks(int16_t WinNo, int16_t GrpNo, ChannelRange Region)
{
    const int16_t slot = SlotOf(GrpNo);
    if (slot < 0)
        return;
    const platform::BusyCursor busy;
    ChannelRange range = Region;
    bool changed = false;
    if (Region.marked()) {
        PeakRun old = TakenPeaks(slot, Region, -1);
        changed = old.count > 0;
        for (int16_t i = static_cast<int16_t>(old.first + old.count - 1); old.count > 0 && i >= old.first; --i) {
            peaks::PkDelete(WinNo, GrpNo, i);
            DeletePkMark(WinNo, i, BoolFalse);
        }
    } else {
        range = CursorSearchRange(CursorCh(), GrpSpect[slot].ChCount);
    }
    std::vector<PkRec> found(MaxPeaks);
    const files::FitSettingRec& fit = FitSetting();
    const auto search = [&] {
        return peaks::SearchPeaks(Counts(slot), range.start, static_cast<int16_t>(range.end - range.start + 1),
                                  fit.PeakThreshold, fit.FitFuncType, found, showMessage);
    };
    const int n = range.marked() ? platform::AsNumericWork(search) : 0;
    // Found peaks come in rising order, so an index PkInsert gave stays valid through the later inserts.
    std::vector<int16_t> inserted;
    for (int j = 0; j < n; ++j) {
        const int16_t k = peaks::PkInsert(WinNo, GrpNo, found[static_cast<size_t>(j)]);
        if (k < 0)
            showMessage(MsgPeakRefused);
        else
            inserted.push_back(k);
    }
    if (Region.marked() && PkTable[slot].PkCount > 0)
        peaks::PkSplitOverlap(host_.ActiveWindow(), GrpNo, 0, static_cast<int16_t>(PkTable[slot].PkCount - 1));
    // The split cleared every peak's colour: the new ones get theirs again.
    for (const int16_t k : inserted) {
        peaks::PkCalcArea(slot, k);
        InsertPkMark(WinNo, Channel(PkTable[slot].PkRec[static_cast<size_t>(k)].PosCh));
        ColourRange(WinNo, slot, k, files::SysPara.ColorTbl[files::ColorPeakCurve]);
    }
    if (changed || !inserted.empty())
        MarkGraphChanged(slot);
    RedrawWin(host_.ActiveWindow());
}

PeakRun PeakCommands::PeaksToFit(int16_t GrpNo, ChannelRange Region)
{
    const int16_t slot = SlotOf(GrpNo);
    PeakRun run = TakenPeaks(slot, Region, CursorCh());
    if (run.count == 0 && Region.marked()) {
        InsPeaks(host_.ActiveWindow(), GrpNo, Region);
        run = TakenPeaks(slot, Region, CursorCh());
    }
    return run;
}

void PeakCommands::FitPeak(int16_t GrpNo)
{
    const int16_t slot = SlotOf(GrpNo);
    if (slot < 0)
        return;
    const files::FitSettingRec& fit = FitSetting();
    const int16_t win = FitWindow();
    const ChannelRange region = Region();
    // Peaks whose refit fails are deleted only when the user agrees; otherwise they return to these records.
    // Peaks a region search finds now were never fitted: those that do not fit go without a question.
    const bool refit = TakenPeaks(slot, region, CursorCh()).count > 0;
    const PkBlock before = PkTable[slot];
    const PeakRun run = PeaksToFit(GrpNo, region);
    if (run.count == 0)
        return;
    std::vector<int16_t> accepted;
    {
        const platform::BusyCursor busy;
        accepted = platform::AsNumericWork(
            [&] { return peaks::PkFitRun(win, slot, run.first, run.count, fit.FitFuncType); });
    }
    const int removed = peaks::PkCutRejected(
        win, GrpNo, run.first, accepted, [win](int16_t n) { DeletePkMark(win, n, BoolFalse); },
        refit ? &before : nullptr);
    for (int n = run.first; n < run.first + run.count - removed; ++n)
        MarkPeak(win, slot, static_cast<int16_t>(n));
    peaks::RebuildFitGraph(win, GrpNo);
    RedrawWin(win); // the marks of cut peaks leave the screen
}

void PeakCommands::PeakSep(int16_t GrpNo)
{
    const int16_t slot = SlotOf(GrpNo);
    const ChannelRange region = Region();
    if (slot < 0 || !region.marked() || region.start == 0)
        return;
    const int16_t win = FitWindow();
    const PeakRun run = PeaksToFit(GrpNo, region);
    if (run.count == 0)
        return;
    {
        const platform::BusyCursor busy;
        PkBlock& table = PkTable[slot];
        std::vector<PkRec> work(table.PkRec.begin() + run.first, table.PkRec.begin() + run.first + run.count);
        const int16_t n = platform::AsNumericWork([&] {
            return peaks::WaveSpritRegion(Counts(slot), static_cast<int16_t>(region.start - 1),
                                          static_cast<int16_t>(region.end - region.start + 1), work, run.count,
                                          showMessage, frmLog::PutFitLog);
        });
        for (int16_t j = 0; j < n; ++j) {
            table.PkRec[static_cast<size_t>(run.first + j)] = work[static_cast<size_t>(j)];
            SettlePeak(win, slot, static_cast<int16_t>(run.first + j));
        }
    }
    peaks::RebuildFitGraph(win, GrpNo);
    RedrawWin(win); // the marks of cut peaks leave the screen
}

void PeakCommands::InsPeakInRegion() { InsPeaks(host_.ActiveWindow(), mainForm().GetGrpNo(), Region()); }

void PeakCommands::DelPeakInRegion() { DelPeaks(host_.ActiveWindow(), mainForm().GetGrpNo(), Region()); }

void PeakCommands::DelPeaks(int16_t WinNo, int16_t GrpNo, ChannelRange Region)
{
    const int16_t slot = SlotOf(GrpNo);
    if (slot < 0)
        return;
    const PeakRun run = TakenPeaks(slot, Region, CursorCh());
    if (run.count == 0)
        return;
    for (int16_t i = static_cast<int16_t>(run.first + run.count - 1); i >= run.first; --i) {
        peaks::PkDelete(WinNo, GrpNo, i);
        DeletePkMark(WinNo, i, BoolFalse);
    }
    MarkGraphChanged(slot);
    const int16_t fitSlot = SlotOf(0);
    // Only a "Fit" graph at entry 0 follows the table; any other graph there keeps its counts.
    const bool rebuild = slot != fitSlot && fitSlot >= 0 && (GrpInfo[fitSlot].ProcFlags & ProcFit) != 0;
    const bool expanded = host_.ExpandedView();
    if (rebuild)
        peaks::RebuildFitGraph(expanded ? int16_t{0} : WinNo, GrpNo);
    // Reselecting the same graph leaves the deleted marks on screen.
    RedrawWin(WinNo);
    if (!rebuild)
        return;
    if (expanded && GrpNo > 0) {
        // The overview shows the graph with its "Fit" graph just above it.
        mainForm().ChgValue_chkGrp(0, static_cast<int16_t>(GrpNo - 1), 1);
        mainForm().ChgValue_chkGrp(0, GrpNo, 1);
        // Ticking the neighbour selected it; the graph the user works on is selected again.
        host_.RunGraphBoxClick(0, GrpNo);
    }
}

} // namespace mainwin
