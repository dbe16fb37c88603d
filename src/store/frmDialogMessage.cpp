#include "store/frmDialogMessage.h"

#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QLineEdit>

namespace store {

namespace {

constexpr int ClientWidth = 7530, ClientHeight = 1425;
constexpr int ButtonTop = 780, ButtonWidth = 1095, ButtonHeight = 495;
constexpr int YesLeft = 4800, NoLeft = 6240;

} // namespace

frmDialogMessage::frmDialogMessage(QWidget* parent)
    : QDialog(parent), itxtMessage(new QLineEdit(this)), cmdYes(new platform::CommandButton(this)),
      cmdNo(new platform::CommandButton(this))
{
    setWindowTitle(QStringLiteral("Message"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(ClientWidth), platform::twipsToPixels(ClientHeight));
    itxtMessage->setObjectName(QStringLiteral("itxtMessage"));
    platform::moveTwips(itxtMessage, 180, 240, 7155, 375);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setText(QStringLiteral("O K"));
    platform::moveTwips(cmdYes, YesLeft, ButtonTop, ButtonWidth, ButtonHeight);
    cmdYes->onClick([this] { hide(); });
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setText(QStringLiteral("Cancel"));
    platform::moveTwips(cmdNo, NoLeft, ButtonTop, ButtonWidth, ButtonHeight);
    cmdNo->onClick([this] { hide(); });
}

void frmDialogMessage::Kind(int16_t n)
{
    cmdNo->setVisible(n != 0);
    platform::setLeftTwips(cmdYes, n == 0 ? NoLeft : YesLeft);
}

void frmDialogMessage::Message(const QString& text) { itxtMessage->setText(text); }

void ShowGraphMessage(const QString& text)
{
    frmDialogMessage window;
    window.setWindowTitle(QStringLiteral("グラフ表示"));
    window.Message(text);
    window.Kind(0);
    platform::execModal(window);
}

} // namespace store
