// The agent's client of the desktop's notification server and the status
// notice variant of the tray, against the notification service stand-in on a
// private session bus: the bodies each set of capabilities gets (with
// outside text escaped and only web and mail links made clickable), the
// kinds' hints and time-outs, the fixed notice that comes back when the user
// closes it, actions, and a server that is missing, refuses or never answers.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kFailed = QStringLiteral("org.freedesktop.DBus.Error.Failed");
const QStringList kAllCapabilities{"actions", "body", "body-hyperlinks", "body-markup"};
// A short reply time-out keeps the hung-server cases quick.
constexpr auto kShortTimeout = 500ms;

QJsonObject urgencyByte(int value)
{
    return QJsonObject{{"urgency", QJsonObject{{"type", "y"}, {"value", value}}}};
}

} // namespace

class tst_DBusNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void bodies_data();
    void bodies();
    void kinds_data();
    void kinds();
    void heldUntilCapabilitiesAreKnown();
    void fixedNotice();
    void fixedNoticeClosedWhileReplacing();
    void withdrawnWhenTheAnswerComes_data();
    void withdrawnWhenTheAnswerComes();
    void actions();
    void errorReplies();
    void hungServer();
    void onlyPlainCalls();

    void statusNoticeSequence();
    void statusNoticeActionsAndTitle();

    // Last: stops the stand-in.
    void serverAbsent();

private:
    QJsonArray calls(const QString& member = {}) const
    {
        return m_standin.calls(QStringLiteral("notifications"), member);
    }
    QJsonArray notifyArgs(int index) const
    {
        return calls(QStringLiteral("Notify")).at(index).toObject().value("args").toArray();
    }
    uint notifyReply(int index) const
    {
        return uint(calls(QStringLiteral("Notify")).at(index).toObject().value("reply").toArray().at(0).toDouble());
    }
    QJsonArray openNotices() const
    {
        return m_standin.control(QStringLiteral("notifications.list")).value("notifications").toArray();
    }
    // A manager whose capability query has been answered, with this call
    // time-out (3 s on the tests' scale by default).
    std::unique_ptr<DBusNotificationManager> readyManager(std::chrono::milliseconds timeout = {})
    {
        if (timeout == timeout.zero())
            timeout = std::chrono::milliseconds(orvtest::scaledMs(3000));
        auto manager = std::make_unique<DBusNotificationManager>(nullptr, timeout);
        QSignalSpy ready(manager.get(), &DBusNotificationManager::stateChanged);
        if (!ready.wait(orvtest::scaledMs(10000)))
            return nullptr;
        return manager;
    }

    orvtest::PrivateDBus m_bus;
    orvtest::DesktopStandin m_standin;
};

void tst_DBusNotifications::initTestCase()
{
    qRegisterMetaType<Notification>();
    qRegisterMetaType<DBusNotificationManager::State>();
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
    QVERIFY2(m_standin.start({"--notifications"}), m_standin.errorOutput().constData());
}

void tst_DBusNotifications::init()
{
    if (m_standin.process().state() != QProcess::Running)
        return;
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.clearFaults")));
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.capabilities"),
                            {{"capabilities", QJsonArray::fromStringList(kAllCapabilities)}}));
    // What the previous function's objects sent on their way out (a
    // manager's destructor withdraws its fixed notice without waiting for
    // the answer itself) is recorded before the record is cleared, or the
    // next function would count it: the stand-in takes the calls of one
    // connection in order, so once a call of ours has its answer, every
    // earlier one is in.
    const QDBusMessage answered = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(DBusNotificationManager::kService, DBusNotificationManager::kPath,
                                       DBusNotificationManager::kInterface, QStringLiteral("GetCapabilities")),
        QDBus::Block, orvtest::scaledMs(10000));
    QVERIFY2(answered.type() == QDBusMessage::ReplyMessage, qPrintable(answered.errorMessage()));
    // Notices of earlier cases are closed before anyone listens.
    while (!openNotices().isEmpty())
        QVERIFY(m_standin.succeeds(QStringLiteral("notifications.close")));
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.clearCalls")));
}

void tst_DBusNotifications::bodies_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<Notification>("note");
    QTest::addColumn<QString>("body");

    const QStringList none;
    const QStringList markup{"body-markup"};
    const QStringList hyperlinks{"body-markup", "body-hyperlinks"};
    const QStringList hyperlinksAlone{"body-hyperlinks"};

    // An administrator's message: every text comes from the server.
    const Notification message(QStringLiteral("Message"), QStringLiteral("See <img src=\"x.png\"> & more"),
                               Notification::Persistent, QStringLiteral("https://example.org/?a=1&b=2"),
                               QStringLiteral("<b>Docs</b> & \"more\""), Notification::defaultIcon());
    QTest::newRow("plain") << none << message
                           << QStringLiteral("See <img src=\"x.png\"> & more\n\n"
                                             "<b>Docs</b> & \"more\" (https://example.org/?a=1&b=2)");
    QTest::newRow("markup: all escaped, the link as text")
        << markup << message
        << QStringLiteral("See &lt;img src=&quot;x.png&quot;&gt; &amp; more\n\n"
                          "&lt;b&gt;Docs&lt;/b&gt; &amp; &quot;more&quot; (https://example.org/?a=1&amp;b=2)");
    QTest::newRow("hyperlinks: an anchor of escaped parts")
        << hyperlinks << message
        << QStringLiteral("See &lt;img src=&quot;x.png&quot;&gt; &amp; more\n\n"
                          "<a href=\"https://example.org/?a=1&amp;b=2\">"
                          "&lt;b&gt;Docs&lt;/b&gt; &amp; &quot;more&quot;</a>");
    QTest::newRow("hyperlinks without markup: plain")
        << hyperlinksAlone << message
        << QStringLiteral("See <img src=\"x.png\"> & more\n\n"
                          "<b>Docs</b> & \"more\" (https://example.org/?a=1&b=2)");

    const Notification script(QStringLiteral("Message"), QStringLiteral("Body"), Notification::Persistent,
                              QStringLiteral("javascript:alert(1)"), QStringLiteral("Click"),
                              Notification::defaultIcon());
    QTest::newRow("hyperlinks: javascript stays text")
        << hyperlinks << script << QStringLiteral("Body\n\nClick (javascript:alert(1))");
    QTest::newRow("hyperlinks: a file link stays text")
        << hyperlinks
        << Notification(QStringLiteral("M"), QStringLiteral("Body"), 0, QStringLiteral("file:///etc/passwd"), QString(),
                        Notification::defaultIcon())
        << QStringLiteral("Body\n\nfile:///etc/passwd");
    QTest::newRow("hyperlinks: mail")
        << hyperlinks
        << Notification(QStringLiteral("M"), QStringLiteral("Body"), 0, QStringLiteral("mailto:admin@example.org"),
                        QStringLiteral("Write"), Notification::defaultIcon())
        << QStringLiteral("Body\n\n<a href=\"mailto:admin@example.org\">Write</a>");
    QTest::newRow("hyperlinks: no link text, the address is the anchor")
        << hyperlinks
        << Notification(QStringLiteral("M"), QStringLiteral("Body"), 0, QStringLiteral("HTTPS://example.org/a<b"),
                        QString(), Notification::defaultIcon())
        << QStringLiteral("Body\n\n<a href=\"HTTPS://example.org/a&lt;b\">HTTPS://example.org/a&lt;b</a>");
    QTest::newRow("plain: no link text, the address alone")
        << none
        << Notification(QStringLiteral("M"), QStringLiteral("Body"), 0, QStringLiteral("https://example.org/"),
                        QString(), Notification::defaultIcon())
        << QStringLiteral("Body\n\nhttps://example.org/");
    QTest::newRow("link text with place markers")
        << none
        << Notification(QStringLiteral("M"), QStringLiteral("Body"), 0, QStringLiteral("https://e.org/%1"),
                        QStringLiteral("%2 and %1"), Notification::defaultIcon())
        << QStringLiteral("Body\n\n%2 and %1 (https://e.org/%1)");

    Notification update(QStringLiteral("Update available 12.0"), QStringLiteral("See https://e.org to upgrade"), 0);
    update.setMarkupBody(QStringLiteral("See <a href=\"https://e.org\">https://e.org</a> to upgrade"));
    QTest::newRow("markup body with hyperlinks")
        << hyperlinks << update << QStringLiteral("See <a href=\"https://e.org\">https://e.org</a> to upgrade");
    QTest::newRow("markup body without hyperlinks: the plain body")
        << markup << update << QStringLiteral("See https://e.org to upgrade");
    QTest::newRow("markup body, plain server") << none << update << QStringLiteral("See https://e.org to upgrade");
}

void tst_DBusNotifications::bodies()
{
    QFETCH(QStringList, capabilities);
    QFETCH(Notification, note);
    QFETCH(QString, body);
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.capabilities"),
                            {{"capabilities", QJsonArray::fromStringList(capabilities)}}));
    const auto manager = readyManager();
    QVERIFY(manager);
    QCOMPARE(manager->state(), DBusNotificationManager::State::Available);
    QSignalSpy failed(manager.get(), &DBusNotificationManager::notificationFailed);
    manager->show(note);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    const QJsonArray args = notifyArgs(0);
    QCOMPARE(args.at(0).toString(), QString());
    QCOMPARE(args.at(1).toInt(), 0);
    QCOMPARE(args.at(2).toString(), note.icon());
    QCOMPARE(args.at(3).toString(), note.title());
    QCOMPARE(args.at(4).toString(), body);
    QCOMPARE(failed.count(), 0);
}

void tst_DBusNotifications::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QJsonObject>("hints");
    QTest::addColumn<int>("expireTimeout");
    QTest::newRow("brief") << 0 << QJsonObject() << 10000;
    QTest::newRow("long") << 1 << QJsonObject() << 20000;
    QTest::newRow("persistent: critical, a day") << 2 << urgencyByte(2) << 86400000;
    QTest::newRow("any other kind as persistent") << 9 << urgencyByte(2) << 86400000;
}

void tst_DBusNotifications::kinds()
{
    QFETCH(int, kind);
    QFETCH(QJsonObject, hints);
    QFETCH(int, expireTimeout);
    const auto manager = readyManager();
    QVERIFY(manager);
    Notification note(QStringLiteral("Title"), QStringLiteral("Body"), kind, QStringLiteral("dialog-warning"));
    note.setActions({QStringLiteral("default"), QStringLiteral("Open")});
    manager->show(note);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    const QJsonObject call = calls(QStringLiteral("Notify")).at(0).toObject();
    QCOMPARE(call.value("signature").toString(), QStringLiteral("susssasa{sv}i"));
    const QJsonArray args = call.value("args").toArray();
    QCOMPARE(args.at(2).toString(), QStringLiteral("dialog-warning"));
    QCOMPARE(args.at(5).toArray(), (QJsonArray{"default", "Open"}));
    QCOMPARE(args.at(6).toObject(), hints);
    QCOMPARE(args.at(7).toInt(), expireTimeout);
}

void tst_DBusNotifications::heldUntilCapabilitiesAreKnown()
{
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.capabilities"), {{"capabilities", QJsonArray{"body-markup"}}}));
    DBusNotificationManager manager;
    QCOMPARE(manager.state(), DBusNotificationManager::State::Querying);
    manager.show(Notification(QStringLiteral("First"), QStringLiteral("a & b"), 0));
    manager.updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("c < d"), 2));
    manager.show(Notification(QStringLiteral("Second"), QStringLiteral("e"), 0));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 3);
    QStringList members;
    for (const QJsonValue& call : calls())
        members << call.toObject().value("member").toString();
    QCOMPARE(members, (QStringList{"GetCapabilities", "Notify", "Notify", "Notify"}));
    // In the order given, with the bodies the capabilities call for.
    QCOMPARE(notifyArgs(0).at(4).toString(), QStringLiteral("a &amp; b"));
    QCOMPARE(notifyArgs(1).at(3).toString(), QStringLiteral("Second"));
    QCOMPARE(notifyArgs(2).at(4).toString(), QStringLiteral("c &lt; d"));
    QTRY_VERIFY(manager.fixedId() > 0);
}

void tst_DBusNotifications::fixedNotice()
{
    auto manager = readyManager();
    QVERIFY(manager);
    orvtest::DBusSignalRecorder closed;
    QVERIFY(closed.listen(DBusNotificationManager::kService, DBusNotificationManager::kPath,
                          DBusNotificationManager::kInterface, QStringLiteral("NotificationClosed")));

    const Notification status(QStringLiteral("Orvane"), QStringLiteral("Loading…"), Notification::Persistent);
    manager->updateFixed(status);
    QTRY_VERIFY(manager->fixedId() > 0);
    const qint64 first = manager->fixedId();
    QCOMPARE(notifyArgs(0).at(1).toInt(), 0);

    // Replaced in place.
    Notification alert = status;
    alert.setBody(QStringLiteral("Corvel Guard is disabled"));
    manager->updateFixed(alert);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 2);
    QCOMPARE(notifyArgs(1).at(1).toInt(), int(first));
    QCOMPARE(manager->fixedId(), first);

    // Closed by the user: back at once, with a new id and the same text.
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.close"), {{"id", double(first)}, {"reason", 2}}));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 3);
    QCOMPARE(notifyArgs(2).at(1).toInt(), 0);
    QCOMPARE(notifyArgs(2).at(4).toString(), QStringLiteral("Corvel Guard is disabled"));
    QTRY_VERIFY(manager->fixedId() > 0 && manager->fixedId() != first);
    const qint64 second = manager->fixedId();
    QCOMPARE(openNotices().size(), 1);

    // Another notice closing changes nothing.
    manager->show(Notification(QStringLiteral("Other"), QStringLiteral("x"), 0));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 4);
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.close"), {{"id", double(notifyReply(3))}}));

    // Withdrawn by the agent: not shown again when the server reports it closed.
    manager->closeFixed();
    QCOMPARE(manager->fixedId(), -1);
    QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), 1);
    QCOMPARE(calls(QStringLiteral("CloseNotification")).at(0).toObject().value("args").toArray().at(0).toInt(),
             int(second));
    QTRY_COMPARE(closed.arguments(QStringLiteral("NotificationClosed")).size(), 3);
    // Anything sent in answer to that signal would come before this notice.
    manager->show(Notification(QStringLiteral("Sentinel"), QStringLiteral("y"), 0));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 5);
    QCOMPARE(notifyArgs(4).at(3).toString(), QStringLiteral("Sentinel"));
    QCOMPARE(openNotices().size(), 1);
    // Closing again with nothing fixed sends nothing.
    manager->closeFixed();

    // Shown again after a withdrawal: a new notice, and the destructor withdraws it.
    manager->updateFixed(status);
    QTRY_VERIFY(manager->fixedId() > 0);
    const qint64 third = manager->fixedId();
    QCOMPARE(openNotices().size(), 2);
    QCOMPARE(calls(QStringLiteral("CloseNotification")).size(), 1);
    manager.reset();
    QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), 2);
    QCOMPARE(calls(QStringLiteral("CloseNotification")).at(1).toObject().value("args").toArray().at(0).toInt(),
             int(third));
}

void tst_DBusNotifications::fixedNoticeClosedWhileReplacing()
{
    // The user closes the notice while its replacement is on the way and the
    // close is heard before the answer: the answer names a notice that is gone,
    // so the notice comes back as a new one instead of replacing nothing.
    auto manager = readyManager();
    QVERIFY(manager);
    const Notification status(QStringLiteral("Orvane"), QStringLiteral("Loading…"), Notification::Persistent);
    manager->updateFixed(status);
    QTRY_VERIFY(manager->fixedId() > 0);
    const qint64 first = manager->fixedId();

    Notification alert = status;
    alert.setBody(QStringLiteral("Corvel Guard is disabled"));
    manager->updateFixed(alert);
    QVERIFY(QMetaObject::invokeMethod(manager.get(), "onNotificationClosed", Q_ARG(uint, uint(first)), Q_ARG(uint, 2u)));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 3);
    QCOMPARE(notifyArgs(1).at(1).toInt(), int(first));
    QCOMPARE(notifyArgs(2).at(1).toInt(), 0);
    QCOMPARE(notifyArgs(2).at(4).toString(), QStringLiteral("Corvel Guard is disabled"));
    QTRY_COMPARE(manager->fixedId(), qint64(notifyReply(2)));
    QVERIFY(manager->fixedId() != first);
}

// The client goes while a Notify of its fixed notice is still unanswered
// (the status notice's variant replaced, the agent ending): the notice is
// closed as soon as the answer names it, the client gone. A program's end
// waits for that a bounded time.
void tst_DBusNotifications::withdrawnWhenTheAnswerComes_data()
{
    QTest::addColumn<bool>("replacing");
    // "late": answered after the client went; "unheard": answered before,
    // but the answer not yet handed to the client (its event loop did not
    // run, as while a program tears down); "never".
    QTest::addColumn<QString>("answer");

    QTest::newRow("the first notice") << false << "late";
    QTest::newRow("a replacement of the notice") << true << "late";
    QTest::newRow("answered, not yet heard") << false << "unheard";
    QTest::newRow("never answered") << false << "never";
}

void tst_DBusNotifications::withdrawnWhenTheAnswerComes()
{
    QFETCH(bool, replacing);
    QFETCH(QString, answer);

    auto manager = readyManager();
    QVERIFY(manager);
    const Notification status(QStringLiteral("Orvane"), QStringLiteral("Loading…"), Notification::Persistent);
    qint64 shown = -1;
    if (replacing) {
        manager->updateFixed(status);
        QTRY_VERIFY(manager->fixedId() > 0);
        shown = manager->fixedId();
    }
    const int delayMs = answer == QLatin1String("late") ? 1000 : 300;
    const QJsonObject fault = answer == QLatin1String("never")
                                  ? QJsonObject{{"on", "Notify"}, {"times", 1}, {"hang", true}}
                                  : QJsonObject{{"on", "Notify"}, {"times", 1}, {"delayMs", delayMs}};
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"), fault));
    Notification alert = status;
    alert.setBody(QStringLiteral("Corvel Guard is disabled"));
    manager->updateFixed(alert);
    const int notifies = replacing ? 2 : 1;
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), notifies);
    QCOMPARE(manager->fixedId(), shown);
    if (answer == QLatin1String("unheard")) {
        // Without the event loop: the answer goes, and a call of ours after
        // it has its own answer, so the first one has arrived too.
        QDeadlineTimer deadline(10000);
        while (!calls(QStringLiteral("Notify")).at(0).toObject().contains("sentAtMs") && !deadline.hasExpired())
            QThread::msleep(20);
        const QDBusMessage after = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(DBusNotificationManager::kService, DBusNotificationManager::kPath,
                                           DBusNotificationManager::kInterface, QStringLiteral("GetCapabilities")),
            QDBus::Block, orvtest::scaledMs(10000));
        QCOMPARE(after.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(manager->fixedId(), -1);
    }
    manager.reset();

    QElapsedTimer clock;
    clock.start();
    if (answer == QLatin1String("never")) {
        // The wait at a program's end gives up at its bound.
        QVERIFY(!DBusNotificationManager::finishWithdrawals(300ms));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(calls(QStringLiteral("CloseNotification")).size(), 0);
        // The call has no time limit of its own: past the client's it
        // still waits for the answer, until its server goes.
        QTest::qWait(orvtest::scaledMs(3000) + 500);
        QCOMPARE(DBusNotificationManager::pendingWithdrawals(), 1);
        m_standin.stop();
        QTRY_COMPARE_WITH_TIMEOUT(DBusNotificationManager::pendingWithdrawals(), 0, orvtest::scaledMs(10000));
        QVERIFY2(m_standin.start({"--notifications"}), m_standin.errorOutput().constData());
        return;
    }
    QVERIFY(DBusNotificationManager::finishWithdrawals(5s));
    QCOMPARE(DBusNotificationManager::pendingWithdrawals(), 0);
    // Closed once, the notice the answer named.
    QCOMPARE(calls(QStringLiteral("CloseNotification")).size(), 1);
    QCOMPARE(calls(QStringLiteral("CloseNotification")).at(0).toObject().value("args").toArray().at(0).toInt(),
             int(notifyReply(notifies - 1)));
    QCOMPARE(openNotices().size(), 0);
}

void tst_DBusNotifications::actions()
{
    const auto manager = readyManager();
    QVERIFY(manager);
    QSignalSpy action(manager.get(), &DBusNotificationManager::fixedNotificationAction);
    manager->show(Notification(QStringLiteral("Ordinary"), QStringLiteral("x"), 0));
    manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("y"), 2));
    QTRY_VERIFY(manager->fixedId() > 0);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 2);
    // The signals arrive in order: once the second is seen, the first was
    // ignored.
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.action"), {{"id", double(notifyReply(0))}}));
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.action"),
                            {{"id", double(manager->fixedId())}, {"action", "open"}}));
    QTRY_COMPARE(action.count(), 1);
    QCOMPARE(action.at(0).at(0).toString(), QStringLiteral("open"));
}

void tst_DBusNotifications::errorReplies()
{
    // A refused query: unavailable while that server keeps the name,
    // nothing more is sent.
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"),
                            {{"on", "GetCapabilities"}, {"times", 1}, {"error", kFailed}}));
    {
        const auto manager = readyManager();
        QVERIFY(manager);
        QCOMPARE(manager->state(), DBusNotificationManager::State::Unavailable);
        QSignalSpy failed(manager.get(), &DBusNotificationManager::notificationFailed);
        manager->show(Notification(QStringLiteral("Lost"), QStringLiteral("x"), 0));
        QCOMPARE(failed.count(), 1);
        manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("y"), 2));
        manager->closeFixed();
    }
    QCOMPARE(calls().size(), 1);

    // A refused notice fails; a refused replacement keeps the old notice.
    const auto manager = readyManager();
    QVERIFY(manager);
    QSignalSpy failed(manager.get(), &DBusNotificationManager::notificationFailed);
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"), {{"on", "Notify"}, {"times", 1}, {"error", kFailed}}));
    const Notification refused(QStringLiteral("Refused"), QStringLiteral("x"), 0);
    manager->show(refused);
    QVERIFY(failed.wait(orvtest::scaledMs(10000)));
    QCOMPARE(failed.at(0).at(0).value<Notification>(), refused);

    manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("one"), 2));
    QTRY_VERIFY(manager->fixedId() > 0);
    const qint64 id = manager->fixedId();
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"), {{"on", "Notify"}, {"times", 1}, {"error", kFailed}}));
    manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("two"), 2));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 3);
    QTRY_VERIFY(calls(QStringLiteral("Notify")).at(2).toObject().contains("error"));
    QCOMPARE(manager->fixedId(), id);
    // The next change goes out in place of the old notice.
    manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("three"), 2));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 4);
    QCOMPARE(notifyArgs(3).at(1).toInt(), int(id));
    // A refused close forgets the notice all the same (after the
    // replacement still out).
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"),
                            {{"on", "CloseNotification"}, {"times", 1}, {"error", kFailed}}));
    manager->closeFixed();
    QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), 1);
    QTRY_VERIFY(calls(QStringLiteral("CloseNotification")).at(0).toObject().contains("error"));
    QCOMPARE(manager->fixedId(), -1);
    manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("four"), 2));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 5);
    QCOMPARE(notifyArgs(4).at(1).toInt(), 0);
    QCOMPARE(failed.count(), 1);
}

void tst_DBusNotifications::hungServer()
{
    // The query never answered: held notices fail after the time-out (it is
    // asked again later).
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"), {{"on", "GetCapabilities"}, {"times", 1}, {"hang", true}}));
    QElapsedTimer clock;
    clock.start();
    {
        DBusNotificationManager manager(nullptr, kShortTimeout);
        QSignalSpy failed(&manager, &DBusNotificationManager::notificationFailed);
        manager.show(Notification(QStringLiteral("Held"), QStringLiteral("x"), 0));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, orvtest::scaledMs(10000));
        QCOMPARE(manager.state(), DBusNotificationManager::State::NoAnswer);
    }
    QVERIFY2(clock.elapsed() >= kShortTimeout.count() - 50, qPrintable(QString::number(clock.elapsed())));

    // A notice never answered fails after the time-out, and the agent's
    // event loop runs on meanwhile. The fixed notice's Notify, answered
    // four time-outs late, is waited for: taken as shown, no copy sent
    // meanwhile.
    const auto manager = readyManager(kShortTimeout);
    QVERIFY(manager);
    QVERIFY(
        m_standin.succeeds(QStringLiteral("notifications.fault"), {{"on", "Notify"}, {"times", 1}, {"hang", true}}));
    const int lateMs = 4 * int(kShortTimeout.count());
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"),
                               {{"on", "Notify"}, {"times", 1}, {"delayMs", lateMs}}));
    QSignalSpy failed(manager.get(), &DBusNotificationManager::notificationFailed);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    clock.restart();
    manager->show(Notification(QStringLiteral("Hung"), QStringLiteral("x"), 0));
    manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("y"), 2));
    QCOMPARE(failed.count(), 0);
    QVERIFY(failed.wait(orvtest::scaledMs(10000)));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= kShortTimeout.count() - 50 && elapsed < 5000, qPrintable(QString::number(elapsed)));
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QCOMPARE(manager->fixedId(), -1);

    // The late answer names the fixed notice; its next change replaces it.
    QTRY_VERIFY_WITH_TIMEOUT(manager->fixedId() > 0, orvtest::scaledMs(10000) + lateMs);
    QVERIFY2(clock.elapsed() >= lateMs - 50, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(calls(QStringLiteral("Notify")).size(), 2);
    QCOMPARE(notifyArgs(1).at(4).toString(), QStringLiteral("y"));
    QCOMPARE(qint64(notifyReply(1)), manager->fixedId());
    manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("z"), 2));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 3);
    QCOMPARE(notifyArgs(2).at(1).toInt(), int(manager->fixedId()));
    QCOMPARE(notifyArgs(2).at(4).toString(), QStringLiteral("z"));
    QCOMPARE(failed.count(), 1);
}

void tst_DBusNotifications::onlyPlainCalls()
{
    const auto manager = readyManager();
    QVERIFY(manager);
    manager->show(Notification(QStringLiteral("One"), QStringLiteral("x"), 0));
    manager->updateFixed(Notification(QStringLiteral("Fixed"), QStringLiteral("y"), 2));
    QTRY_VERIFY(manager->fixedId() > 0);
    manager->closeFixed();
    QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), 1);
    // No introspection, no property reads: plain method calls of the interface.
    for (const QJsonValue& value : calls()) {
        const QJsonObject call = value.toObject();
        QCOMPARE(call.value("interface").toString(), DBusNotificationManager::kInterface);
        QVERIFY2(QStringList({"GetCapabilities", "Notify", "CloseNotification"}).contains(call.value("member").toString()),
                 qPrintable(call.value("member").toString()));
    }
}

void tst_DBusNotifications::statusNoticeSequence()
{
    TrayIconGnome gnome(QStringLiteral("Orvane"));
    // On the screen at once.
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    QJsonArray args = notifyArgs(0);
    QCOMPARE(args.at(1).toInt(), 0);
    QCOMPARE(args.at(3).toString(), QStringLiteral("Orvane"));
    QCOMPARE(args.at(4).toString(), QStringLiteral("No connection state"));
    QCOMPARE(args.at(5).toArray(), (QJsonArray{"default", "Orvane"}));
    QCOMPARE(args.at(6).toObject(), urgencyByte(2));
    QCOMPARE(args.at(7).toInt(), 86400000);
    const uint first = notifyReply(0);
    QVERIFY(first > 0);

    // "Loading…", replaced in place by the alert, withdrawn, then a new notice.
    gnome.setState(TrayIcon::NoConnection, 0);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 2);
    QCOMPARE(notifyArgs(1).at(1).toInt(), int(first));
    QCOMPARE(notifyArgs(1).at(4).toString(), QStringLiteral("Loading…"));
    gnome.setState(TrayIcon::Alert, TrayIcon::CorvelDisabled);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 3);
    QCOMPARE(notifyArgs(2).at(1).toInt(), int(first));
    QCOMPARE(notifyArgs(2).at(4).toString(), QStringLiteral("Corvel Guard is disabled"));
    gnome.setState(TrayIcon::Normal, 0);
    QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), 1);
    QCOMPARE(calls(QStringLiteral("CloseNotification")).at(0).toObject().value("args").toArray().at(0).toInt(),
             int(first));
    gnome.setState(TrayIcon::Alert, TrayIcon::GateFailed);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 4);
    QCOMPARE(notifyArgs(3).at(1).toInt(), 0);
    QCOMPARE(notifyArgs(3).at(4).toString(), QStringLiteral("Corvel Gate failed"));
    QTRY_VERIFY(gnome.notifier()->fixedId() > 0);
    const qint64 second = gnome.notifier()->fixedId();
    QVERIFY(second != first);

    // A code without a text keeps the text; the notice is sent again.
    gnome.setState(TrayIcon::Alert, 3);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 5);
    QCOMPARE(notifyArgs(4).at(4).toString(), QStringLiteral("Corvel Gate failed"));
    // Unknown states do nothing.
    gnome.setState(7, 0);

    // Closed by hand: back at once with the same text.
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.close"), {{"id", double(second)}}));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 6);
    QCOMPARE(notifyArgs(5).at(1).toInt(), 0);
    QCOMPARE(notifyArgs(5).at(4).toString(), QStringLiteral("Corvel Gate failed"));
    QTRY_COMPARE(openNotices().size(), 1);
    QCOMPARE(openNotices().at(0).toObject().value("body").toString(), QStringLiteral("Corvel Gate failed"));
}

void tst_DBusNotifications::statusNoticeActionsAndTitle()
{
    TrayIconGnome gnome(QStringLiteral("Orvane"));
    QSignalSpy open(&gnome, &TrayIcon::openGuiClicked);
    QSignalSpy others[] = {QSignalSpy(&gnome, &TrayIcon::updateClicked), QSignalSpy(&gnome, &TrayIcon::corvelClicked),
                           QSignalSpy(&gnome, &TrayIcon::gateClicked)};
    QTRY_VERIFY(gnome.notifier()->fixedId() > 0);

    // Notices through the variant: no fallback, their actions open nothing.
    Notification scan(QStringLiteral("Scan"), QStringLiteral("started"), 2);
    scan.setActions({QStringLiteral("default"), QStringLiteral("Show")});
    gnome.showNotification(scan);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 2);
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.action"), {{"id", double(notifyReply(1))}}));
    // Any action of the status notice opens the main program.
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.action"),
                            {{"id", double(gnome.notifier()->fixedId())}, {"action", "whatever"}}));
    QTRY_COMPARE(open.count(), 1);
    for (const QSignalSpy& spy : others)
        QCOMPARE(spy.count(), 0);

    // One the server refuses is dropped with a warning that names it.
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"),
                               {{"on", "Notify"}, {"times", 1}, {"error", kFailed}}));
    gnome.showNotification(Notification(QStringLiteral("Refused"), QStringLiteral("x"), 0));
    QTRY_VERIFY(log.contains(
        QStringLiteral("Status notice: notice not shown, the notification server did not show it: \"Refused\"")));
    QCOMPARE(log.count(QtWarningMsg), 1);
    const int notifies = calls(QStringLiteral("Notify")).size();

    // The menu operations do nothing and send nothing.
    gnome.setShowIcon(false);
    gnome.setItemVisible(TrayIcon::OpenItem, false);
    gnome.setItemText(TrayIcon::OpenItem, QStringLiteral("x"));

    // A new title reaches the screen with the next state.
    gnome.setProductName(QStringLiteral("Orvane Foundry"));
    QCOMPARE(calls(QStringLiteral("Notify")).size(), notifies);
    gnome.setState(TrayIcon::Alert, TrayIcon::UpdateRequired);
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), notifies + 1);
    const QJsonArray args = notifyArgs(notifies);
    QCOMPARE(args.at(3).toString(), QStringLiteral("Orvane Foundry"));
    QCOMPARE(args.at(4).toString(), QStringLiteral("Update is required"));
    QCOMPARE(args.at(5).toArray(), (QJsonArray{"default", "Orvane Foundry"}));
}

void tst_DBusNotifications::serverAbsent()
{
    m_standin.stop();
    QElapsedTimer clock;
    clock.start();
    {
        TrayIconGnome gnome(QStringLiteral("Orvane"));
        DBusNotificationManager* manager = gnome.notifier();
        QSignalSpy state(manager, &DBusNotificationManager::stateChanged);
        QVERIFY(state.wait(orvtest::scaledMs(10000)));
        // No server yet: asked again when one comes, or after the pause.
        QCOMPARE(manager->state(), DBusNotificationManager::State::Vanished);
        QVERIFY(manager->isPausing());
        // Every operation ends at once; the notices wait for a server, the
        // newest few of them, and one let go says so (none fails: nothing
        // refused it).
        orvtest::LogCapture log(QStringLiteral("*.debug=false"));
        QSignalSpy failed(manager, &DBusNotificationManager::notificationFailed);
        QSignalSpy dropped(manager, &DBusNotificationManager::notificationDropped);
        QStringList given;
        for (int i = 1; i <= DBusNotificationManager::kWaitingMax + 1; ++i) {
            given << QStringLiteral("Threat %1").arg(i);
            gnome.showNotification(Notification(given.last(), QStringLiteral("x"), 0));
        }
        QCOMPARE(failed.count(), 0);
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.at(0).at(0).value<Notification>().title(), given.first());
        QVERIFY(log.contains(
            QStringLiteral("Status notice: notice not shown, no notification server came for it: \"Threat 1\"")));
        QStringList waiting;
        for (const Notification& note : gnome.takeHeldNotices())
            waiting << note.title();
        QCOMPARE(waiting, given.mid(1));
        gnome.setState(TrayIcon::Alert, TrayIcon::GateFailed);
        gnome.setState(TrayIcon::Normal, 0);
        QCOMPARE(manager->fixedId(), -1);
    }
    // No service on the bus: answered by the bus at once, not after a time-out.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(tst_DBusNotifications)
#include "tst_dbusnotifications.moc"
