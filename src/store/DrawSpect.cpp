#include "store/DrawSpect.h"

#include "store/DrawScale.h"
#include "store/DrawSpectMarks.h"
#include "store/DrawSpectOverlay.h"
#include "store/MainForm.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/frmDialogMessage.h"

#include "platform/PainterTarget.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace store {

using platform::DrawTarget;
using platform::Rgb;

namespace {

constexpr Rgb Black = 0;
constexpr Rgb White = platform::rgb(255, 255, 255);
constexpr int16_t DefaultXEnd = LastShownCh;

// The polyline joins about this many points whatever the span.
constexpr double PolylinePoints = 512;

void ReportSlotInvalid() { ShowGraphMessage(QStringLiteral("グラフ番号が有効ではありません。")); }

void SetDefaultAxes(DrawWinRec& w)
{
    w.YLogMode = 0;
    w.XStart = 0;
    w.XEnd = DefaultXEnd;
    w.YMin = 0;
    w.YMax = DefaultYMax;
    w.XSpan = MaxChSpan;
}

void BindTarget(int16_t win, DrawTarget& target, int32_t backColor)
{
    DrawWins[win].PicWin = &target;
    target.setBackColor(backColor);
    ApplyScale(win);
}

// The plotted value of a count: negative counts at 0; in log mode the decade of a count above 0.
float PlotValue(const DrawWinRec& w, int32_t count)
{
    float y = static_cast<float>(count);
    if (y < 0)
        y = 0;
    if (w.YLogMode == 1 && y != 0)
        y = static_cast<float>(std::log(static_cast<double>(y)) / std::log(10.0));
    return y;
}

// Colour of the plot at a channel: its own colour, else the graph's (black while printing).
Rgb ChannelColor(const DrawSlotRec& slot, int ch)
{
    const Rgb own = slot.ChColor[ch];
    if (own != 0)
        return own;
    return DrawPrinting ? Black : slot.GrpColor;
}

// One graph slot of a window as read by the plot routines: the window's axes, the data window's data.
struct PlotSource {
    const DrawWinRec& win;
    const DrawSlotRec& slot;
    DrawTarget& target;
};

// Channels from..to of the range, limited to the channels a slot holds.
int FirstDrawCh(int from) { return std::max(from, 0); }
int LastDrawCh(int to) { return std::min(to, static_cast<int>(MaxDrawCh)); }

int PolylineStep(int n)
{
    return n > PolylinePoints ? std::max<int>(RoundToInt16(n / PolylinePoints + 0.1), 1) : 1;
}

// Cuts the segment a-b at the top level: false when it lies wholly above it.
bool CutAtTop(double& xa, double& ya, double& xb, double& yb, double top)
{
    if (ya > top && yb > top)
        return false;
    if (ya > top) {
        xa = xb + (xa - xb) * (top - yb) / (ya - yb);
        ya = top;
    } else if (yb > top) {
        xb = xa + (xb - xa) * (top - ya) / (yb - ya);
        yb = top;
    }
    return true;
}

// Gathers what a plot draws in one colour into one call of the target, which draws exactly the single lines
// or dots in the same order. Segments join only where one starts at the very point the last one ended.
class PlotBatch {
public:
    enum class Kind { Lines, Dots };
    // capacity: the most points the plot can give, so that the buffer grows once.
    PlotBatch(DrawTarget& target, Kind kind, int capacity) : target_(target), kind_(kind)
    {
        points_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
    }

    // Points are taken as coordinates and built in place, which also spares the processor a stall.
    void line(double xa, double ya, double xb, double yb, Rgb color)
    {
        if (points_.empty() || color != color_ || !EndsAt(xa, ya)) {
            flush();
            points_.emplace_back(xa, ya);
        }
        color_ = color;
        points_.emplace_back(xb, yb);
    }
    void dot(double x, double y, Rgb color)
    {
        if (color != color_)
            flush();
        color_ = color;
        points_.emplace_back(x, y);
    }
    // Draws what was gathered; due before the target's state changes.
    void flush()
    {
        if (kind_ == Kind::Lines)
            target_.polyline(points_, color_);
        else
            target_.psets(points_, color_);
        points_.clear();
    }

private:
    // The last point is exactly (x, y) (QPointF's == is fuzzy).
    bool EndsAt(double x, double y) const { return points_.back().x() == x && points_.back().y() == y; }

    DrawTarget& target_;
    Kind kind_;
    std::vector<QPointF> points_;
    Rgb color_ = 0;
};

// The channels of the least and the greatest count among channels from..to (the first of equal counts),
// in channel order; both the same channel when one channel stands for them all.
std::pair<int, int> ExtremeChannels(const DrawSlotRec& slot, int from, int to)
{
    int low = from, high = from;
    for (int ch = from + 1; ch <= to; ++ch) {
        if (slot.GrpData[ch] < slot.GrpData[low])
            low = ch;
        else if (slot.GrpData[ch] > slot.GrpData[high])
            high = ch;
    }
    return std::minmax(low, high);
}

// The polyline's pen: each point ends a segment from the point before it, in the colour of its channel,
// except where either end lies before channel 0 or both lie exactly on the top edge. On paper and in a
// preview a segment is cut at the top edge of the plot's rectangle, as the screen's target clips it at its
// own top edge; else it would reach up into the rest of the page.
class PolylinePen {
public:
    // Starts at channel start, its value limited to YMax.
    PolylinePen(int16_t winNo, const PlotSource& src, bool cutAtTop, PlotBatch& batch, int start)
        : winNo_(winNo), src_(src), cutAtTop_(cutAtTop), batch_(batch), yMax_(src.win.YMax), p_(start),
          pValid_(isDrawCh(start))
    {
        if (pValid_)
            y0_ = std::min<double>(PlotValue(src.win, src.slot.GrpData[start]), yMax_);
    }

    // A point at channel i, which the slot holds.
    void to(int i)
    {
        const double y = PlotValue(src_.win, src_.slot.GrpData[i]);
        double xa = p_, ya = y0_, xb = i, yb = y;
        if (pValid_ && !(y0_ == yMax_ && y == yMax_) && (!cutAtTop_ || CutAtTop(xa, ya, xb, yb, yMax_)))
            batch_.line(xa, PlotY(winNo_, ya), xb, PlotY(winNo_, yb), ChannelColor(src_.slot, i));
        Move(i, true, y);
    }
    // A point before channel 0: valued 0, no segment to or from it.
    void outside(int i) { Move(i, false, 0); }

private:
    void Move(int i, bool valid, double y)
    {
        p_ = i;
        pValid_ = valid;
        y0_ = y;
    }

    int16_t winNo_;
    const PlotSource& src_;
    bool cutAtTop_;
    PlotBatch& batch_;
    double yMax_;
    int p_;
    bool pValid_;
    double y0_ = 0;
};

// Polyline from XStart through the steps XStart + 1 .. XStart + step, the next step channels, and so on.
// A step of one channel is one point; a wider step gives the points of its least and its greatest count,
// so that a peak narrower than the step keeps its height and the envelope covers every channel up to XEnd.
void DrawPolyline(int16_t winNo, const PlotSource& src, bool cutAtTop)
{
    const DrawWinRec& w = src.win;
    const int step = PolylineStep(w.XEnd - w.XStart + 1);
    const int last = LastDrawCh(w.XEnd);
    PlotBatch batch(src.target, PlotBatch::Kind::Lines, 2 * ((last - w.XStart) / step + 2));
    PolylinePen pen(winNo, src, cutAtTop, batch, w.XStart);
    for (int first = w.XStart + 1; first <= last; first += step) {
        const int from = FirstDrawCh(first), to = std::min(first + step - 1, last);
        if (from > to) {
            pen.outside(first);
            continue;
        }
        const auto [a, b] = ExtremeChannels(src.slot, from, to);
        pen.to(a);
        if (b != a)
            pen.to(b);
    }
    batch.flush();
}

// Dots at XStart + 1 .. XEnd every DotStep channels, none at 0 or at YMax and above.
void DrawDots(int16_t winNo, const PlotSource& src)
{
    const DrawWinRec& w = src.win;
    const int n = w.XEnd - w.XStart + 1;
    const int16_t oldWidth = src.target.drawWidth();
    src.target.setDrawWidth(DrawPrinting ? mainForm().PrnDrawWidth() : (n <= 2048 ? 2 : 1));
    const int step = std::max<int>(mainForm().DotStep(), 1);
    const float yMax = static_cast<float>(w.YMax);
    const int last = LastDrawCh(w.XEnd);
    const int first = FirstDrawCh(w.XStart + 1);
    PlotBatch batch(src.target, PlotBatch::Kind::Dots, (last - first) / step + 1);
    for (int i = first; i <= last; i += step) {
        const float y = std::min(PlotValue(w, src.slot.GrpData[i]), yMax);
        if (y != 0 && y != yMax)
            batch.dot(i, PlotY(winNo, y), ChannelColor(src.slot, i));
    }
    batch.flush();
    src.target.setDrawWidth(oldWidth);
}

// Every channel of the range a filled bar from 0 to its value, in copy mode.
void DrawBars(int16_t winNo, const PlotSource& src)
{
    const DrawWinRec& w = src.win;
    const platform::DrawMode oldMode = src.target.drawMode();
    src.target.setDrawMode(platform::DrawMode::Copy);
    const float yMax = static_cast<float>(w.YMax);
    const double base = PlotY(winNo, 0);
    const int last = LastDrawCh(w.XEnd);
    for (int ch = FirstDrawCh(w.XStart); ch <= last; ++ch) {
        const float y = std::min(PlotValue(w, src.slot.GrpData[ch]), yMax);
        if (y != 0)
            src.target.fillBox(ch - 0.5, base, ch + 0.5, PlotY(winNo, y), ChannelColor(src.slot, ch));
    }
    src.target.setDrawMode(oldMode);
}

// Runs plot on slot grp of win when the window has a target and the slot number is valid; else reports
// message followed by the slot number.
template <typename Plot>
void PlotSlot(int16_t win, int16_t grp, const QString& message, Plot plot)
{
    if (!isDrawWin(win))
        return;
    if (!isDrawSlot(grp)) {
        ShowGraphMessage(message + QString::number(grp));
        return;
    }
    const DrawWinRec& w = DrawWins[win];
    if (!w.PicWin)
        return;
    plot(PlotSource{w, DrawWins[DataWin(win)].Slot[grp], *w.PicWin});
}

const QString GrpNoMessage = QStringLiteral("グラフNoｶﾞ規定範囲外です｡:");
const QString GrpNoBarMessage = QStringLiteral("グラフNoが規定範囲外です｡:");

void DrawGrpOn(int16_t win, int16_t grp, bool printer)
{
    PlotSlot(win, grp, GrpNoMessage, [&](const PlotSource& src) {
        if (src.win.GrpDrawMode == DrawDot)
            DrawDots(win, src);
        else
            DrawPolyline(win, src, printer || DrawPrinting);
    });
}

void Redraw(int16_t win, bool printer)
{
    if (!isDrawWin(win) || !DrawWins[win].PicWin)
        return;
    const DrawWinRec& w = DrawWins[win];
    const int16_t dataWin = DataWin(win);
    const DrawWinRec& data = DrawWins[dataWin];
    if (w.PicWin->kind() == platform::TargetKind::Picture)
        w.PicWin->cls();
    DrawBand(win);
    for (int16_t grp = 0; grp < DrawSlotCount; ++grp) {
        if (!data.Slot[grp].GrpShown)
            continue;
        if (data.GrpDrawMode == DrawBar)
            DrawGrpBar(win, grp);
        else
            DrawGrpOn(win, grp, printer);
    }
    DrawPkMarks(win);
    DrawTexts(win, WinLists[dataWin].TextTbl, WinLists[dataWin].TextCount, 0);
    DrawSymbols(win, WinLists[dataWin].SymTbl, WinLists[dataWin].SymCount);
    DrawPkTableTicks(win, PkTable);
    if (w.CsrEnabled == 1) {
        const int16_t grp = DrawOverlays[win].CsrGrp;
        DrawCsr(win, grp, -1);
        if (DrawOverlays[win].AreaCsrOn) {
            DrawAreaCsr(win, grp, 0, -1);
            DrawAreaCsr(win, grp, 1, -1);
        }
    }
    DrawLevelLine(win, -1);
}

} // namespace

// ---- helpers shared with the overlays and annotations ----

int16_t DataWin(int16_t win) { return win == MirrorWin ? int16_t{0} : win; }

int32_t DataCount(int16_t win, int16_t grp, int32_t ch)
{
    if (!isDrawWin(win) || !isDrawSlot(grp) || !isDrawCh(ch))
        return 0;
    return DrawWins[DataWin(win)].Slot[grp].GrpData[ch];
}

double AxisY(int16_t win, double count)
{
    if (isDrawWin(win) && DrawWins[win].YLogMode == 1 && count > 0)
        return std::log10(count);
    return count;
}

double PlotY(int16_t win, double y)
{
    if (!DrawOnPrinter || !isDrawWin(win))
        return y;
    const DrawWinRec& w = DrawWins[win];
    return static_cast<double>(w.YMax) + w.YMin - y;
}

int32_t InkColor(int32_t color) { return DrawPrinting ? Black : color; }

namespace {

// The plot's frame of win in plot values: XStart..XEnd across, YMin..YMax up.
QRectF PlotFrame(const DrawWinRec& w) { return QRectF(QPointF(w.XStart, w.YMin), QPointF(w.XEnd, w.YMax)).normalized(); }

bool CutsAtFrame(int16_t win) { return DrawPrinting && isDrawWin(win); }

} // namespace

void PlotLine(int16_t win, DrawTarget& target, double x1, double y1, double x2, double y2, Rgb color)
{
    QLineF line(x1, y1, x2, y2);
    if (CutsAtFrame(win)) {
        const std::optional<QLineF> inside = platform::clipSegment(line.p1(), line.p2(), PlotFrame(DrawWins[win]));
        if (!inside)
            return;
        line = *inside;
    }
    target.line(line.x1(), PlotY(win, line.y1()), line.x2(), PlotY(win, line.y2()), color);
}

bool TextInFrame(int16_t win, const DrawTarget& target, const QString& text, double x, double y)
{
    if (!CutsAtFrame(win))
        return true;
    const double height = std::abs(target.textHeight(text)); // the text hangs down from y
    return PlotFrame(DrawWins[win]).contains(QRectF(x, y - height, target.textWidth(text), height));
}

} // namespace store

namespace store {

// ---- windows and graph data ----

void InitDrawSpect()
{
    for (auto& w : DrawWins) {
        for (auto& slot : w.Slot) {
            slot.GrpData.fill(0);
            slot.ChColor.fill(0);
            slot.GrpColor = 0;
            slot.GrpValid = BoolFalse;
            slot.GrpShown = BoolFalse;
        }
        w.GrpDrawMode = DrawLine;
    }
    mainForm().ClearPicGraph(0);
    mainForm().ClearPicGraph(1);
}

void InitDrawLists()
{
    // In place: one window's lists are too large for a temporary on the stack.
    for (auto& lists : WinLists) {
        lists.PkMarkCh.fill(0);
        lists.PkMarkCount = 0;
        lists.TextTbl.fill(TextRec{});
        lists.TextCount = 0;
        lists.SymTbl.fill(TextRec{});
        lists.SymCount = 0;
    }
}

void CsrDisable(int16_t win)
{
    if (isDrawWin(win))
        DrawWins[win].CsrEnabled = 0;
}

void CsrEnable(int16_t win)
{
    if (isDrawWin(win))
        DrawWins[win].CsrEnabled = 1;
}

void OpenGraphWin(int16_t win, DrawTarget& target, int32_t backColor)
{
    if (!isDrawWin(win))
        return;
    DrawPrinting = BoolFalse;
    SetDefaultAxes(DrawWins[win]);
    MirrorWin = 0;
    ClearGraphWin(win); // clears the channel colours too
    BindTarget(win, target, backColor);
}

void CopyGraphWin(int16_t win, DrawTarget& target, int32_t backColor)
{
    if (!isDrawWin(win))
        return;
    DrawWinRec& w = DrawWins[win];
    const DrawWinRec& source = DrawWins[0];
    w.YLogMode = source.YLogMode;
    w.XStart = source.XStart;
    w.XEnd = source.XEnd;
    w.YMin = source.YMin;
    w.YMax = source.YMax;
    w.XSpan = source.XSpan;
    MirrorWin = win;
    BindTarget(win, target, backColor);
    for (int grp = 0; grp < DrawSlotCount; ++grp) {
        w.Slot[grp].GrpColor = source.Slot[grp].GrpColor;
        w.Slot[grp].GrpValid = source.Slot[grp].GrpValid;
        w.Slot[grp].GrpShown = source.Slot[grp].GrpShown;
    }
}

void ResetGraphWin(int16_t win)
{
    if (!isDrawWin(win))
        return;
    DrawWinRec& w = DrawWins[win];
    SetDefaultAxes(w);
    MirrorWin = 0;
    for (int16_t grp = 0; grp < DrawSlotCount; ++grp) {
        w.Slot[grp].GrpColor = 0;
        w.Slot[grp].GrpValid = BoolFalse;
        w.Slot[grp].GrpShown = BoolFalse;
        ClearChColorAll(win, grp);
    }
}

void SetGrpData(int16_t win, int16_t grp, std::span<const int32_t> counts, int16_t n, int32_t color)
{
    if (!isDrawWin(win))
        return;
    if (!isDrawSlot(grp)) {
        ReportSlotInvalid();
        return;
    }
    DrawSlotRec& slot = DrawWins[win].Slot[grp];
    const std::size_t used = std::min({static_cast<std::size_t>(std::max<int16_t>(n, 0)), counts.size(),
                                       static_cast<std::size_t>(DrawChEntries)});
    std::copy_n(counts.begin(), used, slot.GrpData.begin());
    std::fill(slot.GrpData.begin() + static_cast<std::ptrdiff_t>(used), slot.GrpData.end(), 0);
    slot.GrpColor = color;
    slot.GrpValid = BoolTrue;
    slot.GrpShown = BoolTrue;
}

void CalcLinear(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, double& Slope, double& Offset)
{
    if (X1 == X0) {
        Slope = 0;
        Offset = 0;
        return;
    }
    Slope = (static_cast<double>(Y1) - Y0) / (static_cast<double>(X1) - X0);
    Offset = Y0 - X0 * Slope;
}

void SetScaleRect(DrawTarget& target, int32_t px1, int32_t py1, int32_t px2, int32_t py2, int32_t vx1,
                  int32_t vy1, int32_t vx2, int32_t vy2)
{
    if (px1 == px2 || py1 == py2)
        return;
    double slope = 0, offset = 0;
    CalcLinear(px1, vx1, px2, vx2, slope, offset);
    const double left = offset, right = slope * target.width() + offset;
    CalcLinear(py1, vy1, py2, vy2, slope, offset);
    const double top = offset, bottom = slope * target.height() + offset;
    target.scale(left, top, right, bottom);
}

void ClearGraphWin(int16_t win)
{
    if (!isDrawWin(win))
        return;
    DrawWinRec& w = DrawWins[win];
    for (auto& slot : w.Slot) {
        std::fill_n(slot.GrpData.begin(), MaxChSpan, 0);
        std::fill_n(slot.ChColor.begin(), MaxChSpan, 0);
        slot.GrpColor = 0;
        slot.GrpValid = BoolFalse;
        slot.GrpShown = BoolFalse;
    }
    w.GrpDrawMode = DrawLine;
    ResetOverlays(win);
    DrawLists& lists = WinLists[win];
    std::fill_n(lists.PkMarkCh.begin(), MaxChSpan, int16_t{-1});
    lists.PkMarkCount = 0;
    lists.TextCount = 0;
    lists.SymCount = 0;
    w.CsrEnabled = 1;
}

void SetYRange(int16_t win, int16_t mode, int32_t height)
{
    if (!isDrawWin(win))
        return;
    DrawWinRec& w = DrawWins[win];
    if (mode == 1 && height <= 0)
        return; // no logarithm: a caller error
    w.YLogMode = mode;
    const double top = mode == 1 ? std::nearbyint(std::log10(static_cast<double>(height))) : height;
    w.YMax = static_cast<int32_t>(std::clamp<double>(w.YMin + top, INT32_MIN, INT32_MAX));
    ApplyScale(win);
}

void SetChSpan(int16_t win, int16_t span)
{
    if (!isDrawWin(win))
        return;
    if (span > MaxChSpan) {
        ShowGraphMessage(QStringLiteral("チャンネル数オーバー"));
        return;
    }
    span = std::max<int16_t>(span, 1);
    DrawWinRec& w = DrawWins[win];
    int end = w.XStart + span - 1;
    int start = w.XStart;
    if (end > LastShownCh) {
        end = LastShownCh;
        start = end - span + 1;
    }
    w.XStart = static_cast<int16_t>(start);
    w.XEnd = static_cast<int16_t>(end);
    w.XSpan = static_cast<int16_t>(end - start + 1);
    ApplyScale(win);
}

void SetChStart(int16_t win, int16_t start)
{
    if (!isDrawWin(win))
        return;
    DrawWinRec& w = DrawWins[win];
    if (start < 0) {
        ShowGraphMessage(QStringLiteral("開始位置指定は1からです。"));
        start = 0;
    }
    const int span = std::clamp<int>(w.XSpan, 1, MaxChSpan);
    int end = span + start - 1;
    if (end > LastShownCh) {
        ShowGraphMessage(QStringLiteral("Ｃｈ軸最終位置計算値オーバー"));
        end = LastShownCh; // as SetChSpan does: shifted left to end at the last channel
        start = static_cast<int16_t>(end - span + 1);
    }
    w.XStart = start;
    w.XEnd = static_cast<int16_t>(end);
    ApplyScale(win);
}

void ApplyScale(int16_t win)
{
    if (!isDrawWin(win) || !DrawWins[win].PicWin)
        return;
    const DrawWinRec& w = DrawWins[win];
    w.PicWin->scale(w.XStart, w.YMax, w.XEnd, w.YMin); // a degenerate range is refused and ignored
}

// ---- plotting and redrawing ----

void RedrawWin(int16_t win) { Redraw(win, false); }

void RedrawWinPrn(int16_t win) { Redraw(win, true); }

void DrawGrp(int16_t win, int16_t grp) { DrawGrpOn(win, grp, false); }

void DrawGrpPrn(int16_t win, int16_t grp) { DrawGrpOn(win, grp, true); }

void DrawGrpBar(int16_t win, int16_t grp)
{
    PlotSlot(win, grp, GrpNoBarMessage, [&](const PlotSource& src) { DrawBars(win, src); });
}

void DrawPkTableTicks(int16_t win, const std::array<PkBlock, DataSlotCount>& tables)
{
    if (!isDrawWin(win) || !DrawWins[win].PicWin)
        return;
    const DrawWinRec& w = DrawWins[win];
    const double top = w.YMax;
    const double foot = w.YMax - w.YMax / 20.0;
    for (const PkBlock& table : tables) {
        const int count = std::clamp<int>(table.PkCount, 0, MaxPeaks);
        for (int k = 0; k < count; ++k) {
            const double ch = table.PkRec[k].PosCh;
            PlotLine(win, *w.PicWin, ch, foot, ch, top, InkColor(White));
        }
    }
}

void SetGrpVisible(int16_t win, int16_t grp, int16_t flag)
{
    if (!isDrawWin(win))
        return;
    if (!isDrawSlot(grp)) {
        ReportSlotInvalid();
        return;
    }
    DrawSlotRec& slot = DrawWins[DataWin(win)].Slot[grp];
    if (!slot.GrpValid)
        return;
    slot.GrpShown = flag;
    RedrawWin(win);
}

void SetGrpDrawMode(int16_t win, int16_t mode)
{
    if (!isDrawWin(win))
        return;
    DrawWins[win].GrpDrawMode = mode;
    RedrawWin(win);
}

void SetGrpColor(int16_t win, int16_t grp, int32_t color)
{
    if (!isDrawWin(win) || !isDrawSlot(grp))
        return;
    DrawWins[win].Slot[grp].GrpColor = color;
    RedrawWin(win);
}

namespace {

int16_t ToChannel(double ch) { return RoundToInt16(std::clamp(ch, -32768.0, 32767.0)); }

// Puts the window's target, channel range and cursor switch back, and ends the printing state, however
// the drawing ends.
class PrintScope {
public:
    PrintScope(int16_t win, DrawTarget& device, double chStart, double chEnd)
        : win_(win), w_(DrawWins[win]), picWin_(w_.PicWin), xStart_(w_.XStart), xEnd_(w_.XEnd)
    {
        w_.PicWin = &device;
        w_.XStart = ToChannel(chStart);
        w_.XEnd = ToChannel(chEnd);
    }
    ~PrintScope()
    {
        DrawPrinting = BoolFalse;
        DrawOnPrinter = BoolFalse;
        w_.XStart = xStart_;
        w_.XEnd = xEnd_;
        w_.PicWin = picWin_;
        CsrEnable(win_);
    }
    PrintScope(const PrintScope&) = delete;
    PrintScope& operator=(const PrintScope&) = delete;

private:
    int16_t win_;
    DrawWinRec& w_;
    DrawTarget* picWin_;
    int16_t xStart_, xEnd_;
};

// The dotted grid at the ticks of the scales drawn last (entry 0 gets no line) and the solid frame.
void DrawGridAndFrame(int16_t win, DrawTarget& device)
{
    const DrawWinRec& w = DrawWins[win];
    const double top = PlotY(win, w.YMax), bottom = PlotY(win, w.YMin);
    device.setDrawStyle(platform::DrawStyle::Dot);
    for (int i = 1; i < std::min<int>(XGridCount, GridPosSize); ++i)
        device.line(XGridPos[i], top, XGridPos[i], bottom, Black);
    for (int i = 1; i < std::min<int>(YGridCount, GridPosSize); ++i)
        device.line(w.XStart, PlotY(win, YGridPos[i]), w.XEnd, PlotY(win, YGridPos[i]), Black);
    device.setDrawStyle(platform::DrawStyle::Solid);
    device.box(w.XStart, top, w.XEnd, bottom, Black);
}

} // namespace

void DrawWinOnDevice(int16_t win, DrawTarget& device, int32_t x, int32_t y, int32_t width, int32_t height,
                     double chStart, double chEnd)
{
    const int64_t right = int64_t{x} + width - 1, bottom = int64_t{y} + height - 1;
    if (!isDrawWin(win) || right > INT32_MAX || bottom > INT32_MAX)
        return;
    PrintScope scope(win, device, chStart, chEnd);
    const DrawWinRec& w = DrawWins[win];
    const bool preview = mainForm().PreViewPb() != 0;
    if (preview)
        SetScaleRect(device, x, y, int32_t(right), int32_t(bottom), w.XStart, w.YMax, w.XEnd, w.YMin);
    else
        SetScaleRect(device, x, y, int32_t(right), int32_t(bottom), w.XStart, w.YMin, w.XEnd, w.YMax);
    CsrDisable(win);
    DrawPrinting = BoolTrue;
    DrawOnPrinter = preview ? BoolFalse : BoolTrue;
    if (preview)
        RedrawWin(win);
    else
        RedrawWinPrn(win);
    DrawPrinting = BoolFalse;
    DrawGridAndFrame(win, device);
    device.resetScale();
}

void ClearPkMarks(int16_t win)
{
    if (isDrawWin(win))
        DeletePkMark(win, -1, BoolTrue);
}

} // namespace store
