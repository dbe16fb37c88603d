// Unsaved work through the running main window: which commands mark a graph not saved, the question that
// exit, Open, Clear All Data and the calibration start ask before they discard it, the save that stops
// it, a close request that arrives during a fit, and the manual-fit window whose graph was closed.
#include "MainWindowFixture.h"

#include "calib/frmDialogCalibC.h"
#include "files/frmProperty.h"
#include "mainwin/Commands.h"
#include "mainwin/frmGrpCalc.h"
#include "peaks/frmInputFitParameter.h"
#include "peaks/frmManualFit.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/Toolbar.h"
#include "platform/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cmath>
#include <functional>
#include <optional>

namespace {

using namespace store;
using namespace testwin;
using platform::MsgAnswer;

const QString FitNotSaved = QStringLiteral("File No Save.  Grp=1 (Do you Cansel?)");

// Two Gauss peaks on a flat floor over 8192 channels.
std::string writeTwoPeaks(const std::string& name)
{
    return writeShapedSpectrum(name, [](int ch) {
        const auto gauss = [ch](double c, double h, double f) {
            return h * std::exp(-4 * std::log(2.0) * (ch - c) * (ch - c) / (f * f));
        };
        return 100 + gauss(1200, 800, 14) + gauss(2600, 500, 18);
    });
}

QStringList Names()
{
    QStringList names;
    for (int16_t i = 0; i < GrpCount; ++i)
        names << QString::fromStdString(GrpList[i].Name);
    return names;
}

std::vector<int16_t> States()
{
    std::vector<int16_t> states;
    for (int16_t i = 0; i < GrpCount; ++i)
        states.push_back(GrpList[i].State);
    return states;
}

class UnsavedWorkWindowTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        calib::frmDialogCalibC::Unload();
        peaks::frmManualFit::Unload();
        peaks::frmInputFitParameter::Unload();
    }

    mainwin::frmKorvane& startWithTwoPeaks(std::initializer_list<std::string> names)
    {
        QStringList paths;
        for (const std::string& name : names)
            paths << QString::fromStdString(writeTwoPeaks(name));
        return startOn(paths);
    }

    mainwin::frmKorvane& startOn(const QStringList& paths)
    {
        auto& w = start();
        files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
        SetDefaultPara();
        open(paths);
        w.show();
        return w;
    }

    void select(int16_t entry) { window->selectors().cboGrphSel[0]->setListIndex(entry); }

    void save(int16_t entry, const std::string& fileName)
    {
        select(entry);
        dialogs.chooseFiles(qpaths({folder("out") + "/" + fileName}));
        window->graphs().mnuSave->trigger();
    }
};

// ---- What marks a graph not saved ----

TEST_F(UnsavedWorkWindowTest, FitsPeakCommandsAndArithmeticMarkTheirGraphButTheRemadeGraphsStaySaved)
{
    auto& w = startWithTwoPeaks({"a.xbm", "b.xbm"});
    EXPECT_EQ(States(), (std::vector<int16_t>{1, 1}));

    // Graph arithmetic with the dialog's opening values (G1 × 0) zeroes a.xbm: not saved any more.
    dialogs.onDialog([](QDialog& d) {
        auto& calc = static_cast<mainwin::frmGrpCalc&>(d);
        calc.cmdCalc->click();
        calc.cmdOK->click();
    });
    w.commands().toolbar(QStringLiteral("tlbrCalc"))->button(QStringLiteral("CalcSpect"))->trigger();
    ASSERT_EQ(GrpSpect[0].Count[1200], 0);
    EXPECT_EQ(States(), (std::vector<int16_t>{2, 1}));
    save(0, "zeros.xbm");
    EXPECT_EQ(States(), (std::vector<int16_t>{1, 1})) << "a save marks it saved";

    // A peak search in a marked region of b.xbm changes its peak table.
    select(1);
    w.SetAreaCsr(0, GrpList[1].DataNo, 0, 1150);
    w.SetAreaCsr(0, GrpList[1].DataNo, 1, 1250);
    w.commands().toolbar(QStringLiteral("tlbrRoiPeak"))->button(QStringLiteral("MkIns"))->trigger();
    ASSERT_GT(PkTable[GrpList[1].DataNo].PkCount, 0);
    EXPECT_EQ(States(), (std::vector<int16_t>{1, 2}));

    // Smoothing remakes "Smooth" from its source in one command: nothing to ask about.
    w.commands().toolbar(QStringLiteral("tlbrCalc"))->button(QStringLiteral("Smooth"))->trigger();
    EXPECT_EQ(Names(), (QStringList{"Smooth", "a.xbm", "b.xbm"}));
    EXPECT_EQ(States(), (std::vector<int16_t>{1, 1, 2}));
}

TEST_F(UnsavedWorkWindowTest, AfterTheAutomaticFitOnlyTheFitGraphIsNotSaved)
{
    auto& w = startWithTwoPeaks({"a.xbm"});
    w.commands().cmdAutoFit->click();
    ASSERT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "Smooth", "a.xbm"}));
    EXPECT_EQ(States(), (std::vector<int16_t>{2, 1, 1, 1, 1}));

    // Deleting a peak of the fitted graph changes its table and the "Fit" graph rebuilt from it: a peak
    // command after the fit marks the remade graph like any other.
    save(0, "fit.xbm");
    select(1);
    w.CsrX_Change(static_cast<int16_t>(std::lround(PkTable[GrpList[1].DataNo].PkRec[0].PosCh)));
    w.commands().toolbar(QStringLiteral("tlbrRoiPeak"))->button(QStringLiteral("MkDel"))->trigger();
    EXPECT_EQ(States(), (std::vector<int16_t>{2, 2, 1, 1, 1}));
}

// The area-fit key leaves only its "Fit" graph to ask about; a peak found afterwards on the "Smooth" graph it
// fitted is asked about too.
TEST_F(UnsavedWorkWindowTest, APeakCommandOnARemadeGraphAfterTheFitMakesExitAsk)
{
    auto& w = startWithTwoPeaks({"a.xbm"});
    w.commands().toolbar(QStringLiteral("tlbrOperation"))->button(QStringLiteral("AutoFit"))->trigger();
    ASSERT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "Smooth", "a.xbm"}));
    dialogs.answer(MsgAnswer::No);
    w.graphs().mnuExit->trigger();
    EXPECT_EQ(boxTexts(dialogs), QStringList{FitNotSaved}) << "only the \"Fit\" graph is asked about";
    EXPECT_EQ(processEnds, 0);

    const char* files[] = {"fit.xbm", "remv.xbm", "back.xbm", "smooth.xbm", "raw.xbm"};
    for (int16_t i = 0; i < 5; ++i)
        save(i, files[i]);
    ASSERT_EQ(States(), (std::vector<int16_t>(5, 1)));
    select(3);
    const int16_t smooth = GrpList[3].DataNo;
    w.SetAreaCsr(0, smooth, 0, 1150);
    w.SetAreaCsr(0, smooth, 1, 1250);
    w.commands().toolbar(QStringLiteral("tlbrRoiPeak"))->button(QStringLiteral("MkIns"))->trigger();
    ASSERT_GT(PkTable[smooth].PkCount, 0) << "the search found the peak";

    dialogs.answer(MsgAnswer::No);
    w.graphs().mnuExit->trigger();
    EXPECT_EQ(boxTexts(dialogs).last(), "File No Save.  Grp=4 (Do you Cansel?)");
    EXPECT_EQ(processEnds, 0) << "No keeps the program and the peak";
}

// A property edit lives in the record in memory: exit asks before it is lost, and a SAVE that writes the file
// leaves nothing to ask about.
TEST_F(UnsavedWorkWindowTest, APropertyEditMakesExitAskUntilTheSheetSavesIt)
{
    auto& w = startWithTwoPeaks({"a.xbm"});
    const auto typeSample = [](files::frmProperty& sheet) {
        testinput::showActive(sheet);
        testinput::click(sheet.txtSampName);
        sheet.txtSampName->selectAll();
        testinput::type(sheet.txtSampName, QStringLiteral("MgO"));
    };
    dialogs.onDialog([&](QDialog& d) {
        auto& sheet = static_cast<files::frmProperty&>(d);
        typeSample(sheet);
        testinput::click(sheet.cmdCan);
    });
    w.graphs().mnuProperty->trigger();
    ASSERT_EQ(GrpInfo[0].SampName.trimmed(), "MgO");

    dialogs.answer(MsgAnswer::No);
    w.graphs().mnuExit->trigger();
    EXPECT_EQ(boxTexts(dialogs), QStringList{FitNotSaved});
    EXPECT_EQ(processEnds, 0);
    EXPECT_EQ(GrpInfo[0].SampName.trimmed(), "MgO") << "No keeps the edit";

    // SAVE asks, and its save writes the file.
    dialogs.onDialog([&](QDialog& d) {
        auto& sheet = static_cast<files::frmProperty&>(d);
        typeSample(sheet);
        testinput::click(sheet.cmdOK);
        testinput::click(sheet.cmdCan);
    });
    dialogs.answer(MsgAnswer::Yes).chooseFiles(qpaths({folder("out") + "/a_saved.xbm"}));
    w.graphs().mnuProperty->trigger();
    EXPECT_EQ(GrpList[0].State, 1);
    const size_t asked = dialogs.boxes().size();
    w.graphs().mnuExit->trigger();
    EXPECT_EQ(dialogs.boxes().size(), asked) << "nothing left to ask about";
    EXPECT_EQ(processEnds, 1);
}

// Every kind of fit leaves a "Fit" graph that holds its peaks, and the fitted graph itself when it is no graph
// one command remakes.
TEST_F(UnsavedWorkWindowTest, EveryFitMarksItsFitGraphAndTheFittedSpectrum)
{
    using Run = std::function<void(mainwin::frmKorvane&)>;
    const auto markRegion = [](mainwin::frmKorvane& w) {
        w.SetAreaCsr(0, GrpList[0].DataNo, 0, 1150);
        w.SetAreaCsr(0, GrpList[0].DataNo, 1, 1250);
        w.CsrX_Change(1200);
    };
    const auto manualFit = [markRegion](mainwin::frmKorvane& w) -> peaks::frmManualFit& {
        markRegion(w);
        w.tlbrOperation_ButtonClick(QStringLiteral("ManFit"));
        peaks::frmManualFit& fit = peaks::frmManualFit::Default();
        testinput::click(fit.cmdGetValue[0]);
        return fit;
    };
    const struct {
        const char* name;
        Run run;
        QStringList names;
        std::vector<int16_t> states;
    } cases[] = {
        {"area fit key",
         [](mainwin::frmKorvane& w) {
             w.commands().toolbar(QStringLiteral("tlbrOperation"))->button(QStringLiteral("AutoFit"))->trigger();
         },
         {"Fit", "BackRemv", "BackGraund", "Smooth", "a.xbm"},
         {2, 1, 1, 1, 1}},
        {"express automatic fit",
         [](mainwin::frmKorvane& w) {
             ExpressFitMode = 1;
             w.commands().cmdAutoFit->click();
         },
         {"Fit", "BackRemv", "BackGraund", "Smooth", "a.xbm"},
         {2, 1, 1, 1, 1}},
        {"region fit",
         [markRegion](mainwin::frmKorvane& w) {
             markRegion(w);
             w.commands().toolbar(QStringLiteral("tlbrRoiPeak"))->button(QStringLiteral("Fit"))->trigger();
         },
         {"Fit", "a.xbm"},
         {2, 2}},
        {"manual fit",
         [manualFit](mainwin::frmKorvane& w) { testinput::click(manualFit(w).cmdExecute); },
         {"Fit", "a.xbm"},
         {2, 2}},
        {"peak added by hand",
         [manualFit](mainwin::frmKorvane& w) {
             testinput::click(manualFit(w).cmdInputFit);
             peaks::frmInputFitParameter& input = peaks::frmInputFitParameter::Default();
             testinput::showActive(input); // takes the cursor's channel and count
             testinput::click(input.cmdOK);
         },
         {"Fit", "a.xbm"},
         {2, 2}},
    };
    const QStringList paths = qpaths({writeTwoPeaks("a.xbm")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = startOn(paths);
        ASSERT_EQ(States(), (std::vector<int16_t>{1}));
        c.run(w);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(States(), c.states);
        peaks::frmInputFitParameter::Unload();
        peaks::frmManualFit::Unload();
        window.reset();
        testsupport::resetStore();
    }
}

// ---- The question before the work is discarded ----

struct DiscardCase {
    const char* name;
    // Runs the command; answers the questions that come before the unsaved-data question, then that one.
    std::function<void(mainwin::frmKorvane&, ScriptedDialogs&, std::optional<MsgAnswer>)> run;
};

void answerThen(ScriptedDialogs& dialogs, std::optional<MsgAnswer> unsaved)
{
    if (unsaved)
        dialogs.answer(*unsaved);
}

const DiscardCase DiscardCases[] = {
    {"Exit",
     [](mainwin::frmKorvane& w, ScriptedDialogs& d, std::optional<MsgAnswer> a) {
         answerThen(d, a);
         w.graphs().mnuExit->trigger();
     }},
    {"Open",
     [](mainwin::frmKorvane& w, ScriptedDialogs& d, std::optional<MsgAnswer> a) {
         answerThen(d, a);
         if (a != MsgAnswer::No) // the dialog comes after the question
             d.chooseFiles(qpaths({writeTwoPeaks("c.xbm")}));
         w.graphs().mnuLoad->trigger();
     }},
    {"ClearAllData",
     [](mainwin::frmKorvane& w, ScriptedDialogs& d, std::optional<MsgAnswer> a) {
         d.answer(MsgAnswer::Yes); // the key's own question
         answerThen(d, a);
         w.commands().toolbar(QStringLiteral("tlbrOperation"))->button(QStringLiteral("DelAll"))->trigger();
     }},
    {"CalibrationStart",
     [](mainwin::frmKorvane& w, ScriptedDialogs& d, std::optional<MsgAnswer> a) {
         answerThen(d, a);
         w.commands().item(QStringLiteral("mnuCons"))->trigger();
     }},
};

class DiscardAfterFitWindowTest : public UnsavedWorkWindowTest, public testing::WithParamInterface<DiscardCase> {};

TEST_P(DiscardAfterFitWindowTest, AsksBeforeDiscardingAFitNoKeepsItAndASaveStopsTheQuestion)
{
    auto& w = startWithTwoPeaks({"a.xbm"});
    w.commands().cmdAutoFit->click();
    const QStringList fitted = Names();
    ASSERT_EQ(fitted.size(), 5);

    GetParam().run(w, dialogs, MsgAnswer::No);
    ASSERT_FALSE(dialogs.boxes().empty());
    const auto& asked = dialogs.boxes().back();
    EXPECT_EQ(asked.text, FitNotSaved);
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(asked.defaultButton, 2);
    EXPECT_EQ(Names(), fitted) << "No keeps every graph";
    EXPECT_EQ(processEnds, 0);
    EXPECT_FALSE(calib::frmDialogCalibC::IsLoaded());

    save(0, "fit.xbm");
    ASSERT_EQ(GrpList[0].State, 1);
    const size_t before = dialogs.boxes().size();
    GetParam().run(w, dialogs, std::nullopt);
    for (size_t i = before; i < dialogs.boxes().size(); ++i)
        EXPECT_NE(dialogs.boxes()[i].text, FitNotSaved);
    EXPECT_TRUE(processEnds == 1 || Names() != fitted) << "the command went on without a question";
}

INSTANTIATE_TEST_SUITE_P(Commands, DiscardAfterFitWindowTest, testing::ValuesIn(DiscardCases),
                         [](const testing::TestParamInfo<DiscardCase>& info) { return std::string(info.param.name); });

// ---- A close request during a fit ----

TEST_F(UnsavedWorkWindowTest, AWindowCloseDuringAFitEndsTheProgramAfterTheFit)
{
    auto& w = startWithTwoPeaks({"a.xbm"});
    bool closedDuringFit = false;
    // Runs from the fit's event pump: the fit shows the busy pointer then.
    QTimer::singleShot(0, &w, [&] {
        closedDuringFit = QApplication::overrideCursor() != nullptr;
        w.close();
    });
    dialogs.answer(MsgAnswer::Yes);
    w.commands().cmdAutoFit->click();
    EXPECT_TRUE(closedDuringFit);
    EXPECT_EQ(processEnds, 0) << "the exit does not run inside the fit";
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(Names(), (QStringList{"Fit", "BackRemv", "BackGraund", "Smooth", "a.xbm"})) << "the fit went to its end";

    QCoreApplication::processEvents(); // back in the event loop
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(boxTexts(dialogs), QStringList{FitNotSaved}) << "the fit it made is asked about";
}

// ---- The manual-fit window after its graph was closed ----

TEST_F(UnsavedWorkWindowTest, ManualFitExecuteRefusesOnceItsEntryNoLongerHoldsTheGraph)
{
    const struct {
        const char* name;
        int16_t entry; // taken by the window, then closed
        QStringList left;
    } cases[] = {{"entry closed", 1, {"a.xbm"}}, {"entry holds another graph", 0, {"b.xbm"}}};
    const QStringList paths = qpaths({writeTwoPeaks("a.xbm"), writeTwoPeaks("b.xbm")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = startOn(paths);
        select(c.entry);
        w.tlbrOperation_ButtonClick(QStringLiteral("ManFit"));
        peaks::frmManualFit& fit = peaks::frmManualFit::Default();
        ASSERT_EQ(fit.GrpNo(), c.entry);
        w.SetAreaCsr(0, GrpList[c.entry].DataNo, 0, 1150);
        w.SetAreaCsr(0, GrpList[c.entry].DataNo, 1, 1250);
        w.CsrX_Change(1200);
        testinput::click(fit.cmdGetValue[0]);

        w.mnuCloseGraph_Click(); // the active graph; its menu item is switched off in the design
        ASSERT_EQ(Names(), c.left);
        const int16_t leftSlot = GrpList[0].DataNo;
        testinput::showActive(fit);
        testinput::click(fit.cmdExecute);
        ASSERT_FALSE(dialogs.boxes().empty());
        EXPECT_TRUE(dialogs.boxes().back().text.startsWith("The graph this window was opened for has been closed"));
        EXPECT_EQ(Names(), c.left) << "no \"Fit\" graph";
        EXPECT_EQ(PkTable[leftSlot].PkCount, 0);
        EXPECT_EQ(PkTable[0].PkCount, 0) << "nothing fitted into data slot 0";
        peaks::frmManualFit::Unload();
        window.reset();
        testsupport::resetStore();
    }
}

} // namespace
