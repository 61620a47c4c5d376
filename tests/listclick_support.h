#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>
#include <QWidget>

namespace lorvanta::test {

// Mouse input on a list as a user gives it: press and release at the middle of the row on the list's
// viewport, inside a shown window.

inline void showForInput(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

inline QPoint centreOf(const QAbstractItemView& list, const QModelIndex& index)
{
    EXPECT_TRUE(index.isValid());
    const QRect rect = list.visualRect(index);
    EXPECT_FALSE(rect.isEmpty()) << "row " << index.row() << " is not in view";
    return rect.center();
}

inline void clickRow(QAbstractItemView& list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, centreOf(list, list.model()->index(row, 0)));
}

inline void doubleClickRow(QAbstractItemView& list, int row)
{
    const QPoint at = centreOf(list, list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
}

// A click on the list below its last row.
inline void clickBelowTheRows(QAbstractItemView& list)
{
    const int rows = list.model()->rowCount();
    const QRect last = list.visualRect(list.model()->index(rows - 1, 0));
    const QPoint below(last.center().x(), last.bottom() + last.height());
    ASSERT_LT(below.y(), list.viewport()->height()) << "the list has no room below its rows";
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
}

inline void clickWidget(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace lorvanta::test
