// The calibration lines: the choice between the default calibration and the graph's own ("Default",
// "This File"), their formulas, and their 2θ boxes, of which the default one is edited by the user.
#pragma once

#include "platform/Buttons.h"

#include <array>
#include <cstdint>

class QLabel;

namespace platform {
class TextBox;
} // namespace platform

namespace mainwin {

class frmKorvane;

class CalibrationLines {
public:
    // Creates the calibration frame with its two lines.
    explicit CalibrationLines(frmKorvane& host);

    // Every control at its designed place.
    void Design();
    // The calibration frame at its place above the window's bottom edge.
    void PlaceAtBottom(int Bottom);
    // Connects the controls to their handlers.
    void Wire();
    // The default line as start-up shows it: its formula, its 2θ and "Default" chosen.
    void ShowDefault();
    // DefCal's calibration or 2θ changed: the default line shows them, the source stays as the user chose
    // it, and while the default is in use the X scale and the readouts follow.
    void DefaultChanged();

    // Whichever option was clicked, option 0 "Default" decides the calibration source; the readouts and
    // the X scale follow at once.
    void optEGC_Click(int16_t Index);
    // Shows or hides line Index's formula and 2θ box.
    void optEGC_DblClick(int16_t Index);
    // A 2θ box edited by the user; the rewrite to five decimals waits for Enter or the focus leaving.
    void txt2Theta_Change(int16_t Index);
    void txt2Theta_Rewrite(int16_t Index);
    // Line Index's formula from the coefficients A, B, C, and that line chosen; the X scale and the readouts
    // follow.
    void SetEGCParam(int16_t Index, const std::array<double, 3>& Coef);
    // Line Index's formula alone; the calibration source stays.
    void ShowFormula(int16_t Index, const std::array<double, 3>& Coef);
    // The "This File" line: the active graph's own formula and 2θ, or none while no graph is active there;
    // the calibration source stays.
    void ShowActiveGraphLine();

    // Line 0 the default record, line 1 the file read last.
    platform::Frame* fraEGC = nullptr;
    QLabel* Label3 = nullptr;
    platform::OptionButtonArray optEGC;
    std::array<QLabel*, 2> lblEGC{};
    std::array<platform::TextBox*, 2> txt2Theta{};

private:
    // The default line's formula and 2θ from DefCal.
    void ShowDefaultLine();
    // The X scale and the readouts in the calibration now in use.
    void ShowCalibrationInUse();

    frmKorvane& host_;
};

} // namespace mainwin
