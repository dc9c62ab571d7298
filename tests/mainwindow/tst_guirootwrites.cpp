// orvane-gui run as root, watched at run time (tests/support/roottrace.h),
// in each way root comes to run it (sudo -E with the session's bus, without
// one and with autolaunch:, plain su in a remote session, root's own
// session, su -, pkexec): with the user's environment, another user's
// HOME, XDG folders, runtime folder and TMPDIR, the user's links at every
// place, and the user's other variables naming the user's configurations,
// services and programs. The main window shown, a scan's report opened,
// its export's file dialog cancelled, the report exported to a folder of
// root's, and the program ended by SIGTERM: nothing in the process (our
// code, Qt, a library) changed anything in the user's folders or what
// their links lead to, no program of the user's ran, and nothing of
// root's is left there; root's own settings, log and file dialog history
// are used instead, which the trace sees written. With root's own
// environment nothing is said of places replaced.
//
// The same on a display of the user's (sudo's default environment, sudo -E
// with the user's bus, pkexec with a display; tests/support/usersdisplay.h),
// whose autolaunch selection and AT_SPI_BUS name programs of the user's:
// the window works, none of them runs, and a line says what root did not
// take. On a listener of the user's, with XAUTHORITY the user's link to
// root's authority file or a FIFO: root's cookie never reaches it, and the
// program is not held, and says why on standard error before Qt ends it.
// On root's own display, with root's bus and its accessibility bus: no
// line, and the window is on the accessibility bus; the same on ssh -X's
// loopback display and on xvfb-run's from sudo -i with an administrator's
// login uid. On an X server of root's whose cookie the user holds, or that
// admits the user, with root's /run/user/0/bus served and the user's
// AT_SPI_BUS set: the window works without a bus, nothing of the user's
// runs, and a line says so.
#include "tests/support/accessibility.h"
#include "tests/support/privatedbus.h"
#include "tests/support/roottrace.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/usersdisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

namespace {

// Whether a shown window of `className` is there.
bool windowShown(const QString& control, const QString& className)
{
    const QJsonArray windows = orvtest::standinControl(control, {{"cmd", "state"}}).value("windows").toArray();
    for (const QJsonValue& window : windows) {
        if (window.toObject().value("class").toString() == className)
            return true;
    }
    return false;
}

// `command` answered with "ok" within `timeoutMs`, asked again until then.
bool answered(const QString& control, const QJsonObject& command, int timeoutMs)
{
    return QTest::qWaitFor([&] { return orvtest::standinControl(control, command).value("ok").toBool(); },
                           timeoutMs);
}

} // namespace

class tst_GuiRootWrites : public QObject
{
    Q_OBJECT

private slots:
    void nothingOfTheUsersIsWritten_data()
    {
        QTest::addColumn<int>("entry");
        for (const orvtest::RootEntry entry : orvtest::allEntries())
            QTest::newRow(orvtest::entryName(entry)) << int(entry);
    }
    void nothingOfTheUsersIsWritten()
    {
        QFETCH(int, entry);
        const auto how = orvtest::RootEntry(entry);
        const bool usersFolders = orvtest::usersEnvironment(how);
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.filePath(QStringLiteral("trace")));
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));

        // The services, not watched: a folder to scan, one clean file in it.
        const QString scanned = dir.mkdir(QStringLiteral("scanned"));
        dir.write(QStringLiteral("scanned/notes.txt"), "Meeting notes\n");
        const QString scenario = dir.write(
            QStringLiteral("scenario.json"),
            QJsonDocument(QJsonObject{{"fcheck", QJsonObject{{"sandbox", scanned},
                                                             {"quarantineDir", dir.mkdir(QStringLiteral("quarantine"))},
                                                             {"pace", 20}}}})
                .toJson());
        QProcess services;
        services.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        services.start(orvtest::programPath(QStringLiteral("orvane-standin")),
                       {"--socket", dir.filePath(QStringLiteral("public")), "--control",
                        dir.filePath(QStringLiteral("services")), "--data-dir", dir.filePath(QStringLiteral("lib")),
                        "--scenario", scenario});
        QVERIFY(services.waitForStarted(orvtest::programStartMs()));
        QVERIFY(QTest::qWaitFor(
            [&] { return !orvtest::standinControl(dir.filePath(QStringLiteral("services")), {{"cmd", "help"}}).isEmpty(); },
            orvtest::programStartMs()));

        const QString control = dir.filePath(QStringLiteral("control"));
        QProcessEnvironment env = orvtest::guiEnvironment(QStringLiteral("GUI.debug=true"));
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), dir.filePath(QStringLiteral("public")));
        env.insert(QStringLiteral("ORV_GUI_TEST_CONTROL"), control);
        // The session's bus, kept by sudo -E, root's own in root's session
        // (with its accessibility bus on root's display).
        const bool accessible = orvtest::rootsAccessibility(how);
        orvtest::PrivateDBus bus(accessible ? orvtest::PrivateDBus::AccessibilityBus : orvtest::PrivateDBus::Services());
        if (orvtest::rootsBusGiven(how)) {
            QVERIFY(bus.isValid());
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        }
        QString why;
        QVERIFY2(trace.environment(how, QProcessEnvironment(env), &env, &why), qPrintable(why));
        if (orvtest::cannotReach(how)) {
            // No display to work on: the program ends, by itself, having
            // given the listener nothing of root's.
            QProcess gui;
            const auto stop = qScopeGuard([&] { orvtest::endProcess(services); });
            const bool clean = trace.endsUnheldAndClean(gui, orvtest::programPath(QStringLiteral("orvane-gui")),
                                                        {scanned}, env, dir.path(), &why);
            const QByteArray said = gui.readAllStandardError();
            QVERIFY2(clean, qPrintable(why + QLatin1Char('\n') + said.right(3000)));
            // Saying why, before Qt ends it.
            QVERIFY2(orvtest::saidWhyNoDisplay(said, &why), qPrintable(why));
            return;
        }
        // Root's log of an earlier run, in root's own home: the program logs
        // to a file only where one is, anew at each start.
        const QString home = trace.sandbox().home();
        const QString log = home + QStringLiteral("/.local/share/orvane/orvane-gui/orvane-gui.log");
        QVERIFY(QDir().mkpath(QFileInfo(log).path()));
        {
            QFile earlier(log);
            QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("an earlier run\n") > 0);
        }
        // The report goes to a folder of root's outside both.
        const QString exports = dir.mkdir(QStringLiteral("exports"));
        const QString exported = exports + QStringLiteral("/report.txt");

        QProcess gui;
        QByteArray errors;
        connect(&gui, &QProcess::readyReadStandardError, &gui, [&] { errors += gui.readAllStandardError(); });
        // Asked to scan the folder, as `orvane-gui PATH` does: a card with
        // its report.
        trace.start(gui, orvtest::programPath(QStringLiteral("orvane-gui")), {scanned}, env, dir.path());
        const auto stop = qScopeGuard([&] {
            trace.kill(gui);
            orvtest::endProcess(services);
            if (QTest::currentTestFailed())
                qInfo("orvane-gui's standard error:\n%s", errors.constData());
        });
        // Traced and sanitized, on a loaded machine: a wide margin on each
        // wait, none on the result.
        const int slowMs = 3 * orvtest::programStartMs();
        // Or its end: a program that could not start says why.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return windowShown(control, QStringLiteral("MainWindow"))
                                || gui.state() == QProcess::NotRunning;
                     },
                     slowMs)
                     && gui.state() == QProcess::Running,
                 errors.constData());
        if (accessible) {
            // Qt's bridge on root's accessibility bus, the window in it.
            orvtest::AccessibilityBus atSpi;
            QVERIFY2(atSpi.connect(&why, bus.address()), qPrintable(why));
            const qint64 pid = trace.programPid(gui);
            QVERIFY2(QTest::qWaitFor([&] { return !atSpi.application(pid).isEmpty(); }, slowMs), errors.constData());
        }
        QVERIFY2(answered(control, {{"cmd", "activate"}, {"text", "Report"}}, slowMs), errors.constData());
        QVERIFY2(QTest::qWaitFor([&] { return windowShown(control, QStringLiteral("ThreatDetailsDialog")); }, slowMs),
                 errors.constData());

        // The export's file dialog, cancelled: Qt keeps its state when it goes.
        QVERIFY(answered(control, {{"cmd", "activate"}, {"text", "Export…"}}, slowMs));
        QVERIFY2(answered(control, {{"cmd", "fileDialog"}}, slowMs), errors.constData());
        QVERIFY(QTest::qWaitFor([&] { return !windowShown(control, QStringLiteral("QFileDialog")); }, slowMs));
        // Then the export itself.
        QVERIFY(answered(control, {{"cmd", "activate"}, {"text", "Export…"}}, slowMs));
        QVERIFY2(answered(control, {{"cmd", "fileDialog"}, {"path", exported}}, slowMs), errors.constData());
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo(exported).size() > 0; }, slowMs), errors.constData());
        QVERIFY(answered(control, {{"cmd", "close"}, {"class", "ThreatDetailsDialog"}}, slowMs));
        QVERIFY(QTest::qWaitFor([&] { return !windowShown(control, QStringLiteral("ThreatDetailsDialog")); }, slowMs));

        // On another user's display, no bus: not root's own either.
        if (orvtest::othersDisplay(how))
            QVERIFY2(!trace.programOnRunUserBus(gui), "the program took root's /run/user/0/bus");
        QVERIFY2(trace.endWithSignal(gui, SIGTERM, &why), qPrintable(why + QLatin1Char('\n') + errors));

        const orvtest::TraceReport report = trace.report();
        if (!report.clean())
            qInfo().noquote() << report.summary();
        QVERIFY2(report.clean(), qPrintable(report.summary()));
        QVERIFY2(orvtest::readAll(exported).contains("Scan type"), orvtest::readAll(exported).constData());
        // Root's own log, settings and Qt's state in root's own home, which
        // the trace saw written.
        const QByteArray logged = orvtest::readAll(log);
        QVERIFY2(!logged.contains("an earlier run") && logged.contains("Settings store file"),
                 qPrintable(log + QStringLiteral(":\n") + logged.left(500)));
        // One line says what was replaced, naming the user's home; nothing
        // is said with root's own.
        // (Plain su keeps root's HOME; the line names the user's other places.
        // On the user's display its words are the display's, below.)
        if (!orvtest::othersDisplay(how))
            QCOMPARE(logged.count("replaced with root's own"), usersFolders ? 1 : 0);
        if (how != orvtest::RootEntry::PlainSu && !orvtest::othersDisplay(how))
            QCOMPARE(logged.contains(QFile::encodeName(trace.users().place(orvtest::UserPlace::Home))), usersFolders);
        if (orvtest::rootsOwnEnvironment(how))
            QVERIFY2(!logged.contains("Run as root") && !errors.contains("Run as root"), errors.constData());
        // On another user's display the line says what of it root did not take.
        if (orvtest::othersDisplay(how))
            QVERIFY2(logged.contains("Run as root:"), logged.constData());
        // The line is on standard error too, said when it was decided.
        if (!orvtest::rootsOwnEnvironment(how))
            QVERIFY2(errors.contains("Run as root:"), errors.constData());
        for (const char* name : {"/.config/orvane/orvane-gui.conf", "/.config/QtProject.conf"})
            QVERIFY2(QFileInfo(home + QLatin1String(name)).isFile(), name);
        // The file dialog's history: the folder of the export.
        const QSettings dialogState(home + QStringLiteral("/.config/QtProject.conf"), QSettings::IniFormat);
        QVERIFY2(dialogState.value(QStringLiteral("FileDialog/lastVisited")).toString().contains(exports),
                 orvtest::readAll(home + QStringLiteral("/.config/QtProject.conf")).constData());
        bool seen = false;
        for (const QByteArray& path : report.changedPaths)
            seen = seen || path.startsWith(QFile::encodeName(trace.sandbox().rootsHome()) + '/');
        QVERIFY2(seen, qPrintable(report.summary()));
    }
};

QTEST_MAIN(tst_GuiRootWrites)
#include "tst_guirootwrites.moc"
