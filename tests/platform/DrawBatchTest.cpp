// The batch operations and the painter state kept between operations: a batch draws the pixels of its
// single operations (a copy-mode polyline up to its joints), exclusive-or drawing gives QPainter's own
// pixels, and every change of the drawing state reaches the painter.
#include "platform/ImageTarget.h"
#include "platform/PictureBox.h"
#include "platform/RecordingTarget.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace platform;

namespace {

constexpr Rgb Red = rgb(255, 0, 0);
constexpr Rgb Amber = rgb(250, 120, 30);
constexpr Rgb White = rgb(255, 255, 255);

const double Huge = 2147483647.0;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// A picture of 300 x 200 pixels, channels 0..1000 across and 0..100 upward, with a backdrop that
// exclusive-or drawing shows on.
std::unique_ptr<ImageTarget> Picture()
{
    auto t = std::make_unique<ImageTarget>(QSize(300, 200));
    t->setBackColor(rgb(0, 0, 64));
    t->scale(0, 100, 1000, 0);
    t->fillBox(100, 20, 500, 70, rgb(10, 120, 30));
    t->fillBox(600, 0, 700, 100, rgb(90, 30, 160));
    return t;
}

// A plot-like polyline with spikes through the top, runs of points on one pixel, a stretch far outside,
// a point that is not a number and a last stretch off the right edge.
std::vector<QPointF> PlotPoints()
{
    std::vector<QPointF> points;
    for (int ch = 0; ch <= 1100; ch += 7) {
        double y = 40 + 30 * std::sin(ch / 40.0);
        if (ch % 91 == 0)
            y = 250; // through the top edge and back
        if (ch >= 300 && ch < 340)
            y = 55; // flat: neighbouring points share pixels
        if (ch >= 700 && ch < 720)
            y = -Huge;
        points.emplace_back(ch, y);
        if (ch == 420) // the same point twice: a segment of one pixel
            points.emplace_back(ch, y);
        if (ch == 504)
            points.emplace_back(ch, NaN);
    }
    return points;
}

struct Style {
    int16_t width;
    DrawStyle style;
    DrawMode mode;
};

std::vector<Style> AllStyles()
{
    std::vector<Style> styles;
    for (int16_t width : {1, 2, 3})
        for (DrawStyle style : {DrawStyle::Solid, DrawStyle::Dot})
            for (DrawMode mode : {DrawMode::Copy, DrawMode::Xor})
                styles.push_back({width, style, mode});
    return styles;
}

void Apply(DrawTarget& t, const Style& s)
{
    t.setDrawWidth(s.width);
    t.setDrawStyle(s.style);
    t.setDrawMode(s.mode);
}

// Pixels where a and b differ that lie farther than one pixel from every joint (in either direction).
int DifferencesAwayFromJoints(const QImage& a, const QImage& b, const std::vector<QPoint>& joints)
{
    int away = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            away += std::none_of(joints.begin(), joints.end(), [&](QPoint j) {
                return std::abs(j.x() - x) <= 1 && std::abs(j.y() - y) <= 1;
            });
        }
    }
    return away;
}

// The device pixels of the points that join two segments.
std::vector<QPoint> Joints(const DrawTarget& t, const std::vector<QPointF>& points)
{
    std::vector<QPoint> joints;
    for (size_t k = 1; k + 1 < points.size(); ++k) {
        const QPointF d = t.toDevice(points[k].x(), points[k].y());
        if (std::isfinite(d.x()) && std::isfinite(d.y()) && std::abs(d.x()) < 1e6 && std::abs(d.y()) < 1e6)
            joints.emplace_back(static_cast<int>(std::floor(d.x() + 0.5)), static_cast<int>(std::floor(d.y() + 0.5)));
    }
    return joints;
}

// A polyline draws the segments of line() from each point to the next. In copy mode with a one-pixel
// solid pen the painter joins them, and only pixels at or next to a joint may differ from single lines;
// in every other state (exclusive-or above all) it gives exactly their pixels.
TEST(DrawTargetBatch, PolylineDrawsWhatItsSegmentsDrawOneByOne)
{
    const std::vector<QPointF> points = PlotPoints();
    for (const Style& s : AllStyles()) {
        SCOPED_TRACE(testing::Message() << "width " << s.width << " style " << int(s.style) << " mode "
                                        << int(s.mode));
        auto batch = Picture(), single = Picture();
        Apply(*batch, s);
        Apply(*single, s);
        batch->polyline(points, Amber);
        for (size_t k = 1; k < points.size(); ++k)
            single->line(points[k - 1].x(), points[k - 1].y(), points[k].x(), points[k].y(), Amber);
        const bool joined = s.mode == DrawMode::Copy && s.width == 1 && s.style == DrawStyle::Solid;
        if (joined) {
            const auto blank = Picture();
            EXPECT_NE(batch->image(), blank->image());
            EXPECT_EQ(DifferencesAwayFromJoints(batch->image(), single->image(), Joints(*batch, points)), 0);
        } else {
            EXPECT_EQ(batch->image(), single->image());
        }
        EXPECT_EQ(batch->currentX(), single->currentX());
        EXPECT_EQ(batch->currentY(), single->currentY());
    }
}

TEST(DrawTargetBatch, PsetsDrawWhatEachPsetDraws)
{
    std::vector<QPointF> points;
    for (int ch = -20; ch <= 1020; ch += 3)
        points.emplace_back(ch, 50 + 45 * std::sin(ch / 30.0));
    points.emplace_back(500, 50);
    points.emplace_back(500, 50); // twice: in exclusive-or mode the dot cancels
    points.emplace_back(1000, 0); // the bottom-right pixel
    points.emplace_back(300, Huge);
    points.emplace_back(NaN, 10);
    for (int16_t width : {1, 2, 3, 4}) {
        for (DrawMode mode : {DrawMode::Copy, DrawMode::Xor}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " mode " << int(mode));
            auto batch = Picture(), single = Picture();
            for (DrawTarget* t : {static_cast<DrawTarget*>(batch.get()), static_cast<DrawTarget*>(single.get())})
                Apply(*t, {width, DrawStyle::Solid, mode});
            batch->psets(points, Amber);
            for (const QPointF& p : points)
                single->pset(p.x(), p.y(), Amber);
            EXPECT_EQ(batch->image(), single->image());
        }
    }
}

// Exclusive-or drawing by the targets against QPainter's own raster operation on the same pixels, shape
// after shape (so that a scratch left dirty would show), with shapes long enough for every path.
TEST(DrawTargetBatch, ExclusiveOrGivesThePixelsOfQPaintersRasterOperation)
{
    struct Shape {
        QLine line; // a line, or the corners of a filled box
        bool filled;
    };
    const std::vector<Shape> shapes = {
        {QLine(10, 0, 10, 199), false},    {QLine(0, 150, 299, 150), false}, {QLine(0, 190, 299, 3), false},
        {QLine(40, 20, 45, 180), false},   {QLine(200, 30, 202, 30), false}, {QLine(120, 60, 120, 60), false},
        {QLine(250, 10, 252, 190), true},  {QLine(0, 100, 299, 104), true},  {QLine(60, 60, 60, 60), true},
        {QLine(10, 10, 10, 199), false},
    };
    const QColor backdrop(10, 60, 90);
    for (int16_t width : {1, 2, 3, 4}) {
        for (DrawStyle style : {DrawStyle::Solid, DrawStyle::Dot}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " style " << int(style));
            ImageTarget t(QSize(300, 200), TargetKind::Picture, DefaultUnits::Pixels);
            t.setBackColor(fromQColor(backdrop));
            Apply(t, {width, style, DrawMode::Xor});
            QImage want(300, 200, QImage::Format_RGB32);
            want.fill(backdrop);
            QPainter p(&want);
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            QPen pen(toQColor(Amber));
            pen.setWidth(width);
            pen.setCosmetic(true);
            if (style == DrawStyle::Dot)
                pen.setDashPattern({1.0, 1.0});
            p.setPen(pen);
            for (const Shape& s : shapes) {
                const QLine& l = s.line;
                if (s.filled) {
                    t.fillBox(l.x1(), l.y1(), l.x2(), l.y2(), Amber);
                    p.fillRect(QRect(l.p1(), l.p2()).normalized(), toQColor(Amber));
                } else {
                    t.line(l.x1(), l.y1(), l.x2(), l.y2(), Amber);
                    if (l.p1() == l.p2())
                        p.drawPoint(l.p1());
                    else
                        p.drawLine(l);
                }
            }
            const int dotWidth = width;
            t.pset(150, 100, Amber);
            p.fillRect(QRect(150 - (dotWidth - 1) / 2, 100 - (dotWidth - 1) / 2, dotWidth, dotWidth), toQColor(Amber));
            p.end();
            EXPECT_EQ(t.image(), want);
        }
    }
}

// Operations on a painter that keeps its state, against the same on a painter begun afresh for each
// operation (image() ends the painting): a change of state that did not reach the kept painter shows.
TEST(DrawTargetBatch, EveryChangeOfStateReachesThePainter)
{
    using Step = std::function<void(DrawTarget&)>;
    const std::vector<std::vector<Step>> groups = {
        {
            [](DrawTarget& t) { t.line(0, 10, 1000, 90, Red); },
            [](DrawTarget& t) { t.setDrawWidth(3); },
            [](DrawTarget& t) { t.line(0, 20, 1000, 80, Red); },
            [](DrawTarget& t) { t.setDrawStyle(DrawStyle::Dot); },
            [](DrawTarget& t) { t.line(0, 30, 1000, 30, Red); },
            [](DrawTarget& t) { t.pset(300, 40, Amber); },
            [](DrawTarget& t) { t.box(350, 10, 650, 90, Red); }, // an outline after a dot: no fill
            [](DrawTarget& t) { t.setDrawStyle(DrawStyle::Solid); },
            [](DrawTarget& t) { t.setDrawMode(DrawMode::Xor); },
            [](DrawTarget& t) { t.line(0, 50, 1000, 50, Red); },
            [](DrawTarget& t) { t.fillBox(100, 0, 200, 100, White); },
            [](DrawTarget& t) { t.pset(150, 50, Amber); },
            [](DrawTarget& t) { t.box(50, 5, 950, 95, White); },
            [](DrawTarget& t) {
                t.setForeColor(Amber);
                t.setCurrentX(400);
                t.setCurrentY(60);
                t.print(QStringLiteral("Xor 計数"));
            },
            [](DrawTarget& t) { t.line(0, 60, 1000, 60, White); },
            [](DrawTarget& t) { t.setDrawMode(DrawMode::Copy); },
            [](DrawTarget& t) { t.setDrawWidth(1); },
            [](DrawTarget& t) { t.line(0, 70, 1000, 70, Red); },
            [](DrawTarget& t) { t.print(QStringLiteral("Copy")); },
            [](DrawTarget& t) { t.line(0, 80, 1000, 80, Red); }, // the pen of before the text's
        },
        {
            [](DrawTarget& t) { t.setDrawMode(DrawMode::Xor); },
            [](DrawTarget& t) { t.line(0, 75, 1000, 75, Red); },
            [](DrawTarget& t) { t.cls(); },
            [](DrawTarget& t) { t.line(500, 0, 500, 100, White); }, // exclusive-or again after the erase
            [](DrawTarget& t) { t.line(0, 50, 1000, 50, White); },
            [](DrawTarget& t) { t.setDrawMode(DrawMode::Copy); },
            [](DrawTarget& t) { t.line(0, 60, 1000, 60, White); },
            [](DrawTarget& t) { t.line(0, 65, 1000, 65, White); }, // the same pen: on a new painter too
        },
    };
    auto kept = Picture(), fresh = Picture();
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const Step& step : groups[g]) {
            step(*kept);
            step(*fresh);
            fresh->image();
        }
        EXPECT_EQ(kept->image(), fresh->image()) << "group " << g;
    }
}

TEST(DrawTargetBatch, RecordingLogsABatchAsItsSingleOperations)
{
    RecordingTarget t;
    t.setDrawWidth(2);
    const std::vector<QPointF> line = {{0, 0}, {10, 5}, {20, 5}};
    t.polyline(line, Red);
    EXPECT_EQ(t.currentX(), 20);
    t.psets(line, Amber);
    t.polyline(std::vector<QPointF>{{7, 7}}, Red); // one point: no line, the position stays
    t.psets({}, Red);
    EXPECT_EQ(t.log(), QStringList({
                           "Line (0,0)-(10,5) color=FF0000 width=2 solid copy",
                           "Line (10,5)-(20,5) color=FF0000 width=2 solid copy",
                           "Point (0,0) color=FA781E width=2 solid copy",
                           "Point (10,5) color=FA781E width=2 solid copy",
                           "Point (20,5) color=FA781E width=2 solid copy",
                       }));
    EXPECT_EQ(t.currentX(), 20);
    EXPECT_EQ(t.currentY(), 5);
}

// The screen copy is asked for once for all drawing until the widget paints, and again for drawing after.
TEST(PictureBoxWindow, DrawingIsShownOnceControlReturnsToTheEventLoop)
{
    PictureBox box;
    box.resize(200, 100);
    box.show();
    QApplication::processEvents();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    box.installEventFilter(&counter);
    int before = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int i = 0; i < 300; ++i)
            box.target().line(i * 10, 0, i * 10 + 5, 1500, rgb(pass * 100, 0, 0));
        QApplication::processEvents();
        EXPECT_GT(counter.paints, before) << "pass " << pass;
        before = counter.paints;
    }
}

} // namespace
