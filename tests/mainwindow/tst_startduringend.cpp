// orvane-gui as a process whose end is held for seconds (the settings
// window's sound check in a hung sound server's hands; the settings' lock
// held by another program with a change waiting for it), and a second start
// 1 s after the main window's close or a signal. The second start shows a
// window of its own, once the first has ended: never two windows running at
// once, and the first's last write comes before anything of the second. The
// paths of a start are not handed to a copy on its way out: the second
// start scans them itself.
#include "tests/support/configdalone.h"
#include "tests/support/hungsoundserver.h"
#include "tests/support/procstat.h"
#include "tests/support/stalelock.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

enum class Held { SoundCheck, SettingsLock };

const char* signalName(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "SIGHUP";
}

// One copy of orvane-gui, worked through its test control, its debug log
// (standard error) collected.
struct Gui
{
    QProcess process;
    QByteArray err;
    QString control;

    ~Gui() { orvtest::endProcess(process); }

    void start(const orvtest::ConfigdAlone& standin, const QString& controlPath, const QStringList& args)
    {
        QProcessEnvironment env = orvtest::guiEnvironment(
            QStringLiteral("default.debug=true\nGUI.debug=true\nIPC.debug=true"));
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), standin.dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ORV_GUI_TEST_CONTROL"), controlPath);
        for (const char* name : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG"})
            env.remove(QString::fromLatin1(name));
        // Both copies' single-instance channel, and the sound server.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), orvtest::soundRuntimeFolder(standin.dir));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        control = controlPath;
        process.setProcessEnvironment(env);
        QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                         [this] { err += process.readAllStandardError(); });
        process.start(orvtest::programPath(QStringLiteral("orvane-gui")), args);
    }
    bool running() const { return process.state() != QProcess::NotRunning; }
    // Gone: ended, whether or not this process has reaped it yet.
    bool gone() const
    {
        if (!running())
            return true;
        const auto stat = orvtest::procStat(process.processId());
        return !stat || stat->state == 'Z';
    }
    bool shown(const QString& className) const
    {
        const QJsonArray windows = orvtest::standinControl(control, {{"cmd", "state"}}).value("windows").toArray();
        return std::any_of(windows.begin(), windows.end(), [&](const QJsonValue& window) {
            return window.toObject().value("class").toString() == className;
        });
    }
    QStringList texts() const
    {
        QStringList result;
        const QJsonArray windows = orvtest::standinControl(control, {{"cmd", "texts"}}).value("windows").toArray();
        for (const QJsonValue& window : windows)
            for (const QJsonValue& text : window.toObject().value("texts").toArray())
                result << text.toString();
        return result;
    }
    bool answered(const QJsonObject& command) const
    {
        return QTest::qWaitFor([&] { return orvtest::standinControl(control, command).value("ok").toBool(); },
                               orvtest::programStartMs());
    }
    // Sends `command` without waiting for its answer: it may wait for a lock.
    bool ask(QLocalSocket& socket, const QJsonObject& command) const
    {
        socket.connectToServer(control);
        if (!socket.waitForConnected(orvtest::programStartMs()))
            return false;
        socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        return socket.waitForBytesWritten(orvtest::programStartMs());
    }
    // The settings window, on the page that shows `text` (a box's).
    bool openSettingsPage(const QString& text) const
    {
        if (!answered({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", -2}})
            || !QTest::qWaitFor([&] { return shown(QStringLiteral("ToolsWidget")); }, orvtest::programStartMs()))
            return false;
        for (int tab = 0; !texts().contains(text); ++tab) {
            if (!orvtest::standinControl(control, {{"cmd", "setTab"}, {"index", tab}}).value("ok").toBool())
                return false;
        }
        return true;
    }
};

// The first copy's end, held: the helper's bound (2 s; the settings window's
// sound check is in the hung server's hands in every row), the close's write
// (2 s) or the end's wait for the lock (8 s); a sanitizer build's end on a
// loaded machine on top.
int heldEndMs()
{
    return 2000 + 8000 + orvtest::scaledMs(10000);
}

} // namespace

Q_DECLARE_METATYPE(Held)

class tst_StartDuringEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("STANDIN.debug=false")); }

    void startDuringTheEndShowsItsWindow_data();
    void startDuringTheEndShowsItsWindow();
};

void tst_StartDuringEnd::startDuringTheEndShowsItsWindow_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: the main window closed
    QTest::addColumn<Held>("held");
    QTest::addColumn<int>("letGoMs"); // the lock, into the end; -1: for ever
    QTest::addColumn<bool>("path");   // the second start is given a path to scan
    QTest::newRow("closed, sound check held") << 0 << Held::SoundCheck << -1 << false;
    QTest::newRow("SIGTERM, sound check held") << int(SIGTERM) << Held::SoundCheck << -1 << false;
    QTest::newRow("closed, settings lock held") << 0 << Held::SettingsLock << -1 << false;
    QTest::newRow("SIGTERM, settings lock held, let go 3 s into the end")
        << int(SIGTERM) << Held::SettingsLock << 3000 << false;
    QTest::newRow("closed, sound check held, a path given") << 0 << Held::SoundCheck << -1 << true;
    QTest::newRow("SIGTERM, settings lock held, a path given") << int(SIGTERM) << Held::SettingsLock << -1 << true;
}

void tst_StartDuringEnd::startDuringTheEndShowsItsWindow()
{
    QFETCH(int, signalNumber);
    QFETCH(Held, held);
    QFETCH(int, letGoMs);
    QFETCH(bool, path);
    const int slowMs = orvtest::programStartMs();
    orvtest::ConfigdAlone standin;
    QVERIFY2(standin.listen(), qPrintable(standin.error));
    orvtest::HungSoundServer server(orvtest::soundServerPath(standin.dir));
    QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
    const QString file = standin.dir.filePath(QStringLiteral("config/orvane/orvane-gui.conf"));
    orvtest::HeldLock lock(file + QStringLiteral(".lock"));
    const QString schedule = QStringLiteral("Run a scheduled scanning");

    Gui first;
    first.start(standin, standin.dir.filePath(QStringLiteral("first")), {});
    QVERIFY2(QTest::qWaitFor([&] { return first.shown(QStringLiteral("MainWindow")); }, slowMs),
             first.err.right(3000).constData());
    QVERIFY2(QTest::qWaitFor(
                 [&] { return standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1; }, slowMs),
             first.err.right(3000).constData());
    // The first run's own writes are done.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return QSettings(file, QSettings::IniFormat).value(QStringLiteral("General/FirstRun"))
                   == QVariant(QStringLiteral("false"));
        },
        slowMs));

    QLocalSocket asked;
    if (held == Held::SoundCheck) {
        QVERIFY2(first.openSettingsPage(QStringLiteral("Show popup notifications")), first.err.right(3000).constData());
        QVERIFY2(server.taken(slowMs), "the sound check never came to the server");
        if (signalNumber == 0) {
            QVERIFY(first.answered({{"cmd", "close"}, {"class", "ToolsWidget"}}));
            QVERIFY(QTest::qWaitFor([&] { return !first.shown(QStringLiteral("ToolsWidget")); }, slowMs));
        }
    } else {
        if (signalNumber != 0)
            QVERIFY2(first.openSettingsPage(schedule), qPrintable(first.texts().join(QLatin1Char('\n'))));
        QVERIFY(lock.take());
        if (signalNumber != 0) {
            // A change of the settings window, held back by the lock.
            QVERIFY(first.ask(asked, {{"cmd", "activate"}, {"text", schedule}}));
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             const int change = first.err.indexOf("Set local settings : Scan/HasSchedule");
                             return change >= 0 && first.err.indexOf("Cannot write the settings to", change) > change;
                         },
                         slowMs),
                     first.err.right(3000).constData());
        }
        // Else the close's own write of the window's geometry is held back.
    }

    // The end begins.
    QElapsedTimer sinceEnd;
    sinceEnd.start();
    const char* after = "the main window's close";
    QLocalSocket closing;
    QString why;
    if (signalNumber == 0) {
        QVERIFY(first.ask(closing, {{"cmd", "close"}, {"class", "MainWindow"}}));
    } else {
        after = signalName(signalNumber);
        QVERIFY2(orvtest::sendSignal(first.process, signalNumber, &why), qPrintable(why));
    }
    if (letGoMs >= 0)
        lock.letGoIn(letGoMs);

    // A start 1 s into the end, while the first still runs.
    QTest::qWait(1000);
    QVERIFY2(first.running(), qPrintable(QStringLiteral("ended within 1 s of %1").arg(QLatin1String(after))));
    const QString scanned = standin.dir.mkdir(QStringLiteral("to scan"));
    const QByteArray scannedBytes = QFile::encodeName(scanned);
    Gui second;
    second.start(standin, standin.dir.filePath(QStringLiteral("second")), path ? QStringList{scanned} : QStringList{});

    // Its window, once the first has gone: at no moment are both windows up.
    bool firstGoneWhenShown = true;
    const bool shown = QTest::qWaitFor(
        [&] {
            if (!second.running())
                return true;
            if (!second.shown(QStringLiteral("MainWindow")))
                return false;
            firstGoneWhenShown = first.gone();
            return true;
        },
        heldEndMs() + slowMs);
    second.err += second.process.readAllStandardError();
    QVERIFY2(shown && second.running(),
             qPrintable(QStringLiteral("the second start, 1 s after %1: %2, exit code %3, output \"%4\"\n%5")
                            .arg(QLatin1String(after))
                            .arg(second.running() ? QStringLiteral("no window") : QStringLiteral("ended"))
                            .arg(second.process.exitCode())
                            .arg(QString::fromLocal8Bit(second.process.readAllStandardOutput()))
                            .arg(QString::fromLocal8Bit(second.err.right(3000)))));
    QVERIFY2(firstGoneWhenShown, "two windows at once");
    // A second start slower than the first's whole end (a loaded machine,
    // an end of 2 to 3 s) finds it gone and starts as any start: its window,
    // never beside the first's, is what counts then.
    if (!second.err.contains("this start waits for its end"))
        qInfo("The second start found the first gone already");

    // The first ended by itself, within its bounds, not cut at the cap.
    QVERIFY(QTest::qWaitFor([&] { return !first.running(); }, heldEndMs()));
    qInfo("The first ended %lld ms after %s", sinceEnd.elapsed(), after);
    first.err += first.process.readAllStandardError();
    QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.process.exitCode(), 0);
    QVERIFY2(!first.err.contains("did not end within"), first.err.right(3000).constData());
    if (held == Held::SoundCheck)
        QVERIFY2(first.err.contains("The work \"sound check\" still waited at the program's end"),
                 first.err.right(3000).constData());

    // The paths went to the second start, which scans them; none to the first.
    QVERIFY2(!first.err.contains(scannedBytes), first.err.right(3000).constData());
    if (path)
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const int at = second.err.indexOf("Orvane for Linux -> Message");
                         return at >= 0 && second.err.indexOf(scannedBytes, at) > at;
                     },
                     slowMs),
                 second.err.right(3000).constData());

    lock.letGo();
    QVERIFY2(orvtest::endWithSignal(second.process, &why), qPrintable(why));
    // The first's change, written at its end before the second started, is
    // kept through the second's run and end.
    if (letGoMs >= 0)
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Scan/HasSchedule")).toString(),
                 QStringLiteral("true"));
}

QTEST_GUILESS_MAIN(tst_StartDuringEnd)
#include "tst_startduringend.moc"
