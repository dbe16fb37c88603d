// The single-peak input window, captioned "Input Fit Parameter": a peak's centre channel, highest count and
// half width typed by hand (or taken from the cursor on activation) and added to the peak table of the
// selected graph, after which the "Fit" graph is rebuilt; a box outside its range says what it takes and
// keeps the focus; a peak the table refuses (centre 0, 100 peaks) is not added and a message says why. A
// single modeless instance, hidden by Cancel whatever the boxes hold.
#pragma once

#include "platform/Buttons.h"
#include "platform/SingleWindow.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QGroupBox;
class QLabel;

namespace platform {
class TextBox;
} // namespace platform

namespace peaks {

class frmInputFitParameter : public QDialog, public platform::SingleWindow<frmInputFitParameter> {
public:
    explicit frmInputFitParameter(QWidget* parent = nullptr);

    QGroupBox* fraParameter;
    QLabel* lblCenterCh;
    QLabel* lblMaxCount;
    QLabel* lblWidth;
    platform::TextBox* txtCenterCh;
    platform::TextBox* txtMaxCount;
    platform::TextBox* txtWidth;
    platform::CommandButton* cmdOK;
    platform::CommandButton* cmdCancel;

private:
    void BuildControls();
    void Form_Activate();
    void cmdOK_Click();
    // The box's whole number when it lies in 0..limit; nothing otherwise.
    static std::optional<int32_t> BoxValue(const platform::TextBox* box, int32_t limit);
    // BoxValue, or a message saying what the box takes.
    static std::optional<int32_t> AcceptedValue(const platform::TextBox* box, int32_t limit);
};

} // namespace peaks
