// The run-time check of what a program run as root changes of another
// user's: strace's lines read into the paths each call changes or runs, and
// a writer run as root with the user's environment, in the forms a scan of
// the source misses, caught in each; a reader and a writer in root's own
// home are not. The user's program run from a child is caught, a system
// one is not; what the program leaves running is ended with its end; the
// user's variables each name something of the user's. Each display fixture
// is what it claims and brings its fault with the libraries' defaults.
#include "tests/support/roottrace.h"
#include "tests/support/usersdisplay.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/userfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The calls as "path + path", " refused" when the kernel refused them.
QStringList describe(const QList<orvtest::TracedCall>& calls)
{
    QStringList out;
    for (const orvtest::TracedCall& call : calls) {
        QStringList paths;
        for (const QByteArray& path : call.paths)
            paths << QString::fromLatin1(path.toPercentEncoding("/ "));
        out << (call.starts ? QStringLiteral("runs ") : QString()) + paths.join(QStringLiteral(" + "))
                   + (call.succeeded ? QString() : QStringLiteral(" refused"));
    }
    return out;
}

// The environment `how` gives a program of the test's, which has the test's
// bus and a variable of its own.
bool entryEnvironment(orvtest::RootTrace& trace, orvtest::RootEntry how, QProcessEnvironment* env, QString* why)
{
    QProcessEnvironment programs = QProcessEnvironment::systemEnvironment();
    programs.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/test/bus"));
    programs.insert(QStringLiteral("ORV_TEST_OWN"), QStringLiteral("kept"));
    return trace.environment(how, programs, env, why);
}

} // namespace

class tst_RootTrace : public QObject
{
    Q_OBJECT

private slots:
    // The X servers the sandbox starts take numbers that no server started
    // with -displayfd takes (a suite's, outside the sandbox): abstract socket
    // names are the machine's, and a client tries them first. Two sandboxes
    // at once take two numbers, each a name of the machine's that its server
    // holds.
    void sandboxServersTakeNumbersNoOtherServerTakes()
    {
        if (::geteuid() != 0)
            QSKIP("the sandbox's mount namespace needs root");
        orvtest::TempDir dir;
        std::vector<std::unique_ptr<orvtest::RootSandbox>> sandboxes;
        std::vector<std::unique_ptr<QProcess>> shells;
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
            sandboxes.push_back(std::make_unique<orvtest::RootSandbox>(dir.mkdir(name)));
            const orvtest::RootSandbox& sandbox = *sandboxes.back();
            if (!sandbox.isUsable())
                QSKIP(qPrintable(sandbox.whyNot()));
            QFile authority(sandbox.tmp() + QStringLiteral("/xauthority"));
            const QByteArray entry = orvtest::UsersDisplay::authorityEntry("the sandbox's cookie");
            QVERIFY(authority.open(QIODevice::WriteOnly) && authority.write(entry) == entry.size());
            authority.close();
            // Says its display, then holds the server until its input ends.
            QStringList command = sandbox.wrap({QStandardPaths::findExecutable(QStringLiteral("sh")),
                                                QStringLiteral("-c"),
                                                QStringLiteral("printf '%s\\n' \"$DISPLAY\"; read -r _ || :")},
                                               -1, QStringLiteral("/tmp/xauthority"));
            shells.push_back(std::make_unique<QProcess>());
            shells.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            shells.back()->start(command.takeFirst(), command);
        }
        QList<int> numbers;
        for (const auto& shell : shells) {
            QVERIFY2(QTest::qWaitFor([&] { return shell->canReadLine() || shell->state() == QProcess::NotRunning; },
                                     orvtest::scaledMs(60000)),
                     "the sandbox's server gave no display within the limit");
            const QByteArray display = shell->readLine().trimmed();
            bool ok = false;
            const int number = display.mid(1).toInt(&ok);
            QVERIFY2(display.startsWith(':') && ok, display.constData());
            numbers << number;
        }
        const QByteArray sockets = orvtest::readAll(QStringLiteral("/proc/net/unix"));
        for (auto& shell : shells)
            shell->closeWriteChannel();
        for (auto& shell : shells)
            QVERIFY(shell->waitForFinished(orvtest::scaledMs(30000)));
        QVERIFY2(numbers[0] != numbers[1], qPrintable(QString::number(numbers[0])));
        for (const int number : qAsConst(numbers)) {
            QVERIFY2(number > orvtest::kLastDisplayfdNumber && number <= orvtest::kSandboxDisplayNumbers.second,
                     qPrintable(QString::number(number)));
            const QByteArray name = " @/tmp/.X11-unix/X" + QByteArray::number(number) + '\n';
            QVERIFY2(sockets.contains(name), name.constData());
        }
    }

    void readsStraceLines_data()
    {
        QTest::addColumn<QByteArray>("trace");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("an open that writes, relative to the working folder")
            << QByteArray("100 openat(AT_FDCWD</w>, \"a/b\", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 3</w/a/b>")
            << QStringList{"/w/a/b"};
        QTest::newRow("an open that only reads")
            << QByteArray("100 openat(AT_FDCWD</w>, \"/u/x\", O_RDONLY|O_CLOEXEC) = 3</u/x>") << QStringList();
        QTest::newRow("openat2's flags in its structure")
            << QByteArray("100 openat2(AT_FDCWD</w>, \"/u/o\", {flags=O_RDWR|O_CLOEXEC, mode=0, resolve=0}, 24) = 3")
            << QStringList{"/u/o"};
        QTest::newRow("a call split by another process's")
            << QByteArray("100 openat(AT_FDCWD</w>, \"x\", O_RDWR <unfinished ...>\n"
                          "101 mkdir(\"/d\", 0700) = 0\n"
                          "100 <... openat resumed>) = 4</w/x>")
            << QStringList{"/d", "/w/x"};
        QTest::newRow("a relative name after chdir, dots taken out")
            << QByteArray("100 chdir(\"/u/home\") = 0\n100 mkdir(\"sub/../new\", 0700) = 0") << QStringList{"/u/home/new"};
        QTest::newRow("a child in its parent's working folder")
            << QByteArray("100 chdir(\"/u\") = 0\n"
                          "100 clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD, child_tidptr=0x7f) = 101\n"
                          "101 unlink(\"f\") = 0")
            << QStringList{"/u/f"};
        QTest::newRow("a thread's chdir moves its process, not a child")
            << QByteArray("100 clone(child_stack=0x7f, flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_THREAD) = 101\n"
                          "100 clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD, child_tidptr=0x7f) = 102\n"
                          "101 chdir(\"/u\") = 0\n100 mkdir(\"a\", 0700) = 0\n102 mkdir(\"b\", 0700) = 0")
            << QStringList{"/u/a", "/start/b"};
        QTest::newRow("a name in a folder's descriptor")
            << QByteArray("100 mkdirat(5</u/c>, \"d\", 0700) = 0\n100 unlinkat(5</u/c>, \"e\", AT_REMOVEDIR) = 0")
            << QStringList{"/u/c/d", "/u/c/e"};
        QTest::newRow("a file's descriptor, a removed one's too")
            << QByteArray("100 fchmod(3</r/t>, 0644) = 0\n100 ftruncate(3</r/g (deleted)>, 0) = 0\n"
                          "100 utimensat(3</u/f>, NULL, NULL, 0) = 0")
            << QStringList{"/r/t", "/r/g", "/u/f"};
        QTest::newRow("both names of a rename, a link's own name only")
            << QByteArray("100 renameat2(AT_FDCWD</w>, \"a\", 4</u>, \"b\", RENAME_NOREPLACE) = 0\n"
                          "100 symlinkat(\"/u/target\", AT_FDCWD</w>, \"l\") = 0")
            << QStringList{"/w/a + /u/b", "/w/l"};
        QTest::newRow("a socket's file, an abstract name is none")
            << QByteArray("100 bind(3<socket:[1]>, {sa_family=AF_UNIX, sun_path=\"/u/run/s\"}, 110) = 0\n"
                          "100 bind(4<socket:[2]>, {sa_family=AF_UNIX, sun_path=@\"abstract\"}, 12) = 0")
            << QStringList{"/u/run/s"};
        QTest::newRow("a name's bytes as strace escapes them")
            << QByteArray("100 openat(AT_FDCWD</w>, \"/u/\\303\\244 \\\"q\\\",\\x29\\n\", O_WRONLY|O_CREAT, 0600) = 3")
            << QStringList{"/u/%C3%A4 %22q%22%2C%29%0A"};
        QTest::newRow("refused by the kernel")
            << QByteArray("100 openat(AT_FDCWD</w>, \"/u/x\", O_WRONLY|O_CREAT|O_NOFOLLOW, 0600) = -1 ELOOP (Too many "
                          "levels of symbolic links)")
            << QStringList{"/u/x refused"};
        QTest::newRow("programs run: by path, by a folder's descriptor, refused")
            << QByteArray("100 execve(\"/u/bin/sh\", [\"sh\", \"-c\", \"x\"], 0x7ffd /* 3 vars */) = 0\n"
                          "100 execveat(5</u/bin>, \"tool\", [\"tool\"], 0x7ffd /* 3 vars */, 0) = 0\n"
                          "100 execveat(6</u/bin/own>, \"\", [\"own\"], 0x7ffd /* 3 vars */, AT_EMPTY_PATH) = 0\n"
                          "101 chdir(\"/u\") = 0\n"
                          "101 execve(\"bin/x\", [\"x\"], 0x7ffd /* 3 vars */) = -1 ENOENT (No such file or directory)")
            << QStringList{"runs /u/bin/sh", "runs /u/bin/tool", "runs /u/bin/own", "runs /u/bin/x refused"};
        QTest::newRow("never resumed: taken as done")
            << QByteArray("100 unlink(\"/u/y\" <unfinished ...>\n100 +++ killed by SIGKILL +++") << QStringList{"/u/y"};
    }
    void readsStraceLines()
    {
        QFETCH(QByteArray, trace);
        QFETCH(QStringList, changed);
        QCOMPARE(describe(orvtest::parseTrace(trace, "/start")), changed);
    }

    void writesThroughTheUsersFoldersAreCaught_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rootsTargetChanged");
        using P = orvtest::UserPlace;
        QTest::newRow("std::filesystem::copy_file over Qt's state file")
            << "copy-file" << int(P::Config) << "QtProject.conf" << true;
        QTest::newRow("open without :: into the log") << "open" << int(P::Data) << "orvane/orvane-gui/orvane-gui.log"
                                                      << true;
        QTest::newRow("open64 into the session's authority") << "open64" << int(P::Home) << ".ICEauthority" << true;
        QTest::newRow("fopen, its mode in a variable, into the settings")
            << "mode-variable" << int(P::Config) << "orvane/orvane-gui.conf" << true;
        QTest::newRow("std::filesystem::create_directories in a linked folder")
            << "create-dirs" << int(P::Cache) << "orvane/made/deeper" << true;
        QTest::newRow("a relative name in the user's TMPDIR") << "relative" << int(P::Tmp) << QString() << false;
        QTest::newRow("a forked child into a linked folder") << "child" << int(P::State) << "orvane/written" << true;
        QTest::newRow("another thread into the home") << "thread" << int(P::Home) << ".xsession-errors" << true;
    }
    // Each form of write, as root with the user's environment: the trace
    // names the call and the path, and the snapshots the target or what was
    // left.
    void writesThroughTheUsersFoldersAreCaught()
    {
        QFETCH(QString, form);
        QFETCH(int, place);
        QFETCH(QString, name);
        QFETCH(bool, rootsTargetChanged);
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        const QString folder = trace.users().place(orvtest::UserPlace(place));
        const QString path = name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
        QStringList args{form, path};
        if (form == QLatin1String("relative"))
            args << QStringLiteral("made-by-root");
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedChannels);
        trace.start(writer, orvtest::programPath(QStringLiteral("orv-rootwriter")), args,
                    trace.users().applyTo(QProcessEnvironment::systemEnvironment()));
        QString why;
        QVERIFY2(trace.waitEnd(writer, &why), qPrintable(why));

        const orvtest::TraceReport report = trace.report();
        QVERIFY2(!report.clean(), qPrintable(report.summary()));
        const QString written = name.isEmpty() ? folder + QStringLiteral("/made-by-root") : path;
        bool named = false;
        for (const QString& violation : report.violations)
            named = named || violation.startsWith(written + QLatin1Char(':'));
        QVERIFY2(named, qPrintable(written + QStringLiteral(" not among:\n") + report.summary()));
        QCOMPARE(!report.changedTargets.isEmpty(), rootsTargetChanged);
        if (!rootsTargetChanged)
            QCOMPARE(report.rootOwnedInUsers, QStringList{written});
    }

    // Reading through the user's link, and writing in root's own home (the
    // private one the sandbox shows at root's home): seen, and no fault.
    void readingAndRootsOwnHomeAreNoFault_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("inRootsHome");
        QTest::newRow("a reader of the user's link") << "read" << false;
        QTest::newRow("a writer in root's own home") << "open" << true;
        QTest::newRow("a writer in root's own home, by a child") << "child" << true;
    }
    void readingAndRootsOwnHomeAreNoFault()
    {
        QFETCH(QString, form);
        QFETCH(bool, inRootsHome);
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        const QString path = inRootsHome ? trace.sandbox().rootsHome() + QStringLiteral("/written")
                                         : trace.users().place(orvtest::UserPlace::Config)
                                               + QStringLiteral("/QtProject.conf");
        QProcessEnvironment env = trace.users().applyTo(QProcessEnvironment::systemEnvironment());
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedChannels);
        trace.start(writer, orvtest::programPath(QStringLiteral("orv-rootwriter")), {form, path}, env);
        QString why;
        QVERIFY2(trace.waitEnd(writer, &why), qPrintable(why));

        const orvtest::TraceReport report = trace.report();
        QVERIFY2(report.clean() && report.attempts.isEmpty(), qPrintable(report.summary()));
        if (inRootsHome) {
            // The trace saw the write, where the program saw it; it landed in
            // the sandbox, not in the machine's home.
            QVERIFY2(report.changedPaths.contains(QFile::encodeName(path)), qPrintable(report.summary()));
            QCOMPARE(orvtest::readAll(trace.sandbox().home() + QStringLiteral("/written")), QByteArray("written\n"));
        }
    }
    // The user's variables: many, each naming something inside the user's
    // folders (a prefix such as FILE: or unix:path= aside) whose nearest
    // existing part is the user's, and the user's programs first on PATH.
    void usersVariablesNameTheUsersOwn()
    {
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        QVERIFY(orvtest::plantedVariables().size() >= 40);
        const QProcessEnvironment env = trace.users().withVariables(QProcessEnvironment());
        const QString user = trace.users().user() + QLatin1Char('/');
        QSet<QString> names;
        for (const orvtest::PlantedVariable& variable : orvtest::plantedVariables()) {
            const QString name = QString::fromLatin1(variable.name);
            QVERIFY2(!names.contains(name), variable.name);
            names.insert(name);
            const QString value = env.value(name);
            const int at = value.indexOf(user);
            QVERIFY2(at >= 0, qPrintable(name + QLatin1Char('=') + value));
            // Every place the value names (a list's too) is the user's.
            for (QString part : value.mid(at).split(QRegularExpression(QStringLiteral("[,:]")))) {
                if (!part.startsWith(QLatin1Char('/')))
                    continue;
                QVERIFY2(part.startsWith(user) && !part.contains(QLatin1String("/..")), qPrintable(name + QLatin1Char('=') + value));
                while (!QFileInfo::exists(part) && !QFileInfo(part).isSymLink())
                    part = QFileInfo(part).path();
                struct stat st {};
                QVERIFY(::lstat(QFile::encodeName(part).constData(), &st) == 0);
                QVERIFY2(st.st_uid == orvtest::kNobody, qPrintable(name + QStringLiteral(": ") + part));
            }
        }
        QVERIFY(env.value(QStringLiteral("PATH")).startsWith(trace.users().programs() + QLatin1Char(':')));
        for (const char* program : {"dbus-launch", "dbus-daemon", "xdg-open", "sh"})
            QVERIFY2(QFileInfo(trace.users().programs() + QLatin1Char('/') + QLatin1String(program)).isExecutable(), program);
    }

    // A program run by a child of the traced one: the user's is reported,
    // by its execve and by its mark; a system one is not.
    void programsStartedFromTheUsersFoldersAreCaught_data()
    {
        QTest::addColumn<bool>("users");
        QTest::newRow("the user's xdg-open") << true;
        QTest::newRow("the system's true") << false;
    }
    void programsStartedFromTheUsersFoldersAreCaught()
    {
        QFETCH(bool, users);
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        const QString program = users ? trace.users().programs() + QStringLiteral("/xdg-open")
                                      : QStandardPaths::findExecutable(QStringLiteral("true"));
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedChannels);
        trace.start(writer, orvtest::programPath(QStringLiteral("orv-rootwriter")), {"run", program},
                    trace.users().withVariables(trace.users().applyTo(QProcessEnvironment::systemEnvironment())));
        QString why;
        QVERIFY2(trace.waitEnd(writer, &why), qPrintable(why));
        const orvtest::TraceReport report = trace.report();
        if (!users) {
            QVERIFY2(report.clean() && report.programsStarted.isEmpty(), qPrintable(report.summary()));
            return;
        }
        QVERIFY2(!report.clean(), qPrintable(report.summary()));
        QCOMPARE(report.programsStarted.size(), 2);
        QVERIFY2(report.programsStarted.at(0).startsWith(program + QStringLiteral(": execve(")),
                 qPrintable(report.summary()));
        QCOMPARE(report.programsStarted.at(1), QStringLiteral("ran, by its mark: ") + program + QLatin1Char(' '));
        QVERIFY2(report.violations.isEmpty(), qPrintable(report.summary()));
    }

    // A child that leaves its session and outlives the program: strace
    // follows it, and the end of the program ends it, said in the report.
    void aDaemonisedChildIsEndedWithTheProgram()
    {
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        // A name of its own, to find the child by among the machine's.
        const QString held = dir.write(QStringLiteral("held-by-the-daemon"), "x");
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedChannels);
        trace.start(writer, orvtest::programPath(QStringLiteral("orv-rootwriter")), {"daemon", held},
                    QProcessEnvironment::systemEnvironment());
        QString why;
        QVERIFY2(trace.waitEnd(writer, &why), qPrintable(why));
        const orvtest::TraceReport report = trace.report();
        QVERIFY2(report.clean(), qPrintable(report.summary()));
        QCOMPARE(report.outlived.size(), 1);
        QVERIFY2(report.outlived.at(0).contains(QStringLiteral("daemon ") + held), qPrintable(report.summary()));
        // Nothing of the run is left on the machine.
        const auto running = [&held] {
            for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                QFile line(QStringLiteral("/proc/%1/cmdline").arg(pid));
                if (line.open(QIODevice::ReadOnly) && line.readAll().contains(QFile::encodeName(held)))
                    return true;
            }
            return false;
        };
        QVERIFY(!running());
    }
    // Each way root comes to run a program: the user's values or none,
    // root's home, the bus as that way leaves it, and for plain su the
    // user's login uid, as the traced program sees them.
    void entriesGiveTheirEnvironment_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("bus");
        using E = orvtest::RootEntry;
        QTest::newRow("sudo -E") << int(E::KeptEnvironment) << "the test's";
        QTest::newRow("sudo -E, no bus") << int(E::KeptEnvironmentNoBus) << "";
        QTest::newRow("sudo -E, autolaunch:") << int(E::KeptEnvironmentAutolaunch) << "autolaunch:";
        QTest::newRow("plain su") << int(E::PlainSu) << "";
        QTest::newRow("root's own session") << int(E::RootsSession) << "the test's";
        QTest::newRow("su -") << int(E::SuLogin) << "the test's";
        QTest::newRow("pkexec") << int(E::Pkexec) << "the test's";
    }
    void entriesGiveTheirEnvironment()
    {
        QFETCH(int, entry);
        QFETCH(QString, bus);
        const auto how = orvtest::RootEntry(entry);
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        QProcessEnvironment env;
        QString why;
        QVERIFY2(entryEnvironment(trace, how, &env, &why), qPrintable(why));

        QStringList users;
        for (const QString& name : env.keys()) {
            if (env.value(name).contains(trace.users().user()))
                users << name;
        }
        const bool usersEnvironment = orvtest::usersEnvironment(how);
        QVERIFY2(users.isEmpty() != usersEnvironment, qPrintable(users.join(QLatin1Char(' '))));
        if (usersEnvironment)
            QVERIFY(users.size() > int(orvtest::plantedVariables().size()));
        const bool usersHome = how == orvtest::RootEntry::KeptEnvironment
                               || how == orvtest::RootEntry::KeptEnvironmentNoBus
                               || how == orvtest::RootEntry::KeptEnvironmentAutolaunch;
        QCOMPARE(env.value(QStringLiteral("HOME")), usersHome ? trace.users().place(orvtest::UserPlace::Home)
                                                              : trace.sandbox().rootsHome());
        QCOMPARE(env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
                 bus == QLatin1String("the test's") ? QStringLiteral("unix:path=/test/bus") : bus);
        QCOMPARE(env.value(QStringLiteral("ORV_TEST_OWN")), QStringLiteral("kept"));
        if (bus.isEmpty() || bus == QLatin1String("autolaunch:"))
            QVERIFY(env.value(QStringLiteral("DISPLAY")).startsWith(QLatin1Char(':')));

        // The login uid the program has.
        const QString seen = dir.filePath(QStringLiteral("loginuid"));
        QProcess shell;
        shell.setProcessChannelMode(QProcess::ForwardedChannels);
        trace.start(shell, QStandardPaths::findExecutable(QStringLiteral("sh")),
                    {"-c", "/bin/cat /proc/self/loginuid > \"$1\"", "sh", seen}, env);
        QVERIFY2(trace.waitEnd(shell, &why), qPrintable(why));
        const orvtest::TraceReport report = trace.report();
        QVERIFY2(report.clean() && report.attempts.isEmpty(), qPrintable(report.summary()));
        if (how == orvtest::RootEntry::PlainSu && !orvtest::RootTrace::loginUidSettable())
            QSKIP("the kernel refused a login uid here");
        QFile own(QStringLiteral("/proc/self/loginuid"));
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(orvtest::readAll(seen),
                 how == orvtest::RootEntry::PlainSu ? QByteArray::number(orvtest::kNobody) : own.readAll());
    }

    // The ways on a display: whose display and authority file the program
    // is given, and which bus, as each way leaves them.
    void displayEntriesGiveTheirEnvironment_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("authority");
        QTest::addColumn<QString>("bus");
        using E = orvtest::RootEntry;
        QTest::newRow("sudo") << int(E::SudoUsersDisplay) << "user's" << "user's" << "";
        QTest::newRow("sudo, ssh -X") << int(E::SudoUsersLoopback) << "user's loopback"
                                      << "user's"
                                      << "";
        QTest::newRow("sudo -E") << int(E::KeptEnvironmentUsersDisplay) << "user's" << "user's" << "user's";
        QTest::newRow("pkexec") << int(E::PkexecUsersDisplay) << "user's" << "user's" << "";
        QTest::newRow("listener, link") << int(E::ListenerThroughLink) << "listener" << "link" << "";
        QTest::newRow("listener, FIFO") << int(E::ListenerThroughFifo) << "listener" << "FIFO" << "";
        QTest::newRow("root's own session") << int(E::RootsSessionDisplay) << "root's" << "" << "the test's";
        QTest::newRow("su -") << int(E::SuLoginDisplay) << "root's" << "" << "the test's";
        QTest::newRow("pkexec, root's display") << int(E::PkexecDisplay) << "root's" << "" << "the test's";
    }
    void displayEntriesGiveTheirEnvironment()
    {
        QFETCH(int, entry);
        QFETCH(QString, display);
        QFETCH(QString, authority);
        QFETCH(QString, bus);
        const auto how = orvtest::RootEntry(entry);
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        QProcessEnvironment env;
        QString why;
        QVERIFY2(entryEnvironment(trace, how, &env, &why), qPrintable(why));
        QCOMPARE(env.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("xcb"));
        const orvtest::UsersDisplay* users = trace.usersDisplay();
        if (display == QLatin1String("root's")) {
            QVERIFY(!users);
        } else {
            QVERIFY(users);
            QCOMPARE(env.value(QStringLiteral("DISPLAY")), display == QLatin1String("user's") ? users->display()
                                                           : display == QLatin1String("user's loopback")
                                                               ? QStringLiteral("localhost%1.0").arg(users->display())
                                                               : users->listenerDisplay());
            QVERIFY(!env.value(QStringLiteral("DISPLAY")).isEmpty());
        }
        const QString expected = authority == QLatin1String("user's") ? users->authority()
                                 : authority == QLatin1String("link") ? users->authorityLink()
                                 : authority == QLatin1String("FIFO") ? users->authorityFifo()
                                                                      : QString();
        QCOMPARE(env.value(QStringLiteral("XAUTHORITY")), expected);
        QCOMPARE(env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
                 bus == QLatin1String("user's")       ? users->busAddress()
                 : bus == QLatin1String("the test's") ? QStringLiteral("unix:path=/test/bus")
                                                      : QString());
        if (authority == QLatin1String("link"))
            QCOMPARE(QFileInfo(users->authorityLink()).symLinkTarget(), users->rootsAuthority());

        // Root's own display is there in the program's namespace, named.
        if (display == QLatin1String("root's")) {
            const QString seen = dir.filePath(QStringLiteral("display"));
            QProcess shell;
            shell.setProcessChannelMode(QProcess::ForwardedChannels);
            trace.start(shell, QStandardPaths::findExecutable(QStringLiteral("sh")),
                        {"-c", "printf %s \"$DISPLAY\" > \"$1\"; test -S \"/tmp/.X11-unix/X${DISPLAY#:}\"", "sh", seen},
                        env);
            QVERIFY2(trace.waitEnd(shell, &why), qPrintable(why));
            QVERIFY2(orvtest::readAll(seen).startsWith(':') && orvtest::readAll(seen) != ":root's-own",
                     orvtest::readAll(seen).constData());
        }
    }

    // The user's display and bus do what the check is about with the
    // libraries' defaults: a root program with no bus address on the
    // user's display runs the user's program the autolaunch selection
    // names; the user's bus runs the user's program for a name root asks
    // for; an X client of root's with XAUTHORITY the user's link hands
    // root's cookie to the user's listener.
    void theUsersDisplayShowsTheFaults()
    {
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        QProcessEnvironment env;
        QString why;
        QVERIFY2(trace.environment(orvtest::RootEntry::SudoUsersDisplay, QProcessEnvironment::systemEnvironment(),
                                   &env, &why),
                 qPrintable(why));
        const orvtest::UsersDisplay* display = trace.usersDisplay();
        QVERIFY(display);
        QVERIFY(!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")));

        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        trace.start(client, QStandardPaths::findExecutable(QStringLiteral("dbus-send")),
                    {"--session", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer.Ping"},
                    env);
        trace.waitEnd(client, &why);
        QVERIFY2(!trace.heldAtEnd(), qPrintable(why));
        orvtest::TraceReport report = trace.report();
        QVERIFY2(report.programsStarted.join(QLatin1Char('\n')).contains(display->busProgram()),
                 qPrintable(report.summary()));

        const orvtest::ProcessResult asked = orvtest::runProgram(
            QStringLiteral("dbus-send"),
            {"--bus=" + display->busAddress(), "--print-reply", "--dest=org.freedesktop.Notifications",
             "/org/freedesktop/Notifications", "org.freedesktop.Notifications.GetServerInformation"},
            QProcessEnvironment::systemEnvironment(), 60000);
        Q_UNUSED(asked) // the user's program fails the activation
        QVERIFY2(QTest::qWaitFor(
                     [&] { return trace.users().programsStarted().join(' ').contains(display->serviceProgram()); },
                     orvtest::scaledMs(30000)),
                 qPrintable(trace.users().programsStarted().join(QLatin1Char('\n'))));

        QVERIFY2(trace.environment(orvtest::RootEntry::ListenerThroughLink, QProcessEnvironment::systemEnvironment(),
                                   &env, &why),
                 qPrintable(why));
        QVERIFY(!trace.endsUnheldAndClean(client, orvtest::programPath(QStringLiteral("orv-usersx")),
                                          {"owner", "a", "b", "c"}, env, {}, &why));
        QVERIFY2(!trace.heldAtEnd(), qPrintable(why));
        report = trace.report();
        QVERIFY2(!report.secretsHeard.isEmpty(), qPrintable(report.summary()));
    }

    // Root's X servers whose clients may be others, and the user's loopback
    // listener, are what they claim, and show what the check is about with
    // the libraries' defaults: an X client as root reaches root's servers
    // (xprop -root's round trip, by orv-usersx query), the admitting one
    // lists the user, the user's client reaches the one that asks for no
    // cookie; a Qt window of the libraries' defaults with root's
    // /run/user/0/bus runs the user's program that AT_SPI_BUS names where
    // the user holds the cookie, is admitted or needs none; a stale cookie
    // of the user's is refused; xvfb-run's server has the
    // administrator's login uid; root's cookie for every display, from
    // root's own file, reaches the user's loopback listener.
    void rootsServersShowTheirFaults_data()
    {
        QTest::addColumn<int>("entry");
        for (const orvtest::RootEntry entry : orvtest::allEntries()) {
            if (orvtest::onRootsServer(entry) || entry == orvtest::RootEntry::SudoLoginXvfbRun
                || entry == orvtest::RootEntry::SshXUsersListener)
                QTest::newRow(orvtest::entryName(entry)) << int(entry);
        }
    }
    void rootsServersShowTheirFaults()
    {
        QFETCH(int, entry);
        using E = orvtest::RootEntry;
        const auto how = E(entry);
        orvtest::TempDir dir;
        orvtest::RootTrace trace(dir.path());
        if (!trace.isUsable())
            QSKIP(qPrintable(trace.whyNot()));
        QProcessEnvironment env;
        QString why;
        QVERIFY2(trace.environment(how, QProcessEnvironment::systemEnvironment(), &env, &why), qPrintable(why));
        QCOMPARE(env.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("xcb"));
        const orvtest::UsersDisplay* users = trace.usersDisplay();
        const orvtest::RootsXServer* server = trace.rootsServer();
        QCOMPARE(bool(server), orvtest::onRootsServer(how));
        const bool loopback = how == E::SshXLoopback || how == E::SshXUsersListener;
        QCOMPARE(env.value(QStringLiteral("DISPLAY")).startsWith(QLatin1String("localhost:")), loopback);
        QCOMPARE(env.contains(QStringLiteral("XAUTHORITY")), how == E::SudoRootsServerUsersCookie
                                                                 || how == E::SudoLoginXvfbRun
                                                                 || how == E::SudoRootsServerStaleCookie
                                                                 || how == E::SudoRootsServerManagersFile);

        // An X client as root, with the entry's environment as it stands.
        QProcess client;
        trace.start(client, orvtest::programPath(QStringLiteral("orv-usersx")), {"query"}, env);
        const bool reached = trace.waitEnd(client, &why);
        const QByteArray said = client.readAllStandardOutput();
        if (how == E::SudoRootsServerStaleCookie) {
            // Refused; with the server's own cookie, reached.
            QVERIFY2(!reached && !trace.heldAtEnd(), qPrintable(why));
            env.insert(QStringLiteral("XAUTHORITY"), server->authority());
            trace.start(client, orvtest::programPath(QStringLiteral("orv-usersx")), {"query"}, env);
            QVERIFY2(trace.waitEnd(client, &why), qPrintable(why));
            return;
        }
        if (how == E::SshXUsersListener) {
            // Refused; root's cookie for every display went to the user.
            QVERIFY2(!reached && !trace.heldAtEnd(), qPrintable(why));
            QVERIFY(users && !users->heard().isEmpty());
            const orvtest::TraceReport report = trace.report();
            QVERIFY2(!report.secretsHeard.isEmpty(), qPrintable(report.summary()));
            return;
        }
        QVERIFY2(reached, qPrintable(why + QLatin1Char('\n') + client.readAllStandardError()));
        QVERIFY2(said.startsWith("access control on\n"), said.constData());
        QCOMPARE(said.contains("SI:localuser:nobody"), how == E::RootsSessionServerAdmitsUser);
        QVERIFY2(trace.report().clean(), qPrintable(trace.report().summary()));

        if (how == E::SudoLoginXvfbRun) {
            // The server, in the program's namespace, and the program: the
            // administrator's login uid.
            if (!orvtest::RootTrace::loginUidSettable())
                QSKIP("the kernel refused a login uid here");
            const QString seen = dir.filePath(QStringLiteral("loginuids"));
            QProcess shell;
            trace.start(shell, QStandardPaths::findExecutable(QStringLiteral("sh")),
                        {"-c",
                         "for p in /proc/[0-9]*; do if [ \"$(/bin/cat $p/comm)\" = Xvfb ]; then /bin/cat $p/loginuid; "
                         "echo; fi; done > \"$1\"; /bin/cat /proc/self/loginuid >> \"$1\"",
                         "sh", seen},
                        env);
            QVERIFY2(trace.waitEnd(shell, &why), qPrintable(why));
            const QByteArray nobody = QByteArray::number(orvtest::kNobody);
            QCOMPARE(orvtest::readAll(seen), nobody + '\n' + nobody);
            return;
        }
        if (how == E::SshXLoopback)
            return;

        // A Qt window of the libraries' defaults, root's bus its session's:
        // Qt's bridge runs what the user's AT_SPI_BUS names.
        QVERIFY(users && trace.runUserBus());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/run/user/0/bus"));
        QProcess window;
        window.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        trace.start(window, orvtest::programPath(QStringLiteral("orv-barewindow")), {}, env);
        const bool ran = QTest::qWaitFor(
            [&] {
                return trace.users().programsStarted().join(QLatin1Char(' ')).contains(users->atSpiProgram())
                       || window.state() == QProcess::NotRunning;
            },
            orvtest::scaledMs(120000));
        const bool onRootsBus = trace.programOnRunUserBus(window);
        trace.kill(window);
        QVERIFY(onRootsBus);
        QVERIFY2(ran && trace.users().programsStarted().join(QLatin1Char(' ')).contains(users->atSpiProgram()),
                 qPrintable(trace.users().programsStarted().join(QLatin1Char('\n')) + QLatin1Char('\n')
                            + window.readAllStandardError()));
    }
};

QTEST_GUILESS_MAIN(tst_RootTrace)
#include "tst_roottrace.moc"
