#include "lattice/CalLattice.h"

#include "lattice/Checked.h"
#include "lattice/LatticeWork.h"
#include "store/PeakShape.h"
#include "store/Store.h"
#include "store/Units.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lattice {

namespace {

constexpr int LastFitSize = 101;

// The (h, k, l, channel) of the rows that entered the last fit not preceded by a 2θ correction.
std::array<std::array<int16_t, 3>, LastFitSize> LastFitHkl{};
std::array<double, LastFitSize> LastFitCh{};

struct PeakPosition {
    double d = 0;
    double angle = 0;
};

// d-spacing and angle of a peak: from the energy calibration (angle the Cu Kα θ) or, for angle-dispersive
// data, from the 2θ axis (angle the 2θ).
PeakPosition peakPosition(double ch, const store::MeasureCondition& cal)
{
    PeakPosition pos;
    if (GrpWork.DataType == store::DataTypeAngleDispersive) {
        store::ChToTwoThetaD(ch, pos.d, pos.angle);
        return pos;
    }
    pos.d = store::ChToUnit(store::UnitDValue, ch, cal);
    pos.angle = store::ChToThetaCu(ch, pos.d, cal);
    return pos;
}

// The first reflection whose DCalc lies strictly within the tolerance of d, or -1.
int firstMatch(const CrystalRec& crystal, double d, double tolerance)
{
    const int count = std::clamp<int>(crystal.NRefl, 0, MaxReflections);
    for (int j = 0; j < count; ++j)
        if (d - tolerance < crystal.DCalc[j] && d + tolerance > crystal.DCalc[j])
            return j;
    return -1;
}

bool inLastFit(const PeakHklRow& row)
{
    for (int j = 0; j < store::MaxPeaks; ++j) {
        const auto& hkl = LastFitHkl[j];
        if (hkl[0] == row.H && hkl[1] == row.K && hkl[2] == row.L && LastFitCh[j] == row.Channel)
            return true;
    }
    return false;
}

// After a 2θ correction only the peaks of the previous fit stay in; peaks assigned anew are left out.
void keepPreviousFitOnly()
{
    for (auto& row : CurLattice.PeakHklTbl) {
        if (row.Use != store::BoolTrue)
            continue;
        row.Excluded = inLastFit(row) ? store::BoolFalse : store::BoolTrue;
    }
    TwoThetaCorrected = store::BoolFalse;
}

void rememberFit()
{
    for (int j = 0; j < store::MaxPeaks; ++j)
        LastFitHkl[j] = {0, 0, 0};
    int next = 0;
    for (const auto& row : CurLattice.PeakHklTbl) {
        if (row.Use != store::BoolTrue || row.Excluded != store::BoolFalse)
            continue;
        LastFitHkl[next] = {row.H, row.K, row.L};
        LastFitCh[next] = row.Channel;
        ++next;
    }
}

} // namespace

void PeakHklAssign(int16_t grpNo, const CrystalRec& crystal, const LatticeConstants& lc)
{
    if (!store::isGraphNo(grpNo))
        throw ArithmeticFault();
    CurLattice.DataNo = store::GrpList[grpNo].DataNo;
    CurLattice.Name = crystal.Name;
    CurLattice.A = lc[0];
    CurLattice.B = lc[1];
    CurLattice.C = lc[2];
    CurLattice.Alpha = lc[3];
    CurLattice.Beta = lc[4];
    CurLattice.Gamma = lc[5];

    const store::MeasureCondition& cal = LatticeCalRecord();
    const int peaks = std::clamp<int>(PkWork.PkCount, 0, store::MaxPeaks);
    for (int i = 0; i < peaks; ++i) {
        PeakHklRow& row = CurLattice.PeakHklTbl[i];
        if (row.Excluded != store::BoolFalse)
            continue;
        const double ch = PkWork.PkRec[i].PosCh;
        const PeakPosition pos = peakPosition(ch, cal);
        const int j = firstMatch(crystal, pos.d, store::JudgeRange);
        if (j < 0)
            continue;
        row.Use = store::BoolTrue;
        row.DCalc = crystal.DCalc[j];
        row.DObs = pos.d;
        row.Angle = pos.angle;
        row.Channel = ch;
        row.H = crystal.H[j];
        row.K = crystal.K[j];
        row.L = crystal.L[j];
    }
}

FitResult LatticeFit(LtcWorkData& work, int16_t grpNo, int16_t latticeType, int16_t crystalNo,
                     const LatticeConstants& lc, LtcArray& coef, LtcArray& coefSd, LtcArray& cell, LtcArray& cellSd,
                     const MessageSink& sink)
{
    if (crystalNo < 0 || crystalNo >= MaxCrystals)
        return FitResult::Faulted;
    CrystalRec& crystal = CrystalTbl[crystalNo];
    crystal.LatticeType = latticeType;
    try {
        CalDSpaceAll(crystal, lc);
        PeakHklAssign(grpNo, crystal, lc);
    } catch (const ArithmeticFault&) {
        return FitResult::Faulted;
    }
    if (TwoThetaCorrected != store::BoolFalse)
        keepPreviousFitOnly();
    else
        rememberFit();

    try {
        LtcSetUp(work, latticeType);
        return LtcRefine(work, 1, coef, coefSd, cell, cellSd, sink) == LtcOk ? FitResult::Success : FitResult::Failed;
    } catch (const ArithmeticFault&) {
        return FitResult::Faulted;
    }
}

void PeakCalReset(int16_t mode)
{
    if (mode != 0)
        return;
    for (auto& crystal : CrystalTbl)
        crystal.DCalc.fill(0);
    CurLattice = CurLatticeRec{};
}

std::optional<double> CalExpectedTheta(double aFitted, double twoTheta, double aInitial)
{
    try {
        const double theta = twoTheta / 2 / 180 * store::Pi15;
        const double s = chk::div(std::sin(theta) * aFitted, aInitial);
        const double thetaNew = std::atan(chk::div(s, chk::sqrt(1 - s * s))) * 180 / store::Pi15;
        return chk::fin(thetaNew);
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

} // namespace lattice
