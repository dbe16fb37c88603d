// Message boxes, modal dialogs, the file dialog and input boxes. Every one of them goes through here so that
// tests can answer them without a person: a test installs a DialogScript, which sees each box or dialog as
// it is shown and gives the answer.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QDialog;

namespace platform {

// The values are the platform's, so they can be stored and compared as numbers.
enum class MsgButtons : int16_t { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgIcon : int16_t { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgAnswer : int16_t { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The application's title: the caption of a message box that names none.
inline const QString AppTitle = QStringLiteral("Korvane");

// The least width of a message box titled title: the title in the title bar's font and room for the bar's
// icon and buttons.
int messageBoxTitleWidth(const QString& title);

// The answers of the buttons, left to right.
std::vector<MsgAnswer> msgButtonAnswers(MsgButtons buttons);

struct MessageBoxShown {
    QString caption; // as shown: the title given, or AppTitle
    QString text;
    MsgButtons buttons = MsgButtons::OkOnly;
    MsgIcon icon = MsgIcon::None;
    int16_t defaultButton = 1; // 1-based, left to right
};

// Which of the box's buttons (0-based, left to right) is its default; a number out of range gives the
// nearest button.
size_t defaultButtonIndex(const MessageBoxShown& box);

struct FileDialogShown {
    bool save = false;
    QString title;
    QString fileName;
    QString filter; // as the caller wrote it
    int16_t filterIndex = 1;
    QString initDir;
    bool multiSelect = false;
};

struct FileDialogAnswer {
    QStringList files;
    int16_t filterIndex = 0; // the filter chosen, 1-based; 0 leaves the dialog's index as it was
};

struct InputBoxShown {
    QString prompt;
    QString title; // as shown
    QString defaultText;
};

class DialogScript {
public:
    virtual ~DialogScript() = default;
    virtual MsgAnswer messageBox(const MessageBoxShown& box) = 0;
    // The dialog is shown (not modally); the script may set its controls and end it (accept, reject, hide
    // or a click on its buttons). A dialog still shown afterwards is closed as by its title bar.
    virtual void modalDialog(QDialog& dialog) = 0;
    // nullopt cancels.
    virtual std::optional<FileDialogAnswer> fileDialog(const FileDialogShown& dialog) = 0;
    virtual std::optional<QString> inputBox(const InputBoxShown& box) = 0;
};

// Installs the script that answers from now on (nullptr: a person answers); returns the one it replaces.
DialogScript* setDialogScript(DialogScript* script);
DialogScript* dialogScript();

// A message box; answers the button pressed. Closing the box counts as Cancel where it has one, else as OK
// for a single OK button. An empty title shows AppTitle.
MsgAnswer msgBox(const QString& text, MsgButtons buttons = MsgButtons::OkOnly, MsgIcon icon = MsgIcon::None,
                 int16_t defaultButton = 1, const QString& title = {});

// The writers' question before a file is replaced: Yes and No, exclamation icon, No the default, the
// application's title. True for Yes.
bool askReplace(const QString& question);

// Shows the dialog modally until it is hidden (its O K or Cancel may just hide it), accepted or rejected;
// answers its result (QDialog::Accepted or QDialog::Rejected).
int execModal(QDialog& dialog);

// A one-line text prompt; nullopt when cancelled. An empty title shows AppTitle.
std::optional<QString> inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// "text|*.a;*.b|text|*.c" as its (text, patterns) pairs; a last text without patterns gets none.
std::vector<std::pair<QString, QStringList>> parseFileFilter(const QString& filter);

// The file dialog as a control that keeps its settings between uses, the filter index among them.
class FileDialog {
public:
    QString title;
    QString fileName;      // in: the name proposed; out: the (first) file chosen, full path
    QStringList fileNames; // out: every file chosen
    QString filter;        // "text|*.a;*.b|..." as written
    int16_t filterIndex = 1; // 1-based; one out of range shows the first filter
    QString initDir;
    bool multiSelect = false; // open only

    // Each answers false when cancelled, leaving fileName and fileNames as they were.
    bool showOpen();
    bool showSave();

private:
    bool show(bool save);
    FileDialogShown shown(bool save) const;
    void take(const FileDialogAnswer& answer);
};

// The file the user chooses in dialog as a save dialog; one that exists only after a Yes to question
// (askReplace), a No showing the dialog again. Nothing when the dialog is cancelled.
std::optional<QString> chooseSaveFile(FileDialog& dialog, const QString& question);

} // namespace platform
