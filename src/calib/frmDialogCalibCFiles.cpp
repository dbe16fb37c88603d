// The calibration dialog's list of calibration spectra, its File and Display menus and its exit.
#include "calib/frmDialogCalibC.h"

#include "calib/frmCalibCurv.h"
#include "calib/frmDialogLoad.h"
#include "files/FileIo.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/NumberBox.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "store/MainForm.h"
#include "store/NumberFormat.h"
#include "store/Store.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QRadioButton>

namespace calib {

namespace {

constexpr int MarkColumn = 1, NameColumn = 2;
constexpr size_t MaxCurvePoints = 51; // what the curve window keeps
constexpr int FilesLeft = 120, FilesWidth = 6480, FilesHeight = 2400;
constexpr int ButtonLeft = 6780, ButtonWidth = 2280, ButtonHeight = 375, ButtonStep = 435;

} // namespace

void frmDialogCalibC::BuildFileControls(int top)
{
    sprdFileName->setObjectName(QStringLiteral("sprdFileName"));
    platform::moveTwips(sprdFileName, FilesLeft, top, FilesWidth, FilesHeight);
    sprdFileName->setMaxCols(NameColumn);
    platform::GridColumn mark{QStringLiteral(" "), platform::CellKind::Check};
    mark.widthTwips = 360;
    mark.editable = false;
    platform::GridColumn name{QStringLiteral("FileName"), platform::CellKind::Text};
    name.widthTwips = 5400;
    name.editable = false;
    sprdFileName->setColumn(MarkColumn, mark);
    sprdFileName->setColumn(NameColumn, name);
    sprdFileName->setMaxRows(MaxCalFiles);
    const std::array<std::pair<platform::CommandButton*, QString>, 4> buttons{{
        {cmdFileOpen, QStringLiteral("File Open")},
        {cmdDelFile, QStringLiteral("File Delete")},
        {cmdCurve, QStringLiteral("Show")},
        {cmdCalbCan, QStringLiteral("Exit")},
    }};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].first->setText(buttons[i].second);
        platform::moveTwips(buttons[i].first, ButtonLeft, top + static_cast<int>(i) * ButtonStep, ButtonWidth,
                            ButtonHeight);
    }
    RefreshCalFiles();
}

void frmDialogCalibC::ConnectFileHandlers()
{
    cmdFileOpen->onClick([this] { cmdFileOpen_Click(); });
    QObject::connect(mnuFileOpen, &QAction::triggered, this, [this] { cmdFileOpen_Click(); });
    cmdDelFile->onClick([this] { cmdDelFile_Click(); });
    QObject::connect(mnuFileCancel, &QAction::triggered, this, [this] { cmdDelFile_Click(); });
    sprdFileName->onClick([this](int col, int row) { sprdFileName_Click(col, row); });
    cmdCalbCan->onClick([this] { cmdCalbCan_Click(); });
    QObject::connect(mnuCancel, &QAction::triggered, this, [this] {
        if (cmdCalbCan_Click())
            store::mainForm().ExitProc();
    });
    QObject::connect(mnuUpdate, &QAction::triggered, this, [this] {
        if (cmdCalbOK_Click()) // a failed fit stored nothing: the program stays for the user to mend the points
            store::mainForm().ExitProc();
    });
    cmdCurve->onClick([this] { cmdCurve_Click(); });
    QObject::connect(mnuShow, &QAction::triggered, this, [this] { cmdCurve_Click(); });
    QObject::connect(mnuElmTable, &QAction::triggered, this, [this] { mnuElmTable_Click(); });
}

void frmDialogCalibC::RefreshCalFiles()
{
    for (int row = 1; row <= MaxCalFiles; ++row) {
        sprdFileName->setCellValue(MarkColumn, row, calFiles_.Marked(row) ? 1 : 0);
        sprdFileName->setCellText(NameColumn, row, calFiles_.DisplayName(row));
    }
}

void frmDialogCalibC::cmdFileOpen_Click()
{
    if (calFiles_.Full()) {
        platform::msgBox(MsgTooManyCalFiles);
        return;
    }
    frmDialogLoad dialog(this);
    dialog.optGSel[0]->setChecked(true);
    dialog.optGSel[1]->setChecked(false);
    const store::MainForm& main = store::mainForm();
    const QString lastDir = QString::fromStdString(main.LastDrive() + main.LastFolder());
    dialog.Directory(lastDir.isEmpty() ? QDir::currentPath() : lastDir);
    dialog.MaxGrp(20);
    dialog.DefGraph(0);
    dialog.DefExt(0);
    dialog.VisibleWin(false);
    dialog.MultiSelect(true);
    platform::execModal(dialog);
    if (dialog.FileName().isEmpty())
        return;
    calFiles_.Add(dialog.FileName());
    RefreshCalFiles();
}

void frmDialogCalibC::cmdDelFile_Click()
{
    const std::vector<CalibFile> removed =
        calFiles_.Remove(sprdFileName->selBlockRow(), sprdFileName->selBlockRow2());
    for (const CalibFile& file : removed)
        DelFilePoints(file.path, file.measNames);
    if (!removed.empty())
        RefreshCalFiles();
}

bool frmDialogCalibC::DeleteMainGraphs()
{
    store::MainForm& main = store::mainForm();
    const int16_t listed = store::GrpCount;
    for (int16_t i = 0; i < listed; ++i) {
        const int16_t before = store::GrpCount;
        main.DeleteGraph(0);
        if (store::GrpCount == before)
            return false; // the user kept an unsaved graph
        main.Add_cboGraphSel();
        store::EmptyPkTable(i);
    }
    return true;
}

void frmDialogCalibC::sprdFileName_Click(int Col, int Row)
{
    if (Col < 1 || Row < 1 || Row > calFiles_.Count())
        return;
    // The peaks of the spectrum shown only serve to take calibration points, which stay in the grid: a
    // switch to another spectrum asks nothing about them.
    store::CountListedGraphsSaved();
    if (!DeleteMainGraphs())
        return;
    calFiles_.MarkOnly(Row);
    RefreshCalFiles();
    store::MainForm& main = store::mainForm();
    const std::string path = calFiles_.Path(Row).toStdString();
    if (main.ReadGraph(0, grpNo_, path) == files::FileDone)
        calFiles_.NoteMeasName(Row, SlotName(0)); // the source its points will carry
    main.SetLoadFileName({path});
    main.tlbOperationInit();
}

void frmDialogCalibC::cmdCurve_Click()
{
    std::vector<double> channels, energies;
    for (const PointRow& row : ReadRows()) {
        if (!row.Channel || !row.Energy || channels.size() >= MaxCurvePoints)
            break;
        channels.push_back(*row.Channel);
        energies.push_back(*row.Energy);
    }
    const std::array<double, 4> coef{ImConst[0]->value(), ImConst[1]->value(), ImConst[2]->value(), 0};
    const double maxCh = store::isDataSlot(grpNo_) ? store::GrpSpect[grpNo_].ChCount : 0;
    const double maxEne = coef[0] + coef[1] * maxCh + coef[2] * maxCh * maxCh;
    const auto f = [](double value) { return QString::fromStdString(store::FormatNumber(value, "0.####e+000")); };
    std::array<QString, 11> memo;
    memo[1] = QStringLiteral("Energy(keV) = (") + f(coef[0]) + QStringLiteral(") + (") + f(coef[1]) +
              QStringLiteral(")*Ch");
    if (coef[2] != 0)
        memo[1] += QStringLiteral(" + (") + f(coef[2]) + QStringLiteral(")*Ch^2");
    frmCalibCurv::DrawGraph(static_cast<int16_t>(channels.size()), channels, energies, maxCh, maxEne, coef, memo);
}

void frmDialogCalibC::mnuElmTable_Click()
{
    // The item's check mark has already flipped: on means show.
    if (mnuElmTable->isChecked())
        ShowAtomPick();
    else if (EnergyPicker* atom = energyPicker())
        atom->Hide();
}

bool frmDialogCalibC::cmdCalbCan_Click()
{
    if (!DeleteMainGraphs())
        return false;
    store::MainForm& main = store::mainForm();
    store::GrpCount = 0;
    main.ClearPicGraph(0);
    main.ClearPicGraph(1);
    main.Change_cboGrphSel(0, 0);
    if (EnergyPicker* atom = energyPicker()) {
        atom->Hide();
        atom->InitAtom();
        atom->DispMode(0);
    }
    main.EneCalEnd();
    hide();
    deleteLater(); // the next opening starts afresh
    return true;
}

// The window stays, but the main window's tools come back and the periodic table stops picking for it.
void frmDialogCalibC::closeEvent(QCloseEvent* event)
{
    if (EnergyPicker* atom = energyPicker())
        atom->DispMode(0);
    store::mainForm().EnableMainTools(true);
    event->ignore();
}

} // namespace calib
