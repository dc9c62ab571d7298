// Run as root, Qt's own X connection must reach the listener that the
// settling judged. A root X server that does not hold its abstract name
// (-nolisten local) leaves it to any local user; one who takes it after the
// judge receives root's cookie from xcb and may pass the connection on to a
// display of theirs, whose AT_SPI_BUS names a program that Qt's
// accessibility bridge would run as root. Each program then ends with the
// line before any window, and nothing of the user's runs; on root's own
// display, with nothing taken, each starts as always. Where the judge found
// root's listener over TCP (":N" served on TCP alone, "localhost:N" whose
// listener holds one loopback address), Qt is handed that address alone:
// the free Unix names and the other loopback address, taken after the
// judge, receive nothing, and the window comes up on root's display.
#include "core/displaypeer.h"
#include "standin/configd/configdstandin.h"
#include "standin/standincontext.h"

#include "tests/support/privatedbus.h"
#include "tests/support/roottrace.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/usersdisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// One program run as root on root's X server (start(): one without its
// abstract name; startProgram(): a display of the test's choice), held after
// the judge until release().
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
        return server.start(false, true, why, false)
               && startProgram(name, server.display(), server.authority(), {}, why);
    }

    // The program on `display` with root's authority file `authority`, run
    // through `wrapper` (a command that ends by running the rest) when one
    // is given.
    bool startProgram(const QString& name, const QString& display, const QString& authority, const QStringList& wrapper,
                      QString* why)
    {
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
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XAUTHORITY"), authority);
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
        QStringList command = wrapper;
        command << orvtest::programPath(name);
        if (name == QLatin1String("orvane-auth"))
            command << QStringLiteral("RootAthentification") << QStringLiteral("--text=Prompt");
        program.start(command.takeFirst(), command);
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

// A listener of the overflow user's on 127.0.0.1 at a free port, in a child
// that holds it until the object goes.
struct UsersTcpListener
{
    pid_t child = -1;
    quint16 port = 0;
    UsersTcpListener()
    {
        int said[2] = {-1, -1};
        if (::pipe2(said, O_CLOEXEC) != 0)
            return;
        child = ::fork();
        if (child == 0) {
            // Only calls that are safe after a fork.
            struct sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            // Made as the user: the kernel's table names a socket's maker.
            int fd = -1;
            if (::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0
                && ::setresuid(65534, 65534, 65534) == 0
                && (fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) >= 0
                && ::bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 8) == 0
                && ::getsockname(fd, reinterpret_cast<struct sockaddr*>(&address), &length) == 0)
                (void)!::write(said[1], &address.sin_port, sizeof address.sin_port);
            ::close(said[1]);
            ::pause();
            ::_exit(0);
        }
        ::close(said[1]);
        quint16 network = 0;
        if (child > 0 && ::read(said[0], &network, sizeof network) == ssize_t(sizeof network))
            port = ntohs(network);
        ::close(said[0]);
    }
    ~UsersTcpListener()
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
        }
    }
};

// A TCP connection to `port` of the loopback (IPv6's when `ipv6`), and the
// listener of root's there when `listen`; -1 where there is none.
struct TcpPair
{
    int listening = -1;
    int connected = -1;
    quint16 port = 0;
    // A listener of this process's (root's) at a free port.
    explicit TcpPair(bool ipv6)
    {
        listening = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        struct sockaddr_storage address = {};
        socklen_t length = ipv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
        if (ipv6) {
            auto* six = reinterpret_cast<struct sockaddr_in6*>(&address);
            six->sin6_family = AF_INET6;
            six->sin6_addr = in6addr_loopback;
            const int on = 1;
            ::setsockopt(listening, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
        } else {
            auto* v4 = reinterpret_cast<struct sockaddr_in*>(&address);
            v4->sin_family = AF_INET;
            v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        }
        if (::bind(listening, reinterpret_cast<struct sockaddr*>(&address), length) != 0 || ::listen(listening, 8) != 0
            || ::getsockname(listening, reinterpret_cast<struct sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(ipv6 ? reinterpret_cast<struct sockaddr_in6*>(&address)->sin6_port
                          : reinterpret_cast<struct sockaddr_in*>(&address)->sin_port);
        connect(address, length);
    }
    // A connection to another's listener at `port` of IPv4's loopback.
    explicit TcpPair(quint16 to)
        : port(to)
    {
        struct sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(to);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(reinterpret_cast<const struct sockaddr_storage&>(address), sizeof address);
    }
    void connect(const struct sockaddr_storage& address, socklen_t length)
    {
        connected = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(connected, reinterpret_cast<const struct sockaddr*>(&address), length) != 0) {
            ::close(connected);
            connected = -1;
        }
    }
    ~TcpPair()
    {
        for (const int fd : {listening, connected}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
};

// A hosts file that names the loopback's ::1 first (as Debian's does),
// or 127.0.0.1 alone (as some systems' do): xcb, given "localhost", tries
// them in the order that getaddrinfo sorts them, ::1 first whenever named.
QByteArray hostsNaming(bool sixFirst)
{
    return sixFirst ? "::1 localhost ip6-localhost ip6-loopback\n127.0.0.1 localhost\n" : "127.0.0.1 localhost\n";
}

// The command that runs the rest in a mount namespace of its own whose
// /etc/hosts is `hosts`; empty when the tools are missing.
QStringList withHosts(const QString& hosts)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
    if (unshare.isEmpty() || mount.isEmpty())
        return {};
    return {unshare,
            QStringLiteral("--mount"),
            QStringLiteral("--propagation"),
            QStringLiteral("private"),
            QStringLiteral("--"),
            QStringLiteral("/bin/sh"),
            QStringLiteral("-c"),
            QStringLiteral("\"$0\" --bind \"$1\" /etc/hosts && shift && exec \"$@\""),
            mount,
            hosts};
}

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
        // Root's cookie went to a listener whose way the judge did not
        // keep: nothing to hold Qt's connection to.
        QTest::newRow("root's listener, its way not known") << other << false << 0 << true << true;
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

    // A TCP listener judged root's: Qt's socket must be TCP to the judged
    // loopback address and port, where every listener is root's now.
    void judgedTcpPeer_data()
    {
        QTest::addColumn<bool>("judgedV6");
        QTest::addColumn<int>("portShift");
        QTest::addColumn<QString>("reached");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the judged listener on 127.0.0.1") << false << 0 << "root's on 4" << false;
        QTest::newRow("the judged listener on ::1") << true << 0 << "root's on 6" << false;
        QTest::newRow("another port") << false << 1 << "root's on 4" << true;
        QTest::newRow("judged on ::1, reached on 127.0.0.1") << true << 0 << "root's on 4" << true;
        QTest::newRow("judged on 127.0.0.1, reached on ::1") << false << 0 << "root's on 6" << true;
        QTest::newRow("a Unix socket") << false << 0 << "a Unix socket" << true;
        QTest::newRow("a user's listener at the judged address and port") << false << 0 << "a user's on 4" << true;
    }
    void judgedTcpPeer()
    {
        QFETCH(bool, judgedV6);
        QFETCH(int, portShift);
        QFETCH(QString, reached);
        QFETCH(bool, refused);
        if (::geteuid() != 0)
            QSKIP("the judged listener is root's");
        std::unique_ptr<UsersTcpListener> users;
        std::unique_ptr<TcpPair> tcp;
        Pair pair;
        int fd = pair.fds[0];
        quint16 port = 6000;
        if (reached == QLatin1String("a user's on 4")) {
            users = std::make_unique<UsersTcpListener>();
            QVERIFY(users->port > 0);
            tcp = std::make_unique<TcpPair>(users->port);
        } else if (reached != QLatin1String("a Unix socket")) {
            tcp = std::make_unique<TcpPair>(reached.endsWith(QLatin1Char('6')));
            if (reached.endsWith(QLatin1Char('6')) && tcp->connected < 0)
                QSKIP("no IPv6 loopback here");
        }
        if (tcp) {
            QVERIFY(tcp->connected >= 0);
            fd = tcp->connected;
            port = tcp->port;
        }
        orv::DisplayJudgement judgement;
        judgement.owner = orv::DisplayOwner::Other;
        judgement.rootsListener = true;
        judgement.tcpListener = true;
        judgement.tcpV6 = judgedV6;
        judgement.tcpPort = unsigned(port + portShift);
        const std::string why = orv::connectionNotToJudged(fd, judgement);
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

    // Where the judge found root's listener over TCP, Qt is handed that
    // address and port alone. "tcp alone": root's server named ":N" listens
    // on TCP only, so the judge follows xcb's fallback to localhost, and both
    // Unix names stay free. "on 127.0.0.1 alone" ("on ::1 alone"): the
    // display is "localhost:N.0", root's listener (a forwarding, as ssh -X's
    // with its daemon bound to one family) holds that address only, and the
    // hosts file names ::1 first (root's on 127.0.0.1), or 127.0.0.1 alone
    // (root's on ::1). In the hold after the judge, a user takes the place
    // that xcb would try first, or nothing is taken; or root's listener goes
    // (its ssh session ends) and a user takes its very address and port:
    // the one way left, where the check of Qt's connection ends the program
    // with its line before any window.
    void judgedWayIsTheOnlyWay_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("taken");
        const std::pair<const char*, const char*> shapes[] = {
            {"tcp alone", "path"},          {"tcp alone", "abstract"},  {"tcp alone", ""},
            {"on 127.0.0.1 alone", "tcp6"}, {"on 127.0.0.1 alone", ""}, {"on ::1 alone", "tcp4"},
            {"on 127.0.0.1 alone", "tcp4 in root's place"},
        };
        for (const char* program : {"orvane-gui", "orvane-gui-agent", "orvane-auth"}) {
            for (const auto& [shape, taken] : shapes) {
                const QString where = *taken ? QStringLiteral("a user's at its %1").arg(QLatin1String(taken))
                                             : QStringLiteral("no one takes a place");
                QTest::addRow("%s, %s, %s", program, shape, qPrintable(where))
                    << QString::fromLatin1(program) << QString::fromLatin1(shape) << QString::fromLatin1(taken);
            }
        }
    }
    void judgedWayIsTheOnlyWay()
    {
        QFETCH(QString, program);
        QFETCH(QString, shape);
        QFETCH(QString, taken);
        if (::geteuid() != 0)
            QSKIP("runs the program as root");
#ifndef ORV_TEST_HOOKS
        QSKIP("holds the program after the judge, which only a build with ORV_TEST_HOOKS can");
#endif
        HeldRun run;
        orvtest::UsersFolders users(run.dir.filePath(QStringLiteral("users")));
        QVERIFY2(users.isValid(), qPrintable(users.error()));
        orvtest::UsersDisplay usersDisplay(users, run.dir.filePath(QStringLiteral("sandbox-tmp")));
        QString why;
        const QString tool = usersDisplay.tool(&why);
        QVERIFY2(!tool.isEmpty(), qPrintable(why));
        const QString usersx = orvtest::programPath(QStringLiteral("orv-usersx"));
        const bool tcpAlone = shape == QLatin1String("tcp alone");
        const bool onSix = shape == QLatin1String("on ::1 alone");

        // Root's display, root's own authority file with the entry that
        // sshd and xauth write (this host's Local entry of the number),
        // and the way the program runs.
        QString display;
        int number = -1;
        QStringList wrapper;
        QProcess forwarder;
        const auto endForwarder = qScopeGuard([&] {
            forwarder.closeWriteChannel();
            orvtest::endProcess(forwarder);
        });
        if (tcpAlone) {
            QVERIFY2(run.server.start(true, true, &why, false, false), qPrintable(why));
            number = run.server.number();
            display = run.server.display();
            // The sticky folder that every local user may add a socket to,
            // as X servers make it.
            if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix")))
                QVERIFY(::mkdir("/tmp/.X11-unix", 01777) == 0 && ::chmod("/tmp/.X11-unix", 01777) == 0);
        } else {
            TcpPair six(true);
            if (six.connected < 0)
                QSKIP("no IPv6 loopback here");
            // On TCP too: the forwarding reaches it as ssh's far end does.
            QVERIFY2(run.server.start(true, true, &why), qPrintable(why));
            forwarder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            forwarder.start(usersx, {QStringLiteral("forward"), onSix ? QStringLiteral("6") : QStringLiteral("4"),
                                     QString::number(run.server.number())});
            QVERIFY2(
                QTest::qWaitFor([&] { return forwarder.canReadLine() || forwarder.state() == QProcess::NotRunning; },
                                orvtest::programStartMs()),
                "root's forwarding did not listen");
            number = forwarder.readLine().trimmed().toInt();
            QVERIFY(number > 0);
            display = QStringLiteral("localhost:%1.0").arg(number);
            const QString hosts = run.dir.filePath(QStringLiteral("hosts"));
            QFile file(hosts);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(hostsNaming(!onSix)) > 0);
            file.close();
            wrapper = withHosts(hosts);
            if (wrapper.isEmpty())
                QSKIP("no unshare or mount here");
            // The hosts file as xcb will read it: the other address first,
            // or alone.
            const orvtest::ProcessResult looked = orvtest::runProgram(
                wrapper.first(),
                wrapper.mid(1)
                    + QStringList{QStringLiteral("getent"), QStringLiteral("ahosts"), QStringLiteral("localhost")});
            if (!looked.problem().isEmpty())
                QSKIP(qPrintable(QStringLiteral("no mount namespace of its own here: ") + looked.problem()
                                 + QString::fromLocal8Bit(looked.err)));
            QVERIFY2(looked.out.startsWith(onSix ? "127.0.0.1 " : "::1 "), looked.out.constData());
        }
        const QString authority = run.dir.filePath(QStringLiteral("roots-xauthority"));
        {
            QFile file(authority);
            const QByteArray entry = orvtest::UsersDisplay::localAuthorityEntry(number, run.server.cookie());
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(entry) == entry.size()
                    && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        QVERIFY2(run.startProgram(program, display, authority, wrapper, &why), qPrintable(why));

        // After the judge: the user takes the place that xcb, given the
        // display as named, would try first.
        const QString heard = users.place(orvtest::UserPlace::Runtime) + QStringLiteral("/heard");
        orvtest::UsersProcess user;
        user.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto endUser = qScopeGuard([&] {
            // Its own end first: it removes the socket it made at the path.
            user.closeWriteChannel();
            (void)user.waitForFinished(orvtest::scaledMs(10000));
            orvtest::endProcess(user);
        });
        const bool inRootsPlace = taken.endsWith(QLatin1String(" in root's place"));
        if (!taken.isEmpty()) {
            if (taken == QLatin1String("abstract"))
                QVERIFY(run.server.releaseAbstractName());
            if (inRootsPlace) {
                forwarder.closeWriteChannel();
                QVERIFY(forwarder.waitForFinished(orvtest::programStartMs()));
            }
            // In root's place, the user passes each connection on to root's
            // server, keeping root's cookie: the program's window would work.
            QStringList arguments{QStringLiteral("take"),
                                  taken == QLatin1String("path") ? QStringLiteral("/tmp/.X11-unix")
                                                                 : taken.section(QLatin1Char(' '), 0, 0),
                                  QString::number(number), heard};
            if (inRootsPlace)
                arguments << QString::number(run.server.number());
            user.start(tool, arguments);
            QVERIFY2(QTest::qWaitFor([&] { return user.canReadLine() || user.state() == QProcess::NotRunning; },
                                     orvtest::programStartMs())
                         && user.readLine().trimmed() == "ready",
                     "the user's listener did not take its place");
        }
        run.release();

        // The program's first window (the agent has none: its test control
        // answers), or its end.
        const bool windowed = program != QLatin1String("orvane-gui-agent");
        const auto shown = [&] {
            const QJsonArray windows =
                orvtest::standinControl(run.control, {{"cmd", "state"}}, 2000).value("windows").toArray();
            for (const QJsonValue& window : windows) {
                const QString name = window.toObject().value("class").toString();
                if (program != QLatin1String("orvane-gui") || name == QLatin1String("MainWindow"))
                    return true;
            }
            return false;
        };
        const auto answers = [&] { return !orvtest::standinControl(run.control, {{"cmd", "state"}}, 2000).isEmpty(); };
        if (inRootsPlace) {
            (void)QTest::qWaitFor([&] { return run.program.state() == QProcess::NotRunning || answers(); },
                                  3 * orvtest::programStartMs());
            run.errors += run.program.readAllStandardError();
            QVERIFY2(run.program.state() == QProcess::NotRunning, run.errors.constData());
            QCOMPARE(run.program.exitStatus(), QProcess::NormalExit);
            QVERIFY2(run.program.exitCode() == orv::kNotJudgedServerExit, run.errors.constData());
            QCOMPARE(run.errors.count(kLine), 1);
            QVERIFY2(run.errors.contains("is not root's alone now"), run.errors.constData());
            // xcb went to the user's listener, with root's cookie: the case
            // is real; and no window was made.
            QVERIFY2(orvtest::readAll(heard).contains(run.server.cookie()), "xcb did not reach the user's listener");
            QVERIFY2(!QFileInfo::exists(run.control), run.errors.constData());
            return;
        }
        QVERIFY2(QTest::qWaitFor(
                     [&] { return run.program.state() == QProcess::NotRunning || (windowed ? shown() : answers()); },
                     3 * orvtest::programStartMs())
                     && run.program.state() == QProcess::Running,
                 run.errors.constData());
        run.errors += run.program.readAllStandardError();
        QVERIFY2(!run.errors.contains(kLine), run.errors.constData());
        // Nothing reached the user's place.
        QVERIFY2(orvtest::readAll(heard).isEmpty(), orvtest::readAll(heard).toHex().constData());
        // The window is on root's server: a mapped top-level window there
        // whose class names the program.
        if (windowed) {
            QProcessEnvironment asRoot;
            asRoot.insert(QStringLiteral("DISPLAY"),
                          tcpAlone ? QStringLiteral("127.0.0.1:%1").arg(number) : run.server.display());
            asRoot.insert(QStringLiteral("XAUTHORITY"), run.server.authority());
            const orvtest::ProcessResult listed = orvtest::runProgram(usersx, {QStringLiteral("windows")}, asRoot);
            QVERIFY2(listed.problem().isEmpty(), qPrintable(listed.problem() + QString::fromLocal8Bit(listed.err)));
            QVERIFY2(listed.out.startsWith(program.toLatin1() + ' ')
                         || listed.out.contains('\n' + program.toLatin1() + ' '),
                     listed.out.constData());
        }
        // The case is real: a client as root given the display as named
        // goes to the user's place, with root's cookie.
        if (!taken.isEmpty()) {
            QProcessEnvironment named;
            named.insert(QStringLiteral("DISPLAY"), display);
            named.insert(QStringLiteral("XAUTHORITY"), authority);
            QStringList command = wrapper;
            command << usersx << QStringLiteral("query");
            const orvtest::ProcessResult queried = orvtest::runProgram(command.takeFirst(), command, named);
            QVERIFY2(QTest::qWaitFor([&] { return orvtest::readAll(heard).contains(run.server.cookie()); },
                                     orvtest::scaledMs(10000)),
                     qPrintable(QStringLiteral("xcb did not reach the user's place: ")
                                + QString::fromLocal8Bit(queried.err)));
        }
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
