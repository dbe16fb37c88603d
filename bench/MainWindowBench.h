// What the benchmarks of the main window's commands share: default answers to every box, the synthetic
// spectrum as a file of the program's own format, and the default fit settings.
#pragma once

#include "SyntheticSpectrum.h"

#include "files/FilePara.h"
#include "files/FileZetrik.h"
#include "mainwin/frmKorvane.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "store/Store.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace bench {

constexpr unsigned MainWindowSeed = 20240611;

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
inline std::string WriteSpectrum(int n, int quarters)
{
    const SyntheticSpectrum s = MakeSyntheticSpectrum(n, MainWindowSeed, quarters / 4.0);
    auto spect = std::make_unique<store::GrpSpectRec>();
    spect->ChCount = SyntheticChannels;
    std::copy(s.counts.begin(), s.counts.end(), spect->Count.begin());
    store::MeasHeader header{};
    header.MsuName.assign("synthetic");
    header.EneCalB = 0.03;
    const std::string path =
        platform::programFile("synthetic" + std::to_string(n) + "x" + std::to_string(quarters) + ".xbm");
    files::XbmFileSave(path, *spect, header);
    return path;
}

// The offscreen platform unless another is set, and a program folder of its own in home.
inline void UseProgramEnvironment(const QTemporaryDir& home)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KORVANE_HOME", home.path().toUtf8());
}

inline void UseFitSettings()
{
    files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
    store::SetDefaultPara();
}

// The list emptied and the spectrum file read again, as before each iteration of a main-window command. The
// graphs the last command made are given up unsaved, so no question holds the deletion back.
inline void ReadAfresh(mainwin::frmKorvane& window, const std::string& path)
{
    for (store::GrpListRec& entry : store::GrpList)
        if (entry.State == 2)
            entry.State = 1;
    for (int16_t listed = store::GrpCount; listed > 0; --listed)
        window.DeleteGraph(0);
    window.ReadGraph(0, 0, path);
}

// Times a click on the automatic-fit button on the spectrum file path; before each iteration the list is emptied
// and the file read again (not timed). Returns the peaks the fitted "BackRemv" graph kept.
inline int TimeAutoFitButton(benchmark::State& state, mainwin::frmKorvane& window, const std::string& path)
{
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ReadAfresh(window, path);
        state.ResumeTiming();
        window.commands().cmdAutoFit->click();
        state.PauseTiming();
        found = store::PkTable[store::GrpList[1].DataNo].PkCount;
        state.ResumeTiming();
    }
    return found;
}

} // namespace bench
