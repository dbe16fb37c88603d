#include "store/frmLog.h"

#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace store {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

frmLog::frmLog(QWidget* parent)
    : QWidget(parent, Qt::Window), cmdClear(new platform::CommandButton(this)),
      cmdHide(new platform::CommandButton(this)), txtMessage(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Log"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(9750), platform::twipsToPixels(2640));
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setText(QStringLiteral("Clear"));
    platform::moveTwips(cmdClear, 8040, 0, 555, 240);
    cmdClear->onClick([this] { Clear(); });
    cmdHide->setObjectName(QStringLiteral("cmdHide"));
    cmdHide->setText(QStringLiteral("Hide"));
    platform::moveTwips(cmdHide, 9180, 0, 495, 255);
    cmdHide->onClick([this] { hide(); });
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    platform::moveTwips(txtMessage, 0, 240, 9675, 2295);
    txtMessage->setReadOnly(true);
    txtMessage->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void frmLog::PutLog(const QString& line)
{
    LogLines[LogWrite] = line + CrLf;
    if (LogCount < LogSize)
        ++LogCount;
    else
        LogFirst = static_cast<int16_t>((LogFirst + 1) % LogSize);
    LogWrite = static_cast<int16_t>((LogWrite + 1) % LogSize);
    DispLog();
}

void frmLog::DispLog()
{
    logText_.clear();
    for (int k = 0; k < LogCount; ++k)
        logText_ += LogLines[(LogFirst + k) % LogSize];
    QString shown = logText_;
    shown.replace(CrLf, QStringLiteral("\n"));
    txtMessage->setPlainText(shown);
    QScrollBar* bar = txtMessage->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void frmLog::Clear()
{
    LogWrite = 0;
    LogFirst = 0;
    LogCount = 0;
    DispLog();
}

} // namespace store
