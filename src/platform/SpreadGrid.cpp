#include "platform/SpreadGrid.h"

#include "platform/ControlEvents.h"
#include "platform/NumberText.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTableWidget>

#include <cmath>
#include <utility>

namespace platform {

namespace {

// The number a cell was given, beside the text it shows.
constexpr int ValueRole = Qt::UserRole + 1;

QString numberPattern(const GridColumn& layout)
{
    return layout.decimals > 0 ? QStringLiteral("0.") + QString(layout.decimals, QLatin1Char('0'))
                               : QStringLiteral("0");
}

bool fitsColumn(double value, const GridColumn& layout)
{
    return value >= layout.minValue && value <= layout.maxValue &&
           std::fabs(value) < std::pow(10.0, layout.integerDigits);
}

bool isLeftRelease(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

} // namespace

// Check and button cells act on a left click anywhere in the cell; number and text cells commit their edits
// through the grid, which refuses what a number cell cannot hold.
class SpreadGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(SpreadGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // From now on the cells behave as plain table cells: the grid is going.
    void detach() { grid_ = nullptr; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        switch (kind(index)) {
        case CellKind::Check: paintCentredCheck(painter, option, index); break;
        case CellKind::Button: paintButton(painter, option, index); break;
        default: QStyledItemDelegate::paint(painter, option, index);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (grid_ && line)
            grid_->userEdited(index.column() + 1, index.row() + 1, line->text());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        const bool inside = event->type() != QEvent::MouseButtonRelease ||
                            option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        switch (kind(index)) {
        case CellKind::Check:
            if ((isLeftRelease(event) && inside) || isSpaceKey(event)) {
                if (index.flags() & Qt::ItemIsUserCheckable)
                    grid_->userToggled(col, row);
                return true;
            }
            return false; // a press still selects the cell
        case CellKind::Button:
            if (isLeftRelease(event) && inside && (index.flags() & Qt::ItemIsEnabled))
                grid_->userPressedButton(col, row);
            return false;
        default:
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
    }

private:
    CellKind kind(const QModelIndex& index) const
    {
        return grid_ ? grid_->columns_.at(static_cast<size_t>(index.column())).kind : CellKind::Text;
    }

    static bool isSpaceKey(const QEvent* event)
    {
        return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space;
    }

    void paintCentredCheck(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        cell.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        QStyleOptionViewItem check = option;
        check.rect = QRect(0, 0, style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                           style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
        check.rect.moveCenter(option.rect.center());
        check.state &= ~(QStyle::State_On | QStyle::State_Off);
        check.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, option.widget);
    }

    void paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionButton button;
        button.rect = option.rect;
        button.state = option.state & QStyle::State_Enabled;
        button.state |= QStyle::State_Raised;
        button.text = index.data(Qt::DisplayRole).toString();
        button.icon = index.data(Qt::DecorationRole).value<QIcon>();
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }

    SpreadGrid* grid_;
};

// The table's corner (row 0, column 0) shows its text like a title.
class SpreadGrid::CornerTitle : public QObject {
public:
    CornerTitle(SpreadGrid* grid, QAbstractButton* corner) : QObject(grid), grid_(grid), corner_(corner)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        QStylePainter painter(corner_);
        QStyleOptionHeader header;
        header.initFrom(corner_);
        header.rect = corner_->rect();
        header.position = QStyleOptionHeader::OnlyOneSection;
        header.text = grid_->cornerText_;
        header.textAlignment = Qt::AlignCenter;
        painter.drawControl(QStyle::CE_Header, header);
        return true;
    }

private:
    SpreadGrid* grid_;
    QAbstractButton* corner_;
};

SpreadGrid::SpreadGrid(QWidget* parent)
    : QWidget(parent), table_(new QTableWidget(this)), delegate_(new Delegate(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    setFocusProxy(table_);
    table_->setItemDelegate(delegate_);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);

    auto run = [](const CellHandler& handler, int col, int row) {
        if (handler)
            handler(col, row);
    };
    // The corner is cell (0, 0); a click on it selects the whole sheet.
    if (auto* corner = table_->findChild<QAbstractButton*>()) {
        new CornerTitle(this, corner);
        connect(corner, &QAbstractButton::clicked, this, [this, run] {
            markWholeBlock(true, true);
            run(click_, 0, 0);
        });
    }
    connect(table_, &QTableWidget::cellClicked, this, [this, run](int r, int c) { run(click_, c + 1, r + 1); });
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this, run](int r, int c) { run(dblClick_, c + 1, r + 1); });
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, run](int c) { run(click_, c + 1, 0); });
    connect(table_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this, run](int c) { run(dblClick_, c + 1, 0); });
    connect(table_->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this, run](int r) { run(click_, 0, r + 1); });
    connect(table_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this, run](int r) { run(dblClick_, 0, r + 1); });

    // How the block was chosen decides whether it stands for whole rows or columns. The table selects before
    // these run, so a title press or drag marks the block it made, and any other change of the selection (a
    // cell, the keyboard) unmarks it.
    connect(table_, &QTableWidget::cellPressed, this, [this] { markWholeBlock(false, false); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { markWholeBlock(false, false); });
    for (auto signal : {&QHeaderView::sectionPressed, &QHeaderView::sectionEntered}) {
        connect(table_->horizontalHeader(), signal, this, [this] { markWholeBlock(true, false); });
        connect(table_->verticalHeader(), signal, this, [this] { markWholeBlock(false, true); });
    }
    platform::onKeyDown(table_, [this](int16_t code, Qt::KeyboardModifiers) {
        if (keyPress_)
            keyPress_(code);
    });
}

// The table goes first, while the grid is whole: an open cell editor commits as it closes. No handler runs
// any more, since the window that set them may be half destroyed.
SpreadGrid::~SpreadGrid()
{
    click_ = dblClick_ = change_ = nullptr;
    buttonClicked_ = nullptr;
    keyPress_ = nullptr;
    delegate_->detach();
    delete table_;
}

int SpreadGrid::maxCols() const { return static_cast<int>(columns_.size()); }

void SpreadGrid::setMaxCols(int count)
{
    const int before = maxCols();
    count = std::max(count, 0);
    columns_.resize(static_cast<size_t>(count));
    table_->setColumnCount(count);
    prepareCells(maxRows() + 1, before + 1);
}

void SpreadGrid::setColumn(int col, const GridColumn& layout)
{
    if (col < 1)
        return;
    if (col > maxCols())
        setMaxCols(col);
    columns_[static_cast<size_t>(col - 1)] = layout;
    setHeaderText(col, 0, layout.title);
    if (layout.widthTwips > 0)
        table_->setColumnWidth(col - 1, twipsToPixels(layout.widthTwips));
    for (int r = 1; r <= maxRows(); ++r)
        prepare(item(col, r), layout);
}

const GridColumn& SpreadGrid::column(int col) const { return columns_.at(static_cast<size_t>(col - 1)); }

int SpreadGrid::maxRows() const { return table_->rowCount(); }

void SpreadGrid::setMaxRows(int count)
{
    const int before = maxRows();
    table_->setRowCount(std::max(count, 0));
    prepareCells(before + 1, maxCols() + 1);
}

int SpreadGrid::col() const { return col_; }
void SpreadGrid::setCol(int col) { col_ = col; }
int SpreadGrid::row() const { return row_; }
void SpreadGrid::setRow(int row) { row_ = row; }
QString SpreadGrid::text() const { return cellText(col_, row_); }
void SpreadGrid::setText(const QString& text) { setCellText(col_, row_, text); }
double SpreadGrid::value() const { return cellValue(col_, row_); }
void SpreadGrid::setValue(double value) { setCellValue(col_, row_, value); }

QString SpreadGrid::cellText(int col, int row) const
{
    if (col == 0 || row == 0)
        return headerText(col, row);
    if (!isDataCell(col, row))
        return {};
    const QTableWidgetItem* cell = item(col, row);
    if (column(col).kind == CellKind::Check)
        return cell->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return cell->text();
}

void SpreadGrid::setCellText(int col, int row, const QString& text)
{
    forCells(col, row, [this, &text](int c, int r) {
        if (c == 0 || r == 0)
            setHeaderText(c, r, text);
        else
            storeText(c, r, text);
    });
}

double SpreadGrid::cellValue(int col, int row) const
{
    if (isDataCell(col, row)) {
        const QVariant held = item(col, row)->data(ValueRole);
        if (held.isValid())
            return held.toDouble();
    }
    return parseNumber(cellText(col, row)).value_or(0.0);
}

void SpreadGrid::setCellValue(int col, int row, double value)
{
    forCells(col, row, [this, value](int c, int r) {
        if (c == 0 || r == 0)
            setHeaderText(c, r, formatNumber(value, {}));
        else
            storeNumber(c, r, value);
    });
}

void SpreadGrid::clearAll() { setCellText(-1, -1, {}); }

Rgb SpreadGrid::cellBackColor(int col, int row) const
{
    return cellColor(col, row, Qt::BackgroundRole, QPalette::Base);
}

void SpreadGrid::setCellBackColor(int col, int row, Rgb color)
{
    setCellColor(col, row, Qt::BackgroundRole, color);
}

Rgb SpreadGrid::cellForeColor(int col, int row) const
{
    return cellColor(col, row, Qt::ForegroundRole, QPalette::Text);
}

void SpreadGrid::setCellForeColor(int col, int row, Rgb color) { setCellColor(col, row, Qt::ForegroundRole, color); }

void SpreadGrid::setCellPicture(int col, int row, const QIcon& picture)
{
    forCells(col, row, [this, &picture](int c, int r) {
        if (isDataCell(c, r))
            item(c, r)->setIcon(picture);
    });
}

int SpreadGrid::selBlockCol() const { return wholeRows_ ? -1 : blockEdge(true, false); }
int SpreadGrid::selBlockRow() const { return wholeColumns_ ? -1 : blockEdge(false, false); }
int SpreadGrid::selBlockCol2() const { return wholeRows_ ? -1 : blockEdge(true, true); }
int SpreadGrid::selBlockRow2() const { return wholeColumns_ ? -1 : blockEdge(false, true); }

void SpreadGrid::setSelection(int col, int row, int col2, int row2)
{
    markWholeBlock(false, false);
    table_->clearSelection();
    if (isDataCell(col, row) && isDataCell(col2, row2))
        table_->setRangeSelected(QTableWidgetSelectionRange(std::min(row, row2) - 1, std::min(col, col2) - 1,
                                                            std::max(row, row2) - 1, std::max(col, col2) - 1),
                                 true);
}

int SpreadGrid::activeCol() const { return table_->currentColumn() >= 0 ? table_->currentColumn() + 1 : 1; }
int SpreadGrid::activeRow() const { return table_->currentRow() >= 0 ? table_->currentRow() + 1 : 1; }

void SpreadGrid::setActiveCell(int col, int row)
{
    if (!isDataCell(col, row))
        return;
    markWholeBlock(false, false);
    table_->setCurrentCell(row - 1, col - 1);
}

void SpreadGrid::markWholeBlock(bool columns, bool rows)
{
    wholeColumns_ = columns;
    wholeRows_ = rows;
}

void SpreadGrid::onClick(CellHandler handler) { click_ = std::move(handler); }
void SpreadGrid::onDblClick(CellHandler handler) { dblClick_ = std::move(handler); }
void SpreadGrid::onButtonClicked(std::function<void(int, int, int16_t)> handler)
{
    buttonClicked_ = std::move(handler);
}
void SpreadGrid::onKeyPress(std::function<void(int16_t)> handler) { keyPress_ = std::move(handler); }
void SpreadGrid::onChange(CellHandler handler) { change_ = std::move(handler); }

QTableWidget* SpreadGrid::table() const { return table_; }

Rgb SpreadGrid::cellColor(int col, int row, int role, QPalette::ColorRole unset) const
{
    if (!isDataCell(col, row))
        return 0;
    const QVariant brush = item(col, row)->data(role);
    return fromQColor(brush.isValid() ? brush.value<QBrush>().color() : table_->palette().color(unset));
}

void SpreadGrid::setCellColor(int col, int row, int role, Rgb color)
{
    forCells(col, row, [this, role, color](int c, int r) {
        if (isDataCell(c, r))
            item(c, r)->setData(role, QBrush(toQColor(color)));
    });
}

bool SpreadGrid::isDataCell(int col, int row) const
{
    return col >= 1 && col <= maxCols() && row >= 1 && row <= maxRows();
}

QTableWidgetItem* SpreadGrid::item(int col, int row) const { return table_->item(row - 1, col - 1); }

// Gives an item to the cells of rows fromRow.. and of columns fromCol.. (every data cell holds one, so that
// check cells show their box).
void SpreadGrid::prepareCells(int fromRow, int fromCol)
{
    for (int r = 1; r <= maxRows(); ++r)
        for (int c = r >= fromRow ? 1 : fromCol; c <= maxCols(); ++c) {
            auto* cell = new QTableWidgetItem;
            prepare(cell, column(c));
            table_->setItem(r - 1, c - 1, cell);
        }
}

void SpreadGrid::prepare(QTableWidgetItem* cell, const GridColumn& layout) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool check = layout.kind == CellKind::Check;
    if (layout.editable)
        flags |= check ? Qt::ItemIsUserCheckable
                       : layout.kind == CellKind::Button ? Qt::NoItemFlags : Qt::ItemIsEditable;
    cell->setFlags(flags);
    if (check && !cell->data(Qt::CheckStateRole).isValid())
        cell->setCheckState(Qt::Unchecked);
    if (!check)
        cell->setData(Qt::CheckStateRole, QVariant());
    cell->setTextAlignment(layout.kind == CellKind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
}

// Runs action(c, r) on the cells that (col, row) addresses; -1 stands for every data row or column.
template <class Action>
void SpreadGrid::forCells(int col, int row, Action action)
{
    const int firstCol = col == -1 ? 1 : col, lastCol = col == -1 ? maxCols() : col;
    const int firstRow = row == -1 ? 1 : row, lastRow = row == -1 ? maxRows() : row;
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, maxRows()); ++r)
        for (int c = std::max(firstCol, 0); c <= std::min(lastCol, maxCols()); ++c)
            action(c, r);
}

void SpreadGrid::storeText(int col, int row, const QString& text)
{
    const GridColumn& layout = column(col);
    if (layout.kind == CellKind::Text || layout.kind == CellKind::Button) {
        putCell(col, row, text);
        return;
    }
    if (const std::optional<double> number = parseNumber(text))
        storeNumber(col, row, *number);
    else if (layout.kind == CellKind::Check)
        item(col, row)->setCheckState(Qt::Unchecked);
    else
        putCell(col, row, {});
}

void SpreadGrid::storeNumber(int col, int row, double value)
{
    const GridColumn& layout = column(col);
    if (layout.kind == CellKind::Check) {
        item(col, row)->setCheckState(value != 0 ? Qt::Checked : Qt::Unchecked);
    } else if (!std::isfinite(value)) {
        putCell(col, row, {});
    } else {
        const QString pattern = layout.kind == CellKind::Number ? numberPattern(layout) : QString();
        putCell(col, row, formatNumber(value, pattern), value);
    }
}

void SpreadGrid::putCell(int col, int row, const QString& text, std::optional<double> value)
{
    QTableWidgetItem* cell = item(col, row);
    cell->setText(text);
    cell->setData(ValueRole, value ? QVariant(*value) : QVariant());
}

void SpreadGrid::setHeaderText(int col, int row, const QString& text)
{
    if (col == 0 && row == 0) {
        cornerText_ = text;
        const int room = table_->verticalHeader()->fontMetrics().horizontalAdvance(text) + 12;
        table_->verticalHeader()->setMinimumWidth(room);
        if (auto* corner = table_->findChild<QAbstractButton*>())
            corner->update();
    } else if (row == 0 && col >= 1 && col <= maxCols()) {
        table_->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
    } else if (col == 0 && row >= 1 && row <= maxRows()) {
        table_->setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
    }
}

QString SpreadGrid::headerText(int col, int row) const
{
    if (col == 0 && row == 0)
        return cornerText_;
    if (row == 0 && col >= 1 && col <= maxCols()) {
        const QTableWidgetItem* header = table_->horizontalHeaderItem(col - 1);
        return header ? header->text() : QString();
    }
    if (col == 0 && row >= 1 && row <= maxRows()) {
        const QTableWidgetItem* header = table_->verticalHeaderItem(row - 1);
        return header ? header->text() : QString::number(row);
    }
    return {};
}

void SpreadGrid::userToggled(int col, int row)
{
    QTableWidgetItem* cell = item(col, row);
    const bool ticked = cell->checkState() != Qt::Checked;
    cell->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    if (buttonClicked_)
        buttonClicked_(col, row, ticked ? 1 : 0);
}

void SpreadGrid::userPressedButton(int col, int row)
{
    if (buttonClicked_)
        buttonClicked_(col, row, 0);
}

void SpreadGrid::userEdited(int col, int row, const QString& text)
{
    // Text left as shown keeps the exact value behind it.
    if (text == item(col, row)->text())
        return;
    const GridColumn& layout = column(col);
    if (layout.kind == CellKind::Number && !text.trimmed().isEmpty()) {
        const std::optional<double> number = parseNumber(text);
        if (!number || !fitsColumn(*number, layout))
            return; // a number cell keeps what it held
        const QVariant held = item(col, row)->data(ValueRole);
        if (held.isValid() && held.toDouble() == *number)
            return;
        storeNumber(col, row, *number);
    } else if (layout.kind == CellKind::Number) {
        if (item(col, row)->text().isEmpty())
            return;
        putCell(col, row, {});
    } else {
        putCell(col, row, text);
    }
    // A window that closes (or is destroyed) with a cell open commits it silently.
    if (change_ && !window()->testAttribute(Qt::WA_WState_Hidden))
        change_(col, row);
}

int SpreadGrid::blockEdge(bool column, bool last) const
{
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (ranges.isEmpty())
        return column ? activeCol() : activeRow();
    int edge = last ? -1 : std::numeric_limits<int>::max();
    for (const QTableWidgetSelectionRange& range : ranges) {
        const int value = column ? (last ? range.rightColumn() : range.leftColumn())
                                 : (last ? range.bottomRow() : range.topRow());
        edge = last ? std::max(edge, value) : std::min(edge, value);
    }
    return edge + 1;
}

} // namespace platform
