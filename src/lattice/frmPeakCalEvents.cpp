// The lattice window's input events: the click handlers show what was chosen, the commit handlers (run
// when the focus leaves a control) take it into the window's state and clear the previous assignment.
#include "lattice/frmPeakCal.h"

#include "lattice/CalLattice.h"
#include "lattice/CrystalTable.h"
#include "lattice/LatticeWork.h"
#include "lattice/PeakCal.h"
#include "platform/ComboBox.h"
#include "platform/NumberBox.h"
#include "platform/NumberText.h"
#include "platform/SpreadGrid.h"
#include "store/MainForm.h"
#include "store/NumberFormat.h"
#include "store/Store.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace lattice {

namespace {

constexpr const char* ConstantPattern = "#0.000000";
constexpr const char* TwoThetaPattern = "#0.00000";
constexpr int UseColumn = 8;

void ShowNumber(QLineEdit* box, double value, const char* pattern)
{
    box->setText(QString::fromStdString(store::FormatNumber(value, pattern)));
}

// The commit of a number box: a text that is not a number keeps the focus there (cancel) and changes
// nothing; otherwise the box shows the committed value again in pattern, and true tells that it changed.
bool CommitNumber(QLineEdit* box, double& committed, const char* pattern, bool& cancel)
{
    const std::optional<double> typed = platform::parseNumber(box->text());
    if (!typed) {
        cancel = true;
        return false;
    }
    const bool changed = *typed != committed;
    committed = *typed;
    ShowNumber(box, committed, pattern);
    return changed;
}

LatticeConstants ConstantsOf(const CrystalRec& crystal)
{
    return {crystal.A, crystal.B, crystal.C, crystal.Alpha, crystal.Beta, crystal.Gamma};
}

} // namespace

void frmPeakCal::cmbElement_Click()
{
    if (optSelectMode[FitModeMarker]->value()) {
        const int selected = cmbElement->listIndex();
        if (selected > LastMarkerEntry) {
            SetSelectedElementQuietly(shownElem_); // no scale beyond the first entries: refused
            return;
        }
        if (PeakCalLastElem == 0 && selected == 0)
            cmbElement->setListIndex(1);
        if (PeakCalOpening != 1)
            PeakCalLastElem = static_cast<int16_t>(cmbElement->listIndex());
    }
    int k = cmbElement->listIndex();
    if (k == -1) {
        cmbElement->setListIndex(0);
        k = 0;
    }
    ShowCrystal(static_cast<int16_t>(k));
    const auto shown = static_cast<int16_t>(cmbElement->listIndex());
    if (shown != shownElem_) {
        ClearResults(); // they belong to the crystal shown before
        if (PeakCalOpening != 1)
            txtExpected2theta->clear(); // so does the 2θ its fitted constant gave; opening keeps the designed text
    }
    shownElem_ = shown;
}

void frmPeakCal::ShowCrystal(int16_t k)
{
    const CrystalRec& crystal = CrystalTbl[static_cast<size_t>(k)];
    const LatticeConstants constants = ConstantsOf(crystal);
    for (int16_t i = 0; i < 6; ++i) {
        ShowNumber(txtLatticeConstans[static_cast<size_t>(i)], constants[static_cast<size_t>(i)], ConstantPattern);
        ShowNumber(txtSeedConstant[i], constants[static_cast<size_t>(i)], ConstantPattern);
    }
    if (crystal.LatticeType == LatticeTypeUnset) {
        cmbLatticeType->setListIndex(LatticeCubic);
    } else {
        PeakCalState.intBusy = 1;
        cmbLatticeType->setListIndex(crystal.LatticeType);
        PeakCalState.intBusy = 0;
    }
    const auto enabled = ConstantBoxesEnabled(crystal.LatticeType);
    if (!enabled)
        return;
    for (int16_t j = 0; j < 6; ++j) {
        txtSeedConstant[j]->setEnabled((*enabled)[static_cast<size_t>(j)]);
        txtLatticeLength[static_cast<size_t>(j)]->setEnabled((*enabled)[static_cast<size_t>(j)]);
    }
}

// Puts the crystal list back on index without running its handler.
void frmPeakCal::SetSelectedElementQuietly(int index)
{
    const QSignalBlocker quiet(cmbElement);
    cmbElement->setListIndex(index);
}

bool frmPeakCal::CommitChoice(int16_t& committed, int16_t chosen)
{
    if (chosen == committed)
        return false;
    committed = chosen;
    ResetLattice();
    TwoThetaCorrected = store::BoolFalse; // a correction belongs to the crystal, type and mode it was made for
    return true;
}

void frmPeakCal::cmbElement_Validate(bool&)
{
    const int16_t selected = static_cast<int16_t>(cmbElement->listIndex());
    if (CommitChoice(PeakCalState.intElemNo, selected))
        LogElementChanged(selected);
}

void frmPeakCal::cmbLatticeType_Click()
{
    if (PeakCalState.intBusy != 1)
        cmbLatticeType_Validate();
}

void frmPeakCal::cmbLatticeType_Validate()
{
    PeakCalFields& state = PeakCalState;
    if (state.intFitMode == FitModeSample)
        cmbElement->setListIndex(0);
    const int16_t selected = static_cast<int16_t>(cmbLatticeType->listIndex());
    if (!CommitChoice(state.intLatticeType, selected))
        return;
    LogLatticeTypeChanged();
    const LatticeConstants placeholder = PlaceholderReference(selected);
    for (size_t i = 0; i < 6; ++i)
        ShowNumber(txtLatticeConstans[i], placeholder[i], ConstantPattern);
}

void frmPeakCal::optSelectMode_Click(int16_t Index)
{
    if (PeakCalState.intBusy == 1)
        return;
    if (Index == FitModeSample) {
        cmbElement->setListIndex(0);
        cmbElement->setEnabled(true);
        txtPressure->hide();
        for (int16_t i = 1; i < 6; ++i) {
            txtSeedConstant[i]->setEnabled(true);
            txtLatticeLength[static_cast<size_t>(i)]->setEnabled(true);
        }
        for (int i = 0; i < cmbElement->listCount(); ++i)
            cmbElement->setList(i, QString::fromStdString(CrystalTbl[static_cast<size_t>(i)].Name));
        return;
    }
    cmbLatticeType->setEnabled(false);
    cmbElement->setEnabled(true);
    txtPressure->show();
    for (int i = LastMarkerEntry + 1; i < cmbElement->listCount(); ++i)
        cmbElement->setList(i, QString());
    cmbElement->setListIndex(1);
}

void frmPeakCal::optSelectMode_Validate(int16_t Index, bool&)
{
    if (CommitChoice(PeakCalState.intFitMode, Index))
        LogFitModeChanged();
}

void frmPeakCal::txt2Theta_Validate(bool& Cancel)
{
    double twoTheta = PeakCalState.dblTwoTheta;
    if (!CommitNumber(txt2Theta, twoTheta, TwoThetaPattern, Cancel))
        return;
    ResetLattice();
    GrpWork.TwoTheta = store::DefCal.TwoTheta = PeakCalState.dblTwoTheta = twoTheta;
    if (const auto dataNo = PeakCalDataNo())
        CopyPeakInfo(*dataNo, store::BoolTrue);
    Log2ThetaChanged();
    LogProperty();
    LogPeakList();
}

void frmPeakCal::txtSeedConstant_Validate(int16_t Index, bool& Cancel)
{
    if (!CommitNumber(txtSeedConstant[Index], PeakCalState.dblSeed[static_cast<size_t>(Index)], ConstantPattern,
                      Cancel))
        return;
    LogNewSeed();
    ResetLattice();
}

void frmPeakCal::sprPeakInf4_ButtonClicked(int Col, int Row, int16_t)
{
    if (Col != UseColumn)
        return;
    const std::optional<int> assigned = AssignedRowOfGridRow(Row);
    if (!assigned)
        return;
    const bool used = sprPeakInf4->cellValue(UseColumn, Row) == 1;
    CurLattice.PeakHklTbl[static_cast<size_t>(*assigned)].Excluded = used ? store::BoolFalse : store::BoolTrue;
}

void frmPeakCal::sprPeakInf_Click(int Col, int Row)
{
    if (Col != 1 || !IsPeakRow(Row))
        return;
    MoveCursorTo(store::PkTable[*PeakCalDataNo()].PkRec[static_cast<size_t>(Row - 1)].PosCh);
}

// An empty cell (a row that no Execute filled) has no channel to go to.
void frmPeakCal::sprPeakInf4_Click(int Col, int Row)
{
    if (Col != 1 || !IsPeakRow(Row) || sprPeakInf4->cellText(1, Row).isEmpty())
        return;
    MoveCursorTo(sprPeakInf4->cellValue(1, Row) - 1);
}

void frmPeakCal::MoveCursorTo(double ch)
{
    if (const std::optional<int16_t> channel = CursorChannel(ch))
        store::mainForm().CsrX_Change(*channel);
}

void frmPeakCal::cmdDataSave_Click() { DataSave(); }

} // namespace lattice
