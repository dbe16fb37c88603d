// The default parameter dialog, captioned "Parameter Value": edits the default measurement record DefCal
// (measurement mode and presets, the energy calibration, 2θ, pressure, temperature). Modal; O K stores the
// boxes into DefCal, Cancel and the title bar store nothing, whatever the boxes hold.
#pragma once

#include "platform/Buttons.h"

#include <QDialog>

#include <array>

class QGroupBox;

namespace platform {
class NumberBox;
} // namespace platform

namespace mainwin {

class frmDispPara : public QDialog {
public:
    // Loads the dialog from DefCal.
    explicit frmDispPara(QWidget* parent = nullptr);

    // True once O K has stored the boxes into DefCal.
    bool OkPressed() const { return ok_; }

    platform::OptionButtonArray optMode; // MeasMode 0..3
    platform::NumberBox* imnRealTime = nullptr;
    platform::NumberBox* imnLiveTime = nullptr;
    platform::NumberBox* imnRoiCnt = nullptr;
    std::array<platform::NumberBox*, 3> ImConst{}; // A, B, C
    platform::CheckBoxArray chkCnst; // 0 "E=A+Bx", 1 "E=A+Bx+Cx2"
    platform::NumberBox* imnAngle = nullptr;
    platform::NumberBox* ImnPress = nullptr;
    platform::NumberBox* ImnTemp = nullptr;
    platform::CommandButton* cmdOK = nullptr;
    platform::CommandButton* cmdCancel = nullptr;

private:
    void BuildControls();
    void BuildCalibration();
    void BuildMode();
    void LoadFromDefCal();
    // A ticked box clears the other; the C box follows "E=A+Bx+Cx2" (0 and disabled without it).
    void chkCnst_Click(int16_t Index);
    // The C box shows its value in six decimals, or in the exponent form where they would lose its digits.
    void ShowQuadTermDigits();
    // The boxes into DefCal, then hidden.
    void cmdOK_Click();

    QGroupBox* fraEnergy_ = nullptr;
    QGroupBox* fraMeasur_ = nullptr;
    bool ok_ = false;
};

} // namespace mainwin
