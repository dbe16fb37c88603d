// The calibration points of the energy calibration: the rows of the point grid (channel shown 1-based,
// line energy, line name, source spectrum) with the edits that keep exactly one blank entry row at the end,
// the linear or quadratic fit of energy against the 1-based channel, and the lines of the calibration table
// file Calib_Data.txt.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace calib {

inline const QString CalibDataFile = QStringLiteral("Calib_Data.txt");

inline constexpr int PointColumnCount = 4; // "Channel", "Energy(KeV)", "Character", "Source File"
inline constexpr int ChannelColumn = 1;
inline constexpr int EnergyColumn = 2;
inline constexpr int CharacterColumn = 3;
inline constexpr int SourceColumn = 4;
inline constexpr int MaxFitPoints = 30;   // Calculate reads rows 1..30

// One row of the point grid; an empty number cell has no value.
struct PointRow {
    std::optional<double> Channel; // 1-based, fractional for a fitted centre
    std::optional<double> Energy;  // keV
    QString Character;
    QString SourceFile;

    // True when no cell holds anything but blanks.
    bool IsBlank() const;
};
using PointRows = std::vector<PointRow>;

// Removes blank rows at the end but one, or appends one when the last row holds something: afterwards the
// rows end with exactly one blank entry row.
void KeepOneEntryRow(PointRows& rows);

// Deletes rows r1..r2 (1-based, a selected block): nothing when r1 is the blank last row, when fewer than
// two rows exist or when the block does not lie within the rows. The entry row is kept.
void DeleteRowBlock(PointRows& rows, int r1, int r2);

// The Delete key on the block from (c, r) to row r2: clears cell (c, r), energy and name together for
// column 2 or 3, then deletes the block as DeleteRowBlock does when row r became blank.
void DeleteKeyOnBlock(PointRows& rows, int c, int r, int r2);

// Removes every row whose source file equals one of the names exactly (case-sensitive).
void RemoveSourceRows(PointRows& rows, const QStringList& names);

// A calibration point: the channel as shown (1-based) and the energy in keV.
struct CalibPoint {
    double Channel = 0;
    double Energy = 0;
};

// The points from row 1 down to the first row whose channel or energy is empty, at most maxRows of them.
std::vector<CalibPoint> ReadPoints(const PointRows& rows, size_t maxRows);

enum class FitOrder : int16_t { Linear = 0, Quadratic = 1 };

// E(keV) = Coef[0] + Coef[1]*ch + Coef[2]*ch^2 over the 1-based channel ch, or nothing when the points do
// not determine the fit (fewer distinct channels than coefficients, or singular equations). The fit runs
// over the 0-based channel and is moved to the 1-based one.
std::optional<std::array<double, 3>> FitEnergy(const std::vector<CalibPoint>& points, FitOrder order);

// The message for points that do not determine the fit.
inline const QString FitFailedMessage = QStringLiteral("Calibration points do not determine the fit");

// The lines of Calib_Data.txt (UTF-8, without line ends): each row's four cell texts followed by ",  " and
// one blank, the formula line, a blank line and the coefficient texts (A, B, and C for the quadratic).
std::vector<std::string> CalibDataLines(const std::vector<std::array<QString, PointColumnCount>>& rowTexts,
                                        FitOrder order, const std::array<QString, 3>& coefTexts);

} // namespace calib
