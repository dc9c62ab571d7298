// The autonomous connector: the daemon's configuration file, the private run
// directory (made new: whatever stands at its name is left alone), how the
// daemon is started and stopped, and a daemon that cannot be started.
#include "ipc/inventory/autonomousconnector.h"
#include "ipc/inventory/modelinventory.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Runs the autonomous connector through a ModelInventory against a shell script that plays the
// daemon, then checks the files, processes and log lines that result. The script leaves marker
// files in a temporary folder, and the tests wait for a marker before they read what was written
// ahead of it. Checks on what remains after shutdown come once the inventory is destroyed, so it
// is often held in an inner block. The run directory's name depends on the process id alone, so
// the tests share one path and cleanup() has to free it between them. The variables listed here
// are cleared before a test starts.
const char* const kVariables[] = {"ORV_CORE_ENGINE", "ORV_VIRUS_BASE", "ORV_FILE_CHECK_EXE", "ORV_MAX_FORKS",
                                  "ORV_MAX_FORKS_PER_FILE", "ORV_CONFIGD_EXE", "ORV_SCAN_ENGINE_EXE"};

// The tail that the expected texts of configurationText_data() have in common: neither the debug
// flag nor an override changes these sections. The comparison is byte for byte, so their order and
// the blank after no "=" matter too.
const char kOtherSections[] =
    "[Update]\nExePath =\n[CXAgent]\nExePath =\n[NetCheck]\nExePath =\n[HTTPD]\nExePath =\n"
    "[SNMPD]\nExePath =\n[StatD]\nExePath =\n[ClamD]\nExePath =\n[ICAPD]\nExePath =\n"
    "[SMBCorvel]\nExePath =\n[GateD]\nExePath =\n[MailD]\nExePath =\n[LookupD]\nExePath =\n"
    "[Antispam]\nExePath =\n[CloudD]\nExePath =\n[VPND]\nExePath =\n[MeshD]\nExePath =\n"
    "[MacCorvel]\nExePath =\n[MacFirewall]\nExePath =\n[LinuxCorvel]\nExePath =\n[NSS]\nExePath =\n"
    "[LinuxFirewall]\nExePath =\n";

// A daemon that writes down how it was started and runs until told to stop;
// with IGNORE_TERM it has to be killed. "ready" comes last, once all is
// written and the signal handling is in place.
const char kFakeDaemon[] = R"(#!/bin/sh
log="$FAKE_DAEMON_DIR"
printf '%s\n' "$@" > "$log/args"
pwd > "$log/cwd"
echo $$ > "$log/pid"
if [ -n "$CHATTY" ]; then head -c 4000000 /dev/zero | tr '\0' x; echo; echo done > "$log/chatted"; fi
if [ -n "$IGNORE_TERM" ]; then trap '' TERM; else trap 'echo term > "$log/ended"; exit 0' TERM; fi
: > "$log/ready"
while :; do sleep 0.05; done
)";

// Works out the expected name independently of the connector: with /tmp as temporary folder and
// process id 4242 it is /tmp/4242. QDir::tempPath() follows TMPDIR, so the result changes while a
// test has that variable redirected.
QString runDirectory()
{
    return QStringLiteral("%1/%2").arg(QDir::tempPath()).arg(QCoreApplication::applicationPid());
}

// Uses lstat, so a symbolic link is judged by its own mode and not by its target's. A missing path
// gives -1, which equals no expected mode and makes the comparison fail.
int modeOf(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // Drops the file type but keeps the setuid, setgid and sticky bits: a folder with st_mode
    // 040700 gives 0700, while one with the sticky bit gives 01700 and fails a comparison with
    // 0700.
    return int(info.st_mode & 07777);
}

// What stands at `path`, told in full: its kind, mode and owner, a link's
// target, a file's bytes, and the same of everything in a folder.
QString describe(const QString& path)
{
    struct stat info = {};
    // With lstat a dangling link is still told as a link; stat would fail on it and make it look
    // like "nothing".
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    // The mode is printed in octal with its type bits, so a private folder of user 1000 starts
    // with "40700 1000 ". A change of kind, permissions or owner therefore changes the text. Times
    // are left out.
    QString text = QStringLiteral("%1 %2 ").arg(info.st_mode, 0, 8).arg(info.st_uid);
    // Returns before anything is followed, so what lies behind the link is not part of the
    // description.
    if (S_ISLNK(info.st_mode))
        return text + QStringLiteral("-> ") + QFileInfo(path).symLinkTarget();
    if (S_ISREG(info.st_mode))
        return text + QString::fromLatin1(orvtest::readAll(path).toHex());
    if (S_ISDIR(info.st_mode)) {
        // Hidden and System bring in dot files, sockets and broken links, which a plain listing
        // leaves out. Sorting by name makes two descriptions of an unchanged folder equal.
        const QStringList names =
            QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        // Recurses into the entry, so a nested folder shows up as nested brackets. Both values go
        // into one arg() call, so a "%1" inside a file name is not taken for a placeholder.
        for (const QString& name : names)
            text += QStringLiteral("[%1: %2]").arg(name, describe(path + QLatin1Char('/') + name));
    }
    return text;
}

} // namespace

// A slot whose name ends in _data fills the table for the slot without that ending, which then
// runs once per row. init() and cleanup() run around every row, so rows share nothing but the
// process, its environment and the run directory's name.
class tst_AutonomousConnector : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void configurationText_data();
    void configurationText();
    void lineBreaksAreRefused();
    void daemonLifecycle_data();
    void daemonLifecycle();
    void runDirectoryNameTaken_data();
    void runDirectoryNameTaken();
    void unusableTemporaryFolder_data();
    void unusableTemporaryFolder();
    void replacedRunDirectoryIsLeftAlone();
    void daemonThatCannotStartIsRetried();
    void unloggedOutputIsNotKept();
    void privileges();

private:
    // Holds the script and the marker files it writes. A new folder per run means that a marker of
    // an earlier daemon cannot satisfy a later wait.
    std::unique_ptr<orvtest::TempDir> m_dir;
    // Path of the script inside m_dir, so it is of use only until cleanup() resets that folder.
    QString m_fakeDaemon;
};

void tst_AutonomousConnector::init()
{
    // Overrides from the caller's shell or an earlier test would otherwise end up in the
    // configuration, and the rows that expect defaults would fail.
    for (const char* name : kVariables)
        orvtest::unsetEnv(name);
    // Not among kVariables, but one row of daemonLifecycle() sets it, and daemons started later
    // would inherit it and ignore the request to end.
    orvtest::unsetEnv("IGNORE_TERM");
    m_dir = std::make_unique<orvtest::TempDir>();
    m_fakeDaemon = m_dir->write(QStringLiteral("fake-configd"), kFakeDaemon);
    // The script is started as a program: the owner needs the execute bit for that, and the read
    // bit so that /bin/sh can read it.
    QFile::setPermissions(m_fakeDaemon, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The script inherits this variable and puts args, cwd, pid, ready and its other markers into
    // that folder, outside the run directory, so they can still be read once the run directory is
    // gone.
    orvtest::setEnv("FAKE_DAEMON_DIR", QFile::encodeName(m_dir->path()));
    // Has to follow the loop above, which unsets this same variable.
    orvtest::setEnv("ORV_CONFIGD_EXE", QFile::encodeName(m_fakeDaemon));
}

void tst_AutonomousConnector::cleanup()
{
    // What a test put at the run directory's name is the test's to remove.
    QFile::remove(runDirectory());
    // Comes after the removal of a plain file or link at the same name. With a link still in
    // place, this call would go through it and empty the folder it points to.
    QDir(runDirectory()).removeRecursively();
    m_dir.reset();
}

void tst_AutonomousConnector::configurationText_data()
{
    // Entries have the form NAME=value and are set one by one before the text is made.
    QTest::addColumn<QByteArrayList>("environment");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QByteArray>("expected");

    // The defaults. The fork limits have none and stay blank after "= ", and the log level of
    // FileCheck equals that of Root.
    QTest::newRow("nothing set")
        << QByteArrayList{} << false
        << QByteArray("[Root]\nLog = Stderr\nLogLevel = WARNING\nPublicSocketPath = /r/42/.public\n"
                      "AdminSocketPath = \nCoreEnginePath = /var/opt/orvanix/lib/orvane32.dll\n"
                      "VirusBaseDir = /var/opt/orvanix/bases\nRunDir = /r/42/run\nVarLibDir = /r/42/lib\n"
                      "DefaultLogLevel = NOTICE\n[ScanEngine]\nExePath = /opt/orvanix/bin/orvane-se\n"
                      "MaxForks = \nMaxForksPerFile = \n[FileCheck]\nExePath = /opt/orvanix/bin/orvane-filecheck\n"
                      "LogLevel = WARNING\n")
               + kOtherSections;
    // Debug changes three values: both LogLevel lines go from WARNING to DEBUG, and
    // DefaultLogLevel goes from NOTICE to DEBUG.
    QTest::newRow("debug")
        << QByteArrayList{} << true
        << QByteArray("[Root]\nLog = Stderr\nLogLevel = DEBUG\nPublicSocketPath = /r/42/.public\n"
                      "AdminSocketPath = \nCoreEnginePath = /var/opt/orvanix/lib/orvane32.dll\n"
                      "VirusBaseDir = /var/opt/orvanix/bases\nRunDir = /r/42/run\nVarLibDir = /r/42/lib\n"
                      "DefaultLogLevel = DEBUG\n[ScanEngine]\nExePath = /opt/orvanix/bin/orvane-se\n"
                      "MaxForks = \nMaxForksPerFile = \n[FileCheck]\nExePath = /opt/orvanix/bin/orvane-filecheck\n"
                      "LogLevel = DEBUG\n")
               + kOtherSections;
    // Values are copied without trimming or checking: " 4" gives two blanks after the equals sign,
    // "two" is accepted as a number of forks, "bases" stays a relative path, and the two bytes of
    // the accented letter come out as they went in.
    QTest::newRow("everything set, verbatim")
        << QByteArrayList{"ORV_CORE_ENGINE=/e/core engine.dll", "ORV_VIRUS_BASE=bases", "ORV_FILE_CHECK_EXE=/e/fc",
                          "ORV_MAX_FORKS= 4", "ORV_MAX_FORKS_PER_FILE=two", "ORV_SCAN_ENGINE_EXE=/e/s\xc3\xa9"}
        << false
        << QByteArray("[Root]\nLog = Stderr\nLogLevel = WARNING\nPublicSocketPath = /r/42/.public\n"
                      "AdminSocketPath = \nCoreEnginePath = /e/core engine.dll\nVirusBaseDir = bases\n"
                      "RunDir = /r/42/run\nVarLibDir = /r/42/lib\nDefaultLogLevel = NOTICE\n[ScanEngine]\n"
                      "ExePath = /e/s\xc3\xa9\nMaxForks =  4\nMaxForksPerFile = two\n[FileCheck]\nExePath = /e/fc\n"
                      "LogLevel = WARNING\n")
               + kOtherSections;
    // A variable that is set but empty differs from one that is unset: CoreEnginePath turns blank
    // here, where the first row has a path under /var/opt. For the fork limits the two cases look
    // the same.
    QTest::newRow("set to empty replaces the default")
        << QByteArrayList{"ORV_CORE_ENGINE=", "ORV_VIRUS_BASE=", "ORV_FILE_CHECK_EXE=", "ORV_MAX_FORKS=",
                          "ORV_MAX_FORKS_PER_FILE=", "ORV_SCAN_ENGINE_EXE="}
        << false
        << QByteArray("[Root]\nLog = Stderr\nLogLevel = WARNING\nPublicSocketPath = /r/42/.public\n"
                      "AdminSocketPath = \nCoreEnginePath = \nVirusBaseDir = \nRunDir = /r/42/run\n"
                      "VarLibDir = /r/42/lib\nDefaultLogLevel = NOTICE\n[ScanEngine]\nExePath = \nMaxForks = \n"
                      "MaxForksPerFile = \n[FileCheck]\nExePath = \nLogLevel = WARNING\n")
               + kOtherSections;
}

void tst_AutonomousConnector::configurationText()
{
    QFETCH(QByteArrayList, environment);
    QFETCH(bool, debug);
    QFETCH(QByteArray, expected);

    for (const QByteArray& assignment : environment) {
        // Splits at the first equals sign: "ORV_MAX_FORKS= 4" gives the value " 4" with its blank,
        // and "ORV_CORE_ENGINE=" gives an empty value, not an unset variable.
        const int eq = assignment.indexOf('=');
        orvtest::setEnv(assignment.left(eq).constData(), assignment.mid(eq + 1));
    }
    QByteArray text;
    QVERIFY(AutonomousConnector::configurationText(QStringLiteral("/r/42"), readEnvironmentOverrides(), debug, &text));
    QCOMPARE(text, expected);
}

void tst_AutonomousConnector::lineBreaksAreRefused()
{
    QByteArray text;
    // Copied as it is, the first value would add a second ExePath line of its own to the file. The
    // second shows that a lone carriage return is refused as well.
    for (const char* value : {"/e/x\nExePath = /tmp/evil", "/e/x\r"}) {
        orvtest::setEnv("ORV_SCAN_ENGINE_EXE", value);
        QVERIFY(!AutonomousConnector::configurationText(QStringLiteral("/r/42"), readEnvironmentOverrides(), false, &text));
    }
    // Without this the next refusal could come from the variable; now the run directory's name is
    // the one value left with a line break.
    orvtest::unsetEnv("ORV_SCAN_ENGINE_EXE");
    QVERIFY(!AutonomousConnector::configurationText(QStringLiteral("/r/4\n2"), readEnvironmentOverrides(), false, &text));

    // Nothing is started from such a file.
    orvtest::setEnv("ORV_MAX_FORKS", "1\n[Update]\nExePath = /tmp/evil");
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    {
        // The checks in this block run while the inventory is alive. Afterwards a missing
        // orvane.ini would prove little, since the run directory is removed at the end anyway.
        ModelInventory inventory;
        inventory.init(true);
        QVERIFY(!QFile::exists(runDirectory() + "/orvane.ini"));
        QVERIFY(!QFile::exists(m_dir->filePath("pid")));
        QVERIFY(log.contains(QStringLiteral("line break")));
    }
    QVERIFY(!QFile::exists(runDirectory()));
}

void tst_AutonomousConnector::daemonLifecycle_data()
{
    // Chooses the script's branch for the TERM signal: write "ended" and exit, or ignore it.
    QTest::addColumn<bool>("ignoresTerm");
    QTest::newRow("ends on request") << false;
    QTest::newRow("has to be killed") << true;
}

void tst_AutonomousConnector::daemonLifecycle()
{
    QFETCH(bool, ignoresTerm);
    if (ignoresTerm)
        orvtest::setEnv("IGNORE_TERM", "1");
    // Taken before the start; the name is free in this test, so the connector is expected to use
    // it unchanged.
    const QString dir = runDirectory();

    // Held by pointer so that the test can destroy it at a chosen point and look at what is left.
    auto inventory = std::make_unique<ModelInventory>();
    QElapsedTimer clock;
    clock.start();
    inventory->init(true);
    // The daemon had its second before the first connection attempt.
    QVERIFY(clock.elapsed() >= 1000);
    // Null unless init(true) set up an autonomous connector, so the check below also covers that
    // choice.
    auto* connector = qobject_cast<AutonomousConnector*>(inventory->connectionManager());
    QVERIFY(connector);
    QCOMPARE(connector->publicSocketPath(), dir + "/.public");

    // The script makes "ready" last, so once it exists args, cwd and pid are complete and the TERM
    // handling is in place.
    QTRY_VERIFY(QFile::exists(m_dir->filePath("ready")));
    // The script prints one argument per line, so this also proves that there are exactly two: the
    // option and the path of the file.
    QCOMPARE(orvtest::readAll(m_dir->filePath("args")), QByteArray("--config\n") + QFile::encodeName(dir) + "/orvane.ini\n");
    QCOMPARE(orvtest::readAll(m_dir->filePath("cwd")).trimmed(), QFile::encodeName(dir));
    const pid_t pid = orvtest::readAll(m_dir->filePath("pid")).trimmed().toInt();
    QVERIFY(orvtest::processAlive(pid));

    QCOMPARE(modeOf(dir), 0700);
    QCOMPARE(modeOf(dir + "/run"), 0700);
    QCOMPARE(modeOf(dir + "/lib"), 0700);
    QCOMPARE(modeOf(dir + "/orvane.ini"), 0600);
    QVERIFY(orvtest::readAll(dir + "/orvane.ini").contains("PublicSocketPath = " + QFile::encodeName(dir) + "/.public\n"));
    // The placeholder at the socket path, private like the rest.
    QVERIFY(QFileInfo(dir + "/.public").isFile());
    QCOMPARE(modeOf(dir + "/.public"), 0600);

    // A running daemon is not started again.
    QVERIFY(connector->startDaemon());
    // A second daemon would overwrite the pid file with its own id; an unchanged id for 100 ms
    // shows that startDaemon() returned true without starting one.
    QVERIFY(orvtest::expectNothingFor(
        100, [&] { return orvtest::readAll(m_dir->filePath("pid")).trimmed().toInt() != int(pid); }));

    // Shuts the daemon down. The connector pointer taken above must not be used from here on.
    inventory.reset();
    // The daemon is gone before its directory.
    QVERIFY(!orvtest::processAlive(pid));
    QVERIFY(!QFileInfo::exists(dir));
    // Only the script's TERM branch writes "ended". If the file is missing and the process is
    // gone, the daemon was killed; if it is there, the daemon was asked first and obeyed.
    QCOMPARE(QFile::exists(m_dir->filePath("ended")), !ignoresTerm);
}

void tst_AutonomousConnector::runDirectoryNameTaken_data()
{
    // Empty leaves the name free, an octal number is the mode of a folder put there, and the other
    // words choose a link, a file or a changed owner.
    QTest::addColumn<QString>("kind");
    QTest::newRow("free") << "";
    QTest::newRow("the user's own private folder with a file") << "0700";
    QTest::newRow("folder the group may write") << "0770";
    QTest::newRow("folder others may read") << "0704";
    QTest::newRow("symbolic link to a private folder") << "link";
    QTest::newRow("symbolic link to nothing") << "dangling";
    QTest::newRow("regular file") << "file";
    QTest::newRow("another user's folder") << "foreign";
}

// The run directory is named after the process id, as the program names
// it, in a folder every user may write to: what someone put at the name
// first (the user, another user, for the ids to come) is never taken,
// emptied or removed; the daemon runs out of a folder made new.
void tst_AutonomousConnector::runDirectoryNameTaken()
{
    QFETCH(QString, kind);
    const QString named = runDirectory();
    const QByteArray native = QFile::encodeName(named);
    orvtest::TempDir target;
    // The link's target is as private as a run directory has to be, so its permissions cannot be
    // the reason why the link is passed over.
    QVERIFY(::chmod(QFile::encodeName(target.path()).constData(), 0700) == 0);
    if (kind == "link") {
        QVERIFY(QFile::link(target.path(), named));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(target.filePath("nothing"), named));
    } else if (kind == "file") {
        QFile file(named);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own\n");
    } else if (!kind.isEmpty()) {
        QVERIFY(::mkdir(native.constData(), 0700) == 0);
        // The folder gets the layout of a real run directory, with a configuration that names
        // another socket. Had the connector adopted it, the file's contents would have changed and
        // describe() would show it.
        QFile kept(named + "/orvane.ini");
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("[Root]\nPublicSocketPath = /somewhere/else\n");
        kept.close();
        QVERIFY(QDir().mkpath(named + "/run"));
        if (kind == "foreign") {
            if (::geteuid() != 0)
                QSKIP("needs root to give the folder away");
            for (const QString& path : {named + "/orvane.ini", named + "/run", named})
                QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        } else {
            // The text is read as octal, so "0770" gives the group write access. A separate chmod
            // is needed because the umask can cut the mode given to mkdir.
            QVERIFY(::chmod(native.constData(), mode_t(kind.toInt(nullptr, 8))) == 0);
        }
    }
    const QString before = describe(named);

    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    // Declared outside the block because the path is checked again after the inventory is gone.
    QString dir;
    {
        ModelInventory inventory;
        inventory.init(true);
        auto* connector = qobject_cast<AutonomousConnector*>(inventory.connectionManager());
        QVERIFY(connector);
        dir = connector->runDirectory();
        if (kind.isEmpty())
            QCOMPARE(dir, named);
        QCOMPARE(modeOf(dir), 0700);
        QCOMPARE(QFileInfo(dir).ownerId(), ::geteuid());
        QCOMPARE(connector->publicSocketPath(), dir + "/.public");
        QTRY_VERIFY(QFile::exists(m_dir->filePath("ready")));
        QCOMPARE(orvtest::readAll(m_dir->filePath("args")),
                 QByteArray("--config\n") + QFile::encodeName(dir) + "/orvane.ini\n");
        QCOMPARE(orvtest::readAll(m_dir->filePath("cwd")).trimmed(), QFile::encodeName(dir));
        QVERIFY(orvtest::readAll(dir + "/orvane.ini").contains("RunDir = " + QFile::encodeName(dir) + "/run\n"));
        QVERIFY(QFileInfo(dir + "/.public").isFile());
    }
    // What was there before is as it was; what this run made is gone.
    QCOMPARE(describe(named), kind.isEmpty() ? QStringLiteral("nothing") : before);
    // Nothing was written through the link, neither into the folder nor at the missing name the
    // dangling link points to.
    QVERIFY(QDir(target.path()).isEmpty());
    // exists() follows links and reports false for a dangling one, so the second test is needed to
    // show that no link was left behind.
    QVERIFY(!QFileInfo::exists(dir) && !QFileInfo(dir).isSymLink());
    if (kind.isEmpty()) {
        QVERIFY(log.entries().isEmpty());
    } else {
        // The substitute stands beside the taken name and extends it: for /tmp/4242 it starts with
        // /tmp/4242-.
        QVERIFY2(dir.startsWith(named + '-'), qPrintable(dir));
        // One line says where it went instead.
        QCOMPARE(log.count(QtWarningMsg), 1);
        QVERIFY(log.contains(QStringLiteral("Something is already at %1; the run directory is %2").arg(named, dir)));
    }
}

void tst_AutonomousConnector::unusableTemporaryFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a file") << "file";
    QTest::newRow("another user's folder, as root") << "foreign";
}

// Where no run directory can be made, one line says why, nothing is started
// and nothing is made or removed; a reconnection attempt does not say it
// again.
void tst_AutonomousConnector::unusableTemporaryFolder()
{
    QFETCH(QString, kind);
    const QString temporary = m_dir->filePath(QStringLiteral("temporary"));
    if (kind == "file") {
        // With a plain file as temporary folder, no path below it can be created, whoever runs the
        // test.
        m_dir->write(QStringLiteral("temporary"), "not a folder\n");
    } else {
        if (::geteuid() != 0)
            QSKIP("needs root: the folder of another user is refused only for the administrator");
        QVERIFY(::mkdir(QFile::encodeName(temporary).constData(), 0755) == 0);
        QVERIFY(::chown(QFile::encodeName(temporary).constData(), 65534, 65534) == 0);
    }
    const QString before = describe(temporary);
    const QByteArray saved = qgetenv("TMPDIR");
    // Redirected only now, after m_dir was made in the usual place. From here until it is
    // restored, the connector and runDirectory() both work below the unusable folder.
    orvtest::setEnv("TMPDIR", QFile::encodeName(temporary));
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    {
        ModelInventory inventory;
        inventory.init(true);
        ConnectionManager* cm = inventory.connectionManager();
        // init() has already tried once; these two calls are further attempts, which fail as well
        // and add nothing to the single warning counted below.
        QVERIFY(!cm->startDaemon());
        QVERIFY(!cm->startDaemon());
    }
    // Must be restored before cleanup(), which works out the run directory from the temporary
    // folder again.
    orvtest::setEnv("TMPDIR", saved);
    QCOMPARE(log.count(QtWarningMsg), 1);
    QVERIFY(log.contains(QStringLiteral("Refusing the run directory %1/").arg(temporary)));
    QVERIFY(!QFile::exists(m_dir->filePath("pid")));
    QCOMPARE(describe(temporary), before);
}

// The run directory removed while the program runs and a folder of the
// user's put at its name: the next daemon gets a new one, and the user's
// folder is neither used nor emptied at the end.
void tst_AutonomousConnector::replacedRunDirectoryIsLeftAlone()
{
    const QString named = runDirectory();
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    QString second;
    {
        ModelInventory inventory;
        inventory.init(true);
        auto* connector = qobject_cast<AutonomousConnector*>(inventory.connectionManager());
        QVERIFY(connector);
        QCOMPARE(connector->runDirectory(), named);
        QProcess* daemon = connector->daemonProcess();
        QTRY_VERIFY(QFile::exists(m_dir->filePath("ready")));
        // Kills the script at once, so it cannot run its TERM branch. Waiting for the end matters,
        // because a daemon that still runs is not started again.
        daemon->kill();
        QVERIFY(daemon->waitForFinished(orvtest::scaledMs(10000)));
        // Otherwise the later wait for "ready" would succeed on the first daemon's marker and cwd
        // could be read too early.
        QFile::remove(m_dir->filePath("ready"));

        QVERIFY(QDir(named).removeRecursively());
        // Same name, mode and owner as the directory it replaces, so these alone cannot tell the
        // connector that the folder is not its own.
        QVERIFY(::mkdir(QFile::encodeName(named).constData(), 0700) == 0);
        QVERIFY(QFile::copy(m_fakeDaemon, named + "/the user's"));

        QVERIFY(connector->startDaemon());
        second = connector->runDirectory();
        QTRY_VERIFY(QFile::exists(m_dir->filePath("ready")));
        QCOMPARE(orvtest::readAll(m_dir->filePath("cwd")).trimmed(), QFile::encodeName(second));
    }
    // Exactly one entry, hidden ones included: the second daemon's files, such as .public, did not
    // land here.
    QCOMPARE(QDir(named).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("the user's")});
    QCOMPARE(orvtest::readAll(named + "/the user's"), orvtest::readAll(m_fakeDaemon));
    QVERIFY2(second.startsWith(named + '-'), qPrintable(second));
    QVERIFY(!QFileInfo::exists(second));
}

void tst_AutonomousConnector::daemonThatCannotStartIsRetried()
{
    orvtest::setEnv("ORV_CONFIGD_EXE", "/nonexistent/orvane-configd");
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    ModelInventory inventory;
    inventory.init(true);
    ConnectionManager* cm = inventory.connectionManager();
    cm->setRetryInterval(50ms);
    // Made after init(), so failures during the first start are not counted.
    QSignalSpy disconnected(cm, &ConnectionManager::configDDisconnected);

    cm->connectToConfigd();
    // Read straight after the call, with no event loop in between: the first signal comes from
    // within connectToConfigd(). The further three needed below come from the retries, 50 ms
    // apart.
    QCOMPARE(disconnected.count(), 1);
    QTRY_VERIFY(disconnected.count() >= 4);
    // Said once, not at every attempt.
    QCOMPARE(log.count(QtWarningMsg), 1);

    // A daemon that can be found is started by the next attempt.
    orvtest::setEnv("ORV_CONFIGD_EXE", QFile::encodeName(m_fakeDaemon));
    QTRY_VERIFY(QFile::exists(m_dir->filePath("pid")));
}

void tst_AutonomousConnector::unloggedOutputIsNotKept()
{
    // Makes the script print 4,000,000 bytes before it writes "chatted". That is far more than a
    // pipe holds, so the marker appears only if somebody takes the output while the script runs.
    orvtest::setEnv("CHATTY", "1");
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    ModelInventory inventory;
    inventory.init(true);
    QProcess* daemon = qobject_cast<AutonomousConnector*>(inventory.connectionManager())->daemonProcess();
    QTRY_VERIFY(QFile::exists(m_dir->filePath("chatted")));
    // Read and dropped as it comes, though nobody logs it.
    QTRY_COMPARE(daemon->bytesAvailable(), 0);
    QVERIFY(log.entries().isEmpty());
    // init() does not clear this variable, and later daemons would inherit it.
    orvtest::unsetEnv("CHATTY");
}

void tst_AutonomousConnector::privileges()
{
    ModelInventory inventory;
    inventory.init(true);
    ConnectionManager* cm = inventory.connectionManager();
    // The two similar questions have different answers here: hasPrivileges() is false while
    // isPrivileged() is true, and neither raising nor lowering is offered.
    QVERIFY(!cm->hasPrivileges());
    QVERIFY(cm->isPrivileged());
    QVERIFY(!cm->canElevatePrivileges());
    QVERIFY(!cm->canLowerPrivileges());
}

QTEST_GUILESS_MAIN(tst_AutonomousConnector)
#include "tst_autonomousconnector.moc"
