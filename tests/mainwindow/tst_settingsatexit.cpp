// orvane-gui as a process against the configuration-daemon stand-in: the
// first start's settings, held back by a full disk (a file-size limit of the
// process's own), are written however the session ends the program once
// there is room again, and the next start does not start the monitors again;
// a start lock that nobody holds, in a folder where it cannot be removed,
// does not hold up the start, nor does something other than a file at the
// settings file's name or at its lock. A change made in the settings window
// while another program holds the settings' lock is written, whole, though
// a signal comes in the write's wait.
#include "core/scanoptions.h"
#include "core/settingsplace.h"
#include "standin/configd/configdstandin.h"
#include "standin/standincontext.h"

#include "tests/support/configdalone.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/immutable.h"
#include "tests/support/privatexserver.h"
#include "tests/support/stalelock.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include "linux_gui_config.pb.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

const QString kVersion = QStringLiteral("11.1.17.2602261603");

// Starts orvane-gui against the stand-in at `socket`, its settings under
// `config` (XDG_CONFIG_HOME), its standard error collected in `err`.
void startGui(QProcess& gui, QByteArray& err, const QString& socket, const QString& config)
{
    QProcessEnvironment env = orvtest::guiEnvironment(QString());
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), socket);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    gui.setProcessEnvironment(env);
    QObject::connect(&gui, &QProcess::readyReadStandardError, [&gui, &err] { err += gui.readAllStandardError(); });
    gui.start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList());
}

// The texts the shown windows of the program behind `control` show.
QStringList shownTexts(const QString& control)
{
    QStringList texts;
    const QJsonArray windows = orvtest::standinControl(control, {{"cmd", "texts"}}).value("windows").toArray();
    for (const QJsonValue& window : windows)
        for (const QJsonValue& text : window.toObject().value("texts").toArray())
            texts << text.toString();
    return texts;
}

const char* signalName(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "SIGHUP";
}

// orvane-gui against the stand-in, worked through its test control, its
// debug log (standard error) collected.
struct ControlledGui
{
    orvtest::ConfigdAlone standin;
    QString file;
    QString control;
    QProcess gui;
    QByteArray err;
    const int slowMs = orvtest::programStartMs();
    bool listening = false;
    bool collecting = false;
    // The program's logging rules.
    QString rules = QStringLiteral("default.debug=true\nGUI.debug=true");

    ~ControlledGui() { orvtest::endProcess(gui); }

    // Starts it; true once its main window is shown and it is connected,
    // its components known (the settings pages that they change are made),
    // and its first run's writes are done (the mark cleared once the
    // monitors are started).
    bool start()
    {
        // Started again after an end: the same stand-in and files.
        if (!listening && !(listening = standin.listen()))
            return false;
        const QString config = standin.dir.filePath(QStringLiteral("config"));
        file = config + QStringLiteral("/orvane/orvane-gui.conf");
        control = standin.dir.filePath(QStringLiteral("control"));
        QProcessEnvironment env = orvtest::guiEnvironment(rules);
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("ORV_GUI_TEST_CONTROL"), control);
        // The time measured is the program's end, not a sanitizer's leak
        // check at its exit.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        gui.setProcessEnvironment(env);
        if (!std::exchange(collecting, true))
            QObject::connect(&gui, &QProcess::readyReadStandardError, &gui,
                             [this] { err += gui.readAllStandardError(); });
        gui.start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList());
        return QTest::qWaitFor([&] { return windowShown(QStringLiteral("MainWindow")); }, slowMs)
               && QTest::qWaitFor(
                   [&] { return standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1; }, slowMs)
               && QTest::qWaitFor(
                   [&] {
                       return QSettings(file, QSettings::IniFormat).value(QStringLiteral("General/FirstRun"))
                              == QVariant(QStringLiteral("false"));
                   },
                   slowMs);
    }
    bool answered(const QJsonObject& command)
    {
        return QTest::qWaitFor([&] { return orvtest::standinControl(control, command).value("ok").toBool(); }, slowMs);
    }
    bool windowShown(const QString& className)
    {
        const QJsonArray windows = orvtest::standinControl(control, {{"cmd", "state"}}).value("windows").toArray();
        return std::any_of(windows.begin(), windows.end(), [&](const QJsonValue& window) {
            return window.toObject().value("class").toString() == className;
        });
    }
    // The settings window (the bar's button before Help's), on the page
    // that shows `text` (a box's).
    bool openSettingsPage(const QString& text)
    {
        if (!answered({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", -2}})
            || !QTest::qWaitFor([&] { return windowShown(QStringLiteral("ToolsWidget")); }, slowMs))
            return false;
        for (int tab = 0; !shownTexts(control).contains(text); ++tab) {
            if (!orvtest::standinControl(control, {{"cmd", "setTab"}, {"index", tab}}).value("ok").toBool())
                return false;
        }
        return true;
    }
    // Asks for a click of the box or button that shows `text`, without
    // waiting for the answer: the click may wait for a lock.
    bool click(QLocalSocket& socket, const QString& text)
    {
        socket.connectToServer(control);
        if (!socket.waitForConnected(slowMs))
            return false;
        socket.write(QJsonDocument(QJsonObject{{"cmd", "activate"}, {"text", text}}).toJson(QJsonDocument::Compact)
                     + '\n');
        return socket.waitForBytesWritten(slowMs);
    }
    // Has ended, by itself and with exit code 0, within `ms`.
    bool waitEnded(int ms)
    {
        const bool ended = QTest::qWaitFor([&] { return gui.state() == QProcess::NotRunning; }, ms);
        err += gui.readAllStandardError();
        return ended && gui.exitStatus() == QProcess::NormalExit && gui.exitCode() == 0;
    }
};

} // namespace

class tst_SettingsAtExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("STANDIN.debug=false"));
        // The file read back holds values of the programs' own types.
        orv::registerStoredValueTypes();
    }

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
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        QString error;
        const auto startsSent = [&standin] {
            QStringList tags;
            for (const QString& tag : {QStringLiteral("START_GATE_REQUEST"), QStringLiteral("START_CORVEL_REQUEST")})
                for (int i = standin.configd.requestCount(tag); i > 0; --i)
                    tags << tag;
            return tags;
        };

        QProcessEnvironment env = orvtest::guiEnvironment(QString());
        orvtest::PrivateXServer display(orvtest::PrivateXServer::Access::Cookie);
        if (signalNumbers.isEmpty()) {
            QVERIFY2(display.start(&error), qPrintable(error));
            env = display.programEnvironment(env);
        }
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), standin.dir.mkdir(QStringLiteral("config")));
        const QString file = standin.dir.filePath(QStringLiteral("config/orvane/orvane-gui.conf"));
        const QString program = orvtest::programPath(QStringLiteral("orvane-gui"));

        // The first start, on a full disk: the monitors are started, and the
        // settings that say so wait for room. The program's warning stays
        // open.
        orvtest::FileSizeLimitedProcess first;
        first.setProcessEnvironment(env);
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Less than the room the store asks for before it writes.
        first.setFileSizeLimit(60000);
        first.start(program, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(startsSent(), (QStringList{"START_GATE_REQUEST", "START_CORVEL_REQUEST"}), orvtest::scaledMs(60000));
        QTRY_VERIFY(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1);
        QCOMPARE(QFileInfo(file).size(), 0);

        // Room again; then the session ends the program (before the
        // program's own retry of the write is due).
        QVERIFY(first.liftFileSizeLimit());
        if (signalNumbers.isEmpty()) {
            display.kill();
            QVERIFY2(first.waitForFinished(orvtest::endLimitMs()),
                     qPrintable(QStringLiteral("orvane-gui still ran at the limit of its end, %1 ms, after its X "
                                               "server went")
                                    .arg(orvtest::endLimitMs())));
            QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        } else {
            for (const int number : signalNumbers.mid(0, signalNumbers.size() - 1))
                ::kill(pid_t(first.processId()), number);
            QVERIFY2(orvtest::endWithSignal(first, &error, signalNumbers.last()), qPrintable(error));
        }
        {
            const QSettings saved(file, QSettings::IniFormat);
            QCOMPARE(saved.value(QStringLiteral("Private/Version")).toString(), kVersion);
            QCOMPARE(saved.value(QStringLiteral("General/FirstRun")).toString(), QStringLiteral("false"));
        }
        QCOMPARE(QFileInfo(file).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // The next start is no first run.
        standin.configd.clearRequests();
        // The display the first one lost is gone.
        QProcessEnvironment secondEnv = orvtest::guiEnvironment(QString());
        for (const char* name : {"ORV_PUBLIC_SOCKET", "XDG_CONFIG_HOME"})
            secondEnv.insert(QString::fromLatin1(name), env.value(QString::fromLatin1(name)));
        QProcess second;
        second.setProcessEnvironment(secondEnv);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(program, QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1,
                                 orvtest::scaledMs(60000));
        QCOMPARE(startsSent(), QStringList());
        QVERIFY2(orvtest::endWithSignal(second, &error), qPrintable(error));
    }

    // Another program holds the settings' lock (stopped under it, say):
    // a change of the settings window waits for it, at most its bound
    // (2 s), then is written without it. A signal that comes in that wait
    // lets it run out: the change is in the file, whole (the schedule's
    // switch with the last scan it counts from), and the program ends
    // after the write, not cut at once, nor held.
    void changeInALockWaitWrittenBeforeTheEnd_data()
    {
        QTest::addColumn<QString>("page"); // the settings window's page, by its box
        QTest::addColumn<int>("signalNumber");
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
            QTest::addRow("popup notifications, %s", signalName(number)) << "Show popup notifications" << number;
            QTest::addRow("scheduled scanning, %s", signalName(number)) << "Run a scheduled scanning" << number;
        }
    }
    void changeInALockWaitWrittenBeforeTheEnd()
    {
        QFETCH(QString, page);
        QFETCH(int, signalNumber);
        ControlledGui program;
        QVERIFY2(program.start(), program.err.right(3000).constData());
        QVERIFY2(program.openSettingsPage(page), qPrintable(shownTexts(program.control).join(QLatin1Char('\n'))));
        const QString file = program.file;
        QVERIFY(QFileInfo::exists(file));

        // Held as a stopped program holds it.
        QLockFile held(file + QStringLiteral(".start.lock"));
        QVERIFY(held.tryLock(0));
        const QByteArray written = page.startsWith(QLatin1String("Show")) ? "General/ShowNotifications"
                                                                          : "Scan/HasSchedule";
        // The click, asked without waiting for the answer: the wait is
        // watched from its start. In it, the loop's thread sleeps between
        // the lock's tries (the program's log comes in batches, too late
        // to tell).
        QLocalSocket click;
        QVERIFY(program.click(click, page));
        QVERIFY2(QTest::qWaitFor([&] { return orvtest::inASleep(program.gui.processId()); }, program.slowMs),
                 (click.readAll() + program.err.right(3000)).constData());
        QElapsedTimer clock;
        clock.start();
        QString error;
        QVERIFY2(orvtest::sendSignal(program.gui, signalNumber, &error), qPrintable(error));
        // The write's bound and a second, with a sanitizer build's end on a
        // loaded machine: far below "held", far above "cut at once".
        const int limitMs = 2000 + 1000 + orvtest::scaledMs(3000);
        const bool ended = QTest::qWaitFor([&] { return program.gui.state() == QProcess::NotRunning; }, limitMs);
        const qint64 took = clock.elapsed();
        program.err += program.gui.readAllStandardError();
        const QByteArray& err = program.err;
        qInfo("Ended %lld ms after %s", took, signalName(signalNumber));
        QVERIFY2(ended, qPrintable(QStringLiteral("still ran %1 ms after %2").arg(limitMs).arg(signalName(signalNumber))));
        QCOMPARE(program.gui.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.gui.exitCode(), 0);
        // The change's wait ran to its bound.
        const QByteArray change = err.mid(err.indexOf("Set local settings : " + written));
        QVERIFY2(orvtest::lockWaitMs(QString::fromLocal8Bit(change)) >= 2000, change.left(3000).constData());

        const QSettings saved(file, QSettings::IniFormat);
        if (page.startsWith(QLatin1String("Show"))) {
            QCOMPARE(saved.value(QStringLiteral("General/ShowNotifications")).toString(), QStringLiteral("false"));
        } else {
            QCOMPARE(saved.value(QStringLiteral("Scan/HasSchedule")).toString(), QStringLiteral("true"));
            QVERIFY2(saved.value(QStringLiteral("Scan/ScheduleLastDateTime")).toDateTime().isValid(),
                     qPrintable(orvtest::readAll(file)));
        }
    }

    // Another program holds the settings file's own lock (Qt's) past a
    // change's wait (2 s) and across the end: the schedule's switch, the
    // program ended by a signal, and the window's geometry, written as the
    // window is closed. Each, held back, gets one wait of its own at the
    // end, and is in the file, whole, once the holder lets go 3 s into the
    // end. Held for ever, the program ends within its bounds, and its log
    // names the change as lost.
    void changeKeptAcrossTheEnd_data()
    {
        QTest::addColumn<int>("signalNumber"); // 0: the window closed, its geometry the change
        QTest::addColumn<int>("heldMs");       // into the end; -1: for ever
        QTest::newRow("scheduled scanning, SIGTERM, held 3 s") << int(SIGTERM) << 3000;
        QTest::newRow("scheduled scanning, SIGHUP, held 3 s") << int(SIGHUP) << 3000;
        QTest::newRow("scheduled scanning, SIGTERM, held for ever") << int(SIGTERM) << -1;
        QTest::newRow("window geometry, closed, held 3 s") << 0 << 3000;
        QTest::newRow("window geometry, closed, held for ever") << 0 << -1;
    }
    void changeKeptAcrossTheEnd()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, heldMs);
        const bool closed = signalNumber == 0;
        const QString page = QStringLiteral("Run a scheduled scanning");
        const QByteArray changed = closed ? "General/WindowGeometry" : "Scan/HasSchedule";
        ControlledGui program;
        QVERIFY2(program.start(), program.err.right(3000).constData());
        if (!closed)
            QVERIFY2(program.openSettingsPage(page), qPrintable(shownTexts(program.control).join(QLatin1Char('\n'))));
        const QString file = program.file;
        QVERIFY(QFileInfo::exists(file));
        orvtest::HeldLock held(file + QStringLiteral(".lock"));
        QVERIFY(held.take());
        const auto heldBack = [&] {
            const int change = program.err.indexOf("Set local settings : " + changed);
            return change >= 0 && program.err.indexOf("Cannot write the settings to", change) > change;
        };
        // The close's own write waits its 2 s, the first of the end's
        // budget, which begins with the close.
        const int closeWaitMs = closed ? 2000 : 0;
        QString error;
        if (closed) {
            if (heldMs >= 0)
                held.letGoIn(closeWaitMs + heldMs);
            QVERIFY(program.answered({{"cmd", "close"}, {"class", "MainWindow"}}));
        } else {
            QLocalSocket click;
            QVERIFY(program.click(click, page));
            QVERIFY2(QTest::qWaitFor(heldBack, program.slowMs), program.err.right(3000).constData());
            if (heldMs >= 0)
                held.letGoIn(heldMs);
            QVERIFY2(orvtest::sendSignal(program.gui, signalNumber, &error), qPrintable(error));
        }
        // The end's budget (10 s) and the rest of the end, a sanitizer build's
        // on a loaded machine: far below the signal's cut (20 s).
        const int limitMs = orv::EndBudget::kWaitsMs + orvtest::scaledMs(5000);
        const bool ended = program.waitEnded(limitMs);
        const QString err = QString::fromLocal8Bit(program.err);
        QVERIFY2(ended,
                 qPrintable(QStringLiteral("did not end cleanly within %1 ms: %2").arg(limitMs).arg(err.right(3000))));
        QVERIFY2(heldBack(), qPrintable(err.right(3000)));
        QVERIFY2(!err.contains(QStringLiteral("did not end within")), qPrintable(err.right(3000)));
        held.letGo();

        const QSettings saved(file, QSettings::IniFormat);
        const QRegularExpression lost(QStringLiteral("The settings' change of [^\\n]*%1[^\\n]* is lost")
                                          .arg(QString::fromLatin1(changed)));
        const bool written = heldMs >= 0;
        QCOMPARE(err.contains(lost), !written);
        if (closed) {
            QCOMPARE(saved.contains(QStringLiteral("General/WindowGeometry")), written);
            QCOMPARE(saved.contains(QStringLiteral("General/WindowMaximized")), written);
        } else {
            QCOMPARE(saved.value(QStringLiteral("Scan/HasSchedule")).toString(),
                     written ? QStringLiteral("true") : QString());
            QCOMPARE(saved.value(QStringLiteral("Scan/ScheduleLastDateTime")).toDateTime().isValid(), written);
        }
        // The end's wait takes what the budget has left: after the close's
        // own wait when the close began it.
        if (!written)
            QVERIFY2(orvtest::lockWaitMs(err) >= orvtest::endLockWaitLeastMs() - closeWaitMs,
                     qPrintable(err.right(3000)));
    }

    // The start lock of a program that ended without removing it, in a
    // settings folder the user cannot write (read-only; immutable, which
    // stops root too): the program passes it at once, says so, and
    // connects, instead of waiting for it as for a held lock.
    void staleStartLockInAReadOnlyFolder()
    {
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        QString error;

        const QString folder = standin.dir.mkdir(QStringLiteral("config/orvane"));
        const QString file = folder + QStringLiteral("/orvane-gui.conf");
        {
            QSettings earlier(file, QSettings::IniFormat);
            earlier.setValue(QStringLiteral("Private/Version"), kVersion);
            earlier.setValue(QStringLiteral("General/FirstRun"), false);
        }
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        const QString lockName = file + QStringLiteral(".start.lock");
        const pid_t pid = orvtest::leaveStaleLock(lockName);
        QVERIFY(pid > 0);
        std::unique_ptr<orvtest::Immutable> immutable;
        if (::geteuid() == 0) {
            immutable = std::make_unique<orvtest::Immutable>(folder);
            if (!immutable->isSet())
                QSKIP("the file system here keeps no immutable flag");
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }

        QProcess gui;
        QByteArray err;
        startGui(gui, err, standin.socket, standin.dir.filePath(QStringLiteral("config")));
        QTRY_VERIFY_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1,
                                 orvtest::programStartMs());
        const bool ended = orvtest::endWithSignal(gui, &error);
        err += gui.readAllStandardError();
        if (immutable)
            immutable->lift();
        else
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(ended, qPrintable(error));
        QVERIFY2(err.contains(QStringLiteral("was left by process %1, which has ended, and cannot be removed").arg(pid).toUtf8()),
                 err.constData());
        QVERIFY2(!err.contains("still held"), err.constData());
        QCOMPARE(standin.configd.requestCount(QStringLiteral("START_GATE_REQUEST")), 0);
    }

    // The settings window opened with nothing changed (its exclusions'
    // rows among what it shows), the rows and the window's geometry what
    // the file holds (an earlier run wrote them): at the end, the settings
    // window still open or closed first, another program holds both of
    // the settings' locks for ever. Nothing is a change, so nothing waits
    // for a lock and nothing is named lost.
    void nothingChangedWaitsForNoLock_data()
    {
        QTest::addColumn<int>("signalNumber"); // 0: the windows closed
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("the windows closed") << 0;
    }
    void nothingChangedWaitsForNoLock()
    {
        QFETCH(int, signalNumber);
        ControlledGui program;
        QVERIFY2(program.start(), program.err.right(3000).constData());
        // A first run that ends as the user ends it, the settings window
        // opened and closed: what it changes is written (the window's
        // geometry; not the exclusions' rows that the daemon's lists add,
        // which the user did not change).
        QVERIFY(program.answered({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", -2}}));
        QVERIFY(QTest::qWaitFor([&] { return program.windowShown(QStringLiteral("ToolsWidget")); }, program.slowMs));
        QVERIFY(program.answered({{"cmd", "close"}, {"class", "ToolsWidget"}}));
        QVERIFY(QTest::qWaitFor([&] { return !program.windowShown(QStringLiteral("ToolsWidget")); }, program.slowMs));
        QVERIFY(program.answered({{"cmd", "close"}, {"class", "MainWindow"}}));
        QVERIFY2(program.waitEnded(orvtest::endLimitMs()), program.err.right(3000).constData());
        const QByteArray before = orvtest::readAll(program.file);
        QVERIFY2(before.contains("WindowGeometry") && !before.contains("ExcludedPaths"), before.constData());

        program.err.clear();
        QVERIFY2(program.start(), program.err.right(3000).constData());
        QVERIFY(program.answered({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", -2}}));
        QVERIFY(QTest::qWaitFor([&] { return program.windowShown(QStringLiteral("ToolsWidget")); }, program.slowMs));
        orvtest::HeldLock qtLock(program.file + QStringLiteral(".lock"));
        orvtest::HeldLock storeLock(program.file + QStringLiteral(".start.lock"));
        QVERIFY(qtLock.take());
        QVERIFY(storeLock.take());
        const int from = program.err.size();
        QString error;
        if (signalNumber == 0) {
            QVERIFY(program.answered({{"cmd", "close"}, {"class", "ToolsWidget"}}));
            QVERIFY(
                QTest::qWaitFor([&] { return !program.windowShown(QStringLiteral("ToolsWidget")); }, program.slowMs));
            QVERIFY(program.answered({{"cmd", "close"}, {"class", "MainWindow"}}));
        } else {
            QVERIFY2(orvtest::sendSignal(program.gui, signalNumber, &error), qPrintable(error));
        }
        const bool ended = program.waitEnded(orvtest::endLimitMs());
        const QString end = QString::fromLocal8Bit(program.err.mid(from));
        QVERIFY2(ended, qPrintable(end.right(3000)));
        // Told by the log, by a wide margin: a wait for a held lock says
        // whose it is when it runs out, and the end names each change it
        // lost.
        QStringList said;
        QStringList set;
        for (const QString& line : end.split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("is lost")) || line.contains(QLatin1String("Cannot write the settings"))
                || orvtest::lockWaitMs(line) >= 0)
                said << line;
            if (line.contains(QLatin1String("Set local settings")))
                set << line;
        }
        QVERIFY2(said.isEmpty(), qPrintable((set + said).join(QLatin1Char('\n'))));
        QCOMPARE(orvtest::readAll(program.file), before);
    }

    // A first run, another program holding both of the settings' locks for
    // ever from before the settings window's first opening to the end
    // (SIGTERM, the window closed first). What the window shows that the
    // user did not change is no change: the daemon's exclusions merged into
    // the rows at the opening, and again when the daemon's list gains a
    // path meanwhile; a choice changed and changed back to its default,
    // which the file does not hold. Nothing is written, no box comes and
    // nothing is named lost. A change of the user's still is named.
    void onlyTheUsersChangesAreNamed_data()
    {
        QTest::addColumn<int>("clicks");   // on "Show popup notifications"
        QTest::addColumn<bool>("gained");  // the daemon's exclusions gain a path while the window is open
        QTest::addColumn<QString>("lost"); // the key named lost; empty: none
        QTest::newRow("opened and closed") << 0 << false << QString();
        QTest::newRow("the daemon's exclusions gain a path") << 0 << true << QString();
        QTest::newRow("changed and changed back") << 2 << false << QString();
        QTest::newRow("changed") << 1 << false << QStringLiteral("General/ShowNotifications");
        QTest::newRow("changed, back and again") << 3 << false << QStringLiteral("General/ShowNotifications");
    }
    void onlyTheUsersChangesAreNamed()
    {
        QFETCH(int, clicks);
        QFETCH(bool, gained);
        QFETCH(QString, lost);
        const QString popups = QStringLiteral("Show popup notifications");
        ControlledGui program;
        // The daemon's notifications, for the one that brings the path.
        program.rules += QStringLiteral("\nIPC.debug=true");
        QVERIFY2(program.start(), program.err.right(3000).constData());
        const QByteArray file = orvtest::readAll(program.file);
        orvtest::HeldLock qtLock(program.file + QStringLiteral(".lock"));
        orvtest::HeldLock storeLock(program.file + QStringLiteral(".start.lock"));
        QVERIFY(qtLock.take());
        QVERIFY(storeLock.take());
        const int from = program.err.size();
        QVERIFY2(program.openSettingsPage(popups), qPrintable(shownTexts(program.control).join(QLatin1Char('\n'))));
        // The event loop is free again: what the last command began is done.
        const auto settled = [&program] { return program.answered({{"cmd", "state"}}); };
        if (gained) {
            const QByteArray notified = "CONFIG_NOTIFICATION";
            const int before = program.err.count(notified);
            ov::AppConfig gui = program.standin.configd.config(ov::APP_LINUX_GUI);
            gui.MutableExtension(ov::linux_gui_config)->mutable_excluded_path()->add_path("/srv/gained");
            program.standin.configd.setConfig(gui);
            QVERIFY2(QTest::qWaitFor([&] { return program.err.count(notified) > before; }, program.slowMs),
                     program.err.right(3000).constData());
            QVERIFY(settled());
        }
        const QByteArray set = "Set local settings : General/ShowNotifications";
        for (int click = 1; click <= clicks; ++click) {
            // Not waited for: the first waits for the locks.
            QLocalSocket socket;
            QVERIFY(program.click(socket, popups));
            QVERIFY2(QTest::qWaitFor([&] { return program.err.mid(from).count(set) == click; }, program.slowMs),
                     program.err.right(3000).constData());
            QVERIFY(settled());
        }
        if (clicks == 0) {
            QVERIFY2(!program.windowShown(QStringLiteral("QMessageBox")),
                     program.err.mid(from).right(3000).constData());
            QVERIFY2(!program.err.mid(from).contains("Cannot write the settings"),
                     program.err.mid(from).right(3000).constData());
        }
        QVERIFY(program.answered({{"cmd", "close"}, {"class", "ToolsWidget"}}));
        QVERIFY(QTest::qWaitFor([&] { return !program.windowShown(QStringLiteral("ToolsWidget")); }, program.slowMs));
        QString error;
        QVERIFY2(orvtest::sendSignal(program.gui, SIGTERM, &error), qPrintable(error));
        QVERIFY2(program.waitEnded(orvtest::endLimitMs()), program.err.right(3000).constData());
        const QString end = QString::fromLocal8Bit(program.err.mid(from));
        QStringList named;
        for (const QString& line : end.split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("is lost")))
                named << line;
        }
        if (lost.isEmpty()) {
            QVERIFY2(named.isEmpty(), qPrintable(named.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(named.size(), 1);
            QVERIFY2(named.first().contains(QStringLiteral("The settings' change of %1 is lost").arg(lost)),
                     qPrintable(named.first()));
        }
        if (clicks == 0) {
            QVERIFY2(!end.contains(QLatin1String("Cannot write the settings")), qPrintable(end.right(3000)));
            QCOMPARE(orvtest::readAll(program.file), file);
        }
    }

    // Something other than a file where the program reads and writes its
    // settings: a named pipe at the file's name (whose open would wait for
    // a writer for good), a link to /dev/zero as the start lock (whose read
    // would never end). The program starts, connects, says why and ends on
    // SIGTERM; without the lock it writes all the same, and the pipe gets
    // nothing.
    void noFileWhereTheSettingsAre_data()
    {
        QTest::addColumn<QString>("at"); // the name's ending
        QTest::addColumn<QString>("said");
        QTest::newRow("a named pipe at the settings file")
            << QString() << QStringLiteral("orvane-gui.conf is a named pipe (FIFO)");
        QTest::newRow("the start lock a link to /dev/zero")
            << QStringLiteral(".start.lock")
            << QStringLiteral("orvane-gui.conf.start.lock is a link to /dev/zero, which is not a regular file");
    }
    void noFileWhereTheSettingsAre()
    {
        QFETCH(QString, at);
        QFETCH(QString, said);
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        QString error;
        const QString file = standin.dir.mkdir(QStringLiteral("config/orvane")) + QStringLiteral("/orvane-gui.conf");
        const QByteArray planted = QFile::encodeName(file + at);
        if (at.isEmpty())
            QCOMPARE(::mkfifo(planted.constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file + at));

        QProcess gui;
        QByteArray err;
        startGui(gui, err, standin.socket, standin.dir.filePath(QStringLiteral("config")));
        // A first run: the monitors are started, the mark cleared.
        QTRY_VERIFY2_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1,
                                  err.constData(), orvtest::programStartMs());
        QCOMPARE(standin.configd.requestCount(QStringLiteral("START_GATE_REQUEST")), 1);
        if (!at.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(QSettings(file, QSettings::IniFormat).value(QStringLiteral("General/FirstRun")),
                                      QVariant(QStringLiteral("false")), orvtest::scaledMs(20000));
        }
        QVERIFY2(orvtest::endWithSignal(gui, &error), qPrintable(error));
        err += gui.readAllStandardError();
        QVERIFY2(err.contains(said.toUtf8()), err.constData());
        struct stat there = {};
        QCOMPARE(::lstat(planted.constData(), &there), 0);
        QVERIFY(at.isEmpty() ? S_ISFIFO(there.st_mode) : S_ISLNK(there.st_mode));
    }
};

QTEST_GUILESS_MAIN(tst_SettingsAtExit)
#include "tst_settingsatexit.moc"
