// orvane-gui and orvane-gui-agent as processes whose peers stop answering
// at their end: a session bus whose daemon is stopped, a sound server that
// accepts and never answers. Every wait of the end shares one budget, well
// under the cap of a signal's end: each program ends within it, names the
// work it left, and no line of its end is cut.
#include "core/unixsignalhandler.h"
#include "tests/support/configdalone.h"
#include "tests/support/hungsoundserver.h"
#include "tests/support/privatedbus.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

const QString kAgentService = QStringLiteral("orvanix.LinuxGuiAgent");

// The cap of a signal's end, which ends a program at once with nothing more
// said: an end within the budget comes well before it, on a loaded machine
// too.
constexpr int kCapMs = UnixSignalHandler::kEndMs;
const QByteArray kCapLine = "did not end within";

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
    QString runtime = standin.dir.filePath(QStringLiteral("runtime"));
    orvtest::HungSoundServer sound{orvtest::soundServerPath(runtime)};
    QString control = standin.dir.filePath(QStringLiteral("control"));
    QString file = standin.dir.filePath(QStringLiteral("config/orvane/orvane-gui.conf"));
    QProcess process;
    QByteArray err;
    const int slowMs = orvtest::programStartMs();

    ~Program() { orvtest::endProcess(process); }

    // Starts `program` (orvane-gui or orvane-gui-agent); false and why
    // when the fixture could not be made.
    bool start(const QString& program, QString* why)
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
        process.setProcessEnvironment(env);
        QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                         [this] { err += process.readAllStandardError(); });
        process.start(orvtest::programPath(program), QStringList());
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
        return QTest::qWaitFor([&] { return orvtest::standinControl(control, command).value("ok").toBool(); },
                               slowMs);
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
    // The main window shown and connected, its settings window open with
    // its sound check in the server's hands.
    bool settingsOpen()
    {
        return QTest::qWaitFor([&] { return shown(QStringLiteral("MainWindow")); }, slowMs)
               && QTest::qWaitFor(
                   [&] { return standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1; }, slowMs)
               && answered({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", -2}})
               && QTest::qWaitFor([&] { return shown(QStringLiteral("ToolsWidget")); }, slowMs)
               && sound.taken(slowMs);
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

} // namespace

class tst_EndBudget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("STANDIN.debug=false")); }

    void hungBusAtTheEnd_data();
    void hungBusAtTheEnd();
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

QTEST_GUILESS_MAIN(tst_EndBudget)
#include "tst_endbudget.moc"
