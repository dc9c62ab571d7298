// A notification server that answers the capability query and ends at its
// first Notify, unanswered, as one that crashes when it shows a notice does,
// started by the bus on demand (the desktop stand-in with
// --exit-at-first-call-of Notify, offered to the private bus): every call
// for it starts it again. Neither variant starts it at every refresh of the
// status notice or at every notice: after each failure the client pauses,
// 1 s and twice as long each time, so no two starts come closer than that
// pause (a loaded machine only spreads them out), and it asks again after
// each pause; the notices given meanwhile fall back at once (on the
// system-tray variant, the tray's balloons, the newest 20 kept while the
// tray places the icon, shown oldest first; on an X tray of the test's own
// and a private X server), or, on the status variant, wait for a server. Each function's calls are answered before it
// ends, so that no start it asked for comes into the next.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "agent/tray/trayiconqt.h"
#include "resources/resources.h"
#include "tests/agent/tray/notificationserverstarts.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/agent/tray/xtray.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {

const int kSlowMs = orvtest::scaledMs(30000);
// How long the starts are watched at least, and how long the first three
// may take: each start of a sanitizer build on a loaded machine takes
// seconds.
constexpr int kPeriodMs = 20000;
const int kThreeStartsMs = 3 * kSlowMs;
// How often the agent, without its daemon, sets its state again (its
// reconnection attempts): the status notice goes out again each time.
constexpr auto kRefresh = 2000ms;
// How often the system-tray variant is given a notice.
constexpr auto kNoticeEvery = 500ms;

// How many messages the log held when the first balloon was shown.
class FirstBalloon : public QObject
{
public:
    explicit FirstBalloon(const orvtest::LogCapture& log)
        : m_log(log)
    {
        qApp->installEventFilter(this);
    }
    int logEntries = -1;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (logEntries < 0 && event->type() == QEvent::Show && object->inherits("QBalloonTip"))
            logEntries = int(m_log.entries().size());
        return false;
    }

private:
    const orvtest::LogCapture& m_log;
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
    orvtest::answerStartsUnderWay(kSlowMs);
    m_standin.reset();
}

// The status notice set again every 2 s, as in the agent without its
// daemon: the server is started again only after each pause (each time the
// notice goes out to it again), not at every refresh; a notice given during
// a pause waits for a server.
void tst_NotificationServerDiesAtNotify::statusVariant()
{
    orvtest::NotificationServerStarts starts(kPeriodMs);
    TrayIconGnome gnome(QStringLiteral("Orvane"));
    DBusNotificationManager* manager = gnome.notifier();
    QSignalSpy failed(manager, &DBusNotificationManager::notificationFailed);
    gnome.setState(TrayIcon::NoConnection, 0);
    QTimer refresh;
    connect(&refresh, &QTimer::timeout, &gnome, [&gnome] { gnome.setState(TrayIcon::NoConnection, 0); });
    refresh.start(kRefresh);

    // Asked again after each pause, not given up, and never sooner.
    QTRY_VERIFY2_WITH_TIMEOUT(starts.done(), qPrintable(starts.text()), kThreeStartsMs);
    qInfo().noquote() << starts.text();
    QVERIFY2(starts.tooClose().isEmpty(), qPrintable(starts.tooClose()));
    QCOMPARE(failed.count(), 0);

    // In the pause after the last start (4 s or more): the notice waits.
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), DBusNotificationManager::State::Vanished, kSlowMs);
    QVERIFY(manager->isPausing());
    QCOMPARE(manager->fixedId(), -1);
    gnome.showNotification(Notification(QStringLiteral("Threat detected"), QStringLiteral("x"), 0));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(gnome.takeHeldNotices().size(), 1);
}

// A notice every half second: the first starts the server, those given
// during a pause are balloons at once, and after the pause one more start.
// The balloons wait until the tray has placed the icon: of those that came
// before, the tray keeps the newest 20 and shows the oldest of them first.
void tst_NotificationServerDiesAtNotify::trayVariant()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::XTray xtray;
    QVERIFY(xtray.start());
    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 20s;
    // The warnings of the notices the queue let go.
    auto log = std::make_unique<orvtest::LogCapture>(QStringLiteral("*.debug=false"));
    FirstBalloon first(*log);
    // From its capability query at construction.
    orvtest::NotificationServerStarts starts(kPeriodMs);
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    orvtest::BalloonWatch watch(tray);
    QStringList failedTitles;
    connect(tray.notifier(), &DBusNotificationManager::notificationFailed, this,
            [&failedTitles](const Notification& note) { failedTitles << note.title(); });
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon() && tray.trayIcon()->isVisible(), kSlowMs);

    int given = 0;
    QTimer notices;
    connect(&notices, &QTimer::timeout, &tray, [&] {
        tray.showNotification(Notification(QStringLiteral("Threat %1").arg(++given), QStringLiteral("x"), 0));
    });
    tray.showNotification(Notification(QStringLiteral("Threat %1").arg(++given), QStringLiteral("x"), 0));
    notices.start(kNoticeEvery);

    QTRY_VERIFY2_WITH_TIMEOUT(starts.done(), qPrintable(starts.text()), kThreeStartsMs);
    notices.stop();
    QVERIFY2(starts.tooClose().isEmpty(), qPrintable(starts.tooClose()));

    // None was shown by the server: each fails and goes to the tray.
    QTRY_COMPARE_WITH_TIMEOUT(int(failedTitles.size()), given, kSlowMs);
    QTRY_VERIFY_WITH_TIMEOUT(!watch.shown.isEmpty(), kSlowMs);
    QVERIFY(first.logEntries >= 0);
    const QList<orvtest::LogEntry> beforeFirst = log->entries().mid(0, first.logEntries);
    log.reset();
    // The queue let go of the oldest, in order, and the first balloon is the
    // oldest it kept.
    QStringList letGo;
    const QString dropped = QStringLiteral("Tray icon: notice not shown, too many wait for the tray: ");
    for (const orvtest::LogEntry& entry : beforeFirst) {
        if (entry.text.startsWith(dropped))
            letGo << entry.text.mid(dropped.size()).remove(QLatin1Char('"'));
    }
    qInfo().noquote()
        << starts.text()
        << QStringLiteral("; %1 notices, %2 let go before the first balloon").arg(given).arg(letGo.size());
    QCOMPARE(letGo, failedTitles.mid(0, letGo.size()));
    QVERIFY2(letGo.size() < failedTitles.size(), qPrintable(failedTitles.join(", ")));
    QCOMPARE(watch.shown.at(0).texts.value(0), failedTitles.at(letGo.size()));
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
