// A notification server that ends at its first call, unanswered, as one that
// crashes there does, started by the bus on demand (the desktop stand-in
// with --exit-at-first-call, offered to the private bus): every call for it
// starts it again. The system-tray variant, on an X tray of the test's own
// and a private X server, starts it a few times in 10 s, not once per
// answer, and stays idle meanwhile; a notice given meanwhile is the tray's
// balloon.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayiconqt.h"
#include "resources/resources.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/agent/tray/xtray.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/expectnothing.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QTest>

#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

const int kSlowMs = orvtest::scaledMs(30000);
// The period counted, and the starts allowed in it.
constexpr int kPeriodMs = 10000;
constexpr int kMaxStarts = 5;
// The process's CPU time allowed in the period: an idle client uses next to
// nothing; one that asks the dying server again at every answer keeps a
// core busy.
constexpr qint64 kMaxCpuMs = 1500;

qint64 cpuTimeMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

} // namespace

class tst_NotificationServerCrash : public QObject
{
    Q_OBJECT
public:
    explicit tst_NotificationServerCrash(const orvtest::PrivateDBus& bus)
        : m_bus(bus)
    {
    }

private slots:
    void fewStartsAndTheBalloon();

private:
    const orvtest::PrivateDBus& m_bus;
};

void tst_NotificationServerCrash::fewStartsAndTheBalloon()
{
    QVERIFY2(m_bus.isValid(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::XTray xtray;
    QVERIFY(xtray.start());
    orvtest::DesktopStandin standin;
    QVERIFY(standin.offerForActivation(m_bus.serviceDir(), DBusNotificationManager::kService,
                                       {"--notifications", "--exit-at-first-call"}));
    // Each start takes the name before the call that ends it.
    QList<qint64> startsAtMs;
    QElapsedTimer clock;
    QDBusServiceWatcher starts(DBusNotificationManager::kService, QDBusConnection::sessionBus(),
                               QDBusServiceWatcher::WatchForRegistration);
    connect(&starts, &QDBusServiceWatcher::serviceRegistered, this, [&] { startsAtMs << clock.elapsed(); });
    const auto startsText = [&] {
        QStringList times;
        for (qint64 at : qAsConst(startsAtMs))
            times << QString::number(at);
        return QStringLiteral("%1 starts, at ms: %2").arg(startsAtMs.size()).arg(times.mid(0, 20).join(", "));
    };

    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 20s;
    const qint64 cpuBefore = cpuTimeMs();
    clock.start();
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    orvtest::BalloonWatch watch(tray);
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon() && tray.trayIcon()->isVisible(), kSlowMs);

    // Half the period, a notice, the other half.
    const auto tooMany = [&] { return startsAtMs.size() > kMaxStarts; };
    QVERIFY2(orvtest::expectNothingFor(int(qMax<qint64>(0, kPeriodMs / 2 - clock.elapsed())), tooMany),
             qPrintable(startsText()));
    const Notification note(QStringLiteral("Threat detected"), QStringLiteral("Object: /tmp/eicar.com"),
                            Notification::Brief);
    tray.showNotification(note);
    QVERIFY2(orvtest::expectNothingFor(int(qMax<qint64>(0, kPeriodMs - clock.elapsed())), tooMany),
             qPrintable(startsText()));
    const qint64 cpuMs = cpuTimeMs() - cpuBefore;
    qInfo().noquote() << startsText() << QStringLiteral("; CPU time %1 ms in %2 ms").arg(cpuMs).arg(clock.elapsed());
    QVERIFY2(!startsAtMs.isEmpty(), "the server was never started");
    QVERIFY2(cpuMs < kMaxCpuMs, qPrintable(QStringLiteral("CPU time %1 ms; ").arg(cpuMs) + startsText()));

    // The server never showed it: the tray did.
    QTRY_COMPARE_WITH_TIMEOUT(watch.titles(), QStringList{note.title()}, kSlowMs);
    QCOMPARE(watch.shown.at(0).texts, (QStringList{note.title(), note.body()}));
}

// The bus before the application (see ORV_TEST_MAIN_ON_PRIVATE_BUS); the
// test needs the bus's service folder too.
int main(int argc, char** argv)
{
    orvtest::PrivateDBus bus;
    bus.useAsSessionBus();
    QApplication app(argc, argv);
    tst_NotificationServerCrash test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notificationservercrash.moc"
