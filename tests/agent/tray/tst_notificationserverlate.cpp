// The agent's client of the notification server when the server is slow:
// started by the bus on demand and 4 s in coming up, or not answering the
// capability query in time, or ending at its first call. A slow answer is
// waited for (the notices held for it go to the server, none falls back); an
// unanswered query, or one that finds no server, fails only the notices held
// for it, and is asked again when the service gets an owner or with the next
// notice, after a pause that grows with each failure (a notice given during
// it falls back at once), while an error reply of the server's own leaves
// the client unavailable until another server takes the name.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "tests/agent/tray/notificationclient.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/waituntil.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// A sanitizer build on a loaded machine.
const int kSlowMs = orvtest::scaledMs(30000);
constexpr int kLateStartMs = 4000;

} // namespace

using orvtest::shownTitles;

class tst_NotificationServerLate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void slowStartWithinTheTimeOut();
    void startAfterTheTimeOut();
    void unansweredQueryAskedAgain_data();
    void unansweredQueryAskedAgain();
    void crashingServerAskedAfterGrowingPauses();

private:
    // The notification service stand-in, started by the bus at the first
    // call and taking its name kLateStartMs later.
    bool offerLateService(orvtest::DesktopStandin& standin) const
    {
        return standin.offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService,
                                          {"--notifications", "--register-after", QString::number(kLateStartMs)});
    }

    orvtest::PrivateDBus m_bus;
};

void tst_NotificationServerLate::initTestCase()
{
    qRegisterMetaType<Notification>();
    qRegisterMetaType<DBusNotificationManager::State>();
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
}

// With the real time-out the answer 4 s late is waited for: the notice given
// meanwhile is shown by the server, and so are the later ones.
void tst_NotificationServerLate::slowStartWithinTheTimeOut()
{
    orvtest::DesktopStandin standin;
    QVERIFY(offerLateService(standin));
    QElapsedTimer clock;
    clock.start();
    DBusNotificationManager manager;
    QSignalSpy failed(&manager, &DBusNotificationManager::notificationFailed);
    manager.show(Notification(QStringLiteral("Early"), QStringLiteral("x"), 0));
    QTRY_COMPARE_WITH_TIMEOUT(manager.state(), DBusNotificationManager::State::Available, kSlowMs);
    QVERIFY2(clock.elapsed() >= kLateStartMs - 500, qPrintable(QString::number(clock.elapsed())));
    manager.show(Notification(QStringLiteral("Later"), QStringLiteral("y"), 0));
    ORV_WAIT_COMPARE(shownTitles(standin), (QStringList{"Early", "Later"}), kSlowMs);
    QCOMPARE(failed.count(), 0);
}

// A time-out shorter than the start: the notice held for the query falls
// back at the time-out; the service coming up is asked again at once, and
// the later notices are shown by it.
void tst_NotificationServerLate::startAfterTheTimeOut()
{
    orvtest::DesktopStandin standin;
    QVERIFY(offerLateService(standin));
    DBusNotificationManager manager(nullptr, 1000ms);
    QSignalSpy failed(&manager, &DBusNotificationManager::notificationFailed);
    QSignalSpy states(&manager, &DBusNotificationManager::stateChanged);
    manager.show(Notification(QStringLiteral("Early"), QStringLiteral("x"), 0));
    QVERIFY(failed.wait(kSlowMs));
    QCOMPARE(failed.at(0).at(0).value<Notification>().title(), QStringLiteral("Early"));
    QCOMPARE(manager.state(), DBusNotificationManager::State::NoAnswer);

    // No notice needed: the service's owner appearing brings the question.
    QTRY_COMPARE_WITH_TIMEOUT(manager.state(), DBusNotificationManager::State::Available, kSlowMs);
    QCOMPARE(states.last().at(0).value<DBusNotificationManager::State>(), DBusNotificationManager::State::Available);
    manager.show(Notification(QStringLiteral("Later"), QStringLiteral("y"), 0));
    ORV_WAIT_COMPARE(shownTitles(standin), QStringList{"Later"}, kSlowMs);
    QCOMPARE(failed.count(), 1);
}

// The server there, the capability query failing three ways: a query left
// unanswered, or told there is no server, is asked again once the pause
// after it is over (a notice given during the pause falls back at once and
// asks for the query then); an error reply of the server's own holds while
// that server keeps the name.
void tst_NotificationServerLate::unansweredQueryAskedAgain_data()
{
    QTest::addColumn<QJsonObject>("fault");
    // The client's call time-out: short where the query is left
    // unanswered, as the test waits it out; the stand-in's answer to the
    // next query must still come within it.
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<DBusNotificationManager::State>("state");
    QTest::addColumn<QStringList>("shown");

    const int standard = int(DBusNotificationManager::kCallTimeout.count());
    QTest::newRow("no answer") << QJsonObject{{"on", "GetCapabilities"}, {"times", 1}, {"hang", true}}
                               << orvtest::scaledMs(2000) << DBusNotificationManager::State::NoAnswer
                               << QStringList{"Third", "Fourth"};
    QTest::newRow("error reply") << QJsonObject{{"on", "GetCapabilities"},
                                                {"times", 1},
                                                {"error", "org.freedesktop.DBus.Error.Failed"}}
                                 << standard << DBusNotificationManager::State::Unavailable << QStringList();
    QTest::newRow("no server") << QJsonObject{{"on", "GetCapabilities"},
                                              {"times", 1},
                                              {"error", "org.freedesktop.DBus.Error.ServiceUnknown"}}
                               << standard << DBusNotificationManager::State::Vanished
                               << QStringList{"Third", "Fourth"};
}

void tst_NotificationServerLate::unansweredQueryAskedAgain()
{
    QFETCH(QJsonObject, fault);
    QFETCH(int, timeoutMs);
    QFETCH(DBusNotificationManager::State, state);
    QFETCH(QStringList, shown);

    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications"}), standin.errorOutput().constData());
    QVERIFY(standin.succeeds(QStringLiteral("notifications.fault"), fault));
    DBusNotificationManager manager(nullptr, std::chrono::milliseconds(timeoutMs));
    QSignalSpy failed(&manager, &DBusNotificationManager::notificationFailed);
    const auto queries = [&] {
        return standin.calls(QStringLiteral("notifications"), QStringLiteral("GetCapabilities")).size();
    };
    manager.show(Notification(QStringLiteral("First"), QStringLiteral("x"), 0));
    QVERIFY(failed.wait(kSlowMs));
    QCOMPARE(manager.state(), state);

    if (shown.isEmpty()) {
        QVERIFY(!manager.isPausing());
        manager.show(Notification(QStringLiteral("Second"), QStringLiteral("y"), 0));
        manager.show(Notification(QStringLiteral("Third"), QStringLiteral("z"), 0));
        QCOMPARE(failed.count(), 3);
        QCOMPARE(standin.calls(QStringLiteral("notifications")).size(), 1);
        return;
    }
    // During the pause: no query, the notice falls back.
    QVERIFY(manager.isPausing());
    manager.show(Notification(QStringLiteral("Second"), QStringLiteral("y"), 0));
    QCOMPARE(failed.count(), 2);
    QCOMPARE(queries(), 1);
    // Asked when the pause is over; the later notices reach the server.
    QTRY_COMPARE_WITH_TIMEOUT(manager.state(), DBusNotificationManager::State::Available, kSlowMs);
    QCOMPARE(queries(), 2);
    manager.show(Notification(QStringLiteral("Third"), QStringLiteral("z"), 0));
    manager.show(Notification(QStringLiteral("Fourth"), QStringLiteral("w"), 0));
    ORV_WAIT_COMPARE(shownTitles(standin), shown, kSlowMs);
    QCOMPARE(failed.count(), 2);
}

// A server the bus starts at every call and that ends at its first call,
// unanswered: told from one that does not answer in time, and asked again
// only after a pause that doubles each time, for as long as the status
// notice waits to be shown. A notice given during a pause waits for the
// next server (the status variant has no fallback), and starts nothing.
void tst_NotificationServerLate::crashingServerAskedAfterGrowingPauses()
{
    orvtest::DesktopStandin standin;
    QVERIFY(standin.offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService,
                                       {"--notifications", "--exit-at-first-call"}));
    QElapsedTimer clock;
    QList<qint64> startsAtMs;
    QDBusServiceWatcher starts(DBusNotificationManager::kService, QDBusConnection::sessionBus(),
                               QDBusServiceWatcher::WatchForRegistration);
    connect(&starts, &QDBusServiceWatcher::serviceRegistered, this, [&] { startsAtMs << clock.elapsed(); });
    clock.start();
    TrayIconGnome gnome(QStringLiteral("Orvane"));
    DBusNotificationManager* manager = gnome.notifier();
    QSignalSpy failed(manager, &DBusNotificationManager::notificationFailed);
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), DBusNotificationManager::State::Vanished, kSlowMs);
    QVERIFY(manager->isPausing());
    QCOMPARE(startsAtMs.size(), 1);
    gnome.showNotification(Notification(QStringLiteral("Threat detected"), QStringLiteral("x"), 0));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(startsAtMs.size(), 1);

    // Started again after 1, 2 and 4 s (a coarse timer may end a pause a
    // little early), each time gone before answering.
    QTRY_COMPARE_WITH_TIMEOUT(startsAtMs.size(), 4, kSlowMs);
    for (int i = 1; i < 4; ++i) {
        const qint64 pause = startsAtMs.at(i) - startsAtMs.at(i - 1);
        QVERIFY2(pause >= (1000 << (i - 1)) * 95 / 100,
                 qPrintable(QStringLiteral("pause %1: %2 ms").arg(i).arg(pause)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), DBusNotificationManager::State::Vanished, kSlowMs);
    QVERIFY(manager->isPausing());
    QCOMPARE(manager->fixedId(), -1);
    // Still waiting, for less than a minute.
    QCOMPARE(failed.count(), 0);
    QCOMPARE(gnome.takeHeldNotices().size(), 1);
}

QTEST_GUILESS_MAIN(tst_NotificationServerLate)
#include "tst_notificationserverlate.moc"
