// The periodic-table window as the calibration dialog sees it: in pick mode it hands the energy and name of
// a chosen element line to the dialog. The window implements this interface and installs itself; tests
// install a fake. Without one installed the dialog's element-line commands do nothing.
#pragma once

#include <QString>

#include <cstdint>

namespace calib {

// The owner of the picks: told each time the window has picked a line.
class EnergyPickSink {
public:
    virtual ~EnergyPickSink() = default;
    // Reads Energy and ElementName of the installed picker.
    virtual void EntEnargy() = 0;
};

class EnergyPicker {
public:
    virtual ~EnergyPicker() = default;

    // The owner told of each pick (nullptr: nobody).
    virtual void SetObjct(EnergyPickSink* objX) = 0;

    // 1 picks line energies for the calibration dialog, 0 marks lines on the graphs.
    virtual void DispMode(int16_t Mode) = 0;
    // Shows the window modally; returns when it is closed. Picks made meanwhile reach the dialog.
    virtual void ShowModal() = 0;
    virtual void ShowModeless() = 0;
    virtual bool IsShown() const = 0;
    // Hides the window (a modal display ends).
    virtual void Hide() = 0;
    // Clears the marks of the last work.
    virtual void InitAtom() = 0;
    // Brings the shown window to the front.
    virtual void ShowTop() = 0;
    // The energy (keV) and the name of the line picked last.
    virtual double Energy() const = 0;
    virtual QString ElementName() const = 0;
};

// The installed periodic-table window, or nullptr.
EnergyPicker* energyPicker();
void setEnergyPicker(EnergyPicker* picker);

} // namespace calib
