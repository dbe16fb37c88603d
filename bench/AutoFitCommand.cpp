// The main window's automatic-fit button as a user presses it: smoothing, background, the automatic fit of
// either engine, storing the peaks and the "Fit" graph, with every redraw, on a synthetic 8192-channel
// spectrum of 10, 40 and 80 peaks at a quarter, one and four times the counts; once with the program's
// event pump and once with it held back. Before each iteration the list is emptied and the spectrum read
// again from its file (not timed). The peaks the fit left are printed beside the time.
#include "MainWindowBench.h"
#include "RunBenchmarks.h"

#include "mainwin/frmKorvane.h"
#include "platform/Busy.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "store/Store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Arguments: peaks, counts in quarters, the engine (1 express), the pump (0 held back).
void BM_AutoFitButton(benchmark::State& state)
{
    const int peaks = static_cast<int>(state.range(0));
    store::ExpressFitMode = static_cast<int16_t>(state.range(2));
    std::optional<platform::PumpHeldBack> noPump;
    if (state.range(3) == 0)
        noPump.emplace();
    bench::DefaultAnswers answers;
    platform::setDialogScript(&answers);
    mainwin::frmKorvane window;
    window.resize(1200, 800);
    bench::UseFitSettings();
    const std::string path = bench::WriteSpectrum(peaks, static_cast<int>(state.range(1)));
    const int found = bench::TimeAutoFitButton(state, window, path);
    state.counters["peaks"] = found;
    state.SetLabel(store::ExpressFitMode == 0 ? "multi-peak" : "express");
    platform::setDialogScript(nullptr);
}
BENCHMARK(BM_AutoFitButton)
    ->ArgsProduct({{10, 40, 80}, {1, 4, 16}, {0, 1}, {1, 0}})
    ->ArgNames({"peaks", "quarters", "express", "pump"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    bench::UseProgramEnvironment(home);
    QApplication app(argc, argv);
    platform::ensureProgramFolder();
    return bench::RunBenchmarks(argc, argv);
}
