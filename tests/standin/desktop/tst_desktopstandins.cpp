// orvane-desktop-standin on a private session bus: the notification
// service's calls, ids, capabilities, signals on command and scripted faults;
// a server that ends at its first call (or its first Notify, or just after
// answering it), one that closes every notice at once, one that takes the
// names over from another and hands out ids from a given one; the watcher's host (on its timer, on
// command, registered by others) and its items coming and going.
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// The exit tests also measure against this: an error that comes in less than half this time cannot
// be the caller's own time-out.
const int kCallTimeoutMs = orvtest::scaledMs(10000);

// Only builds the message, so that a test can send it with a time-out of its own or look at the
// error reply.
QDBusMessage notificationsCall(const QString& member, const QVariantList& args = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications, member);
    call.setArguments(args);
    return call;
}

// The C++ types decide the D-Bus signature, which has to come out as susssasa{sv}i: replacesId
// must stay unsigned and expireTimeout signed. The body follows from the summary, so "first" gets
// "body of first".
QDBusMessage notifyCall(uint replacesId, const QString& summary, const QVariantMap& hints = {},
                        const QStringList& actions = {}, int expireTimeout = 10000)
{
    return notificationsCall(QStringLiteral("Notify"),
                             {QString(), replacesId, QStringLiteral("dialog-warning"), summary,
                              QStringLiteral("body of ") + summary, actions, hints, expireTimeout});
}

// QDBus::Block waits without running the event loop. Signals that come in meanwhile reach a
// recorder only when the loop runs again, which is why the tests look for them with QTRY macros.
QDBusMessage call(const QDBusMessage& message, int timeoutMs = kCallTimeoutMs)
{
    return QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
}

uint notify(uint replacesId, const QString& summary, const QVariantMap& hints = {})
{
    const QDBusMessage reply = call(notifyCall(replacesId, summary, hints));
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
}

QVariant watcherProperty(const QString& name, QDBusConnection bus = QDBusConnection::sessionBus())
{
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({kWatcher, name});
    const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).value<QDBusVariant>().variant()
                                                      : QVariant();
}

// The caller picks the connection, because the sender matters to the watcher: an item registered
// by object path gets the sender's bus name in its id. The whole reply is returned, so that tests
// can check error names too.
QDBusMessage watcherCall(const QString& member, const QString& argument, QDBusConnection bus)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher, member);
    message.setArguments({argument});
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

// Puts the name among the arguments: "notifications.close" with {"id": 77} becomes {"cmd":
// "notifications.close", "id": 77}. The arguments are taken by value, so the caller's object stays
// as it was.
QJsonObject command(const QString& name, QJsonObject args = {})
{
    args.insert(QStringLiteral("cmd"), name);
    return args;
}

// A second client of the bus, to register items and hosts and then vanish.
class BusClient
{
public:
    // Each object needs a connection name of its own ("client1", "client2"), as connectToBus()
    // hands back the existing connection for a name already in use. The member order matters:
    // m_name has to be set before m_connection is made from it.
    explicit BusClient(const QString& address)
        : m_name(QStringLiteral("client%1").arg(++s_count))
        , m_connection(QDBusConnection::connectToBus(address, m_name))
    {
    }
    ~BusClient() { disconnect(); }
    QDBusConnection& connection() { return m_connection; }
    // Qt closes a connection only when the last QDBusConnection that refers to it is gone. The
    // member therefore lets go first; otherwise the bus would still see this client after
    // disconnectFromBus().
    void disconnect()
    {
        m_connection = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(m_name);
    }

private:
    static int s_count;
    const QString m_name;
    QDBusConnection m_connection;
};
int BusClient::s_count = 0;

} // namespace

class tst_DesktopStandins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void capabilities_data();
    void capabilities();
    void notifyIdsAndRecordedCalls();
    void closeByCall();
    void signalsOnCommand();
    void faults();
    void introspectionAndServerInformation();
    void exitAtFirstCall();
    void exitAtFirstCallOf();
    void exitAfterFirstAnswerOf();
    void closeAtOnce();
    void replacedWithFirstId();

    void hostOnTimer();
    void hostsOnCommandAndByRegistration();
    void itemsComeAndGo_data();
    void itemsComeAndGo();
    void usage_data();
    void usage();

private:
    orvtest::PrivateDBus m_bus;
};

void tst_DesktopStandins::initTestCase()
{
    // Has to come before the first use of QDBusConnection::sessionBus(), since Qt opens that
    // connection once and keeps it for the whole process.
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void tst_DesktopStandins::capabilities_data()
{
    // The option is a list separated by commas, and the names are expected back in the same order.
    // The first row has no capabilities and expects an empty list.
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << QString() << QStringList();
    QTest::newRow("markup") << QStringLiteral("body-markup") << QStringList{"body-markup"};
    QTest::newRow("markup and hyperlinks") << QStringLiteral("body-markup,body-hyperlinks")
                                           << QStringList{"body-markup", "body-hyperlinks"};
    QTest::newRow("hyperlinks alone") << QStringLiteral("body-hyperlinks") << QStringList{"body-hyperlinks"};
}

void tst_DesktopStandins::capabilities()
{
    QFETCH(QString, option);
    QFETCH(QStringList, expected);
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications", "--capabilities", option}), standin.errorOutput().constData());

    QDBusMessage reply = call(notificationsCall(QStringLiteral("GetCapabilities")));
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // Checked apart from the content: an empty list must go out as an array of strings too, and
    // the converted list below would not show a wrong type.
    QCOMPARE(reply.signature(), QStringLiteral("as"));
    QCOMPARE(reply.arguments().value(0).toStringList(), expected);

    // Changed while running, for the next client that asks.
    const QJsonObject changed = standin.control(
        command(QStringLiteral("notifications.capabilities"), {{"capabilities", QJsonArray{"actions", "body"}}}));
    QVERIFY(changed.value("ok").toBool());
    reply = call(notificationsCall(QStringLiteral("GetCapabilities")));
    QCOMPARE(reply.arguments().value(0).toStringList(), (QStringList{"actions", "body"}));
    // The capabilities have to be an array; a plain string is refused, even when it names one
    // capability.
    QVERIFY(!standin.control(command(QStringLiteral("notifications.capabilities"), {{"capabilities", "body"}}))
                 .value("ok")
                 .toBool());
}

void tst_DesktopStandins::notifyIdsAndRecordedCalls()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications"}), standin.errorOutput().constData());

    // The urgency goes out once as an int and once as a byte, so that the recorded calls further
    // down can show that the two types are told apart, as "i" and "y".
    const uint first = notify(0, QStringLiteral("first"), {{"urgency", 2}});
    const uint second = notify(0, QStringLiteral("second"), {{"urgency", QVariant::fromValue(uchar(1))}});
    QCOMPARE(first, 1u);
    QCOMPARE(second, 2u);
    // Replaced in place: the same id, one notice.
    QCOMPARE(notify(first, QStringLiteral("first again")), first);
    // An id that was never handed out is taken as it is and not handed out again.
    QCOMPARE(notify(40, QStringLiteral("forty")), 40u);
    // The counter has moved past the id brought in from outside: after 1, 2 and 40 comes 41 and
    // not 3.
    QCOMPARE(notify(0, QStringLiteral("next")), 41u);

    const QJsonArray open =
        standin.control(command(QStringLiteral("notifications.list"))).value("notifications").toArray();
    // The open notices are 1, 2, 40 and 41. The replacement added none, and the notice it changed
    // kept its place at the front of the list.
    QCOMPARE(open.size(), 4);
    const QJsonObject replaced = open.at(0).toObject();
    QCOMPARE(replaced.value("id").toInt(), 1);
    QCOMPARE(replaced.value("summary").toString(), QStringLiteral("first again"));
    // Counts how often the notice was replaced, here once.
    QCOMPARE(replaced.value("replaced").toInt(), 1);

    // Every call with its arguments, the variants with their D-Bus types.
    const QJsonArray calls = standin.calls(QStringLiteral("notifications"), QStringLiteral("Notify"));
    // Five calls for four notices, because the replacement is a call of its own.
    QCOMPARE(calls.size(), 5);
    const QJsonObject firstCall = calls.at(0).toObject();
    QCOMPARE(firstCall.value("interface").toString(), kNotifications);
    QCOMPARE(firstCall.value("signature").toString(), QStringLiteral("susssasa{sv}i"));
    // The sender is the unique name the bus gave this process's connection, not a well-known one.
    QCOMPARE(firstCall.value("sender").toString(), QDBusConnection::sessionBus().baseService());
    const QJsonArray args = firstCall.value("args").toArray();
    QCOMPARE(args.size(), 8);
    QCOMPARE(args.at(3).toString(), QStringLiteral("first"));
    // Hints are recorded as an object with type and value. Without the type, the int 2 and a byte
    // 2 would look the same in JSON.
    QCOMPARE(args.at(6).toObject(), (QJsonObject{{"urgency", QJsonObject{{"type", "i"}, {"value", 2}}}}));
    QCOMPARE(args.at(7).toInt(), 10000);
    // The reply is recorded as the list of its arguments, here the one id.
    QCOMPARE(firstCall.value("reply").toArray(), QJsonArray{1});
    QCOMPARE(calls.at(1).toObject().value("args").toArray().at(6).toObject(),
             (QJsonObject{{"urgency", QJsonObject{{"type", "y"}, {"value", 1}}}}));
    QVERIFY(calls.at(1).toObject().value("seq").toInt() > firstCall.value("seq").toInt());

    // Clearing removes the calls of every method, which is why the query after it names none.
    QVERIFY(standin.control(command(QStringLiteral("notifications.clearCalls"))).value("ok").toBool());
    QVERIFY(standin.calls(QStringLiteral("notifications")).isEmpty());
}

void tst_DesktopStandins::closeByCall()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications"}), standin.errorOutput().constData());
    orvtest::DBusSignalRecorder recorder;
    // The recorder listens before the first notice is shown, since a signal sent earlier would be
    // lost to it.
    QVERIFY(recorder.listen(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("NotificationClosed")));

    const uint id = notify(0, QStringLiteral("to close"));
    QCOMPARE(call(notificationsCall(QStringLiteral("CloseNotification"), {id})).type(), QDBusMessage::ReplyMessage);
    // Reason 3 stands for a notice closed through CloseNotification. The close command sends 2
    // when it is given no reason, as the marker below shows.
    QTRY_COMPARE(recorder.arguments(QStringLiteral("NotificationClosed")), (QList<QVariantList>{{id, 3u}}));
    QVERIFY(standin.control(command(QStringLiteral("notifications.list"))).value("notifications").toArray().isEmpty());

    // Closing again, or an id never shown: answered, and no signal.
    QCOMPARE(call(notificationsCall(QStringLiteral("CloseNotification"), {id})).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(call(notificationsCall(QStringLiteral("CloseNotification"), {999u})).type(), QDBusMessage::ReplyMessage);
    // That no signal came cannot be waited for, so a marker notice is closed afterwards. The bus
    // keeps the order of one sender's messages: had either call above sent a signal, it would
    // stand at index 1 in place of the marker's.
    const uint marker = notify(0, QStringLiteral("marker"));
    // QJsonValue has no constructor for an unsigned int, so the id needs the cast to double, which
    // holds any 32-bit id exactly.
    QVERIFY(standin.control(command(QStringLiteral("notifications.close"), {{"id", double(marker)}})).value("ok").toBool());
    QTRY_COMPARE(recorder.received.size(), 2);
    QCOMPARE(recorder.received.at(1).arguments(), (QVariantList{marker, 2u}));
}

void tst_DesktopStandins::signalsOnCommand()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications"}), standin.errorOutput().constData());
    orvtest::DBusSignalRecorder recorder;
    QVERIFY(recorder.listen(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("NotificationClosed")));
    QVERIFY(recorder.listen(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("ActionInvoked")));

    // With no notice open there is no newest one to fall back on, so the command without an id
    // fails.
    QVERIFY(!standin.control(command(QStringLiteral("notifications.close"))).value("ok").toBool());
    const uint older = notify(0, QStringLiteral("older"));
    const uint newest = notify(0, QStringLiteral("newest"));

    // Without an id, the newest open notice; the notice stays open after an action.
    QJsonObject answer = standin.control(command(QStringLiteral("notifications.action")));
    QCOMPARE(answer.value("id").toInt(), int(newest));
    answer = standin.control(command(QStringLiteral("notifications.action"), {{"id", double(older)}, {"action", "open"}}));
    QVERIFY(answer.value("ok").toBool());
    // The newest notice is still the target here, because the action invoked on it above left it
    // open.
    answer = standin.control(command(QStringLiteral("notifications.close"), {{"reason", 1}}));
    QCOMPARE(answer.value("id").toInt(), int(newest));
    QCOMPARE(answer.value("wasOpen").toBool(), true);
    // Any id: clients must ignore notices that are not theirs.
    answer = standin.control(command(QStringLiteral("notifications.close"), {{"id", 77}}));
    // Although id 77 was never shown, its signal is sent all the same; it appears below with the
    // default reason 2.
    QCOMPARE(answer.value("wasOpen").toBool(), false);
    // A reason of 5 and a negative id are refused, and neither sends a signal. That leaves four:
    // two actions and two closings.
    QVERIFY(!standin.control(command(QStringLiteral("notifications.close"), {{"reason", 5}})).value("ok").toBool());
    QVERIFY(!standin.control(command(QStringLiteral("notifications.action"), {{"id", -1}})).value("ok").toBool());

    QTRY_COMPARE(recorder.received.size(), 4);
    // Without an action in the command, the key sent is "default".
    QCOMPARE(recorder.arguments(QStringLiteral("ActionInvoked")),
             (QList<QVariantList>{{newest, QStringLiteral("default")}, {older, QStringLiteral("open")}}));
    QCOMPARE(recorder.arguments(QStringLiteral("NotificationClosed")),
             (QList<QVariantList>{{newest, 1u}, {77u, 2u}}));
    const QJsonArray open =
        standin.control(command(QStringLiteral("notifications.list"))).value("notifications").toArray();
    // The older notice had only an action invoked on it, so it is the one left open.
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.at(0).toObject().value("id").toInt(), int(older));
}

void tst_DesktopStandins::faults()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications"}), standin.errorOutput().constData());

    // A rule must say what goes wrong; one with only a method name is refused.
    QVERIFY(!standin.control(command(QStringLiteral("notifications.fault"), {{"on", "Notify"}})).value("ok").toBool());
    // This rule ends by itself after two calls. The one after it has no "times" and holds until it
    // is cleared.
    QVERIFY(standin.control(command(QStringLiteral("notifications.fault"),
                                    {{"on", "Notify"}, {"times", 2}, {"error", "org.freedesktop.DBus.Error.Failed"},
                                     {"message", "scripted"}}))
                .value("ok")
                .toBool());
    QVERIFY(standin.control(command(QStringLiteral("notifications.fault"), {{"on", "GetCapabilities"}, {"hang", true}}))
                .value("ok")
                .toBool());
    // The refused rule was not kept, so there are two.
    QCOMPARE(standin.control(command(QStringLiteral("notifications.faults"))).value("faults").toArray().size(), 2);

    for (int i = 0; i < 2; ++i) {
        const QDBusMessage reply = call(notifyCall(0, QStringLiteral("refused")));
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
        QCOMPARE(reply.errorMessage(), QStringLiteral("scripted"));
    }
    // The third call gets through, as the rule is used up. It gets id 1, so the two refused calls
    // took no ids.
    QCOMPARE(notify(0, QStringLiteral("accepted")), 1u);

    // Never answered: the caller's own time-out ends the call, every time.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 2; ++i) {
        const QDBusMessage reply = call(notificationsCall(QStringLiteral("GetCapabilities")), 300);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply"));
    }
    // Two calls of 300 ms each should take about 600 ms; the bound of 500 leaves room for timers
    // that fire a little early. A NoReply sent at once would stay far below it.
    QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    // The other methods still answer meanwhile.
    QCOMPARE(call(notificationsCall(QStringLiteral("GetServerInformation"))).type(), QDBusMessage::ReplyMessage);

    const QJsonArray calls = standin.calls(QStringLiteral("notifications"));
    // In order: two refused Notify calls, the accepted one, two GetCapabilities calls left
    // hanging, and GetServerInformation. The indices below follow this list.
    QCOMPARE(calls.size(), 6);
    QCOMPARE(calls.at(0).toObject().value("error").toObject().value("name").toString(),
             QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    // An error is answered at once.
    QVERIFY(!calls.at(0).toObject().contains("delayMs"));
    // Index 2 is the accepted Notify, the first of the calls to have a reply recorded.
    QVERIFY(calls.at(2).toObject().contains("reply"));
    QCOMPARE(calls.at(3).toObject().value("hang").toBool(), true);
    QCOMPARE(calls.at(4).toObject().value("hang").toBool(), true);

    // The hanging rule would otherwise go on for good, and the next GetCapabilities call would run
    // into its time-out.
    QVERIFY(standin.control(command(QStringLiteral("notifications.clearFaults"))).value("ok").toBool());
    QCOMPARE(call(notificationsCall(QStringLiteral("GetCapabilities"))).type(), QDBusMessage::ReplyMessage);
    // A rule for every method covers the standard interfaces too.
    QVERIFY(standin.control(command(QStringLiteral("notifications.fault"),
                                    {{"on", "*"}, {"times", 1}, {"error", "org.freedesktop.DBus.Error.AccessDenied"}}))
                .value("ok")
                .toBool());
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        kNotifications, kNotificationsPath, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    // The rule is good for one call, so the same message fails the first time and is answered the
    // second.
    QCOMPARE(call(introspect).errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    QCOMPARE(call(introspect).type(), QDBusMessage::ReplyMessage);

    // Answered late: the usual answer, after the delay; a caller that waits
    // less runs into its time-out. One of a hang, an error or a delay.
    QVERIFY(!standin.control(command(QStringLiteral("notifications.fault"),
                                     {{"on", "GetCapabilities"}, {"hang", true}, {"delayMs", 100}}))
                 .value("ok")
                 .toBool());
    // Two uses, one for each of the calls below: the first waits only 200 ms of the 600 and gives
    // up, the second waits long enough to get the answer.
    QVERIFY(standin.control(command(QStringLiteral("notifications.fault"),
                                    {{"on", "GetCapabilities"}, {"times", 2}, {"delayMs", 600}}))
                .value("ok")
                .toBool());
    QCOMPARE(call(notificationsCall(QStringLiteral("GetCapabilities")), 200).errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.NoReply"));
    // The clock has been running since the hanging calls, so it starts again to measure this call
    // alone.
    clock.restart();
    const QDBusMessage late = call(notificationsCall(QStringLiteral("GetCapabilities")), 10000);
    // Allows 10 ms below the 600 asked for, since two processes with their own clocks need not
    // agree to the millisecond.
    QVERIFY2(clock.elapsed() >= 590, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(late.type(), QDBusMessage::ReplyMessage);
    QCOMPARE(late.signature(), QStringLiteral("as"));
    // The last of the recorded calls is the one that waited for its answer; the one that gave up
    // stands before it.
    const QJsonObject recorded =
        standin.calls(QStringLiteral("notifications"), QStringLiteral("GetCapabilities")).last().toObject();
    QCOMPARE(recorded.value("delayMs").toInt(), 600);
    QVERIFY(recorded.contains("reply"));
    // When the answer went, by the stand-in's clock.
    QVERIFY2(recorded.value("sentAtMs").toDouble() - recorded.value("atMs").toDouble() >= 590,
             QJsonDocument(recorded).toJson().constData());
}

void tst_DesktopStandins::introspectionAndServerInformation()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    // QtDBus proxies build themselves from the introspection data.
    QDBusInterface notifications(kNotifications, kNotificationsPath, kNotifications);
    QVERIFY2(notifications.isValid(), qPrintable(notifications.lastError().message()));
    // indexOfMethod() finds signals as well, so one list covers both. The signatures are in Qt
    // types: the out arguments of GetServerInformation appear as references, and its first one is
    // the return value.
    const QMetaObject* meta = notifications.metaObject();
    for (const char* method : {"Notify(QString,uint,QString,QString,QString,QStringList,QVariantMap,int)",
                               "CloseNotification(uint)", "GetCapabilities()",
                               "GetServerInformation(QString&,QString&,QString&)", "NotificationClosed(uint,uint)",
                               "ActionInvoked(uint,QString)"})
        QVERIFY2(meta->indexOfMethod(method) >= 0, method);
    QDBusInterface watcher(kWatcher, kWatcherPath, kWatcher);
    QVERIFY(watcher.isValid());
    // Each property() call on the proxy goes over the bus as a Get, and these two are the ones
    // counted at the end of the test.
    QCOMPARE(watcher.property("IsStatusNotifierHostRegistered"), QVariant(true));
    QCOMPARE(watcher.property("ProtocolVersion"), QVariant(0));

    const QDBusMessage info = call(notificationsCall(QStringLiteral("GetServerInformation")));
    QCOMPARE(info.signature(), QStringLiteral("ssss"));
    QCOMPARE(info.arguments().value(0).toString(), QStringLiteral("orvane-desktop-standin"));
    QCOMPARE(info.arguments().value(3).toString(), QStringLiteral("1.2"));

    // Wrong arguments and unknown methods get errors, and are recorded.
    QDBusMessage wrong = notificationsCall(QStringLiteral("CloseNotification"), {QStringLiteral("1")});
    QCOMPARE(call(wrong).errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QCOMPARE(call(notificationsCall(QStringLiteral("Frobnicate"))).errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QDBusMessage set = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Set"));
    set.setArguments({kWatcher, QStringLiteral("IsStatusNotifierHostRegistered"), QVariant::fromValue(QDBusVariant(false))});
    QCOMPARE(call(set).errorName(), QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
    // The watcher's proxy asked for introspection data too, but that call is recorded under the
    // watcher, so one is left here.
    QCOMPARE(standin.calls(QStringLiteral("notifications"), QStringLiteral("Introspect")).size(), 1);
    QCOMPARE(standin.calls(QStringLiteral("watcher"), QStringLiteral("Get")).size(), 2);
}

// A server that crashes at its first call: the caller hears at once that
// it went without answering, and the name is free again.
void tst_DesktopStandins::exitAtFirstCall()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications", "--exit-at-first-call"}), standin.errorOutput().constData());
    QElapsedTimer clock;
    clock.start();
    const QDBusMessage reply = call(notificationsCall(QStringLiteral("GetCapabilities")));
    QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply"));
    // NoReply has two sources: the bus sends it when the called process goes away, and QtDBus
    // makes it up when the time-out passes. Only the time tells them apart, so an unscaled limit
    // of 10000 ms means less than 5000 here.
    QVERIFY2(clock.elapsed() < kCallTimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
    // The error can arrive before this process has noticed the end of the other, so the exit code
    // is read only after the wait.
    QVERIFY(standin.process().waitForFinished(kCallTimeoutMs));
    QCOMPARE(standin.process().exitCode(), 1);
    QVERIFY(standin.errorOutput().contains("notifications called GetCapabilities, exiting unanswered"));
    // Asks the bus itself, and asks again until the bus has dropped the name.
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kNotifications).value());
}

// A server that answers the capability query and crashes at its first
// Notify.
void tst_DesktopStandins::exitAtFirstCallOf()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications", "--exit-at-first-call-of", "Notify"}),
             standin.errorOutput().constData());
    // Only the method named in the option ends the server. Two others are answered first, so
    // merely being called is not enough.
    QCOMPARE(call(notificationsCall(QStringLiteral("GetCapabilities"))).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(call(notificationsCall(QStringLiteral("GetServerInformation"))).type(), QDBusMessage::ReplyMessage);
    QElapsedTimer clock;
    clock.start();
    const QDBusMessage reply = call(notifyCall(0, QStringLiteral("the last")));
    QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply"));
    // As in exitAtFirstCall, the short time shows that the error came from the server's end and
    // not from the caller's time-out.
    QVERIFY2(clock.elapsed() < kCallTimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(standin.process().waitForFinished(kCallTimeoutMs));
    QCOMPARE(standin.process().exitCode(), 1);
    QVERIFY(standin.errorOutput().contains("notifications called Notify, exiting unanswered"));
}

// A server that gives the notice its id and crashes as it draws it: the
// caller has the answer, then the name is free.
void tst_DesktopStandins::exitAfterFirstAnswerOf()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications", "--exit-after-first-answer-of", "Notify"}),
             standin.errorOutput().constData());
    QCOMPARE(call(notificationsCall(QStringLiteral("GetCapabilities"))).type(), QDBusMessage::ReplyMessage);
    // The id proves that the answer went out before the exit; without an answer notify() would
    // give 0.
    QCOMPARE(notify(0, QStringLiteral("the last")), 1u);
    QVERIFY(standin.process().waitForFinished(kCallTimeoutMs));
    QCOMPARE(standin.process().exitCode(), 1);
    QVERIFY(standin.errorOutput().contains("notifications answered Notify, exiting"));
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kNotifications).value());
}

// A second instance takes the names over from the running one, which stays
// without them, and its ids start where it was told.
void tst_DesktopStandins::replacedWithFirstId()
{
    orvtest::DesktopStandin first;
    QVERIFY2(first.start(), first.errorOutput().constData());
    QCOMPARE(notify(0, QStringLiteral("on the first")), 1u);
    // The unique name of the first instance's connection, kept so that the change of owner can be
    // seen after the takeover.
    const QString firstOwner = QDBusConnection::sessionBus().interface()->serviceOwner(kNotifications).value();

    orvtest::DesktopStandin second;
    QVERIFY2(second.start({"--replace", "--first-id", "7"}), second.errorOutput().constData());
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QString secondOwner = bus->serviceOwner(kNotifications).value();
    QVERIFY(!secondOwner.isEmpty() && secondOwner != firstOwner);
    // Both names must have moved, and to the same connection.
    QCOMPARE(bus->serviceOwner(kWatcher).value(), secondOwner);
    // The new instance does not go on from the ids of the first. Told to start at 7, it gives 7
    // and then 8.
    QCOMPARE(notify(0, QStringLiteral("on the second")), 7u);
    QCOMPARE(notify(0, QStringLiteral("and the next")), 8u);
    QCOMPARE(second.calls(QStringLiteral("notifications"), QStringLiteral("Notify")).size(), 2);
    // Each instance records only the calls that reached it: one here from before the takeover, two
    // on the second. The first also still takes control commands without its names.
    QCOMPARE(first.calls(QStringLiteral("notifications"), QStringLiteral("Notify")).size(), 1);
    QCOMPARE(first.process().state(), QProcess::Running);
}

// A server that closes every notice as soon as it shows it, after its
// answer; switched off and on by command.
void tst_DesktopStandins::closeAtOnce()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications", "--close-at-once"}), standin.errorOutput().constData());
    orvtest::DBusSignalRecorder recorder;
    QVERIFY(recorder.listen(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("NotificationClosed")));
    // Asks for the list at each use, so that the count is that of the moment.
    const auto openNotices = [&] {
        return standin.control(command(QStringLiteral("notifications.list"))).value("notifications").toArray().size();
    };

    const uint first = notify(0, QStringLiteral("first"));
    QVERIFY(first != 0);
    // A notice closed this way carries reason 1, unlike the 3 sent for CloseNotification.
    QTRY_COMPARE(recorder.arguments(QStringLiteral("NotificationClosed")), (QList<QVariantList>{{first, 1u}}));
    QCOMPARE(openNotices(), 0);

    // The answer repeats the setting now in force.
    QJsonObject answer = standin.control(command(QStringLiteral("notifications.closeAtOnce"), {{"on", false}}));
    QCOMPARE(answer.value("on").toBool(), false);
    const uint stays = notify(0, QStringLiteral("stays"));
    QVERIFY(standin.succeeds(QStringLiteral("notifications.closeAtOnce"), {{"on", true}}));
    const uint last = notify(0, QStringLiteral("last"));
    // Signals come in order: the notice shown meanwhile was not closed.
    QTRY_COMPARE(recorder.received.size(), 2);
    // Index 1 belongs to the notice shown last. Had "stays" been closed, its signal would have
    // come earlier and taken this place.
    QCOMPARE(recorder.received.at(1).arguments(), (QVariantList{last, 1u}));
    QCOMPARE(openNotices(), 1);
    QCOMPARE(standin.control(command(QStringLiteral("notifications.list")))
                 .value("notifications")
                 .toArray()
                 .at(0)
                 .toObject()
                 .value("id")
                 .toInt(),
             int(stays));
    // The number 1 does not pass for true. The next command, given no "on", only reports the
    // setting and shows that the refused one changed nothing.
    QVERIFY(!standin.control(command(QStringLiteral("notifications.closeAtOnce"), {{"on", 1}})).value("ok").toBool());
    QCOMPARE(standin.control(command(QStringLiteral("notifications.closeAtOnce"))).value("on").toBool(), true);

    // Before the answer (which the bus keeps in order) the same.
    QVERIFY(standin.succeeds(QStringLiteral("notifications.closeAtOnce"), {{"on", true}, {"beforeAnswer", true}}));
    QCOMPARE(standin.control(command(QStringLiteral("notifications.closeAtOnce"))).value("beforeAnswer").toBool(),
             true);
    // The id is in the answer, so here the closing signal names an id the caller has not been told
    // yet. A client has to cope with that order.
    const uint early = notify(0, QStringLiteral("early"));
    QTRY_COMPARE(recorder.received.size(), 3);
    QCOMPARE(recorder.received.at(2).arguments(), (QVariantList{early, 1u}));
    // The notice shown while the setting was off is still the only open one.
    QCOMPARE(openNotices(), 1);
}

void tst_DesktopStandins::hostOnTimer()
{
    constexpr int kHostAfterMs = 1000;
    QElapsedTimer clock;
    clock.start();
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--watcher", "--host-after", QString::number(kHostAfterMs)}),
             standin.errorOutput().constData());
    orvtest::DBusSignalRecorder recorder;
    QVERIFY(recorder.listen(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered")));

    const bool early = watcherProperty(QStringLiteral("IsStatusNotifierHostRegistered")).toBool();
    const qint64 readAt = clock.elapsed();
    // On a slow machine the first read may come after the timer.
    QVERIFY2(!early || readAt >= kHostAfterMs, qPrintable(QString::number(readAt)));
    // If the host was not there at the read, its signal is still to come and the recorder, already
    // listening, must get it. If it was there, the signal may have gone out before the recorder
    // listened, so waiting for it could fail.
    if (!early)
        QTRY_COMPARE_WITH_TIMEOUT(recorder.received.size(), 1, orvtest::scaledMs(20000));
    QVERIFY(clock.elapsed() >= kHostAfterMs);
    QCOMPARE(watcherProperty(QStringLiteral("IsStatusNotifierHostRegistered")), QVariant(true));
    QCOMPARE(standin.control(command(QStringLiteral("watcher.host"))).value("ownHost").toBool(), true);
}

void tst_DesktopStandins::hostsOnCommandAndByRegistration()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--watcher", "--host-after", "-1"}), standin.errorOutput().constData());
    orvtest::DBusSignalRecorder recorder;
    QVERIFY(recorder.listen(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered")));
    QVERIFY(recorder.listen(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostUnregistered")));
    const auto registered = [] { return watcherProperty(QStringLiteral("IsStatusNotifierHostRegistered")); };
    // Puts both signals into one list in the order they came, cut to the part that differs:
    // "StatusNotifierHostRegistered" becomes "Registered".
    const auto signalNames = [&] {
        QStringList names;
        for (const QDBusMessage& message : recorder.received)
            names << message.member().mid(QStringLiteral("StatusNotifierHost").size());
        return names;
    };
    QCOMPARE(registered(), QVariant(false));

    // A host of another client, gone when its connection goes.
    {
        // The inner scope ends this client's connection without any call to unregister, as when a
        // host process dies.
        BusClient host(m_bus.address());
        QCOMPARE(watcherCall(QStringLiteral("RegisterStatusNotifierHost"), host.connection().baseService(),
                             host.connection())
                     .type(),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(registered(), QVariant(true));
        QTRY_COMPARE(signalNames(), QStringList{"Registered"});
    }
    // The watcher learns of the loss through the bus, so this needs a wait. Once the signal is
    // here, the property can be read directly.
    QTRY_COMPARE(signalNames(), (QStringList{"Registered", "Unregistered"}));
    QCOMPARE(registered(), QVariant(false));
    // A host has to be on the bus to be registered. The refused call sends no signal either, or
    // the full list at the end of the test would be longer.
    QCOMPARE(watcherCall(QStringLiteral("RegisterStatusNotifierHost"), QStringLiteral("org.example.Absent"),
                         QDBusConnection::sessionBus())
                 .errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));

    // The own host, on command.
    QJsonObject answer = standin.control(command(QStringLiteral("watcher.host"), {{"registered", true}}));
    QCOMPARE(answer.value("hostRegistered").toBool(), true);
    QCOMPARE(registered(), QVariant(true));
    answer = standin.control(command(QStringLiteral("watcher.host"), {{"registered", false}}));
    QCOMPARE(answer.value("hostRegistered").toBool(), false);
    QTRY_COMPARE(signalNames(), (QStringList{"Registered", "Unregistered", "Registered", "Unregistered"}));
    QCOMPARE(registered(), QVariant(false));
}

void tst_DesktopStandins::itemsComeAndGo_data()
{
    // RegisterStatusNotifierItem takes either a bus name or an object path. The two forms lead to
    // different ids, so both run through the same steps.
    QTest::addColumn<bool>("byPath");
    QTest::newRow("by bus name") << false;
    QTest::newRow("by object path") << true;
}

void tst_DesktopStandins::itemsComeAndGo()
{
    QFETCH(bool, byPath);
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--watcher"}), standin.errorOutput().constData());
    orvtest::DBusSignalRecorder recorder;
    QVERIFY(recorder.listen(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierItemRegistered")));
    QVERIFY(recorder.listen(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierItemUnregistered")));

    // Kept outside the block, since the signal checked after the client is gone still names this
    // id.
    QString expectedId;
    {
        BusClient item(m_bus.address());
        QString argument;
        if (byPath) {
            // For a path the watcher puts the caller's unique name in front: a client with the
            // name :1.7 gets the id ":1.7/org/example/Tray".
            argument = QStringLiteral("/org/example/Tray");
            expectedId = item.connection().baseService() + argument;
        } else {
            argument = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
            // The name must be owned before it is registered, as the watcher refuses one that is
            // not on the bus. The process id keeps it apart from other processes' items.
            QVERIFY(item.connection().registerService(argument));
            // A name alone says nothing of the object, so the watcher adds the usual path
            // /StatusNotifierItem.
            expectedId = argument + QStringLiteral("/StatusNotifierItem");
        }
        QCOMPARE(watcherCall(QStringLiteral("RegisterStatusNotifierItem"), argument, item.connection()).type(),
                 QDBusMessage::ReplyMessage);
        // Registering again changes nothing.
        QCOMPARE(watcherCall(QStringLiteral("RegisterStatusNotifierItem"), argument, item.connection()).type(),
                 QDBusMessage::ReplyMessage);
        // The list holds the id once, although the item was registered twice.
        QCOMPARE(watcherProperty(QStringLiteral("RegisteredStatusNotifierItems")).toStringList(), QStringList{expectedId});
        QTRY_COMPARE(recorder.arguments(QStringLiteral("StatusNotifierItemRegistered")),
                     QList<QVariantList>{{expectedId}});

        // The host tried to read it: this client exports no item.
        QTRY_VERIFY(!standin.control(command(QStringLiteral("watcher.items")))
                         .value("items")
                         .toArray()
                         .at(0)
                         .toObject()
                         .value("lastError")
                         .toString()
                         .isEmpty());
        const QJsonObject listed =
            standin.control(command(QStringLiteral("watcher.items"))).value("items").toArray().at(0).toObject();
        QCOMPARE(listed.value("id").toString(), expectedId);
        // The host could not read a menu from this client, so there is no entry to click and the
        // command fails.
        QVERIFY(!standin.control(command(QStringLiteral("watcher.click"), {{"label", "Open"}})).value("ok").toBool());
    }
    // The client left without a call of its own; the end of its connection is enough for the
    // watcher to drop the item.
    QTRY_COMPARE(recorder.arguments(QStringLiteral("StatusNotifierItemUnregistered")), QList<QVariantList>{{expectedId}});
    QCOMPARE(watcherProperty(QStringLiteral("RegisteredStatusNotifierItems")).toStringList(), QStringList());
    QVERIFY(standin.control(command(QStringLiteral("watcher.items"))).value("items").toArray().isEmpty());
    QCOMPARE(watcherCall(QStringLiteral("RegisterStatusNotifierItem"), QStringLiteral("org.example.Absent"),
                         QDBusConnection::sessionBus())
                 .errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    // Refused calls are recorded as well: two registrations of the item and the one of the absent
    // name.
    QCOMPARE(standin.calls(QStringLiteral("watcher"), QStringLiteral("RegisterStatusNotifierItem")).size(), 3);
}

void tst_DesktopStandins::usage_data()
{
    // The message is a part of the error output, not all of it. With nameTaken set, another
    // instance holds the notification name while the program runs.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("nameTaken");
    // Exit code 2 is for options that make no sense, 1 for a server that was started properly but
    // cannot serve.
    QTest::newRow("host delay not a number") << QStringList{"--host-after", "soon"} << 2 << QByteArray("--host-after")
                                             << false;
    // Not every negative number is wrong: -1 is accepted and means no host on a timer, so the
    // check has to tell it from -5.
    QTest::newRow("host delay negative") << QStringList{"--host-after", "-5"} << 2 << QByteArray("--host-after") << false;
    // The two options contradict each other, since one ends the server at any call and the other
    // only at the one named.
    QTest::newRow("both exits") << QStringList{"--exit-at-first-call", "--exit-at-first-call-of", "Notify"} << 2
                                << QByteArray("--exit-at-first-call-of") << false;
    QTest::newRow("exit without a method") << QStringList{"--exit-at-first-call-of", ""} << 2
                                           << QByteArray("--exit-at-first-call-of") << false;
    QTest::newRow("exit after no method") << QStringList{"--exit-after-first-answer-of", ""} << 2
                                          << QByteArray("--exit-after-first-answer-of") << false;
    // In Notify, a replaces id of 0 asks for a new notice, so 0 cannot be an id itself.
    QTest::newRow("first id 0") << QStringList{"--first-id", "0"} << 2 << QByteArray("--first-id") << false;
    QTest::newRow("first id not a number") << QStringList{"--first-id", "one"} << 2 << QByteArray("--first-id")
                                           << false;
    QTest::newRow("name taken") << QStringList{"--notifications"} << 1 << QByteArray("org.freedesktop.Notifications")
                                << true;
    // Not a usage error: a server that cannot start, before taking a name.
    QTest::newRow("exit at start") << QStringList{"--notifications", "--exit-at-start"} << 1
                                   << QByteArray("exiting at start") << false;
}

void tst_DesktopStandins::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    QFETCH(bool, nameTaken);
    // Lives until the end of the test, so in the row that needs it the name stays taken while the
    // second program runs.
    orvtest::DesktopStandin first;
    if (nameTaken)
        QVERIFY2(first.start({"--notifications"}), first.errorOutput().constData());

    // Run directly and not through DesktopStandin, because this program is meant to end by itself.
    const orvtest::ProcessResult result =
        orvtest::runProgram(orvtest::programPath(QStringLiteral("orvane-desktop-standin")), args);
    // Checked before the exit code: if a wrong option were accepted, the server would keep running
    // and there would be no code to compare.
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), result.err.constData());
}

// These tests need only the bus, so they run with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(tst_DesktopStandins)
#include "tst_desktopstandins.moc"
