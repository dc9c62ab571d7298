// orvane-gui and orvane-gui-agent as processes whose peers stop answering
// at their end: a session bus whose daemon is stopped, a sound server that
// accepts and never answers, the settings' locks held by another program;
// and the authentication tool ending with the main window. Every wait of
// the end shares one budget, well under the cap of a signal's end: each
// program ends within it, names the work it left, and no line of its end
// is cut; the tool's own end runs within its parent's. So does an end
// through exit(), when the display and the bus go with no signal.
#include "core/boundedwait.h"
#include "core/unixsignalhandler.h"
#include "standin/fcheck/fcheckstandin.h"
#include "standin/fcheck/threatdatabase.h"
#include "tests/auth/authremote.h"
#include "tests/support/configdalone.h"
#include "tests/support/hungsoundserver.h"
#include "tests/support/privatedbus.h"
#include "tests/support/privatexserver.h"
#include "tests/support/procstat.h"
#include "tests/support/scanreportbuilder.h"
#include "tests/support/stalelock.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kAgentService = QStringLiteral("orvanix.LinuxGuiAgent");

// The cap of a signal's end, which ends a program at once with nothing more
// said: an end within the budget comes well before it, on a loaded machine
// too.
constexpr int kCapMs = UnixSignalHandler::kEndMs;
const QByteArray kCapLine = "did not end within";

const QString kAdmin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("correct horse");

// The processes whose parent is `parent` and whose command is `name`.
QList<qint64> childrenOf(qint64 parent, const QByteArray& name)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray stat = orvtest::readAll(QStringLiteral("/proc/%1/stat").arg(pid));
        const int open = stat.indexOf('(');
        const int close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent && stat.mid(open + 1, close - open - 1) == name)
            found << pid;
    }
    return found;
}

// The lines of an end worth reading when a row fails: warnings and what
// the end named (the debug lines of the window's work would bury them).
QByteArray endLines(const QByteArray& err)
{
    QByteArray kept;
    for (const QByteArray& line : err.split('\n')) {
        if (!line.contains("DEBUG"))
            kept += line.left(400) + '\n';
    }
    return kept.right(6000);
}

// Whether the threat reader's thread of process `pid` (`thread`, the main
// window's or the agent's) is held in its open (of the FIFO at the
// database's name): openat, by /proc's record of the call it sleeps in.
bool readerInItsOpen(qint64 pid, const QByteArray& thread = "ThreatsThread")
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto stat = orvtest::readProcStat(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
        // The kernel keeps 15 bytes of a thread's name.
        if (!stat || stat->name != thread.left(15) || stat->state != 'S')
            continue;
        const QByteArray call = orvtest::readAll(tasks + QLatin1Char('/') + task + QStringLiteral("/syscall"));
        if (call.startsWith(QByteArray::number(SYS_openat) + ' ')
            || call.startsWith(QByteArray::number(SYS_open) + ' '))
            return true;
    }
    return false;
}

const char* signalName(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGHUP ? "SIGHUP" : "SIGINT";
}

// One of the programs against the stand-in, on a session bus and with a
// sound server of the test's own, worked through its test control, its
// standard error collected.
struct Program
{
    orvtest::ConfigdAlone standin;
    orvtest::PrivateDBus bus;
    QString runtime = orvtest::soundRuntimeFolder(standin.dir);
    orvtest::HungSoundServer sound{orvtest::soundServerPath(standin.dir)};
    QString control = standin.dir.filePath(QStringLiteral("control"));
    QString file = standin.dir.filePath(QStringLiteral("config/orvane/orvane-gui.conf"));
    QProcess process;
    QByteArray err;
    // Added to the program's environment.
    QProcessEnvironment extra;
    // The X server it draws on; none: offscreen.
    orvtest::PrivateXServer* display = nullptr;
    const int slowMs = orvtest::programStartMs();
    // Since the sound check came to the server.
    QElapsedTimer soundHeld;

    orv::FcheckStandin fcheck{&standin.context};

    ~Program() { orvtest::endProcess(process); }

    // The file-check stand-in, whose threat database (one threat) the
    // program finds at a name that leads to a FIFO nobody writes: its
    // threat reader's open waits for good. Before start().
    bool fileCheckWithAStuckDatabase(QString* why)
    {
        const QString lib = standin.dir.mkdir(QStringLiteral("lib"));
        const QString database = lib + QStringLiteral("/threats.db");
        {
            orv::ThreatDatabase seed;
            if (!seed.open(database, why))
                return false;
            orvtest::Report report("/home/alice/Downloads/setup.zip");
            report.virus(ov::SE_KNOWN_VIRUS, "Test.Setup");
            orv::HistoryRow row;
            row.moment = 1700000000;
            row.origin = 200;
            row.taskId = 1;
            row.report = report;
            seed.addThreat(QStringLiteral("alice"), row);
        }
        const QString socket = standin.dir.filePath(QStringLiteral("fcheck.sock"));
        if (!fcheck.openDatabases(lib, why) || !fcheck.listen(socket, why))
            return false;
        standin.context.setPeerSocketPath(QStringLiteral("fcheck"), socket);
        // The stand-in keeps its own file open; the name leads elsewhere.
        const QString fifo = standin.dir.filePath(QStringLiteral("no-answer.db"));
        const QString link = database + QStringLiteral(".link");
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0 || !QFile::link(fifo, link)
            || ::rename(QFile::encodeName(link).constData(), QFile::encodeName(database).constData()) != 0) {
            *why = QStringLiteral("no FIFO at the threat database's name");
            return false;
        }
        return true;
    }

    // Starts `program` (orvane-gui or orvane-gui-agent); false and why
    // when the fixture could not be made.
    bool start(const QString& program, QString* why, const QStringList& arguments = {})
    {
        if (!standin.listen() || !bus.isValid() || !sound.error().isEmpty()) {
            *why = QStringLiteral("no fixture: %1 %2").arg(standin.error, sound.error());
            return false;
        }
        QProcessEnvironment env = orvtest::guiEnvironment(QStringLiteral("GUI.debug=true"));
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), standin.dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ORV_GUI_TEST_CONTROL"), control);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        // The sound library's own place of the server, none from outside.
        for (const char* name : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // The time measured is the program's end, not a sanitizer's leak
        // check at its exit.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        env.insert(extra);
        if (display)
            env = display->programEnvironment(env);
        process.setProcessEnvironment(env);
        QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                         [this] { err += process.readAllStandardError(); });
        process.start(orvtest::programPath(program), arguments);
        return true;
    }
    bool shown(const QString& className) const
    {
        const QJsonArray windows = orvtest::standinControl(control, {{"cmd", "state"}}).value("windows").toArray();
        return std::any_of(windows.begin(), windows.end(), [&](const QJsonValue& window) {
            return window.toObject().value("class").toString() == className;
        });
    }
    bool answered(const QJsonObject& command) const
    {
        return QTest::qWaitFor([&] { return orvtest::standinControl(control, command).value("ok").toBool(); }, slowMs);
    }
    // The agent owns its name on its bus: made, and in its event loop.
    bool agentServing()
    {
        QDBusConnection watcher = QDBusConnection::connectToBus(bus.address(), QStringLiteral("end-budget-watch"));
        const bool serving = QTest::qWaitFor(
            [&] {
                const QDBusReply<uint> pid = watcher.interface()->servicePid(kAgentService);
                return pid.isValid() && pid.value() == uint(process.processId());
            },
            slowMs);
        QDBusConnection::disconnectFromBus(QStringLiteral("end-budget-watch"));
        return serving;
    }
    // The main window shown and connected (to the stand-in here, unless it
    // runs a daemon of its own), its settings window open with its sound
    // check in the server's hands.
    bool settingsOpen(bool ownDaemon = false)
    {
        return QTest::qWaitFor([&] { return shown(QStringLiteral("MainWindow")); }, slowMs)
               && (ownDaemon
                   || QTest::qWaitFor(
                       [&] { return standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1; },
                       slowMs))
               && answered({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", -2}})
               && QTest::qWaitFor([&] { return shown(QStringLiteral("ToolsWidget")); }, slowMs) && sound.taken(slowMs)
               && (soundHeld.start(), true);
    }
    // Whether the sound check still waits for the server: the sound library
    // gives up on one that never answers after 30 s, which a row slowed
    // down by a loaded machine may reach before its end (the margin: what a
    // step of it takes).
    bool soundCheckStillHeld() const { return soundHeld.isValid() && soundHeld.elapsed() < 30000 - 3000; }
    // The settings window's page that shows `text`.
    bool onSettingsPage(const QString& text)
    {
        const auto pageShows = [&] {
            const QJsonArray windows = orvtest::standinControl(control, {{"cmd", "texts"}}).value("windows").toArray();
            for (const QJsonValue& window : windows) {
                for (const QJsonValue& shownText : window.toObject().value("texts").toArray()) {
                    if (shownText.toString() == text)
                        return true;
                }
            }
            return false;
        };
        for (int tab = 0; !pageShows(); ++tab) {
            if (!orvtest::standinControl(control, {{"cmd", "setTab"}, {"index", tab}}).value("ok").toBool())
                return false;
        }
        return true;
    }
    // Ends by itself, with 0, within `ms`; how long it took in `tookMs`.
    bool ended(int ms, const QElapsedTimer& since, qint64* tookMs)
    {
        const bool done = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, ms);
        *tookMs = since.elapsed();
        err += process.readAllStandardError();
        return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
};

// The authentication tool that `run` (orvane-gui, not yet started) will
// run: its remote control, and a stand-in that takes its administrator's
// credentials and refuses its form's connection (the dialog stays, and so
// does the tool).
authtest::Remote toolOf(Program& run)
{
    run.standin.context.addCredential(kAdmin, kPassword);
    orv::FaultRule refuse;
    refuse.tag = QStringLiteral("CONNECT_TO_CX_RESPONSE");
    refuse.error = ov::EC_CANCELED;
    run.standin.configd.faults().add(refuse);
    const authtest::Remote tool(run.standin.dir.filePath(QStringLiteral("auth-control")));
    run.extra.insert(QStringLiteral("ORV_AUTH_TEST_CONTROL"), tool.path());
    return tool;
}

// With the settings window of `run` open: the administrator's rights
// through the tool, then the central-protection page's switch, which runs
// the tool's form; the form saved while `held` (the settings file's own
// lock, taken here) is held: the save is held back, the tool's dialog
// stays.
bool formHeldBack(Program& run, const authtest::Remote& tool, orvtest::HeldLock& held)
{
    const QString cxSwitch = QStringLiteral("Enable central protection mode");
    return run.answered({{"cmd", "click"}, {"object", "lockButton"}})
           && tool.waitForWindow(QStringLiteral("AuthWayDialog")) && tool.logIn(kAdmin, kPassword)
           && run.onSettingsPage(cxSwitch) && run.answered({{"cmd", "activate"}, {"text", cxSwitch}})
           && tool.waitForWindow(QStringLiteral("CXConnectDialog")) && (held.isHeld() || held.take())
           && tool.setText(QStringLiteral("addressEdit"), QStringLiteral("cx.example.org"))
           && tool.click(QStringLiteral("connectButton"))
           // Asked once the save's wait has run out: the change is held
           // back.
           && QTest::qWaitFor(
               [&] { return run.standin.configd.requestCount(QStringLiteral("CONNECT_TO_CX_REQUEST")) == 1; },
               run.slowMs)
           && QTest::qWaitFor(
               [&] {
                   return tool.widget(QStringLiteral("CXConnectDialog"), QStringLiteral("errorLabel"))
                       .value("visible")
                       .toBool();
               },
               run.slowMs);
}

} // namespace

class tst_EndBudget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("STANDIN.debug=false")); }

    void hungBusAtTheEnd_data();
    void hungBusAtTheEnd();
    void authToolsChangeAcrossTheEnd_data();
    void authToolsChangeAcrossTheEnd();
    void everyPeerHungAtOnce_data();
    void everyPeerHungAtOnce();
    void closeAndRestartWithEveryPeerHung_data();
    void closeAndRestartWithEveryPeerHung();
    void displayGoneWithEveryPeerHung_data();
    void displayGoneWithEveryPeerHung();
};

void tst_EndBudget::hungBusAtTheEnd_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QList<int>>("signalNumbers"); // none: the main window closed
    QTest::addColumn<QByteArray>("left");          // the line that names what the end left
    const QByteArray soundLeft = "Sound: the sound server did not answer within";
    const QByteArray checkLeft = "The work \"sound check\" still waited at the program's end";
    const QString agent = QStringLiteral("orvane-gui-agent");
    const QString gui = QStringLiteral("orvane-gui");
    QTest::newRow("agent, SIGTERM") << agent << QList<int>{SIGTERM} << soundLeft;
    // A logout sends both at once.
    QTest::newRow("agent, logout") << agent << QList<int>{SIGTERM, SIGHUP} << soundLeft;
    QTest::newRow("main window, SIGTERM") << gui << QList<int>{SIGTERM} << checkLeft;
    QTest::newRow("main window, logout") << gui << QList<int>{SIGTERM, SIGHUP} << checkLeft;
    QTest::newRow("main window, closed") << gui << QList<int>{} << checkLeft;
}

// The session bus's daemon stopped (SIGSTOP) while the program runs, its
// sound server hung too: the end's calls on the bus neither wait for
// Qt's 25 s time-out nor hold the rest of the end. The program ends well
// before the cap, by itself, and says what it left; the cap's line never
// comes.
void tst_EndBudget::hungBusAtTheEnd()
{
    QFETCH(QString, program);
    QFETCH(QList<int>, signalNumbers);
    QFETCH(QByteArray, left);
    Program run;
    QString why;
    QVERIFY2(run.start(program, &why), qPrintable(why));
    if (program.endsWith(QLatin1String("agent"))) {
        QVERIFY2(run.agentServing(), run.err.right(3000).constData());
        QVERIFY2(run.sound.taken(run.slowMs), run.err.right(3000).constData());
    } else {
        QVERIFY2(run.settingsOpen(), run.err.right(3000).constData());
    }
    QVERIFY(run.bus.hang());
    QElapsedTimer clock;
    clock.start();
    const char* after = "the main window's close";
    if (signalNumbers.isEmpty()) {
        // The control's answer comes before the close does.
        QVERIFY(run.answered({{"cmd", "close"}, {"class", "ToolsWidget"}}));
        QVERIFY(run.answered({{"cmd", "close"}, {"class", "MainWindow"}}));
    } else {
        after = signalName(signalNumbers.first());
        for (const int number : signalNumbers)
            QVERIFY2(orvtest::sendSignal(run.process, number, &why), qPrintable(why));
    }
    qint64 took = 0;
    // Past the cap, to see how it ends; the budget's end comes far before.
    const bool ended = run.ended(kCapMs + orvtest::scaledMs(10000), clock, &took);
    qInfo("Ended %lld ms after %s", took, after);
    QVERIFY2(ended, run.err.right(3000).constData());
    QVERIFY2(!run.err.contains(kCapLine), run.err.right(3000).constData());
    QVERIFY2(run.err.contains(left), run.err.right(3000).constData());
    QVERIFY2(took < kCapMs * 3 / 4, qPrintable(QString::number(took)));
}

void tst_EndBudget::authToolsChangeAcrossTheEnd_data()
{
    QTest::addColumn<bool>("logout"); // the session's signals reach the tool too
    QTest::addColumn<int>("heldMs");  // into the end; -1: for ever
    QTest::newRow("SIGTERM, held 3 s") << false << 3000;
    QTest::newRow("SIGTERM, held for ever") << false << -1;
    QTest::newRow("logout, held 3 s") << true << 3000;
    QTest::newRow("logout, held for ever") << true << -1;
}

// The manual central-protection form saved by the authentication tool that
// the main window runs, while another program holds the settings file's
// own lock: the save is held back. The main window ends meanwhile (SIGTERM;
// its windows take no close while the tool runs). The tool is asked to end,
// not killed: its own end writes the change once the holder lets go within
// its bound, or names it as lost, and the main window waits for that
// within its own budget, both well before the cap.
void tst_EndBudget::authToolsChangeAcrossTheEnd()
{
    if (::geteuid() != 0)
        QSKIP("the tool trusts a daemon that runs as root only; run the suite as root");
    QFETCH(bool, logout);
    QFETCH(int, heldMs);
    Program run;
    const authtest::Remote tool = toolOf(run);
    QString why;
    QVERIFY2(run.start(QStringLiteral("orvane-gui"), &why), qPrintable(why));
    QVERIFY2(run.settingsOpen(), run.err.right(3000).constData());
    orvtest::HeldLock held(run.file + QStringLiteral(".lock"));
    QVERIFY2(formHeldBack(run, tool, held), run.err.right(3000).constData());
    const QList<qint64> tools = childrenOf(run.process.processId(), "orvane-auth");
    QCOMPARE(tools.size(), 1);

    if (heldMs >= 0)
        held.letGoIn(heldMs);
    QElapsedTimer clock;
    clock.start();
    for (const int number : logout ? QList<int>{SIGTERM, SIGHUP} : QList<int>{SIGTERM}) {
        QVERIFY2(orvtest::sendSignal(run.process, number, &why), qPrintable(why));
        if (logout)
            QVERIFY2(orvtest::sendSignal(tools.first(), number, &why), qPrintable(why));
    }
    qint64 took = 0;
    const bool ended = run.ended(kCapMs + orvtest::scaledMs(10000), clock, &took);
    qInfo("Ended %lld ms after the signal", took);
    QVERIFY2(ended, run.err.right(3000).constData());
    held.letGo();
    QVERIFY2(!run.err.contains(kCapLine), run.err.right(3000).constData());
    // The tool ended by itself, not by a kill.
    QVERIFY2(!run.err.contains("was still there"), endLines(run.err).constData());
    QVERIFY2(QTest::qWaitFor([&] { return ::kill(pid_t(tools.first()), 0) != 0; }, run.slowMs), "the tool still ran");
    const bool written = heldMs >= 0;
    const QSettings saved(run.file, QSettings::IniFormat);
    QCOMPARE(saved.value(QStringLiteral("CX/Host")).toString(), written ? QStringLiteral("cx.example.org") : QString());
    const QRegularExpression lost(QStringLiteral("The settings' change of [^\\n]*CX/Host[^\\n]* is lost"));
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(lost) != written, run.err.right(3000).constData());
    QVERIFY2(took < kCapMs * 3 / 4, qPrintable(QString::number(took)));
}

void tst_EndBudget::everyPeerHungAtOnce_data()
{
    QTest::addColumn<bool>("autonomous"); // its own daemon, which takes no SIGTERM; else the tool's form
    QTest::addColumn<QList<int>>("signalNumbers");
    QTest::newRow("the tool's form, SIGTERM") << false << QList<int>{SIGTERM};
    QTest::newRow("the tool's form, logout") << false << QList<int>{SIGTERM, SIGHUP};
    QTest::newRow("its own daemon, SIGTERM") << true << QList<int>{SIGTERM};
}

// Everything the main window's end may wait for, hung at once: its sound
// check in a sound server's hands, a change of its own held back by both
// of the settings' locks, held for ever, its session bus stopped; and its
// threat reader in an open that never returns with the authentication
// tool's form held back the same way, or, in autonomous
// mode, its own configuration daemon (the stand-in), which ignores SIGTERM
// and must be killed. Each wait takes its share of the one budget: the
// program names each thing it left (the work, its own change, the reader,
// the tool's change, said by the tool, asked to end and not killed; the
// daemon, killed once the budget ran out), all of it well before the cap.
void tst_EndBudget::everyPeerHungAtOnce()
{
    if (::geteuid() != 0)
        QSKIP("the tool trusts a daemon that runs as root only; run the suite as root");
    QFETCH(bool, autonomous);
    QFETCH(QList<int>, signalNumbers);
    Program run;
    const authtest::Remote tool = toolOf(run);
    QString why;
    if (autonomous) {
        // The stand-in as the daemon, under one that ignores SIGTERM: the
        // stand-in follows it when it is killed.
        const QString daemon = run.standin.dir.write(QStringLiteral("configd"),
                                                     QStringLiteral("#!/bin/sh\ntrap '' TERM\n'%1' \"$@\" &\nwait\n")
                                                         .arg(orvtest::programPath(QStringLiteral("orvane-standin")))
                                                         .toUtf8());
        QVERIFY(QFile::setPermissions(daemon, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        run.extra.insert(QStringLiteral("ORV_CONFIGD_EXE"), daemon);
    }
    if (!autonomous)
        QVERIFY2(run.fileCheckWithAStuckDatabase(&why), qPrintable(why));
    QVERIFY2(run.start(QStringLiteral("orvane-gui"), &why,
                       autonomous ? QStringList{QStringLiteral("--Autonomous")} : QStringList()),
             qPrintable(why));
    QVERIFY2(run.settingsOpen(autonomous), run.err.right(3000).constData());
    orvtest::HeldLock qtLock(run.file + QStringLiteral(".lock"));
    orvtest::HeldLock storeLock(run.file + QStringLiteral(".start.lock"));
    QVERIFY(storeLock.take());
    // A change of the main window's own held back, then the tool's (its
    // windows take nothing while the tool runs).
    QVERIFY(qtLock.take());
    const QString popups = QStringLiteral("Show popup notifications");
    QVERIFY2(run.onSettingsPage(popups), run.err.right(3000).constData());
    const int before = run.err.size();
    QVERIFY(run.answered({{"cmd", "activate"}, {"text", popups}}));
    QVERIFY2(
        QTest::qWaitFor([&] { return run.err.indexOf("Cannot write the settings to", before) > before; }, run.slowMs),
        run.err.right(3000).constData());
    QList<qint64> children;
    if (autonomous) {
        children = childrenOf(run.process.processId(), "configd");
    } else {
        QVERIFY2(formHeldBack(run, tool, qtLock), run.err.right(3000).constData());
        children = childrenOf(run.process.processId(), "orvane-auth");
    }
    QCOMPARE(children.size(), 1);
    QVERIFY(run.bus.hang());

    QElapsedTimer clock;
    clock.start();
    for (const int number : signalNumbers) {
        QVERIFY2(orvtest::sendSignal(run.process, number, &why), qPrintable(why));
        if (!autonomous)
            QVERIFY2(orvtest::sendSignal(children.first(), number, &why), qPrintable(why));
    }
    qint64 took = 0;
    const bool ended = run.ended(kCapMs + orvtest::scaledMs(10000), clock, &took);
    const bool soundCheckStillHeld = run.soundCheckStillHeld();
    qInfo("Ended %lld ms after the signal", took);
    QVERIFY2(ended, run.err.right(3000).constData());
    QVERIFY2(!run.err.contains(kCapLine), run.err.right(3000).constData());
    const QString err = QString::fromLocal8Bit(run.err);
    QStringList lines{QStringLiteral("The settings' change of General/ShowNotifications is lost")};
    if (soundCheckStillHeld)
        lines << QStringLiteral("The work \"sound check\" still waited at the program's end");
    if (autonomous)
        lines << QStringLiteral("was still there");
    else
        lines << QStringLiteral("The database reader's thread ThreatsThread still waited on its file at the "
                                "program's end; left there");
    for (const QString& line : qAsConst(lines))
        QVERIFY2(err.contains(line), qPrintable(line + QStringLiteral("\n") + err.right(3000)));
    if (!autonomous) {
        // The tool ended by itself, having said what it lost.
        QVERIFY2(!err.contains(QStringLiteral("was still there")), qPrintable(err.right(3000)));
        const QRegularExpression toolLost(QStringLiteral("The settings' change of [^\\n]*CX/Host[^\\n]* is lost"));
        QVERIFY2(err.contains(toolLost), qPrintable(err.right(3000)));
    }
    QVERIFY2(QTest::qWaitFor([&] { return ::kill(pid_t(children.first()), 0) != 0; }, run.slowMs),
             "the child still ran");
    QVERIFY2(took < kCapMs * 3 / 4, qPrintable(QString::number(took)));
}

void tst_EndBudget::closeAndRestartWithEveryPeerHung_data()
{
    QTest::addColumn<bool>("restart"); // SIGUSR1; else the main window closed
    QTest::addColumn<int>("busyLoops");
    QTest::newRow("the main window closed") << false << 0;
    // As many as the machine has cores, beside whatever else runs.
    QTest::newRow("the main window closed, beside busy loops") << false << QThread::idealThreadCount();
    QTest::newRow("restarted") << true << 0;
}

// The ends that the program begins itself, with everything they may wait
// for hung at once, as a signal's end is above: the sound check in a sound
// server's hands, a change of the settings held back by both of the
// settings' locks, held for ever, the threat reader in an open that never
// returns, the session bus stopped. The end's budget begins with the close
// and with the restart, before anything of them waits: each ends (the
// restart comes to its exec) within the budget and a kill's time after it,
// on a loaded machine too, where a wait of its own before the budget began
// would bring it past; each names what it left. A start made during the
// close shows its window once the first copy has gone; the restarted
// program shows its window.
void tst_EndBudget::closeAndRestartWithEveryPeerHung()
{
    QFETCH(bool, restart);
    QFETCH(int, busyLoops);
    if (restart
        && QFileInfo(QStringLiteral(ORV_INSTALLED_GUI_PATH)).canonicalFilePath()
               != QFileInfo(orvtest::programPath(QStringLiteral("orvane-gui"))).canonicalFilePath())
        QSKIP("a restart runs " ORV_INSTALLED_GUI_PATH ", not this build's program (a test build's does)");
    Program run;
    QString why;
    QVERIFY2(run.fileCheckWithAStuckDatabase(&why), qPrintable(why));
    QVERIFY2(run.start(QStringLiteral("orvane-gui"), &why), qPrintable(why));
    QVERIFY2(run.settingsOpen(), run.err.right(3000).constData());
    QVERIFY2(QTest::qWaitFor([&] { return readerInItsOpen(run.process.processId()); }, run.slowMs),
             "the threat reader never came to its database's open");
    orvtest::HeldLock qtLock(run.file + QStringLiteral(".lock"));
    orvtest::HeldLock storeLock(run.file + QStringLiteral(".start.lock"));
    QVERIFY(storeLock.take());
    QVERIFY(qtLock.take());
    const QString popups = QStringLiteral("Show popup notifications");
    QVERIFY2(run.onSettingsPage(popups), run.err.right(3000).constData());
    const int before = run.err.size();
    QVERIFY(run.answered({{"cmd", "activate"}, {"text", popups}}));
    QVERIFY2(
        QTest::qWaitFor([&] { return run.err.indexOf("Cannot write the settings to", before) > before; }, run.slowMs),
        run.err.right(3000).constData());
    if (!restart)
        QVERIFY(run.answered({{"cmd", "close"}, {"class", "ToolsWidget"}}));
    QVERIFY(run.bus.hang());

    // The load, for the end only.
    std::vector<std::unique_ptr<QProcess>> loops;
    const auto stopLoops = [&loops] {
        for (const auto& loop : loops) {
            loop->kill();
            loop->waitForFinished(orvtest::scaledMs(5000));
        }
        loops.clear();
    };
    const auto endLoops = qScopeGuard(stopLoops);
    for (int i = 0; i < busyLoops; ++i) {
        loops.push_back(std::make_unique<QProcess>());
        loops.back()->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        QVERIFY(loops.back()->waitForStarted(run.slowMs));
    }

    // The waits' budget and a killed child's after it; a close or a restart
    // that waited on its own bounds first took 15 s and more.
    const qint64 limitMs = orv::EndBudget::kWaitsMs + orv::EndBudget::kKillMs + 500;
    QElapsedTimer clock;
    clock.start();
    QProcess second;
    QByteArray secondErr;
    const auto endSecond = qScopeGuard([&second] { orvtest::endProcess(second); });
    qint64 took = 0;
    bool soundCheckStillHeld = false;
    if (restart) {
        QVERIFY2(orvtest::sendSignal(run.process, SIGUSR1, &why), qPrintable(why));
        const QByteArray execLine = "Restarting as";
        const bool execd = QTest::qWaitFor(
            [&] {
                run.err += run.process.readAllStandardError();
                return run.err.contains(execLine) || run.process.state() == QProcess::NotRunning;
            },
            kCapMs + orvtest::scaledMs(10000));
        took = clock.elapsed();
        qInfo("Came to its exec %lld ms after SIGUSR1", took);
        QVERIFY2(execd && run.process.state() == QProcess::Running, endLines(run.err).constData());
        run.err = run.err.left(run.err.indexOf(execLine));
    } else {
        QVERIFY(run.answered({{"cmd", "close"}, {"class", "MainWindow"}}));
        // The close has begun (its event loop, held in the end's waits, no
        // longer answers).
        QVERIFY2(QTest::qWaitFor([&] { return run.err.contains("onCloseEvent"); }, run.slowMs),
                 run.err.right(3000).constData());
        // A start during the close, with a test control of its own.
        QProcessEnvironment env = run.process.processEnvironment();
        const QString secondControl = run.standin.dir.filePath(QStringLiteral("second-control"));
        env.insert(QStringLiteral("ORV_GUI_TEST_CONTROL"), secondControl);
        second.setProcessEnvironment(env);
        QObject::connect(&second, &QProcess::readyReadStandardError, &second,
                         [&] { secondErr += second.readAllStandardError(); });
        second.start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList());
        const bool ended = run.ended(kCapMs + orvtest::scaledMs(10000), clock, &took);
        soundCheckStillHeld = run.soundCheckStillHeld();
        qInfo("Ended %lld ms after the main window's close", took);
        QVERIFY2(ended, endLines(run.err).constData());
    }
    stopLoops();
    // What held the first copy up lets go, for the next one's start.
    storeLock.letGo();
    qtLock.letGo();
    QVERIFY(run.bus.resume());
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(!run.err.contains(kCapLine), qPrintable(err.right(3000)));
    QStringList lines{
        QStringLiteral("The settings' change of General/ShowNotifications is lost"),
        QStringLiteral("The database reader's thread ThreatsThread still waited on its file at the program's end")};
    // The work's threads end with the process; a restart's exec comes first.
    if (!restart && soundCheckStillHeld)
        lines << QStringLiteral("The work \"sound check\" still waited at the program's end");
    for (const QString& line : qAsConst(lines))
        QVERIFY2(err.contains(line), qPrintable(line + QStringLiteral("\n") + endLines(run.err).right(800)));
    QVERIFY2(
        took < limitMs,
        qPrintable(QStringLiteral("%1 ms\n%2").arg(took).arg(QString::fromLocal8Bit(endLines(run.err).right(800)))));

    // The next copy shows its window.
    if (restart) {
        QVERIFY2(QTest::qWaitFor([&] { return run.shown(QStringLiteral("MainWindow")); }, run.slowMs),
                 run.err.right(3000).constData());
    } else {
        const QString secondControl = run.standin.dir.filePath(QStringLiteral("second-control"));
        const bool shown = QTest::qWaitFor(
            [&] {
                if (second.state() == QProcess::NotRunning)
                    return true;
                const QJsonArray windows =
                    orvtest::standinControl(secondControl, {{"cmd", "state"}}).value("windows").toArray();
                return std::any_of(windows.begin(), windows.end(), [](const QJsonValue& window) {
                    return window.toObject().value("class").toString() == QLatin1String("MainWindow");
                });
            },
            run.slowMs);
        secondErr += second.readAllStandardError();
        QVERIFY2(shown && second.state() == QProcess::Running,
                 qPrintable(QStringLiteral("the start during the close: %1\n%2")
                                .arg(second.state() == QProcess::Running ? QStringLiteral("no window")
                                                                         : QStringLiteral("ended"))
                                .arg(QString::fromLocal8Bit(secondErr.right(3000)))));
        // It came while the first still ran. Beside the busy loops its own
        // start may take as long as the whole close: it then finds the
        // first gone, which it may.
        if (busyLoops == 0)
            QVERIFY2(secondErr.contains("this start waits for its end"), secondErr.right(3000).constData());
    }
}

void tst_EndBudget::displayGoneWithEveryPeerHung_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("main window") << QStringLiteral("orvane-gui");
    QTest::newRow("agent") << QStringLiteral("orvane-gui-agent");
}

// A logout that ends the X server and the session bus and sends no signal:
// Qt's X11 plugin ends the program through exit() when its display goes.
// What the end waits for is hung: the threat reader in an open that never
// returns, a change of the settings held back by both of the settings'
// locks, held for ever, the sound in a sound server's hands. exit() begins
// the end's budget before any of it waits (the readers' watch on the main
// thread, which runs before exit()'s handlers, too): the program ends
// within the budget and a moment, as after a signal, not after the waits
// one by one (the readers' 5 s, then the locks' 10 s), and names what it
// left.
void tst_EndBudget::displayGoneWithEveryPeerHung()
{
    QFETCH(QString, program);
    const bool agent = program.endsWith(QLatin1String("agent"));
    Program run;
    QString why;
    orvtest::PrivateXServer display(orvtest::PrivateXServer::Access::Cookie);
    QVERIFY2(display.start(&why), qPrintable(why));
    run.display = &display;
    QVERIFY2(run.fileCheckWithAStuckDatabase(&why), qPrintable(why));
    QVERIFY2(run.start(program, &why), qPrintable(why));
    const QByteArray reader = agent ? "AgentThreatsThread" : "ThreatsThread";
    if (agent) {
        QVERIFY2(run.agentServing(), run.err.right(3000).constData());
        QVERIFY2(run.sound.taken(run.slowMs), run.err.right(3000).constData());
        QVERIFY2(QTest::qWaitFor(
                     [&] { return run.standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_APPINFO")) >= 1; },
                     run.slowMs),
                 run.err.right(3000).constData());
    } else {
        QVERIFY2(run.settingsOpen(), run.err.right(3000).constData());
    }
    QVERIFY2(QTest::qWaitFor([&] { return readerInItsOpen(run.process.processId(), reader); }, run.slowMs),
             "the threat reader never came to its database's open");
    orvtest::HeldLock qtLock(run.file + QStringLiteral(".lock"));
    orvtest::HeldLock storeLock(run.file + QStringLiteral(".start.lock"));
    QVERIFY(storeLock.take());
    QVERIFY(qtLock.take());
    // A change of the program's own, held back: the popup notices switched
    // in the settings window; the agent's record of the server that has
    // accepted the computer.
    const int before = run.err.size();
    QString change;
    if (agent) {
        change = QStringLiteral("Agent/LastAcceptedCxServer");
        run.standin.configd.setCentralProtection(true, QStringLiteral("cx.example.org"));
    } else {
        change = QStringLiteral("General/ShowNotifications");
        const QString popups = QStringLiteral("Show popup notifications");
        QVERIFY2(run.onSettingsPage(popups), run.err.right(3000).constData());
        QVERIFY(run.answered({{"cmd", "activate"}, {"text", popups}}));
    }
    QVERIFY2(
        QTest::qWaitFor([&] { return run.err.indexOf("Cannot write the settings to", before) > before; }, run.slowMs),
        run.err.right(3000).constData());

    // The budget and a moment after it, from the end's start: the line of
    // the X11 plugin (or of Xlib's handler) said just before its exit() (how
    // soon a loaded machine has the program notice its display gone is not
    // the end's). The waits one by one took 15 s and more from there.
    const qint64 limitMs = orv::EndBudget::kWaitsMs + orv::EndBudget::kKillMs + 500;
    const int atKill = run.err.size();
    const auto saidBroken = [&] {
        return run.err.indexOf("The X11 connection broke", atKill) >= 0 || run.err.indexOf("XIO:", atKill) >= 0;
    };
    display.kill();
    run.bus.end();
    QElapsedTimer clock;
    const bool noticed = QTest::qWaitFor(
        [&] {
            if (!clock.isValid() && saidBroken())
                clock.start();
            return clock.isValid() || run.process.state() == QProcess::NotRunning;
        },
        kCapMs + orvtest::scaledMs(10000));
    if (!clock.isValid())
        clock.start();
    const bool ended = QTest::qWaitFor([&] { return run.process.state() == QProcess::NotRunning; },
                                       kCapMs + orvtest::scaledMs(10000));
    const qint64 took = clock.elapsed();
    QVERIFY2(noticed && saidBroken(), endLines(run.err).constData());
    const bool soundCheckStillHeld = run.soundCheckStillHeld();
    run.err += run.process.readAllStandardError();
    qInfo("Ended %lld ms after the end began, its display and its bus gone", took);
    // Through exit(), with the X11 plugin's code.
    QVERIFY2(ended && run.process.exitStatus() == QProcess::NormalExit, endLines(run.err).constData());
    QVERIFY2(!run.err.contains(kCapLine), endLines(run.err).constData());
    const QString err = QString::fromLocal8Bit(run.err);
    QStringList lines{QStringLiteral("The settings' change of %1 is lost").arg(change),
                      QStringLiteral("The database reader's thread %1 still waited on its file at the program's "
                                     "end; left there")
                          .arg(QString::fromLatin1(reader))};
    if (!agent && soundCheckStillHeld)
        lines << QStringLiteral("The work \"sound check\" still waited at the program's end");
    for (const QString& line : qAsConst(lines))
        QVERIFY2(err.contains(line), qPrintable(line + QStringLiteral("\n") + endLines(run.err).right(800)));
    QVERIFY2(
        took < limitMs,
        qPrintable(QStringLiteral("%1 ms\n%2").arg(took).arg(QString::fromLocal8Bit(endLines(run.err).right(800)))));
}

QTEST_GUILESS_MAIN(tst_EndBudget)
#include "tst_endbudget.moc"
