// The one-line text prompt that asks the multi-file dialog's user for the name of a new folder.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace calib {

class frmInput : public QDialog {
public:
    explicit frmInput(QWidget* parent = nullptr);

    // Shows Prompt above an emptied text box.
    void CapName(const QString& Prompt);
    // The text typed; "" after Cancel.
    QString StrValue() const;

    QLabel* lblInputName;
    QLineEdit* txtInput;
    QPushButton* cmdOk;
    QPushButton* cmdCan;

    // Cancel, Escape and the close button: the text box is emptied, so StrValue gives "".
    void reject() override;
};

} // namespace calib
