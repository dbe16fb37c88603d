// The main window as the other subsystems see it. The main window implements this interface and installs
// itself at start-up; the store, the file windows, the fitters, the calibration and the lattice window call
// it instead of knowing the window. Tests install a fake.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace store {

class MainForm {
public:
    virtual ~MainForm() = default;

    // Graph selection and the active window.
    virtual int16_t GetGrpNo() = 0;     // list position selected in the real window's selector; 0 for none
    virtual int16_t GetRealWinNo() = 0; // active window, or 0 in the expanded view
    virtual void ChangeActiveWin(int16_t WinNo) = 0;
    virtual void Change_cboGrphSel(int16_t Win, int16_t Index) = 0;
    virtual void Add_cboGraphSel() = 0;
    virtual void ChgValue_chkGrp(int16_t Win, int16_t i, int16_t Value) = 0;
    virtual void InitChkGrp() = 0;
    virtual void ShowAllChkGrp() = 0;
    virtual void SetWinBackColor(int16_t Win, int32_t Color) = 0;
    virtual void SetCsrDispFormat(int16_t DataType) = 0;

    // The graph list.
    virtual int16_t GraphNo() = 0; // the active graph's list number
    virtual int16_t InsertGraph() = 0; // reserved data slot, or -1
    virtual void SetGraph(int16_t WinNo, int16_t GrpNo, int16_t DataNo, const std::string& Name) = 0;
    virtual void DeleteGraph(int16_t GrpNo) = 0;
    virtual int16_t ClearGrp(int16_t GrpNo) = 0; // Boolean: False when the user kept the graphs
    virtual int16_t ClearAllGrp() = 0;           // Boolean
    virtual int16_t GetGraphDataNo(int16_t GrpNo) = 0; // data slot of list entry GrpNo; -1: the active graph

    // Files.
    virtual void FileLoad() = 0;
    virtual int16_t ReadGraph(int16_t WinNo, int16_t GrpNo, const std::string& FileName) = 0; // -1 read, 0 failed
    virtual std::string LastDrive() const = 0;
    virtual std::string LastFolder() const = 0;
    virtual std::vector<std::string> LoadFileName() const = 0; // the paths the open dialog returned last
    // The paths that "Clear All Data" reads again: the calibration dialog names the spectrum it loaded.
    virtual void SetLoadFileName(const std::vector<std::string>& Paths) = 0;
    // Saves the active graph, the format chosen by the extension; -1 written, 0 not (cancelled or failed).
    virtual int16_t FileSave() = 0;

    // Erases the drawing of the graph picture picGraph(Win), Win 0 or 1.
    virtual void ClearPicGraph(int16_t Win) = 0;

    // Toolbar and view commands.
    virtual void tlbOperationInit() = 0;
    virtual void cmdWider_Click() = 0;
    virtual void cmdNarrower_Click() = 0;
    virtual void ScaleTaller() = 0;
    virtual void ScaleShorter() = 0;
    virtual void hsbWidthY_Change() = 0;
    virtual void itxtScaleY_KeyPress(int16_t& KeyAscii) = 0;
    virtual void inumScaleX_KeyPress(int16_t& KeyAscii) = 0;
    virtual void chkWinStyle_Click() = 0;
    virtual void ChgRoiColor() = 0;

    // Scales and calibration.
    virtual void XScaleDraw() = 0;
    // Writes the calibration formula of line Index (0 default, 1 this file) from A, B, C and selects that line.
    virtual void SetEGCParam(int16_t Index, const std::array<double, 3>& Coef) = 0;

    // Cursor and marked region.
    virtual void CsrX_Change(int16_t Ch) = 0;
    virtual int16_t GetRegions(int16_t& St, int16_t& Ed) = 0; // Boolean: True when a region is marked
    // Sets the cursor-channel box (channels from 0) to Value, as a user's entry would.
    virtual void SetValue_inumCursorCh(double Value) = 0;
    // The value of the cursor-channel box (the cursor channel, counted from 0).
    virtual double Value_inumCursorCh() = 0;
    // The centre (channel from 0) of the active graph's peak at the cursor, the cursor moved onto it; -1 for none.
    virtual double CsrChannel() = 0;

    // Fitting and calibration.
    virtual void NaxAreaFitBackGroundDataSet(int16_t GrpNo) = 0;
    // The express engine's single-peak fit and peak separation of graph GrpNo over the marked region.
    virtual void FitPeak(int16_t GrpNo) = 0;
    virtual void PeakSep(int16_t GrpNo) = 0;
    virtual void Calib_FitDel() = 0;
    virtual void Calib_SmothBk() = 0;
    virtual void EneCalEnd() = 0;
    // Calibration mode's tools that the calibration dialog switches: the File menu and the calculation
    // toolbar's "Calib" and "CalcSpect" keys.
    virtual void EnableMainTools(bool Enabled) = 0;

    // Print and property commands.
    virtual void PrintGraph(int16_t GrpNo) = 0;
    virtual int16_t PreViewPb() = 0;      // Boolean: the print-options dialog was last closed with Preview
    virtual int16_t PrnDrawWidth() = 0;   // dot size of the printout
    virtual int16_t DotStep() = 0;        // channel step of the dot plot
    virtual void ShowProperty() = 0;
    // Sets the text of the main window's 2θ box Index (0 default line, 1 this file's line).
    virtual void SetText_txt2Theta(int16_t Index, const std::string& Text) = 0;

    // The one way the program ends.
    virtual void ExitProc() = 0;
};

// The installed main window. Calling mainForm() before one is installed throws std::logic_error.
MainForm& mainForm();
void setMainForm(MainForm* form);

} // namespace store
