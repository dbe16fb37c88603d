// Each key's picture is drawn on a 20 x 20 grid from a few shapes: spectra peaks, fitted curves, pages,
// arrows and marks.
#include "mainwin/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace mainwin {

namespace {

using Draw = std::function<void(QPainter&)>;

const QColor Ink(30, 30, 30);
const QColor FitRed(210, 40, 40);
const QColor MarkGreen(30, 150, 60);
const QColor Blue(40, 90, 190);
const QColor Paper(252, 252, 246);

QPen pen(const QColor& color, double width = 1.5) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A bell-shaped peak standing on the bottom of r with its top at r's top.
QPainterPath peakPath(const QRectF& r)
{
    QPainterPath path;
    const double centre = r.center().x();
    const double sigma = r.width() / 6;
    for (int i = 0; i <= 24; ++i) {
        const double x = r.left() + r.width() * i / 24;
        const double u = (x - centre) / sigma;
        const QPointF point(x, r.bottom() - r.height() * std::exp(-u * u / 2));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

void peak(QPainter& p, const QRectF& r, const QColor& color = Ink, double width = 1.5)
{
    p.setPen(pen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(peakPath(r));
}

// A measured peak with its fitted curve over it.
void fittedPeak(QPainter& p, const QRectF& r)
{
    peak(p, r, Ink, 1.2);
    QPen dashed = pen(FitRed, 1.6);
    dashed.setDashPattern({2, 1.5});
    p.setPen(dashed);
    p.drawPath(peakPath(r.adjusted(0, 1, 0, 0)));
}

void cross(QPainter& p, const QPointF& c, double half, const QColor& color)
{
    p.setPen(pen(color, 2.2));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(half, -half), c + QPointF(-half, half));
}

void plus(QPainter& p, const QPointF& c, double half, const QColor& color)
{
    p.setPen(pen(color, 2.2));
    p.drawLine(c + QPointF(-half, 0), c + QPointF(half, 0));
    p.drawLine(c + QPointF(0, -half), c + QPointF(0, half));
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color)
{
    p.setPen(pen(color, 1.8));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.setBrush(color);
    p.drawPolygon(QPolygonF{to, to - 4 * d + 3 * n, to - 4 * d - 3 * n});
}

void letter(QPainter& p, const QPointF& at, const QString& text, const QColor& color)
{
    QFont font = p.font();
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(at, QSizeF(9, 9)), Qt::AlignCenter, text);
}

void page(QPainter& p, const QRectF& r = QRectF(4, 2, 12, 16))
{
    p.setPen(pen(Ink, 1));
    p.setBrush(Paper);
    p.drawRect(r);
}

void lines(QPainter& p, double left, double right, std::initializer_list<double> ys, const QColor& color)
{
    p.setPen(pen(color, 1.2));
    for (double y : ys)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

void folder(QPainter& p)
{
    p.setPen(pen(Ink, 1));
    p.setBrush(QColor(230, 180, 60));
    p.drawPolygon(QPolygonF{{2, 16}, {2, 4}, {7, 4}, {9, 6}, {17, 6}, {17, 16}});
    p.setBrush(QColor(250, 215, 110));
    p.drawPolygon(QPolygonF{{2, 16}, {5, 9}, {19, 9}, {17, 16}});
}

void disk(QPainter& p)
{
    p.setPen(pen(Ink, 1));
    p.setBrush(Blue);
    p.drawRect(QRectF(3, 3, 14, 14));
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(6, 3, 8, 5));
    p.setBrush(Paper);
    p.drawRect(QRectF(5, 11, 10, 6));
}

void printer(QPainter& p)
{
    page(p, QRectF(5, 2, 10, 6));
    p.setBrush(QColor(150, 150, 155));
    p.drawRect(QRectF(2, 8, 16, 7));
    page(p, QRectF(5, 13, 10, 5));
    lines(p, 7, 13, {15.5}, Ink);
}

void property(QPainter& p)
{
    page(p);
    lines(p, 6, 14, {5, 8, 11}, Ink);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(14, 15), 4, 4);
    letter(p, QPointF(9.5, 10.5), QStringLiteral("i"), Qt::white);
}

void calibrate(QPainter& p)
{
    peak(p, QRectF(4, 3, 12, 11), Blue);
    p.setPen(pen(FitRed, 1.2));
    p.drawLine(QPointF(10, 2), QPointF(10, 15));
    p.setPen(pen(Ink, 1.2));
    p.drawLine(QPointF(2, 16), QPointF(18, 16));
    for (double x : {3.0, 7.0, 11.0, 15.0})
        p.drawLine(QPointF(x, 16), QPointF(x, 19));
}

void atom(QPainter& p)
{
    p.setPen(pen(Blue, 1.1));
    p.setBrush(Qt::NoBrush);
    for (double angle : {0.0, 60.0, 120.0}) {
        p.save();
        p.translate(10, 10);
        p.rotate(angle);
        p.drawEllipse(QPointF(0, 0), 8.5, 3.2);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(FitRed);
    p.drawEllipse(QPointF(10, 10), 2, 2);
}

void smooth(QPainter& p)
{
    p.setPen(pen(QColor(150, 150, 150), 1));
    p.drawPolyline(QPolygonF{{2, 12}, {4, 7}, {6, 11}, {8, 5}, {10, 9}, {12, 4}, {14, 10}, {16, 7}, {18, 12}});
    QPainterPath wave;
    wave.moveTo(2, 13);
    wave.cubicTo(7, 2, 13, 2, 18, 13);
    p.setPen(pen(Blue, 1.8));
    p.drawPath(wave);
}

void background(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 190));
    p.drawPolygon(QPolygonF{{2, 18}, {18, 18}, {18, 14}, {2, 11}});
    peak(p, QRectF(2, 2, 16, 11));
    p.setPen(pen(MarkGreen, 1.4));
    p.drawLine(QPointF(2, 11), QPointF(18, 14));
}

void arithmetic(QPainter& p)
{
    plus(p, QPointF(5.5, 5.5), 3, Blue);
    p.setPen(pen(Blue, 2.2));
    p.drawLine(QPointF(11.5, 5.5), QPointF(17.5, 5.5));
    cross(p, QPointF(5.5, 14.5), 2.6, Blue);
    p.drawLine(QPointF(11.5, 14.5), QPointF(17.5, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(14.5, 11.3), 1.2, 1.2);
    p.drawEllipse(QPointF(14.5, 17.7), 1.2, 1.2);
}

void settings(QPainter& p)
{
    p.setPen(pen(QColor(90, 90, 100), 3));
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        p.drawLine(QPointF(10 + 5 * std::cos(a), 10 + 5 * std::sin(a)), QPointF(10 + 8 * std::cos(a), 10 + 8 * std::sin(a)));
    }
    p.setPen(pen(QColor(90, 90, 100), 1));
    p.setBrush(QColor(170, 170, 180));
    p.drawEllipse(QPointF(10, 10), 6, 6);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(10, 10), 2.2, 2.2);
}

void log(QPainter& p)
{
    page(p);
    p.setPen(Qt::NoPen);
    p.setBrush(MarkGreen);
    for (double y : {5.0, 9.0, 13.0})
        p.drawEllipse(QPointF(7, y), 1.2, 1.2);
    lines(p, 9, 14, {5, 9, 13}, Ink);
}

void magnifier(QPainter& p)
{
    p.setPen(pen(Ink, 3));
    p.drawLine(QPointF(12.5, 12.5), QPointF(18, 18));
    p.setPen(pen(Ink, 1.5));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    plus(p, QPointF(8, 8), 3, Blue);
}

// Two range markers with the band between them.
void markers(QPainter& p, double left, double right)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 235, 205));
    p.drawRect(QRectF(left, 2, right - left, 16));
    p.setPen(pen(MarkGreen, 1.6));
    p.drawLine(QPointF(left, 2), QPointF(left, 18));
    p.drawLine(QPointF(right, 2), QPointF(right, 18));
}

void manualRegionFit(QPainter& p)
{
    markers(p, 3, 17);
    fittedPeak(p, QRectF(4, 4, 12, 13));
}

void autoFit(QPainter& p)
{
    fittedPeak(p, QRectF(5, 5, 14, 13));
    letter(p, QPointF(0, 0), QStringLiteral("A"), Blue);
}

void manualFit(QPainter& p)
{
    fittedPeak(p, QRectF(5, 5, 14, 13));
    letter(p, QPointF(0, 0), QStringLiteral("M"), Blue);
}

void threePeaks(QPainter& p, bool fitted)
{
    for (const QRectF& r : {QRectF(1, 8, 7, 10), QRectF(7, 3, 7, 15), QRectF(12, 10, 7, 8)}) {
        if (fitted)
            fittedPeak(p, r);
        else
            peak(p, r, Ink, 1.2);
    }
}

void deleteOne(QPainter& p)
{
    peak(p, QRectF(2, 3, 14, 15));
    cross(p, QPointF(14, 14), 3.5, FitRed);
}

void deleteAll(QPainter& p)
{
    threePeaks(p, false);
    cross(p, QPointF(10, 10), 7, FitRed);
}

// A peak on the left and an arrow jumping to it; mirrored for the jump to the right.
void jumpLeft(QPainter& p)
{
    peak(p, QRectF(1, 3, 8, 15));
    arrow(p, QPointF(18, 10), QPointF(7, 10), Blue);
}

void areaCursor(QPainter& p)
{
    markers(p, 4, 16);
    peak(p, QRectF(5, 5, 10, 12));
}

void lattice(QPainter& p)
{
    p.setPen(pen(Blue, 1.2));
    p.setBrush(Qt::NoBrush);
    const QRectF front(3, 7, 10, 10);
    const QRectF back(7, 3, 10, 10);
    p.drawRect(front);
    p.drawRect(back);
    for (const auto& corner : {&QRectF::topLeft, &QRectF::topRight, &QRectF::bottomLeft, &QRectF::bottomRight})
        p.drawLine((front.*corner)(), (back.*corner)());
    p.setPen(Qt::NoPen);
    p.setBrush(FitRed);
    for (const QRectF& r : {front, back})
        for (const QPointF& c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            p.drawEllipse(c, 1.5, 1.5);
}

void report(QPainter& p)
{
    page(p, QRectF(3, 2, 14, 16));
    p.setPen(pen(Ink, 1));
    for (double y : {6.0, 10.0, 14.0})
        p.drawLine(QPointF(3, y), QPointF(17, y));
    p.drawLine(QPointF(8, 2), QPointF(8, 18));
}

// The cursor line with a triangle pushing it left; mirrored for the right.
void cursorLeft(QPainter& p)
{
    p.setPen(pen(FitRed, 1.8));
    p.drawLine(QPointF(13, 2), QPointF(13, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(QPolygonF{{3, 10}, {10, 5}, {10, 15}});
}

void selectAll(QPainter& p)
{
    p.setPen(pen(MarkGreen, 1.8));
    p.drawLine(QPointF(2, 3), QPointF(2, 17));
    p.drawLine(QPointF(18, 3), QPointF(18, 17));
    arrow(p, QPointF(10, 10), QPointF(4, 10), Ink);
    arrow(p, QPointF(10, 10), QPointF(16, 10), Ink);
}

void insert(QPainter& p)
{
    peak(p, QRectF(2, 3, 14, 15));
    plus(p, QPointF(14.5, 14.5), 3.5, MarkGreen);
}

void fit(QPainter& p) { fittedPeak(p, QRectF(2, 3, 16, 15)); }

void split(QPainter& p)
{
    peak(p, QRectF(1, 6, 12, 12), FitRed, 1.3);
    peak(p, QRectF(7, 3, 12, 15), Blue, 1.3);
}

Draw mirrored(void (*draw)(QPainter&))
{
    return [draw](QPainter& p) {
        p.translate(ToolIconSize, 0);
        p.scale(-1, 1);
        draw(p);
    };
}

const std::map<QString, Draw>& Pictures()
{
    static const std::map<QString, Draw> pictures{
        {QStringLiteral("LoadData"), folder},
        {QStringLiteral("SaveData"), disk},
        {QStringLiteral("Printer"), printer},
        {QStringLiteral("Property"), property},
        {QStringLiteral("Calib"), calibrate},
        {QStringLiteral("Atom"), atom},
        {QStringLiteral("Smooth"), smooth},
        {QStringLiteral("BackGround"), background},
        {QStringLiteral("CalcSpect"), arithmetic},
        {QStringLiteral("CalSet"), settings},
        {QStringLiteral("ShowLog"), log},
        {QStringLiteral("Expand"), magnifier},
        {QStringLiteral("NaxManualFit"), manualRegionFit},
        {QStringLiteral("AutoFit"), autoFit},
        {QStringLiteral("ManFit"), manualFit},
        {QStringLiteral("AllFit"), [](QPainter& p) { threePeaks(p, true); }},
        {QStringLiteral("MkDel"), deleteOne},
        {QStringLiteral("DelAll"), deleteAll},
        {QStringLiteral("JmpLeft"), jumpLeft},
        {QStringLiteral("AreaCursor"), areaCursor},
        {QStringLiteral("JmpRight"), mirrored(jumpLeft)},
        {QStringLiteral("hkl"), lattice},
        {QStringLiteral("Report"), report},
        {QStringLiteral("CursorLeft"), cursorLeft},
        {QStringLiteral("CursorRight"), mirrored(cursorLeft)},
        {QStringLiteral("All"), selectAll},
        {QStringLiteral("MkIns"), insert},
        {QStringLiteral("Fit"), fit},
        {QStringLiteral("Split"), split},
    };
    return pictures;
}

} // namespace

QIcon ToolIcon(const QString& Key)
{
    const auto found = Pictures().find(Key);
    if (found == Pictures().end())
        return {};
    constexpr int Scale = 2; // drawn at twice the size so that it stays sharp on dense screens
    QPixmap pixmap(ToolIconSize * Scale, ToolIconSize * Scale);
    pixmap.setDevicePixelRatio(Scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    found->second(painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace mainwin
