// A drawing target for tests: it draws nothing and logs every operation with its user coordinates and the
// state it was drawn in (colour, width, style, mode; font for text). Text sizes come from the fonts at the
// given resolution, so layouts computed from TextWidth and TextHeight behave as on a real device.
//
// A batch is logged as the single operations it stands for (a polyline as its Line segments, psets as
// Points): they draw the same, so tests check what is drawn whether or not the caller batched it.
#pragma once

#include "platform/DrawTarget.h"

#include <QImage>
#include <QStringList>

#include <vector>

namespace platform {

struct DrawRecord {
    enum class Op { Cls, BackColor, Scale, ResetScale, Line, Box, FillBox, Point, Text, Orientation, EndDoc };
    Op op = Op::Cls;
    // Line and boxes: the two corners; Point and Text: (x1, y1); Scale: the two corners; Orientation: x1;
    // BackColor: color.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb color = 0;
    int16_t width = 1;
    DrawStyle style = DrawStyle::Solid;
    DrawMode mode = DrawMode::Copy;
    QString text;
    QString fontName;
    double fontSize = 0;

    // One line of text, e.g. "Line (0,10)-(5,20) color=FF0000 width=1 solid copy".
    QString toString() const;
};

class RecordingTarget : public DrawTarget {
public:
    explicit RecordingTarget(QSize pixels = {640, 480}, TargetKind kind = TargetKind::Picture,
                             DefaultUnits units = DefaultUnits::Pixels, double dpi = 96);

    const std::vector<DrawRecord>& records() const { return records_; }
    QStringList log() const;
    void clearRecords() { records_.clear(); }

    int16_t orientation() const override { return orientation_; }
    void setOrientation(int16_t orientation) override;
    bool endDoc() override;

protected:
    QSize devicePixels() const override { return pixels_; }
    double dotsPerInch() const override { return dpi_; }
    QPaintDevice* metricDevice() const override;
    void doCls() override;
    void doLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void doBox(double x1, double y1, double x2, double y2, Rgb color, bool filled) override;
    void doPoint(double x, double y, Rgb color) override;
    void doText(double x, double y, const QString& text) override;
    void onScaleChanged() override;
    void onBackColorChanged() override;

private:
    DrawRecord record(DrawRecord::Op op, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0) const;

    QSize pixels_;
    double dpi_;
    mutable QImage metrics_;
    int16_t orientation_ = 1;
    std::vector<DrawRecord> records_;
};

} // namespace platform
