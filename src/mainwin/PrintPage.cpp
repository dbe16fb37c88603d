#include "mainwin/PrintPage.h"

#include "files/EditText.h"
#include "platform/DrawTarget.h"
#include "store/DrawScale.h"
#include "store/DrawSpect.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

namespace mainwin {

using platform::DrawTarget;
using platform::PrintEnd;
using namespace store;

namespace {

constexpr double TitlePoints = 20;
constexpr double TextPoints = 10.5;
constexpr int16_t FixedDivisions = 4;
constexpr int LabelOffset = 1000; // a row's label right of the Y strip's left edge
constexpr int ValueOffset = 3000; // its ": " and value

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

int PlotWidth(const PageGeometry& g) { return g.W0 - ScaleBand; }
int PlotHeight(const PageGeometry& g) { return g.H0 - ScaleBand; }

// What both layouts print of the graph: its slot's title and record, and the X axis.
struct PageContent {
    int16_t Slot;
    std::string Title;        // the measurement name, 64 characters
    std::string TrimmedTitle; // without surrounding blanks
    std::vector<std::string> RowTitle, RowValue;
    PrintRange Range;
    std::string AxisLabel;
};

PageContent ContentOf(const PrintView& view)
{
    PageContent c;
    c.Slot = GrpList[view.GrpNo].DataNo;
    c.Title = GrpInfo[c.Slot].MsuName.toUtf8();
    c.TrimmedTitle = GrpInfo[c.Slot].MsuName.trimmed();
    files::EditPropertyText(c.Slot, c.RowTitle, c.RowValue);
    c.RowValue[0] = GrpList[view.GrpNo].Name;
    c.Range = PrintXRange(view.Unit, view.XStart, view.XSpan, CalibrationInUse(c.Slot));
    c.AxisLabel = GetUnitName(view.Unit) + "(" + GetUnitSymbol(view.Unit) + ")";
    return c;
}

// The title centred over the plot (its width measured at the font size in effect before), then the
// "Counts" caption on the next line; answers the top edge of the plot.
int32_t PrintHeading(DrawTarget& Dev, const PageGeometry& g, const std::string& title, const std::string& trimmed)
{
    Dev.setCurrentX(g.L + PlotWidth(g) / 2.0 - Dev.textWidth(Utf8(trimmed)) / 2);
    Dev.setCurrentY(PageTop);
    Dev.setFontSize(TitlePoints);
    Dev.print(Utf8(title));
    int32_t y = RoundToInt32(PageTop + 1.5 * Dev.textHeight(QStringLiteral("A")));
    Dev.setFontSize(TextPoints);
    Dev.print(QStringLiteral("              Counts"));
    y += RoundToInt32(1.2 * Dev.textHeight(QStringLiteral("A")));
    return y;
}

// The scales first: the plot's grid is drawn at the ticks they record.
void PrintPlot(DrawTarget& Dev, const PageGeometry& g, int32_t top, const PrintView& view, const PageContent& c)
{
    const int plotLeft = g.L + ScaleBand, pw = PlotWidth(g), ph = PlotHeight(g);
    const PrintRange& r = c.Range;
    DrawXScale(Dev, c.Slot, view.Unit, r.Div, r.Span, r.Start, plotLeft, top + ph, pw, ScaleBand);
    DrawYScale(Dev, g.L, top, ScaleBand, ph, view.YFullScale);
    DrawWinOnDevice(view.Win, Dev, plotLeft, top, pw, ph, r.Start, r.Start + r.Span);
}

void PrintEmptyLines(DrawTarget& Dev, int count)
{
    for (int i = 0; i < count; ++i)
        Dev.print(QString());
}

// Rows of the text block in one column from the block's top: label, then ": " and the value.
void PrintRows(DrawTarget& Dev, const PageContent& c, std::initializer_list<int> rows, double left, double top)
{
    Dev.setCurrentY(top);
    for (const int i : rows) {
        Dev.setCurrentX(left + LabelOffset);
        Dev.print(Utf8(c.RowTitle[i]), PrintEnd::SameLine);
        Dev.setCurrentX(left + ValueOffset);
        Dev.print(Utf8(": " + c.RowValue[i]));
    }
}

} // namespace

PrintRange PrintXRange(int16_t Unit, double XStart, double XSpan, const MeasureCondition& cal)
{
    const double s = ChToUnit(Unit, XStart, cal);
    const double w = ChWidthToUnit(Unit, XSpan, cal);
    if (Unit == UnitCh)
        return {s - 2, w, FixedDivisions};
    if (Unit == UnitKeV || Unit == UnitEV) {
        double tickStart = 0, tickWidth = 0;
        int16_t divisions = 0;
        CalcTickDiv(s, w, 0, tickStart, tickWidth, divisions);
        // UnitToCh gives the shown channel, counted from 1.
        const PrintRange rounded{UnitToCh(Unit, tickStart, cal) - 1, UnitWidthToCh(Unit, tickWidth, cal), divisions};
        // Without an energy calibration the ticks convert to no channels at all.
        if (rounded.Span >= 1)
            return rounded;
    }
    return {XStart, XSpan, FixedDivisions};
}

void PlotWindow(DrawTarget& Dev, int16_t Preview, const PrintView& view)
{
    const PageGeometry& g = Preview == 1 ? PortraitPreview : PortraitPrinter;
    const PageContent c = ContentOf(view);
    const int32_t top = PrintHeading(Dev, g, c.Title, c.TrimmedTitle);
    PrintPlot(Dev, g, top, view, c);
    Dev.setFontSize(TextPoints);
    Dev.setCurrentX(4000);
    Dev.setCurrentY(g.H0 + 700);
    Dev.print(Utf8(c.AxisLabel));
    PrintEmptyLines(Dev, 3);
    const double blockTop = Dev.currentY();
    PrintRows(Dev, c, {0, 1, 2, 3, 4, 5, 6, 9}, g.L, blockTop);
    PrintRows(Dev, c, {7, 8, 10, 11, 12, 13, 14}, g.L + 5000, blockTop);
}

void PlotActGraph(DrawTarget& Dev, const PrintView& view)
{
    constexpr int Landscape = 2;
    Dev.setOrientation(Landscape);
    const PageGeometry& g = LandscapePrinter;
    const PageContent c = ContentOf(view);
    const int32_t top = PrintHeading(Dev, g, c.TrimmedTitle, c.TrimmedTitle);
    PrintPlot(Dev, g, top, view, c);
    Dev.setFontSize(TextPoints);
    PrintEmptyLines(Dev, 2);
    Dev.print(QString(95, QLatin1Char(' ')), PrintEnd::SameLine);
    Dev.setCurrentY(g.H0 + 400);
    Dev.print(Utf8(c.AxisLabel));
    PrintEmptyLines(Dev, 2);
    const double blockTop = Dev.currentY();
    for (int column = 0; column < 3; ++column) {
        const int first = 5 * column;
        PrintRows(Dev, c, {first, first + 1, first + 2, first + 3, first + 4}, g.L + 5000 * column, blockTop);
    }
}

} // namespace mainwin
