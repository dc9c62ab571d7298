// orvane-auth run as root, in each way root comes to run it (sudo -E with
// the session's bus, without one and with autolaunch:, plain su in a remote
// session, root's own session, su -, pkexec): with the user's environment,
// the user's HOME, XDG folders, runtime folder and TMPDIR, with the user's
// links at every place a writer could take, each to a file or folder of
// root's, and the user's other variables naming the user's configurations,
// services and programs. Its dialogs are worked as a user would (the
// credentials dialog to its token; the connection dialog's "Choose
// configuration file" opened and cancelled, after which Qt keeps the file
// dialog's state), under strace in a private mount and PID namespace: no
// call of the tool, Qt or a library makes, writes, truncates, renames,
// removes or changes anything in the user's folders or through the links,
// no program of the user's runs, root's files stay as they were, and the
// tool keeps its log and Qt its state in root's own home. With root's own
// environment nothing is said of places replaced.
//
// The same on a display of the user's (sudo's default environment, sudo -E
// with the user's bus, pkexec with a display; tests/support/usersdisplay.h),
// whose autolaunch selection and AT_SPI_BUS name programs of the user's:
// the dialogs work, none of them runs, and a line says what root did not
// take. On a listener of the user's, with XAUTHORITY the user's link to
// root's authority file or a FIFO: root's cookie never reaches it, and the
// tool is not held and says why. On root's own display, with root's bus
// and its accessibility bus (ssh -X's loopback display and xvfb-run's from
// sudo -i too): no line, and the dialog is on the accessibility bus. On an
// X server of root's whose cookie the user holds, or that admits the user:
// as on the user's display.
#include "standin/configd/configdstandin.h"
#include "standin/standincontext.h"
#include "tests/auth/authremote.h"
#include "tests/support/accessibility.h"
#include "tests/support/privatedbus.h"
#include "tests/support/roottrace.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

namespace {

// Each wait on the traced tool (a sanitized program stopped by strace at
// every call): its start, a dialog's answer.
const int kTracedMs = orvtest::scaledMs(120000);

const QString kAdmin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("correct horse");
const QByteArray kToken("root's token");
const QString kWay = QStringLiteral("AuthWayDialog");
const QString kCx = QStringLiteral("CXConnectDialog");
const QString kFileDialog = QStringLiteral("QFileDialog");

const QByteArray kSettled("Run as root: places that another user could change replaced with root's own:");

const QString kToolData = QStringLiteral("/.local/share/orvane/orvane-auth");

// A folder of root's, closed to others, made with its parents below root's
// home.
bool makeRootsFolder(const QString& home, const QString& below)
{
    QString folder = home;
    for (const QString& part : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + part;
        if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
            return false;
    }
    return true;
}

} // namespace

class tst_AuthRootWrites : public QObject
{
    Q_OBJECT

private slots:
    void dialogsLeaveTheUsersFolders_data();
    void dialogsLeaveTheUsersFolders();
};

void tst_AuthRootWrites::dialogsLeaveTheUsersFolders_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("entry");
    for (const orvtest::RootEntry entry : orvtest::allEntries()) {
        // Where the display cannot be reached nothing is shown: one row each.
        if (orvtest::cannotReach(entry)) {
            QTest::addRow("%s", orvtest::entryName(entry)) << "none" << int(entry);
            continue;
        }
        QTest::addRow("credentials, %s", orvtest::entryName(entry)) << "credentials" << int(entry);
        QTest::addRow("choose configuration file, cancelled, %s", orvtest::entryName(entry))
            << "configuration file" << int(entry);
    }
}

void tst_AuthRootWrites::dialogsLeaveTheUsersFolders()
{
    QFETCH(QString, dialog);
    QFETCH(int, entry);
    const auto how = orvtest::RootEntry(entry);
    const bool users = orvtest::usersEnvironment(how);
    orvtest::TempDir dir;
    orvtest::RootTrace trace(dir.path());
    if (!trace.isUsable())
        QSKIP(qPrintable(trace.whyNot()));

    // The daemon the tool trusts runs as root, here.
    orv::StandinContext context;
    orv::ConfigdStandin configd{&context};
    const QString publicSocket = dir.filePath(QStringLiteral(".public"));
    configd.listen(publicSocket);
    context.addCredential(kAdmin, kPassword);
    context.tokens().setNextToken(kToken);
    const authtest::Remote remote(dir.filePath(QStringLiteral("control")));

    // Root's own home as the tool finds it: the log it keeps when the file
    // is there.
    QVERIFY(makeRootsFolder(trace.sandbox().home(), kToolData));
    const QString rootsLog = trace.sandbox().home() + kToolData + QStringLiteral("/orvane-auth.log");
    {
        QFile log(rootsLog);
        QVERIFY(log.open(QIODevice::WriteOnly));
        QVERIFY(log.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }

    QProcessEnvironment programs = authtest::toolEnvironment(publicSocket, remote.path());
    programs.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("CONNECTION.debug=true"));
    // The session's bus, kept by sudo -E, root's own in root's session
    // (with its accessibility bus on root's display).
    const bool accessible = orvtest::rootsAccessibility(how);
    orvtest::PrivateDBus bus(accessible ? orvtest::PrivateDBus::AccessibilityBus : orvtest::PrivateDBus::Services());
    if (orvtest::rootsBusGiven(how)) {
        QVERIFY(bus.isValid());
        programs.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    }
    QProcessEnvironment env;
    QString why;
    QVERIFY2(trace.environment(how, programs, &env, &why), qPrintable(why));
    QProcess tool;
    QByteArray err;
    connect(&tool, &QProcess::readyReadStandardError, this, [&] { err += tool.readAllStandardError(); });
    const auto tail = [&] { return QByteArray("orvane-auth:\n") + err.right(4000); };
    if (orvtest::cannotReach(how)) {
        // No display to work on: the tool ends, by itself, having given the
        // listener nothing of root's.
        QVERIFY2(trace.endsUnheldAndClean(tool, orvtest::programPath(QStringLiteral("orvane-auth")),
                                          {"RootAthentification", "--text=Stop the file monitor"}, env, dir.path(),
                                          &why),
                 qPrintable(why + QLatin1Char('\n') + tail()));
        // Saying why, before Qt ends it.
        QVERIFY2(orvtest::saidWhyNoDisplay(err + tool.readAllStandardError(), &why), qPrintable(why));
        return;
    }
    const bool credentials = dialog == QLatin1String("credentials");
    trace.start(tool, orvtest::programPath(QStringLiteral("orvane-auth")),
                credentials ? QStringList{"RootAthentification", "--text=Stop the file monitor"}
                            : QStringList{"CXAuthentification"},
                env, dir.path());
    const auto ended = qScopeGuard([&] { trace.kill(tool); });
    // The tool's first window, or its end: a tool that could not start
    // says why.
    const auto shown = [&](const QString& className) {
        return QTest::qWaitFor(
                   [&] { return !remote.window(className).isEmpty() || tool.state() == QProcess::NotRunning; },
                   kTracedMs)
               && tool.state() == QProcess::Running;
    };

    if (accessible) {
        // Qt's bridge on root's accessibility bus, the dialog in it.
        QVERIFY2(shown(credentials ? kWay : kCx), tail().constData());
        orvtest::AccessibilityBus atSpi;
        QVERIFY2(atSpi.connect(&why, bus.address()), qPrintable(why));
        const qint64 pid = trace.programPid(tool);
        QVERIFY2(QTest::qWaitFor([&] { return !atSpi.application(pid).isEmpty(); }, kTracedMs), tail().constData());
    }
    // On another user's display, no bus: not root's own either.
    if (orvtest::othersDisplay(how)) {
        QVERIFY2(shown(credentials ? kWay : kCx), tail().constData());
        QVERIFY2(!trace.programOnRunUserBus(tool), "the tool took root's /run/user/0/bus");
    }
    if (credentials) {
        QVERIFY2(shown(kWay), tail().constData());
        QVERIFY(remote.logIn(kAdmin, kPassword));
    } else {
        QVERIFY2(shown(kCx), tail().constData());
        // From a file: the page with the file's field and its Browse button.
        QVERIFY(remote.setIndex(QStringLiteral("modeCombo"), 2));
        QVERIFY(remote.click(QStringLiteral("browseButton")));
        QVERIFY2(remote.waitForWindow(kFileDialog, kTracedMs), tail().constData());
        QCOMPARE(remote.window(kFileDialog).value("title").toString(), QStringLiteral("Choose configuration file"));
        QVERIFY(remote.command({{"cmd", "close"}, {"class", kFileDialog}}).value("ok").toBool());
        QVERIFY2(QTest::qWaitFor([&] { return remote.window(kFileDialog).isEmpty(); }, kTracedMs), tail().constData());
        QCOMPARE(remote.widget(kCx, QStringLiteral("filePathEdit")).value("text").toString(), QString());
        QVERIFY(remote.click(QStringLiteral("cancelButton")));
    }
    QVERIFY2(trace.waitEnd(tool, &why), qPrintable(why + QLatin1Char('\n') + tail()));
    QCOMPARE(tool.readAllStandardOutput(), credentials ? kToken : QByteArray());

    const orvtest::TraceReport report = trace.report();
    // QtTest cuts a failure's message short: the report in full.
    if (!report.clean() || !report.attempts.isEmpty())
        qInfo().noquote() << report.summary();
    QVERIFY2(report.clean(), qPrintable(report.summary()));
    QVERIFY2(report.attempts.isEmpty(), qPrintable(report.summary()));

    // Root's own home took what the tool and Qt keep: the log, and the file
    // dialog's state.
    const QByteArray log = orvtest::readAll(rootsLog);
    QVERIFY2(log.contains("CONNECTION"), log.constData());
    if (orvtest::othersDisplay(how)) {
        // A line says what of another user's display root did not take.
        QVERIFY2(log.contains("Run as root:"), log.constData());
    } else if (users) {
        // One line names what was replaced; the run's own lines follow it.
        QVERIFY2(log.count(kSettled) == 1, log.constData());
        if (how != orvtest::RootEntry::PlainSu)
            QVERIFY2(log.contains("HOME \"" + QFile::encodeName(trace.users().place(orvtest::UserPlace::Home))),
                     log.constData());
    } else {
        // Root's own environment: nothing to say.
        QVERIFY2(!log.contains("Run as root") && !err.contains("Run as root"), log.constData());
    }
    // The line is on standard error too, said when it was decided.
    if (!orvtest::rootsOwnEnvironment(how))
        QVERIFY2(err.contains("Run as root:"), tail().constData());
    if (!credentials) {
        const QString state = trace.sandbox().home() + QStringLiteral("/.config/QtProject.conf");
        QVERIFY2(QFileInfo(state).isFile(), qPrintable(state));
        const QSettings saved(state, QSettings::IniFormat);
        QVERIFY2(saved.childGroups().contains(QStringLiteral("FileDialog")), orvtest::readAll(state).constData());
        QCOMPARE(QFileInfo(state).ownerId(), 0u);
    }
}

QTEST_MAIN(tst_AuthRootWrites)
#include "tst_authrootwrites.moc"
