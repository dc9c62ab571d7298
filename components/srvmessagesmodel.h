#pragma once

#include "ipc/cxrepeated.h"

#include "cxagent_client_ipc.pb.h"
#include "error.pb.h"

#include <QAbstractTableModel>
#include <QMetaType>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

Q_DECLARE_METATYPE(cx::Notification)

// The messages that the central protection server sent to this station, as
// the central-protection agent keeps them: a table of four columns (station,
// category, subject, date) under the page's filter and sort order.
//
// A reload (every setFilter and sort, once both were given) asks the agent
// for the uuids of every matching message first, then the view pages through
// them in pages of 500 (keyset paging), so only the uuids of messages not yet
// shown are held. Each page starts after the last notification of the page
// before, as the agent sent it, not after the last row: rows change under
// live notices (a row marked read sorts later at the agent than where it
// stands, the last row may be removed), and a start taken from them would
// skip messages or bring rows again. A row that moved past the start does
// come again; it is not listed twice. The agent's live notices (added,
// removed, marked as read, all removed) update the rows and the two uuid
// sets directly; the set of unread messages, whatever the filter, gives the
// main window's counter.
//
// Requests go out as signals with a serial from a counter of the model's own
// (never 0); a page or uuid answer whose serial is not the one pending is
// dropped. Rows change only when the agent's notice comes back. GUI thread
// only; the inventory connects the link directly.
class SrvMessagesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum State {
        NotLoaded = 0,
        Alarm = 1,   // the agent ended the subscription; it is asked for again
        Loading = 2, // the uuid list of the current filter is requested
        Loaded = 3,  // the uuid list is in; pages follow as the view asks
    };
    enum Column { StationColumn, CategoryColumn, SubjectColumn, DateColumn, ColumnCount };
    static constexpr uint64_t kPageSize = 500;
    // Up to this many runs of removed rows go as row removals, more as one
    // layout change.
    static constexpr size_t kMaxRangeRemovals = 100;

    explicit SrvMessagesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // New sort keys, then a reload.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    bool showNotifications() const { return m_showNotifications; }
    uint unreadCount() const { return uint(m_unreadUuids.size()); }
    // Every message that matches the filter, loaded or not.
    int totalCount() const { return int(m_matchingUuids.size()); }
    bool isLoaded() const { return m_state == Loaded; }
    // A page is on its way.
    bool isFetching() const { return m_pendingLoadSerial != 0; }
    State state() const { return m_state; }
    const cx::NotificationFilter& filter() const { return m_filter; }
    const RepeatedSorting& sorting() const { return m_sorting; }
    const cx::Notification& notification(int row) const { return rowAt(row); }

    // Every message that matches the filter, loaded or not, in byte order.
    const std::set<std::string>& matchingUuids() const { return m_matchingUuids; }
    // The size of later pages; tests page through few messages with it.
    void setPageSize(uint64_t size) { m_pageSize = size; }
    uint64_t pageSize() const { return m_pageSize; }

    // A copy of the filter, then a reload (also when it is unchanged).
    void setFilter(const cx::NotificationFilter& filter);
    // The sort keys of a column: the column's field in the view's order, the
    // newest first among equals, unread before read.
    void updateSorting(int column, Qt::SortOrder order);
    // The agent link is gone: nothing shown, nothing loaded.
    void reset();

    // The agent is asked; the rows change when its notice comes back.
    void requestRemove(const RepeatedUuid& uuids);
    void requestMarkAsRead(const RepeatedUuid& uuids);
    void requestRemoveAll();
    void markAsRead(const std::string& uuid);
    // Removes those of `uuids` that are not gone since they were taken: the
    // ones the loaded list still matches, or, while no list is loaded, all
    // of them (the agent skips the ones it no longer holds). Nothing is sent
    // when none remains.
    void requestRemoveRemaining(const std::vector<std::string>& uuids);
    // Every message that matches the filter, also those not loaded.
    void markAllMatchingAsRead();

    // Whether a notification passes the filter, as the agent decides it for
    // its answers: every set condition holds, one entry of a list suffices,
    // both time bounds are inclusive.
    static bool matches(const cx::NotificationFilter& filter, const cx::Notification& notification);
    // Whether `a` comes before `b` under these keys; the uuid (byte order)
    // settles what the keys leave equal. Keys with an unknown field or order
    // are skipped.
    static bool sortsBefore(const RepeatedSorting& keys, const cx::Notification& a, const cx::Notification& b);
    // Negative when `a` comes before `b` under these keys, positive when
    // after, 0 when they tie on every key (the uuid is not looked at).
    static int compareByKeys(const RepeatedSorting& keys, const cx::Notification& a, const cx::Notification& b);
    // The serial after `serial`: one more, and 1 instead of 0 on wrapping.
    static uint64_t serialAfter(uint64_t serial) { return serial + 1 == 0 ? 1 : serial + 1; }

signals:
    void showNotificationsChanged(bool showNotifications);
    void stateChanged();
    void unreadCountChanged(uint count);
    void loadNotifications(uint64_t serial, const cx::NotificationFilter& filter, uint64_t limit,
                           const RepeatedSorting& sorting);
    void loadNotificationsGt(uint64_t serial, const cx::NotificationFilter& filter, uint64_t limit,
                             const RepeatedSorting& sorting, const cx::Notification& notification_gt);
    void loadNotificationUuids(uint64_t serial, const cx::NotificationFilter& filter);
    void removeNotifications(const RepeatedUuid& uuids);
    void markAsReadNotifications(const RepeatedUuid& uuids);
    void removeAllNotifications();
    void loadUnreadUuids(uint64_t serial);

public slots:
    void onShowNotificationsSubscribed(bool show_notification);
    void onNotificationsLoaded(uint64_t serial, const RepeatedNotification& notifications);
    void onNotificationUuidsLoaded(uint64_t serial, const RepeatedUuid& uuids);
    void onNotificationsAlarm(ov::ErrorCode ec);
    void onNotificationsAdded(const RepeatedNotification& notifications);
    void onNotificationsRemoved(const RepeatedUuid& uuids);
    void onNotificationsMarkedAsRead(const RepeatedUuid& uuids);
    void onAllNotificationsRemoved();
    void onUnreadUuidsLoaded(uint64_t serial, const RepeatedUuid& uuids);

private:
    static uint64_t nextSerial();

    // While removeListedRows runs, the rows it has already passed over sit before
    // a gap of removed and moved-out entries; everywhere else the gap is
    // empty.
    const cx::Notification& rowAt(int row) const
    {
        return m_rows[size_t(row) < m_gapStart ? size_t(row) : size_t(row) + m_gapLength];
    }
    void reload();
    // Forgets the pending requests, the rows and both uuid sets.
    void clear();
    // The same, but the unread set stays.
    void clearList();
    void forgetPage();
    // Also forgets where the next page starts: the list starts afresh.
    void removeAllRows();
    // Inserts `n` in front of the first row that it sorts before, or after
    // the last row.
    void insertInPlace(const cx::Notification& n);
    // Removes the rows whose uuid is in `uuids`, a contiguous run at a time
    // (or, for very many runs, all in one layout change).
    void removeListedRows(const std::set<std::string>& uuids);
    void removeScatteredRows(const std::vector<bool>& listed);
    void announceUnreadCount(size_t before);

    State m_state = NotLoaded;
    bool m_showNotifications = false;
    cx::NotificationFilter m_filter;
    RepeatedSorting m_sorting;
    bool m_filterSet = false;
    bool m_sortSet = false;
    // An empty page came back: nothing more to fetch until the next reload
    // or addition.
    bool m_exhausted = false;
    std::vector<cx::Notification> m_rows;
    // The uuids of the rows: a page or notice brings no row twice.
    std::unordered_set<std::string> m_rowUuids;
    // The last notification of the last page, as the agent sent it: the
    // next page starts after it; every matching message that sorts before it
    // is a row already.
    std::optional<cx::Notification> m_pageEnd;
    uint64_t m_pageSize = kPageSize;
    size_t m_gapStart = 0;
    size_t m_gapLength = 0;
    std::set<std::string> m_matchingUuids;
    std::set<std::string> m_unreadUuids;
    uint64_t m_pendingLoadSerial = 0;
    uint64_t m_pendingUuidsSerial = 0;
};
