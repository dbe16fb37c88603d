#include "calib/frmDialogCalibC.h"

#include "calib/EnergyPicker.h"
#include "files/FileIo.h"
#include "files/FilePara.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SpreadGrid.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "store/Common.h"
#include "store/MainForm.h"
#include "store/NumberFormat.h"
#include "store/Store.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace calib {

namespace {

constexpr int16_t DeleteKeyCode = 46;
constexpr double CellLimit = 99999999;
const QString CoefPattern = QStringLiteral("##,###,##0.000000");

// Layout in twips, below the menu bar.
constexpr int MenuHeight = 330;
constexpr int GridLeft = 120, GridTop = MenuHeight + 120, GridWidth = 6480, GridHeight = 3000;
constexpr int ButtonLeft = 6780, ButtonWidth = 2280, ButtonHeight = 375, ButtonStep = 435;
constexpr int FitTop = GridTop + GridHeight + 180;
constexpr int FilesTop = FitTop + 1380, FilesHeight = 2400; // the list of spectra
constexpr int ClientWidth = ButtonLeft + ButtonWidth + 120, ClientHeight = FilesTop + FilesHeight + 120;

platform::GridColumn NumberColumn(const QString& title, int16_t decimals, int width)
{
    platform::GridColumn column{title, platform::CellKind::Number};
    column.integerDigits = 8;
    column.decimals = decimals;
    column.minValue = -CellLimit;
    column.maxValue = CellLimit;
    column.widthTwips = width;
    return column;
}

platform::GridColumn TextColumn(const QString& title, int width)
{
    platform::GridColumn column{title, platform::CellKind::Text};
    column.widthTwips = width;
    return column;
}

} // namespace

frmDialogCalibC::frmDialogCalibC(QWidget* parent)
    : QDialog(parent), menuBar(new QMenuBar(this)), vaSpread1(new platform::SpreadGrid(this)),
      fraCnst(new QGroupBox(this)), cmdCsrSet(new platform::CommandButton(this)),
      cmdEnergyInp(new platform::CommandButton(this)), cmdDelTable(new platform::CommandButton(this)),
      cmdFitDel(new platform::CommandButton(this)), cmdSmothBk(new platform::CommandButton(this)),
      cmdCalEng(new platform::CommandButton(this)), cmdCalbOK(new platform::CommandButton(this)),
      sprdFileName(new platform::SpreadGrid(this)), cmdFileOpen(new platform::CommandButton(this)),
      cmdDelFile(new platform::CommandButton(this)), cmdCalbCan(new platform::CommandButton(this)),
      cmdCurve(new platform::CommandButton(this))
{
    BuildControls();
    ConnectHandlers();
    optCnst[0]->setValue(true); // one order is always on; DispKeisu sets the default's
    if (EnergyPicker* atom = energyPicker())
        atom->SetObjct(this);
}

frmDialogCalibC::~frmDialogCalibC()
{
    if (EnergyPicker* atom = energyPicker())
        atom->SetObjct(nullptr);
}

void frmDialogCalibC::BuildControls()
{
    platform::setupForm(*this, QStringLiteral("Energy Constans Value"), ClientWidth, ClientHeight);
    menuBar->setNativeMenuBar(false);
    platform::moveTwips(menuBar, 0, 0, ClientWidth, MenuHeight);
    mnuFile = menuBar->addMenu(QStringLiteral("File"));
    mnuFileOpen = mnuFile->addAction(QStringLiteral("File Open"));
    mnuFileCancel = mnuFile->addAction(QStringLiteral("File Cancel"));
    mnuFile->addSeparator();
    mnuCancel = mnuFile->addAction(QStringLiteral("Exit(Cancel)"));
    mnuUpdate = mnuFile->addAction(QStringLiteral("Exit(Update)"));
    mnuCalculate = menuBar->addMenu(QStringLiteral("Calculate"));
    mnuCsrVal = mnuCalculate->addAction(QStringLiteral("Cursor Value"));
    mnuDelPoint = mnuCalculate->addAction(QStringLiteral("Delete Point"));
    mnuDisplay = menuBar->addMenu(QStringLiteral("Display"));
    mnuShow = mnuDisplay->addAction(QStringLiteral("Show Curve"));
    mnuElmTable = mnuDisplay->addAction(QStringLiteral("Element Table"));
    mnuElmTable->setCheckable(true);
    mnuElmTable->setChecked(true);
    BuildGrid();
    BuildFileControls(FilesTop);
    BuildFitControls();
    BuildButtons();
}

void frmDialogCalibC::BuildGrid()
{
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    platform::moveTwips(vaSpread1, GridLeft, GridTop, GridWidth, GridHeight);
    vaSpread1->setMaxCols(PointColumnCount);
    vaSpread1->setColumn(ChannelColumn, NumberColumn(QStringLiteral("Channel"), 3, 1200));
    vaSpread1->setColumn(EnergyColumn, NumberColumn(QStringLiteral("Energy(KeV)"), 5, 1260));
    vaSpread1->setColumn(CharacterColumn, TextColumn(QStringLiteral("Character"), 1500));
    vaSpread1->setColumn(SourceColumn, TextColumn(QStringLiteral("Source File"), 1800));
    vaSpread1->setMaxRows(1);
}

void frmDialogCalibC::BuildFitControls()
{
    fraCnst->setObjectName(QStringLiteral("fraCnst"));
    platform::moveTwips(fraCnst, GridLeft, FitTop, 2400, 1200);
    const std::array<QString, 2> formulas{QStringLiteral("E=A+Bx"), QStringLiteral("E=A+Bx+Cx^2")};
    for (size_t i = 0; i < optCnst.size(); ++i) {
        optCnst[i] = new platform::OptionButton(fraCnst);
        optCnst[i]->setObjectName(QStringLiteral("optCnst%1").arg(i));
        optCnst[i]->setText(formulas[i]);
        platform::moveTwips(optCnst[i], 180, 240 + static_cast<int>(i) * 420, 2100, 330);
    }
    const std::array<QString, 3> names{QStringLiteral("A ="), QStringLiteral("B ="), QStringLiteral("C =")};
    for (size_t i = 0; i < ImConst.size(); ++i) {
        const int top = FitTop + 60 + static_cast<int>(i) * 390;
        lblConst[i] = new QLabel(names[i], this);
        platform::moveTwips(lblConst[i], 2760, top, 480, 330);
        ImConst[i] = new platform::NumberBox(this);
        ImConst[i]->setObjectName(QStringLiteral("ImConst%1").arg(i));
        ImConst[i]->setDisplayFormat(CoefPattern);
        ImConst[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::moveTwips(ImConst[i], 3240, top, 2400, 330);
    }
}

void frmDialogCalibC::BuildButtons()
{
    const std::array<std::pair<platform::CommandButton*, QString>, 5> side{{
        {cmdCsrSet, QStringLiteral("Input Fit Center Value")},
        {cmdEnergyInp, QStringLiteral("Element Table")},
        {cmdDelTable, QStringLiteral("Delete Current Line")},
        {cmdFitDel, QStringLiteral("Delete Peaks")},
        {cmdSmothBk, QStringLiteral("Smooth && Back")},
    }};
    for (size_t i = 0; i < side.size(); ++i) {
        side[i].first->setText(side[i].second);
        platform::moveTwips(side[i].first, ButtonLeft, GridTop + static_cast<int>(i) * ButtonStep, ButtonWidth,
                            ButtonHeight);
    }
    cmdCalEng->setText(QStringLiteral("Calculate"));
    platform::moveTwips(cmdCalEng, ButtonLeft, FitTop + 60, ButtonWidth, ButtonHeight);
    cmdCalbOK->setText(QStringLiteral("Update"));
    platform::moveTwips(cmdCalbOK, ButtonLeft, FitTop + 60 + ButtonStep, ButtonWidth, ButtonHeight);
}

void frmDialogCalibC::ConnectHandlers()
{
    cmdCsrSet->onClick([this] { cmdCsrSet_Click(); });
    QObject::connect(mnuCsrVal, &QAction::triggered, this, [this] { cmdCsrSet_Click(); });
    cmdEnergyInp->onClick([this] { cmdEnergyInp_Click(); });
    cmdDelTable->onClick([this] { cmdDelTable_Click(); });
    QObject::connect(mnuDelPoint, &QAction::triggered, this, [this] { cmdDelTable_Click(); });
    cmdFitDel->onClick([] { store::mainForm().Calib_FitDel(); });
    cmdSmothBk->onClick([] { store::mainForm().Calib_SmothBk(); });
    cmdCalEng->onClick([this] { cmdCalEng_Click(); });
    cmdCalbOK->onClick([this] { cmdCalbOK_Click(); });
    ConnectFileHandlers();
    for (size_t i = 0; i < optCnst.size(); ++i)
        optCnst[i]->onClick([this, i] { optCnst_Click(static_cast<int16_t>(i)); });
    vaSpread1->onDblClick([this](int col, int) {
        if (col == ChannelColumn)
            cmdCsrSet_Click();
    });
    vaSpread1->onKeyPress([this](int16_t key) { vaSpread1_KeyDown(key); });
    vaSpread1->onChange([this](int, int) { EditRows([](PointRows&) {}); });
    ImConst[2]->onChange([this] { ShowQuadTermDigits(); });
}

void frmDialogCalibC::ShowQuadTermDigits()
{
    const double value = ImConst[2]->value();
    ImConst[2]->setDisplayFormat(QString::fromStdString(store::QuadTermPattern(value, CoefPattern.toStdString())));
}

PointRows frmDialogCalibC::ReadRows() const
{
    auto number = [this](int col, int row) -> std::optional<double> {
        if (vaSpread1->cellText(col, row).trimmed().isEmpty())
            return std::nullopt;
        return vaSpread1->cellValue(col, row);
    };
    PointRows rows;
    for (int r = 1; r <= vaSpread1->maxRows(); ++r)
        rows.push_back({number(ChannelColumn, r), number(EnergyColumn, r), vaSpread1->cellText(CharacterColumn, r),
                        vaSpread1->cellText(SourceColumn, r)});
    return rows;
}

void frmDialogCalibC::WriteRows(const PointRows& rows)
{
    vaSpread1->setMaxRows(static_cast<int>(rows.size()));
    auto number = [this](int col, int row, const std::optional<double>& value) {
        if (value)
            vaSpread1->setCellValue(col, row, *value);
        else
            vaSpread1->setCellText(col, row, QString());
    };
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        const PointRow& row = rows[static_cast<size_t>(r - 1)];
        number(ChannelColumn, r, row.Channel);
        number(EnergyColumn, r, row.Energy);
        vaSpread1->setCellText(CharacterColumn, r, row.Character);
        vaSpread1->setCellText(SourceColumn, r, row.SourceFile);
    }
}

template <class Edit>
void frmDialogCalibC::EditRows(Edit edit)
{
    PointRows rows = ReadRows();
    edit(rows);
    KeepOneEntryRow(rows);
    WriteRows(rows);
}

QString frmDialogCalibC::SlotName(int16_t slot)
{
    return store::isDataSlot(slot) ? QString::fromStdString(store::GrpInfo[slot].MsuName.trimmed()) : QString();
}

int frmDialogCalibC::ActiveRow() const { return std::clamp(vaSpread1->activeRow(), 1, vaSpread1->maxRows()); }

void frmDialogCalibC::cmdCsrSet_Click()
{
    const int row = ActiveRow();
    if (!vaSpread1->cellText(ChannelColumn, row).trimmed().isEmpty()
        && platform::msgBox(QStringLiteral("Over write?"), platform::MsgButtons::YesNo) == platform::MsgAnswer::No)
        return;
    store::MainForm& main = store::mainForm();
    const double centre = main.CsrChannel();
    EditRows([&](PointRows& rows) {
        PointRow& point = rows.at(static_cast<size_t>(row - 1));
        if (centre < 0) {
            point.Channel = main.Value_inumCursorCh() + 1;
        } else {
            point.Channel = centre + 1;
            point.SourceFile = SlotName(0);
        }
    });
    // The next row becomes the active cell too, so that the next point goes there.
    const int next = std::min(row + 1, vaSpread1->maxRows());
    vaSpread1->setActiveCell(ChannelColumn, next);
    vaSpread1->setSelection(ChannelColumn, next, ChannelColumn, next);
    vaSpread1->setFocus();
}

void frmDialogCalibC::WriteLine(int row, double energy, const QString& name, int16_t sourceSlot)
{
    EditRows([&](PointRows& rows) {
        PointRow& point = rows.at(static_cast<size_t>(row - 1));
        point.Energy = energy;
        point.Character = name;
        point.SourceFile = SlotName(sourceSlot);
    });
}

void frmDialogCalibC::EntEnargy()
{
    if (const EnergyPicker* atom = energyPicker()) {
        ++picks_;
        WriteLine(ActiveRow(), atom->Energy(), atom->ElementName(), 0);
    }
}

void frmDialogCalibC::cmdEnergyInp_Click()
{
    EnergyPicker* atom = energyPicker();
    if (!atom)
        return;
    if (atom->IsShown()) {
        atom->ShowTop(); // its picks reach the grid through EntEnargy already
        return;
    }
    atom->DispMode(1);
    const int picksBefore = picks_;
    atom->ShowModal();
    // Closed without a pick, the window still holds an earlier line, which must not become a point here.
    if (picks_ != picksBefore)
        WriteLine(ActiveRow(), atom->Energy(), atom->ElementName(), grpNo_);
}

void frmDialogCalibC::ShowAtomPick()
{
    if (EnergyPicker* atom = energyPicker()) {
        atom->DispMode(1);
        atom->ShowModeless();
    }
}

void frmDialogCalibC::DelFilePoints(const QString& FileName, const QStringList& MeasNames)
{
    std::string drive, dir, name, ext;
    store::SplitPath(FileName.toStdString(), drive, dir, name, ext);
    const QStringList sources = MeasNames + QStringList{QString::fromStdString(name)};
    EditRows([&](PointRows& rows) { RemoveSourceRows(rows, sources); });
}

void frmDialogCalibC::cmdDelTable_Click()
{
    const int r1 = vaSpread1->selBlockRow(), r2 = vaSpread1->selBlockRow2();
    EditRows([&](PointRows& rows) { DeleteRowBlock(rows, r1, r2); });
}

void frmDialogCalibC::vaSpread1_KeyDown(int16_t KeyCode)
{
    if (KeyCode != DeleteKeyCode)
        return;
    const int c = vaSpread1->selBlockCol(), r = vaSpread1->selBlockRow(), r2 = vaSpread1->selBlockRow2();
    EditRows([&](PointRows& rows) { DeleteKeyOnBlock(rows, c, r, r2); });
}

void frmDialogCalibC::optCnst_Click(int16_t Index)
{
    const bool linear = Index == 0;
    if (linear)
        ImConst[2]->setValue(0);
    ImConst[2]->setEnabled(!linear);
}

FitOrder frmDialogCalibC::Order() const { return optCnst[0]->value() ? FitOrder::Linear : FitOrder::Quadratic; }

void frmDialogCalibC::DispKeisu()
{
    const store::MeasureCondition& cal = store::DefCal;
    const int16_t order = cal.EneCalC == 0 ? 0 : 1;
    optCnst[order]->setValue(true);
    optCnst_Click(order); // also when that option was on already
    ImConst[0]->setValue(cal.EneCalA);
    ImConst[1]->setValue(cal.EneCalB);
    ImConst[2]->setValue(cal.EneCalC);
    vaSpread1->setFocus();
}

CalcResult frmDialogCalibC::cmdCalEng_Click()
{
    const std::vector<CalibPoint> points = ReadPoints(ReadRows(), MaxFitPoints);
    if (points.empty())
        return CalcResult::NoPoints;
    const std::optional<std::array<double, 3>> coef = FitEnergy(points, Order());
    if (!coef) {
        platform::msgBox(FitFailedMessage);
        return CalcResult::Failed;
    }
    for (size_t i = 0; i < ImConst.size(); ++i)
        ImConst[i]->setValue((*coef)[i]);
    return CalcResult::Fitted;
}

bool frmDialogCalibC::cmdCalbOK_Click()
{
    if (cmdCalEng_Click() == CalcResult::Failed)
        return false;
    store::MeasureCondition& cal = store::DefCal;
    cal.EneCalA = ImConst[0]->value();
    cal.EneCalB = ImConst[1]->value();
    cal.EneCalC = ImConst[2]->value();
    store::MainForm& main = store::mainForm();
    main.SetEGCParam(0, {cal.EneCalA, cal.EneCalB, cal.EneCalC});
    main.XScaleDraw();
    const bool tableWritten = SaveCalibData();
    const bool paraWritten = files::SysParaSave(platform::programFile(files::SysParaFileName), cal,
                                                files::SysPara) == files::FileDone;
    if (tableWritten && paraWritten)
        platform::msgBox(QStringLiteral("Parameter saved as ")
                         + QString::fromStdString(platform::programFile(CalibDataFile.toStdString())));
    return true;
}

bool frmDialogCalibC::SaveCalibData()
{
    std::vector<std::array<QString, PointColumnCount>> texts;
    for (int r = 1; r < vaSpread1->maxRows(); ++r) // the blank entry row is not written
        texts.push_back({vaSpread1->cellText(ChannelColumn, r), vaSpread1->cellText(EnergyColumn, r),
                         vaSpread1->cellText(CharacterColumn, r), vaSpread1->cellText(SourceColumn, r)});
    std::array<QString, 3> coefTexts;
    for (size_t i = 0; i < coefTexts.size(); ++i) // as the boxes show them, focused or not
        coefTexts[i] = QString::fromStdString(
            store::FormatNumber(ImConst[i]->value(), ImConst[i]->displayFormat().toStdString()));
    const std::string path = platform::programFile(CalibDataFile.toStdString());
    const platform::Status written = platform::writeTextFile(path, CalibDataLines(texts, Order(), coefTexts));
    if (!written)
        platform::msgBox(QStringLiteral("File Write Error: ") + QString::fromStdString(path));
    return written.ok;
}

} // namespace calib
