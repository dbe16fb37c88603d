#include "UserInput.h"

#include "platform/NumberText.h"
#include "platform/SpreadGrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Columns: 1 "Peak(Ch)" number with 4 decimals within 0..8192, 2 "Miller Indi." text, 3 "Use" check,
// 4 a locked check; 5 rows.
class SpreadGridWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        setNumberFormatter(testinput::fixedDecimals);
        GridColumn number{QStringLiteral("Peak(Ch)"), CellKind::Number, 4, 4, 0, 8192};
        grid.setColumn(1, number);
        grid.setColumn(2, {QStringLiteral("Miller Indi.")});
        grid.setColumn(3, {QStringLiteral("Use"), CellKind::Check});
        GridColumn locked{QStringLiteral("Mark"), CellKind::Check};
        locked.editable = false;
        grid.setColumn(4, locked);
        grid.setMaxRows(5);
        grid.resize(600, 300);
        grid.onClick([this](int c, int r) { events.push_back(QStringLiteral("click %1 %2").arg(c).arg(r)); });
        grid.onDblClick([this](int c, int r) { events.push_back(QStringLiteral("dbl %1 %2").arg(c).arg(r)); });
        grid.onButtonClicked([this](int c, int r, int16_t down) {
            events.push_back(QStringLiteral("button %1 %2 %3").arg(c).arg(r).arg(down));
        });
        grid.onChange([this](int c, int r) { events.push_back(QStringLiteral("change %1 %2").arg(c).arg(r)); });
        testinput::showActive(grid);
    }
    void TearDown() override { setNumberFormatter({}); }

    QPoint cellCentre(int col, int row) const
    {
        return grid.table()->visualItemRect(grid.table()->item(row - 1, col - 1)).center();
    }
    void clickCell(int col, int row) { testinput::click(grid.table()->viewport(), cellCentre(col, row)); }

    SpreadGrid grid;
    std::vector<QString> events;
};

} // namespace

TEST_F(SpreadGridWindowTest, ClicksReportOneBasedColumnAndRow)
{
    clickCell(2, 3);
    QHeaderView* top = grid.table()->horizontalHeader();
    testinput::click(top->viewport(), QPoint(top->sectionViewportPosition(2) + 5, top->height() / 2));
    QHeaderView* side = grid.table()->verticalHeader();
    testinput::click(side->viewport(), QPoint(side->width() / 2, side->sectionViewportPosition(1) + 5));
    EXPECT_EQ(events, (std::vector<QString>{"click 2 3", "click 3 0", "click 0 2"}));
}

TEST_F(SpreadGridWindowTest, DoubleClickComesAfterTheClick)
{
    testinput::doubleClick(grid.table()->viewport(), cellCentre(1, 4));
    EXPECT_EQ(events, (std::vector<QString>{"click 1 4", "dbl 1 4"}));
}

TEST_F(SpreadGridWindowTest, CheckCellClickReportsTheNewStateBeforeTheClick)
{
    clickCell(3, 2);
    EXPECT_EQ(grid.cellValue(3, 2), 1);
    EXPECT_EQ(grid.cellText(3, 2), QStringLiteral("1"));
    clickCell(3, 2);
    EXPECT_EQ(grid.cellValue(3, 2), 0);
    clickCell(4, 2); // locked: not toggled, but still a click
    grid.setCellValue(3, 5, 1); // code raises nothing
    EXPECT_EQ(grid.cellValue(4, 2), 0);
    EXPECT_EQ(grid.cellValue(3, 5), 1);
    EXPECT_EQ(events, (std::vector<QString>{"button 3 2 1", "click 3 2", "button 3 2 0", "click 3 2", "click 4 2"}));
}

TEST_F(SpreadGridWindowTest, CellKeepsTheExactValueAndShowsItsText)
{
    struct Case {
        int col;
        const char* written; // as text; nullptr writes the value
        double value;
        const char* text;
        double readBack;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1, nullptr, 3.233172, "3.2332", 3.233172},     // shown to the column's decimals, kept whole
        {1, "1234.56786", 0, "1234.5679", 1234.56786}, // a number text is a value too
        {1, "abc", 0, "", 0},                           // a number cell cannot hold it
        {1, "", 0, "", 0},
        {1, nullptr, nan, "", 0},                       // nor a value that is not finite
        {2, "(1 1 0)", 0, "(1 1 0)", 0},
        {2, "2.50", 0, "2.50", 2.5},
        {2, nullptr, 0.1 + 0.2, "0.3", 0.1 + 0.2},      // a plain cell holds the value it was given
        {3, "1", 0, "1", 1},
        {3, nullptr, -1, "1", 1},
        {3, "", 0, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grid.setCol(c.col);
        grid.setRow(2);
        if (c.written)
            grid.setText(QString::fromLatin1(c.written));
        else
            grid.setValue(c.value);
        EXPECT_EQ(grid.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(grid.value(), c.readBack);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(SpreadGridWindowTest, MinusOneAddressesAllAndClearingKeepsTheTitles)
{
    grid.setCellText(2, -1, QStringLiteral("x"));
    grid.setCellValue(-1, 4, 1);
    EXPECT_EQ(grid.cellText(2, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.cellText(2, 5), QStringLiteral("x"));
    EXPECT_EQ(grid.cellText(1, 4), QStringLiteral("1.0000"));
    EXPECT_EQ(grid.cellValue(4, 4), 1);
    grid.setCellText(0, 0, QStringLiteral("Peak No."));

    grid.setCol(-1);
    grid.setRow(-1);
    grid.setText(QString());
    for (int r = 1; r <= grid.maxRows(); ++r)
        for (int c = 1; c <= grid.maxCols(); ++c)
            EXPECT_EQ(grid.cellValue(c, r), 0) << c << "," << r;
    EXPECT_EQ(grid.cellText(2, 5), QString());
    EXPECT_EQ(grid.cellText(1, 0), QStringLiteral("Peak(Ch)"));
    EXPECT_EQ(grid.cellText(0, 0), QStringLiteral("Peak No."));
    EXPECT_EQ(grid.cellText(0, 3), QStringLiteral("3"));
}

TEST_F(SpreadGridWindowTest, RowsAddedKeepTheColumnLayout)
{
    grid.setCellValue(1, 1, 7);
    grid.setMaxRows(1);
    grid.setMaxRows(3);
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("7.0000"));
    EXPECT_EQ(grid.cellText(1, 3), QString());
    grid.setCellValue(1, 3, 2);
    EXPECT_EQ(grid.cellText(1, 3), QStringLiteral("2.0000"));
    clickCell(3, 3);
    EXPECT_EQ(grid.cellValue(3, 3), 1);
    EXPECT_EQ(grid.cellValue(2, 9), 0); // beyond the rows: nothing, no crash
}

TEST_F(SpreadGridWindowTest, SelectionBlockAndActiveCell)
{
    EXPECT_EQ(grid.activeRow(), 1);
    grid.setSelection(1, 2, 2, 4);
    EXPECT_EQ(grid.selBlockCol(), 1);
    EXPECT_EQ(grid.selBlockRow(), 2);
    EXPECT_EQ(grid.selBlockCol2(), 2);
    EXPECT_EQ(grid.selBlockRow2(), 4);
    EXPECT_EQ(grid.activeRow(), 1);

    clickCell(2, 5);
    EXPECT_EQ(grid.activeCol(), 2);
    EXPECT_EQ(grid.activeRow(), 5);
    EXPECT_EQ(grid.selBlockRow(), 5);

    // A whole column chosen by its title stands for all rows, the whole sheet chosen by the corner for all
    // rows and columns; as long as the selection stays so.
    auto block = [this] {
        return std::vector<int>{grid.selBlockCol(), grid.selBlockRow(), grid.selBlockCol2(), grid.selBlockRow2()};
    };
    QHeaderView* top = grid.table()->horizontalHeader();
    testinput::click(top->viewport(), QPoint(top->sectionViewportPosition(0) + 5, top->height() / 2));
    EXPECT_EQ(block(), (std::vector<int>{1, -1, 1, -1}));
    testinput::key(grid.table(), Qt::Key_Down);
    EXPECT_EQ(block(), (std::vector<int>{1, grid.activeRow(), 1, grid.activeRow()}));
    events.clear();
    testinput::click(grid.table()->findChild<QAbstractButton*>());
    EXPECT_EQ(block(), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(events, (std::vector<QString>{"click 0 0"}));
    clickCell(2, 3);
    EXPECT_EQ(block(), (std::vector<int>{2, 3, 2, 3}));
}

TEST_F(SpreadGridWindowTest, KeyPressGivesTheKeyCode)
{
    std::vector<int> keys;
    grid.onKeyPress([&](int16_t code) { keys.push_back(code); });
    grid.setFocus();
    testinput::key(grid.table(), Qt::Key_Delete);
    testinput::key(grid.table(), Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(keys, (std::vector<int>{46, 65}));
}

TEST_F(SpreadGridWindowTest, UserEditOfANumberCellWithinItsBounds)
{
    auto edit = [this](int col, int row, const char* typed) {
        grid.setActiveCell(col, row);
        grid.table()->editItem(grid.table()->item(row - 1, col - 1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromLatin1(typed));
        testinput::key(editor, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents(); // the delegate commits on a queued call
    };
    grid.setCellValue(1, 2, 5);
    edit(1, 2, "9000");   // above 8192: refused
    edit(1, 2, "x");      // not a number: refused
    edit(1, 2, "42.5");
    edit(1, 2, "42.50");  // the same value: no change
    edit(2, 2, "(2 0 0)");
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("42.5000"));
    EXPECT_EQ(grid.cellText(2, 2), QStringLiteral("(2 0 0)"));
    grid.setCellValue(1, 3, 3.233172);
    edit(1, 3, "3.2332"); // left as shown: the exact value stays
    EXPECT_EQ(grid.cellValue(1, 3), 3.233172);
    edit(1, 3, "");
    EXPECT_EQ(grid.cellText(1, 3), QString());
    EXPECT_EQ(grid.cellValue(1, 3), 0);
    EXPECT_EQ(events, (std::vector<QString>{"change 1 2", "change 2 2", "change 1 3"}));
}

TEST_F(SpreadGridWindowTest, ButtonCellsReportTheirPressAndCellsKeepTheirColours)
{
    GridColumn button{QStringLiteral("Color"), CellKind::Button};
    button.editable = false; // a button cell still acts: only its text is fixed
    grid.setColumn(5, button);
    grid.setCellText(5, 2, QStringLiteral("..."));
    clickCell(5, 2);
    clickCell(2, 2);
    EXPECT_EQ(events, (std::vector<QString>{"button 5 2 0", "click 5 2", "click 2 2"}));
    EXPECT_EQ(grid.cellText(5, 2), QStringLiteral("..."));

    const Rgb base = grid.cellBackColor(2, 3);
    grid.setCellBackColor(-1, 3, rgb(255, 0, 0)); // the whole row
    grid.setCellForeColor(2, 4, rgb(0, 0, 255));
    EXPECT_EQ(grid.cellBackColor(1, 3), rgb(255, 0, 0));
    EXPECT_EQ(grid.cellBackColor(5, 3), rgb(255, 0, 0));
    EXPECT_EQ(grid.cellBackColor(2, 4), base);
    EXPECT_EQ(grid.cellForeColor(2, 4), rgb(0, 0, 255));
    grid.clearAll();
    EXPECT_EQ(grid.cellBackColor(1, 3), rgb(255, 0, 0)); // clearing empties the texts only
}

TEST(SpreadGridTeardownWindowTest, WindowDestroyedWithAnOpenCellRaisesNothing)
{
    auto window = std::make_unique<QWidget>();
    auto* grid = new SpreadGrid(window.get());
    grid->setColumn(1, {QStringLiteral("Character")});
    grid->setMaxRows(2);
    grid->resize(300, 200);
    int changes = 0;
    grid->onChange([&](int, int) { ++changes; });
    testinput::showActive(*window);
    grid->table()->editItem(grid->table()->item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Fe Ka1"));
    window.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0);
}
