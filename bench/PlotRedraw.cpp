// A full redraw of a graph window holding 10 graphs of 8192 channels onto an offscreen picture of
// 1200 x 600 pixels, in line style and in dot style, beside the bare QPainter call that draws the same
// points onto the same image (drawPolyline of the steps' least and greatest counts, drawPoints of the dots).
#include "platform/ImageTarget.h"
#include "store/DrawSpect.h"
#include "store/MainForm.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

constexpr int Graphs = 10;
constexpr int Channels = 8192;
constexpr int32_t FullScale = 20000;
const QSize PictureSize(1200, 600);

// The main window as far as a redraw asks it: dots every channel, one pixel per printed dot.
class BenchMainForm : public store::MainForm {
public:
    int16_t DotStep() override { return 1; }
    int16_t PrnDrawWidth() override { return 1; }
    int16_t PreViewPb() override { return 0; }

    int16_t GetGrpNo() override { return 0; }
    int16_t GetRealWinNo() override { return 0; }
    void ChangeActiveWin(int16_t) override {}
    void Change_cboGrphSel(int16_t, int16_t) override {}
    void Add_cboGraphSel() override {}
    void ChgValue_chkGrp(int16_t, int16_t, int16_t) override {}
    void InitChkGrp() override {}
    void ShowAllChkGrp() override {}
    void SetWinBackColor(int16_t, int32_t) override {}
    void SetCsrDispFormat(int16_t) override {}
    int16_t GraphNo() override { return 0; }
    int16_t InsertGraph() override { return -1; }
    void SetGraph(int16_t, int16_t, int16_t, const std::string&) override {}
    void DeleteGraph(int16_t) override {}
    int16_t ClearGrp(int16_t) override { return 0; }
    int16_t ClearAllGrp() override { return 0; }
    int16_t GetGraphDataNo(int16_t) override { return 0; }
    void FileLoad() override {}
    int16_t ReadGraph(int16_t, int16_t, const std::string&) override { return 0; }
    std::string LastDrive() const override { return {}; }
    std::string LastFolder() const override { return {}; }
    std::vector<std::string> LoadFileName() const override { return {}; }
    void SetLoadFileName(const std::vector<std::string>&) override {}
    int16_t FileSave() override { return 0; }
    void ClearPicGraph(int16_t) override {}
    void tlbOperationInit() override {}
    void cmdWider_Click() override {}
    void cmdNarrower_Click() override {}
    void ScaleTaller() override {}
    void ScaleShorter() override {}
    void hsbWidthY_Change() override {}
    void itxtScaleY_KeyPress(int16_t&) override {}
    void inumScaleX_KeyPress(int16_t&) override {}
    void chkWinStyle_Click() override {}
    void ChgRoiColor() override {}
    void XScaleDraw() override {}
    void SetEGCParam(int16_t, const std::array<double, 3>&) override {}
    void CsrX_Change(int16_t) override {}
    int16_t GetRegions(int16_t&, int16_t&) override { return 0; }
    void SetValue_inumCursorCh(double) override {}
    double Value_inumCursorCh() override { return 0; }
    double CsrChannel() override { return -1; }
    void NaxAreaFitBackGroundDataSet(int16_t) override {}
    void FitPeak(int16_t) override {}
    void PeakSep(int16_t) override {}
    void Calib_FitDel() override {}
    void Calib_SmothBk() override {}
    void EneCalEnd() override {}
    void EnableMainTools(bool) override {}
    void PrintGraph(int16_t) override {}
    void ShowProperty() override {}
    void SetText_txt2Theta(int16_t, const std::string&) override {}
    void ExitProc() override {}
};

// A synthetic spectrum: a falling background with a few peaks, different for every graph.
std::vector<int32_t> Spectrum(int graph)
{
    std::vector<int32_t> counts(Channels);
    for (int ch = 0; ch < Channels; ++ch) {
        double c = 2000.0 * std::exp(-ch / 3000.0) + 300 + 100 * graph;
        for (int peak = 1; peak <= 6; ++peak) {
            const double centre = 1100.0 * peak + 37 * graph;
            c += 9000.0 / peak * std::exp(-std::pow((ch - centre) / 12.0, 2));
        }
        counts[ch] = static_cast<int32_t>(c);
    }
    return counts;
}

QColor GraphColor(int g) { return QColor(60 + 19 * g, 255 - 20 * g, 40 * g % 256); }

// Window 0 on a fresh picture with every graph shown, channels 0..8191, Y 0..FullScale.
struct PlotFixture {
    BenchMainForm form;
    platform::ImageTarget picture{PictureSize};
    std::vector<std::vector<int32_t>> spectra;

    explicit PlotFixture(int16_t style)
    {
        store::setMainForm(&form);
        store::OpenGraphWin(0, picture, platform::rgb(0, 0, 0));
        for (int g = 0; g < Graphs; ++g) {
            spectra.push_back(Spectrum(g));
            store::SetGrpData(0, static_cast<int16_t>(g), spectra.back(), Channels,
                              platform::fromQColor(GraphColor(g)));
        }
        store::SetYRange(0, 0, FullScale);
        store::SetChSpan(0, Channels);
        store::DrawWins[0].GrpDrawMode = style;
    }
    ~PlotFixture() { store::setMainForm(nullptr); }

    // The device point of channel ch of graph g as the engine maps it.
    QPoint Device(int g, int ch)
    {
        const double y = std::min<double>(spectra[g][ch], FullScale);
        const QPointF p = picture.toDevice(ch, y);
        return {static_cast<int>(std::floor(p.x() + 0.5)), static_cast<int>(std::floor(p.y() + 0.5))};
    }
};

// The engine's full redraw of window 0.
void Redraw(benchmark::State& state, int16_t style)
{
    PlotFixture fixture(style);
    for (auto _ : state) {
        store::RedrawWin(0);
        benchmark::DoNotOptimize(fixture.picture.image().constBits());
    }
}

// The bare painter call on the same image: every graph's device points of the channels that channels(g)
// gives, drawn by paint.
template <typename Channels, typename Paint>
void PaintBare(benchmark::State& state, int16_t style, Channels channels, Paint paint)
{
    PlotFixture fixture(style);
    std::vector<QPolygon> shapes(Graphs);
    for (int g = 0; g < Graphs; ++g)
        for (int ch : channels(fixture.spectra[g]))
            shapes[g] << fixture.Device(g, ch);
    QImage& image = const_cast<QImage&>(fixture.picture.image());
    for (auto _ : state) {
        QPainter p(&image);
        for (int g = 0; g < Graphs; ++g) {
            p.setPen(GraphColor(g));
            paint(p, shapes[g]);
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RedrawLines(benchmark::State& state) { Redraw(state, store::DrawLine); }

// The points of a polyline over 8192 channels: channel 0, then in each step of 16 channels from channel 1
// the channels of its least and its greatest count, in channel order.
std::vector<int> EnvelopeChannels(const std::vector<int32_t>& counts)
{
    std::vector<int> channels{0};
    for (int first = 1; first < Channels; first += 16) {
        const auto step = counts.begin() + first;
        const auto [low, high] = std::minmax_element(step, step + std::min(16, Channels - first));
        // minmax_element gives the last of equal greatest counts, the engine the first.
        const int a = static_cast<int>(low - counts.begin());
        const int b = static_cast<int>(std::find(step, high + 1, *high) - counts.begin());
        channels.push_back(std::min(a, b));
        if (a != b)
            channels.push_back(std::max(a, b));
    }
    return channels;
}

void BM_BarePolyline(benchmark::State& state)
{
    PaintBare(state, store::DrawLine, EnvelopeChannels,
              [](QPainter& p, const QPolygon& line) { p.drawPolyline(line); });
}

void BM_RedrawDots(benchmark::State& state) { Redraw(state, store::DrawDot); }

// Dots at channels 1..8191.
std::vector<int> DotChannels(const std::vector<int32_t>&)
{
    std::vector<int> channels(Channels - 1);
    std::iota(channels.begin(), channels.end(), 1);
    return channels;
}

void BM_BarePoints(benchmark::State& state)
{
    PaintBare(state, store::DrawDot, DotChannels, [](QPainter& p, const QPolygon& dots) { p.drawPoints(dots); });
}

BENCHMARK(BM_RedrawLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePolyline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawDots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePoints)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
