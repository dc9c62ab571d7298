// The notification server's name changing hands under the agent's client
// (the desktop stand-in replaced by a second one, or killed and started
// again), a server that gives a notice its id and then ends (started by the
// bus at every call), and the pause before a notice the server closes at
// once is shown again, after a withdrawal. What is checked is what the
// client promises whatever the load: starts no closer than the doubling
// pause between them, a pause back to its first length below the one it
// would have grown to. A function's calls to a server the bus starts are
// answered before it ends, so that no start it asked for comes into the
// next.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "tests/agent/tray/notificationserverstarts.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/waituntil.h"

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

// How often the agent, without its daemon, sets its state again (its
// reconnection attempts): the status notice goes out again each time.
constexpr auto kRefresh = 2000ms;
const int kSlowMs = orvtest::scaledMs(30000);

QJsonArray openNotices(const orvtest::DesktopStandin& standin)
{
    return standin.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray();
}

QJsonObject openNotice(const orvtest::DesktopStandin& standin, qint64 id)
{
    for (const QJsonValue& notice : openNotices(standin)) {
        if (qint64(notice.toObject().value(QStringLiteral("id")).toDouble()) == id)
            return notice.toObject();
    }
    return {};
}

// The calls of this process's own bus connection (the agent's client), as
// "Member(id)": the id a Notify replaces, the one a CloseNotification closes.
QStringList idCallsOf(const orvtest::DesktopStandin& standin)
{
    const QString self = QDBusConnection::sessionBus().baseService();
    QStringList calls;
    for (const QJsonValue& value : standin.calls(QStringLiteral("notifications"))) {
        const QJsonObject call = value.toObject();
        const QString member = call.value(QStringLiteral("member")).toString();
        const QJsonArray args = call.value(QStringLiteral("args")).toArray();
        if (call.value(QStringLiteral("sender")).toString() != self)
            continue;
        if (member == QLatin1String("Notify"))
            calls << QStringLiteral("Notify(%1)").arg(qint64(args.at(1).toDouble()));
        else if (member == QLatin1String("CloseNotification"))
            calls << QStringLiteral("CloseNotification(%1)").arg(qint64(args.at(0).toDouble()));
    }
    return calls;
}

// Asked without running the event loop.
bool nameHasOwner()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask.setArguments({DBusNotificationManager::kService});
    return QDBusConnection::sessionBus().call(ask, QDBus::Block).arguments().value(0).toBool();
}

} // namespace

class tst_NotificationServerOwner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void idsStayWithTheirServer_data();
    void idsStayWithTheirServer();
    void serverEndingAfterItsAnswer();
    void reshowPauseAfterAWithdrawal();

private:
    orvtest::PrivateDBus m_bus;
    // The server the bus starts on demand, when a function offers one.
    std::unique_ptr<orvtest::DesktopStandin> m_offered;
};

void tst_NotificationServerOwner::initTestCase()
{
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
}

void tst_NotificationServerOwner::cleanup()
{
    if (!m_offered)
        return;
    orvtest::answerStartsUnderWay(kSlowMs);
    m_offered.reset();
}

void tst_NotificationServerOwner::idsStayWithTheirServer_data()
{
    // true: the first server is killed and a second started; false: a
    // second takes the name over from the first, which keeps running.
    QTest::addColumn<bool>("restart");
    QTest::newRow("replaced") << false;
    QTest::newRow("restarted") << true;
}

// The status notice shows on the first server; the second hands the id it
// had to another program's notice ("Mail 1"). The status notice goes to the
// second server at once, without a pause between the name changing hands
// and it, and the agent's actions, replacements and withdrawal there
// concern its own notice only: "Mail 1" stays as it is. The first, replaced
// and running on, no longer shows the status notice.
void tst_NotificationServerOwner::idsStayWithTheirServer()
{
    QFETCH(bool, restart);
    orvtest::DesktopStandin first;
    QVERIFY2(first.start({"--notifications"}), first.errorOutput().constData());
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));
    TrayIconGnome gnome(QStringLiteral("Orvane"));
    DBusNotificationManager* manager = gnome.notifier();
    QSignalSpy opened(&gnome, &TrayIcon::openGuiClicked);
    gnome.setState(TrayIcon::NoConnection, 0);
    QTRY_VERIFY_WITH_TIMEOUT(manager->fixedId() > 0 && !openNotice(first, manager->fixedId()).isEmpty(),
                             orvtest::programStartMs());
    const qint64 oldId = manager->fixedId();
    // Up longer than a server that ends at once after showing it: a server
    // ending now is not one that died showing it.
    QTest::qWait(int(DBusNotificationManager::kDiedShowing.count()) + 500);

    // Nothing below lets this process's event loop run before the other
    // program's notice has its id: the agent hears of the new server after.
    orvtest::DesktopStandin second;
    const QStringList options{"--notifications", "--first-id", QString::number(oldId)};
    if (restart) {
        first.process().kill();
        QVERIFY(first.process().waitForFinished(orvtest::programStartMs()));
        // The bus frees the name when it sees the connection go.
        QDeadlineTimer freed(orvtest::programStartMs());
        while (nameHasOwner() && !freed.hasExpired())
            QThread::msleep(10);
        QVERIFY(!nameHasOwner());
        QVERIFY2(second.start(options), second.errorOutput().constData());
    } else {
        QVERIFY2(second.start(options + QStringList{"--replace"}), second.errorOutput().constData());
    }
    const QString otherName = QStringLiteral("other program");
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherName);
    QDBusMessage mail = QDBusMessage::createMethodCall(DBusNotificationManager::kService,
                                                       DBusNotificationManager::kPath,
                                                       DBusNotificationManager::kInterface, QStringLiteral("Notify"));
    mail.setArguments({QStringLiteral("mail"), 0u, QString(), QStringLiteral("Mail 1"), QStringLiteral("a@example.org"),
                       QStringList(), QVariantMap(), 0});
    const QDBusMessage mailReply = other.call(mail);
    QDBusConnection::disconnectFromBus(otherName);
    QCOMPARE(mailReply.type(), QDBusMessage::ReplyMessage);
    const qint64 mailId = mailReply.arguments().value(0).toUInt();
    QCOMPARE(mailId, oldId);
    QDBusMessage askOwner = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    askOwner.setArguments({DBusNotificationManager::kService});
    const QString secondName =
        QDBusConnection::sessionBus().call(askOwner, QDBus::Block).arguments().value(0).toString();
    QVERIFY(!secondName.isEmpty());

    const auto statusShown = [&] {
        for (const QJsonValue& notice : openNotices(second)) {
            const QJsonObject open = notice.toObject();
            if (qint64(open.value(QStringLiteral("id")).toDouble()) != mailId
                && open.value(QStringLiteral("summary")).toString() == QLatin1String("Orvane"))
                return true;
        }
        return false;
    };
    QElapsedTimer sinceMail;
    sinceMail.start();
    QVERIFY(QTest::qWaitFor(statusShown, kSlowMs));
    const qint64 shownAfter = sinceMail.elapsed();
    // No pause (before a question, or before the status notice) after the
    // client heard of the second.
    QStringList pausesAfter;
    bool heard = false;
    for (const orvtest::LogEntry& entry : log.entries()) {
        if (entry.text == QStringLiteral("Notification server: %1 took the name").arg(secondName))
            heard = true;
        else if (heard && entry.text.contains(QLatin1String(" again after ")))
            pausesAfter << entry.text;
    }
    if (!restart) {
        // Replaced, the first runs on: it shows nothing of the agent's.
        ORV_WAIT_COMPARE(openNotice(first, oldId).isEmpty(), true, kSlowMs);
        QCOMPARE(openNotices(first).size(), 0);
    }
    QVERIFY2(heard, qPrintable(log.joined()));

    // A click on "Mail 1" is not one on the status notice.
    QVERIFY(second.succeeds(QStringLiteral("notifications.action"), {{"id", double(mailId)}}));
    // The agent's state changes, then it withdraws the status notice.
    gnome.setState(TrayIcon::Alert, TrayIcon::UpdateFailed);
    QTRY_VERIFY_WITH_TIMEOUT(idCallsOf(second).size() >= 1 && manager->fixedId() > 0
                                 && openNotice(second, manager->fixedId()).value(QStringLiteral("body"))
                                        == QStringLiteral("Update failed"),
                             orvtest::programStartMs());
    gnome.setState(TrayIcon::Normal, 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        !second.calls(QStringLiteral("notifications"), QStringLiteral("CloseNotification")).isEmpty(),
        orvtest::programStartMs());

    const QString agentCalls = idCallsOf(second).join(QStringLiteral(", "));
    const QJsonObject mailNow = openNotice(second, mailId);
    QVERIFY2(
        !mailNow.isEmpty(),
        qPrintable(QStringLiteral("\"Mail 1\" (id %1) closed; the agent's calls: %2").arg(mailId).arg(agentCalls)));
    QVERIFY2(mailNow.value(QStringLiteral("summary")).toString() == QLatin1String("Mail 1")
                 && mailNow.value(QStringLiteral("replaced")).toInt() == 0,
             qPrintable(QStringLiteral("\"Mail 1\" (id %1) replaced by \"%2\"; the agent's calls: %3")
                            .arg(mailId)
                            .arg(mailNow.value(QStringLiteral("summary")).toString(), agentCalls)));
    QVERIFY2(!agentCalls.contains(QStringLiteral("(%1)").arg(mailId)), qPrintable(agentCalls));
    QCOMPARE(opened.count(), 0);
    QVERIFY2(pausesAfter.isEmpty(),
             qPrintable(QStringLiteral("the status notice on the new server after %1 ms, after pauses: %2; the "
                                       "agent's calls there: %3")
                            .arg(shownAfter)
                            .arg(pausesAfter.join(QStringLiteral("; ")), agentCalls)));
}

// Offered to the bus, the server answers the capability query and the
// status notice's Notify, and ends at once: it died showing the notice.
// With the status notice set again every 2 s (the agent without its
// daemon), it is started again after each pause, 1 s and twice as long each
// time, not at every refresh: no two starts come closer than the pause
// between them (a loaded machine only spreads them out), and it is asked
// again after each pause, not given up.
void tst_NotificationServerOwner::serverEndingAfterItsAnswer()
{
    // How long the starts are watched at least, and how long the first
    // three may take: each start of a sanitizer build on a loaded machine
    // takes seconds.
    constexpr int kPeriodMs = 20000;
    const int threeStartsMs = 3 * kSlowMs;
    // A server that kept its name this long after its start may have kept
    // it a second after its answer (a timer ending up to 5% early): it
    // showed the notice, and the pause after it is back to the first.
    const qint64 keptNameMs = DBusNotificationManager::kDiedShowing.count() * 95 / 100;

    m_offered = std::make_unique<orvtest::DesktopStandin>();
    QVERIFY(m_offered->offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService,
                                          {"--notifications", "--exit-after-first-answer-of", "Notify"}));
    // From the client's capability query at construction.
    orvtest::NotificationServerStarts starts(kPeriodMs);
    TrayIconGnome gnome(QStringLiteral("Orvane"));
    gnome.setState(TrayIcon::NoConnection, 0);
    QTimer refresh;
    connect(&refresh, &QTimer::timeout, &gnome, [&gnome] { gnome.setState(TrayIcon::NoConnection, 0); });
    refresh.start(kRefresh);

    QTRY_VERIFY2_WITH_TIMEOUT(starts.done(keptNameMs), qPrintable(starts.text()), threeStartsMs);
    qInfo().noquote() << starts.text();
    QVERIFY2(starts.tooClose(keptNameMs).isEmpty(), qPrintable(starts.tooClose(keptNameMs)));
    QTRY_COMPARE_WITH_TIMEOUT(gnome.notifier()->state(), DBusNotificationManager::State::Vanished, kSlowMs);
    QCOMPARE(gnome.notifier()->fixedId(), -1);
}

// Closed at once twice (or more), the pause before the status notice is
// shown again has grown to 4 s (or more). Shown, left up two seconds and
// withdrawn by the agent: shown again and closed at once, it comes back
// after the first pause, 1 s, and in any case before the one it had grown
// to (a loaded machine only makes the pause longer).
void tst_NotificationServerOwner::reshowPauseAfterAWithdrawal()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications", "--close-at-once"}), standin.errorOutput().constData());
    DBusNotificationManager manager;
    const Notification status(QStringLiteral("Orvane"), QStringLiteral("Loading…"), Notification::Persistent);
    manager.updateFixed(status);

    QList<qint64> times;
    QVERIFY2(QTest::qWaitFor([&] { return (times = standin.notifyTimes()).size() >= 2; }, orvtest::programStartMs()),
             qPrintable(orvtest::notifyGapsText(times)));
    QVERIFY(standin.succeeds(QStringLiteral("notifications.closeAtOnce"), {{"on", false}}));
    QTRY_VERIFY_WITH_TIMEOUT(manager.fixedId() > 0 && !openNotice(standin, manager.fixedId()).isEmpty(),
                             orvtest::programStartMs());
    // Up well past the close-at-once bound.
    QTest::qWait(2000);
    manager.closeFixed();
    QTRY_VERIFY_WITH_TIMEOUT(openNotices(standin).isEmpty(), orvtest::programStartMs());

    QVERIFY(standin.succeeds(QStringLiteral("notifications.closeAtOnce"), {{"on", true}}));
    const int before = standin.notifyTimes().size();
    manager.updateFixed(status);
    QVERIFY2(
        QTest::qWaitFor([&] { return (times = standin.notifyTimes()).size() >= before + 2; }, orvtest::programStartMs()),
        qPrintable(orvtest::notifyGapsText(times)));
    // Every Notify before the one left up was closed at once, each pause
    // twice the one before. A coarse timer may end a pause up to 5% early:
    // one not back to the first is longer than 95% of the one it had grown
    // to.
    const qint64 grownTo = 1000LL << (before - 1);
    const qint64 pause = times.at(before + 1) - times.at(before);
    QVERIFY2(pause >= 950 && pause < grownTo * 95 / 100,
             qPrintable(QStringLiteral("a pause of %1 ms, not back to 1000 ms, below the %2 ms it had grown to; %3")
                            .arg(pause)
                            .arg(grownTo)
                            .arg(orvtest::notifyGapsText(times))));
}

QTEST_GUILESS_MAIN(tst_NotificationServerOwner)
#include "tst_notificationserverowner.moc"
