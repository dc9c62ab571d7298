// The central-protection agent stand-in over real local sockets, with the
// program's own agent link as the client: subscription and the show flag,
// paging, the answers with their serials, the changes that reach every
// subscriber, alarms, administrator messages, malformed frames, the scenario
// and the control commands.
#include "ipc/cxipclink.h"
#include "ipc/ipclink.h"
#include "standin/controlregistry.h"
#include "standin/cxagent/cxagentstandin.h"
#include "standin/cxagent/cxnotificationgenerator.h"
#include "standin/scenario.h"
#include "standin/standincontext.h"
#include "tests/standin/cxagent/cxtestdata.h"
#include "tests/support/expectnothing.h"
#include "tests/support/framedtestclient.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include "configd_public_ipc.pb.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>

using Strings = std::vector<std::string>;
// Test data columns hold Strings and Malformed values, and QTest::addColumn and QFETCH carry them
// through QMetaType, so both types must be declared, at global scope, before any test uses them.
Q_DECLARE_METATYPE(Strings)
Q_DECLARE_METATYPE(orv::CxAgentStandin::Malformed)

namespace {

// Gives std::vector copies that compare directly with a Strings literal and stay valid after the
// message that held the list is gone.
Strings strings(const google::protobuf::RepeatedPtrField<std::string>& list)
{
    // The braces pick the iterator-range constructor: the iterators do not convert to std::string,
    // so they cannot be taken as two list elements.
    return {list.begin(), list.end()};
}

// What one link signal delivered, copied while it was emitted.
struct Event
{
    // The short name that LinkClient gives the signal. An empty kind means that no event came,
    // which is how a timeout in next() shows.
    QString kind;
    // Stays 0 for signals that carry no serial. As 0 is also a serial the tests send, it does not
    // prove that one was missing.
    uint64_t serial = 0;
    Strings items;
    std::vector<cx::Notification> notifications;
    // Set by "show" alone. False is also the default, so a test has to compare the kind before it
    // can trust a false flag.
    bool flag = false;
    // Set by "alarm" alone, to the error code the link reported; -1 in every other event.
    int code = -1;
};

// The trailing arguments default to empty so that each recorder names only what its signal
// carries. The flag and the code have no parameter here; the "show" and "alarm" recorders set them
// on the returned event.
Event event(const QString& kind, uint64_t serial = 0, Strings items = {}, std::vector<cx::Notification> notifications = {})
{
    Event e;
    e.kind = kind;
    e.serial = serial;
    e.items = std::move(items);
    e.notifications = std::move(notifications);
    return e;
}

// The main program's agent link on its own socket, recording every signal.
class LinkClient
{
public:
    // Connects the signals before the socket, so nothing the server sends early can go unrecorded.
    // The signal handlers capture by value because they use `record`, a local that is gone when
    // the constructor returns; their copies of it still hold `this`.
    explicit LinkClient(const QString& path)
    {
        // Queues the event first and only then ends the wait, so next() finds it when its loop
        // returns. With nobody waiting, the event simply stays queued for a later next().
        auto record = [this](Event e) {
            events.append(std::move(e));
            if (m_waiting)
                m_waiting->quit();
        };
        QObject::connect(&link, &CxIPCLink::showNotificationsInfo, [=](bool show) {
            Event e = event("show");
            e.flag = show;
            record(e);
        });
        // The braces copy the repeated field into a vector, because the event is read long after
        // the reference passed by the signal has ended.
        QObject::connect(&link, &CxIPCLink::notificationsLoaded, [=](uint64_t serial, const RepeatedNotification& n) {
            record(event("loaded", serial, {}, {n.begin(), n.end()}));
        });
        QObject::connect(&link, &CxIPCLink::notificationUuidsLoaded, [=](uint64_t serial, const RepeatedUuid& u) {
            record(event("uuids", serial, strings(u)));
        });
        QObject::connect(&link, &CxIPCLink::notificationsAlarm, [=](ov::ErrorCode ec) {
            Event e = event("alarm");
            e.code = ec;
            record(e);
        });
        QObject::connect(&link, &CxIPCLink::notificationsAdded, [=](const RepeatedNotification& n) {
            record(event("added", 0, {}, {n.begin(), n.end()}));
        });
        QObject::connect(&link, &CxIPCLink::notificationsRemoved,
                         [=](const RepeatedUuid& u) { record(event("removed", 0, strings(u))); });
        QObject::connect(&link, &CxIPCLink::notificationsMarkedAsRead,
                         [=](const RepeatedUuid& u) { record(event("marked", 0, strings(u))); });
        QObject::connect(&link, &CxIPCLink::notificationsRemovedAll, [=] { record(event("removedAll")); });
        QObject::connect(&link, &CxIPCLink::notificationsMarkedAsReadAll, [=] { record(event("markedAll")); });
        QObject::connect(&link, &CxIPCLink::serversList,
                         [=](uint64_t serial, const RepeatedString& s) { record(event("servers", serial, strings(s))); });
        QObject::connect(&link, &CxIPCLink::stationsList,
                         [=](uint64_t serial, const RepeatedString& s) { record(event("stations", serial, strings(s))); });
        QObject::connect(&link, &CxIPCLink::unreadUuidsList,
                         [=](uint64_t serial, const RepeatedUuid& u) { record(event("unread", serial, strings(u))); });
        // Errors are counted and not queued, so they neither wake next() nor disturb quiet(). A
        // test that expects one polls the counter.
        QObject::connect(&link, &IPCLink::ipcError, [this] { ++errors; });
        // A failed connection is not reported here. It shows in connected(), or as an empty event
        // from the first next().
        socket.connectToServer(path);
        socket.waitForConnected(orvtest::scaledMs(5000));
    }

    bool connected() const { return socket.state() == QLocalSocket::ConnectedState; }

    // The next event, waiting for it; an invalid one ("") after 5 s. Waits in
    // an event loop that the event ends, not by polling, so that pages of
    // 500 notifications cost no sleeps.
    Event next()
    {
        // Events that are already queued are handed out without running the loop. Several may
        // arrive during one wait, and later calls then take them one by one in order of arrival.
        if (events.isEmpty()) {
            QEventLoop loop;
            // With the loop as its receiver, a timeout still pending when the loop is destroyed is
            // dropped and cannot end the wait of a later call.
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            m_waiting = &loop;
            loop.exec();
            // The loop lives on this stack frame. Without the reset, an event recorded after the
            // return would call quit() on a destroyed object.
            m_waiting = nullptr;
        }
        return events.isEmpty() ? Event() : events.takeFirst();
    }
    // Whether nothing arrives within `ms`.
    bool quiet(int ms = 100)
    {
        // Looks at the whole queue and not just at new arrivals, so an earlier event that no
        // next() has taken also makes this false.
        return orvtest::expectNothingFor(ms, [this] { return !events.isEmpty(); });
    }

    // Declared before the link, which is built with its address; members are destroyed in reverse,
    // so the link goes first.
    QLocalSocket socket;
    CxIPCLink link{&socket, nullptr};
    // Oldest first. Each next() takes one from the front, so a test has to consume events in the
    // order in which they were caused.
    QList<Event> events;
    int errors = 0;

private:
    // Points to the loop in next() while it runs and is null at all other times.
    QEventLoop* m_waiting = nullptr;
};

// A client that speaks the protocol by hand, for what the main program's
// link never sends (the tray agent's administrator-message subscription).
class RawClient
{
public:
    // As in LinkClient, the handler is in place before the socket connects. Every frame is kept,
    // even one that does not parse, with the outcome stored beside it.
    explicit RawClient(const QString& path)
    {
        QObject::connect(&framed, &orv::FramedSocket::frameReceived, [this](const QByteArray& body) {
            cx::ServerMessage message;
            // Parsing fills `message`, so it has to come before the append to `received`. The
            // result is false for undecodable bytes and also for a message that lacks a required
            // field.
            parsed.append(message.ParseFromArray(body.constData(), body.size()));
            received.append(message);
        });
        socket.connectToServer(path);
        socket.waitForConnected(orvtest::scaledMs(5000));
    }
    // Sends a message with nothing but its tag, which is enough for the two requests made this
    // way.
    void send(cx::ClientMessage::ClientMessageTag tag)
    {
        cx::ClientMessage message;
        message.set_tag(tag);
        framed.sendMessage(message);
    }
    // Counts all messages since the client was made, not those since the last call: after
    // waitFor(1), waitFor(2) waits for one more.
    bool waitFor(int count) { return QTest::qWaitFor([&] { return received.size() >= count; }, orvtest::scaledMs(5000)); }

    QLocalSocket socket;
    orv::FramedSocket framed{&socket, nullptr};
    QList<cx::ServerMessage> received;
    // Has one entry per entry in `received`, at the same index.
    QList<bool> parsed;
};

// Every note has the same type and timestamp, so the tests that use it differ only in uuid,
// server, station and read state. For example, station "WS-1" gives the id "id-WS-1", while an
// empty station leaves id, name and address empty.
cx::Notification note(const std::string& uuid, const std::string& server, const std::string& station, bool read)
{
    return orvtest::cxNotification(uuid, server, station, cx::CX_ALERT_INFECTION, 1700000000, read);
}

// Sets both the time and the text. A message without its text is refused by addAdminMessages(), as
// the end of adminMessages() shows.
ov::Message adminMessage(uint64_t time, const std::string& text)
{
    ov::Message m;
    m.set_acquisition_time(time);
    m.set_message(text);
    return m;
}

// The paging test gives the same keys to the store and to the link, so the two resulting lists can
// be compared position by position.
RepeatedSorting dateColumnDescending()
{
    RepeatedSorting keys;
    cx::NotificationSorting* k = keys.Add();
    k->set_field(cx::NotificationSorting::SORT_TIMESTAMP);
    k->set_order(cx::NotificationSorting::SORT_DESCENDING);
    k = keys.Add();
    k->set_field(cx::NotificationSorting::SORT_IS_READ);
    k->set_order(cx::NotificationSorting::SORT_ASCENDING);
    return keys;
}

} // namespace

// Each test starts with a new agent listening on socketPath(), fills its store or applies a
// scenario, connects clients and compares the events they record. Clients receive only while an
// event loop runs, so checks that depend on the socket go through next(), quiet(), waitFor() or
// the QTRY macros. The last test also starts the real program and talks to that instead.
class tst_CxAgentStandin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void subscribeAndShowFlag();
    void pagingThroughTheLink();
    void answersRepeatTheSerial_data();
    void answersRepeatTheSerial();
    void changesReachEverySubscriber();
    void alarm_data();
    void alarm();
    void errorFaultBecomesAlarm();
    void adminMessages();
    void malformedFrames_data();
    void malformedFrames();
    void scenario();
    void controlCommands();
    void servedBesideTheConfigurationDaemon();

private:
    // The same path serves every test, one after another, which is why cleanup() has to destroy
    // the service before the next init() listens again.
    QString socketPath() const { return QDir::temp().filePath(QStringLiteral("cxagent.sock")); }
    // Declared before the service, which is given a pointer to it, so that it is also destroyed
    // after the service.
    std::unique_ptr<orv::StandinContext> m_context;
    std::unique_ptr<orv::CxAgentStandin> m_service;
};

void tst_CxAgentStandin::initTestCase()
{
    // Pages of 500 notifications would be dumped line by line otherwise.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}

void tst_CxAgentStandin::init()
{
    m_context = std::make_unique<orv::StandinContext>();
    m_service = std::make_unique<orv::CxAgentStandin>(m_context.get());
    QString error;
    // A failed check in init() makes QTest skip the test function, so no test runs against an
    // agent that is not listening.
    QVERIFY2(m_service->listen(socketPath(), &error), qPrintable(error));
}

void tst_CxAgentStandin::cleanup()
{
    // The service goes first because it was built with a pointer to the context.
    m_service.reset();
    m_context.reset();
}

void tst_CxAgentStandin::subscribeAndShowFlag()
{
    LinkClient client(socketPath());
    QVERIFY(client.connected());
    QVERIFY(client.quiet(50)); // nothing before the subscription

    client.link.sendSubscribe();
    Event e = client.next();
    QCOMPARE(e.kind, QString("show"));
    QVERIFY(e.flag);
    QTRY_COMPARE(m_service->notificationSubscribers().size(), 1);

    // The client asks for nothing here: changing the flag on the server is enough to send it to a
    // subscriber.
    m_service->setShowNotifications(false);
    e = client.next();
    QCOMPARE(e.kind, QString("show"));
    QVERIFY(!e.flag);

    // A new subscription is answered with the current flag.
    client.link.sendSubscribe();
    // The kind is what tells this answer from a timeout, since an empty event has a false flag
    // too.
    e = client.next();
    QCOMPARE(e.kind, QString("show"));
    QVERIFY(!e.flag);

    client.socket.disconnectFromServer();
    // The server learns of the disconnection only through the event loop, so the list has to be
    // polled and not read at once.
    QTRY_VERIFY(m_service->notificationSubscribers().isEmpty());
}

// The main program's way through a filtered list: the uuids first, then pages
// of 500, each after the last notification held.
void tst_CxAgentStandin::pagingThroughTheLink()
{
    // The store is filled before any client connects, so the link sees only the answers to its own
    // requests.
    for (const cx::Notification& n : orv::generateCxNotifications(10000, 3))
        m_service->store().insert(n);
    cx::NotificationFilter filter;
    filter.add_servers("tcp://cx-main:2193");
    filter.add_servers("cx-branch.example.org");
    // The lower bound is 1700007200, two hours after 1700000000.
    filter.set_from_timestamp(1700000000 + 3600 * 2);
    const RepeatedSorting keys = dateColumnDescending();
    // The reference list: all matches in one page, with no notification to start after and a limit
    // equal to the 10000 generated, so nothing is cut off. The entries are pointers, and the store
    // is left unchanged while they are in use.
    const auto expected = m_service->store().page(filter, keys, nullptr, 10000);

    LinkClient client(socketPath());
    client.link.sendLoadNotificationUuids(41, filter);
    Event e = client.next();
    QCOMPARE(e.kind, QString("uuids"));
    QCOMPARE(e.serial, uint64_t(41));
    QCOMPARE(e.items.size(), expected.size());
    // Makes sure that paging is really exercised: with at least 3001 matches there are six full
    // pages and a seventh before the empty one.
    QVERIFY(e.items.size() > 3000);
    const std::set<std::string> matching(e.items.begin(), e.items.end());

    Strings paged;
    cx::Notification last;
    // Only an empty page ends the loop, not a short one. With 3200 matches the answers would be
    // six pages of 500, one of 200 and an empty one, under serials 42 to 49.
    for (uint64_t serial = 42;; ++serial) {
        // True for the first request only, because an empty first page would already have ended
        // the loop.
        if (paged.empty())
            client.link.sendLoadNotifications(serial, filter, 500, keys);
        else
            client.link.sendLoadNotificationsGt(serial, filter, 500, keys, last);
        e = client.next();
        QCOMPARE(e.kind, QString("loaded"));
        QCOMPARE(e.serial, serial);
        QVERIFY(e.notifications.size() <= 500);
        if (e.notifications.empty())
            break;
        for (const cx::Notification& n : e.notifications) {
            // Checks that paged notifications arrive with all their required fields set.
            QVERIFY(n.IsInitialized());
            QVERIFY(matching.count(n.uuid()));
            paged.push_back(n.uuid());
        }
        // A copy, because `e` is overwritten by the next answer while this notification is still
        // needed as the starting point of the next request.
        last = e.notifications.back();
    }
    // Equal sizes keep expected[i] in range below. Together with the comparison by position, they
    // rule out gaps, repeats and a changed order between pages.
    QCOMPARE(paged.size(), expected.size());
    for (size_t i = 0; i < paged.size(); ++i)
        QCOMPARE(paged[i], expected[i]->uuid());
    QCOMPARE(client.errors, 0);
}

void tst_CxAgentStandin::answersRepeatTheSerial_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<quint64>("serial");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Strings>("items");

    // Two of the notes are from srv-a, yet it is listed once; the empty name comes from note "c"
    // and sorts first.
    QTest::newRow("servers, serial 0") << "servers" << quint64(0) << "servers" << Strings{"", "srv-a", "srv-b"};
    // 18446744073709551615 would come back changed if the serial passed through a signed or 32-bit
    // value that was then compared as unsigned 64-bit.
    QTest::newRow("servers, largest serial") << "servers" << quint64(std::numeric_limits<uint64_t>::max())
                                             << "servers" << Strings{"", "srv-a", "srv-b"};
    // Notes "c" and "d" have an empty station name and add nothing to the list.
    QTest::newRow("stations, without the server itself") << "stations" << quint64(7) << "stations"
                                                         << Strings{"WS-1", "ws-2"};
    // Notes "b" and "c" are read, which leaves "a" and "d", although these two are from different
    // servers.
    QTest::newRow("unread, whatever the filter") << "unread" << quint64(8) << "unread" << Strings{"a", "d"};
}

void tst_CxAgentStandin::answersRepeatTheSerial()
{
    QFETCH(QString, request);
    QFETCH(quint64, serial);
    QFETCH(QString, kind);
    QFETCH(Strings, items);
    // These four notes serve every row: two stations, two entries without one, an empty server
    // name, a server that occurs twice, and two unread entries.
    m_service->store().insert(note("a", "srv-b", "ws-2", false));
    m_service->store().insert(note("b", "srv-a", "WS-1", true));
    m_service->store().insert(note("c", "", "", true));
    m_service->store().insert(note("d", "srv-a", "", false));

    LinkClient client(socketPath());
    if (request == "servers")
        client.link.sendGetServersList(serial);
    else if (request == "stations")
        client.link.sendGetStationsList(serial);
    else
        client.link.sendGetUnreadUuidsList(serial);
    const Event e = client.next();
    QCOMPARE(e.kind, kind);
    // quint64 and uint64_t can be different types of the same width, and QCOMPARE wants both sides
    // to have one type, hence the cast.
    QCOMPARE(e.serial, uint64_t(serial));
    QCOMPARE(e.items, items);
}

// Removals and marks have no answer of their own: every subscriber, the
// sender among them, learns of them; a client that has not subscribed does not.
void tst_CxAgentStandin::changesReachEverySubscriber()
{
    for (const char* u : {"u1", "u2", "u3", "u4"})
        m_service->store().insert(note(u, "srv", "ws", false));
    LinkClient first(socketPath());
    LinkClient second(socketPath());
    LinkClient bystander(socketPath());
    // Waiting for each "show" proves that the subscription is in force before the first change is
    // made. The bystander is left out on purpose.
    for (LinkClient* c : {&first, &second}) {
        c->link.sendSubscribe();
        QCOMPARE(c->next().kind, QString("show"));
    }

    // Takes exactly one event from each subscriber, so an extra or missing announcement makes this
    // or a later check fail. A timeout yields an empty kind and counts as a mismatch.
    const auto bothSee = [&](const QString& kind, const Strings& items) {
        for (LinkClient* c : {&first, &second}) {
            const Event e = c->next();
            if (e.kind != kind || e.items != items)
                return false;
        }
        return true;
    };

    // An unknown uuid and a repeated one go in, and the announcement names only what was really
    // removed, once.
    second.link.sendRemoveNotifications(orvtest::cxUuids({"u2", "nope", "u2"}));
    QVERIFY(bothSee("removed", {"u2"}));
    first.link.sendMarkAsReadNotifications(orvtest::cxUuids({"u3", "u1"}));
    QVERIFY(bothSee("marked", {"u3", "u1"}));
    // "u2" is gone and "u1" and "u3" are marked, so only "u4" is left unread.
    QCOMPARE(m_service->store().unreadUuids(), (Strings{"u4"}));

    // Nothing changes, nothing is announced.
    first.link.sendRemoveNotifications(orvtest::cxUuids({"gone"}));

    // Had the removal of "gone" been announced, it would turn up in place of an event expected
    // below, or be left over for the check at the end.
    QVERIFY(m_service->addNotifications({note("u5", "srv", "ws", false)}));
    for (LinkClient* c : {&first, &second}) {
        const Event e = c->next();
        QCOMPARE(e.kind, QString("added"));
        QCOMPARE(int(e.notifications.size()), 1);
        QCOMPARE(e.notifications[0].uuid(), std::string("u5"));
    }

    second.link.sendMarkAsReadAllNotifications();
    QVERIFY(bothSee("markedAll", {}));
    // The store is read after both subscribers have their event, because that shows the request
    // has been carried out.
    QVERIFY(m_service->store().unreadUuids().empty());
    first.link.sendRemoveAllNotifications();
    QVERIFY(bothSee("removedAll", {}));
    QVERIFY(m_service->store().isEmpty());

    // Nothing may be left over for the subscribers, and the bystander's queue has to be empty for
    // the whole test.
    QVERIFY(orvtest::expectNothingFor(100, [&] {
        return !first.events.isEmpty() || !second.events.isEmpty() || !bystander.events.isEmpty();
    }));
}

void tst_CxAgentStandin::alarm_data()
{
    QTest::addColumn<bool>("withError");
    QTest::addColumn<int>("expected");
    QTest::newRow("with error") << true << int(ov::EC_NO_CXAGENT);
    // The same code is passed to sendAlarm() in both rows; without the error the link reports
    // EC_OK instead.
    QTest::newRow("without error") << false << int(ov::EC_OK);
}

// An alarm ends the subscription: no more changes until the client
// subscribes again.
void tst_CxAgentStandin::alarm()
{
    QFETCH(bool, withError);
    QFETCH(int, expected);
    m_service->store().insert(note("u1", "srv", "ws", false));
    LinkClient client(socketPath());
    client.link.sendSubscribe();
    QCOMPARE(client.next().kind, QString("show"));

    m_service->sendAlarm(withError, ov::EC_NO_CXAGENT);
    Event e = client.next();
    QCOMPARE(e.kind, QString("alarm"));
    QCOMPARE(e.code, expected);
    QVERIFY(m_service->notificationSubscribers().isEmpty());

    // The request of a client that is no longer subscribed is still carried out; only the
    // announcement is missing. quiet() comes before the look at the store because it also gives
    // the request time to arrive.
    client.link.sendMarkAsReadNotifications(orvtest::cxUuids({"u1"}));
    QVERIFY(client.quiet());
    QVERIFY(m_service->store().find("u1")->is_read());

    // The same connection is used again: an alarm ends the subscription, not the connection.
    client.link.sendSubscribe();
    QCOMPARE(client.next().kind, QString("show"));
    m_service->addNotifications({note("u2", "srv", "ws", false)});
    QCOMPARE(client.next().kind, QString("added"));
    QCOMPARE(client.errors, 0);
}

// A scripted error on an answer comes as the alarm, the protocol's only
// failure report; the next request is answered again.
void tst_CxAgentStandin::errorFaultBecomesAlarm()
{
    QString why;
    // The rule matches the tag of the answer, not of the request, and applies once, so serial 5
    // meets it and serial 6 does not.
    const auto rule = orv::FaultRule::fromJson(
        QJsonObject{{"on", "NOTIFICATIONS_LOADED"}, {"error", "EC_NO_CXAGENT"}, {"times", 1}}, &why);
    QVERIFY2(rule, qPrintable(why));
    m_service->faults().add(*rule);

    LinkClient client(socketPath());
    client.link.sendSubscribe();
    QCOMPARE(client.next().kind, QString("show"));
    client.link.sendLoadNotifications(5, {}, 500, dateColumnDescending());
    Event e = client.next();
    QCOMPARE(e.kind, QString("alarm"));
    QCOMPARE(e.code, int(ov::EC_NO_CXAGENT));
    // The alarm caused by a failed answer ends the subscription just as one from sendAlarm() does.
    QVERIFY(m_service->notificationSubscribers().isEmpty());

    // Sent without subscribing again: loading works without a subscription. The store is empty,
    // and an empty page is still a "loaded" answer.
    client.link.sendLoadNotifications(6, {}, 500, dateColumnDescending());
    e = client.next();
    QCOMPARE(e.kind, QString("loaded"));
    QCOMPARE(e.serial, uint64_t(6));
}

void tst_CxAgentStandin::adminMessages()
{
    // Nothing held: the subscription alone brings nothing.
    RawClient early(socketPath());
    early.send(cx::ClientMessage::SUBSCRIBE_TO_ADMIN_MESSAGES);
    // Acts as a marker: if the subscription had brought a message, that would have been received
    // first, in place of the servers answer. This saves waiting for silence.
    early.send(cx::ClientMessage::GET_SERVERS_REQUEST);
    QVERIFY(early.waitFor(1));
    QCOMPARE(early.received.at(0).tag(), cx::ServerMessage::GET_SERVERS_RESPONSE);

    // 1 << 40 is 1099511627776, which does not fit in 32 bits, so the comparison below would
    // notice a shortened time.
    QVERIFY(m_service->addAdminMessages({adminMessage(1, "First"), adminMessage(uint64_t(1) << 40, "Zweite")}));
    QVERIFY(early.waitFor(2));
    QCOMPARE(early.received.at(1).tag(), cx::ServerMessage::ADMIN_MESSAGES);
    QCOMPARE(early.received.at(1).admin_messages_size(), 2);

    // A later subscriber gets every held message at once.
    RawClient late(socketPath());
    late.send(cx::ClientMessage::SUBSCRIBE_TO_ADMIN_MESSAGES);
    QVERIFY(late.waitFor(1));
    const cx::ServerMessage& held = late.received.at(0);
    QCOMPARE(held.tag(), cx::ServerMessage::ADMIN_MESSAGES);
    QCOMPARE(held.admin_messages_size(), 2);
    QCOMPARE(held.admin_messages(1).acquisition_time(), uint64_t(1) << 40);
    QCOMPARE(held.admin_messages(1).message(), std::string("Zweite"));

    QVERIFY(m_service->addAdminMessages({adminMessage(3, "Third")}));
    QVERIFY(early.waitFor(3) && late.waitFor(2));
    // Only the new message is sent to those already subscribed; the two held ones are not
    // repeated.
    QCOMPARE(late.received.at(1).admin_messages_size(), 1);
    QCOMPARE(late.received.at(1).admin_messages(0).message(), std::string("Third"));
    QCOMPARE(m_service->adminSubscribers().size(), 2);
    QVERIFY(!late.parsed.contains(false) && !early.parsed.contains(false));

    // Not a notification subscriber: the tray agent hears no store changes.
    QVERIFY(m_service->notificationSubscribers().isEmpty());
    // An empty text is accepted because the field is set. The next message has no text field at
    // all and is refused.
    QVERIFY(m_service->addAdminMessages({adminMessage(4, "")}));
    ov::Message incomplete;
    incomplete.set_acquisition_time(5);
    QVERIFY(!m_service->addAdminMessages({incomplete}));
    // Two, one and one were accepted; the refused message was not kept.
    QCOMPARE(int(m_service->adminMessages().size()), 4);
}

void tst_CxAgentStandin::malformedFrames_data()
{
    QTest::addColumn<orv::CxAgentStandin::Malformed>("kind");
    QTest::newRow("undeclared tag") << orv::CxAgentStandin::Malformed::UnknownTag;
    QTest::newRow("notification without station_ip") << orv::CxAgentStandin::Malformed::IncompleteNotification;
    QTest::newRow("notification of an undeclared type") << orv::CxAgentStandin::Malformed::UndeclaredType;
    QTest::newRow("administrator message without text") << orv::CxAgentStandin::Malformed::IncompleteAdminMessage;
}

// Each is a frame that no client accepts: the link reports it and takes
// nothing from it.
void tst_CxAgentStandin::malformedFrames()
{
    QFETCH(orv::CxAgentStandin::Malformed, kind);
    LinkClient client(socketPath());
    // The client can count as connected before the server has accepted it, and a frame sent then
    // would miss it. No subscription is needed to receive the frame.
    QTRY_COMPARE(m_service->connections().size(), 1);
    m_service->sendMalformed(kind);
    QTRY_COMPARE(client.errors, 1);
    QVERIFY(client.events.isEmpty());
}

void tst_CxAgentStandin::scenario()
{
    // 40 generated notifications and the one written out make the 41 counted below. The type is
    // given by its enum name here, while controlCommands() gives it as a number.
    const QByteArray json = R"({"cxagent": {
        "show_notifications": false,
        "generate": 40,
        "faults": [{"on": "GET_SERVERS_RESPONSE", "drop": true, "times": 1}],
        "notifications": [{"uuid": "own", "server": "s", "subject": "", "body": "", "type": "CX_ALERT_EPIDEMIC",
                           "timestamp": 5, "station_id": "", "station_name": "", "station_ip": "", "is_read": false}],
        "admin_messages": [{"acquisition_time": 9, "message": "Hi"}]
    }})";
    orv::Scenario scenario;
    QString error;
    QVERIFY2(scenario.loadJson(json, QDir::tempPath(), &error), qPrintable(error));
    QVERIFY2(m_service->applyScenario(scenario.section("cxagent"), scenario, &error), qPrintable(error));
    QVERIFY(!m_service->showNotifications());
    QCOMPARE(m_service->store().size(), 41);
    QCOMPARE(m_service->store().find("own")->type(), cx::CX_ALERT_EPIDEMIC);
    QCOMPARE(int(m_service->adminMessages().size()), 1);

    // The base's keys work in the same section: the first servers answer is
    // dropped.
    LinkClient client(socketPath());
    // The rule drops one answer, so the first event must already carry serial 2.
    client.link.sendGetServersList(1);
    client.link.sendGetServersList(2);
    const Event e = client.next();
    QCOMPARE(e.kind, QString("servers"));
    QCOMPARE(e.serial, uint64_t(2));

    // The committed fixture.
    orv::Scenario fixture;
    QVERIFY2(fixture.loadFile(QStringLiteral(ORV_SOURCE_DIR "/tests/fixtures/standin/cxagent.json"), &error),
             qPrintable(error));
    orv::StandinContext fixtureContext;
    // This agent never listens: a scenario can be applied and inspected without a socket.
    orv::CxAgentStandin fromFixture(&fixtureContext);
    QVERIFY2(fromFixture.applyScenario(fixture.section("cxagent"), fixture, &error), qPrintable(error));
    QCOMPARE(fromFixture.store().size(), 10);
    QCOMPARE(int(fromFixture.store().unreadUuids().size()), 7);
    QCOMPARE(int(fromFixture.adminMessages().size()), 2);
    // BMP files begin with the bytes "BM", so the field holds image data and not, say, a file
    // name.
    QCOMPARE(fromFixture.adminMessages()[1].logotype_bmp_file().substr(0, 2), std::string("BM"));

    orv::StandinContext otherContext;
    orv::CxAgentStandin other(&otherContext);
    // The scenario key is "show_notifications"; "show" belongs to the control command. An unknown
    // key fails the whole call, and the error names it.
    QVERIFY(!other.applyScenario(QJsonObject{{"show", true}}, scenario, &error));
    QVERIFY2(error.contains("\"show\""), qPrintable(error));
}

void tst_CxAgentStandin::controlCommands()
{
    orv::ControlRegistry registry;
    m_service->registerCommands(registry);
    // Runs the commands directly in the registry, with no control socket in between;
    // servedBesideTheConfigurationDaemon() covers that way.
    const auto run = [&](const QJsonObject& command) { return registry.execute(command); };

    LinkClient client(socketPath());
    client.link.sendSubscribe();
    QCOMPARE(client.next().kind, QString("show"));

    const QJsonObject n{{"uuid", "c1"}, {"server", "s"}, {"subject", "x"}, {"body", ""}, {"type", 7},
                        {"timestamp", 10}, {"station_id", ""}, {"station_name", ""}, {"station_ip", ""},
                        {"is_read", false}};
    QVERIFY(run({{"cmd", "cxagent.add"}, {"notifications", QJsonArray{n}}}).value("ok").toBool());
    QCOMPARE(client.next().kind, QString("added"));
    QJsonObject incomplete = n;
    incomplete.remove("is_read");
    QJsonObject reply = run({{"cmd", "cxagent.add"}, {"notifications", QJsonArray{incomplete}}});
    QVERIFY(!reply.value("ok").toBool());
    QVERIFY(reply.value("error").toString().contains("is_read"));

    QVERIFY(run({{"cmd", "cxagent.show"}, {"show", false}}).value("ok").toBool());
    Event e = client.next();
    QCOMPARE(e.kind, QString("show"));
    QVERIFY(!e.flag);
    // Without its "show" value the command is refused; there is no default.
    QVERIFY(!run({{"cmd", "cxagent.show"}}).value("ok").toBool());

    reply = run({{"cmd", "cxagent.state"}});
    // Still 1, as the incomplete notification was refused.
    QCOMPARE(reply.value("notifications").toInt(), 1);
    QCOMPARE(reply.value("unread").toInt(), 1);
    QCOMPARE(reply.value("show").toBool(), false);
    QCOMPARE(reply.value("subscribers").toArray().size(), 1);

    QVERIFY(run({{"cmd", "cxagent.alarm"}, {"error", "EC_NO_CXAGENT"}}).value("ok").toBool());
    e = client.next();
    QCOMPARE(e.kind, QString("alarm"));
    QCOMPARE(e.code, int(ov::EC_NO_CXAGENT));
    QVERIFY(!run({{"cmd", "cxagent.alarm"}, {"error", "EC_NO_SUCH_THING"}}).value("ok").toBool());

    QVERIFY(run({{"cmd", "cxagent.adminMessages"},
                 {"admin_messages", QJsonArray{QJsonObject{{"acquisition_time", 1}, {"message", "m"}}}}})
                .value("ok")
                .toBool());
    QCOMPARE(int(m_service->adminMessages().size()), 1);

    // An unknown kind is refused and sends nothing, so the single error counted below comes from
    // the valid command. That frame reaches the client although the alarm has ended its
    // subscription.
    QVERIFY(!run({{"cmd", "cxagent.malformed"}, {"kind", "garbage"}}).value("ok").toBool());
    QVERIFY(run({{"cmd", "cxagent.malformed"}, {"kind", "incompleteNotification"}}).value("ok").toBool());
    QTRY_COMPARE(client.errors, 1);
}

namespace {

// One command on the control socket of a running orvane-standin.
QJsonObject control(const QString& path, const QJsonObject& command)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(orvtest::scaledMs(5000)))
        return {};
    // Compact JSON contains no line breaks, so the added newline marks the end of the command.
    socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    // The reply can arrive in pieces, so this waits until a whole line is there. The time limit
    // applies to each wait, not to the sum.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(orvtest::scaledMs(5000)))
            return {};
    }
    return QJsonDocument::fromJson(socket.readLine()).object();
}

// GET_CXAGENT_REQUEST on the configuration daemon's socket, and its answer.
ov::Configd2PublicMessage askForAgentSocket(const QString& publicSocket)
{
    orvtest::FramedTestClient client;
    if (!client.connectTo(publicSocket))
        return {};
    ov::Public2ConfigdMessage request;
    request.set_tag(ov::Public2ConfigdMessage::GET_CXAGENT_REQUEST);
    client.send(request);
    const int answer = ov::Configd2PublicMessage::GET_CXAGENT_RESPONSE;
    const auto answers = [&] { return client.withTag<ov::Configd2PublicMessage>(answer); };
    if (!QTest::qWaitFor([&] { return !answers().isEmpty(); }, orvtest::scaledMs(5000)))
        return {};
    return answers().at(0);
}

} // namespace

// The program runs the agent beside the configuration daemon, which names
// its socket only while the computer is under central protection.
void tst_CxAgentStandin::servedBesideTheConfigurationDaemon()
{
    // Declared before the process, so the directory outlives it and the sockets are not removed
    // from under a running program.
    orvtest::TempDir dir;
    const QString publicSocket = dir.filePath(QStringLiteral("public"));
    const QString controlSocket = dir.filePath(QStringLiteral("control"));
    QProcess standin;
    standin.setProcessChannelMode(QProcess::ForwardedChannels);
    standin.start(orvtest::programPath(QStringLiteral("orvane-standin")),
                  {QStringLiteral("--socket"), publicSocket, QStringLiteral("--control"), controlSocket,
                   QStringLiteral("--scenario"), QStringLiteral(ORV_SOURCE_DIR "/tests/fixtures/standin/cxagent.json")});
    QVERIFY(standin.waitForStarted(orvtest::scaledMs(5000)));
    // The control socket's file serves as the sign that the program is up, since a started process
    // may not be listening yet.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(controlSocket); }, orvtest::scaledMs(10000)));

    ov::Configd2PublicMessage answer = askForAgentSocket(publicSocket);
    QCOMPARE(answer.tag(), ov::Configd2PublicMessage::GET_CXAGENT_RESPONSE);
    // Central protection is still off, so the answer carries this error instead of a path.
    QCOMPARE(answer.error().code(), ov::EC_NO_CXAGENT);

    const QJsonObject on{{"cmd", "configd.setCentralProtection"}, {"on", true}, {"server", "tcp://cx.example.org:2193"}};
    QVERIFY(control(controlSocket, on).value("ok").toBool());
    answer = askForAgentSocket(publicSocket);
    QVERIFY(!answer.has_error());
    const QString agentSocket = QString::fromStdString(answer.socket_path());
    QCOMPARE(agentSocket, publicSocket + QStringLiteral(".cxagent"));

    LinkClient client(agentSocket);
    QVERIFY(client.connected());
    client.link.sendSubscribe();
    Event e = client.next();
    QCOMPARE(e.kind, QString("show"));
    QVERIFY(e.flag);
    client.link.sendGetUnreadUuidsList(3);
    e = client.next();
    QCOMPARE(e.kind, QString("unread"));
    // The same seven unread notifications that scenario() counts in this fixture, here read
    // through the running program.
    QCOMPARE(int(e.items.size()), 7);

    // Without an "error" key the command sends an alarm that carries none, which the link reports
    // as EC_OK.
    QVERIFY(control(controlSocket, {{"cmd", "cxagent.alarm"}}).value("ok").toBool());
    e = client.next();
    QCOMPARE(e.kind, QString("alarm"));
    QCOMPARE(e.code, int(ov::EC_OK));

    QString error;
    QVERIFY2(orvtest::endWithSignal(standin, &error), qPrintable(error));
}

// Creates a QCoreApplication, which provides the event loop the sockets need without requiring a
// display.
QTEST_GUILESS_MAIN(tst_CxAgentStandin)
#include "tst_cxagentstandin.moc"
