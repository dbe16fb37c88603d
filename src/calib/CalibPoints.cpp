#include "calib/CalibPoints.h"

#include "peaks/CalFitting.h"

#include <algorithm>
#include <iterator>

namespace calib {

namespace {

constexpr int AllColumns = -1; // a block of whole rows

bool WithinRows(const PointRows& rows, int r) { return r >= 1 && r <= static_cast<int>(rows.size()); }

void ClearCell(PointRow& row, int c)
{
    switch (c) {
    case ChannelColumn: row.Channel.reset(); break;
    case EnergyColumn: row.Energy.reset(); break;
    case CharacterColumn: row.Character.clear(); break;
    case SourceColumn: row.SourceFile.clear(); break;
    default: break;
    }
}

// The quadratic over the 0-based channel x = ch - 1 as a quadratic over ch.
std::array<double, 3> ToOneBasedChannel(const std::array<double, 3>& c)
{
    return {c[0] - c[1] + c[2], c[1] - 2 * c[2], c[2]};
}

} // namespace

bool PointRow::IsBlank() const
{
    return !Channel && !Energy && Character.trimmed().isEmpty() && SourceFile.trimmed().isEmpty();
}

void KeepOneEntryRow(PointRows& rows)
{
    while (rows.size() > 1 && rows.back().IsBlank() && rows[rows.size() - 2].IsBlank())
        rows.pop_back();
    if (rows.empty() || !rows.back().IsBlank())
        rows.emplace_back();
}

void DeleteRowBlock(PointRows& rows, int r1, int r2)
{
    const int n = static_cast<int>(rows.size());
    if (!WithinRows(rows, r1) || !WithinRows(rows, r2) || r2 < r1)
        return;
    if ((r1 == n && rows.back().IsBlank()) || n < 2)
        return;
    rows.erase(rows.begin() + (r1 - 1), rows.begin() + r2);
    KeepOneEntryRow(rows);
}

void DeleteKeyOnBlock(PointRows& rows, int c, int r, int r2)
{
    if (!WithinRows(rows, r))
        return;
    PointRow& row = rows[static_cast<size_t>(r - 1)];
    if (c == AllColumns)
        row = PointRow{};
    else if (c == EnergyColumn || c == CharacterColumn) {
        ClearCell(row, EnergyColumn);
        ClearCell(row, CharacterColumn);
    } else
        ClearCell(row, c);
    if (row.IsBlank())
        DeleteRowBlock(rows, r, r2);
    KeepOneEntryRow(rows);
}

void RemoveSourceRows(PointRows& rows, const QStringList& names)
{
    std::erase_if(rows, [&](const PointRow& row) { return names.contains(row.SourceFile); });
    KeepOneEntryRow(rows);
}

std::vector<CalibPoint> ReadPoints(const PointRows& rows, size_t maxRows)
{
    std::vector<CalibPoint> points;
    for (const PointRow& row : rows) {
        if (points.size() >= maxRows || !row.Channel || !row.Energy)
            break;
        points.push_back({*row.Channel, *row.Energy});
    }
    return points;
}

std::optional<std::array<double, 3>> FitEnergy(const std::vector<CalibPoint>& points, FitOrder order)
{
    std::vector<double> x;
    std::vector<double> y;
    for (const CalibPoint& p : points) {
        x.push_back(p.Channel - 1);
        y.push_back(p.Energy);
    }
    if (order == FitOrder::Linear) {
        std::array<double, 2> line{};
        if (peaks::FitLine(x, y, line) != 0)
            return std::nullopt;
        return std::array<double, 3>{line[0], line[1], 0};
    }
    std::array<double, 3> parabola{};
    if (peaks::FitQuadratic(x, y, parabola) != 0)
        return std::nullopt;
    return ToOneBasedChannel(parabola);
}

std::vector<std::string> CalibDataLines(const std::vector<std::array<QString, PointColumnCount>>& rowTexts,
                                        FitOrder order, const std::array<QString, 3>& coefTexts)
{
    std::vector<std::string> lines;
    for (const auto& cells : rowTexts) {
        QString line;
        for (const QString& cell : cells)
            line += cell + QStringLiteral(",  ");
        lines.push_back((line + QLatin1Char(' ')).toStdString());
    }
    const bool quadratic = order == FitOrder::Quadratic;
    lines.emplace_back(quadratic ? "E = A + Bx + Cx^2" : "E = A + Bx");
    lines.emplace_back(" ");
    const size_t coefCount = quadratic ? 3 : 2;
    for (size_t i = 0; i < coefCount; ++i)
        lines.push_back(coefTexts[i].toStdString());
    return lines;
}

} // namespace calib
