/*
 * Keeps notifications in a map by uuid and answers filtered, sorted and paged queries on it. A
 * page request goes through ordered(), which filters and sorts pointers into the map and caches
 * that list, and then page() finds its start by binary search with the same comparator. The cached
 * list depends on the map's contents and on the tie direction, so each method that changes either
 * one must mark the cache invalid. The uuid queries walk the map directly, whose key order is
 * already byte order.
 */
#include "standin/cxagent/cxnotificationstore.h"

#include <algorithm>
#include <set>

namespace orv {

namespace {

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// std::string's compare is a byte comparison (char_traits<char> compares as
// unsigned char), which is the order the clients expect for UTF-8 text.
int compareText(const std::string& a, const std::string& b)
{
    // compare() may return any int; reducing it to -1, 0 or 1 lets callers negate the result
    // without overflow.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareField(cx::NotificationSorting::Field field, const cx::Notification& a, const cx::Notification& b)
{
    switch (field) {
    case cx::NotificationSorting::SORT_SERVER:
        return compareText(a.server(), b.server());
    case cx::NotificationSorting::SORT_SUBJECT:
        return compareText(a.subject(), b.subject());
    case cx::NotificationSorting::SORT_BODY:
        return compareText(a.body(), b.body());
    case cx::NotificationSorting::SORT_TYPE:
        return threeWay(int(a.type()), int(b.type()));
    case cx::NotificationSorting::SORT_TIMESTAMP:
        return threeWay(a.timestamp(), b.timestamp());
    case cx::NotificationSorting::SORT_STATION_ID:
        return compareText(a.station_id(), b.station_id());
    case cx::NotificationSorting::SORT_STATION_NAME:
        return compareText(a.station_name(), b.station_name());
    case cx::NotificationSorting::SORT_STATION_IP:
        return compareText(a.station_ip(), b.station_ip());
    case cx::NotificationSorting::SORT_IS_READ:
        return threeWay(a.is_read(), b.is_read());
    }
    // A field outside the cases above counts as a tie, so the next key or the uuid decides.
    return 0;
}

template <typename List, typename Value>
bool listAdmits(const List& list, const Value& value)
{
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Copies the keys, so the order stays usable after the request they came from is gone.
CxNotificationOrder::CxNotificationOrder(const CxSortKeys& keys, bool tiesReversed)
    : m_tiesReversed(tiesReversed)
{
    m_keys.reserve(size_t(keys.size()));
    for (const cx::NotificationSorting& key : keys)
        m_keys.push_back({key.field(), key.order() == cx::NotificationSorting::SORT_DESCENDING});
}

// With keys server ascending and timestamp descending, two notifications of one server at 100 and
// 200 compare as -1 on the timestamp, which is negated to 1: the one at 200 comes first.
int CxNotificationOrder::compare(const cx::Notification& a, const cx::Notification& b) const
{
    for (const Key& key : m_keys) {
        const int c = compareField(key.field, a, b);
        if (c != 0)
            return key.descending ? -c : c;
    }
    const int c = compareText(a.uuid(), b.uuid());
    return m_tiesReversed ? -c : c;
}

bool CxNotificationStore::matches(const cx::NotificationFilter& filter, const cx::Notification& n)
{
    // Stations are matched by name, not by id; an empty string in the list admits notifications
    // without a station name.
    if (!listAdmits(filter.servers(), n.server()) || !listAdmits(filter.stations(), n.station_name())
        || !listAdmits(filter.types(), int(n.type())))
        return false;
    // Without the has_ checks an unset bound would be read as its default value and take part in
    // the comparison.
    if (filter.has_from_timestamp() && n.timestamp() < filter.from_timestamp())
        return false;
    if (filter.has_to_timestamp() && n.timestamp() > filter.to_timestamp())
        return false;
    return true;
}

bool CxNotificationStore::insert(const cx::Notification& notification)
{
    if (!notification.IsInitialized())
        return false;
    // Needed for a replacement too: the cached pointer would stay valid, but the new contents may
    // sort elsewhere or no longer pass the filter.
    m_cache.valid = false;
    m_byUuid[notification.uuid()] = notification;
    return true;
}

void CxNotificationStore::setTiesReversed(bool reversed)
{
    // The tie direction is not part of the cache key, so a list sorted the other way would
    // otherwise be served again.
    m_cache.valid = false;
    m_tiesReversed = reversed;
}

// Returns null for an unknown uuid. The pointer stays valid until that entry is erased; inserting
// the same uuid again changes the object it points to.
const cx::Notification* CxNotificationStore::find(const std::string& uuid) const
{
    const auto it = m_byUuid.find(uuid);
    return it == m_byUuid.end() ? nullptr : &it->second;
}

std::vector<const cx::Notification*> CxNotificationStore::all() const
{
    std::vector<const cx::Notification*> out;
    out.reserve(m_byUuid.size());
    for (const auto& entry : m_byUuid)
        out.push_back(&entry.second);
    return out;
}

// The returned reference is to the cache itself: a call with another filter or other keys rebuilds
// the list in place. Being const does not make it read-only, so calls must not overlap across
// threads.
const std::vector<const cx::Notification*>& CxNotificationStore::ordered(const cx::NotificationFilter& filter,
                                                                         const CxSortKeys& keys) const
{
    // The serialized bytes serve as the cache key; equal requests that happened to serialize
    // differently would merely cost another sort.
    std::string filterKey = filter.SerializeAsString();
    std::string keysKey;
    for (const cx::NotificationSorting& key : keys)
        keysKey += key.SerializeAsString();
    if (m_cache.valid && m_cache.filter == filterKey && m_cache.keys == keysKey)
        return m_cache.list;

    m_cache.list.clear();
    for (const auto& entry : m_byUuid) {
        if (matches(filter, entry.second))
            m_cache.list.push_back(&entry.second);
    }
    const CxNotificationOrder order(keys, m_tiesReversed);
    std::sort(m_cache.list.begin(), m_cache.list.end(), order);
    m_cache.filter = std::move(filterKey);
    m_cache.keys = std::move(keysKey);
    m_cache.valid = true;
    return m_cache.list;
}

// `after` is located by its sort position, not by identity, so it need not be in the store or pass
// the filter. If C was removed since the last page and A, B and D remain, paging after C starts at
// D.
std::vector<const cx::Notification*> CxNotificationStore::page(const cx::NotificationFilter& filter,
                                                               const CxSortKeys& keys,
                                                               const cx::Notification* after,
                                                               uint64_t limit) const
{
    const std::vector<const cx::Notification*>& list = ordered(filter, keys);
    auto first = list.begin();
    if (after) {
        // Must use the same keys and tie direction as ordered(), or the binary search would run on
        // a list not sorted for it.
        const CxNotificationOrder order(keys, m_tiesReversed);
        first = std::upper_bound(list.begin(), list.end(), after, order);
    }
    const auto available = uint64_t(list.end() - first);
    // The limit is clamped while still unsigned, so a huge one cannot overflow the iterator
    // offset: with 3 left and a limit of 5 the page has 3.
    return {first, first + std::ptrdiff_t(std::min(limit, available))};
}

std::vector<std::string> CxNotificationStore::matchingUuids(const cx::NotificationFilter& filter) const
{
    std::vector<std::string> out;
    for (const auto& entry : m_byUuid) {
        if (matches(filter, entry.second))
            out.push_back(entry.first);
    }
    return out;
}

std::vector<std::string> CxNotificationStore::unreadUuids() const
{
    std::vector<std::string> out;
    for (const auto& entry : m_byUuid) {
        if (!entry.second.is_read())
            out.push_back(entry.first);
    }
    return out;
}

std::vector<std::string> CxNotificationStore::servers() const
{
    std::set<std::string> names;
    for (const auto& entry : m_byUuid)
        names.insert(entry.second.server());
    return {names.begin(), names.end()};
}

std::vector<std::string> CxNotificationStore::stations() const
{
    std::set<std::string> names;
    for (const auto& entry : m_byUuid) {
        if (!entry.second.station_name().empty())
            names.insert(entry.second.station_name());
    }
    return {names.begin(), names.end()};
}

// For the list b, x, a, b with a and b stored, this gives b, a.
std::vector<std::string> CxNotificationStore::known(const CxUuidList& uuids) const
{
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& uuid : uuids) {
        if (m_byUuid.count(uuid) && seen.insert(uuid).second)
            out.push_back(uuid);
    }
    return out;
}

std::vector<std::string> CxNotificationStore::remove(const CxUuidList& uuids)
{
    std::vector<std::string> removed = known(uuids);
    // The cached list may point at the entries erased below, so it must not be served again;
    // ordered() clears it before refilling.
    m_cache.valid = false;
    for (const std::string& uuid : removed)
        m_byUuid.erase(uuid);
    return removed;
}

// The result includes notifications that were already read, not just those whose flag changes.
std::vector<std::string> CxNotificationStore::markAsRead(const CxUuidList& uuids)
{
    std::vector<std::string> marked = known(uuids);
    m_cache.valid = false;
    // operator[] cannot create an entry here, since known() let through stored uuids alone.
    for (const std::string& uuid : marked)
        m_byUuid[uuid].set_is_read(true);
    return marked;
}

void CxNotificationStore::clear()
{
    m_cache.valid = false;
    m_byUuid.clear();
}

void CxNotificationStore::markAllAsRead()
{
    m_cache.valid = false;
    for (auto& entry : m_byUuid)
        entry.second.set_is_read(true);
}

} // namespace orv
