// A notification server that comes while the client's pause after its
// failures has grown past half a minute, for the status variant and for
// the client alone (as the system-tray variant uses it): it is asked at
// once, and the notices reach it. On a private session bus with the
// desktop stand-in, which takes the name when the test says.
#include "agent/tray/dbusnotificationmanager.h"
#include "tests/agent/tray/notificationclient.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/waituntil.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using orvtest::NotificationClient;
using orvtest::shownTitles;

namespace {

const int kSlowMs = orvtest::scaledMs(30000);
const QString kProduct = orvtest::kStatusProduct;

} // namespace

class tst_NotificationServerPause : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void serverComesDuringALongPause();

private:
    orvtest::PrivateDBus m_bus;
};

void tst_NotificationServerPause::initTestCase()
{
    qRegisterMetaType<Notification>();
    qRegisterMetaType<DBusNotificationManager::State>();
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
}

// No server for half a minute: the pauses after the failed queries have
// grown to 32 s, for the status variant (which asks after each for its
// status notice) and for the client alone (given a notice now and then, as
// the system-tray variant is). A threat given then waits with the status
// variant. A server that takes the name is asked at once by both, long
// before their pauses end; the status notice and the threat that waited
// are on it, and a threat given a second later is shown there too.
void tst_NotificationServerPause::serverComesDuringALongPause()
{
    // The failed queries: after the sixth, the pause is 32 s.
    constexpr int kFailures = 6;
    constexpr qint64 kLongPauseMs = 32000;
    // Started now, it takes the name on command, so that its start takes
    // nothing from the pauses.
    orvtest::DesktopStandin server;
    QVERIFY2(server.start({"--notifications", "--register-after", "-1"}), server.errorOutput().constData());
    QElapsedTimer clock;
    clock.start();
    NotificationClient status(true);
    NotificationClient notices(false);
    QList<qint64> statusFailedAtMs;
    QList<qint64> noticesFailedAtMs;
    const auto recordFailures = [&](NotificationClient& client, QList<qint64>& atMs) {
        connect(client.manager(), &DBusNotificationManager::stateChanged, this,
                [&clock, &atMs](DBusNotificationManager::State state) {
                    if (state == DBusNotificationManager::State::Vanished)
                        atMs << clock.elapsed();
                });
    };
    recordFailures(status, statusFailedAtMs);
    recordFailures(notices, noticesFailedAtMs);
    // A notice during a pause has the client ask at its end.
    QTimer nudge;
    connect(&nudge, &QTimer::timeout, this, [&notices] { notices.show(QStringLiteral("Update failed")); });
    nudge.start(500);
    const int growMs = int(kLongPauseMs) + kSlowMs;
    QTRY_VERIFY_WITH_TIMEOUT(statusFailedAtMs.size() >= kFailures && noticesFailedAtMs.size() >= kFailures, growMs);
    nudge.stop();
    QVERIFY2(status.manager()->isPausing() && notices.manager()->isPausing(),
             qPrintable(status.describe() + QStringLiteral("; ") + notices.describe()));
    QCOMPARE(status.failures(), 0);
    status.show(QStringLiteral("Threat during the pause"));
    const int noticesFailed = notices.failures();

    QVERIFY(server.succeeds(QStringLiteral("names.take")));
    const qint64 cameAtMs = clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(status.manager()->state() == DBusNotificationManager::State::Available
                                 && notices.manager()->state() == DBusNotificationManager::State::Available,
                             kSlowMs);
    const qint64 readyAtMs = clock.elapsed();
    QVERIFY(QTest::qWaitFor([&] { return shownTitles(server).contains(kProduct); }, kSlowMs));
    const qint64 statusAtMs = clock.elapsed();
    qInfo().noquote() << QStringLiteral("both asked and answered %1 ms, the status notice on the server %2 ms after "
                                        "it took the name; the pauses began at %3 and %4 ms")
                             .arg(readyAtMs - cameAtMs)
                             .arg(statusAtMs - cameAtMs)
                             .arg(statusFailedAtMs.last())
                             .arg(noticesFailedAtMs.last());
    // Before the pauses end, a coarse timer allowing: the server came
    // right after they began, 30 s before.
    const qint64 pausesEndMs = std::min(statusFailedAtMs.at(kFailures - 1), noticesFailedAtMs.at(kFailures - 1))
                               + kLongPauseMs * 95 / 100;
    QVERIFY2(statusAtMs < pausesEndMs,
             qPrintable(QStringLiteral("the status notice at %1 ms, the pauses end at %2 ms; %3; %4")
                            .arg(statusAtMs)
                            .arg(pausesEndMs)
                            .arg(status.describe(), notices.describe())));
    ORV_WAIT_COMPARE(shownTitles(server).contains(QStringLiteral("Threat during the pause")), true, kSlowMs);

    QTest::qWait(1000);
    status.show(QStringLiteral("Threat detected"));
    notices.show(QStringLiteral("Threats"));
    ORV_WAIT_COMPARE(shownTitles(server).contains(QStringLiteral("Threat detected"))
                         && shownTitles(server).contains(QStringLiteral("Threats")),
                     true, kSlowMs);
    QCOMPARE(status.failures(), 0);
    QCOMPARE(notices.failures(), noticesFailed);
}

QTEST_GUILESS_MAIN(tst_NotificationServerPause)
#include "tst_notificationserverpause.moc"
