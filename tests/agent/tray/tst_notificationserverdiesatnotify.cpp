// A notification server that answers the capability query and ends at its
// first Notify, unanswered, as one that crashes when it shows a notice does,
// started by the bus on demand (the desktop stand-in with
// --exit-at-first-call-of Notify, offered to the private bus): every call
// for it starts it again. Neither variant starts it at every refresh of the
// status notice or at every notice: a few times in 20 s, the pause after
// each failure doubling; the notices given meanwhile fall back at once (on
// the system-tray variant, the tray's balloon; on an X tray of the test's
// own and a private X server).
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "agent/tray/trayiconqt.h"
#include "resources/resources.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/agent/tray/xtray.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/expectnothing.h"
#include "tests/support/privatedbus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr int kSlowMs = 30000;
// The period counted, and the starts allowed in it: after pauses of 1, 2, 4
// and 8 s, five.
constexpr int kPeriodMs = 20000;
constexpr int kMaxStarts = 6;
// How often the agent, without its daemon, sets its state again (its
// reconnection attempts): the status notice goes out again each time.
constexpr auto kRefresh = 2000ms;
// How often the system-tray variant is given a notice.
constexpr auto kNoticeEvery = 500ms;

// The starts of the service: each takes the name before the call that ends
// it.
class StartCount : public QObject
{
public:
    StartCount()
        : m_watcher(DBusNotificationManager::kService, QDBusConnection::sessionBus(),
                    QDBusServiceWatcher::WatchForRegistration)
    {
        m_clock.start();
        connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { atMs << m_clock.elapsed(); });
    }
    QList<qint64> atMs;
    qint64 elapsed() const { return m_clock.elapsed(); }
    QString text() const
    {
        QStringList times;
        for (qint64 at : atMs.mid(0, 40))
            times << QString::number(at);
        return QStringLiteral("%1 starts, at ms: %2").arg(atMs.size()).arg(times.join(", "));
    }

private:
    QDBusServiceWatcher m_watcher;
    QElapsedTimer m_clock;
};

} // namespace

class tst_NotificationServerDiesAtNotify : public QObject
{
    Q_OBJECT
public:
    explicit tst_NotificationServerDiesAtNotify(const orvtest::PrivateDBus& bus)
        : m_bus(bus)
    {
    }

private slots:
    void init();
    void cleanup();
    void statusVariant();
    void trayVariant();

private:
    const orvtest::PrivateDBus& m_bus;
    std::unique_ptr<orvtest::DesktopStandin> m_standin;
};

void tst_NotificationServerDiesAtNotify::init()
{
    QVERIFY2(m_bus.isValid(), "dbus-daemon did not start");
    m_standin = std::make_unique<orvtest::DesktopStandin>();
    QVERIFY(m_standin->offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService,
                                          {"--notifications", "--exit-at-first-call-of", "Notify"}));
}

void tst_NotificationServerDiesAtNotify::cleanup()
{
    m_standin.reset();
}

// The status notice set again every 2 s, as in the agent without its
// daemon: the server is started again only after each pause (each time the
// notice goes out to it again), not at every refresh; a notice given during
// a pause fails at once.
void tst_NotificationServerDiesAtNotify::statusVariant()
{
    StartCount starts;
    TrayIconGnome gnome(QStringLiteral("Orvane"));
    DBusNotificationManager* manager = gnome.notifier();
    QSignalSpy failed(manager, &DBusNotificationManager::notificationFailed);
    gnome.setState(TrayIcon::NoConnection, 0);
    QTimer refresh;
    connect(&refresh, &QTimer::timeout, &gnome, [&gnome] { gnome.setState(TrayIcon::NoConnection, 0); });
    refresh.start(kRefresh);

    const auto tooMany = [&] { return starts.atMs.size() > kMaxStarts; };
    QVERIFY2(orvtest::expectNothingFor(int(qMax<qint64>(0, kPeriodMs - starts.elapsed())), tooMany),
             qPrintable(starts.text()));
    qInfo().noquote() << starts.text();
    // Asked again after each pause, not given up.
    QVERIFY2(starts.atMs.size() >= 3, qPrintable(starts.text()));
    QCOMPARE(failed.count(), 0);

    // In the pause after the last start (8 s or more): the notice goes
    // nowhere, at once.
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), DBusNotificationManager::State::Vanished, kSlowMs);
    QVERIFY(manager->isPausing());
    QCOMPARE(manager->fixedId(), -1);
    gnome.showNotification(Notification(QStringLiteral("Threat detected"), QStringLiteral("x"), 0));
    QCOMPARE(failed.count(), 1);
}

// A notice every half second: the first starts the server, those given
// during a pause are balloons at once, and after the pause one more start.
void tst_NotificationServerDiesAtNotify::trayVariant()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::XTray xtray;
    QVERIFY(xtray.start());
    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 20s;
    // From its capability query at construction.
    StartCount starts;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    orvtest::BalloonWatch watch(tray);
    QSignalSpy failed(tray.notifier(), &DBusNotificationManager::notificationFailed);
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon() && tray.trayIcon()->isVisible(), kSlowMs);

    int given = 0;
    QTimer notices;
    connect(&notices, &QTimer::timeout, &tray, [&] {
        tray.showNotification(Notification(QStringLiteral("Threat %1").arg(++given), QStringLiteral("x"), 0));
    });
    tray.showNotification(Notification(QStringLiteral("Threat %1").arg(++given), QStringLiteral("x"), 0));
    notices.start(kNoticeEvery);

    const auto tooMany = [&] { return starts.atMs.size() > kMaxStarts; };
    QVERIFY2(orvtest::expectNothingFor(int(qMax<qint64>(0, kPeriodMs - starts.elapsed())), tooMany),
             qPrintable(starts.text()));
    notices.stop();
    qInfo().noquote() << starts.text() << QStringLiteral("; %1 notices").arg(given);
    QVERIFY2(starts.atMs.size() >= 3, qPrintable(starts.text()));

    // None was shown by the server: each fails, and the first is the tray's
    // first balloon.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), given, kSlowMs);
    QTRY_VERIFY_WITH_TIMEOUT(!watch.shown.isEmpty(), kSlowMs);
    QCOMPARE(watch.shown.at(0).texts.value(0), QStringLiteral("Threat 1"));
}

// The bus before the application (see ORV_TEST_MAIN_ON_PRIVATE_BUS); the
// test needs the bus's service folder too.
int main(int argc, char** argv)
{
    orvtest::PrivateDBus bus;
    bus.useAsSessionBus();
    QApplication app(argc, argv);
    tst_NotificationServerDiesAtNotify test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notificationserverdiesatnotify.moc"
