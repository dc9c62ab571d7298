// The programs' own files run as root (a user's HOME kept, as sudo -E
// does): the log, the agent's administrator messages and their pictures,
// and the single-instance channel's folder are used only on a way that no
// other user can change. Each member is used by orv-ownfiles as the
// program uses it, in a process of its own: under a user's home the
// user's links at their places leave root's files as they were, nothing of
// root's is left in the home, and one line names the folder; under root's
// home each is used as before; a user who swaps root's folder of an
// earlier run for a link to their own, again and again, reaches nothing.
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/userfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

using orvtest::everythingIn;
using orvtest::kNobody;
using orvtest::makeFolder;
using orvtest::ownedBy;

namespace {

enum Member { Log, Agent, Runtime };

const char* memberName(int member)
{
    return member == Log ? "log" : member == Agent ? "agent" : "runtime";
}

// The environment of a program run with `home` as its HOME and `temporary`
// as its TMPDIR, none of the XDG folders named.
QProcessEnvironment environmentFor(const QString& home, const QString& temporary)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), temporary);
    return env;
}

// `member` used as a program uses it; as `user` where given.
orvtest::ProcessResult runMember(int member, const QProcessEnvironment& env, uid_t user = 0)
{
    QStringList args{QString::fromLatin1(memberName(member))};
    if (user != 0)
        args << QStringLiteral("--user") << QString::number(user);
    return orvtest::runProgram(orvtest::programPath(QStringLiteral("orv-ownfiles")), args, env,
                               orvtest::scaledMs(30000));
}

// The data folder of the member's program under `home`.
QString dataFolder(const QString& home, int member)
{
    return home + (member == Agent ? QStringLiteral("/.local/share/orvane/orvane-gui-agent")
                                   : QStringLiteral("/.local/share/orvane/orvane-gui"));
}

// A link of `owner` at `at` to `to` (as written: a relative one from where
// it stands).
bool linkOf(uid_t owner, const QString& to, const QString& at)
{
    const QByteArray name = QFile::encodeName(at);
    return ::symlink(QFile::encodeName(to).constData(), name.constData()) == 0
           && ::lchown(name.constData(), owner, owner) == 0;
}

// Root's things that a user's link may name: a file and a folder with a
// file in it, in a folder closed to others.
struct RootsSecrets
{
    explicit RootsSecrets(const orvtest::TempDir& dir)
        : folder(dir.path() + QStringLiteral("/secret"))
    {
        ok = makeFolder(folder, 0) && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0
             && !dir.write(QStringLiteral("secret/shadow"), "root's own\n").isEmpty()
             && !dir.write(QStringLiteral("secret/pictures/kept"), "root's picture\n").isEmpty()
             && makeFolder(folder + QStringLiteral("/runtime"), 0)
             && ::chmod(QFile::encodeName(folder + QStringLiteral("/runtime")).constData(), 0700) == 0;
    }
    QString file() const { return folder + QStringLiteral("/shadow"); }
    QString pictures() const { return folder + QStringLiteral("/pictures"); }
    QString runtime() const { return folder + QStringLiteral("/runtime"); }
    QString folder;
    bool ok = false;
};

// The lines of `output` that name `path`.
int linesNaming(const QByteArray& output, const QString& path)
{
    int count = 0;
    for (const QByteArray& line : output.split('\n'))
        count += line.contains(QFile::encodeName(path)) ? 1 : 0;
    return count;
}

} // namespace

class tst_OwnFiles : public QObject
{
    Q_OBJECT

private slots:
    void rootUsesItsOwnFilesOnlyOnItsOwnWay_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("usersHome");
        for (const int member : {Log, Agent, Runtime}) {
            QTest::addRow("%s, a user's home, the user's link there", memberName(member)) << member << true;
            QTest::addRow("%s, root's home", memberName(member)) << member << false;
        }
    }
    void rootUsesItsOwnFilesOnlyOnItsOwnWay()
    {
        QFETCH(int, member);
        QFETCH(bool, usersHome);
        if (::geteuid() != 0)
            QSKIP("another user's home needs root to make, and the rule is root's");
        orvtest::TempDir dir;
        const RootsSecrets secrets(dir);
        QVERIFY(secrets.ok);
        const QString home = dir.path() + QStringLiteral("/home");
        const uid_t owner = usersHome ? kNobody : 0;
        QVERIFY(makeFolder(home, owner));
        const QString temporary = home + QStringLiteral("/tmp");
        QVERIFY(makeFolder(temporary, owner));
        const QString data = dataFolder(home, member);
        if (member != Runtime) {
            for (const QString& folder : {home + "/.local", home + "/.local/share", home + "/.local/share/orvane", data})
                QVERIFY(makeFolder(folder, owner));
        }
        const QString log = data + QStringLiteral("/orvane-gui.log");
        const QString images = data + QStringLiteral("/admin_images");
        if (usersHome) {
            // The user's links where root's program would write and clear.
            if (member == Log)
                QVERIFY(linkOf(kNobody, secrets.file(), log));
            if (member == Agent)
                QVERIFY(linkOf(kNobody, secrets.pictures(), images));
        } else {
            // What an earlier run left: a log, a picture.
            if (member == Log)
                dir.write(QStringLiteral("home/.local/share/orvane/orvane-gui/orvane-gui.log"), "an earlier run\n");
            if (member == Agent)
                dir.write(QStringLiteral("home/.local/share/orvane/orvane-gui-agent/admin_images/image-old"), "old");
        }
        const QStringList secretsBefore = everythingIn(secrets.folder);
        const QStringList homeBefore = everythingIn(home);

        const orvtest::ProcessResult run = runMember(member, environmentFor(home, temporary));
        QVERIFY2(run.problem().isEmpty(), qPrintable(run.problem() + QLatin1Char('\n') + run.err));

        QCOMPARE(everythingIn(secrets.folder), secretsBefore);
        if (usersHome) {
            QCOMPARE(everythingIn(home), homeBefore);
            QCOMPARE(ownedBy(home, 0), QStringList());
            // One line says which folder is not used, and why.
            QVERIFY2(linesNaming(run.err, home) == 1, run.err.constData());
            QVERIFY2(run.err.contains("belongs to another user"), run.err.constData());
            return;
        }
        QVERIFY2(!run.err.contains("Not using"), run.err.constData());
        if (member == Log) {
            const QByteArray written = orvtest::readAll(log);
            QVERIFY2(written.endsWith(" WARNING: a line of this run\n") && !written.contains("earlier"),
                     written.constData());
        } else if (member == Agent) {
            QVERIFY(QFileInfo(data + QStringLiteral("/admin_messages")).isFile());
            QVERIFY(!QFileInfo::exists(images));
        } else {
            const QString runtime = temporary + QStringLiteral("/orvane-runtime-0");
            QVERIFY(QFileInfo(runtime).isDir());
            const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::WriteOther | QFileDevice::ExeOther;
            QCOMPARE(QFileInfo(runtime).permissions() & others, QFileDevice::Permissions());
            QVERIFY(!QDir(runtime).entryList({QStringLiteral("*-lockfile")}, QDir::Files).isEmpty());
        }
    }

    // The agent's pictures' folder is cleared at its end, by root and by a
    // user alike, without following a link: a link at the folder's place
    // is left, one inside it is removed as a link, and the files of the
    // folder either names stay.
    void clearingNeverFollowsALink_data()
    {
        QTest::addColumn<uid_t>("runner");
        QTest::addColumn<bool>("linkAtTheFolder");
        for (const uid_t runner : {uid_t(0), kNobody}) {
            const char* who = runner == 0 ? "root in root's home" : "a user in the user's home";
            QTest::addRow("%s, a link at the folder's place", who) << runner << true;
            QTest::addRow("%s, a link inside the folder", who) << runner << false;
        }
    }
    void clearingNeverFollowsALink()
    {
        QFETCH(uid_t, runner);
        QFETCH(bool, linkAtTheFolder);
        if (::geteuid() != 0)
            QSKIP("the user's run needs root to set up");
        orvtest::TempDir dir;
        const QString home = dir.path() + QStringLiteral("/home");
        const QString data = dataFolder(home, Agent);
        for (const QString& folder : {home, home + "/.local", home + "/.local/share", home + "/.local/share/orvane", data})
            QVERIFY(makeFolder(folder, runner));
        // A folder of the runner's own with files, which a link names.
        const QString kept = home + QStringLiteral("/kept");
        QVERIFY(makeFolder(kept + QStringLiteral("/inner"), runner));
        QVERIFY(makeFolder(kept, runner));
        for (const char* name : {"kept/photo", "kept/inner/note"}) {
            const QString path = dir.write(QStringLiteral("home/") + QLatin1String(name), "the user's own\n");
            QCOMPARE(::chown(QFile::encodeName(path).constData(), runner, runner), 0);
        }
        // Relative links: the user reaches the home only through the
        // program's working folder.
        const QString images = data + QStringLiteral("/admin_images");
        if (linkAtTheFolder) {
            QVERIFY(linkOf(runner, QStringLiteral("../../../../kept"), images));
        } else {
            QVERIFY(makeFolder(images, runner));
            QVERIFY(linkOf(runner, QStringLiteral("../../../../../kept"), images + QStringLiteral("/to-kept")));
        }
        QVERIFY(QFileInfo(images + (linkAtTheFolder ? "/photo" : "/to-kept/photo")).isFile());
        const QStringList keptBefore = everythingIn(kept);
        const QByteArray linkBefore = orvtest::snapshot(images, false);

        const orvtest::ProcessResult run =
            runMember(Agent, environmentFor(home, home + QStringLiteral("/tmp")), runner);
        QVERIFY2(run.problem().isEmpty(), qPrintable(run.problem() + QLatin1Char('\n') + run.err));

        QCOMPARE(everythingIn(kept), keptBefore);
        if (linkAtTheFolder)
            QCOMPARE(orvtest::snapshot(images, false), linkBefore);
        else
            QVERIFY(!QFileInfo::exists(images) && !QFileInfo(images).isSymLink());
        // The messages are kept as before.
        QVERIFY(QFileInfo(data + QStringLiteral("/admin_messages")).isFile());
    }

    // The race of a user who swaps root's folder of an earlier run in the
    // user's home (root's data folder, or root's temporary folder there) for
    // a link to a folder of the user's that holds the user's links to
    // root's things, to and fro, while root's program uses the member again
    // and again: root's things stay as they were, and everything in the
    // home (root's old folders, the user's) as well.
    void rootWritesNothingThroughASwappedFolder_data()
    {
        QTest::addColumn<int>("member");
        QTest::newRow("log") << int(Log);
        QTest::newRow("agent data") << int(Agent);
        QTest::newRow("runtime folder") << int(Runtime);
    }
    void rootWritesNothingThroughASwappedFolder()
    {
        QFETCH(int, member);
        if (::geteuid() != 0)
            QSKIP("another user's home needs root to make");
        orvtest::TempDir dir;
        const RootsSecrets secrets(dir);
        QVERIFY(secrets.ok);
        const QString home = dir.path() + QStringLiteral("/home");
        QVERIFY(makeFolder(home, kNobody));
        // Root's folder of an earlier run, and the user's copy of its way.
        const QString swapped = member == Runtime ? QStringLiteral("tmp") : QStringLiteral(".local");
        const QString mine = home + QStringLiteral("/mine");
        QVERIFY(makeFolder(mine, kNobody));
        if (member == Runtime) {
            QVERIFY(makeFolder(home + QStringLiteral("/tmp/orvane-runtime-0"), 0));
            QVERIFY(::chmod(QFile::encodeName(home + QStringLiteral("/tmp/orvane-runtime-0")).constData(), 0700) == 0);
            QVERIFY(linkOf(kNobody, secrets.runtime(), mine + QStringLiteral("/orvane-runtime-0")));
        } else {
            const QString data = dataFolder(home, member);
            for (const QString& folder : {home + "/.local", home + "/.local/share", home + "/.local/share/orvane", data})
                QVERIFY(makeFolder(folder, 0));
            const QString minesData = mine + data.mid(home.size() + swapped.size() + 1);
            for (const QString& folder : {mine + "/share", mine + "/share/orvane", minesData})
                QVERIFY(makeFolder(folder, kNobody));
            if (member == Log) {
                dir.write(QStringLiteral("home/.local/share/orvane/orvane-gui/orvane-gui.log"), "root's old log\n");
                QVERIFY(linkOf(kNobody, secrets.file(), minesData + QStringLiteral("/orvane-gui.log")));
            } else {
                QVERIFY(linkOf(kNobody, secrets.pictures(), minesData + QStringLiteral("/admin_images")));
                QVERIFY(linkOf(kNobody, secrets.file(), minesData + QStringLiteral("/admin_messages")));
            }
        }
        // The home's own times change with the swaps; nothing below it may.
        const QStringList before = everythingIn(secrets.folder) + everythingIn(home);

        int stop[2];
        QCOMPARE(::pipe2(stop, O_CLOEXEC), 0);
        const int homeFolder = ::open(QFile::encodeName(home).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(homeFolder >= 0);
        const QByteArray name = QFile::encodeName(swapped);
        const QByteArray away = name + "-away";
        const pid_t swapper = ::fork();
        if (swapper == 0) {
            ::close(stop[1]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(10);
            for (long round = 0;; ++round) {
                pollfd ready{stop[0], POLLIN, 0};
                if (::poll(&ready, 1, 0) != 0)
                    break;
                if (::renameat(homeFolder, name.constData(), homeFolder, away.constData()) != 0
                    || ::symlinkat("mine", homeFolder, name.constData()) != 0)
                    ::_exit(12);
                for (long spin = 0; spin < round % 64; ++spin)
                    ::sched_yield();
                if (::unlinkat(homeFolder, name.constData(), 0) != 0
                    || ::renameat(homeFolder, away.constData(), homeFolder, name.constData()) != 0)
                    ::_exit(13);
                for (long spin = 0; spin < round % 7; ++spin)
                    ::sched_yield();
            }
            ::_exit(0);
        }
        ::close(stop[0]);
        ::close(homeFolder);
        const QProcessEnvironment env = environmentFor(home, home + QStringLiteral("/tmp"));
        QString problem;
        for (int run = 0; run < 8 && problem.isEmpty(); ++run) {
            const orvtest::ProcessResult result = runMember(member, env);
            problem = result.problem();
        }
        ::close(stop[1]);
        int status = 0;
        QCOMPARE(::waitpid(swapper, &status, 0), swapper);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 qPrintable(QStringLiteral("the swapper ended with %1").arg(status)));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(everythingIn(secrets.folder) + everythingIn(home), before);
    }
};

QTEST_GUILESS_MAIN(tst_OwnFiles)
#include "tst_ownfiles.moc"
