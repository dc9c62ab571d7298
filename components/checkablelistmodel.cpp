#include "components/checkablelistmodel.h"

CheckableListModel::CheckableListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int CheckableListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_items.size() + 1;
}

bool CheckableListModel::allChecked() const
{
    for (const Item& item : m_items) {
        if (!isChecked(item.second))
            return false;
    }
    return true;
}

QVariant CheckableListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return QVariant();
    const int row = index.row();
    if (role == Qt::DisplayRole) {
        if (row == 0)
            return m_loading ? tr("Loading…") : tr("Select All");
        return m_items.at(row - 1).first;
    }
    if (role == Qt::CheckStateRole) {
        const bool checked = row == 0 ? allChecked() : isChecked(m_items.at(row - 1).second);
        return int(checked ? Qt::Checked : Qt::Unchecked);
    }
    return QVariant();
}

Qt::ItemFlags CheckableListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    // Never selectable: the popup stays open while the user ticks rows.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (!m_loading)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool CheckableListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || role != Qt::CheckStateRole)
        return QAbstractListModel::setData(index, value, role);
    const bool check = value == QVariant(int(Qt::Checked));
    const int row = index.row();
    if (row == 0) {
        m_checked.clear();
        if (check) {
            for (const Item& item : m_items)
                m_checked.append(item.second);
        }
        emit dataChanged(this->index(0), this->index(rowCount() - 1), {});
        return true;
    }

    const QVariant itemValue = m_items.at(row - 1).second;
    if (check) {
        m_checked.append(itemValue);
        // Ticking the last unticked entry is Select All, which also puts the
        // values into item order and drops values no longer listed.
        if (allChecked())
            return setData(this->index(0), int(Qt::Checked), Qt::CheckStateRole);
    } else {
        m_checked.removeAll(itemValue);
        // Unticking the last ticked entry empties the list the same way.
        if (!anyItemChecked())
            return setData(this->index(0), int(Qt::Unchecked), Qt::CheckStateRole);
    }
    // The Select-All row and the toggled row.
    emit dataChanged(this->index(0), this->index(0), {});
    emit dataChanged(index, index, {});
    return true;
}

bool CheckableListModel::anyItemChecked() const
{
    for (const Item& item : m_items) {
        if (isChecked(item.second))
            return true;
    }
    return false;
}

// A reset rather than a layout change: the number of rows changes, and no
// row keeps its meaning.
void CheckableListModel::setItems(const QList<Item>& items, const QList<QVariant>& checked)
{
    beginResetModel();
    m_loading = false;
    m_checked = checked;
    m_items = items;
    endResetModel();
}

void CheckableListModel::setLoading()
{
    beginResetModel();
    m_items.clear();
    m_loading = true;
    m_checked.clear();
    endResetModel();
}
