// orvane-gui-agent as a process on a private session bus: its two command-line
// passes, the single instance, the D-Bus name, the settings reload that the
// main program's settings page asks for, and its reactions to signals.
#include "core/settingsplace.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/toolstab.h"
#include "settings/toolswidget.h"
#include "standin/configd/configdstandin.h"
#include "standin/standincontext.h"
#include "tests/support/configdalone.h"
#include "tests/support/expectnothing.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/immutable.h"
#include "tests/support/privatedbus.h"
#include "tests/support/privatexserver.h"
#include "tests/support/stalelock.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

const QString kService = QStringLiteral("orvanix.LinuxGuiAgent");

QProcessEnvironment agentEnvironment(const QString& runtimeDir = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("GUI.debug=true"));
    // No daemon: the agent keeps trying, which is not what these tests look at.
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), QDir::tempPath() + QStringLiteral("/no-daemon"));
    if (!runtimeDir.isEmpty())
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    return env;
}

// `env` for an agent whose end is timed: against the stand-in at `socket`,
// its settings under `config`, its debug log on standard error, and no
// sanitizer's leak check at its exit (the time measured is the agent's
// end).
QProcessEnvironment timedEndEnvironment(QProcessEnvironment env, const QString& socket, const QString& config)
{
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), socket);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("GUI.debug=true\ndefault.debug=true"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    return env;
}

// Puts `env` on the private X server `display`, started here, when it is
// `needed` (the X server killed ends the agent); false and why when it did
// not start.
bool onOwnDisplayIf(bool needed, orvtest::PrivateXServer& display, QProcessEnvironment& env, QString* error)
{
    if (!needed)
        return true;
    if (!display.start(error))
        return false;
    env = display.programEnvironment(env);
    return true;
}

QString agentProgram()
{
    return orvtest::programPath(QStringLiteral("orvane-gui-agent"));
}

QByteArray cmdline(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The connection that owns the service name ("" when nobody does).
QString nameOwner()
{
    const QDBusReply<QString> owner = QDBusConnection::sessionBus().interface()->serviceOwner(kService);
    return owner.isValid() ? owner.value() : QString();
}

uint nameOwnerPid()
{
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(kService);
    return pid.isValid() ? pid.value() : 0;
}

// A running agent with its standard error collected.
class RunningAgent
{
public:
    explicit RunningAgent(const QStringList& args = {}, const QString& runtimeDir = QString())
        : RunningAgent(agentEnvironment(runtimeDir), args)
    {
    }
    RunningAgent(const QProcessEnvironment& env, const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        m_process.setFileSizeLimit(fileSizeLimit);
        m_process.setProcessEnvironment(env);
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
                         [this] { m_err += m_process.readAllStandardError(); });
        m_process.start(agentProgram(), args);
    }
    ~RunningAgent() { orvtest::endProcess(m_process); }

    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    QByteArray err()
    {
        m_err += m_process.readAllStandardError();
        return m_err;
    }
    // Owns the service name: constructed and in its event loop.
    bool waitServing()
    {
        return QTest::qWaitFor([this] { return nameOwnerPid() == uint(pid()); }, orvtest::programStartMs());
    }
    // Sends `signalNumber` while it runs; false (and why) otherwise.
    bool signal(int signalNumber, QString* error) { return orvtest::sendSignal(m_process, signalNumber, error); }
    // Ends with `signalNumber`, cleanly and in time; false (and why) otherwise.
    bool endWith(int signalNumber, QString* error) { return orvtest::endWithSignal(m_process, error, signalNumber); }
    bool liftFileSizeLimit() { return m_process.liftFileSizeLimit(); }
    // Ends by itself (or has ended), without a crash, within `ms`.
    bool waitForEnd(int ms)
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(ms))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit;
    }

private:
    orvtest::FileSizeLimitedProcess m_process;
    QByteArray m_err;
};

} // namespace

class tst_AgentProgram : public QObject
{
    Q_OBJECT
public:
    explicit tst_AgentProgram(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase()
    {
        if (m_busAddress.isEmpty())
            QSKIP("no dbus-daemon");
        // The store the agent reads.
        QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out"); // the beginning of standard output
        QTest::addColumn<QByteArray>("err"); // the beginning of standard error
        const QByteArray version = "orvane-gui-agent 11.1.17.2602261603\n";
        const QByteArray help = "Using: orvane-gui-agent [options]\nAvailable options:\n";
        QTest::newRow("version") << QStringList{"--version"} << false << 0 << version << QByteArray();
        QTest::newRow("capitals") << QStringList{"--VERSION"} << false << 0 << version << QByteArray();
        QTest::newRow("abbreviated") << QStringList{"--ver"} << false << 0 << version << QByteArray();
        QTest::newRow("short") << QStringList{"-v"} << false << 0 << version << QByteArray();
        QTest::newRow("help wins") << QStringList{"--version", "--help"} << false << 0 << help << QByteArray();
        QTest::newRow("dump") << QStringList{"--dump-app-info"} << false << 0 << QByteArray("{") << QByteArray();
        QTest::newRow("a value to help is no option") << QStringList{"--help=yes"} << false << 1
                                                      << QByteArray("Cannot connect to X server\n") << QByteArray();
        QTest::newRow("misspelt, no display") << QStringList{"--QtTryIcon"} << false << 1
                                              << QByteArray("Cannot connect to X server\n") << QByteArray();
        QTest::newRow("misspelt") << QStringList{"--QtTryIcon"} << true << 1 << QByteArray()
                                  << QByteArray("orvane-gui-agent: Unknown option 'QtTryIcon'.\n");
        QTest::newRow("a value to a tray option") << QStringList{"--GtkTrayIcon=on"} << true << 1 << QByteArray()
                                                  << QByteArray("orvane-gui-agent: Unexpected value after '--GtkTrayIcon'.\n");
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, display);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QProcessEnvironment env = agentEnvironment();
        if (!display)
            env.remove(QStringLiteral("DISPLAY"));
        const orvtest::ProcessResult result = orvtest::runProgram(agentProgram(), args, env);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.out.startsWith(out), result.out.constData());
        QVERIFY2(result.err.startsWith(err), result.err.constData());
    }

    void oneAgentPerUser()
    {
        RunningAgent first({"--QtTrayIcon", "a-word"});
        QVERIFY2(first.waitServing(), first.err().constData());

        const orvtest::ProcessResult second = orvtest::runProgram(agentProgram(), {}, agentEnvironment());
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.out, QByteArray("GUI Agent is already running\n"));

        // An agent that does not see the first one (another runtime
        // directory) runs on without the bus name.
        orvtest::TempDir otherRuntime;
        RunningAgent other({}, otherRuntime.path());
        QTRY_VERIFY_WITH_TIMEOUT(
            other.err().contains("LinuxGuiAgent DBus Service: service \"orvanix.LinuxGuiAgent\" not registered"),
            orvtest::programStartMs());
        QVERIFY(orvtest::expectNothingFor(300, [&] { return !other.running(); }));
        QCOMPARE(nameOwnerPid(), uint(first.pid()));
        QString error;
        QVERIFY2(other.endWith(SIGTERM, &error), qPrintable(error));
        QVERIFY(first.running());
    }

    // The main program's general settings page switches the tray to the
    // status notice: the running agent reads the store again and follows.
    void settingsPageReachesTheAgent()
    {
        RunningAgent agent;
        QVERIFY2(agent.waitServing(), agent.err().constData());
        QVERIFY(agent.err().contains("Tray icon: Qt used"));

        ModelInventory inventory;
        inventory.init(false);
        QWidget window;
        QWidget* page = ToolsWidget::createPage(ToolsTab::MAIN, &inventory, &window);
        QCheckBox* statusNotice = nullptr;
        for (QCheckBox* box : page->findChildren<QCheckBox*>())
            if (box->text() == QLatin1String("Use notification status"))
                statusNotice = box;
        QVERIFY(statusNotice && !statusNotice->isChecked());
        statusNotice->click();
        QTRY_VERIFY_WITH_TIMEOUT(agent.err().contains("Tray icon: Gnome tray used"), orvtest::scaledMs(10000));
    }

    void terminatingSignals_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("SIGINT") << int(SIGINT) << QByteArray("SIGINT received, GUI Agent will be terminated\n");
        QTest::newRow("SIGTERM") << int(SIGTERM) << QByteArray("SIGTERM received, GUI Agent will be terminated\n");
        QTest::newRow("SIGHUP") << int(SIGHUP) << QByteArray("SIGHUP received, GUI Agent will be terminated\n");
    }
    void terminatingSignals()
    {
        QFETCH(int, signalNumber);
        QFETCH(QByteArray, line);
        RunningAgent agent(orvtest::withSqlCleanUpWatch(agentEnvironment()), {});
        QVERIFY(agent.waitServing());
        QString error;
        QVERIFY2(agent.endWith(signalNumber, &error), qPrintable(error));
        QVERIFY2(agent.err().contains(line), agent.err().constData());
        // Qt Sql was prepared on the main thread at the start, before the
        // threat reader: its clean-up at the end is registered once.
        QVERIFY2(agent.err().contains(orvtest::kSqlCleanUpOnMain)
                     && !agent.err().contains(orvtest::kSqlCleanUpOnThread),
                 agent.err().constData());
        QTRY_COMPARE(nameOwnerPid(), 0u);
    }

    // A full disk held back the settings that the agent's first start
    // writes; there is room again when the session ends it, however it
    // does: they are written on the way out.
    void heldBackSettingsWrittenAtTheEnd_data()
    {
        QTest::addColumn<QList<int>>("signalNumbers"); // none: the X server is killed
        QTest::newRow("SIGTERM") << QList<int>{SIGTERM};
        QTest::newRow("SIGINT") << QList<int>{SIGINT};
        // A logout sends both at once.
        QTest::newRow("SIGTERM and SIGHUP") << QList<int>{SIGTERM, SIGHUP};
        QTest::newRow("SIGHUP") << QList<int>{SIGHUP};
        QTest::newRow("the X server killed") << QList<int>{};
    }
    void heldBackSettingsWrittenAtTheEnd()
    {
        QFETCH(QList<int>, signalNumbers);
        const orvtest::TempDir config;
        QProcessEnvironment env = agentEnvironment();
        orvtest::PrivateXServer display(orvtest::PrivateXServer::Access::Cookie);
        QString error;
        QVERIFY2(onOwnDisplayIf(signalNumbers.isEmpty(), display, env, &error), qPrintable(error));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        const QString file = config.filePath(QStringLiteral("orvane/orvane-gui.conf"));
        // Less than the room the store asks for before it writes.
        RunningAgent agent(env, {}, 60000);
        QVERIFY2(agent.waitServing(), agent.err().constData());
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(QFileInfo(file).size(), 0);

        // Before the agent's own retry of the write is due.
        QVERIFY(agent.liftFileSizeLimit());
        if (signalNumbers.isEmpty()) {
            display.kill();
            QVERIFY2(agent.waitForEnd(orvtest::endLimitMs()),
                     qPrintable(QStringLiteral("orvane-gui-agent did not end cleanly within the limit of its end, %1 "
                                               "ms, after its X server went")
                                    .arg(orvtest::endLimitMs())));
        } else {
            for (const int number : signalNumbers.mid(0, signalNumbers.size() - 1))
                ::kill(pid_t(agent.pid()), number);
            QVERIFY2(agent.endWith(signalNumbers.last(), &error), qPrintable(error));
        }
        const QSettings saved(file, QSettings::IniFormat);
        QCOMPARE(saved.value(QStringLiteral("Private/Version")).toString(), QStringLiteral("11.1.17.2602261603"));
        // The monitors are the main program's to start.
        QCOMPARE(saved.value(QStringLiteral("General/FirstRun")).toString(), QStringLiteral("true"));
        QCOMPARE(QFileInfo(file).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // The central protection accepts the computer while another program
    // holds the settings' lock (stopped under it, say): the agent's record
    // of the server waits for it, at most its bound (2 s), then is written
    // without it. A signal that comes in that wait lets it run out: the
    // record is in the file (the next start does not announce the server
    // again), and the agent ends after the write, not cut at once, nor
    // held.
    void acceptedServerWrittenBeforeTheEnd_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void acceptedServerWrittenBeforeTheEnd()
    {
        QFETCH(int, signalNumber);
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        const QString config = standin.dir.filePath(QStringLiteral("config"));
        const QString file = config + QStringLiteral("/orvane/orvane-gui.conf");
        RunningAgent agent(timedEndEnvironment(agentEnvironment(), standin.socket, config), {});
        QVERIFY2(agent.waitServing(), agent.err().constData());
        QTRY_VERIFY_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_APPINFO")) >= 1,
                                 orvtest::programStartMs());
        QVERIFY(QFileInfo::exists(file));

        // Held as a stopped program holds it.
        QLockFile held(file + QStringLiteral(".start.lock"));
        QVERIFY(held.tryLock(0));
        standin.configd.setCentralProtection(true, QStringLiteral("cx.example.org"));
        // In the lock's wait: its loop thread sleeps between the tries. The
        // program's log comes in batches, too late to tell.
        QTRY_VERIFY2_WITH_TIMEOUT(orvtest::inASleep(agent.pid()), agent.err().right(3000).constData(),
                                  orvtest::programStartMs());
        QElapsedTimer clock;
        clock.start();
        QString error;
        QVERIFY2(agent.signal(signalNumber, &error), qPrintable(error));
        // The write's bound and a second, with a sanitizer build's end on a
        // loaded machine: far below "held", far above "cut at once".
        const int limitMs = 2000 + 1000 + orvtest::scaledMs(3000);
        // The stand-in, in this process, is served meanwhile.
        const bool ended = QTest::qWaitFor([&] { return !agent.running(); }, limitMs) && agent.waitForEnd(0);
        qInfo("Ended %lld ms after the signal", clock.elapsed());
        QVERIFY2(ended, qPrintable(QStringLiteral("still ran %1 ms after the signal").arg(limitMs)));
        // The record's wait ran to its bound.
        const QByteArray record = agent.err().mid(agent.err().indexOf("Set local settings : Agent/LastAcceptedCxServer"));
        QVERIFY2(orvtest::lockWaitMs(QString::fromLocal8Bit(record)) >= 2000, record.left(3000).constData());
        const QSettings saved(file, QSettings::IniFormat);
        QCOMPARE(saved.value(QStringLiteral("Agent/LastAcceptedCxServer")).toString(),
                 QStringLiteral("cx.example.org"));
    }

    // Another program holds the settings file's own lock (Qt's) when the
    // central protection accepts the computer, past the record's wait
    // (2 s), and across the agent's end, however the session ends it: the
    // record, held back, gets one wait of its own at the end, and is in the
    // file once the holder lets go 3 s into the end. Held for ever, the
    // agent ends within its bounds, and its log names the record as lost.
    void acceptedServerKeptAcrossTheEnd_data()
    {
        QTest::addColumn<QList<int>>("signalNumbers"); // none: the X server is killed
        QTest::addColumn<int>("heldMs");               // from the end on; -1: for ever
        QTest::newRow("SIGTERM, held 3 s") << QList<int>{SIGTERM} << 3000;
        QTest::newRow("SIGINT, held 3 s") << QList<int>{SIGINT} << 3000;
        QTest::newRow("SIGTERM and SIGHUP, held 3 s") << QList<int>{SIGTERM, SIGHUP} << 3000;
        QTest::newRow("the X server killed, held 3 s") << QList<int>{} << 3000;
        QTest::newRow("SIGTERM, held for ever") << QList<int>{SIGTERM} << -1;
    }
    void acceptedServerKeptAcrossTheEnd()
    {
        QFETCH(QList<int>, signalNumbers);
        QFETCH(int, heldMs);
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        const QString config = standin.dir.filePath(QStringLiteral("config"));
        const QString file = config + QStringLiteral("/orvane/orvane-gui.conf");
        QProcessEnvironment env = agentEnvironment();
        orvtest::PrivateXServer display(orvtest::PrivateXServer::Access::Cookie);
        QString error;
        QVERIFY2(onOwnDisplayIf(signalNumbers.isEmpty(), display, env, &error), qPrintable(error));
        RunningAgent agent(timedEndEnvironment(env, standin.socket, config), {});
        QVERIFY2(agent.waitServing(), agent.err().constData());
        QTRY_VERIFY_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_APPINFO")) >= 1,
                                 orvtest::programStartMs());
        QVERIFY(QFileInfo::exists(file));

        orvtest::HeldLock held(file + QStringLiteral(".lock"));
        QVERIFY(held.take());
        standin.configd.setCentralProtection(true, QStringLiteral("cx.example.org"));
        // Held back: the record's wait has run out.
        const auto heldBack = [&] {
            const QByteArray err = agent.err();
            const int record = err.indexOf("Set local settings : Agent/LastAcceptedCxServer");
            return record >= 0 && err.indexOf("Cannot write the settings to", record) > record;
        };
        QVERIFY2(QTest::qWaitFor(heldBack, orvtest::programStartMs()), agent.err().right(3000).constData());

        const int before = agent.err().size();
        if (heldMs >= 0)
            held.letGoIn(heldMs);
        if (signalNumbers.isEmpty()) {
            display.kill();
        } else {
            for (const int number : signalNumbers)
                QVERIFY2(agent.signal(number, &error), qPrintable(error));
        }
        // The end's wait (8 s) and the rest of the end, a sanitizer build's
        // on a loaded machine: far below the signal's cut (20 s).
        const int limitMs = orv::kEndLockWaitMs + orvtest::scaledMs(5000);
        // The stand-in, in this process, is served meanwhile.
        const bool ended = QTest::qWaitFor([&] { return !agent.running(); }, limitMs) && agent.waitForEnd(0);
        const QString end = QString::fromLocal8Bit(agent.err().mid(before));
        QVERIFY2(ended, qPrintable(QStringLiteral("did not end cleanly within %1 ms: %2").arg(limitMs).arg(end)));
        QVERIFY2(!end.contains(QStringLiteral("did not end within")), qPrintable(end));
        held.letGo();
        const QSettings saved(file, QSettings::IniFormat);
        const QString lost = QStringLiteral("The settings' change of Agent/LastAcceptedCxServer is lost");
        if (heldMs >= 0) {
            QCOMPARE(saved.value(QStringLiteral("Agent/LastAcceptedCxServer")).toString(),
                     QStringLiteral("cx.example.org"));
            QVERIFY2(!end.contains(lost), qPrintable(end));
        } else {
            QCOMPARE(saved.value(QStringLiteral("Agent/LastAcceptedCxServer")).toString(), QString());
            QVERIFY2(end.contains(lost), qPrintable(end));
            QVERIFY2(orvtest::lockWaitMs(end) >= orv::kEndLockWaitMs, qPrintable(end));
        }
    }

    // Started under nohup (SIGHUP ignored), or as a shell's background job
    // (SIGINT ignored): the signal stays ignored, and the agent outlives the
    // terminal that goes, or the interrupt at the terminal.
    void ignoredSignalsStayIgnored_data()
    {
        QTest::addColumn<QString>("starter");
        QTest::addColumn<QStringList>("starterArgs");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("nohup, SIGHUP") << "nohup" << QStringList() << int(SIGHUP) << QByteArray("SIGHUP received");
        QTest::newRow("SIGINT ignored")
            << "sh" << QStringList{"-c", "trap '' INT; exec \"$0\" \"$@\""} << int(SIGINT)
            << QByteArray("SIGINT received");
    }
    void ignoredSignalsStayIgnored()
    {
        QFETCH(QString, starter);
        QFETCH(QStringList, starterArgs);
        QFETCH(int, signalNumber);
        QFETCH(QByteArray, line);
        QProcess agent;
        agent.setProcessEnvironment(agentEnvironment());
        QByteArray err;
        connect(&agent, &QProcess::readyReadStandardError, this, [&] { err += agent.readAllStandardError(); });
        // Both starters end by executing the agent: one process.
        agent.start(starter, starterArgs << agentProgram());
        QVERIFY2(QTest::qWaitFor([&] { return nameOwnerPid() == uint(agent.processId()); }, orvtest::programStartMs()),
                 err.constData());
        QString error;
        QVERIFY2(orvtest::sendSignal(agent, signalNumber, &error), qPrintable(error));
        // It says so at once when it takes the signal.
        QVERIFY2(orvtest::expectNothingFor(orvtest::scaledMs(2000),
                                           [&] { return agent.state() != QProcess::Running || err.contains(line); }),
                 err.constData());
        QVERIFY2(orvtest::endWithSignal(agent, &error), qPrintable(error));
    }

    // A new user's first login where the settings cannot be written: the
    // agent starts first, and its start's settings wait; then the main
    // program starts the monitors and clears the mark, which waits too
    // where the cause is still there. The cause goes (room on the disk, the
    // immutable flag cleared), and the programs end in either order or
    // both at once, each writing what it holds: the mark stays cleared,
    // whichever program's decision was written first, since the main
    // program acted on its own held-back first run, and the next login
    // starts nothing.
    void firstRunStartsTheMonitorsOnce_data()
    {
        QTest::addColumn<QString>("cause"); // what holds the writes back at the first login
        QTest::addColumn<QString>("ends"); // which program ends first
        for (const char* ends : {"the agent first", "the main program first"})
            QTest::addRow("the agent's full disk, room before the main program; %s", ends) << "agent's disk" << ends;
        for (const char* cause : {"full disk", "immutable file"}) {
            for (const char* ends : {"the agent first", "the main program first", "both at once"})
                QTest::addRow("%s; %s", cause, ends) << cause << ends;
        }
    }
    void firstRunStartsTheMonitorsOnce()
    {
        QFETCH(QString, cause);
        QFETCH(QString, ends);
        const bool fullDisk = cause != QLatin1String("immutable file");
        if (!fullDisk && ::geteuid() != 0)
            QSKIP("the immutable flag needs root");
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        QString error;
        const auto startsSent = [&standin] {
            return standin.configd.requestCount(QStringLiteral("START_GATE_REQUEST"))
                   + standin.configd.requestCount(QStringLiteral("START_CORVEL_REQUEST"));
        };
        // The agent keeps to its own tests' missing daemon: what the stand-in
        // records is the main program's.
        QProcessEnvironment env = agentEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), standin.dir.mkdir(QStringLiteral("config")));
        QProcessEnvironment guiEnv = orvtest::guiEnvironment(QStringLiteral("default.debug=true"));
        guiEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), env.value(QStringLiteral("XDG_CONFIG_HOME")));
        guiEnv.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
        const QString file = standin.dir.filePath(QStringLiteral("config/orvane/orvane-gui.conf"));
        const auto stored = [&file](const char* path) {
            QSettings saved(file, QSettings::IniFormat);
            saved.sync();
            return saved.value(QString::fromLatin1(path)).toString();
        };
        std::unique_ptr<orvtest::Immutable> immutable;
        if (!fullDisk) {
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            QFile empty(file);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            empty.close();
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
            immutable = std::make_unique<orvtest::Immutable>(file);
            if (!immutable->isSet())
                QSKIP("the file system here keeps no immutable flag");
        }

        for (int login = 1; login <= 2; ++login) {
            standin.configd.clearRequests();
            // Less than the room the store asks for before it writes.
            const rlim_t room = login == 1 && fullDisk ? 60000 : RLIM_INFINITY;
            RunningAgent agent(env, {}, room);
            QVERIFY2(agent.waitServing(), agent.err().constData());
            if (login == 1) {
                QCOMPARE(QFileInfo(file).size(), 0);
                if (cause == QLatin1String("agent's disk"))
                    QVERIFY(agent.liftFileSizeLimit());
            }
            orvtest::FileSizeLimitedProcess gui;
            gui.setProcessEnvironment(guiEnv);
            gui.setFileSizeLimit(cause == QLatin1String("full disk") ? room : RLIM_INFINITY);
            QByteArray guiErr;
            connect(&gui, &QProcess::readyReadStandardError, this, [&] { guiErr += gui.readAllStandardError(); });
            gui.start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList());
            QTRY_VERIFY_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1,
                                     orvtest::programStartMs());
            if (login == 1) {
                QCOMPARE(startsSent(), 2);
                if (cause == QLatin1String("agent's disk")) {
                    QTRY_COMPARE_WITH_TIMEOUT(stored("General/FirstRun"), QStringLiteral("false"),
                                              orvtest::scaledMs(20000));
                } else {
                    // The start's decision and the connector's cleared mark,
                    // both held back.
                    QTRY_VERIFY_WITH_TIMEOUT(guiErr.count("Set local settings : General/FirstRun") >= 2,
                                             orvtest::scaledMs(20000));
                    QCOMPARE(QFileInfo(file).size(), 0);
                    if (fullDisk) {
                        QVERIFY(agent.liftFileSizeLimit());
                        QVERIFY(gui.liftFileSizeLimit());
                    } else {
                        immutable->lift();
                    }
                }
            }
            if (ends == QLatin1String("both at once")) {
                QVERIFY2(agent.signal(SIGTERM, &error), qPrintable(error));
                QVERIFY2(orvtest::endWithSignal(gui, &error), qPrintable(error));
                QVERIFY2(agent.waitForEnd(orvtest::endLimitMs()), agent.err().constData());
            } else if (ends == QLatin1String("the agent first")) {
                QVERIFY2(agent.endWith(SIGTERM, &error), qPrintable(error));
                QVERIFY2(orvtest::endWithSignal(gui, &error), qPrintable(error));
            } else {
                QVERIFY2(orvtest::endWithSignal(gui, &error), qPrintable(error));
                QVERIFY2(agent.endWith(SIGTERM, &error), qPrintable(error));
            }
            QCOMPARE(stored("General/FirstRun"), QStringLiteral("false"));
            QCOMPARE(stored("Private/Version"), QStringLiteral("11.1.17.2602261603"));
            if (login == 2)
                QCOMPARE(startsSent(), 0);
        }
    }

    // The new image gets the dash arguments, and Qt's own options each with
    // its value: a bare "-style" would make it refuse its command line.
    void sigusr1Restarts_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("dash arguments")
            << QStringList{"--QtTrayIcon", "a-word", "--GtkTrayIcon"} << QStringList{"--QtTrayIcon", "--GtkTrayIcon"};
        QTest::newRow("Qt's options with their values")
            << QStringList{"-style", "fusion", "--QtTrayIcon", "-qwindowtitle", "-reverse", "-platform", "offscreen"}
            << QStringList{"-style", "fusion", "--QtTrayIcon", "-qwindowtitle", "-reverse", "-platform", "offscreen"};
    }
    void sigusr1Restarts()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, kept);
        if (QFileInfo(QStringLiteral(ORV_INSTALLED_AGENT_PATH)).canonicalFilePath()
            != QFileInfo(agentProgram()).canonicalFilePath())
            QSKIP("a restart runs " ORV_INSTALLED_AGENT_PATH ", not this build's program (a test build's does)");
        RunningAgent agent(given);
        QVERIFY(agent.waitServing());
        const QString before = nameOwner();
        QString why;
        QVERIFY2(agent.signal(SIGUSR1, &why), qPrintable(why));
        // The same process, now the program again with the kept arguments.
        QByteArray restarted = QFile::encodeName(agentProgram()) + '\0';
        for (const QString& arg : kept)
            restarted += arg.toUtf8() + '\0';
        QTRY_COMPARE_WITH_TIMEOUT(cmdline(agent.pid()), restarted, orvtest::programStartMs());
        QTRY_VERIFY2(agent.err().contains("SIGUSR1 received, GUI Agent will be restarted\n"), agent.err().constData());
        // It takes the bus name and the single instance again: the same pid,
        // so only a new connection owning the name tells that the program
        // after the restart has come this far (the bus may not yet have seen
        // the old one go).
        QVERIFY2(QTest::qWaitFor([&] { const QString owner = nameOwner(); return !owner.isEmpty() && owner != before; },
                                 orvtest::programStartMs()),
                 agent.err().constData());
        QVERIFY2(agent.waitServing(), agent.err().constData());
        const orvtest::ProcessResult second = orvtest::runProgram(agentProgram(), {}, agentEnvironment());
        QCOMPARE(second.out, QByteArray("GUI Agent is already running\n"));
        QString error;
        QVERIFY2(agent.endWith(SIGTERM, &error), qPrintable(error));
    }

private:
    QString m_busAddress;
};

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_AgentProgram)
#include "tst_agentprogram.moc"
