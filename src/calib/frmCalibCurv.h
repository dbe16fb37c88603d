// The calibration curve window, captioned "Calibration Curve": the calibration points, the calibration curve,
// channel and energy scales with a grid and three memo lines, and "Print", which puts the same picture on a
// landscape page. DrawGraph shows it modally and discards it when "O K" closes it.
#pragma once

#include "calib/CalibCurve.h"

#include <QDialog>

#include <cstdint>
#include <span>

class QLabel;
class QPlainTextEdit;

namespace platform {
class CommandButton;
class DrawTarget;
class PictureBox;
} // namespace platform

namespace calib {

class frmCalibCurv : public QDialog {
public:
    explicit frmCalibCurv(QWidget* parent = nullptr);

    // Shows the curve of the first intNo points (channel, energy in keV; at most 51 kept) over channels
    // 0..dblMaxCh - 1 and energies up to dblMaxEg rounded up to a hundred, with the coefficients A, B, C of
    // dblKeisu and the memo lines 0..2 of strMemo; returns when the window has been closed, then discards it.
    static void DrawGraph(int16_t intNo, std::span<const double> dblDataX, std::span<const double> dblDataY,
                          double dblMaxCh, double dblMaxEg, std::span<const double> dblKeisu,
                          std::span<const QString> strMemo);

    // Takes the data as DrawGraph does and draws the pictures and the memo.
    void SetGraph(int16_t intNo, std::span<const double> dblDataX, std::span<const double> dblDataY,
                  double dblMaxCh, double dblMaxEg, std::span<const double> dblKeisu,
                  std::span<const QString> strMemo);
    // Prints on the system's printer, or where none is set up into the PDF file the user chooses; a file
    // that cannot be written is named in the message.
    void cmdPrint_Click();
    // Prints the page on printer; "Printer not ready" when it cannot print.
    void PrintOn(platform::DrawTarget& printer);

    CalibCurvePlot Plot;
    QLabel* lblTitle;
    QLabel* lblKeV;
    QLabel* lblChannel;
    platform::PictureBox* picCalib;
    platform::PictureBox* picCalibX;
    platform::PictureBox* picCalibY;
    QPlainTextEdit* txtMemo;
    platform::CommandButton* cmdPrint;
    platform::CommandButton* cmdOK;

private:
    void BuildControls();
};

} // namespace calib
