#include "mainwin/frmPreView.h"

#include "platform/Buttons.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "store/DrawSpect.h"

namespace mainwin {

namespace {

constexpr int ClientWidth = 10110, ClientHeight = 10215;
constexpr int FontPoints = 9;

} // namespace

frmPreView::frmPreView(QWidget* parent)
    : QDialog(parent),
      picPage(new platform::PictureBox(this, platform::DefaultUnits::Twips, platform::TargetKind::Preview)),
      cmdOK(new platform::CommandButton(this))
{
    setWindowTitle(QStringLiteral("PreView"));
    resize(platform::twipsToPixels(ClientWidth), platform::twipsToPixels(ClientHeight));
    platform::moveTwips(picPage, 0, 0, ClientWidth, ClientHeight);
    picPage->target().setFontName(QString::fromUtf8(store::PreviewFontName));
    picPage->target().setFontSize(FontPoints);
    cmdOK->setText(QStringLiteral("O K"));
    platform::moveTwips(cmdOK, 8640, 9600, 1200, 420);
    cmdOK->onClick([this] { hide(); });
}

platform::DrawTarget& frmPreView::page() { return picPage->target(); }

} // namespace mainwin
