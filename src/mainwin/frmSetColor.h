// The colour-table dialog, captioned "Color Stetting": one colour button for each of the colour table's
// entries 0..22, each opening the colour picker. Modal; it edits a working copy, which the caller takes
// back with GetTbl only when the dialog was closed with O K (Cancel and the title bar discard the changes).
#pragma once

#include "mainwin/frmDialogColor.h"
#include "platform/Buttons.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <span>

namespace mainwin {

inline constexpr int SetColorButtons = 23; // entries 0..22; 22 is shown but never loaded or returned

class frmSetColor : public QDialog {
public:
    explicit frmSetColor(QWidget* parent = nullptr);

    // Entries 0..21 of Tbl into the working copy and onto the buttons.
    void SetTbl(std::span<const int32_t> Tbl);
    // Entries 0..21 of the working copy into Tbl.
    void GetTbl(std::span<int32_t> Tbl) const;
    // True when O K closed the dialog.
    bool OkPressed() const { return ok_; }

    platform::CommandButtonArray cmdColor;
    platform::CommandButton* cmdOk = nullptr;
    platform::CommandButton* cmdCansel = nullptr;
    frmDialogColor picker; // loaded with the dialog

private:
    void BuildControls();
    // The picker on button Index's colour; its answer becomes the button's colour.
    void cmdColor_Click(int16_t Index);
    void ShowColor(int16_t Index, int32_t Color);

    std::array<int32_t, SetColorButtons> ColorCopy{};
    bool ok_ = false;
};

} // namespace mainwin
