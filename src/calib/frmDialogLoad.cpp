#include "calib/frmDialogLoad.h"

#include "calib/frmInput.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace calib {

namespace {
const QString ParentEntry = QStringLiteral("..");
} // namespace

frmDialogLoad::frmDialogLoad(QWidget* parent)
    : QDialog(parent),
      drvDrive(new QComboBox(this)),
      dirDirectory(new QListWidget(this)),
      lblDirectory(new QLabel(this)),
      filFiles(new QListWidget(this)),
      txtSelFile(new QLineEdit(this)),
      cmbExtName(new QComboBox(this)),
      frmSelWin(new QGroupBox(QStringLiteral("Window"), this)),
      cboGSel(new QComboBox(frmSelWin)),
      optGSel{new QRadioButton(QStringLiteral("LineUp"), frmSelWin),
              new QRadioButton(QStringLiteral("PileUp"), frmSelWin)},
      cmdMkDir(new QPushButton(QStringLiteral("New Dir"), this)),
      cmdSet(new QPushButton(QStringLiteral("O K"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Files"));
    for (const QFileInfo& drive : QDir::drives())
        drvDrive->addItem(drive.absolutePath());
    cmbExtName->setEditable(true);
    cmbExtName->setInsertPolicy(QComboBox::NoInsert); // a typed pattern is applied, not added to the list
    cmbExtName->addItems({QStringLiteral("*.xbm"), QStringLiteral("*.npd"), QStringLiteral("*.cnf"),
                          QStringLiteral("*.rpt")});
    // Enter belongs to the pattern box: no button is pressed by it.
    for (QPushButton* button : {cmdMkDir, cmdSet, cmdCancel})
        button->setAutoDefault(false);
    filFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* directories = new QGroupBox(QStringLiteral("Directories"), this);
    auto* dirLayout = new QVBoxLayout(directories);
    dirLayout->addWidget(drvDrive);
    dirLayout->addWidget(lblDirectory);
    dirLayout->addWidget(dirDirectory);
    auto* files = new QGroupBox(QStringLiteral("Files"), this);
    auto* fileLayout = new QVBoxLayout(files);
    fileLayout->addWidget(filFiles);
    fileLayout->addWidget(txtSelFile);
    auto* winLayout = new QHBoxLayout(frmSelWin);
    winLayout->addWidget(cboGSel);
    winLayout->addWidget(optGSel[0]);
    winLayout->addWidget(optGSel[1]);
    auto* layout = new QGridLayout(this);
    layout->addWidget(directories, 0, 0);
    layout->addWidget(files, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Kinds"), this), 1, 0);
    layout->addWidget(cmbExtName, 1, 1);
    layout->addWidget(frmSelWin, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdMkDir);
    buttons->addStretch();
    buttons->addWidget(cmdSet);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(cmbExtName, &QComboBox::activated, this, [this] { ApplyPattern(); });
    connect(cmbExtName->lineEdit(), &QLineEdit::returnPressed, this, [this] { ApplyPattern(); });
    connect(drvDrive, &QComboBox::activated, this, [this] { drvDrive_Change(); });
    connect(dirDirectory, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Directory(QDir(dir_).absoluteFilePath(item->text())); });
    connect(filFiles, &QListWidget::itemSelectionChanged, this, [this] { filFiles_Click(); });
    connect(filFiles, &QListWidget::itemDoubleClicked, this, [this] { cmdSet_Click(); });
    connect(cmdSet, &QPushButton::clicked, this, [this] { cmdSet_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdMkDir, &QPushButton::clicked, this, [this] { cmdMkDir_Click(); });

    pattern_ = cmbExtName->currentText();
    MaxGrp(10);
}

void frmDialogLoad::Directory(const QString& path)
{
    dir_ = QDir::cleanPath(QDir(path).absolutePath());
    RefreshLists();
}

void frmDialogLoad::MaxGrp(int16_t n)
{
    cboGSel->clear();
    for (int i = 1; i <= n; ++i)
        cboGSel->addItem(QStringLiteral("Graph%1").arg(i));
}

void frmDialogLoad::VisibleWin(bool visible)
{
    frmSelWin->setVisible(visible);
}

void frmDialogLoad::MultiSelect(bool multi)
{
    multiSelect_ = multi;
}

void frmDialogLoad::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activate();
}

// An entry out of range ends the activation where it stands.
void frmDialogLoad::Activate()
{
    if (defGraph_ < 0 || defGraph_ >= cboGSel->count())
        return;
    cboGSel->setCurrentIndex(defGraph_);
    if (defExt_ < 0 || defExt_ >= cmbExtName->count())
        return;
    cmbExtName->setCurrentIndex(defExt_);
    fileNames_.clear();
    ApplyPattern();
    savedDrive_ = drvDrive->currentText();
    savedDir_ = dir_;
}

void frmDialogLoad::ApplyPattern()
{
    pattern_ = cmbExtName->currentText();
    RefreshLists();
}

void frmDialogLoad::RefreshLists()
{
    const QDir dir(dir_);
    lblDirectory->setText(QDir::toNativeSeparators(dir_));
    dirDirectory->clear();
    if (!dir.isRoot())
        dirDirectory->addItem(ParentEntry);
    dirDirectory->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    filFiles->clear();
    const QStringList patterns = pattern_.trimmed().isEmpty() ? QStringList{} : QStringList{pattern_.trimmed()};
    filFiles->addItems(dir.entryList(patterns, QDir::Files, QDir::Name));
}

void frmDialogLoad::drvDrive_Change()
{
    const QString drive = drvDrive->currentText();
    if (QDir(drive).exists()) {
        Directory(drive);
        return;
    }
    platform::msgBox(QStringLiteral("Can not use this drive!"));
    drvDrive->setCurrentText(savedDrive_);
    Directory(savedDir_);
}

void frmDialogLoad::filFiles_Click()
{
    QStringList names;
    for (int row = 0; row < filFiles->count(); ++row) {
        if (filFiles->item(row)->isSelected())
            names << filFiles->item(row)->text();
    }
    if (!multiSelect_ && names.size() > 1)
        names = names.mid(0, 1);
    picked_ = names;
    txtSelFile->setText(names.join(QLatin1Char(';')));
}

// The names picked in the list as they are, whatever characters they hold (";" among them). A typed text
// that names an existing file is that one name; any other is a list of names joined by ";". Blanks around
// a typed name are no part of it, and a text of blanks and ";" alone names nothing.
QStringList frmDialogLoad::ChosenNames() const
{
    const QString text = txtSelFile->text();
    if (!picked_.isEmpty() && text == picked_.join(QLatin1Char(';')))
        return picked_;
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    if (QFileInfo(FullPath(typed)).isFile())
        return {typed};
    QStringList names;
    for (const QString& name : typed.split(QLatin1Char(';'))) {
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    }
    return names;
}

QString frmDialogLoad::FullPath(const QString& name) const
{
    const QString extension = DefaultExtension();
    const bool addExtension = !name.contains(QLatin1Char('.')) && !extension.isEmpty();
    return QDir(dir_).filePath(addExtension ? name + QLatin1Char('.') + extension : name);
}

QString frmDialogLoad::DefaultExtension() const
{
    const QString pattern = pattern_.trimmed();
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    return dot < 0 ? pattern : pattern.mid(dot + 1, 3);
}

void frmDialogLoad::cmdSet_Click()
{
    const QStringList names = ChosenNames();
    if (names.isEmpty()) {
        platform::msgBox(QStringLiteral("Please input file name"));
        return;
    }
    fileNames_.clear();
    for (const QString& name : names)
        fileNames_ << FullPath(name);
    hide();
}

void frmDialogLoad::cmdCancel_Click()
{
    fileNames_.clear();
    txtSelFile->clear();
    hide();
}

void frmDialogLoad::cmdMkDir_Click()
{
    QString name;
    {
        frmInput prompt(this);
        prompt.CapName(QStringLiteral("New Path"));
        platform::execModal(prompt);
        name = prompt.StrValue();
    }
    const QString target = QDir(dir_).filePath(name);
    if (!name.isEmpty() && !QFileInfo::exists(target) && !QDir().mkdir(target))
        platform::msgBox(QStringLiteral("Can not make the directory \"%1\"").arg(name));
    RefreshLists();
    Activate();
}

} // namespace calib
