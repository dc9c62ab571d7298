#include "scan/scanobjectsmodel.h"

#include "ui/chooser/filedisplay.h"

#include <QFileIconProvider>
#include <QSet>

#include <algorithm>
#include <set>

namespace {

constexpr ScanOption kStandardOptions[] = {ScanBoot, ScanSystemFiles, ScanUserFiles, ScanRunningProcesses};

QString optionText(int row)
{
    switch (row) {
    case 0:
        return ScanObjectsModel::tr("Boot records of all disks");
    case 1:
        return ScanObjectsModel::tr("System binaries and libraries");
    case 2:
        return ScanObjectsModel::tr("Directories with user files");
    default:
        return ScanObjectsModel::tr("Running processes");
    }
}

// The last component; "/" for the root, which has none.
QString objectText(const File& file)
{
    if (file.isRoot())
        return QStringLiteral("/");
    return orv::displayed(file.name);
}

} // namespace

ScanObjectsModel::ScanObjectsModel(QObject* parent)
    : QAbstractListModel(parent)
{
    resetOptions();
}

int ScanObjectsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_options.size() + m_objects.size();
}

QVariant ScanObjectsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return isOptionRow(row) ? optionText(row) : objectText(m_objects.at(row - m_options.size()).first);
    case Qt::DecorationRole: {
        if (m_folderIcon.isNull()) {
            const QFileIconProvider provider;
            m_folderIcon = provider.icon(QFileIconProvider::Folder);
            m_fileIcon = provider.icon(QFileIconProvider::File);
        }
        const bool folder = isOptionRow(row) || m_objects.at(row - m_options.size()).first.isDir;
        return folder ? m_folderIcon : m_fileIcon;
    }
    case Qt::CheckStateRole:
        return isChecked(row) ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

bool ScanObjectsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount())
        return false;
    const int before = m_checkedCount;
    const int row = index.row();
    const int state = value.toInt();
    if (state == Qt::Checked && !isChecked(row))
        setChecked(row, true);
    else if (state == Qt::Unchecked && isChecked(row))
        setChecked(row, false);
    if (m_checkedCount != before)
        emit dataChanged(index, index, {Qt::CheckStateRole});
    announceCrossing(before);
    return true;
}

QVariant ScanObjectsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Choose objects for scan in the list or drop here files chosen for scan. ");
    return QAbstractListModel::headerData(section, orientation, role);
}

Qt::ItemFlags ScanObjectsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    if (!index.isValid())
        return flags | Qt::ItemIsDropEnabled;
    flags |= Qt::ItemIsDropEnabled;
    if (index.column() != 0)
        return flags;
    flags |= Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
    if (isOptionRow(index.row()))
        flags &= ~Qt::ItemIsSelectable;
    else
        flags |= Qt::ItemIsSelectable;
    return flags;
}

bool ScanObjectsModel::canRemoveItems(const QModelIndexList& rows)
{
    return !rows.isEmpty();
}

void ScanObjectsModel::addItems(const FileList& list)
{
    const int before = m_checkedCount;
    QSet<QByteArray> fresh;
    for (const File& file : list)
        fresh.insert(QByteArray::fromStdString(file.path));

    for (int i = 0; i < m_objects.size(); ++i) {
        const QByteArray path = QByteArray::fromStdString(m_objects.at(i).first.path);
        if (!fresh.remove(path))
            continue;
        if (!m_objects.at(i).second) {
            const int row = m_options.size() + i;
            setChecked(row, true);
            emit dataChanged(index(row), index(row), {Qt::CheckStateRole});
        }
    }

    if (!fresh.isEmpty()) {
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + fresh.size() - 1);
        for (const File& file : list) {
            // Taken out once appended, so a repeated path is skipped.
            if (fresh.remove(QByteArray::fromStdString(file.path))) {
                m_objects.append(qMakePair(file, true));
                ++m_checkedCount;
            }
        }
        endInsertRows();
    }
    announceCrossing(before);
}

void ScanObjectsModel::removeItems(const QModelIndexList& list)
{
    const int before = m_checkedCount;
    // Each row once, the highest first, so that the rows below keep their numbers.
    std::set<int, std::greater<int>> rows;
    for (const QModelIndex& index : list) {
        if (index.isValid() && index.model() == this && index.row() >= m_options.size() && index.row() < rowCount())
            rows.insert(index.row());
    }
    for (const int row : rows) {
        beginRemoveRows(QModelIndex(), row, row);
        if (isChecked(row))
            --m_checkedCount;
        m_objects.removeAt(row - m_options.size());
        endRemoveRows();
    }
    announceCrossing(before);
}

void ScanObjectsModel::setItems(const ScanOptions& options, const ScanObjects& objects)
{
    const int before = m_checkedCount;
    beginResetModel();
    if (hasStandardOptions(options))
        m_options = options;
    else
        resetOptions();
    m_objects = objects;
    const auto checked = [](const auto& entry) { return entry.second; };
    m_checkedCount = int(std::count_if(m_options.cbegin(), m_options.cend(), checked)
                         + std::count_if(m_objects.cbegin(), m_objects.cend(), checked));
    endResetModel();
    announceCrossing(before);
}

bool ScanObjectsModel::hasStandardOptions(const ScanOptions& options)
{
    return std::equal(options.cbegin(), options.cend(), std::cbegin(kStandardOptions), std::cend(kStandardOptions),
                      [](const QPair<ScanOption, bool>& entry, ScanOption option) { return entry.first == option; });
}

void ScanObjectsModel::resetOptions()
{
    m_options.clear();
    for (const ScanOption option : kStandardOptions)
        m_options.append(qMakePair(option, false));
}

bool ScanObjectsModel::isChecked(int row) const
{
    return isOptionRow(row) ? m_options.at(row).second : m_objects.at(row - m_options.size()).second;
}

void ScanObjectsModel::setChecked(int row, bool checked)
{
    if (isOptionRow(row))
        m_options[row].second = checked;
    else
        m_objects[row - m_options.size()].second = checked;
    m_checkedCount += checked ? 1 : -1;
}

void ScanObjectsModel::announceCrossing(int countBefore)
{
    if ((countBefore > 0) != (m_checkedCount > 0))
        emit hasCheckedItemsChanged();
}
