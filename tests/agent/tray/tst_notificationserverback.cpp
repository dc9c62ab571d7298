// The notification server missing at one moment and there at the next: the
// agent's client asks the one that comes, whatever happened before (nobody
// owned the name, the bus could not start the server, the server refused
// the capability query, it ended just after showing a notice, it hung on
// the status notice, it crashed with the status notice up). A server that
// takes the name is asked at once, whatever pause runs; one the client
// calls for (the bus starts it) once the pause is over. The status notice
// reaches it, and so does the next notice; with the status notice, a
// notice given while there was no server too. Each on a private session
// bus with the desktop stand-in, started by the test or by the bus.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "tests/agent/tray/notificationclient.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/waituntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>
#include <utility>

using namespace std::chrono_literals;

namespace {

const int kSlowMs = orvtest::scaledMs(30000);
// A query and a Notify, answered, after the pause is over.
const int kRoundTripMs = orvtest::scaledMs(5000);
// The longest pause the client may be in.
const int kPauseMs = orvtest::scaledMs(int(DBusNotificationManager::kRetryMax.count()));
const QString kProduct = orvtest::kStatusProduct;

using orvtest::NotificationClient;
using orvtest::shownTitles;

} // namespace

class tst_NotificationServerBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void serverComesWhileTheQueryHangs_data();
    void serverComesWhileTheQueryHangs();
    void serverComesLater_data();
    void serverComesLater();
    void serverBackAfterEndingJustAfterAnswering_data();
    void serverBackAfterEndingJustAfterAnswering();
    void firstStatusNoticeHangs_data();
    void firstStatusNoticeHangs();
    void statusServerCrashesWithTheNoticeUp();

private:
    // Within a round trip of the time the client spends outside its pauses
    // (the one running when `server` came, and one more a query then out
    // may start), the client is ready and, for the status variant, the
    // status notice is on `server`; the next notice is shown there.
    void reachesTheServerThere(NotificationClient& client, const orvtest::DesktopStandin& server);

    orvtest::PrivateDBus m_bus;
};

void tst_NotificationServerBack::initTestCase()
{
    qRegisterMetaType<Notification>();
    qRegisterMetaType<DBusNotificationManager::State>();
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
}

void tst_NotificationServerBack::reachesTheServerThere(NotificationClient& client,
                                                       const orvtest::DesktopStandin& server)
{
    DBusNotificationManager* manager = client.manager();
    const auto there = [&] {
        return manager->state() == DBusNotificationManager::State::Available
               && (!client.hasStatus() || shownTitles(server).contains(kProduct));
    };
    // A query out when the server came may still fail and start a pause:
    // only the time outside pauses counts.
    QElapsedTimer all;
    all.start();
    qint64 outsidePauses = 0;
    bool pausing = manager->isPausing();
    QElapsedTimer turn;
    turn.start();
    while (!there() && outsidePauses < kRoundTripMs && all.elapsed() < 2 * kPauseMs) {
        QTest::qWait(20);
        const bool before = std::exchange(pausing, manager->isPausing());
        if (!before && !pausing)
            outsidePauses += turn.elapsed();
        turn.restart();
    }
    QVERIFY2(there(), qPrintable(QStringLiteral("%1 ms outside pauses, %2 ms in all: %3; the server there shows "
                                                "[%4] after %5 calls")
                                     .arg(outsidePauses)
                                     .arg(all.elapsed())
                                     .arg(client.describe(), shownTitles(server).join(QStringLiteral(", ")))
                                     .arg(server.calls(QStringLiteral("notifications")).size())));
    const int failed = client.failures();
    client.show(QStringLiteral("Threat detected"));
    QTRY_VERIFY2_WITH_TIMEOUT(shownTitles(server).contains(QStringLiteral("Threat detected")),
                              qPrintable(client.describe()), kSlowMs);
    QCOMPARE(client.failures(), failed);
}

void tst_NotificationServerBack::serverComesWhileTheQueryHangs_data()
{
    // Whether the first server was there when the client asked, or the bus
    // started it for the query that found nobody.
    QTest::addColumn<bool>("byTheBus");
    QTest::newRow("there") << false;
    QTest::newRow("started by the bus for the query") << true;
}

// The first server never answers the capability query; a second takes the
// name over while the client (with the bus's 25 s time-out) still waits for
// that answer. The second is asked at once: the status notice and the
// threat given meanwhile are on it well before the first query's time-out,
// which never ends the client's wait in a failure.
void tst_NotificationServerBack::serverComesWhileTheQueryHangs()
{
    QFETCH(bool, byTheBus);
    orvtest::DesktopStandin first;
    // Started now, it takes the name on command.
    orvtest::DesktopStandin second;
    QVERIFY2(second.start({"--notifications", "--replace", "--register-after", "-1"}),
             second.errorOutput().constData());
    const QJsonObject hang{{"on", "GetCapabilities"}, {"hang", true}};
    if (!byTheBus) {
        QVERIFY2(first.start({"--notifications"}), first.errorOutput().constData());
        QVERIFY(first.succeeds(QStringLiteral("notifications.fault"), hang));
    } else {
        // The query waits at the bus until the server it started takes the
        // name, which it does once it is told to hang.
        QVERIFY(first.offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService,
                                         {"--notifications", "--register-after", "-1"}));
    }
    NotificationClient client(true);
    QSignalSpy states(client.manager(), &DBusNotificationManager::stateChanged);
    if (byTheBus) {
        QVERIFY(QTest::qWaitFor([&] { return first.succeeds(QStringLiteral("notifications.fault"), hang); },
                                orvtest::programStartMs()));
        QVERIFY(first.succeeds(QStringLiteral("names.take")));
    }
    QVERIFY(QTest::qWaitFor(
        [&] { return !first.calls(QStringLiteral("notifications"), QStringLiteral("GetCapabilities")).isEmpty(); },
        kSlowMs));
    client.show(QStringLiteral("Threat while asking"));

    QElapsedTimer sinceTaken;
    QVERIFY(second.succeeds(QStringLiteral("names.take")));
    sinceTaken.start();
    const bool shown = QTest::qWaitFor(
        [&] {
            const QStringList titles = shownTitles(second);
            return titles.contains(kProduct) && titles.contains(QStringLiteral("Threat while asking"));
        },
        kSlowMs);
    QVERIFY2(shown, qPrintable(client.describe()));
    // The first query went out less than a round trip before the name
    // changed hands: its time-out is still most of 25 s away.
    QVERIFY2(sinceTaken.elapsed() < DBusNotificationManager::kCallTimeout.count() * 3 / 4,
             qPrintable(QString::number(sinceTaken.elapsed())));
    for (const QList<QVariant>& state : qAsConst(states))
        QVERIFY(state.at(0).value<DBusNotificationManager::State>() == DBusNotificationManager::State::Available);
    QCOMPARE(client.failures(), 0);
}

void tst_NotificationServerBack::serverComesLater_data()
{
    QTest::addColumn<bool>("status");
    // absent: nobody owns the name; activation: the bus starts a server
    // that ends at start; refusing: a server refuses the capability query
    // with an error of its own, and the one that comes takes its name over.
    QTest::addColumn<QString>("before");
    for (const char* before : {"absent", "activation", "refusing"}) {
        QTest::addRow("status notice, %s", before) << true << QString::fromLatin1(before);
        QTest::addRow("notices, %s", before) << false << QString::fromLatin1(before);
    }
}

// No server for the client's first query (the agent started before the
// desktop's server, say), and a notice given meanwhile falls back, or, with
// the status notice (no fallback), waits; then a server takes the name.
void tst_NotificationServerBack::serverComesLater()
{
    QFETCH(bool, status);
    QFETCH(QString, before);

    orvtest::DesktopStandin first;
    QStringList options{"--notifications"};
    if (before == QLatin1String("activation")) {
        QVERIFY(first.offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService,
                                         {"--notifications", "--exit-at-start"}));
    } else if (before == QLatin1String("refusing")) {
        QVERIFY2(first.start({"--notifications"}), first.errorOutput().constData());
        QVERIFY(first.succeeds(QStringLiteral("notifications.fault"),
                               {{"on", "GetCapabilities"}, {"error", "org.freedesktop.DBus.Error.Failed"}}));
        options << QStringLiteral("--replace");
    }

    NotificationClient client(status);
    DBusNotificationManager* manager = client.manager();
    QTRY_VERIFY_WITH_TIMEOUT(manager->state() != DBusNotificationManager::State::Querying, kSlowMs);
    client.show(QStringLiteral("Threat on no server"));
    if (!status)
        QTRY_COMPARE_WITH_TIMEOUT(client.failures(), 1, kSlowMs);

    orvtest::DesktopStandin second;
    QVERIFY2(second.start(options), second.errorOutput().constData());
    reachesTheServerThere(client, second);
    QCOMPARE(shownTitles(second).contains(QStringLiteral("Threat on no server")), status);
    QCOMPARE(client.failures(), status ? 0 : 1);
}

void tst_NotificationServerBack::serverBackAfterEndingJustAfterAnswering_data()
{
    QTest::addColumn<bool>("status");
    QTest::newRow("status notice") << true;
    QTest::newRow("notices") << false;
}

// The server answers its first Notify (the status notice, or a notice) and
// ends just after: the client pauses. The query after the pause (asked for
// the status notice, or for the next notice) finds no owner. The server is
// started again after that.
void tst_NotificationServerBack::serverBackAfterEndingJustAfterAnswering()
{
    QFETCH(bool, status);

    orvtest::DesktopStandin first;
    QVERIFY2(first.start({"--notifications", "--exit-after-first-answer-of", "Notify"}),
             first.errorOutput().constData());
    NotificationClient client(status);
    DBusNotificationManager* manager = client.manager();
    QSignalSpy states(manager, &DBusNotificationManager::stateChanged);
    if (!status)
        client.show(QStringLiteral("Threat shown and gone"));
    QTRY_COMPARE_WITH_TIMEOUT(first.process().state(), QProcess::NotRunning, kSlowMs);
    // The pause after the server that died showing the notice. The status
    // notice asks again at its end; without it, the next notice does.
    QTRY_VERIFY_WITH_TIMEOUT(manager->state() == DBusNotificationManager::State::Vanished, kSlowMs);
    if (!status) {
        QTRY_VERIFY_WITH_TIMEOUT(!manager->isPausing(), kPauseMs);
        client.show(QStringLiteral("Threat on no server"));
    }
    // The query after the pause found nobody.
    const auto queryFailed = [&] {
        for (int i = 1; i < states.size(); ++i) {
            if (states.at(i - 1).at(0).value<DBusNotificationManager::State>()
                    == DBusNotificationManager::State::Querying
                && states.at(i).at(0).value<DBusNotificationManager::State>()
                       != DBusNotificationManager::State::Available)
                return true;
        }
        return false;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(queryFailed(), qPrintable(client.describe()), kSlowMs);

    orvtest::DesktopStandin second;
    QVERIFY2(second.start({"--notifications"}), second.errorOutput().constData());
    reachesTheServerThere(client, second);
}

void tst_NotificationServerBack::firstStatusNoticeHangs_data()
{
    // true: the hung server is killed and the bus starts a sound one; false:
    // a sound one takes the name over, the hung one runs on.
    QTest::addColumn<bool>("killed");
    QTest::newRow("killed, the next started by the bus") << true;
    QTest::newRow("replaced") << false;
}

// The first server answers the capability query and never answers the
// status notice's Notify.
void tst_NotificationServerBack::firstStatusNoticeHangs()
{
    QFETCH(bool, killed);

    orvtest::DesktopStandin first;
    QVERIFY2(first.start({"--notifications"}), first.errorOutput().constData());
    QVERIFY(first.succeeds(QStringLiteral("notifications.fault"), {{"on", "Notify"}, {"hang", true}}));
    NotificationClient client(true);
    QTRY_VERIFY_WITH_TIMEOUT(!first.calls(QStringLiteral("notifications"), QStringLiteral("Notify")).isEmpty(),
                             kSlowMs);

    orvtest::DesktopStandin second;
    if (killed) {
        QVERIFY(second.offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService, {"--notifications"}));
        QDBusServiceWatcher started(DBusNotificationManager::kService, QDBusConnection::sessionBus(),
                                    QDBusServiceWatcher::WatchForRegistration);
        QSignalSpy starts(&started, &QDBusServiceWatcher::serviceRegistered);
        first.process().kill();
        QVERIFY(first.process().waitForFinished(kSlowMs));
        // Gone before answering: the status notice waits for the pause, and
        // the call after it has the bus start the next server.
        QTRY_VERIFY_WITH_TIMEOUT(client.manager()->state() != DBusNotificationManager::State::Available, kSlowMs);
        QVERIFY2(starts.count() > 0 || starts.wait(kPauseMs + orvtest::programStartMs()),
                 qPrintable(client.describe()));
    } else {
        QVERIFY2(second.start({"--notifications", "--replace"}), second.errorOutput().constData());
    }
    reachesTheServerThere(client, second);
}

// The bus starts the server; it shows the status notice and crashes well
// after. Nothing else calls it: the client calls again after the pause, so
// the bus starts it again, and the status notice is on the new one.
void tst_NotificationServerBack::statusServerCrashesWithTheNoticeUp()
{
    orvtest::DesktopStandin standin;
    QVERIFY(standin.offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService, {"--notifications"}));
    int starts = 0;
    QDBusServiceWatcher started(DBusNotificationManager::kService, QDBusConnection::sessionBus(),
                                QDBusServiceWatcher::WatchForRegistration);
    connect(&started, &QDBusServiceWatcher::serviceRegistered, this, [&starts] { ++starts; });
    NotificationClient client(true);
    DBusNotificationManager* manager = client.manager();
    QTRY_VERIFY_WITH_TIMEOUT(manager->fixedId() > 0 && shownTitles(standin).contains(kProduct), kSlowMs);
    QCOMPARE(starts, 1);
    // Up longer than a server that dies showing it.
    QTest::qWait(int(DBusNotificationManager::kDiedShowing.count()) + 500);

    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(
        DBusNotificationManager::kService);
    QVERIFY(pid.isValid());
    QString why;
    QVERIFY2(orvtest::sendSignal(qint64(pid.value()), SIGKILL, &why), qPrintable(why));
    QTRY_VERIFY2_WITH_TIMEOUT(starts == 2,
                              qPrintable(QStringLiteral("%1 starts; %2").arg(starts).arg(client.describe())), kSlowMs);
    reachesTheServerThere(client, standin);
}

QTEST_GUILESS_MAIN(tst_NotificationServerBack)
#include "tst_notificationserverback.moc"
