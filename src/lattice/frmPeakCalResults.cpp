// The lattice window's results: Execute (the lattice fit and, for a marker, the pressure), Correct (the 2θ
// of a cubic reference), the fixed report of "Data Save" and the copy of the log offered at unloading.
#include "lattice/frmPeakCal.h"

#include "files/FileIo.h"
#include "files/FileWriteErrMsg.h"
#include "lattice/CalLattice.h"
#include "lattice/CrystalTable.h"
#include "lattice/LatticeWork.h"
#include "lattice/PeakCal.h"
#include "lattice/PeakCalReport.h"
#include "platform/ComboBox.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/NumberBox.h"
#include "platform/NumberText.h"
#include "platform/NumericWork.h"
#include "platform/ProgramFolder.h"
#include "platform/SafeWriter.h"
#include "platform/SpreadGrid.h"
#include "store/MainForm.h"
#include "store/NumberFormat.h"
#include "store/Store.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lattice {

namespace {

constexpr const char* VolumePattern = "0.000000";

// The start of a long "value+-error" is what a narrow box must show.
void SetText(QLineEdit* box, const std::string& text)
{
    box->setText(QString::fromStdString(text));
    box->setCursorPosition(0);
}

std::string TextOf(const QLineEdit* box)
{
    return box->text().toStdString();
}

std::optional<double> NumberIn(const QLineEdit* box)
{
    return platform::parseNumber(box->text());
}

// A step that faults under the window's fault policy leaves no value.
std::optional<double> Ratio(double numerator, double denominator)
{
    if (denominator == 0 || !std::isfinite(numerator / denominator))
        return std::nullopt;
    return numerator / denominator;
}

} // namespace

void frmPeakCal::cmdCal_Click()
{
    const int16_t mode = optSelectMode[FitModeSample]->value() ? FitModeSample : FitModeMarker;
    const int16_t latticeType = static_cast<int16_t>(cmbLatticeType->listIndex());
    PeakCalState.intExecLatticeType = latticeType;
    LtcWork.LtcStatus = 0;
    if (ExecLatticeCal(mode, latticeType, static_cast<int16_t>(cmbElement->listIndex())) != 0)
        return;
    LogCalCompareAll();
    LogCalResult();
    LogPressure();
}

std::optional<LatticeConstants> frmPeakCal::ReadSeeds(int16_t latticeType)
{
    const std::array<bool, 6> used = SeedBoxesUsed(latticeType);
    LatticeConstants seeds{};
    for (int16_t i = 0; i < 6; ++i) {
        const std::optional<double> seed = NumberIn(txtSeedConstant[i]);
        if (!seed && used[static_cast<size_t>(i)]) {
            ShowMessage("Seed Error");
            return std::nullopt;
        }
        seeds[static_cast<size_t>(i)] = seed.value_or(0);
    }
    return seeds;
}

void frmPeakCal::ClearResults()
{
    for (QLineEdit* box : txtLatticeLength)
        box->clear();
    for (QLineEdit* box : {txtVol, txtVolPerVol0, txtPressure})
        box->clear();
    pressureScale_ = MarkerScale::None;
}

int16_t frmPeakCal::ExecLatticeCal(int16_t Mode, int16_t LatticeType, int16_t CrystalNo)
{
    const std::optional<LatticeConstants> seeds = ReadSeeds(LatticeType);
    if (!seeds)
        return -1;
    const std::optional<double> temperature = NumberIn(txtTemp);
    if (!temperature || TypedKelvin(*temperature, static_cast<int16_t>(cmbUnit->listIndex())) < 0) {
        ShowMessage("Temp Error");
        return -1;
    }
    LatticeConstants references{};
    for (size_t i = 0; i < references.size(); ++i)
        references[i] = NumberIn(txtLatticeConstans[i]).value_or(0);

    LtcArray coef{}, coefSd{}, cell{}, cellSd{};
    const FitResult fit = platform::AsNumericWork([&] {
        return LatticeFit(LtcWork, PeakCalState.intGrpNo, LatticeType, CrystalNo, *seeds, coef, coefSd, cell, cellSd,
                          ShowMessage);
    });
    if (fit == FitResult::Faulted) {
        ShowMessage("Seed Error"); // a constant the d-spacings cannot be computed from
        return -1;
    }
    ClearResults(); // a refused run leaves the results shown; a run that goes ahead shows only its own
    const bool fitted = fit == FitResult::Success;
    if (Mode == FitModeSample) {
        if (!fitted)
            return -1;
        if (!SampleLatticeTexts(LatticeType, cell, cellSd)) {
            ShowMessage("Lattice Type Error");
            return -1;
        }
        ShowSampleResult(LatticeType, CrystalNo, cell, cellSd);
    } else if (fitted) {
        ShowMarkerResult(LatticeType, CrystalNo, cell, cellSd, coefSd, references);
    }
    FillAssignmentGrids(LatticeType, cell);
    return fitted ? 0 : -1;
}

void frmPeakCal::ShowSampleResult(int16_t latticeType, int16_t crystalNo, LtcArray& cell, const LtcArray& cellSd)
{
    const std::array<std::string, 6> texts = *SampleLatticeTexts(latticeType, cell, cellSd);
    for (size_t i = 0; i < texts.size(); ++i)
        SetText(txtLatticeLength[i], texts[i]);
    if (latticeType == LatticeOrthorhombic)
        cell[4] = cell[5] = cell[6] = 90;
    const CrystalRec& crystal = CrystalTbl[static_cast<size_t>(crystalNo)];
    const double v0 = CalCellVolume(crystal.A, crystal.B, crystal.C, crystal.Alpha, crystal.Beta, crystal.Gamma,
                                    crystal.LatticeType);
    SetText(txtVol, PlusMinusText(cell[7], cellSd[7], VolumePattern, VolumePattern));
    SetText(txtVolPerVol0, PlusMinusText(Ratio(cell[7], v0), Ratio(cellSd[7], v0), "#0.000000", "#0.000000"));
}

void frmPeakCal::ShowMarkerResult(int16_t latticeType, int16_t crystalNo, const LtcArray& cell,
                                  const LtcArray& cellSd, const LtcArray& coefSd, const LatticeConstants& references)
{
    const std::optional<std::array<std::string, 6>> texts = MarkerLatticeTexts(latticeType, cell, cellSd);
    if (!texts)
        return;
    for (size_t i = 0; i < texts->size(); ++i)
        SetText(txtLatticeLength[i], (*texts)[i]);

    MarkerInput in;
    in.LatticeType = latticeType;
    in.Cell = cell;
    in.CellSd = cellSd;
    in.CoefSd = coefSd;
    in.CrystalA = CrystalTbl[static_cast<size_t>(crystalNo)].A;
    in.RefA = references[0];
    in.RefC = references[2];
    in.Name = CurLattice.Name;
    in.Temperature = NumberIn(txtTemp).value_or(0);
    in.TempUnit = static_cast<int16_t>(cmbUnit->listIndex());
    // Showing the constants ran Qt's code since the fit.
    const MarkerResult r = platform::AsNumericWork([&] { return MarkerPressure(in); });
    SetText(txtVol, PlusMinusText(r.V, r.SigmaV, VolumePattern, VolumePattern));
    SetText(txtVolPerVol0, PlusMinusText(r.X, r.SigmaX, "#.000000", "#.000000"));
    if (r.Scale == MarkerScale::None)
        return; // no scale for this name: the pressure box keeps its text
    SetText(txtPressure, PlusMinusText(r.P, r.SigmaP, "0.00000", "0.00000"));
    if (r.P)
        pressureScale_ = r.Scale;
}

void frmPeakCal::FillAssignmentGrids(int16_t latticeType, const LtcArray& cell)
{
    for (platform::SpreadGrid* grid : {sprPeakInf3, sprPeakInf4})
        grid->clearAll();
    const store::MeasureCondition& cal = LatticeCalRecord();
    const bool angleDispersive = GrpWork.DataType == store::DataTypeAngleDispersive;
    const int peaks = std::clamp<int>(PkWork.PkCount, 0, store::MaxPeaks);
    std::vector<AssignmentCells> rows;
    for (int i = 0; i < peaks; ++i) {
        const PeakHklRow& row = CurLattice.PeakHklTbl[static_cast<size_t>(i)];
        if (row.Use == store::BoolTrue)
            rows.push_back(AssignmentCellsOf(row, PkWork.PkRec[static_cast<size_t>(i)], cal, latticeType, cell,
                                             angleDispersive));
    }
    auto setNumber = [](platform::SpreadGrid* grid, int col, int row, std::optional<double> value) {
        if (value)
            grid->setCellValue(col, row, *value);
    };
    sprPeakInf4->setMaxRows(static_cast<int>(rows.size()));
    sprPeakInf3->setMaxRows(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const AssignmentCells& c = rows[i];
        const int n = static_cast<int>(i) + 1;
        for (const auto& [col, value] : {std::pair{1, c.Ch}, {2, c.KeV}, {3, c.DObs}, {6, c.DDef}})
            sprPeakInf4->setCellValue(col, n, value);
        sprPeakInf4->setCellText(7, n, QString::fromStdString(c.Hkl));
        sprPeakInf4->setCellValue(8, n, c.Use);
        sprPeakInf4->setCellText(9, n, QString::fromStdString(c.FitType4));
        setNumber(sprPeakInf4, 10, n, c.TwoTheta);
        for (const auto& [col, value] : {std::pair{1, c.Ch}, {2, c.KeV}, {3, c.DObs}})
            sprPeakInf3->setCellValue(col, n, value);
        for (platform::SpreadGrid* grid : {sprPeakInf3, sprPeakInf4}) {
            setNumber(grid, 4, n, c.DFit);
            setNumber(grid, 5, n, c.DR);
        }
        sprPeakInf3->setCellText(6, n, QString::fromStdString(c.Hkl));
        sprPeakInf3->setCellValue(7, n, c.Use);
        sprPeakInf3->setCellText(8, n, QString::fromStdString(c.FitType3));
    }
}

void frmPeakCal::cmd2ThetaCalib_Click()
{
    const QString fitted = txtLatticeLength[0]->text().trimmed();
    const std::optional<double> aFitted = platform::parseNumber(fitted.left(fitted.indexOf('+')));
    if (fitted.isEmpty() || !aFitted) {
        ShowMessage("LatticeConstance Error");
        return;
    }
    const std::optional<double> twoTheta = NumberIn(txt2Theta);
    if (!twoTheta) {
        ShowMessage("2θ Error");
        return;
    }
    const std::optional<double> aInitial = NumberIn(txtSeedConstant[0]);
    if (!aInitial || *aInitial == 0) {
        ShowMessage("Initial Constans Error");
        return;
    }
    const std::optional<double> theta = CalExpectedTheta(*aFitted, *twoTheta, *aInitial);
    if (!theta) {
        ShowMessage("2θ Error"); // no angle gives the initial a from these peaks
        return;
    }
    SetText(txtExpected2theta, store::FormatNumber(2 * *theta, "#0.00000"));
    TwoThetaCorrected = store::BoolTrue;
}

int16_t frmPeakCal::DataSave()
{
    ReportInput in;
    in.MsuName = GrpWork.MsuName.toUtf8();
    in.Cond = RecordedCondition();
    in.Peaks.assign(PkWork.PkRec.begin(), PkWork.PkRec.begin() + std::clamp<int>(PkWork.PkCount, 0, store::MaxPeaks));
    in.Cal = &LatticeCalRecord();
    in.Lattice = &CurLattice;
    in.LatticeA = TextOf(txtLatticeLength[0]);
    in.ErrorBarA = TextOf(txtErrorBar[0]);
    in.Vol = TextOf(txtVol);
    in.VolPerVol0 = TextOf(txtVolPerVol0);
    in.Temp = TextOf(txtTemp);
    in.TempUnit = static_cast<int16_t>(cmbUnit->listIndex());
    in.Pressure = TextOf(txtPressure);
    in.Scale = pressureScale_;
    for (int row = 1; row <= sprPeakInf3->maxRows(); ++row)
        in.GridDCalR.push_back({sprPeakInf3->cellValue(4, row), sprPeakInf3->cellValue(5, row)});
    const std::string path = platform::mapWindowsPath(FixedReportPath);
    if (!platform::writeBytesSafely(path, platform::utf8ToCp932(FixedReportText(in))).ok)
        files::ShowFileMessage(files::OpenErrorText);
    return 0;
}

frmPeakCal::CopyOutcome frmPeakCal::SaveResultFile()
{
    if (PeakCalState.intLogOff != store::BoolFalse)
        return CopyOutcome::Done; // no log of this opening to copy
    std::vector<std::string> names;
    for (const store::GrpListRec& entry : store::GrpList)
        names.push_back(entry.Name);
    platform::FileDialog dialog;
    dialog.fileName = QString::fromStdString(ResultCopyName(graphName_, names));
    dialog.filter = QString::fromLatin1(ResultFileFilter);
    dialog.initDir = QString::fromStdString(store::mainForm().LastDrive() + store::mainForm().LastFolder());
    const std::optional<QString> chosen = platform::chooseSaveFile(dialog, QString::fromLatin1(ResultReplaceQuestion));
    if (!chosen)
        return CopyOutcome::Cancelled;
    std::string bytes;
    const std::string logPath = platform::programFile(LogFileName(PeakCalState.intLogFileSel));
    if (files::ReadFileBytes(logPath, std::numeric_limits<std::size_t>::max(), bytes) &&
        platform::writeBytesSafely(chosen->toStdString(), bytes + platform::utf8ToCp932(LogEndBlock())).ok)
        return CopyOutcome::Done;
    files::FileWriteErrMsg(files::ErrPermissionDenied);
    return CopyOutcome::Failed;
}

} // namespace lattice
