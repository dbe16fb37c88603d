#include "platform/PainterTarget.h"

#include "platform/VectorState.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// floor(v + 0.5), for coordinates that clipping has brought well within int (cheaper than std::floor).
int toPixel(double v)
{
    const double w = v + 0.5;
    const int i = static_cast<int>(w);
    return i - (w < i);
}

QPoint toPixel(QPointF p) { return {toPixel(p.x()), toPixel(p.y())}; }

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Within rect, edges included; false for what is not finite. Without branches, so that both coordinates
// of a point are worked out at once.
bool inside(QPointF p, const QRectF& rect)
{
    const int inX = int(p.x() >= rect.left()) & int(p.x() <= rect.right());
    const int inY = int(p.y() >= rect.top()) & int(p.y() <= rect.bottom());
    return (inX & inY) != 0;
}

// The image a painter paints on when it is one in RGB32; else nullptr.
QImage* rgb32Image(const QPainter& p)
{
    QPaintDevice* device = p.device();
    if (device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return image->format() == QImage::Format_RGB32 ? image : nullptr;
}

// Liang-Barsky: narrows the parameter range [t0, t1] by one boundary p*t <= q.
bool narrow(double p, double q, double& t0, double& t1)
{
    if (p == 0)
        return q >= 0;
    const double t = q / p;
    if (p < 0)
        t0 = std::max(t0, t);
    else
        t1 = std::min(t1, t);
    return t0 <= t1;
}

// Fills the rectangles, cut to the image, with an opaque colour: the pixels drawRects gives them in copy
// mode (the painter has no clip), at a small part of its cost per rectangle. The image may be being
// painted on.
void fillRects(QImage& image, std::span<const QRect> rects, QRgb color)
{
    const int width = image.width(), height = image.height();
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (const QRect& rect : rects) {
        const int left = std::max(rect.left(), 0), right = std::min(rect.right(), width - 1);
        const int bottom = std::min(rect.bottom(), height - 1);
        for (int y = std::max(rect.top(), 0); y <= bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
            for (int x = left; x <= right; ++x)
                row[x] = color;
        }
    }
}

// The pixels from a to b inclusive, whichever corner comes first; QRect::normalized() would drop both ends
// of a reversed rectangle.
QRect spanning(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Xors the rectangle, cut to the image, with a colour, as the raster operation does: the pixels a
// one-pixel solid line along a row or a column covers, from end to end.
void xorRect(QImage& image, QRect rect, QRgb color)
{
    rect &= image.rect();
    const QRgb bits = color & 0x00FFFFFF; // alpha kept
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            row[x] ^= bits;
    }
}

} // namespace

std::optional<QLineF> clipSegment(QPointF a, QPointF b, const QRectF& rect)
{
    if (!finite(a) || !finite(b))
        return std::nullopt;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    if (!narrow(-dx, a.x() - rect.left(), t0, t1) || !narrow(dx, rect.right() - a.x(), t0, t1)
        || !narrow(-dy, a.y() - rect.top(), t0, t1) || !narrow(dy, rect.bottom() - a.y(), t0, t1))
        return std::nullopt;
    // Keep an end that lies inside exactly as it is, so that a segment drawn twice gives the same pixels.
    const QPointF start = t0 > 0 ? QPointF(a.x() + t0 * dx, a.y() + t0 * dy) : a;
    const QPointF end = t1 < 1 ? QPointF(a.x() + t1 * dx, a.y() + t1 * dy) : b;
    return QLineF(start, end);
}

QRectF PainterTarget::clipLimit() const
{
    const QSize px = devicePixels();
    const double margin = drawWidth() + 2.0;
    return QRectF(QPointF(-margin, -margin), QPointF(px.width() - 1 + margin, px.height() - 1 + margin));
}

std::optional<QRect> PainterTarget::deviceRect(double x1, double y1, double x2, double y2) const
{
    const QPointF a = toDevice(x1, y1), b = toDevice(x2, y2);
    if (!finite(a) || !finite(b))
        return std::nullopt;
    const QRectF limit = clipLimit();
    auto clampX = [&](double v) { return toPixel(std::clamp(v, limit.left(), limit.right())); };
    auto clampY = [&](double v) { return toPixel(std::clamp(v, limit.top(), limit.bottom())); };
    const int ax = clampX(a.x()), bx = clampX(b.x()), ay = clampY(a.y()), by = clampY(b.y());
    return spanning(QPoint(ax, ay), QPoint(bx, by));
}

void PainterTarget::forgetPainterState()
{
    xorSet_.reset();
    toolSet_.reset();
}

bool PainterTarget::xorMode() const { return drawMode() == DrawMode::Xor && supportsXor(); }

void PainterTarget::useMode(QPainter& p)
{
    const bool xorOn = xorMode();
    if (xorSet_ == xorOn)
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, !xorOn);
    p.setCompositionMode(xorOn ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
    xorSet_ = xorOn;
}

void PainterTarget::applyTool(QPainter& p, const Tool& tool)
{
    if (tool.fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(tool.color));
        return;
    }
    QPen pen(toQColor(tool.color));
    pen.setWidth(tool.width);
    pen.setCosmetic(true);
    if (tool.style == DrawStyle::Dot)
        pen.setDashPattern({1.0, 1.0});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void PainterTarget::useTool(QPainter& p, const Tool& tool)
{
    useMode(p);
    if (toolSet_ == tool)
        return;
    applyTool(p, tool);
    toolSet_ = tool;
}

PainterTarget::Tool PainterTarget::penTool(Rgb color) const { return {false, color, drawWidth(), drawStyle()}; }

PainterTarget::Tool PainterTarget::brushTool(Rgb color) const { return {true, color, 1, DrawStyle::Solid}; }

bool PainterTarget::xorByScratch(const QPainter& p, const Tool& tool) const
{
    return xorMode() && rgb32Image(p)
           && (tool.fill || tool.style == DrawStyle::Solid || tool.width == 1);
}

// One shape in exclusive-or mode by way of the scratch; shape spans the pixels of its ends or corners.
template <typename Draw>
void PainterTarget::drawXor(QPainter& p, const Tool& tool, const QRect& shape, Draw draw)
{
    QImage& image = *rgb32Image(p);
    QPainter& scratch = scratch_.painter(image.size());
    applyTool(scratch, tool);
    draw(scratch);
    const int margin = tool.width + 1; // a pen reaches at most its width beyond the ends' pixels
    scratch_.xorOnto(image, shape.adjusted(-margin, -margin, margin, margin));
}

void PainterTarget::doCls()
{
    QPainter* p = painter();
    if (!p)
        return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    xorSet_.reset();
    const QSize px = devicePixels();
    p->fillRect(QRect(QPoint(0, 0), px), toQColor(backColor()));
}

void PainterTarget::doLine(double x1, double y1, double x2, double y2, Rgb color)
{
    const QPointF ends[] = {{x1, y1}, {x2, y2}};
    paintPolyline(ends, color);
}

void PainterTarget::doPolyline(std::span<const QPointF> points, Rgb color) { paintPolyline(points, color); }

// All points at once, in a loop of arithmetic alone, so that their divisions overlap.
void PainterTarget::mapToDevice(std::span<const QPointF> points)
{
    mapped_.resize(points.size());
    std::transform(points.begin(), points.end(), mapped_.begin(), deviceMap());
}

void PainterTarget::paintPolyline(std::span<const QPointF> points, Rgb color)
{
    ClearUpperVectorState();
    const QRectF limit = clipLimit();
    mapToDevice(points);
    segments_.clear();
    QPointF a = mapped_.front();
    bool aInside = inside(a, limit);
    QPoint aPixel = aInside ? toPixel(a) : QPoint();
    for (std::size_t k = 1; k < points.size(); ++k) {
        const QPointF b = mapped_[k];
        const bool bInside = inside(b, limit);
        const QPoint bPixel = bInside ? toPixel(b) : QPoint();
        if (aInside && bInside) // what clipSegment gives back, without its divisions
            segments_.emplace_back(aPixel, bPixel);
        else if (const auto clipped = clipSegment(a, b, limit))
            segments_.emplace_back(QPointF(toPixel(clipped->p1())), QPointF(toPixel(clipped->p2())));
        a = b;
        aInside = bInside;
        aPixel = bPixel;
    }
    QPainter* p = segments_.empty() ? nullptr : painter();
    if (!p)
        return;
    const Tool pen = penTool(color);
    if (xorByScratch(*p, pen)) {
        const bool hairline = pen.width == 1 && pen.style == DrawStyle::Solid;
        for (const QLineF& segment : segments_) {
            const QRect shape = spanning(segment.p1().toPoint(), segment.p2().toPoint());
            if (hairline && (shape.width() == 1 || shape.height() == 1))
                xorRect(*rgb32Image(*p), shape, toQColor(color).rgb()); // a row or a column of pixels
            else
                drawXor(*p, pen, shape, [&](QPainter& q) { drawSegments(q, {&segment, 1}); });
        }
        return;
    }
    useTool(*p, pen);
    if (!xorMode() && pen.width == 1 && pen.style == DrawStyle::Solid)
        drawJoined(*p, segments_);
    else
        drawSegments(*p, segments_);
}

void PainterTarget::drawJoined(QPainter& p, std::span<const QLineF> segments)
{
    auto drawRun = [&] {
        if (run_.size() == 1)
            p.drawPoint(run_.front().toPoint());
        else if (run_.size() > 1)
            p.drawPolyline(run_.data(), static_cast<int>(run_.size()));
        run_.clear();
    };
    // Whole pixels compare exactly (QPointF's == is fuzzy, and slower).
    auto endsAt = [&](QPointF point) { return run_.back().x() == point.x() && run_.back().y() == point.y(); };
    for (const QLineF& segment : segments) {
        if (!run_.empty() && !endsAt(segment.p1()))
            drawRun();
        if (run_.empty())
            run_.push_back(segment.p1());
        if (!endsAt(segment.p2())) // a segment of one pixel adds nothing to its run
            run_.push_back(segment.p2());
    }
    drawRun();
}

// drawLines strokes every segment as drawLine does, so a run of them costs one call (given in QLineF, which
// Qt takes without converting); drawLine would leave out a segment whose ends are one pixel.
void PainterTarget::drawSegments(QPainter& p, std::span<const QLineF> segments)
{
    std::size_t runStart = 0;
    for (std::size_t k = 0; k <= segments.size(); ++k) {
        const bool onePixel = k < segments.size() && segments[k].x1() == segments[k].x2()
                              && segments[k].y1() == segments[k].y2();
        if (k < segments.size() && !onePixel)
            continue;
        if (k > runStart)
            p.drawLines(&segments[runStart], static_cast<int>(k - runStart));
        if (onePixel)
            p.drawPoint(segments[k].p1().toPoint());
        runStart = k + 1;
    }
}

void PainterTarget::doBox(double x1, double y1, double x2, double y2, Rgb color, bool filled)
{
    const std::optional<QRect> r = deviceRect(x1, y1, x2, y2);
    QPainter* p = r ? painter() : nullptr;
    if (!p)
        return;
    if (filled) {
        const Tool brush = brushTool(color);
        auto fill = [&](QPainter& q) { q.fillRect(*r, toQColor(color)); };
        if (xorByScratch(*p, brush)) {
            drawXor(*p, brush, *r, fill);
        } else {
            useMode(*p);
            fill(*p);
        }
        return;
    }
    useTool(*p, penTool(color));
    if (r->width() == 1 || r->height() == 1)
        p->drawLine(r->topLeft(), r->bottomRight());
    else
        p->drawRect(QRectF(r->topLeft(), r->bottomRight()));
}

void PainterTarget::doPoint(double x, double y, Rgb color)
{
    const QPointF at(x, y);
    paintPoints({&at, 1}, color);
}

void PainterTarget::doPoints(std::span<const QPointF> points, Rgb color) { paintPoints(points, color); }

// A dot is a square of the line width filled without a pen: drawRects fills each as fillRect would.
void PainterTarget::paintPoints(std::span<const QPointF> points, Rgb color)
{
    ClearUpperVectorState();
    const QRectF limit = clipLimit();
    const int w = drawWidth();
    mapToDevice(points);
    dots_.clear();
    for (const QPointF& d : mapped_) {
        if (!inside(d, limit))
            continue;
        const QPoint centre = toPixel(d);
        dots_.emplace_back(centre.x() - (w - 1) / 2, centre.y() - (w - 1) / 2, w, w);
    }
    QPainter* p = dots_.empty() ? nullptr : painter();
    if (!p)
        return;
    const Tool brush = brushTool(color);
    if (xorByScratch(*p, brush)) {
        for (const QRect& dot : dots_)
            drawXor(*p, brush, dot, [&](QPainter& q) { q.drawRects(&dot, 1); });
        return;
    }
    if (QImage* image = xorMode() ? nullptr : rgb32Image(*p)) {
        fillRects(*image, dots_, toQColor(color).rgb());
        return;
    }
    useTool(*p, brush);
    p->drawRects(dots_.data(), static_cast<int>(dots_.size()));
}

void PainterTarget::doText(double x, double y, const QString& text)
{
    const QPointF d = toDevice(x, y);
    const QSize px = devicePixels();
    // Text starting this far outside cannot reach the device.
    const QRectF reach(-1e6, -1e6, px.width() + 2e6, px.height() + 2e6);
    if (!finite(d) || !reach.contains(d))
        return;
    QPainter* p = painter();
    if (!p)
        return;
    useMode(*p);
    p->setPen(toQColor(foreColor()));
    toolSet_.reset();
    const QFont f = font();
    p->setFont(f);
    const QFontMetricsF metrics(f, p->device());
    const QPoint topLeft = toPixel(d);
    p->drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

} // namespace platform
