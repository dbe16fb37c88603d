// The automatic fit of both engines and the manual fit on the synthetic spectrum of 10, 40 and 80 peaks, three
// ways in one run: "NoQt", before any QApplication exists, the numeric work of each command called directly;
// "QtWindow", the same work started as the commands start it, after a QApplication was made and a window
// painted before each iteration (not timed); "MainWindow", the main window's own commands (the automatic-fit
// button with either engine, the manual-fit window's Execute) with the event pump running. The manual fit
// fits each generated peak below the markers' limit alone over 61 channels. A table at the end gives each
// way's CPU time (the median when repeated) over the plain one.
// The plain run is the numeric work only: smoothing, background and fit. The button does more, and its time
// holds it: storing each peak (its record, area and curve), building the "Fit" graph, inserting the
// smoothed, background and fitted graphs, ticking the graph boxes, redrawing the graph windows and painting
// in the event pump, and the log window. So the MainWindow column is not the fit's own slow-down.
#include "MainWindowBench.h"

#include "peaks/BackGraund.h"
#include "peaks/CalWaveSprit.h"
#include "peaks/NaxFitManual.h"
#include "peaks/PeakOpe.h"
#include "peaks/frmManualFit.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/VectorState.h"
#include "store/PeakShape.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Channels = bench::SyntheticChannels;
constexpr int ManualHalfRegion = 30; // channels each side of a manually fitted peak
const std::vector<int> PeakCounts{10, 40, 80};

const bench::SyntheticSpectrum& Spectrum(int peaks)
{
    static std::map<int, bench::SyntheticSpectrum> made;
    auto it = made.find(peaks);
    if (it == made.end())
        it = made.emplace(peaks, bench::MakeSyntheticSpectrum(peaks, bench::MainWindowSeed)).first;
    return it->second;
}

// --- The commands' numeric work ---------------------------------------------------------------------------

// Smoothing, then the background and the smoothed counts less it, as the automatic-fit button makes them.
std::vector<int32_t> BackgroundRemoved(const std::vector<int32_t>& counts)
{
    const files::FitSettingRec& fit = files::SysPara.FitSetting;
    std::vector<int32_t> smooth = counts;
    store::SmoothSpec(fit.SmoothPoints, smooth, Channels);
    std::vector<int32_t> back = smooth;
    peaks::CalBackGraund(fit.BackInterval, fit.BackTimes, back, Channels, {});
    for (size_t ch = 0; ch < smooth.size(); ++ch)
        smooth[ch] = std::max(smooth[ch] - back[ch], 0);
    return smooth;
}

int MultiPeakAutoFit(const std::vector<int32_t>& counts)
{
    static const auto work = std::make_unique<peaks::NaxWorkRec>();
    peaks::NaxAutoFitCounts(*work, BackgroundRemoved(counts), peaks::NaxHooks{});
    return work->NaxResultCount;
}

// The search over the whole spectrum, then each found peak fitted alone in data slot 0.
int ExpressAutoFit(const std::vector<int32_t>& counts)
{
    const files::FitSettingRec& fit = files::SysPara.FitSetting;
    const std::vector<int32_t> remv = BackgroundRemoved(counts);
    std::vector<store::PkRec> found(store::MaxPeaks);
    const int n = peaks::SearchPeaks(remv, 0, Channels, fit.PeakThreshold, fit.FitFuncType, found, {});
    store::GrpSpect[0].ChCount = Channels;
    std::copy(remv.begin(), remv.end(), store::GrpSpect[0].Count.begin());
    store::PkBlock& table = store::PkTable[0];
    table.PkCount = static_cast<int16_t>(n);
    std::copy(found.begin(), found.begin() + n, table.PkRec.begin());
    std::vector<int16_t> fitOk(static_cast<size_t>(n), 0);
    int accepted = 0;
    for (int16_t k = 0; k < n; ++k) {
        peaks::PkFitOne(0, k, fit.FitFuncType, 4, fitOk);
        accepted += fitOk[static_cast<size_t>(k)] == store::BoolTrue ? 1 : 0;
    }
    return accepted;
}

// One peak of the manual fit: the region around a generated centre, one peak started at it.
peaks::ManualFitRequest ManualRequest(const std::vector<int32_t>& counts, int centre)
{
    peaks::ManualFitRequest req;
    req.StartCh = static_cast<int16_t>(centre - ManualHalfRegion);
    req.EndCh = static_cast<int16_t>(centre + ManualHalfRegion);
    req.PeakNumText = "1";
    req.CenterCh[0] = static_cast<int16_t>(centre);
    req.MaxCount[0] = counts[static_cast<size_t>(centre)];
    return req;
}

// The centres (rounded) of the generated peaks whose region stays within the markers' limit.
std::vector<int> ManualCentres(const bench::SyntheticSpectrum& s)
{
    std::vector<int> centres;
    for (const bench::SyntheticPeak& p : s.peaks) {
        const int centre = static_cast<int>(std::lround(p.centre));
        if (centre + ManualHalfRegion < peaks::NaxMarkerLimit)
            centres.push_back(centre);
    }
    return centres;
}

int ManualFitEach(const std::vector<int32_t>& counts, const std::vector<int>& centres)
{
    static const auto work = std::make_unique<peaks::NaxWorkRec>();
    peaks::NaxWorkRec& w = *work;
    int fitted = 0;
    for (const int centre : centres) {
        peaks::NaxReDimWork(w);
        peaks::NaxReDimManual(w);
        int16_t chCount = 0;
        peaks::NaxSetCounts(w, counts, chCount);
        fitted += peaks::NaxFitRun(w, w.NaxResultCount, ManualRequest(counts, centre), peaks::NaxManualHooks{}) == 0;
    }
    return fitted;
}

enum class Command { MultiPeakAutoFit, ExpressAutoFit, ManualFit };

const std::vector<std::pair<Command, std::string>> Commands{
    {Command::MultiPeakAutoFit, "MultiPeakAutoFit"},
    {Command::ExpressAutoFit, "ExpressAutoFit"},
    {Command::ManualFit, "ManualFit"}};

// The command's numeric work once; the count of peaks it fitted.
int RunNumericWork(Command command, int peaks)
{
    const std::vector<int32_t>& counts = Spectrum(peaks).counts;
    switch (command) {
    case Command::MultiPeakAutoFit:
        return MultiPeakAutoFit(counts);
    case Command::ExpressAutoFit:
        return ExpressAutoFit(counts);
    case Command::ManualFit:
        return ManualFitEach(counts, ManualCentres(Spectrum(peaks)));
    }
    return 0;
}

// --- The three ways -----------------------------------------------------------------------------------------

void NoQt(benchmark::State& state, Command command)
{
    bench::UseFitSettings();
    int fitted = 0;
    for (auto _ : state)
        fitted = RunNumericWork(command, static_cast<int>(state.range(0)));
    state.counters["fitted"] = fitted;
}

// A window painted like a graph window before each iteration: its background and a polyline of the
// spectrum. (Qt's fill and line drawing leave the upper vector halves dirty; its text drawing does not.)
class PaintedWindow : public QWidget {
public:
    explicit PaintedWindow(const std::vector<int32_t>& counts) : counts_(counts)
    {
        resize(1200, 600);
        show();
    }
    void paintNow()
    {
        repaint();
        QCoreApplication::processEvents();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QPolygon line;
        const int32_t top = std::max(1, *std::max_element(counts_.begin(), counts_.end()));
        for (int x = 0; x < width(); ++x) {
            const size_t ch = static_cast<size_t>(x) * counts_.size() / static_cast<size_t>(width());
            line << QPoint(x, height() - static_cast<int>(int64_t{counts_[ch]} * height() / top));
        }
        painter.drawPolyline(line);
    }

private:
    const std::vector<int32_t>& counts_;
};

void QtWindow(benchmark::State& state, Command command)
{
    bench::UseFitSettings();
    PaintedWindow window(Spectrum(static_cast<int>(state.range(0))).counts);
    int fitted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.paintNow();
        state.ResumeTiming();
        platform::ClearUpperVectorState(); // as each fit command starts its numeric work
        fitted = RunNumericWork(command, static_cast<int>(state.range(0)));
    }
    state.counters["fitted"] = fitted;
}

int ListEntryOf(int16_t slot)
{
    for (int16_t g = 0; g < store::GrpCount; ++g)
        if (store::GrpList[g].DataNo == slot)
            return g;
    return -1;
}

// The manual-fit window's Execute for each peak of ManualCentres: the main window's range markers around it,
// one peak at its centre (not timed), then the click.
int TimeManualFitWindow(benchmark::State& state, mainwin::frmKorvane& window, const std::string& path,
                        const std::vector<int>& centres)
{
    peaks::frmManualFit& dialog = peaks::frmManualFit::Default();
    int fitted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::ReadAfresh(window, path);
        const int16_t slot = store::GrpList[0].DataNo;
        const std::vector<int32_t> counts(store::GrpSpect[slot].Count.begin(),
                                          store::GrpSpect[slot].Count.begin() + Channels);
        fitted = 0;
        for (const int centre : centres) {
            const peaks::ManualFitRequest req = ManualRequest(counts, centre);
            window.SetAreaCsr(0, slot, 0, req.StartCh);
            window.SetAreaCsr(0, slot, 1, req.EndCh);
            dialog.GrpNo(static_cast<int16_t>(ListEntryOf(slot)));
            dialog.txtPeakNum->setText(QString::fromStdString(req.PeakNumText));
            dialog.CenterCh(0, req.CenterCh[0]);
            dialog.MaxCount(0, req.MaxCount[0]);
            state.ResumeTiming();
            dialog.cmdExecute->click();
            state.PauseTiming();
            fitted += dialog.Work().NaxResultCount > 0 ? 1 : 0;
        }
        state.ResumeTiming();
    }
    return fitted;
}

void MainWindow(benchmark::State& state, Command command)
{
    const int peaks = static_cast<int>(state.range(0));
    bench::DefaultAnswers answers;
    platform::setDialogScript(&answers);
    mainwin::frmKorvane window;
    window.resize(1200, 800);
    window.show();
    bench::UseFitSettings();
    store::ExpressFitMode = command == Command::ExpressAutoFit ? 1 : 0;
    const std::string path = bench::WriteSpectrum(peaks, 4);
    state.counters["fitted"] = command == Command::ManualFit
                                   ? TimeManualFitWindow(state, window, path, ManualCentres(Spectrum(peaks)))
                                   : bench::TimeAutoFitButton(state, window, path);
    peaks::frmManualFit::Unload();
    store::ExpressFitMode = 0;
    platform::setDialogScript(nullptr);
}

using Way = void (*)(benchmark::State&, Command);

void RegisterWay(const std::string& way, Way run)
{
    for (const auto& [command, name] : Commands) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark((way + "/" + name).c_str(), run, command);
        for (const int peaks : PeakCounts)
            b->Arg(peaks);
        b->ArgName("peaks")->Unit(benchmark::kMillisecond);
    }
}

// The console report, and each run's CPU time kept for the table of ratios: the median of repetitions, or
// the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool kept = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1;
            if (kept && !run.error_occurred)
                cpu_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatios() const
    {
        std::printf("\nCPU time, ms (ratio to NoQt)\n%-18s %6s %10s %18s %18s\n", "command", "peaks", "NoQt",
                    "QtWindow", "MainWindow");
        for (const auto& [command, name] : Commands)
            for (const int peaks : PeakCounts)
                PrintRow(name, peaks);
        std::printf("MainWindow also stores the results, inserts the graphs, redraws and logs; NoQt does not.\n");
    }

private:
    double Cpu(const std::string& way, const std::string& name, int peaks) const
    {
        const auto it = cpu_.find(way + "/" + name + "/peaks:" + std::to_string(peaks));
        return it == cpu_.end() ? 0 : it->second;
    }

    void PrintRow(const std::string& name, int peaks) const
    {
        const double plain = Cpu("NoQt", name, peaks);
        if (plain <= 0)
            return;
        std::printf("%-18s %6d %10.3f", name.c_str(), peaks, plain);
        for (const char* way : {"QtWindow", "MainWindow"}) {
            const double t = Cpu(way, name, peaks);
            std::printf(" %10.3f (%4.2fx)", t, t / plain);
        }
        std::printf("\n");
    }

    std::map<std::string, double> cpu_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A heap top left where one fit trimmed it would cost the next its page faults, differently in each way.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    RatioReporter reporter;
    RegisterWay("NoQt", NoQt);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();

    QTemporaryDir home;
    bench::UseProgramEnvironment(home);
    QApplication app(argc, argv);
    platform::ensureProgramFolder();
    RegisterWay("QtWindow", QtWindow);
    RegisterWay("MainWindow", MainWindow);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
