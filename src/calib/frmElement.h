// The element-line database window, captioned "Atom": shows one element's record (number, symbol, names and
// the eight line energies in keV), jumps to another element by number or symbol, and looks up line energies
// and names for the periodic-table window. A single instance; loading it opens Atomic.db in the program
// folder, and a database that cannot be opened leaves it loaded without data: its look-ups then find
// nothing and say nothing.
#pragma once

#include "calib/AtomicDb.h"
#include "platform/SingleInstance.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace platform {
class CommandButton;
class TextBox;
} // namespace platform

namespace calib {

// One element's row of a pick selection: line kinds 0..10, of which 0..7 are read; non-zero is selected.
inline constexpr int16_t PickKindCount = 11;
using LineSelectionRow = std::array<int16_t, PickKindCount>;

// The window of the program is Default(); Unload() destroys it, so that the next use starts afresh.
class frmElement : public QDialog, public platform::SingleInstance<frmElement> {
public:
    explicit frmElement(QWidget* parent = nullptr);


    // The element whose record the window shows each time it is displayed.
    int16_t ElemNo() const { return elemNo_; }
    void ElemNo(int16_t intNo) { elemNo_ = intNo; }

    // The name of the line that the last Energy call with a result found; empty until then.
    QString ElementName() const { return elementName_; }

    // The energy (keV) of the first selected line kind of element intElemNo that has a value, and that line's
    // name in ElementName; 0, ElementName unchanged, when none qualifies. blnPkDisp is indexed by element;
    // an element past its end has nothing selected. An element without a record gives "No records found
    // with Num = n". found (optional) tells a line found from none, as 0 means both.
    double Energy(int16_t intElemNo, std::span<const LineSelectionRow> blnPkDisp, bool* found = nullptr);

    // The energies (0 for an empty field) and names of the eight lines of element intNo; both arrays stay as
    // they were when the element has no record (with the message) or the database is not open.
    void GetSymbol(int16_t intNo, std::array<double, LineKindCount>& dblEnergy,
                   std::array<QString, LineKindCount>& strPkName);

    // The value boxes of the record's fields, in field order, each with its label; "keV" after each line.
    std::array<QLabel*, ElementFieldCount> lblField;
    std::array<QLineEdit*, ElementFieldCount> txtField;
    std::array<QLabel*, LineKindCount> lblKeV;
    QGroupBox* frmJump;
    platform::TextBox* txtNumFind;
    platform::TextBox* txtSymbFind;
    platform::CommandButton* cmdOK;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void LoadDatabase();
    // Finds the first record for the criterion text ("Num = 29"); the record found becomes the one shown.
    // On no match the message "No records found with " and the criterion when report is set.
    const ElementRecord* Search(const QString& criterion, const std::optional<ElementRecord>& found, bool report);
    const ElementRecord* SearchNum(const QString& numText, bool report);
    const ElementRecord* SearchSymbol(const QString& symbol, bool report);
    void ShowRecord();

    AtomicDb db_;
    std::optional<ElementRecord> current_;
    int16_t elemNo_ = 0;
    QString elementName_;
};

} // namespace calib
