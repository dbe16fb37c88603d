// The plot engine: three drawing windows, each with its own copy of up to 14 spectra, its axes and its
// drawing target; the redraw of a window in a fixed order of layers; printing and previewing a window.
// The cursor, range markers, level line and band live in DrawSpectOverlay.h, the peak marks, texts,
// symbols and channel colours in DrawSpectMarks.h; their lists are held here because the store empties them.
//
// Coordinates: X is the channel (0-based), Y the plotted value; a window's target shows XStart..XEnd from
// left to right and YMax at the top, YMin at the bottom, both edges visible.
#pragma once

#include "platform/DrawTarget.h"
#include "store/FixedText.h"
#include "store/Records.h"

#include <array>
#include <cstdint>
#include <span>

namespace store {

inline constexpr int DrawWinCount = 3;        // drawing windows 0..2; 0 and 1 are the main window's graphs
inline constexpr int DrawSlotCount = 14;      // graph slots 0..13 of a window
inline constexpr int16_t MaxDrawCh = MaxChannels;        // the highest channel a slot holds (8192)
inline constexpr int DrawChEntries = MaxDrawCh + 1;        // entries of a graph slot, channels 0..8192
inline constexpr int16_t LastShownCh = MaxChannels - 1;  // the highest channel ever shown (8191)
inline constexpr int16_t MaxChSpan = MaxChannels;        // the widest channel range
inline constexpr int32_t DefaultYMax = 1000000;
inline constexpr int PkMarkEntries = MaxChannels + 1; // entries 0..8192 of a peak-mark list
inline constexpr int MaxTexts = 100;        // the text list has one entry more
inline constexpr int MaxSymbols = 24576;    // the symbol list has one entry more

// Plot styles of GrpDrawMode.
inline constexpr int16_t DrawLine = 0;
inline constexpr int16_t DrawBar = 1;
inline constexpr int16_t DrawDot = 2;

// The spectrum a window keeps in one graph slot.
struct DrawSlotRec {
    std::array<int32_t, DrawChEntries> GrpData{}; // counts, channel 0 at index 0
    std::array<int32_t, DrawChEntries> ChColor{}; // colour of the plot at a channel; 0: the graph colour
    int32_t GrpColor = 0;
    int16_t GrpValid = BoolFalse; // the slot holds a spectrum
    int16_t GrpShown = BoolFalse; // a redraw draws the slot
};

// One drawing window: its target, its axes and its graph slots.
struct DrawWinRec {
    platform::DrawTarget* PicWin = nullptr; // the picture, or while printing the printer or preview
    int16_t XStart = 0;                     // first channel shown
    int16_t XEnd = 0;                       // last channel shown
    int16_t XSpan = 0;                      // XEnd - XStart + 1
    int32_t YMin = 0;                       // value at the bottom edge; always 0
    int32_t YMax = 0;                       // value at the top edge: counts, or decades in log mode
    int16_t YLogMode = 0;                   // 1 logarithmic Y axis, anything else linear
    int16_t GrpDrawMode = 0;                // DrawLine, DrawBar or DrawDot
    int16_t CsrEnabled = 0;                 // 1: a redraw draws the cursor and range markers
    std::array<DrawSlotRec, DrawSlotCount> Slot{};
};

inline std::array<DrawWinRec, DrawWinCount> DrawWins{};

// The window that mirrors window 0 (the expanded view); 0 when none does.
inline int16_t MirrorWin = 0;
// True only while a window is drawn onto the printer or a preview: everything is drawn in black.
inline int16_t DrawPrinting = BoolFalse;
// True only while a window is drawn onto the printer, whose Y axis runs downward: every Y value the plot
// and its annotations draw at goes through PlotY, so paper shows what the preview shows.
inline int16_t DrawOnPrinter = BoolFalse;

// A text (Y is a count level, negative along the top edge) or a symbol (Y is the graph slot it stands on).
struct TextRec {
    int32_t Y = 0;
    int16_t Ch = 0;
    int16_t FontSize = 0;
    int32_t Color = 0;
    FixedText<32> Text;
};

// The annotation lists of a window (drawn and changed by DrawSpectMarks).
struct DrawLists {
    std::array<int16_t, PkMarkEntries> PkMarkCh{}; // a negative entry is not drawn
    int16_t PkMarkCount = 0;
    std::array<TextRec, MaxTexts + 1> TextTbl{};
    int16_t TextCount = 0;
    std::array<TextRec, MaxSymbols + 1> SymTbl{};
    int16_t SymCount = 0;
};

inline std::array<DrawLists, DrawWinCount> WinLists{};

constexpr bool isDrawWin(int win) { return win >= 0 && win < DrawWinCount; }
constexpr bool isDrawSlot(int grp) { return grp >= 0 && grp < DrawSlotCount; }
constexpr bool isDrawCh(int ch) { return ch >= 0 && ch <= MaxDrawCh; }

// Window whose graph data, colours, flags and lists win shows: 0 for the mirror window, else win itself.
int16_t DataWin(int16_t win);

// Count of graph slot grp at channel ch in win's data window; 0 for a slot or channel outside the data.
int32_t DataCount(int16_t win, int16_t grp, int32_t ch);

// The log scale rule of the overlays and annotations: in log mode a count above 0 becomes its base-10
// logarithm; any other count stays as it is.
double AxisY(int16_t win, double count);

// Where a value y of win is drawn: y itself, or mirrored inside YMin..YMax while drawing onto the printer.
double PlotY(int16_t win, double y);

// A colour as drawn: black while printing or previewing.
int32_t InkColor(int32_t color);

// A line of win's plot between two points in plot values, drawn through PlotY. While printing or previewing
// it is cut at the plot's frame (XStart..XEnd by YMin..YMax), as the screen's picture cuts it at its edges, so
// nothing of it reaches the scales or the text around the plot.
void PlotLine(int16_t win, platform::DrawTarget& target, double x1, double y1, double x2, double y2,
              platform::Rgb color);

// Whether text printed onto target with its upper-left corner at (x, y) in plot values may be drawn: always
// on the screen, whose picture cuts it at its edges; while printing or previewing only when it lies wholly
// inside the plot's frame (the page has no edge there to cut it).
bool TextInFrame(int16_t win, const platform::DrawTarget& target, const QString& text, double x, double y);

// ---- Windows and graph data ----

// Zeroes the graph data and channel colours of every slot of every window, every flag and colour, the
// plot styles, then erases the main window's two graph pictures. Axes, targets and lists stay.
void InitDrawSpect();

// Empties the peak-mark, text and symbol lists of all three windows and zeroes every entry.
void InitDrawLists();

// Whether a redraw draws the cursor and the range markers (1) or not (0, while printing).
void CsrDisable(int16_t win);
void CsrEnable(int16_t win);

// Binds win to a picture: default axes (channels 0..8191, Y 0..1,000,000, linear), no mirror, every slot
// cleared, the overlays and lists reset, the back colour set, the scale applied.
void OpenGraphWin(int16_t win, platform::DrawTarget& target, int32_t backColor);

// Makes win the mirror of window 0: it takes window 0's axes, colours and flags, and shows window 0's data.
void CopyGraphWin(int16_t win, platform::DrawTarget& target, int32_t backColor);

// Default axes, no mirror, every slot invalid without colour; the graph data, style and target stay.
void ResetGraphWin(int16_t win);

// Copies counts[0..n-1] into slot grp of win (later entries become 0), with its colour; the slot
// becomes valid and shown. A slot outside 0..13 is reported ("グラフ番号が有効ではありません。"); n is
// limited to the counts given and to 8193.
void SetGrpData(int16_t win, int16_t grp, std::span<const int32_t> counts, int16_t n, int32_t color);

// The straight line through (X0, Y0) and (X1, Y1). X1 must differ from X0 (else slope and offset are 0).
void CalcLinear(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, double& Slope, double& Offset);

// Scales the whole target so that the device rectangle (px1, py1)-(px2, py2), in the target's default
// units, shows the value rectangle (vx1, vy1)-(vx2, vy2). A degenerate rectangle leaves the scale as it was.
void SetScaleRect(platform::DrawTarget& target, int32_t px1, int32_t py1, int32_t px2, int32_t py2,
                  int32_t vx1, int32_t vy1, int32_t vx2, int32_t vy2);

// Zeroes channels 0..8191 of every slot of win (8192 keeps its value), clears colours, flags and the plot
// style, resets the overlays and lists of win, and enables the cursor. No redraw; axes stay.
void ClearGraphWin(int16_t win);

// mode 1: YMax = YMin + log10(height) rounded (height must be positive, else nothing changes); any other
// mode: YMax = YMin + height. Then the scale is applied.
void SetYRange(int16_t win, int16_t mode, int32_t height);

// XEnd = XStart + span - 1, shifted left to end at 8191 at most. A span above 8192 is reported
// ("チャンネル数オーバー") and changes nothing; a span below 1 is taken as 1.
void SetChSpan(int16_t win, int16_t span);

// XStart = start (a negative start is reported, "開始位置指定は1からです。", and taken as 0); XEnd follows
// from XSpan. A range past 8191 is reported ("Ｃｈ軸最終位置計算値オーバー") and shifted left to end at 8191.
void SetChStart(int16_t win, int16_t start);

// Gives the target (XStart, YMax) at the top-left and (XEnd, YMin) at the bottom-right; a degenerate range
// is ignored.
void ApplyScale(int16_t win);

// ---- Plotting and redrawing ----

// Erases (a picture only) and draws the whole window: band, shown slots 0..13, peak marks, texts, symbols,
// peak ticks of all data slots, the cursor and range markers when enabled, and the level line.
void RedrawWin(int16_t win);
// The same onto the printer, with DrawGrpPrn for the graphs.
void RedrawWinPrn(int16_t win);

// Plots slot grp of win as a polyline or, in dot style, as dots. The polyline joins every channel of a span
// up to 716 channels; a wider span it takes in steps of about span / 512 channels, each drawn through its
// least and its greatest count, so that no peak narrower than a step vanishes.
void DrawGrp(int16_t win, int16_t grp);
// The printer form of DrawGrp: the same points at mirrored heights, clipped at the top edge by hand.
void DrawGrpPrn(int16_t win, int16_t grp);
// Plots slot grp as filled bars one channel wide.
void DrawGrpBar(int16_t win, int16_t grp);
// A white tick hanging from the top edge at every peak of every data slot of the tables; black on paper and
// in a preview.
void DrawPkTableTicks(int16_t win, const std::array<PkBlock, DataSlotCount>& tables);

// Shows or hides a valid slot of win's data window and redraws win; an invalid slot is left alone, a slot
// outside 0..13 reported.
void SetGrpVisible(int16_t win, int16_t grp, int16_t flag);
// Sets the plot style of win and redraws it.
void SetGrpDrawMode(int16_t win, int16_t mode);
// Sets the colour of slot grp of win itself and redraws it.
void SetGrpColor(int16_t win, int16_t grp, int32_t color);

// The font of the preview window, which text printouts also take on the printer.
inline constexpr const char* PreviewFontName = "ＭＳ ゴシック";

// Draws win onto the printer or a preview (the print-options dialog says which) so that channels
// chStart..chEnd and the Y range fill the device rectangle (x, y, width, height) in device units, in
// black, without cursor and markers, with a dotted grid at the scales' last ticks and a frame. Axes and
// target of win are restored afterwards; the device is left with its default scale and a solid line.
void DrawWinOnDevice(int16_t win, platform::DrawTarget& device, int32_t x, int32_t y, int32_t width,
                     int32_t height, double chStart, double chEnd);

// Removes every peak mark of win's data window and redraws win (DeletePkMark(win, -1, true)).
// A window outside 0..2 is ignored.
void ClearPkMarks(int16_t win);

} // namespace store
