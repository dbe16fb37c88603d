// The measurement property sheet, captioned "Property": shows the measurement header of one data slot in
// five groups of boxes, writes the edits back into the header (EXIT, SAVE, LabelPrint), offers to save the
// graph's file, counts the run number at the end of the measurement name up, and hands the spectrum to the
// label-printing program through the label file. Modal; filled once when it is shown. Only the fields of
// the boxes the user changed since the sheet was filled or last stored are written back: every other field
// keeps its bytes, even a -0.0 or a NaN that a number box cannot tell from 0 or another NaN, or text that
// code page 932 cannot read. The quadratic term shows its digits as the calibration dialog shows them.
#pragma once

#include "store/Records.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

class QGroupBox;

namespace platform {
class CommandButton;
class NumberBox;
class TextBox;
} // namespace platform

namespace files {

// The label file, a fixed path of the platform, and the label-printing program in the program folder.
inline constexpr const char* LabelFilePath = "c:\\LBL_TEMP\\Label_Temp.xbm";
inline constexpr const char* LabelProgramName = "Brimloft";

class frmProperty : public QDialog {
public:
    explicit frmProperty(QWidget* parent = nullptr);

    // The data slot (0..13) the sheet shows and edits; set before it is shown. Any other number (no graph)
    // leaves the sheet empty, and its buttons write nothing.
    void SetDataNo(int16_t N) { DataNo = N; }
    // Every box from GrpInfo(DataNo); the sheet counts as unchanged afterwards.
    void SetValue();
    // True once a box was edited since the sheet was filled or saved.
    bool PropChanged() const { return PropChanged_; }

    // The number box named name ("imnHGonioDAngle", "ImnTemp", ...); nullptr for none.
    platform::NumberBox* numberBox(const QString& name) const;

    platform::TextBox* txtMsuName = nullptr;
    platform::TextBox* txtSampName = nullptr;
    platform::TextBox* txtOpDate = nullptr;
    platform::TextBox* txtOpTime = nullptr;
    platform::TextBox* txtOpName = nullptr;
    platform::TextBox* txtMemo = nullptr;
    platform::CommandButton* cmdLabelPrint = nullptr;
    platform::CommandButton* cmdIndent = nullptr; // "Count Up"
    platform::CommandButton* cmdOK = nullptr;     // "SAVE"
    platform::CommandButton* cmdCan = nullptr;    // "EXIT"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildTextBoxes(QGroupBox* group);
    void BuildNumberBoxes(QGroupBox* sample);
    void SetFieldEnable();
    // The box shows the field's text.
    void FillText(platform::TextBox* box, std::string_view field);
    // What every box shows now (derived ones included), to tell the next edit: kept when the sheet is
    // filled and after every store, so that a box typed back to an earlier value counts as edited.
    void KeepShownValues();
    // The field from the box only when the box was edited: its bytes stay exact otherwise. True when the
    // field now holds other bytes.
    template <std::size_t N>
    bool StoreText(const platform::TextBox* box, store::FixedText<N>& field) const;
    // The field from the box only when the box holds another value than was kept. True when the field now
    // holds other bytes.
    bool StoreNumber(const platform::NumberBox* box, double& field) const;
    // The editable boxes into GrpInfo(DataNo), then what they show kept; true when a field now holds
    // another value than it held.
    bool StoreProperty();
    // The quadratic term's box in six decimals, or in six significant digits where six decimals would
    // hide them.
    void ShowQuadTermDigits();
    // StoreProperty, and the graph of the slot marked not saved when a field changed.
    void StoreAndMarkProperty();
    // Resistance in mΩ from the heater's volts and amperes (0 without current).
    void RecomputeResistance();
    void cmdCan_Click();
    void cmdOK_Click();
    void cmdIndent_Click();
    void cmdLabelPrint_Click();

    int16_t DataNo = 0;
    bool PropChanged_ = false;
    bool filled_ = false;
    std::map<QString, platform::NumberBox*> numbers_;
    std::map<const platform::TextBox*, QString> keptTexts_;
    std::map<const platform::NumberBox*, uint64_t> keptNumbers_; // the values' bits
};

} // namespace files
