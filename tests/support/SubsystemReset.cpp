#include "support/SubsystemReset.h"

#include "files/FilePara.h"
#include "lattice/CalLattice.h"
#include "lattice/CrystalTable.h"
#include "lattice/LatticeWork.h"
#include "lattice/PeakCal.h"
#include "lattice/frmPeakCal.h"
#include "peaks/NaxFit.h"
#include "store/DrawSpect.h"
#include "store/RangeMarkerObserver.h"
#include "store/DrawSpectOverlay.h"
#include "store/Store.h"

#include <memory>

namespace testsupport {

namespace {

// A value-initialised record, kept off the stack: some are too large for a temporary.
template <typename T>
const T& fresh()
{
    static const auto record = std::make_unique<T>();
    return *record;
}

void resetPlot()
{
    using namespace store;
    for (auto& win : DrawWins)
        win = fresh<DrawWinRec>();
    InitDrawLists();
    DrawOverlays.fill(DrawOverlayRec{});
    ObserveRangeMarkers(nullptr);
    MirrorWin = 0;
    DrawPrinting = BoolFalse;
    DrawOnPrinter = BoolFalse;
}

} // namespace

void resetStore()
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
    resetPlot();
}

void resetFiles() { files::SysPara = files::SysParaRec{}; }

void resetPeaks() { peaks::CurveBuf.fill(0); }

void resetLattice()
{
    using namespace lattice;
    PeakCalReset(0);
    // A window that a test left open at its exit went with the main window; the program starts with none.
    if (!frmPeakCal::Instance())
        PeakCalOpen = PeakCalOpening = 0;
    CrystalTbl.fill(CrystalRec{});
    CrystalCount = 0;
    PkWork = store::PkBlock{};
    GrpWork = store::MeasHeader{};
    TwoThetaCorrected = 0;
}

void resetAllSubsystems()
{
    testsupport::resetStore();
    resetFiles();
    resetPeaks();
    resetLattice();
}

} // namespace testsupport
