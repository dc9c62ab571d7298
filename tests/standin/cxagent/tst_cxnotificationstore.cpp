// The central-protection agent stand-in's notification store: keyset paging
// under every sort order, the filter, the changes, the generator and the
// scenario section.
#include "standin/cxagent/cxagentscenario.h"
#include "standin/cxagent/cxnotificationgenerator.h"
#include "standin/cxagent/cxnotificationstore.h"
#include "tests/standin/cxagent/cxtestdata.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <set>

using Field = cx::NotificationSorting::Field;
using Keys = QList<QPair<Field, bool>>; // field, descending
using Uuids = std::vector<std::string>;

// Qt Test carries table cells as QVariant values, so a type used with addColumn and QFETCH has to
// be declared as a metatype first. The aliases matter here too: a bare template type with a comma
// in it would be split into two macro arguments.
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(cx::NotificationFilter)
Q_DECLARE_METATYPE(Uuids)

namespace {

constexpr Field kServer = cx::NotificationSorting::SORT_SERVER;
constexpr Field kSubject = cx::NotificationSorting::SORT_SUBJECT;
constexpr Field kBody = cx::NotificationSorting::SORT_BODY;
constexpr Field kType = cx::NotificationSorting::SORT_TYPE;
constexpr Field kTimestamp = cx::NotificationSorting::SORT_TIMESTAMP;
constexpr Field kStationId = cx::NotificationSorting::SORT_STATION_ID;
constexpr Field kStationName = cx::NotificationSorting::SORT_STATION_NAME;
constexpr Field kStationIp = cx::NotificationSorting::SORT_STATION_IP;
constexpr Field kIsRead = cx::NotificationSorting::SORT_IS_READ;

// The position in the list is the rank of the key: the first entry is the most significant, later
// ones only settle its ties. An empty list gives an empty sort, which leaves the order to the uuid
// alone.
orv::CxSortKeys sortKeys(const Keys& keys)
{
    orv::CxSortKeys out;
    for (const auto& key : keys) {
        cx::NotificationSorting* k = out.Add();
        k->set_field(key.first);
        k->set_order(key.second ? cx::NotificationSorting::SORT_DESCENDING : cx::NotificationSorting::SORT_ASCENDING);
    }
    return out;
}

// One key alone, written from the rules the clients state: texts as bytes
// (std::string compares as unsigned char), type and timestamp as numbers,
// unread before read.
int compareOne(Field field, const cx::Notification& a, const cx::Notification& b)
{
    // Only operator< is used, so one lambda serves strings, integers and casted enums. The result
    // is -1, 0 or 1, where 0 means a tie on this key and lets the next key decide.
    const auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (field) {
    case kServer: return cmp(a.server(), b.server());
    case kSubject: return cmp(a.subject(), b.subject());
    case kBody: return cmp(a.body(), b.body());
    case kType: return cmp(int(a.type()), int(b.type()));
    case kTimestamp: return cmp(a.timestamp(), b.timestamp());
    case kStationId: return cmp(a.station_id(), b.station_id());
    case kStationName: return cmp(a.station_name(), b.station_name());
    case kStationIp: return cmp(a.station_ip(), b.station_ip());
    // As integers, false is 0 and true is 1, so ascending order puts unread notifications first.
    case kIsRead: return cmp(int(a.is_read()), int(b.is_read()));
    }
    // A field without a case above counts as a tie and so has no effect on the expected order.
    return 0;
}

// The expected order, found another way than the store's: from uuid order
// (which `list` is in), stable-sort by each key from the least significant to
// the most.
std::vector<const cx::Notification*> expectedOrder(std::vector<const cx::Notification*> list, const Keys& keys)
{
    // A stable sort keeps the earlier order among equals, so the key sorted last wins. For {type,
    // timestamp} the list is sorted by timestamp, then by type, and rows equal in both keep their
    // uuid order. With no keys the index starts at -1 and the list comes back as it was. The
    // signed int is needed for the loop to end.
    for (int i = keys.size() - 1; i >= 0; --i) {
        const Field field = keys.at(i).first;
        const bool descending = keys.at(i).second;
        std::stable_sort(list.begin(), list.end(), [&](auto a, auto b) {
            const int c = compareOne(field, *a, *b);
            // Descending order turns the comparison round instead of reversing the sorted list.
            // Reversing would also turn round the ties, which must stay in ascending uuid order.
            // Both forms are strict, as std::stable_sort requires.
            return descending ? c > 0 : c < 0;
        });
    }
    return list;
}

// Keeps the order of the list, so a comparison of the result checks the sequence as well as the
// members.
Uuids uuidsOf(const std::vector<const cx::Notification*>& list)
{
    Uuids out;
    for (const cx::Notification* n : list)
        out.push_back(n->uuid());
    return out;
}

using orvtest::cxUuids;

// Notifications are unread unless the last argument says otherwise; changes() relies on this
// default when it replaces a stored one.
cx::Notification note(const std::string& uuid, const std::string& server, const std::string& station,
                      cx::NotificationType type, uint64_t timestamp, bool read = false)
{
    return orvtest::cxNotification(uuid, server, station, type, timestamp, read);
}

// A small store for the filter: two servers, the server itself and two
// stations, three types, timestamps 100 to 400.
orv::CxNotificationStore smallStore()
{
    // The rows are chosen for their ties: b and c share timestamp 200, a and e have the empty
    // station name that stands for the server itself, and a, c and e are unread. The expected
    // lists in several tests depend on these values, so a change here has to be followed there.
    // Each caller gets its own store and may change it freely.
    orv::CxNotificationStore store;
    store.insert(note("a", "srv1", "", cx::CX_ALERT_INFECTION, 100));
    store.insert(note("b", "srv1", "ws1", cx::CX_ALERT_INFECTION, 200, true));
    store.insert(note("c", "srv2", "ws1", cx::CX_ALERT_STATISTICS, 200));
    store.insert(note("d", "srv2", "ws2", cx::CX_ALERT_TEST_MESSAGE, 300, true));
    store.insert(note("e", "srv1", "", cx::CX_ALERT_TEST_MESSAGE, 400));
    return store;
}

// An empty list adds no condition, whereas a list holding "" adds one that asks for the empty
// name. A negative bound leaves the timestamp field unset, so that 0 remains usable as a real
// bound.
cx::NotificationFilter filterOf(std::initializer_list<const char*> servers, std::initializer_list<const char*> stations,
                                std::initializer_list<cx::NotificationType> types, qint64 from = -1, qint64 to = -1)
{
    cx::NotificationFilter f;
    for (const char* s : servers)
        f.add_servers(s);
    for (const char* s : stations)
        f.add_stations(s);
    for (cx::NotificationType t : types)
        f.add_types(t);
    if (from >= 0)
        f.set_from_timestamp(uint64_t(from));
    if (to >= 0)
        f.set_to_timestamp(uint64_t(to));
    return f;
}

} // namespace

// Qt Test calls the private slots by itself: initTestCase first, then each test, once per row
// where a slot with the same name and the suffix _data supplies a table. The tests that change a
// store build a small one of their own, so they don't depend on one another.
class tst_CxNotificationStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paging_data();
    void paging();
    void pagingAfterRemovedKey();
    void tiesReversed();
    void filter_data();
    void filter();
    void changes();
    void lists();
    void insertRefusesIncomplete();
    void generator();
    void scenario();
    void scenarioErrors_data();
    void scenarioErrors();

private:
    // Filled once in initTestCase and then only read, because every row of paging() shares it. A
    // test that changed it would alter the data for the rows and tests after it.
    orv::CxNotificationStore m_big;
};

void tst_CxNotificationStore::initTestCase()
{
    // insert() replaces on a known uuid, so its success alone doesn't prove that the uuids differ.
    // The size check below does: a single repeated uuid would leave 9,999.
    for (const cx::Notification& n : orv::generateCxNotifications(10000))
        QVERIFY(m_big.insert(n));
    QCOMPARE(m_big.size(), 10000);
    const auto all = m_big.all();
    // expectedOrder() starts from uuid order and never sorts by uuid itself, so the paging test is
    // only valid if all() delivers that order.
    QVERIFY(std::is_sorted(all.begin(), all.end(), [](auto a, auto b) { return a->uuid() < b->uuid(); }));
}

void tst_CxNotificationStore::paging_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<cx::NotificationFilter>("filter");

    // No field is set, so this filter lets all 10,000 notifications through.
    const cx::NotificationFilter all;
    const QList<QPair<Field, const char*>> fields{
        {kServer, "server"},         {kSubject, "subject"},         {kBody, "body"},
        {kType, "type"},             {kTimestamp, "timestamp"},     {kStationId, "station id"},
        {kStationName, "station name"}, {kStationIp, "station ip"}, {kIsRead, "is read"},
    };
    for (const auto& f : fields) {
        QTest::addRow("%s ascending", f.second) << Keys{{f.first, false}} << all;
        QTest::addRow("%s descending", f.second) << Keys{{f.first, true}} << all;
    }
    // What the main program sends for its four columns in both directions.
    for (const auto& column : QList<QPair<Field, const char*>>{{kStationName, "station"}, {kType, "category"},
                                                                {kSubject, "subject"}}) {
        // The direction applies to the clicked column only; the timestamp stays descending and
        // unread stays first in both rows.
        for (bool descending : {false, true}) {
            QTest::addRow("%s column %s", column.second, descending ? "descending" : "ascending")
                << Keys{{column.first, descending}, {kTimestamp, true}, {kIsRead, false}} << all;
        }
    }
    QTest::newRow("date column ascending") << Keys{{kTimestamp, false}, {kIsRead, false}} << all;
    QTest::newRow("date column descending") << Keys{{kTimestamp, true}, {kIsRead, false}} << all;
    QTest::newRow("no keys") << Keys{} << all;
    // With all nine fields as keys, only notifications equal in everything but the uuid still tie.
    // paging() demands at least one such pair, so the generator has to produce them.
    QTest::newRow("every key, mixed directions")
        << Keys{{kServer, true}, {kSubject, false}, {kBody, true},      {kType, false}, {kTimestamp, true},
                {kStationId, false}, {kStationName, true}, {kStationIp, false}, {kIsRead, true}}
        << all;
    // Combines the three lists with a time window from 1700018000 to 1700108000, five to thirty
    // hours after the base. The selection must still leave more than 500 notifications, or
    // paging() fails its check for a second page.
    QTest::newRow("filtered, date column descending")
        << Keys{{kTimestamp, true}, {kIsRead, false}}
        << filterOf({"tcp://cx-main:2193", "cx-branch.example.org"}, {"", "Станция-4", "Zeta"},
                    {cx::CX_ALERT_INFECTION, cx::CX_ALERT_TYPE_NONE, cx::CX_ALERT_ALERT_TYPE_LAST}, 1700000000 + 3600 * 5,
                    1700000000 + 3600 * 30);
}

// Pages of 500 through 10,000 notifications, each page after the last one
// held: together they are every matching notification once, in order, and
// the order had ties on all its keys for the uuid to settle.
void tst_CxNotificationStore::paging()
{
    QFETCH(Keys, keys);
    QFETCH(cx::NotificationFilter, filter);
    const orv::CxSortKeys sorting = sortKeys(keys);

    std::vector<const cx::Notification*> matching; // in uuid order, as all() gives them
    for (const cx::Notification* n : m_big.all()) {
        if (orv::CxNotificationStore::matches(filter, *n))
            matching.push_back(n);
    }
    // More than one page is needed, otherwise the step from a last row to the next page would
    // never be tested.
    QVERIFY(matching.size() > 500);
    const auto ordered = expectedOrder(matching, keys);

    // Both lists point into the store, so comparing them compares identities.
    std::vector<const cx::Notification*> paged;
    cx::Notification last;
    int pages = 0;
    for (;;) {
        // The first request has no last row and starts at the beginning. From then on the position
        // is given by the row itself, not by an offset, so the store must find the place from the
        // row's sort values and uuid.
        const auto page = m_big.page(filter, sorting, paged.empty() ? nullptr : &last, 500);
        QVERIFY(page.size() <= 500);
        if (page.empty())
            break;
        // Only pages with content are counted. When the total is a multiple of 500, the end shows
        // only in one more request that comes back empty.
        ++pages;
        paged.insert(paged.end(), page.begin(), page.end());
        last = *page.back(); // a copy, as a client sends it
        // 10,000 notifications fill at most 20 pages of 500. The limit stops a store that keeps
        // returning the same rows, which would otherwise loop for ever.
        QVERIFY2(pages <= 21, "paging does not end");
    }
    // Integer division rounded up: 501 matches give 1000 / 500 = 2 pages, 500 give 999 / 500 = 1.
    // A short page in the middle would raise the count and fail here.
    QCOMPARE(pages, int((matching.size() + 499) / 500));
    QVERIFY(paged == ordered);

    int fullTies = 0;
    // Comparing neighbours is enough, since sorting has put rows that are equal on all keys next
    // to each other. With no keys, tie stays true and each neighbouring pair counts.
    for (size_t i = 1; i < ordered.size(); ++i) {
        bool tie = true;
        for (const auto& key : keys)
            tie = tie && compareOne(key.first, *ordered[i - 1], *ordered[i]) == 0;
        fullTies += tie;
    }
    // Guards the test itself: without full ties, a store that ignored the uuid would pass too.
    QVERIFY2(fullTies > 0, "the data has no ties on every key");
}

// A client's last row may be gone from the store before it asks for the next
// page; the page still starts right after where that row stood.
void tst_CxNotificationStore::pagingAfterRemovedKey()
{
    orv::CxNotificationStore store = smallStore();
    const orv::CxSortKeys byTime = sortKeys({{kTimestamp, false}});
    // A copy, because the row is removed from the store below while b is still used as the paging
    // position.
    const cx::Notification b = *store.find("b");
    // b and c both have timestamp 200, so the uuid decides that c comes after b and is neither
    // skipped nor preceded by b again.
    QCOMPARE(uuidsOf(store.page({}, byTime, &b, 10)), (Uuids{"c", "d", "e"}));
    store.remove(cxUuids({"b", "d"}));
    QCOMPARE(uuidsOf(store.page({}, byTime, &b, 10)), (Uuids{"c", "e"}));
    // A row added between two requests shows up if its place lies after the last row held: d at
    // 300 falls between c at 200 and e at 400.
    store.insert(note("d", "srv2", "ws2", cx::CX_ALERT_TEST_MESSAGE, 300, true));
    QCOMPARE(uuidsOf(store.page({}, byTime, &b, 10)), (Uuids{"c", "d", "e"}));
    QCOMPARE(uuidsOf(store.page({}, byTime, &b, 2)), (Uuids{"c", "d"}));
    // A limit of 0 gives an empty page, not an unlimited one.
    QVERIFY(store.page({}, byTime, &b, 0).empty());
    QCOMPARE(uuidsOf(store.page({}, byTime, nullptr, 1)), (Uuids{"a"}));
}

// The switch turns the order among full ties round, and only that; paging
// follows whichever order is in force.
void tst_CxNotificationStore::tiesReversed()
{
    orv::CxNotificationStore store = smallStore();
    const orv::CxSortKeys byServer = sortKeys({{kServer, false}});
    QCOMPARE(uuidsOf(store.page({}, byServer, nullptr, 10)), (Uuids{"a", "b", "e", "c", "d"}));
    store.setTiesReversed(true);
    QVERIFY(store.tiesReversed());
    // The srv1 group still comes before srv2, as the key demands; only the uuids inside each group
    // run backwards.
    QCOMPARE(uuidsOf(store.page({}, byServer, nullptr, 10)), (Uuids{"e", "b", "a", "d", "c"}));
    const cx::Notification b = *store.find("b");
    // The position has to be judged with the reversed tie order as well. In e, b, a, d, c the rows
    // after b are a and d; with the normal tie order, e would have followed.
    QCOMPARE(uuidsOf(store.page({}, byServer, &b, 2)), (Uuids{"a", "d"}));
    // Descending servers with reversed ties give d, c, e, b, a, so only a is left after b. The
    // key's direction and the tie switch act independently of each other.
    QCOMPARE(uuidsOf(store.page({}, sortKeys({{kServer, true}}), &b, 10)), (Uuids{"a"}));
    store.setTiesReversed(false);
    QCOMPARE(uuidsOf(store.page({}, byServer, &b, 10)), (Uuids{"e", "c", "d"}));
}

void tst_CxNotificationStore::filter_data()
{
    QTest::addColumn<cx::NotificationFilter>("filter");
    // The uuids are listed in ascending order, which is how matchingUuids() returns them and how
    // filter() sorts its page before comparing.
    QTest::addColumn<Uuids>("expected");

    QTest::newRow("empty selects all") << filterOf({}, {}, {}) << Uuids{"a", "b", "c", "d", "e"};
    QTest::newRow("one server") << filterOf({"srv2"}, {}, {}) << Uuids{"c", "d"};
    QTest::newRow("either server") << filterOf({"srv2", "srv1"}, {}, {}) << Uuids{"a", "b", "c", "d", "e"};
    QTest::newRow("unknown server") << filterOf({"srv3"}, {}, {}) << Uuids{};
    QTest::newRow("server itself") << filterOf({}, {""}, {}) << Uuids{"a", "e"};
    // Names within one list are alternatives, and their order in the filter has no influence on
    // the result.
    QTest::newRow("server itself or ws2") << filterOf({}, {"ws2", ""}, {}) << Uuids{"a", "d", "e"};
    QTest::newRow("station name is exact") << filterOf({}, {"WS1", "ws"}, {}) << Uuids{};
    QTest::newRow("types") << filterOf({}, {}, {cx::CX_ALERT_TEST_MESSAGE, cx::CX_ALERT_STATISTICS})
                           << Uuids{"c", "d", "e"};
    QTest::newRow("from and to on one timestamp") << filterOf({}, {}, {}, 200, 200) << Uuids{"b", "c"};
    QTest::newRow("from is inclusive") << filterOf({}, {}, {}, 300) << Uuids{"d", "e"};
    QTest::newRow("to is inclusive") << filterOf({}, {}, {}, -1, 100) << Uuids{"a"};
    // A reversed range is not an error and its bounds are not swapped; it simply matches nothing.
    QTest::newRow("from after to") << filterOf({}, {}, {}, 300, 200) << Uuids{};
    // The lists and bounds must hold together. srv1 leaves a, b and e, the stations keep all
    // three, the type drops e, and the lower bound of 150 drops a at 100, so b at 200 remains.
    QTest::newRow("all conditions hold")
        << filterOf({"srv1"}, {"ws1", ""}, {cx::CX_ALERT_INFECTION}, 150, 400) << Uuids{"b"};
}

void tst_CxNotificationStore::filter()
{
    QFETCH(cx::NotificationFilter, filter);
    QFETCH(Uuids, expected);
    const orv::CxNotificationStore store = smallStore();
    QCOMPARE(store.matchingUuids(filter), expected);
    // A page under the same filter holds the same notifications.
    Uuids paged = uuidsOf(store.page(filter, sortKeys({{kTimestamp, true}}), nullptr, 100));
    // The page comes newest first, for example e, d, b, c, a without a filter. Sorting it leaves
    // only the question of which notifications are in it.
    std::sort(paged.begin(), paged.end());
    QCOMPARE(paged, expected);
}

void tst_CxNotificationStore::changes()
{
    orv::CxNotificationStore store = smallStore();
    QCOMPARE(store.unreadUuids(), (Uuids{"a", "c", "e"}));
    const orv::CxSortKeys unreadFirst = sortKeys({{kIsRead, false}});
    QCOMPARE(uuidsOf(store.page({}, unreadFirst, nullptr, 10)), (Uuids{"a", "c", "e", "b", "d"}));

    // Known ones, once each, in the request's order.
    QCOMPARE(store.markAsRead(cxUuids({"e", "x", "b", "e"})), (Uuids{"e", "b"}));
    // b was read already and is still reported by markAsRead(), so the returned list names the
    // known uuids, not just those whose state changed.
    QCOMPARE(store.unreadUuids(), (Uuids{"a", "c"}));
    QVERIFY(store.find("e")->is_read());
    // Marking e as read moves it from the unread group into the read one, where it takes its uuid
    // place after d. A page asked for after the change must use the new state.
    QCOMPARE(uuidsOf(store.page({}, unreadFirst, nullptr, 10)), (Uuids{"a", "c", "b", "d", "e"}));

    // The repeated c is reported once, the unknown zz not at all, and c stays ahead of a as in the
    // request.
    QCOMPARE(store.remove(cxUuids({"c", "c", "zz", "a"})), (Uuids{"c", "a"}));
    QCOMPARE(store.size(), 3);
    QVERIFY(!store.find("c"));
    QVERIFY(store.unreadUuids().empty());
    // Removing something that is already gone gives an empty list and leaves the store as it is.
    QVERIFY(store.remove(cxUuids({"a"})).empty());

    // A notification with a known uuid replaces the stored one.
    store.insert(note("b", "srv9", "ws9", cx::CX_ALERT_EPIDEMIC, 1));
    QCOMPARE(store.size(), 3);
    QCOMPARE(store.find("b")->server(), std::string("srv9"));
    // The old b was read, the new one is unread by default. The replacement therefore takes over
    // the read state too, rather than keeping the stored one.
    QCOMPARE(store.unreadUuids(), (Uuids{"b"}));

    store.markAllAsRead();
    QVERIFY(store.unreadUuids().empty());
    // Marking as read must not drop anything; only clear() empties the store.
    QCOMPARE(store.size(), 3);
    store.clear();
    QVERIFY(store.isEmpty());
}

void tst_CxNotificationStore::lists()
{
    orv::CxNotificationStore store = smallStore();
    store.insert(note("f", "Srv0", "Ärger", cx::CX_ALERT_INFECTION, 1));
    store.insert(note("g", "", "Zed", cx::CX_ALERT_INFECTION, 1));
    // Byte order; the server itself is no station.
    QCOMPARE(store.servers(), (Uuids{"", "Srv0", "srv1", "srv2"}));
    QCOMPARE(store.stations(), (Uuids{"Zed", "ws1", "ws2", "Ärger"}));
}

void tst_CxNotificationStore::insertRefusesIncomplete()
{
    orv::CxNotificationStore store;
    cx::Notification n = note("a", "srv", "ws", cx::CX_ALERT_INFECTION, 1);
    // note() fills in every required field, so clearing this one alone makes the message
    // incomplete. insert() must report that and store nothing.
    n.clear_station_ip();
    QVERIFY(!store.insert(n));
    QVERIFY(store.isEmpty());
}

void tst_CxNotificationStore::generator()
{
    // The second argument is the seed: the same count and seed must give the same notifications,
    // while another seed must change them.
    const auto first = orv::generateCxNotifications(2000, 7);
    const auto again = orv::generateCxNotifications(2000, 7);
    const auto other = orv::generateCxNotifications(2000, 8);
    QCOMPARE(int(first.size()), 2000);
    std::set<std::string> uuids, servers, stations, types;
    bool sameAgain = true;
    bool sameOther = true;
    for (size_t i = 0; i < first.size(); ++i) {
        QVERIFY(first[i].IsInitialized());
        uuids.insert(first[i].uuid());
        servers.insert(first[i].server());
        stations.insert(first[i].station_name());
        types.insert(std::to_string(first[i].type()));
        // Comparing the serialized bytes covers all fields at once, including which of them are
        // set.
        sameAgain = sameAgain && first[i].SerializeAsString() == again[i].SerializeAsString();
        // Stays true only if every pair is equal, so one differing notification is enough to
        // satisfy the check after the loop.
        sameOther = sameOther && first[i].SerializeAsString() == other[i].SerializeAsString();
    }
    // A set drops duplicates, so a full count proves that no uuid was given twice.
    QCOMPARE(int(uuids.size()), 2000);
    QVERIFY(servers.size() >= 3);
    QVERIFY(stations.size() >= 5);
    // Some notifications must come from the server itself, which is what the empty station name
    // stands for.
    QVERIFY(stations.count(""));
    QVERIFY(types.size() >= 5);
    QVERIFY(sameAgain);
    QVERIFY(!sameOther);
    QVERIFY(orv::generateCxNotifications(0).empty());
}

void tst_CxNotificationStore::scenario()
{
    // The two notifications use the two accepted spellings of a type, name and number, and of a
    // timestamp, number and text. Text is needed for large 64-bit values, since a JSON number held
    // as a double is exact only up to 2^53.
    const QByteArray json = R"({
        "show_notifications": false,
        "ties_reversed": true,
        "generate": 25,
        "notifications": [
            {"uuid": "n-1", "server": "tcp://cx:2193", "subject": "Threat", "body": "x",
             "type": "CX_ALERT_INFECTION", "timestamp": 1700000000, "station_id": "s1",
             "station_name": "WS", "station_ip": "10.0.0.1", "is_read": false},
            {"uuid": "n-2", "server": "tcp://cx:2193", "subject": "", "body": "",
             "type": 16, "timestamp": "18446744073709551615", "station_id": "",
             "station_name": "", "station_ip": "", "is_read": true}
        ],
        "admin_messages": [
            {"acquisition_time": "4294967296", "message": "Hello", "logotype_bmp_file": "Qk0=",
             "link_url": "https://example.org", "link_text": "more"}
        ]
    })";
    orv::CxAgentScenario scenario;
    QString error;
    QVERIFY2(orv::CxAgentScenario::fromJson(QJsonDocument::fromJson(json).object(), &scenario, &error),
             qPrintable(error));
    QVERIFY(!scenario.showNotifications);
    QVERIFY(scenario.tiesReversed);
    // The 2 listed notifications plus the 25 generated ones. The checks on index 0 and 1 also fix
    // the order: the listed ones come first.
    QCOMPARE(int(scenario.notifications.size()), 27);
    QCOMPARE(scenario.notifications[0].type(), cx::CX_ALERT_INFECTION);
    QCOMPARE(scenario.notifications[1].type(), cx::CX_ALERT_PROCESSING_ERROR);
    QCOMPARE(scenario.notifications[1].timestamp(), std::numeric_limits<uint64_t>::max());
    QVERIFY(scenario.notifications[1].is_read());
    QCOMPARE(int(scenario.adminMessages.size()), 1);
    // The value is 2^32, one more than 32 bits can hold, so a narrowed conversion would yield 0.
    // The cast must come before the shift, as shifting a 32-bit 1 by 32 is undefined.
    QCOMPARE(scenario.adminMessages[0].acquisition_time(), uint64_t(1) << 32);
    // Bytes fields are written as base64 in the scenario, so the text Qk0= has to arrive as the
    // two bytes BM.
    QCOMPARE(scenario.adminMessages[0].logotype_bmp_file(), std::string("BM"));
    // An optional field that the JSON leaves out stays unset instead of becoming an empty text.
    QVERIFY(!scenario.adminMessages[0].has_logotype_text());

    orv::CxAgentScenario empty;
    // An empty object is valid and gives the defaults: notifications shown, ties not reversed and
    // nothing in the store's list.
    QVERIFY(orv::CxAgentScenario::fromJson(QJsonObject(), &empty, &error));
    QVERIFY(empty.showNotifications);
    QVERIFY(!empty.tiesReversed);
    QVERIFY(empty.notifications.empty());
}

void tst_CxNotificationStore::scenarioErrors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");

    // Holds each required field except is_read, without the braces. The rows below append to it,
    // so that each one has exactly the fault it is named for and is not refused for another
    // reason.
    const QByteArray complete = R"("uuid": "u", "server": "s", "subject": "", "body": "", "type": 7,
        "timestamp": 1, "station_id": "", "station_name": "", "station_ip": "")";
    QTest::newRow("unknown key") << QByteArray(R"({"notification": []})") << "unknown key \"notification\"";
    QTest::newRow("notifications not a list") << QByteArray(R"({"notifications": {}})") << "is not a list";
    QTest::newRow("missing field") << "{\"notifications\": [{" + complete + "}]}" << "notifications[0]: missing field is_read";
    QTest::newRow("unknown field") << "{\"notifications\": [{" + complete + ", \"is_read\": true, \"colour\": 1}]}"
                                   << "notifications[0]";
    QTest::newRow("unknown type name")
        << QByteArray(R"({"notifications": [{"type": "CX_ALERT_NOTHING"}]})") << "notifications[0]";
    // The two entries differ in is_read but share the uuid u. The store's insert() would replace
    // the first without a word, whereas the scenario has to report the repetition.
    QTest::newRow("duplicate uuid")
        << "{\"notifications\": [{" + complete + ", \"is_read\": true}, {" + complete + ", \"is_read\": false}]}"
        << "\"u\" appears twice";
    QTest::newRow("admin message without text")
        << QByteArray(R"({"admin_messages": [{"acquisition_time": 1}]})") << "admin_messages[0]: missing field message";
    QTest::newRow("negative count") << QByteArray(R"({"generate": -1})") << "\"generate\"";
    QTest::newRow("fractional count") << QByteArray(R"({"generate": 2.5})") << "\"generate\"";
    QTest::newRow("flag not a bool") << QByteArray(R"({"show_notifications": "yes"})") << "show_notifications";
    // Flags must be real JSON booleans; the number 1 is not taken for true.
    QTest::newRow("tie flag not a bool") << QByteArray(R"({"ties_reversed": 1})") << "ties_reversed";
}

void tst_CxNotificationStore::scenarioErrors()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    // The text must be well-formed JSON. Otherwise doc.object() would be empty, which counts as a
    // valid scenario, and the row would fail for a misleading reason.
    QVERIFY2(parse.error == QJsonParseError::NoError, qPrintable(parse.errorString()));
    orv::CxAgentScenario scenario;
    // The opposite of the default true, so that the last check notices if a failed fromJson() has
    // reset or overwritten the caller's scenario.
    scenario.showNotifications = false;
    QString error;
    QVERIFY(!orv::CxAgentScenario::fromJson(doc.object(), &scenario, &error));
    // Only a part of the message is compared, which leaves its wording free but requires it to
    // name the entry or key at fault.
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!scenario.showNotifications); // untouched
}

// Provides a main() with a QCoreApplication, so the test needs no display and no GUI module.
QTEST_GUILESS_MAIN(tst_CxNotificationStore)
#include "tst_cxnotificationstore.moc"
