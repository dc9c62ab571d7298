#include "settings/exclusionmodel.h"

#include "core/settings.h"

#include <QHash>

#include <algorithm>

namespace {

// The model that writes each store's rows: the newest (GUI thread only).
QHash<const Settings*, const ExclusionModel*>& writers()
{
    static QHash<const Settings*, const ExclusionModel*> map;
    return map;
}

} // namespace

ExclusionModel::ExclusionModel(Settings* settings, QObject* parent)
    : QAbstractTableModel(parent)
    , m_settings(settings)
    , m_store(settings)
{
    beginResetModel();
    // The store's default (one row "/proc") applies while nothing is stored;
    // a value that is no list gives no rows.
    const FileList stored = m_settings->value(Settings::ExcludedPaths, Settings::Scan).value<FileList>();
    for (const File& file : stored) {
        if (!m_rowKeys.contains(keyOf(file))) {
            m_rowKeys.insert(keyOf(file));
            m_rows.append(file);
        }
    }
    endResetModel();
    writers().insert(settings, this);
}

ExclusionModel::~ExclusionModel()
{
    // Nothing written here: the user's changes were written as they came,
    // and the daemon's paths that only the table shows are no change (a
    // settings window opened and closed, the program's end).
    const auto it = writers().find(m_store);
    if (it != writers().end() && it.value() == this)
        writers().erase(it);
}

bool ExclusionModel::isWriter() const
{
    return m_settings && writers().value(m_store) == this;
}

int ExclusionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int ExclusionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExclusionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const File& file = m_rows.at(index.row());
    switch (index.column()) {
    case PathColumn:
        if (role == Qt::DisplayRole)
            return QString::fromLocal8Bit(file.path.c_str());
        break;
    case CorvelColumn:
    case ScannerColumn:
        if (role == Qt::CheckStateRole) {
            const Ticks& ticks = index.column() == CorvelColumn ? m_corvelTicks : m_scannerTicks;
            return ticks.contains(keyOf(file)) ? Qt::Checked : Qt::Unchecked;
        }
        break;
    default:
        break;
    }
    return {};
}

QVariant ExclusionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PathColumn:
        return tr("Path");
    case CorvelColumn:
        return tr("Corvel Guard");
    case ScannerColumn:
        return tr("Scanner");
    default:
        return {};
    }
}

Qt::ItemFlags ExclusionModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (index.column() != PathColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool ExclusionModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    if (role != Qt::CheckStateRole || index.column() == PathColumn)
        return true;
    Ticks& ticks = index.column() == CorvelColumn ? m_corvelTicks : m_scannerTicks;
    const QByteArray key = keyOf(m_rows.at(index.row()));
    const bool tick = value.toInt() == Qt::Checked;
    if (tick != ticks.contains(key)) {
        if (tick)
            ticks.insert(key);
        else
            ticks.remove(key);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        // The user's change of the list: the daemon's paths that the table
        // shows are remembered with it, so that one switched off in both
        // columns can be switched on again.
        if (m_unwritten)
            save();
    }
    return true;
}

FileList ExclusionModel::corvelExclusions() const
{
    return ticked(m_corvelTicks);
}

FileList ExclusionModel::scannerExclusions() const
{
    return ticked(m_scannerTicks);
}

FileList ExclusionModel::ticked(const Ticks& ticks) const
{
    FileList out;
    for (const File& file : m_rows) {
        if (ticks.contains(keyOf(file)))
            out.append(file);
    }
    return out;
}

void ExclusionModel::setCorvelExclusions(const FileList& exclusions)
{
    setTicks(m_corvelTicks, exclusions);
}

void ExclusionModel::setScannerExclusions(const FileList& exclusions)
{
    setTicks(m_scannerTicks, exclusions);
}

void ExclusionModel::setTicks(Ticks& ticks, const FileList& exclusions)
{
    ticks.clear();
    bool appended = false;
    for (const File& file : exclusions) {
        ticks.insert(keyOf(file));
        appended |= appendRow(file);
    }
    // The daemon's paths are shown, not written: no change of the user's
    // (nothing to write, or to fail to write, at the page's opening). The
    // user's next change of the list writes them.
    m_unwritten |= appended;
    announceAllChanged();
}

void ExclusionModel::addItems(const FileList& list)
{
    bool appended = false;
    for (const File& file : list) {
        appended |= appendRow(file);
        m_corvelTicks.insert(keyOf(file));
        m_scannerTicks.insert(keyOf(file));
    }
    if (appended)
        save();
    announceAllChanged();
}

void ExclusionModel::removeItems(const QModelIndexList& list)
{
    // Highest row first, each row once, so that the rows still to go keep
    // their numbers.
    QList<int> rows;
    for (const QModelIndex& index : list) {
        if (index.isValid() && index.model() == this && index.row() < m_rows.size())
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return;
    for (const int row : qAsConst(rows)) {
        const QByteArray key = keyOf(m_rows.at(row));
        m_corvelTicks.remove(key);
        m_scannerTicks.remove(key);
        beginRemoveRows(QModelIndex(), row, row);
        m_rowKeys.remove(key);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    save();
    announceAllChanged();
}

bool ExclusionModel::appendRow(const File& file)
{
    const QByteArray key = keyOf(file);
    if (m_rowKeys.contains(key))
        return false;
    const int row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    m_rowKeys.insert(key);
    m_rows.append(file);
    endInsertRows();
    return true;
}

void ExclusionModel::announceAllChanged()
{
    if (m_rows.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(m_rows.size() - 1, ColumnCount - 1));
}

void ExclusionModel::save()
{
    if (!isWriter())
        return;
    m_settings->setValue(QVariant::fromValue(m_rows), Settings::ExcludedPaths, Settings::Scan);
    m_unwritten = false;
}
