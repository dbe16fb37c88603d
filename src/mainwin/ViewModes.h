// The view modes of the main window: the expanded view (window 0 the whole spectrum with a band, window 1
// a zoomed part of it), line up or pile up, the plot style, and the Display menu and display toolbar
// that reach them.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QMenu;

namespace platform {
class CheckBox;
class Toolbar;
class ToggleButton;
} // namespace platform

namespace mainwin {

class frmKorvane;

class ViewModes {
public:
    // Creates the mode buttons in the scales' button row; takes the Display menu and the display toolbar
    // from the commands part.
    explicit ViewModes(frmKorvane& host);

    // Every control at its designed place.
    void Design();
    // Connects the controls to their handlers.
    void Wire();

    // True in the expanded view.
    bool Expanded() const;
    // The expanded view entered or left as the box says.
    void ckbExpand_Click();
    // The expand command runs the box's handler once, and nothing while the box is disabled.
    void tlbrDisplay_ButtonClick(const QString& Key);
    // The Display menu's items: the expanded view (not while the box is disabled), the draw mode of both
    // windows, line up (0) or pile up (1).
    void mnuExpandOn_Click();
    void mnuExpandOff_Click();
    void mnuDot_Click();
    void mnuLine_Click();
    void mnuPaint_Click();
    void mnuWinType_Click(int16_t Index);
    // Pile up shows window 1 with the first listed graph after entry 0; line up hides it.
    void chkWinStyle_Click();

    platform::ToggleButton* ckbExpand = nullptr;
    platform::CheckBox* chkWinStyle = nullptr;
    QMenu* mnuDisplay = nullptr;
    QAction* mnuExpandOn = nullptr;
    QAction* mnuExpandOff = nullptr;
    QMenu* mnuDMode = nullptr;
    QAction* mnuDot = nullptr;
    QAction* mnuLine = nullptr;
    QAction* mnuPaint = nullptr;
    std::array<QAction*, 2> mnuWinType{};
    platform::Toolbar* tlbrDisplay = nullptr;

private:
    void ExpandOn();
    void ExpandOff();
    // Both windows over the whole spectrum of data slot Slot, from its channel 0 whatever the cursor.
    void ShowOverview(int16_t Slot);
    void SetDrawMode(QAction* Item, int16_t Mode);
    void SetWinTypeItems(bool Enabled);

    frmKorvane& host_;
};

} // namespace mainwin
