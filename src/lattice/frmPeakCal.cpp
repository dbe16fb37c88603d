#include "lattice/frmPeakCal.h"

#include "lattice/CalLattice.h"
#include "lattice/CrystalTable.h"
#include "lattice/LatticeWork.h"
#include "lattice/PeakCal.h"
#include "platform/ComboBox.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/NumberText.h"
#include "platform/SpreadGrid.h"
#include "platform/WindowPlacement.h"
#include "store/MainForm.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace lattice {

namespace {

frmPeakCal* loadedPeakCal = nullptr;

constexpr int TabPeakData = 0;
constexpr int TabUsePeak = 1;

QString Formatted(double value, const char* pattern)
{
    return QString::fromStdString(store::FormatNumber(value, pattern));
}

platform::GridColumn NumberColumn(const char* title, int16_t digits, int16_t decimals)
{
    platform::GridColumn column;
    column.title = QString::fromUtf8(title);
    column.kind = platform::CellKind::Number;
    column.integerDigits = digits;
    column.decimals = decimals;
    column.editable = false;
    return column;
}

// Text or check column; only the user's Use boxes are editable.
platform::GridColumn TextColumn(const char* title, platform::CellKind kind = platform::CellKind::Text,
                                bool editable = false)
{
    platform::GridColumn column;
    column.title = QString::fromUtf8(title);
    column.kind = kind;
    column.editable = editable;
    return column;
}

// A grid whose columns share one width, narrow enough for every column to show.
platform::SpreadGrid* MakeGrid(QWidget* parent, const char* name, int widthTwips,
                               std::initializer_list<platform::GridColumn> columns)
{
    auto* grid = new platform::SpreadGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setMaxCols(static_cast<int>(columns.size()));
    int col = 1;
    for (platform::GridColumn column : columns) {
        column.widthTwips = widthTwips;
        grid->setColumn(col++, column);
    }
    return grid;
}

QLineEdit* ReadOnlyBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// A result box shows a whole "value+-error" text, such as a volume near a thousand cubic ångströms.
void FitWholeResult(QLineEdit* box)
{
    constexpr int FrameAndMargins = 12;
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000.000000+-000.000000")) +
                         FrameAndMargins);
}

const std::array<const char*, 6> ReferenceLabels{"ａ", "ｂ", "ｃ", "α", "β", "γ"};
const std::array<const char*, 6> SeedLabels{"a", "b", "c", "α", "β", "γ"};

} // namespace

frmPeakCal* frmPeakCal::Instance() { return loadedPeakCal; }

frmPeakCal& frmPeakCal::Load()
{
    if (!loadedPeakCal) {
        loadedPeakCal = new frmPeakCal;
        platform::ownModeless(*loadedPeakCal);
        loadedPeakCal->Form_Load();
    }
    return *loadedPeakCal;
}

frmPeakCal::frmPeakCal()
    : cmbElement(new platform::ComboBox(this)), cmbLatticeType(new platform::ComboBox(this)),
      txtVol(ReadOnlyBox(this, QStringLiteral("txtVol"))),
      txtVolPerVol0(ReadOnlyBox(this, QStringLiteral("txtVolPerVol0"))),
      txtPressure(ReadOnlyBox(this, QStringLiteral("txtPressure"))), txt2Theta(new platform::TextBox(this)),
      txtTemp(new platform::TextBox(this)), cmbUnit(new platform::ComboBox(this)),
      txtExpected2theta(new platform::TextBox(this)), cmd2ThetaCalib(new platform::CommandButton(this)),
      cmdCal(new platform::CommandButton(this)), cmdDataSave(new platform::CommandButton(this)),
      cmdExit(new platform::CommandButton(this)), tabLatticeFit(new QTabBar(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    WireEvents();
}

frmPeakCal::~frmPeakCal()
{
    if (loadedPeakCal == this)
        loadedPeakCal = nullptr;
}

void frmPeakCal::BuildControls()
{
    setWindowTitle(QStringLiteral("Lattice Caluculate"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    auto* top = new QHBoxLayout;
    top->addWidget(BuildCrystalFrame());
    top->addWidget(BuildInitialFrame());
    top->addWidget(BuildResultFrame());
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildPressureFrame());
    middle->addWidget(BuildCubicFrame());
    middle->addWidget(BuildButtons());
    auto* window = new QVBoxLayout(this);
    window->addLayout(top);
    window->addLayout(middle);
    window->addWidget(BuildGrids(), 1);
    resize(900, 720);
}

QGroupBox* frmPeakCal::BuildCrystalFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Crystal Data"), this);
    auto* grid = new QGridLayout(frame);
    for (const char* caption : {"Sample", "Pressure Marker"}) {
        platform::OptionButton* option = optSelectMode.add(frame);
        option->setText(QString::fromUtf8(caption));
        option->setObjectName(QStringLiteral("optSelectMode%1").arg(optSelectMode.count() - 1));
        grid->addWidget(option, 0, optSelectMode.count() - 1);
    }
    cmbElement->setObjectName(QStringLiteral("cmbElement"));
    cmbLatticeType->setObjectName(QStringLiteral("cmbLatticeType"));
    for (const char* type : {"Cubic", "Tetragonal", "Hexagonal", "Orthorhombic", "Monoclinic", "Triclinic"})
        cmbLatticeType->addItem(QString::fromUtf8(type));
    grid->addWidget(new QLabel(QStringLiteral("Sample"), frame), 1, 0);
    grid->addWidget(cmbElement, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Lattice type"), frame), 2, 0);
    grid->addWidget(cmbLatticeType, 2, 1, 1, 3);
    for (int i = 0; i < 6; ++i) {
        auto*& box = txtLatticeConstans[static_cast<size_t>(i)];
        box = ReadOnlyBox(frame, QStringLiteral("txtLatticeConstans%1").arg(i));
        const int row = 3 + i % 3;
        const int col = i < 3 ? 0 : 2;
        grid->addWidget(new QLabel(QString::fromUtf8(ReferenceLabels[static_cast<size_t>(i)]), frame), row, col);
        grid->addWidget(box, row, col + 1);
    }
    return frame;
}

QGroupBox* frmPeakCal::BuildInitialFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Initial Value"), this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Initial"), frame), 0, 1);
    for (int i = 0; i < 6; ++i) {
        platform::TextBox* box = txtSeedConstant.add(frame);
        box->setObjectName(QStringLiteral("txtSeedConstant%1").arg(i));
        grid->addWidget(new QLabel(QString::fromUtf8(SeedLabels[static_cast<size_t>(i)]), frame), i + 1, 0);
        grid->addWidget(box, i + 1, 1);
        grid->addWidget(new QLabel(i < 3 ? QStringLiteral("A") : QStringLiteral("deg"), frame), i + 1, 2);
    }
    return frame;
}

QGroupBox* frmPeakCal::BuildResultFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Results"), this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Calculated"), frame), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Error Bar"), frame), 0, 1);
    for (int i = 0; i < 6; ++i) {
        auto*& box = txtLatticeLength[static_cast<size_t>(i)];
        box = ReadOnlyBox(frame, QStringLiteral("txtLatticeLength%1").arg(i));
        FitWholeResult(box);
        grid->addWidget(box, i + 1, 0);
        if (i < 3) {
            auto*& bar = txtErrorBar[static_cast<size_t>(i)];
            bar = new platform::TextBox(frame);
            bar->setObjectName(QStringLiteral("txtErrorBar%1").arg(i));
            grid->addWidget(bar, i + 1, 1);
        }
    }
    const std::array<std::pair<QLineEdit*, const char*>, 2> volumes{{{txtVol, "Ｖ"}, {txtVolPerVol0, "Ｖ／Ｖ０"}}};
    for (size_t i = 0; i < volumes.size(); ++i) {
        volumes[i].first->setParent(frame);
        FitWholeResult(volumes[i].first);
        grid->addWidget(new QLabel(QString::fromUtf8(volumes[i].second), frame), 7 + static_cast<int>(i), 1);
        grid->addWidget(volumes[i].first, 7 + static_cast<int>(i), 0);
    }
    return frame;
}

QGroupBox* frmPeakCal::BuildPressureFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Pressure Calculation"), this);
    auto* grid = new QGridLayout(frame);
    txtTemp->setParent(frame);
    txtTemp->setObjectName(QStringLiteral("txtTemp"));
    txtTemp->setText(QStringLiteral("27.0"));
    cmbUnit->setParent(frame);
    cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
    cmbUnit->addItem(QStringLiteral("℃"));
    cmbUnit->addItem(QStringLiteral("Ｋ"));
    txtPressure->setParent(frame);
    grid->addWidget(new QLabel(QStringLiteral("Temperature"), frame), 0, 0);
    grid->addWidget(txtTemp, 0, 1);
    grid->addWidget(cmbUnit, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("P"), frame), 1, 0);
    grid->addWidget(txtPressure, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("GPa"), frame), 1, 2);
    return frame;
}

QGroupBox* frmPeakCal::BuildCubicFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Calibration for Cubic Type"), this);
    auto* grid = new QGridLayout(frame);
    const std::array<std::pair<platform::TextBox*, const char*>, 2> angles{
        {{txt2Theta, "2Theta"}, {txtExpected2theta, "Expected 2Theta"}}};
    for (size_t i = 0; i < angles.size(); ++i) {
        const int row = static_cast<int>(i);
        angles[i].first->setParent(frame);
        angles[i].first->setText(QStringLiteral("5.0000"));
        grid->addWidget(new QLabel(QString::fromUtf8(angles[i].second), frame), row, 0);
        grid->addWidget(angles[i].first, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("deg"), frame), row, 2);
    }
    txt2Theta->setObjectName(QStringLiteral("txt2Theta"));
    txtExpected2theta->setObjectName(QStringLiteral("txtExpected2theta"));
    cmd2ThetaCalib->setParent(frame);
    cmd2ThetaCalib->setObjectName(QStringLiteral("cmd2ThetaCalib"));
    cmd2ThetaCalib->setText(QStringLiteral("Correct"));
    grid->addWidget(cmd2ThetaCalib, 2, 1);
    return frame;
}

QWidget* frmPeakCal::BuildButtons()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    const std::array<std::pair<platform::CommandButton*, const char*>, 3> acting{
        {{cmdCal, "Execute"}, {cmdDataSave, "Data Save"}, {cmdExit, "Exit"}}};
    int slot = 0;
    for (const auto& [button, caption] : acting) {
        button->setParent(area);
        button->setText(QString::fromUtf8(caption));
        grid->addWidget(button, slot / 2, slot % 2);
        ++slot;
    }
    cmdCal->setObjectName(QStringLiteral("cmdCal"));
    cmdDataSave->setObjectName(QStringLiteral("cmdDataSave"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Buttons of the design that do nothing.
    for (const char* caption : {"Calculate", "ReCal", "Print"}) {
        auto* button = new platform::CommandButton(area);
        button->setText(QString::fromUtf8(caption));
        button->setEnabled(false); // buttons without a command
        grid->addWidget(button, slot / 2, slot % 2);
        ++slot;
    }
    return area;
}

QWidget* frmPeakCal::BuildGrids()
{
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabLatticeFit->setParent(area);
    tabLatticeFit->setObjectName(QStringLiteral("tabLatticeFit"));
    tabLatticeFit->addTab(QString());
    tabLatticeFit->addTab(QString());
    layout->addWidget(tabLatticeFit);

    using platform::CellKind;
    sprPeakInf = MakeGrid(area, "sprPeakInf", 1200,
                          {NumberColumn("Peak(Ch)", 4, 4), NumberColumn("Peak(keV)", 8, 4),
                           NumberColumn("Peak(d)", 4, 4), NumberColumn("Intensity", 8, 2),
                           NumberColumn("FWHM(Ch)", 8, 2), NumberColumn("FWHM(keV)", 8, 3),
                           NumberColumn("Amplitude", 8, 2), NumberColumn("2θ", 8, 4), TextColumn("FitType")});
    sprPeakInf4 = MakeGrid(area, "sprPeakInf4", 1140,
                           {NumberColumn("Peak(Ch)", 8, 4), NumberColumn("Peak(keV)", 8, 4),
                            NumberColumn("D(Obs)", 8, 4), NumberColumn("D(Cal)", 8, 4), NumberColumn("D(R)", 8, 4),
                            NumberColumn("DDef(Initial)", 4, 4), TextColumn("Miller Indi."),
                            TextColumn("Use", CellKind::Check, true), TextColumn("FitType"),
                            NumberColumn("2Theta", 8, 4)});
    sprPeakInf3 = MakeGrid(area, "sprPeakInf3", 1200,
                           {NumberColumn("Peak(Ch)", 4, 4), NumberColumn("Peak(keV)", 4, 4),
                            NumberColumn("D(Obs)", 3, 4), NumberColumn("D(Cal)", 3, 4), NumberColumn("D(R)", 3, 4),
                            TextColumn("Miller indices"), TextColumn("Use", CellKind::Check),
                            TextColumn("FitType")});
    for (platform::SpreadGrid* grid : {sprPeakInf, sprPeakInf4, sprPeakInf3}) {
        grid->setMaxRows(0);
        layout->addWidget(grid, 1);
    }
    sprPeakInf4->hide();
    sprPeakInf3->hide();
    return area;
}

void frmPeakCal::WireEvents()
{
    cmbElement->onClick([this] { cmbElement_Click(); });
    platform::onValidate(cmbElement, [this](bool& cancel) { cmbElement_Validate(cancel); });
    cmbLatticeType->onClick([this] { cmbLatticeType_Click(); });
    optSelectMode.onClick([this](int16_t index) { optSelectMode_Click(index); });
    optSelectMode.onValidate([this](int16_t index, bool& cancel) { optSelectMode_Validate(index, cancel); });
    platform::onValidate(txt2Theta, [this](bool& cancel) { txt2Theta_Validate(cancel); });
    txtSeedConstant.onValidate([this](int16_t index, bool& cancel) { txtSeedConstant_Validate(index, cancel); });
    sprPeakInf->onClick([this](int col, int row) { sprPeakInf_Click(col, row); });
    sprPeakInf4->onClick([this](int col, int row) { sprPeakInf4_Click(col, row); });
    sprPeakInf4->onButtonClicked(
        [this](int col, int row, int16_t down) { sprPeakInf4_ButtonClicked(col, row, down); });
    connect(tabLatticeFit, &QTabBar::currentChanged, this, [this] { tabLatticeFit_Click(); });
    cmdCal->onClick([this] { cmdCal_Click(); });
    cmd2ThetaCalib->onClick([this] { cmd2ThetaCalib_Click(); });
    cmdDataSave->onClick([this] { cmdDataSave_Click(); });
    platform::leavesWindow(cmdExit, platform::LeftEntry::TakenIfValid);
    cmdExit->onClick([this] { cmdExit_Click(); });
}

void frmPeakCal::Form_Load()
{
    PeakCalFields& state = PeakCalState;
    state.intLogOff = store::BoolFalse;
    state.intBusy = 1;
    tabLatticeFit->setTabText(TabPeakData, QStringLiteral("PeakData"));
    tabLatticeFit->setTabText(TabUsePeak, QStringLiteral("UsePeak"));
    cmbUnit->setListIndex(0);
    optSelectMode[FitModeMarker]->setValue(true);
    state.intGrpNo = store::mainForm().GraphNo();
    if (store::isGraphNo(state.intGrpNo))
        graphName_ = store::ListedSpectrumName(state.intGrpNo);
    InitPeakInfo();
    const bool angleDispersive = DataType() == store::DataTypeAngleDispersive;
    txt2Theta->setEnabled(!angleDispersive);
    cmd2ThetaCalib->setEnabled(!angleDispersive);
    ResetLattice();
    if (const auto dataNo = PeakCalDataNo())
        CopyPeakInfo(*dataNo, store::BoolFalse);
    CrystalFileRead([](const std::string& text) { platform::msgBox(QString::fromStdString(text)); });
    SetElementList();
    if (!OpenLogFile())
        state.intLogOff = store::BoolTrue;
    LogStart();
    LogProperty();
    LogPeakList();
    state.dblDefTwoTheta = store::DefCal.TwoTheta;
    state.intBusy = 0;
}

int16_t frmPeakCal::DataType() const
{
    const auto dataNo = PeakCalDataNo();
    return dataNo ? store::GrpInfo[*dataNo].DataType : int16_t(0);
}

void frmPeakCal::InitPeakInfo()
{
    sprPeakInf->setCellText(2, 0, QString::fromStdString("Peak(" + store::GetUnitSymbol(store::UnitKeV) + ")"));
    const auto dataNo = PeakCalDataNo();
    if (!dataNo)
        return;
    store::MeasHeader& header = store::GrpInfo[*dataNo];
    txtTemp->setText(Formatted(store::FiniteOrZero(header.Temperature), "0.000"));
    if (header.TwoTheta == 0)
        header.TwoTheta = 6.0;
    txt2Theta->setText(Formatted(store::UseFileCal == 0 ? store::DefCal.TwoTheta : header.TwoTheta, "0.00000"));
    PkWork = store::PkTable[*dataNo];
    GrpWork = header;

    const store::MeasureCondition& cal = LatticeCalRecord();
    const bool angleDispersive = header.DataType == store::DataTypeAngleDispersive;
    const int peaks = std::clamp<int>(PkWork.PkCount, 0, store::MaxPeaks);
    sprPeakInf->setMaxRows(peaks);
    for (int i = 0; i < peaks; ++i) {
        const store::PkRec& peak = PkWork.PkRec[static_cast<size_t>(i)];
        const PeakListRow values = PeakListRowOf(peak, cal, angleDispersive);
        sprPeakInf->setCellText(0, 0, QStringLiteral("Peak No."));
        const int row = i + 1;
        int col = 1;
        for (double value : {values.Ch, values.KeV, values.D, values.Intensity, values.FwhmCh, values.FwhmKeV,
                             values.Amplitude, values.Angle})
            sprPeakInf->setCellValue(col++, row, value);
        sprPeakInf->setCellText(col, row, QString::fromStdString(FitTypeText(peak.FitEngine)));
    }
}

void frmPeakCal::CopyPeakInfo(int16_t DataNo, int16_t Flag)
{
    if (!store::isDataSlot(DataNo))
        return;
    PkWork = store::PkTable[DataNo];
    if (Flag == store::BoolFalse)
        return;
    const store::MeasureCondition& cal = LatticeCalRecord();
    const int peaks = std::clamp<int>(PkWork.PkCount, 0, store::MaxPeaks);
    for (int i = 0; i < peaks; ++i)
        sprPeakInf->setCellValue(3, i + 1, store::ChToUnit(store::UnitDValue, PkWork.PkRec[static_cast<size_t>(i)].PosCh, cal));
}

int16_t frmPeakCal::GetGrpNo() const { return PeakCalState.intGrpNo; }

void frmPeakCal::SetElementList()
{
    cmbElement->clear();
    for (int i = 0; i < CrystalListSize; ++i) {
        const QString name = QString::fromStdString(CrystalTbl[static_cast<size_t>(i)].Name);
        if (name.trimmed().isEmpty())
            break;
        cmbElement->addItem(name);
    }
}

void frmPeakCal::InitForm()
{
    PeakCalFields& state = PeakCalState;
    cmbLatticeType->setListIndex(0);
    cmbElement->setListIndex(0);
    state.intFitMode = optSelectMode[FitModeSample]->value() ? FitModeSample : FitModeMarker;
    state.intLatticeType = static_cast<int16_t>(cmbLatticeType->listIndex());
    state.intElemNo = static_cast<int16_t>(cmbElement->listIndex());
    for (size_t i = 0; i < 3; ++i)
        state.dblSeed[i] = platform::parseNumber(txtSeedConstant[static_cast<int16_t>(i)]->text()).value_or(0.0);
    state.dblTwoTheta = platform::parseNumber(txt2Theta->text()).value_or(0.0);
    optSelectMode_Click(FitModeMarker);
}

void frmPeakCal::ResetLattice()
{
    PeakCalReset(0);
    for (platform::SpreadGrid* grid : {sprPeakInf3, sprPeakInf4}) {
        grid->clearAll();
        grid->setMaxRows(1);
    }
}

void frmPeakCal::tabLatticeFit_Click()
{
    const bool peakData = tabLatticeFit->currentIndex() == TabPeakData;
    sprPeakInf->setVisible(peakData);
    sprPeakInf4->setVisible(!peakData);
    sprPeakInf3->hide();
}

void frmPeakCal::closeEvent(QCloseEvent* event)
{
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    loadedPeakCal = nullptr;
    event->accept();
}

bool frmPeakCal::Form_Unload()
{
    // The copy, end banner included, comes before the banner goes into the log: a copy that could not be
    // written keeps the window and its log open, so that the user can choose another place.
    const CopyOutcome copy = SaveResultFile();
    if (copy == CopyOutcome::Failed || (copy == CopyOutcome::Cancelled && closingForExit_))
        return false;
    LogEnd();
    LogClose();
    store::DefCal.TwoTheta = PeakCalState.dblDefTwoTheta;
    PeakCalOpen = 0;
    return true;
}

void frmPeakCal::cmdExit_Click() { close(); }

void OpenPeakCal()
{
    if (PeakCalOpen == 1 || PeakCalOpening == 1)
        return;
    PeakCalOpening = 1;
    frmPeakCal& window = frmPeakCal::Load();
    window.InitForm();
    if (PeakCalLastElem != 0 && PeakCalLastElem != window.cmbElement->listIndex())
        window.cmbElement->setListIndex(PeakCalLastElem);
    window.show();
    platform::keepOnScreen(window);
    PeakCalOpen = 1;
    PeakCalOpening = 0;
}

bool PeakCalCloseForExit()
{
    frmPeakCal* window = frmPeakCal::Instance();
    if (!window)
        return true;
    window->closingForExit_ = true;
    if (window->close())
        return true; // the window is on its way out
    window->closingForExit_ = false;
    return false;
}

} // namespace lattice
