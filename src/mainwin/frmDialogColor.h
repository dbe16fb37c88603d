// The colour picker, captioned "Color Selection": a modal dialog that returns one colour, picked from a
// palette of 48 or composed from its blue, red and green bars ("Others..." widens the picker to show them).
// Cancel, and closing it from its frame, return the colour handed in.
#pragma once

#include "platform/Buttons.h"
#include "platform/DrawTarget.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;

namespace platform {
class ScrollBar;
} // namespace platform

namespace mainwin {

// The palette, in reading order of its four rows of twelve.
extern const std::array<platform::Rgb, 48> PickerPalette;

class frmDialogColor : public QDialog {
public:
    explicit frmDialogColor(QWidget* parent = nullptr);

    // Hands in the start colour: the sample, the composed colour and the three bars show it.
    void SelColor(platform::Rgb Color);
    // The colour chosen (after O K or a palette click), else the one handed in.
    platform::Rgb SelColor() const { return ColorSel; }
    // The colour being composed.
    platform::Rgb ComposedColor() const { return composed_; }

    QLabel* picSampl = nullptr;
    QLabel* shpSetColor = nullptr;
    platform::ControlArray<QLabel> picColor;
    platform::ScrollBar* vsbRed = nullptr;
    platform::ScrollBar* vsbGreen = nullptr;
    platform::ScrollBar* vsbBlue = nullptr;
    QLabel* shpColorR = nullptr;
    QLabel* shpColorG = nullptr;
    QLabel* shpColorB = nullptr;
    platform::Frame* fraRGB = nullptr;
    platform::CommandButton* cmdOther = nullptr;
    platform::CommandButton* cmdSet = nullptr;
    platform::CommandButton* cmdCansel = nullptr;

    // The title bar's close acts as Cancel.
    void reject() override { cmdCansel_Click(); }
    // A click on palette box Index: that colour chosen at once, as with O K.
    void picColor_Click(int16_t Index);

private:
    void BuildControls();
    void BuildBars();
    // The bars, their shapes and the composed colour set from Color.
    void SetBars(platform::Rgb Color);
    // A bar's component alone in its shape; the composed colour the sum of the three.
    void BarChanged();
    void cmdOther_Click();
    void cmdSet_Click();
    void cmdCansel_Click();
    // Hidden at the width it was loaded with, "Others..." usable again.
    void Close();

    platform::Rgb ColorSel = 0;
    platform::Rgb composed_ = 0;
    int ColorFormWidth = 0;
};

} // namespace mainwin
