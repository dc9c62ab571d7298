// orvane-gui-agent without a session bus, on a display with an X tray (a
// tray of the test's own, XEmbed), the service stand-ins beside it: as root
// on a user's display (sudo's default environment: the settling takes no
// bus, tests/support/usersdisplay.h), and with a DBUS_SESSION_BUS_ADDRESS
// that reaches nothing. No bus means no tray host and no notification
// server, known at once: the icon is in the X tray within moments of the
// start, well before the 30 s the agent waits for a tray host on a bus, a
// threat's notice is the icon's balloon, and SIGTERM ends the agent with no
// notice left unshown. With the status notice chosen, the icon stands in
// for it: it needs a notification server. The control: the same display with a bus and no tray
// host, where the icon reaches the X tray after that host wait. A bus that
// ends during the host wait is no bus from then on: the icon comes at once.
// A bus that takes the connection and never answers (a socket that accepts
// and never reads, a dbus-daemon stopped before the start) is no bus for
// the run, found by the agent's probe within its bound and said in one
// line; the dead address is its control, nothing said.
// With the status notice chosen and shown, its bus or its notification
// server that goes while the agent runs makes the icon stand in, and the
// notices become its balloons, the one held at the loss too.
// Without a bus the settings file is the way between the window and the
// agent, also once its folder has been removed and made again while the
// agent runs: popup notices switched and a due schedule written after that
// are followed, the schedule's scan started once.
#include "core/busprobe.h"
#include "core/version.h"
#include "scan/schedulemodel.h"
#include "tests/agent/standinservices.h"
#include "tests/agent/tray/xtray.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/hungsoundserver.h"
#include "tests/support/privatedbus.h"
#include "tests/support/procstat.h"
#include "tests/support/roottrace.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/usersdisplay.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

const int kSlowMs = orvtest::programStartMs();
// The agent's wait for a tray host on a bus, from its tray's making (a
// coarse timer: it may end up to 5 % early).
constexpr int kHostWaitMs = 30000;
// Timed from the tray's making (its first line), so that a slow start does
// not count: without a bus the icon comes within a moment (well under a
// second here), with one not before the host wait is nearly over. Not
// scaled, as the host wait is not.
constexpr int kWithoutHostWaitMs = kHostWaitMs / 2;
constexpr int kAfterHostWaitMs = kHostWaitMs * 5 / 6;
const QString kThreat = QStringLiteral("Threat detected");
const QByteArray kNoBusLine = "did not answer within 2 s: no session bus for this run";

enum class Shape {
    // Root on the user's display, sudo's default environment: no bus.
    RootOnUsersDisplay,
    // The test's own display; the bus address names a socket nobody serves.
    DeadBusAddress,
    // A socket that accepts and never reads.
    SilentBus,
    // A dbus-daemon of the test's, stopped before the start.
    StoppedBus,
    // A bus of the agent's that ends during the host wait: no bus from then.
    BusEndsDuringHostWait,
    // The control: the test's bus, no tray host on it.
    BusWithoutHost,
};

} // namespace

class tst_AgentNoBus : public QObject
{
    Q_OBJECT
public:
    explicit tst_AgentNoBus(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void cleanup();
    void iconInTheXTrayAndNoticesShown_data();
    void iconInTheXTrayAndNoticesShown();
    void statusNoticeGivesWayWhenItsServerGoes_data();
    void statusNoticeGivesWayWhenItsServerGoes();

private:
    QByteArray agentLog()
    {
        if (m_agent)
            m_agentLog += m_agent->readAllStandardError();
        return m_agentLog;
    }
    QByteArray tail() { return "orvane-gui-agent:\n" + agentLog().right(6000); }
    // The agent's process: in a sandbox, unshare's child (the namespace's
    // first process).
    qint64 agentPid() const
    {
        if (!m_sandboxed)
            return m_agent->processId();
        for (const orvtest::ProcStat& entry : orvtest::descendantsOf(orvtest::allProcesses(), m_agent->processId())) {
            if (entry.name.startsWith("orvane-gui-agen"))
                return entry.pid;
        }
        return 0;
    }

    // The titles of the agent's balloons up now.
    static QSet<QString> balloonTitles(const QString& control)
    {
        QSet<QString> titles;
        const QJsonArray windows =
            orvtest::standinControl(control, {{"cmd", "texts"}}).value(QStringLiteral("windows")).toArray();
        for (const QJsonValue& window : windows) {
            const QJsonObject shown = window.toObject();
            if (shown.value(QStringLiteral("class")).toString() != QLatin1String("QBalloonTip"))
                continue;
            for (const QJsonValue& text : shown.value(QStringLiteral("texts")).toArray())
                titles.insert(text.toString());
        }
        return titles;
    }
    // The agent's line about a notice, `what` ("waiting -> waiting (hold)",
    // say) and its title on one line.
    bool agentSaidOfNotice(const QByteArray& what, const QByteArray& title)
    {
        for (const QByteArray& line : agentLog().split('\n')) {
            if (line.contains("Notification server: ") && line.contains(what) && line.endsWith(": " + title))
                return true;
        }
        return false;
    }
    bool setGuiConfig(const QString& text)
    {
        return m_services.control({{"cmd", "configd.setConfig"}, {"config", text}})
            .value(QStringLiteral("ok"))
            .toBool();
    }
    int incidentSubscriptions() const
    {
        return m_services.control({{"cmd", "configd.requests"}, {"tag", "SUBSCRIBE_TO_INCIDENTS"}})
            .value(QStringLiteral("requests"))
            .toArray()
            .size();
    }

    const QString m_busAddress;
    orvtest::StandinServices m_services;
    std::unique_ptr<QProcess> m_agent;
    bool m_sandboxed = false;
    QByteArray m_agentLog;
    // The main program's component's configuration that a row changed, put
    // back after it.
    QString m_guiConfig;
};

void tst_AgentNoBus::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_services.start(kSlowMs));
}

void tst_AgentNoBus::cleanup()
{
    // QtTest cuts a failure's message short: the agent's log in full.
    if (m_agent && QTest::currentTestFailed())
        qInfo().noquote() << tail();
    if (m_agent && m_sandboxed && m_agent->state() == QProcess::Running)
        orvtest::sendSignal(agentPid(), SIGTERM);
    if (m_agent)
        orvtest::endProcess(*m_agent);
    m_agent.reset();
    if (!m_guiConfig.isEmpty() && !setGuiConfig(m_guiConfig))
        qWarning("The main program's configuration could not be put back");
    m_guiConfig.clear();
}

void tst_AgentNoBus::iconInTheXTrayAndNoticesShown_data()
{
    QTest::addColumn<int>("shape");
    // The status notice in place of the icon, as configured: it needs a
    // notification server, and without a bus the icon stands in for it.
    QTest::addColumn<bool>("statusNotice");
    // Before the threat, the window switches popup notices off, a threat
    // comes, and the window switches them on again.
    QTest::addColumn<bool>("popupsSwitched");
    // Before that, the settings folder is removed while the agent runs,
    // and the window's first switch makes it again; after it, the window
    // writes a schedule that is due, and the agent starts the main program.
    QTest::addColumn<bool>("folderMadeAnew");
    QTest::newRow("root on the user's display") << int(Shape::RootOnUsersDisplay) << false << false << false;
    QTest::newRow("a bus address that reaches nothing") << int(Shape::DeadBusAddress) << false << false << false;
    QTest::newRow("a bus address that reaches nothing, the status notice chosen")
        << int(Shape::DeadBusAddress) << true << false << false;
    QTest::newRow("a bus address that reaches nothing, popup notices switched in the window")
        << int(Shape::DeadBusAddress) << false << true << false;
    QTest::newRow("a bus address that reaches nothing, the settings folder made anew, then popup notices switched "
                  "and a due schedule written in the window")
        << int(Shape::DeadBusAddress) << false << true << true;
    QTest::newRow("a bus socket that accepts and never answers") << int(Shape::SilentBus) << false << false << false;
    QTest::newRow("a dbus-daemon stopped before the start") << int(Shape::StoppedBus) << false << false << false;
    QTest::newRow("a bus that ends during the host wait")
        << int(Shape::BusEndsDuringHostWait) << false << false << false;
    QTest::newRow("control: a bus without a tray host") << int(Shape::BusWithoutHost) << false << false << false;
}

void tst_AgentNoBus::iconInTheXTrayAndNoticesShown()
{
    QFETCH(int, shape);
    QFETCH(bool, statusNotice);
    QFETCH(bool, popupsSwitched);
    QFETCH(bool, folderMadeAnew);
    const auto how = Shape(shape);
    orvtest::TempDir dir;
    const QString control = dir.filePath(QStringLiteral("agent-control"));
    QProcessEnvironment env = m_services.agentEnvironment(
        QStringLiteral("GUI.debug=true\nCONNECTION.debug=true\nSCHEDULE.debug=true"));
    env.insert(QStringLiteral("ORV_AGENT_TEST_CONTROL"), control);

    // Root's runs go into a sandbox of their own: root's home and runtime
    // folder are the test's there, not the machine's. A suite run as root
    // runs the agent with a dead address as root too: the settling puts
    // none in its place (its log line says so), the same no bus as a plain
    // user's.
    std::unique_ptr<orvtest::RootTrace> root;
    m_sandboxed = how == Shape::RootOnUsersDisplay || (how == Shape::DeadBusAddress && ::geteuid() == 0);
    if (m_sandboxed) {
        root = std::make_unique<orvtest::RootTrace>(dir.filePath(QStringLiteral("root")));
        if (!root->isUsable())
            QSKIP(qPrintable(root->whyNot()));
    }
    orvtest::XTray xtray;
    std::unique_ptr<orvtest::PrivateDBus> bus;
    std::unique_ptr<orvtest::PrivateDBus> stopped;
    if (how == Shape::RootOnUsersDisplay) {
        QProcessEnvironment settled;
        QString why;
        QVERIFY2(root->environment(orvtest::RootEntry::SudoUsersDisplay, env, &settled, &why), qPrintable(why));
        env = settled;
        // The tray on the user's display, with the user's cookie.
        const QByteArray authority = qgetenv("XAUTHORITY");
        qputenv("XAUTHORITY", QFile::encodeName(root->usersDisplay()->authority()));
        const bool started = xtray.start(root->usersDisplay()->display().toLocal8Bit());
        qputenv("XAUTHORITY", authority);
        QVERIFY(started);
    } else {
        QVERIFY(xtray.start());
        if (how == Shape::BusEndsDuringHostWait) {
            bus = std::make_unique<orvtest::PrivateDBus>();
            QVERIFY(bus->isValid());
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
        }
        if (how == Shape::DeadBusAddress || how == Shape::SilentBus)
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
        if (how == Shape::StoppedBus) {
            // Resumed and ended with the object, whatever happens here.
            stopped = std::make_unique<orvtest::PrivateDBus>();
            QVERIFY(stopped->isValid());
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), stopped->address());
            QVERIFY(stopped->hang());
        }
    }
    std::unique_ptr<orvtest::HungSoundServer> silent;
    if (how == Shape::SilentBus) {
        silent = std::make_unique<orvtest::HungSoundServer>(dir.filePath(QStringLiteral("no-bus")));
        QVERIFY2(silent->error().isEmpty(), qPrintable(silent->error()));
    }

    const QString store = dir.filePath(QStringLiteral("config/orvane/orvane-gui.conf"));
    // The settings store, in a configuration folder that root's settling
    // keeps too (the test's own, closed to others).
    if (statusNotice || popupsSwitched)
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    if (statusNotice) {
        QVERIFY(QDir().mkpath(QFileInfo(store).path()));
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Agent]\nUseNotificationStatus=true\n") > 0);
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }

    // The main program that a due schedule starts: its stand-in, which
    // records the run in the store and tells nobody (no bus).
    const QString marker = dir.filePath(QStringLiteral("main-program.log"));
    if (folderMadeAnew) {
        const QString program = dir.write(
            QStringLiteral("main-program"),
            QStringLiteral("#!/bin/sh\nDBUS_SESSION_BUS_ADDRESS='unix:path=%1'\nexport DBUS_SESSION_BUS_ADDRESS\n"
                           "exec '%2' '%3' '%4' '%5'\n")
                .arg(dir.filePath(QStringLiteral("no-bus")), orvtest::programPath(QStringLiteral("orv-scheduledgui")),
                     QString::fromLatin1(orv::kOrganisationName), QString::fromLatin1(orv::kVersionText), marker)
                .toUtf8());
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The component's configuration as it is, with this program's path.
        m_guiConfig = m_services.control({{"cmd", "configd.config"}, {"app", "APP_LINUX_GUI"}})
                          .value(QStringLiteral("text"))
                          .toString();
        QVERIFY2(m_guiConfig.contains(QLatin1String("exe_path: ")), qPrintable(m_guiConfig));
        QString configured = m_guiConfig;
        configured.replace(QRegularExpression(QStringLiteral("exe_path: \"[^\"]*\"")),
                           QStringLiteral("exe_path: \"%1\"").arg(program));
        QVERIFY(setGuiConfig(configured));
    }
    const auto markerLines = [&] { return orvtest::readAll(marker).split('\n'); };
    const auto markerCount = [&](const QByteArray& start) {
        const QByteArrayList all = markerLines();
        return int(std::count_if(all.cbegin(), all.cend(), [&](const QByteArray& l) { return l.startsWith(start); }));
    };
    // A main program started outside a sandbox is ended as a signal ends
    // it; in one, it ends with the sandbox (the agent is its first process).
    const auto endMainPrograms = qScopeGuard([&] {
        if (m_sandboxed)
            return;
        for (const QByteArray& line : markerLines()) {
            if (line.startsWith("started "))
                orvtest::sendSignal(line.mid(8).toLongLong(), SIGTERM);
        }
    });

    m_agentLog.clear();
    const QSet<int> subscribersBefore = m_services.threatsSubscribers();
    m_agent = std::make_unique<QProcess>();
    m_agent->setProcessEnvironment(env);
    QStringList command{orvtest::programPath(QStringLiteral("orvane-gui-agent"))};
    if (m_sandboxed)
        command = root->sandbox().wrap(command);
    m_agent->start(command.takeFirst(), command);
    QVERIFY(m_agent->waitForStarted(kSlowMs));

    // The icon in the X tray: at once without a bus, after the host wait
    // with one.
    QTRY_VERIFY2_WITH_TIMEOUT(agentLog().contains("Tray icon: ") || m_agent->state() == QProcess::NotRunning,
                              tail().constData(), kSlowMs);
    QElapsedTimer sinceTray;
    sinceTray.start();
    if (bus) {
        // Once the agent has asked its bus (no notification server there),
        // well within the host wait, the bus ends.
        QTRY_VERIFY2_WITH_TIMEOUT(agentLog().contains("Notification server: none there"), tail().constData(), kSlowMs);
        QVERIFY2(sinceTray.elapsed() < kWithoutHostWaitMs, qPrintable(QString::number(sinceTray.elapsed())));
        bus.reset();
    }
    QTRY_VERIFY2_WITH_TIMEOUT(xtray.shownIcons() == 1 || m_agent->state() == QProcess::NotRunning, tail().constData(),
                              kHostWaitMs + kSlowMs);
    QVERIFY2(xtray.shownIcons() == 1, tail().constData());
    const qint64 iconMs = sinceTray.elapsed();
    if (how == Shape::SilentBus || how == Shape::StoppedBus) {
        QVERIFY2(agentLog().count(kNoBusLine) == 1, tail().constData());
        if (silent)
            QVERIFY2(silent->taken(kSlowMs), "the agent never connected to the bus");
    } else if (how == Shape::DeadBusAddress) {
        QVERIFY2(!agentLog().contains(kNoBusLine), tail().constData());
    }
    qInfo("The icon was in the X tray %lld ms after the tray was made", iconMs);
    // Said before the icon is made; its bytes may come after the tray has
    // shown it.
    QTRY_VERIFY2_WITH_TIMEOUT(agentLog().contains("Tray host waiting is over, ok: false"), tail().constData(), kSlowMs);
    if (statusNotice)
        QTRY_VERIFY2_WITH_TIMEOUT(
            agentLog().contains("Settings store file: \"" + QFile::encodeName(store) + '"')
                && agentLog().contains("Tray icon: no session bus for the status notice, the icon stands in"),
            tail().constData(), kSlowMs);
    if (how == Shape::BusWithoutHost)
        QVERIFY2(iconMs >= kAfterHostWaitMs, qPrintable(QString::number(iconMs)));
    else
        QVERIFY2(iconMs < kWithoutHostWaitMs, qPrintable(QString::number(iconMs)));

    // A threat: its notice is the icon's balloon.
    QVERIFY2(m_services.waitNewThreatsSubscriber(subscribersBefore, kSlowMs), tail().constData());
    const auto inject = [&](const QString& path) {
        return m_services.control({{"cmd", "fcheck.injectDetection"}, {"path", path}, {"name", "EICAR Test"}})
            .value(QStringLiteral("ok"))
            .toBool();
    };
    // The balloons shown: whether one of the threat's is there now, and
    // whether one of a threat held back has ever been.
    const QString heldBack = QStringLiteral("/home/user/Downloads/held-back.exe");
    bool heldBackShown = false;
    const auto balloonShown = [&] {
        const QJsonArray windows =
            orvtest::standinControl(control, {{"cmd", "texts"}}).value(QStringLiteral("windows")).toArray();
        bool threat = false;
        for (const QJsonValue& window : windows) {
            const QJsonObject shown = window.toObject();
            if (shown.value(QStringLiteral("class")).toString() != QLatin1String("QBalloonTip"))
                continue;
            const QJsonArray texts = shown.value(QStringLiteral("texts")).toArray();
            for (const QJsonValue& text : texts)
                heldBackShown = heldBackShown || text.toString().contains(heldBack);
            threat = threat || texts.contains(kThreat);
        }
        return threat;
    };
    if (popupsSwitched) {
        // The window's switch, in a program of its own that tells nobody;
        // the agent takes it up from the file.
        const auto switchPopups = [&](const char* on) {
            const int takenBefore = agentLog().count("Settings: taking up the settings file");
            QProcess window;
            QProcessEnvironment windowEnv = QProcessEnvironment::systemEnvironment();
            windowEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
            window.setProcessEnvironment(windowEnv);
            window.start(orvtest::programPath(QStringLiteral("orv-settingsholder")),
                         {QString::fromLatin1(orv::kOrganisationName), QString::fromLatin1(orv::kVersionText),
                          "General", "ShowNotifications", on});
            QByteArray said;
            const bool written = QTest::qWaitFor(
                [&] {
                    said += window.readAllStandardOutput();
                    return said.contains("written") || window.state() == QProcess::NotRunning;
                },
                kSlowMs);
            orvtest::endProcess(window);
            return written && said.startsWith("written")
                   && QTest::qWaitFor(
                       [&] { return agentLog().count("Settings: taking up the settings file") > takenBefore; },
                       kSlowMs);
        };
        if (folderMadeAnew) {
            // Removed while the agent runs, which takes up the file's
            // absence (its watch of the folder gone with the folder); the
            // window's switch makes it again.
            const QString folder = QFileInfo(store).path();
            QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(store), tail().constData(), kSlowMs);
            const int takenBefore = agentLog().count("Settings: taking up the settings file");
            QVERIFY(QDir(folder).removeRecursively());
            QTRY_VERIFY2_WITH_TIMEOUT(agentLog().count("Settings: taking up the settings file") > takenBefore,
                                      tail().constData(), kSlowMs);
            QVERIFY(!QFileInfo::exists(folder));
        }
        QVERIFY2(switchPopups("false"), tail().constData());
        QVERIFY(inject(heldBack));
        QVERIFY2(switchPopups("true"), tail().constData());
    }
    QVERIFY(inject(QStringLiteral("/home/user/Downloads/invoice.pdf.exe")));
    QTRY_VERIFY2_WITH_TIMEOUT(balloonShown(), tail().constData(), kSlowMs);
    // Notices keep their order: one of the threat held back would have
    // been shown first.
    QVERIFY2(!heldBackShown, tail().constData());

    if (folderMadeAnew) {
        // The window switches a schedule on that is due now (today at
        // midnight, never run); the agent takes it up and checks it from
        // then on, once a minute: the first check starts the main program,
        // which records the run; the next finds nothing due.
        const int takenBefore = agentLog().count("Settings: taking up the settings file");
        QProcess window;
        QProcessEnvironment windowEnv = QProcessEnvironment::systemEnvironment();
        windowEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        window.setProcessEnvironment(windowEnv);
        window.start(orvtest::programPath(QStringLiteral("orv-settingsholder")),
                     {QString::fromLatin1(orv::kOrganisationName), QString::fromLatin1(orv::kVersionText), "Scan",
                      "HasSchedule", "true", "--also", "Scan", "ScheduleTime", "00:00:00", "--also", "Scan",
                      "ScheduleDays", QString::number(QDate::currentDate().dayOfWeek())});
        const auto endWindow = qScopeGuard([&] { orvtest::endProcess(window); });
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += window.readAllStandardOutput()).contains("written")
                                      || window.state() == QProcess::NotRunning,
                                  said.constData(), kSlowMs);
        QVERIFY2(said.startsWith("written"), said.constData());
        QTRY_VERIFY2_WITH_TIMEOUT(agentLog().count("Settings: taking up the settings file") > takenBefore,
                                  tail().constData(), kSlowMs);
        const int checksBefore = agentLog().count("Last scheduled time:");
        const int checkMs = int(std::chrono::milliseconds(ScheduleModel::kCheckInterval).count());
        QTRY_VERIFY2_WITH_TIMEOUT(agentLog().contains("Start scheduled scan: Open Orvane for Linux"),
                                  tail().constData(), checkMs + kSlowMs);
        QTRY_VERIFY2_WITH_TIMEOUT(markerCount("recorded") == 1, markerLines().join('\n').constData(), kSlowMs);
        // The next check, past the record.
        const int checksAtStart = agentLog().count("Last scheduled time:");
        QVERIFY(checksAtStart > checksBefore);
        QTRY_VERIFY2_WITH_TIMEOUT(agentLog().count("Last scheduled time:") > checksAtStart, tail().constData(),
                                  checkMs + kSlowMs);
        QCOMPARE(agentLog().count("Start scheduled scan: Open"), 1);
        QCOMPARE(markerCount("started"), 1);
    }

    // The end drops nothing.
    QString why;
    if (m_sandboxed) {
        QVERIFY2(orvtest::sendSignal(agentPid(), SIGTERM, &why), qPrintable(why));
        QVERIFY2(m_agent->waitForFinished(orvtest::endLimitMs()), tail().constData());
        QVERIFY2(m_agent->exitStatus() == QProcess::NormalExit && m_agent->exitCode() == 0, tail().constData());
    } else {
        QVERIFY2(orvtest::endWithSignal(*m_agent, &why), qPrintable(why + QLatin1Char('\n') + tail()));
    }
    QVERIFY2(!agentLog().contains("not shown"), tail().constData());
}

namespace {
enum class Loss {
    // The agent's bus ends (killed), its notification server with it.
    BusEnds,
    // The notification server ends; the bus stays.
    ServerEnds,
};
} // namespace

void tst_AgentNoBus::statusNoticeGivesWayWhenItsServerGoes_data()
{
    QTest::addColumn<int>("loss");
    // A notification server on the bus, showing the status notice, that
    // holds the notice given just before the loss unanswered; else none on
    // the bus, and that notice waits for one.
    QTest::addColumn<bool>("server");
    QTest::newRow("the bus ends, no notification server on it") << int(Loss::BusEnds) << false;
    QTest::newRow("the bus ends, a notice out to its notification server") << int(Loss::BusEnds) << true;
    QTest::newRow("the notification server ends, the bus stays") << int(Loss::ServerEnds) << true;
}

// "Use notification status" chosen, the agent on a bus and a display with an
// X tray. A notice is given (an email incident) that the status notice's
// side does not show yet; then the bus or the notification server goes
// while the agent runs: the icon stands in at once, in the X tray, and that
// notice, a threat and a web incident given after the loss are its
// balloons while the agent runs; nothing waits for the end, and the end
// names nothing as not shown. With the bus there, the icon is the icon
// variant as it comes: after its wait for a tray host.
void tst_AgentNoBus::statusNoticeGivesWayWhenItsServerGoes()
{
    QFETCH(int, loss);
    QFETCH(bool, server);
    const auto how = Loss(loss);
    orvtest::TempDir dir;
    const QString control = dir.filePath(QStringLiteral("agent-control"));
    QProcessEnvironment env = m_services.agentEnvironment(QStringLiteral("GUI.debug=true\nCONNECTION.debug=true"));
    env.insert(QStringLiteral("ORV_AGENT_TEST_CONTROL"), control);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    const QString store = dir.filePath(QStringLiteral("config/orvane/orvane-gui.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(store).path()));
    QFile file(store);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Agent]\nUseNotificationStatus=true\n") > 0);
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    file.close();

    orvtest::XTray xtray;
    QVERIFY(xtray.start());
    // The bus that ends is one of its own; the one that stays, the suite's.
    std::unique_ptr<orvtest::PrivateDBus> bus;
    QString address = m_busAddress;
    if (how == Loss::BusEnds) {
        bus = std::make_unique<orvtest::PrivateDBus>();
        QVERIFY(bus->isValid());
        address = bus->address();
    }
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    std::unique_ptr<orvtest::DesktopStandin> desktop;
    if (server) {
        desktop = std::make_unique<orvtest::DesktopStandin>();
        QProcessEnvironment desktopEnv = QProcessEnvironment::systemEnvironment();
        desktopEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        desktop->process().setProcessEnvironment(desktopEnv);
        QVERIFY2(desktop->start({"--notifications"}), desktop->errorOutput().constData());
    }

    m_agentLog.clear();
    const QSet<int> subscribersBefore = m_services.threatsSubscribers();
    const int incidentsBefore = incidentSubscriptions();
    m_agent = std::make_unique<QProcess>();
    m_agent->setProcessEnvironment(env);
    m_agent->start(orvtest::programPath(QStringLiteral("orvane-gui-agent")), QStringList());
    QVERIFY(m_agent->waitForStarted(kSlowMs));
    QTRY_VERIFY2_WITH_TIMEOUT(agentLog().contains("Tray icon: Gnome tray used"), tail().constData(), kSlowMs);
    QVERIFY2(m_services.waitNewThreatsSubscriber(subscribersBefore, kSlowMs), tail().constData());
    QTRY_VERIFY2_WITH_TIMEOUT(incidentSubscriptions() > incidentsBefore, tail().constData(), kSlowMs);
    QCOMPARE(xtray.shownIcons(), 0);

    // A notice the status notice's side holds at the loss: out to a server
    // that does not answer it yet, or waiting for one.
    const QByteArray mailTitle("Email checking");
    if (server) {
        // The server there works (the status notice itself is withdrawn
        // once all is well): then it holds the notices.
        QTRY_VERIFY2_WITH_TIMEOUT(
            !desktop->calls(QStringLiteral("notifications"), QStringLiteral("GetCapabilities")).isEmpty(),
            tail().constData(), kSlowMs);
        QVERIFY(desktop->succeeds(QStringLiteral("notifications.fault"), {{"on", "Notify"}, {"hang", true}}));
    }
    QVERIFY(m_services
                .control({{"cmd", "configd.pushIncidents"},
                          {"incidents", QJsonArray{"origin: APP_GATED origin_pid: 7 mail_incident { mail_from: "
                                                   "'a@example.com' action: REJECTED }"}}})
                .value(QStringLiteral("ok"))
                .toBool());
    QTRY_VERIFY2_WITH_TIMEOUT(agentSaidOfNotice(server ? "-> out (send)" : "-> waiting (hold)", mailTitle),
                              tail().constData(), kSlowMs);
    // Held by the server itself, not still on its way: a call that reaches a
    // server already ending is refused by it, which is another case.
    if (server)
        QTRY_VERIFY2_WITH_TIMEOUT(
            !desktop->calls(QStringLiteral("notifications"), QStringLiteral("Notify")).isEmpty(),
            tail().constData(), kSlowMs);

    // The loss.
    QElapsedTimer sinceLoss;
    sinceLoss.start();
    if (how == Loss::BusEnds)
        bus.reset();
    else
        desktop.reset();
    QTRY_VERIFY2_WITH_TIMEOUT(agentLog().contains("Tray icon: the status notice's server is gone, the icon stands in"),
                              tail().constData(), kSlowMs);
    // Without a bus there is no tray host to wait for: the icon is in the
    // X tray at once; with the bus, after the icon's wait for a host.
    QTRY_VERIFY2_WITH_TIMEOUT(xtray.shownIcons() == 1, tail().constData(), kHostWaitMs + kSlowMs);
    if (how == Loss::BusEnds)
        QVERIFY2(sinceLoss.elapsed() < kWithoutHostWaitMs, qPrintable(QString::number(sinceLoss.elapsed())));

    // After the loss: a threat and a web incident.
    QVERIFY(m_services
                .control({{"cmd", "fcheck.injectDetection"},
                          {"path", "/home/user/Downloads/invoice.pdf.exe"},
                          {"name", "EICAR Test"}})
                .value(QStringLiteral("ok"))
                .toBool());
    QVERIFY(m_services
                .control({{"cmd", "configd.pushIncidents"},
                          {"incidents", QJsonArray{"origin: APP_GATED origin_pid: 7 http_block { url: "
                                                   "'http://bad.example/x' direction: RESPONSE bytes_passed_over: "
                                                   "512 }"}}})
                .value(QStringLiteral("ok"))
                .toBool());
    // The balloons go one at a time, each up for a while: each is seen.
    const QSet<QString> expected{QString::fromLatin1(mailTitle), kThreat, QStringLiteral("Network protection")};
    QSet<QString> seen;
    const bool allSeen = QTest::qWaitFor(
        [&] {
            seen += balloonTitles(control);
            return (seen & expected) == expected || m_agent->state() == QProcess::NotRunning;
        },
        3 * kSlowMs);
    QVERIFY2(allSeen && m_agent->state() == QProcess::Running,
             qPrintable(QStringLiteral("balloons seen: ") + QStringList(seen.values()).join(QStringLiteral(", "))
                        + QLatin1Char('\n') + QString::fromLocal8Bit(tail())));

    QString why;
    QVERIFY2(orvtest::endWithSignal(*m_agent, &why), qPrintable(why + QLatin1Char('\n') + tail()));
    QVERIFY2(!agentLog().contains("not shown"), tail().constData());
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_AgentNoBus)

#include "tst_agentnobus.moc"
