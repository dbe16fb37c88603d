// The graph windows: their controls, their designed places, the layout when the main window's size
// changes, the border dragged between the two windows, and a window shown or hidden.
#include "mainwin/GraphWindows.h"

#include "mainwin/PartControls.h"
#include "mainwin/frmKorvane.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "store/DrawSpect.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/WindowStyle.h"

#include <QLabel>
#include <QMouseEvent>

namespace mainwin {

namespace {

// Along a graph window's top edge: the count box; and the peak memo over the plot.
constexpr TwipsRect CountLabel{10840, 150, 540, 330};
constexpr TwipsRect CountBox{11400, 150, 900, 360};
constexpr TwipsRect MemoPanel{10370, 510, 3000, 900};
constexpr TwipsRect MemoLabel{60, 60, 2880, 780};

constexpr int DisplaySwitchGap = 60;
constexpr TwipsRect DisplaySwitch{0, 30, 900, 390};

// Turns the mouse events of the border's handle into the drag handlers.
class DragHandle : public QObject {
public:
    DragHandle(QWidget* handle, GraphWindows& windows) : QObject(handle), windows_(windows)
    {
        handle->setMouseTracking(true); // moves over the handle count too
        handle->setCursor(Qt::SizeVerCursor);
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: windows_.fraWinHeight_MouseDown(); return true;
        case QEvent::MouseMove:
            windows_.fraWinHeight_MouseMove(
                platform::pixelsToTwips(static_cast<QMouseEvent*>(event)->position().y()));
            return true;
        case QEvent::MouseButtonRelease: windows_.fraWinHeight_MouseUp(); return true;
        default: return false;
        }
    }

private:
    GraphWindows& windows_;
};

} // namespace

GraphWindows::GraphWindows(frmKorvane& host) : host_(host)
{
    for (int16_t w = 0; w < 2; ++w)
        CreateGraphWindow(w);
}

void GraphWindows::CreateGraphWindow(int16_t w)
{
    QWidget* client = host_.centralWidget();
    auto* frame = named(new platform::Frame(client), indexed("fraGraph", w));
    fraGraph[w] = frame;
    picScaleY[w] = named(new platform::PictureBox(frame), indexed("picScaleY", w));
    picGraph[w] = named(new platform::PictureBox(frame), indexed("picGraph", w));
    host_.selectors().CreateSelector(w, frame);
    lblCount[w] = named(new QLabel(QStringLiteral("Count"), frame), indexed("lblCount", w));
    lblCount[w]->setAutoFillBackground(true);
    inumCursorCnt[w] = named(new platform::NumberBox(frame), indexed("inumCursorCnt", w));
    inumCursorCnt[w]->setReadOnly(true);
    fraDispSw[w] = named(new platform::Frame(frame), indexed("fraDispSw", w));
    fraMemo[w] = named(new platform::Frame(frame), indexed("fraMemo", w));
    lblMemo[w] = named(new QLabel(fraMemo[w]), indexed("lblMemo", w));
    fraWinHeight[w] = named(new platform::Frame(w == 0 ? client : frame), indexed("fraWinHeight", w));
    fraWinHeight[w]->setVisible(w == 1);
    host_.selectors().CreateGraphBoxes(w, frame);
    named(chkFilePile.add(client), indexed("chkFilePile", w));
}

void GraphWindows::Design()
{
    for (int16_t w = 0; w < 2; ++w)
        DesignGraphWindow(w);
    place(fraWinHeight[0], design::fraWinHeight);
}

// Both graph windows are built alike; window 1's frame takes its place from the layout.
void GraphWindows::DesignGraphWindow(int16_t w)
{
    place(fraGraph[w], design::fraGraph);
    place(picScaleY[w], design::picScaleY);
    place(picGraph[w], design::picGraph);
    place(lblCount[w], CountLabel);
    place(inumCursorCnt[w], CountBox);
    place(fraMemo[w], MemoPanel);
    place(lblMemo[w], MemoLabel);
    if (w == 1)
        place(fraWinHeight[w], design::fraWinHeight);
}

void GraphWindows::Wire()
{
    for (int16_t w = 0; w < 2; ++w) {
        // A picture redrawn at its new size.
        QObject::connect(picGraph[w], &platform::PictureBox::resized, &host_, [this, w] {
            if (store::DrawWins[w].PicWin == &picGraph[w]->target())
                store::RedrawWin(w);
        });
        // The peak memo stands over the plot: a framed panel of its own colour.
        fraMemo[w]->setAutoFillBackground(true);
        fraMemo[w]->setBorderStyle(1);
        platform::onClick(fraMemo[w], [this, w] { fraMemo_Click(w); });
        platform::onClick(lblMemo[w], [this, w] { fraMemo_Click(w); });
    }
    chkFilePile.onClick([this](int16_t index) { chkFilePile_Click(index); });
    new DragHandle(fraWinHeight[1], *this);
}

// The layout works from the design the controls were placed by.
void GraphWindows::RecordDesignedGeometry()
{
    Designed = DesignedLayout();
    chkFilePile[0]->setValue(1);
    picScaleY[1]->setGeometry(picScaleY[0]->geometry());
    picGraph[1]->setGeometry(picGraph[0]->geometry());
    host_.scales().RecordDesignedGeometry(Designed);
    store::WinStyle = store::WinStyleOld = store::WinStyleLineUp; // line up as loaded
    blnResizeOn = store::BoolTrue;
}

bool GraphWindows::IsShown(int16_t Win) const { return chkFilePile[Win]->value() == 1; }

void GraphWindows::Form_Resize()
{
    if (!blnResizeOn)
        return;
    LayoutRequest request;
    request.Width = platform::widthTwips(host_.centralWidget());
    request.Height = platform::heightTwips(host_.centralWidget());
    request.Shown = {IsShown(0), IsShown(1)};
    request.SplitRatio = SplitRatio;
    request.Expanded = host_.Expanded();
    request.CountBoxBottom = platform::topTwips(inumCursorCnt[0]) + platform::heightTwips(inumCursorCnt[0]);
    const std::optional<WindowLayout> layout = LayOutWindows(Designed, request);
    if (!layout)
        return;
    ApplyLayout(*layout);
    host_.scales().ApplyLayout(*layout);
    host_.SetXSpan(store::RoundToInt16(host_.scales().imnSpanCh->value()), false);
    host_.YScaleDraw(0, true);
    host_.YScaleDraw(1, true);
}

// A size that came out negative is skipped, and the rest still applied.
void GraphWindows::ApplyLayout(const WindowLayout& Layout)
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
        if (host_.Expanded())
            picture->raise();
        else
            picture->lower();
    }
    fraMemo[1]->raise();
}

void GraphWindows::PlaceDisplaySwitches()
{
    const int left = platform::leftTwips(inumCursorCnt[0]) + platform::widthTwips(inumCursorCnt[0]);
    for (platform::Frame* panel : fraDispSw)
        placeAt(panel, DisplaySwitch, left + DisplaySwitchGap, DisplaySwitch.Top);
}

void GraphWindows::ClearPicGraph(int16_t Win)
{
    if (Win == 0 || Win == 1)
        picGraph[Win]->target().cls();
}

void GraphWindows::SetWinBackColor(int16_t Win, int32_t Color)
{
    platform::setBackColor(fraGraph[Win], Color);
    picScaleY[Win]->target().setBackColor(Color);
    platform::setBackColor(lblCount[Win], Color);
}

void GraphWindows::fraWinHeight_MouseDown()
{
    fraWinHeight[0]->move(fraGraph[0]->x(), fraWinHeight[0]->y());
    fraWinHeight[0]->raise();
    fraWinHeight[0]->setVisible(true);
}

void GraphWindows::fraWinHeight_MouseMove(double Y)
{
    lngSplitH_ = store::RoundToInt32(platform::heightTwips(fraGraph[1]) - Y);
    if (fraWinHeight[0]->isVisible())
        platform::setTopTwips(fraWinHeight[0], store::RoundToInt32(platform::topTwips(fraGraph[1]) + Y));
}

void GraphWindows::fraWinHeight_MouseUp()
{
    fraWinHeight[0]->setVisible(false);
    if (lngSplitH_ == 0)
        return;
    const std::optional<double> ratio =
        SplitRatioAfterDrag(lngSplitH_, platform::heightTwips(fraGraph[0]), platform::heightTwips(fraGraph[1]));
    if (ratio)
        SplitRatio = *ratio;
    Form_Resize();
}

// A graph window shown or hidden: at least one stays shown, and the first shown one becomes active.
void GraphWindows::chkFilePile_Click(int16_t Index)
{
    const int16_t other = static_cast<int16_t>(1 - Index);
    if (!IsShown(Index))
        chkFilePile[other]->setEnabled(false);
    else if (host_.Expanded())
        chkFilePile[1]->setEnabled(false);
    else
        chkFilePile[other]->setEnabled(true);
    Form_Resize();
    host_.ChangeActiveWin(IsShown(0) ? 0 : 1);
}

void GraphWindows::fraMemo_Click(int16_t Index) { fraMemo[Index]->setVisible(false); }

} // namespace mainwin
