// The main window: two graph windows that show the graphs of the graph list, the file commands that fill
// the list, the active window and graph, and the one exit procedure. Its members are split over files by
// concern: start-up and exit (frmKorvane.cpp), the controls (frmKorvaneControls.cpp), the layout
// (frmKorvaneLayout.cpp) and view modes (frmKorvaneView.cpp), the graph list (frmKorvaneGraphList.cpp), graph
// selection (frmKorvaneSelection.cpp), file commands (frmKorvaneFiles.cpp), the X and Y scales
// (frmKorvaneScale.cpp, frmKorvaneScaleControls.cpp), display unit and calibration lines (frmKorvaneUnit.cpp),
// cursor readouts (frmKorvaneCursor.cpp) and commands of other windows (frmKorvaneCommands.cpp).
//
// Setting a control's value from code runs its handler at once, as a user's action would; the handlers
// below rely on that, as do the start-up steps.
#pragma once

#include "mainwin/ScaleView.h"
#include "mainwin/WindowLayout.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "store/MainForm.h"
#include "store/Records.h"
#include "store/Units.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace platform {
class ComboBox;
class NumberBox;
class PictureBox;
class ScrollBar;
class TextBox;
class Toolbar;
class UpDown;
} // namespace platform

namespace mainwin {

inline constexpr const char* TitlePrefix = "Zetrik (Data Analyze) --- ";

// The Y full-scale box's text while the axis is logarithmic.
inline constexpr const char* LogScaleText = "LOG";
// The units of the five cursor readouts inumCursorDisp(0..4).
inline constexpr std::array<int16_t, 5> ReadoutUnits{store::UnitCh, store::UnitKeV, store::UnitDValue, store::UnitQ,
                                                     store::UnitTwoTheta};
// The bits of a mouse or key handler's Shift.
inline constexpr int16_t ShiftShift = 1;
inline constexpr int16_t ShiftCtrl = 2;
inline constexpr int16_t ShiftAlt = 4;

class frmKorvane : public QMainWindow, public store::MainForm {
public:
    // Creates the window and runs its initialisation (which loads it); installs it as store::mainForm().
    explicit frmKorvane(QWidget* parent = nullptr);
    ~frmKorvane() override;
    frmKorvane(const frmKorvane&) = delete;
    frmKorvane& operator=(const frmKorvane&) = delete;

    // What the exit procedure runs last to end the process (the event loop's end by default).
    void setProcessEnd(std::function<void()> end) { processEnd_ = std::move(end); }

    // ---- Start-up and shut-down ----
    void ExitProc() override;
    void mnuExit_Click() { ExitProc(); }
    // The unsaved-data question for every entry in State 2; true when the user declined (keep the graphs).
    bool CheckNoSave();

    // ---- Graph list and data slots ----
    int16_t InsertGraph() override;
    bool ShiftGraph(int16_t Start, int16_t Shift);
    void SetGraph(int16_t WinNo, int16_t GrpNo, int16_t DataNo, const std::string& Name) override;
    // Acts only on a listed graph; the others are left alone.
    void DeleteGraph(int16_t GrpNo) override;
    int16_t GetGraphDataNo(int16_t GrpNo) override;
    int16_t GraphNo() override { return intGraphNo; }
    // The data slot of the active graph, always GrpList(intGraphNo).DataNo.
    int16_t intDataNo() const;

    // ---- Opening, saving and closing graphs ----
    // File > Open: every listed graph deleted (unless the user keeps unsaved ones), then FileLoad.
    void LoadData();
    // The open dialog; up to 10 chosen files read one after another, each after the graphs listed.
    void FileLoad() override;
    // Reads FileName into the lowest free data slot and lists it after the listed graphs (the entry the
    // callers pass as GrpNo) in window WinNo, as the active graph. A failed read takes neither slot nor
    // entry. -1 read, 0 failed.
    int16_t ReadGraph(int16_t WinNo, int16_t GrpNo, const std::string& FileName) override;
    // The save dialog for the active graph; the extension typed chooses the writer.
    void FileSave() override;
    // Every listed graph deleted, then the files of the last Open read again.
    void ClearAllData();
    void mnuCloseGraph_Click() { DeleteGraph(intGraphNo); }
    void mnuProperty_Click() { ShowProperty(); }
    void mnuPrint_Click() { PrintGraph(intGraphNo); }
    std::string LastDrive() const override { return lastDrive_; }
    std::string LastFolder() const override { return lastFolder_; }
    std::vector<std::string> LoadFileName() const override { return loadFileNames_; }
    void ClearPicGraph(int16_t Win) override;

    // ---- Active window and graph selection ----
    int16_t GetRealWinNo() override;
    int16_t GetGrpNo() override;
    int16_t GetGrpNo2();
    int16_t GetGrpSelIndex(int16_t Win);
    void ChangeActiveWin(int16_t WinNo) override;
    void Add_cboGraphSel() override;
    void Change_cboGrphSel(int16_t Win, int16_t Index) override;
    void ChgStrColor_chkGrp(int16_t Win, int16_t i, const QString& Caption, int32_t Color);
    void ChgValue_chkGrp(int16_t Win, int16_t i, int16_t Value) override;
    void ChgAllCaption_chkGrp(int16_t Win, int16_t GrpNo);
    void InitChkGrp() override;
    void ShowAllChkGrp() override;
    // Acts only on a listed graph (True, nothing changed, for any other entry).
    int16_t ClearGrp(int16_t GrpNo) override;
    int16_t ClearAllGrp() override;
    void tlbOperationInit() override;
    void ShowProperty() override;
    void SetWinBackColor(int16_t Win, int32_t Color) override;
    void SetCsrDispFormat(int16_t DataType) override;

    // ---- Layout and view modes ----
    // Lays the window out for its client size (nothing below 6000 x 4000 twips or before start-up ends).
    void Form_Resize();
    // The border between the graph windows dragged by its handle (Y in twips within the handle).
    void fraWinHeight_MouseDown();
    void fraWinHeight_MouseMove(double Y);
    void fraWinHeight_MouseUp();
    void ckbExpand_Click();
    void tlbrDisplay_ButtonClick(const QString& Key);
    void mnuExpandOn_Click();
    void mnuExpandOff_Click();
    void mnuDot_Click();
    void mnuLine_Click();
    void mnuPaint_Click();
    void mnuWinType_Click(int16_t Index);
    void fraMemo_Click(int16_t Index);
    // The range markers of the active window at channel 0 and MaxChNum.
    void SetAreaFull();

    // ---- Scales, display unit and the calibration lines ----
    void SetXSpan(int16_t Span, bool Redraw);
    // A span of at least 32 channels (written back into Span) around the cursor, as the span commands set it.
    void SetSpanCh(double& Span);
    void XScaleDraw() override;
    void hsbStartX_Change();
    void VtAutoScale(int16_t Win, int16_t DataNo);
    void SetYScale(int16_t Win, bool Redraw);
    void YScaleDraw(int16_t Win, bool Redraw);
    void ckbLogScale_Click();
    void ckbNorScale_Click();
    void ckbVtAuto_Click();
    void mnuLogarithmic_Click();
    void mnuAutomatic_Click();
    void mnuNorScale_Click();
    void cboUnitX_Click();
    void optEGC_Click(int16_t Index);
    void optEGC_DblClick(int16_t Index);
    void Label3_Click() { optEGC_DblClick(1); }
    // A 2θ box edited by the user; the rewrite to five decimals waits for Enter or the focus leaving.
    void txt2Theta_Change(int16_t Index);
    void txt2Theta_Rewrite(int16_t Index);
    void SetEGCParam(int16_t Index, const std::array<double, 3>& Coef) override;

    // Layout, view and scale state.
    DesignedGeometry Designed; // recorded once at start-up
    int32_t lngSplitH = 0;     // window 1's height during a drag of the border
    int16_t blnYBarByCode = store::BoolFalse; // the automatic scale is moving hsbWidthY

    // ---- Cursor ----
    void CsrX_Change(int16_t Ch) override;
    void DispCsrValue(int16_t Data, int16_t Ch);
    void DispCsrCount(int16_t Win);
    int16_t GetRegions(int16_t& St, int16_t& Ed) override;
    void SetValue_inumCursorCh(double Value) override;
    double GetValue_inumCursorCh() override;
    // Moves the cursor: "+" and "-" one channel, a signed number relative ("+20", "+0"), else absolute.
    void spnCursor_SpinUpDown(const std::string& Step);
    // The centre of the active graph's peak under the cursor, the cursor moved onto it; -1 for none.
    double CsrChannel() override;
    // Range marker Which (0 start, 1 end) of window Win to channel Ch, pushing the other one aside.
    void SetAreaCsr(int16_t Win, int16_t Data, int16_t Which, int16_t Ch);
    void DispPeakMemo(int16_t Win, int16_t Data, int16_t Pk);
    void EraseRegionMark();
    void JumpPeak(int16_t Dir); // 1 next peak, 0 previous
    // Mouse, keys, spin buttons and scroll timer of the graph windows (X in channels).
    void picGraph_MouseMove(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void picGraph_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void picGraph_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void picGraph_Click(int16_t Index);
    void picGraph_DblClick(int16_t Index);
    void timCursor_Timer();
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void updCursorX_Change();
    void chkArea_Click();

    // Cursor, mouse and key state.
    int16_t intMouseCh = 0;    // channel of the last mouse move (of the press, once pressed)
    int16_t intBandFixR = 0;   // band end held while the left edge is dragged
    int16_t intBandFixL = 0;   // band end held while the right edge is dragged
    int16_t intDragMarker = -1; // range marker being dragged: -1 none, 0 start, 1 end
    int16_t intMouseBtn = 0;
    int16_t intRegionOn = 0;   // 1 from a left press to the next left release
    float sngLastMouseX = 0;
    int16_t intLastShift = 0;  // shift state of the previous Left or Right key
    int16_t intCtrlAnchor = 0; // cursor channel when Ctrl went down for a key selection
    int16_t blnCsrSpinBusy = 0; // Boolean: the cursor is bringing updCursorX into step
    platform::CheckBox* chkArea = nullptr; // "AREA SET"
    QTimer* timCursor = nullptr;

    // ---- Commands not built yet that other windows already call ----
    void cmdWider_Click() override;
    void cmdNarrower_Click() override;
    void ScaleTaller() override;
    void ScaleShorter() override;
    void hsbWidthY_Change() override;
    void itxtScaleY_KeyPress(int16_t& KeyAscii) override;
    void inumScaleX_KeyPress(int16_t& KeyAscii) override;
    void chkWinStyle_Click() override;
    void ChgRoiColor() override;
    void NaxAreaFitBackGroundDataSet(int16_t GrpNo) override;
    void Calib_FitDel() override;
    void Calib_SmothBk() override;
    void EneCalEnd() override;
    void PrintGraph(int16_t GrpNo) override;
    int16_t PreViewPb() override { return store::BoolFalse; }
    int16_t PrnDrawWidth() override { return 1; }
    int16_t DotStep() override { return 1; }

    // ---- Fields ----
    int16_t intWinNo = 0;   // the active graph window
    int16_t intGraphNo = 0; // the active graph: the entry selected in the active window's box
    int16_t ChkGrpBusy = store::BoolFalse;
    int16_t blnResizeOn = store::BoolFalse;
    double SplitRatio = 0.5;
    double ViewStart = 0;
    double ViewSpan = 0;
    int16_t blnXSpanBusy = store::BoolFalse;
    int16_t blnSyncBoth = store::BoolTrue;
    std::array<int32_t, 2> lngYFull{};
    int16_t XUnit = 0;
    int16_t intScrollDir = 0;
    int16_t intBandAct = 0;
    int16_t intHitMode = 0;
    int16_t intRegionSt = -1;
    int16_t intRegionEd = -1;

    // ---- Controls ----
    platform::FileDialog cdgFileSelect;

    QMenu* mnuFile;
    QAction* mnuLoad;
    QAction* mnuSave;
    QAction* mnuProperty;
    QAction* mnuPrint;
    QAction* mnuCloseGraph;
    QAction* mnuExit;
    QAction* mnuRoiEnd; // not in a menu until the full menus are built
    platform::Toolbar* tlbrOperation;

    // Per graph window 0 and 1.
    std::array<platform::Frame*, 2> fraGraph{};
    std::array<platform::PictureBox*, 2> picGraph{};
    std::array<platform::PictureBox*, 2> picScaleY{};
    std::array<QLabel*, 2> lblCount{};
    std::array<platform::NumberBox*, 2> inumCursorCnt{};
    std::array<platform::ComboBox*, 2> cboGrphSel{};
    std::array<platform::TextBox*, 2> itxtGraphName{};
    std::array<platform::Frame*, 2> fraWinHeight{};
    std::array<platform::Frame*, 2> fraDispSw{};
    std::array<platform::Frame*, 2> fraMemo{};
    std::array<QLabel*, 2> lblMemo{};
    platform::CheckBoxArray chkFilePile;
    platform::CheckBoxArray chkGrp; // index window * 10 + list entry

    // X scale strip.
    platform::Frame* fraSubScale;
    platform::PictureBox* picSubScale;
    platform::ScrollBar* hsbStartX;
    platform::NumberBox* imnSpanCh;
    platform::NumberBox* inumScaleX;
    platform::ComboBox* cboUnitX;
    platform::CommandButton* cmdWider;
    platform::CommandButton* cmdNarrower;

    // Y scale strip and modes.
    platform::Frame* fraYScale;
    platform::ScrollBar* hsbWidthY;
    platform::TextBox* itxtScaleY;
    platform::ToggleButton* ckbLogScale;
    platform::ToggleButton* ckbVtAuto;
    platform::ToggleButton* ckbNorScale;
    platform::ToggleButton* ckbExpand;
    platform::CheckBox* chkWinStyle;

    // Cursor readouts.
    platform::Frame* fraCursor;
    platform::NumberBox* inumCursorCh;
    platform::UpDown* updCursorX;
    platform::CheckBox* chkCsrType;
    std::array<platform::NumberBox*, 5> inumCursorDisp{};
    std::array<QLabel*, 5> lblDispUnit{};

    // Calibration lines: 0 the default record, 1 the file read last.
    platform::Frame* fraEGC;
    QLabel* Label3;
    platform::OptionButtonArray optEGC;
    std::array<QLabel*, 2> lblEGC{};
    std::array<platform::TextBox*, 2> txt2Theta{};

    // The Display menu, the display toolbar and the row of view buttons.
    QMenu* mnuDisplay = nullptr;
    QAction* mnuExpandOn = nullptr;
    QAction* mnuExpandOff = nullptr;
    QAction* mnuTaller = nullptr;
    QAction* mnuShoter = nullptr;
    QAction* mnuLogarithmic = nullptr;
    QAction* mnuAutomatic = nullptr;
    QAction* mnuNorScale = nullptr;
    QAction* mnuNarrower = nullptr;
    QAction* mnuWider = nullptr;
    QMenu* mnuDMode = nullptr;
    QAction* mnuDot = nullptr;
    QAction* mnuLine = nullptr;
    QAction* mnuPaint = nullptr;
    std::array<QAction*, 2> mnuWinType{};
    platform::Toolbar* tlbrDisplay = nullptr;
    platform::Frame* fraButtons = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override; // Form_Unload
    void resizeEvent(QResizeEvent* event) override;

private:
    // Start-up.
    void Form_Initialize();
    void Form_Load();
    void CreateControls();
    void CreateMenus();
    void CreateGraphWindow(int16_t w);
    void CreateScaleStrips();
    void CreateCursorFrame();
    void CreateCalibrationFrame();
    void WireHandlers();
    // Cursor tools (frmKorvaneCursor.cpp, frmKorvaneMouse.cpp, frmKorvaneKeys.cpp).
    void WireCursorHandlers();
    void InstallKeyPreview();
    int16_t CursorCh() const; // the cursor box's channel, rounded, in 0..MaxChNum-1
    bool Expanded() const;
    void MoveCursorTo(int16_t Ch); // an absolute cursor step
    void SetKeySelection();        // Ctrl+Left/Right: markers from the anchor to the cursor
    void UnloadStartWindows();

    // Layout and view modes (frmKorvaneLayout.cpp, frmKorvaneView.cpp).
    void DesignControls();
    void DesignGraphWindow(int16_t w);
    void CreateDisplayCommands();
    void WireViewHandlers();
    void RecordDesignedGeometry();
    void PlaceAlignedRows();
    void ApplyLayout(const WindowLayout& Layout);
    void PlaceDisplaySwitches();
    // The controls right of hsbStartX, as design::SpanControls orders them.
    std::array<QWidget*, 4> SpanControls() const;
    void chkFilePile_Click(int16_t Index);
    void ExpandOn();
    void ExpandOff();
    void ShowOverview();
    void SetDrawMode(QAction* Item, int16_t Mode);
    void SetWinTypeItems(bool Enabled);
    // Scales (frmKorvaneScale.cpp, frmKorvaneScaleControls.cpp, frmKorvaneUnit.cpp).
    std::vector<int16_t> FollowingWindows() const;
    void ShowXView(const XView& View, bool Redraw);
    void ApplySpan(double Span);
    double SpanInUnit(double Span);
    // The full scale the Y box keeps as its tag (0 when the tag is no number).
    double TaggedFullScale() const;
    // A new full scale: its decimal text as the Y box's tag, its count label as the box's text.
    void SetFullScaleTag(const QString& Tag);
    // The X scroll bar in step with the view: its value is the channel just right of the view.
    void SetXScrollBar();
    void SetExpandedBand(int16_t Span);

    // Graph list.
    int16_t GetGraphSpace();
    bool RemoveGraph(int16_t GrpNo); // DeleteGraph; false when the user kept the graphs
    void SelectAfterDelete();
    void ApplyWindowSwitches(int16_t WinNo);

    // Files.
    bool DeleteAllListed();
    void ReadFiles(const std::vector<std::string>& paths);
    void RegisterReadGraph(int16_t WinNo, int16_t GrpNo, int16_t Slot, const std::string& Name);

    // Graph selection.
    void cboGrphSel_Click(int16_t Win);
    void chkGrp_Click(int16_t Index);
    void SetChkGrp(int16_t Win, int16_t i, const QString& Caption, bool Active);
    void ShowChkGrp(int16_t Win, int16_t i, bool Show);
    void SetTitle(const std::string& name);
    void SelGraph_Repl(bool Show);
    void SelGraph_Delete(int16_t Row);
    void SelGraph_ChangeCurChek(int16_t GrpNo);

    // Scales, calibration line and cursor.
    void chkCsrType_Click();
    void ClearPkTable();
    void ResetRoiState();

    std::string lastDrive_;
    std::string lastFolder_;
    std::vector<std::string> loadFileNames_;
    std::function<void()> processEnd_;
};

} // namespace mainwin
