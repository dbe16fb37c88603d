// The plot engine hands its plots to the target in batches; on a real picture they must give the pixels of
// the single lines and dots the batches stand for, in every style, scale and printing path: dots exactly,
// lines up to the pixels next to a joint, where the picture joins the segments of a polyline its own way.
#include "DrawTestSupport.h"

#include "platform/ImageTarget.h"
#include "store/DrawSpectOverlay.h"

#include <cmath>

using namespace store;
using namespace drawtest;

namespace {

// A picture that draws every batch one operation at a time.
class OneByOneTarget : public platform::ImageTarget {
public:
    using ImageTarget::ImageTarget;

protected:
    void doPolyline(std::span<const QPointF> points, platform::Rgb color) override
    {
        DrawTarget::doPolyline(points, color);
    }
    void doPoints(std::span<const QPointF> points, platform::Rgb color) override
    {
        DrawTarget::doPoints(points, color);
    }
};

// Peaks through the top of a 0..5000 range, negative counts, zeros, and channel colours in runs and alone.
void StoreSpectra()
{
    for (int16_t g = 0; g < 3; ++g) {
        std::vector<int32_t> counts(8192);
        for (int ch = 0; ch < 8192; ++ch) {
            double c = 1200 * std::exp(-ch / 2500.0) + 100 * g;
            for (int peak = 1; peak <= 7; ++peak)
                c += 9000.0 / peak * std::exp(-std::pow((ch - 1000.0 * peak - 40 * g) / (4.0 + peak), 2));
            counts[ch] = static_cast<int32_t>(c);
        }
        for (int ch = 3000; ch < 3040; ++ch)
            counts[ch] = ch % 3 == 0 ? -20 : 0;
        SetGrpData(0, g, counts, 8192, g == 0 ? Green : g == 1 ? Orange : Magenta);
    }
    DrawSlotRec& slot = DrawWins[0].Slot[1];
    std::fill(slot.ChColor.begin() + 2000, slot.ChColor.begin() + 2600, Red);
    slot.ChColor[4001] = Yellow;
    slot.ChColor[4002] = Yellow;
    slot.ChColor[4017] = White;
}

// Every pixel where the pictures differ shows a colour that the other picture has within one pixel of it.
int PixelsWithoutAMatchNearby(const QImage& a, const QImage& b)
{
    auto nearby = [](const QImage& image, int x, int y, QRgb color) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == color)
                    return true;
        return false;
    };
    int unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                unmatched += !nearby(b, x, y, a.pixel(x, y)) + !nearby(a, x, y, b.pixel(x, y));
    return unmatched;
}

struct View {
    int16_t style, logMode, start, span;
};

// Window 0 on target with the spectra and the view, redrawn; or printed onto it.
void Plot(platform::DrawTarget& target, const View& v, bool print)
{
    OpenGraphWin(0, target, Navy);
    StoreSpectra();
    SetYRange(0, v.logMode, v.logMode ? 100000 : 5000);
    DrawWins[0].XStart = v.start;
    SetChSpan(0, v.span);
    DrawWins[0].GrpDrawMode = v.style;
    DrawCsr(0, 0, v.start + v.span / 3);
    if (print)
        DrawWinOnDevice(0, target, 300, 300, 9000, 6000, v.start, v.start + v.span - 1);
    else
        RedrawWin(0);
}

TEST(PlotBatchPicture, BatchesGiveThePixelsOfTheirSingleOperations)
{
    testing::NiceMock<FakeMainForm> form;
    ON_CALL(form, DotStep()).WillByDefault(testing::Return(1));
    ON_CALL(form, PrnDrawWidth()).WillByDefault(testing::Return(2));
    const View views[] = {
        {DrawLine, 0, 0, 8192}, {DrawLine, 1, 0, 8192}, {DrawLine, 0, 1950, 700}, {DrawLine, 0, 3990, 40},
        {DrawDot, 0, 0, 8192},  {DrawDot, 1, 0, 8192},  {DrawDot, 0, 1950, 700},  {DrawDot, 0, 3990, 40},
    };
    for (const View& v : views) {
        for (bool print : {false, true}) {
            SCOPED_TRACE(testing::Message() << "style " << v.style << " log " << v.logMode << " from " << v.start
                                            << " span " << v.span << (print ? " printed" : ""));
            testsupport::resetStore();
            const auto kind = print ? platform::TargetKind::Printer : platform::TargetKind::Picture;
            platform::ImageTarget batched(QSize(700, 450), kind);
            OneByOneTarget single(QSize(700, 450), kind);
            Plot(batched, v, print);
            Plot(single, v, print);
            if (v.style == DrawDot)
                EXPECT_EQ(batched.image(), single.image());
            else
                EXPECT_EQ(PixelsWithoutAMatchNearby(batched.image(), single.image()), 0);
            UnbindWindows();
        }
    }
}

} // namespace
