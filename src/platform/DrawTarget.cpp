#include "platform/DrawTarget.h"

#include "platform/Fonts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The default system spans the pixel centres 0..n-1: the width of n-1 pixels, and of one at the least.
double pixelSpan(int pixels) { return std::max(pixels - 1, 1); }

} // namespace

QColor toQColor(Rgb color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

Rgb fromQColor(const QColor& color) { return rgb(color.red(), color.green(), color.blue()); }

DrawTarget::DrawTarget(TargetKind kind, DefaultUnits units) : kind_(kind), units_(units) {}

double DrawTarget::unitsPerPixel() const
{
    return units_ == DefaultUnits::Pixels ? 1.0 : TwipsPerInch / dotsPerInch();
}

double DrawTarget::width() const { return pixelSpan(devicePixels().width()) * unitsPerPixel(); }

double DrawTarget::height() const { return pixelSpan(devicePixels().height()) * unitsPerPixel(); }

bool DrawTarget::scale(double x1, double y1, double x2, double y2)
{
    const double w = x2 - x1, h = y2 - y1;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0)
        return false;
    left_ = x1;
    top_ = y1;
    scaleW_ = w;
    scaleH_ = h;
    userScale_ = true;
    onScaleChanged();
    return true;
}

void DrawTarget::resetScale()
{
    userScale_ = false;
    onScaleChanged();
}

void DrawTarget::setBackColor(Rgb color)
{
    backColor_ = color;
    onBackColorChanged();
}

void DrawTarget::setDrawWidth(int16_t pixels) { drawWidth_ = std::max<int16_t>(pixels, 1); }

void DrawTarget::setFontSize(double points)
{
    if (points > 0 && std::isfinite(points))
        fontSize_ = points;
}

DrawTarget::DeviceMap DrawTarget::deviceMap() const
{
    const QSize px = devicePixels();
    return {scaleLeft(), scaleTop(), scaleWidth(), scaleHeight(), pixelSpan(px.width()), pixelSpan(px.height())};
}

QPointF DrawTarget::toDevice(double x, double y) const { return deviceMap()(QPointF(x, y)); }

QPointF DrawTarget::fromDevice(QPointF device) const
{
    const DeviceMap map = deviceMap();
    return {map.left + device.x() / map.pixelsX * map.width, map.top + device.y() / map.pixelsY * map.height};
}

QFont DrawTarget::font() const { return windowsFont(fontName_, fontSize_); }

void DrawTarget::cls()
{
    doCls();
    curX_ = 0;
    curY_ = 0;
}

void DrawTarget::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, foreColor_); }

void DrawTarget::line(double x1, double y1, double x2, double y2, Rgb color)
{
    doLine(x1, y1, x2, y2, color);
    curX_ = x2;
    curY_ = y2;
}

void DrawTarget::box(double x1, double y1, double x2, double y2, Rgb color)
{
    doBox(x1, y1, x2, y2, color, false);
    curX_ = x2;
    curY_ = y2;
}

void DrawTarget::fillBox(double x1, double y1, double x2, double y2, Rgb color)
{
    doBox(x1, y1, x2, y2, color, true);
    curX_ = x2;
    curY_ = y2;
}

void DrawTarget::pset(double x, double y, Rgb color)
{
    doPoint(x, y, color);
    curX_ = x;
    curY_ = y;
}

void DrawTarget::polyline(std::span<const QPointF> points, Rgb color)
{
    if (points.size() < 2)
        return;
    doPolyline(points, color);
    curX_ = points.back().x();
    curY_ = points.back().y();
}

void DrawTarget::psets(std::span<const QPointF> points, Rgb color)
{
    if (points.empty())
        return;
    doPoints(points, color);
    curX_ = points.back().x();
    curY_ = points.back().y();
}

void DrawTarget::doPolyline(std::span<const QPointF> points, Rgb color)
{
    for (std::size_t k = 1; k < points.size(); ++k)
        doLine(points[k - 1].x(), points[k - 1].y(), points[k].x(), points[k].y(), color);
}

void DrawTarget::doPoints(std::span<const QPointF> points, Rgb color)
{
    for (const QPointF& p : points)
        doPoint(p.x(), p.y(), color);
}

void DrawTarget::print(const QString& text, PrintEnd end)
{
    if (!text.isEmpty())
        doText(curX_, curY_, text);
    if (end == PrintEnd::SameLine) {
        curX_ += textWidth(text);
    } else {
        curX_ = scaleLeft();
        curY_ += textHeight(text);
    }
}

double DrawTarget::textWidth(const QString& text) const
{
    const QFontMetricsF metrics(font(), metricDevice());
    return metrics.horizontalAdvance(text) * scaleWidth() / pixelSpan(devicePixels().width());
}

// One line at the current font, whatever the text; an empty text still has the height of a line.
double DrawTarget::textHeight(const QString&) const
{
    const QFontMetricsF metrics(font(), metricDevice());
    return metrics.lineSpacing() * scaleHeight() / pixelSpan(devicePixels().height());
}

} // namespace platform
