// The lattice window's lattice-fit log. The window opens it when it loads, records every committed change and
// every successful Execute, and closes it when it unloads (or, without the end banner, when the program ends
// with the window open). The records are made from what the window shows.
#include "lattice/frmPeakCal.h"

#include "lattice/LatticeWork.h"
#include "lattice/PeakCal.h"
#include "platform/ComboBox.h"
#include "platform/Dialogs.h"
#include "platform/NumberBox.h"
#include "platform/NumberText.h"
#include "platform/SpreadGrid.h"
#include "store/Store.h"

#include <QLineEdit>

namespace lattice {

namespace {

// A number cell as the log reads it: an empty cell counts as 0.
double CellNumber(const platform::SpreadGrid& grid, int col, int row)
{
    return grid.cellText(col, row).trimmed().isEmpty() ? 0 : grid.cellValue(col, row);
}

std::string CellText(const platform::SpreadGrid& grid, int col, int row)
{
    return grid.cellText(col, row).toStdString();
}

std::string Trimmed(const QLineEdit* box)
{
    return box->text().trimmed().toStdString();
}

} // namespace

void frmPeakCal::ShowMessage(const std::string& text)
{
    platform::msgBox(QString::fromStdString(text));
}

void frmPeakCal::WriteLog(const std::string& block)
{
    if (PeakCalState.intLogOff == store::BoolFalse)
        log_.Write(block, ShowMessage);
}

bool frmPeakCal::OpenLogFile()
{
    return log_.Open(PeakCalState.intLogFileSel, ShowMessage);
}

void frmPeakCal::LogStart() { WriteLog(LogStartText(GrpWork.MsuName.trimmed())); }

void frmPeakCal::LogEnd() { WriteLog(LogEndBlock()); }

std::string frmPeakCal::LogEndBlock() const { return LogEndText(GrpWork.MsuName.trimmed()); }

void frmPeakCal::LogProperty() { WriteLog(LogPropertyText(RecordedCondition())); }

void frmPeakCal::LogPeakList()
{
    std::vector<LogPeakRow> rows(static_cast<size_t>(std::clamp<int>(PkWork.PkCount, 0, store::MaxPeaks)));
    const platform::SpreadGrid& grid = *sprPeakInf;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        LogPeakRow& r = rows[i];
        r.Ch = CellNumber(grid, 1, row);
        r.KeV = CellNumber(grid, 2, row);
        r.D = CellNumber(grid, 3, row);
        r.Intensity = platform::parseNumber(grid.cellText(4, row)).value_or(0); // formatted from its text
        r.FwhmCh = CellNumber(grid, 5, row);
        r.FwhmKeV = CellNumber(grid, 6, row);
        r.Amplitude = CellNumber(grid, 7, row);
        r.Angle = CellNumber(grid, 8, row);
        r.FitType = CellText(grid, 9, row);
    }
    WriteLog(LogPeakListText(rows));
}

void frmPeakCal::LogElementChanged(int16_t ElemNo)
{
    const bool listed = ElemNo >= 0 && ElemNo < MaxCrystals;
    WriteLog(LogElementChangedText(listed ? &CrystalTbl[static_cast<size_t>(ElemNo)] : nullptr));
}

void frmPeakCal::LogLatticeTypeChanged() { WriteLog(LogLatticeTypeChangedText()); }

void frmPeakCal::LogFitModeChanged() { WriteLog(LogFitModeChangedText()); }

void frmPeakCal::LogNewSeed() { WriteLog(LogNewSeedText()); }

void frmPeakCal::Log2ThetaChanged() { WriteLog(Log2ThetaChangedText()); }

void frmPeakCal::LogCalCompareAll()
{
    const platform::SpreadGrid& grid = *sprPeakInf4;
    std::vector<LogCompareRow> rows(static_cast<size_t>(std::max(grid.maxRows(), 0)));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        LogCompareRow& r = rows[i];
        r.Used = grid.cellValue(8, row) == 1;
        r.Hkl = CellText(grid, 7, row);
        r.Ch = CellNumber(grid, 1, row);
        r.KeV = CellNumber(grid, 2, row);
        r.DObs = CellNumber(grid, 3, row);
        r.DCal = CellNumber(grid, 4, row);
        r.DR = CellNumber(grid, 5, row);
        r.DDef = CellNumber(grid, 6, row);
        r.FitType = CellText(grid, 9, row);
        r.Angle = CellNumber(grid, 10, row);
    }
    WriteLog(LogCompareText(rows, GrpWork.DataType == store::DataTypeAngleDispersive));
}

void frmPeakCal::LogCalResult()
{
    LogResultBoxes boxes;
    for (size_t i = 0; i < boxes.Lattice.size(); ++i)
        boxes.Lattice[i] = Trimmed(txtLatticeLength[i]);
    boxes.Vol = Trimmed(txtVol);
    boxes.VolPerVol0 = Trimmed(txtVolPerVol0);
    WriteLog(LogResultText(boxes, PeakCalState.intExecLatticeType, RecordedCondition().TwoTheta));
}

void frmPeakCal::LogPressure()
{
    if (PeakCalState.intFitMode != FitModeMarker)
        return;
    WriteLog(LogPressureText(pressureScale_, txtTemp->text().toStdString(),
                             static_cast<int16_t>(cmbUnit->listIndex()), txtPressure->text().toStdString()));
}

void frmPeakCal::LogClose()
{
    if (PeakCalState.intLogOff == store::BoolFalse)
        log_.Close();
}

} // namespace lattice
