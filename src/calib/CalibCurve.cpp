#include "calib/CalibCurve.h"

#include "store/DrawSpect.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"

#include <QPointF>

#include <algorithm>
#include <vector>

namespace calib {

namespace {

using platform::DrawTarget;
using platform::PrintEnd;
using platform::rgb;

constexpr platform::Rgb Black = rgb(0, 0, 0);
constexpr platform::Rgb PlotBack = rgb(200, 200, 200);
constexpr platform::Rgb ScreenPoint = rgb(255, 0, 0);
constexpr platform::Rgb ScreenCurve = rgb(255, 0, 255);
constexpr double ScaleFontSize = 8;
constexpr double TextFontSize = 10.5;
constexpr double TickFactor = 0.7; // tick length in letter heights

// The printed page in twips.
constexpr int32_t PageWidth = 10000, PageHeight = 6000, LeftMargin = 500, TopMargin = 1000, StripSize = 1000;
constexpr int32_t PlotWidth = PageWidth - StripSize, PlotHeight = PageHeight - StripSize;
constexpr int32_t CaptionTop = PageHeight + 800;
constexpr int CaptionIndent = 91; // blanks before "Channel"

// A target that the caller has mapped (the printer) has a scale whose top is not 0.
bool OnScreen(const DrawTarget& target) { return target.scaleTop() == 0; }

QString Formatted(double value, const std::string& pattern)
{
    return QString::fromStdString(store::FormatNumber(value, pattern));
}

void PrintAt(DrawTarget& target, double x, double y, const QString& text)
{
    target.setCurrentX(x);
    target.setCurrentY(y);
    target.print(text, PrintEnd::SameLine);
}

} // namespace

std::string EnergyLabelPattern(const std::string& topText)
{
    const size_t point = topText.substr(0, 6).find('.');
    switch (point == std::string::npos ? 0 : point + 1) {
    case 1: return ".00000";
    case 2: return "0.0000";
    case 3: return "#0.000";
    case 4: return "##0.00";
    case 5: return "###0.0";
    default: return "#####0";
    }
}

double RoundedEnergyTop(double maxEne)
{
    const double top = 100 * store::Int((maxEne - 1) / 100 + 1);
    return top > 0 ? top : 100;
}

void CalibCurvePlot::SetGraph(std::span<const double> ch, std::span<const double> ene, double maxCh, double maxEne,
                              const std::array<double, 3>& coef, std::span<const QString> memo)
{
    PrintFlag = false;
    PointCount = static_cast<int16_t>(std::min({ch.size(), ene.size(), size_t{CurvePointSize}}));
    for (int16_t i = 0; i < PointCount; ++i) {
        PointCh[i] = ch[i];
        PointEne[i] = ene[i];
    }
    MaxCh = maxCh;
    MaxEne = maxEne;
    CurveCoef = {coef[0], coef[1], coef[2], 0, 0, 0};
    MemoLine = {};
    std::copy_n(memo.begin(), std::min(memo.size(), MemoLine.size()), MemoLine.begin());
    PlotYMin = 0;
    PlotYMax = RoundedEnergyTop(maxEne);
    PlotXMin = 0;
    PlotXMax = std::max(maxCh - 1, PlotXMin + 1); // a plot of one channel or none still has a width
}

void CalibCurvePlot::DrawCalibAll(DrawTarget& plot, DrawTarget& xLabels, DrawTarget& yLabels)
{
    DrawCalibFrame(plot, xLabels, yLabels);
    DrawCalibPoints(plot);
    DrawCalibCurve(plot);
}

void CalibCurvePlot::DrawCalibFrame(DrawTarget& plot, DrawTarget& xLabels, DrawTarget& yLabels)
{
    plot.setBackColor(PlotBack);
    plot.cls();
    plot.scale(PlotXMin, PlotYMax, PlotXMax, PlotYMin);
    DrawCalibXScale(xLabels, 1, store::RoundToInt16(MaxCh));
    DrawCalibYScale(yLabels, PlotYMin, PlotYMax);
    DrawCalibGrid(plot);
}

QString CalibCurvePlot::MemoText() const
{
    QString text;
    for (int i = 0; i < CurveMemoShown; ++i)
        text += MemoLine[i] + QStringLiteral("\r\n");
    return text;
}

void CalibCurvePlot::DrawCalibXScale(DrawTarget& target, int16_t Start, int16_t End)
{
    const bool screen = OnScreen(target);
    if (screen)
        target.cls();
    std::array<int16_t, CurveTickCount> pos{};
    std::array<QString, CurveTickCount> label;
    for (int i = 0; i < CurveTickCount; ++i) {
        pos[i] = i == 0 ? Start : store::RoundToInt16(End * i / 4.0 + (Start - 1));
        label[i] = Formatted(pos[i], "###0");
    }
    target.setFontSize(ScaleFontSize);
    target.setDrawMode(platform::DrawMode::Copy);
    if (screen)
        target.scale(pos[0], 0, pos[4], 100);
    const double th = TickFactor * target.textHeight(QStringLiteral("A"));
    for (int i = 0; i < CurveTickCount; ++i) {
        XTickPos[i] = pos[i];
        target.line(pos[i], 0, pos[i], th, Black);
    }
    for (int i = 0; i < CurveTickCount; ++i) {
        const double tw = target.textWidth(label[i]);
        const double x = i == 0 ? pos[0] : i == 4 ? pos[4] - tw : pos[i] - tw / 2;
        PrintAt(target, x, th, label[i]);
    }
    target.resetScale();
}

void CalibCurvePlot::DrawCalibYScale(DrawTarget& target, double YMin, double YMax)
{
    const bool screen = OnScreen(target);
    if (screen)
        target.cls();
    std::array<double, CurveTickCount> val{};
    for (int i = 0; i < CurveTickCount; ++i)
        val[i] = YMin + (YMax - YMin) * i / 4;
    const std::string pattern = EnergyLabelPattern(store::PlainText(val[4]));
    std::array<QString, CurveTickCount> label;
    for (int i = 0; i < CurveTickCount; ++i)
        label[i] = Formatted(val[i], pattern);
    target.setFontSize(ScaleFontSize);
    target.setDrawMode(platform::DrawMode::Copy);
    const double bottom = store::RoundToInt32(val[0]), top = store::RoundToInt32(val[4]);
    if (screen)
        target.scale(0, top, 100, bottom);
    const double th = TickFactor * target.textHeight(QStringLiteral("A"));
    const double d = target.textWidth(QStringLiteral("-"));
    for (int i = 0; i < CurveTickCount; ++i) {
        YTickPos[i] = static_cast<float>(val[i]);
        target.line(100 - d, val[i], 100, val[i], Black);
    }
    for (int i = 0; i < CurveTickCount; ++i) {
        const QString& text = label[screen ? i : 4 - i]; // the printer's strip runs downward
        const double y = i == 0 ? bottom - th : i == 4 ? top : val[i] - th / 2;
        PrintAt(target, 100 - target.textWidth(QStringLiteral("-") + text), y, text);
    }
    target.resetScale();
}

void CalibCurvePlot::DrawCalibGrid(DrawTarget& target) const
{
    target.setDrawStyle(platform::DrawStyle::Dot);
    for (int i = 1; i <= 3; ++i)
        target.line(XTickPos[i], PlotYMax, XTickPos[i], PlotYMin, Black);
    for (int i = 1; i <= 3; ++i)
        target.line(PlotXMin, YTickPos[i], PlotXMax, YTickPos[i], Black);
    target.setDrawStyle(platform::DrawStyle::Solid);
}

void CalibCurvePlot::DrawCalibPoints(DrawTarget& target) const
{
    const float dx = PrintFlag ? 0.005F : 0.01F;
    const float dy = PrintFlag ? 0.01F : 0.02F;
    const double halfX = dx * PlotXMax, halfY = dy * PlotYMax;
    for (int16_t i = 0; i < PointCount; ++i) {
        const double x = PointCh[i], y = PointEne[i];
        if (PrintFlag)
            target.box(x - halfX, PlotYMax - y + halfY, x + halfX, PlotYMax - y - halfY, Black);
        else
            target.box(x - halfX, y - halfY, x + halfX, y + halfY, ScreenPoint);
    }
}

double CalibCurvePlot::Energy(double x) const
{
    return (x * CurveCoef[1] + CurveCoef[0]) + (x * CurveCoef[2]) * x;
}

void CalibCurvePlot::DrawCalibCurve(DrawTarget& target) const
{
    QPointF previous(PlotXMin, Energy(PlotXMin));
    if (!PrintFlag) {
        std::vector<QPointF> points{previous};
        for (double x = PlotXMin; x <= PlotXMax; x += 1)
            points.emplace_back(x, Energy(x));
        target.polyline(points, ScreenCurve);
        return;
    }
    previous.setY(PlotYMax - previous.y());
    for (double x = PlotXMin; x <= PlotXMax; x += 1) {
        const double e = Energy(x);
        const QPointF next(x, PlotYMax - e);
        if (e >= 0 && e <= PlotYMax) // paper does not clip: segments off the range are left out
            target.line(previous.x(), previous.y(), next.x(), next.y(), Black);
        previous = next;
    }
}

void CalibCurvePlot::PrnCalibXScale(DrawTarget& target, int16_t Start, int16_t End, int32_t Left, int32_t Top,
                                    int32_t Width, int32_t Height)
{
    store::SetScaleRect(target, Left, Top, Left + Width - 1, Top + Height - 1, Start, 0, Start + End - 1, 100);
    DrawCalibXScale(target, Start, End);
}

void CalibCurvePlot::PrnCalibYScale(DrawTarget& target, double YMin, double YMax, int32_t Left, int32_t Top,
                                    int32_t Width, int32_t Height)
{
    store::SetScaleRect(target, Left, Top, Left + Width - 1, Top + Height - 1, 0, store::RoundToInt32(YMin), 100,
                        store::RoundToInt32(YMax));
    DrawCalibYScale(target, YMin, YMax);
}

void CalibCurvePlot::PrnCalibPlot(DrawTarget& target, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                                  double XMin, double XMax)
{
    const double savedMin = PlotXMin, savedMax = PlotXMax;
    PlotXMin = XMin;
    PlotXMax = XMax;
    store::SetScaleRect(target, Left, Top, Left + Width - 1, Top + Height - 1, store::RoundToInt32(PlotXMin),
                        store::RoundToInt32(PlotYMin), store::RoundToInt32(PlotXMax), store::RoundToInt32(PlotYMax));
    PrintFlag = true;
    DrawCalibPoints(target);
    DrawCalibCurve(target);
    PrintFlag = false;
    DrawCalibGrid(target);
    target.box(PlotXMin, PlotYMax, PlotXMax, PlotYMin, Black);
    target.resetScale();
    PlotXMin = savedMin;
    PlotXMax = savedMax;
}

bool CalibCurvePlot::PrintPage(DrawTarget& printer)
{
    if (printer.orientation() != 1 && printer.orientation() != 2)
        return false;
    printer.setOrientation(2);
    int32_t y0 = TopMargin;
    printer.setFontSize(20);
    printer.setCurrentX(LeftMargin + PlotWidth / 2.0 - printer.textWidth(CurveTitle) / 2);
    printer.setCurrentY(y0);
    printer.print(CurveTitle);
    y0 = store::RoundToInt32(y0 + 1.5 * printer.textHeight(QStringLiteral("A")));
    printer.setFontSize(TextFontSize);
    printer.print(QStringLiteral("           keV"));
    y0 = store::RoundToInt32(y0 + 1.2 * printer.textHeight(QStringLiteral("A")));

    const int32_t plotLeft = LeftMargin + StripSize;
    PrnCalibXScale(printer, 1, store::RoundToInt16(MaxCh), plotLeft, PlotHeight + y0, PlotWidth, StripSize);
    PrnCalibYScale(printer, PlotYMin, PlotYMax, LeftMargin, y0, StripSize, PlotHeight);
    PrnCalibPlot(printer, plotLeft, y0, PlotWidth, PlotHeight, 1.0, MaxCh);

    printer.setFontSize(TextFontSize);
    printer.setCurrentY(CaptionTop);
    printer.print(QString());
    printer.print(QString());
    printer.print(QString(CaptionIndent, QLatin1Char(' ')), PrintEnd::SameLine);
    printer.print(QStringLiteral("Channel"));
    for (int i = 0; i < 3; ++i)
        printer.print(QString());
    for (int i = 0; i < CurveMemoShown; ++i) {
        printer.setCurrentX(plotLeft);
        printer.print(MemoLine[i]);
    }
    return printer.endDoc();
}

} // namespace calib
