#include "store/DrawSpectOverlay.h"

#include "store/DrawTargetState.h"
#include "store/RangeMarkerObserver.h"

#include <utility>

namespace store {

using platform::DrawMode;
using platform::DrawTarget;
using platform::Rgb;
using platform::rgb;

namespace {

constexpr Rgb CursorColor = rgb(255, 255, 255);
constexpr Rgb SideLineColor = rgb(255, 0, 0);
constexpr Rgb FlagColor = rgb(255, 100, 100);
constexpr Rgb LevelColor = rgb(255, 255, 0);
constexpr Rgb BandColor = rgb(255, 0, 255);

constexpr int16_t CrossCursorWidth = 2;
constexpr int16_t FlagWidth = 3;
constexpr int16_t BandLineWidth = 2;

// Overlay heights are fractions of the Y range in axis units, on the log scale too (decades).
double RangeFraction(int16_t win, double divisor)
{
    const DrawWinRec& w = DrawWins[win];
    return (static_cast<double>(w.YMax) - w.YMin) / divisor;
}

// One hundredth of the channel range shown, as the markers and their hit test measure it.
float MarkerReach(int16_t win)
{
    const DrawWinRec& w = DrawWins[win];
    return static_cast<float>((static_cast<double>(w.XEnd) - w.XStart) / 100);
}

// Y at which an overlay stands on the curve of slot grp at channel ch.
double CurveY(int16_t win, int16_t grp, int ch) { return AxisY(win, DataCount(win, grp, ch)); }

// Draws onto a window's target in exclusive-or (or copy) mode; the target's mode, width and colours are
// restored when it goes. Without a target it draws nothing, so the state logic still runs.
class OverlayPen {
public:
    OverlayPen(int16_t win, DrawMode mode) : win_(win), target_(DrawWins[win].PicWin), saved_(target_)
    {
        if (target_)
            target_->setDrawMode(mode);
    }
    void width(int16_t pixels)
    {
        if (target_)
            target_->setDrawWidth(pixels);
    }
    void line(double x1, double y1, double x2, double y2, Rgb color)
    {
        if (target_)
            PlotLine(win_, *target_, x1, y1, x2, y2, color);
    }
    void vertical(double x, double y1, double y2, Rgb color) { line(x, y1, x, y2, color); }
    // A line over the full height of the window.
    void fullHeight(double x, Rgb color)
    {
        const DrawWinRec& w = DrawWins[win_];
        vertical(x, w.YMin, w.YMax, color);
    }
    void box(double x1, double y1, double x2, double y2, Rgb color)
    {
        if (target_)
            target_->box(x1, PlotY(win_, y1), x2, PlotY(win_, y2), color);
    }

private:
    int16_t win_;
    DrawTarget* target_;
    SavedTargetState saved_;
};

void SideLines(OverlayPen& pen, int ch, int halfWidth)
{
    if (halfWidth == 0)
        return;
    pen.fullHeight(ch - halfWidth, SideLineColor);
    pen.fullHeight(ch + halfWidth, SideLineColor);
}

// Erases the drawn line cursor and draws it at n (nothing for a negative n).
void MoveLineCursor(int16_t win, int16_t n)
{
    OverlayPen pen(win, DrawMode::Xor);
    const int16_t drawn = DrawOverlays[win].CsrDrawnCh;
    if (drawn >= 0) {
        SideLines(pen, drawn, DrawOverlays[win].CsrWidthOld);
        pen.fullHeight(drawn, CursorColor);
    }
    if (n >= 0) {
        SideLines(pen, n, DrawOverlays[win].CsrWidth);
        pen.fullHeight(n, CursorColor);
    }
}

// The cross cursor: a thick bar standing on the curve, with full-height side lines.
void MoveCrossCursor(int16_t win, int16_t grp, int16_t n)
{
    OverlayPen pen(win, DrawMode::Xor);
    pen.width(CrossCursorWidth);
    const double h = RangeFraction(win, 10);
    const int16_t drawn = DrawOverlays[win].CsrDrawnCh;
    if (drawn >= 0) {
        SideLines(pen, drawn, DrawOverlays[win].CsrWidthOld);
        pen.vertical(drawn, DrawOverlays[win].CsrCrossY, DrawOverlays[win].CsrCrossY + h, CursorColor);
    }
    if (n >= 0) {
        const double y = CurveY(win, grp, n);
        SideLines(pen, n, DrawOverlays[win].CsrWidth);
        pen.vertical(n, y, y + h, CursorColor);
        DrawOverlays[win].CsrCrossY = y;
    }
}

// A marker's flag at channel c with its staff's foot at y: the staff, an upper bar from its top outward
// and a shorter lower bar on the outer part.
void DrawFlag(OverlayPen& pen, int16_t win, double c, double y, float reach)
{
    const double h = RangeFraction(win, 10);
    const double yMax = DrawWins[win].YMax;
    const double top = y + h;
    pen.vertical(c, y, top, FlagColor);
    const double upper = top + yMax / 120;
    pen.line(c + reach, upper, c, upper, FlagColor);
    const double lower = top - yMax / 100;
    pen.line(c + reach, lower, c + reach / 4, lower, FlagColor);
}

bool isMarker(int16_t k) { return k == 0 || k == 1; }

} // namespace

void ResetOverlays(int16_t Win)
{
    if (!isDrawWin(Win))
        return;
    DrawOverlays[Win] = DrawOverlayRec{};
    DrawOverlays[Win].AreaCsrOn = BoolTrue;
}

void DrawCsr(int16_t Win, int16_t Grp, int16_t Ch)
{
    if (!isDrawWin(Win))
        return;
    DrawOverlays[Win].CsrGrp = Grp;
    int16_t n = Ch;
    if (Ch == -1)
        n = std::exchange(DrawOverlays[Win].CsrDrawnCh, int16_t{-1}); // the caller has cleared the picture
    if (DrawOverlays[Win].CsrType == 0)
        MoveLineCursor(Win, n);
    else
        MoveCrossCursor(Win, Grp, n);
    DrawOverlays[Win].CsrDrawnCh = n;
    DrawOverlays[Win].CsrWidthOld = DrawOverlays[Win].CsrWidth;
}

void SetCsrWidth(int16_t Win, int16_t Width)
{
    if (!isDrawWin(Win))
        return;
    DrawOverlays[Win].CsrWidthOld = DrawOverlays[Win].CsrWidth;
    DrawOverlays[Win].CsrWidth = Width;
    // Erased with the old side lines and drawn with the new ones at the same channel.
    DrawCsr(Win, DrawOverlays[Win].CsrGrp, DrawOverlays[Win].CsrDrawnCh);
}

void SetCsrType(int16_t Win, int16_t Type)
{
    if (!isDrawWin(Win))
        return;
    DrawOverlays[Win].CsrType = Type;
    RedrawWin(Win);
}

void DrawAreaCsr(int16_t Win, int16_t Grp, int16_t K, int16_t Ch)
{
    if (!isDrawWin(Win) || !isMarker(K))
        return;
    if (Grp >= 0)
        DrawOverlays[Win].AreaCsrOn = BoolTrue;
    int16_t& drawnCh = DrawOverlays[Win].AreaCsrCh[K];
    double& drawnY = DrawOverlays[Win].AreaCsrY[K];
    int16_t n = Ch;
    if (Ch == -1)
        n = std::exchange(drawnCh, int16_t{-1}); // the caller has cleared the picture
    if (n < 0)
        return;
    {
        OverlayPen pen(Win, DrawMode::Xor);
        pen.width(FlagWidth);
        float reach = MarkerReach(Win);
        if (K == 0)
            reach = -reach; // the start marker's flag points left, away from the range
        if (drawnCh >= 0)
            DrawFlag(pen, Win, drawnCh, drawnY, reach);
        if (DrawOverlays[Win].AreaCsrOn) {
            const double y = CurveY(Win, Grp, n);
            DrawFlag(pen, Win, n, y, reach);
            drawnY = y;
            drawnCh = n;
        } else {
            drawnY = -1;
            drawnCh = -1;
        }
    }
    ReportRangeMarker(K, Ch);
}

void SetAreaCsrAtCsr(int16_t Win, int16_t K, int16_t Ch)
{
    if (isDrawWin(Win))
        DrawAreaCsr(Win, DrawOverlays[Win].CsrGrp, K, Ch);
}

void ClearAreaCsr(int16_t Win)
{
    if (!isDrawWin(Win))
        return;
    DrawOverlays[Win].AreaCsrOn = BoolFalse;
    DrawAreaCsr(Win, -1, 0, 0);
    DrawAreaCsr(Win, -1, 1, 0);
}

int16_t GetAreaCsrCh(int16_t Win, int16_t K)
{
    if (!isDrawWin(Win) || !isMarker(K))
        return -1;
    return DrawOverlays[Win].AreaCsrCh[K];
}

int16_t HitAreaCsr(int16_t Win, int16_t Ch)
{
    if (!isDrawWin(Win) || !DrawOverlays[Win].AreaCsrOn)
        return 0;
    const float reach = MarkerReach(Win);
    const float ch = Ch;
    const int16_t start = DrawOverlays[Win].AreaCsrCh[0], end = DrawOverlays[Win].AreaCsrCh[1];
    // A marker that is not drawn (channel -1) cannot be grabbed.
    if (start >= 0 && start - reach < ch && ch <= start)
        return 1;
    if (end >= 0 && end <= ch && ch < end + reach)
        return 2;
    return 0;
}

void DrawLevelLine(int16_t Win, int32_t Level)
{
    if (!isDrawWin(Win))
        return;
    double level = Level;
    if (Level == -1)
        level = std::exchange(DrawOverlays[Win].LevelY, 0.0); // the caller has cleared the picture
    {
        OverlayPen pen(Win, DrawMode::Xor);
        const DrawWinRec& w = DrawWins[Win];
        if (DrawOverlays[Win].LevelY != 0) {
            const double y = AxisY(Win, DrawOverlays[Win].LevelY);
            pen.line(w.XStart, y, w.XEnd, y, LevelColor);
        }
        if (level >= 0) {
            const double y = AxisY(Win, level);
            pen.line(w.XStart, y, w.XEnd, y, LevelColor);
        }
    }
    DrawOverlays[Win].LevelY = level;
}

void SetBand(int16_t Win, int16_t Start, int16_t Width)
{
    if (!isDrawWin(Win))
        return;
    if (Start >= 0)
        DrawOverlays[Win].BandStart = Start;
    if (Width >= 0)
        DrawOverlays[Win].BandWidth = Width;
    RedrawWin(Win);
}

void GetBand(int16_t Win, int16_t& Start, int16_t& Width)
{
    if (!isDrawWin(Win))
        return;
    Start = DrawOverlays[Win].BandStart;
    Width = DrawOverlays[Win].BandWidth;
}

void DrawBand(int16_t Win)
{
    if (!isDrawWin(Win) || DrawOverlays[Win].BandStart < 0 || DrawOverlays[Win].BandWidth == 0)
        return;
    OverlayPen pen(Win, DrawMode::Copy);
    pen.width(BandLineWidth);
    const double start = DrawOverlays[Win].BandStart;
    // The lower edge at Y = 0, not at YMin.
    pen.box(start, 0, start + DrawOverlays[Win].BandWidth, DrawWins[Win].YMax, BandColor);
}

} // namespace store
