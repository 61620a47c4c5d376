#include "common/listview.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "common/duringprint.h"
#include "common/twips.h"

namespace lorvanta {

namespace {

const QString& columnText(const QStringList& row, int column)
{
    static const QString empty;
    return column >= 0 && column < row.size() ? row[column] : empty;
}

}  // namespace

// Hungarian collation, whatever the system's locale, and each text's place among every text ranked
// lately. A search refills the list from the same texts at every keystroke: looking a text's place up
// costs far less than comparing collation keys, let alone making them, so a text is ranked once and a
// new text only merges into the order already known.
class CollationRanks {
public:
    CollationRanks() : m_collator(QLocale(QLocale::Hungarian, QLocale::Hungary)) {}

    const QCollator& collator() const { return m_collator; }

    // The texts' places in collation order, from 0: smaller comes first, texts that collate equal share
    // one. Every place is below rankCount().
    std::vector<int> ranks(const std::vector<const QString*>& texts)
    {
        m_largestCall = std::max(m_largestCall, texts.size());
        if (m_entries.size() > 4 * m_largestCall + 1024)
            forget();
        std::vector<int> entries;
        entries.reserve(texts.size());
        const size_t known = m_entries.size();
        for (const QString* text : texts) {
            auto at = m_entryOf.constFind(*text);
            if (at == m_entryOf.constEnd()) {
                at = m_entryOf.insert(*text, int(m_entries.size()));
                m_entries.push_back({m_collator.sortKey(*text), 0});
            }
            entries.push_back(*at);
        }
        if (m_entries.size() > known)
            mergeNewEntries(known);
        for (int& entry : entries)
            entry = m_entries[size_t(entry)].rank;
        return entries;
    }

    int rankCount() const { return m_rankCount; }

private:
    struct Entry {
        QCollatorSortKey key;
        int rank;
    };

    bool before(int a, int b) const { return m_entries[size_t(a)].key.compare(m_entries[size_t(b)].key) < 0; }

    void forget()
    {
        m_entryOf.clear();
        m_entries.clear();
        m_order.clear();
        m_largestCall = 0;
    }

    // The entries from `first` on sorted and merged into the order; every place counted again.
    void mergeNewEntries(size_t first)
    {
        const auto known = std::ptrdiff_t(m_order.size());
        for (size_t entry = first; entry < m_entries.size(); ++entry)
            m_order.push_back(int(entry));
        const auto less = [this](int a, int b) { return before(a, b); };
        std::sort(m_order.begin() + known, m_order.end(), less);
        std::inplace_merge(m_order.begin(), m_order.begin() + known, m_order.end(), less);
        int rank = 0;
        for (size_t i = 0; i < m_order.size(); ++i) {
            if (i > 0 && before(m_order[i - 1], m_order[i]))
                ++rank;
            m_entries[size_t(m_order[i])].rank = rank;
        }
        m_rankCount = rank + 1;
    }

    QCollator m_collator;
    QHash<QString, int> m_entryOf;  // a text's entry
    std::vector<Entry> m_entries;   // in the order the texts came
    std::vector<int> m_order;       // the entries in collation order
    int m_rankCount = 0;
    size_t m_largestCall = 0;
};

// Orders rows by one column's text, alphabetically (with `collation`) or by character codes (without).
class RowOrder {
public:
    RowOrder(int column, bool ascending, CollationRanks* collation)
        : m_column(column), m_ascending(ascending), m_collation(collation)
    {
    }

    bool operator()(const QStringList& a, const QStringList& b) const
    {
        const QString& x = columnText(a, m_column);
        const QString& y = columnText(b, m_column);
        return ordered(m_collation ? m_collation->collator().compare(x, y) : QString::compare(x, y, Qt::CaseSensitive));
    }

    // The rows' positions in this order (the old position of each row in turn); equal texts keep
    // their order.
    QVector<int> positions(const QVector<QStringList>& rows) const
    {
        if (!m_collation) {
            QVector<int> order(rows.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return (*this)(rows[a], rows[b]); });
            return order;
        }
        std::vector<const QString*> texts;
        texts.reserve(size_t(rows.size()));
        for (const QStringList& row : rows)
            texts.push_back(&columnText(row, m_column));
        const std::vector<int> ranks = m_collation->ranks(texts);
        return orderByRank(ranks, m_collation->rankCount());
    }

private:
    bool ordered(int comparison) const { return m_ascending ? comparison < 0 : comparison > 0; }

    // The positions sorted by their ranks (each below rankCount), equal ranks keeping their order: counted
    // into place, as many rows share few ranks or few rows have ranks far apart.
    QVector<int> orderByRank(const std::vector<int>& ranks, int rankCount) const
    {
        const auto slot = [&](int rank) { return size_t(m_ascending ? rank : rankCount - 1 - rank); };
        std::vector<int> firstOfSlot(size_t(rankCount) + 1, 0);
        for (const int rank : ranks)
            ++firstOfSlot[slot(rank) + 1];
        std::partial_sum(firstOfSlot.begin(), firstOfSlot.end(), firstOfSlot.begin());
        QVector<int> order(qsizetype(ranks.size()));
        for (size_t row = 0; row < ranks.size(); ++row)
            order[firstOfSlot[slot(ranks[row])]++] = int(row);
        return order;
    }

    int m_column;
    bool m_ascending;
    CollationRanks* m_collation;
};

// The rows in the order shown. Sorting moves the rows themselves, so row positions are the list's.
class ListViewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return columnText(rows[index.row()], index.column());
        if (role == Qt::TextAlignmentRole)
            return alignment(index.column());
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return columns[section].header;
        if (role == Qt::TextAlignmentRole)
            return alignment(section);
        return {};
    }

    void setColumns(const QVector<ListView::Column>& newColumns)
    {
        beginResetModel();
        columns = newColumns;
        endResetModel();
    }

    // The rows go to `cleared` (what it held before is freed now), to be freed by the view in slices.
    void clear()
    {
        beginResetModel();
        cleared = std::move(rows);
        rows = {};
        endResetModel();
    }

    int insert(int position, const QStringList& texts)
    {
        beginInsertRows({}, position, position);
        rows.insert(position, texts);
        endInsertRows();
        return position;
    }

    // Every row replaced in one step.
    void replace(QVector<QStringList> newRows)
    {
        beginResetModel();
        rows = std::move(newRows);
        endResetModel();
    }

    void append(QVector<QStringList> newRows)
    {
        if (newRows.isEmpty())
            return;
        const int first = int(rows.size());
        beginInsertRows({}, first, first + int(newRows.size()) - 1);
        if (rows.isEmpty())
            rows = std::move(newRows);
        else
            rows += newRows;
        endInsertRows();
    }

    void remove(int first, int last)
    {
        beginRemoveRows({}, first, last);
        rows.remove(first, last - first + 1);
        endRemoveRows();
    }

    void setText(int row, int column, const QString& text)
    {
        QStringList& texts = rows[row];
        while (texts.size() <= column)
            texts.append(QString());
        texts[column] = text;
        const QModelIndex changed = index(row, column);
        Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
    }

    // Stable sort; the current row follows its row. Returns the old position of each row in turn, or
    // nothing when no row moved.
    QVector<int> sort(const RowOrder& order)
    {
        const int n = int(rows.size());
        const QVector<int> oldRowAt = order.positions(rows);
        if (std::is_sorted(oldRowAt.begin(), oldRowAt.end()))
            return {};

        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QVector<QStringList> sorted;
        sorted.reserve(n);
        QVector<int> newRowOf(n);
        for (int newRow = 0; newRow < n; ++newRow) {
            sorted.append(std::move(rows[oldRowAt[newRow]]));
            newRowOf[oldRowAt[newRow]] = newRow;
        }
        rows = std::move(sorted);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& old : from)
            to.append(index(newRowOf[old.row()], old.column()));
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        return oldRowAt;
    }

    QVector<ListView::Column> columns;
    QVector<QStringList> rows;
    QVector<QStringList> cleared;  // taken out by clear(), not yet freed

private:
    QVariant alignment(int column) const
    {
        const Qt::Alignment horizontal = columns.value(column).alignment & Qt::AlignHorizontal_Mask;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
};

// The selected rows, a flag a row, so that a click costs the same however many rows are selected (Qt's
// own selection keeps a range per run of selected rows and compares them all at every change). As in
// Qt's, a selection made with the Current flag (a Shift-click, a drag) stays apart until the next one
// without it, which replaces it as the mouse moves.
class RowSelection : public QItemSelectionModel {
public:
    explicit RowSelection(QAbstractItemModel* model) : QItemSelectionModel(model, model)
    {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { resetRows(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
            finalize();
            m_selected.insert(m_selected.begin() + first, size_t(last - first + 1), 0);
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            finalize();
            m_count -= int(std::count(m_selected.begin() + first, m_selected.begin() + last + 1, 1));
            m_selected.erase(m_selected.begin() + first, m_selected.begin() + last + 1);
        });
        resetRows();
    }

    bool isSelectedRow(int row) const
    {
        if (row < 0 || row >= int(m_selected.size()))
            return false;
        for (const Span& span : m_current)
            if (row >= span.first && row <= span.last)
                return applied(m_selected[size_t(row)] != 0);
        return m_selected[size_t(row)] != 0;
    }

    int selectedCount() const
    {
        int count = m_count;
        for (const Span& span : m_current)
            for (int row = span.first; row <= span.last; ++row)
                count += int(applied(m_selected[size_t(row)] != 0)) - int(m_selected[size_t(row)]);
        return count;
    }

    QList<int> selectedRowList() const
    {
        QList<int> rows;
        for (int row = 0; row < int(m_selected.size()); ++row)
            if (isSelectedRow(row))
                rows.append(row);
        return rows;
    }

    // After a sort: the flags follow their rows (oldRowAt: the old position of each row in turn).
    void reorder(const QVector<int>& oldRowAt)
    {
        finalize();
        std::vector<char> moved(m_selected.size());
        for (int row = 0; row < int(oldRowAt.size()); ++row)
            moved[size_t(row)] = m_selected[size_t(oldRowAt[row])];
        m_selected = std::move(moved);
    }

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (command == NoUpdate)
            return;
        std::vector<Span> spans;
        for (const QItemSelectionRange& range : selection)
            if (range.isValid())
                spans.push_back({std::max(range.top(), 0), std::min(range.bottom(), int(m_selected.size()) - 1)});
        if (m_toggling && (command & Select))
            command = (command & ~SelectionFlags(Select)) | Toggle;

        // The rows whose state may change, and their state before.
        std::vector<int> affected;
        if (command & Clear)
            for (const int row : selectedRowList())
                affected.push_back(row);
        for (const std::vector<Span>* list : {&m_current, &spans})
            for (const Span& span : *list)
                for (int row = span.first; row <= span.last; ++row)
                    affected.push_back(row);
        std::sort(affected.begin(), affected.end());
        affected.erase(std::unique(affected.begin(), affected.end()), affected.end());
        std::vector<char> before;
        before.reserve(affected.size());
        for (const int row : affected)
            before.push_back(isSelectedRow(row));

        if (command & Clear) {
            std::fill(m_selected.begin(), m_selected.end(), 0);
            m_count = 0;
            m_current.clear();
        }
        if (!(command & Current))
            finalize();
        if (command & (Select | Deselect | Toggle)) {
            m_current = std::move(spans);
            m_currentCommand = command;
        }
        announce(affected, before);
    }

    void clear() override
    {
        select(QItemSelection(), Clear);
        QItemSelectionModel::clear();
    }

    void reset() override
    {
        const QSignalBlocker quiet(this);
        resetRows();
        QItemSelectionModel::reset();
    }

    // While set, a mouse selection toggles the rows (a Ctrl-click) instead of selecting them.
    void setToggling(bool toggling) { m_toggling = toggling; }

private:
    struct Span {
        int first;
        int last;
    };

    bool applied(bool selected) const
    {
        if (m_currentCommand & Toggle)
            return !selected;
        return (m_currentCommand & Select) != 0;
    }

    void resetRows()
    {
        m_selected.assign(size_t(model()->rowCount()), 0);
        m_count = 0;
        m_current.clear();
    }

    // The selection made with the Current flag joins the rest.
    void finalize()
    {
        for (const Span& span : m_current)
            for (int row = span.first; row <= span.last; ++row) {
                const char now = applied(m_selected[size_t(row)] != 0);
                m_count += now - m_selected[size_t(row)];
                m_selected[size_t(row)] = now;
            }
        m_current.clear();
    }

    // selectionChanged() with the rows that changed, neighbouring ones in one range.
    void announce(const std::vector<int>& rows, const std::vector<char>& before)
    {
        QItemSelection selected;
        QItemSelection deselected;
        const int lastColumn = std::max(model()->columnCount() - 1, 0);
        for (size_t i = 0; i < rows.size();) {
            const bool now = isSelectedRow(rows[i]);
            if (now == bool(before[i])) {
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < rows.size() && rows[end] == rows[end - 1] + 1 && isSelectedRow(rows[end]) == now
                   && bool(before[end]) != now)
                ++end;
            const QItemSelectionRange range(model()->index(rows[i], 0), model()->index(rows[end - 1], lastColumn));
            (now ? selected : deselected).append(range);
            i = end;
        }
        if (!selected.isEmpty() || !deselected.isEmpty())
            Q_EMIT selectionChanged(selected, deselected);
    }

    std::vector<char> m_selected;  // without the current selection
    int m_count = 0;               // of m_selected
    std::vector<Span> m_current;
    SelectionFlags m_currentCommand = NoUpdate;
    bool m_toggling = false;
};

// Rows tall enough for accented capitals: the accents of Ő, É or Ü can reach above the font's ascent,
// and the text, centred in its row, is cut at the row's edges.
class WholeCapitalsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics& metrics = option.fontMetrics;
        const QRect capitals = metrics.boundingRect(QStringLiteral("ŐÉÜÁÍÓÚŰÖ"));
        const int aboveAscent = std::max(0, -capitals.top() - metrics.ascent());
        size.setHeight(std::max(size.height(), metrics.height() + 2 * aboveAscent + 2));
        return size;
    }
};

ListView::ListView(QWidget* parent)
    : QTreeView(parent), m_model(new ListViewModel(this)), m_collation(std::make_unique<CollationRanks>())
{
    setModel(m_model);
    setItemDelegate(new WholeCapitalsDelegate(this));
    QItemSelectionModel* qtSelection = selectionModel();
    m_selection = new RowSelection(m_model);
    setSelectionModel(m_selection);
    delete qtSelection;
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setTextElideMode(Qt::ElideNone);  // addresses end in blanks; show them clipped, not with "..."
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);

    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { Q_EMIT columnClick(column); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT itemClick(index.row());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT dblClick(index.row());
    });
}

ListView::~ListView() = default;

// New columns get their design widths; refilling the rows keeps the widths the columns have.
void ListView::setColumns(const QVector<Column>& columns)
{
    m_model->setColumns(columns);
    applyColumnLayout();
}

void ListView::applyColumnLayout()
{
    for (int column = 0; column < columnCount(); ++column)
        header()->resizeSection(column, px(m_model->columns[column].widthTwips));
}

// Only the longest texts of the rows are measured, so a column that widens costs little to fill.
void ListView::widenColumns(int first, int last)
{
    constexpr int Measured = 16;
    const QFontMetrics metrics(font());
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    m_fittedWidths.resize(columnCount());
    for (int column = 0; column < columnCount(); ++column) {
        if (!m_model->columns[column].widensToText)
            continue;
        std::vector<std::pair<qsizetype, int>> lengths;  // without trailing blanks; row
        lengths.reserve(size_t(last - first + 1));
        for (int row = first; row <= last; ++row) {
            const QString& text = columnText(m_model->rows[row], column);
            qsizetype length = text.size();
            while (length > 0 && text[length - 1] == u' ')
                --length;
            lengths.emplace_back(length, row);
        }
        const auto measuredEnd = lengths.begin() + std::min<std::ptrdiff_t>(Measured, std::ssize(lengths));
        std::partial_sort(lengths.begin(), measuredEnd, lengths.end(), std::greater<>());
        int widest = 0;
        for (auto it = lengths.begin(); it != measuredEnd; ++it)
            widest = std::max(widest, metrics.horizontalAdvance(columnText(m_model->rows[it->second], column).left(it->first)));
        const int needed = widest + 2 * textMargin + 2;
        if (columnWidth(column) < needed)
            setColumnWidth(column, needed);
        m_fittedWidths[column] = columnWidth(column);
    }
}

int ListView::columnCount() const { return int(m_model->columns.size()); }
int ListView::count() const { return int(m_model->rows.size()); }

void ListView::clear()
{
    m_model->clear();
}

// The rows a clear took out are freed once the list has painted what replaced them, a slice at a time in
// the event loop's idle moments: tens of thousands of rows freed at once would hold up the keystroke that
// cleared the list, or the next one.
void ListView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (!m_model->cleared.isEmpty() && !m_releasing) {
        m_releasing = true;
        QTimer::singleShot(0, this, duringprint::runs(&ListView::releaseClearedRows));
    }
}

void ListView::releaseClearedRows()
{
    constexpr qsizetype Slice = 4096;
    QVector<QStringList>& cleared = m_model->cleared;
    cleared.resize(std::max<qsizetype>(0, cleared.size() - Slice));
    if (!cleared.isEmpty()) {
        QTimer::singleShot(0, this, duringprint::runs(&ListView::releaseClearedRows));
        return;
    }
    cleared = {};
    m_releasing = false;
}

int ListView::addRow(const QStringList& texts)
{
    int position = count();
    if (m_sorted) {
        const auto place = std::upper_bound(m_model->rows.cbegin(), m_model->rows.cend(), texts, rowOrder());
        position = int(place - m_model->rows.cbegin());
    }
    m_model->insert(position, texts);
    widenColumns(position, position);
    return position;
}

void ListView::addRows(QVector<QStringList> rows, ColumnWidths widths)
{
    if (rows.isEmpty())
        return;
    const int first = count();
    if (first == 0) {
        if (m_sorted) {
            QVector<QStringList> sorted;
            sorted.reserve(rows.size());
            for (const int row : rowOrder().positions(rows))
                sorted.append(std::move(rows[row]));
            rows = std::move(sorted);
        }
        m_model->replace(std::move(rows));
    } else {
        // Appended behind the rows already there, then sorted stably: equal texts keep the old rows first,
        // as adding them one by one would.
        m_model->append(std::move(rows));
        if (m_sorted)
            sortRows();
    }
    if (widths == ColumnWidths::Fit || narrowedSinceFitted())
        widenColumns(m_sorted ? 0 : first, count() - 1);
}

bool ListView::narrowedSinceFitted() const
{
    for (int column = 0; column < m_fittedWidths.size(); ++column) {
        if (columnWidth(column) < m_fittedWidths[column])
            return true;
    }
    return false;
}

void ListView::removeRow(int row)
{
    m_model->remove(row, row);
}

int ListView::removeSelectedRows()
{
    const QList<int> selected = selectedRows();
    // From the last to the first, a run of neighbouring rows at a time.
    for (qsizetype i = selected.size() - 1; i >= 0;) {
        const int last = selected[i];
        int first = last;
        while (i > 0 && selected[i - 1] == first - 1)
            first = selected[--i];
        --i;
        m_model->remove(first, last);
    }
    return int(selected.size());
}

QString ListView::text(int row, int column) const
{
    return row >= 0 && row < count() ? columnText(m_model->rows[row], column) : QString();
}

void ListView::setText(int row, int column, const QString& text)
{
    m_model->setText(row, column, text);
    widenColumns(row, row);
}

bool ListView::isSelected(int row) const { return m_selection->isSelectedRow(row); }

void ListView::setSelected(int row, bool selected)
{
    selectionModel()->select(m_model->index(row, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                 | QItemSelectionModel::Rows);
}

QList<int> ListView::selectedRows() const { return m_selection->selectedRowList(); }

int ListView::selectedCount() const { return m_selection->selectedCount(); }

// The current row stays, as with Qt's own selection.
void ListView::clearSelection()
{
    m_selection->select(QItemSelection(), QItemSelectionModel::Clear);
}

int ListView::sortKey() const { return m_sortKey; }

void ListView::setSortKey(int column)
{
    if (column == m_sortKey)
        return;
    m_sortKey = column;
    if (m_sorted)
        sortRows();
}

bool ListView::isSorted() const { return m_sorted; }

void ListView::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (m_sorted)
        sortRows();
}

bool ListView::ascending() const { return m_ascending; }

void ListView::setAscending(bool ascending)
{
    if (ascending == m_ascending)
        return;
    m_ascending = ascending;
    if (m_sorted)
        sortRows();
}

RowOrder ListView::rowOrder() const
{
    const bool alphabetical = m_model->columns.value(m_sortKey).order == Order::Alphabetical;
    return RowOrder(m_sortKey, m_ascending, alphabetical ? m_collation.get() : nullptr);
}

void ListView::sortRows()
{
    const QVector<int> oldRowAt = m_model->sort(rowOrder());
    if (!oldRowAt.isEmpty())
        m_selection->reorder(oldRowAt);
}

// Selected rows drawn from the list's own selection.
void ListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    if (m_selection->isSelectedRow(index.row()))
        row.state |= QStyle::State_Selected;
    QTreeView::drawRow(painter, row, index);
}

// A Ctrl-click toggles the row: Qt's view would ask its own selection whether the row is selected.
void ListView::mousePressEvent(QMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    m_selection->setToggling((modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier));
    QTreeView::mousePressEvent(event);
    m_selection->setToggling(false);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT keyDown(event->key(), event->modifiers());
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after.row() != before.row())
        Q_EMIT itemClick(after.row());
}

}  // namespace lorvanta
