// The plot engine's message window and the log window: texts, captions, layout, and the 200-line ring.
#include "support/ScriptedDialogs.h"

#include "platform/Buttons.h"
#include "platform/Twips.h"
#include "store/frmDialogMessage.h"
#include "store/frmLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace store;

namespace {

QString numberedLines(int from, int to)
{
    QString text;
    for (int i = from; i <= to; ++i)
        text += QString::number(i) + QStringLiteral("\r\n");
    return text;
}

TEST(MessageWindow, DesignedTextsAndLayout)
{
    frmDialogMessage w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Message"));
    EXPECT_EQ(w.size(), QSize(502, 95)); // 7530 x 1425 twips
    EXPECT_EQ(w.cmdYes->text(), QStringLiteral("O K"));
    EXPECT_EQ(w.cmdNo->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(platform::leftTwips(w.cmdYes), 4800);
    EXPECT_EQ(platform::leftTwips(w.cmdNo), 6240);
    EXPECT_EQ(platform::widthTwips(w.itxtMessage), 7155);
    EXPECT_TRUE(w.cmdNo->isVisibleTo(&w));

    w.Message(QStringLiteral("チャンネル数オーバー"));
    w.Kind(0);
    EXPECT_EQ(w.itxtMessage->text(), QStringLiteral("チャンネル数オーバー"));
    EXPECT_FALSE(w.cmdNo->isVisibleTo(&w));
    EXPECT_EQ(platform::leftTwips(w.cmdYes), 6240);
}

TEST(MessageWindow, GraphMessageShowsOneOkUnderItsCaptionUntilOkIsPressed)
{
    ScriptedDialogs dialogs;
    bool okEnded = false;
    dialogs.onDialog([&](QDialog& d) {
        auto& w = static_cast<frmDialogMessage&>(d);
        w.cmdYes->click();
        okEnded = !w.isVisible();
    });
    ShowGraphMessage(QStringLiteral("グラフNoｶﾞ規定範囲外です｡:14"));
    ShowGraphMessage(QStringLiteral("開始位置指定は1からです。")); // a fresh window each time

    EXPECT_TRUE(okEnded);
    ASSERT_EQ(dialogs.dialogs().size(), 2u);
    for (const auto& shown : dialogs.dialogs())
        EXPECT_EQ(shown.caption, QStringLiteral("グラフ表示"));
    EXPECT_EQ(dialogs.dialogs()[0].texts, QStringList({"グラフNoｶﾞ規定範囲外です｡:14", "O K"}));
    EXPECT_EQ(dialogs.dialogs()[1].texts, QStringList({"開始位置指定は1からです。", "O K"}));
}

TEST(MessageWindow, GraphMessageWaitsForTheRealOk)
{
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        caption = w->windowTitle();
        w->findChild<QAbstractButton*>(QStringLiteral("cmdYes"))->click();
    });
    ShowGraphMessage(QStringLiteral("テキスト登録数オーバー"));
    EXPECT_EQ(caption, QStringLiteral("グラフ表示"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

class LogWindow : public testing::Test {
protected:
    frmLog log;
};

TEST_F(LogWindow, DesignedTextsAndLayout)
{
    EXPECT_EQ(log.windowTitle(), QStringLiteral("Log"));
    EXPECT_EQ(log.size(), QSize(650, 176)); // 9750 x 2640 twips
    EXPECT_EQ(log.cmdClear->text(), QStringLiteral("Clear"));
    EXPECT_EQ(log.cmdHide->text(), QStringLiteral("Hide"));
    EXPECT_EQ(platform::leftTwips(log.cmdClear), 8040);
    EXPECT_EQ(platform::leftTwips(log.cmdHide), 9180);
    EXPECT_EQ(platform::topTwips(log.txtMessage), 240);
    EXPECT_EQ(log.LogCount, 0);
    EXPECT_FALSE(log.isVisible()); // loaded hidden
}

TEST_F(LogWindow, KeepsTheLast200LinesOldestFirst)
{
    for (int i = 1; i <= 250; ++i)
        log.PutLog(QString::number(i));
    EXPECT_EQ(log.LogText(), numberedLines(51, 250));
    EXPECT_EQ(log.LogCount, 200);
    EXPECT_EQ(log.LogFirst, log.LogWrite); // full ring
    EXPECT_EQ(log.LogWrite, 50);
    EXPECT_EQ(log.txtMessage->toPlainText(), numberedLines(51, 250).replace("\r\n", "\n"));
}

TEST_F(LogWindow, LinesHoldingBreaksLeaveTheRingWhole)
{
    const QStringList odd{QStringLiteral("a\nb"), QStringLiteral("c\r"), QStringLiteral("\r\nd"), QString()};
    for (int i = 0; i < 230; ++i)
        log.PutLog(odd[i % odd.size()] + QString::number(i));
    QString held = log.LogText();
    QPlainTextEdit whole; // the held text shown at once
    whole.setPlainText(held.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(log.txtMessage->toPlainText(), whole.toPlainText());
    EXPECT_TRUE(log.LogText().startsWith(odd[30 % odd.size()] + QStringLiteral("30\r\n")));
}

TEST_F(LogWindow, ClearThenOneLineShowsExactlyThatLine)
{
    for (int i = 1; i <= 5; ++i)
        log.PutLog(QString::number(i));
    log.cmdClear->click();
    EXPECT_EQ(log.LogText(), QString());
    EXPECT_EQ(log.txtMessage->toPlainText(), QString());
    log.PutLog(QStringLiteral("Iteration 1  Chi2 = 12.5"));
    EXPECT_EQ(log.LogText(), QStringLiteral("Iteration 1  Chi2 = 12.5\r\n"));
    EXPECT_EQ(log.LogCount, 1);
}

TEST_F(LogWindow, HideKeepsTheLinesAndAHiddenLogKeepsCollecting)
{
    log.show();
    log.PutLog(QStringLiteral("a"));
    log.cmdHide->click();
    EXPECT_FALSE(log.isVisible());
    log.PutLog(QStringLiteral("b"));
    log.show();
    log.DispLog();
    EXPECT_EQ(log.LogText(), QStringLiteral("a\r\nb\r\n"));
}

TEST_F(LogWindow, FollowsTheNewestLineWhileEventsRun)
{
    log.show();
    // Lines arrive from the loop and from events the loop lets run, as during a fit.
    QStringList sent;
    auto put = [&](const QString& line) {
        sent << line;
        log.PutLog(line);
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { put(QStringLiteral("event %1").arg(sent.size())); });
    timer.start(0);
    for (int i = 1; i <= 300; ++i) {
        put(QStringLiteral("iteration %1").arg(i));
        QApplication::processEvents();
    }
    timer.stop();

    EXPECT_GT(sent.size(), 300);
    EXPECT_EQ(log.LogText(), sent.mid(sent.size() - 200).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    const QScrollBar* bar = log.txtMessage->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(LogWindowDefault, LoadedOnFirstUseAndLostWithItsUnload)
{
    EXPECT_FALSE(frmLog::IsLoaded());
    frmLog::Default().PutLog(QStringLiteral("x"));
    EXPECT_TRUE(frmLog::IsLoaded());
    EXPECT_EQ(&frmLog::Default(), &frmLog::Default());
    frmLog::Unload();
    EXPECT_FALSE(frmLog::IsLoaded());
    EXPECT_EQ(frmLog::Default().LogCount, 0); // loading again starts empty
    frmLog::Unload();
}

} // namespace
