// Pixel tests of the image targets and checks of the coordinate system, text metrics and the recording
// target. Glyph shapes are never compared, only where ink lands.
#include "platform/ImageTarget.h"
#include "platform/PrinterTarget.h"
#include "platform/RecordingTarget.h"
#include "support/PdfPrintFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

constexpr Rgb Black = rgb(0, 0, 0);
constexpr Rgb White = rgb(255, 255, 255);
constexpr Rgb Red = rgb(255, 0, 0);
constexpr Rgb Yellow = rgb(255, 255, 0);

QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Pixels that differ from the back colour, and their bounding box.
struct Ink {
    int count = 0;
    QRect bounds;
};

Ink inkOf(const QImage& image, QRgb background)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixel(image, x, y) != (background & 0xFFFFFF)) {
                ++ink.count;
                ink.bounds |= QRect(x, y, 1, 1);
            }
    return ink;
}

// A plot-like picture: channels 0..8191 across, 0..1000 upward, a few graphs and bars in copy mode.
void drawBackdrop(DrawTarget& t)
{
    t.setBackColor(rgb(0, 0, 64));
    t.cls();
    t.scale(0, 1000, 8191, 0);
    for (int ch = 0; ch < 8191; ch += 97)
        t.line(ch, (ch * 37) % 1000, ch + 97, ((ch + 97) * 37) % 1000, rgb(ch % 256, 200, 100));
    t.fillBox(1000, 0, 1500, 400, rgb(10, 120, 30));
    t.box(3000, 100, 5000, 900, rgb(200, 0, 200));
}

TEST(DrawTargetXor, OverlayDrawnTwiceRestoresEveryPixel)
{
    ImageTarget t(QSize(300, 200));
    drawBackdrop(t);
    const QImage before = t.image().copy();

    auto overlay = [&] {
        t.setDrawMode(DrawMode::Xor);
        for (int16_t width : {1, 2, 3}) {
            t.setDrawWidth(width);
            t.line(2000 + width * 500, 0, 2000 + width * 500, 1000, White);  // cursor lines
            t.line(0, 300.5 * width, 8191, 300.5 * width, Yellow);           // level line
            t.line(100, -50, 7000, 1200, Red);                              // leaves through two edges
        }
        t.setDrawWidth(3);
        t.line(6000, 500, 6000 + 81.91, 500, Red); // range-marker flag
        t.pset(4000, 500, White);
        t.box(500, 200, 900, 800, Yellow);
        t.fillBox(7000, 100, 7400, 300, White);
        t.setDrawWidth(1);
        t.setDrawStyle(DrawStyle::Dot);
        t.line(0, 700, 8191, 700, White);
        t.setDrawStyle(DrawStyle::Solid);
        t.setCurrentX(4200);
        t.setCurrentY(950);
        t.print(QStringLiteral("Xor テキスト"));
        t.setDrawMode(DrawMode::Copy);
    };

    overlay();
    const QImage once = t.image().copy();
    EXPECT_NE(once, before);
    overlay();
    EXPECT_EQ(t.image(), before);
}

TEST(DrawTargetXor, OnAColourTheLineShowsTheExclusiveOr)
{
    ImageTarget t(QSize(50, 50), TargetKind::Picture, DefaultUnits::Pixels);
    t.setBackColor(rgb(0x12, 0x34, 0x56));
    t.setDrawMode(DrawMode::Xor);
    t.line(10, 0, 10, 49, rgb(0xFF, 0x0F, 0x00));
    EXPECT_EQ(pixel(t.image(), 10, 20), qRgb(0x12 ^ 0xFF, 0x34 ^ 0x0F, 0x56) & 0xFFFFFF);
    EXPECT_EQ(t.drawMode(), DrawMode::Xor);
}

// A line covers both its end pixels whichever way it runs, in copy and in exclusive-or mode: a cursor line
// drawn upward reaches the top and bottom rows.
TEST(DrawTargetPixels, LinesCoverBothEndsInEveryDirection)
{
    struct Case {
        QPoint from, to;
        int pixels;
    };
    const Case cases[] = {
        {{10, 0}, {10, 29}, 30}, {{10, 29}, {10, 0}, 30}, {{0, 12}, {39, 12}, 40},
        {{39, 12}, {0, 12}, 40}, {{0, 0}, {29, 29}, 30},  {{29, 29}, {0, 0}, 30},
        {{29, 0}, {0, 29}, 30},
    };
    ImageTarget t(QSize(40, 30), TargetKind::Picture, DefaultUnits::Pixels);
    for (const DrawMode mode : {DrawMode::Copy, DrawMode::Xor}) {
        for (const Case& c : cases) {
            t.setDrawMode(DrawMode::Copy);
            t.cls();
            t.setDrawMode(mode);
            t.line(c.from.x(), c.from.y(), c.to.x(), c.to.y(), Red);
            const Ink ink = inkOf(t.image(), qRgb(255, 255, 255));
            const auto where = ::testing::Message() << static_cast<int>(mode) << ": (" << c.from.x() << ","
                                                    << c.from.y() << ") to (" << c.to.x() << "," << c.to.y() << ")";
            const QRect ends(QPoint(std::min(c.from.x(), c.to.x()), std::min(c.from.y(), c.to.y())),
                             QPoint(std::max(c.from.x(), c.to.x()), std::max(c.from.y(), c.to.y())));
            EXPECT_EQ(ink.bounds, ends) << where;
            EXPECT_EQ(ink.count, c.pixels) << where;
        }
    }
    // The plot's cursor: full scale at the top, drawn from the bottom up.
    t.setDrawMode(DrawMode::Copy);
    t.cls();
    t.scale(0, 1000, 8191, 0);
    t.setDrawMode(DrawMode::Xor);
    t.line(4000, 0, 4000, 1000, Red);
    const QRect cursor = inkOf(t.image(), qRgb(255, 255, 255)).bounds;
    EXPECT_EQ(cursor.top(), 0);
    EXPECT_EQ(cursor.bottom(), 29);
}

TEST(DrawTargetPixels, EdgeValuesOfAPlotLandOnVisiblePixels)
{
    ImageTarget t(QSize(300, 200));
    t.cls();
    t.scale(0, 1000, 8191, 0); // XStart, YMax at the top-left; XEnd, YMin at the bottom-right
    t.line(8191, 0, 8191, 1000, Red);
    t.line(0, 0, 8191, 0, Yellow);
    t.line(0, 1000, 8191, 1000, Red);
    const QImage& image = t.image();
    EXPECT_EQ(pixel(image, 299, 100), qRgb(255, 0, 0) & 0xFFFFFF);   // last channel, right edge
    EXPECT_EQ(pixel(image, 150, 199), qRgb(255, 255, 0) & 0xFFFFFF); // Y = 0, bottom edge
    EXPECT_EQ(pixel(image, 150, 0), qRgb(255, 0, 0) & 0xFFFFFF);     // YMax, top edge
}

TEST(DrawTargetPixels, DottedLineLeavesGapsWhereSolidLineHasNone)
{
    ImageTarget t(QSize(200, 20), TargetKind::Picture, DefaultUnits::Pixels);
    t.cls();
    t.setDrawStyle(DrawStyle::Dot);
    t.line(0, 5, 199, 5, Black);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(0, 15, 199, 15, Black);
    const QImage& image = t.image();
    int dotted = 0, solid = 0, runs = 0;
    for (int x = 0; x < 200; ++x) {
        const bool on = pixel(image, x, 5) == 0;
        dotted += on;
        runs += on && (x == 0 || pixel(image, x - 1, 5) != 0);
        solid += pixel(image, x, 15) == 0;
    }
    EXPECT_EQ(solid, 200);
    EXPECT_GE(dotted, 80);
    EXPECT_LE(dotted, 120);
    EXPECT_GE(runs, 80); // dots, not dashes
    EXPECT_EQ(t.drawStyle(), DrawStyle::Solid);
}

TEST(DrawTargetPixels, PointIsASquareAsWideAsTheLineWidth)
{
    for (int16_t width : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(width);
        ImageTarget t(QSize(60, 60));
        t.cls();
        t.scale(0, 100, 100, 0);
        t.setDrawWidth(width);
        t.pset(50, 50, Red);
        const Ink ink = inkOf(t.image(), qRgb(255, 255, 255));
        EXPECT_EQ(ink.count, width * width);
        EXPECT_EQ(ink.bounds.size(), QSize(width, width));
        const QPoint centre = t.toDevice(50, 50).toPoint();
        EXPECT_TRUE(ink.bounds.contains(centre));
        EXPECT_EQ(t.drawWidth(), width);
    }
}

TEST(DrawTargetPixels, FilledBoxCoversBothCornersAndOutlineOnlyTheEdge)
{
    ImageTarget t(QSize(40, 40), TargetKind::Picture, DefaultUnits::Pixels);
    t.cls();
    t.fillBox(5, 5, 10, 8, Red);
    t.box(20, 20, 30, 30, Black);
    const QImage& image = t.image();
    EXPECT_EQ(inkOf(image.copy(0, 0, 15, 15), qRgb(255, 255, 255)).bounds, QRect(QPoint(5, 5), QPoint(10, 8)));
    EXPECT_EQ(pixel(image, 20, 25), 0u);
    EXPECT_EQ(pixel(image, 30, 25), 0u);
    EXPECT_EQ(pixel(image, 25, 25), qRgb(255, 255, 255) & 0xFFFFFF);
}

TEST(DrawTargetPixels, LineWidthIsInPixelsWhateverTheScale)
{
    ImageTarget t(QSize(100, 100));
    t.cls();
    t.scale(0, 0, 1, 1e6);
    t.setDrawWidth(3);
    t.line(0.5, 0, 0.5, 1e6, Black);
    int inked = 0;
    for (int x = 0; x < 100; ++x)
        inked += pixel(t.image(), x, 50) == 0;
    EXPECT_EQ(inked, 3);
}

TEST(DrawTargetText, UprightWhateverTheDirectionOfTheAxes)
{
    ImageTarget down(QSize(200, 100), TargetKind::Picture, DefaultUnits::Pixels);
    ImageTarget up(QSize(200, 100));
    up.scale(0, 10, 100, 0); // Y upward
    for (DrawTarget* t : {static_cast<DrawTarget*>(&down), static_cast<DrawTarget*>(&up)}) {
        t->cls();
        t->setFontSize(12);
    }
    down.setCurrentX(30);
    down.setCurrentY(40);
    down.print(QStringLiteral("Ag 計数"));
    const QPointF at = up.fromDevice(QPointF(30, 40));
    up.setCurrentX(at.x());
    up.setCurrentY(at.y());
    up.print(QStringLiteral("Ag 計数"));

    EXPECT_EQ(up.image(), down.image());
    const Ink ink = inkOf(down.image(), qRgb(255, 255, 255));
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.bounds.top(), 40);  // hangs below its upper-left corner
    EXPECT_GE(ink.bounds.left(), 29); // and starts at it
    EXPECT_LT(ink.bounds.bottom(), 40 + down.textHeight(QStringLiteral("A")) + 1);
}

TEST(DrawTargetText, SizesAreInUserUnitsAndSignedLikeTheScale)
{
    ImageTarget t(QSize(401, 201), TargetKind::Picture, DefaultUnits::Pixels);
    t.setFontSize(10);
    const double w = t.textWidth(QStringLiteral("Counts")), h = t.textHeight(QStringLiteral("A"));
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    t.scale(0, 100, 800, 0); // two units to a pixel across, half a unit down
    EXPECT_DOUBLE_EQ(t.textWidth(QStringLiteral("Counts")), 2 * w);
    EXPECT_DOUBLE_EQ(t.textHeight(QStringLiteral("A")), -h / 2);
    t.setFontSize(20);
    EXPECT_GT(t.textWidth(QStringLiteral("Counts")), 3 * w);
}

TEST(DrawTargetText, PrintKeepsTheLineOpenOrBreaksIt)
{
    RecordingTarget t(QSize(1000, 1000), TargetKind::Printer, DefaultUnits::Twips);
    t.setFontSize(10.5);
    t.setCurrentX(500);
    t.setCurrentY(1000);
    t.print(QStringLiteral("Title"), PrintEnd::SameLine);
    EXPECT_DOUBLE_EQ(t.currentX(), 500 + t.textWidth(QStringLiteral("Title")));
    EXPECT_DOUBLE_EQ(t.currentY(), 1000);
    t.print(QStringLiteral(": value"));
    EXPECT_DOUBLE_EQ(t.currentX(), 0);
    EXPECT_DOUBLE_EQ(t.currentY(), 1000 + t.textHeight(QStringLiteral("A")));
    t.print(QString()); // an empty line
    EXPECT_DOUBLE_EQ(t.currentY(), 1000 + 2 * t.textHeight(QStringLiteral("A")));
    ASSERT_EQ(t.records().size(), 2u);
    EXPECT_EQ(t.records()[1].x1, 500 + t.textWidth(QStringLiteral("Title")));
}

TEST(DrawTargetClip, HugeCoordinatesAreClippedBeforeThePainter)
{
    ImageTarget t(QSize(300, 200));
    t.cls();
    t.scale(0, 10, 8191, 0); // a full scale of 10 against counts of 2^31
    const double huge = 2147483647.0;
    t.setDrawWidth(2);
    t.line(100, 0, 200, huge, Red);        // leaves through the top
    t.line(300, huge, 400, -huge, Red);    // crosses the whole picture
    t.line(-huge, huge, huge, huge, Red);  // far above: nothing
    t.box(-huge, -huge, huge, huge, Red);  // edges far outside: nothing visible
    t.fillBox(5000, 0, 5100, huge, Red);  // a bar through the top
    t.pset(6000, huge, Red);
    t.setCurrentX(7000);
    t.setCurrentY(huge * 1e6);
    t.print(QStringLiteral("far"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    t.line(nan, 0, 100, 5, Red);
    t.pset(std::numeric_limits<double>::infinity(), 1, Red);
    t.fillBox(nan, 0, 10, 10, Red);
    t.box(0, 0, 10, -std::numeric_limits<double>::infinity(), Red);

    const QImage& image = t.image();
    const QPoint bottom = t.toDevice(100, 0).toPoint();
    EXPECT_EQ(pixel(image, bottom.x(), 199), qRgb(255, 0, 0) & 0xFFFFFF);
    const int barX = t.toDevice(5050, 0).toPoint().x();
    EXPECT_EQ(pixel(image, barX, 0), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(image, barX, 199), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(image, 1, 1), qRgb(255, 255, 255) & 0xFFFFFF); // the far box left no edge in view
}

TEST(DrawTargetClip, SegmentClippingKeepsInsideEndsExactly)
{
    const QRectF r(0, 0, 100, 50);
    auto inside = clipSegment(QPointF(10, 10), QPointF(20.25, 30.5), r);
    ASSERT_TRUE(inside);
    EXPECT_EQ(*inside, QLineF(10, 10, 20.25, 30.5));
    auto cut = clipSegment(QPointF(50, 25), QPointF(50, 1e300), r);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->p2(), QPointF(50, 50));
    EXPECT_FALSE(clipSegment(QPointF(-10, -10), QPointF(-5, 100), r));
    EXPECT_FALSE(clipSegment(QPointF(0, std::nan("")), QPointF(5, 5), r));
}

TEST(DrawTargetScale, CornersReadBackAndDegenerateRangesAreRefused)
{
    ImageTarget t(QSize(301, 201)); // twips: 300 x 200 pixels of 15 twips
    EXPECT_DOUBLE_EQ(t.width(), 4500);
    EXPECT_DOUBLE_EQ(t.height(), 3000);
    EXPECT_FALSE(t.hasUserScale());
    EXPECT_DOUBLE_EQ(t.scaleTop(), 0);
    EXPECT_DOUBLE_EQ(t.scaleWidth(), 4500);

    ASSERT_TRUE(t.scale(100, 1000000, 8191, 0));
    EXPECT_DOUBLE_EQ(t.scaleLeft(), 100);
    EXPECT_DOUBLE_EQ(t.scaleTop(), 1000000);
    EXPECT_DOUBLE_EQ(t.scaleWidth(), 8091);
    EXPECT_DOUBLE_EQ(t.scaleHeight(), -1000000);

    EXPECT_FALSE(t.scale(50, 10, 50, 0)); // XEnd = XStart
    EXPECT_FALSE(t.scale(0, 5, 10, 5));
    EXPECT_FALSE(t.scale(0, std::nan(""), 10, 0));
    EXPECT_DOUBLE_EQ(t.scaleLeft(), 100);
    EXPECT_DOUBLE_EQ(t.scaleWidth(), 8091);

    const QPointF corner = t.toDevice(8191, 0);
    EXPECT_DOUBLE_EQ(corner.x(), 300);
    EXPECT_DOUBLE_EQ(corner.y(), 200);
    EXPECT_DOUBLE_EQ(t.fromDevice(corner).x(), 8191);

    t.resetScale();
    EXPECT_FALSE(t.hasUserScale());
    EXPECT_DOUBLE_EQ(t.scaleLeft(), 0);
    EXPECT_DOUBLE_EQ(t.scaleHeight(), 3000);
}

TEST(DrawTargetScale, BackColourErasesAPictureAndClsResetsThePosition)
{
    ImageTarget t(QSize(20, 20), TargetKind::Picture, DefaultUnits::Pixels);
    t.line(0, 0, 19, 19, Red);
    t.setBackColor(rgb(200, 200, 200));
    EXPECT_EQ(inkOf(t.image(), qRgb(200, 200, 200)).count, 0);
    EXPECT_EQ(t.backColor(), rgb(200, 200, 200));
    t.setCurrentX(7);
    t.cls();
    EXPECT_DOUBLE_EQ(t.currentX(), 0);
    EXPECT_EQ(toQColor(rgb(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(fromQColor(QColor(255, 128, 0)), 0x0080FF);
}

TEST(DrawTargetScale, ResizedImageKeepsItsDrawingUnscaledAndItsUserScale)
{
    ImageTarget t(QSize(20, 20), TargetKind::Picture, DefaultUnits::Pixels);
    t.scale(0, 10, 10, 0);
    t.pset(0, 10, Red); // top-left pixel
    t.resize(QSize(40, 30));
    EXPECT_EQ(t.image().size(), QSize(40, 30));
    EXPECT_EQ(pixel(t.image(), 0, 0), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(inkOf(t.image(), qRgb(255, 255, 255)).count, 1);
    EXPECT_DOUBLE_EQ(t.scaleTop(), 10);
    EXPECT_DOUBLE_EQ(t.toDevice(10, 0).x(), 39);
}

TEST(DrawTargetPreview, PageInTwipsAtFifteenToAPixel)
{
    auto preview = ImageTarget::preview(8010, 4815);
    EXPECT_EQ(preview->kind(), TargetKind::Preview);
    EXPECT_EQ(preview->image().size(), QSize(534, 321));
    EXPECT_DOUBLE_EQ(preview->width(), 533 * 15);
    EXPECT_EQ(pixel(preview->image(), 10, 10), qRgb(255, 255, 255) & 0xFFFFFF);
}

TEST(DrawTargetRecording, LogsEachOperationWithTheStateItWasDrawnIn)
{
    RecordingTarget t;
    t.scale(0, 1000000, 8191, 0);
    t.setDrawMode(DrawMode::Xor);
    t.setDrawWidth(3);
    t.line(10, 0, 10, 1000000, White);
    t.setDrawMode(DrawMode::Copy);
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Dot);
    t.box(0, 1000000, 8191, 0, Black);
    t.setDrawStyle(DrawStyle::Solid);
    t.fillBox(99.5, 0, 100.5, 250, Red);
    t.setDrawWidth(2);
    t.pset(7, 8, Yellow);
    t.setFontName(QStringLiteral("ＭＳ ゴシック"));
    t.setFontSize(10);
    t.setForeColor(Red);
    t.setCurrentX(5);
    t.setCurrentY(6);
    t.print(QStringLiteral("1K"));
    t.resetScale();
    t.setBackColor(rgb(0, 0, 128));
    t.cls();
    t.setOrientation(2);
    t.endDoc();

    EXPECT_EQ(t.log(), QStringList({
                           "Scale (0,1000000)-(8191,0)",
                           "Line (10,0)-(10,1000000) color=FFFFFF width=3 solid xor",
                           "Box (0,1000000)-(8191,0) color=000000 width=1 dot copy",
                           "FillBox (99.5,0)-(100.5,250) color=FF0000 width=1 solid copy",
                           "Point (7,8) color=FFFF00 width=2 solid copy",
                           "Text \"1K\" at (5,6) font=\"ＭＳ ゴシック\" 10 color=FF0000 copy",
                           "ResetScale",
                           "BackColor 000080",
                           "Cls",
                           "Orientation 2",
                           "EndDoc",
                       }));
    EXPECT_EQ(t.orientation(), 2);
    t.clearRecords();
    EXPECT_FALSE(t.scale(1, 1, 1, 1));
    EXPECT_TRUE(t.records().empty()); // a refused scale is no operation
}

TEST(DrawTargetPrinter, PrintsIntoAPdfInTwips)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    PrinterTarget printer(file);
    EXPECT_EQ(printer.kind(), TargetKind::Printer);
    EXPECT_EQ(printer.outputFile(), file);
    printer.setOrientation(1);
    const double portraitWidth = printer.width(), portraitHeight = printer.height();
    EXPECT_GT(portraitWidth, 10000); // an A4 or Letter page is some 11000 twips wide
    EXPECT_LT(portraitWidth, portraitHeight);
    printer.setOrientation(2);
    EXPECT_EQ(printer.orientation(), 2);
    EXPECT_GT(printer.width(), printer.height());

    printer.setFontSize(20);
    printer.setCurrentX(500);
    printer.setCurrentY(1000);
    printer.print(QStringLiteral("Energy Calibration Curve"));
    printer.scale(0, 0, 8191, 1000000); // downward, as the printer path maps it
    printer.setDrawMode(DrawMode::Xor); // no exclusive-or on paper: drawn as copy
    printer.line(0, 2147483647.0, 8191, 0, Black);
    printer.setDrawStyle(DrawStyle::Dot);
    printer.box(0, 0, 8191, 1000000, Black);
    EXPECT_TRUE(printer.ready());
    EXPECT_TRUE(printer.endDoc());

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(testsupport::pdfPageCount(pdf.readAll()), 1);
}

// A document that is never ended (its drawing stopped by an error) does not take the file's name: an older
// file stays as it was and nothing is left beside it.
TEST(DrawTargetPrinter, APdfDocumentLeftUnendedKeepsTheOlderFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    {
        PrinterTarget printer(file);
        printer.print(QStringLiteral("Peak Report"));
        EXPECT_TRUE(printer.ready());
    }
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.pdf")});
}

} // namespace
