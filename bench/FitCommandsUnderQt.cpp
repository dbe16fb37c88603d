// The automatic fit of both engines and the manual fit on the synthetic spectrum of 10, 40 and 80 peaks, three
// ways in one run: "NoQt", before any QApplication exists, the fit of each command called directly, again and
// again; "QtWindow", the same fits after a QApplication was made, a window painted before each (not timed);
// "MainWindow", clicks on the main window's own buttons (the automatic-fit button with either engine, the
// manual-fit window's Execute) with the event pump running. The automatic fits start from the smoothed counts
// less their background; the manual fit fits each generated peak below the markers' limit alone over 61
// channels, one Execute each.
// What is compared is the fit's own time: the stretches of numeric work the program marks (the multi-peak
// fit, the express search and fits, each manual fit), less the event pump and the log lines run inside them.
// The click does more (smoothing and background, storing each peak, building and inserting the graphs,
// redrawing and painting, logging); its whole CPU time is the benchmark's own and stands in the last column.
// A table at the end gives each way's fit time (the median when repeated) over the plain one.
#include "MainWindowBench.h"

#include "peaks/BackGraund.h"
#include "peaks/CalWaveSprit.h"
#include "peaks/NaxFitManual.h"
#include "peaks/PeakOpe.h"
#include "peaks/frmManualFit.h"
#include "platform/Buttons.h"
#include "platform/Busy.h"
#include <optional>
#include "platform/NumberBox.h"
#include "platform/NumericWork.h"
#include "store/PeakShape.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// What the automatic fits start from, made once for each spectrum.
const std::vector<int32_t>& BackgroundRemovedSpectrum(int peaks)
{
    static std::map<int, std::vector<int32_t>> made;
    auto it = made.find(peaks);
    if (it == made.end())
        it = made.emplace(peaks, BackgroundRemoved(Spectrum(peaks).counts)).first;
    return it->second;
}

int MultiPeakAutoFit(const std::vector<int32_t>& remv)
{
    static const auto work = std::make_unique<peaks::NaxWorkRec>();
    peaks::NaxAutoFitCounts(*work, remv, peaks::NaxHooks{});
    return work->NaxResultCount;
}

// The search over the whole spectrum, then the found peaks fitted in data slot 0 as the command fits them.
int ExpressAutoFit(const std::vector<int32_t>& remv)
{
    const files::FitSettingRec& fit = files::SysPara.FitSetting;
    std::vector<store::PkRec> found(store::MaxPeaks);
    const int n = peaks::SearchPeaks(remv, 0, Channels, fit.PeakThreshold, fit.FitFuncType, found, {});
    store::GrpSpect[0].ChCount = Channels;
    std::copy(remv.begin(), remv.end(), store::GrpSpect[0].Count.begin());
    store::PkBlock& table = store::PkTable[0];
    table.PkCount = static_cast<int16_t>(n);
    std::copy(found.begin(), found.begin() + n, table.PkRec.begin());
    const std::vector<int16_t> fitOk = peaks::PkFitRun(0, 0, 0, static_cast<int16_t>(n), fit.FitFuncType);
    return static_cast<int>(std::count(fitOk.begin(), fitOk.end(), store::BoolTrue));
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

// What a way runs before each fit, outside the fit's time.
using BeforeFit = std::function<void()>;

// Each peak a stretch of its own, as each Execute is.
int ManualFitEach(const std::vector<int32_t>& counts, const std::vector<int>& centres, const BeforeFit& before)
{
    static const auto work = std::make_unique<peaks::NaxWorkRec>();
    peaks::NaxWorkRec& w = *work;
    int fitted = 0;
    for (const int centre : centres) {
        const peaks::ManualFitRequest req = ManualRequest(counts, centre);
        before();
        fitted += platform::AsNumericWork([&] {
            peaks::NaxReDimWork(w);
            peaks::NaxReDimManual(w);
            int16_t chCount = 0;
            peaks::NaxSetCounts(w, counts, chCount);
            return peaks::NaxFitRun(w, w.NaxResultCount, req, peaks::NaxManualHooks{}) == 0;
        });
    }
    return fitted;
}

enum class Command { MultiPeakAutoFit, ExpressAutoFit, ManualFit };

const std::vector<std::pair<Command, std::string>> Commands{
    {Command::MultiPeakAutoFit, "MultiPeakAutoFit"},
    {Command::ExpressAutoFit, "ExpressAutoFit"},
    {Command::ManualFit, "ManualFit"}};

// The command's fits once, in stretches of numeric work as the program runs them; the count of peaks fitted.
int RunFit(Command command, int peaks, const BeforeFit& before)
{
    if (command == Command::ManualFit)
        return ManualFitEach(Spectrum(peaks).counts, ManualCentres(Spectrum(peaks)), before);
    before();
    return platform::AsNumericWork([command, peaks] {
        const std::vector<int32_t>& remv = BackgroundRemovedSpectrum(peaks);
        return command == Command::MultiPeakAutoFit ? MultiPeakAutoFit(remv) : ExpressAutoFit(remv);
    });
}

// --- The ways -----------------------------------------------------------------------------------------------

// The counter "fit_ms": the time of the numeric work run while it lives, per iteration.
class FitTime {
public:
    explicit FitTime(benchmark::State& state) : state_(state), start_(platform::NumericWork::Total()) {}
    ~FitTime()
    {
        const std::chrono::duration<double, std::milli> spent = platform::NumericWork::Total() - start_;
        state_.counters["fit_ms"] = benchmark::Counter(spent.count(), benchmark::Counter::kAvgIterations);
    }
    FitTime(const FitTime&) = delete;
    FitTime& operator=(const FitTime&) = delete;

private:
    benchmark::State& state_;
    std::chrono::nanoseconds start_;
};

// The default fit settings and the spectra made before the timing.
void PrepareFits(const benchmark::State& state)
{
    bench::UseFitSettings();
    BackgroundRemovedSpectrum(static_cast<int>(state.range(0)));
}

// Each iteration runs the command's fits, each after before().
void TimeFits(benchmark::State& state, Command command, const BeforeFit& before)
{
    int fitted = 0;
    {
        const FitTime fitTime(state);
        for (auto _ : state)
            fitted = RunFit(command, static_cast<int>(state.range(0)), before);
    }
    state.counters["fitted"] = fitted;
}

void NoQt(benchmark::State& state, Command command)
{
    PrepareFits(state);
    TimeFits(state, command, [] {});
}

// A window painted like a graph window before each fit: its background and a polyline of the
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
    PrepareFits(state);
    PaintedWindow window(Spectrum(static_cast<int>(state.range(0))).counts);
    TimeFits(state, command, [&state, &window] {
        state.PauseTiming();
        window.paintNow();
        state.ResumeTiming();
    });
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
            { std::optional<platform::PumpHeldBack> held; if (getenv("NOPUMP") && *getenv("NOPUMP") == 0x31) held.emplace(); dialog.cmdExecute->click(); }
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
    int fitted = 0;
    {
        // Reading the file and setting the markers between the clicks run no numeric work.
        const FitTime fitTime(state);
        fitted = command == Command::ManualFit ? TimeManualFitWindow(state, window, path, ManualCentres(Spectrum(peaks)))
                                               : bench::TimeAutoFitButton(state, window, path);
    }
    state.counters["fitted"] = fitted;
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

// The console report, and each run's fit time and whole CPU time kept for the table of ratios: the median of
// repetitions, or the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool kept = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1;
            const auto fit = run.counters.find("fit_ms");
            if (!kept || run.error_occurred || fit == run.counters.end())
                continue;
            const std::string key = run.run_name.function_name + "/" + run.run_name.args;
            fit_[key] = fit->second.value;
            cpu_[key] = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatios() const
    {
        std::printf("\nFit time, ms (ratio to NoQt); the CPU time of the whole MainWindow click\n"
                    "%-18s %6s %10s %18s %18s %12s\n",
                    "command", "peaks", "NoQt", "QtWindow", "MainWindow", "click");
        for (const auto& [command, name] : Commands)
            for (const int peaks : PeakCounts)
                PrintRow(name, peaks);
    }

private:
    static double Find(const std::map<std::string, double>& times, const std::string& way, const std::string& name,
                       int peaks)
    {
        const auto it = times.find(way + "/" + name + "/peaks:" + std::to_string(peaks));
        return it == times.end() ? 0 : it->second;
    }

    void PrintRow(const std::string& name, int peaks) const
    {
        const double plain = Find(fit_, "NoQt", name, peaks);
        if (plain <= 0)
            return;
        std::printf("%-18s %6d %10.3f", name.c_str(), peaks, plain);
        for (const char* way : {"QtWindow", "MainWindow"}) {
            const double t = Find(fit_, way, name, peaks);
            std::printf(" %10.3f (%4.2fx)", t, t / plain);
        }
        std::printf(" %12.3f\n", Find(cpu_, "MainWindow", name, peaks));
    }

    std::map<std::string, double> fit_;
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
