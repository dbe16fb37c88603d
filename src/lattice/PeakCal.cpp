#include "lattice/PeakCal.h"

#include "lattice/LatticeWork.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <algorithm>

namespace lattice {

std::optional<int16_t> PeakCalDataNo()
{
    if (!store::isGraphNo(PeakCalState.intGrpNo))
        return std::nullopt;
    const int16_t dataNo = store::GrpList[PeakCalState.intGrpNo].DataNo;
    if (!store::isDataSlot(dataNo))
        return std::nullopt;
    return dataNo;
}

std::optional<std::array<bool, 6>> ConstantBoxesEnabled(int16_t latticeType)
{
    // a, b, c, α, β, γ; the monoclinic row keeps γ as its free angle.
    static constexpr std::array<std::array<bool, 6>, 6> Enabled{{
        {true, false, false, false, false, false},
        {true, false, true, false, false, false},
        {true, false, true, false, false, false},
        {true, true, true, false, false, false},
        {true, true, true, false, false, true},
        {true, true, true, true, true, true},
    }};
    if (latticeType < LatticeCubic || latticeType > LatticeTriclinic)
        return std::nullopt;
    return Enabled[static_cast<size_t>(latticeType)];
}

LatticeConstants PlaceholderReference(int16_t latticeType)
{
    const double beta = latticeType == LatticeMonoclinic ? 120 : 90;
    return {1, 1, 1, 90, beta, 90};
}

std::string FitTypeText(int16_t fitEngine)
{
    switch (fitEngine) {
    case 0: return "A";
    case 1: return "M";
    default: return "UNK";
    }
}

PeakListRow PeakListRowOf(const store::PkRec& peak, const store::MeasureCondition& cal, bool angleDispersive)
{
    PeakListRow row;
    row.Ch = peak.PosCh + 1;
    row.KeV = store::ChToUnit(store::UnitKeV, peak.PosCh, cal);
    row.D = store::ChToUnit(store::UnitDValue, peak.PosCh, cal);
    if (angleDispersive)
        store::ChToTwoThetaD(peak.PosCh, row.D, row.Angle);
    else
        row.Angle = store::ChToThetaCu(peak.PosCh, row.D, cal);
    row.Intensity = peak.Height;
    row.FwhmCh = 2 * peak.HalfWidth;
    row.FwhmKeV = store::ChWidthToUnit(store::UnitKeV, row.FwhmCh, cal);
    row.Amplitude = peak.Area;
    return row;
}

std::optional<int> AssignedRowOfGridRow(int gridRow)
{
    int seen = 0;
    for (int i = 0; i < store::MaxPeaks; ++i) {
        if (CurLattice.PeakHklTbl[static_cast<size_t>(i)].Use == store::BoolFalse)
            continue;
        if (++seen == gridRow)
            return i;
    }
    return std::nullopt;
}

bool IsPeakRow(int row)
{
    const std::optional<int16_t> dataNo = PeakCalDataNo();
    return dataNo && row >= 1 && row <= std::min<int>(store::PkTable[*dataNo].PkCount, store::MaxPeaks);
}

std::optional<int16_t> CursorChannel(double ch)
{
    try {
        return store::RoundToInt16(ch);
    } catch (const store::OverflowError&) {
        return std::nullopt;
    }
}

} // namespace lattice
