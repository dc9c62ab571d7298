// The run-time check of what a program run as root changes of another
// user's: strace's lines read into the paths each call changes, and a
// writer run as root with the user's environment, in the forms a scan of
// the source misses, caught in each; a reader and a writer in root's own
// home are not.
#include "tests/support/roottrace.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

namespace {

// The calls as "path + path", " refused" when the kernel refused them.
QStringList describe(const QList<orvtest::TracedCall>& calls)
{
    QStringList out;
    for (const orvtest::TracedCall& call : calls) {
        QStringList paths;
        for (const QByteArray& path : call.paths)
            paths << QString::fromLatin1(path.toPercentEncoding("/ "));
        out << paths.join(QStringLiteral(" + ")) + (call.succeeded ? QString() : QStringLiteral(" refused"));
    }
    return out;
}

} // namespace

class tst_RootTrace : public QObject
{
    Q_OBJECT

private slots:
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
};

QTEST_GUILESS_MAIN(tst_RootTrace)
#include "tst_roottrace.moc"
