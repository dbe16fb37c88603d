// The cursor of both graph windows and what moves it: the cursor box with its spin buttons, the cursor
// type, "AREA SET", the readouts in five units, the range markers and the marked region, the peak memo,
// the mouse on the graph windows with the band of the expanded view, the scroll timer and the key map.
#pragma once

#include "mainwin/GraphMouse.h"
#include "platform/Buttons.h"
#include "store/Records.h"
#include "store/Units.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

class QLabel;
class QTimer;

namespace platform {
class NumberBox;
class TextBox;
class UpDown;
} // namespace platform

namespace mainwin {

class frmKorvane;

// The units of the five cursor readouts inumCursorDisp(0..4).
inline constexpr std::array<int16_t, 5> ReadoutUnits{store::UnitCh, store::UnitKeV, store::UnitDValue, store::UnitQ,
                                                     store::UnitTwoTheta};
class CursorTools : private GraphMouseView {
public:
    // Creates the cursor frame with its boxes and readouts, and the scroll timer.
    explicit CursorTools(frmKorvane& host);

    // Every control at its designed place.
    void Design();
    // The cursor frame at its place above the window's bottom edge.
    void PlaceAtBottom(int Bottom);
    // Connects the controls, the graph windows' mouse and the key map to their handlers.
    void Wire();
    // The readouts' unit labels and number patterns.
    void SetReadoutUnits();
    // No region marked or being marked, no mouse action under way.
    void ResetMouse();
    // Forgets the marked region without erasing it.
    void ForgetRegion();

    // The mouse machine of the graph windows: the marked region, the drag, the band and the scrolling.
    const GraphMouse& mouse() const { return mouse_; }
    GraphMouse& mouse() { return mouse_; }
    // The shift state of the previous Left or Right key.
    int16_t intLastShift() const { return intLastShift_; }

    // The spin buttons reach the channels the cursor keys reach, 0..MaxChNum-1.
    void SetSpinLimits();
    // The cursor box's channel, rounded, in 0..MaxChNum-1.
    int16_t CursorCh() const;
    // The cursor on channel Ch in the shown windows, the view centred on it with the same span.
    void CsrX_Change(int16_t Ch);
    // The five readouts for channel Ch of slot Data; empty when the slot holds no graph or no such channel.
    void DispCsrValue(int16_t Data, int16_t Ch);
    // Window Win's count box: the count under the cursor in the graph the window shows; empty when it shows
    // none or the graph has no such channel.
    void DispCsrCount(int16_t Win);
    // The readouts of the active graph and the shown windows' count boxes at the cursor.
    void RefreshReadouts();
    // The active window's range markers as St..Ed; False (and -1, -1) when no range is marked.
    int16_t GetRegions(int16_t& St, int16_t& Ed);
    // Sets the cursor-channel box as other windows do; a value set from code moves nothing.
    void SetValue_inumCursorCh(double Value);
    double Value_inumCursorCh() const;
    // The readouts a data type has: channel, d and 2θ for angle-dispersive data, else all but 2θ.
    void SetCsrDispFormat(int16_t DataType);
    // Moves the cursor: "+" and "-" one channel, a signed number relative ("+20", "+0"), else absolute.
    void spnCursor_SpinUpDown(const std::string& Step);
    // The centre of the active graph's peak under the cursor, the cursor moved onto it; -1 for none.
    double CsrChannel();
    // Range marker Which (0 start, 1 end) of window Win to channel Ch, pushing the other one aside.
    void SetAreaCsr(int16_t Win, int16_t Data, int16_t Which, int16_t Ch);
    // The range markers of the active window at channel 0 and MaxChNum.
    void SetAreaFull();
    // Peak Pk of slot Data in window Win's memo panel, beside the cursor at the top of the plot.
    void DispPeakMemo(int16_t Win, int16_t Data, int16_t Pk);
    // The region a drag marked erased and forgotten.
    void EraseRegionMark() override;
    // The cursor to the next (1) or previous (0) peak, its memo shown and, with "AREA SET", its range marked.
    void JumpPeak(int16_t Dir);
    // The mouse on graph window Index (X in channels), handed to the mouse machine.
    void picGraph_MouseMove(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void picGraph_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void picGraph_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    // A double click: the machine's part, then the memo of the peak under the cursor.
    void picGraph_DblClick(int16_t Index);
    // One tick of the scroll timer: the view moves, the cursor stays where the mouse left it.
    void timCursor_Timer();
    // The key map (KeyCode a virtual key, Shift its bits).
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    // The peak-count field: the peak count of the active graph, empty while no graph is listed there.
    void ShowPeakCount();

    platform::Frame* fraCursor = nullptr;
    platform::NumberBox* inumCursorCh = nullptr;
    platform::UpDown* updCursorX = nullptr;
    platform::CheckBox* chkCsrType = nullptr;
    platform::CheckBox* chkArea = nullptr; // "AREA SET"
    std::array<platform::NumberBox*, 5> inumCursorDisp{};
    std::array<QLabel*, 5> lblDispUnit{};
    platform::TextBox* itxtNoPeak = nullptr; // the active graph's peak count, read only
    QLabel* lblNoPeak = nullptr;
    QTimer* timCursor = nullptr;

private:
    void SetKeySelection();        // Ctrl+Left/Right: markers from the anchor to the cursor
    void ClearReadouts();          // the five readouts empty: no graph, or a channel it does not have
    // The list entry shown in window Win: its selector's, window 0's in the expanded view; -1 for none.
    int16_t ShownGraph(int16_t Win) const;
    void InstallKeyPreview();
    void updCursorX_Change();
    void inumCursorCh_Enter();
    void chkCsrType_Click();
    void chkArea_Click();

    // GraphMouseView
    bool Expanded() const override;
    int16_t ActiveWin() const override;
    void OverviewBand(int16_t& Start, int16_t& Width) const override;
    int16_t MarkerAt(int16_t Win, int16_t Ch) const override;
    double ViewStart() const override;
    double ViewSpan() const override;
    void MoveCursorTo(int16_t Ch) override; // an absolute cursor step
    void SetMarker(int16_t Win, int16_t Which, int16_t Ch) override;
    void TickAreaSet() override;
    void ShowPointer(int16_t Win, int16_t Hit) override;
    void RefreshPlots() override;
    void ActivateWin(int16_t Win) override;
    void StartScrollTimer() override;
    void StopScrollTimer() override;
    void GrabBand() override;
    void DropBand(int16_t Ch) override;
    void ResizeBand(int16_t FixL, int16_t FixR, int16_t Ch) override;
    void SettleCursor() override;
    void ChooseRoiColor() override;

    frmKorvane& host_;
    GraphMouse mouse_;
    int16_t intLastShift_ = 0;
    int16_t intCtrlAnchor = 0;  // cursor channel when Ctrl went down for a key selection
    int16_t blnCsrSpinBusy = 0; // Boolean: the cursor is bringing updCursorX into step
};

} // namespace mainwin
