// Puts the store's module-level tables back to their start state (zero-filled, as at program start), so
// that each test starts from the same store.
#pragma once

#include "store/DrawSpect.h"
#include "store/Store.h"

inline void resetStore()
{
    using namespace store;
    for (auto& header : GrpInfo)
        header = MeasHeader{};
    for (auto& spect : GrpSpect) {
        spect.ChCount = 0;
        spect.Count.fill(0);
    }
    for (int16_t slot = 0; slot < DataSlotCount; ++slot)
        EmptyPkTable(slot);
    GrpList.fill(GrpListRec{});
    GrpCount = 0;
    DataSlotUsed.fill(BoolFalse);
    RoiTable = RoiBlock{};
    DefCal = MeasureCondition{};
    UseFileCal = 0;
    ExpressFitMode = 0;
    EACPS = ISPPK = Lambda = JudgeRange = DacTthSlope = DacTthOffset = 0;
    LastFileType = 0;
    InitDrawLists();
    MirrorWin = 0;
}
