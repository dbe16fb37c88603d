#include "store/Store.h"

#include "store/DrawSpect.h"
#include "store/MainForm.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <string_view>

namespace store {

namespace {

// Runs reset on slot, or on every slot when slot is negative; a slot above the last is ignored.
template <class Reset>
void forSlotOrAll(int16_t slot, Reset reset)
{
    if (slot < 0) {
        for (int s = 0; s < DataSlotCount; ++s)
            reset(s);
    } else if (isDataSlot(slot)) {
        reset(slot);
    }
}

void clearHeader(MeasHeader& h)
{
    h.MsuName.clear();
    h.SampName.clear();
    h.OpDate.clear();
    h.OpTime.clear();
    h.Reserved144.clear();
    h.OpName.clear();
    h.Memo.clear();
    for (double* value : {&h.TwoTheta, &h.EneCalA, &h.EneCalB, &h.EneCalC, &h.Reserved2, &h.Reserved10,
                          &h.RealTime, &h.LiveTime, &h.RingCurrent, &h.Temperature, &h.Pressure, &h.HeatVolt,
                          &h.IonChamber, &h.CountRate})
        *value = 0;
}

using SlotSet = std::bitset<DataSlotCount>;

struct Deletion {
    SlotSet freed;        // slots of the graphs deleted
    bool complete = true; // false when the main window kept a graph
};

// Deletes the first n listed graphs one by one through the main window. A deletion the main window refuses
// (the user kept unsaved graphs) ends the loop: asking again would not help.
Deletion deleteListedGraphs(int n)
{
    Deletion result;
    for (int i = 0; i < n; ++i) {
        const int16_t before = GrpCount;
        const int16_t slot = GrpList[0].DataNo;
        mainForm().DeleteGraph(0);
        mainForm().Add_cboGraphSel();
        if (GrpCount >= before) {
            result.complete = false;
            break;
        }
        if (isDataSlot(slot))
            result.freed.set(slot);
    }
    return result;
}

SlotSet slotsOfListedGraphs()
{
    SlotSet used;
    for (int g = 0; g < std::clamp<int>(GrpCount, 0, MaxGraphs); ++g)
        if (GrpList[g].State > 0 && isDataSlot(GrpList[g].DataNo))
            used.set(GrpList[g].DataNo);
    return used;
}

} // namespace

bool IsDerivedGraphName(const std::string& Name)
{
    return Name == "Smooth" || Name == "Fit" || Name == "BackRemv" || Name == "BackGraund";
}

namespace {

// The extensions of the formats the program reads, in lower case.
constexpr std::array<std::string_view, 7> ReadExtensions{"xbm", "xba", "chn", "cnf", "rpt", "npd", "raw"};

bool IsReadExtension(std::string_view ext)
{
    std::string lower(ext);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(ReadExtensions.begin(), ReadExtensions.end(), lower) != ReadExtensions.end();
}

GrpListRec* ListedEntryOfSlot(int16_t Slot)
{
    for (int g = 0; g < std::clamp<int>(GrpCount, 0, MaxGraphs); ++g)
        if (GrpList[g].State > 0 && GrpList[g].DataNo == Slot)
            return &GrpList[g];
    return nullptr;
}

} // namespace

std::string ProposalStem(const std::string& FileName)
{
    const size_t separator = FileName.find_last_of("/\\");
    std::string name = separator == std::string::npos ? FileName : FileName.substr(separator + 1);
    // A leading dot starts a name, not an extension.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0 && IsReadExtension(std::string_view(name).substr(dot + 1)))
        name.erase(dot);
    return name;
}

const std::string& SpectrumNameOf(const GrpListRec& Entry)
{
    return IsDerivedGraphName(Entry.Name) ? Entry.RootName : Entry.Name;
}

std::string ListedSpectrumName(int16_t GrpNo)
{
    if (!isGraphNo(GrpNo) || GrpList[GrpNo].State == 0)
        return {};
    return SpectrumNameOf(GrpList[GrpNo]);
}

void KeepRootSpectrum(int16_t DerivedSlot, int16_t SourceSlot)
{
    GrpListRec* derived = ListedEntryOfSlot(DerivedSlot);
    const GrpListRec* source = ListedEntryOfSlot(SourceSlot);
    if (derived != nullptr && source != nullptr)
        derived->RootName = SpectrumNameOf(*source);
}

void ClearGrpInfo(int16_t slot)
{
    forSlotOrAll(slot, [](int s) { clearHeader(GrpInfo[s]); });
}

void ClearGrpSpec(int16_t slot)
{
    forSlotOrAll(slot, [](int s) {
        GrpSpect[s].ChCount = 0;
        GrpSpect[s].Count.fill(0);
    });
}

void SetDefaultCal(int16_t slot)
{
    if (!isDataSlot(slot))
        return;
    MeasHeader& h = GrpInfo[slot];
    h.EneCalA = DefCal.EneCalA;
    h.EneCalB = DefCal.EneCalB;
    h.EneCalC = DefCal.EneCalC;
    h.TwoTheta = DefCal.TwoTheta;
}

const MeasureCondition& CalibrationInUse(int16_t DataNo)
{
    if (UseFileCal != 0 && isDataSlot(DataNo))
        return GrpInfo[DataNo];
    return DefCal;
}

void SetDefaultPara()
{
    EACPS = DefaultEACPS;
    ISPPK = DefaultISPPK;
    Lambda = DefaultLambda;
    JudgeRange = DefaultJudgeRange;
}

void EmptyPkTable(int16_t slot)
{
    if (!isDataSlot(slot))
        return;
    PkTable[slot].PkCount = 0;
    PkTable[slot].PkRec.fill(PkRec{});
}

void MarkGraphChanged(int16_t slot)
{
    if (!isDataSlot(slot))
        return;
    for (GrpListRec& entry : GrpList)
        if (entry.State != 0 && entry.DataNo == slot)
            entry.State = 2;
}

void CountListedGraphsSaved()
{
    for (GrpListRec& entry : GrpList)
        if (entry.State == 2)
            entry.State = 1;
}

void DeleteAllGrp()
{
    const int n = std::clamp<int>(GrpCount, 0, MaxGraphs);
    const Deletion deletion = deleteListedGraphs(n);
    // Slots 0..n-1 as always, and the slots the deleted graphs used, or their peaks would stay on screen as
    // ticks; a slot that a kept graph still uses keeps its peaks.
    SlotSet toEmpty = deletion.freed;
    for (int s = 0; s < n; ++s)
        toEmpty.set(s);
    toEmpty &= ~slotsOfListedGraphs();
    for (int s = 0; s < DataSlotCount; ++s)
        if (toEmpty.test(s))
            EmptyPkTable(static_cast<int16_t>(s));
    // Kept graphs stay listed and counted.
    if (deletion.complete)
        GrpCount = 0;

    ClearPkMarks(0);
    ClearPkMarks(1);
    InitDrawLists();
    mainForm().ClearPicGraph(0);
    mainForm().ClearPicGraph(1);
}

void FormInit(QWidget*)
{
}

} // namespace store
