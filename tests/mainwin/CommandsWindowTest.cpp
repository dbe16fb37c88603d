// The toolbars and menus against a host that records every member it is asked to run.
#include "mainwin/Commands.h"

#include "mainwin/DerivedGraphs.h"
#include "platform/Buttons.h"
#include "platform/Toolbar.h"
#include "store/Store.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class RecordingHost : public mainwin::CommandHost {
public:
    Calls calls;
    std::string failing; // a call of this name throws
    int16_t graph = 3;
    int16_t window = 1;
    bool area = false;

    void LoadData() override { Record("LoadData"); }
    int16_t FileSave() override
    {
        Record("FileSave");
        return store::BoolTrue;
    }
    void PrintGraph(int16_t GrpNo) override { Record("PrintGraph(" + std::to_string(GrpNo) + ")"); }
    void ShowProperty() override { Record("ShowProperty"); }
    void ClearAllData() override { Record("ClearAllData"); }
    void ExitProc() override { Record("ExitProc"); }
    int16_t GraphNo() override { return graph; }
    void Change_cboGrphSel(int16_t Win, int16_t Index) override
    {
        Record("Change_cboGrphSel(" + std::to_string(Win) + "," + std::to_string(Index) + ")");
    }
    int16_t ActiveWindowNo() override { return window; }
    void ExpandToggle() override { Record("ExpandToggle"); }
    void SetAreaFull() override { Record("SetAreaFull"); }
    void mnuExpandOn_Click() override { Record("mnuExpandOn_Click"); }
    void mnuExpandOff_Click() override { Record("mnuExpandOff_Click"); }
    void ScaleTaller() override { Record("ScaleTaller"); }
    void ScaleShorter() override { Record("ScaleShorter"); }
    void mnuLogarithmic_Click() override { Record("mnuLogarithmic_Click"); }
    void mnuAutomatic_Click() override { Record("mnuAutomatic_Click"); }
    void mnuNorScale_Click() override { Record("mnuNorScale_Click"); }
    void cmdNarrower_Click() override { Record("cmdNarrower_Click"); }
    void cmdWider_Click() override { Record("cmdWider_Click"); }
    void mnuDot_Click() override { Record("mnuDot_Click"); }
    void mnuLine_Click() override { Record("mnuLine_Click"); }
    void mnuPaint_Click() override { Record("mnuPaint_Click"); }
    void mnuWinType_Click(int16_t Index) override { Record("mnuWinType_Click(" + std::to_string(Index) + ")"); }
    void spnCursor_SpinUpDown(const std::string& Step) override { Record("spnCursor_SpinUpDown(" + Step + ")"); }
    bool AreaChecked() override { return area; }
    void SetAreaChecked(bool Checked) override
    {
        if (Checked != area)
            Record("chkArea_Click");
        area = Checked;
    }
    void JumpPeak(int16_t Dir) override { Record("JumpPeak(" + std::to_string(Dir) + ")"); }
    void mnuSmooth_Click() override { Record("mnuSmooth_Click"); }
    void mnuBackGround_Click() override { Record("mnuBackGround_Click"); }
    void mnuCalcSpect_Click() override { Record("mnuCalcSpect_Click"); }
    void NaxAreaFit() override { Record("NaxAreaFit"); }
    void cmdAutoFit_Click() override { Record("cmdAutoFit_Click"); }
    void cmdManualFitting_Click() override { Record("cmdManualFitting_Click"); }
    void FitPeak(int16_t GrpNo) override { Record("FitPeak(" + std::to_string(GrpNo) + ")"); }
    void PeakSep(int16_t GrpNo) override { Record("PeakSep(" + std::to_string(GrpNo) + ")"); }
    void DelPeakInRegion() override { Record("DelPeakInRegion"); }
    void InsPeakInRegion() override { Record("InsPeakInRegion"); }
    void ResetRoiAll() override { Record("ResetRoiAll"); }
    void ShownGraphsChanged() override {} // a display, no command
    void mnuCons_Click() override { Record("mnuCons_Click"); }
    void mnuSetCons_Click() override { Record("mnuSetCons_Click"); }
    void ShowAtom() override { Record("ShowAtom"); }
    void ShowPeakReport() override { Record("ShowPeakReport"); }
    void ShowLog() override { Record("ShowLog"); }
    void cmdShowReport_Click() override { Record("cmdShowReport_Click"); }
    void Command1_Click() override { Record("Command1_Click"); }
    void cmdMnSelGrp_Click() override { Record("cmdMnSelGrp_Click"); }
    void ShowManualFit() override { Record("ShowManualFit"); }
    void mnuColor_Click() override { Record("mnuColor_Click"); }

private:
    void Record(const std::string& name)
    {
        calls.push_back(name);
        if (name == failing)
            throw std::runtime_error("broken " + name);
    }
};

class CommandsWindow : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetStore(); }

    static QMainWindow* MakeWindow()
    {
        auto* w = new QMainWindow;
        w->setCentralWidget(new QWidget(w));
        return w;
    }

    void Click(const char* bar, const char* key)
    {
        platform::Toolbar* toolbar = commands.toolbar(QString::fromLatin1(bar));
        ASSERT_NE(toolbar, nullptr) << bar;
        QAction* button = toolbar->button(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << bar << " " << key;
        button->trigger();
    }

    void Choose(const char* control)
    {
        QAction* item = commands.item(QString::fromLatin1(control));
        ASSERT_NE(item, nullptr) << control;
        item->trigger();
    }

    std::unique_ptr<QMainWindow> owner{MakeWindow()};
    QMainWindow& window = *owner;
    RecordingHost host;
    ScriptedDialogs dialogs;
    mainwin::Commands commands{host, window};
};

struct Dispatch {
    const char* toolbar;
    const char* key;
    Calls calls;
};

TEST_F(CommandsWindow, EveryToolbarKeyRunsItsCommand)
{
    const std::vector<Dispatch> table{
        {"tlbrFile", "LoadData", {"LoadData"}},
        {"tlbrFile", "SaveData", {"FileSave"}},
        {"tlbrFile", "Printer", {"PrintGraph(3)"}},
        {"tlbrFile", "Property", {"ShowProperty"}},
        {"tlbrEnergy", "Calib", {"mnuCons_Click"}},
        {"tlbrEnergy", "Atom", {"ShowAtom"}},
        {"tlbrCalc", "Calib", {"mnuCons_Click"}},
        {"tlbrCalc", "Smooth", {"mnuSmooth_Click"}},
        {"tlbrCalc", "BackGround", {"mnuBackGround_Click"}},
        {"tlbrCalc", "CalcSpect", {"mnuCalcSpect_Click"}},
        {"tlbrCalc", "CalSet", {"mnuSetCons_Click"}},
        {"tlbrCalc", "ShowLog", {"ShowLog"}},
        {"tlbrDisplay", "Expand", {"ExpandToggle"}},
        {"tlbrDisplay", "NaxManualFit", {}},
        // "ManFit" and "MkDel" can be pressed only after "AutoFit", "AllFit" only before it.
        {"tlbrOperation", "AllFit", {"NaxAreaFit"}},
        {"tlbrOperation", "AutoFit", {"mnuSmooth_Click", "NaxAreaFit"}},
        {"tlbrOperation", "ManFit", {"ShowManualFit"}},
        {"tlbrOperation", "Smooth", {"mnuSmooth_Click"}},
        {"tlbrOperation", "MkDel", {"DelPeakInRegion", "ResetRoiAll"}},
        {"tlbrOperation", "JmpLeft", {"JumpPeak(0)"}},
        {"tlbrOperation", "AreaCursor", {"ResetRoiAll", "chkArea_Click"}},
        {"tlbrOperation", "JmpRight", {"JumpPeak(1)"}},
        {"tlbrOperation", "hkl", {"cmdShowReport_Click"}},
        {"tlbrOperation", "Report", {"ShowPeakReport"}},
        {"tlbrOperation", "CursorLeft", {"spnCursor_SpinUpDown(-)"}},
        {"tlbrOperation", "CursorRight", {"spnCursor_SpinUpDown(+)"}},
        {"tlbrOperation", "DelAll", {"ClearAllData", "spnCursor_SpinUpDown(+0)"}},
        {"tlbrRoiPeak", "All", {"SetAreaFull"}},
        {"tlbrRoiPeak", "MkIns", {"InsPeakInRegion", "ResetRoiAll"}},
        {"tlbrRoiPeak", "Fit", {"ResetRoiAll", "FitPeak(3)", "ResetRoiAll"}}, // AREA SET is on from above
        {"tlbrRoiPeak", "Split", {"PeakSep(3)", "ResetRoiAll"}},
        {"tlbrRoiPeak", "MkDel", {"DelPeakInRegion", "ResetRoiAll"}},
        {"tlbrRoiPeak", "JmpLeft", {"JumpPeak(0)"}},
        {"tlbrRoiPeak", "JmpRight", {"JumpPeak(1)"}},
        {"tlbrRoiPeak", "Report", {"ShowPeakReport"}},
    };
    for (const Dispatch& row : table) {
        host.calls.clear();
        Click(row.toolbar, row.key);
        EXPECT_EQ(host.calls, row.calls) << row.toolbar << " " << row.key;
    }
    // The questions of "MkDel" and "DelAll" were answered by their default, Yes.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].text, mainwin::MsgAskDeletePeaks);
    EXPECT_EQ(dialogs.boxes()[1].text, mainwin::MsgAskClearAll);
    EXPECT_EQ(dialogs.boxes()[1].caption, QStringLiteral("Korvane"));
}

TEST_F(CommandsWindow, ToolbarsCarryTheirKeysAndTooltipsInOrder)
{
    const platform::Toolbar* operation = commands.toolbar(QStringLiteral("tlbrOperation"));
    ASSERT_NE(operation, nullptr);
    QStringList keys;
    for (const QAction* action : operation->actions())
        keys << action->data().toString();
    EXPECT_EQ(keys.join(QLatin1Char(' ')), QStringLiteral("AutoFit ManFit AllFit Smooth MkDel DelAll JmpLeft AreaCursor "
                                                          "JmpRight hkl Report CursorLeft CursorRight"));
    EXPECT_EQ(operation->button(QStringLiteral("AutoFit"))->toolTip(), QStringLiteral("Auto Fitting(include smoothing)"));
    EXPECT_EQ(commands.toolbar(QStringLiteral("tlbrRoiPeak"))->button(QStringLiteral("JmpLeft"))->toolTip(),
              QStringLiteral("jump Left Peak"));
    EXPECT_EQ(commands.toolbar(QStringLiteral("tlbrRoiPeak"))->windowTitle(), QStringLiteral("PEAK OPERATION"));
}

struct MenuDispatch {
    const char* control;
    Calls calls;
};

TEST_F(CommandsWindow, EveryMenuItemRunsItsCommand)
{
    const std::vector<MenuDispatch> table{
        {"mnuLoad", {"LoadData"}},
        {"mnuSave", {"FileSave"}},
        {"mnuProperty", {"ShowProperty"}},
        {"mnuPrint", {"PrintGraph(3)"}},
        {"mnuExit", {"ExitProc"}},
        {"mnuCons", {"mnuCons_Click"}},
        {"mnuAtom", {}},
        {"mnuSetCons", {"mnuSetCons_Click"}},
        {"mnuPeakDelete", {"DelPeakInRegion"}}, // no question
        {"mnuPeakAllDelete", {"SetAreaFull", "DelPeakInRegion", "ResetRoiAll"}},
        {"mnuPeakJumpB", {"JumpPeak(0)"}},
        {"mnuPeakJumpN", {"JumpPeak(1)"}},
        {"mnuPeakReport", {"ShowPeakReport"}},
        {"mnuExpandOn", {"mnuExpandOn_Click"}},
        {"mnuExpandOff", {"mnuExpandOff_Click"}},
        {"mnuTaller", {"ScaleTaller"}},
        {"mnuShoter", {"ScaleShorter"}},
        {"mnuLogarithmic", {"mnuLogarithmic_Click"}},
        {"mnuAutomatic", {"mnuAutomatic_Click"}},
        {"mnuNorScale", {"mnuNorScale_Click"}},
        {"mnuNarrower", {"cmdNarrower_Click"}},
        {"mnuWider", {"cmdWider_Click"}},
        {"mnuDot", {"mnuDot_Click"}},
        {"mnuLine", {"mnuLine_Click"}},
        {"mnuPaint", {"mnuPaint_Click"}},
        {"mnuColor", {"mnuColor_Click"}},
        {"mnuWinType(0)", {"mnuWinType_Click(0)"}},
        {"mnuWinType(1)", {"mnuWinType_Click(1)"}},
        {"mnuLogText", {"ShowLog"}},
        {"mnuGraphRaw", {"Change_cboGrphSel(1,0)"}},
        {"mnuHelp", {}},
        {"mnuVersion", {}},
    };
    for (const MenuDispatch& row : table) {
        host.calls.clear();
        Choose(row.control);
        EXPECT_EQ(host.calls, row.calls) << row.control;
    }
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, mainwin::MsgReadMe);
}

TEST_F(CommandsWindow, ShortcutsMarksAndItemsThatCannotBeChosen)
{
    const std::vector<std::pair<const char*, const char*>> shortcuts{
        {"mnuLoad", "Ctrl+L"},   {"mnuExit", "Ctrl+X"},     {"mnuCons", "Ctrl+C"},
        {"mnuPeakDelete", "Ctrl+D"}, {"mnuPeakReport", "Ctrl+R"}, {"mnuTaller", "Ctrl+T"},
        {"mnuShoter", "Ctrl+S"}, {"mnuNarrower", "Ctrl+N"}, {"mnuWider", "Ctrl+W"},
    };
    for (const auto& [control, keys] : shortcuts)
        EXPECT_EQ(commands.item(QString::fromLatin1(control))->shortcut(), QKeySequence(QString::fromLatin1(keys)))
            << control;
    for (const char* control : {"mnuExpandOff", "mnuAutomatic", "mnuLine", "mnuWinType(0)"})
        EXPECT_TRUE(commands.item(QString::fromLatin1(control))->isChecked()) << control;
    for (const char* control : {"mnuCloseGraph", "mnuSmooth", "mnuBackGround", "mnuCalcSpect", "mnuNaxFit",
                                "mnuExpressFit", "mnuRoiStart", "mnuRoiEnd", "mnuPeakIns", "mnuPeakAllIns",
                                "mnuFitting", "mnuFittingAll", "mnuPeakSep"})
        EXPECT_FALSE(commands.item(QString::fromLatin1(control))->isEnabled()) << control;
    EXPECT_TRUE(commands.item(QStringLiteral("mnuEditCrystalFile"))->isEnabled());

    QStringList menus;
    for (const QAction* top : window.menuBar()->actions())
        menus << top->text();
    EXPECT_EQ(menus.join(QLatin1Char('|')), QStringLiteral("&File|&Energy|&Operation|&Display|&Graph|&Help|"
                                                           "Ostrivane Ver 1.2004.01.05"));
}

TEST_F(CommandsWindow, FitButtonsFollowAutoFitAndDeleteAll)
{
    const platform::Toolbar* operation = commands.toolbar(QStringLiteral("tlbrOperation"));
    const auto state = [operation] {
        std::string s;
        for (const char* key : {"AutoFit", "AllFit", "ManFit", "MkDel"})
            s += operation->buttonEnabled(QString::fromLatin1(key)) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(state(), "1100");
    Click("tlbrOperation", "AllFit");
    EXPECT_EQ(state(), "1100"); // "AllFit" changes no button
    Click("tlbrOperation", "AutoFit");
    EXPECT_EQ(state(), "0011");

    host.calls.clear();
    dialogs.answer(platform::MsgAnswer::No);
    Click("tlbrOperation", "DelAll");
    EXPECT_EQ(host.calls, Calls{});
    EXPECT_EQ(state(), "0011"); // answered No: nothing changes, buttons included
    dialogs.answer(platform::MsgAnswer::No);
    Click("tlbrOperation", "MkDel");
    EXPECT_EQ(host.calls, Calls{});

    Click("tlbrOperation", "DelAll");
    EXPECT_EQ(host.calls, (Calls{"ClearAllData", "spnCursor_SpinUpDown(+0)"}));
    EXPECT_EQ(state(), "1100");
}

TEST_F(CommandsWindow, TwoStateButtonsAndPressedStates)
{
    Click("tlbrRoiPeak", "All");
    Click("tlbrRoiPeak", "All");
    EXPECT_EQ(host.calls, (Calls{"SetAreaFull", "ResetRoiAll"})); // released: markers stay as they are

    host.calls.clear();
    Click("tlbrRoiPeak", "Fit"); // without AREA SET the markers go over the whole spectrum first
    EXPECT_EQ(host.calls, (Calls{"SetAreaFull", "FitPeak(3)", "ResetRoiAll"}));

    host.calls.clear();
    Click("tlbrOperation", "AreaCursor");
    EXPECT_TRUE(commands.toolbar(QStringLiteral("tlbrOperation"))->buttonPressed(QStringLiteral("AreaCursor")));
    Click("tlbrOperation", "AreaCursor");
    EXPECT_FALSE(commands.toolbar(QStringLiteral("tlbrOperation"))->buttonPressed(QStringLiteral("AreaCursor")));
    EXPECT_EQ(host.calls, (Calls{"ResetRoiAll", "chkArea_Click", "SetAreaFull", "chkArea_Click"}));
}

TEST_F(CommandsWindow, RunTimeErrorsAreReportedAndTheProgramGoesOn)
{
    host.failing = "LoadData";
    Click("tlbrFile", "LoadData");
    Choose("mnuLoad");
    host.failing = "mnuSmooth_Click"; // the automatic fit goes on with the fit, then reports once
    host.calls.clear();
    Click("tlbrOperation", "AutoFit");
    EXPECT_EQ(host.calls, (Calls{"mnuSmooth_Click", "NaxAreaFit"}));
    host.failing = "ShowLog";
    Click("tlbrCalc", "ShowLog");

    ASSERT_EQ(dialogs.boxes().size(), 4u);
    EXPECT_EQ(dialogs.boxes()[0].text, QStringLiteral("broken LoadData"));
    EXPECT_EQ(dialogs.boxes()[1].text, QStringLiteral("broken LoadData"));
    EXPECT_EQ(dialogs.boxes()[2].text, QString::fromStdString(mainwin::MsgFittingWasFailed));
    EXPECT_EQ(dialogs.boxes()[3].text, QStringLiteral("broken ShowLog"));
}

TEST_F(CommandsWindow, GraphMenuSelectsTheLastListedGraphOfItsKind)
{
    const std::vector<std::string> names{"Fit", "Smooth", "BackRemv", "Smooth", "run.xbm", "BackGraund"};
    for (size_t i = 0; i < names.size(); ++i) {
        store::GrpList[i].Name = names[i];
        store::GrpList[i].State = 1;
    }
    store::GrpCount = static_cast<int16_t>(names.size());
    const std::vector<MenuDispatch> table{
        {"mnuGraphRaw", {"Change_cboGrphSel(1,4)"}}, // not the free entries after it
        {"mnuGraphSmt", {"Change_cboGrphSel(1,3)"}},
        {"mnuGraphBack", {"Change_cboGrphSel(1,5)"}},
        {"mnuGraphBackRemoved", {"Change_cboGrphSel(1,2)"}},
        {"mnuGraphFit", {"Change_cboGrphSel(1,0)"}},
    };
    for (const MenuDispatch& row : table) {
        host.calls.clear();
        Choose(row.control);
        EXPECT_EQ(host.calls, row.calls) << row.control;
    }
    store::GrpList[0].Name = "run2.xbm";
    host.calls.clear();
    Choose("mnuGraphFit"); // none of the kind: entry 0
    EXPECT_EQ(host.calls, Calls{"Change_cboGrphSel(1,0)"});
}

TEST_F(CommandsWindow, AnEditorThatCannotStartIsReported)
{
    qputenv("VISUAL", "/nonexistent/editor-of-no-one");
    Choose("mnuEditCrystalFile");
    qunsetenv("VISUAL");
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, QStringLiteral("crystal file open error"));
}

TEST_F(CommandsWindow, CommandsAreOffWhileAFitLetsEventsRun)
{
    commands.SetCommandsBusy(true);
    EXPECT_FALSE(window.menuBar()->isEnabled());
    EXPECT_FALSE(commands.toolbar(QStringLiteral("tlbrOperation"))->isEnabled());
    commands.SetCommandsBusy(false);
    EXPECT_TRUE(window.menuBar()->isEnabled());
    EXPECT_TRUE(commands.toolbar(QStringLiteral("tlbrFile"))->isEnabled());
}

// "NAX MANUAL FIT" and the "NaxManualFit" key have no command: shown disabled, and a fit does not turn them on.
TEST_F(CommandsWindow, ButtonsWithoutACommandAreDisabled)
{
    commands.AddRowButtons(window.centralWidget() ? window.centralWidget() : &window);
    for (bool busy : {false, true, false}) {
        commands.SetCommandsBusy(busy);
        EXPECT_FALSE(commands.cmdManualFitting->isEnabled()) << busy;
        EXPECT_FALSE(commands.toolbar(QStringLiteral("tlbrDisplay"))->buttonEnabled(QStringLiteral("NaxManualFit")));
        EXPECT_TRUE(commands.toolbar(QStringLiteral("tlbrDisplay"))->buttonEnabled(QStringLiteral("Expand")));
    }
    EXPECT_TRUE(commands.cmdAutoFit->isEnabled());
}

} // namespace
