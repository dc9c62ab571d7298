// A notification server that closes the status notice as soon as it shows it
// (a rule that skips the agent's notices; the desktop stand-in with
// --close-at-once): the notice is not shown again at once but after a pause
// that doubles while this repeats, so the agent makes a handful of Notify
// calls in 10 s and stays idle; a notice that was up for a while and is
// closed (by the user) comes back at once, and the pause starts from 1 s
// again.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/expectnothing.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

// A sanitizer build on a loaded machine.
const int kSlowMs = orvtest::scaledMs(30000);
// The period counted, and the Notify calls allowed in it: shown at 0, 1, 3
// and 7 s. On a machine so loaded that the server's close comes a second
// late, the client takes it for the user's and shows the notice again at
// once (and a refresh may cross a close): still never more than about once
// a second.
constexpr int kPeriodMs = 10000;
constexpr int kMaxNotifies = 10;
// The process's CPU time allowed in the period: an idle client uses next to
// nothing; one that shows the notice again at every close keeps a core busy.
constexpr qint64 kMaxCpuMs = 1500;
// How often the agent, without its daemon, sets its state again (its
// reconnection attempts).
constexpr auto kRefresh = 2000ms;

qint64 cpuTimeMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

} // namespace

class tst_NoticeClosedAtOnce : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void statusNoticeNotShownInALoop();
    void closedByTheUserComesBackAtOnce();
    void closedBeforeItsAnswer();

private:
    orvtest::PrivateDBus m_bus;
};

void tst_NoticeClosedAtOnce::initTestCase()
{
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
}

// The status variant, its state set again every 2 s as in the agent without
// its daemon: the notice goes out a handful of times in 10 s, the process
// idle meanwhile.
void tst_NoticeClosedAtOnce::statusNoticeNotShownInALoop()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications", "--close-at-once"}), standin.errorOutput().constData());

    const qint64 cpuBefore = cpuTimeMs();
    QElapsedTimer clock;
    clock.start();
    TrayIconGnome gnome(QStringLiteral("Orvane"));
    gnome.setState(TrayIcon::NoConnection, 0);
    QTimer refresh;
    connect(&refresh, &QTimer::timeout, &gnome, [&gnome] { gnome.setState(TrayIcon::NoConnection, 0); });
    refresh.start(kRefresh);

    // Asked now and then: a round trip per turn would keep this process busy.
    QList<qint64> times;
    QElapsedTimer lastAsked;
    const auto tooMany = [&] {
        if (lastAsked.isValid() && lastAsked.elapsed() < 250)
            return false;
        lastAsked.start();
        times = standin.notifyTimes();
        return times.size() > kMaxNotifies;
    };
    QVERIFY2(orvtest::expectNothingFor(kPeriodMs, tooMany), qPrintable(orvtest::notifyGapsText(times)));
    const qint64 cpuMs = cpuTimeMs() - cpuBefore;
    times = standin.notifyTimes();
    qInfo().noquote() << orvtest::notifyGapsText(times) << QStringLiteral("; CPU time %1 ms in %2 ms").arg(cpuMs).arg(clock.elapsed());
    QVERIFY2(times.size() >= 2, qPrintable(orvtest::notifyGapsText(times)));
    QVERIFY2(cpuMs < kMaxCpuMs, qPrintable(QStringLiteral("CPU time %1 ms; ").arg(cpuMs) + orvtest::notifyGapsText(times)));
    QCOMPARE(gnome.notifier()->state(), DBusNotificationManager::State::Available);
}

// Closed at once three times: shown again after 1 s, then 2 s. Up for 2 s
// and closed by the user: back at once, and when that one is closed at once
// again, the pause is 1 s, not the 8 s it had grown to.
void tst_NoticeClosedAtOnce::closedByTheUserComesBackAtOnce()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications", "--close-at-once"}), standin.errorOutput().constData());
    DBusNotificationManager manager;
    manager.updateFixed(Notification(QStringLiteral("Orvane"), QStringLiteral("Loading…"), Notification::Persistent));

    QList<qint64> times;
    QVERIFY2(QTest::qWaitFor([&] { return (times = standin.notifyTimes()).size() >= 3; }, kSlowMs),
             qPrintable(orvtest::notifyGapsText(times)));
    QVERIFY(standin.succeeds(QStringLiteral("notifications.closeAtOnce"), {{"on", false}}));
    // A coarse timer may end a pause a little early.
    QVERIFY2(times.at(1) - times.at(0) >= 950 && times.at(2) - times.at(1) >= 1900, qPrintable(orvtest::notifyGapsText(times)));

    // Shown by the server and left up: the manager has it for 2 s.
    const auto openIds = [&] {
        QList<qint64> ids;
        const QJsonObject list = standin.control(QStringLiteral("notifications.list"));
        for (const QJsonValue& notice : list.value("notifications").toArray())
            ids << notice.toObject().value("id").toInt();
        return ids;
    };
    QVERIFY2(QTest::qWaitFor([&] { return openIds() == QList<qint64>{manager.fixedId()}; }, kSlowMs),
             qPrintable(orvtest::notifyGapsText(standin.notifyTimes())));
    // The user looks at it for 2 s.
    QTest::qWait(2000);
    QCOMPARE(openIds(), QList<qint64>{manager.fixedId()});
    const int before = standin.notifyTimes().size();

    // Closed by the user while the server closes at once again.
    QVERIFY(standin.succeeds(QStringLiteral("notifications.closeAtOnce"), {{"on", true}}));
    QElapsedTimer sinceClose;
    sinceClose.start();
    QVERIFY(standin.succeeds(QStringLiteral("notifications.close"), {{"id", double(manager.fixedId())}}));
    QVERIFY2(QTest::qWaitFor([&] { return (times = standin.notifyTimes()).size() > before; }, kSlowMs),
             qPrintable(orvtest::notifyGapsText(times)));
    const qint64 backAfter = sinceClose.elapsed();
    // At once: well inside the 8 s pause the server's closes had grown it to.
    QVERIFY2(backAfter < 4000, qPrintable(QStringLiteral("back after %1 ms").arg(backAfter)));
    QVERIFY2(QTest::qWaitFor([&] { return (times = standin.notifyTimes()).size() > before + 1; }, kSlowMs),
             qPrintable(orvtest::notifyGapsText(times)));
    const qint64 pause = times.at(before + 1) - times.at(before);
    QVERIFY2(pause >= 950 && pause < 6000, qPrintable(orvtest::notifyGapsText(times)));
}

// A server that tells of the close before its answer names the notice: the
// notice is not taken for shown, but shown again after the pause.
void tst_NoticeClosedAtOnce::closedBeforeItsAnswer()
{
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--notifications"}), standin.errorOutput().constData());
    QVERIFY(standin.succeeds(QStringLiteral("notifications.closeAtOnce"), {{"on", true}, {"beforeAnswer", true}}));
    DBusNotificationManager manager;
    manager.updateFixed(Notification(QStringLiteral("Orvane"), QStringLiteral("Loading…"), Notification::Persistent));

    QList<qint64> times;
    QVERIFY2(QTest::qWaitFor([&] { return (times = standin.notifyTimes()).size() >= 2; }, kSlowMs),
             qPrintable(orvtest::notifyGapsText(times)));
    QVERIFY2(times.at(1) - times.at(0) >= 950, qPrintable(orvtest::notifyGapsText(times)));
    QCOMPARE(manager.fixedId(), -1);
}

QTEST_GUILESS_MAIN(tst_NoticeClosedAtOnce)
#include "tst_noticeclosedatonce.moc"
