// Drawing targets that paint through QPainter: the picture and preview images and the printer. They map user
// coordinates to device pixels, clip in double against the device rectangle widened by a margin, and only
// then hand whole pixels to QPainter, with antialiasing off so that exclusive-or drawing is exact.
#pragma once

#include "platform/DrawTarget.h"

#include <QLine>
#include <QRect>

#include <optional>

class QPainter;

namespace platform {

// Clips the segment a-b to rect (Liang-Barsky, in double); nothing when it misses the rectangle or a
// coordinate is not finite.
std::optional<QLineF> clipSegment(QPointF a, QPointF b, const QRectF& rect);

class PainterTarget : public DrawTarget {
protected:
    using DrawTarget::DrawTarget;

    // The painter on the device, begun on first use; nullptr when the device cannot be painted.
    virtual QPainter* painter() = 0;
    virtual bool supportsXor() const = 0;

    void doCls() override;
    void doLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void doBox(double x1, double y1, double x2, double y2, Rgb color, bool filled) override;
    void doPoint(double x, double y, Rgb color) override;
    void doText(double x, double y, const QString& text) override;

private:
    // The device rectangle in pixels widened by a margin wider than any pen, as the clip limit.
    QRectF clipLimit() const;
    // Both corners included; nothing when a corner is not finite.
    std::optional<QRect> deviceRect(double x1, double y1, double x2, double y2) const;
    void preparePen(QPainter& p, Rgb color) const;
    void prepareFill(QPainter& p) const;
};

} // namespace platform
