// One set of drawing operations for every surface the plot engine and the printouts draw on: a retained
// picture, a preview image, the printer, and a recording target for tests.
//
// Coordinates are user units of a scale given by two corners (either axis may run either way). The scale
// range maps onto the device's pixel range 0..W-1 and 0..H-1, so a value on the right or bottom edge lands
// on the last visible pixel. Line widths are device pixels whatever the scale; text is always drawn upright
// with its upper-left corner at the current position. Primitives are clipped here, in double, before they
// reach the device, so huge coordinates are harmless. Long plots go through the batch forms polyline() and
// psets(), which draw what the single operations would (a polyline may join its segments its own way).
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <span>

class QPaintDevice;

namespace platform {

// Colour as a 32-bit value in the Windows byte order: red in the low byte, then green, then blue.
using Rgb = int32_t;

constexpr Rgb rgb(int r, int g, int b) { return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16; }
QColor toQColor(Rgb color);
Rgb fromQColor(const QColor& color);

enum class DrawMode : int16_t { Xor = 7, Copy = 13 };
enum class DrawStyle : int16_t { Solid = 0, Dot = 2 };
enum class PrintEnd { LineBreak, SameLine };
enum class TargetKind { Picture, Preview, Printer };
enum class DefaultUnits { Twips, Pixels };

inline constexpr double TwipsPerInch = 1440.0;

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    // What the target stands for; the plot engine erases pictures only.
    TargetKind kind() const { return kind_; }

    // Size of the whole target in its default units (twips or pixels).
    double width() const;
    double height() const;

    // Scale (x1,y1)-(x2,y2): (x1,y1) at the top-left corner, (x2,y2) at the bottom-right. A range of zero
    // width or height, or a value that is not finite, is refused (false) and the scale stays as it was.
    bool scale(double x1, double y1, double x2, double y2);
    // Back to the default system: origin at the top-left, default units, Y downward.
    void resetScale();
    bool hasUserScale() const { return userScale_; }
    double scaleLeft() const { return userScale_ ? left_ : 0; }
    double scaleTop() const { return userScale_ ? top_ : 0; }
    // A user scale keeps its corners when the device changes size; the default one follows the device.
    double scaleWidth() const { return userScale_ ? scaleW_ : width(); }
    double scaleHeight() const { return userScale_ ? scaleH_ : height(); }

    Rgb backColor() const { return backColor_; }
    void setBackColor(Rgb color);
    Rgb foreColor() const { return foreColor_; }
    void setForeColor(Rgb color) { foreColor_ = color; }

    // Line width in device pixels (at least 1).
    int16_t drawWidth() const { return drawWidth_; }
    void setDrawWidth(int16_t pixels);
    DrawStyle drawStyle() const { return drawStyle_; }
    void setDrawStyle(DrawStyle style) { drawStyle_ = style; }
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }

    // The name is kept as given; Windows names are shown in the system's Japanese sans font.
    QString fontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double points);

    double currentX() const { return curX_; }
    double currentY() const { return curY_; }
    void setCurrentX(double x) { curX_ = x; }
    void setCurrentY(double y) { curY_ = y; }

    // Erases to the back colour; the current position goes to 0, 0.
    void cls();
    // Line in the fore colour or the given one; the current position ends at (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, Rgb color);
    // Outline rectangle, and rectangle filled and outlined in one colour; both corners included.
    void box(double x1, double y1, double x2, double y2, Rgb color);
    void fillBox(double x1, double y1, double x2, double y2, Rgb color);
    // A dot as wide as the line width, centred on the point.
    void pset(double x, double y, Rgb color);
    // line() from each point to the next, in one colour (one point draws nothing); the current position
    // ends at the last point. In copy mode with a one-pixel solid pen the pixels at and next to a joint may
    // differ from those of single lines; otherwise, exclusive-or above all, they are exactly theirs.
    void polyline(std::span<const QPointF> points, Rgb color);
    // Exactly pset() at each point in turn; the current position ends at the last point.
    void psets(std::span<const QPointF> points, Rgb color);

    // Prints text with its upper-left corner at the current position, upright. SameLine leaves the position
    // just after the text; LineBreak moves it to the left edge of the next line at the current font size.
    void print(const QString& text, PrintEnd end = PrintEnd::LineBreak);
    // Size of the text in user units; signed like the scale (negative height in an upward system).
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    // Printer only: 1 portrait, 2 landscape, set before the first output; and the end of the document.
    virtual int16_t orientation() const { return 1; }
    virtual void setOrientation(int16_t) {}
    virtual bool endDoc() { return true; }

    // Device mapping of user coordinates, for the widget that shows a picture and for tests.
    QPointF toDevice(double x, double y) const;
    QPointF fromDevice(QPointF device) const;
    // Device pixels (W, H).
    QSize pixelSize() const { return devicePixels(); }

    // The font that text is drawn in, sized for the target's device.
    QFont font() const;

protected:
    DrawTarget(TargetKind kind, DefaultUnits units);

    // toDevice() for many points: the scale and device size read once, the arithmetic the same.
    struct DeviceMap {
        double left, top, width, height, pixelsX, pixelsY;
        QPointF operator()(QPointF p) const
        {
            return {(p.x() - left) / width * pixelsX, (p.y() - top) / height * pixelsY};
        }
    };
    DeviceMap deviceMap() const;

    virtual QSize devicePixels() const = 0;
    virtual double dotsPerInch() const = 0;
    // Device used for font metrics.
    virtual QPaintDevice* metricDevice() const = 0;
    double unitsPerPixel() const;

    // What the device does. Coordinates are user units; the painter targets map and clip them with the
    // helpers below, the recording target logs them as they are.
    virtual void doCls() = 0;
    virtual void doLine(double x1, double y1, double x2, double y2, Rgb color) = 0;
    virtual void doBox(double x1, double y1, double x2, double y2, Rgb color, bool filled) = 0;
    virtual void doPoint(double x, double y, Rgb color) = 0;
    // The batches; by default the single operations one by one.
    virtual void doPolyline(std::span<const QPointF> points, Rgb color);
    virtual void doPoints(std::span<const QPointF> points, Rgb color);
    virtual void doText(double x, double y, const QString& text) = 0;
    virtual void onScaleChanged() {}
    virtual void onBackColorChanged() {}

private:
    TargetKind kind_;
    DefaultUnits units_;
    double left_ = 0, top_ = 0, scaleW_ = 1, scaleH_ = 1;
    bool userScale_ = false;
    Rgb backColor_ = rgb(255, 255, 255);
    Rgb foreColor_ = 0;
    int16_t drawWidth_ = 1;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    DrawMode drawMode_ = DrawMode::Copy;
    QString fontName_ = QStringLiteral("ＭＳ Ｐゴシック");
    double fontSize_ = 9;
    double curX_ = 0, curY_ = 0;
};

} // namespace platform
