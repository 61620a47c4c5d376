#pragma once

#include <QStringList>
#include <QTreeView>
#include <QVector>

#include <memory>

namespace lorvanta {

class ListViewModel;
class RowOrder;
class CollationRanks;
class RowSelection;

// A report-style list with column headers: rows of texts, several rows selectable at once, sorting
// by a column's text in the chosen order. Built on a model of its own so that tens of thousands of
// rows fill and sort quickly. Rows are counted from 0 in the order the list shows them.
//
// Sorting compares the column texts alphabetically by Hungarian rules whatever the system's locale (the
// program's texts are Hungarian), or by character codes where a column asks for it: there right-aligned
// numbers padded with blanks sort as numbers and unpadded ones as text ("10" before "9").
// A header click only reports the column; the program decides what to sort.
class ListView : public QTreeView {
    Q_OBJECT
public:
    enum class Order { Alphabetical, ByCharacterCode };

    struct Column {
        QString header;
        int widthTwips = 1440;
        Qt::Alignment alignment = Qt::AlignLeft;
        Order order = Order::Alphabetical;
        // Widens to show the column's longest text whole (trailing blanks take no room); never narrows.
        bool widensToText = false;
    };

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    void setColumns(const QVector<Column>& columns);
    int columnCount() const;

    int count() const;
    // Empties the list; the selection goes with the rows. Column widths stay.
    void clear();
    // Adds a row at the next position, or at its place in the sort order while the list is sorted;
    // returns the row's position. Missing texts are empty.
    int addRow(const QStringList& texts);
    // Many rows at once (same placing rule), much faster than one by one. Into an empty list the rows
    // go in one step, so refilling the list costs the same whatever it held. Rows whose texts the list
    // has shown before cannot widen a column it has not narrowed since: with Keep they are not measured.
    enum class ColumnWidths { Fit, Keep };
    void addRows(QVector<QStringList> rows, ColumnWidths widths = ColumnWidths::Fit);
    void removeRow(int row);
    // Removes every selected row; returns how many went.
    int removeSelectedRows();
    QString text(int row, int column) const;
    // Changes one text in place; the row keeps its position even when the list is sorted.
    void setText(int row, int column, const QString& text);

    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    QList<int> selectedRows() const;  // in list order
    int selectedCount() const;
    void clearSelection();

    // Sort state: the column (from 0), whether the list is sorted, and the order. While the list is
    // sorted, changing the column or the order sorts it again; switching sorting on always sorts.
    int sortKey() const;
    void setSortKey(int column);
    bool isSorted() const;
    void setSorted(bool sorted);
    bool ascending() const;
    void setAscending(bool ascending);

Q_SIGNALS:
    void itemClick(int row);        // a row clicked (or chosen with the keyboard)
    void columnClick(int column);   // a header clicked, column from 0
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void dblClick(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void applyColumnLayout();
    void widenColumns(int first, int last);
    bool narrowedSinceFitted() const;
    RowOrder rowOrder() const;
    void sortRows();
    void releaseClearedRows();

    ListViewModel* m_model;
    RowSelection* m_selection;
    std::unique_ptr<CollationRanks> m_collation;
    int m_sortKey = 0;
    bool m_sorted = false;
    bool m_ascending = true;
    bool m_releasing = false;
    QVector<int> m_fittedWidths;  // each column's width when its texts were last measured
};

}  // namespace lorvanta
