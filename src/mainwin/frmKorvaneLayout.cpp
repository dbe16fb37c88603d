// Where the main window's controls stand: their designed places, the layout of the graph windows and scale
// strips when the window's size changes (the arithmetic is WindowLayout's), the border dragged between the
// two graph windows, and a graph window shown or hidden.
#include "mainwin/frmKorvane.h"

#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/Twips.h"
#include "platform/UpDown.h"
#include "store/Numeric.h"
#include "store/WindowStyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

namespace mainwin {

using platform::moveTwips;

namespace {

// The toolbar row along the top edge.
constexpr TwipsRect ToolbarOperation{0, 0, 6000, 540};
constexpr TwipsRect ToolbarDisplay{6000, 0, 3000, 540};

// Along a graph window's top edge: selector, graph boxes, count box; and the peak memo over the plot.
constexpr TwipsRect GraphSelector{120, 90, 1600, 330};
constexpr int GrpBoxLeft = 1780;
constexpr int GrpBoxStep = 900; // room for a kind code at 12 points
constexpr TwipsRect GrpBox{0, 90, 880, 330};
constexpr TwipsRect CountLabel{10840, 150, 540, 330};
constexpr TwipsRect CountBox{11400, 150, 900, 360};
constexpr TwipsRect MemoPanel{10370, 510, 3000, 900};
constexpr TwipsRect MemoLabel{60, 60, 2880, 780};

// Left of the X scale: the Y full-scale box and the span in channels.
constexpr TwipsRect ScaleYBox{30, 120, 660, 330};
constexpr TwipsRect SpanChBox{30, 525, 660, 330};

// The rows under the X scale strip, measured from the window's bottom edge as they keep to it.
constexpr TwipsRect ButtonRow{30, design::BottomRowsHeight - 15, 13455, 360};
constexpr TwipsRect CursorFrame{30, 1035, 7440, 1005};
constexpr TwipsRect CalibrationFrame{7530, 1035, 6255, 1005};
constexpr std::array<TwipsRect, 5> ViewButtons{
    {{0, 0, 600, 360}, {630, 0, 660, 360}, {1320, 0, 840, 360}, {2250, 0, 900, 360}, {3240, 0, 1000, 360}}};

// Inside the cursor frame and the calibration frame.
constexpr TwipsRect CursorChBox{120, 90, 900, 300};
constexpr TwipsRect CursorSpin{1020, 90, 255, 300};
constexpr TwipsRect CursorTypeBox{120, 390, 1100, 300};
constexpr TwipsRect AreaBox{120, 690, 1200, 270};
constexpr int ReadoutLeft = 1400;
constexpr int ReadoutStep = 1200;
constexpr TwipsRect Readout{0, 90, 1140, 300};
constexpr TwipsRect ReadoutUnit{0, 420, 1140, 270};
constexpr TwipsRect CalibrationCaption{120, 30, 1800, 240};
constexpr int CalibrationRowTop = 300;
constexpr int CalibrationRowStep = 330;
constexpr TwipsRect SourceOption{120, 0, 1100, 300};
constexpr TwipsRect Formula{1300, 0, 3600, 300};
constexpr TwipsRect TwoThetaBox{5000, 0, 1100, 300};

constexpr const char* SpanInUnitPattern = "0.###"; // keeps 123.2896 keV readable in the box

constexpr int DisplaySwitchGap = 60;
constexpr TwipsRect DisplaySwitch{0, 30, 900, 390};

void place(QWidget* control, const TwipsRect& r) { moveTwips(control, r.Left, r.Top, r.Width, r.Height); }

void placeAt(QWidget* control, const TwipsRect& r, int left, int top)
{
    moveTwips(control, left, top, r.Width, r.Height);
}

// Turns the mouse events of the border's handle into the drag handlers.
class DragHandle : public QObject {
public:
    DragHandle(QWidget* handle, frmKorvane& form) : QObject(handle), form_(form)
    {
        handle->setMouseTracking(true); // moves over the handle count too
        handle->setCursor(Qt::SizeVerCursor);
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: form_.fraWinHeight_MouseDown(); return true;
        case QEvent::MouseMove:
            form_.fraWinHeight_MouseMove(platform::pixelsToTwips(static_cast<QMouseEvent*>(event)->position().y()));
            return true;
        case QEvent::MouseButtonRelease: form_.fraWinHeight_MouseUp(); return true;
        default: return false;
        }
    }

private:
    frmKorvane& form_;
};

} // namespace

std::array<QWidget*, 4> frmKorvane::SpanControls() const { return {cmdNarrower, cmdWider, inumScaleX, cboUnitX}; }

// Every control at its designed place; what the layout moves is taken from there at start-up.
void frmKorvane::DesignControls()
{
    place(tlbrOperation, ToolbarOperation);
    place(tlbrDisplay, ToolbarDisplay);
    for (int16_t w = 0; w < 2; ++w)
        DesignGraphWindow(w);
    place(fraWinHeight[0], design::fraWinHeight);

    place(fraSubScale, design::fraSubScale);
    place(picSubScale, design::picSubScale);
    place(hsbStartX, design::hsbStartX);
    const std::array<QWidget*, 4> spanControls = SpanControls();
    for (size_t i = 0; i < spanControls.size(); ++i)
        place(spanControls[i], design::SpanControls[i]);
    inumScaleX->setDisplayFormat(QString::fromLatin1(SpanInUnitPattern));
    place(itxtScaleY, ScaleYBox);
    place(imnSpanCh, SpanChBox);
    place(fraYScale, design::fraYScale);
    place(hsbWidthY, design::hsbWidthY);

    const std::array<QWidget*, 5> viewButtons{ckbLogScale, ckbVtAuto, ckbNorScale, ckbExpand, chkWinStyle};
    for (size_t i = 0; i < viewButtons.size(); ++i)
        place(viewButtons[i], ViewButtons[i]);
    fraButtons->setBorderStyle(0);
    place(inumCursorCh, CursorChBox);
    place(updCursorX, CursorSpin);
    place(chkCsrType, CursorTypeBox);
    place(chkArea, AreaBox);
    for (size_t i = 0; i < inumCursorDisp.size(); ++i) {
        const int left = ReadoutLeft + static_cast<int>(i) * ReadoutStep;
        placeAt(inumCursorDisp[i], Readout, left, Readout.Top);
        placeAt(lblDispUnit[i], ReadoutUnit, left, ReadoutUnit.Top);
    }
    place(Label3, CalibrationCaption);
    for (int16_t i = 0; i < 2; ++i) {
        const int top = CalibrationRowTop + i * CalibrationRowStep;
        placeAt(optEGC[i], SourceOption, SourceOption.Left, top);
        placeAt(lblEGC[i], Formula, Formula.Left, top);
        placeAt(txt2Theta[i], TwoThetaBox, TwoThetaBox.Left, top);
    }
    centralWidget()->resize(platform::twipsToPixels(design::ClientWidth), platform::twipsToPixels(design::ClientHeight));
    PlaceAlignedRows();
}

// Both graph windows are built alike; window 1's frame takes its place from the layout.
void frmKorvane::DesignGraphWindow(int16_t w)
{
    place(fraGraph[w], design::fraGraph);
    place(picScaleY[w], design::picScaleY);
    place(picGraph[w], design::picGraph);
    place(cboGrphSel[w], GraphSelector);
    place(itxtGraphName[w], GraphSelector);
    for (int16_t i = 0; i < store::MaxGraphs; ++i)
        placeAt(chkGrp[w * store::MaxGraphs + i], GrpBox, GrpBoxLeft + i * GrpBoxStep, GrpBox.Top);
    place(lblCount[w], CountLabel);
    place(inumCursorCnt[w], CountBox);
    place(fraMemo[w], MemoPanel);
    place(lblMemo[w], MemoLabel);
    if (w == 1)
        place(fraWinHeight[w], design::fraWinHeight);
}

// The toolbars keep to the top edge and the rows under the X scale strip to the bottom edge, whatever the
// window's size, as aligned controls do.
void frmKorvane::PlaceAlignedRows()
{
    const int bottom = platform::heightTwips(centralWidget());
    placeAt(fraButtons, ButtonRow, ButtonRow.Left, bottom - ButtonRow.Top);
    placeAt(fraCursor, CursorFrame, CursorFrame.Left, bottom - CursorFrame.Top);
    placeAt(fraEGC, CalibrationFrame, CalibrationFrame.Left, bottom - CalibrationFrame.Top);
}

// The layout works from the design the controls were placed by; the span controls and hsbWidthY keep
// their designed left and height as tags too.
void frmKorvane::RecordDesignedGeometry()
{
    Designed = DesignedLayout();
    chkFilePile[0]->setValue(1);
    picScaleY[1]->setGeometry(picScaleY[0]->geometry());
    picGraph[1]->setGeometry(picGraph[0]->geometry());
    const std::array<QWidget*, 4> spanControls = SpanControls();
    for (size_t i = 0; i < spanControls.size(); ++i)
        platform::setTag(spanControls[i], QString::number(Designed.SpanControlLeft[i]));
    platform::setTag(hsbWidthY, QString::number(Designed.WidthYHeight));
    store::WinStyle = store::WinStyleOld = store::WinStyleLineUp; // line up as loaded
}

void frmKorvane::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    PlaceAlignedRows();
    Form_Resize();
}

void frmKorvane::Form_Resize()
{
    if (!blnResizeOn)
        return;
    LayoutRequest request;
    request.Width = platform::widthTwips(centralWidget());
    request.Height = platform::heightTwips(centralWidget());
    request.Shown = {chkFilePile[0]->value() == 1, chkFilePile[1]->value() == 1};
    request.SplitRatio = SplitRatio;
    request.Expanded = Expanded();
    request.CountBoxBottom = platform::topTwips(inumCursorCnt[0]) + platform::heightTwips(inumCursorCnt[0]);
    const std::optional<WindowLayout> layout = LayOutWindows(Designed, request);
    if (!layout)
        return;
    ApplyLayout(*layout);
    SetXSpan(store::RoundToInt16(imnSpanCh->value()), false);
    YScaleDraw(0, true);
    YScaleDraw(1, true);
}

// A size that came out negative is skipped, and the rest still applied.
void frmKorvane::ApplyLayout(const WindowLayout& Layout)
{
    using namespace platform;
    for (int16_t i = 0; i < 2; ++i) {
        const GraphWinLayout& win = Layout.Win[i];
        fraGraph[i]->setVisible(win.Shown);
        if (win.Shown) {
            setWidthTwips(fraGraph[i], win.Frame.Width);
            setHeightTwips(fraGraph[i], win.Frame.Height);
            setTopTwips(fraGraph[i], win.Frame.Top);
            setLeftTwips(fraGraph[i], win.Frame.Left);
            setWidthTwips(picGraph[i], win.Picture.Width);
            setHeightTwips(picGraph[i], win.Picture.Height);
            setHeightTwips(picScaleY[i], win.ScaleY.Height);
            setWidthTwips(fraWinHeight[i], win.DragBarWidth);
        }
    }
    setTopTwips(picGraph[1], Layout.Win[1].Picture.Top);
    setTopTwips(picScaleY[1], Layout.Win[1].ScaleY.Top);
    // In the expanded view window 1's plot covers its selector row, which window 0's selection governs.
    for (QWidget* picture : {picScaleY[1], picGraph[1]}) {
        if (Expanded())
            picture->raise();
        else
            picture->lower();
    }
    fraMemo[1]->raise();

    setWidthTwips(fraSubScale, Layout.SubScaleWidth);
    setTopTwips(fraSubScale, Layout.SubScaleTop);
    setWidthTwips(picSubScale, Layout.PicSubScaleWidth);
    const std::array<QWidget*, 4> spanControls = SpanControls();
    for (size_t i = 0; i < spanControls.size(); ++i)
        setLeftTwips(spanControls[i], Layout.SpanControlLeft[i]);
    setWidthTwips(hsbStartX, Layout.StartXWidth);
    setLeftTwips(fraYScale, Layout.YScaleLeft);
    setHeightTwips(fraYScale, Layout.YScaleHeight);
    setHeightTwips(hsbWidthY, Layout.WidthYHeight);
}

void frmKorvane::PlaceDisplaySwitches()
{
    const int left = platform::leftTwips(inumCursorCnt[0]) + platform::widthTwips(inumCursorCnt[0]);
    for (platform::Frame* panel : fraDispSw)
        placeAt(panel, DisplaySwitch, left + DisplaySwitchGap, DisplaySwitch.Top);
}

void frmKorvane::fraWinHeight_MouseDown()
{
    fraWinHeight[0]->move(fraGraph[0]->x(), fraWinHeight[0]->y());
    fraWinHeight[0]->raise();
    fraWinHeight[0]->setVisible(true);
}

void frmKorvane::fraWinHeight_MouseMove(double Y)
{
    lngSplitH = store::RoundToInt32(platform::heightTwips(fraGraph[1]) - Y);
    if (fraWinHeight[0]->isVisible())
        platform::setTopTwips(fraWinHeight[0], store::RoundToInt32(platform::topTwips(fraGraph[1]) + Y));
}

void frmKorvane::fraWinHeight_MouseUp()
{
    fraWinHeight[0]->setVisible(false);
    if (lngSplitH == 0)
        return;
    const std::optional<double> ratio =
        SplitRatioAfterDrag(lngSplitH, platform::heightTwips(fraGraph[0]), platform::heightTwips(fraGraph[1]));
    if (ratio)
        SplitRatio = *ratio;
    Form_Resize();
}

// A graph window shown or hidden: at least one stays shown, and the first shown one becomes active.
void frmKorvane::chkFilePile_Click(int16_t Index)
{
    const int16_t other = static_cast<int16_t>(1 - Index);
    if (chkFilePile[Index]->value() != 1)
        chkFilePile[other]->setEnabled(false);
    else if (Expanded())
        chkFilePile[1]->setEnabled(false);
    else
        chkFilePile[other]->setEnabled(true);
    Form_Resize();
    ChangeActiveWin(chkFilePile[0]->value() == 1 ? 0 : 1);
}

void frmKorvane::WireViewHandlers()
{
    new DragHandle(fraWinHeight[1], *this);
    for (int16_t w = 0; w < 2; ++w) {
        platform::onClick(fraMemo[w], [this, w] { fraMemo_Click(w); });
        platform::onClick(lblMemo[w], [this, w] { fraMemo_Click(w); });
    }
    hsbStartX->onChange([this] { hsbStartX_Change(); });
    hsbStartX->onScroll([this] { hsbStartX_Change(); });
    platform::onKeyUp(hsbStartX, [this](int16_t, Qt::KeyboardModifiers) { picGraph[0]->setFocus(); });
    hsbWidthY->onChange([this] { hsbWidthY_Change(); });
    hsbWidthY->onScroll([this] { hsbWidthY_Change(); });
    platform::onKeyUp(hsbWidthY, [this](int16_t, Qt::KeyboardModifiers) { picGraph[0]->setFocus(); });
    ckbLogScale->onClick([this] { ckbLogScale_Click(); });
    ckbNorScale->onClick([this] { ckbNorScale_Click(); });
    ckbExpand->onClick([this] { ckbExpand_Click(); });
    chkWinStyle->onClick([this] { chkWinStyle_Click(); });
    cmdWider->onClick([this] { cmdWider_Click(); });
    cmdNarrower->onClick([this] { cmdNarrower_Click(); });
    platform::onKeyPress(itxtScaleY, [this](int16_t key) { itxtScaleY_KeyPress(key); });
    platform::onKeyPress(inumScaleX, [this](int16_t key) { inumScaleX_KeyPress(key); });
    optEGC.onDblClick([this](int16_t index) { optEGC_DblClick(index); });
    platform::onClick(Label3, [this] { Label3_Click(); });
    for (int16_t i = 0; i < 2; ++i) {
        connect(txt2Theta[i], &QLineEdit::textEdited, this, [this, i] { txt2Theta_Change(i); });
        connect(txt2Theta[i], &QLineEdit::editingFinished, this, [this, i] { txt2Theta_Rewrite(i); });
    }
    tlbrDisplay->onButtonClick([this](const QString& key) { tlbrDisplay_ButtonClick(key); });
}

} // namespace mainwin
