#include "store/DrawScale.h"

#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/PeakShape.h"
#include "store/Units.h"

#include <cmath>

namespace store {

namespace {

constexpr std::array<int16_t, 7> ScaleDigits{1, 2, 3, 4, 5, 6, 8};
constexpr std::array<int16_t, 7> ScaleDivisions{5, 4, 3, 4, 5, 3, 4};

double Pow10(int exponent) { return std::pow(10.0, exponent); }

std::string FormatPositiveCountLabel(double v)
{
    const double order = v != 0 ? std::log(v) / std::log(10.0) + 0.001 : 0;
    const double n = Int(order);
    if (n >= 0 && n <= 2)
        return FormatNumber(v, "##0");
    if (n >= 3 && n <= 5) {
        const int32_t remainder = RoundToInt32(v) % 1000;
        return FormatNumber(v / 1000, remainder <= 10 ? "##0K" : "##0.0K");
    }
    if (n >= 6 && n <= 8)
        return FormatNumber(v / 1000000, "##0M");
    return "";
}

// Int(t) * 10^p after the Mode's increment.
double RoundAtPlace(double x, int p, int16_t Mode)
{
    double t = x / Pow10(p);
    if (Mode > 0)
        t += 0.999999999;
    else if (Mode == 0)
        t += 0.5;
    else
        t += 0.00000001;
    return Int(t) * Pow10(p);
}

// The division count of 3..9 whose steps of DivInt size come closest to Span; the first of equals wins.
int16_t BestDivisionCount(double Span)
{
    int16_t best = 3;
    double bestError = std::fabs(Span - best * DivInt(Span, best));
    for (int16_t n = 4; n <= 9; ++n) {
        const double error = std::fabs(Span - n * DivInt(Span, n));
        if (error < bestError) {
            best = n;
            bestError = error;
        }
    }
    return best;
}

// Display units by the texts their values get.
enum class UnitKind { Channel, Energy, Fine, Unknown };

UnitKind KindOfUnit(int16_t Unit)
{
    if (Unit == UnitCh)
        return UnitKind::Channel;
    if (Unit == UnitKeV || Unit == UnitEV)
        return UnitKind::Energy;
    if (Unit >= UnitDValue && Unit <= UnitTwoTheta)
        return UnitKind::Fine; // d, wavelength, Q, 2θ
    return UnitKind::Unknown;
}

} // namespace

void InitYScaleTbl()
{
    for (int16_t i = 0; i < static_cast<int16_t>(DivByDigit.size()); ++i)
        DivByDigit[i] = i;
    for (std::size_t j = 0; j < ScaleDigits.size(); ++j)
        DivByDigit[ScaleDigits[j]] = ScaleDivisions[j];
    for (int e = 1; e <= 6; ++e) {
        for (std::size_t j = 0; j < ScaleDigits.size(); ++j)
            YScaleTbl[(e - 1) * ScaleDigits.size() + j] = RoundToInt32(ScaleDigits[j] * Pow10(e));
    }
}

int32_t GetYScale(int16_t i)
{
    if (i < 0 || i >= YScaleTblSize)
        return 0;
    return YScaleTbl[i] > LinearYScaleLimit ? LogDecades : YScaleTbl[i];
}

std::string FormatCountLabel(double v)
{
    if (v >= 0)
        return FormatPositiveCountLabel(v);
    // Counts are never negative in the data; show a negative value rather than take its logarithm.
    const std::string label = FormatPositiveCountLabel(-v);
    return label.empty() ? label : "-" + label;
}

int16_t GetOrder10(double x)
{
    if (x >= 1) {
        double value = x;
        return RoundToInt16(Int(Log10R8(value) + 0.0000000001));
    }
    double shifted = x + 0.000000001;
    return RoundToInt16(-Int(-Log10R8(shifted) + 0.999999999));
}

double RoundSig(double x, int16_t Digits, int16_t Mode)
{
    return RoundAtPlace(x, GetOrder10(x) - Digits + 1, Mode);
}

double RoundDigit(double x, int16_t Pos, int16_t Mode) { return RoundAtPlace(x, Pos, Mode); }

double DivInt(double x, int16_t n) { return RoundSig(x / n, 1, 1); }

void CalcTickDiv(double Start, double Span, int16_t NIn, double& OutStart, double& OutSpan, int16_t& OutN)
{
    OutN = NIn;
    OutStart = GetOrder10(Span) > GetOrder10(Start) ? 0 : Start;
    OutStart = RoundSig(OutStart, 2, -1);
    OutSpan = Start - OutStart + Span;
    const double end = RoundSig(OutStart + OutSpan, 2, 1);
    OutSpan = RoundSig(end - OutStart, 2, 1);
    if (OutN < 2)
        OutN = BestDivisionCount(OutSpan);
    OutSpan = OutN * DivInt(OutSpan, OutN);
}

std::string FormatUnitValue(double x, int16_t Unit)
{
    switch (KindOfUnit(Unit)) {
    case UnitKind::Channel:
        return FormatNumber(RoundDigit(x, -1, 0), "####");
    case UnitKind::Energy:
        return FormatNumber(RoundDigit(x, -1, 0), "##0.0");
    case UnitKind::Fine:
        return FormatNumber(RoundDigit(x, -4, 0), "0.0000");
    default:
        return FormatNumber(x, "#####");
    }
}

std::string GetUnitFormat(int16_t Unit)
{
    switch (KindOfUnit(Unit)) {
    case UnitKind::Channel:
        return "####";
    case UnitKind::Energy:
        return "##0.000";
    case UnitKind::Fine:
        return "0.0000";
    default:
        return "#####";
    }
}

} // namespace store
