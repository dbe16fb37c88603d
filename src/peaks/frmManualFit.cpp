#include "peaks/frmManualFit.h"

#include "peaks/ManualPeakInput.h"
#include "peaks/PeakOpe.h"
#include "peaks/frmInputFitParameter.h"
#include "platform/Busy.h"
#include "platform/ControlEvents.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/Twips.h"
#include "platform/Validate.h"
#include "store/MainForm.h"
#include "store/Store.h"
#include "store/WindowStyle.h"
#include "store/frmLog.h"

#include <QLabel>

namespace peaks {

namespace {

constexpr int16_t ParamsPerPeak = 3;
constexpr std::array<int16_t, frmManualFit::RowCount> StartWidths{10, 10, 10, 0, 0};

// Layout in twips: the region and count boxes, five peak rows, the command buttons.
constexpr int Margin = 120, BoxWidth = 840, BoxHeight = 300, LabelWidth = 1140;
constexpr int RowsTop = 960, RowStep = 420;
constexpr int CentreLabelLeft = 420, CentreBoxLeft = 1620, CountLabelLeft = 2580, CountBoxLeft = 3780;
constexpr int WidthLabelLeft = 4740, WidthBoxLeft = 5520, InputLeft = 6480, InputWidth = 840;
constexpr int RightLabelWidth = 1620, RightBoxLeft = 4260; // "END CH" and "# of PARAMETER"
constexpr int ButtonsTop = RowsTop + frmManualFit::RowCount * RowStep + 120, ButtonWidth = 1500, ButtonHeight = 420;
constexpr int ClientWidth = InputLeft + InputWidth + Margin, ClientHeight = ButtonsTop + ButtonHeight + Margin;

// The region and width boxes only show: nothing reads what would be typed there.
void ShowOnly(std::initializer_list<platform::TextBox*> boxes)
{
    for (platform::TextBox* box : boxes)
        box->setReadOnly(true);
}

QString Text(const std::string& text) { return QString::fromStdString(text); }
std::string Text(const QString& text) { return text.toStdString(); }

QLabel* Label(QWidget* parent, const QString& caption, int left, int top, int width)
{
    auto* label = new QLabel(caption, parent);
    platform::moveTwips(label, left, top + 30, width, BoxHeight - 30);
    return label;
}

platform::TextBox* Box(QWidget* parent, const QString& name, int left, int top)
{
    auto* box = new platform::TextBox(parent);
    box->setObjectName(name);
    platform::moveTwips(box, left, top, BoxWidth, BoxHeight);
    return box;
}

platform::CommandButton* Button(QWidget* parent, const QString& name, const QString& caption, int left)
{
    auto* button = new platform::CommandButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    platform::moveTwips(button, left, ButtonsTop, ButtonWidth, ButtonHeight);
    return button;
}

// The hooks of a manual fit run from the window: events run meanwhile without the user's input, lines go
// to the log window and messages to message boxes.
NaxManualHooks ProgramHooks(frmManualFit& window)
{
    NaxManualHooks hooks;
    hooks.letEventsRun = platform::pumpEvents;
    hooks.putLog = store::frmLog::PutFitLog;
    hooks.showMessage = [](const std::string& text) { platform::msgBox(Text(text)); };
    hooks.hideDialog = [&window] { window.hide(); };
    hooks.expandedView = [] { return store::WinStyle == store::WinStyleExpanded; };
    return hooks;
}

} // namespace

frmManualFit::frmManualFit(QWidget* parent)
    : QDialog(parent), lblStartCh(Label(this, QStringLiteral("START CH"), Margin, Margin, LabelWidth)),
      lblEndCh(Label(this, QStringLiteral("END CH"), CountLabelLeft, Margin, RightLabelWidth)),
      lblPeakNum(Label(this, QStringLiteral("# of PEAK"), Margin, Margin + RowStep, LabelWidth)),
      lblParamNum(Label(this, QStringLiteral("# of PARAMETER"), CountLabelLeft, Margin + RowStep, RightLabelWidth)),
      txtStartCh(Box(this, QStringLiteral("txtStartCh"), CentreBoxLeft, Margin)),
      txtEndCh(Box(this, QStringLiteral("txtEndCh"), RightBoxLeft, Margin)),
      txtPeakNum(Box(this, QStringLiteral("txtPeakNum"), CentreBoxLeft, Margin + RowStep)),
      txtParamNum(Box(this, QStringLiteral("txtParamNum"), RightBoxLeft, Margin + RowStep)),
      cmdInputFit(Button(this, QStringLiteral("cmdInputFit"), QStringLiteral("FitSet"), Margin)),
      cmdExecute(Button(this, QStringLiteral("cmdExecute"), QStringLiteral("Execute"), (ClientWidth - ButtonWidth) / 2)),
      cmdCancel(Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), ClientWidth - ButtonWidth - Margin))
{
    BuildControls();
    ShowOnly({txtStartCh, txtEndCh});
    WireHandlers();
    chWidth_ = StartWidths;
    SetValue();
    store::ObserveRangeMarkers(this);
}

frmManualFit::~frmManualFit() { store::StopObservingRangeMarkers(this); }

void frmManualFit::BuildControls()
{
    setWindowTitle(QStringLiteral("Manual Fitting"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(ClientWidth), platform::twipsToPixels(ClientHeight));
    for (int16_t i = 0; i < RowCount; ++i)
        BuildRow(i);
}

void frmManualFit::BuildRow(int16_t i)
{
    const int top = RowsTop + i * RowStep;
    const auto at = static_cast<size_t>(i);
    lblRow[at] = Label(this, QString::number(i + 1), Margin, top, 240);
    lblCenterCh[at] = Label(this, QStringLiteral("CENTER CH"), CentreLabelLeft, top, LabelWidth);
    lblMaxCount[at] = Label(this, QStringLiteral("MAX COUNT"), CountLabelLeft, top, LabelWidth);
    lblWidth[at] = Label(this, QStringLiteral("WIDTH"), WidthLabelLeft, top, WidthBoxLeft - WidthLabelLeft);
    const std::array<std::pair<platform::ControlArray<platform::TextBox>*, int>, 3> boxes{
        {{&txtCenterCh, CentreBoxLeft}, {&txtMaxCount, CountBoxLeft}, {&txtWidth, WidthBoxLeft}}};
    const std::array<QString, 3> names{QStringLiteral("txtCenterCh"), QStringLiteral("txtMaxCount"),
                                       QStringLiteral("txtWidth")};
    for (size_t b = 0; b < boxes.size(); ++b) {
        platform::TextBox* box = boxes[b].first->add(this);
        box->setObjectName(names[b] + QString::number(i));
        platform::moveTwips(box, boxes[b].second, top, BoxWidth, BoxHeight);
    }
    ShowOnly({txtWidth[i]});
    platform::CommandButton* input = cmdGetValue.add(this);
    input->setObjectName(QStringLiteral("cmdGetValue%1").arg(i));
    input->setText(QStringLiteral("Input"));
    platform::moveTwips(input, InputLeft, top - 30, InputWidth, BoxHeight + 60);
}

void frmManualFit::WireHandlers()
{
    txtPeakNum->onChange([this] { txtPeakNum_Change(); });
    txtParamNum->onChange([this] { txtParamNum_Change(); });
    platform::onGotFocus(txtPeakNum, [this] { peakNumAtEntry_ = peakNum_; });
    platform::onValidate(txtPeakNum, [this](bool& cancel) { txtPeakNum_Validate(cancel); });
    txtMaxCount.onChange([this](int16_t i) { txtMaxCount_Change(i); });
    txtCenterCh.onValidate([this](int16_t i, bool& cancel) { txtCenterCh_Validate(i, cancel); });
    txtMaxCount.onValidate([this](int16_t i, bool& cancel) { txtMaxCount_Validate(i, cancel); });
    cmdGetValue.onClick([this](int16_t i) { cmdGetValue_Click(i); });
    cmdInputFit->onClick([] { frmInputFitParameter::Default().show(); });
    cmdExecute->onClick([this] { cmdExecute_Click(); });
    platform::leavesWindow(cmdCancel, platform::LeftEntry::Dropped);
    cmdCancel->onClick([this] { cmdCancel_Click(); });
    platform::onActivate(this, [this] { SetValue(); });
}

void frmManualFit::RangeMarkerMoved(int16_t K, int16_t Ch)
{
    if (K == 0)
        StartCh(Ch);
    else
        EndCh(Ch);
    SetValue();
}

void frmManualFit::SetValue()
{
    if (SlotOfGraph(GrpNo()) < 0 || startCh_ < 0 || endCh_ < 0)
        return;
    txtStartCh->setText(QString::number(startCh_ + 1));
    txtEndCh->setText(QString::number(endCh_ + 1));
    for (int16_t i = 0; i < RowCount; ++i) {
        txtCenterCh[i]->setText(QString::number(CenterCh(i) + 1));
        txtMaxCount[i]->setText(QString::number(MaxCount(i)));
        txtWidth[i]->setText(QString::number(ChWidth(i)));
    }
    txtPeakNum->setText(QString::number(peakNum_));
    txtParamNum->setText(QString::number(paramNum_));
    if (store::ExpressFitMode == 1)
        EnableRows(0);
}

ManualFitRequest frmManualFit::Request() const
{
    ManualFitRequest req;
    req.StartCh = startCh_;
    req.EndCh = endCh_;
    req.PeakNumText = Text(txtPeakNum->text());
    req.CenterCh = centerCh_;
    req.MaxCount = maxCount_;
    return req;
}

void frmManualFit::EnableRows(int16_t count)
{
    for (int16_t i = 0; i < RowCount; ++i) {
        const bool on = i < count;
        const auto at = static_cast<size_t>(i);
        for (QWidget* control : std::initializer_list<QWidget*>{lblCenterCh[at], lblMaxCount[at], lblWidth[at],
                                                                txtCenterCh[i], txtMaxCount[i], txtWidth[i],
                                                                cmdGetValue[i]})
            control->setEnabled(on);
    }
}

// While the user types, a text that is no count changes nothing; leaving the box refuses it.
void frmManualFit::txtPeakNum_Change()
{
    const std::optional<int16_t> n = ShownPeakNum();
    if (!n)
        return;
    peakNum_ = *n;
    txtParamNum->setText(QString::number(ParamsPerPeak * *n));
    EnableRows(*n);
    if (store::ExpressFitMode == 1)
        EnableRows(0);
}

void frmManualFit::txtParamNum_Change()
{
    if (const std::optional<int16_t> n = TextToInteger(Text(txtParamNum->text().trimmed())))
        paramNum_ = *n;
}

// The count the box shows: a whole number 1..5 (a count rounded to 6, "5.5", is none).
std::optional<int16_t> frmManualFit::ShownPeakNum() const
{
    const std::optional<int16_t> n = TextToInteger(Text(txtPeakNum->text().trimmed()));
    if (!n || *n < 1 || *n > RowCount)
        return std::nullopt;
    return n;
}

// Any other text is refused when the user leaves the box: a message, the count from before the entry shown
// again (the rows follow it), the focus kept.
void frmManualFit::txtPeakNum_Validate(bool& cancel)
{
    if (ShownPeakNum())
        return;
    platform::msgBox(QString::fromStdString(MsgPeakNumRange));
    txtPeakNum->setText(QString::number(peakNumAtEntry_));
    cancel = true;
}

void frmManualFit::txtMaxCount_Change(int16_t i)
{
    if (const std::optional<int32_t> n = TextToLong(Text(txtMaxCount[i]->text())))
        MaxCount(i, *n);
}

void frmManualFit::txtCenterCh_Validate(int16_t i, bool& cancel)
{
    const CentreEntry entry = ReadCentreBox(Text(txtCenterCh[i]->text()));
    if (entry.stored)
        CenterCh(i, *entry.stored);
    cancel = !entry.valid;
}

void frmManualFit::txtMaxCount_Validate(int16_t i, bool& cancel)
{
    cancel = !TextToLong(Text(txtMaxCount[i]->text()));
}

void frmManualFit::cmdGetValue_Click(int16_t i)
{
    const int16_t slot = SlotOfGraph(GrpNo());
    const std::optional<int16_t> ch = CursorChannelIn(slot);
    if (!ch)
        return;
    const int32_t n = store::GrpSpect[slot].Count[static_cast<size_t>(*ch)];
    CenterCh(i, *ch);
    MaxCount(i, n);
    txtCenterCh[i]->setText(QString::number(*ch + 1));
    txtMaxCount[i]->setText(QString::number(n));
}

// The window is hidden afterwards whatever the fit gave; the engines report their own failures.
void frmManualFit::cmdExecute_Click()
{
    if (store::GrpCount < 1 || !graph_.StillHeld())
        return;
    int16_t grpNo = GrpNo();
    if (store::ExpressFitMode != 0) {
        if (peakNum_ == 1)
            store::mainForm().FitPeak(grpNo);
        else
            store::mainForm().PeakSep(grpNo);
    } else {
        const platform::EventsRunningWork fit;
        int16_t win = 0;
        NaxManualFit(*work_, win, grpNo, Request(), ProgramHooks(*this));
    }
    hide();
}

void frmManualFit::cmdCancel_Click()
{
    ok_ = 0;
    hide();
}

} // namespace peaks
