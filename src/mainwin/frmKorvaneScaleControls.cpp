// The controls that zoom and scale the graph windows: the zoom buttons, the span typed in the display
// unit, the Y full scale typed or stepped through its 36 positions.
#include "mainwin/frmKorvane.h"

#include "mainwin/GraphList.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "store/DrawScale.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <algorithm>

namespace mainwin {

using namespace store;

namespace {

constexpr int16_t EnterKey = 13;

} // namespace

void frmKorvane::cmdWider_Click()
{
    EraseRegionMark();
    ApplySpan(ZoomInSpan(imnSpanCh->value()));
}

void frmKorvane::cmdNarrower_Click()
{
    EraseRegionMark();
    ApplySpan(ZoomOutSpan(imnSpanCh->value(), MaxChNum));
}

// Enter takes the span in the display unit: at least 32 of that unit and at least one channel.
void frmKorvane::inumScaleX_KeyPress(int16_t& KeyAscii)
{
    if (KeyAscii != EnterKey)
        return;
    double value = inumScaleX->value();
    if (value < MinZoomSpan) {
        value = MinZoomSpan;
        inumScaleX->setValue(value);
    }
    const int16_t unit = static_cast<int16_t>(cboUnitX->listIndex());
    int16_t span = 0;
    try {
        span = RoundToInt16(UnitWidthToCh(unit, value, CalibrationInUse(intDataNo())));
    } catch (const OverflowError&) {
        return; // a width no span can hold changes nothing
    }
    SetXSpan(std::max<int16_t>(span, 1), true);
    // The span box and the band show the span the windows took.
    span = RoundToInt16(ViewSpan);
    SetExpandedBand(span);
    imnSpanCh->setValue(span);
}

// Enter takes "log", "auto", or a full scale with an optional "k" or "m", at least 10.
void frmKorvane::itxtScaleY_KeyPress(int16_t& KeyAscii)
{
    if (KeyAscii != EnterKey)
        return;
    const QString typed = itxtScaleY->text();
    if (typed.toLower() == QLatin1String("log")) {
        ckbLogScale->setValue(1);
        return;
    }
    if (typed.toLower() == QLatin1String("auto")) {
        ckbVtAuto->setValue(1);
        return;
    }
    const std::optional<std::string> tag = TypedFullScale(typed.toStdString());
    if (!tag)
        return;
    SetFullScaleTag(QString::fromStdString(*tag));
    SetYScale(intWinNo, true);
}

// A new full-scale position; only the user's move switches the automatic scale off.
void frmKorvane::hsbWidthY_Change()
{
    intRegionSt = intRegionEd = -1;
    if (!blnYBarByCode)
        ckbVtAuto->setValue(0);
    const int32_t fullScale = FullScaleAtPosition(static_cast<int16_t>(hsbWidthY->value()));
    ckbLogScale->setValue(0);
    SetFullScaleTag(QString::number(fullScale));
    if (Expanded()) {
        SetYScale(1, true);
        SetYScale(0, true);
    } else {
        SetYScale(intWinNo, true);
    }
    picGraph[0]->update();
    picGraph[1]->update();
}

void frmKorvane::ScaleTaller()
{
    if (hsbWidthY->value() >= 1)
        hsbWidthY->setValue(hsbWidthY->value() - 1);
}

void frmKorvane::ScaleShorter()
{
    if (hsbWidthY->value() < LastYPosition)
        hsbWidthY->setValue(hsbWidthY->value() + 1);
}

} // namespace mainwin
