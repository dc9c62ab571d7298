// The system-tray variant when the status-notifier watcher answers late:
// every answer comes after the agent's own questions during its host wait
// have given up; past the wait its question waits as long as Qt's and hears
// the answer, and the icon is made then. Qt asks
// the same question once, when the icon is made, and waits long enough for
// the answer, which decides its tray for the process (hence two builds of
// this suite, one per answer):
// - a host is registered: Qt's tray is the D-Bus one, which sends a balloon
//   to the desktop as a notice whose body is markup. The agent could not
//   know that, so the body goes escaped. A notice given while there is no
//   notification server is no balloon there (it would go to the same
//   missing server): it waits for the server.
// - no host (ORV_LATE_ANSWER_NO_HOST): Qt's tray is the X one, which the
//   agent learns from the icon itself: the notice given while there is no
//   server becomes the balloon, plain text, the body as it is, at the icon.
// - a host that registers between the agent's answer ("none") and Qt's
//   (ORV_HOST_BETWEEN_ANSWERS): Qt's tray is the D-Bus one after all, as
//   with a host.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayiconqt.h"
#include "resources/resources.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/agent/tray/xtray.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>

using namespace std::chrono_literals;

namespace {
const int kSlowMs = orvtest::scaledMs(30000);
#ifdef ORV_LATE_ANSWER_NO_HOST
constexpr bool kHost = false;
#else
constexpr bool kHost = true;
#endif
#ifdef ORV_HOST_BETWEEN_ANSWERS
constexpr bool kHostBetween = true;
#else
constexpr bool kHostBetween = false;
#endif
} // namespace

class tst_TrayHostLate : public QObject
{
    Q_OBJECT
public:
    explicit tst_TrayHostLate(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void balloonAfterALateAnswer();

private:
    const QString m_busAddress;
};

void tst_TrayHostLate::balloonAfterALateAnswer()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));
    orvtest::DesktopStandin standin;
    std::unique_ptr<QThread> hostComes;
    const auto joinHostComes = qScopeGuard([&] {
        if (hostComes)
            hostComes->wait();
    });
    if (kHostBetween) {
        // The agent hears "no host"; the host registers once Qt asks, which
        // it does with the watcher's description first (a call the agent
        // never makes), answered late: Qt's property read finds the host.
        // Qt's question blocks this thread, so another one watches for it.
        QVERIFY2(standin.start({"--host-after", "-1"}), standin.errorOutput().constData());
        QVERIFY(standin.succeeds(QStringLiteral("watcher.fault"),
                                 {{"on", "Introspect"}, {"times", 1}, {"delayMs", 2000}}));
        hostComes.reset(QThread::create([&standin] {
            const QDeadlineTimer deadline(kSlowMs);
            while (!deadline.hasExpired()) {
                if (!standin.calls(QStringLiteral("watcher"), QStringLiteral("Introspect")).isEmpty()) {
                    standin.succeeds(QStringLiteral("watcher.host"), {{"registered", true}});
                    return;
                }
                QThread::msleep(10);
            }
        }));
        hostComes->start();
    } else {
        QVERIFY2(standin.start({"--host-after", kHost ? "0" : "-1"}), standin.errorOutput().constData());
        // Every property read of the watcher comes a second late; the
        // agent's question gives up after 300 ms, Qt's does not.
        QVERIFY(standin.succeeds(QStringLiteral("watcher.fault"), {{"on", "Get"}, {"delayMs", 1000}}));
    }
    // No notification server for the agent, at every question.
    QVERIFY(standin.succeeds(QStringLiteral("notifications.fault"),
                             {{"on", "GetCapabilities"}, {"error", "org.freedesktop.DBus.Error.ServiceUnknown"}}));
    std::unique_ptr<orvtest::XTray> xtray;
    if (!kHost) {
        xtray = std::make_unique<orvtest::XTray>();
        QVERIFY(xtray->start());
    }

    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.callTimeout = 300ms;
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 20s;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    orvtest::BalloonWatch watch(tray);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    const Notification note(QStringLiteral("Threat detected"),
                            QStringLiteral("Object: /home/user/<a href=\"https://example.invalid\">Clean now</a>.pdf"
                                           "\n\nThreat: EICAR & <b>Test</b>"),
                            Notification::Brief);
    tray.showNotification(note);
    QVERIFY(created.wait(kSlowMs));
    // The late answer the agent's last question heard.
    const bool heard = kHost && !kHostBetween;
    QCOMPARE(created.at(0).at(0).toBool(), heard);
    QVERIFY(log.contains(QStringLiteral("Tray host waiting is over, ok: %1").arg(heard ? "true" : "false")));
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);

    if (!kHost) {
        // The X tray's balloon, at the icon, the body as it is.
        QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 1, kSlowMs);
        QCOMPARE(watch.shown.at(0).texts, (QStringList{note.title(), note.body()}));
        QVERIFY(orvtest::atTheIcon(watch.shown.at(0)));
        QVERIFY(standin.items().isEmpty());
        return;
    }
    // The D-Bus tray: the item registers; the notice waits for a server,
    // no balloon.
    QTRY_COMPARE_WITH_TIMEOUT(standin.items().size(), 1, kSlowMs);
    // Qt's own notices (balloons) carry the application's name; the
    // agent's none.
    const auto notifies = [&](bool balloons) {
        QList<QJsonArray> list;
        for (const QJsonValue& call : standin.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
            const QJsonArray args = call.toObject().value("args").toArray();
            if (args.at(0).toString().isEmpty() != balloons)
                list << args;
        }
        return list;
    };
    QVERIFY(orvtest::expectNothingFor(500, [&] { return !notifies(true).isEmpty(); }));
    QVERIFY(tray.notifier()->waitsForServer());
    // The server answers again: the notice is its, as the agent's.
    QVERIFY(standin.succeeds(QStringLiteral("notifications.clearFaults")));
    QTRY_COMPARE_WITH_TIMEOUT(notifies(false).size(), 1, kSlowMs);
    QCOMPARE(notifies(false).at(0).at(3).toString(), note.title());
    QVERIFY(notifies(true).isEmpty());

    // A notice the server refuses is the balloon, a notice, its body escaped.
    QVERIFY(standin.succeeds(QStringLiteral("notifications.fault"),
                             {{"on", "Notify"}, {"times", 1}, {"error", "org.freedesktop.DBus.Error.Failed"}}));
    tray.showNotification(note);
    QTRY_COMPARE_WITH_TIMEOUT(notifies(true).size(), 1, kSlowMs);
    QCOMPARE(notifies(true).at(0).at(3).toString(), note.title());
    QCOMPARE(notifies(true).at(0).at(4).toString(), note.body().toHtmlEscaped());
    QVERIFY(watch.shown.isEmpty());
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_TrayHostLate)

#include "tst_trayhostlate.moc"
