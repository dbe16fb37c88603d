#include "lattice/PeakCalReport.h"

#include "lattice/PeakCalLog.h"
#include "store/NumberFormat.h"
#include "store/Store.h"
#include "store/Units.h"

#include <algorithm>

namespace lattice {

namespace {

using Line = std::vector<store::WriteItem>;
constexpr const char* Empty = "";

// The lattice line: name, type word and the constants in the record's order, angles first.
Line LatticeItems(const CurLatticeRec& lattice)
{
    return {lattice.Name, LatticeTypeWord(lattice.LatticeType), lattice.Alpha, lattice.Beta, lattice.Gamma,
            lattice.A,    lattice.B,                            lattice.C};
}

// The used rows of the assignment, in table order, within the peaks of PkWork.
std::vector<const PeakHklRow*> UsedRows(const ReportInput& in)
{
    std::vector<const PeakHklRow*> used;
    const size_t peaks = std::min(in.Peaks.size(), in.Lattice->PeakHklTbl.size());
    for (size_t i = 0; i < peaks; ++i)
        if (in.Lattice->PeakHklTbl[i].Use != store::BoolFalse)
            used.push_back(&in.Lattice->PeakHklTbl[i]);
    return used;
}

std::string PeakLines(const ReportInput& in)
{
    std::string text = store::FormatWriteLine({" ", "PEAKS CURVE FITED"}) +
                       store::FormatWriteLine({"Peak No.", "Ch", "Energy", "DValue", "Amp", "Width"});
    int k = 0;
    for (const store::PkRec& peak : in.Peaks)
        text += store::FormatWriteLine({k++, store::FormatNumber(peak.PosCh, "#0.0000"),
                                 store::FormatNumber(store::ChToUnit(store::UnitKeV, peak.PosCh, *in.Cal), "#0.000"),
                                 store::FormatNumber(store::ChToUnit(store::UnitDValue, peak.PosCh, *in.Cal), "#0.0000"),
                                 store::FormatNumber(peak.Height, "#0"), store::FormatNumber(peak.HalfWidth, "#0.00")});
    return text;
}

// The report has always named a scale, a pressure or not.
std::string ReportScaleLabel(MarkerScale scale)
{
    return scale == MarkerScale::None ? ScaleLabel(MarkerScale::Pt) : ScaleLabel(scale);
}

} // namespace

std::string FixedReportText(const ReportInput& in)
{
    const CurLatticeRec& lattice = *in.Lattice;
    const std::vector<const PeakHklRow*> used = UsedRows(in);
    std::string text = store::FormatWriteLine({in.MsuName, "LatticeFitting Log"}) + EmptyLines(1) +
                       store::FormatWriteLine({"2θ", store::FormatNumber(in.Cond.TwoTheta, "#0.0000")}) +
                       CalibrationLines(in.Cond) +
                       store::FormatWriteLine({"LOAD", store::FormatNumber(in.Cond.PressLoad, "#0.00")}) +
                       store::FormatWriteLine({"TEMP", store::FormatNumber(in.Cond.Temperature, "#0.00")}) + EmptyLines(3) +
                       PeakLines(in) + EmptyLines(2) + store::FormatWriteLine(LatticeItems(lattice)) + EmptyLines(1) +
                       store::FormatWriteLine({"PK#", "H", "K", "L", "CH", "D(OBS)", "D(CAL)", "DEV"});
    int m = 0;
    for (const PeakHklRow* row : used)
        text += store::FormatWriteLine({++m, row->H, row->K, row->L, row->Channel, row->DObs, row->DCalc, "#####"});

    Line second = LatticeItems(lattice);
    second.emplace_back(lattice.Alpha * lattice.Beta * lattice.Gamma);
    text += EmptyLines(2) + store::FormatWriteLine(second) + EmptyLines(1) +
            store::FormatWriteLine({Empty, "LATTICE CONSTANTS"}) +
            store::FormatWriteLine({Empty, "A    =", in.LatticeA, "+-", in.ErrorBarA}) +
            store::FormatWriteLine({Empty, "V    =", in.Vol}) + store::FormatWriteLine({Empty, "V/V0 =", in.VolPerVol0}) +
            EmptyLines(1) + store::FormatWriteLine({"NO", "H", "K", "L", "CH", "E", "DO", "DC", "DR"});
    m = 0;
    for (const PeakHklRow* row : used) {
        const std::array<double, 2> grid = static_cast<size_t>(m) < in.GridDCalR.size()
                                               ? in.GridDCalR[static_cast<size_t>(m)]
                                               : std::array<double, 2>{};
        text += store::FormatWriteLine({++m, row->H, row->K, row->L, row->Channel,
                                 store::ChToUnit(store::UnitKeV, row->Channel, *in.Cal), row->DObs, grid[0], grid[1]});
    }
    return text + EmptyLines(2) +
           store::FormatWriteLine(
               {"*** " + ReportScaleLabel(in.Scale) + " AT T=" + in.Temp + TemperatureSuffix(in.TempUnit)}) +
           store::FormatWriteLine({"P(GPA)= ", in.Pressure});
}

std::string ResultCopyName(const std::string& spectrumName, const std::vector<std::string>& graphNames)
{
    const std::string stem = store::ProposalStem(spectrumName);
    if (!stem.empty())
        return stem + "_Result.csv";
    return (graphNames.empty() ? std::string() : graphNames.back()) + "Result.csv";
}

} // namespace lattice
