#include "mainwin/frmPrint.h"

#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/Validate.h"
#include "platform/Twips.h"
#include "store/Numeric.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QShowEvent>

namespace mainwin {

namespace {

// Layout in twips.
constexpr int ClientWidth = 4560, ClientHeight = 2460;
constexpr int ButtonLeft = 3120, ButtonWidth = 1320, ButtonHeight = 420;
constexpr int MinDotSize = 1, MaxDotSize = 10;

} // namespace

frmPrint::frmPrint(int16_t& PrnDrawWidth, QWidget* parent)
    : QDialog(parent), frmOrientation(new QGroupBox(this)),
      optHorizontal(new platform::OptionButton(frmOrientation)),
      optVertical(new platform::OptionButton(frmOrientation)), lblDrawWidth(new QLabel(this)),
      ImnDrawWidth(new platform::NumberBox(this)), lblFileName(new QLabel(this)),
      txtFileName(new platform::TextBox(this)), cmdPreview(new platform::CommandButton(this)),
      cmdCan(new platform::CommandButton(this)), cmdOK(new platform::CommandButton(this)),
      PrnDrawWidth_(PrnDrawWidth), drawWidthAtShow_(PrnDrawWidth)
{
    BuildControls();
    optHorizontal->onClick([this] { optOrientation_Click(0); });
    optVertical->onClick([this] { optOrientation_Click(1); });
    ImnDrawWidth->onChange([this] { PrnDrawWidth_ = BoxWidth(); });
    cmdOK->onClick([this] { Choose(PrintOnPaper); });
    cmdPreview->onClick([this] { Choose(PrintPreview); });
    cmdCan->onClick([this] { cmdCan_Click(); });
    platform::leavesWindow(cmdCan, platform::LeftEntry::Dropped);
}

void frmPrint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show, not each activation: returning from another window must not undo the user's choice.
    if (!event->spontaneous()) {
        drawWidthAtShow_ = PrnDrawWidth_;
        Form_Activate();
    }
}

void frmPrint::reject()
{
    PrnDrawWidth_ = drawWidthAtShow_;
    QDialog::reject();
}

void frmPrint::BuildControls()
{
    setWindowTitle(QStringLiteral("Print"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(ClientWidth), platform::twipsToPixels(ClientHeight));

    frmOrientation->setTitle(QStringLiteral("Paper Direction"));
    platform::moveTwips(frmOrientation, 120, 120, 2760, 1080);
    optHorizontal->setText(QStringLiteral("Horizontal"));
    platform::moveTwips(optHorizontal, 240, 360, 2400, 300);
    optVertical->setText(QStringLiteral("Vertical"));
    platform::moveTwips(optVertical, 240, 690, 2400, 300);

    lblDrawWidth->setText(QStringLiteral("Dot Size"));
    platform::moveTwips(lblDrawWidth, 240, 1320, 1200, 300);
    ImnDrawWidth->setMinValue(MinDotSize);
    ImnDrawWidth->setMaxValue(MaxDotSize);
    ImnDrawWidth->setDisplayFormat(QStringLiteral("#0"));
    ImnDrawWidth->setValidator(new QIntValidator(MinDotSize, MaxDotSize, ImnDrawWidth));
    ImnDrawWidth->setValue(MinDotSize);
    platform::moveTwips(ImnDrawWidth, 1440, 1320, 720, 300);

    lblFileName->setText(QStringLiteral("FileName"));
    platform::moveTwips(lblFileName, 240, 1800, 1200, 300);
    platform::moveTwips(txtFileName, 1440, 1800, 3000, 300);

    cmdPreview->setText(QStringLiteral("Preview"));
    platform::moveTwips(cmdPreview, ButtonLeft, 180, ButtonWidth, ButtonHeight);
    cmdCan->setText(QStringLiteral("Cancel"));
    platform::moveTwips(cmdCan, ButtonLeft, 720, ButtonWidth, ButtonHeight);
    cmdOK->setText(QStringLiteral("O K"));
    platform::moveTwips(cmdOK, ButtonLeft, 1200, ButtonWidth, ButtonHeight);
}

void frmPrint::Form_Activate()
{
    optHorizontal->setValue(true);
    if (PrnDrawWidth_ != 0)
        ImnDrawWidth->setValue(PrnDrawWidth_);
    else
        PrnDrawWidth_ = 1;
}

void frmPrint::optOrientation_Click(int16_t Index) { options_.blnVertical = Index == 1 ? store::BoolTrue : store::BoolFalse; }

void frmPrint::Choose(int16_t Mode)
{
    (Mode == PrintOnPaper ? options_.blnOk : options_.blnPreView) = store::BoolTrue;
    options_.intPrintMode = Mode;
    options_.intDrawWidth = BoxWidth();
    hide();
}

void frmPrint::cmdCan_Click()
{
    PrnDrawWidth_ = drawWidthAtShow_;
    hide();
    options_.intPrintMode = PrintCancelled;
    options_.blnPreView = store::BoolFalse;
}

int16_t frmPrint::BoxWidth() const { return store::RoundToInt16(ImnDrawWidth->value()); }

} // namespace mainwin
