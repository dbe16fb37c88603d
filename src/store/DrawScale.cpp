#include "store/DrawScale.h"

#include "platform/DrawTarget.h"
#include "store/DrawSpect.h"
#include "store/MainForm.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/PeakShape.h"
#include "store/Store.h"
#include "store/Units.h"

#include <QString>

#include <algorithm>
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

namespace {

constexpr double ScaleSquare = 100; // the scales draw into coordinates 0..100 across their axis
constexpr double ScaleFontSize = 10;
constexpr int32_t LogScaleTop = 10000000;
constexpr double TickLabelGap = 0.6; // X tick length in heights of "A"

QString Text(const std::string& s) { return QString::fromStdString(s); }

double LetterHeight(const platform::DrawTarget& target) { return std::fabs(target.textHeight(QStringLiteral("A"))); }

// Divisions and top value of a Y scale of full scale FS.
struct YScaleLayout {
    int16_t n = LogDecades;
    double top = LogScaleTop;
    bool log = true;
};

YScaleLayout LayoutYScale(int32_t FS)
{
    if (FS < 10)
        return {};
    const int digit = std::to_string(FS).front() - '0';
    return {std::max<int16_t>(DivByDigit[digit], 1), static_cast<double>(FS), false};
}

// Downward: positions are counted from the top of a system whose Y grows downward (the printer).
void DrawYScaleOn(platform::DrawTarget& target, int32_t FS, bool CallerScaled, bool downward)
{
    const YScaleLayout layout = LayoutYScale(FS);
    const int16_t n = layout.n;
    target.setFontSize(ScaleFontSize);
    if (!CallerScaled)
        target.scale(0, ScaleSquare, ScaleSquare, 0);
    const double step = ScaleSquare / n;
    const double th = LetterHeight(target);
    const double blank = target.textWidth(QStringLiteral(" "));
    // +1 where the system's Y grows upward on the target, -1 where it grows downward.
    const double up = target.scaleHeight() < 0 ? 1 : -1;
    YGridCount = n;
    for (int16_t i = 0; i <= n; ++i) {
        const int16_t k = downward ? n - i : i;
        const double value = layout.log ? Pow10(k) : layout.top / n * k;
        if (i < GridPosSize)
            YGridPos[i] = layout.log ? i : value;
        const QString label = Text(FormatCountLabel(value));
        const double y = i * step;
        double labelTop = y + up * th / 2; // centred on its tick
        if (!CallerScaled && i == 0)
            labelTop = y + up * th; // standing on the bottom edge
        else if (!CallerScaled && i == n)
            labelTop = y; // hanging from the top edge
        target.setCurrentX(ScaleSquare - target.textWidth(QStringLiteral(" ") + label));
        target.setCurrentY(labelTop);
        target.print(label, platform::PrintEnd::SameLine);
        target.line(ScaleSquare - blank, y, ScaleSquare, y);
    }
    target.resetScale();
}

// d-spacing and Q need the 2θ of the calibration; without one their labels would all read 0.
int16_t LabelUnit(int16_t Unit, const MeasureCondition& cal)
{
    if ((Unit == UnitDValue || Unit == UnitQ) && cal.TwoTheta == 0)
        return UnitCh;
    return Unit;
}

} // namespace

void DrawYScaleB(platform::DrawTarget& target, int32_t FS, bool CallerScaled)
{
    DrawYScaleOn(target, FS, CallerScaled, false);
}

void DrawYScaleA(platform::DrawTarget& target, int32_t FS, bool CallerScaled)
{
    DrawYScaleOn(target, FS, CallerScaled, true);
}

void DrawYScale(platform::DrawTarget& target, int32_t X, int32_t Y, int32_t W, int32_t H, int32_t FS)
{
    const int32_t X2 = X + W - 1, Y2 = Y + H - 1;
    if (mainForm().PreViewPb() != 0) {
        SetScaleRect(target, X, Y, X2, Y2, 0, 100, 100, 0);
        DrawYScaleB(target, FS, true);
    } else {
        SetScaleRect(target, X, Y, X2, Y2, 0, 0, 100, 100);
        DrawYScaleA(target, FS, true);
    }
}

void DrawXScaleTicks(platform::DrawTarget& target, int16_t DataNo, int16_t& Unit, int16_t NDiv, double Span,
                     double Start, bool CallerScaled)
{
    if (Unit < 0)
        Unit = 0;
    NDiv = std::clamp<int16_t>(NDiv, 1, GridPosSize - 1);
    const MeasureCondition& cal = CalibrationInUse(DataNo);
    const int16_t unit = LabelUnit(Unit, cal);
    std::array<double, GridPosSize> pos{};
    std::array<QString, GridPosSize> label;
    for (int16_t i = 0; i <= NDiv; ++i) {
        pos[i] = i * Span / NDiv + Start;
        if (!CallerScaled && i == NDiv)
            pos[i] -= 1; // the last tick on the last channel shown
        label[i] = Text(FormatUnitValue(ChToUnit(unit, pos[i], cal), unit));
    }
    target.setFontSize(ScaleFontSize);
    target.setDrawMode(platform::DrawMode::Copy);
    const double left = static_cast<float>(Start), right = static_cast<float>(Start + Span - 1);
    if (!CallerScaled)
        target.scale(left, 0, right, ScaleSquare);
    const double h = TickLabelGap * LetterHeight(target);
    if (unit == UnitCh && CallerScaled && static_cast<float>(Start) == -1) {
        // A printed channel axis that begins at the first channel.
        pos[0] = 0;
        label[0] = QStringLiteral("0");
    }
    for (int16_t i = 0; i <= NDiv; ++i) {
        target.line(pos[i], 0, pos[i], h);
        XGridPos[i] = pos[i];
    }
    XGridCount = NDiv;
    for (int16_t i = 0; i <= NDiv; ++i) {
        const double tw = target.textWidth(label[i]);
        double x = pos[i] - tw / 2;
        if (!CallerScaled) {
            x = std::max(x, left);
            if (i == NDiv)
                x = right - tw;
        }
        target.setCurrentX(x);
        target.setCurrentY(h);
        target.print(label[i], platform::PrintEnd::SameLine);
    }
    target.resetScale();
}

void DrawXScale(platform::DrawTarget& target, int16_t DataNo, int16_t Unit, int16_t NDiv, double Span,
                double Start, int32_t X, int32_t Y, int32_t W, int32_t H)
{
    SetScaleRect(target, X, Y, X + W - 1, Y + H - 1, RoundToInt32(Start), 0, RoundToInt32(Start + Span), 100);
    DrawXScaleTicks(target, DataNo, Unit, NDiv, Span, Start, true);
}

} // namespace store
