#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

template <typename T>
std::optional<T> takeFront(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

// The text of a label, box or button; nothing for other widgets.
std::optional<QString> textOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* area = qobject_cast<const QPlainTextEdit*>(w))
        return area->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->toPlainText();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return std::nullopt;
}

} // namespace

QStringList visibleTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QWidget* child : widget.findChildren<QWidget*>())
        if (const std::optional<QString> text = textOf(child); text && child->isVisibleTo(&widget))
            texts << *text;
    return texts;
}

ScriptedDialogs::ScriptedDialogs() : previous_(platform::setDialogScript(this)) {}

ScriptedDialogs::~ScriptedDialogs() { platform::setDialogScript(previous_); }

ScriptedDialogs& ScriptedDialogs::answer(platform::MsgAnswer answer)
{
    answers_.push_back(answer);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::onDialog(std::function<void(QDialog&)> handler)
{
    handlers_.push_back(std::move(handler));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::chooseFiles(const QStringList& files, int16_t filterIndex)
{
    files_.push_back(platform::FileDialogAnswer{files, filterIndex});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelFileDialog()
{
    files_.push_back(std::nullopt);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::type(const QString& text)
{
    inputs_.push_back(text);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelInput()
{
    inputs_.push_back(std::nullopt);
    return *this;
}

size_t ScriptedDialogs::unusedAnswers() const
{
    return answers_.size() + handlers_.size() + files_.size() + inputs_.size();
}

platform::MsgAnswer ScriptedDialogs::messageBox(const platform::MessageBoxShown& box)
{
    const platform::MsgAnswer byDefault = platform::msgButtonAnswers(box.buttons)[platform::defaultButtonIndex(box)];
    Box shown{box};
    shown.answer = takeFront(answers_).value_or(byDefault);
    boxes_.push_back(shown);
    return shown.answer;
}

void ScriptedDialogs::modalDialog(QDialog& dialog)
{
    dialogs_.push_back({dialog.windowTitle(), dialog.metaObject()->className(), visibleTexts(dialog)});
    if (auto handler = takeFront(handlers_))
        (*handler)(dialog);
}

std::optional<platform::FileDialogAnswer> ScriptedDialogs::fileDialog(const platform::FileDialogShown& dialog)
{
    fileDialogs_.push_back(dialog);
    return takeFront(files_).value_or(std::nullopt);
}

std::optional<QString> ScriptedDialogs::inputBox(const platform::InputBoxShown& box)
{
    inputBoxes_.push_back(box);
    return takeFront(inputs_).value_or(std::nullopt);
}

void expectReplaceQuestion(const platform::MessageBoxShown& box, const QString& text)
{
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(box.defaultButton, 2);
}
