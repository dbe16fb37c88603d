// Derived graphs: target entries and slots, header copies, smoothing, background and the automatic fits.
#include "mainwin/DerivedGraphs.h"

#include "files/FilePara.h"
#include "mainwin/GraphList.h"
#include "peaks/BackGraund.h"
#include "peaks/CalWaveSprit.h"
#include "peaks/FitGraph.h"
#include "peaks/NaxFit.h"
#include "peaks/NaxFitStore.h"
#include "peaks/PeakOpe.h"
#include "platform/Busy.h"
#include "platform/Dialogs.h"
#include "platform/NumericWork.h"
#include "store/DrawSpectMarks.h"
#include "store/MainForm.h"
#include "store/PeakShape.h"
#include "store/Store.h"
#include "store/frmLog.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace mainwin {

using namespace store;

namespace {


void showMessage(const std::string& text) { platform::msgBox(QString::fromStdString(text)); }

// Data slot of a listed entry, or -1.
int16_t ListedSlot(int16_t GrpNo) { return IsListedGraph(GrpNo) ? GrpList[GrpNo].DataNo : int16_t{-1}; }

// A slot that may be renewed as the derived kind Bit: it carries Bit and is no "Fit" graph.
bool IsRenewable(int16_t Slot, int16_t Bit)
{
    if (Slot < 0)
        return false;
    const int16_t flags = GrpInfo[Slot].ProcFlags;
    return (flags & Bit) != 0 && (flags & ProcFit) == 0;
}

// Header and counts of Src become Dst's, marked with the derived kind Bit (the source's bits stay).
void CopyHeader(int16_t Src, int16_t Dst, int16_t Bit)
{
    GrpInfo[Dst] = GrpInfo[Src];
    GrpInfo[Dst].ProcFlags = static_cast<int16_t>(GrpInfo[Dst].ProcFlags | Bit);
}

std::span<int32_t> Counts(int16_t Slot)
{
    GrpSpectRec& spect = GrpSpect[Slot];
    return std::span<int32_t>(spect.Count).first(static_cast<size_t>(std::clamp<int>(spect.ChCount, 0, MaxChannels)));
}

int32_t Saturated(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Whether Insertions more graphs fit into the list and the free data slots; else the list's own message.
bool HasRoomFor(int Insertions)
{
    if (Insertions == 0)
        return true;
    const auto freeSlots = std::count(DataSlotUsed.begin(), DataSlotUsed.end(), BoolFalse);
    const char* refusal = GrpCount <= 0                      ? MsgListEmpty
                          : GrpCount + Insertions > MaxGraphs ? MsgListOver
                          : freeSlots < Insertions            ? MsgNoSpace
                                                              : nullptr;
    if (refusal)
        platform::msgBox(QString::fromLatin1(refusal));
    return refusal == nullptr;
}

// A new list entry 0 and data slot through the main window, its peak table emptied; -1 when refused.
int16_t InsertNew()
{
    const int16_t slot = mainForm().InsertGraph();
    if (slot >= 0)
        EmptyPkTable(slot);
    return slot;
}

// Lists the derived graph of data slot Slot as entry GrpNo of window Win under Name; it stands for the
// spectrum of the graph in SourceSlot, the one it was made from.
void ListDerived(int16_t Win, int16_t GrpNo, int16_t Slot, const std::string& Name, int16_t SourceSlot)
{
    mainForm().SetGraph(Win, GrpNo, Slot, Name);
    KeepRootSpectrum(Slot, SourceSlot);
}

// The slots "BackGraund" and "BackRemv" take, renewed or new, and the entry "BackGraund" is listed at.
struct BackTargets {
    int16_t Back = -1;
    int16_t Remv = -1;
    int16_t BackEntry = 1;
    int16_t Inserted = 0;
};

// Renews "BackGraund" at entry 1 and "BackRemv" at entry 0 when they sit there, else inserts them; nothing
// changes when the list has no room for both and for the LaterInsertions the command makes after them. A
// renewed "BackGraund" that a "BackRemv" insertion moves down is listed again where it went, so that the
// graph above it is not overwritten.
std::optional<BackTargets> TakeBackTargets(int LaterInsertions)
{
    const int16_t entry0 = ListedSlot(0);
    const int16_t entry1 = ListedSlot(1);
    const bool renewBack = IsRenewable(entry1, ProcBackGraund);
    const bool renewRemv = IsRenewable(entry0, ProcBackRemv);
    BackTargets t;
    t.Inserted = static_cast<int16_t>((renewBack ? 0 : 1) + (renewRemv ? 0 : 1));
    if (!HasRoomFor(t.Inserted + LaterInsertions))
        return std::nullopt;
    t.Back = renewBack ? entry1 : InsertNew();
    t.Remv = renewRemv ? entry0 : (t.Back < 0 ? int16_t{-1} : InsertNew());
    if (t.Back < 0 || t.Remv < 0)
        return std::nullopt;
    t.BackEntry = renewBack && !renewRemv ? int16_t{2} : int16_t{1};
    return t;
}

// The graphs the fitter inserts: "Fit", unless entry 0 already is one it renews.
int FitInsertions()
{
    const int16_t entry0 = ListedSlot(0);
    return entry0 >= 0 && (GrpInfo[entry0].ProcFlags & ProcFit) != 0 ? 0 : 1;
}

// Switches the main window's commands off for the lifetime of a fit that lets events run.
class CommandsBusy {
public:
    explicit CommandsBusy(DerivedGraphs::Host& host) : host_(host) { host_.SetCommandsBusy(true); }
    ~CommandsBusy() { host_.SetCommandsBusy(false); }
    CommandsBusy(const CommandsBusy&) = delete;
    CommandsBusy& operator=(const CommandsBusy&) = delete;

private:
    DerivedGraphs::Host& host_;
    const platform::EventsRunningWork work_;
};

// A fit that a command of this part runs puts its peaks on a graph it may have remade just before: a
// "Smooth", "BackGraund" or "BackRemv" graph saved before the fit stays saved, for the command makes it
// again from its source. The fit may move the graph down the list; it is found again by its slot.
class RemadeGraphStaysSaved {
public:
    explicit RemadeGraphStaysSaved(int16_t Slot) : slot_(Slot), saved_(Slot >= 0 && StateOfSlot(Slot) == 1) {}
    ~RemadeGraphStaysSaved()
    {
        if (!saved_)
            return;
        for (GrpListRec& entry : GrpList)
            if (entry.State == 2 && entry.DataNo == slot_ && IsRemadeKind(entry.Name))
                entry.State = 1;
    }
    RemadeGraphStaysSaved(const RemadeGraphStaysSaved&) = delete;
    RemadeGraphStaysSaved& operator=(const RemadeGraphStaysSaved&) = delete;

private:
    static int16_t StateOfSlot(int16_t Slot)
    {
        for (const GrpListRec& entry : GrpList)
            if (entry.State != 0 && entry.DataNo == Slot)
                return entry.State;
        return 0;
    }
    static bool IsRemadeKind(const std::string& Name)
    {
        return Name == SmoothName || Name == BackGraundName || Name == BackRemvName;
    }

    int16_t slot_;
    bool saved_;
};

} // namespace

int16_t FindGraphNamed(const std::string& Name)
{
    for (int16_t i = 0; i < GrpCount; ++i)
        if (IsListedGraph(i) && GrpList[i].Name == Name)
            return i;
    return -1;
}

int16_t DerivedGraphs::SourceSlot() const
{
    const int16_t slot = ListedSlot(host_.ActiveGraph());
    if (slot < 0)
        platform::msgBox(QString::fromLatin1(MsgListEmpty));
    return slot;
}

void DerivedGraphs::mnuSmooth_Click()
{
    const int16_t source = SourceSlot();
    if (source < 0)
        return;
    // Only a smoothed graph at entry 0 is smoothed again in place; any other source gets a new entry.
    const bool renew = host_.ActiveGraph() == 0 && (GrpInfo[source].ProcFlags & ProcSmooth) != 0;
    if (!renew && !HasRoomFor(1))
        return;
    const int16_t target = renew ? source : InsertNew();
    if (target < 0)
        return;
    GrpSpect[target] = GrpSpect[source];
    CopyHeader(source, target, ProcSmooth);
    SmoothSpec(files::SysPara.FitSetting.SmoothPoints, GrpSpect[target].Count, GrpSpect[target].ChCount);

    ListDerived(0, 0, target, SmoothName, source);
    mainForm().Change_cboGrphSel(0, 0);
    host_.DispCsrCount(0);
}

void DerivedGraphs::mnuBackGround_Click()
{
    const int16_t source = SourceSlot();
    if (source < 0)
        return;
    const int16_t win = host_.ActiveWindow();
    const std::optional<BackTargets> t = TakeBackTargets(0);
    if (!t)
        return;
    backSource_ = source;
    const files::FitSettingRec& fit = files::SysPara.FitSetting;

    CopyHeader(source, t->Back, ProcBackGraund);
    GrpSpect[t->Back] = GrpSpect[source];
    peaks::CalBackGraund(fit.BackInterval, fit.BackTimes, GrpSpect[t->Back].Count, GrpSpect[t->Back].ChCount,
                         showMessage);
    ListDerived(win, t->BackEntry, t->Back, BackGraundName, source);

    CopyHeader(source, t->Remv, ProcBackRemv);
    GrpSpect[t->Remv].ChCount = GrpSpect[source].ChCount;
    std::span<int32_t> remv = Counts(t->Remv);
    for (size_t ch = 0; ch < remv.size(); ++ch)
        remv[ch] = Saturated(std::max<int64_t>(int64_t{GrpSpect[source].Count[ch]} - GrpSpect[t->Back].Count[ch], 0));
    ListDerived(0, 0, t->Remv, BackRemvName, source);
    mainForm().Change_cboGrphSel(win, 0);
    host_.DispCsrCount(win);
}

void DerivedGraphs::cmdAutoFit_Click()
{
    if (GrpCount != 1)
        return;
    try {
        mnuSmooth_Click();
        mnuBackGround_Click();
        {
            const platform::BusyCursor busy(Qt::BusyCursor);
            int16_t win = host_.ActiveWindow();
            int16_t graph = host_.ActiveGraph();
            const RemadeGraphStaysSaved remade(ListedSlot(graph));
            if (ExpressFitMode == 0)
                MultiPeakAutoFit(win, graph);
            else
                ExpressAutoFit(win, graph);
        }
        MainForm& form = mainForm();
        for (int16_t i = 1; i <= 4; ++i)
            form.ChgValue_chkGrp(0, i, 0);
        form.ChgValue_chkGrp(0, 1, 1);
    } catch (const std::exception&) {
        showMessage(MsgFittingWasFailed);
    }
}

void DerivedGraphs::MultiPeakAutoFit(int16_t& WinNo, int16_t& GrpNo)
{
    peaks::NaxHooks hooks;
    hooks.letEventsRun = platform::pumpEvents;
    hooks.putLog = frmLog::PutFitLog;
    hooks.showMessage = showMessage;
    if (!work_)
        work_ = std::make_unique<peaks::NaxWorkRec>();
    peaks::NaxWorkRec& work = *work_;
    hooks.storeResult = [this, &work](int16_t& win, int16_t& grp) {
        peaks::NaxStoreAutoResult(work, win, grp, host_.ExpandedView());
    };
    const CommandsBusy busy(host_);
    peaks::NaxAutoFit(work, WinNo, GrpNo, hooks);
}

void DerivedGraphs::ExpressAutoFit(int16_t WinNo, int16_t GrpNo)
{
    const int16_t graph = GrpNo;
    const int16_t slot = ListedSlot(graph);
    if (slot < 0)
        return;
    files::FitSettingRec& fit = files::SysPara.FitSetting;
    if (fit.FitFuncType < peaks::FuncGauss || fit.FitFuncType > 3)
        fit.FitFuncType = peaks::FuncGauss;
    const int16_t win = host_.ExpandedView() ? int16_t{0} : WinNo;
    PkBlock& table = PkTable[slot];

    if (table.PkCount == 0) {
        std::vector<PkRec> found(MaxPeaks);
        const int n = platform::AsNumericWork([&] {
            return peaks::SearchPeaks(Counts(slot), 0, GrpSpect[slot].ChCount, fit.PeakThreshold, fit.FitFuncType,
                                      found, showMessage);
        });
        for (int i = 0; i < n; ++i)
            peaks::PkInsert(win, graph, found[static_cast<size_t>(i)]);
    }
    const int16_t count = table.PkCount;
    if (count == 0)
        return;
    const std::vector<int16_t> accepted =
        platform::AsNumericWork([&] { return peaks::PkFitRun(win, slot, 0, count, fit.FitFuncType); });
    peaks::PkCutRejected(win, graph, 0, accepted);
    peaks::RebuildFitGraph(win, graph);
}

int16_t DerivedGraphs::MakeBackData(int16_t GrpNo)
{
    const int16_t source = ListedSlot(GrpNo);
    if (source < 0)
        return -1;
    const int16_t win = host_.ActiveWindow();
    // "BackRemv" then stands at entry 0, so the fitter inserts its "Fit" graph as well.
    const std::optional<BackTargets> t = TakeBackTargets(1);
    if (!t)
        return -1;
    backSource_ = source;
    // The background's counts come from the fit; until then they stay as they are.
    CopyHeader(source, t->Back, ProcBackGraund);
    GrpSpect[t->Back].ChCount = GrpSpect[source].ChCount;
    ListDerived(win, t->BackEntry, t->Back, BackGraundName, source);

    CopyHeader(source, t->Remv, ProcBackRemv);
    GrpSpect[t->Remv] = GrpSpect[source];
    ListDerived(0, 0, t->Remv, BackRemvName, source);
    mainForm().Change_cboGrphSel(win, 0);
    host_.DispCsrCount(win);
    return static_cast<int16_t>(GrpNo + t->Inserted);
}

void DerivedGraphs::NaxAreaFit(int16_t WinNo, int16_t GrpNo)
{
    // The source's entry and slot are taken before any insertion moves the list.
    int16_t fitted = GrpNo;
    if (FindGraphNamed(BackGraundName) < 0) {
        fitted = MakeBackData(GrpNo);
        if (fitted < 0)
            return;
    } else if (!HasRoomFor(FitInsertions())) {
        return;
    }
    const int16_t fittedSlot = ListedSlot(fitted);
    {
        const RemadeGraphStaysSaved remade(fittedSlot);
        MultiPeakAutoFit(WinNo, fitted);
    }
    if (FindGraphNamed(peaks::FitGraphName) < 0) {
        showMessage(MsgFitFailed);
        return;
    }
    SetBackGraphsAfterFit(fittedSlot);
    mainForm().Change_cboGrphSel(WinNo, host_.ActiveGraph());
}

namespace {

bool BackgroundRemoved(int16_t Slot) { return Slot >= 0 && (GrpInfo[Slot].ProcFlags & ProcBackRemv) != 0; }

bool IsListedSlot(int16_t Slot)
{
    return Slot >= 0 &&
           std::any_of(GrpList.begin(), GrpList.end(), [Slot](const GrpListRec& e) { return e.State > 0 && e.DataNo == Slot; });
}

} // namespace

int16_t DerivedGraphs::SubtractionSource(int16_t FittedSlot) const
{
    if (!BackgroundRemoved(FittedSlot))
        return FittedSlot;
    // The fitted graph's header is a copy of its source's: a slot that holds another spectrum by now is not it.
    const bool source = IsListedSlot(backSource_) && !BackgroundRemoved(backSource_) &&
                        GrpInfo[backSource_].MsuName == GrpInfo[FittedSlot].MsuName;
    return source ? backSource_ : int16_t{-1};
}

void DerivedGraphs::SetBackGraphsAfterFit(int16_t FittedSlot)
{
    const int16_t back = FindGraphNamed(BackGraundName);
    const int16_t remv = FindGraphNamed(BackRemvName);
    // The background curve of a fit of a graph whose background is removed already is what is left of it,
    // not the background "BackGraund" holds: that one stays, and "BackRemv" is made from its source again.
    if (back >= 0 && !BackgroundRemoved(FittedSlot))
        SetNaxBackGraund(back, FittedSlot);
    const int16_t source = SubtractionSource(FittedSlot);
    if (back >= 0 && remv >= 0 && source >= 0)
        CalBackRemv(source, GrpList[back].DataNo, remv);
}

void DerivedGraphs::NaxAreaFitBackGroundDataSet(int16_t GrpNo)
{
    if (FindGraphNamed(peaks::FitGraphName) < 0) {
        if (const int16_t back = FindGraphNamed(BackGraundName); back >= 0)
            SetNaxBackGraund(back, ListedSlot(GrpNo));
        showMessage(MsgFitFailed);
        return;
    }
    SetBackGraphsAfterFit(ListedSlot(GrpNo));
    mainForm().Change_cboGrphSel(host_.ActiveWindow(), GrpNo);
}

void DerivedGraphs::SetNaxBackGraund(int16_t GrpNo, int16_t FittedSlot)
{
    const int16_t slot = GrpList[GrpNo].DataNo;
    std::span<int32_t> back = Counts(slot);
    for (size_t ch = 0; ch < back.size(); ++ch)
        if (peaks::CurveBuf[ch] != 0)
            back[ch] = peaks::CurveBuf[ch];
    ListDerived(host_.ActiveWindow(), GrpNo, slot, BackGraundName, FittedSlot);
}

void DerivedGraphs::CalBackRemv(int16_t SrcSlot, int16_t BackSlot, int16_t RemvGrpNo)
{
    const int16_t slot = GrpList[RemvGrpNo].DataNo;
    std::span<int32_t> remv = Counts(slot);
    const GrpSpectRec& src = GrpSpect[SrcSlot];
    const GrpSpectRec& back = GrpSpect[BackSlot];
    for (size_t ch = 0; ch < remv.size(); ++ch)
        remv[ch] = back.Count[ch] > 0 ? Saturated(int64_t{src.Count[ch]} - back.Count[ch]) : 0;
    ListDerived(host_.ActiveWindow(), RemvGrpNo, slot, BackRemvName, SrcSlot);
}

} // namespace mainwin
