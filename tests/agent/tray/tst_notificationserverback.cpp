// The notification server missing at one moment and there at the next: the
// agent's client asks the one that comes, whatever happened before (nobody
// owned the name, the bus could not start the server, the server refused
// the capability query, it ended just after showing a notice, it hung on
// the status notice, it crashed with the status notice up). The status
// notice reaches the server that is there once the pause running when it
// came is over, and so does the next notice. Each on a private session bus
// with the desktop stand-in, started by the test or by the bus.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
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
const QString kProduct = QStringLiteral("Orvane");

QStringList shownTitles(const orvtest::DesktopStandin& standin)
{
    QStringList titles;
    const QJsonArray open =
        standin.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray();
    for (const QJsonValue& notice : open)
        titles << notice.toObject().value(QStringLiteral("summary")).toString();
    return titles;
}

QString stateText(DBusNotificationManager::State state)
{
    return QString::fromLatin1(QMetaEnum::fromType<DBusNotificationManager::State>().valueToKey(int(state)));
}

// The status notice's variant, or the client alone with one-off notices (as
// the system-tray variant uses it, no fixed notice wanted).
class Client
{
public:
    explicit Client(bool status)
    {
        if (status) {
            m_gnome = std::make_unique<TrayIconGnome>(kProduct);
            m_gnome->setState(TrayIcon::NoConnection, 0);
            m_manager = m_gnome->notifier();
        } else {
            m_own = std::make_unique<DBusNotificationManager>();
            m_manager = m_own.get();
        }
        m_failed = std::make_unique<QSignalSpy>(m_manager, &DBusNotificationManager::notificationFailed);
    }
    DBusNotificationManager* manager() const { return m_manager; }
    bool hasStatus() const { return bool(m_gnome); }
    int failures() const { return int(m_failed->count()); }
    void show(const QString& title)
    {
        const Notification note(title, QStringLiteral("Object: /home/user/eicar.com"), Notification::Brief);
        if (m_gnome)
            m_gnome->showNotification(note);
        else
            m_manager->show(note);
    }
    QString describe() const
    {
        return QStringLiteral("client %1%2, %3 notices failed")
            .arg(stateText(m_manager->state()), m_manager->isPausing() ? QStringLiteral(" (pausing)") : QString())
            .arg(m_failed->count());
    }

private:
    std::unique_ptr<TrayIconGnome> m_gnome;
    std::unique_ptr<DBusNotificationManager> m_own;
    DBusNotificationManager* m_manager = nullptr;
    std::unique_ptr<QSignalSpy> m_failed;
};

} // namespace

class tst_NotificationServerBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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
    void reachesTheServerThere(Client& client, const orvtest::DesktopStandin& server);

    orvtest::PrivateDBus m_bus;
};

void tst_NotificationServerBack::initTestCase()
{
    qRegisterMetaType<Notification>();
    qRegisterMetaType<DBusNotificationManager::State>();
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
}

void tst_NotificationServerBack::reachesTheServerThere(Client& client, const orvtest::DesktopStandin& server)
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
// desktop's server, say), and a notice given meanwhile falls back; then a
// server takes the name.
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

    Client client(status);
    DBusNotificationManager* manager = client.manager();
    QTRY_VERIFY_WITH_TIMEOUT(manager->state() != DBusNotificationManager::State::Querying, kSlowMs);
    client.show(QStringLiteral("Threat on no server"));
    QTRY_COMPARE_WITH_TIMEOUT(client.failures(), 1, kSlowMs);

    orvtest::DesktopStandin second;
    QVERIFY2(second.start(options), second.errorOutput().constData());
    reachesTheServerThere(client, second);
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
    Client client(status);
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
    Client client(true);
    QTRY_VERIFY_WITH_TIMEOUT(!first.calls(QStringLiteral("notifications"), QStringLiteral("Notify")).isEmpty(),
                             kSlowMs);

    orvtest::DesktopStandin second;
    if (killed) {
        QVERIFY(second.offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService, {"--notifications"}));
        first.process().kill();
        QVERIFY(first.process().waitForFinished(kSlowMs));
        // Gone before answering: the status notice waits for the pause.
        QTRY_VERIFY_WITH_TIMEOUT(client.manager()->state() != DBusNotificationManager::State::Available, kSlowMs);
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
    Client client(true);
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
