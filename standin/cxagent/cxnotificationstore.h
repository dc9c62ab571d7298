#pragma once

#include "cxagent_client_ipc.pb.h"

#include <google/protobuf/repeated_field.h>

#include <map>
#include <string>
#include <vector>

namespace orv {

using CxSortKeys = google::protobuf::RepeatedPtrField<cx::NotificationSorting>;
using CxUuidList = google::protobuf::RepeatedPtrField<std::string>;

// The order of a notification list under a client's sort keys: the first key
// decides, later keys break its ties; texts compare as bytes, `type` and
// `timestamp` as numbers, `is_read` false before true, SORT_DESCENDING
// reverses a key. The uuid breaks every remaining tie, so the order is total
// and keyset paging never skips or repeats a notification: in byte order, or,
// with `tiesReversed`, the other way round (the real agent's order among full
// ties is its own choice, and clients must not rely on it).
class CxNotificationOrder
{
public:
    explicit CxNotificationOrder(const CxSortKeys& keys, bool tiesReversed = false);

    // Negative when `a` comes before `b`, positive when after, 0 only for the
    // same uuid.
    int compare(const cx::Notification& a, const cx::Notification& b) const;
    bool operator()(const cx::Notification& a, const cx::Notification& b) const { return compare(a, b) < 0; }
    bool operator()(const cx::Notification* a, const cx::Notification* b) const { return compare(*a, *b) < 0; }

private:
    struct Key
    {
        cx::NotificationSorting::Field field;
        bool descending;
    };
    std::vector<Key> m_keys;
    bool m_tiesReversed = false;
};

// The notifications the central-protection agent holds, by uuid.
class CxNotificationStore
{
public:
    // Whether `notification` passes `filter`: every set condition holds, one
    // entry of a list suffices, an empty list or unset bound imposes nothing,
    // both time bounds are inclusive.
    static bool matches(const cx::NotificationFilter& filter, const cx::Notification& notification);

    // Adds `notification`, replacing one with the same uuid. A notification
    // that lacks a required field is refused.
    bool insert(const cx::Notification& notification);

    // Notifications that tie on every sort key come in reverse uuid order.
    void setTiesReversed(bool reversed);
    bool tiesReversed() const { return m_tiesReversed; }

    int size() const { return int(m_byUuid.size()); }
    bool isEmpty() const { return m_byUuid.empty(); }
    const cx::Notification* find(const std::string& uuid) const;
    // Every notification, in uuid order.
    std::vector<const cx::Notification*> all() const;

    // One page: the notifications that pass `filter` and come strictly after
    // `after` (from the first when null) in the order of `keys`, at most
    // `limit` of them, in that order.
    std::vector<const cx::Notification*> page(const cx::NotificationFilter& filter, const CxSortKeys& keys,
                                              const cx::Notification* after, uint64_t limit) const;

    // Uuids in byte order: of every notification that passes `filter`, and of
    // every unread one.
    std::vector<std::string> matchingUuids(const cx::NotificationFilter& filter) const;
    std::vector<std::string> unreadUuids() const;

    // The distinct servers, and the distinct non-empty station names (the
    // clients offer the server itself on their own), in byte order.
    std::vector<std::string> servers() const;
    std::vector<std::string> stations() const;

    // Each returns the uuids of the list that the store held, once each, in
    // the list's order; unknown uuids are skipped.
    std::vector<std::string> remove(const CxUuidList& uuids);
    std::vector<std::string> markAsRead(const CxUuidList& uuids);
    void clear();
    void markAllAsRead();

private:
    std::vector<std::string> known(const CxUuidList& uuids) const;
    const std::vector<const cx::Notification*>& ordered(const cx::NotificationFilter& filter,
                                                        const CxSortKeys& keys) const;

    std::map<std::string, cx::Notification> m_byUuid;
    bool m_tiesReversed = false;

    // The matching notifications in order for the last filter and keys asked
    // for: a client pages through one list with the same request again and
    // again. Any change of the store drops it.
    struct OrderCache
    {
        bool valid = false;
        std::string filter;
        std::string keys;
        std::vector<const cx::Notification*> list;
    };
    mutable OrderCache m_cache;
};

} // namespace orv
