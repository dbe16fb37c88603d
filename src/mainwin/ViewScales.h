// The X and Y views of the graph windows: the X scale strip (the span and first channel shown, the zoom
// buttons, the display unit), the Y full scale of each window with its strip, the three Y modes "Log",
// "Auto" and "Manual", and the Display menu's scale items, which keep each other in step.
#pragma once

#include "mainwin/ScaleView.h"
#include "mainwin/WindowLayout.h"
#include "platform/Buttons.h"
#include "store/Records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace platform {
class ComboBox;
class NumberBox;
class PictureBox;
class ScrollBar;
class TextBox;
} // namespace platform

namespace mainwin {

class frmKorvane;

// The Y full-scale box's text while the axis is logarithmic.
inline constexpr const char* LogScaleText = "LOG";

// "Auto" as the user clicks it: a click while it is ticked leaves it ticked and runs the again-handler, so
// the scale is taken anew for what is shown. Code still unticks it through setValue.
class AutoScaleButton : public platform::ToggleButton {
public:
    using ToggleButton::ToggleButton;
    void onClickWhileOn(std::function<void()> handler);

protected:
    void nextCheckState() override;

private:
    std::function<void()> again_;
};

class ViewScales {
public:
    // Creates the X and Y scale strips, the row of mode buttons and the Display menu's scale items.
    explicit ViewScales(frmKorvane& host);

    // Every control at its designed place.
    void Design();
    // The mode buttons' row at its place above the window's bottom edge.
    void PlaceAtBottom(int Bottom);
    // Connects the controls to their handlers.
    void Wire();
    // The span controls and hsbWidthY keep their designed left and height as tags.
    void RecordDesignedGeometry(const DesignedGeometry& Designed);
    // The strips' part of a new layout.
    void ApplyLayout(const WindowLayout& Layout);
    // The view at start: channel 0 on, all MaxChNum channels, both windows following, unit "Ch", and the
    // logarithmic full scale of both windows.
    void ResetView();
    // The first scales of start-up: the scroll bar, both span boxes, the "LOG" box and window 0's range.
    void SetFirstScales();

    // The first channel shown and the number of channels shown.
    double viewStart() const { return ViewStart; }
    double viewSpan() const { return ViewSpan; }
    // Window Win's full scale: decades below 10 (logarithmic), else counts.
    int32_t lngYFull(int16_t Win) const { return lngYFull_[Win]; }
    // The display unit of the X scale.
    int16_t xUnit() const { return XUnit; }
    // True while both windows follow the X view (not in the expanded view).
    int16_t blnSyncBoth() const { return blnSyncBoth_; }
    void SetSyncBoth(bool Both);

    // The X view: Span channels around the cursor, kept inside 0..MaxChNum, applied to the shown windows.
    void SetXSpan(int16_t Span, bool Redraw);
    // Both following windows over View.
    void ShowXView(const XView& View, bool Redraw);
    // A span of at least 32 channels (written back into Span) around the cursor, as the span commands set it.
    void SetSpanCh(double& Span);
    // A span command's new span: the view, both span boxes, the band and an automatic Y scale.
    void ApplySpan(double Span);
    // Span channels in the display unit, by the active graph's calibration.
    double SpanInUnit(double Span);
    // The X scale strip redrawn for the view and the unit.
    void XScaleDraw();
    // A move of the X scroll bar; while SetXSpan sets the bar the windows stay and "Auto" stays ticked.
    void hsbStartX_Change();
    // Window Win's full scale set automatically from the largest count of slot DataNo in view.
    void VtAutoScale(int16_t Win, int16_t DataNo);
    // Window Win's full scale from the Y box ("Log": seven decades), its strip redrawn.
    void SetYScale(int16_t Win, bool Redraw);
    void YScaleDraw(int16_t Win, bool Redraw);
    // The full scale the Y box keeps as its tag (0 when the tag is no number).
    double TaggedFullScale() const;
    // The Y modes and their menu items: at most one of "Log", "Auto" and "Manual" is ticked, and "Manual"
    // again when none would be.
    void ckbLogScale_Click();
    void ckbNorScale_Click();
    void ckbVtAuto_Click();
    void mnuLogarithmic_Click();
    void mnuAutomatic_Click();
    void mnuNorScale_Click();
    // A new display unit: the span box in it and the X scale redrawn.
    void cboUnitX_Click();
    // Zoom in and out around the cursor.
    void cmdWider_Click();
    void cmdNarrower_Click();
    // The Y full scale one position up or down.
    void ScaleTaller();
    void ScaleShorter();
    // A new full-scale position; only the user's move switches the automatic scale off.
    void hsbWidthY_Change();
    // Enter takes "log", "auto", or a full scale with an optional "k" or "m", at least 10.
    void itxtScaleY_KeyPress(int16_t& KeyAscii);
    // Enter takes the span in the display unit: at least 32 of that unit and at least one channel; an
    // automatic Y scale still on is taken for the new span.
    void inumScaleX_KeyPress(int16_t& KeyAscii);

    // X scale strip.
    platform::Frame* fraSubScale = nullptr;
    platform::PictureBox* picSubScale = nullptr;
    platform::ScrollBar* hsbStartX = nullptr;
    platform::NumberBox* imnSpanCh = nullptr;
    platform::NumberBox* inumScaleX = nullptr;
    platform::ComboBox* cboUnitX = nullptr;
    platform::CommandButton* cmdWider = nullptr;
    platform::CommandButton* cmdNarrower = nullptr;
    // Y scale strip and the row of mode buttons.
    platform::Frame* fraYScale = nullptr;
    platform::ScrollBar* hsbWidthY = nullptr;
    platform::TextBox* itxtScaleY = nullptr;
    platform::Frame* fraButtons = nullptr;
    platform::ToggleButton* ckbLogScale = nullptr;
    AutoScaleButton* ckbVtAuto = nullptr;
    platform::ToggleButton* ckbNorScale = nullptr;
    // The Display menu's scale items.
    QAction* mnuTaller = nullptr;
    QAction* mnuShoter = nullptr;
    QAction* mnuLogarithmic = nullptr;
    QAction* mnuAutomatic = nullptr;
    QAction* mnuNorScale = nullptr;
    QAction* mnuNarrower = nullptr;
    QAction* mnuWider = nullptr;

private:
    std::vector<int16_t> FollowingWindows() const;
    // A new full scale: its decimal text as the Y box's tag, its count label as the box's text.
    void SetFullScaleTag(const QString& Tag);
    // The X scroll bar in step with the view: its value is the channel just right of the view.
    void SetXScrollBar();
    void SetExpandedBand(int16_t Span);
    // The controls right of hsbStartX, as design::SpanControls orders them.
    std::array<QWidget*, 4> SpanControls() const;

    frmKorvane& host_;
    double ViewStart = 0;
    double ViewSpan = 0;
    int16_t blnXSpanBusy = store::BoolFalse;
    int16_t blnSyncBoth_ = store::BoolTrue;
    std::array<int32_t, 2> lngYFull_{};
    int16_t XUnit = 0;
    int16_t blnYBarByCode = store::BoolFalse; // the automatic scale is moving hsbWidthY
};

} // namespace mainwin
