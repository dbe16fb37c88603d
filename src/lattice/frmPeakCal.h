// The lattice window, captioned "Lattice Caluculate": it copies one graph's header and peak table into the
// work copies, lists the crystals of the crystal table, shows the peaks and their assignment to reflections
// in grids, and takes the crystal, lattice type, mode, temperature, seeds and 2θ from which Execute fits the
// lattice constants and, for a pressure marker, the pressure. Modeless and loaded once at a time; its
// controls are made anew at every opening, its committed inputs (lattice/PeakCal.h) are not.
#pragma once

#include "lattice/CalDSpace.h"
#include "lattice/LtcCon.h"
#include "lattice/MarkerPressure.h"
#include "lattice/PeakCalLog.h"
#include "platform/Buttons.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace platform {
class ComboBox;
class SpreadGrid;
class TextBox;
} // namespace platform

namespace lattice {

// The main window's lattice command ("hkl"): loads the window on the active graph, unless it is open or
// opening, and shows it modeless.
void OpenPeakCal();

// The first step of the main window's exit procedure: closes the open window as its Exit does, the copy of
// its log offered. False, with the window left open, when the user cancelled the copy or it could not be
// written: the program then keeps running. True when the window closed or none was open.
bool PeakCalCloseForExit();

// The main window's "Edit crystal file" command: opens crystal.dat of the program folder in the text editor,
// or shows "crystal file open error".
void EditCrystalFile();

class frmPeakCal : public QWidget {
public:
    // The loaded window, or nullptr.
    static frmPeakCal* Instance();
    // Creates the window (not shown) and runs its loading on the main window's active graph.
    static frmPeakCal& Load();

    ~frmPeakCal() override;

    // Commits the initial control values and sets up Pressure Marker mode.
    void InitForm();
    // PkWork = PkTable(DataNo); with Flag True the peak list's d-spacing column is computed again.
    void CopyPeakInfo(int16_t DataNo, int16_t Flag);
    // The graph-list entry the window works on.
    int16_t GetGrpNo() const;
    // The fixed result report; always 0.
    int16_t DataSave();

    // Input events.
    void cmbElement_Click();
    void cmbElement_Validate(bool& Cancel);
    void cmbLatticeType_Click();
    void cmbLatticeType_Validate();
    void optSelectMode_Click(int16_t Index);
    void optSelectMode_Validate(int16_t Index, bool& Cancel);
    void txt2Theta_Validate(bool& Cancel);
    void txtSeedConstant_Validate(int16_t Index, bool& Cancel);
    void sprPeakInf4_ButtonClicked(int Col, int Row, int16_t ButtonDown);
    void sprPeakInf_Click(int Col, int Row);
    void sprPeakInf4_Click(int Col, int Row);
    void tabLatticeFit_Click();
    void cmdCal_Click();
    void cmd2ThetaCalib_Click();
    void cmdDataSave_Click();
    void cmdExit_Click();

    platform::OptionButtonArray optSelectMode;
    platform::ComboBox* cmbElement;
    platform::ComboBox* cmbLatticeType;
    std::array<QLineEdit*, 6> txtLatticeConstans{};
    platform::ControlArray<platform::TextBox> txtSeedConstant;
    std::array<QLineEdit*, 6> txtLatticeLength{};
    QLineEdit* txtVol;
    QLineEdit* txtVolPerVol0;
    QLineEdit* txtPressure;
    std::array<platform::TextBox*, 3> txtErrorBar{};
    platform::TextBox* txt2Theta;
    platform::TextBox* txtTemp;
    platform::ComboBox* cmbUnit;
    platform::TextBox* txtExpected2theta;
    platform::CommandButton* cmd2ThetaCalib;
    platform::CommandButton* cmdCal;
    platform::CommandButton* cmdDataSave;
    platform::CommandButton* cmdExit;
    QTabBar* tabLatticeFit;
    platform::SpreadGrid* sprPeakInf;
    platform::SpreadGrid* sprPeakInf3;
    platform::SpreadGrid* sprPeakInf4;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmPeakCal();

    void BuildControls();
    QGroupBox* BuildCrystalFrame();
    QGroupBox* BuildInitialFrame();
    QGroupBox* BuildResultFrame();
    QGroupBox* BuildPressureFrame();
    QGroupBox* BuildCubicFrame();
    QWidget* BuildButtons();
    QWidget* BuildGrids();
    void WireEvents();

    void Form_Load();
    // The closing steps; false, with the window to stay open, when the copy of the log could not be written,
    // or was cancelled while the program exits.
    bool Form_Unload();
    void InitPeakInfo();
    void SetElementList();
    // PeakCalReset(0) with the window's part of it: both assignment grids emptied.
    void ResetLattice();
    // The commit of a crystal, lattice type or mode: a choice other than the committed one is taken, and the
    // assignment and a pending 2θ correction are cleared; true when it changed.
    bool CommitChoice(int16_t& committed, int16_t chosen);
    void ShowCrystal(int16_t k);
    void SetSelectedElementQuietly(int index);
    void MoveCursorTo(double ch);
    int16_t DataType() const;

    // The lattice-fit log: opened when the window loads, closed when it unloads or the program ends.
    bool OpenLogFile();
    void LogStart();
    void LogProperty();
    void LogPeakList();
    void LogElementChanged(int16_t ElemNo);
    void LogLatticeTypeChanged();
    void LogFitModeChanged();
    void LogNewSeed();
    void Log2ThetaChanged();
    void LogEnd();
    std::string LogEndBlock() const;
    void LogClose();
    // After a successful Execute: the assignment grid, the result boxes and, in Pressure Marker mode, the
    // pressure.
    void LogCalCompareAll();
    void LogCalResult();
    void LogPressure();
    // One record into the log; nothing while the log is off.
    void WriteLog(const std::string& block);
    enum class CopyOutcome { Done, Cancelled, Failed };
    // The copy of the log, with its end banner, offered when the window unloads: Done when written or without
    // a log, Failed when it could not be written ("File Write Error" shown).
    CopyOutcome SaveResultFile();

    // Empties the result boxes (and forgets the scale of their pressure), so that no log record or report
    // carries the numbers of an earlier run or another crystal.
    void ClearResults();
    // Execute's run: 0 after a successful fit, else -1. Mode 0 is Sample, any other Pressure Marker.
    int16_t ExecLatticeCal(int16_t Mode, int16_t LatticeType, int16_t CrystalNo);
    // The number in every seed box the lattice type uses, or "Seed Error" and nothing.
    std::optional<LatticeConstants> ReadSeeds(int16_t latticeType);
    void ShowSampleResult(int16_t latticeType, int16_t crystalNo, LtcArray& cell, const LtcArray& cellSd);
    void ShowMarkerResult(int16_t latticeType, int16_t crystalNo, const LtcArray& cell, const LtcArray& cellSd,
                          const LtcArray& coefSd, const LatticeConstants& references);
    void FillAssignmentGrids(int16_t latticeType, const LtcArray& cell);
    // A message box with an OK button, no icon and the application's title.
    static void ShowMessage(const std::string& text);

    friend bool PeakCalCloseForExit();

    int16_t shownElem_ = -1;  // the crystal list entry last accepted
    LatticeLogFile log_;
    LtcWorkData LtcWork; // the least squares of the last Execute
    MarkerScale pressureScale_ = MarkerScale::None; // the scale that computed the last Execute's pressure
    std::string graphName_;        // the spectrum file the window's graph stands for, as it loaded
    bool closingForExit_ = false; // the program's exit closes the window: a cancelled copy keeps both
};

} // namespace lattice
