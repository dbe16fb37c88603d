// Calibration mode: the main window empties its graph list, switches off the buttons that would load, save
// or print data or open the lattice window, and opens the calibration dialog; the dialog ends the mode and
// asks the main window for the peak clean-up and the smoothing and background of its spectrum.
#pragma once

#include <cstdint>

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
    // Deletes the peaks in the marked region of the active graph, then makes window 1 active.
    void Calib_FitDel();
    // Smooths the active graph, takes its background, and unticks the two new graphs.
    void Calib_SmothBk();

private:
    void SetModeButtonsEnabled(bool enabled);
    void EmptyGraphList();
    void OpenDialog();

    frmKorvane& host_;
};

} // namespace mainwin
