// orvane-gui as a process with a sound server that accepts and never
// answers (a stopped or hung sound daemon): the settings window's sound
// check waits in the sound library for it (some 30 s), and neither the main
// window's close nor a session's signal waits with it. The program ends
// within a few seconds, and the next start opens a window of its own.
#include "tests/support/configdalone.h"
#include "tests/support/hungsoundserver.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

const char* signalName(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "SIGHUP";
}

// The program's end after its close or a signal: its helpers' bound (2 s)
// and a sanitizer build's end on a loaded machine (up to 10 s); well apart
// from a held end, which took the signal's 20 s cut or the sound library's
// 30 s.
int endLimitMs()
{
    return 2000 + orvtest::scaledMs(10000);
}

} // namespace

class tst_HungSoundServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("STANDIN.debug=false")); }

    void endsAndTheNextStartShowsItsWindow_data();
    void endsAndTheNextStartShowsItsWindow();

private:
    struct Gui
    {
        QProcess process;
        QByteArray err;
        QString control;
    };
    // The runtime folder of the programs: the sound library looks for the
    // user's server at pulse/native in it (a program run as root too, which
    // drops the library's own variables).
    static QString runtimeFolder(const orvtest::ConfigdAlone& standin);
    static QString soundServer(const orvtest::ConfigdAlone& standin);
    // Starts orvane-gui against `standin` and its sound server, its test
    // control at `control`.
    static void start(Gui& gui, const orvtest::ConfigdAlone& standin, const QString& control);
    // Whether a window of `className` is shown.
    static bool shown(const Gui& gui, const QString& className);
    // The settings window opened, its sound check in the server's hands.
    static bool openSettings(Gui& gui, orvtest::ConfigdAlone& standin, orvtest::HungSoundServer& server, QString* why);
    // Waits for the program's end (endLimitMs()); false with `*why` when it
    // still ran (it is then ended) or did not end by itself with 0.
    static bool endedInTime(Gui& gui, const char* after, QString* why);
};

QString tst_HungSoundServer::runtimeFolder(const orvtest::ConfigdAlone& standin)
{
    return standin.dir.filePath(QStringLiteral("runtime"));
}

QString tst_HungSoundServer::soundServer(const orvtest::ConfigdAlone& standin)
{
    return orvtest::soundServerPath(runtimeFolder(standin));
}

void tst_HungSoundServer::start(Gui& gui, const orvtest::ConfigdAlone& standin, const QString& control)
{
    QProcessEnvironment env = orvtest::guiEnvironment(QString());
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), standin.dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("ORV_GUI_TEST_CONTROL"), control);
    // The sound library's own place of the server, none from outside.
    for (const char* name : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder(standin));
    // The time measured is the program's end, not a sanitizer's leak check
    // at its exit.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    gui.control = control;
    gui.process.setProcessEnvironment(env);
    QObject::connect(&gui.process, &QProcess::readyReadStandardError, &gui.process,
                     [&gui] { gui.err += gui.process.readAllStandardError(); });
    gui.process.start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList());
}

bool tst_HungSoundServer::shown(const Gui& gui, const QString& className)
{
    const QJsonArray windows = orvtest::standinControl(gui.control, {{"cmd", "state"}}).value("windows").toArray();
    return std::any_of(windows.begin(), windows.end(), [&](const QJsonValue& window) {
        return window.toObject().value("class").toString() == className;
    });
}

bool tst_HungSoundServer::openSettings(Gui& gui, orvtest::ConfigdAlone& standin, orvtest::HungSoundServer& server,
                                       QString* why)
{
    const int slowMs = orvtest::programStartMs();
    if (!QTest::qWaitFor([&] { return shown(gui, QStringLiteral("MainWindow")); }, slowMs)) {
        *why = QStringLiteral("no main window\n") + QString::fromLocal8Bit(gui.err.right(3000));
        return false;
    }
    // Connected, its components known: the settings window's pages are
    // made.
    if (!QTest::qWaitFor([&] { return standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1; },
                         slowMs)) {
        *why = QStringLiteral("not connected\n") + QString::fromLocal8Bit(gui.err.right(3000));
        return false;
    }
    // The settings window: the bar's button before Help's.
    if (!QTest::qWaitFor(
            [&] {
                return orvtest::standinControl(
                           gui.control, {{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", -2}})
                    .value("ok")
                    .toBool();
            },
            slowMs)
        || !QTest::qWaitFor([&] { return shown(gui, QStringLiteral("ToolsWidget")); }, slowMs)) {
        *why = QStringLiteral("no settings window\n") + QString::fromLocal8Bit(gui.err.right(3000));
        return false;
    }
    if (!server.taken(slowMs)) {
        *why = QStringLiteral("the sound check never came to the server");
        return false;
    }
    return true;
}

bool tst_HungSoundServer::endedInTime(Gui& gui, const char* after, QString* why)
{
    QElapsedTimer clock;
    clock.start();
    const int limitMs = endLimitMs();
    const bool ended = QTest::qWaitFor([&] { return gui.process.state() == QProcess::NotRunning; }, limitMs);
    gui.err += gui.process.readAllStandardError();
    if (ended)
        qInfo("Ended %lld ms after %s", clock.elapsed(), after);
    if (!ended) {
        orvtest::endProcess(gui.process);
        *why = QStringLiteral("still ran %1 ms after %2").arg(limitMs).arg(QLatin1String(after));
        return false;
    }
    if (gui.process.exitStatus() != QProcess::NormalExit || gui.process.exitCode() != 0) {
        *why = QStringLiteral("ended with %1, status %2\n%3")
                   .arg(gui.process.exitCode())
                   .arg(int(gui.process.exitStatus()))
                   .arg(QString::fromLocal8Bit(gui.err.right(3000)));
        return false;
    }
    return true;
}

void tst_HungSoundServer::endsAndTheNextStartShowsItsWindow_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: the windows closed
    QTest::newRow("the main window closed") << 0;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        QTest::newRow(signalName(number)) << number;
}

// With the settings window's check held: the settings window closed, then
// the main window; or a session's signal with the settings window open. The
// program's own end comes within a few seconds, saying which work it left
// (not the forced one at the cap of a signal's end), and a start after it
// shows its own window rather than handing its paths to a program on its
// way out.
void tst_HungSoundServer::endsAndTheNextStartShowsItsWindow()
{
    QFETCH(int, signalNumber);
    orvtest::ConfigdAlone standin;
    QVERIFY2(standin.listen(), qPrintable(standin.error));
    orvtest::HungSoundServer server(soundServer(standin));
    QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
    QString why;

    Gui first;
    start(first, standin, standin.dir.filePath(QStringLiteral("first")));
    QVERIFY2(openSettings(first, standin, server, &why), qPrintable(why));
    const char* after = "the main window's close";
    if (signalNumber == 0) {
        QVERIFY(
            orvtest::standinControl(first.control, {{"cmd", "close"}, {"class", "ToolsWidget"}}).value("ok").toBool());
        QVERIFY(
            QTest::qWaitFor([&] { return !shown(first, QStringLiteral("ToolsWidget")); }, orvtest::programStartMs()));
        QVERIFY(
            orvtest::standinControl(first.control, {{"cmd", "close"}, {"class", "MainWindow"}}).value("ok").toBool());
    } else {
        after = signalName(signalNumber);
        QVERIFY2(orvtest::sendSignal(first.process, signalNumber, &why), qPrintable(why));
    }
    QVERIFY2(endedInTime(first, after, &why), qPrintable(why));
    QVERIFY2(first.err.contains("The work \"sound check\" still waited at the program's end"),
             first.err.right(3000).constData());

    Gui second;
    start(second, standin, standin.dir.filePath(QStringLiteral("second")));
    QVERIFY2(QTest::qWaitFor([&] { return shown(second, QStringLiteral("MainWindow")); }, orvtest::programStartMs()),
             second.err.right(3000).constData());
    QVERIFY2(orvtest::endWithSignal(second.process, &why), qPrintable(why));
}

QTEST_GUILESS_MAIN(tst_HungSoundServer)
#include "tst_hungsoundserver.moc"
