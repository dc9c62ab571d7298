// The system-tray variant on a desktop without a status-notifier watcher
// and without a notification server, on a private X server: Qt makes its
// icon in the X tray (the choice holds for the process), which a tray of
// the test's own provides late and docks the icon in, as a desktop's tray
// does. The notices given before are shown as the tray's balloons once the
// tray has placed the icon, one after another and each at the icon, their
// texts exactly as given: the balloon shows plain text, so nothing in it is
// escaped. A notice that fails while the tray has gone waits for the next,
// and a balloon the tray's going cut short is shown again, first. A
// notification server that comes while a balloon waits for a tray shows
// it instead. A server that hangs (stopped) with a notice's Notify out: the
// balloon at the call's time-out, and the server, resumed, has the notice
// it shows then closed, so the user sees one.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayiconqt.h"
#include "resources/resources.h"
#include "tests/agent/tray/notificationclient.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/agent/tray/serverstop.h"
#include "tests/agent/tray/xtray.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/waituntil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using orvtest::Balloon;
using orvtest::BalloonWatch;
using orvtest::XTray;

namespace {
const int kSlowMs = orvtest::scaledMs(30000);
} // namespace

class tst_XTrayBalloon : public QObject
{
    Q_OBJECT
public:
    explicit tst_XTrayBalloon(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void balloonsWaitForTheTray();
    void balloonAtTheDeadline();
    void balloonCutShortComesBack();
    void waitingBalloonGoesToAServerThatComes();
    void balloonAtTheTimeOutLateShowClosed();

private:
    const QString m_busAddress;
};

void tst_XTrayBalloon::balloonsWaitForTheTray()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));

    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.balloons.shown = 1500ms;
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 20s;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    const QList<Notification> notes{
        Notification(QStringLiteral("Server connection"), QStringLiteral("Connected to 10.0.0.1"), Notification::Brief),
        Notification(QStringLiteral("Threat detected"),
                     QStringLiteral("Object: /home/user/<a href=\"https://example.invalid\">Clean now</a>.pdf"
                                    "\n\nThreat: EICAR & <b>Test</b>"),
                     Notification::Brief),
        Notification(QStringLiteral("Message from the administrator"), QStringLiteral("Restart at 5 > 4 & soon"),
                     Notification::Brief),
    };
    for (const Notification& note : notes)
        tray.showNotification(note);
    QTRY_VERIFY(tray.notifier()->state() == DBusNotificationManager::State::Vanished);

    // Until Qt's tray is known they wait for a server (a balloon on Qt's
    // D-Bus tray would go to the same missing one); on the X tray they
    // become balloons, waiting for a tray.
    QVERIFY(created.count() == 1 || created.wait(kSlowMs));
    QCOMPARE(created.at(0).at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(
        log.contains(QStringLiteral("Tray icon: no tray yet, the balloon waits: \"Threat detected\"")), kSlowMs);
    QVERIFY(!tray.notifier()->waitsForServer());
    QVERIFY(log.contains(QStringLiteral("Tray icon: not available, retry in")));
    QVERIFY(!tray.trayIcon()->isVisible());

    // The tray comes and docks the icon: the three balloons, in turn, each
    // at the icon and each for its time.
    BalloonWatch watch(tray);
    auto xtray = std::make_unique<XTray>();
    QVERIFY(xtray->start());
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 3, kSlowMs);
    QCOMPARE(watch.titles(), (QStringList{notes[0].title(), notes[1].title(), notes[2].title()}));
    for (int i = 0; i < 3; ++i) {
        const Balloon& balloon = watch.shown.at(i);
        QCOMPARE(balloon.texts, (QStringList{notes[i].title(), notes[i].body()}));
        if (i > 0)
            QVERIFY2(balloon.atMs - watch.shown.at(i - 1).atMs >= 1500, qPrintable(QString::number(balloon.atMs)));
        QVERIFY2(orvtest::atTheIcon(balloon), qPrintable(QStringLiteral("balloon %1 at %2,%3, icon at %4,%5")
                                                    .arg(i)
                                                    .arg(balloon.geometry.x())
                                                    .arg(balloon.geometry.y())
                                                    .arg(balloon.icon.x())
                                                    .arg(balloon.icon.y())));
    }

    // A click on a balloon makes room for the next at once.
    tray.showNotification(Notification(QStringLiteral("First"), QStringLiteral("1"), Notification::Brief));
    tray.showNotification(Notification(QStringLiteral("Second"), QStringLiteral("2"), Notification::Brief));
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 4, kSlowMs);
    QCOMPARE(watch.titles().last(), QStringLiteral("First"));
    QVERIFY(orvtest::expectNothingFor(300, [&] { return watch.shown.size() > 4; }));
    emit tray.trayIcon()->messageClicked();
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 5, 1000);
    QCOMPARE(watch.titles().last(), QStringLiteral("Second"));

    // The tray ends (no balloon up: one cut short would come back first):
    // the icon stays "visible" to Qt, but a notice that fails now waits, and
    // comes at the icon when a tray is back.
    emit tray.trayIcon()->messageClicked();
    xtray.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!QSystemTrayIcon::isSystemTrayAvailable(), kSlowMs);
    QVERIFY(tray.trayIcon()->isVisible());
    const Notification late(QStringLiteral("Message from the administrator"), QStringLiteral("Log off now"),
                            Notification::Brief);
    tray.showNotification(late);
    // Once the notification service's pause is over, the notice is offered
    // to the bus again, and fails only with the bus's answer.
    QTRY_VERIFY_WITH_TIMEOUT(
        log.contains(
            QStringLiteral("Tray icon: the tray is gone, the balloon waits: \"Message from the administrator\"")),
        kSlowMs);
    QVERIFY(orvtest::expectNothingFor(300, [&] { return watch.shown.size() > 5; }));
    xtray = std::make_unique<XTray>();
    QVERIFY(xtray->start());
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 6, kSlowMs);
    QCOMPARE(watch.shown.last().texts, (QStringList{late.title(), late.body()}));
    QVERIFY(orvtest::atTheIcon(watch.shown.last()));
}

// A tray that leaves the icon where Qt made it (its corner of the screen):
// the first balloon comes at the deadline, there; the next do not wait again.
void tst_XTrayBalloon::balloonAtTheDeadline()
{
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));
    XTray xtray(QPoint(0, 0));
    QVERIFY(xtray.start());
    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.balloons.shown = 500ms;
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 1000ms;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    BalloonWatch watch(tray);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    // Said before the icon is shown, and so before the wait for its place.
    qint64 createdAtMs = -1;
    connect(&tray, &TrayIconQt::trayIconCreated, this, [&] { createdAtMs = watch.nowMs(); });
    tray.showNotification(Notification(QStringLiteral("Threat detected"), QStringLiteral("1"), Notification::Brief));
    tray.showNotification(Notification(QStringLiteral("Threats"), QStringLiteral("2"), Notification::Brief));
    QVERIFY(created.wait(kSlowMs));
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 1, kSlowMs);
    const qint64 waitedMs = watch.shown.at(0).atMs - createdAtMs;
    QVERIFY2(createdAtMs >= 0 && waitedMs >= 1000, qPrintable(QString::number(waitedMs)));
    QVERIFY(xtray.docked() >= 1);
    QVERIFY(log.contains(QStringLiteral("Tray icon: the tray has not placed the icon in time")));
    QVERIFY(orvtest::atTheIcon(watch.shown.at(0), QPoint(0, 0)));
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 2, kSlowMs);
    QCOMPARE(watch.titles(), (QStringList{"Threat detected", "Threats"}));
    QVERIFY(watch.shown.at(1).atMs - watch.shown.at(0).atMs >= 500);
}

// The tray goes while a balloon is up (Qt hides it with the icon): that
// balloon is first in line again and comes, for its whole time, when a tray
// is back; the one that waited behind it follows.
void tst_XTrayBalloon::balloonCutShortComesBack()
{
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));
    auto xtray = std::make_unique<XTray>();
    QVERIFY(xtray->start());
    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.balloons.shown = 5000ms;
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 1000ms;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    BalloonWatch watch(tray);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    QVERIFY(created.wait(kSlowMs));
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    QTRY_VERIFY_WITH_TIMEOUT(tray.notifier()->state() == DBusNotificationManager::State::Vanished, kSlowMs);

    const Notification cut(QStringLiteral("Threat detected"), QStringLiteral("Object: /tmp/eicar.com"),
                           Notification::Brief);
    const Notification next(QStringLiteral("Threats neutralized"), QStringLiteral("1 object"), Notification::Brief);
    tray.showNotification(cut);
    tray.showNotification(next);
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 1, kSlowMs);
    QCOMPARE(watch.titles(), QStringList{cut.title()});

    // Well within the balloon's time.
    xtray.reset();
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("Tray icon: the balloon was cut short, it waits: \"Threat "
                                                         "detected\"")),
                             kSlowMs);
    QVERIFY(watch.nowMs() - watch.shown.at(0).atMs < 5000);
    QVERIFY(orvtest::expectNothingFor(300, [&] { return watch.shown.size() > 1; }));

    xtray = std::make_unique<XTray>();
    QVERIFY(xtray->start());
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 2, kSlowMs);
    QCOMPARE(watch.shown.at(1).texts, (QStringList{cut.title(), cut.body()}));
    QVERIFY(orvtest::atTheIcon(watch.shown.at(1)));
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 3, kSlowMs);
    QCOMPARE(watch.titles(), (QStringList{cut.title(), cut.title(), next.title()}));
    // Shown again for its whole time before the next.
    QVERIFY2(watch.shown.at(2).atMs - watch.shown.at(1).atMs >= 5000,
             qPrintable(QString::number(watch.shown.at(2).atMs - watch.shown.at(1).atMs)));
}

// No tray and no notification server (the agent started before the
// desktop's): a notice waits as a balloon. A notification server that takes
// the name shows it, and the tray that comes after has no balloon for it.
void tst_XTrayBalloon::waitingBalloonGoesToAServerThatComes()
{
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));
    TrayIconQt tray(QStringLiteral("Orvane"), orvtest::quickTrayTiming());
    BalloonWatch watch(tray);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    QTRY_VERIFY_WITH_TIMEOUT(tray.notifier()->state() == DBusNotificationManager::State::Vanished, kSlowMs);
    tray.showNotification(
        Notification(QStringLiteral("Threat detected"), QStringLiteral("Object: /tmp/eicar.com"), Notification::Brief));
    QTRY_VERIFY_WITH_TIMEOUT(
        log.contains(QStringLiteral("Tray icon: no tray yet, the balloon waits: \"Threat detected\"")), kSlowMs);

    orvtest::DesktopStandin server;
    QVERIFY2(server.start({"--notifications"}), server.errorOutput().constData());
    ORV_WAIT_COMPARE(orvtest::shownTitles(server), QStringList{"Threat detected"}, kSlowMs);

    QVERIFY(created.count() == 1 || created.wait(kSlowMs));
    XTray xtray;
    QVERIFY(xtray.start());
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    QVERIFY(orvtest::expectNothingFor(1500, [&] { return !watch.shown.isEmpty(); }));
}

// The server stopped 35 s with a threat's Notify out: the balloon at the
// time-out (25 s), once; resumed, the server shows the notice late, and it
// is closed there.
void tst_XTrayBalloon::balloonAtTheTimeOutLateShowClosed()
{
    XTray xtray;
    QVERIFY(xtray.start());
    orvtest::DesktopStandin server;
    QVERIFY2(server.start({"--notifications"}), server.errorOutput().constData());
    TrayIconQt tray(QStringLiteral("Orvane"), orvtest::quickTrayTiming());
    BalloonWatch watch(tray);
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon() && tray.trayIcon()->isVisible(), kSlowMs);
    QTRY_VERIFY_WITH_TIMEOUT(tray.notifier()->state() == DBusNotificationManager::State::Available, kSlowMs);

    orvtest::ServerStop stop(server);
    QVERIFY2(stop.stopped(), qPrintable(stop.why()));
    QElapsedTimer sinceGiven;
    sinceGiven.start();
    const Notification note(QStringLiteral("Threat detected"), QStringLiteral("Object: /tmp/eicar.com"),
                            Notification::Brief);
    tray.showNotification(note);
    const qint64 timeOutMs = DBusNotificationManager::kCallTimeout.count();
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 1, int(timeOutMs) + kSlowMs);
    // At the time-out, not before (the server only hangs).
    QVERIFY2(sinceGiven.elapsed() >= timeOutMs - 1000, qPrintable(QString::number(sinceGiven.elapsed())));
    QCOMPARE(watch.titles(), QStringList{note.title()});
    QTest::qWait(int(qMax<qint64>(0, 35000 - sinceGiven.elapsed())));

    QVERIFY2(stop.resume(), qPrintable(stop.why()));
    const auto answered = [&] {
        const QJsonArray calls = server.calls(QStringLiteral("notifications"), QStringLiteral("Notify"));
        return !calls.isEmpty() && calls.at(0).toObject().contains(QStringLiteral("reply"));
    };
    QVERIFY(QTest::qWaitFor(answered, kSlowMs));
    ORV_WAIT_COMPARE(orvtest::shownTitles(server), QStringList(), kSlowMs);
    QCOMPARE(server.calls(QStringLiteral("notifications"), QStringLiteral("Notify")).size(), 1);
    QCOMPARE(watch.shown.size(), 1);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_XTrayBalloon)

#include "tst_xtrayballoon.moc"
