// The graph arithmetic dialog, captioned "Graph Calucration": G1 = (Ga op1 k1) [op2 (Gb op3 k2)] over the
// listed graphs' counts, the result into data slot 0 and drawn at once in graph window 0. Modal; every
// opening starts fresh.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;

namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class NumberBox;
} // namespace platform

namespace mainwin {

class frmGrpCalc : public QDialog {
public:
    // Loads the dialog: both graph lists offer "G" + (n + 1) for every listed entry n, the first selected;
    // op1 x, no second term, op3 x, both constants 0.
    explicit frmGrpCalc(QWidget* parent = nullptr);

    std::array<platform::ComboBox*, 2> cmbGraph{};
    platform::ComboBox* cmbOpe1 = nullptr;
    platform::ComboBox* cmbOpe2 = nullptr;
    platform::ComboBox* cmbOpe3 = nullptr;
    platform::NumberBox* ImNumber1 = nullptr;
    platform::NumberBox* ImNumber2 = nullptr;
    platform::Frame* fra2nd = nullptr;
    platform::CommandButton* cmdCalc = nullptr;
    platform::CommandButton* cmdOK = nullptr;

private:
    void BuildControls();
    void FillGraphLists();
    // The second term shown unless op2 is "none".
    void cmbOpe2_Click();
    // Computes into slot 0 and redraws window 0; nothing without an operand; a message on overflow.
    void cmdCalc_Click();
    // The data slot of the selected item "Gn" of list i: that of graph-list entry n - 1; -1 for none.
    int16_t OperandSlot(int i) const;
};

} // namespace mainwin
