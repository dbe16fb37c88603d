// The X and Y views of the graph windows: the span and first channel shown, the X scroll bar and scale
// strip, the zoom buttons and the span typed in the display unit, the full scale of each window with its
// Y scale strip, and the three Y modes "Log", "Auto" and "Manual" with their Display menu items.
#include "mainwin/ViewScales.h"

#include "mainwin/GraphList.h"
#include "mainwin/PartControls.h"
#include "mainwin/frmKorvane.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "store/DrawScale.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace mainwin {

using namespace store;

namespace {

constexpr int16_t EnterKey = 13;

// The tag of the Y full-scale box at start: the logarithmic axis of seven decades.
const QString LogScaleTag = QStringLiteral("10000000");

// The unit selector's items; the index is the unit code.
const QStringList UnitItems{QStringLiteral("Ch"), QStringLiteral("Kev"), QStringLiteral("Ev"),
                            QStringLiteral("d\u212B"), QStringLiteral("\u03BB\u212B"), QStringLiteral("Q"),
                            QStringLiteral("2\u03B8")};

// Left of the X scale: the Y full-scale box and the span in channels.
constexpr TwipsRect ScaleYBox{30, 120, 660, 330};
constexpr TwipsRect SpanChBox{30, 525, 660, 330};
constexpr const char* SpanInUnitPattern = "0.###"; // keeps 123.2896 keV readable in the box

// The row of mode buttons under the X scale strip, measured from the window's bottom edge.
constexpr TwipsRect ButtonRow{30, design::BottomRowsHeight - 15, 13455, 360};
constexpr std::array<TwipsRect, 3> ScaleButtons{{{0, 0, 600, 360}, {630, 0, 660, 360}, {1320, 0, 840, 360}}};

template <class Button = platform::ToggleButton>
Button* modeButton(QWidget* parent, const char* caption, const char* tip, const char* name)
{
    auto* button = named(new Button(parent), QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setToolTip(QString::fromLatin1(tip));
    return button;
}

} // namespace

void AutoScaleButton::onClickWhileOn(std::function<void()> handler) { again_ = std::move(handler); }

void AutoScaleButton::nextCheckState()
{
    if (isChecked())
        platform::runHandler(again_);
    else
        ToggleButton::nextCheckState();
}

ViewScales::ViewScales(frmKorvane& host) : host_(host)
{
    QWidget* client = host.centralWidget();
    fraSubScale = named(new platform::Frame(client), QStringLiteral("fraSubScale"));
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

    fraYScale = named(new platform::Frame(client), QStringLiteral("fraYScale"));
    hsbWidthY = named(new platform::ScrollBar(Qt::Vertical, fraYScale), QStringLiteral("hsbWidthY"));
    hsbWidthY->setLargeChange(7);
    hsbWidthY->setSmallChange(1);
    hsbWidthY->setMin(0);
    hsbWidthY->setMax(35);

    itxtScaleY = named(new platform::TextBox(fraSubScale), QStringLiteral("itxtScaleY"));
    fraButtons = named(new platform::Frame(client), QStringLiteral("fraButtons"));
    ckbLogScale = modeButton(fraButtons, "Log", "Log Scale", "ckbLogScale");
    ckbVtAuto = modeButton<AutoScaleButton>(fraButtons, "Auto", "Auto Scale", "ckbVtAuto");
    ckbNorScale = modeButton(fraButtons, "Manual", "Normal Scale", "ckbNorScale");

    const Commands& commands = host.commands();
    mnuTaller = commands.item(QStringLiteral("mnuTaller"));
    mnuShoter = commands.item(QStringLiteral("mnuShoter"));
    mnuLogarithmic = commands.item(QStringLiteral("mnuLogarithmic"));
    mnuAutomatic = commands.item(QStringLiteral("mnuAutomatic"));
    mnuNorScale = commands.item(QStringLiteral("mnuNorScale"));
    mnuNarrower = commands.item(QStringLiteral("mnuNarrower"));
    mnuWider = commands.item(QStringLiteral("mnuWider"));
}

std::array<QWidget*, 4> ViewScales::SpanControls() const { return {cmdNarrower, cmdWider, inumScaleX, cboUnitX}; }

void ViewScales::Design()
{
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
    const std::array<QWidget*, 3> scaleButtons{ckbLogScale, ckbVtAuto, ckbNorScale};
    for (size_t i = 0; i < scaleButtons.size(); ++i)
        place(scaleButtons[i], ScaleButtons[i]);
    fraButtons->setBorderStyle(0);
}

void ViewScales::PlaceAtBottom(int Bottom) { placeAt(fraButtons, ButtonRow, ButtonRow.Left, Bottom - ButtonRow.Top); }

void ViewScales::Wire()
{
    hsbStartX->onChange([this] { hsbStartX_Change(); });
    hsbStartX->onScroll([this] { hsbStartX_Change(); });
    platform::onKeyUp(hsbStartX, [this](int16_t, Qt::KeyboardModifiers) { host_.windows().picGraph[0]->setFocus(); });
    hsbWidthY->onChange([this] { hsbWidthY_Change(); });
    hsbWidthY->onScroll([this] { hsbWidthY_Change(); });
    platform::onKeyUp(hsbWidthY, [this](int16_t, Qt::KeyboardModifiers) { host_.windows().picGraph[0]->setFocus(); });
    ckbLogScale->onClick([this] { ckbLogScale_Click(); });
    ckbNorScale->onClick([this] { ckbNorScale_Click(); });
    ckbVtAuto->onClick([this] { ckbVtAuto_Click(); });
    ckbVtAuto->onClickWhileOn([this] { ckbVtAuto_Click(); });
    cboUnitX->onClick([this] { cboUnitX_Click(); });
    cmdWider->onClick([this] { host_.cmdWider_Click(); });
    cmdNarrower->onClick([this] { host_.cmdNarrower_Click(); });
    platform::onKeyPress(itxtScaleY, [this](int16_t key) { host_.itxtScaleY_KeyPress(key); });
    platform::onKeyPress(inumScaleX, [this](int16_t key) { host_.inumScaleX_KeyPress(key); });
}

void ViewScales::RecordDesignedGeometry(const DesignedGeometry& Designed)
{
    const std::array<QWidget*, 4> spanControls = SpanControls();
    for (size_t i = 0; i < spanControls.size(); ++i)
        platform::setTag(spanControls[i], QString::number(Designed.SpanControlLeft[i]));
    platform::setTag(hsbWidthY, QString::number(Designed.WidthYHeight));
}

void ViewScales::ApplyLayout(const WindowLayout& Layout)
{
    using namespace platform;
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

void ViewScales::ResetView()
{
    ViewStart = 0;
    blnSyncBoth_ = BoolTrue;
    XUnit = 0;
    ViewSpan = MaxChNum;
    lngYFull_.fill(LogDecades);
}

void ViewScales::SetFirstScales()
{
    blnXSpanBusy = BoolTrue;
    SetXScrollBar();
    imnSpanCh->setValue(MaxChNum);
    inumScaleX->setValue(imnSpanCh->value());
    itxtScaleY->setText(QString::fromLatin1(LogScaleText));
    platform::setTag(itxtScaleY, LogScaleTag);
    GrpSpect[0].ChCount = MaxChNum;
    SetYRange(host_.intWinNo(), 0, RoundToInt32(TaggedFullScale()));
    SetXSpan(RoundToInt16(imnSpanCh->value()), false);
    blnXSpanBusy = BoolFalse;
}

void ViewScales::SetSyncBoth(bool Both) { blnSyncBoth_ = Both ? BoolTrue : BoolFalse; }

// The shown windows that follow the X view: window 1 alone in the expanded view, else both.
std::vector<int16_t> ViewScales::FollowingWindows() const
{
    std::vector<int16_t> windows;
    for (int16_t w = blnSyncBoth_ ? 0 : 1; w < 2; ++w)
        if (host_.windows().IsShown(w))
            windows.push_back(w);
    return windows;
}

// The X view: Span channels around the cursor, kept inside 0..MaxChNum, applied to the shown windows.
void ViewScales::SetXSpan(int16_t Span, bool Redraw)
{
    ShowXView(CentreXView(Span, host_.cursor().inumCursorCh->value(), ViewStart, MaxChNum), Redraw);
}

void ViewScales::ShowXView(const XView& View, bool Redraw)
{
    blnXSpanBusy = BoolTrue;
    ViewStart = View.Start;
    ViewSpan = View.Span;
    const std::vector<int16_t> windows = FollowingWindows();
    for (int16_t w : windows)
        SetChSpan(w, RoundToInt16(ViewSpan));
    for (int16_t w : windows) {
        SetChStart(w, RoundToInt16(ViewStart));
        if (Redraw)
            RedrawWin(w);
    }
    XScaleDraw();
    SetXScrollBar();
    host_.cursor().SetSpinLimits(); // a graph registered may have raised MaxChNum
    blnXSpanBusy = BoolFalse;
}

void ViewScales::SetXScrollBar()
{
    hsbStartX->setLargeChange(RoundToInt16(ViewSpan));
    hsbStartX->setMin(RoundToInt16(ViewSpan));
    hsbStartX->setMax(MaxChNum);
    hsbStartX->setValue(RoundToInt16(ViewStart + ViewSpan));
}

void ViewScales::SetSpanCh(double& Span)
{
    host_.EraseRegionMark();
    Span = std::max<double>(Span, MinZoomSpan);
    ApplySpan(Span);
}

// A span command's new span: the view around the cursor, both span boxes, the band of the expanded view
// and an automatic Y scale for the new view.
void ViewScales::ApplySpan(double Span)
{
    SetXSpan(RoundToInt16(Span), true);
    inumScaleX->setValue(SpanInUnit(Span));
    imnSpanCh->setValue(Span);
    SetExpandedBand(RoundToInt16(imnSpanCh->value()));
    ckbVtAuto_Click();
}

double ViewScales::SpanInUnit(double Span) { return ChWidthToUnit(XUnit, Span, CalibrationInUse(host_.intDataNo())); }

// In the expanded view the band shows window 1's span in window 0, ending at the scroll bar's value.
void ViewScales::SetExpandedBand(int16_t Span)
{
    if (host_.Expanded())
        SetBand(0, static_cast<int16_t>(hsbStartX->value() - Span + 1), Span);
}

void ViewScales::XScaleDraw()
{
    platform::DrawTarget& strip = picSubScale->target();
    strip.cls();
    int16_t unit = static_cast<int16_t>(cboUnitX->listIndex());
    DrawXScaleTicks(strip, host_.intDataNo(), unit, 4, ViewSpan, ViewStart);
}

// A move of the X scroll bar. While SetXSpan sets the bar the windows stay and "Auto" stays ticked.
void ViewScales::hsbStartX_Change()
{
    host_.cursor().ForgetRegion();
    if (!blnXSpanBusy) {
        ckbVtAuto->setValue(0);
        for (int16_t w : FollowingWindows()) {
            const int16_t start = RoundToInt16(hsbStartX->value() - ViewSpan);
            SetChStart(w, start);
            RedrawWin(w);
            ViewStart = start;
            XScaleDraw();
        }
    }
    if (host_.Expanded())
        SetBand(0, RoundToInt16(ViewStart), -1);
    host_.windows().picGraph[0]->update();
    host_.windows().picGraph[1]->update();
}

// The automatic full scale of window Win: the smallest table value above the largest count shown, read
// over the spectrum's own channels (all of them for the overview of the expanded view).
void ViewScales::VtAutoScale(int16_t Win, int16_t DataNo)
{
    if (!isDataSlot(DataNo) || (Win != 0 && Win != 1))
        return;
    const GrpSpectRec& spect = GrpSpect[DataNo];
    int first = 0;
    int last = std::clamp<int>(spect.ChCount, 0, MaxChannels) - 1;
    if (!(host_.Expanded() && Win == 0)) {
        first = std::max(first, static_cast<int>(RoundToInt16(ViewStart)));
        last = std::min(last, first + static_cast<int>(RoundToInt16(imnSpanCh->value())) - 1);
    }
    int32_t highest = 0;
    for (int ch = first; ch <= last; ++ch)
        highest = std::max(highest, spect.Count[ch]);
    const int16_t position = AutoScalePosition(highest);
    SetFullScaleTag(QString::number(FullScaleAtPosition(position)));
    const int16_t outer = blnYBarByCode;
    blnYBarByCode = BoolTrue;
    hsbWidthY->setValue(position);
    blnYBarByCode = outer;
    SetYScale(Win, true);
}

double ViewScales::TaggedFullScale() const { return ParseNumber(platform::tag(itxtScaleY).toStdString()).value_or(0); }

void ViewScales::SetFullScaleTag(const QString& Tag)
{
    platform::setTag(itxtScaleY, Tag);
    itxtScaleY->setText(QString::fromStdString(FormatCountLabel(TaggedFullScale())));
}

void ViewScales::SetYScale(int16_t Win, bool Redraw)
{
    if (Win != 0 && Win != 1)
        return;
    int32_t value = RoundToInt32(TaggedFullScale());
    if (ckbLogScale->value() == 1)
        value = LogDecades;
    lngYFull_[Win] = value;
    YScaleDraw(Win, Redraw);
}

void ViewScales::YScaleDraw(int16_t Win, bool Redraw)
{
    if (!host_.windows().IsShown(Win))
        return;
    const int32_t v = lngYFull_[Win];
    if (v < 10)
        SetYRange(Win, 1, static_cast<int32_t>(std::lround(std::pow(10.0, v))));
    else
        SetYRange(Win, 0, v);
    if (Redraw)
        RedrawWin(Win);
    platform::DrawTarget& strip = host_.windows().picScaleY[Win]->target();
    strip.cls();
    DrawYScaleB(strip, v);
}

// The Y modes: at most one of "Log", "Auto" and "Manual" is ticked, and "Manual" again when none would be.
void ViewScales::ckbLogScale_Click()
{
    if (ckbLogScale->value() == 1) {
        itxtScaleY->setText(QString::fromLatin1(LogScaleText));
        ckbVtAuto->setValue(0);
        mnuAutomatic->setChecked(false);
        mnuLogarithmic->setChecked(true);
        ckbNorScale->setValue(0);
        mnuNorScale->setChecked(false);
    } else {
        itxtScaleY->setText(QString::fromStdString(FormatCountLabel(TaggedFullScale())));
        if (ckbVtAuto->value() != 1)
            ckbNorScale->setValue(1);
    }
    SetYScale(host_.intWinNo(), true);
}

void ViewScales::ckbNorScale_Click()
{
    if (ckbNorScale->value() == 1) {
        mnuNorScale->setChecked(true);
        ckbLogScale->setValue(0);
        ckbVtAuto->setValue(0);
        mnuAutomatic->setChecked(false);
        mnuLogarithmic->setChecked(false);
    } else if (ckbLogScale->value() != 1 && ckbVtAuto->value() != 1) {
        ckbNorScale->setValue(1);
    }
}

void ViewScales::ckbVtAuto_Click()
{
    if (ckbVtAuto->value() == 1) {
        VtAutoScale(host_.intWinNo(), GrpList[host_.GetGrpNo()].DataNo);
        ckbLogScale->setValue(0);
        mnuAutomatic->setChecked(true);
        mnuLogarithmic->setChecked(false);
        ckbNorScale->setValue(0);
        mnuNorScale->setChecked(false);
    } else if (ckbLogScale->value() != 1) {
        ckbNorScale->setValue(1);
    }
}

void ViewScales::mnuLogarithmic_Click()
{
    if (!mnuLogarithmic->isChecked()) {
        ckbLogScale->setValue(1);
        mnuLogarithmic->setChecked(true);
        mnuAutomatic->setChecked(false);
    } else {
        ckbLogScale->setValue(0);
        mnuLogarithmic->setChecked(false);
        ckbNorScale->setValue(1);
    }
}

void ViewScales::mnuAutomatic_Click()
{
    if (!mnuAutomatic->isChecked()) {
        ckbVtAuto->setValue(1);
        mnuAutomatic->setChecked(true);
        mnuLogarithmic->setChecked(false);
    } else {
        ckbVtAuto->setValue(0);
        mnuAutomatic->setChecked(false);
        ckbNorScale->setValue(1);
    }
}

void ViewScales::mnuNorScale_Click()
{
    if (mnuNorScale->isChecked())
        return;
    ckbNorScale->setValue(1);
    mnuNorScale->setChecked(true);
    ckbLogScale->setValue(0);
    ckbVtAuto->setValue(0);
    mnuAutomatic->setChecked(false);
    mnuLogarithmic->setChecked(false);
}

void ViewScales::cmdWider_Click()
{
    host_.EraseRegionMark();
    ApplySpan(ZoomInSpan(imnSpanCh->value()));
}

void ViewScales::cmdNarrower_Click()
{
    host_.EraseRegionMark();
    ApplySpan(ZoomOutSpan(imnSpanCh->value(), MaxChNum));
}

// Enter takes the span in the display unit: at least 32 of that unit and at least one channel. Whatever was
// typed, the box ends showing the span the windows took, in its unit: a width no span can hold changes
// nothing, one wider than the range takes the whole range.
void ViewScales::inumScaleX_KeyPress(int16_t& KeyAscii)
{
    if (KeyAscii != EnterKey)
        return;
    const double value = std::max<double>(inumScaleX->value(), MinZoomSpan);
    const int16_t unit = static_cast<int16_t>(cboUnitX->listIndex());
    const MeasureCondition& calibration = CalibrationInUse(host_.intDataNo());
    int16_t span = 0;
    try {
        span = RoundToInt16(UnitWidthToCh(unit, value, calibration));
    } catch (const OverflowError&) {
        inumScaleX->setValue(ChWidthToUnit(unit, ViewSpan, calibration));
        return;
    }
    SetXSpan(std::max<int16_t>(span, 1), true);
    span = RoundToInt16(ViewSpan);
    inumScaleX->setValue(ChWidthToUnit(unit, span, calibration));
    SetExpandedBand(span);
    imnSpanCh->setValue(span);
    ckbVtAuto_Click(); // an automatic scale still on is taken for the new span, as the zoom buttons do
}

// Enter takes "log", "auto", or a full scale with an optional "k" or "m", at least 10.
void ViewScales::itxtScaleY_KeyPress(int16_t& KeyAscii)
{
    if (KeyAscii != EnterKey)
        return;
    const QString typed = itxtScaleY->text();
    if (typed.toLower() == QLatin1String("log")) {
        ckbLogScale->setValue(1);
        return;
    }
    if (typed.toLower() == QLatin1String("auto")) {
        ckbVtAuto->setValue(1);
        return;
    }
    const std::optional<std::string> tag = TypedFullScale(typed.toStdString());
    if (!tag)
        return;
    // A full scale of the user's leaves the automatic mode, as a move of the scroll bar does, so that
    // "auto" and the "Auto" button switch it on again at once.
    ckbVtAuto->setValue(0);
    SetFullScaleTag(QString::fromStdString(*tag));
    SetYScale(host_.intWinNo(), true);
}

// A new full-scale position; only the user's move switches the automatic scale off.
void ViewScales::hsbWidthY_Change()
{
    host_.cursor().ForgetRegion();
    if (!blnYBarByCode)
        ckbVtAuto->setValue(0);
    const int32_t fullScale = FullScaleAtPosition(static_cast<int16_t>(hsbWidthY->value()));
    ckbLogScale->setValue(0);
    SetFullScaleTag(QString::number(fullScale));
    if (host_.Expanded()) {
        SetYScale(1, true);
        SetYScale(0, true);
    } else {
        SetYScale(host_.intWinNo(), true);
    }
    host_.windows().picGraph[0]->update();
    host_.windows().picGraph[1]->update();
}

void ViewScales::ScaleTaller()
{
    if (hsbWidthY->value() >= 1)
        hsbWidthY->setValue(hsbWidthY->value() - 1);
}

void ViewScales::ScaleShorter()
{
    if (hsbWidthY->value() < LastYPosition)
        hsbWidthY->setValue(hsbWidthY->value() + 1);
}

void ViewScales::cboUnitX_Click()
{
    const int16_t unit = static_cast<int16_t>(cboUnitX->listIndex());
    inumScaleX->setValue(ChWidthToUnit(unit, imnSpanCh->value(), CalibrationInUse(host_.intDataNo())));
    XScaleDraw();
    XUnit = unit;
}

} // namespace mainwin
