// Drawing targets that paint through QPainter: the picture and preview images and the printer. They map user
// coordinates to device pixels, clip in double against the device rectangle widened by a margin, and only
// then hand whole pixels to QPainter, with antialiasing off so that exclusive-or drawing is exact.
//
// The painter keeps the pen, brush and composition last set, and they are set again only when the drawing
// state asks for others: a plot of thousands of segments in one colour costs one pen. A polyline drawn in
// copy mode with a one-pixel solid pen goes to QPainter as joined runs (drawPolyline), which strokes them
// three to four times faster than segment by segment; the pixels at and next to a joint may differ from
// those of single lines. Otherwise segments are stroked one by one (drawLines), as drawLine strokes them.
// Dots in copy mode on an image are written straight into its pixels, as drawRects would fill them.
// Exclusive-or drawing onto an image goes shape by shape through a scratch image (XorScratch.h), but a
// one-pixel solid line along a row or a column (the cursor, the level line) is xored straight in.
#pragma once

#include "platform/DrawTarget.h"
#include "platform/XorScratch.h"

#include <QLine>
#include <QRect>

#include <optional>
#include <vector>

class QPainter;

namespace platform {

// Clips the segment a-b to rect (Liang-Barsky, in double); nothing when it misses the rectangle or a
// coordinate is not finite.
std::optional<QLineF> clipSegment(QPointF a, QPointF b, const QRectF& rect);

class PainterTarget : public DrawTarget {
protected:
    using DrawTarget::DrawTarget;

    // The painter on the device, begun on first use; nullptr when the device cannot be painted. A subclass
    // that begins a new painter calls forgetPainterState().
    virtual QPainter* painter() = 0;
    virtual bool supportsXor() const = 0;
    // A new painter starts from Qt's defaults, not from what was set on the old one.
    void forgetPainterState();

    void doCls() override;
    void doLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void doBox(double x1, double y1, double x2, double y2, Rgb color, bool filled) override;
    void doPoint(double x, double y, Rgb color) override;
    void doText(double x, double y, const QString& text) override;
    void doPolyline(std::span<const QPointF> points, Rgb color) override;
    void doPoints(std::span<const QPointF> points, Rgb color) override;

private:
    // What the painter draws with: a pen of the drawing state and no brush, or a solid brush and no pen.
    struct Tool {
        bool fill = false;
        Rgb color = 0;
        int16_t width = 1;
        DrawStyle style = DrawStyle::Solid;
        bool operator==(const Tool&) const = default;
    };

    // The device rectangle in pixels widened by a margin wider than any pen, as the clip limit.
    QRectF clipLimit() const;
    // Both corners included; nothing when a corner is not finite.
    std::optional<QRect> deviceRect(double x1, double y1, double x2, double y2) const;
    Tool penTool(Rgb color) const;
    Tool brushTool(Rgb color) const;
    static void applyTool(QPainter& p, const Tool& tool);
    // Composition and hints of the draw mode; these and the tool, set only when they change.
    void useMode(QPainter& p);
    void useTool(QPainter& p, const Tool& tool);
    // Exclusive-or drawing of shapes with this tool goes by way of the scratch (RGB32 images only).
    bool xorByScratch(const QPainter& p, const Tool& tool) const;
    template <typename Draw>
    void drawXor(QPainter& p, const Tool& tool, const QRect& shape, Draw draw);
    // The single operations and the batches alike.
    void paintPolyline(std::span<const QPointF> points, Rgb color);
    void paintPoints(std::span<const QPointF> points, Rgb color);
    // The points in device pixels, into mapped_.
    void mapToDevice(std::span<const QPointF> points);
    // Draws the clipped segments in order; a segment of one pixel is a point.
    void drawSegments(QPainter& p, std::span<const QLineF> segments);
    // Draws the clipped segments as polylines, each joining the segments that meet end to start.
    void drawJoined(QPainter& p, std::span<const QLineF> segments);
    // Exclusive-or mode on a device that has it.
    bool xorMode() const;

    std::optional<bool> xorSet_; // the mode set on the painter: exclusive-or or copy; unknown
    std::optional<Tool> toolSet_;
    std::vector<QPointF> mapped_; // buffers of the batches, kept to save allocations
    std::vector<QLineF> segments_; // in whole pixels
    std::vector<QPointF> run_;     // one run of joined segments
    std::vector<QRect> dots_;
    XorScratch scratch_;
};

} // namespace platform
