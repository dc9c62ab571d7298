// The agent (in this process, against the stand-in services) on a desktop
// with a status-notifier (SNI) tray, the desktop stand-in's watcher with a
// host, on a private X server and session bus, where Qt's tray icon is a
// D-Bus item and its balloon one more Notify to the notification server.
// A notice that no server showed is kept for the next server that answers,
// never handed to that balloon: threats found while there is no server
// reach the one that comes 20 s later at once (well before the pause that
// runs then ends), the burst's summary too, each once and none as a
// balloon; with the server there throughout, each notice once, no balloon.
// A server stopped with a threat's Notify out to it and replaced 3 s later
// (--replace: the name passes from one owner to the next at once): the
// threat on the new one once, with the icon and with the status notice,
// and the stopped one, resumed, shows none of the agent's notices. A server
// stopped 35 s, past the call's time-out, with a threat's Notify out: no
// balloon (it would go to the same server), the notice stays out to it:
// killed as it hangs (never resumed, so it answers nothing), and a new one
// 5 s later, the notice once on the new one; resumed,
// once on it; replaced and then resumed, once on the new one, none left on
// the old.
#include "agent/agent.h"
#include "agent/inventory.h"
#include "agent/model/agentthreatsmodel.h"
#include "agent/notificationsmanager.h"
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "agent/tray/trayiconmanager.h"
#include "agent/tray/trayiconqt.h"
#include "core/settings.h"
#include "resources/resources.h"
#include "standin/host/standinhost.h"
#include "standin/standinservice.h"
#include "tests/agent/tray/notificationclient.h"
#include "tests/agent/tray/serverstop.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/waituntil.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const int kSlowMs = orvtest::scaledMs(30000);
// When the server comes after the threats: the client's pause then runs
// another 10 s or more (1, 2, 4, 8, 16 s after the first failure, or 2, 4,
// 8, 16 s: asked again at 15 or 14 s, then at 31 or 30 s), and the one
// before ended 5 s or more before it came.
constexpr int kServerAfterMs = 20000;
// A server that comes shows the notices that waited for it at once, not at
// the end of that pause: a bound well below it.
constexpr int kSoonMs = 5000;
// How long a server hangs past the call's time-out, and how soon after a
// killed one the next comes.
constexpr int kHangMs = 35000;
constexpr int kNextServerMs = 5000;
// The threats' burst: its summary comes this long after the first.
constexpr auto kBurstWindow = 500ms;
const QString kThreat = QStringLiteral("Threat detected");
const QString kSummary = QStringLiteral("Threats");

// The Notify calls a server received, as "title: body": the agent's own
// (no application name), or Qt's balloons (the application's name).
QStringList notifies(const orvtest::DesktopStandin& server, bool balloons)
{
    QStringList found;
    for (const QJsonValue& call : server.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
        const QJsonArray args = call.toObject().value(QStringLiteral("args")).toArray();
        if (args.at(0).toString().isEmpty() != balloons)
            found << args.at(3).toString() + QStringLiteral(": ") + args.at(4).toString();
    }
    return found;
}

QStringList titlesOf(const QStringList& notices)
{
    QStringList titles;
    for (const QString& notice : notices)
        titles << notice.section(QStringLiteral(": "), 0, 0);
    return titles;
}

} // namespace

class tst_SniTrayNotices : public QObject
{
    Q_OBJECT
public:
    explicit tst_SniTrayNotices(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void cleanup();
    void serverComesLater_data();
    void serverComesLater();
    void serverThroughout();
    void serverReplacedWhileStopped_data();
    void serverReplacedWhileStopped();
    void serverStoppedPastTheTimeOut_data();
    void serverStoppedPastTheTimeOut();

private:
    // The agent, connected to the stand-in services, with its icon on the
    // D-Bus tray or the status notice in its place.
    void startAgent(bool status);
    DBusNotificationManager* notifier() const;
    // `count` threats at once; returns once the agent has handed the
    // notices they give to its tray (the first, and a summary of the
    // others after the burst window).
    void findThreats(int count);
    QString describe() const;

    const QString m_busAddress;
    orvtest::DesktopStandin m_watcher;
    std::unique_ptr<orvtest::TempDir> m_dir;
    std::unique_ptr<orv::StandinHost> m_host;
    std::unique_ptr<Agent> m_agent;
    // The notices the agent handed to its tray.
    std::unique_ptr<QSignalSpy> m_given;
};

void tst_SniTrayNotices::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    qRegisterMetaType<Notification>();
    orv::initResources();
    // The watcher and its host, no notification service.
    QVERIFY2(m_watcher.start({"--watcher"}), m_watcher.errorOutput().constData());
    // Qt chooses its tray once in a process: the D-Bus tray, a host there.
    QVERIFY2(QSystemTrayIcon::isSystemTrayAvailable(), "Qt chose the X tray");
}

void tst_SniTrayNotices::cleanup()
{
    m_given.reset();
    m_agent.reset();
    m_host.reset();
    m_dir.reset();
    orvtest::unsetEnv("ORV_PUBLIC_SOCKET");
    QFile::remove(Settings().fileName());
    ORV_WAIT_COMPARE(m_watcher.items().size(), 0, kSlowMs);
}

void tst_SniTrayNotices::startAgent(bool status)
{
    m_dir = std::make_unique<orvtest::TempDir>();
    m_host = std::make_unique<orv::StandinHost>();
    orv::StandinOptions options;
    options.sockets.insert(QStringLiteral("configd"), m_dir->filePath(QStringLiteral(".public")));
    options.sockets.insert(QStringLiteral("fcheck"), m_dir->filePath(QStringLiteral(".fcheck")));
    options.sockets.insert(QStringLiteral("cxagent"), m_dir->filePath(QStringLiteral(".cxagent")));
    options.dataDir = m_dir->mkdir(QStringLiteral("lib"));
    QString error;
    QVERIFY2(m_host->start(options, &error), qPrintable(error));
    orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(m_host->service(QStringLiteral("configd"))->socketPath()));
    Settings().setValue(status, Settings::UseNotificationStatus, Settings::Agent);

    AgentSetup setup;
    setup.connection.reconnect = 100ms;
    setup.noticeBurstWindow = kBurstWindow;
    m_agent = std::make_unique<Agent>(setup);
    m_given = std::make_unique<QSignalSpy>(m_agent->notificationsManager(), &NotificationsManager::showNotification);
    QTRY_COMPARE_WITH_TIMEOUT(m_agent->inventory()->agentThreatsModel()->state(), AgentThreatsModel::Connected,
                              orvtest::programStartMs());
    if (status) {
        QVERIFY(qobject_cast<TrayIconGnome*>(m_agent->trayIconManager()->icon()));
        return;
    }
    auto* tray = qobject_cast<TrayIconQt*>(m_agent->trayIconManager()->icon());
    QVERIFY(tray);
    // On the D-Bus tray: an item the watcher's host shows.
    QTRY_VERIFY_WITH_TIMEOUT(tray->trayIcon() && tray->trayIcon()->isVisible(), kSlowMs);
    ORV_WAIT_COMPARE(m_watcher.items().size(), 1, kSlowMs);
}

DBusNotificationManager* tst_SniTrayNotices::notifier() const
{
    TrayIcon* icon = m_agent->trayIconManager()->icon();
    if (auto* tray = qobject_cast<TrayIconQt*>(icon))
        return tray->notifier();
    return qobject_cast<TrayIconGnome*>(icon)->notifier();
}

void tst_SniTrayNotices::findThreats(int count)
{
    for (int i = 1; i <= count; ++i) {
        const QJsonObject answer = m_host->control().execute(
            {{"cmd", "fcheck.injectDetection"},
             {"path", QStringLiteral("/home/user/Downloads/invoice-%1.pdf.exe").arg(i)},
             {"name", "EICAR Test"}});
        QVERIFY2(answer.value(QStringLiteral("ok")).toBool(),
                 qPrintable(answer.value(QStringLiteral("error")).toString()));
    }
    const auto given = [this] {
        QStringList titles;
        for (const QList<QVariant>& arguments : qAsConst(*m_given))
            titles << arguments.at(0).value<Notification>().title();
        return titles;
    };
    const QStringList expected = count > 1 ? QStringList{kThreat, kSummary} : QStringList{kThreat};
    ORV_WAIT_COMPARE(given(), expected, kSlowMs);
}

QString tst_SniTrayNotices::describe() const
{
    const DBusNotificationManager* manager = notifier();
    return QStringLiteral("client state %1%2")
        .arg(int(manager->state()))
        .arg(manager->isPausing() ? QStringLiteral(" (pausing)") : QString());
}

void tst_SniTrayNotices::serverComesLater_data()
{
    QTest::addColumn<int>("threats");
    // A server there when the agent started, killed before the threats.
    QTest::addColumn<bool>("killed");
    QTest::newRow("a threat") << 1 << false;
    // The first notice, and the burst's summary (given during the pause
    // after the first's failure).
    QTest::newRow("a burst") << 3 << false;
    QTest::newRow("a burst, the server killed") << 3 << true;
}

// No notification server (none yet, or killed, and nothing starts it
// again) when threats are found; one comes 20 s later.
void tst_SniTrayNotices::serverComesLater()
{
    QFETCH(int, threats);
    QFETCH(bool, killed);
    std::unique_ptr<orvtest::DesktopStandin> gone;
    if (killed) {
        gone = std::make_unique<orvtest::DesktopStandin>();
        QVERIFY2(gone->start({"--notifications"}), gone->errorOutput().constData());
    }
    startAgent(false);
    if (QTest::currentTestFailed())
        return;
    if (killed) {
        QTRY_VERIFY_WITH_TIMEOUT(notifier()->state() == DBusNotificationManager::State::Available, kSlowMs);
        gone->process().kill();
        QVERIFY(gone->process().waitForFinished(orvtest::programStartMs()));
    }
    QElapsedTimer sinceFound;
    sinceFound.start();
    findThreats(threats);
    if (QTest::currentTestFailed())
        return;
    const QStringList expected = threats > 1 ? QStringList{kThreat, kSummary} : QStringList{kThreat};
    QTest::qWait(int(qMax<qint64>(0, kServerAfterMs - sinceFound.elapsed())));

    // From the moment the server takes the name (this process hears it as
    // the agent does): a server slow to start is no slow agent.
    QDBusServiceWatcher came(DBusNotificationManager::kService, QDBusConnection::sessionBus(),
                             QDBusServiceWatcher::WatchForRegistration);
    QElapsedTimer sinceCame;
    connect(&came, &QDBusServiceWatcher::serviceRegistered, this, [&] {
        if (!sinceCame.isValid())
            sinceCame.start();
    });
    orvtest::DesktopStandin server;
    QVERIFY2(server.start({"--notifications"}), server.errorOutput().constData());
    QVERIFY(QTest::qWaitFor([&] { return sinceCame.isValid(); }, kSlowMs));
    QVERIFY2(QTest::qWaitFor([&] { return titlesOf(notifies(server, false)) == expected; }, kSlowMs),
             qPrintable(QStringLiteral("%1; the server got [%2], balloons [%3]")
                            .arg(describe(), notifies(server, false).join(QLatin1String(" | ")),
                                 notifies(server, true).join(QLatin1String(" | ")))));
    QVERIFY2(sinceCame.elapsed() <= kSoonMs, qPrintable(QString::number(sinceCame.elapsed())));
    QVERIFY(orvtest::expectNothingFor(500, [&] { return notifies(server, false).size() > expected.size(); }));
    QCOMPARE(titlesOf(notifies(server, false)), expected);
    QCOMPARE(notifies(server, true), QStringList());
    QVERIFY2(notifies(server, false).at(0).contains(QStringLiteral("invoice-1.pdf.exe")),
             qPrintable(notifies(server, false).at(0)));
    if (threats > 1)
        QVERIFY2(notifies(server, false).at(1).startsWith(kSummary + QStringLiteral(": Threats detected: ")),
                 qPrintable(notifies(server, false).at(1)));
    // Each shown once, and up.
    QCOMPARE(orvtest::shownTitles(server), expected);
}

// The notification server there all along: each notice once, as the
// agent's, no balloon.
void tst_SniTrayNotices::serverThroughout()
{
    orvtest::DesktopStandin server;
    QVERIFY2(server.start({"--notifications"}), server.errorOutput().constData());
    startAgent(false);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(notifier()->state() == DBusNotificationManager::State::Available, kSlowMs);
    findThreats(3);
    if (QTest::currentTestFailed())
        return;
    const QStringList expected{kThreat, kSummary};
    ORV_WAIT_COMPARE(titlesOf(notifies(server, false)), expected, kSlowMs);
    QVERIFY(orvtest::expectNothingFor(500, [&] { return notifies(server, false).size() > expected.size(); }));
    QCOMPARE(notifies(server, true), QStringList());
    QCOMPARE(orvtest::shownTitles(server), expected);
}

void tst_SniTrayNotices::serverReplacedWhileStopped_data()
{
    QTest::addColumn<bool>("status");
    QTest::newRow("tray icon") << false;
    QTest::newRow("status notice") << true;
}

// The server hangs (stopped) with a threat's Notify out to it; a new one
// takes the name over 3 s later.
void tst_SniTrayNotices::serverReplacedWhileStopped()
{
    QFETCH(bool, status);
    orvtest::DesktopStandin first;
    QVERIFY2(first.start({"--notifications"}), first.errorOutput().constData());
    startAgent(status);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(notifier()->state() == DBusNotificationManager::State::Available, kSlowMs);

    orvtest::ServerStop stop(first);
    QVERIFY2(stop.stopped(), qPrintable(stop.why()));
    findThreats(1);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(3000);
    orvtest::DesktopStandin second;
    QVERIFY2(second.start({"--notifications", "--replace"}), second.errorOutput().constData());
    QElapsedTimer sinceCame;
    sinceCame.start();
    QVERIFY2(QTest::qWaitFor([&] { return titlesOf(notifies(second, false)).contains(kThreat); }, kSlowMs),
             qPrintable(QStringLiteral("%1; the server got [%2], balloons [%3]")
                            .arg(describe(), notifies(second, false).join(QLatin1String(" | ")),
                                 notifies(second, true).join(QLatin1String(" | ")))));
    // At once, not at the time-out of the call out to the first.
    QVERIFY2(sinceCame.elapsed() < DBusNotificationManager::kCallTimeout.count() / 2,
             qPrintable(QString::number(sinceCame.elapsed())));

    // The first resumes and answers the threat's Notify that waited there:
    // that notice, and any other of the agent's there, is closed.
    QVERIFY2(stop.resume(), qPrintable(stop.why()));
    const auto threatAnswered = [&] {
        for (const QJsonValue& call : first.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
            const QJsonObject notify = call.toObject();
            if (notify.value(QStringLiteral("args")).toArray().at(3).toString() == kThreat)
                return notify.contains(QStringLiteral("reply"));
        }
        return false;
    };
    QVERIFY(QTest::qWaitFor(threatAnswered, kSlowMs));
    ORV_WAIT_COMPARE(orvtest::shownTitles(first), QStringList(), kSlowMs);
    QVERIFY(orvtest::expectNothingFor(500, [&] { return titlesOf(notifies(second, false)).count(kThreat) > 1; }));
    QCOMPARE(titlesOf(notifies(second, false)).count(kThreat), 1);
    QCOMPARE(orvtest::shownTitles(second).count(kThreat), 1);
    QCOMPARE(notifies(second, true), QStringList());
    QCOMPARE(notifies(first, true), QStringList());
}

void tst_SniTrayNotices::serverStoppedPastTheTimeOut_data()
{
    QTest::addColumn<bool>("status");
    // After the hang: "killed" (a new server 5 s later), "resumed", or
    // "replaced" (--replace) and then resumed.
    QTest::addColumn<QString>("then");
    for (const bool status : {false, true}) {
        for (const char* then : {"killed", "resumed", "replaced"}) {
            QTest::addRow("%s, %s", status ? "status notice" : "tray icon", then) << status << QString::fromLatin1(then);
        }
    }
}

// The server hangs (stopped) 35 s with a threat's Notify out to it, past
// the call's time-out (25 s).
void tst_SniTrayNotices::serverStoppedPastTheTimeOut()
{
    QFETCH(bool, status);
    QFETCH(QString, then);
    auto first = std::make_unique<orvtest::DesktopStandin>();
    QVERIFY2(first->start({"--notifications"}), first->errorOutput().constData());
    startAgent(status);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(notifier()->state() == DBusNotificationManager::State::Available, kSlowMs);

    auto stop = std::make_unique<orvtest::ServerStop>(*first);
    QVERIFY2(stop->stopped(), qPrintable(stop->why()));
    QElapsedTimer sinceFound;
    sinceFound.start();
    findThreats(1);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(int(qMax<qint64>(0, kHangMs - sinceFound.elapsed())));

    // The server that is to show the threat once: the first, or the next.
    const auto threatAnswered = [](const orvtest::DesktopStandin& server) {
        for (const QJsonValue& call : server.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
            const QJsonObject notify = call.toObject();
            if (notify.value(QStringLiteral("args")).toArray().at(3).toString() == kThreat)
                return notify.contains(QStringLiteral("reply"));
        }
        return false;
    };
    std::unique_ptr<orvtest::DesktopStandin> second;
    orvtest::DesktopStandin* shows = first.get();
    if (then == QLatin1String("killed")) {
        // Killed still stopped: it never answers the threat's Notify.
        QVERIFY2(stop->kill(), qPrintable(stop->why()));
        QVERIFY(first->process().waitForFinished(orvtest::programStartMs()));
        QTest::qWait(kNextServerMs);
        second = std::make_unique<orvtest::DesktopStandin>();
        QVERIFY2(second->start({"--notifications"}), second->errorOutput().constData());
        shows = second.get();
    } else if (then == QLatin1String("replaced")) {
        second = std::make_unique<orvtest::DesktopStandin>();
        QVERIFY2(second->start({"--notifications", "--replace"}), second->errorOutput().constData());
        shows = second.get();
        QVERIFY2(QTest::qWaitFor([&] { return titlesOf(notifies(*second, false)).contains(kThreat); }, kSlowMs),
                 qPrintable(QStringLiteral("%1; the new server got [%2]")
                                .arg(describe(), notifies(*second, false).join(QLatin1String(" | ")))));
        // The first resumes and answers the threat's Notify: closed there.
        QVERIFY2(stop->resume(), qPrintable(stop->why()));
        QVERIFY(QTest::qWaitFor([&] { return threatAnswered(*first); }, kSlowMs));
        ORV_WAIT_COMPARE(orvtest::shownTitles(*first), QStringList(), kSlowMs);
        QCOMPARE(notifies(*first, true), QStringList());
    } else {
        QVERIFY2(stop->resume(), qPrintable(stop->why()));
        QVERIFY(QTest::qWaitFor([&] { return threatAnswered(*first); }, kSlowMs));
    }
    QVERIFY2(QTest::qWaitFor([&] { return orvtest::shownTitles(*shows).contains(kThreat); }, kSlowMs),
             qPrintable(QStringLiteral("%1; the server got [%2], balloons [%3]")
                            .arg(describe(), notifies(*shows, false).join(QLatin1String(" | ")),
                                 notifies(*shows, true).join(QLatin1String(" | ")))));
    // Once: no second copy, as the agent's or as a balloon.
    QVERIFY(orvtest::expectNothingFor(1000, [&] {
        return titlesOf(notifies(*shows, false)).count(kThreat) > 1 || !notifies(*shows, true).isEmpty();
    }));
    QCOMPARE(titlesOf(notifies(*shows, false)).count(kThreat), 1);
    QCOMPARE(notifies(*shows, true), QStringList());
    QCOMPARE(orvtest::shownTitles(*shows).count(kThreat), 1);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_SniTrayNotices)

#include "tst_snitraynotices.moc"
