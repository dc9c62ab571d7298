// The server-messages model: its sort keys, texts and serials on their own;
// paging, live notices, the unread set and the subscription's course against
// the central-protection agent stand-in over a real local socket; and its
// filter against the stand-in's on random notifications.
#include "components/pages/srvmessageswidget.h"
#include "components/srvmessagesmodel.h"
#include "components/srvmessagesnotification.h"
#include "standin/cxagent/cxnotificationgenerator.h"
#include "tests/components/srvmessagesfixture.h"
#include "tests/standin/cxagent/cxtestdata.h"
#include "tests/support/expectnothing.h"

#include <QAbstractItemModelTester>
#include <QDeadlineTimer>
#include <QFont>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <set>

using orvtest::SrvMessagesFixture;
using Uuids = std::vector<std::string>;

Q_DECLARE_METATYPE(cx::NotificationFilter)
Q_DECLARE_METATYPE(RepeatedSorting)

namespace {

constexpr uint64_t kDay0 = 1700000000;

cx::Notification note(const std::string& uuid, uint64_t timestamp, bool read = false,
                      const std::string& station = "ws-1", const std::string& server = "srv-a",
                      cx::NotificationType type = cx::CX_ALERT_INFECTION)
{
    return orvtest::cxNotification(uuid, server, station, type, timestamp, read);
}

RepeatedNotification repeated(std::initializer_list<cx::Notification> list)
{
    RepeatedNotification out;
    for (const cx::Notification& n : list)
        *out.Add() = n;
    return out;
}

RepeatedUuid uuids(std::initializer_list<const char*> list)
{
    RepeatedUuid out;
    for (const char* u : list)
        *out.Add() = u;
    return out;
}

// "uuid" notifications numbered 0000..count-1, one a minute, every third
// read; uuid order and time order agree.
std::vector<cx::Notification> numbered(int count, int first = 0)
{
    std::vector<cx::Notification> out;
    for (int i = first; i < first + count; ++i) {
        char uuid[16];
        std::snprintf(uuid, sizeof uuid, "n%05d", i);
        out.push_back(note(uuid, kDay0 + 60 * uint64_t(i), i % 3 != 0));
    }
    return out;
}

void storeAll(orv::CxAgentStandin& agent, const std::vector<cx::Notification>& list)
{
    for (const cx::Notification& n : list)
        agent.store().insert(n);
}

QString keysText(const RepeatedSorting& keys)
{
    QStringList parts;
    for (const cx::NotificationSorting& k : keys)
        parts << QString::fromStdString(cx::NotificationSorting::Field_Name(k.field()))
                     + (k.order() == cx::NotificationSorting::SORT_ASCENDING ? "+" : "-");
    return parts.join(' ');
}

// The agent holding `list`; the list opened as the page opens it, loaded to
// the end.
bool openWith(SrvMessagesFixture& f, const std::vector<cx::Notification>& list)
{
    storeAll(f.agent, list);
    if (!f.start())
        return false;
    f.open();
    return f.fetchAll();
}

// QTest::qWaitFor without its pause of 10 ms after every turn that leaves
// `done` false: paging in small pages takes a few thousand turns.
template <typename Condition>
bool turnUntil(Condition done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake; // the deadline is looked at also while nothing happens
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The model on its own, under a model tester, with its requests recorded:
// the tests answer them by hand.
struct Driven
{
    SrvMessagesModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QSignalSpy uuidRequests{&model, &SrvMessagesModel::loadNotificationUuids};
    QSignalSpy firstPages{&model, &SrvMessagesModel::loadNotifications};
    QSignalSpy nextPages{&model, &SrvMessagesModel::loadNotificationsGt};

    // What the page does when it opens; the uuid list follows.
    void open()
    {
        model.sort(SrvMessagesModel::DateColumn, Qt::DescendingOrder);
        model.setFilter({});
    }
    static uint64_t lastSerial(const QSignalSpy& spy) { return spy.last().first().value<quint64>(); }
};

} // namespace

class tst_SrvMessagesModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // On its own.
    void serials_data();
    void serials();
    void sortKeys_data();
    void sortKeys();
    void itemData();
    void categoryTexts_data();
    void categoryTexts();
    void emptyPageEndsPaging();
    void pageStartsWhereTheLastEnded();
    void staleAnswersDropped();
    void clearDropsThePageOnItsWay();
    void additionTiedWithThePageEnd();

    // Against the stand-in.
    void reloadWaitsForFilterAndOrder();
    void paging_data();
    void paging();
    void everyOrderWithoutGapOrDuplicate_data();
    void everyOrderWithoutGapOrDuplicate();
    void quickRefilter();
    void liveAdditions();
    void readRemoveAndClear();
    void removalOfUnreadOutsideTheFilter();
    void alarmReloadsAnOpenList();
    void repeatedConfirmationReloads();
    void resetWithdrawsTheList();
    void contiguousRemovals();
    void scatteredRemovals();

    // The two filters agree.
    void filterAgreesWithTheAgent();
};

void tst_SrvMessagesModel::initTestCase()
{
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<cx::NotificationFilter>("cx::NotificationFilter");
    qRegisterMetaType<RepeatedSorting>("RepeatedSorting");
    // Pages of 500 would be traced line by line.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}

void tst_SrvMessagesModel::serials_data()
{
    QTest::addColumn<quint64>("serial");
    QTest::addColumn<quint64>("next");
    QTest::newRow("start") << quint64(0) << quint64(1);
    QTest::newRow("middle") << quint64(41) << quint64(42);
    QTest::newRow("before the last") << quint64(UINT64_MAX - 1) << quint64(UINT64_MAX);
    QTest::newRow("wraps to 1, never 0") << quint64(UINT64_MAX) << quint64(1);
}

void tst_SrvMessagesModel::serials()
{
    QFETCH(quint64, serial);
    QFETCH(quint64, next);
    QCOMPARE(quint64(SrvMessagesModel::serialAfter(serial)), next);
}

void tst_SrvMessagesModel::sortKeys_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("keys");
    QTest::newRow("station desc") << 0 << int(Qt::DescendingOrder)
                                  << "SORT_STATION_NAME- SORT_TIMESTAMP- SORT_IS_READ+";
    QTest::newRow("category asc") << 1 << int(Qt::AscendingOrder) << "SORT_TYPE+ SORT_TIMESTAMP- SORT_IS_READ+";
    QTest::newRow("subject asc") << 2 << int(Qt::AscendingOrder) << "SORT_SUBJECT+ SORT_TIMESTAMP- SORT_IS_READ+";
    QTest::newRow("date asc") << 3 << int(Qt::AscendingOrder) << "SORT_TIMESTAMP+ SORT_IS_READ+";
    QTest::newRow("date desc") << 3 << int(Qt::DescendingOrder) << "SORT_TIMESTAMP- SORT_IS_READ+";
    QTest::newRow("no such column") << 4 << int(Qt::AscendingOrder) << "";
    QTest::newRow("no column") << -1 << int(Qt::AscendingOrder) << "";
}

void tst_SrvMessagesModel::sortKeys()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QString, keys);
    SrvMessagesModel model;
    model.updateSorting(column, Qt::SortOrder(order));
    QCOMPARE(keysText(model.sorting()), keys);
}

void tst_SrvMessagesModel::itemData()
{
    Driven d;
    SrvMessagesModel& model = d.model;
    d.open();
    QCOMPARE(d.uuidRequests.count(), 1);
    model.onNotificationUuidsLoaded(Driven::lastSerial(d.uuidRequests), uuids({"a", "b"}));
    QCOMPARE(d.firstPages.count(), 1);
    model.onNotificationsLoaded(Driven::lastSerial(d.firstPages),
                                repeated({note("a", kDay0 + 60, false, ""),
                                          note("b", kDay0, true, "ws-1", "srv", cx::CX_ALERT_ALERT_TYPE_LAST)}));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 4);

    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Server status"));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("ws-1"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Security threat detected"));
    QCOMPARE(model.index(1, 1).data().toString(), QString());
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("subject a"));
    QCOMPARE(model.index(0, 3).data().toString(),
             QLocale::system().toString(QDateTime::fromSecsSinceEpoch(kDay0 + 60), QLocale::ShortFormat));
    QCOMPARE(model.index(0, 2).data(Qt::FontRole).value<QFont>().weight(), int(QFont::Bold));
    QCOMPARE(model.index(1, 2).data(Qt::FontRole).value<QFont>().weight(), int(QFont::Normal));
    QCOMPARE(model.index(1, 3).data(Qt::UserRole).value<cx::Notification>().uuid(), std::string("b"));
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(!model.data(model.index(0, 0).sibling(5, 0)).isValid());

    const QStringList headers{"Station", "Category", "Message subject", "Date"};
    for (int s = 0; s < 4; ++s)
        QCOMPARE(model.headerData(s, Qt::Horizontal).toString(), headers.at(s));
    QVERIFY(!model.headerData(4, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void tst_SrvMessagesModel::categoryTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Unknown category";
    QTest::newRow("6") << 6 << "Connection terminated abnormally";
    QTest::newRow("55, the same text") << 55 << "Connection terminated abnormally";
    QTest::newRow("52") << 52 << "Security threat detected by known hashes of threats";
    QTest::newRow("62") << 62 << "Repository update already running";
    QTest::newRow("18, none") << 18 << "";
    QTest::newRow("64, none") << 64 << "";
    QTest::newRow("-1, none") << -1 << "";
}

void tst_SrvMessagesModel::categoryTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(SrvMessagesNotification::categoryText(type), text);
    // Every listed category is a type of the schema, and has a text.
    for (int listed : SrvMessagesNotification::categories()) {
        QVERIFY(cx::NotificationType_IsValid(listed));
        QVERIFY(!SrvMessagesNotification::categoryText(listed).isEmpty());
    }
    QCOMPARE(SrvMessagesNotification::categories().size(), 48);
}

// Once the agent has sent an empty page, the model asks for no more until
// something new can come: the view cannot loop on empty pages.
void tst_SrvMessagesModel::emptyPageEndsPaging()
{
    Driven d;
    SrvMessagesModel& model = d.model;
    d.open();
    model.onNotificationUuidsLoaded(Driven::lastSerial(d.uuidRequests), uuids({"a", "b", "c"}));
    QCOMPARE(d.firstPages.count(), 1);
    model.onNotificationsLoaded(Driven::lastSerial(d.firstPages), repeated({note("c", kDay0 + 2)}));
    QVERIFY(model.canFetchMore(QModelIndex()));

    model.fetchMore(QModelIndex());
    QCOMPARE(d.nextPages.count(), 1);
    QCOMPARE(d.nextPages.last().at(4).value<cx::Notification>().uuid(), std::string("c"));
    model.onNotificationsLoaded(Driven::lastSerial(d.nextPages), RepeatedNotification());
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    QCOMPARE(d.nextPages.count(), 1);

    // A live addition after the last row may come with a page: ask again.
    model.onNotificationsAdded(repeated({note("d", kDay0 + 1)}));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.totalCount(), 4);
    QVERIFY(model.canFetchMore(QModelIndex()));

    // And a reload starts afresh.
    model.setFilter({});
    model.onNotificationUuidsLoaded(Driven::lastSerial(d.uuidRequests), uuids({"a"}));
    QCOMPARE(d.firstPages.count(), 2);
}

// The next page starts after the last notification of the page before, as
// the agent sent it, whatever became of the rows since. A page that brings
// rows again (read since, they moved past that start at the agent) lists
// none twice, and one that brings nothing new asks for the next itself.
void tst_SrvMessagesModel::pageStartsWhereTheLastEnded()
{
    Driven d;
    SrvMessagesModel& model = d.model;
    d.open();
    model.onNotificationUuidsLoaded(Driven::lastSerial(d.uuidRequests), uuids({"a", "b", "c", "d", "e"}));
    model.onNotificationsLoaded(Driven::lastSerial(d.firstPages), repeated({note("a", kDay0), note("b", kDay0)}));
    model.onNotificationsMarkedAsRead(uuids({"a", "b"}));

    model.fetchMore(QModelIndex());
    QCOMPARE(d.nextPages.count(), 1);
    const auto start = d.nextPages.last().at(4).value<cx::Notification>();
    QCOMPARE(start.uuid(), std::string("b"));
    QVERIFY(!start.is_read());
    // After the unread b: the unread c, then a and b, read now.
    model.onNotificationsLoaded(Driven::lastSerial(d.nextPages),
                                repeated({note("c", kDay0), note("a", kDay0, true), note("b", kDay0, true)}));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.notification(2).uuid(), std::string("c"));

    model.onNotificationsMarkedAsRead(uuids({"c"}));
    model.fetchMore(QModelIndex());
    QCOMPARE(d.nextPages.count(), 2);
    QCOMPARE(d.nextPages.last().at(4).value<cx::Notification>().SerializeAsString(),
             note("b", kDay0, true).SerializeAsString());
    model.onNotificationsLoaded(Driven::lastSerial(d.nextPages), repeated({note("c", kDay0, true)}));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(d.nextPages.count(), 3);
    QCOMPARE(d.nextPages.last().at(4).value<cx::Notification>().uuid(), std::string("c"));
    model.onNotificationsLoaded(Driven::lastSerial(d.nextPages),
                                repeated({note("d", kDay0 - 1), note("e", kDay0 - 1)}));
    QCOMPARE(model.rowCount(), 5);
    QVERIFY(!model.canFetchMore(QModelIndex()));
}

// Answers to requests made before a reload change nothing.
void tst_SrvMessagesModel::staleAnswersDropped()
{
    Driven d;
    SrvMessagesModel& model = d.model;
    QSignalSpy& pages = d.firstPages;
    d.open();
    const uint64_t old = Driven::lastSerial(d.uuidRequests);
    model.setFilter({});
    const uint64_t current = Driven::lastSerial(d.uuidRequests);
    QVERIFY(current != old);

    QSignalSpy state(&model, &SrvMessagesModel::stateChanged);
    model.onNotificationUuidsLoaded(old, uuids({"x"}));
    model.onNotificationUuidsLoaded(0, uuids({"x"}));
    QCOMPARE(model.state(), SrvMessagesModel::Loading);
    QCOMPARE(model.totalCount(), 0);
    QCOMPARE(state.count(), 0);

    model.onNotificationUuidsLoaded(current, uuids({"a"}));
    QCOMPARE(model.state(), SrvMessagesModel::Loaded);
    const uint64_t page = pages.last().first().value<quint64>();
    model.onNotificationsLoaded(page - 1, repeated({note("stale", kDay0)}));
    QCOMPARE(model.rowCount(), 0);
    model.onNotificationsLoaded(page, repeated({note("a", kDay0)}));
    QCOMPARE(model.rowCount(), 1);
    // The same answer twice: the second is no longer pending.
    model.onNotificationsLoaded(page, repeated({note("a", kDay0)}));
    QCOMPARE(model.rowCount(), 1);
}

// Another client clears the messages while a page is on its way, and a new
// message comes: the page, asked for after a row that is gone, is dropped,
// and the list starts again from the first page, which brings the new one.
void tst_SrvMessagesModel::clearDropsThePageOnItsWay()
{
    Driven d;
    SrvMessagesModel& model = d.model;
    d.open();
    model.onNotificationUuidsLoaded(Driven::lastSerial(d.uuidRequests), uuids({"a", "b", "c"}));
    model.onNotificationsLoaded(Driven::lastSerial(d.firstPages), repeated({note("c", kDay0 + 2)}));
    model.fetchMore(QModelIndex());
    QCOMPARE(d.nextPages.count(), 1);
    const uint64_t onItsWay = Driven::lastSerial(d.nextPages);

    model.onAllNotificationsRemoved();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.isFetching());
    model.onNotificationsAdded(repeated({note("d", kDay0)}));
    QCOMPARE(model.totalCount(), 1);
    QCOMPARE(d.firstPages.count(), 2);
    QCOMPARE(d.nextPages.count(), 1);
    // The agent answers the old request after its start: nothing.
    model.onNotificationsLoaded(onItsWay, RepeatedNotification());
    QVERIFY(model.isFetching());
    model.onNotificationsLoaded(Driven::lastSerial(d.firstPages), repeated({note("d", kDay0)}));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.notification(0).uuid(), std::string("d"));
    QVERIFY(!model.isFetching());
    QVERIFY(!model.canFetchMore(QModelIndex()));

    // Cleared while a later page is on its way: what it brings is not listed.
    model.onNotificationsAdded(repeated({note("e", kDay0 - 1)}));
    QVERIFY(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    QCOMPARE(d.nextPages.count(), 2);
    model.onAllNotificationsRemoved();
    model.onNotificationsLoaded(Driven::lastSerial(d.nextPages), repeated({note("e", kDay0 - 1)}));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.totalCount(), 0);
}

// An addition that ties with the end of the last page on every sort key may
// sort before it at the agent, which then brings it with no page: it is
// listed at once, and only once should a page bring it after all.
void tst_SrvMessagesModel::additionTiedWithThePageEnd()
{
    Driven d;
    SrvMessagesModel& model = d.model;
    d.open(); // the newest first, unread before read
    model.onNotificationUuidsLoaded(Driven::lastSerial(d.uuidRequests), uuids({"m", "n", "z"}));
    model.onNotificationsLoaded(Driven::lastSerial(d.firstPages),
                                repeated({note("n", kDay0 + 60), note("m", kDay0, true)}));
    model.onNotificationsAdded(repeated({note("y", kDay0, true), note("x", kDay0, false), note("w", kDay0 - 1),
                                         note("v", kDay0, true, "ws-2", "srv-b", cx::CX_ALERT_ALERT_TYPE_LAST)}));
    // The ties (y, and v, whose differences are no sort key) and the unread x
    // before m are listed; w, older, comes with a later page.
    QCOMPARE(model.totalCount(), 7);
    Uuids rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.push_back(model.notification(row).uuid());
    QCOMPARE(rows, (Uuids{"n", "x", "m", "v", "y"}));

    model.fetchMore(QModelIndex());
    QCOMPARE(d.nextPages.last().at(4).value<cx::Notification>().uuid(), std::string("m"));
    model.onNotificationsLoaded(Driven::lastSerial(d.nextPages),
                                repeated({note("y", kDay0, true), note("z", kDay0, true), note("w", kDay0 - 1)}));
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.notification(5).uuid(), std::string("z"));
    QCOMPARE(model.notification(6).uuid(), std::string("w"));
}

void tst_SrvMessagesModel::reloadWaitsForFilterAndOrder()
{
    SrvMessagesFixture f;
    storeAll(f.agent, numbered(3));
    QVERIFY(f.start());
    QTRY_COMPARE(f.model.unreadCount(), 1u);
    QVERIFY(f.model.showNotifications());

    f.model.setFilter({});
    f.model.setFilter({});
    QVERIFY(orvtest::expectNothingFor(100, [&] { return f.agent.requestCount("LOAD_NOTIFICATION_UUIDS") > 0; }));
    QCOMPARE(f.model.state(), SrvMessagesModel::NotLoaded);

    f.model.sort(3, Qt::DescendingOrder);
    QTRY_COMPARE(f.model.rowCount(), 3);
    QCOMPARE(f.agent.requestCount("LOAD_NOTIFICATION_UUIDS"), 1);
    QCOMPARE(f.agent.requestCount("LOAD_NOTIFICATIONS"), 1);
}

void tst_SrvMessagesModel::paging_data()
{
    QTest::addColumn<int>("count");
    for (int count : {0, 1, 499, 500, 501, 1200})
        QTest::addRow("%d", count) << count;
}

// The uuid list first, then pages of 500, each after the last row; the rows
// are the agent's whole list in its order.
void tst_SrvMessagesModel::paging()
{
    QFETCH(int, count);
    SrvMessagesFixture f;
    storeAll(f.agent, numbered(count));
    QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(f.start());
    f.agent.clearRequests();
    f.open();
    QVERIFY(f.fetchAll());

    QCOMPARE(f.model.rowCount(), count);
    QCOMPARE(f.model.totalCount(), count);
    QCOMPARE(f.rowUuids(), f.agentUuids());
    QCOMPARE(f.model.state(), SrvMessagesModel::Loaded);

    const QList<orv::ReceivedRequest> requests = f.agent.requests();
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.first().tagName, QStringLiteral("LOAD_NOTIFICATION_UUIDS"));
    const int pages = (count + 499) / 500;
    QCOMPARE(requests.size(), 1 + pages);
    cx::Notification previousLast;
    for (int i = 1; i < requests.size(); ++i) {
        const auto request = requests.at(i).message<cx::ClientMessage>();
        QCOMPARE(requests.at(i).tagName, QStringLiteral("LOAD_NOTIFICATIONS"));
        QCOMPARE(request.limit(), uint64_t(500));
        QVERIFY(request.has_filter());
        QCOMPARE(keysText(request.sorting()), QStringLiteral("SORT_TIMESTAMP- SORT_IS_READ+"));
        QCOMPARE(request.has_notification_gt(), i > 1);
        if (i > 1)
            QCOMPARE(request.notification_gt().uuid(), f.model.notification(500 * (i - 1) - 1).uuid());
    }
}

void tst_SrvMessagesModel::everyOrderWithoutGapOrDuplicate_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("tiesReversed");
    const struct
    {
        const char* name;
        bool read;
        bool changes;
        bool tiesReversed;
    } cases[] = {
        {"as stored", false, false, false},
        {"read at the page ends", true, false, false},
        {"changes in flight", false, true, false},
        {"both", true, true, false},
        {"both, full ties the other way", true, true, true},
    };
    for (const auto& c : cases) {
        for (int column = 0; column < 4; ++column) {
            QTest::addRow("%s, column %d asc", c.name, column)
                << column << int(Qt::AscendingOrder) << c.read << c.changes << c.tiesReversed;
            QTest::addRow("%s, column %d desc", c.name, column)
                << column << int(Qt::DescendingOrder) << c.read << c.changes << c.tiesReversed;
        }
    }
}

// Generated notifications repeat their contents, so every key has ties that
// only the uuid settles, on both sides, and about ten share each
// timestamp. Paged through in pages of 7 as the page does it:
// - read: before each next page the user opens rows at and above the end of
//   the rows (unread first among equals, a row read moves behind the
//   unread ones of its keys at the agent);
// - changes: while each page is on its way, the agent removes the last row
//   (the page's start), a row above it and a message not yet loaded, and
//   gains one just before and one just after the page's start; the model
//   removes a row of its own, whose notice follows the page;
// - ties reversed: the agent orders full ties against the uuid order, so of
//   the two it gains, the one the model's own tie rule puts after the page's
//   start comes before it, with no page.
// Every matching message comes exactly once, and no page is asked for twice.
void tst_SrvMessagesModel::everyOrderWithoutGapOrDuplicate()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(bool, read);
    QFETCH(bool, changes);
    QFETCH(bool, tiesReversed);
    SrvMessagesFixture f;
    f.agent.store().setTiesReversed(tiesReversed);
    std::vector<cx::Notification> notes = orv::generateCxNotifications(read || changes ? 400 : 1700, 11);
    for (size_t i = 0; i < notes.size(); ++i)
        notes[i].set_is_read(i % 4 == 0);
    storeAll(f.agent, notes);
    QVERIFY(f.start());
    // The page's table: the rows are opened there. It fetches no page of
    // its own once it holds a few rows (never shown, it has no room), and no
    // model tester either: the pages follow the test's steps.
    SrvMessagesWidget page(&f.model);
    if (read || changes)
        f.model.setPageSize(7);
    page.table()->sortByColumn(column, Qt::SortOrder(order));
    cx::NotificationFilter filter;
    filter.add_servers("tcp://cx-main:2193");
    filter.add_servers("cx-branch.example.org");
    f.model.setFilter(filter);

    int inFlight = 0;
    if (changes) {
        connect(&f.model, &SrvMessagesModel::loadNotificationsGt, &f.model,
                [&](uint64_t, const cx::NotificationFilter&, uint64_t, const RepeatedSorting&,
                    const cx::Notification& start) {
                    // The request is on its way to the agent, which has not
                    // read it yet.
                    const std::string tag = "+" + std::to_string(++inFlight);
                    const Uuids rows = f.rowUuids();
                    QVERIFY(!rows.empty());
                    const std::set<std::string> listed(rows.begin(), rows.end());
                    std::vector<std::string> gone{rows.back(), rows[rows.size() / 2]};
                    for (const std::string& uuid : f.model.matchingUuids()) {
                        if (!listed.count(uuid)) {
                            gone.push_back(uuid);
                            break;
                        }
                    }
                    f.agent.removeNotifications(gone);
                    cx::Notification before = start;
                    before.set_uuid(start.uuid().substr(0, start.uuid().size() - 1) + "!" + tag);
                    cx::Notification after = start;
                    after.set_uuid(start.uuid() + tag);
                    QVERIFY(f.agent.addNotifications({before, after}));
                    RepeatedUuid own;
                    *own.Add() = rows[rows.size() / 3];
                    f.model.requestRemove(own);
                });
    }

    const auto settled = [&] { return turnUntil([&] { return f.model.isLoaded() && !f.model.isFetching(); }, 10000); };
    int pages = 0;
    QVERIFY(settled());
    while (f.model.canFetchMore(QModelIndex())) {
        if (read && f.model.rowCount() > 0) {
            const int last = f.model.rowCount() - 1;
            const std::vector<int> open = pages % 3 == 0   ? std::vector<int>{last}
                                          : pages % 3 == 1 ? std::vector<int>{last - 1}
                                                           : std::vector<int>{last, last - 1, last - 2};
            std::vector<std::string> opened;
            for (int row : open) {
                if (row < 0 || f.model.notification(row).is_read())
                    continue;
                opened.push_back(f.model.notification(row).uuid());
                page.table()->selectRow(row);
            }
            QVERIFY(turnUntil(
                [&] {
                    const Uuids rows = f.rowUuids();
                    for (const std::string& uuid : opened) {
                        const auto at = std::find(rows.begin(), rows.end(), uuid);
                        if (at != rows.end() && !f.model.notification(int(at - rows.begin())).is_read())
                            return false;
                    }
                    return true;
                },
                5000));
        }
        f.model.fetchMore(QModelIndex());
        // Each page in flight adds a message after its start: a list with
        // a gap would never end.
        QVERIFY(++pages < 150);
        QVERIFY(settled());
    }
    // The notice of the model's own last removal follows the last page.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return f.agent.requestCount("REMOVE_NOTIFICATIONS") == inFlight
                   && f.model.totalCount() == int(f.agentUuids().size());
        },
        5000));
    QVERIFY(!f.model.canFetchMore(QModelIndex()));

    const Uuids rows = f.rowUuids();
    const Uuids agent = f.agentUuids();
    QVERIFY(rows.size() > 100);
    QCOMPARE(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size());
    QCOMPARE(std::set<std::string>(rows.begin(), rows.end()), std::set<std::string>(agent.begin(), agent.end()));
    QCOMPARE(f.model.totalCount(), int(agent.size()));
    if (!read && !changes) {
        // Nothing moved: the agent's own order.
        QCOMPARE(rows, agent);
        for (size_t i = 1; i < rows.size(); ++i)
            QVERIFY(SrvMessagesModel::sortsBefore(f.model.sorting(), f.model.notification(int(i - 1)),
                                                  f.model.notification(int(i))));
    }

    const QList<orv::ReceivedRequest> requests = f.agent.requests("LOAD_NOTIFICATIONS");
    std::set<std::string> starts;
    for (const orv::ReceivedRequest& r : requests) {
        const auto request = r.message<cx::ClientMessage>();
        QVERIFY(
            starts.insert(request.has_notification_gt() ? request.notification_gt().SerializeAsString() : std::string())
                .second);
    }
    if (read || changes)
        QVERIFY(requests.size() >= int(agent.size()) / 7);
}

// A second filter before the first one's answers: they are dropped, and the
// rows are the second filter's.
void tst_SrvMessagesModel::quickRefilter()
{
    SrvMessagesFixture f;
    storeAll(f.agent, numbered(1200));
    QVERIFY(f.start());
    f.open();
    QTRY_COMPARE(f.agent.requestCount("LOAD_NOTIFICATION_UUIDS"), 1);
    cx::NotificationFilter later;
    later.set_from_timestamp(kDay0 + 60 * 1000);
    f.model.setFilter(later);
    QVERIFY(f.fetchAll());
    QCOMPARE(f.model.rowCount(), 200);
    QCOMPARE(f.rowUuids(), f.agentUuids());
    QCOMPARE(f.model.notification(0).uuid(), std::string("n01199"));
}

void tst_SrvMessagesModel::liveAdditions()
{
    SrvMessagesFixture f;
    storeAll(f.agent, numbered(1000));
    // No model tester here: it asks for more rows after every insertion, as
    // a view scrolled to the end would, and the held rows would come at once.
    QVERIFY(f.start());
    cx::NotificationFilter filter;
    filter.add_servers("srv-a");
    f.open(SrvMessagesModel::DateColumn, Qt::DescendingOrder, filter);
    QTRY_COMPARE(f.model.rowCount(), 500); // the first page only
    const uint unread = f.model.unreadCount();
    QCOMPARE(unread, 334u);
    QSignalSpy counted(&f.model, &SrvMessagesModel::unreadCountChanged);

    // Newer than the newest: the first row. Between rows 9 and 10: there.
    // Older than the last loaded row: held for a later page.
    const cx::Notification newest = note("z-new", kDay0 + 60 * 5000);
    const cx::Notification between = note("z-between", kDay0 + 60 * 990 + 30, true);
    const cx::Notification older = note("z-old", kDay0 + 60 * 10, false);
    QVERIFY(f.agent.addNotifications({newest, between, older}));
    QTRY_COMPARE(f.model.rowCount(), 502);
    QCOMPARE(f.model.notification(0).uuid(), newest.uuid());
    QCOMPARE(f.model.notification(10).uuid(), between.uuid());
    QCOMPARE(f.model.totalCount(), 1003);
    QCOMPARE(f.model.unreadCount(), unread + 2);
    QCOMPARE(counted.count(), 1);

    // Unread but outside the filter: counted, not listed.
    QVERIFY(f.agent.addNotifications({note("z-other", kDay0 + 60 * 6000, false, "ws-1", "srv-b")}));
    QTRY_COMPARE(f.model.unreadCount(), unread + 3);
    QCOMPARE(f.model.rowCount(), 502);
    QCOMPARE(f.model.totalCount(), 1003);

    // Already a row before its place: not listed twice.
    QVERIFY(f.agent.addNotifications({note("z-new", kDay0 + 60 * 5000 - 1)}));
    QVERIFY(orvtest::expectNothingFor(100, [&] { return f.model.rowCount() != 502; }));

    // The held one comes with its page, in its place.
    QVERIFY(f.fetchAll());
    QCOMPARE(f.model.rowCount(), 1003);
    QCOMPARE(f.rowUuids(), f.agentUuids());
}

void tst_SrvMessagesModel::readRemoveAndClear()
{
    SrvMessagesFixture f;
    storeAll(f.agent, numbered(30));
    QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(f.start());
    f.open();
    QVERIFY(f.fetchAll());
    QCOMPARE(f.model.unreadCount(), 10u);
    QSignalSpy counted(&f.model, &SrvMessagesModel::unreadCountChanged);
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);

    // Rows 29 (n00029, read) .. 0: n00027 and n00024 are unread.
    f.model.requestMarkAsRead(uuids({"n00027", "n00024", "n00028"}));
    QTRY_COMPARE(f.model.unreadCount(), 8u);
    QCOMPARE(counted.last().first().toUInt(), 8u);
    QCOMPARE(changed.count(), 2); // rows 1-2 and row 5
    for (int row : {1, 2, 5})
        QVERIFY(f.model.notification(row).is_read());
    QCOMPARE(f.model.index(2, 0).data(Qt::FontRole).value<QFont>().weight(), int(QFont::Normal));

    f.model.markAsRead("n00021");
    QTRY_COMPARE(f.model.unreadCount(), 7u);

    f.model.requestRemove(uuids({"n00029", "n00018", "n00000"}));
    QTRY_COMPARE(f.model.rowCount(), 27);
    QCOMPARE(f.model.totalCount(), 27);
    QCOMPARE(f.model.unreadCount(), 5u);
    QCOMPARE(f.rowUuids(), f.agentUuids());

    f.model.markAllMatchingAsRead();
    QTRY_COMPARE(f.model.unreadCount(), 0u);
    QCOMPARE(f.agent.store().unreadUuids().size(), size_t(0));

    QSignalSpy state(&f.model, &SrvMessagesModel::stateChanged);
    f.model.requestRemoveAll();
    QTRY_COMPARE(f.model.rowCount(), 0);
    QCOMPARE(f.model.totalCount(), 0);
    QCOMPARE(state.count(), 1);
    QCOMPARE(counted.last().first().toUInt(), 0u);
    QVERIFY(f.model.isLoaded());
}

// A removal that touches only unread messages outside the filter still
// moves the counter.
void tst_SrvMessagesModel::removalOfUnreadOutsideTheFilter()
{
    SrvMessagesFixture f;
    storeAll(f.agent, {note("a", kDay0, false, "ws-1", "srv-a"), note("b", kDay0, false, "ws-1", "srv-b")});
    QVERIFY(f.start());
    cx::NotificationFilter filter;
    filter.add_servers("srv-a");
    f.open(SrvMessagesModel::DateColumn, Qt::DescendingOrder, filter);
    QVERIFY(f.fetchAll());
    QCOMPARE(f.model.rowCount(), 1);
    QCOMPARE(f.model.unreadCount(), 2u);

    QSignalSpy counted(&f.model, &SrvMessagesModel::unreadCountChanged);
    QSignalSpy state(&f.model, &SrvMessagesModel::stateChanged);
    f.model.requestRemove(uuids({"b"}));
    QTRY_COMPARE(counted.count(), 1);
    QCOMPARE(counted.first().first().toUInt(), 1u);
    QCOMPARE(f.model.unreadCount(), 1u);
    QCOMPARE(f.model.rowCount(), 1);
    QCOMPARE(state.count(), 0);
}

// The agent ends the subscription: the list empties (state 1), the keeper
// subscribes again, and the list that stays open fills again by itself.
void tst_SrvMessagesModel::alarmReloadsAnOpenList()
{
    SrvMessagesFixture f;
    QVERIFY(openWith(f, numbered(700)));
    QCOMPARE(f.model.rowCount(), 700);

    QList<int> states;
    connect(&f.model, &SrvMessagesModel::stateChanged, &f.model, [&] { states << f.model.state(); });
    QSignalSpy counted(&f.model, &SrvMessagesModel::unreadCountChanged);
    f.agent.sendAlarm(true, ov::EC_PROTOCOL_VIOLATION);
    QTRY_COMPARE(f.model.state(), SrvMessagesModel::Alarm);
    QCOMPARE(f.model.rowCount(), 0);
    QCOMPARE(f.model.unreadCount(), 0u);
    QCOMPARE(counted.last().first().toUInt(), 0u);

    QTRY_COMPARE(f.agent.requestCount("SUBSCRIBE_TO_SHOW_NOTIFICATIONS"), 2);
    QVERIFY(f.fetchAll());
    QCOMPARE(f.model.rowCount(), 700);
    QCOMPARE(f.rowUuids(), f.agentUuids());
    QCOMPARE(f.model.unreadCount(), 234u);
    QCOMPARE(states.mid(0, 3), (QList<int>{SrvMessagesModel::Alarm, SrvMessagesModel::Loading,
                                           SrvMessagesModel::Loaded}));
}

void tst_SrvMessagesModel::repeatedConfirmationReloads()
{
    SrvMessagesFixture f;
    QVERIFY(openWith(f, numbered(10)));
    QSignalSpy shown(&f.model, &SrvMessagesModel::showNotificationsChanged);
    f.link.sendSubscribe();
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(f.fetchAll());
    QCOMPARE(f.model.rowCount(), 10);
    QCOMPARE(f.agent.requestCount("LOAD_NOTIFICATION_UUIDS"), 2);

    // Turned off: nothing is loaded.
    f.agent.clearRequests();
    f.agent.setShowNotifications(false);
    QTRY_COMPARE(shown.count(), 2);
    QCOMPARE(shown.last().first().toBool(), false);
    QCOMPARE(f.model.rowCount(), 0);
    QVERIFY(orvtest::expectNothingFor(100, [&] { return !f.agent.requests().isEmpty(); }));
}

void tst_SrvMessagesModel::resetWithdrawsTheList()
{
    SrvMessagesFixture f;
    QVERIFY(openWith(f, numbered(10)));
    QSignalSpy shown(&f.model, &SrvMessagesModel::showNotificationsChanged);
    QSignalSpy counted(&f.model, &SrvMessagesModel::unreadCountChanged);
    f.model.reset();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toBool(), false);
    QVERIFY(!f.model.showNotifications());
    QCOMPARE(f.model.rowCount(), 0);
    QCOMPARE(f.model.totalCount(), 0);
    QCOMPARE(counted.last().first().toUInt(), 0u);
    QCOMPARE(f.model.state(), SrvMessagesModel::NotLoaded);
}

// Removed rows go in one removal per contiguous run.
void tst_SrvMessagesModel::contiguousRemovals()
{
    SrvMessagesFixture f;
    storeAll(f.agent, numbered(20));
    QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(f.start());
    f.open(SrvMessagesModel::DateColumn, Qt::AscendingOrder);
    QVERIFY(f.fetchAll());
    QList<QPair<int, int>> removals;
    connect(&f.model, &QAbstractItemModel::rowsAboutToBeRemoved, &f.model,
            [&](const QModelIndex&, int first, int last) { removals.append({first, last}); });
    f.model.requestRemove(uuids({"n00001", "n00002", "n00003", "n00007", "n00019", "n00018", "n00010"}));
    QTRY_COMPARE(f.model.rowCount(), 13);
    QCOMPARE(removals, (QList<QPair<int, int>>{{1, 3}, {4, 4}, {6, 6}, {13, 14}}));
    QCOMPARE(f.rowUuids(), f.agentUuids());
}

// Very many separate runs go in one layout change: a view keeps its place
// and its selection of the rows that stay.
void tst_SrvMessagesModel::scatteredRemovals()
{
    SrvMessagesFixture f;
    QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(openWith(f, numbered(600)));
    QTableView view;
    view.setModel(&f.model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.selectionModel()->select(f.model.index(401, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->select(f.model.index(400, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QPersistentModelIndex stays = f.model.index(401, 2);
    const QPersistentModelIndex goes = f.model.index(400, 2);
    const std::string staying = f.model.notification(401).uuid();

    // Every other row: 300 runs.
    RepeatedUuid every;
    for (int row = 0; row < 600; row += 2)
        *every.Add() = f.model.notification(row).uuid();
    QSignalSpy removed(&f.model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy layout(&f.model, &QAbstractItemModel::layoutChanged);
    f.model.requestRemove(every);
    QTRY_COMPARE(f.model.rowCount(), 300);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(layout.count(), 1);
    QCOMPARE(f.rowUuids(), f.agentUuids());
    QCOMPARE(f.model.totalCount(), 300);
    QVERIFY(!goes.isValid());
    QCOMPARE(stays.row(), 200);
    QCOMPARE(stays.column(), 2);
    QCOMPARE(f.model.notification(200).uuid(), staying);
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 200);
}

// The model decides live additions with its own filter, the agent its
// answers with its own: on random notifications and filters they agree.
void tst_SrvMessagesModel::filterAgreesWithTheAgent()
{
    const std::vector<cx::Notification> notes = orv::generateCxNotifications(400, 5);
    std::vector<std::string> servers, stations;
    std::vector<int> types;
    std::vector<uint64_t> times;
    for (const cx::Notification& n : notes) {
        servers.push_back(n.server());
        stations.push_back(n.station_name());
        types.push_back(n.type());
        times.push_back(n.timestamp());
    }
    servers.push_back("elsewhere");
    stations.push_back("nobody");
    QRandomGenerator random(20261214);
    const auto pick = [&random](const auto& values) { return values[random.bounded(int(values.size()))]; };
    int matched = 0, total = 0;
    for (int round = 0; round < 300; ++round) {
        cx::NotificationFilter filter;
        for (int i = random.bounded(3); i > 0; --i)
            filter.add_servers(pick(servers));
        for (int i = random.bounded(3); i > 0; --i)
            filter.add_stations(pick(stations));
        for (int i = random.bounded(4); i > 0; --i)
            filter.add_types(cx::NotificationType(pick(types)));
        if (random.bounded(2))
            filter.set_from_timestamp(pick(times) + random.bounded(3) - 1);
        if (random.bounded(2))
            filter.set_to_timestamp(pick(times) + random.bounded(3) - 1);
        for (const cx::Notification& n : notes) {
            const bool ours = SrvMessagesModel::matches(filter, n);
            if (ours != orv::CxNotificationStore::matches(filter, n))
                QFAIL(qPrintable(QStringLiteral("round %1 disagrees on %2").arg(round).arg(QString::fromStdString(n.uuid()))));
            matched += ours;
            ++total;
        }
    }
    // Both outcomes were tried often.
    QVERIFY(matched > total / 20);
    QVERIFY(matched < total - total / 20);
}

QTEST_MAIN(tst_SrvMessagesModel)
#include "tst_srvmessagesmodel.moc"
