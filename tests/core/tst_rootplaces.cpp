// The places of a process run as root, settled at the start of main: each
// place variable that is not on root's own way is replaced by root's own,
// one that is stays, nothing changes for another user; and a program says
// what it replaced in one line, once, or nothing when nothing was replaced.
#include "core/rootplaces.h"

#include "tests/support/accesslist.h"
#include "tests/support/environment.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/userfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using orvtest::kNobody;
using orvtest::makeFolder;

namespace {

constexpr char kLineStart[] = "Run as root: places that another user could change replaced with root's own:";

// Root's home as the password database names it: read, never written.
QString passwdHome()
{
    const struct passwd* entry = ::getpwuid(0);
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QStringLiteral("/");
}

// What the settling makes of a runtime folder of another user's on this
// machine: root's own one when there is one, else none.
QString rootsRuntimeFolder()
{
    struct stat info = {};
    const bool usable = ::lstat("/run/user/0", &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0
                        && (info.st_mode & 07777) == 0700;
    return usable ? QStringLiteral("XDG_RUNTIME_DIR=/run/user/0") : QStringLiteral("XDG_RUNTIME_DIR");
}

bool makeFile(const QString& path, uid_t owner, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && ::chmod(name.constData(), mode) == 0
           && ::chown(name.constData(), owner, owner) == 0;
}

bool makeLink(const QString& at, const QString& to, uid_t owner)
{
    const QByteArray name = QFile::encodeName(at);
    return ::symlink(QFile::encodeName(to).constData(), name.constData()) == 0
           && ::lchown(name.constData(), owner, owner) == 0;
}

// "NAME=value" or "NAME" (unset), "@" in a value standing for the
// fixture's folder.
using Assignments = QStringList;

} // namespace

class tst_RootPlaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settles_data();
    void settles();
    void programSaysItOnce_data();
    void programSaysItOnce();

private:
    QString expand(const QString& value) const;
    // The variables as the assignments say, all others of the settling unset.
    void setEnvironment(const Assignments& assignments) const;
    QMap<QString, QString> environment() const;

    orvtest::TempDir m_dir;
    QString m_base;
};

void tst_RootPlaces::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("the settling acts only for root: run as root");
    QVERIFY(m_dir.isValid());
    m_base = m_dir.path();
    // Root's folders, a user's folders in and beside them, a sticky folder
    // (as /tmp) with entries of both, a folder of root's that a group may
    // write, and one that a user may write through its access list.
    QVERIFY(makeFolder(m_base + QStringLiteral("/root/config"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/root"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/user/home"), kNobody));
    QVERIFY(makeFolder(m_base + QStringLiteral("/user"), kNobody));
    QVERIFY(makeFolder(m_base + QStringLiteral("/user/roots"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/sticky/users"), kNobody));
    QVERIFY(makeFolder(m_base + QStringLiteral("/sticky/roots"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/sticky"), 0));
    QCOMPARE(::chmod(QFile::encodeName(m_base + QStringLiteral("/sticky")).constData(), 01777), 0);
    QVERIFY(makeFolder(m_base + QStringLiteral("/group/home"), 0));
    QCOMPARE(::chmod(QFile::encodeName(m_base + QStringLiteral("/group")).constData(), 0775), 0);
    QVERIFY(makeFolder(m_base + QStringLiteral("/listed/home"), 0));
    QVERIFY(orvtest::setList(m_base + QStringLiteral("/listed"), orvtest::kAccessList,
                             QStringLiteral("user::rwx,user:65534:rwx,group::r-x,mask::rwx,other::r-x")));
    QVERIFY(makeFile(m_base + QStringLiteral("/root/cookie"), 0, 0600));
    QVERIFY(makeFile(m_base + QStringLiteral("/user/cookie"), kNobody, 0600));
    QVERIFY(makeFile(m_base + QStringLiteral("/root/open-cookie"), 0, 0666));
    // Links: root's in root's folder to root's folder, root's to the
    // user's, the user's to root's folder (in the user's folder and in the
    // sticky one), and a chain of root's links that ends in the user's.
    QVERIFY(makeLink(m_base + QStringLiteral("/root/to-roots"), m_base + QStringLiteral("/root/config"), 0));
    QVERIFY(makeLink(m_base + QStringLiteral("/root/to-users"), m_base + QStringLiteral("/user/home"), 0));
    QVERIFY(makeLink(m_base + QStringLiteral("/user/to-roots"), m_base + QStringLiteral("/root/config"), kNobody));
    QVERIFY(makeLink(m_base + QStringLiteral("/sticky/users-link"), m_base + QStringLiteral("/root/config"), kNobody));
    QVERIFY(makeLink(m_base + QStringLiteral("/sticky/roots-link"), QStringLiteral("roots"), 0));
    QVERIFY(makeLink(m_base + QStringLiteral("/root/chain"), QStringLiteral("../root/to-users"), 0));
}

QString tst_RootPlaces::expand(const QString& value) const
{
    QString out = value;
    out.replace(QLatin1Char('@'), m_base);
    out.replace(QStringLiteral("<home>"), passwdHome());
    return out;
}

void tst_RootPlaces::setEnvironment(const Assignments& assignments) const
{
    for (const std::string& name : orv::rootPlaceVariables())
        orvtest::unsetEnv(name.c_str());
    for (const QString& assignment : assignments) {
        const int equals = assignment.indexOf(QLatin1Char('='));
        QVERIFY(equals > 0);
        orvtest::setEnv(assignment.left(equals).toLatin1().constData(),
                        QFile::encodeName(expand(assignment.mid(equals + 1))));
    }
}

QMap<QString, QString> tst_RootPlaces::environment() const
{
    QMap<QString, QString> out;
    for (const std::string& name : orv::rootPlaceVariables()) {
        if (const char* value = std::getenv(name.c_str()))
            out.insert(QString::fromStdString(name), QFile::decodeName(value));
    }
    return out;
}

void tst_RootPlaces::settles_data()
{
    QTest::addColumn<Assignments>("given");
    // Only the variables that change: "NAME=value" or "NAME" (unset).
    QTest::addColumn<Assignments>("changed");
    QTest::addColumn<bool>("asUser");

    const QString runtime = rootsRuntimeFolder();
    QTest::newRow("nothing set") << Assignments{} << Assignments{} << false;
    QTest::newRow("root's own folders kept") << Assignments{"HOME=@/root",
                                                            "XDG_CONFIG_HOME=@/root/config",
                                                            "XDG_DATA_HOME=@/root/not-yet/data",
                                                            "XDG_CACHE_HOME=@/root/config",
                                                            "XDG_STATE_HOME=@/root",
                                                            "TMPDIR=@/root",
                                                            "PULSE_COOKIE=@/root/cookie",
                                                            "ICEAUTHORITY=@/root/not-yet",
                                                            "FONTCONFIG_PATH=@/root:@/root/config",
                                                            "KRB5CCNAME=FILE:@/root/cc",
                                                            "XAUTHORITY=@/user/home/.Xauthority"}
                                             << Assignments{} << false;
    QTest::newRow("a user's home") << Assignments{"HOME=@/user/home"}
                                   << Assignments{"HOME=<home>", "XAUTHORITY=@/user/home/.Xauthority"} << false;
    QTest::newRow("a user's home, the display's authority named")
        << Assignments{"HOME=@/user/home", "XAUTHORITY=@/user/home/.Xauthority-x"} << Assignments{"HOME=<home>"}
        << false;
    QTest::newRow("root's folder in a user's")
        << Assignments{"HOME=@/user/roots", "XAUTHORITY=/x"} << Assignments{"HOME=<home>"} << false;
    QTest::newRow("root's folder in one a group may write")
        << Assignments{"XDG_DATA_HOME=@/group/home"} << Assignments{"XDG_DATA_HOME"} << false;
    QTest::newRow("root's folder in one a user may write by its access list")
        << Assignments{"XDG_CACHE_HOME=@/listed/home", "XDG_STATE_HOME=@/listed"}
        << Assignments{"XDG_CACHE_HOME", "XDG_STATE_HOME"} << false;
    QTest::newRow("root's folder in a sticky one kept, the sticky one itself not")
        << Assignments{"HOME=@/sticky/roots", "XDG_CONFIG_HOME=@/sticky/roots-link", "XDG_DATA_HOME=@/sticky",
                       "TMPDIR=@/sticky"}
        << Assignments{"XDG_DATA_HOME"} << false;
    QTest::newRow("a user's folder or link in a sticky one, a name not made there yet")
        << Assignments{"TMPDIR=@/sticky/users", "XDG_CONFIG_HOME=@/sticky/users-link", "TEMP=@/sticky/nobody-yet",
                       "XDG_CACHE_HOME=@/sticky/nobody-yet"}
        << Assignments{"TMPDIR=/tmp", "XDG_CONFIG_HOME", "TEMP=/tmp", "XDG_CACHE_HOME"} << false;
    QTest::newRow("links: root's to root's kept, to the user's and the user's own not")
        << Assignments{"XDG_CONFIG_HOME=@/root/to-roots", "XDG_DATA_HOME=@/root/to-users",
                       "XDG_CACHE_HOME=@/user/to-roots", "XDG_STATE_HOME=@/root/chain/deeper"}
        << Assignments{"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"} << false;
    QTest::newRow("a user's temporary folder and runtime folder")
        << Assignments{"TMPDIR=@/user/home", "TMP=@/user", "TEMPDIR=@/user/roots", "XDG_RUNTIME_DIR=@/user/home"}
        << Assignments{"TMPDIR=/tmp", "TMP=/tmp", "TEMPDIR=/tmp", runtime} << false;
    QTest::newRow("\".\" and \"..\" parts, relative and empty values")
        << Assignments{"HOME=@/root/../root", "XDG_CONFIG_HOME=@/root/./config", "TMPDIR=tmp",
                       "XDG_DATA_HOME=", "XDG_CACHE_HOME=@/root/config/.."}
        << Assignments{"HOME=<home>",   "XDG_CONFIG_HOME", "TMPDIR=/tmp",
                       "XDG_DATA_HOME", "XDG_CACHE_HOME",  "XAUTHORITY=@/root/../root/.Xauthority"}
        << false;
    QTest::newRow("an empty home") << Assignments{"HOME="} << Assignments{"HOME=<home>"} << false;
    QTest::newRow("other writers' places of a user's")
        << Assignments{"ICEAUTHORITY=@/user/home/.ICEauthority",
                       "PULSE_COOKIE=@/user/cookie",
                       "PULSE_RUNTIME_PATH=@/user/home",
                       "PULSE_STATE_PATH=@/root/to-users",
                       "PULSE_CONFIG_PATH=@/user",
                       "MESA_SHADER_CACHE_DIR=@/user/home",
                       "MESA_GLSL_CACHE_DIR=@/sticky",
                       "XCOMPOSECACHE=@/user/home",
                       "FONTCONFIG_FILE=@/user/cookie",
                       "FONTCONFIG_PATH=@/root:@/user",
                       "FONTCONFIG_SYSROOT=@/user/home",
                       "KRB5CCNAME=DIR:@/user/home",
                       "KRB5_TRACE=@/root/open-cookie"}
        << Assignments{"ICEAUTHORITY",      "PULSE_COOKIE",          "PULSE_RUNTIME_PATH",  "PULSE_STATE_PATH",
                       "PULSE_CONFIG_PATH", "MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "XCOMPOSECACHE",
                       "FONTCONFIG_FILE",   "FONTCONFIG_PATH",       "FONTCONFIG_SYSROOT",  "KRB5CCNAME",
                       "KRB5_TRACE"}
        << false;
    QTest::newRow("a credential cache that is no path")
        << Assignments{"KRB5CCNAME=KEYRING:persistent:0", "PULSE_COOKIE=@/root/cookie"} << Assignments{} << false;
    QTest::newRow("not root: nothing changes")
        << Assignments{"HOME=@/user/home",           "XDG_CONFIG_HOME=@/sticky/users-link",
                       "TMPDIR=@/user/home",         "XDG_RUNTIME_DIR=@/user/home",
                       "ICEAUTHORITY=@/user/cookie", "TMP=tmp"}
        << Assignments{} << true;
}

void tst_RootPlaces::settles()
{
    QFETCH(Assignments, given);
    QFETCH(Assignments, changed);
    QFETCH(bool, asUser);

    const QMap<QString, QString> saved = environment();
    setEnvironment(given);
    QMap<QString, QString> expected = environment();
    QStringList expectedNames;
    for (const QString& change : changed) {
        const int equals = change.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? change : change.left(equals);
        expectedNames << name;
        if (equals < 0)
            expected.remove(name);
        else
            expected.insert(name, expand(change.mid(equals + 1)));
    }

    std::vector<orv::PlaceChange> changes;
    const bool ran = orvtest::makeAs(asUser ? kNobody : 0, [&changes] {
        changes = orv::settleRootPlaces();
        return true;
    });
    const QMap<QString, QString> after = environment();
    const QString line = QString::fromStdString(orv::rootPlacesLine(changes));
    setEnvironment({});
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        orvtest::setEnv(it.key().toLatin1().constData(), QFile::encodeName(it.value()));
    QVERIFY(ran);

    QCOMPARE(after, expected);
    QStringList names;
    for (const orv::PlaceChange& change : changes)
        names << QString::fromStdString(change.name);
    names.sort();
    expectedNames.sort();
    QCOMPARE(names, expectedNames);
    // The line names each change with the value it had, or none at all.
    QCOMPARE(line.isEmpty(), changes.empty());
    if (!line.isEmpty()) {
        QVERIFY2(line.startsWith(QLatin1String(kLineStart)), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
        for (const orv::PlaceChange& change : changes) {
            const QString before = change.wasSet ? QLatin1Char('"') + QFile::decodeName(change.before.c_str()) + '"'
                                                 : QStringLiteral("unset");
            QVERIFY2(line.contains(QString::fromStdString(change.name) + QLatin1Char(' ') + before + " -> "),
                     qPrintable(line));
        }
    }
}

void tst_RootPlaces::programSaysItOnce_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("usersHome");
    // The line in the log file (it exists in root's data folder) instead of
    // on standard error.
    QTest::addColumn<bool>("logFile");

    for (const bool users : {true, false}) {
        const char* home = users ? "a user's home" : "root's own home";
        QTest::addRow("orvane-gui --version, %s", home)
            << QStringLiteral("orvane-gui") << QStringList{QStringLiteral("--version")} << users << false;
        QTest::addRow("orvane-gui-agent --version, %s", home)
            << QStringLiteral("orvane-gui-agent") << QStringList{QStringLiteral("--version")} << users << false;
        QTest::addRow("orvane-auth --version, %s", home)
            << QStringLiteral("orvane-auth") << QStringList{QStringLiteral("--version")} << users << false;
    }
    QTest::newRow("orvane-auth --version, a user's home, root's log")
        << QStringLiteral("orvane-auth") << QStringList{QStringLiteral("--version")} << true << true;
}

// A program run with a user's home: it takes root's home from the password
// database, so it runs in a mount namespace of its own where root's home is
// a folder of the test's; root's real home is never written.
void tst_RootPlaces::programSaysItOnce()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(bool, usersHome);
    QFETCH(bool, logFile);

    orvtest::TempDir dir;
    const QString rootsHome = dir.mkdir(QStringLiteral("roots-home"));
    QCOMPARE(::chmod(QFile::encodeName(rootsHome).constData(), 0700), 0);
    const QString log = rootsHome + QStringLiteral("/.local/share/orvane/%1/%1.log").arg(program);
    if (logFile) {
        QVERIFY(QDir().mkpath(QFileInfo(log).path()));
        QVERIFY(makeFile(log, 0, 0600));
    }
    const QString home = dir.filePath(QStringLiteral("user"));
    QVERIFY(makeFolder(home, kNobody));

    QProcessEnvironment env = orvtest::guiEnvironment(QStringLiteral("*.debug=false"));
    if (usersHome) {
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    }
    // The test's own folders (HOME, XDG_*, TMPDIR) are root's: kept.
    const QString script = QStringLiteral("mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\"");
    const orvtest::ProcessResult result = orvtest::runProgram(
        QStringLiteral("unshare"),
        QStringList{QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
                    rootsHome, passwdHome(), orvtest::programPath(program)}
            + args,
        env);
    if (result.exitCode != 0 && result.err.contains("unshare"))
        QSKIP(qPrintable(QStringLiteral("no mount namespace here: ") + QString::fromLocal8Bit(result.err)));
    QVERIFY2(result.problem().isEmpty(),
             qPrintable(result.problem() + QLatin1Char('\n') + QString::fromLocal8Bit(result.out + result.err)));

    const QByteArray output = result.out + result.err;
    const QByteArray logged = orvtest::readAll(log);
    const int said = output.count(kLineStart) + logged.count(kLineStart);
    QVERIFY2(said == (usersHome ? 1 : 0), output.constData());
    if (usersHome) {
        const QByteArray where = logFile ? logged : result.err;
        QVERIFY2(where.contains(QByteArray(kLineStart) + " HOME \"" + QFile::encodeName(home) + "\" -> \""
                                + QFile::encodeName(passwdHome()) + '"'),
                 where.constData());
        QVERIFY2(where.contains(" WARNING: "), where.constData());
    }
    // Nothing of root's left in the user's home.
    QCOMPARE(orvtest::ownedBy(home, 0), QStringList());
}

QTEST_GUILESS_MAIN(tst_RootPlaces)
#include "tst_rootplaces.moc"
