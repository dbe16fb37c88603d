// The periodic-table window, captioned "Atom elements periodic Table": element and line-kind toggle buttons.
// In marker mode the chosen lines of the marked elements are drawn as labelled symbols on the graph windows;
// in pick mode a user's line-kind press hands that line's energy and name to the owner. A single instance
// that installs itself as the program's energy picker.
#pragma once

#include "calib/EnergyPicker.h"
#include "calib/frmElement.h"
#include "platform/Buttons.h"
#include "platform/SingleWindow.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QGroupBox;

namespace calib {

inline constexpr int16_t AtomButtonCount = 108;  // 0 (no element) and elements 1..107
inline constexpr int16_t AtomElementCount = 111; // elements 0..110 in the mark arrays
inline constexpr int16_t AtomWinCount = 2;
inline constexpr int16_t AtomSlotCount = 10;
inline constexpr int16_t AtomLineFlagCount = 9; // kinds 0..7 are used

class frmAtom : public QDialog, public EnergyPicker, public platform::SingleWindow<frmAtom> {
public:
    explicit frmAtom(QWidget* parent = nullptr);
    ~frmAtom() override;

    // Keeps the owner that receives EntEnargy after each pick (nullptr: nobody).
    void SetObjct(EnergyPickSink* objX) override { owner_ = objX; }
    // 1 pick mode (mode frame and "ＯK" hidden), any other value marker mode with "Mark" selected.
    void DispMode(int16_t intNo) override;
    int16_t DispMode() const { return dispMode_; }
    // The drawing window (0..1) and data slot (0..9) whose marks the buttons show and change; others are
    // stored but the buttons then store and draw nothing.
    void WinNo(int16_t intNo) { winNo_ = intNo; }
    void GrpNo(int16_t intNo) { grpNo_ = intNo; }
    int16_t WinNo() const { return winNo_; }
    int16_t GrpNo() const { return grpNo_; }
    double Energy() const override { return energy_; }
    QString ElementName() const override { return elementName_; }
    void ShowModal() override;
    void ShowModeless() override;
    bool IsShown() const override;
    void ShowTop() override;
    void Hide() override { hide(); }
    // Clears the marks of elements 0..103, every line kind and the pick selection; no button changes.
    void InitAtom() override;
    // Clears the symbols of the drawing windows of the arrangement and draws every stored mark again.
    void RedrawAtomMarks();

    bool ElemMark(int16_t win, int16_t slot, int16_t element) const;
    bool LineFlag(int16_t win, int16_t slot, int16_t element, int16_t kind) const;

    platform::ToggleButtonArray tglAtom;
    platform::ToggleButtonArray tglPkDisp;
    QGroupBox* frmMode;
    platform::OptionButton* optEdit;
    platform::OptionButton* optMark;
    platform::CommandButton* cmdCancel;

protected:
    // The close button hides the window (which also ends a modal display); it is never unloaded by it.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildElementButtons();
    void BuildLineKindButtons();
    void tglAtom_Click(int16_t n);
    void tglAtom_DblClick(int16_t n);
    void tglAtom_GotFocus(int16_t n);
    void tglPkDisp_Click(int16_t k);
    void Form_Activate();
    int16_t FocusOnReturn(int16_t chosen) const;
    void AtomSetElemNo();
    void DrawAtomLines(int16_t win, int16_t slot, int16_t element);
    void RedrawSymbolsOfArrangement();
    void PickLine(int16_t k);
    // Stores value into the mark cell(s) that the arrangement and WinNo/GrpNo choose.
    template <class Cell>
    void StoreForArrangement(Cell cell, bool value);
    // Sets a button from code: its handler runs, but nothing is picked.
    void SetByWindow(platform::ToggleButton* button, bool down);
    bool ValidTarget() const;

    EnergyPickSink* owner_ = nullptr;
    int16_t dispMode_ = 0;
    int16_t winNo_ = 0;
    int16_t grpNo_ = 0;
    double energy_ = 0;
    QString elementName_;
    int16_t curElem_ = 1;
    bool updating_ = false;
    bool windowChange_ = false;
    std::array<std::array<std::array<bool, AtomElementCount>, AtomSlotCount>, AtomWinCount> elemMark_{};
    std::array<std::array<std::array<std::array<bool, AtomLineFlagCount>, AtomElementCount>, AtomSlotCount>,
               AtomWinCount>
        lineFlag_{};
    std::array<LineSelectionRow, AtomElementCount> pickSel_{};
};

} // namespace calib
