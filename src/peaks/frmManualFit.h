// The manual-fit window, captioned "Manual Fitting": the region (from the range markers), the number of
// peaks (1 to 5) and each peak's centre, maximum count and width, set by hand or taken from the cursor;
// Execute fits them with the engine ExpressFitMode selects. The region and width boxes only show their
// members (no fit reads a typed region or width); a peak count outside 1..5 is refused with a message, but
// never keeps Cancel from hiding the window. A single modeless instance, loaded hidden at start-up and kept;
// while it is loaded it follows the range markers' moves.
#pragma once

#include "peaks/HeldGraph.h"
#include "peaks/NaxFitManual.h"
#include "platform/Buttons.h"
#include "platform/SingleWindow.h"
#include "store/RangeMarkerObserver.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QLabel;

namespace platform {
class TextBox;
} // namespace platform

namespace peaks {

// The refusal of a "# of PEAK" text that is no count of peaks.
inline const std::string MsgPeakNumRange = "Enter a number of peaks from 1 to 5.";

class frmManualFit : public QDialog,
                     public platform::SingleWindow<frmManualFit>,
                     private store::RangeMarkerObserver {
public:
    static constexpr int16_t RowCount = NaxMaxManualPeaks;

    // Loading: peak count 1, parameter count 3, widths 10, 10, 10, 0, 0; follows the range markers.
    explicit frmManualFit(QWidget* parent = nullptr);
    // Unloading: the range markers are no longer followed.
    ~frmManualFit() override;
    frmManualFit(const frmManualFit&) = delete;
    frmManualFit& operator=(const frmManualFit&) = delete;

    // The result flag; Cancel sets it to 0.
    int16_t OK() const { return ok_; }
    // Region channels counted from 0, the peak count and the graph-list entry to fit; the setters only store.
    int16_t StartCh() const { return startCh_; }
    void StartCh(int16_t Ch) { startCh_ = Ch; }
    int16_t EndCh() const { return endCh_; }
    void EndCh(int16_t Ch) { endCh_ = Ch; }
    int16_t PeakNum() const { return peakNum_; }
    void PeakNum(int16_t n) { peakNum_ = n; }
    // Setting the entry takes the graph it lists now; Execute refuses once the entry holds another.
    int16_t GrpNo() const { return graph_.GrpNo(); }
    void GrpNo(int16_t g) { graph_.Take(g); }
    // The multi-peak fitter's work of the last Execute (its result rows).
    const NaxWorkRec& Work() const { return *work_; }
    // Per-peak values, i = 0..4 (another index throws std::out_of_range); the setters only store.
    int16_t CenterCh(int16_t i) const { return centerCh_.at(static_cast<size_t>(i)); }
    void CenterCh(int16_t i, int16_t Ch) { centerCh_.at(static_cast<size_t>(i)) = Ch; }
    int32_t MaxCount(int16_t i) const { return maxCount_.at(static_cast<size_t>(i)); }
    void MaxCount(int16_t i, int32_t n) { maxCount_.at(static_cast<size_t>(i)) = n; }
    int16_t ChWidth(int16_t i) const { return chWidth_.at(static_cast<size_t>(i)); }
    void ChWidth(int16_t i, int16_t w) { chWidth_.at(static_cast<size_t>(i)) = w; }

    // Writes the members into the boxes (channels shown from 1); nothing when GrpNo is no graph entry or a
    // region channel is negative. With the express engine every row is disabled.
    void SetValue();
    // What the multi-peak fitter reads of the window.
    ManualFitRequest Request() const;

    QLabel* lblStartCh;
    QLabel* lblEndCh;
    QLabel* lblPeakNum;
    QLabel* lblParamNum;
    platform::TextBox* txtStartCh;
    platform::TextBox* txtEndCh;
    platform::TextBox* txtPeakNum;
    platform::TextBox* txtParamNum;
    std::array<QLabel*, RowCount> lblRow{};
    std::array<QLabel*, RowCount> lblCenterCh{};
    std::array<QLabel*, RowCount> lblMaxCount{};
    std::array<QLabel*, RowCount> lblWidth{};
    platform::ControlArray<platform::TextBox> txtCenterCh;
    platform::ControlArray<platform::TextBox> txtMaxCount;
    platform::ControlArray<platform::TextBox> txtWidth;
    platform::CommandButtonArray cmdGetValue;
    platform::CommandButton* cmdInputFit;
    platform::CommandButton* cmdExecute;
    platform::CommandButton* cmdCancel;

private:
    void RangeMarkerMoved(int16_t K, int16_t Ch) override;
    void BuildControls();
    void BuildRow(int16_t i);
    void WireHandlers();

    std::optional<int16_t> ShownPeakNum() const;
    void txtPeakNum_Change();
    void txtPeakNum_Validate(bool& cancel);
    void txtParamNum_Change();
    void txtMaxCount_Change(int16_t i);
    void txtCenterCh_Validate(int16_t i, bool& cancel);
    void txtMaxCount_Validate(int16_t i, bool& cancel);
    void cmdGetValue_Click(int16_t i);
    void cmdExecute_Click();
    void cmdCancel_Click();
    void EnableRows(int16_t count);

    int16_t ok_ = 0;
    int16_t startCh_ = 0;
    int16_t endCh_ = 0;
    std::array<int16_t, RowCount> centerCh_{};
    std::array<int32_t, RowCount> maxCount_{};
    std::array<int16_t, RowCount> chWidth_{};
    int16_t peakNum_ = 1;
    int16_t peakNumAtEntry_ = 1; // the count when the user last came into its box
    HeldGraph graph_;
    std::unique_ptr<NaxWorkRec> work_ = std::make_unique<NaxWorkRec>(); // too large for the stack
    int16_t paramNum_ = 3;
};

} // namespace peaks
