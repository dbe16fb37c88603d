// The log window: a ring of the 200 most recent lines from the fitters, shown oldest first in a text area
// that follows the newest line. Modeless; a hidden window keeps collecting, and lines may arrive while a fit
// lets events run. The window's own text (each line ending in CR LF) is the record; the text area shows it.
#pragma once

#include "platform/SingleWindow.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class QPlainTextEdit;

namespace platform {
class CommandButton;
}

namespace store {

class frmLog : public QWidget, public platform::SingleWindow<frmLog> {
public:
    static constexpr int16_t LogSize = 200;

    explicit frmLog(QWidget* parent = nullptr);

    // The window of the program (Default) is loaded hidden on first use; Unload() destroys it with its lines.

    // Appends a line (dropping the oldest of 200) to the text. Does not show the window.
    void PutLog(const QString& line);
    // The sink of the fitters' log lines: PutLog on the program's window, its time set aside from the fit's.
    static void PutFitLog(const std::string& line);
    // Rebuilds the text from the held lines, oldest first.
    void DispLog();
    // The text as last built: the held lines, each followed by CR LF.
    const QString& LogText() const { return logText_; }

    std::array<QString, LogSize> LogLines; // each held line with its CR LF
    int16_t LogWrite = 0;
    int16_t LogFirst = 0;
    int16_t LogCount = 0;

    platform::CommandButton* cmdClear;
    platform::CommandButton* cmdHide;
    QPlainTextEdit* txtMessage;

private:
    void Clear();
    void DropOldest();
    void AppendShown(int at);
    void FollowNewest();
    QString logText_;
    std::array<int, LogSize> shownLength_{}; // each held line's characters in the text area
};

} // namespace store
