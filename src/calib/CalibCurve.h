// The calibration curve as a picture: the calibration points as small boxes, the polynomial E = A + B·ch +
// C·ch² as a curve, channel and energy scales with a dotted grid at their middle labels, drawn on the screen
// pictures or laid out on a landscape printer page with a title, axis captions and the memo lines. Draws
// through platform::DrawTarget only; no widgets.
#pragma once

#include "platform/DrawTarget.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace calib {

inline constexpr int CurvePointSize = 51;  // points 0..50
inline constexpr int CurveMemoSize = 11;   // memo lines 0..10; 0..2 are shown
inline constexpr int CurveMemoShown = 3;
inline constexpr int CurveTickCount = 5;   // labels 0..4 of each scale

inline const QString CurveTitle = QStringLiteral("Energy Calibration Curve");

// The pattern of the energy labels from the text of the top value: by the position of "." among its first six
// characters, "#####0" (none, or the sixth), ".00000", "0.0000", "#0.000", "##0.00", "###0.0".
std::string EnergyLabelPattern(const std::string& topText);

// 100 * Int((maxEne - 1) / 100 + 1), or 100 when that is not positive.
double RoundedEnergyTop(double maxEne);

class CalibCurvePlot {
public:
    // Takes the points (at most the first 51), the channel count and its energy, the coefficients A, B, C
    // and the memo lines, and sets the plot range: channels 0..maxCh - 1 (at least one channel wide),
    // energies 0..RoundedEnergyTop(maxEne).
    void SetGraph(std::span<const double> ch, std::span<const double> ene, double maxCh, double maxEne,
                  const std::array<double, 3>& coef, std::span<const QString> memo);

    // The screen pictures: the grey plot with its scale, grid, points and curve, the channel labels under it
    // and the energy labels left of it.
    void DrawCalibAll(platform::DrawTarget& plot, platform::DrawTarget& xLabels, platform::DrawTarget& yLabels);
    // The memo lines 0..2, each followed by CR LF.
    QString MemoText() const;
    // The printed page on a printer target in twips: landscape, title, scales, plot, caption and memo, and
    // the end of the document. False when the printer could not print.
    bool PrintPage(platform::DrawTarget& printer);

    // Channel labels Start..End (1-based) with ticks. On a target without a scale of its own (the screen) it
    // clears the target and scales it itself; a printer target comes mapped by the caller.
    void DrawCalibXScale(platform::DrawTarget& target, int16_t Start, int16_t End);
    // Energy labels YMin..YMax in five steps with ticks at the right edge; mapped as DrawCalibXScale.
    void DrawCalibYScale(platform::DrawTarget& target, double YMin, double YMax);
    void DrawCalibGrid(platform::DrawTarget& target) const;
    void DrawCalibPoints(platform::DrawTarget& target) const;
    void DrawCalibCurve(platform::DrawTarget& target) const;

    double PlotXMin = 0, PlotXMax = 0, PlotYMin = 0, PlotYMax = 0;
    int16_t PointCount = 0;
    std::array<double, CurvePointSize> PointCh{};
    std::array<double, CurvePointSize> PointEne{};
    double MaxCh = 0, MaxEne = 0;
    std::array<double, 6> CurveCoef{};
    std::array<QString, CurveMemoSize> MemoLine;
    bool PrintFlag = false; // true while points and curve go to the printer
    std::array<float, CurveTickCount> XTickPos{};
    std::array<float, CurveTickCount> YTickPos{};

private:
    void DrawCalibFrame(platform::DrawTarget& plot, platform::DrawTarget& xLabels, platform::DrawTarget& yLabels);
    void PrnCalibXScale(platform::DrawTarget& target, int16_t Start, int16_t End, int32_t Left, int32_t Top,
                        int32_t Width, int32_t Height);
    void PrnCalibYScale(platform::DrawTarget& target, double YMin, double YMax, int32_t Left, int32_t Top,
                        int32_t Width, int32_t Height);
    void PrnCalibPlot(platform::DrawTarget& target, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                      double XMin, double XMax);
    double Energy(double x) const;
};

} // namespace calib
