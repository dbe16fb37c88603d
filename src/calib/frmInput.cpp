#include "calib/frmInput.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace calib {

frmInput::frmInput(QWidget* parent)
    : QDialog(parent),
      lblInputName(new QLabel(QStringLiteral("Non"), this)),
      txtInput(new QLineEdit(this)),
      cmdOk(new QPushButton(QStringLiteral("OK"), this)),
      cmdCan(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Input"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblInputName, 0, 0, 1, 2);
    layout->addWidget(txtInput, 1, 0, 1, 2);
    layout->addWidget(cmdOk, 2, 0);
    layout->addWidget(cmdCan, 2, 1);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCan, &QPushButton::clicked, this, &QDialog::reject);
}

// Cancel, Escape and the close button alike leave no answer.
void frmInput::reject()
{
    txtInput->clear();
    QDialog::reject();
}

void frmInput::CapName(const QString& Prompt)
{
    lblInputName->setText(Prompt);
    txtInput->clear();
}

QString frmInput::StrValue() const
{
    return txtInput->text();
}

} // namespace calib
