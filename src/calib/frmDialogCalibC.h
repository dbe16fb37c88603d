// The energy calibration dialog, captioned "Energy Constans Value": calibration points in a grid (fitted
// centre channels from the main window's cursor, line energies and names from the periodic-table window or
// typed), a linear or quadratic fit of energy against channel into the boxes A, B, C, and Update, which stores
// the fit as the default calibration and writes Calib_Data.txt and the parameter file. Modeless, a single
// instance; the calibration mode of the main window opens it and calls its public members.
#pragma once

#include "calib/CalibFiles.h"
#include "calib/CalibPoints.h"

#include "calib/EnergyPicker.h"
#include "platform/SingleWindow.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;

namespace platform {
class CommandButton;
class NumberBox;
class OptionButton;
class SpreadGrid;
} // namespace platform

namespace calib {

// What Calculate did.
enum class CalcResult { NoPoints, Fitted, Failed };

// The window of the program is Default(); Unload() destroys it, so that the next use starts afresh.
class frmDialogCalibC : public QDialog, public EnergyPickSink, public platform::SingleWindow<frmDialogCalibC> {
public:
    // Takes the picks of the installed periodic-table window from its creation to its end.
    explicit frmDialogCalibC(QWidget* parent = nullptr);
    ~frmDialogCalibC() override;

    // The data slot of the calibration spectrum (0 in every opening): Element Table names it as the source.
    int16_t GrpNo() const { return grpNo_; }
    void GrpNo(int16_t n) { grpNo_ = n; }

    // Takes a point at the main window's cursor into the active row: the fitted centre there (or the cursor
    // channel) shown 1-based, after "Over write?" when the row has a channel. The next row becomes active.
    void cmdCsrSet_Click();
    // Writes the line picked in the periodic-table window (energy, name, slot 0's name) into the active row.
    void EntEnargy() override;
    // Shows DefCal's coefficients in the boxes, the fit order chosen by its quadratic term.
    void DispKeisu();
    // Shows the periodic-table window modeless in pick mode.
    void ShowAtomPick();
    // Removes every point whose "Source File" is the name (without folder and extension) of FileName or one
    // of the measurement names its spectrum was read with.
    void DelFilePoints(const QString& FileName, const QStringList& MeasNames = {});

    // Fits the points into the boxes; on a failed fit the boxes stay and a message says so.
    CalcResult cmdCalEng_Click();
    // Update: Calculate, then (unless the fit failed) the boxes into DefCal, the main window's calibration
    // line and X scale, Calib_Data.txt and syspara_a.xpr. False when the fit failed and nothing was stored.
    bool cmdCalbOK_Click();

    // File Open: the chosen spectra join the list, up to twenty; a full list says so and opens nothing.
    void cmdFileOpen_Click();
    // File Delete: the selected entries leave the list, and the points taken on each of them the grid, by
    // its file name or by the measurement name it was read with.
    void cmdDelFile_Click();
    // A click on a listed spectrum: the main window's graphs are deleted and that spectrum is read and marked.
    // Nothing happens when the user keeps an unsaved graph.
    void sprdFileName_Click(int Col, int Row);
    // Exit: the main window's graphs deleted, the periodic table hidden and cleared, calibration mode ended
    // and the dialog discarded. False when the user kept an unsaved graph: nothing else happens.
    bool cmdCalbCan_Click();
    const CalibFiles& CalFiles() const { return calFiles_; }
    // Show Curve: the grid's points up to the first incomplete row (51 at most) and the boxes' coefficients
    // over the channels of the calibration spectrum's slot, in the curve window (modal).
    void cmdCurve_Click();

    // Controls, named as the main window's calibration mode reaches them.
    QMenuBar* menuBar;
    QMenu* mnuFile;
    QAction* mnuFileOpen;
    QAction* mnuFileCancel;
    QAction* mnuCancel;
    QAction* mnuUpdate;
    QMenu* mnuDisplay;
    QAction* mnuShow;
    QAction* mnuElmTable;
    QMenu* mnuCalculate;
    QAction* mnuCsrVal;
    QAction* mnuDelPoint;
    platform::SpreadGrid* vaSpread1;
    QGroupBox* fraCnst;
    std::array<platform::OptionButton*, 2> optCnst{};
    std::array<QLabel*, 3> lblConst{};
    std::array<platform::NumberBox*, 3> ImConst{};
    platform::CommandButton* cmdCsrSet;
    platform::CommandButton* cmdEnergyInp;
    platform::CommandButton* cmdDelTable;
    platform::CommandButton* cmdFitDel;
    platform::CommandButton* cmdSmothBk;
    platform::CommandButton* cmdCalEng;
    platform::CommandButton* cmdCalbOK;
    platform::SpreadGrid* sprdFileName;
    platform::CommandButton* cmdFileOpen;
    platform::CommandButton* cmdDelFile;
    platform::CommandButton* cmdCalbCan;
    platform::CommandButton* cmdCurve;

protected:
    // A title-bar close is refused, though it gives the main window its File menu and calculation keys back
    // and ends the picking; Exit ends the dialog.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildFileControls(int top);
    void ConnectFileHandlers();
    void RefreshCalFiles();
    // Deletes every listed graph of the main window; false when the user kept one.
    bool DeleteMainGraphs();
    void mnuElmTable_Click();
    void BuildGrid();
    void BuildFitControls();
    void BuildButtons();
    void ConnectHandlers();

    // The source a point taken on a data slot's spectrum carries: its trimmed measurement name.
    static QString SlotName(int16_t slot);
    // The grid's active row, within its rows.
    int ActiveRow() const;
    PointRows ReadRows() const;
    void WriteRows(const PointRows& rows);
    // Runs an edit on the rows of the grid and writes them back with one blank entry row at the end.
    template <class Edit>
    void EditRows(Edit edit);
    void WriteLine(int row, double energy, const QString& name, int16_t sourceSlot);
    void cmdEnergyInp_Click();
    void cmdDelTable_Click();
    void vaSpread1_KeyDown(int16_t KeyCode);
    void optCnst_Click(int16_t Index);
    // The C box shows its value in six decimals, or in the exponent form where they would lose its digits.
    void ShowQuadTermDigits();
    FitOrder Order() const;
    // Writes Calib_Data.txt; a failure shows a message naming the file.
    bool SaveCalibData();

    int16_t grpNo_ = 0;
    int picks_ = 0; // lines the periodic table has handed over
    CalibFiles calFiles_;
};

} // namespace calib
