#include "peaks/FitGraph.h"

#include "peaks/PeakOpe.h"
#include "store/MainForm.h"
#include "store/Store.h"

namespace peaks {

namespace {

// Data slot of entry 0 when it already is a "Fit" graph, else -1.
int16_t ExistingFitSlot()
{
    const int16_t slot = store::GrpList[0].DataNo;
    if (!store::isDataSlot(slot) || (store::GrpInfo[slot].ProcFlags & store::ProcFit) == 0)
        return -1;
    return slot;
}

} // namespace

int16_t RebuildFitGraph(int16_t Win, int16_t GrpNo)
{
    const int16_t slot = SlotOfGraph(GrpNo);
    if (slot < 0 || store::GrpList[GrpNo].State == 0)
        return -1;

    int16_t fitted = GrpNo;
    int16_t fitSlot = ExistingFitSlot();
    if (fitSlot < 0) {
        fitSlot = store::mainForm().InsertGraph();
        if (!store::isDataSlot(fitSlot))
            return -1;
        ++fitted; // the list has moved one entry down
    }

    PkMakeFitSpec(slot, fitSlot, -1);
    store::mainForm().SetGraph(0, 0, fitSlot, FitGraphName);
    store::KeepRootSpectrum(fitSlot, slot);
    store::GrpInfo[fitSlot] = store::GrpInfo[slot];
    store::GrpInfo[fitSlot].ProcFlags = static_cast<int16_t>(store::GrpInfo[fitSlot].ProcFlags | store::ProcFit);
    store::PkTable[fitSlot] = store::PkTable[slot];
    store::MarkGraphChanged(slot);
    store::MarkGraphChanged(fitSlot);
    store::mainForm().Change_cboGrphSel(Win, fitted);
    return fitted;
}

} // namespace peaks
