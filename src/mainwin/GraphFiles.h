// The graph list and the file commands that fill it: the File menu and the operation toolbar, reserving a
// data slot, registering and deleting graphs, opening spectrum files, saving the active graph in the
// format its extension names, and "Clear All Data", which reads the last opened files again.
#pragma once

#include "platform/Dialogs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace platform {
class Toolbar;
} // namespace platform

namespace mainwin {

class frmKorvane;

class GraphFiles {
public:
    // Takes the File menu and the operation toolbar from the commands part; holds the file dialog.
    explicit GraphFiles(frmKorvane& host);

    // Remembers the drive and folder of Path (a file or "folder/*.*") as the last ones.
    void RememberFolder(const std::string& Path);

    // Room at the front of the list and a free slot for a new graph; -1 when there is none.
    int16_t InsertGraph();
    // The entries from Start moved one place down (Shift is always 1); false with a message when it cannot.
    bool ShiftGraph(int16_t Start, int16_t Shift);
    // Slot DataNo listed as entry GrpNo in window WinNo, drawn and shown.
    void SetGraph(int16_t WinNo, int16_t GrpNo, int16_t DataNo, const std::string& Name);
    // Acts only on a listed graph; the others are left alone.
    void DeleteGraph(int16_t GrpNo);
    // The data slot of entry GrpNo (-1 the active graph's); -1 for an entry out of range.
    int16_t GetGraphDataNo(int16_t GrpNo);
    // Acts only on a listed graph (True, nothing changed, for any other entry).
    int16_t ClearGrp(int16_t GrpNo);
    // Every listed graph cleared, last first; False when the user kept them.
    int16_t ClearAllGrp();
    // File > Open: the unsaved-data question, the open dialog, and once files are chosen every listed graph
    // deleted and the files read; a cancelled dialog changes nothing.
    void LoadData();
    // The open dialog, then the unsaved-data question; up to 10 chosen files read one after another, each
    // after the graphs listed.
    void FileLoad();
    // Reads FileName into the lowest free data slot and lists it after the listed graphs (the entry the
    // callers pass as GrpNo) in window WinNo, as the active graph. A failed read takes neither slot nor
    // entry. -1 read, 0 failed.
    int16_t ReadGraph(int16_t WinNo, int16_t GrpNo, const std::string& FileName);
    // The save dialog for the active graph; the extension typed chooses the writer. -1 written, 0 not.
    int16_t FileSave();
    // Every listed graph deleted, then the files of the last Open read again.
    void ClearAllData();
    // The drive, folder and files of the last Open.
    std::string LastDrive() const { return lastDrive_; }
    std::string LastFolder() const { return lastFolder_; }
    std::vector<std::string> LoadFileName() const { return loadFileNames_; }
    void SetLoadFileName(const std::vector<std::string>& paths) { loadFileNames_ = paths; }

    platform::FileDialog cdgFileSelect;
    QMenu* mnuFile = nullptr;
    QAction* mnuLoad = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuProperty = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuCloseGraph = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuRoiEnd = nullptr;
    platform::Toolbar* tlbrOperation = nullptr;

private:
    int16_t GetGraphSpace();
    bool RemoveGraph(int16_t GrpNo); // DeleteGraph; false when the user kept the graphs
    void SelectAfterDelete();
    void ApplyWindowSwitches(int16_t WinNo);
    // Whether the user has already agreed to lose the unsaved graphs, or is asked now.
    enum class Discard { Ask, Agreed };
    bool DeleteAllListed(Discard discard);
    // The files chosen in the open dialog; none when it was cancelled.
    std::optional<std::vector<std::string>> ChooseFilesToOpen();
    // Remembers the chosen files (at most 10) as the last opened and reads them.
    void ReadChosenFiles(std::vector<std::string> paths);
    void ReadFiles(const std::vector<std::string>& paths);
    void RegisterReadGraph(int16_t WinNo, int16_t GrpNo, int16_t Slot, const std::string& Name);

    frmKorvane& host_;
    std::string lastDrive_;
    std::string lastFolder_;
    std::vector<std::string> loadFileNames_;
};

} // namespace mainwin
