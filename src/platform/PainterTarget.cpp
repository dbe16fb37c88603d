#include "platform/PainterTarget.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int toPixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

QPoint toPixel(QPointF p) { return {toPixel(p.x()), toPixel(p.y())}; }

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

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
    return QRect(QPoint(std::min(ax, bx), std::min(ay, by)), QPoint(std::max(ax, bx), std::max(ay, by)));
}

void PainterTarget::prepareFill(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool xorMode = drawMode() == DrawMode::Xor && supportsXor();
    p.setRenderHint(QPainter::TextAntialiasing, !xorMode);
    p.setCompositionMode(xorMode ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
}

void PainterTarget::preparePen(QPainter& p, Rgb color) const
{
    QPen pen(toQColor(color));
    pen.setWidth(drawWidth());
    pen.setCosmetic(true);
    if (drawStyle() == DrawStyle::Dot)
        pen.setDashPattern({1.0, 1.0});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    prepareFill(p);
}

void PainterTarget::doCls()
{
    QPainter* p = painter();
    if (!p)
        return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    const QSize px = devicePixels();
    p->fillRect(QRect(QPoint(0, 0), px), toQColor(backColor()));
}

void PainterTarget::doLine(double x1, double y1, double x2, double y2, Rgb color)
{
    const auto clipped = clipSegment(toDevice(x1, y1), toDevice(x2, y2), clipLimit());
    QPainter* p = clipped ? painter() : nullptr;
    if (!p)
        return;
    preparePen(*p, color);
    const QPoint a = toPixel(clipped->p1()), b = toPixel(clipped->p2());
    if (a == b)
        p->drawPoint(a);
    else
        p->drawLine(a, b);
}

void PainterTarget::doBox(double x1, double y1, double x2, double y2, Rgb color, bool filled)
{
    const std::optional<QRect> r = deviceRect(x1, y1, x2, y2);
    QPainter* p = r ? painter() : nullptr;
    if (!p)
        return;
    if (filled) {
        prepareFill(*p);
        p->fillRect(*r, toQColor(color));
        return;
    }
    preparePen(*p, color);
    if (r->width() == 1 || r->height() == 1)
        p->drawLine(r->topLeft(), r->bottomRight());
    else
        p->drawRect(QRectF(r->topLeft(), r->bottomRight()));
}

void PainterTarget::doPoint(double x, double y, Rgb color)
{
    const QPointF d = toDevice(x, y);
    if (!finite(d) || !clipLimit().contains(d))
        return;
    QPainter* p = painter();
    if (!p)
        return;
    prepareFill(*p);
    const int w = drawWidth();
    const QPoint centre = toPixel(d);
    p->fillRect(QRect(centre.x() - (w - 1) / 2, centre.y() - (w - 1) / 2, w, w), toQColor(color));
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
    prepareFill(*p);
    p->setPen(toQColor(foreColor()));
    const QFont f = font();
    p->setFont(f);
    const QFontMetricsF metrics(f, p->device());
    const QPoint topLeft = toPixel(d);
    p->drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

} // namespace platform
