// The notification server stopped (SIGSTOP) for longer than the client's
// call time-out while the status notice changes, then resumed: a hung
// server that comes back. It shows one status notice afterwards, in the
// state wanted last (or none, when the state is normal by then); none once
// the state is normal again, and none after the agent ends. A server
// replaced while it is stopped shows none of the agent's notices once it
// resumes, and the one that took its name shows the status notice at once,
// and a notice whose Notify was out to the stopped one too, once.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "tests/agent/tray/notificationclient.h"
#include "tests/agent/tray/serverstop.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/waituntil.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const int kSlowMs = orvtest::scaledMs(30000);
const QString kProduct = QStringLiteral("Orvane");
// The client's time-out of its calls: short, so that a stop outlasts it
// several times over.
const int kCallTimeoutMs = orvtest::scaledMs(1000);

// The bodies of the agent's status notices the server shows.
QStringList statusBodies(const orvtest::DesktopStandin& standin)
{
    QStringList bodies;
    const QJsonArray open =
        standin.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray();
    for (const QJsonValue& value : open) {
        const QJsonObject notice = value.toObject();
        if (notice.value(QStringLiteral("summary")).toString() == kProduct)
            bodies << notice.value(QStringLiteral("body")).toString();
    }
    return bodies;
}

// Returns once the server there has answered the calls this process sent
// it before: a call of ours goes after them on the same connection.
bool callsAnswered()
{
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        DBusNotificationManager::kService, DBusNotificationManager::kPath, DBusNotificationManager::kInterface,
        QStringLiteral("GetServerInformation"));
    return QDBusConnection::sessionBus().call(ask, QDBus::Block, kSlowMs).type() == QDBusMessage::ReplyMessage;
}

using Stop = orvtest::ServerStop;

// The status variant with the short time-out, its status notice
// ("Loading…") on `server`; null when it does not get there.
std::unique_ptr<TrayIconGnome> statusShownOn(const orvtest::DesktopStandin& server)
{
    auto gnome = std::make_unique<TrayIconGnome>(kProduct, nullptr, std::chrono::milliseconds(kCallTimeoutMs));
    gnome->setState(TrayIcon::NoConnection, 0);
    const bool shown = QTest::qWaitFor(
        [&] { return gnome->notifier()->fixedId() > 0 && statusBodies(server) == QStringList{"Loading…"}; }, kSlowMs);
    return shown ? std::move(gnome) : nullptr;
}

} // namespace

class tst_NotificationServerStopped : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stoppedWhileTheStateChanges_data();
    void stoppedWhileTheStateChanges();
    void replacedWhileStopped();
    void replacedWhileANoticeIsOut_data();
    void replacedWhileANoticeIsOut();

private:
    orvtest::PrivateDBus m_bus;
};

void tst_NotificationServerStopped::initTestCase()
{
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
}

void tst_NotificationServerStopped::stoppedWhileTheStateChanges_data()
{
    // What the server shows when it is stopped: the status notice, or
    // nothing (the notice withdrawn just before, so that the next goes out
    // as a new one).
    QTest::addColumn<bool>("shownAtStop");
    // The states given while it is stopped, a call time-out and more apart.
    QTest::addColumn<QList<int>>("states");
    // The agent ends while it is stopped.
    QTest::addColumn<bool>("endsStopped");

    const QList<int> twoAlerts{TrayIcon::UpdateFailed, TrayIcon::CorvelDisabled};
    // -1: the state is normal (the notice withdrawn).
    QTest::newRow("shown anew") << false << twoAlerts << false;
    QTest::newRow("replaced in place") << true << twoAlerts << false;
    QTest::newRow("shown anew, then withdrawn") << false << QList<int>{TrayIcon::UpdateFailed, -1} << false;
    QTest::newRow("replaced, then withdrawn") << true << QList<int>{TrayIcon::UpdateFailed, -1} << false;
    QTest::newRow("shown anew, the agent ends") << false << QList<int>{TrayIcon::UpdateFailed} << true;
    QTest::newRow("replaced, the agent ends") << true << QList<int>{TrayIcon::UpdateFailed} << true;
}

void tst_NotificationServerStopped::stoppedWhileTheStateChanges()
{
    QFETCH(bool, shownAtStop);
    QFETCH(QList<int>, states);
    QFETCH(bool, endsStopped);

    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications"}), standin.errorOutput().constData());
    std::unique_ptr<TrayIconGnome> gnome = statusShownOn(standin);
    QVERIFY(gnome);
    if (!shownAtStop) {
        gnome->setState(TrayIcon::Normal, 0);
        QVERIFY(QTest::qWaitFor([&] { return gnome->notifier()->fixedId() < 0 && statusBodies(standin).isEmpty(); },
                                kSlowMs));
    }

    Stop stop(standin);
    QVERIFY2(stop.stopped(), qPrintable(stop.why()));
    QString wanted;
    for (const int state : qAsConst(states)) {
        if (state < 0) {
            gnome->setState(TrayIcon::Normal, 0);
            wanted.clear();
        } else {
            gnome->setState(TrayIcon::Alert, state);
            wanted = TrayIconGnome::alertText(state);
        }
        // Stopped well past the client's time-out (and the pauses after).
        QTest::qWait(3 * kCallTimeoutMs);
    }
    if (endsStopped) {
        gnome.reset();
        wanted.clear();
    }
    QVERIFY2(stop.resume(), qPrintable(stop.why()));

    // Back: the notice wanted last, once, or none, once the calls sent
    // while it was stopped are answered.
    QVERIFY(callsAnswered());
    ORV_WAIT_COMPARE(statusBodies(standin), wanted.isEmpty() ? QStringList() : QStringList{wanted}, kSlowMs);
    if (!gnome) {
        QTRY_COMPARE_WITH_TIMEOUT(DBusNotificationManager::pendingWithdrawals(), 0, kSlowMs);
        QCOMPARE(statusBodies(standin), QStringList());
        return;
    }

    // Normal: none; an alert: one; the agent's end: none.
    gnome->setState(TrayIcon::Normal, 0);
    ORV_WAIT_COMPARE(statusBodies(standin), QStringList(), kSlowMs);
    gnome->setState(TrayIcon::Alert, TrayIcon::GateFailed);
    ORV_WAIT_COMPARE(statusBodies(standin), QStringList{"Corvel Gate failed"}, kSlowMs);
    gnome.reset();
    QVERIFY(DBusNotificationManager::finishWithdrawals(std::chrono::milliseconds(kSlowMs)));
    ORV_WAIT_COMPARE(statusBodies(standin), QStringList(), kSlowMs);
}

// The first server shows the status notice and is stopped; the state
// changes (its replacement goes to the stopped one); a second takes the
// name over. The second shows the status notice at once, the first shows
// nothing of the agent's once it resumes, and neither does after the
// agent ends.
void tst_NotificationServerStopped::replacedWhileStopped()
{
    orvtest::DesktopStandin first;
    QVERIFY2(first.start({"--notifications"}), first.errorOutput().constData());
    std::unique_ptr<TrayIconGnome> gnome = statusShownOn(first);
    QVERIFY(gnome);

    Stop stop(first);
    QVERIFY2(stop.stopped(), qPrintable(stop.why()));
    gnome->setState(TrayIcon::Alert, TrayIcon::UpdateFailed);
    QTest::qWait(3 * kCallTimeoutMs);
    orvtest::DesktopStandin second;
    QVERIFY2(second.start({"--notifications", "--replace"}), second.errorOutput().constData());
    ORV_WAIT_COMPARE(statusBodies(second), QStringList{"Update failed"}, kSlowMs);

    QVERIFY2(stop.resume(), qPrintable(stop.why()));
    ORV_WAIT_COMPARE(statusBodies(first), QStringList(), kSlowMs);
    QCOMPARE(statusBodies(second), QStringList{"Update failed"});
    gnome.reset();
    QVERIFY(DBusNotificationManager::finishWithdrawals(std::chrono::milliseconds(kSlowMs)));
    ORV_WAIT_COMPARE(statusBodies(second), QStringList(), kSlowMs);
    QCOMPARE(statusBodies(first), QStringList());
}

void tst_NotificationServerStopped::replacedWhileANoticeIsOut_data()
{
    QTest::addColumn<bool>("status");
    // The client is gone (the agent ended) before the first resumes.
    QTest::addColumn<bool>("endsFirst");
    QTest::newRow("status notice") << true << false;
    // The client as the system-tray variant uses it: a notice it does not
    // show goes to the fallback.
    QTest::newRow("notices") << false << false;
    QTest::newRow("status notice, the agent ends first") << true << true;
    QTest::newRow("notices, the agent ends first") << false << true;
}

// A notice goes to a server that is stopped (its Notify unanswered, the
// client's time-out the bus's 25 s); 3 s later a second server takes the
// name over. The notice goes to the second at once, as the agent's notice,
// and does not fail; the first, resumed, shows it (its call was waiting
// there) and has it closed, whether the client is still there or not, and
// shows nothing of the agent's.
void tst_NotificationServerStopped::replacedWhileANoticeIsOut()
{
    QFETCH(bool, status);
    QFETCH(bool, endsFirst);
    const QString threat = QStringLiteral("Threat detected");
    orvtest::DesktopStandin first;
    QVERIFY2(first.start({"--notifications"}), first.errorOutput().constData());
    auto client = std::make_unique<orvtest::NotificationClient>(status);
    QTRY_VERIFY_WITH_TIMEOUT(client->manager()->state() == DBusNotificationManager::State::Available
                                 && (!status || orvtest::shownTitles(first) == QStringList{kProduct}),
                             kSlowMs);

    Stop stop(first);
    QVERIFY2(stop.stopped(), qPrintable(stop.why()));
    client->show(threat);
    QTest::qWait(3000);
    orvtest::DesktopStandin second;
    QVERIFY2(second.start({"--notifications", "--replace"}), second.errorOutput().constData());
    QElapsedTimer sinceTaken;
    sinceTaken.start();
    const bool shown = QTest::qWaitFor([&] { return orvtest::shownTitles(second).contains(threat); }, kSlowMs);
    QVERIFY2(shown, qPrintable(client->describe()));
    // Well before the time-out of the call out to the first.
    QVERIFY2(sinceTaken.elapsed() < DBusNotificationManager::kCallTimeout.count() / 2,
             qPrintable(QString::number(sinceTaken.elapsed())));
    if (status)
        ORV_WAIT_COMPARE(orvtest::shownTitles(second).count(kProduct), 1, kSlowMs);
    QCOMPARE(client->failures(), 0);
    if (endsFirst) {
        client.reset();
        QVERIFY(DBusNotificationManager::finishWithdrawals(std::chrono::milliseconds(kSlowMs)));
    }

    // The first resumes: it answers the calls that waited for it, the
    // notice's Notify first, and closes what the client closes there.
    QVERIFY2(stop.resume(), qPrintable(stop.why()));
    const auto threatAnswered = [&] {
        for (const QJsonValue& call : first.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
            const QJsonObject notify = call.toObject();
            if (notify.value(QStringLiteral("args")).toArray().at(3).toString() == threat)
                return notify.contains(QStringLiteral("reply"));
        }
        return false;
    };
    QVERIFY(QTest::qWaitFor(threatAnswered, kSlowMs));
    ORV_WAIT_COMPARE(orvtest::shownTitles(first), QStringList(), kSlowMs);
    QCOMPARE(orvtest::shownTitles(second).count(threat), 1);
    if (client)
        QCOMPARE(client->failures(), 0);
}

QTEST_GUILESS_MAIN(tst_NotificationServerStopped)
#include "tst_notificationserverstopped.moc"
