// The plot engine's modal message window: one line of text and the buttons "O K" and "Cancel". Every error of
// the drawing routines is shown in it under the caption "グラフ表示" with "O K" alone (ShowGraphMessage).
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;

namespace platform {
class CommandButton;
}

namespace store {

class frmDialogMessage : public QDialog {
public:
    explicit frmDialogMessage(QWidget* parent = nullptr);

    // 0: "Cancel" hidden and "O K" moved to its place, at the right. Any other kind shows both buttons as
    // designed; either one hides the window.
    void Kind(int16_t n);
    void Message(const QString& text);

    QLineEdit* itxtMessage;
    platform::CommandButton* cmdYes;
    platform::CommandButton* cmdNo;
};

// The calling sequence of the plot engine's errors: a fresh window captioned "グラフ表示" shows text with a
// single "O K", modally, and is unloaded when "O K" ends it.
void ShowGraphMessage(const QString& text);

} // namespace store
