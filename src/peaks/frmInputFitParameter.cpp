#include "peaks/frmInputFitParameter.h"

#include "peaks/ManualPeakInput.h"
#include "peaks/PeakOpe.h"
#include "platform/ControlEvents.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/Twips.h"
#include "store/MainForm.h"
#include "store/Store.h"

#include <QGroupBox>
#include <QLabel>

#include <array>
#include <limits>
#include <utility>

namespace peaks {

namespace {

constexpr int32_t MaxCountLimit = std::numeric_limits<int32_t>::max();
constexpr const char* StartWidth = "10";

// Layout in twips: the frame with three labelled boxes, the two buttons below it.
constexpr int Margin = 120, FrameWidth = 3600, RowStep = 420, BoxHeight = 300;
constexpr int LabelLeft = 240, LabelWidth = 1200, BoxLeft = 1560, BoxWidth = 1800;
constexpr int FrameHeight = 300 + 3 * RowStep, ButtonsTop = Margin + FrameHeight + 120;
constexpr int ButtonWidth = 1500, ButtonHeight = 420;
constexpr int ClientWidth = FrameWidth + 2 * Margin, ClientHeight = ButtonsTop + ButtonHeight + Margin;

} // namespace

frmInputFitParameter::frmInputFitParameter(QWidget* parent)
    : QDialog(parent), fraParameter(new QGroupBox(this)), lblCenterCh(new QLabel(QStringLiteral("CENTER CH"), fraParameter)),
      lblMaxCount(new QLabel(QStringLiteral("MAX COUNT"), fraParameter)),
      lblWidth(new QLabel(QStringLiteral("WIDTH"), fraParameter)), txtCenterCh(new platform::TextBox(fraParameter)),
      txtMaxCount(new platform::TextBox(fraParameter)), txtWidth(new platform::TextBox(fraParameter)),
      cmdOK(new platform::CommandButton(this)), cmdCancel(new platform::CommandButton(this))
{
    BuildControls();
    platform::onValidate(txtCenterCh, [this](bool& cancel) { cancel = !AcceptedValue(txtCenterCh, MaxInputCh); });
    platform::onValidate(txtMaxCount, [this](bool& cancel) { cancel = !AcceptedValue(txtMaxCount, MaxCountLimit); });
    platform::onValidate(txtWidth, [this](bool& cancel) { cancel = !AcceptedValue(txtWidth, MaxInputCh); });
    platform::onActivate(this, [this] { Form_Activate(); });
    cmdOK->onClick([this] { cmdOK_Click(); });
    platform::leavesWindow(cmdCancel, platform::LeftEntry::Dropped);
    cmdCancel->onClick([this] { hide(); });
}

void frmInputFitParameter::BuildControls()
{
    setWindowTitle(QStringLiteral("Input Fit Parameter"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(ClientWidth), platform::twipsToPixels(ClientHeight));
    fraParameter->setObjectName(QStringLiteral("fraParameter"));
    platform::moveTwips(fraParameter, Margin, Margin, FrameWidth, FrameHeight);
    const std::array<std::pair<QLabel*, platform::TextBox*>, 3> rows{
        {{lblCenterCh, txtCenterCh}, {lblMaxCount, txtMaxCount}, {lblWidth, txtWidth}}};
    const std::array<QString, 3> names{QStringLiteral("txtCenterCh"), QStringLiteral("txtMaxCount"),
                                       QStringLiteral("txtWidth")};
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = 300 + static_cast<int>(r) * RowStep;
        platform::moveTwips(rows[r].first, LabelLeft, top + 30, LabelWidth, BoxHeight - 30);
        rows[r].second->setObjectName(names[r]);
        platform::moveTwips(rows[r].second, BoxLeft, top, BoxWidth, BoxHeight);
    }
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("Add to List"));
    platform::moveTwips(cmdOK, Margin, ButtonsTop, ButtonWidth, ButtonHeight);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    platform::moveTwips(cmdCancel, ClientWidth - Margin - ButtonWidth, ButtonsTop, ButtonWidth, ButtonHeight);
}

std::optional<int32_t> frmInputFitParameter::BoxValue(const platform::TextBox* box, int32_t limit)
{
    const std::optional<int32_t> value = TextToLong(box->text().toStdString());
    if (!value || *value < 0 || *value > limit)
        return std::nullopt;
    return value;
}

std::optional<int32_t> frmInputFitParameter::AcceptedValue(const platform::TextBox* box, int32_t limit)
{
    const std::optional<int32_t> value = BoxValue(box, limit);
    if (!value)
        platform::msgBox(QStringLiteral("Enter a number from 0 to %1.").arg(limit), platform::MsgButtons::OkOnly,
                         platform::MsgIcon::Exclamation);
    return value;
}

// The boxes take the cursor's channel, its count and a width of 10 when the cursor lies on the active
// graph's channels; otherwise they keep their texts.
void frmInputFitParameter::Form_Activate()
{
    const int16_t slot = SlotOfGraph(store::mainForm().GraphNo());
    const std::optional<int16_t> ch = CursorChannelIn(slot);
    if (!ch)
        return;
    txtCenterCh->setText(QString::number(*ch));
    txtMaxCount->setText(QString::number(store::GrpSpect[slot].Count[static_cast<size_t>(*ch)]));
    txtWidth->setText(QString::fromLatin1(StartWidth));
}

// A box that never had the focus may still hold a text the boxes refuse: the first such box says what it
// takes and gets the focus, and nothing is added.
void frmInputFitParameter::cmdOK_Click()
{
    const std::array<std::pair<platform::TextBox*, int32_t>, 3> boxes{
        {{txtCenterCh, MaxInputCh}, {txtMaxCount, MaxCountLimit}, {txtWidth, MaxInputCh}}};
    std::array<int32_t, 3> values{};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::optional<int32_t> value = AcceptedValue(boxes[i].first, boxes[i].second);
        if (!value) {
            boxes[i].first->setFocus(Qt::OtherFocusReason);
            return;
        }
        values[i] = *value;
    }
    const auto [centre, height, width] = values;
    AddManualPeak(store::mainForm().GetGrpNo(),
                  ManualPeakRecord(static_cast<int16_t>(centre), height, static_cast<int16_t>(width)),
                  [](const std::string& reason) { platform::msgBox(QString::fromStdString(reason)); });
}

} // namespace peaks
