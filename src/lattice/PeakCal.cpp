#include "lattice/PeakCal.h"

#include "lattice/Checked.h"
#include "lattice/LatticeWork.h"
#include "store/NumberFormat.h"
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

namespace lattice {

namespace {

constexpr const char* SampleValue = "#0.000000";
constexpr const char* MarkerValue = "0.000000";

// A fitted box of cell position pos (1-based).
std::string FittedText(const LtcArray& cell, const LtcArray& cellSd, size_t pos, const char* valuePattern)
{
    return PlusMinusText(cell[pos], cellSd[pos], valuePattern, SampleValue);
}

} // namespace

std::array<bool, 6> SeedBoxesUsed(int16_t latticeType)
{
    static constexpr std::array<std::array<bool, 6>, 6> Used{{
        {true, false, false, false, false, false},
        {true, false, true, false, false, false},
        {true, false, true, false, false, false},
        {true, true, true, false, false, false},
        {true, true, true, false, true, false},
        {true, true, true, true, true, true},
    }};
    if (latticeType < LatticeCubic || latticeType > LatticeTriclinic)
        return Used[0];
    return Used[static_cast<size_t>(latticeType)];
}

std::string PlusMinusText(std::optional<double> value, std::optional<double> error, const char* valuePattern,
                          const char* errorPattern)
{
    if (!value || !error)
        return {};
    return store::FormatNumber(*value, valuePattern) + "+-" + store::FormatNumber(*error, errorPattern);
}

std::optional<std::array<std::string, 6>> SampleLatticeTexts(int16_t latticeType, const LtcArray& cell,
                                                             const LtcArray& cellSd)
{
    if (latticeType < LatticeCubic || latticeType > LatticeTriclinic)
        return std::nullopt;
    std::array<std::string, 6> texts;
    for (size_t box = 0; box < 6; ++box)
        texts[box] = FittedText(cell, cellSd, box + 1, SampleValue);
    switch (latticeType) {
    case LatticeHexagonal: texts[3] = texts[4] = "90.000000"; texts[5] = "120.000000"; break;
    case LatticeMonoclinic: texts[3] = texts[5] = "90.00000"; break;
    case LatticeTriclinic: break;
    default: texts[3] = texts[4] = texts[5] = "90.000000"; break;
    }
    return texts;
}

std::optional<std::array<std::string, 6>> MarkerLatticeTexts(int16_t latticeType, const LtcArray& cell,
                                                             const LtcArray& cellSd)
{
    if (latticeType != LatticeCubic && latticeType != LatticeHexagonal)
        return std::nullopt;
    std::array<std::string, 6> texts;
    for (size_t box = 0; box < 3; ++box)
        texts[box] = FittedText(cell, cellSd, box + 1, MarkerValue);
    texts[3] = texts[4] = "90.00000";
    texts[5] = latticeType == LatticeHexagonal ? "120.00000" : "90.00000";
    return texts;
}

AssignmentCells AssignmentCellsOf(const PeakHklRow& row, const store::PkRec& peak, const store::MeasureCondition& cal,
                                  int16_t latticeType, const LtcArray& cell, bool angleDispersive)
{
    AssignmentCells cells;
    const double ch = peak.PosCh;
    cells.Ch = ch + 1;
    cells.KeV = store::ChToUnit(store::UnitKeV, ch, cal);
    cells.DObs = row.DObs;
    try {
        cells.DFit = CalDSpaceOne(latticeType, row.H, row.K, row.L, cell[1], cell[2], cell[3], cell[4], cell[5], cell[6]);
        cells.DR = chk::div(row.DObs - *cells.DFit, row.DObs);
    } catch (const ArithmeticFault&) {
        // no fitted cell (a failed fit): the cells stay empty
    }
    cells.DDef = row.DObs - row.DCalc;
    cells.Hkl = "(" + std::to_string(row.H) + " " + std::to_string(row.K) + " " + std::to_string(row.L) + ")";
    cells.Use = row.Excluded != store::BoolFalse ? 0 : 1;
    cells.FitType4 = peak.FitEngine == 0 ? "A" : peak.FitEngine == 1 ? "M" : "";
    cells.FitType3 = peak.FitEngine == 0 ? "A" : "M";
    if (angleDispersive) {
        double d = 0, twoTheta = 0;
        store::ChToTwoThetaD(ch, d, twoTheta);
        cells.TwoTheta = twoTheta;
    }
    return cells;
}

} // namespace lattice
