// The printed page of a graph window: the title, the "Counts" caption, the Y and X scales, the plot with its
// grid and frame, the X-axis label and the block of the printed graph's measurement record, at fixed twips
// positions in a portrait layout (printer or preview) and a landscape one (printer only). No widgets: the
// page goes to any drawing target, and the plot engine asks the main window whether it draws a preview.
#pragma once

#include "store/Records.h"

#include <cstdint>

namespace platform {
class DrawTarget;
} // namespace platform

namespace mainwin {

// What the main window shows, as a page needs it.
struct PrintView {
    int16_t Win = 0;        // the printed graph window (1 in the expanded view)
    int16_t GrpNo = 0;      // the printed graph: its slot gives the title, the text block and the calibration
    int16_t Unit = 0;       // the X display unit
    double XStart = 0;      // first channel shown
    double XSpan = 0;       // channels shown
    int32_t YFullScale = 0; // the window's Y full scale (7: the decades)
};

// The printed X axis in channels: its first channel, its width and its divisions.
struct PrintRange {
    double Start = 0;
    double Span = 0;
    int16_t Div = 0;
};

// Page sizes of the layouts in twips.
struct PageGeometry {
    int W0, H0; // the nominal page
    int L;      // left edge of the Y-scale strip
};
inline constexpr int PageTop = 500;               // top of the title
inline constexpr int ScaleBand = 1000;            // width of the Y strip, height of the X band
inline constexpr PageGeometry PortraitPrinter{10000, 6000, 800};
inline constexpr PageGeometry PortraitPreview{8000, 4800, 800};
inline constexpr PageGeometry LandscapePrinter{14000, 8400, 500};

// The X axis printed for a view: in channels one channel before the first one shown, 4 divisions; in keV and
// eV the rounded tick range of the view in channels from 0; in d, wavelength, Q and 2θ, and in energy without
// a calibration, the view's own range with 4 divisions (their widths do not convert to channels).
PrintRange PrintXRange(int16_t Unit, double XStart, double XSpan, const store::MeasureCondition& cal);

// The portrait page onto Dev: the preview's page size when Preview is 1, the printer's when 0.
void PlotWindow(platform::DrawTarget& Dev, int16_t Preview, const PrintView& view);

// The landscape page onto the printer Dev (never a preview): switches it to landscape before the first output.
void PlotActGraph(platform::DrawTarget& Dev, const PrintView& view);

} // namespace mainwin
