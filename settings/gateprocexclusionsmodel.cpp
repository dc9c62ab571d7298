/*
 * Keeps a flat list of files and reports each change of it to the attached views through the
 * begin/end calls of the Qt model interface. Adding filters by path against the rows present, and
 * removing looks entries up again by value, because row numbers shift meanwhile.
 */
#include "settings/gateprocexclusionsmodel.h"

#include <QSet>

GateProcExclusionsModel::GateProcExclusionsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int GateProcExclusionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_files.size();
}

QVariant GateProcExclusionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size() || role != Qt::DisplayRole)
        return {};
    // The bytes are decoded with the locale's encoding for display only; the duplicate check in
    // addItems() compares the raw bytes.
    return QString::fromLocal8Bit(m_files.at(index.row()).path.c_str());
}

QVariant GateProcExclusionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != 0 || role != Qt::DisplayRole)
        return {};
    return tr("Executable path");
}

bool GateProcExclusionsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_files.size())
        return false;
    m_files[index.row()] = value.value<File>();
    emit dataChanged(index, index);
    return true;
}

void GateProcExclusionsModel::clear()
{
    if (m_files.isEmpty())
        return;
    // The last row is inclusive, hence the - 1; an empty list would announce 0 to -1, which the
    // early return prevents.
    beginRemoveRows(QModelIndex(), 0, m_files.size() - 1);
    m_files.clear();
    endRemoveRows();
}

void GateProcExclusionsModel::addItems(const FileList& list)
{
    if (list.isEmpty())
        return;
    // Checked against the rows before the call only, by the path's bytes.
    QSet<QByteArray> present;
    present.reserve(m_files.size());
    for (const File& file : qAsConst(m_files))
        present.insert(QByteArray::fromStdString(file.path));
    FileList fresh;
    for (const File& file : list) {
        // `present` is not extended in this loop: with a row a, the list a, b, b yields b, b.
        if (!present.contains(QByteArray::fromStdString(file.path)))
            fresh.append(file);
    }
    if (fresh.isEmpty())
        return;
    // Inclusive again: two new files after three rows are announced as rows 3 to 4.
    beginInsertRows(QModelIndex(), m_files.size(), m_files.size() + fresh.size() - 1);
    m_files.append(fresh);
    endInsertRows();
}

void GateProcExclusionsModel::removeItems(const QModelIndexList& list)
{
    // The entries first: the rows move while they go.
    FileList doomed;
    QSet<int> rows;
    for (const QModelIndex& index : list) {
        if (index.isValid() && index.model() == this && index.row() < m_files.size() && !rows.contains(index.row())) {
            rows.insert(index.row());
            doomed.append(m_files.at(index.row()));
        }
    }
    if (doomed.isEmpty())
        return;
    for (const File& file : qAsConst(doomed)) {
        // Looked up anew each time: when rows 0 and 1 of a, b, c go, b has moved to row 0 by its
        // turn.
        const int row = m_files.indexOf(file);
        if (row < 0)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_files.removeAt(row);
        endRemoveRows();
    }
    if (!m_files.isEmpty())
        emit dataChanged(index(0), index(m_files.size() - 1));
}
