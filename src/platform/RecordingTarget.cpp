#include "platform/RecordingTarget.h"

#include <cmath>

namespace platform {

namespace {

QString opName(DrawRecord::Op op)
{
    switch (op) {
    case DrawRecord::Op::Cls: return QStringLiteral("Cls");
    case DrawRecord::Op::BackColor: return QStringLiteral("BackColor");
    case DrawRecord::Op::Scale: return QStringLiteral("Scale");
    case DrawRecord::Op::ResetScale: return QStringLiteral("ResetScale");
    case DrawRecord::Op::Line: return QStringLiteral("Line");
    case DrawRecord::Op::Box: return QStringLiteral("Box");
    case DrawRecord::Op::FillBox: return QStringLiteral("FillBox");
    case DrawRecord::Op::Point: return QStringLiteral("Point");
    case DrawRecord::Op::Text: return QStringLiteral("Text");
    case DrawRecord::Op::Orientation: return QStringLiteral("Orientation");
    case DrawRecord::Op::EndDoc: return QStringLiteral("EndDoc");
    }
    return {};
}

QString num(double v) { return QString::number(v, 'g', 12); }

QString point(double x, double y) { return QStringLiteral("(%1,%2)").arg(num(x), num(y)); }

QString colorText(Rgb color)
{
    const QColor c = toQColor(color);
    return QStringLiteral("%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString penText(const DrawRecord& r)
{
    return QStringLiteral(" color=%1 width=%2 %3 %4")
        .arg(colorText(r.color))
        .arg(r.width)
        .arg(r.style == DrawStyle::Dot ? "dot" : "solid")
        .arg(r.mode == DrawMode::Xor ? "xor" : "copy");
}

} // namespace

QString DrawRecord::toString() const
{
    const QString name = opName(op);
    switch (op) {
    case Op::Cls:
    case Op::ResetScale:
    case Op::EndDoc: return name;
    case Op::Orientation: return name + QLatin1Char(' ') + num(x1);
    case Op::BackColor: return name + QLatin1Char(' ') + colorText(color);
    case Op::Scale: return name + QLatin1Char(' ') + point(x1, y1) + QLatin1Char('-') + point(x2, y2);
    case Op::Line:
    case Op::Box:
    case Op::FillBox: return name + QLatin1Char(' ') + point(x1, y1) + QLatin1Char('-') + point(x2, y2) + penText(*this);
    case Op::Point: return name + QLatin1Char(' ') + point(x1, y1) + penText(*this);
    case Op::Text:
        return QStringLiteral("Text \"%1\" at %2 font=\"%3\" %4 color=%5 %6")
            .arg(text, point(x1, y1), fontName, num(fontSize), colorText(color),
                 mode == DrawMode::Xor ? "xor" : "copy");
    }
    return name;
}

RecordingTarget::RecordingTarget(QSize pixels, TargetKind kind, DefaultUnits units, double dpi)
    : DrawTarget(kind, units), pixels_(pixels.expandedTo(QSize(1, 1))), dpi_(dpi), metrics_(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    metrics_.setDotsPerMeterX(dotsPerMeter);
    metrics_.setDotsPerMeterY(dotsPerMeter);
}

QStringList RecordingTarget::log() const
{
    QStringList lines;
    for (const DrawRecord& r : records_)
        lines << r.toString();
    return lines;
}

QPaintDevice* RecordingTarget::metricDevice() const { return &metrics_; }

DrawRecord RecordingTarget::record(DrawRecord::Op op, double x1, double y1, double x2, double y2) const
{
    DrawRecord r;
    r.op = op;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.color = foreColor();
    r.width = drawWidth();
    r.style = drawStyle();
    r.mode = drawMode();
    return r;
}

void RecordingTarget::setOrientation(int16_t orientation)
{
    orientation_ = orientation;
    records_.push_back(record(DrawRecord::Op::Orientation, orientation));
}

bool RecordingTarget::endDoc()
{
    records_.push_back(record(DrawRecord::Op::EndDoc));
    return true;
}

void RecordingTarget::doCls() { records_.push_back(record(DrawRecord::Op::Cls)); }

void RecordingTarget::doLine(double x1, double y1, double x2, double y2, Rgb color)
{
    DrawRecord r = record(DrawRecord::Op::Line, x1, y1, x2, y2);
    r.color = color;
    records_.push_back(r);
}

void RecordingTarget::doBox(double x1, double y1, double x2, double y2, Rgb color, bool filled)
{
    DrawRecord r = record(filled ? DrawRecord::Op::FillBox : DrawRecord::Op::Box, x1, y1, x2, y2);
    r.color = color;
    records_.push_back(r);
}

void RecordingTarget::doPoint(double x, double y, Rgb color)
{
    DrawRecord r = record(DrawRecord::Op::Point, x, y);
    r.color = color;
    records_.push_back(r);
}

void RecordingTarget::doText(double x, double y, const QString& text)
{
    DrawRecord r = record(DrawRecord::Op::Text, x, y);
    r.text = text;
    r.fontName = fontName();
    r.fontSize = fontSize();
    records_.push_back(r);
}

void RecordingTarget::onBackColorChanged()
{
    DrawRecord r = record(DrawRecord::Op::BackColor);
    r.color = backColor();
    records_.push_back(r);
}

void RecordingTarget::onScaleChanged()
{
    records_.push_back(hasUserScale() ? record(DrawRecord::Op::Scale, scaleLeft(), scaleTop(),
                                               scaleLeft() + scaleWidth(), scaleTop() + scaleHeight())
                                      : record(DrawRecord::Op::ResetScale));
}

} // namespace platform
