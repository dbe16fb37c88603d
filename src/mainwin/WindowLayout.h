// Where the main window's graph windows, X scale strip, span controls and Y strip stand for a given client
// size, worked out in twips from the geometry the window was designed with. Pure arithmetic: the window
// records its designed geometry once and applies each result to its controls.
#pragma once

#include <array>
#include <optional>

namespace mainwin {

struct TwipsRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The window as designed: the graph area and scale strips of 13815 x 7575 twips, and below them the rows of
// buttons, cursor readouts and calibration lines, which keep to the bottom edge.
namespace design {
inline constexpr int ClientWidth = 13815;
inline constexpr int ClientHeight = 8715;
inline constexpr int BottomRowsHeight = 1425; // from the bottom of the X scale strip to the bottom edge
inline constexpr TwipsRect fraGraph{0, 540, 13470, 5850};
inline constexpr TwipsRect picScaleY{120, 480, 630, 5310};
inline constexpr TwipsRect picGraph{750, 450, 12735, 5310};
inline constexpr TwipsRect fraWinHeight{0, 0, 9015, 75};
inline constexpr TwipsRect fraYScale{13500, 615, 315, 5775};
inline constexpr TwipsRect hsbWidthY{0, 45, 285, 5685};
inline constexpr TwipsRect fraSubScale{30, 6390, 13455, 900};
inline constexpr TwipsRect picSubScale{705, 120, 11505, 405};
inline constexpr TwipsRect hsbStartX{720, 540, 10560, 285};
// The span controls right of hsbStartX, in this order: cmdNarrower, cmdWider, inumScaleX, cboUnitX.
inline constexpr std::array<TwipsRect, 4> SpanControls{
    {{11295, 525, 270, 330}, {11580, 525, 270, 330}, {11865, 525, 810, 330}, {12690, 525, 750, 330}}};
} // namespace design

// Smallest client size that is laid out (both limits inclusive).
inline constexpr int MinLayoutWidth = 6000;
inline constexpr int MinLayoutHeight = 4000;
inline constexpr double MinSplitRatio = 0.2;
inline constexpr double MaxSplitRatio = 0.8;

// What the window records of its design once at start-up.
struct DesignedGeometry {
    int Width = 0; // client area
    int Height = 0;
    TwipsRect Graph;        // fraGraph(0)
    TwipsRect GraphPicture; // picGraph(0): width, height, top
    TwipsRect ScaleY;       // picScaleY(0): height, top, width
    int SubScaleWidth = 0;  // fraSubScale
    int PicSubScaleWidth = 0;
    int PicSubScaleTop = 0;
    int StartXWidth = 0;    // hsbStartX
    int YScaleLeft = 0;     // fraYScale
    int YScaleHeight = 0;
    int WidthYHeight = 0;   // hsbWidthY
    std::array<int, 4> SpanControlLeft{}; // cmdNarrower, cmdWider, inumScaleX, cboUnitX
};

// The designed geometry as the design namespace gives it.
DesignedGeometry DesignedLayout();

struct LayoutRequest {
    int Width = 0; // client area now
    int Height = 0;
    std::array<bool, 2> Shown{}; // graph windows 0 and 1 (chkFilePile)
    double SplitRatio = 0.5;
    bool Expanded = false;
    int CountBoxBottom = 0; // top + height of inumCursorCnt(0)
};

// One graph window. A window that is not shown gets only Shown = false (and window 1 its picture tops).
struct GraphWinLayout {
    bool Shown = false;
    TwipsRect Frame;      // fraGraph(i)
    TwipsRect Picture;    // picGraph(i): width, height, top
    TwipsRect ScaleY;     // picScaleY(i): height, top
    int DragBarWidth = 0; // fraWinHeight(i)
};

struct WindowLayout {
    std::array<GraphWinLayout, 2> Win;
    int SubScaleTop = 0; // fraSubScale, just below the last shown window
    int SubScaleWidth = 0;
    int PicSubScaleWidth = 0;
    int StartXWidth = 0;
    std::array<int, 4> SpanControlLeft{};
    int YScaleLeft = 0;
    int YScaleHeight = 0;
    int WidthYHeight = 0;
};

// The layout for a client size; nothing below 6000 x 4000 twips (the last layout stays). Sizes may come out
// negative for a small window: the window skips those assignments.
std::optional<WindowLayout> LayOutWindows(const DesignedGeometry& Designed, const LayoutRequest& Request);

// The share of the graph area window 0 keeps after the border was dragged so that window 1 would be SplitH
// high, the two frames being Height0 and Height1 high: 1 - SplitH / (Height0 + Height1), kept to 0.2..0.8;
// nothing when the frames have no height.
std::optional<double> SplitRatioAfterDrag(int SplitH, int Height0, int Height1);

// First channel of the band when the expanded view opens: the span (SpanValue, whole) around the cursor,
// from channel 0, and moved back to end at the spectrum's ChCount when it would pass it, but never before
// channel 0.
int BandStartAroundCursor(double Cursor, double SpanValue, int ChCount);

} // namespace mainwin
