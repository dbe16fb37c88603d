// Answers message boxes, modal dialogs, file dialogs and input boxes for a test, and records every one that
// was shown. Installed for its lifetime (the script it replaced comes back afterwards).
//
//   ScriptedDialogs dialogs;
//   dialogs.answer(platform::MsgAnswer::No);
//   ... code that asks ...
//   EXPECT_EQ(dialogs.boxes().at(0).text, "File already exist. Replace?(xbm)");
//
// Answers are used in order. With none left, a message box gets its default button, a modal dialog is
// closed as by its title bar, and a file dialog or an input box is cancelled.
#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

class ScriptedDialogs : public platform::DialogScript {
public:
    struct Box : platform::MessageBoxShown {
        platform::MsgAnswer answer = platform::MsgAnswer::Ok;
    };
    // A modal dialog as it was shown: its caption, class and the texts of its visible labels, boxes and
    // buttons in creation order.
    struct Dialog {
        QString caption;
        QString className;
        QStringList texts;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    ScriptedDialogs& answer(platform::MsgAnswer answer);
    // The handler sees the dialog shown; it may set controls, click buttons, accept or reject.
    ScriptedDialogs& onDialog(std::function<void(QDialog&)> handler);
    ScriptedDialogs& chooseFiles(const QStringList& files, int16_t filterIndex = 0);
    ScriptedDialogs& cancelFileDialog();
    ScriptedDialogs& type(const QString& text);
    ScriptedDialogs& cancelInput();

    const std::vector<Box>& boxes() const { return boxes_; }
    const std::vector<Dialog>& dialogs() const { return dialogs_; }
    const std::vector<platform::FileDialogShown>& fileDialogs() const { return fileDialogs_; }
    const std::vector<platform::InputBoxShown>& inputBoxes() const { return inputBoxes_; }
    // Answers given to the script that nothing asked for.
    size_t unusedAnswers() const;

    platform::MsgAnswer messageBox(const platform::MessageBoxShown& box) override;
    void modalDialog(QDialog& dialog) override;
    std::optional<platform::FileDialogAnswer> fileDialog(const platform::FileDialogShown& dialog) override;
    std::optional<QString> inputBox(const platform::InputBoxShown& box) override;

private:
    platform::DialogScript* previous_;
    std::deque<platform::MsgAnswer> answers_;
    std::deque<std::function<void(QDialog&)>> handlers_;
    std::deque<std::optional<platform::FileDialogAnswer>> files_;
    std::deque<std::optional<QString>> inputs_;
    std::vector<Box> boxes_;
    std::vector<Dialog> dialogs_;
    std::vector<platform::FileDialogShown> fileDialogs_;
    std::vector<platform::InputBoxShown> inputBoxes_;
};

// Visible texts of a widget's labels, line edits, text areas and buttons, in creation order.
QStringList visibleTexts(const QWidget& widget);

// Expects box to be the question the writers ask before replacing a file: text, Yes and No, the exclamation
// icon, No the default.
void expectReplaceQuestion(const platform::MessageBoxShown& box, const QString& text);
