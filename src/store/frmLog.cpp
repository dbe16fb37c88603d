#include "store/frmLog.h"

#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/NumericWork.h"
#include "platform/Twips.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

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
    txtMessage->document()->setUndoRedoEnabled(false); // read-only: edits of the program need no undo
}

void frmLog::PutLog(const QString& line)
{
    if (LogCount == LogSize)
        DropOldest();
    else
        ++LogCount;
    LogLines[LogWrite] = line + CrLf;
    logText_ += LogLines[LogWrite];
    AppendShown(LogWrite);
    LogWrite = static_cast<int16_t>((LogWrite + 1) % LogSize);
    FollowNewest();
}

void frmLog::PutFitLog(const std::string& line)
{
    const platform::NumericWork::Interruption log;
    Default().PutLog(QString::fromStdString(line));
}

// Cut off and appended rather than set anew, which laid out all 200 lines again for every line.
void frmLog::DropOldest()
{
    logText_.remove(0, LogLines[LogFirst].size());
    QTextCursor start(txtMessage->document());
    start.setPosition(shownLength_[LogFirst], QTextCursor::KeepAnchor);
    start.removeSelectedText();
    LogFirst = static_cast<int16_t>((LogFirst + 1) % LogSize);
}

void frmLog::DispLog()
{
    logText_.clear();
    txtMessage->clear();
    for (int k = 0; k < LogCount; ++k) {
        const int at = (LogFirst + k) % LogSize;
        logText_ += LogLines[at];
        AppendShown(at);
    }
    FollowNewest();
}

// The text area holds each line with CR LF made a line break; the line's length there is kept to cut it off
// exactly when the ring drops it.
void frmLog::AppendShown(int at)
{
    QString shown = LogLines[at];
    shown.replace(CrLf, QStringLiteral("\n"));
    QTextCursor end(txtMessage->document());
    end.movePosition(QTextCursor::End);
    const int before = end.position();
    end.insertText(shown);
    shownLength_[at] = end.position() - before;
}

void frmLog::FollowNewest()
{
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
