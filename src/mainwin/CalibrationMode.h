// Calibration mode: the main window empties its graph list, switches off the buttons that would load, save
// or print data or open the lattice window, and opens the calibration dialog; the dialog ends the mode and
// asks the main window for the peak clean-up and the smoothing and background of its spectrum.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace mainwin {

class frmKorvane;

class CalibrationMode {
public:
    explicit CalibrationMode(frmKorvane& host);

    // Starts the mode after one unsaved-data question; "No" leaves everything as it was.
    void mnuCons_Click();
    // Disables the File menu and the buttons that would load, save or print data, calibrate, open the
    // lattice window or compute spectra.
    void EneCalStart();
    // Enables them again; the graphs deleted at the start stay deleted.
    void EneCalEnd();
    // The File menu and the calculation toolbar's "Calib" and "CalcSpect" keys, which the calibration
    // dialog switches on its own while the other buttons of the mode stay off.
    void EnableMainTools(bool enabled);
    // Deletes the peaks in the marked region of the active graph, then makes window 1 active.
    void Calib_FitDel();
    // Smooths the active graph, takes its background, and unticks the two new graphs.
    void Calib_SmothBk();

private:
    template <size_t N>
    void SetButtonsEnabled(const std::array<std::pair<const char*, const char*>, N>& buttons, bool enabled);
    void EmptyGraphList();
    void OpenDialog();

    frmKorvane& host_;
};

} // namespace mainwin
