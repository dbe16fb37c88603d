// The main window's commands: its six toolbars and its menu bar, built from one table of keys, tooltips,
// captions, shortcuts, marks and enabling, and the dispatch of each button and item to a named member of
// the main window. A run-time error inside a command is caught here and reported; the program goes on.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {
class CommandButton;
class Toolbar;
} // namespace platform

namespace mainwin {


inline const QString MsgAskDeletePeaks = QStringLiteral("It will deletes peaks in the range of the area cursor");
inline const QString MsgAskClearAll = QStringLiteral("Clear All Data");
inline const QString MsgReadMe = QStringLiteral("Please read 'ReadMe.txt'");

// The members of the main window that the toolbars and menus run. Each is the window's own command or a
// forward to the part that owns it.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    // Files and the program.
    virtual void LoadData() = 0;
    virtual int16_t FileSave() = 0;
    virtual void PrintGraph(int16_t GrpNo) = 0;
    virtual void ShowProperty() = 0;
    virtual void ClearAllData() = 0;
    virtual void ExitProc() = 0;

    // The active graph and its selector.
    virtual int16_t GraphNo() = 0;
    virtual void Change_cboGrphSel(int16_t Win, int16_t Index) = 0;
    virtual int16_t ActiveWindowNo() = 0;

    // View, scales and the range markers.
    // The toolbar's "Expand": the expanded view on when it is off, else off; the button follows.
    virtual void ExpandToggle() = 0;
    virtual void SetAreaFull() = 0;
    virtual void mnuExpandOn_Click() = 0;
    virtual void mnuExpandOff_Click() = 0;
    virtual void ScaleTaller() = 0;
    virtual void ScaleShorter() = 0;
    virtual void mnuLogarithmic_Click() = 0;
    virtual void mnuAutomatic_Click() = 0;
    virtual void mnuNorScale_Click() = 0;
    virtual void cmdNarrower_Click() = 0;
    virtual void cmdWider_Click() = 0;
    virtual void mnuDot_Click() = 0;
    virtual void mnuLine_Click() = 0;
    virtual void mnuPaint_Click() = 0;
    virtual void mnuWinType_Click(int16_t Index) = 0;

    // Cursor and the "AREA SET" box.
    virtual void spnCursor_SpinUpDown(const std::string& Step) = 0;
    virtual bool AreaChecked() = 0;
    // Ticks or unticks chkArea; its click handler runs once when the value changes.
    virtual void SetAreaChecked(bool Checked) = 0;
    virtual void JumpPeak(int16_t Dir) = 0;

    // Derived graphs and fits.
    virtual void mnuSmooth_Click() = 0;
    virtual void mnuBackGround_Click() = 0;
    virtual void mnuCalcSpect_Click() = 0;
    // The area fit of the active graph in the active window.
    virtual void NaxAreaFit() = 0;
    // The automatic-fit button and the manual-fitting button below the graphs.
    virtual void cmdAutoFit_Click() = 0;
    virtual void cmdManualFitting_Click() = 0;

    // Peak commands.
    virtual void FitPeak(int16_t GrpNo) = 0;
    virtual void PeakSep(int16_t GrpNo) = 0;
    virtual void DelPeakInRegion() = 0;
    virtual void InsPeakInRegion() = 0;
    virtual void ResetRoiAll() = 0;
    // What the windows show may have changed: the peak count, the readouts, the count boxes and the "This
    // File" line follow the active graph; every command ends with it.
    virtual void ShownGraphsChanged() = 0;

    // Other windows.
    virtual void mnuCons_Click() = 0;
    virtual void mnuSetCons_Click() = 0;
    virtual void ShowAtom() = 0;
    virtual void ShowPeakReport() = 0;
    virtual void ShowLog() = 0;
    virtual void cmdShowReport_Click() = 0;
    // "Parameter": the default-parameter dialog, modal.
    virtual void Command1_Click() = 0;
    // "Sel Grp": the graph-selection list rebuilt and shown.
    virtual void cmdMnSelGrp_Click() = 0;
    // The manual-fit window with the active graph, modeless.
    virtual void ShowManualFit() = 0;
    virtual void mnuColor_Click() = 0;
};

class Commands {
public:
    // Builds the menus into Window's menu bar, tlbrOperation and tlbrDisplay into its central widget and
    // the other four toolbars into its toolbar area.
    Commands(CommandHost& host, QMainWindow& Window);

    // Creates the command buttons of Row, the row of view buttons under the graphs: cmdAutoFit
    // ("AutoFitting"), cmdManualFitting ("NAX MANUAL FIT", shown disabled: it has no command), and the
    // buttons of the windows beside them, cmdShowReport ("Lattice Fitting"), Command1 ("Parameter") and
    // cmdMnSelGrp ("Sel Grp"). Toolbar keys without a command are disabled too.
    void AddRowButtons(QWidget* Row);
    // tlbrOperation and tlbrDisplay at their designed places in the central widget's top band, the row's
    // buttons at theirs.
    void Design();

    // The toolbar with that control name ("tlbrFile", ...), or nullptr.
    platform::Toolbar* toolbar(const QString& Name) const;
    // The menu item with that control name ("mnuLoad", ...), or nullptr.
    QAction* item(const QString& Name) const;
    // The menu with that control name ("mnuFile", "mnuDisplay", "mnuDMode", ...), or nullptr.
    QMenu* menu(const QString& Name) const;

    // Handlers of the toolbars: the key of the clicked button.
    void tlbrFile_ButtonClick(const QString& Key);
    void tlbrEnergy_ButtonClick(const QString& Key);
    void tlbrCalc_ButtonClick(const QString& Key);
    void tlbrDisplay_ButtonClick(const QString& Key);
    void tlbrOperation_ButtonClick(const QString& Key);
    void tlbrRoiPeak_ButtonClick(const QString& Key);

    // Menu handlers whose command lives here.
    void mnuEditCrystalFile_Click();
    void mnuGraphRaw_Click();
    void mnuGraphSmt_Click();
    void mnuGraphBack_Click();
    void mnuGraphBackRemoved_Click();
    void mnuGraphFit_Click();
    void mnuHelp_Click();
    void mnuLogText_Click();
    void mnuFitting_Click();
    void mnuPeakSep_Click();
    void mnuPeakAllDelete_Click();
    void mnuPeakDelete_Click();
    void mnuPeakJumpB_Click();
    void mnuPeakJumpN_Click();
    void mnuPeakReport_Click();

    platform::CommandButton* cmdAutoFit = nullptr;
    platform::CommandButton* cmdManualFitting = nullptr;
    platform::CommandButton* cmdShowReport = nullptr;
    platform::CommandButton* Command1 = nullptr;
    platform::CommandButton* cmdMnSelGrp = nullptr;

    // The fit buttons after every open and after "DelAll": "AutoFit", "AllFit" on, "ManFit", "MkDel" off.
    void tlbOperationInit();
    // While a fit lets events run: every toolbar, the menu bar and the row's buttons off, then back on.
    void SetCommandsBusy(bool Busy);

private:
    friend struct CommandTables;

    void CreateToolbars(QMainWindow& window);
    // Runs the command of the first button of Toolbar whose key equals Key; nothing when none does.
    void Dispatch(const char* Toolbar, const QString& Key);
    void CreateMenus(QMenuBar* bar);
    // Runs a command; a run-time error is reported with its own text and goes no further.
    void Guarded(const std::function<void()>& command);
    void SetFitButtonsAfterAutoFit(bool Done);
    // Selects in the active window the last listed entry whose name passes Test, or entry 0.
    void SelectLastGraph(const std::function<bool(const std::string&)>& Test);
    // The keys whose command lies here.
    void ToggleAreaCursor();
    void AutoFitKey();
    void AskDeletePeaks();
    void AskClearAll();
    void SelectAllKey();

    CommandHost& host_;
    std::map<QString, platform::Toolbar*> toolbars_;
    std::map<QString, QAction*> items_;
    std::map<QString, QMenu*> menus_;
    std::vector<platform::CommandButton*> rowButtons_;
    QMenuBar* menuBar_ = nullptr;
    int busyDepth_ = 0;
};

} // namespace mainwin
