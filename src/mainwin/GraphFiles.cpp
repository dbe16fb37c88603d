// The graph list and the file commands: the File menu, reserving a data slot, making room at the front,
// registering a graph in a window and deleting one, opening spectrum files, saving the active graph, and
// "Clear All Data".
#include "mainwin/GraphFiles.h"

#include "files/FileIo.h"
#include "files/FilePara.h"
#include "files/SpectrumFormats.h"
#include "mainwin/GraphList.h"
#include "mainwin/PartControls.h"
#include "mainwin/frmKorvane.h"
#include "peaks/PeakOpe.h"
#include "platform/Buttons.h"
#include "platform/ComboBox.h"
#include "platform/NumberBox.h"
#include "platform/Toolbar.h"
#include "store/Common.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectMarks.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <QAction>
#include <QMenuBar>

#include <algorithm>

namespace mainwin {

using namespace store;

namespace {

constexpr size_t MaxOpenFiles = 10;

QString utf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace

GraphFiles::GraphFiles(frmKorvane& host) : host_(host)
{
    // The items and the toolbar are the commands part's; the file commands change their captions and states.
    const Commands& commands = host.commands();
    mnuFile = commands.menu(QStringLiteral("mnuFile"));
    mnuLoad = commands.item(QStringLiteral("mnuLoad"));
    mnuSave = commands.item(QStringLiteral("mnuSave"));
    mnuProperty = commands.item(QStringLiteral("mnuProperty"));
    mnuPrint = commands.item(QStringLiteral("mnuPrint"));
    mnuCloseGraph = commands.item(QStringLiteral("mnuCloseGraph"));
    mnuExit = commands.item(QStringLiteral("mnuExit"));
    mnuRoiEnd = commands.item(QStringLiteral("mnuRoiEnd"));
    tlbrOperation = commands.toolbar(QStringLiteral("tlbrOperation"));
}

void GraphFiles::RememberFolder(const std::string& Path)
{
    std::string name, ext;
    SplitPath(Path, lastDrive_, lastFolder_, name, ext);
}

int16_t GraphFiles::GetGraphSpace()
{
    const int16_t slot = ReserveDataSlot();
    if (slot < 0)
        platform::msgBox(QString::fromLatin1(MsgNoSpace));
    return slot;
}

bool GraphFiles::ShiftGraph(int16_t Start, int16_t Shift)
{
    if (Shift != 1 || !isGraphNo(Start)) // the list only ever moves by one place
        return false;
    const int last = GrpCount - 1;
    if (last < 0) {
        platform::msgBox(QString::fromLatin1(MsgListEmpty));
        return false;
    }
    if (last >= MaxGraphs - 1) {
        platform::msgBox(QString::fromLatin1(MsgListOver));
        return false;
    }
    ShiftEntriesUp(Start);
    host_.GraphSel_Repl(false);
    return true;
}

int16_t GraphFiles::InsertGraph()
{
    // Without a free slot the list is not shifted at all.
    if (GrpCount > 0 && GrpCount < MaxGraphs && !HasFreeDataSlot()) {
        platform::msgBox(QString::fromLatin1(MsgNoSpace));
        return -1;
    }
    if (!ShiftGraph(0, 1))
        return -1;
    return GetGraphSpace();
}

void GraphFiles::SetGraph(int16_t WinNo, int16_t GrpNo, int16_t DataNo, const std::string& Name)
{
    if (!isGraphNo(GrpNo) || !isGraphSlot(DataNo) || (WinNo != 0 && WinNo != 1))
        return;
    const int32_t color = files::SysPara.ColorTbl[DataNo];
    GrpListRec& entry = GrpList[GrpNo];
    entry.DataNo = DataNo;
    entry.State = 1;
    entry.Visible = BoolTrue;
    entry.WinNo = WinNo;
    entry.Color = color;
    if (!Name.empty())
        entry.Name = Name;
    host_.Add_cboGraphSel();

    const GrpSpectRec& spect = GrpSpect[DataNo];
    MaxChNum = std::max(MaxChNum, spect.ChCount);
    SetChSpan(WinNo, MaxChNum);
    SetGrpData(WinNo, DataNo, spect.Count, spect.ChCount, color);
    ApplyWindowSwitches(WinNo);
    host_.windows().chkFilePile[WinNo]->setValue(1);
    host_.SetXSpan(RoundToInt16(host_.scales().imnSpanCh->value()), true);
    host_.GraphSel_Repl(false);
    host_.InitChkGrp();
    host_.ChgValue_chkGrp(WinNo, GrpNo, 1);
    host_.ShownGraphsChanged(); // the fits of other windows register their "Fit" graph here
}

// Which windows can be shown once a graph is drawn in window WinNo.
void GraphFiles::ApplyWindowSwitches(int16_t WinNo)
{
    const bool expanded = host_.Expanded();
    if (!expanded && WinNo == 0 && host_.modes().chkWinStyle->value() == 0) {
        host_.windows().chkFilePile[1]->setValue(0);
        host_.windows().chkFilePile[1]->setEnabled(false);
        return;
    }
    host_.windows().chkFilePile[0]->setEnabled(true);
    host_.windows().chkFilePile[1]->setEnabled(true);
    if (!expanded) {
        host_.modes().ckbExpand->setEnabled(false);
        host_.modes().mnuExpandOn->setEnabled(false);
    }
}

void GraphFiles::DeleteGraph(int16_t GrpNo) { RemoveGraph(GrpNo); }

bool GraphFiles::RemoveGraph(int16_t GrpNo)
{
    if (!IsListedGraph(GrpNo))
        return true;
    const int16_t last = static_cast<int16_t>(GrpCount - 1);
    if (!ClearGrp(GrpNo))
        return false;
    ShiftEntriesDown(GrpNo, last);
    host_.GraphSel_Repl(false);
    host_.Add_cboGraphSel();
    host_.InitChkGrp();
    RedrawWin(host_.intWinNo());
    SelectAfterDelete();
    return true;
}

// The active graph stays on a listed entry: the one that took the deleted graph's place, or the new last
// one, in its own window; with the list empty the title and "Close Graph" name nothing.
void GraphFiles::SelectAfterDelete()
{
    if (GrpCount <= 0) {
        host_.ChangeActiveWin(host_.intWinNo());
        return;
    }
    const int16_t g = std::min<int16_t>(host_.GraphNo(), static_cast<int16_t>(GrpCount - 1));
    host_.Change_cboGrphSel(host_.Expanded() ? 0 : GrpList[g].WinNo, g);
}

int16_t GraphFiles::GetGraphDataNo(int16_t GrpNo)
{
    if (GrpNo == -1)
        return host_.intDataNo();
    return isGraphNo(GrpNo) ? GrpList[GrpNo].DataNo : -1;
}

int16_t GraphFiles::ClearGrp(int16_t GrpNo)
{
    if (GrpCount <= 0 || !IsListedGraph(GrpNo))
        return BoolTrue;
    if (host_.CheckNoSave())
        return BoolFalse;
    GrpListRec& entry = GrpList[GrpNo];
    const int16_t slot = entry.DataNo;
    GrpSpect[slot].Count.fill(0);
    SetGrpVisible(entry.WinNo, slot, BoolFalse);
    host_.GraphSel_Delete(GrpNo);
    entry.State = 0;
    --GrpCount;
    DataSlotUsed[slot] = BoolFalse;
    EmptyPkTable(slot);
    host_.Add_cboGraphSel();
    host_.ShowAllChkGrp();
    return BoolTrue;
}

int16_t GraphFiles::ClearAllGrp()
{
    if (!host_.AgreeToDiscardAll())
        return BoolFalse;
    // From the last entry down, so that each listed entry is still below GrpCount when its turn comes.
    for (int16_t i = MaxGraphs - 1; i >= 0; --i)
        if (!ClearGrp(i))
            return BoolFalse;
    ClearPkMarks(0);
    ClearPkMarks(1);
    return BoolTrue;
}

void GraphFiles::LoadData()
{
    // The question comes first, but the graphs go only once a file is chosen: a cancelled dialog keeps them.
    if (host_.CheckNoSave())
        return;
    const std::optional<std::vector<std::string>> paths = ChooseFilesToOpen();
    if (!paths || !DeleteAllListed(Discard::Agreed))
        return;
    host_.ClearPicGraph(0);
    host_.ClearPicGraph(1);
    host_.tlbOperationInit();
    ReadChosenFiles(*paths);
}

// Deletes every listed graph as entry 0 each time; false when the user kept them.
bool GraphFiles::DeleteAllListed(Discard discard)
{
    if (discard == Discard::Agreed)
        CountListedGraphsSaved();
    else if (!host_.AgreeToDiscardAll())
        return false;
    const int16_t n = GrpCount;
    for (int16_t i = 0; i < n; ++i) {
        if (!RemoveGraph(0))
            return false;
        host_.Add_cboGraphSel();
        EmptyPkTable(i);
    }
    return true;
}

void GraphFiles::FileLoad()
{
    const std::optional<std::vector<std::string>> paths = ChooseFilesToOpen();
    if (!paths || host_.CheckNoSave())
        return;
    ReadChosenFiles(*paths);
}

std::optional<std::vector<std::string>> GraphFiles::ChooseFilesToOpen()
{
    cdgFileSelect.fileName.clear();
    cdgFileSelect.filter = QString::fromStdString(files::SpectrumOpenFilter());
    cdgFileSelect.multiSelect = true;
    cdgFileSelect.initDir = utf8(lastDrive_ + lastFolder_);
    if (!cdgFileSelect.showOpen())
        return std::nullopt;
    std::vector<std::string> paths;
    for (const QString& path : cdgFileSelect.fileNames)
        paths.push_back(path.toStdString());
    if (paths.empty())
        return std::nullopt;
    return paths;
}

void GraphFiles::ReadChosenFiles(std::vector<std::string> paths)
{
    RememberFolder(paths.front());
    if (paths.size() > MaxOpenFiles) {
        platform::msgBox(QStringLiteral("Too many files: only the first 10 are read."));
        paths.resize(MaxOpenFiles);
    }
    loadFileNames_ = paths;
    ReadFiles(paths);
}

// Each file after the graphs listed so far; a failed read takes no entry.
void GraphFiles::ReadFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        ReadGraph(0, NextFreeEntry(), path);
}

int16_t GraphFiles::ReadGraph(int16_t WinNo, int16_t /*GrpNo*/, const std::string& FileName)
{
    std::string name, ext;
    SplitPath(FileName, lastDrive_, lastFolder_, name, ext);
    const std::string listName = name + "." + ext;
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
    if (!read)
        platform::msgBox(QStringLiteral("Not opened: no file type is read with the extension \"") + utf8(ext) +
                         QStringLiteral("\" (") + utf8(FileName) + QStringLiteral(")."));
    if (!read || *read == files::FileFailed) {
        ReleaseDataSlot(slot);
        return files::FileFailed;
    }
    host_.SetTitle(listName); // only a file that was opened names the window
    RegisterReadGraph(WinNo, entry, slot, listName);
    return files::FileDone;
}

void GraphFiles::RegisterReadGraph(int16_t WinNo, int16_t GrpNo, int16_t Slot, const std::string& Name)
{
    ClearChColorAll(WinNo, Slot);
    ClearTexts(WinNo);
    SetGraph(WinNo, GrpNo, Slot, Name);
    const MeasHeader& header = GrpInfo[Slot];
    host_.SetEGCParam(1, {header.EneCalA, header.EneCalB, header.EneCalC});
    host_.VtAutoScale(WinNo, Slot);
    host_.selectors().cboGrphSel[WinNo]->setListIndex(GrpNo);
    host_.ChangeActiveWin(WinNo);
    host_.SetCsrDispFormat(header.DataType);
}

int16_t GraphFiles::FileSave()
{
    const int16_t g = host_.GraphNo();
    const int16_t slot = GrpList[g].DataNo;
    if (GrpList[g].State == 0) {
        platform::msgBox(QStringLiteral("No Data"));
        return files::FileFailed;
    }
    cdgFileSelect.fileName = utf8(DefaultSaveName(g));
    cdgFileSelect.filter = QString::fromStdString(files::SpectrumSaveFilter());
    cdgFileSelect.multiSelect = false;
    cdgFileSelect.initDir = utf8(lastDrive_ + lastFolder_);
    if (!cdgFileSelect.showSave())
        return files::FileFailed;
    const std::string path = files::CompleteSaveName(cdgFileSelect.fileName.toStdString(), cdgFileSelect.filterIndex);
    std::string drive, dir, name, ext;
    SplitFullPath(path, drive, dir, name, ext);
    // The writer takes the name and the flag from the header; a save that writes nothing leaves it as it was.
    MeasHeader& header = GrpInfo[slot];
    const FixedText<64> heldName = header.MsuName;
    const int16_t heldFlag = header.Flag0;
    header.MsuName.assign(name);
    header.Flag0 = 1;
    const std::optional<int16_t> written = files::WriteSpectrumFile(path, ext, slot);
    if (written == files::FileDone) {
        GrpList[g].State = 1;
        return files::FileDone;
    }
    header.MsuName = heldName;
    header.Flag0 = heldFlag;
    if (!written)
        platform::msgBox(QStringLiteral("Not saved: no file type is written with the extension \"") + utf8(ext) +
                         QStringLiteral("\"."));
    return files::FileFailed;
}

void GraphFiles::ClearAllData()
{
    if (!DeleteAllListed(Discard::Ask))
        return;
    host_.ClearPicGraph(0);
    host_.ClearPicGraph(1);
    ReadFiles(loadFileNames_);
}

} // namespace mainwin
