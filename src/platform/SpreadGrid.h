// The spreadsheet grid of the windows. Rows and columns count from 1; row 0 is the header row with the
// column titles, column 0 the row-header column; -1 as a row or column addresses all data rows or columns.
// A cell is addressed either by setting the current column and row (col, row) and then reading or writing
// its text or value, or directly by (col, row).
//
// A cell's value is the number it was given, kept exactly; its text is what it shows. A number cell shows
// its value with the column's decimals (through the installed number formatter), so the value of "3.2332"
// may be 3.233172; a check cell reads 1 or 0; a cell given text reads that text as a number (0 when it is
// none), and an empty cell reads 0. Code that writes cells runs no handler; the user's clicks, double
// clicks, check-box clicks, keys and committed edits run theirs with the cell's column and row. A click on
// a check cell toggles it and reports the new state before the click itself.
#pragma once

#include "platform/DrawTarget.h"

#include <QIcon>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace platform {

enum class CellKind { Text, Number, Check, Button };

struct GridColumn {
    QString title;
    CellKind kind = CellKind::Text;
    int16_t integerDigits = 8;  // number cells: what the user may enter
    int16_t decimals = 0;       // number cells: what they show
    double minValue = std::numeric_limits<double>::lowest(); // number cells: bounds of what the user enters
    double maxValue = std::numeric_limits<double>::max();
    bool editable = true;       // by the user; code writes every cell
    int widthTwips = 0;         // 0 keeps the default width
};

class SpreadGrid : public QWidget {
public:
    using CellHandler = std::function<void(int col, int row)>;

    explicit SpreadGrid(QWidget* parent = nullptr);
    ~SpreadGrid() override;

    int maxCols() const;
    void setMaxCols(int count);
    // col 1..maxCols (a larger col adds columns); its title goes into row 0.
    void setColumn(int col, const GridColumn& layout);
    const GridColumn& column(int col) const;
    int maxRows() const;
    // Rows added at the end take the column layout; rows cut off are gone.
    void setMaxRows(int count);

    // The current cell (1, 1 at first), which text and value below address.
    int col() const;
    void setCol(int col);
    int row() const;
    void setRow(int row);
    QString text() const;
    void setText(const QString& text);
    double value() const;
    void setValue(double value);

    // A text that a number cell cannot read, or a value that is not finite, leaves it empty; a check cell is
    // ticked by a non-zero number.
    QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString& text);
    double cellValue(int col, int row) const;
    void setCellValue(int col, int row, double value);
    // Empties every data cell (text "" at row -1, column -1); titles stay.
    void clearAll();

    Rgb cellBackColor(int col, int row) const;
    void setCellBackColor(int col, int row, Rgb color);
    Rgb cellForeColor(int col, int row) const;
    void setCellForeColor(int col, int row, Rgb color);
    void setCellPicture(int col, int row, const QIcon& picture);

    // The selected block; a whole column selected (by its title) gives rows -1, a whole row columns -1, the
    // whole sheet (by the corner) both. With nothing selected, the active cell.
    int selBlockCol() const;
    int selBlockRow() const;
    int selBlockCol2() const;
    int selBlockRow2() const;
    // Selects the block without moving the active cell.
    void setSelection(int col, int row, int col2, int row2);
    // The cell that has the input focus (1, 1 before any).
    int activeCol() const;
    int activeRow() const;
    void setActiveCell(int col, int row);

    void onClick(CellHandler handler);
    void onDblClick(CellHandler handler);
    // buttonDown: the check cell's new state, 1 or 0; 0 for a button cell.
    void onButtonClicked(std::function<void(int col, int row, int16_t buttonDown)> handler);
    // The platform's key code of a key pressed while the grid has the focus (46 for Delete).
    void onKeyPress(std::function<void(int16_t keyCode)> handler);
    // The user committed an edit that changed the cell's text.
    void onChange(CellHandler handler);

    // The table behind the grid (0-based rows and columns; no headers among them).
    QTableWidget* table() const;

private:
    class Delegate;
    class CornerTitle;
    friend class Delegate;
    friend class CornerTitle;

    bool isDataCell(int col, int row) const;
    QTableWidgetItem* item(int col, int row) const;
    void prepareCells(int fromRow, int fromCol);
    void prepare(QTableWidgetItem* item, const GridColumn& layout) const;
    template <class Action>
    void forCells(int col, int row, Action action);
    void storeText(int col, int row, const QString& text);
    void storeNumber(int col, int row, double value);
    // Shows text in a text, number or button cell, holding value as its number (none: read from the text).
    void putCell(int col, int row, const QString& text, std::optional<double> value = std::nullopt);
    void setHeaderText(int col, int row, const QString& text);
    Rgb cellColor(int col, int row, int role, QPalette::ColorRole unset) const;
    void setCellColor(int col, int row, int role, Rgb color);
    QString headerText(int col, int row) const;
    void userToggled(int col, int row);
    void userPressedButton(int col, int row);
    void userEdited(int col, int row, const QString& text);
    int blockEdge(bool column, bool last) const;
    void markWholeBlock(bool columns, bool rows);

    QTableWidget* table_;
    Delegate* delegate_;
    std::vector<GridColumn> columns_;
    QString cornerText_;
    int col_ = 1;
    int row_ = 1;
    bool wholeColumns_ = false;
    bool wholeRows_ = false;
    CellHandler click_;
    CellHandler dblClick_;
    CellHandler change_;
    std::function<void(int, int, int16_t)> buttonClicked_;
    std::function<void(int16_t)> keyPress_;
};

} // namespace platform
