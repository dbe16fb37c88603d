#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace platform {

namespace {

DialogScript* currentScript = nullptr;

QString captionOr(const QString& title) { return title.isEmpty() ? AppTitle : title; }

// The names in the dialog's name box as full paths: one name, or several each in double quotes. Qt's own
// answer keeps only the typed names that the chosen filter shows.
QStringList typedNames(const QFileDialog& dialog)
{
    const auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!box)
        return {};
    const QString text = box->text();
    QStringList names;
    if (!text.contains(QLatin1Char('"'))) {
        if (!text.trimmed().isEmpty())
            names << text;
    } else {
        const QStringList tokens = text.split(QLatin1Char('"'));
        for (qsizetype i = 1; i < tokens.size(); i += 2)
            if (!tokens[i].isEmpty())
                names << tokens[i];
    }
    const QDir folder = dialog.directory();
    for (QString& name : names)
        name = QDir::cleanPath(folder.absoluteFilePath(name));
    return names;
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Ignore: return QMessageBox::Ignore;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The answer when the box is closed without a button: Cancel where there is one, else a lone OK.
std::optional<MsgAnswer> closeAnswer(const std::vector<MsgAnswer>& answers)
{
    for (MsgAnswer a : answers)
        if (a == MsgAnswer::Cancel)
            return a;
    if (answers.size() == 1)
        return answers.front();
    return std::nullopt;
}

// The window system cuts a title wider than its window: the box is made as wide as its title in the title
// bar's font, with room for the bar's icon and buttons. Qt sizes the box from its layout's minimum.
void makeRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(messageBoxTitleWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

MsgAnswer showMessageBox(const MessageBoxShown& shown)
{
    QMessageBox box(qtIcon(shown.icon), shown.caption, shown.text, QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<MsgAnswer> answers = msgButtonAnswers(shown.buttons);
    std::vector<QAbstractButton*> buttons;
    for (MsgAnswer a : answers)
        buttons.push_back(box.addButton(qtButton(a)));
    box.setDefaultButton(static_cast<QPushButton*>(buttons[defaultButtonIndex(shown)]));
    const std::optional<MsgAnswer> onClose = closeAnswer(answers);
    if (onClose)
        box.setEscapeButton(box.button(qtButton(*onClose)));
    makeRoomForTitle(box);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return answers[i];
    return onClose.value_or(answers.front());
}

// Qt's form of a filter: "text (p1 p2)"; a text that ends in its own "(...)" loses it, so it shows once.
QString qtFilterEntry(const QString& text, const QStringList& patterns)
{
    QString shown = text.trimmed();
    if (shown.endsWith(QLatin1Char(')')) && shown.contains(QLatin1Char('(')))
        shown = shown.left(shown.lastIndexOf(QLatin1Char('('))).trimmed();
    return QStringLiteral("%1 (%2)").arg(shown, patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' ')));
}

} // namespace

int messageBoxTitleWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true); // title bars often are
    const QFontMetrics metrics(font);
    constexpr int TitleBarRoom = 10; // icon, three buttons and padding, in lines of the font
    return metrics.horizontalAdvance(title) + TitleBarRoom * metrics.height();
}

std::vector<MsgAnswer> msgButtonAnswers(MsgButtons buttons)
{
    using A = MsgAnswer;
    switch (buttons) {
    case MsgButtons::OkOnly: return {A::Ok};
    case MsgButtons::OkCancel: return {A::Ok, A::Cancel};
    case MsgButtons::AbortRetryIgnore: return {A::Abort, A::Retry, A::Ignore};
    case MsgButtons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
    case MsgButtons::YesNo: return {A::Yes, A::No};
    case MsgButtons::RetryCancel: return {A::Retry, A::Cancel};
    }
    return {A::Ok};
}

size_t defaultButtonIndex(const MessageBoxShown& box)
{
    const int count = static_cast<int>(msgButtonAnswers(box.buttons).size());
    return static_cast<size_t>(std::clamp<int>(box.defaultButton, 1, count) - 1);
}

DialogScript* setDialogScript(DialogScript* script) { return std::exchange(currentScript, script); }

DialogScript* dialogScript() { return currentScript; }

MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, int16_t defaultButton, const QString& title)
{
    const MessageBoxShown shown{captionOr(title), text, buttons, icon, defaultButton};
    return currentScript ? currentScript->messageBox(shown) : showMessageBox(shown);
}

bool askReplace(const QString& question)
{
    return msgBox(question, MsgButtons::YesNo, MsgIcon::Exclamation, 2) == MsgAnswer::Yes;
}

int execModal(QDialog& dialog)
{
    if (!currentScript)
        return dialog.exec();
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    currentScript->modalDialog(dialog);
    if (dialog.isVisible())
        dialog.close();
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const InputBoxShown shown{prompt, captionOr(title), defaultText};
    if (currentScript)
        return currentScript->inputBox(shown);
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), shown.title, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::vector<std::pair<QString, QStringList>> parseFileFilter(const QString& filter)
{
    std::vector<std::pair<QString, QStringList>> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        if (parts[i].isEmpty() && i + 1 >= parts.size())
            break;
        const QStringList patterns =
            i + 1 < parts.size() ? parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
        entries.emplace_back(parts[i], patterns);
    }
    return entries;
}

bool FileDialog::showOpen() { return show(false); }

bool FileDialog::showSave() { return show(true); }

FileDialogShown FileDialog::shown(bool save) const
{
    return {save, title, fileName, filter, filterIndex, initDir, multiSelect && !save};
}

void FileDialog::take(const FileDialogAnswer& answer)
{
    fileNames = answer.files;
    fileName = fileNames.front();
    if (answer.filterIndex > 0)
        filterIndex = answer.filterIndex;
}

bool FileDialog::show(bool save)
{
    const FileDialogShown request = shown(save);
    if (currentScript) {
        const std::optional<FileDialogAnswer> answer = currentScript->fileDialog(request);
        if (!answer || answer->files.isEmpty())
            return false;
        take(*answer);
        return true;
    }

    QStringList qtFilters;
    for (const auto& [text, patterns] : parseFileFilter(filter))
        qtFilters << qtFilterEntry(text, patterns);
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the writers ask themselves
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFilters);
    if (!qtFilters.isEmpty())
        dialog.selectNameFilter(qtFilters.value(filterIndex - 1, qtFilters.front()));
    const QFileInfo proposed(fileName);
    dialog.setDirectory(!initDir.isEmpty() ? initDir
                        : proposed.path() != QLatin1String(".") ? proposed.path()
                                                                 : QDir::currentPath());
    if (!fileName.isEmpty())
        dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QStringList typed = typedNames(dialog);
    take({typed.isEmpty() ? dialog.selectedFiles() : typed,
          static_cast<int16_t>(qtFilters.indexOf(dialog.selectedNameFilter()) + 1)});
    return true;
}

std::optional<QString> chooseSaveFile(FileDialog& dialog, const QString& question)
{
    while (dialog.showSave() && !dialog.fileName.isEmpty()) {
        if (!QFileInfo(dialog.fileName).isFile() || askReplace(question))
            return dialog.fileName;
    }
    return std::nullopt;
}

} // namespace platform
