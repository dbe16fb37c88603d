// The print options dialog, captioned "Print": the paper direction (which also picks the page layout), the
// line width "Dot Size" and the printed graph's name; it ends with O K (print), Preview or Cancel, each of
// which only hides it. Cancel and a close from the title bar (or Escape) also put the shared dot size back as
// it was when the dialog was shown, although the box writes it at each change. The choices are a plain
// record, PrintOptions, that the print command keeps for the drawing, so that the plot engine's "is this a
// preview?" is asked of the options, not of the dialog.
#pragma once

#include "store/Records.h"

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;

namespace platform {
class CommandButton;
class NumberBox;
class OptionButton;
class TextBox;
} // namespace platform

namespace mainwin {

// Print modes of GetPrintMode.
inline constexpr int16_t PrintCancelled = 0;
inline constexpr int16_t PrintPreview = 1;
inline constexpr int16_t PrintOnPaper = 2;

// What the dialog was closed with; all cleared when the dialog is loaded.
struct PrintOptions {
    int16_t blnPreView = store::BoolFalse; // Preview was pressed
    int16_t blnOk = store::BoolFalse;      // O K was pressed
    int16_t blnVertical = store::BoolFalse; // "Vertical" is selected
    int16_t intDrawWidth = 0;              // the dot size when O K or Preview was pressed
    int16_t intPrintMode = PrintCancelled;

    int16_t GetDrawWidth() const { return intDrawWidth; }
    int16_t GetOrientation() const { return blnVertical; } // Boolean: True for "Vertical"
    int16_t PreViewPb() const { return blnPreView; }
    int16_t GetPrintMode() const { return intPrintMode; }
    int16_t OkPb() const { return blnOk; }
};

class frmPrint : public QDialog {
public:
    // Loads the dialog hidden; PrnDrawWidth is the shared dot size that the box reads and writes.
    frmPrint(int16_t& PrnDrawWidth, QWidget* parent = nullptr);

    const PrintOptions& options() const { return options_; }

    QGroupBox* frmOrientation;
    platform::OptionButton* optHorizontal; // optOrientation(0)
    platform::OptionButton* optVertical;   // optOrientation(1)
    QLabel* lblDrawWidth;
    platform::NumberBox* ImnDrawWidth;
    QLabel* lblFileName;
    platform::TextBox* txtFileName; // filled by the print command, never read back
    platform::CommandButton* cmdPreview;
    platform::CommandButton* cmdCan;
    platform::CommandButton* cmdOK;

    // Closing from the title bar or with Escape: nothing chosen, the dot size as it was.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // Each show: "Horizontal", and the box at the shared dot size (which becomes 1 when it is 0).
    void Form_Activate();
    void optOrientation_Click(int16_t Index);
    // O K and Preview: the mode and the box's width taken, then hidden.
    void Choose(int16_t Mode);
    void cmdCan_Click();
    int16_t BoxWidth() const;

    int16_t& PrnDrawWidth_;
    int16_t drawWidthAtShow_; // PrnDrawWidth when the dialog was shown
    PrintOptions options_;
};

} // namespace mainwin
