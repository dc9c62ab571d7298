/*
 * Presents the quarantine as a two-level item model and keeps it in step with a database reader on
 * another thread. A confirmed subscription opens the database, the connection triggers a full
 * read, and later notifications read single entries; both kinds of read end in onEntriesLoaded,
 * which updates, appends and removes rows. User actions take the other way: the row is marked busy
 * and a signal carries the request out. An item's place in m_store is its row, m_fileIds finds its
 * file id by key, and m_rows caches rows by item pointer. These three have to change together,
 * between the matching begin and end calls of the model.
 */
#include "threats/model/quarantinemodel.h"

#include "core/logging.h"

#include <QSet>
#include <QThread>

#include <algorithm>

namespace {

// Colour numbers of the palette record's table.
constexpr int kQuarantineFailedColour = 24;
constexpr int kQuarantineBusyColour = 25;
constexpr int kQuarantineEntryColour = 26;
constexpr int kQuarantineMemberColour = 27;

} // namespace

// The worker is created without a parent because Qt refuses to move an object that has one to
// another thread. The thread object itself stays a child of the model.
QuarantineModel::QuarantineModel(QObject* parent, const QuarantineDBWorker::Options& readerOptions)
    : QAbstractItemModel(parent)
    , m_thread(new QThread(this))
    , m_worker(new QuarantineDBWorker(nullptr, readerOptions))
{
    // A queued signal stores copies of its arguments, which needs their types known to Qt's
    // meta-type system, so they are registered before the first signal can cross threads.
    qRegisterMetaType<QSqlError>("QSqlError");
    qRegisterMetaType<EntryType>("EntryType");
    qRegisterMetaType<EntriesMap>("EntriesMap");
    qRegisterMetaType<EntriesIds>("EntriesIds");
    m_thread->setObjectName(QStringLiteral("QuarantineThread"));
    m_worker->moveToThread(m_thread);
    // The worker goes with its thread, on that thread, closing the database.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // These connections choose their delivery at each emit. As the worker lives on another thread,
    // calls are queued in both directions, and requests reach it in the order they were emitted
    // here.
    connect(this, &QuarantineModel::connectDb, m_worker, &QuarantineDBWorker::connectDb);
    connect(this, &QuarantineModel::disconnectDb, m_worker, &QuarantineDBWorker::disconnectDb);
    connect(this, &QuarantineModel::loadEntries, m_worker, &QuarantineDBWorker::loadEntries);
    connect(this, &QuarantineModel::loadEntriesInfo, m_worker, &QuarantineDBWorker::loadEntriesInfo);
    connect(m_worker, &QuarantineDBWorker::dbConnected, this, &QuarantineModel::onDbConnected);
    connect(m_worker, &QuarantineDBWorker::dbDisconnected, this, &QuarantineModel::onDbDisconnected);
    connect(m_worker, &QuarantineDBWorker::dbError, this, &QuarantineModel::onDbError);
    connect(m_worker, &QuarantineDBWorker::entriesLoaded, this, &QuarantineModel::onEntriesLoaded);
    orv::startReaderThread(m_thread);
}

QuarantineModel::~QuarantineModel()
{
    // As at the program's end: a list being read stops at its next row, a
    // reader waiting on a file that does not answer is left there.
    orv::stopReaderThread(m_thread);
}

// The new state is stored before the signals go out, so a slot that calls state() sees it.
// Entering Error emits stateChanged, disconnected and error, in that order; setting the current
// state again emits nothing.
void QuarantineModel::setState(ModelState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
    if (state == Disconnected || state == Error)
        emit disconnected();
    if (state == Error)
        emit error();
}

void QuarantineModel::closeDb()
{
    emit disconnectDb();
}

void QuarantineModel::onQuarantineSubscribed(const std::string& dbpath)
{
    const QString path = QString::fromStdString(dbpath);
    qCDebug(lcQuarantine).noquote() << "Quarantine subscribed:" << path;
    emit connectDb(path);
}

void QuarantineModel::onQuarantineAlarm(ov::ErrorCode ec)
{
    qCDebug(lcQuarantine) << "Quarantine alarm:" << int(ec);
    closeDb();
}

void QuarantineModel::onQuarantineNotification(const RepeatedQEntryIds& entryIds)
{
    // The ids are copied into a registered list type, so the queued request does not depend on the
    // caller's protobuf message staying alive.
    EntriesIds ids;
    ids.reserve(entryIds.size());
    for (const fc::QEntryId& id : entryIds)
        ids.append(id.file_id());
    emit loadEntriesInfo(ids);
}

void QuarantineModel::onDbConnected()
{
    qCDebug(lcQuarantine) << "Quarantine database connected";
    // Requested before the state changes, so the full read is queued ahead of whatever a slot of
    // stateChanged may ask of the reader.
    emit loadEntries();
    setState(Connected);
}

void QuarantineModel::onDbError(const QSqlError& error)
{
    qCDebug(lcQuarantine).noquote() << "Quarantine database connection error:" << error.text();
    setState(Error);
}

void QuarantineModel::onDbDisconnected()
{
    // Rows go first: slots of stateChanged and disconnected already find an empty list.
    clear();
    setState(Disconnected);
}

void QuarantineModel::clear()
{
    if (m_store.isEmpty())
        return;
    // Indexes hold raw item pointers and m_rows is keyed by them, so the store and both lookups
    // are emptied within one reset, which also invalidates the views' persistent indexes.
    beginResetModel();
    m_store.clear();
    m_fileIds.clear();
    m_rows.clear();
    m_rowsStale = false;
    endResetModel();
    emit becomeEmpty(true);
}

void QuarantineModel::onEntriesLoaded(const EntriesMap& entries, const EntriesIds& removed)
{
    // Compared again at the end, so a batch that both adds and removes rows emits becomeEmpty at
    // most once, and only if the final result differs.
    const bool wasEmpty = m_store.isEmpty();

    // Known entries are updated in place; new ones are gathered and appended
    // in ascending file id, in one insertion (row by row would re-sort the
    // page's proxy once per row).
    QList<QPair<qint64, QSharedPointer<QuarantineItem>>> added;
    // m_fileIds learns the new keys only during the insertion below, so repeats within this batch
    // need a set of their own.
    QSet<QByteArray> addedKeys;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (m_store.contains(it.key())) {
            emit stopAnimation(index(rowOf(it.key()), ThreatColumn));
            updateEntry(it.key(), it.value());
            continue;
        }
        auto item = QSharedPointer<QuarantineItem>::create(it.value());
        // Requests name an entry by key, so one key may stand for one file id only. An entry with
        // a new id but a key already listed is dropped, and the first one stays.
        if (m_fileIds.contains(item->key()) || addedKeys.contains(item->key())) {
            qCDebug(lcQuarantine).noquote() << "Failed to add one entry twice:" << item->name();
            continue;
        }
        addedKeys.insert(item->key());
        added.append({it.key(), item});
    }
    if (!added.isEmpty()) {
        // With 3 rows listed and 2 new items, first is 3 and rows 3 to 4 are announced. An empty
        // batch must not get here, as its last row would lie before its first.
        const int first = m_store.count();
        beginInsertRows(QModelIndex(), first, first + added.size() - 1);
        for (const auto& [id, item] : qAsConst(added)) {
            m_fileIds.insert(item->key(), id);
            // The count is taken before the append, so it equals the new item's row. A stale cache
            // is left alone, since its next rebuild covers the new items as well.
            if (!m_rowsStale)
                m_rows.insert(item.data(), m_store.count());
            m_store.append(id, item);
        }
        endInsertRows();
    }

    removeEntries(removed);
    qCDebug(lcQuarantine) << "Quarantine entries loaded :" << m_store.count();

    if (m_store.isEmpty() != wasEmpty)
        emit becomeEmpty(m_store.isEmpty());
}

// The id must be listed already. The item is changed in place, so the pointer carried by existing
// indexes stays valid.
void QuarantineModel::updateEntry(qint64 id, const ov::QEntry& entry)
{
    QuarantineItem* item = m_store.item(id);
    item->updateFromEntry(entry);
    rowChanged(rowOf(item));
}

void QuarantineModel::removeEntries(const EntriesIds& ids)
{
    // Rows found once, then taken out from the bottom in contiguous runs:
    // a big removal neither recounts the rows nor re-maps the page's proxy
    // once per row.
    QList<QPair<int, qint64>> gone;
    QSet<qint64> seen;
    for (const qint64 id : ids) {
        // An id that is not listed gives -1 and is passed over. A repeated id would put the same
        // row in twice and make the announced ranges larger than what is removed.
        const int row = rowOf(id);
        if (row < 0 || seen.contains(id))
            continue;
        seen.insert(id);
        // Emitted while the row still exists, so receivers get a valid index.
        emit stopAnimation(index(row, ThreatColumn));
        gone.append({row, id});
    }
    if (gone.isEmpty())
        return;
    std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Rows 3, 7 and 6 sort to 7, 6, 3 and form two runs: 6 to 7 is removed first, then 3. Going
    // from the bottom keeps the row numbers collected above correct, because a removal shifts only
    // the rows below it in the list.
    for (int run = 0; run < gone.size();) {
        int end = run + 1;
        while (end < gone.size() && gone.at(end).first == gone.at(end - 1).first - 1)
            ++end;
        // The run is in descending order, so its last element holds the lowest row.
        beginRemoveRows(QModelIndex(), gone.at(end - 1).first, gone.at(run).first);
        for (int i = run; i < end; ++i) {
            const qint64 id = gone.at(i).second;
            QuarantineItem* item = m_store.item(id);
            // The key is read and both lookups are cleared while the store still holds the item.
            m_fileIds.remove(item->key());
            m_rows.remove(item);
            m_store.remove(id);
        }
        // Later rows moved up; counted again when next asked for.
        m_rowsStale = true;
        // The cache is marked stale before this call because slots of rowsRemoved may ask for
        // parents or rows at once, which must trigger a recount.
        endRemoveRows();
        run = end;
    }
}

int QuarantineModel::rowOf(qint64 id) const
{
    return rowOf(m_store.item(id));
}

// Recounts all rows only when a removal has made the cache stale, so several removals in
// succession cost one pass at the next question. Null, and an item that is not top-level, give -1.
int QuarantineModel::rowOf(const QuarantineItem* item) const
{
    if (!item)
        return -1;
    if (m_rowsStale) {
        m_rows.clear();
        const QList<QuarantineItem*> items = m_store.items();
        for (int row = 0; row < items.size(); ++row)
            m_rows.insert(items.at(row), row);
        m_rowsStale = false;
    }
    return m_rows.value(item, -1);
}

// Accepts the -1 of rowOf and then does nothing, so callers need not check it.
void QuarantineModel::rowChanged(int row, int lastColumn)
{
    if (row < 0)
        return;
    emit dataChanged(index(row, 0), index(row, lastColumn));
}

void QuarantineModel::requestAction(ov::QEntryAction action, const QByteArray& key, const QByteArray& restorePath)
{
    const auto found = m_fileIds.constFind(key);
    if (found == m_fileIds.constEnd())
        return;
    const qint64 fileId = *found;
    QuarantineItem* item = m_store.item(fileId);
    if (!item)
        return;
    item->setAction(action);
    item->setState(QuarantineItem::Busy);
    const int row = rowOf(item);
    // Only this action starts an animation, while stopAnimation is emitted for any failed, reread
    // or removed row, so its receiver has to accept a stop for a cell that never ran one.
    if (action == ov::QENTRY_ACTION_CURE)
        emit animationRequest(index(row, ThreatColumn));
    rowChanged(row);
    // Sent last, so an answer delivered directly during this emit finds the row already busy and
    // its result is not overwritten.
    emit actionRequest(action, fileId, restorePath);
}

void QuarantineModel::onOpResponse(qlonglong fileId, ov::ErrorCode ec)
{
    qCDebug(lcQuarantine) << "Entry with id =" << fileId << ", action with ec =" << int(ec);
    QuarantineItem* item = m_store.item(fileId);
    // Success leaves the row busy; it changes when the reader delivers the entry again or reports
    // it gone.
    if (!item || ec == ov::EC_OK)
        return;
    item->onOperationFailed(ec);
    const int row = rowOf(item);
    rowChanged(row, ThreatColumn);
    emit stopAnimation(index(row, ThreatColumn));
}

// The index must be this model's own, since its pointer is cast unchecked; a proxy's index has to
// be mapped to the source first.
QuarantineItem* QuarantineModel::item(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<QuarantineItem*>(index.internalPointer()) : nullptr;
}

// Children hang under column 0 only, and anything out of range, including the -1 of rowOf, gives
// an invalid index. The item pointer stored here is what item() and parent() later rely on.
QModelIndex QuarantineModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount)
        return QModelIndex();
    if (parent.isValid()) {
        if (parent.column() != 0)
            return QModelIndex();
        QuarantineItem* parentItem = item(parent);
        if (!parentItem || row >= parentItem->childCount())
            return QModelIndex();
        return createIndex(row, column, parentItem->children().at(row));
    }
    if (row >= m_store.count())
        return QModelIndex();
    return createIndex(row, column, m_store.at(row));
}

QModelIndex QuarantineModel::parent(const QModelIndex& child) const
{
    const QuarantineItem* childItem = item(child);
    if (!childItem || !childItem->parent())
        return QModelIndex();
    QuarantineItem* parentItem = childItem->parent();
    // A nested parent knows its place among its siblings, while a top-level one is looked up in
    // the row cache. For a member of the entry in row 4 the result is row 4, column 0, whichever
    // column the child has.
    const int row = parentItem->parent() ? parentItem->rowInParent() : rowOf(parentItem);
    return row < 0 ? QModelIndex() : createIndex(row, 0, parentItem);
}

int QuarantineModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_store.count();
    // Matches index(), which gives no children to the other columns.
    if (parent.column() != 0)
        return 0;
    const QuarantineItem* parentItem = item(parent);
    return parentItem ? parentItem->childCount() : 0;
}

int QuarantineModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

// Answers from the item in the index alone, without a row lookup, so painting does not depend on
// the row cache.
QVariant QuarantineModel::data(const QModelIndex& index, int role) const
{
    const QuarantineItem* it = item(index);
    if (!it)
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case FileColumn:
            return it->name();
        case ActionColumn:
            return it->actionColumnText();
        case ThreatColumn:
            return it->threatText();
        case PathColumn:
            return it->path();
        case IsolationTimeColumn:
            return it->isolationTimeText();
        }
        break;
    case Qt::DecorationRole:
        if (column != FileColumn)
            return QVariant();
        if (it->parent())
            return QString();
        return it->isArchive() ? QStringLiteral("i13_archive.png") : QStringLiteral("i13_quarantine.png");
    case Qt::ForegroundRole:
        // The item's state outranks its level: a busy item gets 25 and a failed one 24, and only
        // otherwise do members (27) and entries (26) differ.
        if (it->state() == QuarantineItem::Busy)
            return kQuarantineBusyColour;
        if (it->state() == QuarantineItem::Failed)
            return kQuarantineFailedColour;
        return it->parent() ? kQuarantineMemberColour : kQuarantineEntryColour;
    case Qt::UserRole:
        return column == ActionColumn && !it->parent();
    case SortRole:
        // As shown, but by time and with "Not a threat" sorted as nothing.
        if (column == ThreatColumn && it->isNotThreat())
            return QString();
        if (column == IsolationTimeColumn)
            return it->isolationTime();
        // Recurses once at most, as the display role has its own case above.
        return data(index, Qt::DisplayRole);
    default:
        break;
    }
    return QVariant();
}

// Titles are translated at each call, so they follow the translator installed at that time.
QVariant QuarantineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case FileColumn:
        return tr("File");
    case ActionColumn:
        return tr("Action");
    case ThreatColumn:
        return tr("Threat");
    case PathColumn:
        return tr("Path");
    case IsolationTimeColumn:
        return tr("Isolation Time");
    default:
        return QVariant();
    }
}
