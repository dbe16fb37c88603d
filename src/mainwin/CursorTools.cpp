// The cursor of both graph windows: moving it, its readouts in five units and the count under it, the
// range markers, the marked region, the peak memo and the jump from peak to peak; the mouse on the graph
// windows (the cursor follows the left button, a left drag marks a region and may drag a range marker, Ctrl
// with a press marks a range from the pressed channel, and in the expanded view the band of the overview
// is moved or resized), the scroll timer that scrolls while a drag is held outside the view, and the key
// map (the arrows move the cursor, Shift by 20, Alt from peak to peak, Ctrl marks a range, and change the
// Y full scale; the numeric pad's + and - zoom and its decimal point switches the logarithmic axis). The
// key map sees every key pressed in the window before the control with the focus does, except in a box
// the user types into.
#include "mainwin/CursorTools.h"

#include "mainwin/CursorSteps.h"
#include "mainwin/GraphList.h"
#include "mainwin/PartControls.h"
#include "mainwin/frmKorvane.h"
#include "peaks/PeakOpe.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/UpDown.h"
#include "store/DrawSpect.h"
#include "store/DrawScale.h"
#include "store/DrawSpectMarks.h"
#include "store/DrawSpectOverlay.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/PeakShape.h"
#include "store/Store.h"
#include "store/Units.h"
#include "store/WindowStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace mainwin {

using namespace store;

namespace {

constexpr int16_t DReadout = 2;
// The cursor box: a whole channel bare, a fitted centre with two decimals.
constexpr const char* CursorChPattern = "####0.##";
constexpr int16_t AreaHalfWidth = 30; // "AREA SET" marks this many channels each side of the cursor

// The cursor frame under the X scale strip, measured from the window's bottom edge, and inside it.
constexpr TwipsRect CursorFrame{30, 1035, 7440, 1005};
constexpr TwipsRect CursorChBox{120, 90, 900, 300};
constexpr TwipsRect CursorSpin{1020, 90, 255, 300};
constexpr TwipsRect CursorTypeBox{120, 390, 1100, 300};
constexpr TwipsRect AreaBox{120, 690, 1200, 270};
constexpr int ReadoutLeft = 1400;
constexpr int ReadoutStep = 1200;
constexpr TwipsRect Readout{0, 90, 1140, 300};
constexpr TwipsRect ReadoutUnit{0, 420, 1140, 270};
// The peak-count field on the row under the readouts.
constexpr TwipsRect PeakCountCaption{ReadoutLeft, 690, 660, 270};
constexpr TwipsRect PeakCountBox{ReadoutLeft + 660, 675, 900, 300};

constexpr int ScrollInterval = 200; // ms

// The pointer images: a hand to move the band, a double arrow to resize it, a split bar on a marker.
void ShowPointerOver(QWidget* picture, int16_t hitMode)
{
    switch (hitMode) {
    case HitBandMiddle: picture->setCursor(Qt::OpenHandCursor); break;
    case HitBandEdge: picture->setCursor(Qt::SizeHorCursor); break;
    case HitStartMarker:
    case HitEndMarker: picture->setCursor(Qt::SplitHCursor); break;
    default: picture->unsetCursor(); break;
    }
}


constexpr int16_t KeyLeft = 37;
constexpr int16_t KeyUp = 38;
constexpr int16_t KeyRight = 39;
constexpr int16_t KeyDown = 40;
constexpr int16_t KeyPadPlus = 107;
constexpr int16_t KeyPadMinus = 109;
constexpr int16_t KeyPadPoint = 110;

bool IsMappedKey(int16_t code)
{
    return (code >= KeyLeft && code <= KeyDown) || code == KeyPadPlus || code == KeyPadMinus || code == KeyPadPoint;
}

// A box the user types into keeps its editing keys.
bool KeepsKeys(const QWidget* focus)
{
    const auto* edit = qobject_cast<const QLineEdit*>(focus);
    return edit && !edit->isReadOnly();
}

// Hands the mapped keys pressed anywhere in the main window to its key map first.
class KeyPreview : public QObject {
public:
    KeyPreview(frmKorvane& form, CursorTools& cursor) : QObject(&form), form_(form), cursor_(cursor)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        if (!widget || widget->window() != &form_)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const int16_t code = platform::virtualKeyCode(*key);
        if (!IsMappedKey(code) || KeepsKeys(QApplication::focusWidget()))
            return false;
        cursor_.Form_KeyDown(code, platform::shiftCode(key->modifiers()));
        return true;
    }

private:
    frmKorvane& form_;
    CursorTools& cursor_;
};

// The data slot of list entry GrpNo; -1 when the entry holds no graph.
int16_t SlotOf(int16_t GrpNo) { return IsListedGraph(GrpNo) ? GrpList[GrpNo].DataNo : int16_t{-1}; }

// Whether slot Data holds a graph that has channel Ch.
bool HoldsChannel(int16_t Data, int16_t Ch)
{
    return isDataSlot(Data) && DataSlotUsed[Data] && Ch >= 0 && Ch < std::min<int>(GrpSpect[Data].ChCount, MaxChannels);
}

// A readout with nothing to read shows no number and keeps none of the graph it showed before.
void ShowNothing(platform::NumberBox* box)
{
    box->setValue(0);
    box->clear();
}

} // namespace

CursorTools::CursorTools(frmKorvane& host) : host_(host)
{
    fraCursor = named(new platform::Frame(host.centralWidget()), QStringLiteral("fraCursor"));
    inumCursorCh = named(new platform::NumberBox(fraCursor), QStringLiteral("inumCursorCh"));
    inumCursorCh->setDisplayFormat(QString::fromLatin1(CursorChPattern));
    updCursorX = named(new platform::UpDown(fraCursor), QStringLiteral("updCursorX"));
    chkCsrType = named(new platform::CheckBox(fraCursor), QStringLiteral("chkCsrType"));
    chkCsrType->setText(QStringLiteral("Cursor"));
    chkArea = named(new platform::CheckBox(fraCursor), QStringLiteral("chkArea"));
    chkArea->setText(QStringLiteral("AREA SET"));
    for (size_t i = 0; i < inumCursorDisp.size(); ++i) {
        inumCursorDisp[i] = named(new platform::NumberBox(fraCursor), indexed("inumCursorDisp", int(i)));
        inumCursorDisp[i]->setReadOnly(true);
        inumCursorDisp[i]->setFocusPolicy(Qt::NoFocus); // shows; a focus would bring back a number in an empty one
        lblDispUnit[i] = named(new QLabel(fraCursor), indexed("lblDispUnit", int(i)));
        lblDispUnit[i]->setAutoFillBackground(true);
    }
    lblNoPeak = named(new QLabel(QStringLiteral("Peaks"), fraCursor), QStringLiteral("lblNoPeak"));
    itxtNoPeak = named(new platform::TextBox(fraCursor), QStringLiteral("itxtNoPeak"));
    itxtNoPeak->setReadOnly(true);
    itxtNoPeak->setFocusPolicy(Qt::NoFocus); // shows, takes no keys
    timCursor = new QTimer(&host);
    timCursor->setInterval(ScrollInterval);
}

void CursorTools::Design()
{
    place(inumCursorCh, CursorChBox);
    place(updCursorX, CursorSpin);
    place(chkCsrType, CursorTypeBox);
    place(chkArea, AreaBox);
    for (size_t i = 0; i < inumCursorDisp.size(); ++i) {
        const int left = ReadoutLeft + static_cast<int>(i) * ReadoutStep;
        placeAt(inumCursorDisp[i], Readout, left, Readout.Top);
        placeAt(lblDispUnit[i], ReadoutUnit, left, ReadoutUnit.Top);
    }
    place(lblNoPeak, PeakCountCaption);
    place(itxtNoPeak, PeakCountBox);
}

void CursorTools::PlaceAtBottom(int Bottom)
{
    placeAt(fraCursor, CursorFrame, CursorFrame.Left, Bottom - CursorFrame.Top);
}

void CursorTools::Wire()
{
    QObject::connect(timCursor, &QTimer::timeout, &host_, [this] { timCursor_Timer(); });
    for (int16_t w = 0; w < 2; ++w) {
        platform::PictureBox* picture = host_.windows().picGraph[w];
        picture->setFocusPolicy(Qt::ClickFocus); // a click on a graph takes the keys from a text box
        QObject::connect(picture, &platform::PictureBox::mouseMove, &host_,
                         [this, w](int16_t b, int16_t s, double x, double y) { picGraph_MouseMove(w, b, s, x, y); });
        QObject::connect(picture, &platform::PictureBox::mouseDown, &host_,
                         [this, w](int16_t b, int16_t s, double x, double y) { picGraph_MouseDown(w, b, s, x, y); });
        QObject::connect(picture, &platform::PictureBox::mouseUp, &host_,
                         [this, w](int16_t b, int16_t s, double x, double y) { picGraph_MouseUp(w, b, s, x, y); });
        QObject::connect(picture, &platform::PictureBox::clicked, &host_, [this, w] { host_.picGraph_Click(w); });
        QObject::connect(picture, &platform::PictureBox::doubleClicked, &host_, [this, w] { picGraph_DblClick(w); });
    }
    for (platform::NumberBox* count : host_.windows().inumCursorCnt)
        count->setFocusPolicy(Qt::NoFocus); // as the readouts
    updCursorX->setBuddy(inumCursorCh);
    updCursorX->onChange([this] { updCursorX_Change(); });
    // After the box has taken the entry; a refused entry does not get here.
    QObject::connect(inumCursorCh, &QLineEdit::returnPressed, &host_, [this] { inumCursorCh_Enter(); });
    chkArea->onClick([this] { chkArea_Click(); });
    chkCsrType->onClick([this] { chkCsrType_Click(); });
    InstallKeyPreview();
}

void CursorTools::SetReadoutUnits()
{
    for (size_t i = 0; i < ReadoutUnits.size(); ++i) {
        lblDispUnit[i]->setText(QString::fromStdString(GetUnitSymbol(ReadoutUnits[i])));
        inumCursorDisp[i]->setDisplayFormat(QString::fromStdString(GetUnitFormat(ReadoutUnits[i])));
    }
}

void CursorTools::ResetMouse() { mouse_.Reset(); }

void CursorTools::ForgetRegion() { mouse_.ForgetRegion(); }

// The graph windows as the mouse machine sees them.
bool CursorTools::Expanded() const { return host_.Expanded(); }
int16_t CursorTools::ActiveWin() const { return host_.intWinNo(); }
void CursorTools::OverviewBand(int16_t& Start, int16_t& Width) const { GetBand(0, Start, Width); }
int16_t CursorTools::MarkerAt(int16_t Win, int16_t Ch) const { return HitAreaCsr(Win, Ch); }
double CursorTools::ViewStart() const { return host_.scales().viewStart(); }
double CursorTools::ViewSpan() const { return host_.scales().viewSpan(); }
void CursorTools::SetMarker(int16_t Win, int16_t Which, int16_t Ch) { SetAreaCsr(Win, host_.intDataNo(), Which, Ch); }
void CursorTools::TickAreaSet() { chkArea->setValue(1); }
void CursorTools::ShowPointer(int16_t Win, int16_t Hit) { ShowPointerOver(host_.windows().picGraph[Win], Hit); }
void CursorTools::ActivateWin(int16_t Win) { host_.ChangeActiveWin(Win); }
void CursorTools::StartScrollTimer() { timCursor->start(); }
void CursorTools::StopScrollTimer() { timCursor->stop(); }
void CursorTools::SettleCursor() { spnCursor_SpinUpDown("+0"); }
void CursorTools::ChooseRoiColor() { host_.ChgRoiColor(); }

void CursorTools::RefreshPlots()
{
    host_.windows().picGraph[0]->update();
    host_.windows().picGraph[1]->update();
}

void CursorTools::GrabBand()
{
    const ViewScales& scales = host_.scales();
    const double span = scales.imnSpanCh->value();
    SetCsrWidth(0, RoundChannel(span / 2));
    DrawCsr(0, host_.intDataNo(), RoundChannel(scales.hsbStartX->value() - span / 2));
}

// Window 1's view centred on channel Ch; the band follows the scroll bar.
void CursorTools::DropBand(int16_t Ch)
{
    SetCsrWidth(0, 0);
    const ViewScales& scales = host_.scales();
    const double span = scales.imnSpanCh->value();
    const int value = std::max(RoundToInt32(span / 2 + Ch), RoundToInt32(span));
    scales.hsbStartX->setValue(std::min(value, scales.hsbStartX->max()));
    host_.windows().picGraph[0]->unsetCursor();
}

// Window 1 over the new band around its centre, as a span command sets it (an automatic Y scale included).
void CursorTools::ResizeBand(int16_t FixL, int16_t FixR, int16_t Ch)
{
    const ResizedBand band = mainwin::ResizeBand(FixL, FixR, Ch, GrpSpect[host_.intDataNo()].ChCount);
    inumCursorCh->setValue(band.Centre);
    host_.scales().ApplySpan(band.Width);
    host_.windows().picGraph[0]->unsetCursor();
}

void CursorTools::InstallKeyPreview() { new KeyPreview(host_, *this); }

void CursorTools::SetSpinLimits()
{
    updCursorX->setMin(0);
    updCursorX->setMax(MaxChNum - 1);
}

int16_t CursorTools::CursorCh() const
{
    return RoundChannel(std::clamp(inumCursorCh->value(), 0.0, std::max(MaxChNum - 1, 0) * 1.0));
}

void CursorTools::MoveCursorTo(int16_t Ch) { spnCursor_SpinUpDown(std::to_string(std::max<int>(Ch, 0))); }

void CursorTools::spnCursor_SpinUpDown(const std::string& Step)
{
    // The box's exact value (its text shows a fitted centre rounded to two decimals); no number counts as 0.
    const double current = std::isfinite(inumCursorCh->value()) ? inumCursorCh->value() : 0;
    const int16_t c = SteppedChannel(Step, current, MaxChNum);
    inumCursorCh->setValue(c);
    blnCsrSpinBusy = BoolTrue;
    updCursorX->setValue(c);
    blnCsrSpinBusy = BoolFalse;
    for (int16_t w = 0; w < 2; ++w) {
        const int16_t shown = ShownGraph(w);
        if (host_.windows().IsShown(w) && shown >= 0)
            DrawCsr(w, GrpList[shown].DataNo, c);
    }
    RefreshReadouts();
    // The overview of the expanded view keeps showing the whole spectrum.
    if (host_.Expanded() && host_.intWinNo() == 0)
        return;
    const ViewScales& scales = host_.scales();
    if (const auto bar = BarValueShowing(c, scales.viewStart(), scales.viewSpan(), scales.hsbStartX->value(),
                                         scales.hsbStartX->max()))
        scales.hsbStartX->setValue(*bar);
}

void CursorTools::DispCsrValue(int16_t Data, int16_t Ch)
{
    if (!HoldsChannel(Data, Ch))
        return ClearReadouts();
    const MeasureCondition& calibration = CalibrationInUse(Data);
    for (size_t i = 0; i < ReadoutUnits.size(); ++i)
        inumCursorDisp[i]->setValue(ChToUnit(ReadoutUnits[i], Ch, calibration));
    if (GrpInfo[Data].DataType == DataTypeAngleDispersive) {
        double d = 0;
        double twoTheta = 0;
        ChToTwoThetaD(Ch, d, twoTheta);
        inumCursorDisp[DReadout]->setText(QString::fromStdString(FormatNumber(d, "#0.00000")));
    }
}

void CursorTools::DispCsrCount(int16_t Win)
{
    const int16_t ch = CursorCh();
    const int16_t slot = SlotOf(ShownGraph(Win));
    platform::NumberBox* count = host_.windows().inumCursorCnt[Win];
    if (HoldsChannel(slot, ch))
        count->setValue(GrpSpect[slot].Count[ch]);
    else
        ShowNothing(count);
}

int16_t CursorTools::ShownGraph(int16_t Win) const
{
    return static_cast<int16_t>(host_.selectors().cboGrphSel[host_.Expanded() ? 0 : Win]->listIndex());
}

void CursorTools::ClearReadouts()
{
    for (platform::NumberBox* readout : inumCursorDisp)
        ShowNothing(readout);
}

void CursorTools::RefreshReadouts()
{
    DispCsrValue(SlotOf(host_.GraphNo()), CursorCh());
    for (int16_t w = 0; w < 2; ++w)
        if (host_.windows().IsShown(w))
            DispCsrCount(w);
}

void CursorTools::SetAreaCsr(int16_t Win, int16_t Data, int16_t Which, int16_t Ch)
{
    if (Which == 0) {
        Ch = std::max<int16_t>(Ch, 0); // a channel of -1 would redraw the marker in place
        if (Ch >= GetAreaCsrCh(Win, 1))
            DrawAreaCsr(Win, Data, 1, static_cast<int16_t>(Ch + 1));
    } else if (Which == 1) {
        Ch = std::max<int16_t>(Ch, 1); // leaves channel 0 to the start marker
        if (Ch <= GetAreaCsrCh(Win, 0))
            DrawAreaCsr(Win, Data, 0, static_cast<int16_t>(Ch - 1));
    } else {
        return;
    }
    DrawAreaCsr(Win, Data, Which, Ch);
    DispCsrValue(Data, Ch);
}

// The cursor on channel Ch in the shown windows, the view centred on it with the same span.
void CursorTools::CsrX_Change(int16_t Ch)
{
    inumCursorCh->setValue(Ch);
    host_.SetXSpan(RoundToInt16(host_.scales().viewSpan()), true);
    MoveCursorTo(Ch);
}

double CursorTools::CsrChannel()
{
    const int16_t slot = GrpList[host_.GraphNo()].DataNo;
    const int16_t k = peaks::PkFindAt(slot, CursorCh());
    if (k < 0)
        return -1.0;
    const double centre = PkTable[slot].PkRec[k].PosCh;
    CsrX_Change(RoundChannel(centre));
    return centre;
}

// Sets the cursor-channel box as other windows do; a value set from code moves nothing.
void CursorTools::SetValue_inumCursorCh(double Value) { inumCursorCh->setValue(Value); }
double CursorTools::Value_inumCursorCh() const { return inumCursorCh->value(); }

void CursorTools::DispPeakMemo(int16_t Win, int16_t Data, int16_t Pk)
{
    platform::Frame* memo = host_.windows().fraMemo[Win];
    QLabel* label = host_.windows().lblMemo[Win];
    if (memo->isHidden() || !isDataSlot(Data) || Pk < 0 || Pk >= PkTable[Data].PkCount)
        return;
    const ViewScales& scales = host_.scales();
    const int16_t unit = static_cast<int16_t>(std::max(scales.cboUnitX->listIndex(), 0));
    const std::string text = PeakMemoText(unit, PkTable[Data].PkRec[Pk], CalibrationInUse(Data));
    label->setText(QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    label->adjustSize();
    memo->resize(label->geometry().bottomRight().x() + label->x(), label->geometry().bottomRight().y() + label->y());

    double top = scales.TaggedFullScale();
    if (scales.ckbLogScale->value() == 1)
        top = Log10R8(top);
    platform::PictureBox* picture = host_.windows().picGraph[Win];
    const QPointF corner = picture->target().toDevice(inumCursorCh->value(), top);
    memo->move(picture->mapTo(memo->parentWidget(), corner.toPoint()));
}

int16_t CursorTools::GetRegions(int16_t& St, int16_t& Ed)
{
    St = GetAreaCsrCh(host_.intWinNo(), 0);
    Ed = GetAreaCsrCh(host_.intWinNo(), 1);
    const bool marked = St >= 0 && Ed >= 0 && St != Ed;
    mouse_.ForgetRegion();
    if (!marked) {
        St = Ed = -1;
        return BoolFalse;
    }
    return BoolTrue;
}

// The region a drag marked is not drawn; the hook stands where its erasing would be.
void CursorTools::EraseRegionMark()
{
    const int16_t st = mouse_.intRegionSt();
    const int16_t ed = mouse_.intRegionEd();
    if (st < 0 || ed < 0)
        return;
    if (host_.Expanded()) {
        DrawNop(0, st, ed);
        DrawNop(1, st, ed);
    } else {
        DrawNop(host_.intWinNo(), st, ed);
    }
    mouse_.ForgetRegion();
}

void CursorTools::JumpPeak(int16_t Dir)
{
    const int16_t slot = GrpList[host_.GetGrpNo()].DataNo;
    peaks::PkJump(slot, CursorCh(), Dir);
    const int16_t k = peaks::PkFindAt(slot, CursorCh());
    if (k < 0)
        return;
    DispPeakMemo(host_.intWinNo(), slot, k);
    if (chkArea->value() != 1)
        return;
    const PkRec& peak = PkTable[slot].PkRec[k];
    SetAreaCsrAtCsr(host_.intWinNo(), 0, RoundChannel(peak.PosCh - 2 * peak.HalfWidth));
    SetAreaCsrAtCsr(host_.intWinNo(), 1, RoundChannel(peak.PosCh + 2 * peak.HalfWidth));
}

void CursorTools::ShowPeakCount()
{
    const int16_t graph = host_.GraphNo();
    itxtNoPeak->setText(IsListedGraph(graph) ? QString::number(PkTable[GrpList[graph].DataNo].PkCount) : QString());
}

void CursorTools::updCursorX_Change()
{
    if (!blnCsrSpinBusy)
        MoveCursorTo(RoundChannel(inumCursorCh->value()));
}

// A channel typed into the box and taken with Enter moves the cursor there, as the spin buttons do.
void CursorTools::inumCursorCh_Enter() { MoveCursorTo(RoundChannel(inumCursorCh->value())); }

void CursorTools::chkCsrType_Click()
{
    const int16_t type = chkCsrType->value() == 1 ? 1 : 0;
    SetCsrType(0, type);
    SetCsrType(1, type);
}

void CursorTools::chkArea_Click()
{
    const bool expanded = WinStyle == WinStyleExpanded;
    if (chkArea->value() != 1) {
        ClearAreaCsr(expanded ? int16_t{0} : host_.intWinNo());
        ClearAreaCsr(1);
        return;
    }
    const int16_t c = CursorCh();
    // Near channel 0 the range keeps its start at 0.
    const int16_t start = static_cast<int16_t>(std::max(c - AreaHalfWidth, 0));
    const int16_t end = static_cast<int16_t>(c == 0 ? 2 * AreaHalfWidth : c + AreaHalfWidth);
    for (int16_t w = expanded ? 0 : host_.intWinNo(); w <= (expanded ? 1 : host_.intWinNo()); ++w) {
        SetAreaCsrAtCsr(w, 0, start);
        SetAreaCsrAtCsr(w, 1, end);
    }
}

void CursorTools::SetAreaFull()
{
    SetAreaCsr(host_.intWinNo(), host_.intDataNo(), 0, 0);
    SetAreaCsr(host_.intWinNo(), host_.intDataNo(), 1, MaxChNum);
    // The end marker lies past the last channel of every graph: the readouts go back to the cursor.
    RefreshReadouts();
}

void CursorTools::SetCsrDispFormat(int16_t DataType)
{
    // Angle-dispersive data: channel, d-spacing and 2θ; any other: channel, keV, d-spacing and Q.
    constexpr std::array<bool, 5> angleSet{true, false, true, false, true};
    constexpr std::array<bool, 5> energySet{true, true, true, true, false};
    const auto& enabled = DataType == store::DataTypeAngleDispersive ? angleSet : energySet;
    for (size_t k = 0; k < inumCursorDisp.size(); ++k)
        inumCursorDisp[k]->setEnabled(enabled[k]);
}

void CursorTools::picGraph_MouseMove(int16_t Index, int16_t Button, int16_t /*Shift*/, double X, double /*Y*/)
{
    mouse_.Move(*this, Index, Button, X);
}

void CursorTools::picGraph_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double /*Y*/)
{
    mouse_.Press(*this, Index, Button, Shift, X);
}

void CursorTools::picGraph_MouseUp(int16_t /*Index*/, int16_t Button, int16_t /*Shift*/, double X, double /*Y*/)
{
    mouse_.Release(*this, Button, X);
}

void CursorTools::picGraph_DblClick(int16_t Index)
{
    const int16_t slot = GrpList[host_.GetGrpNo()].DataNo;
    mouse_.DoubleClick(*this);
    const int16_t k = peaks::PkFindAt(slot, CursorCh());
    if (k < 0)
        return;
    host_.windows().fraMemo[Index]->show();
    host_.windows().fraMemo[Index]->raise();
    DispPeakMemo(Index, slot, k);
}

// Moves the view only; the cursor stays where the mouse left it.
void CursorTools::timCursor_Timer()
{
    platform::ScrollBar* bar = host_.scales().hsbStartX;
    if (const auto value = TimerBarValue(mouse_.intScrollDir(), bar->value(), bar->max(), host_.scales().viewSpan()))
        bar->setValue(*value);
}

void CursorTools::Form_KeyDown(int16_t KeyCode, int16_t Shift)
{
    const bool arrow = KeyCode == KeyLeft || KeyCode == KeyRight;
    const bool ctrl = (Shift & ShiftCtrl) != 0;
    const bool alt = (Shift & ShiftAlt) != 0;
    if (arrow && ctrl && !(intLastShift_ & ShiftCtrl)) {
        intCtrlAnchor = CursorCh();
        SetAreaCsr(host_.intWinNo(), host_.intDataNo(), 0, intCtrlAnchor);
    }
    const bool by20 = (Shift & ShiftShift) != 0;
    switch (KeyCode) {
    case KeyLeft:
        if (alt)
            return JumpPeak(0);
        spnCursor_SpinUpDown(by20 ? "-20" : "-1");
        break;
    case KeyRight:
        if (alt)
            return JumpPeak(1);
        spnCursor_SpinUpDown(by20 ? "+20" : "+1");
        break;
    case KeyUp: return host_.ScaleTaller();
    case KeyDown: return host_.ScaleShorter();
    case KeyPadPlus: return host_.cmdWider_Click();
    case KeyPadMinus: return host_.cmdNarrower_Click();
    case KeyPadPoint: {
        platform::ToggleButton* log = host_.scales().ckbLogScale;
        return log->setValue(log->value() == 1 ? 0 : 1);
    }
    default: return;
    }
    if (ctrl)
        SetKeySelection();
    intLastShift_ = Shift;
}

// The range from where the cursor stood when Ctrl went down to the cursor, in either direction; the
// marker at the cursor is set last so that the readouts show the cursor.
void CursorTools::SetKeySelection()
{
    const int16_t c = CursorCh();
    const int16_t data = host_.intDataNo();
    if (c < intCtrlAnchor) {
        SetAreaCsr(host_.intWinNo(), data, 1, intCtrlAnchor);
        SetAreaCsr(host_.intWinNo(), data, 0, c);
    } else {
        SetAreaCsr(host_.intWinNo(), data, 0, intCtrlAnchor);
        SetAreaCsr(host_.intWinNo(), data, 1, c);
    }
}

} // namespace mainwin
