// Start-up and shut-down of the main window: its parts created, placed and wired, the loading and
// initialisation steps in their order, the exit procedure and the unsaved-data question.
#include "mainwin/frmKorvane.h"

#include "calib/frmAtom.h"
#include "calib/frmDialogCalibC.h"
#include "files/FileIo.h"
#include "files/FilePara.h"
#include "lattice/frmPeakCal.h"
#include "mainwin/GraphList.h"
#include "mainwin/frmSelGraph.h"
#include "peaks/frmManualFit.h"
#include "peaks/frmRoiReport.h"
#include "platform/Busy.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Toolbar.h"
#include "platform/Twips.h"
#include "platform/UpDown.h"
#include "platform/WindowPlacement.h"
#include "store/Common.h"
#include "store/DrawScale.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Store.h"
#include "store/frmLog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>

namespace mainwin {

using namespace store;
using files::SysPara;

frmKorvane::frmKorvane(QWidget* parent)
    : QMainWindow(parent), processEnd_([] { QCoreApplication::exit(0); })
{
    platform::setWindowOwner(this); // the modeless windows stay in front of it
    setCentralWidget(new QWidget(this));
    setWindowTitle(QStringLiteral("Analyze"));
    // The order of creation is the order of the menus and of the controls' stacking; the commands part
    // builds the menus and toolbars that the other parts take their items from.
    commands_ = std::make_unique<Commands>(*this, *this);
    derived_ = std::make_unique<DerivedGraphs>(*this);
    peakCommands_ = std::make_unique<PeakCommands>(*this);
    graphs_ = std::make_unique<GraphFiles>(*this);
    selectors_ = std::make_unique<GraphSelectors>(*this);
    windows_ = std::make_unique<GraphWindows>(*this);
    scales_ = std::make_unique<ViewScales>(*this);
    modes_ = std::make_unique<ViewModes>(*this);
    cursor_ = std::make_unique<CursorTools>(*this);
    calibration_ = std::make_unique<CalibrationLines>(*this);
    commands_->AddRowButtons(scales_->fraButtons);
    printing_ = std::make_unique<GraphPrinting>(*this);
    calibrationMode_ = std::make_unique<CalibrationMode>(*this);
    DesignControls();
    selectors_->Wire();
    windows_->Wire();
    scales_->Wire();
    modes_->Wire();
    cursor_->Wire();
    calibration_->Wire();
    Form_Initialize();
    resize(platform::twipsToPixels(design::ClientWidth),
           platform::twipsToPixels(design::ClientHeight) + ChromeHeight());
}

int frmKorvane::ChromeHeight() const
{
    return menuBar()->sizeHint().height() + commands_->toolbar(QStringLiteral("tlbrFile"))->sizeHint().height();
}

frmKorvane::~frmKorvane()
{
    // The plot engine must not draw into pictures that are gone.
    for (int16_t w = 0; w < 2; ++w)
        if (DrawWins[w].PicWin == &windows_->picGraph[w]->target())
            DrawWins[w].PicWin = nullptr;
    // The controls go before the parts whose handlers they call.
    delete takeCentralWidget();
    // The windows it loaded at start-up call back into it; they go with it.
    peaks::frmManualFit::Unload();
    peaks::frmRoiReport::Unload();
    calib::frmDialogCalibC::Unload(); // owned windows, before the parts they call are gone
    calib::frmAtom::Unload();
    setMainForm(nullptr);
}

// Every control at its designed place; what the layout moves is taken from there at start-up.
void frmKorvane::DesignControls()
{
    commands_->Design();
    modes_->Design();
    windows_->Design();
    selectors_->Design();
    scales_->Design();
    cursor_->Design();
    calibration_->Design();
    centralWidget()->resize(platform::twipsToPixels(design::ClientWidth),
                            platform::twipsToPixels(design::ClientHeight));
    PlaceAlignedRows();
}

// The toolbars keep to the top edge and the rows under the X scale strip to the bottom edge, whatever the
// window's size, as aligned controls do.
void frmKorvane::PlaceAlignedRows()
{
    const int bottom = platform::heightTwips(centralWidget());
    scales_->PlaceAtBottom(bottom);
    cursor_->PlaceAtBottom(bottom);
    calibration_->PlaceAtBottom(bottom);
}

void frmKorvane::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    PlaceAlignedRows();
    Form_Resize();
}

void frmKorvane::Form_Initialize()
{
    Form_Load();
    windows_->RecordDesignedGeometry();
    calibration_->ShowDefault();
}

void frmKorvane::Form_Load()
{
    setMainForm(this);
    frmLog::Default();
    // Lives for the run; the calibration dialog picks through it. Owned, so that it stays in front of the
    // graphs while the user clicks in them.
    platform::ownWindow(calib::frmAtom::Default(), *this);
    ResetGraphSlots();
    graphs_->RememberFolder(QDir::currentPath().toStdString() + "/*.*");
    if (files::SysParaLoad(platform::programFile(files::SysParaFileName), DefCal, SysPara) == files::FileDone)
        SetDefaultCal(0);
    SetViewDefaults();
    ColourWindows();
    BindPlotEngine();
    SetFirstScales();
    ResetCommandState();
    peaks::frmRoiReport::Default();
    cursor_->SetReadoutUnits();
    windows_->SetSplitRatio(0.5);
    windows_->chkFilePile[0]->setValue(1);
    SelectFirstGraphs();
    ShowFirstWindows();
    peaks::frmManualFit::Default(); // loaded hidden: it follows the range markers from now on
    files::IniFileLoad(platform::programFile(files::IniFileName), graphs_->cdgFileSelect.filterIndex);
}

// Every data slot free, every list entry empty, the slots' records cleared.
void frmKorvane::ResetGraphSlots()
{
    for (int16_t i = 0; i < MaxGraphs; ++i) {
        DataSlotUsed[i] = BoolFalse;
        GrpList[i].State = 0;
        GrpList[i].Name.clear();
    }
    ClearGrpInfo(-1);
    ClearGrpSpec(-1);
}

// The whole spectrum of StartChNum channels in view, the cursor on channel 0, the window switches hidden.
void frmKorvane::SetViewDefaults()
{
    MaxChNum = StartChNum;
    scales_->ResetView();
    cursor_->inumCursorCh->setValue(0);
    for (int16_t w = 0; w < 2; ++w) {
        windows_->chkFilePile[w]->setEnabled(false);
        windows_->chkFilePile[w]->setVisible(false);
    }
}

// The colours of the parameter file on the windows, the strips and the readout labels.
void frmKorvane::ColourWindows()
{
    SetWinBackColor(0, SysPara.ColorTbl[files::ColorFrameBack0]);
    SetWinBackColor(1, SysPara.ColorTbl[files::ColorFrameBack0 + 1]);
    const int32_t baseColor = SysPara.ColorTbl[files::ColorBaseForm];
    platform::setBackColor(centralWidget(), baseColor);
    platform::setBackColor(scales_->fraSubScale, baseColor);
    platform::setBackColor(scales_->fraYScale, baseColor);
    for (int16_t w = 0; w < 2; ++w)
        platform::setBackColor(windows_->chkFilePile[w], baseColor);
    scales_->picSubScale->target().setBackColor(baseColor);
    for (QLabel* label : cursor_->lblDispUnit)
        platform::setBackColor(label, platform::buttonFaceColor());
}

// The plot engine draws each graph window into its picture, over MaxChNum channels.
void frmKorvane::BindPlotEngine()
{
    for (int16_t w = 0; w < 2; ++w) {
        OpenGraphWin(w, windows_->picGraph[w]->target(), SysPara.ColorTbl[files::ColorWinBack0 + w]);
        SetChSpan(w, MaxChNum);
    }
}

void frmKorvane::SetFirstScales()
{
    cursor_->SetSpinLimits();
    scales_->SetFirstScales();
    graphs_->mnuRoiEnd->setEnabled(false);
}

// Start-up's reset of the peak and ROI commands' state: lines drawn, no region marked, the active window's
// peak table and the ROI table empty, no peak memo shown.
void frmKorvane::ResetCommandState()
{
    SetGrpDrawMode(intWinNo(), DrawLine);
    cursor_->ResetMouse();
    PkTable[intWinNo()].PkCount = 0;
    RoiTable.RoiCount = 0;
    for (platform::Frame* memo : windows_->fraMemo)
        memo->setVisible(false);
    // The element-marker window and the ROI report, not built yet, are to be loaded here, hidden.
}

// An empty list in both selectors, entry 0 in window 0 and entry 1 in window 1, window 0 active.
void frmKorvane::SelectFirstGraphs()
{
    GrpCount = 0;
    for (int16_t i = 0; i < MaxGraphs; ++i)
        EmptyEntry(i);
    Add_cboGraphSel();
    selectors_->cboGrphSel[0]->setListIndex(0);
    selectors_->cboGrphSel[1]->setListIndex(1);
    selectors_->ResetActive();
    scales_->cboUnitX->setListIndex(0);
    InitYScaleTbl();
    InitChkGrp();
    scales_->ckbVtAuto->setValue(1);
}

void frmKorvane::ShowFirstWindows()
{
    windows_->fraWinHeight[0]->raise();
    ClearAreaCsr(0);
    ClearAreaCsr(1);
    ChangeActiveWin(0);
    ShowAllChkGrp();
    for (platform::TextBox* name : selectors_->itxtGraphName)
        name->setVisible(false);
    windows_->PlaceDisplaySwitches();
    cursor_->chkCsrType->setValue(1);
}

void frmKorvane::ShownGraphsChanged()
{
    calibration_->ShowActiveGraphLine();
    cursor_->ShowPeakCount();
    cursor_->RefreshReadouts();
}

void frmKorvane::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: either the exit procedure has ended the process or the user
    // kept the graphs.
    event->ignore();
    if (exitHeld_)
        return;
    // A close that arrives while a fit lets events run waits for the fit: the program ends after it.
    if (platform::EventsRunningWork::Running()) {
        exitHeld_ = true;
        platform::EventsRunningWork::After([this] {
            exitHeld_ = false;
            ExitProc();
        });
        return;
    }
    ExitProc();
}

void frmKorvane::ExitProc()
{
    if (!lattice::PeakCalCloseForExit() || CheckNoSave())
        return;
    UnloadStartWindows();
    files::SysParaSave(platform::programFile(files::SysParaFileName), DefCal, SysPara);
    files::IniFileSave(platform::programFile(files::IniFileName), graphs_->cdgFileSelect.filterIndex);
    processEnd_();
}

void frmKorvane::UnloadStartWindows()
{
    calib::frmElement::Unload(); // the periodic table itself refuses to unload and stays to the end
    peaks::frmRoiReport::Unload();
    frmLog::Unload();
    selGraph_.reset();
}

bool frmKorvane::AgreeToDiscardAll()
{
    if (CheckNoSave())
        return false;
    CountListedGraphsSaved();
    return true;
}

bool frmKorvane::CheckNoSave()
{
    for (int16_t i = 0; i < MaxGraphs; ++i) {
        if (GrpList[i].State != 2)
            continue;
        const QString question = QStringLiteral("File No Save. ") + QStringLiteral(" Grp=") + QString::number(i + 1) +
                                 QStringLiteral(" (Do you Cansel?)");
        if (platform::msgBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, 2) !=
            platform::MsgAnswer::Yes)
            return true;
    }
    return false;
}

} // namespace mainwin
