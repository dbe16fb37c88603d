// The two graph windows of the main window: their frames, plots and Y scale strips, the count box, the
// peak memo panel, the switches that show or hide a window, the border dragged between them, and where
// all of it stands when the main window's size changes (the arithmetic is WindowLayout's).
#pragma once

#include "mainwin/WindowLayout.h"
#include "platform/Buttons.h"
#include "store/Records.h"

#include <array>
#include <cstdint>

class QLabel;

namespace platform {
class NumberBox;
class PictureBox;
} // namespace platform

namespace mainwin {

class frmKorvane;

class GraphWindows {
public:
    // Creates the controls of both graph windows inside the host's client area.
    explicit GraphWindows(frmKorvane& host);

    // Every control at its designed place.
    void Design();
    // Connects the controls to their handlers.
    void Wire();
    // Records the design the layout works from (once, at start-up) and allows Form_Resize from now on.
    void RecordDesignedGeometry();
    // Lays the window out for its client size (nothing below 6000 x 4000 twips or before start-up ends).
    void Form_Resize();
    // Places the display switches right of window 0's count box.
    void PlaceDisplaySwitches();
    // True while graph window Win is shown.
    bool IsShown(int16_t Win) const;
    void ClearPicGraph(int16_t Win);
    void SetWinBackColor(int16_t Win, int32_t Color);
    // The border between the graph windows dragged by its handle (Y in twips within the handle).
    void fraWinHeight_MouseDown();
    void fraWinHeight_MouseMove(double Y);
    void fraWinHeight_MouseUp();
    void fraMemo_Click(int16_t Index);
    // Window 1's share of the height of both windows.
    double splitRatio() const { return SplitRatio; }
    void SetSplitRatio(double Ratio) { SplitRatio = Ratio; }
    // Window 1's height during a drag of the border.
    int32_t lngSplitH() const { return lngSplitH_; }

    // Per graph window 0 and 1.
    std::array<platform::Frame*, 2> fraGraph{};
    std::array<platform::PictureBox*, 2> picGraph{};
    std::array<platform::PictureBox*, 2> picScaleY{};
    std::array<QLabel*, 2> lblCount{};
    std::array<platform::NumberBox*, 2> inumCursorCnt{};
    std::array<platform::Frame*, 2> fraWinHeight{};
    std::array<platform::Frame*, 2> fraDispSw{};
    std::array<platform::Frame*, 2> fraMemo{};
    std::array<QLabel*, 2> lblMemo{};
    platform::CheckBoxArray chkFilePile;

private:
    void CreateGraphWindow(int16_t w);
    void DesignGraphWindow(int16_t w);
    void ApplyLayout(const WindowLayout& Layout);
    void chkFilePile_Click(int16_t Index);

    frmKorvane& host_;
    DesignedGeometry Designed; // recorded once at start-up
    int32_t lngSplitH_ = 0;
    double SplitRatio = 0.5;
    int16_t blnResizeOn = store::BoolFalse;
};

} // namespace mainwin
