// The plot engine on real pictures: where the edges of the value range land, and a graph window with three
// spectra, peak marks, the cursor and both scales. Set KORVANE_SHOW_SECONDS to keep that window on screen
// for a look (for instance under Xvfb with QT_QPA_PLATFORM=xcb).
#include "DrawTestSupport.h"

#include "platform/ImageTarget.h"
#include "platform/PictureBox.h"
#include "store/DrawScale.h"
#include "store/DrawSpectMarks.h"
#include "store/DrawSpectOverlay.h"

#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace store;
using namespace drawtest;

namespace {

int CountOf(const QImage& image, platform::Rgb color, QRect area)
{
    const QRgb wanted = RgbOf(color);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += PixelAt(image, x, y) == wanted;
    return n;
}

TEST(PlotPicture, TheLastChannelAndTheZeroLevelAreOnThePicture)
{
    testing::NiceMock<FakeMainForm> form;
    testsupport::resetStore();
    platform::ImageTarget picture(QSize(201, 101));
    OpenGraphWin(0, picture, Black);
    SetChSpan(0, 100);
    SetYRange(0, 0, 1000);
    std::vector<int32_t> counts(100, 200); // clear of the bottom row
    counts[99] = 1000; // the last channel at the top edge
    counts[98] = 500;
    SetGrpData(0, 0, counts, 100, Green);
    ClearAreaCsr(0);
    DrawCsr(0, 0, -2); // no cursor: only the graph and the level line
    RedrawWin(0);
    const QImage& image = picture.image();
    // The segment from channel 98 to 99 ends in the last column at the top row.
    EXPECT_EQ(PixelAt(image, 200, 0), RgbOf(Green));
    // The level line at Y = 0 lies on the bottom row (yellow over black in exclusive-or).
    EXPECT_GT(CountOf(image, Yellow, QRect(0, 100, 201, 1)), 150);
    EXPECT_EQ(CountOf(image, Yellow, QRect(0, 0, 201, 100)), 0);
    UnbindWindows();
}

// Three overlapping spectra with a falling background and a few peaks each.
std::vector<int32_t> Spectrum(int graph)
{
    std::vector<int32_t> counts(4096);
    for (int ch = 0; ch < 4096; ++ch) {
        double c = 1500 * std::exp(-ch / 1200.0) + 150 + 80 * graph;
        for (int peak = 1; peak <= 5; ++peak) {
            const double centre = 600.0 * peak + 60 * graph;
            c += 6000.0 / (peak + graph) * std::exp(-std::pow((ch - centre) / (9.0 + peak), 2));
        }
        counts[ch] = static_cast<int32_t>(c);
    }
    return counts;
}

TEST(PlotDemoWindow, ThreeSpectraWithPeakMarksCursorAndScales)
{
    testing::NiceMock<FakeMainForm> form;
    testsupport::resetStore();
    InitYScaleTbl();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Korvane plot engine"));
    auto* layout = new QVBoxLayout(&window);
    auto* row = new QHBoxLayout;
    auto* yScale = new platform::PictureBox(&window);
    auto* graph = new platform::PictureBox(&window);
    auto* xScale = new platform::PictureBox(&window);
    yScale->setFixedSize(60, 420);
    graph->setFixedSize(900, 420);
    xScale->setFixedSize(900 + 60 + layout->spacing(), 28);
    row->addWidget(yScale);
    row->addWidget(graph);
    layout->addLayout(row);
    layout->addWidget(xScale);
    window.show();

    const platform::Rgb colors[] = {Green, Orange, rgb(80, 160, 255)};
    OpenGraphWin(0, graph->target(), Black);
    SetChSpan(0, 4096);
    SetYRange(0, 0, 8000);
    for (int16_t g = 0; g < 3; ++g)
        SetGrpData(0, g, Spectrum(g), 4096, colors[g]);
    for (int16_t ch : {600, 1200, 1800, 2400, 3000})
        InsertPkMark(0, ch);
    DrawCsr(0, 0, 1260);
    DrawAreaCsr(0, 0, 0, 1100);
    DrawAreaCsr(0, 0, 1, 1400);
    RedrawWin(0);
    yScale->target().setBackColor(rgb(220, 220, 220));
    DrawYScaleB(yScale->target(), 8000);
    xScale->target().setBackColor(rgb(220, 220, 220));
    int16_t unit = 0;
    DrawXScaleTicks(xScale->target(), 0, unit, 4, 4096, 0);

    const QImage& image = graph->image();
    const QRect all(0, 0, image.width(), image.height());
    for (platform::Rgb c : colors)
        EXPECT_GT(CountOf(image, c, all), 300);
    // Peak marks hang from the top edge, one thirtieth of the height long.
    const int markX = static_cast<int>(std::lround(600.0 / 4095 * 899));
    EXPECT_EQ(PixelAt(image, markX, 2), RgbOf(Yellow));
    EXPECT_NE(PixelAt(image, markX, 30), RgbOf(Yellow));
    EXPECT_EQ(XGridCount, 4);

    if (const int seconds = qEnvironmentVariableIntValue("KORVANE_SHOW_SECONDS"); seconds > 0) {
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    UnbindWindows();
}

} // namespace
