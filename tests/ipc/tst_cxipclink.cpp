// The central-protection agent link: which fields each request carries (and
// that they are present also when zero or empty), how each answer becomes one
// signal, and the trace lines of both directions.
#include "ipc/cxipclink.h"
#include "tests/support/linktestutil.h"

#include <QTest>

#include <functional>

using Request = cx::ClientMessage;
using Answer = cx::ServerMessage;
using RequestOp = std::function<void(CxIPCLink&)>;
using RequestCheck = std::function<void(const Request&)>;
// Test columns need their type known to Qt's meta-type system, and a std::function is not known
// there by itself. The macro has to stand at global scope, so before the unnamed namespace opens.
Q_DECLARE_METATYPE(RequestOp)
Q_DECLARE_METATYPE(RequestCheck)

namespace {

using namespace linktest;

// Builds a complete message; an answer whose notification lacks just the station address ends in
// ipcError below. Only the uuid varies, so the uuid alone is enough to tell notifications apart in
// the recorded events.
cx::Notification notification(const std::string& uuid)
{
    cx::Notification n;
    n.set_uuid(uuid);
    n.set_server("srv");
    n.set_subject("subject");
    n.set_body("body");
    n.set_type(cx::CX_ALERT_INFECTION);
    n.set_timestamp(1700000000);
    n.set_station_id("st-1");
    n.set_station_name("station");
    n.set_station_ip("10.0.0.1");
    n.set_is_read(false);
    return n;
}

// Joins with commas and no blanks, so u1 and u2 give "u1,u2". No items give an empty string, which
// is why an empty server list shows up as servers(0,).
QString list(const RepeatedString& items)
{
    QStringList out;
    for (const std::string& s : items)
        out << QString::fromStdString(s);
    return out.join(',');
}

QString uuids(const RepeatedNotification& items)
{
    QStringList out;
    for (const cx::Notification& n : items)
        out << QString::fromStdString(n.uuid());
    return out.join(',');
}

// Holds a link on one end of a socket pair and writes each connected signal into events as one
// line of text, in order of emission. Comparing that whole list with the expected one finds a
// missing, doubled, misplaced or extra signal alike.
struct Fixture
{
    Fixture()
    {
        // Direct connections: the lists live only while the signal runs.
        auto& l = link;
        // Each lambda below keeps its own copy of add, because this local is gone once the
        // constructor returns; the copy still reaches events through the captured this.
        auto add = [this](const QString& e) { events << e; };
        QObject::connect(&l, &CxIPCLink::showNotificationsInfo, &l,
                         [add](bool s) { add(QStringLiteral("show(%1)").arg(s)); }, Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::notificationsLoaded, &l, [add](uint64_t serial, const RepeatedNotification& n) {
            add(QStringLiteral("loaded(%1,%2)").arg(serial).arg(uuids(n)));
        }, Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::notificationUuidsLoaded, &l, [add](uint64_t serial, const RepeatedUuid& u) {
            add(QStringLiteral("uuidsLoaded(%1,%2)").arg(serial).arg(list(u)));
        }, Qt::DirectConnection);
        // The code is written as its number, so EC_LINK_DISCONNECTED appears as alarm(6) and an
        // answer without an error as alarm(0).
        QObject::connect(&l, &CxIPCLink::notificationsAlarm, &l,
                         [add](ov::ErrorCode ec) { add(QStringLiteral("alarm(%1)").arg(ec)); }, Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::notificationsAdded, &l,
                         [add](const RepeatedNotification& n) { add("added(" + uuids(n) + ")"); }, Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::notificationsRemoved, &l,
                         [add](const RepeatedUuid& u) { add("removed(" + list(u) + ")"); }, Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::notificationsMarkedAsRead, &l,
                         [add](const RepeatedUuid& u) { add("read(" + list(u) + ")"); }, Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::notificationsRemovedAll, &l, [add] { add("removedAll"); },
                         Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::notificationsMarkedAsReadAll, &l, [add] { add("readAll"); },
                         Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::serversList, &l, [add](uint64_t serial, const RepeatedString& s) {
            add(QStringLiteral("servers(%1,%2)").arg(serial).arg(list(s)));
        }, Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::stationsList, &l, [add](uint64_t serial, const RepeatedString& s) {
            add(QStringLiteral("stations(%1,%2)").arg(serial).arg(list(s)));
        }, Qt::DirectConnection);
        QObject::connect(&l, &CxIPCLink::unreadUuidsList, &l, [add](uint64_t serial, const RepeatedUuid& u) {
            add(QStringLiteral("unread(%1,%2)").arg(serial).arg(list(u)));
        }, Qt::DirectConnection);
        QObject::connect(&l, &IPCLink::ipcError, &l, [add] { add("ipcError"); });
        pair.attach(socket);
    }

    // The order of members matters: link is built from the address of socket, so socket has to
    // come first and is then also destroyed after the link.
    QLocalSocket socket;
    CxIPCLink link{&socket, nullptr};
    orvtest::SocketPair pair;
    QStringList events;
};

Answer answer(Answer::ServerMessageTag tag)
{
    Answer a;
    a.set_tag(tag);
    return a;
}

} // namespace

// Qt Test runs requests once per row of requests_data and answers once per row of answers_data,
// pairing them by the _data suffix. Each run builds a new Fixture, so no row sees bytes or events
// of another.
class tst_CxIPCLink : public QObject
{
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void answers_data();
    void answers();
    void shortTraceOnlyWhenDumpsAreOff();
};

void tst_CxIPCLink::requests_data()
{
    QTest::addColumn<RequestOp>("op");
    QTest::addColumn<int>("tag");
    QTest::addColumn<RequestCheck>("check");

    // These locals are gone when requests() runs the rows, so the lambdas below capture them by
    // value; a capture by reference would dangle.
    cx::NotificationFilter filter;
    filter.add_servers("srv");
    filter.set_from_timestamp(5);
    RepeatedSorting sorting;
    cx::NotificationSorting* s = sorting.Add();
    s->set_field(cx::NotificationSorting::SORT_TIMESTAMP);
    s->set_order(cx::NotificationSorting::SORT_DESCENDING);
    s = sorting.Add();
    s->set_field(cx::NotificationSorting::SORT_SERVER);
    s->set_order(cx::NotificationSorting::SORT_ASCENDING);
    RepeatedUuid ids;
    *ids.Add() = "u1";
    *ids.Add() = "u2";
    const cx::Notification after = notification("after");

    // A std::function made from a member pointer takes the object as its argument, so op(f.link)
    // calls the method on the link.
    QTest::newRow("subscribe") << RequestOp(&CxIPCLink::sendSubscribe) << int(Request::SUBSCRIBE_TO_SHOW_NOTIFICATIONS)
                               << RequestCheck([](const Request& r) {
                                      // A QVERIFY that fails in here returns from the lambda
                                      // alone; the row is marked as failed, and requests() still
                                      // goes on to the trace.
                                      QVERIFY(!r.has_serial() && !r.has_filter() && !r.has_limit());
                                  });
    QTest::newRow("load, all zero and empty")
        << RequestOp([](CxIPCLink& l) { l.sendLoadNotifications(0, cx::NotificationFilter(), 0, RepeatedSorting()); })
        << int(Request::LOAD_NOTIFICATIONS) << RequestCheck([](const Request& r) {
               // Reading an absent field gives zero as well, so the value says nothing by itself;
               // has_serial() is what shows that the zero was really sent.
               QVERIFY(r.has_serial() && r.serial() == 0);
               QVERIFY(r.has_filter() && r.filter().ByteSizeLong() == 0);
               QVERIFY(r.has_limit() && r.limit() == 0);
               QCOMPARE(r.sorting_size(), 0);
               QVERIFY(!r.has_notification_gt());
           });
    QTest::newRow("load after a notification")
        << RequestOp([=](CxIPCLink& l) { l.sendLoadNotificationsGt(7, filter, 50, sorting, after); })
        << int(Request::LOAD_NOTIFICATIONS) << RequestCheck([=](const Request& r) {
               QCOMPARE(r.serial(), uint64_t(7));
               QCOMPARE(r.limit(), uint64_t(50));
               // Protobuf messages have no operator==, so filter and notification are compared by
               // their serialized bytes.
               QCOMPARE(r.filter().SerializeAsString(), filter.SerializeAsString());
               QCOMPARE(r.sorting_size(), 2);
               QCOMPARE(r.sorting(0).field(), cx::NotificationSorting::SORT_TIMESTAMP);
               QCOMPARE(r.sorting(1).field(), cx::NotificationSorting::SORT_SERVER);
               QCOMPARE(r.notification_gt().SerializeAsString(), after.SerializeAsString());
           });
    QTest::newRow("load uuids") << RequestOp([=](CxIPCLink& l) { l.sendLoadNotificationUuids(3, filter); })
                                << int(Request::LOAD_NOTIFICATION_UUIDS) << RequestCheck([](const Request& r) {
                                       QCOMPARE(r.serial(), uint64_t(3));
                                       QVERIFY(r.has_filter() && !r.has_limit() && r.sorting_size() == 0);
                                   });
    QTest::newRow("remove") << RequestOp([=](CxIPCLink& l) { l.sendRemoveNotifications(ids); })
                            << int(Request::REMOVE_NOTIFICATIONS) << RequestCheck([](const Request& r) {
                                   // Requests that change notifications carry no serial; the
                                   // matching signals, such as notificationsRemoved, have no
                                   // serial parameter either.
                                   QVERIFY(!r.has_serial());
                                   QCOMPARE(r.uuids_size(), 2);
                                   QCOMPARE(r.uuids(1), std::string("u2"));
                               });
    QTest::newRow("mark read") << RequestOp([=](CxIPCLink& l) { l.sendMarkAsReadNotifications(ids); })
                               << int(Request::MARK_AS_READ_NOTIFICATIONS) << RequestCheck([](const Request& r) {
                                      QVERIFY(!r.has_serial());
                                      QCOMPARE(r.uuids_size(), 2);
                                  });
    QTest::newRow("remove all") << RequestOp(&CxIPCLink::sendRemoveAllNotifications)
                                << int(Request::REMOVE_NOTIFICATIONS_ALL) << RequestCheck([](const Request& r) {
                                       QVERIFY(!r.has_serial() && r.uuids_size() == 0);
                                   });
    QTest::newRow("mark all read") << RequestOp(&CxIPCLink::sendMarkAsReadAllNotifications)
                                   << int(Request::MARK_AS_READ_NOTIFICATIONS_ALL)
                                   << RequestCheck([](const Request& r) { QVERIFY(!r.has_serial()); });
    QTest::newRow("servers, serial 0") << RequestOp([](CxIPCLink& l) { l.sendGetServersList(0); })
                                       << int(Request::GET_SERVERS_REQUEST) << RequestCheck([](const Request& r) {
                                              QVERIFY(r.has_serial() && r.serial() == 0);
                                          });
    // 2^40 does not fit in 32 bits: narrowed anywhere on the way it would arrive as 0, so this row
    // shows that the serial stays 64 bits wide.
    QTest::newRow("stations") << RequestOp([](CxIPCLink& l) { l.sendGetStationsList(uint64_t(1) << 40); })
                              << int(Request::GET_STATIONS_REQUEST) << RequestCheck([](const Request& r) {
                                     QCOMPARE(r.serial(), uint64_t(1) << 40);
                                 });
    QTest::newRow("unread") << RequestOp([](CxIPCLink& l) { l.sendGetUnreadUuidsList(9); })
                            << int(Request::GET_UNREAD_UUIDS_REQUEST)
                            << RequestCheck([](const Request& r) { QCOMPARE(r.serial(), uint64_t(9)); });
}

void tst_CxIPCLink::requests()
{
    QFETCH(RequestOp, op);
    QFETCH(int, tag);
    QFETCH(RequestCheck, check);

    Fixture f;
    orvtest::LogCapture log;
    op(f.link);
    const QList<Request> sent = linktest::messagesOf<Request>(f.pair.readAvailable());
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent.first().tag()), tag);
    // True only if all required fields are set, including those of nested messages such as the
    // notification to load after.
    QVERIFY(sent.first().IsInitialized());
    check(sent.first());

    const QString shortLine = QStringLiteral("\"%1\" -> CXAgent")
                                  .arg(QString::fromStdString(Request::ClientMessageTag_Name(Request::ClientMessageTag(tag))));
    const QStringList lines = linktest::traceLines(log);
    verifyTrace(lines, FullTrace, shortLine);
    // Holds for the row that loads after a notification. The uuid must turn up in the line after
    // the short one, which shows that the dump reaches into the nested message.
    if (sent.first().has_notification_gt())
        QVERIFY(lines.at(1).contains(QLatin1String("after")));
}

void tst_CxIPCLink::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("trace");

    // SerializePartialAsString does not insist on required fields, so the incomplete answer can be
    // encoded as well. The kind of trace becomes an int to match its column.
    const auto row = [](const char* name, const Answer& a, QStringList events, Trace trace) {
        QTest::newRow(name) << QByteArray::fromStdString(a.SerializePartialAsString()) << events << int(trace);
    };

    Answer show = answer(Answer::SHOW_NOTIFICATIONS_INFO);
    show.set_show_notification(true);
    Answer loaded = answer(Answer::NOTIFICATIONS_LOADED);
    loaded.set_serial(12);
    *loaded.add_notifications() = notification("a");
    *loaded.add_notifications() = notification("b");
    Answer uuidsLoaded = answer(Answer::NOTIFICATION_UUIDS_LOADED);
    uuidsLoaded.set_serial(4);
    uuidsLoaded.add_uuids("x");
    Answer alarm = answer(Answer::NOTIFICATIONS_ALARM);
    alarm.mutable_error()->set_code(ov::EC_LINK_DISCONNECTED);
    Answer added = answer(Answer::NOTIFICATIONS_ADDED);
    *added.add_notifications() = notification("new");
    Answer removed = answer(Answer::NOTIFICATIONS_REMOVED);
    removed.add_uuids("r1");
    removed.add_uuids("r2");
    Answer read = answer(Answer::NOTIFICATIONS_MARKED_AS_READ);
    read.add_uuids("r3");
    read.mutable_error()->set_code(ov::EC_CANCELED); // ignored here
    Answer stations = answer(Answer::GET_STATIONS_RESPONSE);
    stations.set_serial(2);
    stations.add_stations("s1");
    stations.add_stations("s2");
    Answer unread = answer(Answer::GET_UNREAD_UUIDS_RESPONSE);
    unread.set_serial(8);
    unread.add_uuids("u");
    Answer broken = answer(Answer::NOTIFICATIONS_ADDED);
    *broken.add_notifications() = notification("good");
    *broken.add_notifications() = notification("bad");
    // Only the second notification is damaged, but the expected event is a single ipcError: the
    // answer is refused as a whole and "good" is not announced.
    broken.mutable_notifications(1)->clear_station_ip();

    row("show info", show, {"show(1)"}, FullTrace);
    row("show info without flag", answer(Answer::SHOW_NOTIFICATIONS_INFO), {"show(0)"}, FullTrace);
    row("loaded page, not dumped", loaded, {"loaded(12,a,b)"}, TagOnly);
    row("loaded uuids, not dumped", uuidsLoaded, {"uuidsLoaded(4,x)"}, TagOnly);
    row("alarm with error", alarm, {"alarm(6)"}, FullTrace);
    row("alarm without error", answer(Answer::NOTIFICATIONS_ALARM), {"alarm(0)"}, FullTrace);
    row("added", added, {"added(new)"}, FullTrace);
    row("removed", removed, {"removed(r1,r2)"}, FullTrace);
    row("marked read", read, {"read(r3)"}, FullTrace);
    row("removed all", answer(Answer::NOTIFICATIONS_REMOVED_ALL), {"removedAll"}, FullTrace);
    row("read all", answer(Answer::NOTIFICATIONS_MARKED_AS_READ_ALL), {"readAll"}, FullTrace);
    // Serial and list are both absent: the serial reads as 0 and the text ends right after the
    // comma.
    row("servers, nothing set", answer(Answer::GET_SERVERS_RESPONSE), {"servers(0,)"}, FullTrace);
    row("stations", stations, {"stations(2,s1,s2)"}, FullTrace);
    row("unread", unread, {"unread(8,u)"}, FullTrace);
    // A valid tag that this link has no signal for: it is traced as unknown and raises no error,
    // in contrast to the two rows below.
    row("admin messages are not ours", answer(Answer::ADMIN_MESSAGES), {}, UnknownTrace);
    row("notification lacking a field", broken, {"ipcError"}, NoTrace);
    QTest::newRow("tag outside the enumeration") << QByteArray("\x08\x63", 2) << QStringList{"ipcError"}
                                                 << int(NoTrace);
}

void tst_CxIPCLink::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, events);
    QFETCH(int, trace);

    Fixture f;
    orvtest::LogCapture log;
    // The body is framed correctly even when it is malformed itself, so a failure concerns the
    // message alone and not the framing.
    QVERIFY(f.pair.feed(f.socket, orv::encodeFrameBody(body)));
    QCOMPARE(f.events, events);

    Answer parsed;
    // Parsed again only to learn the tag for the expected lines; the partial variant does so even
    // where a required field is missing.
    parsed.ParsePartialFromArray(body.constData(), body.size());
    const QString shortLine =
        QStringLiteral("CXAgent -> \"%1\"").arg(QString::fromStdString(Answer::ServerMessageTag_Name(parsed.tag())));
    const QStringList lines = linktest::traceLines(log);
    verifyTrace(lines, trace, shortLine, QStringLiteral("CXAgent -> UNKNOWN MESSAGE (%1)").arg(parsed.tag()));
    // Checked for every row, the ipcError ones included: a bad message is reported, but the link
    // does not hang up.
    QCOMPARE(f.socket.state(), QLocalSocket::ConnectedState);
}

void tst_CxIPCLink::shortTraceOnlyWhenDumpsAreOff()
{
    Fixture f;
    // Qt applies filter rules in order and the last match wins: debug output is off for all
    // categories, then on again for IPC alone. The short lines must survive this, the dumps must
    // not.
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nIPC.debug=true"));
    f.link.sendGetServersList(1);
    QVERIFY(f.pair.feed(f.socket, linktest::frameOf(answer(Answer::NOTIFICATIONS_REMOVED_ALL))));
    QCOMPARE(linktest::traceLines(log), (QStringList{"IPC: \"GET_SERVERS_REQUEST\" -> CXAgent",
                                                      "IPC: CXAgent -> \"NOTIFICATIONS_REMOVED_ALL\""}));
}

// The guiless main creates a QCoreApplication, so the sockets have an event loop without a
// display. The .moc file is included because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(tst_CxIPCLink)
#include "tst_cxipclink.moc"
