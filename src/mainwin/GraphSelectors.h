// The active window and graph: each graph window's selector and name box, and its ten graph check boxes
// that show a graph in that window or move it there.
#pragma once

#include "platform/Buttons.h"
#include "store/Records.h"

#include <QString>

#include <array>
#include <cstdint>

class QWidget;

namespace platform {
class ComboBox;
class TextBox;
} // namespace platform

namespace mainwin {

class frmKorvane;

class GraphSelectors {
public:
    explicit GraphSelectors(frmKorvane& host) : host_(host) {}

    // Creates window w's selector and name box inside its frame.
    void CreateSelector(int16_t w, QWidget* frame);
    // Creates window w's ten graph check boxes inside its frame, hidden.
    void CreateGraphBoxes(int16_t w, QWidget* frame);
    // Every control at its designed place.
    void Design();
    // Connects the controls to their handlers.
    void Wire();

    // The active graph window.
    int16_t intWinNo() const { return intWinNo_; }
    // Sets the active window number alone, with nothing redrawn or reselected.
    void SetActiveWinNo(int16_t WinNo) { intWinNo_ = WinNo; }
    // The active graph: the entry selected in the active window's box.
    int16_t intGraphNo() const { return intGraphNo_; }
    // The data slot of the active graph, always GrpList(intGraphNo).DataNo.
    int16_t intDataNo() const;
    // The window whose selector governs: window 0 in the expanded view, else the active one.
    int16_t GetRealWinNo() const;
    // The entry selected in the governing window's box.
    int16_t GetGrpNo() const;
    // The number of taken slots after the selected entry's (at least 0).
    int16_t GetGrpNo2() const;
    // The entry selected in window Win's box (0 when none is).
    int16_t GetGrpSelIndex(int16_t Win) const;
    // Window WinNo active (framed unless expanded), its selected graph active, the title and "Close Graph"
    // naming it.
    void ChangeActiveWin(int16_t WinNo);
    // Window 0 active with the graph its selector shows, as start-up leaves them.
    void ResetActive();
    // Both selectors refilled with the list's names.
    void Add_cboGraphSel();
    // Entry Index selected in window Win's box (its handler runs).
    void Change_cboGrphSel(int16_t Win, int16_t Index);
    // Graph box i of window Win: caption at 12 points on Color.
    void ChgStrColor_chkGrp(int16_t Win, int16_t i, const QString& Caption, int32_t Color);
    // Graph box i of window Win ticked (1) or not (0); its handler runs.
    void ChgValue_chkGrp(int16_t Win, int16_t i, int16_t Value);
    // The same for a tick the user gave elsewhere (the selection list's "Disp"): a tick that shows the graph
    // chooses its calibration, as the user's click on the box does.
    void UserChgValue_chkGrp(int16_t Win, int16_t i, int16_t Value);
    // The handler of graph box i of window Win, run whether or not its value changed.
    void RunChkGrp_Click(int16_t Win, int16_t i) { chkGrp_Click(static_cast<int16_t>(Win * store::MaxGraphs + i)); }
    // Window Win's boxes captioned by kind, GrpNo's ticked and bold, its cursor and markers redrawn.
    void ChgAllCaption_chkGrp(int16_t Win, int16_t GrpNo);
    // Every listed graph's box shown in both windows, ticked in the window that shows it.
    void InitChkGrp();
    // The boxes of listed graphs shown, the others hidden.
    void ShowAllChkGrp();
    // The property sheet of the selected graph (a message when none is selected).
    void ShowProperty();

    std::array<platform::ComboBox*, 2> cboGrphSel{};
    std::array<platform::TextBox*, 2> itxtGraphName{};
    platform::CheckBoxArray chkGrp; // index window * 10 + list entry

private:
    void cboGrphSel_Click(int16_t Win);
    void chkGrp_Click(int16_t Index);
    void chkGrp_UserClick(int16_t Index); // after chkGrp_Click, for the user's own clicks only
    void SetChkGrp(int16_t Win, int16_t i, const QString& Caption, bool Active);
    void ShowChkGrp(int16_t Win, int16_t i, bool Show);

    frmKorvane& host_;
    int16_t intWinNo_ = 0;
    int16_t intGraphNo_ = 0;
    int16_t ChkGrpBusy = store::BoolFalse;
};

} // namespace mainwin
