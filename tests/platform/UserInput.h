// Helpers of the control tests. What a person's mouse and keyboard do to a widget, in the order Qt delivers
// it: a press first gives the focus (to the first widget up the chain that takes focus by click), then the
// press and release reach the widget through the application, its event filters included.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QWidget>

#include "platform/NumberText.h"

namespace testinput {

// Fixed decimals as many as the pattern has after its point; enough for the controls' tests, which must not
// depend on the store's formatter.
inline QString fixedDecimals(double value, const QString& pattern)
{
    const int point = pattern.indexOf(QLatin1Char('.'));
    return QString::number(value, 'f', point < 0 ? 0 : int(pattern.size() - point - 1));
}

inline void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
}

inline void mouse(QWidget* widget, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void press(QWidget* widget, QPoint pos)
{
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
    mouse(widget, QEvent::MouseButtonPress, pos);
}

inline void click(QWidget* widget, QPoint pos)
{
    press(widget, pos);
    mouse(widget, QEvent::MouseButtonRelease, pos);
}

inline void click(QWidget* widget) { click(widget, widget->rect().center()); }

inline void doubleClick(QWidget* widget, QPoint pos)
{
    click(widget, pos);
    mouse(widget, QEvent::MouseButtonDblClick, pos);
    mouse(widget, QEvent::MouseButtonRelease, pos);
}

inline void key(QWidget* widget, int key, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &up);
}

inline void type(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        key(widget, ch.toUpper().unicode(), QString(ch));
}

// The list of a drop-down box dropped down with a click, entry index highlighted and taken with Enter.
inline void pick(QComboBox* box, int index)
{
    click(box);
    box->view()->setCurrentIndex(box->model()->index(index, 0));
    key(box->view(), Qt::Key_Return, QStringLiteral("\r"));
}

// A table's cell (row and column from 0) clicked, the text typed (its first key opens the cell's editor) and
// Enter. False when no editor opened: there is no such cell, or it takes no typing.
inline bool typeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* cell = table->item(row, column);
    if (!cell)
        return false;
    click(table->viewport(), table->visualItemRect(cell).center());
    type(table, text.left(1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor)
        return false;
    type(editor, text.mid(1));
    key(editor, Qt::Key_Return, QStringLiteral("\r"));
    QCoreApplication::processEvents(); // the cell takes the editor's text on a queued call
    return true;
}

} // namespace testinput
