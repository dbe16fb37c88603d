#include "lattice/PeakCalLog.h"

#include "platform/Cp932.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "store/FixedText.h"
#include "store/NumberFormat.h"

#include <cerrno>
#include <utility>

namespace lattice {

namespace {

using store::FormatNumber;
using store::FormatWriteLine;
using store::WriteItem;

constexpr const char* Empty = "";
constexpr const char* Fixed6 = "#0.000000";

std::string EmptyLine()
{
    return EmptyLines(1);
}

std::string MarkerThenEmpty(const char* marker)
{
    return FormatWriteLine({marker}) + EmptyLine();
}

// The number a result text holds as a bare item; a text that holds none is written as an empty item rather
// than a 0 that was never computed.
WriteItem NumberItem(const std::string& text)
{
    if (const std::optional<double> value = platform::parseNumber(text))
        return WriteItem(*value);
    return WriteItem(Empty);
}

bool IsPermissionFailure(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

constexpr const char* Header60 = "************Caluclate Puressure   **************************";
constexpr const char* Header63 = "************Caluclate Puressure   *****************************";

// The pressure block's header line; none for no scale.
const char* HeaderOf(MarkerScale scale)
{
    switch (scale) {
    case MarkerScale::NaCl:
    case MarkerScale::MgO:
    case MarkerScale::Pt:
    case MarkerScale::PtH: return Header60;
    case MarkerScale::Au:
    case MarkerScale::PtB:
    case MarkerScale::Hbn: return Header63;
    case MarkerScale::None: break;
    }
    return nullptr;
}

} // namespace

std::string EmptyLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += FormatWriteLine({Empty});
    return text;
}

std::string LogFileName(int16_t fileSel)
{
    return fileSel == 1 ? "crystalfit2.csv" : "crystalfit.csv";
}

bool LatticeLogFile::Open(int16_t& fileSel, const store::MessageSink& sink)
{
    Close();
    failed_ = false;
    // Each name is tried once: a second refusal ends the attempts.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string path = platform::programFile(LogFileName(fileSel));
        errno = 0;
        file_.reset(std::fopen(path.c_str(), "wb"));
        if (file_)
            return true;
        if (!IsPermissionFailure(errno))
            break;
        fileSel = fileSel == 1 ? 0 : 1;
    }
    store::tell(sink, LogOpenErrorText);
    return false;
}

bool LatticeLogFile::Write(std::string_view utf8Block, const store::MessageSink& sink)
{
    if (failed_)
        return false;
    if (!file_)
        return true;
    if (BlockWritten(platform::utf8ToCp932(utf8Block)))
        return true;
    failed_ = true;
    store::tell(sink, LogWriteErrorText);
    return false;
}

bool LatticeLogFile::BlockWritten(std::string_view bytes)
{
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
    return std::fflush(file_.get()) == 0 && written;
}

void LatticeLogFile::Close()
{
    file_.reset();
}

std::string LogStartText(const std::string& name)
{
    return FormatWriteLine({"*******************" + name + "LatticeFitting Log Start**************************"}) +
           EmptyLine() + EmptyLine();
}

std::string LogEndText(const std::string& name)
{
    return FormatWriteLine({"*************" + name + "LatticeFitting Log Ende************************"});
}

std::string CalibrationLines(const store::MeasureCondition& cond)
{
    return FormatWriteLine({"EV(0)", FormatNumber(cond.EneCalA, Fixed6)}) +
           FormatWriteLine({"EV(1)", FormatNumber(cond.EneCalB, Fixed6)}) +
           FormatWriteLine({"EV(2)", store::FormatQuadTerm(cond.EneCalC, Fixed6)});
}

std::string LogPropertyText(const store::MeasureCondition& cond)
{
    return FormatWriteLine({"********** Property      ********************"}) +
           FormatWriteLine({"2θ", FormatNumber(cond.TwoTheta, "#0.00000")}) +
           CalibrationLines(cond) +
           FormatWriteLine({"LOAD", FormatNumber(cond.PressLoad, "#0.00")}) +
           FormatWriteLine({"TEMP", FormatNumber(cond.Temperature, "#0.00")}) + EmptyLine() + EmptyLine();
}

std::string LogPeakListText(const std::vector<LogPeakRow>& rows)
{
    std::string text = FormatWriteLine({"**************PEAKS CURVE FITED LIST**********************"}) +
                       FormatWriteLine({"Number=", rows.size()}) +
                       FormatWriteLine({"Peak No.", "Ch", "Energy", "DValue", "Intensity", "Amp", "FWHM(Ch)",
                                        "FWHM(KeV)", "Fit Type", "2Theta"});
    int i = 0;
    for (const LogPeakRow& row : rows)
        text += FormatWriteLine({++i, FormatNumber(row.Ch, "#0.0000"), FormatNumber(row.KeV, "#0.0000"),
                                 FormatNumber(row.D, "#0.0000"), FormatNumber(row.Intensity, "####0"),
                                 FormatNumber(row.Amplitude, "#0"), FormatNumber(row.FwhmCh, "#0.00"),
                                 FormatNumber(row.FwhmKeV, "#0.00"), row.FitType, FormatNumber(row.Angle, "#0.0000")});
    return text + EmptyLine();
}

std::string LogElementChangedText(const CrystalRec* crystal)
{
    std::string text = FormatWriteLine({"********************* Element Changed!! **********"});
    if (crystal) {
        text += FormatWriteLine({"*********** Element Reference Information *************"}) +
                FormatWriteLine({Empty, crystal->Name, LatticeTypeWord(crystal->LatticeType)});
        const std::pair<const char*, double> constants[] = {
            {"A     =", crystal->A},     {"B     =", crystal->B},    {"C     =", crystal->C},
            {"Alpha =", crystal->Alpha}, {"Beta  =", crystal->Beta}, {"Gamma =", crystal->Gamma}};
        for (const auto& [label, value] : constants)
            text += FormatWriteLine({Empty, label, value});
    }
    return text + EmptyLine();
}

std::string LogLatticeTypeChangedText()
{
    return MarkerThenEmpty("********************* Lattice Type Changed!! **********");
}

std::string LogFitModeChangedText()
{
    return MarkerThenEmpty("********************* Lattice Fit Mode Changed!! **********");
}

std::string LogNewSeedText()
{
    return MarkerThenEmpty("************ New Seed Inputed!!!!!! **************");
}

std::string Log2ThetaChangedText()
{
    return FormatWriteLine({"********************* 2θChanged!! **********"});
}

std::string LogCompareText(const std::vector<LogCompareRow>& rows, bool angleVariant)
{
    std::string text = EmptyLine() + FormatWriteLine({"*********Compare to Caluclate   **********************"}) +
                       FormatWriteLine({"PK#", "HKL", "CH", angleVariant ? "2Theta" : "E(KEV)", "DOBS", "DCAL", "DR",
                                        "DDEF to Initial", "FIT TYPE"});
    int r = 0;
    for (const LogCompareRow& row : rows) {
        const std::string position = angleVariant ? FormatNumber(row.Angle, "#00.000000") : FormatNumber(row.KeV, Fixed6);
        text += FormatWriteLine({std::to_string(++r) + (row.Used ? " " : "*"), row.Hkl, FormatNumber(row.Ch, Fixed6),
                                 position, FormatNumber(row.DObs, Fixed6), FormatNumber(row.DCal, Fixed6),
                                 FormatNumber(row.DR, Fixed6), FormatNumber(row.DDef, Fixed6), row.FitType});
    }
    return text + EmptyLine() + EmptyLine();
}

std::string LogResultText(const LogResultBoxes& boxes, int16_t latticeType, double twoTheta)
{
    static const char* const Names[] = {"CUBIC", "TETRAGONAL", "HEXAGONAL", "ORTHORHOMBIC", "MONOCLINIC", "TRICLINIC"};
    // The boxes listed for each type after a: b, c, α, β, γ as indexes of boxes.Lattice.
    static const std::vector<size_t> Further[] = {{}, {2}, {2}, {1, 2}, {1, 2, 4}, {1, 2, 3, 4, 5}};
    static const char* const Labels[] = {"A    =", "B    =", "C    =", "ALPHA=", "BETA =", "GAMMA="};
    if (latticeType < LatticeCubic || latticeType > LatticeTriclinic)
        return {};
    auto valueLine = [&](const char* label, const std::string& boxText, bool angle) {
        SplitText split = SplitAtPlus(boxText);
        if (angle && !split.HasPlus)
            split.Error = "0"; // a fixed angle such as "90.000000"
        return FormatWriteLine({Empty, label, NumberItem(split.Value), "+-", NumberItem(split.Error)});
    };
    std::string text = FormatWriteLine({"************Caluclate Result   *****************************"}) +
                       FormatWriteLine({Empty, "LATTICE CONSTANTS"}) +
                       FormatWriteLine({Empty, Names[latticeType]}) + valueLine(Labels[0], boxes.Lattice[0], false);
    for (size_t box : Further[latticeType])
        text += valueLine(Labels[box], boxes.Lattice[box], box >= 3);
    text += valueLine("V    =", boxes.Vol, false);
    const SplitText ratio = SplitAtPlus(boxes.VolPerVol0);
    text += FormatWriteLine({Empty, "V/V0 =", NumberItem(ratio.Value), "+-", NumberItem(ratio.Error)});
    return text + FormatWriteLine({Empty, "2θ = ", twoTheta}) + EmptyLine();
}

std::string LogPressureText(MarkerScale computed, const std::string& tempText, int16_t unitIndex,
                            const std::string& pressureText)
{
    std::string text;
    if (const char* header = HeaderOf(computed))
        text = FormatWriteLine({header}) + FormatWriteLine({"******** " + ScaleLabel(computed) + " AT T=" + tempText +
                                                            TemperatureSuffix(unitIndex)});
    const SplitText split = SplitAtPlus(store::trimBlanks(pressureText));
    return text + FormatWriteLine({"P(GPA)= ", split.Value, "+-", split.Error}) + EmptyLine();
}

SplitText SplitAtPlus(const std::string& text)
{
    const size_t plus = text.find('+');
    if (plus == std::string::npos)
        return {text, {}, false};
    return {text.substr(0, plus), plus + 2 <= text.size() ? text.substr(plus + 2) : std::string(), true};
}

std::string ScaleLabel(MarkerScale scale)
{
    switch (scale) {
    case MarkerScale::NaCl: return "DECKER PRESSURE";
    case MarkerScale::MgO:
    case MarkerScale::Pt: return "JAMIESON SCALE";
    case MarkerScale::Au: return "ANDERSON SCALE";
    case MarkerScale::PtB:
    case MarkerScale::Hbn: return "Burch_m SCALE";
    case MarkerScale::PtH: return "VINET SCALE";
    case MarkerScale::None: break;
    }
    return {};
}

std::string TemperatureSuffix(int16_t unitIndex)
{
    return unitIndex == TempUnitCelsius ? "℃ ***" : "Ｋ ***";
}

std::string LatticeTypeWord(int16_t latticeType)
{
    static const char* const Words[] = {"CUB", "TET", "HEX", "ORT", "MON", "TRI"};
    if (latticeType < LatticeCubic || latticeType > LatticeTriclinic)
        return "UNK";
    return Words[latticeType];
}

} // namespace lattice
