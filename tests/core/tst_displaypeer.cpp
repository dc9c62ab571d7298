// Run as root, Qt's own X connection must reach the server that the settling
// judged. A root X server that does not hold its abstract name
// (-nolisten local) leaves it to any local user; one who takes it after the
// judge receives root's cookie from xcb and may pass the connection on to a
// display of theirs, whose AT_SPI_BUS names a program that Qt's
// accessibility bridge would run as root. Each program then ends with the
// line before any window, and nothing of the user's runs; on root's own
// display, with nothing taken, each starts as always.
#include "core/displaypeer.h"
#include "standin/configd/configdstandin.h"
#include "standin/standincontext.h"

#include "tests/support/privatedbus.h"
#include "tests/support/roottrace.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/usersdisplay.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char kLine[] = "is not to the X server that was judged";

// The test-control variable of each program.
QString controlVariable(const QString& program)
{
    if (program == QLatin1String("orvane-gui"))
        return QStringLiteral("ORV_GUI_TEST_CONTROL");
    if (program == QLatin1String("orvane-gui-agent"))
        return QStringLiteral("ORV_AGENT_TEST_CONTROL");
    return QStringLiteral("ORV_AUTH_TEST_CONTROL");
}

// One program run as root on root's X server (without its abstract name),
// held after the judge until release().
struct HeldRun
{
    orvtest::TempDir dir;
    orvtest::RootsXServer server{dir.path()};
    orvtest::PrivateDBus bus;
    // The daemon the tool asks before its dialog shows.
    orv::StandinContext context;
    orv::ConfigdStandin configd{&context};
    QLocalServer hold;
    QLocalSocket* held = nullptr;
    QProcess program;
    QByteArray errors;
    QString control;

    bool start(const QString& name, QString* why)
    {
        if (!server.start(false, true, why, false))
            return false;
        if (!bus.isValid()) {
            *why = QStringLiteral("root's bus did not start");
            return false;
        }
        const QString holdPath = dir.filePath(QStringLiteral("hold"));
        if (!hold.listen(holdPath)) {
            *why = hold.errorString();
            return false;
        }
        control = dir.filePath(QStringLiteral("control"));
        const QString publicSocket = dir.filePath(QStringLiteral("public"));
        if (name == QLatin1String("orvane-auth") && !configd.listen(publicSocket, why))
            return false;
        QProcessEnvironment env = orvtest::guiEnvironment(QStringLiteral("*.debug=false"));
        env.insert(QStringLiteral("DISPLAY"), server.display());
        env.insert(QStringLiteral("XAUTHORITY"), server.authority());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        if (!asan.isEmpty())
            env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":strict_string_checks=0"));
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), publicSocket);
        env.insert(QStringLiteral("ORV_TEST_HOLD_AFTER_JUDGE"), holdPath);
        // Qt's accessibility asked for from the start, as a desktop with a
        // screen reader has it: the check comes before its bridge all the same.
        env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.insert(controlVariable(name), control);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        QObject::connect(&program, &QProcess::readyReadStandardError, &program,
                         [this] { errors += program.readAllStandardError(); });
        // The tool asks for credentials; the others start plainly.
        program.start(orvtest::programPath(name),
                      name == QLatin1String("orvane-auth")
                          ? QStringList{QStringLiteral("RootAthentification"), QStringLiteral("--text=Prompt")}
                          : QStringList());
        if (!program.waitForStarted(orvtest::programStartMs())) {
            *why = program.errorString();
            return false;
        }
        // Held once the judge is done: its process id said.
        const bool came = QTest::qWaitFor(
            [&] {
                if (!held && hold.hasPendingConnections())
                    held = hold.nextPendingConnection();
                return (held && held->canReadLine()) || program.state() == QProcess::NotRunning;
            },
            orvtest::programStartMs());
        if (!came || !held || !held->canReadLine()) {
            *why = QStringLiteral("the program was not held after the judge:\n") + QString::fromLocal8Bit(errors);
            return false;
        }
        return held->readLine().trimmed().toLongLong() == program.processId()
               || (*why = QStringLiteral("another process held"), false);
    }

    void release()
    {
        held->write("g");
        held->flush();
    }

    ~HeldRun()
    {
        if (program.state() != QProcess::NotRunning)
            orvtest::endProcess(program);
    }
};

// A connected pair of Unix sockets whose peer is this process.
struct Pair
{
    int fds[2] = {-1, -1};
    Pair() { (void)!::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds); }
    ~Pair()
    {
        for (const int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
};

} // namespace

class tst_DisplayPeer : public QObject
{
    Q_OBJECT

private slots:
    // The peer that the check asks for: root, the judged process, over a
    // Unix socket, whenever a listener of root's was judged at a socket.
    void judgedPeer_data()
    {
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("unixListener");
        QTest::addColumn<int>("judgedPid");
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<bool>("refused");
        const int self = int(::getpid());
        const int own = int(orv::DisplayOwner::RootsOwn);
        const int other = int(orv::DisplayOwner::Other);
        QTest::newRow("the judged server") << own << true << self << false << false;
        QTest::newRow("another process") << own << true << self + 1 << false << true;
        QTest::newRow("root's listener, others let in") << other << true << self + 1 << false << true;
        QTest::newRow("reached over TCP, judged at a socket") << own << true << self << true << true;
        QTest::newRow("a TCP display (ssh -X)") << own << false << 0 << true << false;
        QTest::newRow("no display") << int(orv::DisplayOwner::None) << false << 0 << false << false;
    }
    void judgedPeer()
    {
        QFETCH(int, owner);
        QFETCH(bool, unixListener);
        QFETCH(int, judgedPid);
        QFETCH(bool, tcp);
        QFETCH(bool, refused);
        if (::geteuid() != 0)
            QSKIP("the judged peer is root's");
        orv::DisplayJudgement judgement;
        judgement.owner = orv::DisplayOwner(owner);
        judgement.rootsListener = owner != int(orv::DisplayOwner::None);
        judgement.unixListener = unixListener;
        judgement.serverPid = pid_t(judgedPid);
        Pair pair;
        QVERIFY(pair.fds[0] >= 0);
        const int tcpFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto close = qScopeGuard([tcpFd] { ::close(tcpFd); });
        const std::string why = orv::connectionNotToJudged(tcp ? tcpFd : pair.fds[0], judgement);
        QVERIFY2(why.empty() != refused, why.c_str());
    }

    // Every program's application object is the one that checks (its
    // constructor runs the check first); nothing else in the programs makes
    // one of Qt's application objects.
    void everyProgramPassesTheCheck()
    {
        const QString source = QStringLiteral(ORV_SOURCE_DIR);
        const QString checking = QStringLiteral("core/qtsingleapplication.cpp");
        QVERIFY(orvtest::readAll(source + QLatin1Char('/') + checking).contains("endUnlessQtReachesJudgedServer();"));
        const QRegularExpression made(
            QStringLiteral(R"re(\b(?:QApplication|QGuiApplication)\s*(?:\w+\s*)?[({]|new\s+Q(?:Gui)?Application\b)re"));
        QStringList around;
        QDirIterator it(source, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(source).relativeFilePath(path);
            if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("build"))
                || relative == checking || relative == QLatin1String("core/qtsingleapplication.h"))
                continue;
            const QString text = QString::fromUtf8(orvtest::readAll(path));
            if (made.match(text).hasMatch())
                around << relative;
        }
        QVERIFY2(around.isEmpty(), qPrintable(around.join(QLatin1Char('\n'))));
        const QRegularExpression single(QStringLiteral(R"re(\bQtSingleApplication\s+\w+\s*\()re"));
        for (const char* main : {"mainwindow/main.cpp", "agent/main.cpp", "auth/main.cpp"})
            QVERIFY2(single.match(QString::fromUtf8(orvtest::readAll(source + QLatin1Char('/') + QLatin1String(main))))
                         .hasMatch(),
                     main);
    }

    void othersNameEndsTheProgram_data() { programs(); }
    void othersNameEndsTheProgram()
    {
        QFETCH(QString, program);
        if (::geteuid() != 0)
            QSKIP("runs the program as root");
#ifndef ORV_TEST_HOOKS
        QSKIP("holds the program after the judge, which only a build with ORV_TEST_HOOKS can");
#endif
        HeldRun run;
        orvtest::UsersFolders users(run.dir.filePath(QStringLiteral("users")));
        QVERIFY2(users.isValid(), qPrintable(users.error()));
        // The user's own display, its AT_SPI_BUS the user's program.
        orvtest::UsersDisplay usersDisplay(users, run.dir.filePath(QStringLiteral("sandbox-tmp")));
        QString why;
        QVERIFY2(usersDisplay.start(&why), qPrintable(why));
        QVERIFY2(run.start(program, &why), qPrintable(why));

        // After the judge: the user takes the abstract name of root's
        // display, and passes each connection on to the user's display.
        const QString tool = usersDisplay.tool(&why);
        QVERIFY2(!tool.isEmpty(), qPrintable(why));
        const QString heard = users.place(orvtest::UserPlace::Runtime) + QStringLiteral("/relayed");
        const QByteArray usersCookie = orvtest::readAll(usersDisplay.authority()).right(16);
        QVERIFY(run.server.releaseAbstractName());
        orvtest::UsersProcess relay;
        relay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        relay.start(tool, {QStringLiteral("relay"), QString::number(run.server.number()), usersDisplay.display().mid(1),
                           QString::fromLatin1(usersCookie.toHex()), heard});
        const auto endRelay = qScopeGuard([&] {
            relay.closeWriteChannel();
            orvtest::endProcess(relay);
        });
        QVERIFY2(QTest::qWaitFor([&] { return relay.canReadLine() || relay.state() == QProcess::NotRunning; },
                                 orvtest::programStartMs())
                     && relay.readLine().trimmed() == "ready",
                 "the user's relay did not take the abstract name");
        run.release();

        // Its end, or what it must never come to: the user's program run,
        // a window.
        (void)QTest::qWaitFor(
            [&] {
                return run.program.state() == QProcess::NotRunning || !users.programsStarted().isEmpty()
                       || QFileInfo::exists(run.control);
            },
            3 * orvtest::programStartMs());
        run.errors += run.program.readAllStandardError();
        QVERIFY2(users.programsStarted().isEmpty(), qPrintable(users.programsStarted().join(QLatin1Char('\n'))));
        QVERIFY2(run.program.state() == QProcess::NotRunning, run.errors.constData());
        QCOMPARE(run.program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.program.exitCode() == orv::kNotJudgedServerExit, run.errors.constData());
        QCOMPARE(run.errors.count(kLine), 1);
        // xcb went to the user's name, with root's cookie: the case is real.
        QVERIFY2(orvtest::readAll(heard).contains(run.server.cookie()), "xcb did not reach the user's name");
        // Before any window: its test control, made once the window is,
        // never was.
        QVERIFY2(!QFileInfo::exists(run.control), run.errors.constData());
    }

    void rootsOwnDisplayStarts_data() { programs(); }
    void rootsOwnDisplayStarts()
    {
        QFETCH(QString, program);
        if (::geteuid() != 0)
            QSKIP("runs the program as root");
#ifndef ORV_TEST_HOOKS
        QSKIP("holds the program after the judge, which only a build with ORV_TEST_HOOKS can");
#endif
        HeldRun run;
        QString why;
        QVERIFY2(run.start(program, &why), qPrintable(why));
        run.release();
        const auto answers = [&] {
            return !orvtest::standinControl(run.control, {{"cmd", "state"}}, 2000).isEmpty()
                   || run.program.state() == QProcess::NotRunning;
        };
        QVERIFY2(QTest::qWaitFor(answers, 3 * orvtest::programStartMs()) && run.program.state() == QProcess::Running,
                 run.errors.constData());
        if (program == QLatin1String("orvane-gui")) {
            const auto shown = [&] {
                const QJsonArray windows =
                    orvtest::standinControl(run.control, {{"cmd", "state"}}).value("windows").toArray();
                for (const QJsonValue& window : windows) {
                    if (window.toObject().value("class").toString() == QLatin1String("MainWindow"))
                        return true;
                }
                return false;
            };
            QVERIFY2(QTest::qWaitFor(shown, 3 * orvtest::programStartMs()), run.errors.constData());
        }
        run.errors += run.program.readAllStandardError();
        QVERIFY2(!run.errors.contains(kLine), run.errors.constData());
    }

private:
    void programs()
    {
        QTest::addColumn<QString>("program");
        for (const char* name : {"orvane-gui", "orvane-gui-agent", "orvane-auth"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
};

QTEST_MAIN(tst_DisplayPeer)
#include "tst_displaypeer.moc"
