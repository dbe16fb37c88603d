#include "mainwin/WindowLayout.h"

#include "store/Numeric.h"

#include <algorithm>

namespace mainwin {

namespace {

constexpr int ExpandedPictureTop = 140;   // window 1's plot in the expanded view covers its selector row
constexpr int ExpandedPictureGrowth = 300;
constexpr int PictureMargin = 100;        // between the plot's right edge and the frame's

} // namespace

DesignedGeometry DesignedLayout()
{
    DesignedGeometry d;
    d.Width = design::ClientWidth;
    d.Height = design::ClientHeight;
    d.Graph = design::fraGraph;
    d.GraphPicture = design::picGraph;
    d.ScaleY = design::picScaleY;
    d.SubScaleWidth = design::fraSubScale.Width;
    d.PicSubScaleWidth = design::picSubScale.Width;
    d.PicSubScaleTop = design::picSubScale.Top;
    d.StartXWidth = design::hsbStartX.Width;
    d.YScaleLeft = design::fraYScale.Left;
    d.YScaleHeight = design::fraYScale.Height;
    d.WidthYHeight = design::hsbWidthY.Height;
    for (size_t i = 0; i < d.SpanControlLeft.size(); ++i)
        d.SpanControlLeft[i] = design::SpanControls[i].Left;
    return d;
}

std::optional<WindowLayout> LayOutWindows(const DesignedGeometry& Designed, const LayoutRequest& Request)
{
    if (Request.Width < MinLayoutWidth || Request.Height < MinLayoutHeight)
        return std::nullopt;
    const int dW = Request.Width - Designed.Width;
    const int dH = Request.Height - Designed.Height;
    const double ratio = Request.Shown[0] && Request.Shown[1] ? Request.SplitRatio : 1;
    const int W = Designed.Graph.Width + dW;
    const int H = Designed.Graph.Height + dH;
    int top = Designed.Graph.Top;
    int prev = store::RoundToInt32((1 - ratio) * H);

    WindowLayout layout;
    for (size_t i = 0; i < 2; ++i) {
        GraphWinLayout& win = layout.Win[i];
        win.Picture.Top = Designed.GraphPicture.Top;
        win.ScaleY.Top = Designed.ScaleY.Top;
        if (!Request.Shown[i])
            continue;
        win.Shown = true;
        win.Frame = {Designed.Graph.Left, top, W, H - prev};
        top += win.Frame.Height;
        prev = win.Frame.Height;
        win.Picture.Width = W - Designed.ScaleY.Width - PictureMargin;
        win.Picture.Height = win.Frame.Height - Request.CountBoxBottom;
        win.ScaleY.Height = win.Picture.Height;
        win.DragBarWidth = W;
    }
    GraphWinLayout& lower = layout.Win[1];
    if (Request.Expanded) {
        lower.Picture.Top = lower.ScaleY.Top = ExpandedPictureTop;
        if (lower.Shown)
            lower.ScaleY.Height = lower.Picture.Height += ExpandedPictureGrowth;
    }

    layout.SubScaleTop = top;
    layout.SubScaleWidth = Designed.SubScaleWidth + dW;
    layout.PicSubScaleWidth = W - Designed.ScaleY.Width - PictureMargin;
    for (size_t i = 0; i < layout.SpanControlLeft.size(); ++i)
        layout.SpanControlLeft[i] = Designed.SpanControlLeft[i] + dW;
    layout.StartXWidth = Designed.StartXWidth + dW;
    layout.YScaleLeft = Designed.YScaleLeft + dW;
    layout.YScaleHeight = Designed.YScaleHeight + dH;
    layout.WidthYHeight = Designed.WidthYHeight + dH;
    return layout;
}

std::optional<double> SplitRatioAfterDrag(int SplitH, int Height0, int Height1)
{
    const int total = Height0 + Height1;
    if (total <= 0)
        return std::nullopt;
    return std::clamp(1 - static_cast<double>(SplitH) / total, MinSplitRatio, MaxSplitRatio);
}

int BandStartAroundCursor(double Cursor, double SpanValue, int ChCount)
{
    const int span = store::RoundToInt32(SpanValue);
    int first = std::max(store::RoundToInt32(Cursor - SpanValue / 2), 0);
    if (first + span - 1 > ChCount)
        first = std::max(ChCount - span, 0); // a band wider than the spectrum starts at its channel 0
    return first;
}

} // namespace mainwin
