// The graph-selection list, captioned "Graph Select": a small modeless window that lists the ten graph-list
// entries in a grid (shown, window, colour with the current graph's arrow, file name, sample name) and lets
// the user show, hide, activate, move and recolour a graph, open a file and delete a graph, each through the
// main window's own members. It hides itself when another window of the program becomes active unless it
// is pinned ("Fix") or its file dialog or colour picker is up.
#pragma once

#include "platform/Buttons.h"

#include <QDialog>

#include <cstdint>

class QLabel;

namespace platform {
class SpreadGrid;
} // namespace platform

namespace mainwin {

class frmKorvane;

// The grid's columns.
inline constexpr int SelColDisp = 1;
inline constexpr int SelColWin = 2;
inline constexpr int SelColActiv = 3;
inline constexpr int SelColFileName = 4;
inline constexpr int SelColSampName = 5;

class frmSelGraph : public QDialog {
public:
    explicit frmSelGraph(frmKorvane& host, QWidget* parent = nullptr);

    // All ten rows from the graph list, the arrow on the current graph; shown (modeless) when Show is true.
    void GraphSel_Repl(bool Show);
    // Row Row + 1 from GrpList(Row), in window WinNo.
    void GraphSel_Insert(int16_t WinNo, int16_t Row);
    // Row Row + 1 blanked.
    void GraphSel_Delete(int16_t Row);
    // The arrow on row Row + 1 when it holds a graph, off every other row.
    void ChangeCurChek(int16_t Row);

    // The pin state, which the "Fix" box mirrors.
    bool PinFixed() const { return PinFixed_; }

    platform::SpreadGrid* sprGraphSel = nullptr;
    platform::CommandButton* cmdOpen = nullptr;
    platform::CommandButton* cmdCut = nullptr;
    platform::CommandButton* cmdOk = nullptr;
    platform::CheckBox* chkFix = nullptr;
    QLabel* picPin = nullptr;

    // The user's actions on the grid (row 1..10 is list entry row - 1).
    void sprGraphSel_Click(int Col, int Row);
    void sprGraphSel_ButtonClicked(int Col, int Row, int16_t ButtonDown);
    void sprGraphSel_DblClick(int Col, int Row);
    void picPin_Click();
    // Hides the window unless it is pinned or busy with a dialog of its own.
    void Form_Deactivate();

private:
    void BuildControls();
    void cmdOpen_Click();
    void cmdCut_Click();
    void chkFix_Click();
    // True when row Row (1..10) holds a graph: its "Win" cell is not empty.
    bool HoldsGraph(int Row) const;
    // The row's window, 0 or 1.
    int16_t RowWin(int Row) const;
    void ChangeColor(int Row);

    frmKorvane& host_;
    bool GridEvents = true;
    bool PinFixed_ = false;
    bool SelBusy = false;
    bool SelKeep = false;
};

} // namespace mainwin
