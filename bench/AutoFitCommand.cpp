// The main window's automatic-fit button as a user presses it: smoothing, background, the automatic fit of
// either engine, storing the peaks and the "Fit" graph, with every redraw, on a synthetic 8192-channel
// spectrum of 10, 40 and 80 peaks at a quarter, one and four times the counts; once with the program's
// event pump and once with it held back. Before each iteration the list is emptied and the spectrum read
// again from its file (not timed). The peaks the fit left are printed beside the time.
#include "RunBenchmarks.h"
#include "SyntheticSpectrum.h"

#include "files/FilePara.h"
#include "files/FileZetrik.h"
#include "mainwin/frmKorvane.h"
#include "platform/Busy.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "store/Store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {

constexpr unsigned Seed = 20240611;

// Every box gets its default button; dialogs are closed; nothing is chosen.
class DefaultAnswers : public platform::DialogScript {
public:
    platform::MsgAnswer messageBox(const platform::MessageBoxShown& box) override
    {
        return platform::msgButtonAnswers(box.buttons).at(platform::defaultButtonIndex(box));
    }
    void modalDialog(QDialog&) override {}
    std::optional<platform::FileDialogAnswer> fileDialog(const platform::FileDialogShown&) override { return {}; }
    std::optional<QString> inputBox(const platform::InputBoxShown&) override { return {}; }
};

// The synthetic spectrum of n peaks at quarters / 4 times the counts, as a file of the program's own format.
std::string WriteSpectrum(int n, int quarters)
{
    const bench::SyntheticSpectrum s = bench::MakeSyntheticSpectrum(n, Seed, quarters / 4.0);
    auto spect = std::make_unique<store::GrpSpectRec>();
    spect->ChCount = bench::SyntheticChannels;
    std::copy(s.counts.begin(), s.counts.end(), spect->Count.begin());
    store::MeasHeader header{};
    header.MsuName.assign("synthetic");
    header.EneCalB = 0.03;
    const std::string path =
        platform::programFile("synthetic" + std::to_string(n) + "x" + std::to_string(quarters) + ".xbm");
    files::XbmFileSave(path, *spect, header);
    return path;
}

void UseFitSettings()
{
    files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
    store::SetDefaultPara();
}

// Arguments: peaks, counts in quarters, the engine (1 express), the pump (0 held back).
void BM_AutoFitButton(benchmark::State& state)
{
    const int peaks = static_cast<int>(state.range(0));
    store::ExpressFitMode = static_cast<int16_t>(state.range(2));
    std::optional<platform::PumpHeldBack> noPump;
    if (state.range(3) == 0)
        noPump.emplace();
    DefaultAnswers answers;
    platform::setDialogScript(&answers);
    mainwin::frmKorvane window;
    window.resize(1200, 800);
    UseFitSettings();
    const std::string path = WriteSpectrum(peaks, static_cast<int>(state.range(1)));
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (store::GrpCount > 0)
            window.DeleteGraph(0);
        window.ReadGraph(0, 0, path);
        state.ResumeTiming();
        window.cmdAutoFit_Click();
        state.PauseTiming();
        found = store::PkTable[store::GrpList[1].DataNo].PkCount; // the fitted "BackRemv" graph
        state.ResumeTiming();
    }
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
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    qputenv("KORVANE_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    platform::ensureProgramFolder();
    return bench::RunBenchmarks(argc, argv);
}
