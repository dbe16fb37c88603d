// The main window's controls and menus, and which handler each of them runs. Where the controls stand is
// frmKorvaneLayout.cpp's business.
#include "mainwin/frmKorvane.h"

#include "platform/ComboBox.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/UpDown.h"
#include "store/DrawSpect.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>

namespace mainwin {

namespace {

template <class Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

QString indexed(const char* name, int index) { return QString::fromLatin1(name) + QString::number(index); }

// The unit selector's items; the index is the unit code.
const QStringList UnitItems{QStringLiteral("Ch"), QStringLiteral("Kev"), QStringLiteral("Ev"),
                            QStringLiteral("d\u212B"), QStringLiteral("\u03BB\u212B"), QStringLiteral("Q"),
                            QStringLiteral("2\u03B8")};

// A calibration line's formula until the first one is written.
const QString NoFormula = QString(31, QLatin1Char('-'));

} // namespace

void frmKorvane::CreateControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    setWindowTitle(QStringLiteral("Analyze"));
    CreateMenus();
    tlbrOperation = named(new platform::Toolbar(client), QStringLiteral("tlbrOperation"));
    // Only the buttons whose state the graph commands set; the full toolbars add the rest in their order.
    tlbrOperation->addButton(QStringLiteral("AutoFit"), QStringLiteral("Auto Fitting(include smoothing)"));
    tlbrOperation->addButton(QStringLiteral("ManFit"), QStringLiteral("Manual Fitting"));
    tlbrOperation->addButton(QStringLiteral("AllFit"), QStringLiteral("Curve Fitting(without smoothing)"));
    tlbrOperation->addButton(QStringLiteral("MkDel"), QStringLiteral("Delete Fit"));

    for (int16_t w = 0; w < 2; ++w)
        CreateGraphWindow(w);
    CreateScaleStrips();
    CreateCursorFrame();
    CreateCalibrationFrame();
    CreateDisplayCommands();
    DesignControls();
    WireHandlers();
}

void frmKorvane::CreateMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuLoad = mnuFile->addAction(QStringLiteral("Open..."));
    mnuLoad->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    mnuSave = mnuFile->addAction(QStringLiteral("Save..."));
    mnuProperty = mnuFile->addAction(QStringLiteral("Property..."));
    mnuPrint = mnuFile->addAction(QStringLiteral("Print..."));
    mnuCloseGraph = mnuFile->addAction(QStringLiteral("Close Graph"));
    mnuCloseGraph->setEnabled(false); // switched off as the window is designed
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    mnuRoiEnd = new QAction(QStringLiteral("Region End"), this);
}

void frmKorvane::CreateGraphWindow(int16_t w)
{
    auto* frame = named(new platform::Frame(centralWidget()), indexed("fraGraph", w));
    fraGraph[w] = frame;
    picScaleY[w] = named(new platform::PictureBox(frame), indexed("picScaleY", w));
    picGraph[w] = named(new platform::PictureBox(frame), indexed("picGraph", w));
    cboGrphSel[w] = named(new platform::ComboBox(frame), indexed("cboGrphSel", w));
    itxtGraphName[w] = named(new platform::TextBox(frame), indexed("itxtGraphName", w));
    lblCount[w] = named(new QLabel(QStringLiteral("Count"), frame), indexed("lblCount", w));
    lblCount[w]->setAutoFillBackground(true);
    inumCursorCnt[w] = named(new platform::NumberBox(frame), indexed("inumCursorCnt", w));
    inumCursorCnt[w]->setReadOnly(true);
    fraDispSw[w] = named(new platform::Frame(frame), indexed("fraDispSw", w));
    fraMemo[w] = named(new platform::Frame(frame), indexed("fraMemo", w));
    lblMemo[w] = named(new QLabel(fraMemo[w]), indexed("lblMemo", w));
    fraWinHeight[w] = named(new platform::Frame(w == 0 ? centralWidget() : frame), indexed("fraWinHeight", w));
    fraWinHeight[w]->setVisible(w == 1);
    for (int16_t i = 0; i < store::MaxGraphs; ++i)
        named(chkGrp.add(frame), indexed("chkGrp", w * store::MaxGraphs + i))->setVisible(false);
    named(chkFilePile.add(centralWidget()), indexed("chkFilePile", w));
}

void frmKorvane::CreateScaleStrips()
{
    fraSubScale = named(new platform::Frame(centralWidget()), QStringLiteral("fraSubScale"));
    picSubScale = named(new platform::PictureBox(fraSubScale), QStringLiteral("picSubScale"));
    hsbStartX = named(new platform::ScrollBar(Qt::Horizontal, fraSubScale), QStringLiteral("hsbStartX"));
    hsbStartX->setSmallChange(1);
    cmdNarrower = named(new platform::CommandButton(fraSubScale), QStringLiteral("cmdNarrower"));
    cmdNarrower->setText(QStringLiteral("-"));
    cmdWider = named(new platform::CommandButton(fraSubScale), QStringLiteral("cmdWider"));
    cmdWider->setText(QStringLiteral("+"));
    imnSpanCh = named(new platform::NumberBox(fraSubScale), QStringLiteral("imnSpanCh"));
    inumScaleX = named(new platform::NumberBox(fraSubScale), QStringLiteral("inumScaleX"));
    cboUnitX = named(new platform::ComboBox(fraSubScale), QStringLiteral("cboUnitX"));
    for (const QString& unit : UnitItems)
        cboUnitX->addItem(unit);

    fraYScale = named(new platform::Frame(centralWidget()), QStringLiteral("fraYScale"));
    hsbWidthY = named(new platform::ScrollBar(Qt::Vertical, fraYScale), QStringLiteral("hsbWidthY"));
    hsbWidthY->setLargeChange(7);
    hsbWidthY->setSmallChange(1);
    hsbWidthY->setMin(0);
    hsbWidthY->setMax(35);

    itxtScaleY = named(new platform::TextBox(fraSubScale), QStringLiteral("itxtScaleY"));
    platform::Frame* modes = fraButtons = named(new platform::Frame(centralWidget()), QStringLiteral("fraButtons"));
    const auto modeButton = [](QWidget* parent, const QString& caption, const QString& tip, const QString& name) {
        auto* button = named(new platform::ToggleButton(parent), name);
        button->setText(caption);
        button->setToolTip(tip);
        return button;
    };
    ckbLogScale = modeButton(modes, QStringLiteral("Log"), QStringLiteral("Log Scale"), QStringLiteral("ckbLogScale"));
    ckbVtAuto = modeButton(modes, QStringLiteral("Auto"), QStringLiteral("Auto Scale"), QStringLiteral("ckbVtAuto"));
    ckbNorScale = modeButton(modes, QStringLiteral("Manual"), QStringLiteral("Normal Scale"), QStringLiteral("ckbNorScale"));
    ckbExpand = modeButton(modes, QStringLiteral("Expand"), QString(), QStringLiteral("ckbExpand"));
    chkWinStyle = named(new platform::CheckBox(modes), QStringLiteral("chkWinStyle"));
    chkWinStyle->setText(QStringLiteral("PileUp"));
}

void frmKorvane::CreateCursorFrame()
{
    fraCursor = named(new platform::Frame(centralWidget()), QStringLiteral("fraCursor"));
    inumCursorCh = named(new platform::NumberBox(fraCursor), QStringLiteral("inumCursorCh"));
    updCursorX = named(new platform::UpDown(fraCursor), QStringLiteral("updCursorX"));
    chkCsrType = named(new platform::CheckBox(fraCursor), QStringLiteral("chkCsrType"));
    chkCsrType->setText(QStringLiteral("Cursor"));
    chkArea = named(new platform::CheckBox(fraCursor), QStringLiteral("chkArea"));
    chkArea->setText(QStringLiteral("AREA SET"));
    for (size_t i = 0; i < inumCursorDisp.size(); ++i) {
        inumCursorDisp[i] = named(new platform::NumberBox(fraCursor), indexed("inumCursorDisp", int(i)));
        inumCursorDisp[i]->setReadOnly(true);
        lblDispUnit[i] = named(new QLabel(fraCursor), indexed("lblDispUnit", int(i)));
        lblDispUnit[i]->setAutoFillBackground(true);
    }
}

void frmKorvane::CreateCalibrationFrame()
{
    fraEGC = named(new platform::Frame(centralWidget()), QStringLiteral("fraEGC"));
    Label3 = named(new QLabel(QStringLiteral("Used Parameters"), fraEGC), QStringLiteral("Label3"));
    const std::array<QString, 2> captions{QStringLiteral("Default"), QStringLiteral("This File")};
    for (int16_t i = 0; i < 2; ++i) {
        named(optEGC.add(fraEGC), indexed("optEGC", i))->setText(captions[i]);
        optEGC[i]->setAutoFillBackground(true);
        lblEGC[i] = named(new QLabel(NoFormula, fraEGC), indexed("lblEGC", i));
        txt2Theta[i] = named(new platform::TextBox(fraEGC), indexed("txt2Theta", i));
    }
}

void frmKorvane::WireHandlers()
{
    connect(mnuLoad, &QAction::triggered, this, [this] { LoadData(); });
    connect(mnuSave, &QAction::triggered, this, [this] { FileSave(); });
    connect(mnuProperty, &QAction::triggered, this, [this] { mnuProperty_Click(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    connect(mnuCloseGraph, &QAction::triggered, this, [this] { mnuCloseGraph_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });

    for (int16_t w = 0; w < 2; ++w) {
        cboGrphSel[w]->onClick([this, w] { cboGrphSel_Click(w); });
        // A picture redrawn at its new size.
        connect(picGraph[w], &platform::PictureBox::resized, this, [this, w] {
            if (store::DrawWins[w].PicWin == &picGraph[w]->target())
                store::RedrawWin(w);
        });
    }
    chkGrp.onClick([this](int16_t index) { chkGrp_Click(index); });
    chkFilePile.onClick([this](int16_t index) { chkFilePile_Click(index); });
    optEGC.onClick([this](int16_t index) { optEGC_Click(index); });
    cboUnitX->onClick([this] { cboUnitX_Click(); });
    ckbVtAuto->onClick([this] { ckbVtAuto_Click(); });
    chkCsrType->onClick([this] { chkCsrType_Click(); });
    WireCursorHandlers();
    WireViewHandlers();
}

} // namespace mainwin
