// The main window: the host of its parts (graph windows, graph selectors, graph files, view scales, view
// modes, cursor tools, calibration lines, printing), each of which owns its controls and its state. The host runs
// the start-up and exit, implements store::MainForm and keeps every named handler the rest of the program
// calls as a short forward to the part that owns it; the parts reach one another only through the host.
//
// Setting a control's value from code runs its handler at once, as a user's action would; the handlers
// rely on that, as do the start-up steps.
#pragma once

#include "mainwin/CalibrationLines.h"
#include "mainwin/CalibrationMode.h"
#include "mainwin/Commands.h"
#include "mainwin/CursorTools.h"
#include "mainwin/DerivedGraphs.h"
#include "mainwin/GraphFiles.h"
#include "mainwin/GraphSelectors.h"
#include "mainwin/GraphPrinting.h"
#include "mainwin/GraphWindows.h"
#include "mainwin/PeakCommands.h"
#include "mainwin/ViewModes.h"
#include "mainwin/ViewScales.h"
#include "store/MainForm.h"
#include "store/Records.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mainwin {

class frmSelGraph;

inline constexpr const char* TitlePrefix = "Zetrik (Data Analyze) --- ";

class frmKorvane : public QMainWindow,
                   public store::MainForm,
                   public CommandHost,
                   public DerivedGraphs::Host,
                   public PeakCommands::Host {
public:
    // Creates the window and its parts and runs its initialisation (which loads it); installs it as
    // store::mainForm().
    explicit frmKorvane(QWidget* parent = nullptr);
    ~frmKorvane() override;
    frmKorvane(const frmKorvane&) = delete;
    frmKorvane& operator=(const frmKorvane&) = delete;

    // Pixels above the client area: the menu bar and the row of toolbars under it.
    int ChromeHeight() const;
    // What the exit procedure runs last to end the process (the event loop's end by default).
    void setProcessEnd(std::function<void()> end) { processEnd_ = std::move(end); }

    // ---- The parts ----
    Commands& commands() { return *commands_; }
    DerivedGraphs& derived() { return *derived_; }
    GraphWindows& windows() { return *windows_; }
    GraphSelectors& selectors() { return *selectors_; }
    GraphFiles& graphs() { return *graphs_; }
    ViewScales& scales() { return *scales_; }
    ViewModes& modes() { return *modes_; }
    CursorTools& cursor() { return *cursor_; }
    CalibrationLines& calibration() { return *calibration_; }
    CalibrationMode& calibrationMode() { return *calibrationMode_; }
    const Commands& commands() const { return *commands_; }
    GraphPrinting& printing() { return *printing_; }
    const GraphWindows& windows() const { return *windows_; }
    const GraphSelectors& selectors() const { return *selectors_; }
    const ViewScales& scales() const { return *scales_; }
    const ViewModes& modes() const { return *modes_; }
    const CursorTools& cursor() const { return *cursor_; }

    // ---- Start-up and shut-down ----
    void ExitProc() override;
    void mnuExit_Click() { ExitProc(); }
    // The unsaved-data question for every entry in State 2; true when the user declined (keep the graphs).
    bool CheckNoSave();
    // Before a command empties the whole list: the same question once. The graphs the user lets go count as
    // saved from then on, so the deletions that follow ask nothing more. False when the user kept them.
    bool AgreeToDiscardAll();

    // ---- Graph list and files (GraphFiles) ----
    int16_t InsertGraph() override { return graphs_->InsertGraph(); }
    bool ShiftGraph(int16_t Start, int16_t Shift) { return graphs_->ShiftGraph(Start, Shift); }
    void SetGraph(int16_t WinNo, int16_t GrpNo, int16_t DataNo, const std::string& Name) override
    {
        graphs_->SetGraph(WinNo, GrpNo, DataNo, Name);
    }
    void DeleteGraph(int16_t GrpNo) override { graphs_->DeleteGraph(GrpNo); }
    int16_t GetGraphDataNo(int16_t GrpNo) override { return graphs_->GetGraphDataNo(GrpNo); }
    int16_t ClearGrp(int16_t GrpNo) override { return graphs_->ClearGrp(GrpNo); }
    int16_t ClearAllGrp() override { return graphs_->ClearAllGrp(); }
    void LoadData() override { graphs_->LoadData(); }
    void FileLoad() override { graphs_->FileLoad(); }
    int16_t ReadGraph(int16_t WinNo, int16_t GrpNo, const std::string& FileName) override
    {
        return graphs_->ReadGraph(WinNo, GrpNo, FileName);
    }
    int16_t FileSave() override { return graphs_->FileSave(); }
    void ClearAllData() override { graphs_->ClearAllData(); }
    void mnuCloseGraph_Click() { DeleteGraph(GraphNo()); }
    void mnuProperty_Click() { ShowProperty(); }
    void mnuPrint_Click() { PrintGraph(GraphNo()); }
    std::string LastDrive() const override { return graphs_->LastDrive(); }
    std::string LastFolder() const override { return graphs_->LastFolder(); }
    std::vector<std::string> LoadFileName() const override { return graphs_->LoadFileName(); }
    void SetLoadFileName(const std::vector<std::string>& Paths) override { graphs_->SetLoadFileName(Paths); }
    void tlbOperationInit() override { commands_->tlbOperationInit(); }

    // ---- Active window and graph (GraphSelectors) ----
    int16_t GraphNo() override { return selectors_->intGraphNo(); }
    // The data slot of the active graph, always GrpList(intGraphNo).DataNo.
    int16_t intDataNo() const { return selectors_->intDataNo(); }
    // The active graph window.
    int16_t intWinNo() const { return selectors_->intWinNo(); }
    int16_t GetRealWinNo() override { return selectors_->GetRealWinNo(); }
    int16_t GetGrpNo() override { return selectors_->GetGrpNo(); }
    int16_t GetGrpNo2() { return selectors_->GetGrpNo2(); }
    int16_t GetGrpSelIndex(int16_t Win) { return selectors_->GetGrpSelIndex(Win); }
    void ChangeActiveWin(int16_t WinNo) override { selectors_->ChangeActiveWin(WinNo); }
    void Add_cboGraphSel() override { selectors_->Add_cboGraphSel(); }
    void Change_cboGrphSel(int16_t Win, int16_t Index) override { selectors_->Change_cboGrphSel(Win, Index); }
    void ChgValue_chkGrp(int16_t Win, int16_t i, int16_t Value) override { selectors_->ChgValue_chkGrp(Win, i, Value); }
    void InitChkGrp() override { selectors_->InitChkGrp(); }
    void ShowAllChkGrp() override { selectors_->ShowAllChkGrp(); }
    void ShowProperty() override { selectors_->ShowProperty(); }
    void SetText_txt2Theta(int16_t Index, const std::string& Text) override;
    // Graph box i of window Win captioned Caption on Color.
    void ChgStrColor_chkGrp(int16_t Win, int16_t i, const QString& Caption, int32_t Color)
    {
        selectors_->ChgStrColor_chkGrp(Win, i, Caption, Color);
    }
    void ChgAllCaption_chkGrp(int16_t Win, int16_t GrpNo) { selectors_->ChgAllCaption_chkGrp(Win, GrpNo); }
    // The window's title for the graph named name.
    void SetTitle(const std::string& name) { setWindowTitle(QString::fromStdString(TitlePrefix + name)); }

    // ---- Graph windows and view modes (GraphWindows, ViewModes) ----
    // Lays the window out for its client size (nothing below 6000 x 4000 twips or before start-up ends).
    void Form_Resize() { windows_->Form_Resize(); }
    void ClearPicGraph(int16_t Win) override { windows_->ClearPicGraph(Win); }
    void SetWinBackColor(int16_t Win, int32_t Color) override { windows_->SetWinBackColor(Win, Color); }
    void fraWinHeight_MouseDown() { windows_->fraWinHeight_MouseDown(); }
    void fraWinHeight_MouseMove(double Y) { windows_->fraWinHeight_MouseMove(Y); }
    void fraWinHeight_MouseUp() { windows_->fraWinHeight_MouseUp(); }
    void fraMemo_Click(int16_t Index) { windows_->fraMemo_Click(Index); }
    // True in the expanded view (window 0 the overview with its band, window 1 the zoomed part).
    bool Expanded() const { return modes_->Expanded(); }
    void ckbExpand_Click() { modes_->ckbExpand_Click(); }
    void tlbrDisplay_ButtonClick(const QString& Key) { commands_->tlbrDisplay_ButtonClick(Key); }
    void mnuExpandOn_Click() override { modes_->mnuExpandOn_Click(); }
    void mnuExpandOff_Click() override { modes_->mnuExpandOff_Click(); }
    void mnuDot_Click() override { modes_->mnuDot_Click(); }
    void mnuLine_Click() override { modes_->mnuLine_Click(); }
    void mnuPaint_Click() override { modes_->mnuPaint_Click(); }
    void mnuWinType_Click(int16_t Index) override { modes_->mnuWinType_Click(Index); }
    void chkWinStyle_Click() override { modes_->chkWinStyle_Click(); }
    // The range markers of the active window at channel 0 and MaxChNum.
    void SetAreaFull() override { cursor_->SetAreaFull(); }

    // ---- Scales (ViewScales) ----
    void SetXSpan(int16_t Span, bool Redraw) { scales_->SetXSpan(Span, Redraw); }
    // A span of at least 32 channels (written back into Span) around the cursor, as the span commands set it.
    void SetSpanCh(double& Span) { scales_->SetSpanCh(Span); }
    void XScaleDraw() override { scales_->XScaleDraw(); }
    void hsbStartX_Change() { scales_->hsbStartX_Change(); }
    void VtAutoScale(int16_t Win, int16_t DataNo) { scales_->VtAutoScale(Win, DataNo); }
    void SetYScale(int16_t Win, bool Redraw) { scales_->SetYScale(Win, Redraw); }
    void YScaleDraw(int16_t Win, bool Redraw) { scales_->YScaleDraw(Win, Redraw); }
    void ckbLogScale_Click() { scales_->ckbLogScale_Click(); }
    void ckbNorScale_Click() { scales_->ckbNorScale_Click(); }
    void ckbVtAuto_Click() { scales_->ckbVtAuto_Click(); }
    void mnuLogarithmic_Click() override { scales_->mnuLogarithmic_Click(); }
    void mnuAutomatic_Click() override { scales_->mnuAutomatic_Click(); }
    void mnuNorScale_Click() override { scales_->mnuNorScale_Click(); }
    void cboUnitX_Click() { scales_->cboUnitX_Click(); }
    void cmdWider_Click() override { scales_->cmdWider_Click(); }
    void cmdNarrower_Click() override { scales_->cmdNarrower_Click(); }
    void ScaleTaller() override { scales_->ScaleTaller(); }
    void ScaleShorter() override { scales_->ScaleShorter(); }
    void hsbWidthY_Change() override { scales_->hsbWidthY_Change(); }
    void itxtScaleY_KeyPress(int16_t& KeyAscii) override { scales_->itxtScaleY_KeyPress(KeyAscii); }
    void inumScaleX_KeyPress(int16_t& KeyAscii) override { scales_->inumScaleX_KeyPress(KeyAscii); }

    // ---- Calibration lines (CalibrationLines) ----
    void optEGC_Click(int16_t Index) { calibration_->optEGC_Click(Index); }
    void optEGC_DblClick(int16_t Index) { calibration_->optEGC_DblClick(Index); }
    void Label3_Click() { optEGC_DblClick(1); }
    void txt2Theta_Change(int16_t Index) { calibration_->txt2Theta_Change(Index); }
    void txt2Theta_Rewrite(int16_t Index) { calibration_->txt2Theta_Rewrite(Index); }
    void SetEGCParam(int16_t Index, const std::array<double, 3>& Coef) override
    {
        calibration_->SetEGCParam(Index, Coef);
    }

    // ---- Cursor (CursorTools) ----
    void CsrX_Change(int16_t Ch) override { cursor_->CsrX_Change(Ch); }
    void DispCsrValue(int16_t Data, int16_t Ch) { cursor_->DispCsrValue(Data, Ch); }
    void DispCsrCount(int16_t Win) override { cursor_->DispCsrCount(Win); }
    int16_t GetRegions(int16_t& St, int16_t& Ed) override { return cursor_->GetRegions(St, Ed); }
    void SetValue_inumCursorCh(double Value) override { cursor_->SetValue_inumCursorCh(Value); }
    double Value_inumCursorCh() override { return cursor_->Value_inumCursorCh(); }
    void SetCsrDispFormat(int16_t DataType) override { cursor_->SetCsrDispFormat(DataType); }
    // Moves the cursor: "+" and "-" one channel, a signed number relative ("+20", "+0"), else absolute.
    void spnCursor_SpinUpDown(const std::string& Step) override { cursor_->spnCursor_SpinUpDown(Step); }
    // The centre of the active graph's peak under the cursor, the cursor moved onto it; -1 for none.
    double CsrChannel() override { return cursor_->CsrChannel(); }
    // Range marker Which (0 start, 1 end) of window Win to channel Ch, pushing the other one aside.
    void SetAreaCsr(int16_t Win, int16_t Data, int16_t Which, int16_t Ch) { cursor_->SetAreaCsr(Win, Data, Which, Ch); }
    void DispPeakMemo(int16_t Win, int16_t Data, int16_t Pk) { cursor_->DispPeakMemo(Win, Data, Pk); }
    void EraseRegionMark() { cursor_->EraseRegionMark(); }
    void JumpPeak(int16_t Dir) override { cursor_->JumpPeak(Dir); } // 1 next peak, 0 previous
    // Mouse, keys, spin buttons and scroll timer of the graph windows (X in channels).
    void picGraph_MouseMove(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)
    {
        cursor_->picGraph_MouseMove(Index, Button, Shift, X, Y);
    }
    void picGraph_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)
    {
        cursor_->picGraph_MouseDown(Index, Button, Shift, X, Y);
    }
    void picGraph_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)
    {
        cursor_->picGraph_MouseUp(Index, Button, Shift, X, Y);
    }
    void picGraph_Click(int16_t /*Index*/) {}
    void picGraph_DblClick(int16_t Index) { cursor_->picGraph_DblClick(Index); }
    void timCursor_Timer() { cursor_->timCursor_Timer(); }
    void Form_KeyDown(int16_t KeyCode, int16_t Shift) { cursor_->Form_KeyDown(KeyCode, Shift); }
    // The one refresh after a change of what the windows show (a graph listed, deleted or changed, a window
    // shown, the active graph changed): the peak count, the readouts and count boxes at the cursor, and the
    // "This File" line.
    void ShownGraphsChanged() override;

    // ---- Toolbars and menus (Commands) ----
    void tlbrFile_ButtonClick(const QString& Key) { commands_->tlbrFile_ButtonClick(Key); }
    void tlbrEnergy_ButtonClick(const QString& Key) { commands_->tlbrEnergy_ButtonClick(Key); }
    void tlbrCalc_ButtonClick(const QString& Key) { commands_->tlbrCalc_ButtonClick(Key); }
    void tlbrOperation_ButtonClick(const QString& Key) { commands_->tlbrOperation_ButtonClick(Key); }
    void tlbrRoiPeak_ButtonClick(const QString& Key) { commands_->tlbrRoiPeak_ButtonClick(Key); }
    int16_t ActiveWindowNo() override { return intWinNo(); }
    void ExpandToggle() override { modes_->tlbrDisplay_ButtonClick(QStringLiteral("Expand")); }
    bool AreaChecked() override;
    void SetAreaChecked(bool Checked) override;
    void ShowLog() override;
    // Switches every toolbar and the menu bar off while a fit lets events run, and back on.
    void SetCommandsBusy(bool Busy) override { commands_->SetCommandsBusy(Busy); }

    // ---- Derived graphs and fits (DerivedGraphs) ----
    void mnuSmooth_Click() override { derived_->mnuSmooth_Click(); }
    void mnuBackGround_Click() override { derived_->mnuBackGround_Click(); }
    void cmdAutoFit_Click() override { derived_->cmdAutoFit_Click(); }
    void cmdManualFitting_Click() override { derived_->cmdManualFitting_Click(); }
    void NaxAreaFit() override { derived_->NaxAreaFit(intWinNo(), GraphNo()); }
    void NaxAreaFitBackGroundDataSet(int16_t GrpNo) override { derived_->NaxAreaFitBackGroundDataSet(GrpNo); }
    int16_t ActiveWindow() override { return intWinNo(); }
    int16_t ActiveGraph() override { return GraphNo(); }
    bool ExpandedView() const override { return Expanded(); }

    // ---- Peak commands (PeakCommands) ----
    void FitPeak(int16_t GrpNo) override;
    void PeakSep(int16_t GrpNo) override;
    void DelPeakInRegion() override;
    void InsPeakInRegion() override;
    void RunGraphBoxClick(int16_t Win, int16_t i) override { selectors_->RunChkGrp_Click(Win, i); }

    // ---- Printing (GraphPrinting) ----
    void PrintGraph(int16_t GrpNo) override { printing_->PrintGraph(GrpNo); }
    int16_t PreViewPb() override { return printing_->PreViewPb(); }
    int16_t PrnDrawWidth() override { return printing_->PrnDrawWidth(); }
    int16_t DotStep() override { return printing_->DotStep(); }

    // ---- Small dialogs ----
    // The graph-selection list, loaded on first use; its rows follow the graph list.
    frmSelGraph& selGraph();
    void GraphSel_Repl(bool Show);
    void GraphSel_Delete(int16_t Row);
    void ChangeCurChek(int16_t Row);
    // "Sel Grp": the graph-selection list rebuilt and shown.
    void cmdMnSelGrp_Click() override { GraphSel_Repl(true); }
    // "CalcSpect": the graph arithmetic dialog, modal.
    void mnuCalcSpect_Click() override;
    // "Color...": the colour-table dialog, modal; O K takes its table into ColorTbl.
    void mnuColor_Click() override;
    // "Parameter": the default parameter dialog, modal.
    void Command1_Click() override;
    void ChgRoiColor() override;

    // ---- Windows of other subsystems opened by the commands (frmKorvaneCommands.cpp) ----
    void ResetRoiAll() override {} // empty by design
    void mnuCons_Click() override;
    void mnuSetCons_Click() override;
    void ShowAtom() override;
    void ShowPeakReport() override;
    void cmdShowReport_Click() override;
    void ShowManualFit() override;
    void Calib_FitDel() override;
    void Calib_SmothBk() override;
    void EneCalEnd() override;
    void EnableMainTools(bool Enabled) override;

protected:
    void closeEvent(QCloseEvent* event) override; // Form_Unload
    void resizeEvent(QResizeEvent* event) override;

private:
    // Every part's controls at their designed places.
    void DesignControls();
    // The rows that keep to the bottom edge placed for the client area's height.
    void PlaceAlignedRows();
    // Start-up, in the order of its steps.
    void Form_Initialize();
    void Form_Load();
    void ResetGraphSlots();
    void SetViewDefaults();
    void ColourWindows();
    // After the colour dialog: what was given from the Before table takes the new one's colours.
    void TakeNewColours(std::span<const int32_t> Before);
    void RecolourGraph(int16_t GrpNo, int32_t Color);
    void BindPlotEngine();
    void SetFirstScales();
    void ResetCommandState();
    void SelectFirstGraphs();
    void ShowFirstWindows();
    void UnloadStartWindows();

    std::unique_ptr<Commands> commands_;
    std::unique_ptr<DerivedGraphs> derived_;
    std::unique_ptr<PeakCommands> peakCommands_;
    std::unique_ptr<GraphWindows> windows_;
    std::unique_ptr<GraphSelectors> selectors_;
    std::unique_ptr<GraphFiles> graphs_;
    std::unique_ptr<ViewScales> scales_;
    std::unique_ptr<ViewModes> modes_;
    std::unique_ptr<CursorTools> cursor_;
    std::unique_ptr<CalibrationLines> calibration_;
    std::unique_ptr<GraphPrinting> printing_;
    std::unique_ptr<CalibrationMode> calibrationMode_;
    std::unique_ptr<frmSelGraph> selGraph_;
    std::function<void()> processEnd_;
    bool exitHeld_ = false; // a close request waits for the end of a fit
};

} // namespace mainwin
