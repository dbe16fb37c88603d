// The fit settings dialog, captioned "Settings": smoothing width, peak function, search threshold,
// background interval and passes (files::SysPara.FitSetting), the multi-peak fitter's EACPS and ISPPK, the
// wavelength Lambda and the lattice-fit JudgeRange. It fills its controls each time it is shown or becomes
// active again, writes the settings on OK, and only hides itself on OK and Cancel; the caller owns it.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QSlider;

namespace platform {
class ComboBox;
class CommandButton;
class TextBox;
class UpDown;
} // namespace platform

namespace peaks {

// The slider's range of the peak threshold, and the threshold an unreadable box gives.
inline constexpr int16_t ThresholdMin = 1;
inline constexpr int16_t ThresholdMax = 20;
inline constexpr int16_t ThresholdFallback = 10;

class frmSetting : public QDialog {
public:
    explicit frmSetting(QWidget* parent = nullptr);

    // The settings command: a new dialog shown modally, then discarded.
    static void ShowSettings(QWidget* parent = nullptr);

    QGroupBox* fraPeakFitting;
    QGroupBox* fraLatticeFitting;
    platform::ComboBox* cboSmooth;
    QLabel* lblFuncType;
    platform::ComboBox* cboFuncType;
    QLabel* lblThres;
    QSlider* sldrThres;
    platform::TextBox* txtThres;
    platform::TextBox* txtBackInterval;
    platform::TextBox* txtBackTimes;
    QLabel* lblEACPS;
    platform::TextBox* txtEACPS;
    QLabel* lblISPPK;
    platform::TextBox* txtISPPK;
    platform::TextBox* txtLambda;
    platform::TextBox* txtJudgeRange;
    // Beside BackInterval, BackTimes, BG Coefficient and Peak Width; nothing reads or sets them.
    std::array<platform::UpDown*, 4> updArrows;
    platform::CommandButton* cmdDefault;
    platform::CommandButton* cmdOK;
    platform::CommandButton* cmdCansel;

private:
    void BuildControls();
    // Shows the settings; which fitter controls are visible follows ExpressFitMode.
    void Form_Activate();
    // EACPS and ISPPK (withFitter), Lambda and JudgeRange in their boxes.
    void ShowParas(bool withFitter);
    void txtThres_Enter();
    void cmdOK_Click();
};

} // namespace peaks
