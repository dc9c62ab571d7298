#include "components/srvmessagesmodel.h"

#include "components/srvmessagesnotification.h"
#include "core/logging.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>

#include <algorithm>
#include <unordered_set>

namespace {

uint64_t g_lastSerial = 0;

int compareBytes(const std::string& a, const std::string& b)
{
    // std::string compares its chars as unsigned: the byte order.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <typename T>
int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// 0 for a field that no key may name.
int compareByField(int field, const cx::Notification& a, const cx::Notification& b, bool* known)
{
    *known = true;
    switch (field) {
    case cx::NotificationSorting::SORT_SERVER:
        return compareBytes(a.server(), b.server());
    case cx::NotificationSorting::SORT_SUBJECT:
        return compareBytes(a.subject(), b.subject());
    case cx::NotificationSorting::SORT_BODY:
        return compareBytes(a.body(), b.body());
    case cx::NotificationSorting::SORT_TYPE:
        return compareValues(int(a.type()), int(b.type()));
    case cx::NotificationSorting::SORT_TIMESTAMP:
        return compareValues(a.timestamp(), b.timestamp());
    case cx::NotificationSorting::SORT_STATION_ID:
        return compareBytes(a.station_id(), b.station_id());
    case cx::NotificationSorting::SORT_STATION_NAME:
        return compareBytes(a.station_name(), b.station_name());
    case cx::NotificationSorting::SORT_STATION_IP:
        return compareBytes(a.station_ip(), b.station_ip());
    case cx::NotificationSorting::SORT_IS_READ:
        return compareValues(a.is_read(), b.is_read());
    default:
        *known = false;
        return 0;
    }
}

template <typename List, typename Value>
bool admits(const List& list, const Value& value)
{
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

void addKey(RepeatedSorting* keys, cx::NotificationSorting::Field field, cx::NotificationSorting::Order order)
{
    cx::NotificationSorting* key = keys->Add();
    key->set_field(field);
    key->set_order(order);
}

template <typename Container>
RepeatedUuid uuidList(const Container& uuids)
{
    RepeatedUuid list;
    list.Reserve(int(uuids.size()));
    for (const std::string& uuid : uuids)
        *list.Add() = uuid;
    return list;
}

} // namespace

SrvMessagesModel::SrvMessagesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    qRegisterMetaType<cx::Notification>("cx::Notification");
}

uint64_t SrvMessagesModel::nextSerial()
{
    g_lastSerial = serialAfter(g_lastSerial);
    return g_lastSerial;
}

// --- item model

int SrvMessagesModel::rowCount(const QModelIndex& parent) const
{
    // A table: the rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size() - m_gapLength);
}

int SrvMessagesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SrvMessagesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    const cx::Notification& n = rowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case StationColumn:
            return n.station_name().empty() ? SrvMessagesNotification::serverStatusText()
                                            : QString::fromStdString(n.station_name());
        case CategoryColumn:
            return SrvMessagesNotification::categoryText(n.type());
        case SubjectColumn:
            return QString::fromStdString(n.subject());
        case DateColumn:
            return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(qint64(n.timestamp())),
                                              QLocale::ShortFormat);
        default:
            return QVariant();
        }
    case Qt::FontRole: {
        QFont font;
        font.setWeight(n.is_read() ? QFont::Normal : QFont::Bold);
        return font;
    }
    case Qt::UserRole:
        return QVariant::fromValue(n);
    default:
        return QVariant();
    }
}

QVariant SrvMessagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case StationColumn:
        return tr("Station");
    case CategoryColumn:
        return tr("Category");
    case SubjectColumn:
        return tr("Message subject");
    case DateColumn:
        return tr("Date");
    default:
        return QVariant();
    }
}

bool SrvMessagesModel::canFetchMore(const QModelIndex& parent) const
{
    // Pages follow the uuid list of the current load, never precede it.
    return !parent.isValid() && m_state == Loaded && !m_exhausted && m_pendingLoadSerial == 0
           && size_t(rowCount()) < m_matchingUuids.size();
}

void SrvMessagesModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    m_pendingLoadSerial = nextSerial();
    if (m_pageEnd)
        emit loadNotificationsGt(m_pendingLoadSerial, m_filter, m_pageSize, m_sorting, *m_pageEnd);
    else
        emit loadNotifications(m_pendingLoadSerial, m_filter, m_pageSize, m_sorting);
}

void SrvMessagesModel::sort(int column, Qt::SortOrder order)
{
    updateSorting(column, order);
    m_sortSet = true;
    reload();
}

// --- filter and order

void SrvMessagesModel::setFilter(const cx::NotificationFilter& filter)
{
    m_filter = filter;
    m_filterSet = true;
    reload();
}

void SrvMessagesModel::updateSorting(int column, Qt::SortOrder order)
{
    const auto viewOrder =
        order == Qt::AscendingOrder ? cx::NotificationSorting::SORT_ASCENDING : cx::NotificationSorting::SORT_DESCENDING;
    m_sorting.Clear();
    switch (column) {
    case StationColumn:
        addKey(&m_sorting, cx::NotificationSorting::SORT_STATION_NAME, viewOrder);
        break;
    case CategoryColumn:
        addKey(&m_sorting, cx::NotificationSorting::SORT_TYPE, viewOrder);
        break;
    case SubjectColumn:
        addKey(&m_sorting, cx::NotificationSorting::SORT_SUBJECT, viewOrder);
        break;
    case DateColumn:
        addKey(&m_sorting, cx::NotificationSorting::SORT_TIMESTAMP, viewOrder);
        addKey(&m_sorting, cx::NotificationSorting::SORT_IS_READ, cx::NotificationSorting::SORT_ASCENDING);
        return;
    default:
        return;
    }
    addKey(&m_sorting, cx::NotificationSorting::SORT_TIMESTAMP, cx::NotificationSorting::SORT_DESCENDING);
    addKey(&m_sorting, cx::NotificationSorting::SORT_IS_READ, cx::NotificationSorting::SORT_ASCENDING);
}

bool SrvMessagesModel::matches(const cx::NotificationFilter& filter, const cx::Notification& n)
{
    if (!admits(filter.servers(), n.server()) || !admits(filter.stations(), n.station_name())
        || !admits(filter.types(), int(n.type())))
        return false;
    if (filter.has_from_timestamp() && n.timestamp() < filter.from_timestamp())
        return false;
    if (filter.has_to_timestamp() && n.timestamp() > filter.to_timestamp())
        return false;
    return true;
}

int SrvMessagesModel::compareByKeys(const RepeatedSorting& keys, const cx::Notification& a, const cx::Notification& b)
{
    for (const cx::NotificationSorting& key : keys) {
        if (key.order() != cx::NotificationSorting::SORT_ASCENDING
            && key.order() != cx::NotificationSorting::SORT_DESCENDING)
            continue;
        bool known = false;
        const int c = compareByField(key.field(), a, b, &known);
        if (!known || c == 0)
            continue;
        return key.order() == cx::NotificationSorting::SORT_ASCENDING ? c : -c;
    }
    return 0;
}

bool SrvMessagesModel::sortsBefore(const RepeatedSorting& keys, const cx::Notification& a, const cx::Notification& b)
{
    const int c = compareByKeys(keys, a, b);
    return c != 0 ? c < 0 : compareBytes(a.uuid(), b.uuid()) < 0;
}

// --- loading

void SrvMessagesModel::reload()
{
    if (!m_filterSet || !m_sortSet)
        return;
    m_state = Loading;
    clearList();
    m_pendingUuidsSerial = nextSerial();
    emit loadNotificationUuids(m_pendingUuidsSerial, m_filter);
    emit stateChanged();
}

void SrvMessagesModel::onNotificationUuidsLoaded(uint64_t serial, const RepeatedUuid& uuids)
{
    if (serial == 0 || serial != m_pendingUuidsSerial)
        return;
    m_pendingUuidsSerial = 0;
    m_state = Loaded;
    m_matchingUuids.insert(uuids.begin(), uuids.end());
    if (m_rows.empty() && canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
    emit stateChanged();
}

void SrvMessagesModel::onNotificationsLoaded(uint64_t serial, const RepeatedNotification& notifications)
{
    if (serial == 0 || serial != m_pendingLoadSerial)
        return;
    if (notifications.empty()) {
        // The agent has nothing after the last row: asking again would only
        // bring the same empty page.
        m_exhausted = true;
        m_pendingLoadSerial = 0;
        return;
    }
    m_pageEnd = notifications.Get(notifications.size() - 1);
    // Rows marked read since they came sort after the page's start at the
    // agent now, and come again.
    std::vector<const cx::Notification*> fresh;
    fresh.reserve(size_t(notifications.size()));
    for (const cx::Notification& n : notifications) {
        if (m_rowUuids.insert(n.uuid()).second)
            fresh.push_back(&n);
    }
    const int first = rowCount();
    if (fresh.empty()) {
        // Nothing new for the view, so it asks for nothing: the next page
        // is asked for here.
        m_pendingLoadSerial = 0;
        fetchMore(QModelIndex());
        return;
    }
    // Still pending while the rows go in: a view that asks for more from
    // its insertion handlers gets nothing twice.
    beginInsertRows(QModelIndex(), first, first + int(fresh.size()) - 1);
    for (const cx::Notification* n : fresh)
        m_rows.push_back(*n);
    endInsertRows();
    m_pendingLoadSerial = 0;
    if (first == 0)
        emit stateChanged();
}

// --- live notices

void SrvMessagesModel::onNotificationsAdded(const RepeatedNotification& notifications)
{
    const size_t unreadBefore = m_unreadUuids.size();
    for (const cx::Notification& n : notifications) {
        if (!n.is_read())
            m_unreadUuids.insert(n.uuid());
        if (!matches(m_filter, n))
            continue;
        // One that sorts after the last page comes with a later page; one
        // before it would come with none. Where the agent puts one that ties
        // with the page end on every key is its own choice, so that one goes
        // in too: should a later page bring it as well, it is not listed
        // twice.
        if (m_pageEnd && compareByKeys(m_sorting, n, *m_pageEnd) <= 0 && !m_rowUuids.count(n.uuid()))
            insertInPlace(n);
        m_matchingUuids.insert(n.uuid());
        m_exhausted = false;
    }
    if (m_rows.empty() && canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
    emit stateChanged();
    announceUnreadCount(unreadBefore);
}

void SrvMessagesModel::onNotificationsMarkedAsRead(const RepeatedUuid& uuids)
{
    const size_t unreadBefore = m_unreadUuids.size();
    for (const std::string& uuid : uuids)
        m_unreadUuids.erase(uuid);
    const std::unordered_set<std::string> marked(uuids.begin(), uuids.end());
    // One dataChanged per run of marked rows.
    int runStart = -1;
    const int rows = rowCount();
    for (int row = 0; row <= rows; ++row) {
        const bool hit = row < rows && marked.count(m_rows[size_t(row)].uuid());
        if (hit) {
            m_rows[size_t(row)].set_is_read(true);
            if (runStart < 0)
                runStart = row;
        } else if (runStart >= 0) {
            emit dataChanged(index(runStart, 0), index(row - 1, ColumnCount - 1));
            runStart = -1;
        }
    }
    announceUnreadCount(unreadBefore);
}

void SrvMessagesModel::onNotificationsRemoved(const RepeatedUuid& uuids)
{
    const size_t unreadBefore = m_unreadUuids.size();
    std::set<std::string> listed;
    for (const std::string& uuid : uuids) {
        if (m_matchingUuids.erase(uuid))
            listed.insert(uuid);
        m_unreadUuids.erase(uuid);
    }
    if (!listed.empty()) {
        removeListedRows(listed);
        emit stateChanged();
    }
    // Also when only the unread set shrank: the counter must not lag.
    announceUnreadCount(unreadBefore);
}

void SrvMessagesModel::onAllNotificationsRemoved()
{
    // A page on its way was asked for before the clear, after a row that is
    // gone now: what it brings may miss messages added since, and an empty
    // answer would end the list. It is dropped, and the list starts again
    // from its first page.
    m_pendingLoadSerial = 0;
    m_exhausted = false;
    m_matchingUuids.clear();
    removeAllRows();
    m_unreadUuids.clear();
    emit stateChanged();
    emit unreadCountChanged(0);
}

void SrvMessagesModel::onUnreadUuidsLoaded(uint64_t serial, const RepeatedUuid& uuids)
{
    Q_UNUSED(serial)
    const size_t before = m_unreadUuids.size();
    m_unreadUuids = std::set<std::string>(uuids.begin(), uuids.end());
    announceUnreadCount(before);
}

// --- subscription

void SrvMessagesModel::onShowNotificationsSubscribed(bool show_notification)
{
    qCDebug(lcSrvMessages).noquote().nospace()
        << "Srv messages show notification: " << (show_notification ? "true" : "false");
    const size_t unreadBefore = m_unreadUuids.size();
    clear();
    m_showNotifications = show_notification;
    m_state = NotLoaded;
    if (!show_notification)
        forgetPage();
    if (show_notification)
        emit loadUnreadUuids(nextSerial());
    announceUnreadCount(unreadBefore);
    emit showNotificationsChanged(show_notification);
    // A page that stays open (after an alarm, or a repeated confirmation)
    // has set its filter and order already and would otherwise wait for its
    // next change with an empty list. A page made just now has reloaded.
    if (show_notification && m_state == NotLoaded && m_filterSet && m_sortSet)
        reload();
    else
        emit stateChanged();
}

void SrvMessagesModel::onNotificationsAlarm(ov::ErrorCode ec)
{
    qCDebug(lcSrvMessages).noquote().nospace() << "Srv messages alarm: " << int(ec);
    const size_t unreadBefore = m_unreadUuids.size();
    m_state = Alarm;
    clear();
    emit stateChanged();
    announceUnreadCount(unreadBefore);
}

void SrvMessagesModel::reset()
{
    const size_t unreadBefore = m_unreadUuids.size();
    m_state = NotLoaded;
    m_showNotifications = false;
    clear();
    forgetPage();
    announceUnreadCount(unreadBefore);
    emit showNotificationsChanged(false);
    emit stateChanged();
}

void SrvMessagesModel::clear()
{
    clearList();
    m_unreadUuids.clear();
}

void SrvMessagesModel::forgetPage()
{
    // The page that gave the filter and the order goes; the next one gives
    // both again, and its first load starts only then.
    m_filterSet = false;
    m_sortSet = false;
}

void SrvMessagesModel::clearList()
{
    // Nothing left to fetch before the rows go, so that a view asking from
    // its removal handlers sends no request; earlier answers are dropped.
    m_matchingUuids.clear();
    removeAllRows();
    m_pendingLoadSerial = 0;
    m_pendingUuidsSerial = 0;
    m_exhausted = false;
}

// --- requests

void SrvMessagesModel::requestRemove(const RepeatedUuid& uuids)
{
    emit removeNotifications(uuids);
}

void SrvMessagesModel::requestMarkAsRead(const RepeatedUuid& uuids)
{
    emit markAsReadNotifications(uuids);
}

void SrvMessagesModel::requestRemoveAll()
{
    emit removeAllNotifications();
}

void SrvMessagesModel::markAsRead(const std::string& uuid)
{
    RepeatedUuid one;
    *one.Add() = uuid;
    requestMarkAsRead(one);
}

void SrvMessagesModel::requestRemoveRemaining(const std::vector<std::string>& uuids)
{
    RepeatedUuid remaining;
    for (const std::string& uuid : uuids) {
        // A removal notice took it out of the list; a list being loaded
        // cannot tell, and the agent can.
        if (m_state != Loaded || m_matchingUuids.count(uuid))
            *remaining.Add() = uuid;
    }
    if (!remaining.empty())
        requestRemove(remaining);
}

void SrvMessagesModel::markAllMatchingAsRead()
{
    requestMarkAsRead(uuidList(m_matchingUuids));
}

// --- rows

void SrvMessagesModel::removeAllRows()
{
    m_pageEnd.reset();
    if (m_rows.empty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(m_rows.size()) - 1);
    m_rows.clear();
    m_rowUuids.clear();
    endRemoveRows();
}

void SrvMessagesModel::insertInPlace(const cx::Notification& n)
{
    // In front of the first row it sorts before: the rows follow the order
    // but for those marked read since they came.
    size_t row = 0;
    while (row < m_rows.size() && !sortsBefore(m_sorting, n, m_rows[row]))
        ++row;
    beginInsertRows(QModelIndex(), int(row), int(row));
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(row), n);
    m_rowUuids.insert(n.uuid());
    endInsertRows();
}

void SrvMessagesModel::removeListedRows(const std::set<std::string>& uuids)
{
    for (const std::string& uuid : uuids)
        m_rowUuids.erase(uuid);
    const size_t count = m_rows.size();
    std::vector<bool> listed(count);
    size_t runs = 0;
    for (size_t row = 0; row < count; ++row) {
        listed[row] = uuids.count(m_rows[row].uuid()) > 0;
        if (listed[row] && (row == 0 || !listed[row - 1]))
            ++runs;
    }
    if (runs > kMaxRangeRemovals) {
        removeScatteredRows(listed);
        return;
    }
    // One pass: the rows that stay move down over the removed ones, and each
    // run of removed rows goes in one removal. Between the removals the rows
    // read as the rows kept so far followed by those not yet looked at.
    size_t kept = 0;
    size_t next = 0;
    m_gapStart = 0;
    m_gapLength = 0;
    while (next < count) {
        if (!listed[next]) {
            if (kept != next)
                m_rows[kept] = std::move(m_rows[next]);
            ++kept;
            ++next;
            m_gapStart = kept;
            continue;
        }
        size_t end = next;
        while (end < count && listed[end])
            ++end;
        beginRemoveRows(QModelIndex(), int(kept), int(kept + (end - next)) - 1);
        next = end;
        m_gapLength = next - kept;
        endRemoveRows();
    }
    m_rows.resize(kept);
    m_gapStart = 0;
    m_gapLength = 0;
}

void SrvMessagesModel::removeScatteredRows(const std::vector<bool>& listed)
{
    // Views redo work over all their rows for each removal (the table's
    // row header does), so thousands of separate runs go in one layout
    // change: the rows that stay keep their persistent indexes, the others
    // lose theirs.
    emit layoutAboutToBeChanged();
    std::vector<int> moved(listed.size(), -1);
    size_t kept = 0;
    for (size_t row = 0; row < listed.size(); ++row) {
        if (listed[row])
            continue;
        moved[row] = int(kept);
        if (kept != row)
            m_rows[kept] = std::move(m_rows[row]);
        ++kept;
    }
    m_rows.resize(kept);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const int row = moved[size_t(index.row())];
        to.append(row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

void SrvMessagesModel::announceUnreadCount(size_t before)
{
    if (m_unreadUuids.size() != before)
        emit unreadCountChanged(unreadCount());
}
