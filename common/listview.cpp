#include "common/listview.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>

namespace lorvanta {

// Minimal model; the full list arrives with the payer list work.
class ListViewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid())
            return rows[index.row()].value(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns.size())
            return columns[section].header;
        return {};
    }
    QVector<ListView::Column> columns;
    QVector<QStringList> rows;
};

ListView::ListView(QWidget* parent) : QTreeView(parent), m_model(new ListViewModel(this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

ListView::~ListView() = default;

void ListView::setColumns(const QVector<Column>& columns)
{
    m_model->beginResetModel();
    m_model->columns = columns;
    m_model->endResetModel();
}

int ListView::columnCount() const { return int(m_model->columns.size()); }
int ListView::count() const { return int(m_model->rows.size()); }

void ListView::clear()
{
    m_model->beginResetModel();
    m_model->rows.clear();
    m_model->endResetModel();
}

int ListView::addRow(const QStringList& texts)
{
    const int row = count();
    m_model->beginInsertRows({}, row, row);
    m_model->rows.append(texts);
    m_model->endInsertRows();
    return row;
}

void ListView::addRows(const QVector<QStringList>& rows)
{
    for (const QStringList& texts : rows)
        addRow(texts);
}

void ListView::removeRow(int row)
{
    m_model->beginRemoveRows({}, row, row);
    m_model->rows.removeAt(row);
    m_model->endRemoveRows();
}

QString ListView::text(int row, int column) const { return m_model->rows.value(row).value(column); }

void ListView::setText(int row, int column, const QString& text)
{
    QStringList& texts = m_model->rows[row];
    while (texts.size() <= column)
        texts.append(QString());
    texts[column] = text;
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
    for (int row = 0; row < count(); ++row)
        if (isSelected(row))
            rows.append(row);
    return rows;
}

int ListView::selectedCount() const { return int(selectedRows().size()); }
int ListView::sortKey() const { return 0; }
void ListView::setSortKey(int) {}
bool ListView::isSorted() const { return false; }
void ListView::setSorted(bool) {}
bool ListView::ascending() const { return true; }
void ListView::setAscending(bool) {}

void ListView::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT keyDown(event->key(), event->modifiers());
    QTreeView::keyPressEvent(event);
}

}  // namespace lorvanta
