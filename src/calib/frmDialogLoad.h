// The modal dialog in which the user picks one or several spectrum files of a folder, or makes a new folder.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace calib {

class frmDialogLoad : public QDialog {
public:
    explicit frmDialogLoad(QWidget* parent = nullptr);

    // Shows the folders and the matching files of path.
    void Directory(const QString& path);
    // The folder shown.
    QString Directory() const { return dir_; }
    // Fills the graph list with "Graph1" .. "Graph<n>".
    void MaxGrp(int16_t n);
    // The graph-list entry selected on activation.
    void DefGraph(int16_t n) { defGraph_ = n; }
    // The pattern-list entry selected on activation.
    void DefExt(int16_t n) { defExt_ = n; }
    // Shows or hides the frame with the graph list and its options.
    void VisibleWin(bool visible);
    // Whether the text box collects every selected file.
    void MultiSelect(bool multi);
    // The full paths chosen by "O K", in list order; empty when cancelled.
    const QStringList& FileName() const { return fileNames_; }

    QComboBox* drvDrive;
    QListWidget* dirDirectory;
    QLabel* lblDirectory; // the folder shown, above its list
    QListWidget* filFiles;
    QLineEdit* txtSelFile;
    QComboBox* cmbExtName;
    QGroupBox* frmSelWin;
    QComboBox* cboGSel;
    std::array<QRadioButton*, 2> optGSel;
    QPushButton* cmdMkDir;
    QPushButton* cmdSet;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activate();
    void ApplyPattern();
    void RefreshLists();
    void drvDrive_Change();
    void filFiles_Click();
    QStringList ChosenNames() const;
    void cmdSet_Click();
    void cmdCancel_Click();
    void cmdMkDir_Click();
    QString DefaultExtension() const;
    // The path of a chosen name in the folder shown, the default extension added to a name without ".".
    QString FullPath(const QString& name) const;

    QString dir_;
    QString pattern_;
    QString savedDrive_;
    QString savedDir_;
    QStringList fileNames_;
    QStringList picked_; // the file-list selection that the text box shows
    int16_t defGraph_ = 0;
    int16_t defExt_ = 0;
    bool multiSelect_ = false;
};

} // namespace calib
