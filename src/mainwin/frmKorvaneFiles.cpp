// The file commands: opening spectrum files into the graph list, saving the active graph in the format its
// extension names, and "Clear All Data", which reads the last opened files again.
#include "mainwin/frmKorvane.h"

#include "files/FileIo.h"
#include "files/SpectrumFormats.h"
#include "mainwin/GraphList.h"
#include "peaks/PeakOpe.h"
#include "platform/ComboBox.h"
#include "platform/PictureBox.h"
#include "platform/NumberBox.h"
#include "store/Common.h"
#include "store/DrawSpectMarks.h"
#include "store/NumberFormat.h"
#include "store/Store.h"

namespace mainwin {

using namespace store;

namespace {

constexpr size_t MaxOpenFiles = 10;

QString utf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace

void frmKorvane::LoadData()
{
    if (!DeleteAllListed())
        return;
    ClearPicGraph(0);
    ClearPicGraph(1);
    tlbOperationInit();
    FileLoad();
}

// Deletes every listed graph as entry 0 each time; false when the user kept them.
bool frmKorvane::DeleteAllListed()
{
    const int16_t n = GrpCount;
    for (int16_t i = 0; i < n; ++i) {
        if (!RemoveGraph(0))
            return false;
        Add_cboGraphSel();
        EmptyPkTable(i);
    }
    return true;
}

void frmKorvane::FileLoad()
{
    cdgFileSelect.fileName.clear();
    cdgFileSelect.filter = QString::fromStdString(files::SpectrumOpenFilter());
    cdgFileSelect.multiSelect = true;
    cdgFileSelect.initDir = utf8(lastDrive_ + lastFolder_);
    if (!cdgFileSelect.showOpen())
        return;
    if (CheckNoSave())
        return;
    std::vector<std::string> paths;
    for (const QString& path : cdgFileSelect.fileNames)
        paths.push_back(path.toStdString());
    {
        std::string name, ext;
        SplitPath(paths.front(), lastDrive_, lastFolder_, name, ext);
    }
    if (paths.size() > MaxOpenFiles) {
        platform::msgBox(QStringLiteral("Too many files: only the first 10 are read."));
        paths.resize(MaxOpenFiles);
    }
    loadFileNames_ = paths;
    ReadFiles(paths);
}

// Each file after the graphs listed so far; a failed read takes no entry.
void frmKorvane::ReadFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        ReadGraph(0, NextFreeEntry(), path);
}

int16_t frmKorvane::ReadGraph(int16_t WinNo, int16_t /*GrpNo*/, const std::string& FileName)
{
    std::string name, ext;
    SplitPath(FileName, lastDrive_, lastFolder_, name, ext);
    const std::string listName = name + "." + ext;
    SetTitle(listName);
    if (WinNo != 0 && WinNo != 1)
        return files::FileFailed;
    // Callers name the entry after the listed graphs; the graph goes there whatever they pass, so that no
    // listed graph is overwritten and the list keeps no gap.
    const int16_t entry = NextFreeEntry();
    const int16_t slot = GetGraphSpace();
    if (slot < 0)
        return files::FileFailed;
    if (!isGraphNo(entry)) {
        ReleaseDataSlot(slot);
        return files::FileFailed;
    }
    peaks::PkClearAll(WinNo, slot);
    const std::optional<int16_t> read = files::ReadSpectrumFile(FileName, ext, slot);
    if (!read || *read == files::FileFailed) {
        ReleaseDataSlot(slot);
        return files::FileFailed;
    }
    RegisterReadGraph(WinNo, entry, slot, listName);
    return files::FileDone;
}

void frmKorvane::RegisterReadGraph(int16_t WinNo, int16_t GrpNo, int16_t Slot, const std::string& Name)
{
    ClearChColorAll(WinNo, Slot);
    ClearTexts(WinNo);
    SetGraph(WinNo, GrpNo, Slot, Name);
    const MeasHeader& header = GrpInfo[Slot];
    SetEGCParam(1, {header.EneCalA, header.EneCalB, header.EneCalC});
    txt2Theta[1]->setText(utf8(FormatNumber(header.TwoTheta, "0.00000")));
    VtAutoScale(WinNo, Slot);
    cboGrphSel[WinNo]->setListIndex(GrpNo);
    ChangeActiveWin(WinNo);
    SetCsrDispFormat(header.DataType);
}

void frmKorvane::FileSave()
{
    const int16_t g = intGraphNo;
    const int16_t slot = GrpList[g].DataNo;
    if (GrpList[g].State == 0) {
        platform::msgBox(QStringLiteral("No Data"));
        return;
    }
    cdgFileSelect.fileName = utf8(DefaultSaveName(g));
    cdgFileSelect.filter = QString::fromStdString(files::SpectrumSaveFilter());
    cdgFileSelect.multiSelect = false;
    cdgFileSelect.initDir = utf8(lastDrive_ + lastFolder_);
    if (!cdgFileSelect.showSave())
        return;
    const std::string path = cdgFileSelect.fileName.toStdString();
    std::string drive, dir, name, ext;
    SplitFullPath(path, drive, dir, name, ext);
    GrpInfo[slot].MsuName.assign(name);
    GrpInfo[slot].Flag0 = 1;
    const std::optional<int16_t> written = files::WriteSpectrumFile(path, ext, slot);
    if (!written) {
        platform::msgBox(QStringLiteral("Not saved: no file type is written with the extension \"") + utf8(ext) +
                         QStringLiteral("\"."));
        return;
    }
    if (*written == files::FileDone)
        GrpList[g].State = 1;
}

void frmKorvane::ClearAllData()
{
    if (!DeleteAllListed())
        return;
    ClearPicGraph(0);
    ClearPicGraph(1);
    ReadFiles(loadFileNames_);
}

void frmKorvane::ClearPicGraph(int16_t Win)
{
    if (Win == 0 || Win == 1)
        picGraph[Win]->target().cls();
}

} // namespace mainwin
