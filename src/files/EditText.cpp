#include "files/EditText.h"

#include "files/FileIo.h"
#include "store/Common.h"
#include "store/FixedText.h"
#include "store/NumberFormat.h"
#include "store/Store.h"
#include "store/Units.h"

#include <algorithm>
#include <string_view>

namespace files {
namespace {

using store::FormatAlign;
using store::FormatNumber;

constexpr const char* PropertyTitles[PropertyLineCount] = {
    "Measurement Name ", "Sample Name      ", "Operation Date   ", "Start Time       ", "Operater Name    ",
    "Comment          ", "",                  "Real Time (Sec)  ", "Live Time (Sec)  ", "2\u03B8 (Deg)        ",
    "Pressure(GPa) ",    "Temperature(\u2103)  ", "Ion Chamber (mV) ", "Ring Current (mA)     ",
    "Count Rate (cps) ",
};

template <class Text>
void GrowTo(std::vector<Text>& items, std::size_t size)
{
    if (items.size() < size)
        items.resize(size);
}

// A fixed field as UTF-8, ending at its first NUL.
std::string FieldText(std::string_view raw)
{
    return store::fixedTextToUtf8(UpToNul(raw));
}

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Characters start .. start + length - 1 (1-based) of a UTF-8 text, as Mid counts them.
std::string CharMid(std::string_view utf8, std::size_t start, std::size_t length)
{
    std::string out;
    std::size_t index = 0;
    for (char byte : utf8) {
        if (StartsCharacter(byte))
            ++index;
        if (index >= start && index < start + length)
            out.push_back(byte);
    }
    return out;
}

std::string DateText(std::string_view raw)
{
    const std::string date = FieldText(raw);
    return CharMid(date, 1, 4) + "/" + CharMid(date, 5, 2) + "/" + CharMid(date, 7, 2);
}

std::string TimeText(std::string_view raw)
{
    const std::string time = FieldText(raw);
    return CharMid(time, 1, 2) + ":" + CharMid(time, 3, 2) + "." + CharMid(time, 5, 2);
}

// The peak line's nine fields: eight aligned numbers, each followed by ",", then the engine letter.
std::string PeakLine(const store::PkRec& peak, int16_t Unit, const store::MeasureCondition& cal)
{
    static constexpr const char* Patterns[PeakValueCount] = {"###0.0000", "###0.0000", "######0.00", "###0.00",
                                                             "###0.000",  "###0.0000", "######0.00", "###0.0"};
    const std::array<double, PeakValueCount> values = PeakReportValues(peak, Unit, cal);
    std::string line;
    for (int i = 0; i < PeakValueCount; ++i)
        line += FormatAlign(values[i], Patterns[i]) + ",";
    return line + (peak.FitEngine != 0 ? "E" : "N");
}

} // namespace

std::array<double, PeakValueCount> PeakReportValues(const store::PkRec& peak, int16_t Unit,
                                                    const store::MeasureCondition& cal)
{
    const double fwhm = 2 * peak.HalfWidth;
    const double dLow = store::ChToUnit(store::UnitDValue, peak.PosCh - fwhm / 2, cal);
    const double dHigh = store::ChToUnit(store::UnitDValue, peak.PosCh + fwhm / 2, cal);
    return {peak.PosCh + 1,
            store::ChToUnit(Unit, peak.PosCh, cal),
            peak.Height,
            fwhm,
            store::ChWidthToUnit(store::UnitKeV, fwhm, cal),
            dLow - dHigh,
            peak.Area,
            peak.GaussFrac * 100};
}

void EditPropertyText(int16_t DataNo, std::vector<std::string>& Title, std::vector<std::string>& Value)
{
    if (!store::isDataSlot(DataNo))
        return;
    const store::MeasHeader& h = store::GrpInfo[DataNo];
    const std::string memo = store::trimBlanks(FieldText(h.Memo.raw()));
    const std::string values[PropertyLineCount] = {
        FieldText(h.MsuName.raw()),
        FieldText(h.SampName.raw()),
        DateText(h.OpDate.raw()),
        TimeText(h.OpTime.raw()),
        store::trimBlanks(FieldText(h.OpName.raw())),
        CharMid(memo, 1, 15),
        CharMid(memo, 16, 15),
        FormatNumber(h.RealTime, "#####0.00"),
        FormatNumber(h.LiveTime, "#####0.00"),
        FormatNumber(h.TwoTheta, "#0.00000"),
        FormatNumber(h.Pressure, "####0.000"),
        FormatNumber(h.Temperature, "####0.000"),
        FormatNumber(h.IonChamber, "#####0.00"),
        FormatNumber(h.RingCurrent, "#####0.00"),
        FormatNumber(h.CountRate, "#####0.00"),
    };
    GrowTo(Title, PropertyLineCount);
    GrowTo(Value, PropertyLineCount);
    std::copy(std::begin(PropertyTitles), std::end(PropertyTitles), Title.begin());
    std::copy(std::begin(values), std::end(values), Value.begin());
}

void EditPeakText(int16_t DataNo, int16_t Unit, std::vector<std::string>& Header, std::vector<std::string>& Line)
{
    if (!store::isDataSlot(DataNo))
        return;
    const std::string unit = "(" + store::GetUnitSymbol(Unit) + ")";
    GrowTo(Header, 1);
    // The widths of field 5 are keV whatever the display unit.
    Header[0] = "Peak(Ch),Peak" + unit + ",Intensity,FWHM(Ch),FWHM(keV),FWHM(d),Amplitude,Gauss(%),Type";

    const store::MeasureCondition& cal = store::CalibrationInUse(DataNo);
    const store::PkBlock& peaks = store::PkTable[DataNo];
    const int count = std::clamp<int>(peaks.PkCount, 0, store::MaxPeaks);
    GrowTo(Line, static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        Line[i] = PeakLine(peaks.PkRec[i], Unit, cal);
}

} // namespace files
