// The X and Y views of the graph windows: the span and first channel shown, the X scroll bar and scale
// strip, the full scale of each window with its Y scale strip, and the three Y modes "Log", "Auto" and
// "Manual" with their Display menu items, which keep each other in step.
#include "mainwin/frmKorvane.h"

#include "mainwin/GraphList.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "store/DrawScale.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Numeric.h"
#include "store/Store.h"
#include "store/Units.h"

#include <QAction>

#include <algorithm>
#include <cmath>

namespace mainwin {

using namespace store;

// The shown windows that follow the X view: window 1 alone in the expanded view, else both.
std::vector<int16_t> frmKorvane::FollowingWindows() const
{
    std::vector<int16_t> windows;
    for (int16_t w = blnSyncBoth ? 0 : 1; w < 2; ++w)
        if (chkFilePile[w]->value() == 1)
            windows.push_back(w);
    return windows;
}

// The X view: Span channels around the cursor, kept inside 0..MaxChNum, applied to the shown windows.
void frmKorvane::SetXSpan(int16_t Span, bool Redraw)
{
    ShowXView(CentreXView(Span, inumCursorCh->value(), ViewStart, MaxChNum), Redraw);
}

void frmKorvane::ShowXView(const XView& View, bool Redraw)
{
    blnXSpanBusy = BoolTrue;
    ViewStart = View.Start;
    ViewSpan = View.Span;
    const std::vector<int16_t> windows = FollowingWindows();
    for (int16_t w : windows)
        SetChSpan(w, RoundToInt16(ViewSpan));
    for (int16_t w : windows) {
        SetChStart(w, RoundToInt16(ViewStart));
        if (Redraw)
            RedrawWin(w);
    }
    XScaleDraw();
    SetXScrollBar();
    blnXSpanBusy = BoolFalse;
}

void frmKorvane::SetXScrollBar()
{
    hsbStartX->setLargeChange(RoundToInt16(ViewSpan));
    hsbStartX->setMin(RoundToInt16(ViewSpan));
    hsbStartX->setMax(MaxChNum);
    hsbStartX->setValue(RoundToInt16(ViewStart + ViewSpan));
}

void frmKorvane::SetSpanCh(double& Span)
{
    EraseRegionMark();
    Span = std::max<double>(Span, MinZoomSpan);
    ApplySpan(Span);
}

// A span command's new span: the view around the cursor, both span boxes, the band of the expanded view
// and an automatic Y scale for the new view.
void frmKorvane::ApplySpan(double Span)
{
    SetXSpan(RoundToInt16(Span), true);
    inumScaleX->setValue(SpanInUnit(Span));
    imnSpanCh->setValue(Span);
    SetExpandedBand(RoundToInt16(imnSpanCh->value()));
    ckbVtAuto_Click();
}

double frmKorvane::SpanInUnit(double Span) { return ChWidthToUnit(XUnit, Span, CalibrationInUse(intDataNo())); }

// In the expanded view the band shows window 1's span in window 0, ending at the scroll bar's value.
void frmKorvane::SetExpandedBand(int16_t Span)
{
    if (Expanded())
        SetBand(0, static_cast<int16_t>(hsbStartX->value() - Span + 1), Span);
}

void frmKorvane::XScaleDraw()
{
    platform::DrawTarget& strip = picSubScale->target();
    strip.cls();
    int16_t unit = static_cast<int16_t>(cboUnitX->listIndex());
    DrawXScaleTicks(strip, intDataNo(), unit, 4, ViewSpan, ViewStart);
}

// A move of the X scroll bar. While SetXSpan sets the bar the windows stay and "Auto" stays ticked.
void frmKorvane::hsbStartX_Change()
{
    intRegionSt = intRegionEd = -1;
    if (!blnXSpanBusy) {
        ckbVtAuto->setValue(0);
        for (int16_t w : FollowingWindows()) {
            const int16_t start = RoundToInt16(hsbStartX->value() - ViewSpan);
            SetChStart(w, start);
            RedrawWin(w);
            ViewStart = start;
            XScaleDraw();
        }
    }
    if (Expanded())
        SetBand(0, RoundToInt16(ViewStart), -1);
    picGraph[0]->update();
    picGraph[1]->update();
}

// The automatic full scale of window Win: the smallest table value above the largest count shown, read
// over the spectrum's own channels (all of them for the overview of the expanded view).
void frmKorvane::VtAutoScale(int16_t Win, int16_t DataNo)
{
    if (!isDataSlot(DataNo) || (Win != 0 && Win != 1))
        return;
    const GrpSpectRec& spect = GrpSpect[DataNo];
    int first = 0;
    int last = std::clamp<int>(spect.ChCount, 0, MaxChannels) - 1;
    if (!(Expanded() && Win == 0)) {
        first = std::max(first, static_cast<int>(RoundToInt16(ViewStart)));
        last = std::min(last, first + static_cast<int>(RoundToInt16(imnSpanCh->value())) - 1);
    }
    int32_t highest = 0;
    for (int ch = first; ch <= last; ++ch)
        highest = std::max(highest, spect.Count[ch]);
    const int16_t position = AutoScalePosition(highest);
    SetFullScaleTag(QString::number(FullScaleAtPosition(position)));
    const int16_t outer = blnYBarByCode;
    blnYBarByCode = BoolTrue;
    hsbWidthY->setValue(position);
    blnYBarByCode = outer;
    SetYScale(Win, true);
}

double frmKorvane::TaggedFullScale() const { return ParseNumber(platform::tag(itxtScaleY).toStdString()).value_or(0); }

void frmKorvane::SetFullScaleTag(const QString& Tag)
{
    platform::setTag(itxtScaleY, Tag);
    itxtScaleY->setText(QString::fromStdString(FormatCountLabel(TaggedFullScale())));
}

void frmKorvane::SetYScale(int16_t Win, bool Redraw)
{
    if (Win != 0 && Win != 1)
        return;
    int32_t value = RoundToInt32(TaggedFullScale());
    if (ckbLogScale->value() == 1)
        value = LogDecades;
    lngYFull[Win] = value;
    YScaleDraw(Win, Redraw);
}

void frmKorvane::YScaleDraw(int16_t Win, bool Redraw)
{
    if (chkFilePile[Win]->value() != 1)
        return;
    const int32_t v = lngYFull[Win];
    if (v < 10)
        SetYRange(Win, 1, static_cast<int32_t>(std::lround(std::pow(10.0, v))));
    else
        SetYRange(Win, 0, v);
    if (Redraw)
        RedrawWin(Win);
    platform::DrawTarget& strip = picScaleY[Win]->target();
    strip.cls();
    DrawYScaleB(strip, v);
}

// The Y modes: at most one of "Log", "Auto" and "Manual" is ticked, and "Manual" again when none would be.
void frmKorvane::ckbLogScale_Click()
{
    if (ckbLogScale->value() == 1) {
        itxtScaleY->setText(QString::fromLatin1(LogScaleText));
        ckbVtAuto->setValue(0);
        mnuAutomatic->setChecked(false);
        mnuLogarithmic->setChecked(true);
        ckbNorScale->setValue(0);
        mnuNorScale->setChecked(false);
    } else {
        itxtScaleY->setText(QString::fromStdString(FormatCountLabel(TaggedFullScale())));
        if (ckbVtAuto->value() != 1)
            ckbNorScale->setValue(1);
    }
    SetYScale(intWinNo, true);
}

void frmKorvane::ckbNorScale_Click()
{
    if (ckbNorScale->value() == 1) {
        mnuNorScale->setChecked(true);
        ckbLogScale->setValue(0);
        ckbVtAuto->setValue(0);
        mnuAutomatic->setChecked(false);
        mnuLogarithmic->setChecked(false);
    } else if (ckbLogScale->value() != 1 && ckbVtAuto->value() != 1) {
        ckbNorScale->setValue(1);
    }
}

void frmKorvane::ckbVtAuto_Click()
{
    if (ckbVtAuto->value() == 1) {
        VtAutoScale(intWinNo, GrpList[GetGrpNo()].DataNo);
        ckbLogScale->setValue(0);
        mnuAutomatic->setChecked(true);
        mnuLogarithmic->setChecked(false);
        ckbNorScale->setValue(0);
        mnuNorScale->setChecked(false);
    } else if (ckbLogScale->value() != 1) {
        ckbNorScale->setValue(1);
    }
}

void frmKorvane::mnuLogarithmic_Click()
{
    if (!mnuLogarithmic->isChecked()) {
        ckbLogScale->setValue(1);
        mnuLogarithmic->setChecked(true);
        mnuAutomatic->setChecked(false);
    } else {
        ckbLogScale->setValue(0);
        mnuLogarithmic->setChecked(false);
        ckbNorScale->setValue(1);
    }
}

void frmKorvane::mnuAutomatic_Click()
{
    if (!mnuAutomatic->isChecked()) {
        ckbVtAuto->setValue(1);
        mnuAutomatic->setChecked(true);
        mnuLogarithmic->setChecked(false);
    } else {
        ckbVtAuto->setValue(0);
        mnuAutomatic->setChecked(false);
        ckbNorScale->setValue(1);
    }
}

void frmKorvane::mnuNorScale_Click()
{
    if (mnuNorScale->isChecked())
        return;
    ckbNorScale->setValue(1);
    mnuNorScale->setChecked(true);
    ckbLogScale->setValue(0);
    ckbVtAuto->setValue(0);
    mnuAutomatic->setChecked(false);
    mnuLogarithmic->setChecked(false);
}

} // namespace mainwin
