#include "mainwin/GraphList.h"

#include "store/Store.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace mainwin {

using namespace store;

int16_t ReserveDataSlot()
{
    for (int16_t s = 0; s < GraphSlotCount; ++s) {
        if (!DataSlotUsed[s]) {
            DataSlotUsed[s] = BoolTrue;
            ++GrpCount;
            return s;
        }
    }
    return -1;
}

void ReleaseDataSlot(int16_t Slot)
{
    if (!isGraphSlot(Slot) || !DataSlotUsed[Slot])
        return;
    DataSlotUsed[Slot] = BoolFalse;
    --GrpCount;
}

bool HasFreeDataSlot()
{
    for (int16_t used : DataSlotUsed)
        if (!used)
            return true;
    return false;
}

bool IsListedGraph(int16_t GrpNo)
{
    return GrpNo >= 0 && GrpNo < GrpCount && isGraphNo(GrpNo) && GrpList[GrpNo].State > 0;
}

int16_t NextFreeEntry() { return GrpCount; }

void ShiftEntriesUp(int16_t Start)
{
    for (int i = GrpCount - 1; i >= Start; --i)
        GrpList[i + 1] = GrpList[i];
    GrpList[Start].State = 0;
}

void ShiftEntriesDown(int16_t GrpNo, int16_t Last)
{
    for (int i = GrpNo + 1; i <= Last; ++i)
        GrpList[i - 1] = GrpList[i];
    EmptyEntry(Last);
}

void EmptyEntry(int16_t GrpNo) { GrpList[GrpNo] = GrpListRec{}; }

namespace {

// The derived graphs' names and their kind codes.
constexpr std::array<std::pair<std::string_view, const char*>, 4> DerivedKinds{
    {{"Fit", "FIT"}, {"Smooth", "SMT"}, {"BackRemv", "RMD"}, {"BackGraund", "BAK"}}};

} // namespace

std::string GetGrpKind(const std::string& Name)
{
    if (Name.empty())
        return {};
    for (const auto& [name, kind] : DerivedKinds)
        if (Name == name)
            return kind;
    return "RAW";
}

std::string DefaultSaveName(int16_t GrpNo)
{
    const std::string stem = ProposalStem(SpectrumNameOf(GrpList[GrpNo]));
    return stem.empty() ? std::string() : stem + "_" + GetGrpKind(GrpList[GrpNo].Name);
}

} // namespace mainwin
