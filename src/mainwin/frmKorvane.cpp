// Start-up and shut-down of the main window: the loading and initialisation steps in their order, the exit
// procedure and the unsaved-data question.
#include "mainwin/frmKorvane.h"

#include "files/FileIo.h"
#include "files/FilePara.h"
#include "mainwin/GraphList.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ScrollBar.h"
#include "platform/Twips.h"
#include "platform/UpDown.h"
#include "store/Common.h"
#include "store/DrawScale.h"
#include "store/DrawSpectOverlay.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"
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

namespace {

// The tag of the Y full-scale box at start: the logarithmic axis of seven decades.
const QString LogScaleTag = QStringLiteral("10000000");

} // namespace

frmKorvane::frmKorvane(QWidget* parent)
    : QMainWindow(parent), processEnd_([] { QCoreApplication::exit(0); })
{
    CreateControls();
    Form_Initialize();
    resize(platform::twipsToPixels(design::ClientWidth),
           platform::twipsToPixels(design::ClientHeight) + menuBar()->sizeHint().height());
}

frmKorvane::~frmKorvane()
{
    // The plot engine must not draw into pictures that are gone.
    for (int16_t w = 0; w < 2; ++w)
        if (DrawWins[w].PicWin == &picGraph[w]->target())
            DrawWins[w].PicWin = nullptr;
    setMainForm(nullptr);
}

void frmKorvane::Form_Initialize()
{
    Form_Load();
    RecordDesignedGeometry();
    blnResizeOn = BoolTrue;
    SetEGCParam(0, {DefCal.EneCalA, DefCal.EneCalB, DefCal.EneCalC});
    txt2Theta[0]->setText(QString::fromStdString(FormatNumber(DefCal.TwoTheta, "0.000000")));
    optEGC[0]->setValue(true);
}

void frmKorvane::Form_Load()
{
    setMainForm(this);
    frmLog::Default();
    for (int16_t i = 0; i < MaxGraphs; ++i) {
        DataSlotUsed[i] = BoolFalse;
        GrpList[i].State = 0;
        GrpList[i].Name.clear();
    }
    ClearGrpInfo(-1);
    ClearGrpSpec(-1);
    blnResizeOn = BoolFalse;
    {
        std::string name, ext;
        SplitPath(QDir::currentPath().toStdString() + "/*.*", lastDrive_, lastFolder_, name, ext);
    }
    if (files::SysParaLoad(platform::programFile(files::SysParaFileName), DefCal, SysPara) == files::FileDone)
        SetDefaultCal(0);

    MaxChNum = StartChNum;
    blnXSpanBusy = BoolTrue;
    ViewStart = 0;
    blnSyncBoth = BoolTrue;
    XUnit = 0;
    ViewSpan = MaxChNum;
    inumCursorCh->setValue(0);
    for (int16_t w = 0; w < 2; ++w) {
        lngYFull[w] = LogDecades;
        chkFilePile[w]->setEnabled(false);
        chkFilePile[w]->setVisible(false);
    }
    SetWinBackColor(0, SysPara.ColorTbl[files::ColorFrameBack0]);
    SetWinBackColor(1, SysPara.ColorTbl[files::ColorFrameBack0 + 1]);

    const int32_t baseColor = SysPara.ColorTbl[files::ColorBaseForm];
    platform::setBackColor(centralWidget(), baseColor);
    platform::setBackColor(fraSubScale, baseColor);
    platform::setBackColor(fraYScale, baseColor);
    for (int16_t w = 0; w < 2; ++w)
        platform::setBackColor(chkFilePile[w], baseColor);
    picSubScale->target().setBackColor(baseColor);
    for (QLabel* label : lblDispUnit)
        platform::setBackColor(label, platform::buttonFaceColor());

    for (int16_t w = 0; w < 2; ++w) {
        OpenGraphWin(w, picGraph[w]->target(), SysPara.ColorTbl[files::ColorWinBack0 + w]);
        SetChSpan(w, MaxChNum);
    }
    SetXScrollBar();
    updCursorX->setMin(0);
    updCursorX->setMax(MaxChNum - 1);
    imnSpanCh->setValue(MaxChNum);
    inumScaleX->setValue(imnSpanCh->value());
    itxtScaleY->setText(QString::fromLatin1(LogScaleText));
    platform::setTag(itxtScaleY, LogScaleTag);
    GrpSpect[0].ChCount = MaxChNum;
    SetYRange(intWinNo, 0, RoundToInt32(TaggedFullScale()));
    SetXSpan(RoundToInt16(imnSpanCh->value()), false);
    mnuRoiEnd->setEnabled(false);
    blnXSpanBusy = BoolFalse;
    SetGrpDrawMode(intWinNo, DrawLine);
    ClearPkTable();
    ResetRoiState();
    for (platform::Frame* memo : fraMemo)
        memo->setVisible(false);
    // The element-marker window and the ROI report, not built yet, are to be loaded here, hidden.

    for (size_t i = 0; i < ReadoutUnits.size(); ++i) {
        lblDispUnit[i]->setText(QString::fromStdString(GetUnitSymbol(ReadoutUnits[i])));
        inumCursorDisp[i]->setDisplayFormat(QString::fromStdString(GetUnitFormat(ReadoutUnits[i])));
    }
    SplitRatio = 0.5;
    intScrollDir = intBandAct = intHitMode = 0;
    chkFilePile[0]->setValue(1);

    GrpCount = 0;
    for (int16_t i = 0; i < MaxGraphs; ++i)
        EmptyEntry(i);
    Add_cboGraphSel();
    cboGrphSel[0]->setListIndex(0);
    cboGrphSel[1]->setListIndex(1);
    intWinNo = 0;
    intGraphNo = GetGrpNo();
    cboUnitX->setListIndex(0);
    InitYScaleTbl();
    InitChkGrp();
    ckbVtAuto->setValue(1);
    fraWinHeight[0]->raise();
    ClearAreaCsr(0);
    ClearAreaCsr(1);
    ChangeActiveWin(0);
    ShowAllChkGrp();
    for (platform::TextBox* name : itxtGraphName)
        name->setVisible(false);
    PlaceDisplaySwitches();
    chkCsrType->setValue(1);
    // The manual-fit dialog, not built yet, is to be loaded here, hidden (setting ManualFitOpen).
    files::IniFileLoad(platform::programFile(files::IniFileName), cdgFileSelect.filterIndex);
}

void frmKorvane::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: either the exit procedure has ended the process or the user
    // kept the graphs.
    ExitProc();
    event->ignore();
}

void frmKorvane::ExitProc()
{
    if (CheckNoSave())
        return;
    UnloadStartWindows();
    files::SysParaSave(platform::programFile(files::SysParaFileName), DefCal, SysPara);
    files::IniFileSave(platform::programFile(files::IniFileName), cdgFileSelect.filterIndex);
    processEnd_();
}

void frmKorvane::UnloadStartWindows()
{
    // The element-marker window and the ROI report (not built yet) are to be unloaded first, and the
    // graph-selection list last.
    frmLog::Unload();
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
