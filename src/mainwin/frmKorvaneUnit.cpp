// The display unit and the calibration lines: the unit selector, the choice between the default
// calibration and the graph's own ("Default", "This File"), their formulas, and the default 2θ box.
#include "mainwin/frmKorvane.h"

#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <QLabel>

namespace mainwin {

using namespace store;

namespace {

constexpr platform::Rgb SelectedSourceColor = platform::rgb(255, 0, 0);
constexpr const char* TwoThetaPattern = "0.00000";

} // namespace

void frmKorvane::cboUnitX_Click()
{
    const int16_t unit = static_cast<int16_t>(cboUnitX->listIndex());
    inumScaleX->setValue(ChWidthToUnit(unit, imnSpanCh->value(), CalibrationInUse(intDataNo())));
    XScaleDraw();
    XUnit = unit;
}

// Whichever option was clicked, option 0 "Default" decides the calibration source.
void frmKorvane::optEGC_Click(int16_t /*Index*/)
{
    const bool useDefault = optEGC[0]->value();
    UseFileCal = useDefault ? 0 : 1;
    platform::setBackColor(optEGC[0], useDefault ? SelectedSourceColor : platform::buttonFaceColor());
    platform::setBackColor(optEGC[1], useDefault ? platform::buttonFaceColor() : SelectedSourceColor);
    XScaleDraw();
}

void frmKorvane::optEGC_DblClick(int16_t Index)
{
    const bool show = lblEGC[Index]->isHidden();
    lblEGC[Index]->setVisible(show);
    txt2Theta[Index]->setVisible(show);
}

// The default 2θ follows every number the user types into box 0; text set by code changes nothing.
void frmKorvane::txt2Theta_Change(int16_t Index)
{
    if (Index != 0)
        return;
    if (const std::optional<double> value = ParseNumber(txt2Theta[0]->text().toStdString()))
        DefCal.TwoTheta = *value;
}

// Enter or the focus leaving box 0 shows its number with five decimals.
void frmKorvane::txt2Theta_Rewrite(int16_t Index)
{
    if (Index != 0)
        return;
    if (const std::optional<double> value = ParseNumber(txt2Theta[0]->text().toStdString()))
        txt2Theta[0]->setText(QString::fromStdString(FormatNumber(*value, TwoThetaPattern)));
}

void frmKorvane::SetEGCParam(int16_t Index, const std::array<double, 3>& Coef)
{
    if (Index != 0 && Index != 1)
        return;
    const auto coefficient = [](double value) { return QString::fromStdString(FormatNumber(value, "0.000000")); };
    lblEGC[Index]->setText(coefficient(Coef[2]) + QStringLiteral("Ch^2+") + coefficient(Coef[1]) +
                           QStringLiteral("Ch+") + coefficient(Coef[0]));
    optEGC[Index]->setValue(true);
}

} // namespace mainwin
