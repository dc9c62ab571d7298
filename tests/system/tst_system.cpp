// The acceptance run: one session of the real programs (orvane-gui,
// orvane-gui-agent, orvane-auth, qtprobe) as the installed suite runs them,
// against stand-in services this run starts itself in dependent mode
// (ORV_PUBLIC_SOCKET), on a private X server and a private session bus that
// carries the desktop's notification service and status-notifier watcher
// stand-ins. The steps run in order on the one session; each is checked from
// outside the programs: through the stand-ins' control sockets, the session
// bus, the programs' windows as assistive technology reads them, and
// screenshots (kept, with the programs' logs, when ORV_SCREENSHOT_DIR names a
// directory).
#include "standin/fcheck/testthreats.h"
#include "tests/support/accessibility.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDateTime>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock starts orvane-auth where it is installed; in a test build that is
// the build tree's.
bool lockOpensHere()
{
    return QFileInfo(QStringLiteral(ORV_INSTALLED_AUTH_PATH)).canonicalFilePath()
           == QFileInfo(orvtest::programPath(QStringLiteral("orvane-auth"))).canonicalFilePath();
}

// Why the lock cannot be opened in this run, or nothing. orvane-auth sends
// credentials only to a daemon that runs as root, and the stand-in runs as
// whoever runs the tests.
const char* whyNoLock()
{
    if (!lockOpensHere())
        return "the lock runs " ORV_INSTALLED_AUTH_PATH ", not this build's orvane-auth (a test build's does)";
    if (::getuid() != 0)
        return "the lock needs a daemon running as root, and the stand-in runs as this user, who is not root";
    return nullptr;
}

// Generous for a sanitizer build on a loaded machine; the waits end as soon
// as their condition holds.
const int kSlowMs = orvtest::programStartMs();
const QString kAdmin = QStringLiteral("system-admin");
const QString kPassword = QStringLiteral("system run password");
const QString kAgentService = QStringLiteral("orvanix.LinuxGuiAgent");

// One of the programs under test, with its standard error kept.
class Program
{
public:
    Program() = default;
    ~Program() { orvtest::endProcess(m_process); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void start(const QString& name, const QStringList& args, const QProcessEnvironment& env)
    {
        m_name = name;
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
                         [this] { m_err += m_process.readAllStandardError(); });
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                         [this] { m_err += m_process.readAllStandardOutput(); });
        m_process.start(orvtest::programPath(name), args);
    }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    QProcess& process() { return m_process; }
    QByteArray log()
    {
        m_err += m_process.readAllStandardError();
        return m_err;
    }
    bool logContains(const QByteArray& text) { return log().contains(text); }
    // Where a failed check says what the program printed.
    QByteArray tail() { return m_name.toUtf8() + ":\n" + log().right(6000); }

private:
    QString m_name;
    QProcess m_process;
    QByteArray m_err;
};

// The counters of each scan card: caption and value, four times.
QList<QStringList> scanCardCounters(const orvtest::AccessibleTree& tree)
{
    QList<QStringList> cards;
    for (int i = 0; i + 7 < tree.size(); ++i) {
        if (tree.at(i).role != QLatin1String("label") || tree.at(i).name != QLatin1String("Threats")
            || tree.at(i + 2).name != QLatin1String("Neutralized"))
            continue;
        QStringList card;
        for (int j = i; j < i + 8; ++j)
            card << tree.at(j).name;
        cards << card;
    }
    return cards;
}

// The running processes whose environment holds `entry`: the programs of
// this run and whatever they started.
QStringList processesWith(const QByteArray& entry)
{
    QStringList found;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = name.toLongLong(&isPid);
        QFile environment(QStringLiteral("/proc/%1/environ").arg(name));
        if (!isPid || !environment.open(QIODevice::ReadOnly) || !environment.readAll().split('\0').contains(entry)
            || !orvtest::processAlive(pid))
            continue;
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(name));
        found << name + QLatin1Char(' ')
                + QString::fromLocal8Bit(command.open(QIODevice::ReadOnly) ? command.readAll().replace('\0', ' ') : "");
    }
    return found;
}

bool ownsName(const QString& name, qint64 pid)
{
    const QDBusReply<uint> owner = QDBusConnection::sessionBus().interface()->servicePid(name);
    return owner.isValid() && qint64(owner.value()) == pid;
}

} // namespace

class tst_System : public QObject
{
    Q_OBJECT
public:
    explicit tst_System(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void programsConnect();
    void scanOfTheSandbox();
    void agentNotifiesThreats();
    void lockAndQuarantine();
    void quarantineRestoreAndDelete();
    void settingsReachTheServicesAndTheAgent();
    void centralProtection();
    void everythingEndsOnSigterm();
    void cleanupTestCase();

private:
    QJsonObject control(const QString& command, QJsonObject args = {}) const
    {
        args.insert(QStringLiteral("cmd"), command);
        return orvtest::standinControl(m_dir.filePath(QStringLiteral("control")), args);
    }
    QJsonArray requests(const QString& service, const QString& tag) const
    {
        return control(service + QStringLiteral(".requests"), {{QStringLiteral("tag"), tag}})
            .value(QStringLiteral("requests"))
            .toArray();
    }
    QProcessEnvironment programEnvironment() const;
    // The notices shown at the notification stand-in: summary and body.
    QList<QPair<QString, QString>> notices() const
    {
        QList<QPair<QString, QString>> list;
        for (const QJsonValue& call : m_desktop.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
            const QJsonArray args = call.toObject().value(QStringLiteral("args")).toArray();
            list.append({args.at(3).toString(), args.at(4).toString()});
        }
        return list;
    }
    QStringList processesOfThisRun() const
    {
        return processesWith("ORV_PUBLIC_SOCKET=" + QFile::encodeName(m_dir.filePath(QStringLiteral("public"))));
    }
    orvtest::AccessibleTree guiTree() const { return m_a11y.snapshot(m_a11y.application(m_gui.pid())); }
    // The main window's tree once `ready` holds for it; empty when it does not.
    template<typename Predicate>
    orvtest::AccessibleTree waitForGui(Predicate ready, int timeoutMs = kSlowMs) const
    {
        orvtest::AccessibleTree tree;
        // The tree is looked at either way.
        (void)QTest::qWaitFor(
            [&] {
                tree = guiTree();
                return ready(tree);
            },
            timeoutMs);
        return ready(tree) ? tree : orvtest::AccessibleTree();
    }
    bool press(const QString& role, const QString& name, bool contains = false);
    // Picks `command` from the menu of the quarantine entry `entry` as a
    // keyboard user does: the row clicked, the Menu key, the arrows until the
    // focus is on the command, Return.
    bool chooseFromEntryMenu(const QString& entry, const QString& command);
    // The quarantine database's entries at the stand-in; -1 when unreadable.
    int quarantineEntries() const;
    // Shows the page of the bar button `name`; its tree once `shown` holds
    // for it, empty when it does not.
    template<typename Predicate>
    orvtest::AccessibleTree openBarPage(const QString& name, Predicate shown);
    // Opens the lock of the window whose tree this is: orvane-auth with the
    // stand-in's administrator. True when the login was sent.
    bool unlock(const orvtest::AccessibleTree& tree);
    void screenshot(const QString& name);

    const QString m_busAddress;
    orvtest::TempDir m_dir;
    orvtest::DesktopStandin m_desktop;
    orvtest::AccessibilityBus m_a11y;
    QProcess m_services;
    Program m_agent;
    Program m_gui;
    QStringList m_threatPaths;
    // Each test file's content, by path.
    QHash<QString, QByteArray> m_contents;
    int m_scannedFiles = 0;
    // What the threat list moved to the quarantine.
    QStringList m_quarantined;
};

QProcessEnvironment tst_System::programEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), m_dir.filePath(QStringLiteral("public")));
    // The programs' own runtime and temporary directories, looked at when
    // they have ended.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // The session of a desktop that prefers the status notice: the general
    // page offers the choice.
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("CONNECTION.debug=true\nSCANNER.debug=true\nGUI.debug=true\nIPC.debug=true\nSCHEDULE.debug=true\n"
                              "THREATS.debug=true"));
    return env;
}

void tst_System::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (const char* dir : {"run", "tmp", "lib", "quarantine"})
        QVERIFY(QDir().mkpath(m_dir.filePath(QLatin1String(dir))));
    QVERIFY(QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // The sandbox: clean files, the standard test file, marker files, one
    // file nobody may read, and a deep tree as an unpacked archive gives.
    m_dir.write(QStringLiteral("sandbox/Documents/notes.txt"), "Meeting notes\n");
    m_dir.write(QStringLiteral("sandbox/Documents/build.sh"), "#!/bin/sh\necho build\n");
    const QList<QPair<QString, QByteArray>> threats{
        {QStringLiteral("sandbox/Downloads/eicar.com"), orv::eicarTestString()},
        {QStringLiteral("sandbox/Downloads/toolbar-setup.bin"),
         orv::testThreatMarker("Orvane.Test.Adware", ov::SE_ADWARE)},
        {QStringLiteral("sandbox/backup.tar/home/user/.local/bin/remote.sh"),
         "#!/bin/sh\n" + orv::testThreatMarker("Orvane.Test.Riskware", ov::SE_RISKWARE)},
    };
    for (const auto& [name, content] : threats) {
        m_threatPaths << m_dir.write(name, content);
        m_contents.insert(m_threatPaths.last(), content);
    }
    m_dir.write(QStringLiteral("sandbox/backup.tar/home/user/.profile"), "PATH=$HOME/bin:$PATH\n");
    const QString secret = m_dir.write(QStringLiteral("sandbox/Documents/private.key"), "secret\n");
    QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0) == 0);
    m_scannedFiles = 7;

    const QString scenario = m_dir.write(
        QStringLiteral("scenario.json"),
        QJsonDocument(QJsonObject{{QStringLiteral("fcheck"),
                                   QJsonObject{{QStringLiteral("sandbox"), m_dir.filePath(QStringLiteral("sandbox"))},
                                               {QStringLiteral("quarantineDir"),
                                                m_dir.filePath(QStringLiteral("quarantine"))},
                                               {QStringLiteral("pace"), 50}}}})
            .toJson());
    const QString passwordFile = m_dir.write(QStringLiteral("password"), kPassword.toUtf8() + '\n');

    // The desktop's services on the private bus, then the suite's.
    QVERIFY2(m_desktop.start(), m_desktop.errorOutput().constData());
    m_services.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_services.start(orvtest::programPath(QStringLiteral("orvane-standin")),
                     {"--socket", m_dir.filePath(QStringLiteral("public")), "--control",
                      m_dir.filePath(QStringLiteral("control")), "--data-dir", m_dir.filePath(QStringLiteral("lib")),
                      "--scenario", scenario, "--user", kAdmin, "--password-file", passwordFile});
    QVERIFY(m_services.waitForStarted(orvtest::programStartMs()));
    QTRY_VERIFY_WITH_TIMEOUT(!control(QStringLiteral("help")).isEmpty(), kSlowMs);

    QString error;
    QVERIFY2(m_a11y.connect(&error), qPrintable(error));
    QVERIFY2(m_a11y.followFocus(&error), qPrintable(error));
}

bool tst_System::press(const QString& role, const QString& name, bool contains)
{
    const orvtest::AccessibleTree tree = guiTree();
    const orvtest::AccessibleNode* node = orvtest::findNode(tree, role, name, contains);
    if (!node) {
        qWarning().noquote() << "No" << role << name << "in\n" << orvtest::describeTree(tree);
        return false;
    }
    return m_a11y.doAction(*node);
}

void tst_System::screenshot(const QString& name)
{
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // The whole screen, as a user sees it: the programs draw in their own
    // processes.
    const orvtest::ProcessResult shot = orvtest::runProgram(
        QStringLiteral("import"),
        {QStringLiteral("-window"), QStringLiteral("root"), QDir(dir).filePath(QStringLiteral("system-%1.png").arg(name))});
    if (shot.exitCode != 0)
        qWarning().noquote() << "import:" << shot.err;
}

void tst_System::programsConnect()
{
    // qtprobe finds the Qt these programs run on.
    const orvtest::ProcessResult probe = orvtest::runProgram(orvtest::programPath(QStringLiteral("qtprobe")), {});
    QCOMPARE(probe.exitCode, 0);
    QCOMPARE(probe.out.trimmed(), QByteArray(qVersion()));

    const QProcessEnvironment env = programEnvironment();
    m_agent.start(QStringLiteral("orvane-gui-agent"), {}, env);
    // The agent notifies only threats found after it subscribed: the scan
    // starts once it has, however slowly the agent came up.
    QTRY_VERIFY2_WITH_TIMEOUT(!requests(QStringLiteral("fcheck"), QStringLiteral("SUBSCRIBE_TO_THREATS")).isEmpty(),
                              m_agent.tail().constData(), kSlowMs);
    // The window is asked to scan the sandbox, as `orvane-gui PATH` does.
    m_gui.start(QStringLiteral("orvane-gui"), {m_dir.filePath(QStringLiteral("sandbox"))}, env);

    // The agent: its name on the session bus, its item at the watcher with
    // the menu of a connected agent.
    QTRY_VERIFY2_WITH_TIMEOUT(ownsName(kAgentService, m_agent.pid()), m_agent.tail().constData(), kSlowMs);
    QTRY_VERIFY2_WITH_TIMEOUT(m_agent.logContains("FileCheck socket connected"), m_agent.tail().constData(), kSlowMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_desktop.items().isEmpty(), kSlowMs);
    QTRY_VERIFY2_WITH_TIMEOUT(
        orvtest::itemMenuEntries(m_desktop.items().at(0)).contains(QStringLiteral("Open Orvane for Linux")),
        qPrintable(orvtest::itemMenuEntries(m_desktop.items().at(0)).join(QLatin1Char('|'))), kSlowMs);

    // The window: connected to the same services, shown.
    QTRY_VERIFY2_WITH_TIMEOUT(m_gui.logContains("FileCheck socket connected"), m_gui.tail().constData(), kSlowMs);
    // Both programs hold a connection to each service.
    for (const char* service : {"configd", "fcheck"}) {
        const QJsonArray open =
            control(QLatin1String(service) + QStringLiteral(".connections")).value(QStringLiteral("connections")).toArray();
        QVERIFY2(open.size() == 2, qPrintable(QJsonDocument(open).toJson()));
    }
    const orvtest::AccessibleTree tree = waitForGui([](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("frame"), QStringLiteral("Orvane for Linux"));
    });
    QVERIFY2(!tree.isEmpty(), m_gui.tail().constData());
    QVERIFY(m_gui.running() && m_agent.running());
    // What the last step looks for is seen while they run.
    QCOMPARE(processesOfThisRun().size(), 2);
    screenshot(QStringLiteral("1-connected"));
}

void tst_System::scanOfTheSandbox()
{
    // The window asked the file-check daemon for a custom scan of the sandbox.
    const QString sandbox = m_dir.filePath(QStringLiteral("sandbox"));
    QTRY_VERIFY_WITH_TIMEOUT(!requests(QStringLiteral("fcheck"), QStringLiteral("START_SCAN_REQUEST")).isEmpty(),
                             kSlowMs);
    const QString start = requests(QStringLiteral("fcheck"), QStringLiteral("START_SCAN_REQUEST"))
                              .at(0)
                              .toObject()
                              .value(QStringLiteral("text"))
                              .toString();
    QVERIFY2(start.contains(QStringLiteral("included_path: \"%1\"").arg(sandbox))
                 && start.contains(QLatin1String("comment: \"CustomScan\"")),
             qPrintable(start));

    // The first threats open the threat list, which ends with every threat.
    const QString heading = QStringLiteral("Threats not yet neutralized: %1").arg(m_threatPaths.size());
    orvtest::AccessibleTree tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("label"), heading)
            && orvtest::nodeNames(t, QStringLiteral("tree item")).size() == 4 * m_threatPaths.size();
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    const QStringList cells = orvtest::nodeNames(tree, QStringLiteral("tree item"));
    for (const QString& path : qAsConst(m_threatPaths)) {
        QVERIFY2(cells.contains(path), qPrintable(path));
        QVERIFY2(cells.contains(QFileInfo(path).fileName()), qPrintable(path));
    }
    for (const char* threat : {"EICAR Test File (NOT a Virus!)", "Orvane.Test.Adware", "Orvane.Test.Riskware"})
        QVERIFY2(cells.contains(QLatin1String(threat)), threat);
    screenshot(QStringLiteral("2-threats"));
    QTRY_VERIFY2_WITH_TIMEOUT(m_gui.logContains("finished with threats"), m_gui.tail().constData(), kSlowMs);

    // A second copy hands the sandbox over to the running one, whose new
    // scan brings the scans page: a card per scan, each with the counters of
    // the sandbox (the unreadable file skipped).
    const orvtest::ProcessResult second =
        orvtest::runProgram(orvtest::programPath(QStringLiteral("orvane-gui")), {sandbox}, programEnvironment());
    QVERIFY2(second.exitCode == 0, second.err.constData());
    QTRY_VERIFY2_WITH_TIMEOUT(m_gui.log().count("finished with threats") == 2, m_gui.tail().constData(), kSlowMs);
    QCOMPARE(requests(QStringLiteral("fcheck"), QStringLiteral("START_SCAN_REQUEST")).size(), 2);
    const QStringList counters{QStringLiteral("Threats"), QString::number(m_threatPaths.size()),
                               QStringLiteral("Neutralized"), QStringLiteral("0"),
                               QStringLiteral("Skipped"), QStringLiteral("1"),
                               QStringLiteral("Total"), QString::number(m_scannedFiles)};
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        const QList<QStringList> cards = scanCardCounters(t);
        return cards.size() == 2 && cards.count(counters) == 2
            && orvtest::nodeNames(t, QStringLiteral("label")).count(QStringLiteral("Custom scan completed")) == 2;
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    screenshot(QStringLiteral("2-scans"));
}

void tst_System::agentNotifiesThreats()
{
    // The first scan's first threat is notified at once, the rest of its
    // burst in one "Threats" summary. The second scan finds the same threats
    // again, which the history records as another event: no notice.
    const auto count = [&](const QString& summary) {
        int n = 0;
        for (const auto& notice : notices())
            n += notice.first == summary ? 1 : 0;
        return n;
    };
    // By the clock: each look is a round trip to the desktop stand-in, which
    // QTRY_* would not count, so a loaded machine stretched its wait past the
    // suite's own time-out and the failure never said what was shown.
    const auto burstsSummed = [&] {
        return count(QStringLiteral("Threats")) >= 1
            && count(QStringLiteral("Threats")) == count(QStringLiteral("Threat detected"));
    };
    (void)QTest::qWaitFor(burstsSummed, kSlowMs);
    const QList<QPair<QString, QString>> shown = notices();
    QStringList titles;
    for (const auto& notice : shown)
        titles << notice.first;
    if (!burstsSummed()) {
        // Whole: a failure's own message is cut short.
        qInfo().noquote() << "orvane-gui-agent's log:\n" + QString::fromLocal8Bit(m_agent.tail());
        qInfo().noquote() << "orvane-gui-agent's threads:\n" + orvtest::threadStacks(m_agent.pid());
        QFAIL(qPrintable(QStringLiteral("notices shown: [%1]").arg(titles.join(QStringLiteral(", ")))));
    }
    QCOMPARE(shown.first().first, QStringLiteral("Threat detected"));
    QVERIFY2(std::any_of(m_threatPaths.begin(), m_threatPaths.end(),
                         [&](const QString& path) { return shown.first().second.contains(QFileInfo(path).fileName()); }),
             qPrintable(shown.first().second));
    for (const auto& notice : shown) {
        QVERIFY2(notice.first == QLatin1String("Threat detected") || notice.first == QLatin1String("Threats"),
                 qPrintable(notice.first));
        if (notice.first == QLatin1String("Threats"))
            QVERIFY2(notice.second.startsWith(QLatin1String("Threats detected: ")), qPrintable(notice.second));
    }
    // The desktop lets them expire.
    while (!m_desktop.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray().isEmpty())
        QVERIFY(m_desktop.control(QStringLiteral("notifications.close"), {{QStringLiteral("reason"), 1}})
                    .value(QStringLiteral("wasOpen"))
                    .toBool());
}

void tst_System::lockAndQuarantine()
{
    if (const char* why = whyNoLock())
        QSKIP(why);
    // The threat list, its lock opened through orvane-auth, every threat
    // neutralised with the dialog's offer (quarantine).
    orvtest::AccessibleTree tree = openBarPage(QStringLiteral("Threat List"), [](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("label"), QStringLiteral("Threats not yet neutralized: "), true);
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    QVERIFY(unlock(tree));
    const QString unlocked = QStringLiteral("Click the lock to cancel administrative privileges");
    QVERIFY2(!waitForGui([&](const orvtest::AccessibleTree& t) {
                  return std::any_of(t.begin(), t.end(),
                                     [&](const orvtest::AccessibleNode& node) { return node.name == unlocked; });
              }).isEmpty(),
             qPrintable(orvtest::describeTree(guiTree())));
    QVERIFY(press(QStringLiteral("push button"), QStringLiteral("Neutralize")));
    // Threats whose action is still open bring the dialog, whose own button
    // follows its question; its offer is the quarantine.
    const QString neutralized = QStringLiteral("All detected threats are neutralized");
    const QString choose = QStringLiteral("Choose the action:");
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("label"), choose)
            || orvtest::findNode(t, QStringLiteral("label"), neutralized);
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    if (const orvtest::AccessibleNode* question = orvtest::findNode(tree, QStringLiteral("label"), choose)) {
        const orvtest::AccessibleNode* accept = nullptr;
        for (int i = int(question - tree.constData()); i < tree.size() && !accept; ++i) {
            if (tree.at(i).role == QLatin1String("push button") && tree.at(i).name == QLatin1String("Neutralize"))
                accept = &tree.at(i);
        }
        QVERIFY2(accept, qPrintable(orvtest::describeTree(tree)));
        QVERIFY(m_a11y.doAction(*accept));
    }
    // Each threat took its own action, the dialog's where none was set;
    // the quarantined files left the sandbox for the stand-in's quarantine.
    const auto actions = [](const orvtest::AccessibleTree& t) {
        const QStringList cells = orvtest::nodeNames(t, QStringLiteral("tree item"));
        QStringList list;
        for (int i = 2; i < cells.size(); i += 4)
            list << cells.at(i);
        return list;
    };
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        const QStringList done = actions(t);
        return orvtest::findNode(t, QStringLiteral("label"), neutralized) && done.size() == m_threatPaths.size()
            && std::all_of(done.begin(), done.end(),
                           [](const QString& action) { return action.endsWith(QLatin1String(" (Success)")); });
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::nodeNames(guiTree(), QStringLiteral("tree item")).join(QLatin1Char('|'))));
    const QStringList cells = orvtest::nodeNames(tree, QStringLiteral("tree item"));
    QStringList quarantined;
    for (int i = 0; i + 3 < cells.size(); i += 4) {
        if (cells.at(i + 2) == QLatin1String("Quarantine (Success)"))
            quarantined << cells.at(i + 3);
    }
    QVERIFY2(quarantined.size() >= 2, qPrintable(cells.join(QLatin1Char('|'))));
    m_quarantined = quarantined;
    for (const QString& path : qAsConst(quarantined))
        QTRY_VERIFY2_WITH_TIMEOUT(!QFileInfo::exists(path), qPrintable(path), kSlowMs);

    // The quarantine page lists them.
    const auto listed = [](const orvtest::AccessibleTree& t, const QString& path) {
        return orvtest::nodeNames(t, QStringLiteral("tree item")).contains(QFileInfo(path).fileName());
    };
    tree = openBarPage(QStringLiteral("Quarantine"), [&](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("label"), QStringLiteral("Quarantine"))
            && std::all_of(quarantined.begin(), quarantined.end(),
                           [&](const QString& path) { return listed(t, path); });
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    screenshot(QStringLiteral("3-quarantine"));
}

void tst_System::quarantineRestoreAndDelete()
{
    if (const char* why = whyNoLock())
        QSKIP(why);
    // One entry restored into a folder chosen in the file dialog, one
    // deleted; each picked from its menu with the keyboard.
    QVERIFY2(m_quarantined.size() >= 2, "nothing was quarantined");
    const QString restored = m_quarantined.at(0);
    const QString deleted = m_quarantined.at(1);
    const QString restoredName = QFileInfo(restored).fileName();
    const QString deletedName = QFileInfo(deleted).fileName();
    const QString folder = m_dir.mkdir(QStringLiteral("sandbox/Restored"));
    const int entries = quarantineEntries();
    QCOMPARE(entries, m_quarantined.size());

    QVERIFY(chooseFromEntryMenu(restoredName, QStringLiteral("Restore to…")));
    // The folder typed into the dialog's name field, then its button.
    const auto fileDialog = [](const orvtest::AccessibleTree& t) -> const orvtest::AccessibleNode* {
        const orvtest::AccessibleNode* dialog =
            orvtest::findNode(t, QStringLiteral("dialog"), QStringLiteral("Restore to"));
        if (!dialog)
            return nullptr;
        for (int i = int(dialog - t.constData()) + 1; i < t.size() && t.at(i).depth > dialog->depth; ++i) {
            if (t.at(i).role == QLatin1String("text"))
                return &t.at(i);
        }
        return nullptr;
    };
    orvtest::AccessibleTree tree = waitForGui([&](const orvtest::AccessibleTree& t) { return fileDialog(t); });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    QVERIFY(m_a11y.setText(*fileDialog(tree), folder));
    tree = waitForGui([](const orvtest::AccessibleTree& t) {
        const orvtest::AccessibleNode* choose =
            orvtest::findNode(t, QStringLiteral("push button"), QStringLiteral("Choose"));
        return choose && choose->enabled;
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    screenshot(QStringLiteral("3-restore-to"));
    QVERIFY(press(QStringLiteral("push button"), QStringLiteral("Choose")));
    // The stand-in put the file back, into the folder, with its content.
    const QString target = QDir(folder).filePath(restoredName);
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(target), m_gui.tail().constData(), kSlowMs);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), m_contents.value(restored));
    QVERIFY(!QFileInfo::exists(restored));
    QTRY_COMPARE_WITH_TIMEOUT(quarantineEntries(), entries - 1, kSlowMs);
    // The window's list follows the stand-in's news, later: the next row is
    // clicked once the list shows the restored one gone, not while it goes.
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        const QStringList cells = orvtest::nodeNames(t, QStringLiteral("tree item"));
        return !cells.contains(restoredName) && cells.contains(deletedName);
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));

    // Delete, confirmed.
    QVERIFY(chooseFromEntryMenu(deletedName, QStringLiteral("Delete")));
    const QString question = QStringLiteral("Are you sure you want to delete this file?");
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        return std::any_of(t.begin(), t.end(),
                           [&](const orvtest::AccessibleNode& node) { return node.name == question; })
            && orvtest::findNode(t, QStringLiteral("push button"), QStringLiteral("Yes"));
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    QVERIFY(press(QStringLiteral("push button"), QStringLiteral("Yes")));
    QTRY_COMPARE_WITH_TIMEOUT(quarantineEntries(), entries - 2, kSlowMs);
    QVERIFY(!QFileInfo::exists(deleted));

    // Two operations reached the stand-in, the restore naming the folder.
    const QJsonArray operations = requests(QStringLiteral("fcheck"), QStringLiteral("QUARANTINE_OP_REQUEST"));
    QCOMPARE(operations.size(), 2);
    QVERIFY2(operations.at(0).toObject().value(QStringLiteral("text")).toString().contains(folder),
             qPrintable(operations.at(0).toObject().value(QStringLiteral("text")).toString()));

    // The page's list follows: neither entry is listed any more.
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        const QStringList cells = orvtest::nodeNames(t, QStringLiteral("tree item"));
        return orvtest::findNode(t, QStringLiteral("label"), QStringLiteral("Quarantine"))
            && !cells.contains(restoredName) && !cells.contains(deletedName);
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    screenshot(QStringLiteral("3-quarantine-after"));
}

bool tst_System::chooseFromEntryMenu(const QString& entry, const QString& command)
{
    constexpr int kMenuKey = 0xff67;
    constexpr int kDown = 0xff54;
    constexpr int kReturn = 0xff0d;
    const orvtest::AccessibleTree tree = guiTree();
    const orvtest::AccessibleNode* cell = orvtest::findNode(tree, QStringLiteral("tree item"), entry);
    if (!cell) {
        qWarning().noquote() << "No entry" << entry << "in\n" << orvtest::describeTree(tree);
        return false;
    }
    // The click selects the row and gives the list the focus.
    const QString before = m_a11y.focused().path;
    if (!m_a11y.click(*cell) || !QTest::qWaitFor([&] { return m_a11y.focused().path != before; }, kSlowMs)) {
        qWarning() << "The entry" << entry << "did not take the focus";
        return false;
    }
    // The menu opens with its first entry focused; the arrows go on from it.
    const QString row = m_a11y.focused().path;
    if (!m_a11y.pressKey(kMenuKey))
        return false;
    orvtest::AccessibleNode focused;
    const auto onMenuEntry = [&](const QString& other) {
        return QTest::qWaitFor(
            [&] {
                focused = m_a11y.focused();
                return focused.path != other && focused.role == QLatin1String("menu item");
            },
            kSlowMs);
    };
    if (!onMenuEntry(row)) {
        screenshot(QStringLiteral("no-menu"));
        qWarning().noquote() << "No menu came; the focus is on" << focused.role << focused.name;
        return false;
    }
    for (int step = 0; step < 6 && focused.name != command; ++step) {
        const QString previous = focused.path;
        if (!m_a11y.pressKey(kDown) || !onMenuEntry(previous))
            return false;
    }
    if (focused.name != command) {
        qWarning() << "No" << command << "in the menu of" << entry;
        return false;
    }
    return m_a11y.pressKey(kReturn);
}

int tst_System::quarantineEntries() const
{
    const QString path = control(QStringLiteral("fcheck.state")).value(QStringLiteral("quarantineDb")).toString();
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("system-quarantine"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT COUNT(*) FROM file")) && query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("system-quarantine"));
    return count;
}

template<typename Predicate>
orvtest::AccessibleTree tst_System::openBarPage(const QString& name, Predicate shown)
{
    // The bar's page buttons are named after their pages.
    const orvtest::AccessibleTree tree = waitForGui(
        [&](const orvtest::AccessibleTree& t) { return orvtest::findNode(t, QStringLiteral("check box"), name); });
    if (tree.isEmpty()) {
        qWarning().noquote() << "No bar button" << name << "in\n" << orvtest::describeTree(guiTree());
        return {};
    }
    if (!m_a11y.click(*orvtest::findNode(tree, QStringLiteral("check box"), name)))
        return {};
    return waitForGui(shown);
}

bool tst_System::unlock(const orvtest::AccessibleTree& tree)
{
    // The lock button is named by its caption.
    const QString caption = QStringLiteral("Click the lock to get administrative privileges");
    const auto lock = std::find_if(tree.begin(), tree.end(), [&](const orvtest::AccessibleNode& node) {
        return node.role == QLatin1String("push button") && node.name == caption;
    });
    if (lock == tree.end() || !m_a11y.doAction(*lock))
        return false;
    // The window runs orvane-auth, which asks for the administrator.
    QString auth;
    orvtest::AccessibleTree dialog;
    const auto fields = [&] {
        auth = m_a11y.applicationNamed(QStringLiteral("orvane-auth"));
        dialog = m_a11y.snapshot(auth);
        return orvtest::nodeNames(dialog, QStringLiteral("text")).size() == 2;
    };
    if (!QTest::qWaitFor(fields, kSlowMs)) {
        qWarning().noquote() << "No login dialog:\n" << orvtest::describeTree(dialog);
        return false;
    }
    int field = 0;
    for (const orvtest::AccessibleNode& node : qAsConst(dialog)) {
        if (node.role == QLatin1String("text") && !m_a11y.setText(node, field++ == 0 ? kAdmin : kPassword))
            return false;
    }
    const auto okEnabled = [&] {
        dialog = m_a11y.snapshot(auth);
        const orvtest::AccessibleNode* ok = orvtest::findNode(dialog, QStringLiteral("push button"), QStringLiteral("OK"));
        return ok && ok->enabled;
    };
    return QTest::qWaitFor(okEnabled, kSlowMs)
        && m_a11y.doAction(*orvtest::findNode(dialog, QStringLiteral("push button"), QStringLiteral("OK")));
}

void tst_System::settingsReachTheServicesAndTheAgent()
{
    if (const char* why = whyNoLock())
        QSKIP(why);
    // The bar's settings button opens the settings.
    const QString notificationStatus = QStringLiteral("Use notification status");
    const QString autoApply = QStringLiteral("Automatically apply actions to threats");
    QVERIFY(press(QStringLiteral("push button"), QStringLiteral("Settings")));
    orvtest::AccessibleTree tree;
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("check box"), notificationStatus);
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));

    // The general page: the agent reloads its settings and swaps its tray
    // icon for the status notice, whose notifier asks the notification
    // service what it can do; and back.
    const int capabilityCalls = m_desktop.calls(QStringLiteral("notifications"), QStringLiteral("GetCapabilities")).size();
    QVERIFY(m_a11y.click(*orvtest::findNode(tree, QStringLiteral("check box"), notificationStatus)));
    QTRY_VERIFY_WITH_TIMEOUT(m_desktop.items().isEmpty(), kSlowMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_desktop.calls(QStringLiteral("notifications"), QStringLiteral("GetCapabilities")).size() > capabilityCalls,
        kSlowMs);
    // The status notice is withdrawn while all is well; a monitor that
    // fails brings it (beside the threat notices still open), and its
    // recovery takes it away again.
    const auto openNotices = [this] {
        return m_desktop.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray();
    };
    const auto statusNotices = [&] {
        QJsonArray status;
        for (const QJsonValue& notice : openNotices()) {
            if (notice.toObject().value(QStringLiteral("summary")).toString() == QLatin1String("Orvane for Linux"))
                status.append(notice);
        }
        return status;
    };
    QVERIFY(statusNotices().isEmpty());
    const auto gateExits = [this](int code) {
        return control(QStringLiteral("configd.setExitCode"),
                       {{QStringLiteral("app"), QStringLiteral("APP_GATED")}, {QStringLiteral("code"), code}})
                   .value(QStringLiteral("ok"))
                   .toBool()
            && control(QStringLiteral("configd.notifyAppInfo")).value(QStringLiteral("ok")).toBool();
    };
    QVERIFY(gateExits(1));
    QTRY_COMPARE_WITH_TIMEOUT(statusNotices().size(), 1, kSlowMs);
    const QJsonObject notice = statusNotices().at(0).toObject();
    QCOMPARE(notice.value(QStringLiteral("body")).toString(), QStringLiteral("Corvel Gate failed"));
    QVERIFY(gateExits(0));
    QTRY_VERIFY_WITH_TIMEOUT(statusNotices().isEmpty(), kSlowMs);
    QVERIFY(m_a11y.click(*orvtest::findNode(guiTree(), QStringLiteral("check box"), notificationStatus)));
    QTRY_VERIFY_WITH_TIMEOUT(m_desktop.items().size() == 1
                                 && orvtest::itemMenuEntries(m_desktop.items().at(0))
                                        .contains(QStringLiteral("Open Orvane for Linux")),
                             kSlowMs);

    // The scanner page, whose changes need the administrator: the lock,
    // then a change that the configuration daemon takes and notifies to
    // both programs.
    QVERIFY(press(QStringLiteral("page tab"), QStringLiteral("Scanner")));
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("check box"), autoApply);
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    // The lock opened on the threat list holds here too; opened here when not.
    if (!orvtest::findNode(tree, QStringLiteral("check box"), autoApply)->enabled)
        QVERIFY(unlock(tree));
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        const orvtest::AccessibleNode* box = orvtest::findNode(t, QStringLiteral("check box"), autoApply);
        return box && box->enabled;
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    QVERIFY(!orvtest::findNode(tree, QStringLiteral("check box"), autoApply)->checked);
    const QByteArray configNotice("ConfigD -> \"CONFIG_NOTIFICATION\"");
    const int guiNotices = m_gui.log().count(configNotice);
    const int agentNotices = m_agent.log().count(configNotice);
    QVERIFY(m_a11y.click(*orvtest::findNode(tree, QStringLiteral("check box"), autoApply)));
    QTRY_VERIFY_WITH_TIMEOUT(!requests(QStringLiteral("configd"), QStringLiteral("SET_CONFIG_REQUEST")).isEmpty(),
                             kSlowMs);
    const QJsonObject change =
        requests(QStringLiteral("configd"), QStringLiteral("SET_CONFIG_REQUEST")).last().toObject();
    QVERIFY2(change.value(QStringLiteral("hasToken")).toBool()
                 && change.value(QStringLiteral("text")).toString().contains(QLatin1String("auto_applying: true")),
             qPrintable(change.value(QStringLiteral("text")).toString()));
    QTRY_VERIFY_WITH_TIMEOUT(control(QStringLiteral("configd.config"), {{QStringLiteral("app"), QStringLiteral("APP_LINUX_GUI")}})
                                 .value(QStringLiteral("text"))
                                 .toString()
                                 .contains(QLatin1String("auto_applying: true")),
                             kSlowMs);
    QTRY_VERIFY2_WITH_TIMEOUT(m_gui.log().count(configNotice) > guiNotices, m_gui.tail().constData(), kSlowMs);
    QTRY_VERIFY2_WITH_TIMEOUT(m_agent.log().count(configNotice) > agentNotices, m_agent.tail().constData(), kSlowMs);
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        const orvtest::AccessibleNode* box = orvtest::findNode(t, QStringLiteral("check box"), autoApply);
        return box && box->checked;
    });
    QVERIFY(!tree.isEmpty());
    screenshot(QStringLiteral("4-scanner-page"));

    // The scheduler page: the schedule switched on and off again, each time
    // read again by the agent (its schedule follows the stored settings).
    const QString runScheduled = QStringLiteral("Run a scheduled scanning");
    QVERIFY(press(QStringLiteral("page tab"), QStringLiteral("Scheduler")));
    tree = waitForGui([&](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("check box"), runScheduled);
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    QVERIFY(!orvtest::findNode(tree, QStringLiteral("check box"), runScheduled)->checked);
    const QByteArray scheduleSync("Sync schedule settings");
    for (const bool on : {true, false}) {
        const int syncs = m_agent.log().count(scheduleSync);
        QVERIFY(m_a11y.click(*orvtest::findNode(guiTree(), QStringLiteral("check box"), runScheduled)));
        QTRY_VERIFY2_WITH_TIMEOUT(m_agent.log().count(scheduleSync) > syncs, m_agent.tail().constData(), kSlowMs);
        tree = waitForGui([&](const orvtest::AccessibleTree& t) {
            const orvtest::AccessibleNode* box = orvtest::findNode(t, QStringLiteral("check box"), runScheduled);
            return box && box->checked == on;
        });
        QVERIFY(!tree.isEmpty());
        if (on)
            screenshot(QStringLiteral("4-scheduler-page"));
    }
    // Escape closes the settings.
    constexpr int kEscape = 0xff1b;
    QVERIFY(m_a11y.pressKey(kEscape));
    QVERIFY(!waitForGui([](const orvtest::AccessibleTree& t) {
                 return !orvtest::findNode(t, QStringLiteral("dialog"), QStringLiteral("Settings"));
             }).isEmpty());
}

void tst_System::centralProtection()
{
    // The stand-in turns central protection on: the window's title says so,
    // the bar gets the server-messages page, and the messages the server
    // sends are listed there.
    const orvtest::AccessibleTree before = guiTree();
    QVERIFY(control(QStringLiteral("configd.setCentralProtection"),
                    {{QStringLiteral("on"), true}, {QStringLiteral("server"), QStringLiteral("cx.example.org")}})
                .value(QStringLiteral("ok"))
                .toBool());
    orvtest::AccessibleTree tree = waitForGui([](const orvtest::AccessibleTree& t) {
        return orvtest::findNode(t, QStringLiteral("frame"), QStringLiteral("Orvane for Linux - central protection mode"));
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QJsonArray messages;
    for (const char* subject : {"Security threat detected on st-0001", "Station approved", "Update failed on st-0002"}) {
        messages.append(QJsonObject{{QStringLiteral("uuid"), QString::fromLatin1(subject).left(12)},
                                    {QStringLiteral("server"), QStringLiteral("cx.example.org")},
                                    {QStringLiteral("subject"), QLatin1String(subject)},
                                    {QStringLiteral("body"), QStringLiteral("Details")},
                                    {QStringLiteral("type"), 7},
                                    {QStringLiteral("timestamp"), double(now)},
                                    {QStringLiteral("station_id"), QStringLiteral("st-0001")},
                                    {QStringLiteral("station_name"), QStringLiteral("Accounting")},
                                    {QStringLiteral("station_ip"), QStringLiteral("10.0.0.11")},
                                    {QStringLiteral("is_read"), false}});
    }
    QVERIFY(control(QStringLiteral("cxagent.add"), {{QStringLiteral("notifications"), messages}})
                .value(QStringLiteral("ok"))
                .toBool());
    // The bar's new button opens the server-messages page.
    QVERIFY2(!orvtest::findNode(before, QStringLiteral("check box"), QStringLiteral("Server Messages")),
             qPrintable(orvtest::describeTree(before)));
    const QStringList subjects{QStringLiteral("Security threat detected on st-0001"), QStringLiteral("Station approved"),
                               QStringLiteral("Update failed on st-0002")};
    tree = openBarPage(QStringLiteral("Server Messages"), [&](const orvtest::AccessibleTree& t) {
        const QStringList cells = orvtest::nodeNames(t, QStringLiteral("cell"));
        return orvtest::findNode(t, QStringLiteral("label"), QStringLiteral("Server Messages"))
            && std::all_of(subjects.begin(), subjects.end(), [&](const QString& s) { return cells.contains(s); });
    });
    QVERIFY2(!tree.isEmpty(), qPrintable(orvtest::describeTree(guiTree())));
    // The unread count is the button's badge: on the screenshot.
    screenshot(QStringLiteral("5-server-messages"));

    // An administrator message: the agent, now linked to the central
    // protection agent, shows it.
    const QJsonObject adminMessage{{QStringLiteral("acquisitionTime"), QString::number(now)},
                                   {QStringLiteral("message"), QStringLiteral("Please restart your computer tonight.")},
                                   {QStringLiteral("logotypeText"), QStringLiteral("IT department")}};
    QVERIFY(control(QStringLiteral("cxagent.adminMessages"),
                    {{QStringLiteral("admin_messages"), QJsonArray{adminMessage}}})
                .value(QStringLiteral("ok"))
                .toBool());
    const auto adminNotice = [this] {
        const QList<QPair<QString, QString>> shown = notices();
        return std::find_if(shown.begin(), shown.end(), [](const QPair<QString, QString>& notice) {
                   return notice.first == QLatin1String("IT department");
               }) != shown.end();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(adminNotice(), m_agent.tail().constData(), kSlowMs);
    for (const auto& notice : notices()) {
        if (notice.first == QLatin1String("IT department"))
            QVERIFY2(notice.second.contains(QLatin1String("Please restart your computer tonight.")),
                     qPrintable(notice.second));
    }
}

void tst_System::everythingEndsOnSigterm()
{
    QVERIFY(m_gui.running() && m_agent.running());
    const qint64 guiPid = m_gui.pid();
    const qint64 agentPid = m_agent.pid();
    QString error;
    for (Program* program : {&m_gui, &m_agent})
        QVERIFY2(orvtest::endWithSignal(program->process(), &error),
                 (error.toUtf8() + "\n" + program->tail()).constData());
    QVERIFY2(orvtest::endWithSignal(m_services, &error), qPrintable(error));

    // Nothing of them is left: no process, socket, runtime entry or
    // temporary file.
    QVERIFY(!orvtest::processAlive(guiPid));
    QVERIFY(!orvtest::processAlive(agentPid));
    const QStringList processes = processesOfThisRun();
    QVERIFY2(processes.isEmpty(), qPrintable(processes.join(QLatin1Char('\n'))));
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kAgentService));
    QStringList left;
    for (const char* dir : {"run", "tmp"}) {
        QDirIterator it(m_dir.filePath(QLatin1String(dir)), QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            // The single-instance lock of each program stays, empty and
            // unlocked: removing it could let two first copies start. The
            // sound library's directory belongs to the session's sound server.
            if ((entry.fileName().startsWith(QLatin1String("qtsingleapp-"))
                 && entry.fileName().endsWith(QLatin1String("-lockfile")) && entry.size() == 0)
                || entry.filePath().contains(QLatin1String("/run/pulse")))
                continue;
            left << entry.filePath();
        }
    }
    for (const QFileInfo& entry : QDir(m_dir.path()).entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.fileName().startsWith(QLatin1String("public")) || entry.fileName() == QLatin1String("control"))
            left << entry.filePath();
    }
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
}

void tst_System::cleanupTestCase()
{
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    for (auto [program, name] : {std::pair(&m_gui, "gui"), std::pair(&m_agent, "agent")}) {
        QFile log(QDir(dir).filePath(QStringLiteral("system-%1.log").arg(QLatin1String(name))));
        if (log.open(QIODevice::WriteOnly))
            log.write(program->log());
    }
}

ORV_TEST_MAIN_ON_PRIVATE_BUS_WITH(tst_System, orvtest::PrivateDBus::AccessibilityBus)
#include "tst_system.moc"
