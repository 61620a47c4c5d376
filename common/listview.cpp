#include "common/listview.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "common/twips.h"

namespace lorvanta {

namespace {

const QString& columnText(const QStringList& row, int column)
{
    static const QString empty;
    return column >= 0 && column < row.size() ? row[column] : empty;
}

}  // namespace

// The collation of the locale (QLocale(): the system's unless a default was set) and the keys of the
// texts sorted lately. A search refills the list with the same names at every keystroke, and making a
// text's key costs far more than finding it again.
class CollationKeys {
public:
    // The collation of the locale as it is now; a changed locale drops the keys.
    const QCollator& collator()
    {
        const QString locale = QLocale().bcp47Name();
        if (!m_collator || locale != m_locale) {
            m_keys.clear();
            m_collator.emplace(QLocale());
            m_locale = locale;
        }
        return *m_collator;
    }

    // Before a sort of `rows` texts: keys far more than it needs go.
    void limit(qsizetype rows)
    {
        if (m_keys.size() > 2 * rows + 1024)
            m_keys.clear();
    }

    // The text's key in the collation collator() last gave.
    QCollatorSortKey key(const QString& text)
    {
        auto found = m_keys.find(text);
        if (found == m_keys.end())
            found = m_keys.emplace(text, m_collator->sortKey(text));
        return found.value();
    }

private:
    QString m_locale;
    std::optional<QCollator> m_collator;
    QHash<QString, QCollatorSortKey> m_keys;
};

// Orders rows by one column's text, alphabetically (with `keys`) or by character codes (without).
class RowOrder {
public:
    RowOrder(int column, bool ascending, CollationKeys* keys)
        : m_column(column), m_ascending(ascending), m_keys(keys), m_collator(keys ? &keys->collator() : nullptr)
    {
    }

    bool operator()(const QStringList& a, const QStringList& b) const
    {
        const QString& x = columnText(a, m_column);
        const QString& y = columnText(b, m_column);
        return ordered(m_collator ? m_collator->compare(x, y) : QString::compare(x, y, Qt::CaseSensitive));
    }

    // The rows' positions in this order (the old position of each row in turn); equal texts keep
    // their order. Alphabetical order compares the texts' collation keys.
    QVector<int> positions(const QVector<QStringList>& rows) const
    {
        QVector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        if (!m_keys) {
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return (*this)(rows[a], rows[b]); });
            return order;
        }
        m_keys->limit(rows.size());
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(rows.size()));
        for (const QStringList& row : rows)
            keys.push_back(m_keys->key(columnText(row, m_column)));
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return ordered(keys[size_t(a)].compare(keys[size_t(b)])); });
        return order;
    }

private:
    bool ordered(int comparison) const { return m_ascending ? comparison < 0 : comparison > 0; }

    int m_column;
    bool m_ascending;
    CollationKeys* m_keys;
    const QCollator* m_collator;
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

    void clear()
    {
        beginResetModel();
        rows.clear();
        endResetModel();
    }

    int insert(int position, const QStringList& texts)
    {
        beginInsertRows({}, position, position);
        rows.insert(position, texts);
        endInsertRows();
        return position;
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

    // Stable sort; the selection and the current row follow their rows.
    void sort(const RowOrder& order)
    {
        const int n = int(rows.size());
        const QVector<int> oldRowAt = order.positions(rows);
        if (std::is_sorted(oldRowAt.begin(), oldRowAt.end()))
            return;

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
    }

    QVector<ListView::Column> columns;
    QVector<QStringList> rows;

private:
    QVariant alignment(int column) const
    {
        const Qt::Alignment horizontal = columns.value(column).alignment & Qt::AlignHorizontal_Mask;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
};

ListView::ListView(QWidget* parent)
    : QTreeView(parent), m_model(new ListViewModel(this)), m_collationKeys(std::make_unique<CollationKeys>())
{
    setModel(m_model);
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
    // A reset gives the header default section sizes.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListView::applyColumnLayout);
}

ListView::~ListView() = default;

void ListView::setColumns(const QVector<Column>& columns)
{
    m_model->setColumns(columns);
}

void ListView::applyColumnLayout()
{
    for (int column = 0; column < columnCount(); ++column)
        header()->resizeSection(column, px(m_model->columns[column].widthTwips));
}

int ListView::columnCount() const { return int(m_model->columns.size()); }
int ListView::count() const { return int(m_model->rows.size()); }

void ListView::clear()
{
    m_model->clear();
}

int ListView::addRow(const QStringList& texts)
{
    if (!m_sorted)
        return m_model->insert(count(), texts);
    const RowOrder order = rowOrder();
    const auto place = std::upper_bound(m_model->rows.cbegin(), m_model->rows.cend(), texts, order);
    return m_model->insert(int(place - m_model->rows.cbegin()), texts);
}

void ListView::addRows(QVector<QStringList> rows)
{
    if (!m_sorted) {
        m_model->append(std::move(rows));
        return;
    }
    if (count() == 0) {
        QVector<QStringList> sorted;
        sorted.reserve(rows.size());
        for (const int row : rowOrder().positions(rows))
            sorted.append(std::move(rows[row]));
        m_model->append(std::move(sorted));
        return;
    }
    // Appended behind the rows already there, then sorted stably: equal texts keep the old rows first,
    // as adding them one by one would.
    m_model->append(std::move(rows));
    sortRows();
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

QString ListView::text(int row, int column) const { return m_model->rows.value(row).value(column); }

void ListView::setText(int row, int column, const QString& text)
{
    m_model->setText(row, column, text);
}

bool ListView::isSelected(int row) const { return selectionModel()->isRowSelected(row, {}); }

void ListView::setSelected(int row, bool selected)
{
    selectionModel()->select(m_model->index(row, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                 | QItemSelectionModel::Rows);
}

QList<int> ListView::selectedRows() const
{
    QList<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int ListView::selectedCount() const { return int(selectedRows().size()); }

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
    return RowOrder(m_sortKey, m_ascending, alphabetical ? m_collationKeys.get() : nullptr);
}

void ListView::sortRows()
{
    m_model->sort(rowOrder());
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
