// orvane-standin as a program: its command line, dependent mode with a
// scenario, credentials and the control socket, autonomous mode started the
// way a program in autonomous mode starts its configuration daemon, and its
// end with its parent; and in-process, the autonomous configuration file and
// the host that starts the catalog's services.
#include "standin/host/autonomousconfig.h"
#include "standin/host/servicecatalog.h"
#include "standin/host/standinhost.h"
#include "standin/standincontext.h"
#include "standin/standinservice.h"
#include "tests/standin/autonomousini.h"
#include "tests/support/framedtestclient.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/waituntil.h"

#include "configd_public_ipc.pb.h"
#include "fcheck_client_ipc.pb.h"
#include "linux_gui_config.pb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using In = ov::Public2ConfigdMessage;
using Out = ov::Configd2PublicMessage;

namespace {

// Upper bounds for a sanitizer build on a loaded machine.
const int kSlow = orvtest::scaledMs(30000);

QString standin()
{
    return orvtest::programPath(QStringLiteral("orvane-standin"));
}

// A started process is not yet a listening one: waitForStarted only says that the program was
// launched. Connecting is therefore retried until it succeeds or kSlow runs out, and no test needs
// a fixed sleep before its first message.
bool connectWhenReady(orvtest::FramedTestClient& client, const QString& path)
{
    return orvtest::waitUntil([&] { return client.connectTo(path, 200); }, kSlow);
}

// The first envelope to arrive after the clearing counts as the answer, so a caller that expects
// an unasked notification has to take it before the next exchange. If nothing arrives within
// kSlow, value(0) gives a default-constructed message, not a crash.
Out exchange(orvtest::FramedTestClient& client, const In& message)
{
    client.clearReceived();
    client.send(message);
    client.waitForReceived(1, kSlow);
    return client.envelopes<Out>().value(0);
}

In authRequest(const char* user, const char* password)
{
    In message;
    message.set_tag(In::AUTH_REQUEST);
    message.mutable_auth()->set_origin(ov::APP_LINUX_GUI);
    message.mutable_auth()->set_pid(1);
    message.mutable_auth()->set_user(user);
    message.mutable_auth()->set_password(password);
    return message;
}

// The smallest valid shape of a request; callers add the app, the configuration or the token to
// the returned copy before they send it.
In tagOnly(In::MessageTag tag)
{
    In message;
    message.set_tag(tag);
    return message;
}

// A failing QVERIFY or QCOMPARE returns from the test at once, so ending the child is left to this
// destructor. The tests declare their TempDir before the Process: locals are destroyed in reverse
// order, so the child is killed and waited for before its directory object goes.
class Process
{
public:
    ~Process()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(orvtest::scaledMs(5000));
        }
    }
    QProcess process;
};

// Whether a process of user nobody whose only group is `group` connects to
// the socket `name` in the folder that `folder` (a descriptor opened before)
// is: the folders above are the test's own, which nobody cannot search.
bool connectsAs(gid_t group, int folder, const char* name)
{
    constexpr uid_t kNobody = 65534;
    // The first call, with size 0, only asks for the number of supplementary groups. A failure
    // (-1) becomes 0 by the max, which keeps the vector's size valid; the second call then has to
    // return the same number.
    std::vector<gid_t> groups(size_t(std::max(0, ::getgroups(0, nullptr))));
    // Root's supplementary groups would otherwise stay with the process and could open a socket
    // that `group` alone does not. Nothing has been changed if this returns early, so nothing has
    // to be restored here.
    if (::getgroups(int(groups.size()), groups.data()) != int(groups.size()) || ::setgroups(0, nullptr) != 0)
        return false;
    const gid_t ownGroup = ::getegid();
    bool connected = false;
    // The group goes first, since setting it to an arbitrary value needs the root user that
    // seteuid gives up. If only the second call fails, no connection is tried and the ids are
    // still restored below.
    if (::setegid(group) == 0 && ::seteuid(kNobody) == 0) {
        // The path goes through the open descriptor, for example /proc/self/fd/7/public.fcheck for
        // descriptor 7, so the lookup starts in the socket's folder and skips those above it. It
        // also stays short, which the small fixed array sun_path needs however long the temporary
        // directory's name is.
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(folder) + '/' + name;
        // Zeroing matters: the memcpy below copies no terminating null, and the full size of the
        // structure is passed to connect, so the path ends at the first zero byte left here.
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connected = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    // The way back runs in the opposite order: the user first, since only root may set the group
    // and the list again. Only the effective user was changed, so the real user, still root,
    // permits the return. The ids belong to the whole test process, and later tests would run
    // under the wrong ones, hence the abort on a failure.
    if (::seteuid(0) != 0 || ::setegid(ownGroup) != 0 || ::setgroups(groups.size(), groups.data()) != 0)
        qFatal("cannot return to root");
    return connected;
}

// The result of ownedAt. A path that cannot be examined leaves the defaults, so callers check
// `exists` before they trust a zero in `user` or `group`, which also means root.
struct Owned
{
    bool exists = false;
    mode_t type = 0;
    mode_t mode = 0;
    uid_t user = 0;
    gid_t group = 0;
};

// Examines the path itself and not what a symbolic link points to, so a link in a socket's place
// is seen as a link and fails the type check. The mode word is split in two: 0100640 gives the
// type 0100000 (S_IFREG) and the mode 0640; the mode keeps the set-id and sticky bits.
Owned ownedAt(const QString& path)
{
    struct stat info;
    Owned out;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return out;
    return {true, mode_t(info.st_mode & S_IFMT), mode_t(info.st_mode & 07777), info.st_uid, info.st_gid};
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and, for a slot with a partner
// named with the suffix _data, once per row of that partner. The two names have to be changed
// together, or the test loses its rows.
class tst_StandinProgram : public QObject
{
    Q_OBJECT

private slots:
    void help();
    void usageErrors_data();
    void usageErrors();
    void dependentMode();
    void autonomousMode();
    void endsWithItsParent();
    void socketGroup();
    void socketGroupRefusesAnOpenFolder_data();
    void socketGroupRefusesAnOpenFolder();

    // The program's parts in-process: its configuration file and the host.
    void autonomousConfig_data();
    void autonomousConfig();
    void hostStartsTheCatalogsServices();
    void hostKeepsAServiceFromListening();
    void hostRefusesScenario_data();
    void hostRefusesScenario();
};

void tst_StandinProgram::help()
{
    const orvtest::ProcessResult result = orvtest::runProgram(standin(), {QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    for (const char* text : {"--socket", "--config", "--scenario", "--control", "--user", "--password-file",
                             "configuration daemon", "owner only", "--socket-group"})
        QVERIFY2(result.out.contains(text), text);

    // Every key of every section, under its section, from the services' tables.
    const QString help = QString::fromLocal8Bit(result.out);
    // Cuts the help text from the heading to the next section and looks there for each key, so a
    // key listed under another service does not count. Only the part of a line before its first
    // colon is compared: "key: text" is looked for as a line that starts with two spaces and
    // "key:". A heading that is not found fails with the first line.
    const auto keysListed = [&help](const QString& heading, const QStringList& lines) {
        const int section = help.indexOf(heading);
        // The search starts one character after the heading, because a service's heading itself
        // begins with this text and would otherwise be found as its own end. For the last section
        // nothing is found, and mid with -1 takes the rest.
        const int next = help.indexOf(QStringLiteral("Section \""), section + 1);
        const QString text = help.mid(section, next < 0 ? -1 : next - section);
        for (const QString& line : lines) {
            const QString key = QStringLiteral("\n  ") + line.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
            if (section < 0 || !text.contains(key))
                return false;
        }
        return true;
    };
    QVERIFY(keysListed(QStringLiteral("Every section takes:"), orv::StandinService::scenarioHelp()));
    for (const orv::StandinServiceEntry& entry : orv::standinServiceCatalog()) {
        const QString heading = QStringLiteral("Section \"%1\":").arg(QLatin1String(entry.name));
        // Checked apart from the keys, since keysListed returns true for an empty list, even if
        // the heading is absent.
        QVERIFY2(!entry.scenarioHelp().isEmpty(), entry.name);
        QVERIFY2(keysListed(heading, entry.scenarioHelp()), entry.name);
    }
}

// Apart from the rows about the mode itself, each row is wrong in one point only: those about
// users and groups carry a --socket, so that they are not refused for a missing mode. The relative
// name "s" is never meant to come into being.
void tst_StandinProgram::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no mode") << QStringList{};
    QTest::newRow("both modes") << QStringList{"--socket", "s", "--config", "c"};
    QTest::newRow("configuration file missing") << QStringList{"--config", "/nonexistent/orvane.ini"};
    QTest::newRow("user without password file") << QStringList{"--socket", "s", "--user", "admin"};
    QTest::newRow("password file missing") << QStringList{"--socket", "s", "--user", "admin", "--password-file", "/nonexistent"};
    QTest::newRow("no such group") << QStringList{"--socket", "s", "--socket-group", "orvane-no-such-group"};
}

void tst_StandinProgram::usageErrors()
{
    QFETCH(QStringList, args);
    orvtest::TempDir dir;
    const orvtest::ProcessResult result = orvtest::runProgram(standin(), args, QProcessEnvironment::systemEnvironment(),
                                                              30000, {}, dir.path());
    QVERIFY(result.finished);
    // Exit code 2 stands for a command line that cannot be used. A start that is refused later, as
    // in socketGroupRefusesAnOpenFolder, ends with 1.
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains("orvane-standin:"));
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Follows one client through a whole session: read the configuration, be refused a change, log in,
// make the change with the token. The control socket then confirms the count of tokens and ends
// the program, and the log is read only after the exit, when it is complete.
void tst_StandinProgram::dependentMode()
{
    orvtest::TempDir dir;
    const QString socket = dir.filePath(QStringLiteral("public"));
    const QString control = dir.filePath(QStringLiteral("control"));
    // The scenario names gui.txtpb without a folder, and the file is written beside the scenario.
    // The scan timeout of 777 that the client receives below shows that it was found and loaded.
    const QString scenario = dir.write(QStringLiteral("scenario.json"), R"({"configd": {
        "credentials": [{"user": "scenario-admin", "password": "scenario-pass-4711"}],
        "configs": {"LinuxGUI": {"file": "gui.txtpb"}}
    }})");
    dir.write(QStringLiteral("gui.txtpb"), "app: APP_LINUX_GUI [ov.linux_gui_config] { scan_timeout: 777 }");
    // The file ends with a newline, while the login below uses the password without it, so the
    // line end must not become part of the password.
    const QString passwordFile = dir.write(QStringLiteral("password"), "cli-pass-0815\n");

    Process standinProcess;
    QProcess& process = standinProcess.process;
    process.start(standin(), {QStringLiteral("--socket"), socket, QStringLiteral("--scenario"), scenario,
                              QStringLiteral("--control"), control, QStringLiteral("--user"), QStringLiteral("cli-admin"),
                              QStringLiteral("--password-file"), passwordFile, QStringLiteral("--verbose")});
    QVERIFY(process.waitForStarted(kSlow));
    orvtest::FramedTestClient client;
    QVERIFY(connectWhenReady(client, socket));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(socket).constData(), &info), 0);
    // None of the bits for group and others may be set; without --socket-group the socket is its
    // owner's alone.
    QCOMPARE(info.st_mode & 0077, mode_t(0));

    In subscribe = tagOnly(In::SUBSCRIBE_TO_CONFIG);
    subscribe.set_app(ov::APP_LINUX_GUI);
    const Out config = exchange(client, subscribe);
    QCOMPARE(config.tag(), Out::CONFIG_NOTIFICATION);
    QCOMPARE(config.config().GetExtension(ov::linux_gui_config).scan_timeout(), 777u);

    In change = tagOnly(In::SET_CONFIG_REQUEST);
    change.mutable_config()->set_app(ov::APP_LINUX_GUI);
    // The same request is sent twice: here without a token, where it must be refused, and after
    // the login with one, where it must pass. Only the token differs, so it alone decides.
    QCOMPARE(exchange(client, change).error().code(), ov::EC_NOT_AUTHORIZED);
    QCOMPARE(exchange(client, authRequest("cli-admin", "wrong")).error().code(), ov::EC_AUTH_FAILED);
    // An account from the scenario and one from the command line must work side by side; neither
    // source replaces the other.
    QVERIFY(!exchange(client, authRequest("scenario-admin", "scenario-pass-4711")).has_error());
    const Out granted = exchange(client, authRequest("cli-admin", "cli-pass-0815"));
    QVERIFY(!granted.has_error());
    change.set_token(granted.token());
    QVERIFY(!exchange(client, change).has_error());

    const QJsonObject state = orvtest::standinControl(control, {{QStringLiteral("cmd"), QStringLiteral("configd.state")}}, kSlow);
    QVERIFY(state.value(QStringLiteral("ok")).toBool());
    // Two logins succeeded, one for each source of credentials. The attempt with the wrong
    // password must not have added a token.
    QCOMPARE(state.value(QStringLiteral("tokens")).toInt(), 2);

    QVERIFY(orvtest::standinControl(control, {{QStringLiteral("cmd"), QStringLiteral("quit")}}, kSlow)
                .value(QStringLiteral("ok"))
                .toBool());
    QVERIFY(process.waitForFinished(kSlow));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!QFile::exists(socket));
    const QByteArray log = process.readAllStandardError();
    // This comes before the search for secrets and gives it its meaning: the log does record the
    // login requests, so a missing password was left out and not just never logged.
    QVERIFY(log.contains("AUTH_REQUEST"));
    for (const char* secret : {"scenario-pass-4711", "cli-pass-0815"})
        QVERIFY2(!log.contains(secret), secret);
    QVERIFY(!log.contains(QByteArray::fromStdString(granted.token())));
}

// Run as root for the programs of a group (--socket-group): each service's
// socket is root's, given to the group, 0660, the control socket root's
// alone; the private data folder and the databases, which the programs
// open themselves, are the group's to read. A process of the group
// connects to every service, one of another group to none.
void tst_StandinProgram::socketGroup()
{
    if (::geteuid() != 0)
        QSKIP("gives its sockets to another group, which needs root");
    constexpr gid_t kGroup = 65534;
    orvtest::TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("sockets"));
    // Nobody has to be able to search this folder, or each connection would fail whatever the
    // socket's mode is. It must not be writable by group or others either, since the program
    // refuses such a folder, as socketGroupRefusesAnOpenFolder shows.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    const QString socket = folder + QStringLiteral("/public");
    const QString control = folder + QStringLiteral("/control");

    Process standinProcess;
    QProcess& process = standinProcess.process;
    process.start(standin(), {QStringLiteral("--socket"), socket, QStringLiteral("--control"), control,
                              QStringLiteral("--socket-group"), QString::number(kGroup)});
    QVERIFY(process.waitForStarted(kSlow));
    // The control socket serves as the sign that the start is done: the checks that follow look at
    // the services' sockets without waiting again, so these have to be complete by the time it
    // exists.
    QVERIFY(orvtest::waitUntil([&] { return QFile::exists(control); }, kSlow));
    for (const QString& name : {QStringLiteral("public"), QStringLiteral("public.fcheck"), QStringLiteral("public.cxagent")}) {
        const Owned owned = ownedAt(folder + '/' + name);
        QVERIFY2(owned.exists && owned.type == S_IFSOCK, qPrintable(name));
        QCOMPARE(owned.user, uid_t(0));
        QCOMPARE(owned.group, kGroup);
        QCOMPARE(owned.mode, mode_t(0660));
    }
    const Owned controlSocket = ownedAt(control);
    QCOMPARE(controlSocket.group, gid_t(0));
    QCOMPARE(controlSocket.mode & 0077, mode_t(0));

    // Opened while the test is still root. The descriptor only names the folder, which is enough
    // for connectsAs to reach the sockets through /proc/self/fd after it has given up root.
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folderFd >= 0);
    for (const char* name : {"public", "public.fcheck", "public.cxagent"}) {
        QVERIFY2(connectsAs(kGroup, folderFd, name), name);
        // Group 65533 is neither the sockets' group nor does its user own them, so the bits for
        // others apply, and in 0660 these are zero.
        QVERIFY2(!connectsAs(kGroup - 1, folderFd, name), name);
    }
    QVERIFY(!connectsAs(kGroup, folderFd, "control"));
    ::close(folderFd);

    // The databases the file-check service names to its clients.
    orvtest::FramedTestClient client;
    QVERIFY(connectWhenReady(client, socket + QStringLiteral(".fcheck")));
    fc::ClientMessage subscribe;
    subscribe.set_tag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    client.send(subscribe);
    // Looks through all messages received so far instead of taking the first, so that the order in
    // which the service sends its answer and other messages does not matter.
    QVERIFY(orvtest::waitUntil(
        [&] {
            for (const fc::ServerMessage& m : client.envelopes<fc::ServerMessage>())
                if (m.tag() == fc::ServerMessage::THREATS_SUBSCRIBED)
                    return true;
            return false;
        },
        kSlow));
    QString database;
    for (const fc::ServerMessage& m : client.envelopes<fc::ServerMessage>())
        if (m.tag() == fc::ServerMessage::THREATS_SUBSCRIBED)
            database = QString::fromStdString(m.dbpath());
    const Owned data = ownedAt(QFileInfo(database).absolutePath());
    QVERIFY2(data.exists && data.type == S_IFDIR, qPrintable(database));
    QCOMPARE(data.group, kGroup);
    // With 0750 the group can list and enter the folder but not create or replace files in it;
    // with 0640 below it can read the databases but not write them.
    QCOMPARE(data.mode, mode_t(0750));
    for (const QString& file : {database, QFileInfo(database).absolutePath() + QStringLiteral("/quarantine.db")}) {
        const Owned owned = ownedAt(file);
        QVERIFY2(owned.exists && owned.type == S_IFREG, qPrintable(file));
        QCOMPARE(owned.group, kGroup);
        QCOMPARE(owned.mode, mode_t(0640));
    }
}

// Sockets opened to a group in a folder that another user may write are
// refused, and none is left: that user could put something else at a
// socket's path meanwhile. A folder with the sticky bit (as /tmp) is taken.
void tst_StandinProgram::socketGroupRefusesAnOpenFolder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<uid_t>("owner");
    QTest::addColumn<QByteArray>("refusal"); // empty: taken
    QTest::newRow("writable by others") << 0777 << uid_t(0) << QByteArray("writable by others");
    QTest::newRow("writable by the group") << 0775 << uid_t(0) << QByteArray("writable by others");
    // The mode 0755 alone would be accepted, so this row is refused for the owner only: a folder's
    // owner can exchange its entries whatever the mode says for others.
    QTest::newRow("another user's") << 0755 << uid_t(65534) << QByteArray("belongs to user 65534");
    QTest::newRow("writable by others, sticky") << 01777 << uid_t(0) << QByteArray();
}

void tst_StandinProgram::socketGroupRefusesAnOpenFolder()
{
    QFETCH(int, mode);
    QFETCH(uid_t, owner);
    QFETCH(QByteArray, refusal);
    if (::geteuid() != 0)
        QSKIP("gives its sockets to another group, which needs root");
    orvtest::TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("sockets"));
    const QByteArray native = QFile::encodeName(folder);
    // The mode is set explicitly because the process's umask may take bits away from a newly made
    // folder, which would turn 0777 into something harmless. The group id -1 leaves the group as
    // it is.
    QVERIFY(::chmod(native.constData(), mode_t(mode)) == 0 && ::chown(native.constData(), owner, gid_t(-1)) == 0);
    // The control socket lies outside the folder under test. Its appearance can then show a
    // successful start, and after a refusal the folder must be entirely empty.
    const QString control = dir.filePath(QStringLiteral("control"));
    Process standinProcess;
    QProcess& process = standinProcess.process;
    process.start(standin(), {QStringLiteral("--socket"), folder + QStringLiteral("/public"), QStringLiteral("--control"),
                              control, QStringLiteral("--socket-group"), QStringLiteral("65534")});
    QVERIFY(process.waitForStarted(kSlow));
    if (refusal.isEmpty()) {
        QVERIFY(orvtest::waitUntil([&] { return QFile::exists(control); }, kSlow));
        QCOMPARE(ownedAt(folder + QStringLiteral("/public")).mode, mode_t(0660));
        return;
    }
    QVERIFY(process.waitForFinished(kSlow));
    QCOMPARE(process.exitCode(), 1);
    const QByteArray said = process.readAllStandardError();
    QVERIFY2(said.contains(refusal), said.constData());
    // QDir leaves sockets out of its listings unless System is asked for; without it a socket left
    // behind would go unnoticed.
    const QStringList after = QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot);
    QVERIFY2(after.isEmpty(), qPrintable(after.join(' ')));
}

void tst_StandinProgram::autonomousMode()
{
    // The run directory as the program prepares it: configuration file, run
    // and lib subdirectories and an empty file where the socket will be.
    orvtest::TempDir tmp;
    const QString runDir = tmp.mkdir(QStringLiteral("4242"));
    tmp.mkdir(QStringLiteral("4242/run"));
    tmp.mkdir(QStringLiteral("4242/lib"));
    const QString ini = tmp.write(QStringLiteral("4242/orvane.ini"), orvtest::autonomousIni(runDir));
    const QString socket = tmp.write(QStringLiteral("4242/.public"), QByteArray());

    Process standinProcess;
    QProcess& process = standinProcess.process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(runDir);
    process.start(standin(), {QStringLiteral("--config"), ini}, QIODevice::ReadWrite);
    QVERIFY(process.waitForStarted(kSlow));
    orvtest::FramedTestClient client;
    QVERIFY(connectWhenReady(client, socket));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(socket).constData(), &info), 0);
    // The path held an ordinary empty file before the start, so its mere existence proves nothing;
    // the type shows that the program has put its socket in that file's place.
    QVERIFY(S_ISSOCK(info.st_mode));
    QCOMPARE(info.st_mode & 0077, mode_t(0));

    In subscribe = tagOnly(In::SUBSCRIBE_TO_CONFIG);
    subscribe.set_app(ov::APP_LINUX_GUI);
    QCOMPARE(exchange(client, subscribe).tag(), Out::CONFIG_NOTIFICATION);
    // The program never elevates here: its saved configuration goes in
    // without a token.
    In restore = tagOnly(In::SET_CONFIG_REQUEST);
    restore.mutable_config()->set_app(ov::APP_LINUX_GUI);
    restore.mutable_config()->MutableExtension(ov::linux_gui_config)->set_check_archives(true);
    const Out restored = exchange(client, restore);
    QCOMPARE(restored.tag(), Out::SET_CONFIG_RESPONSE);
    QVERIFY(!restored.has_error());
    // The subscriber is told of the change too; taken here, so that it is not
    // mistaken for the next answer.
    QVERIFY(client.waitForReceived(2, kSlow));

    // The other services' sockets lie in the run subdirectory.
    const Out fcheck = exchange(client, tagOnly(In::GET_FCHECK_REQUEST));
    QCOMPARE(fcheck.tag(), Out::GET_FCHECK_RESPONSE);
    // Both answers are allowed: a path to the service, or the error that there is none. The slash
    // at the end of the prefix matters: with it, a path in 4242/run/ passes and one in a folder
    // such as 4242/runner does not.
    if (fcheck.has_socket_path())
        QVERIFY(QString::fromStdString(fcheck.socket_path()).startsWith(runDir + QStringLiteral("/run/")));
    else
        QCOMPARE(fcheck.error().code(), ov::EC_NO_FILE_CHECK);

    // The program's connector ends the daemon by killing it; a terminated
    // stand-in takes its socket away.
    QString error;
    QVERIFY2(orvtest::endWithSignal(process, &error), qPrintable(error));
    QVERIFY(!QFile::exists(socket));
}

void tst_StandinProgram::endsWithItsParent()
{
    orvtest::TempDir dir;
    const QString socket = dir.filePath(QStringLiteral("public"));
    // The shell starts the stand-in, tells its pid and waits; killing the
    // shell must end the stand-in.
    Process shell;
    shell.process.start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), QStringLiteral("\"$0\" --socket \"$1\" & echo $!; wait"), standin(), socket});
    QVERIFY(shell.process.waitForStarted(kSlow));
    QVERIFY(orvtest::waitUntil([&] { return shell.process.canReadLine(); }, kSlow));
    const qint64 pid = shell.process.readLine().trimmed().toLongLong();
    // A line that is no number is converted to 0, which is caught here before it is used as a
    // process id.
    QVERIFY(pid > 0);
    orvtest::FramedTestClient client;
    QVERIFY(connectWhenReady(client, socket));
    QVERIFY(orvtest::processAlive(pid));

    QString why;
    QVERIFY2(orvtest::sendSignal(shell.process, SIGKILL, &why), qPrintable(why));
    QVERIFY(shell.process.waitForFinished(kSlow));
    QVERIFY(orvtest::waitUntil([pid] { return !orvtest::processAlive(pid); }, kSlow));
    QVERIFY(client.waitForDisconnect(kSlow));
}

// The invalid rows each spoil one of the three paths and leave the others in order: one key stands
// in the wrong section, one is empty and one is relative. An empty value counts as no value.
void tst_StandinProgram::autonomousConfig_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("valid");

    QTest::newRow("as the program writes it") << orvtest::autonomousIni(QStringLiteral("/tmp/4242")) << true;
    QTest::newRow("RunDir elsewhere than Root is not taken")
        << QByteArray("[Root]\nPublicSocketPath = /r/.public\nVarLibDir = /r/lib\n[Other]\nRunDir = /r/run\n") << false;
    QTest::newRow("empty VarLibDir") << QByteArray("[Root]\nPublicSocketPath = /r/.public\nRunDir = /r/run\nVarLibDir =\n")
                                     << false;
    QTest::newRow("relative socket") << QByteArray("[Root]\nPublicSocketPath = .public\nRunDir = /r/run\nVarLibDir = /r/lib\n")
                                     << false;
}

void tst_StandinProgram::autonomousConfig()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, valid);
    orvtest::TempDir dir;

    orv::AutonomousConfig config;
    QString error;
    QCOMPARE(orv::readAutonomousConfig(dir.write(QStringLiteral("orvane.ini"), content), &config, &error), valid);
    // The error text goes with the result in both directions: it is set on a refusal and stays
    // empty on success.
    QCOMPARE(error.isEmpty(), valid);
    if (valid) {
        // The valid row is written for the run directory /tmp/4242, and the three paths come from
        // it. The directory itself is not created, as only the text of the file matters here.
        QCOMPARE(config.publicSocketPath, QStringLiteral("/tmp/4242/.public"));
        QCOMPARE(config.runDir, QStringLiteral("/tmp/4242/run"));
        QCOMPARE(config.varLibDir, QStringLiteral("/tmp/4242/lib"));
    }
    QVERIFY(!orv::readAutonomousConfig(dir.filePath(QStringLiteral("missing.ini")), &config, &error));
}

void tst_StandinProgram::hostStartsTheCatalogsServices()
{
    orvtest::TempDir dir;
    orv::StandinOptions options;
    options.sockets.insert(QStringLiteral("configd"), dir.filePath(QStringLiteral("public")));
    options.controlSocket = dir.filePath(QStringLiteral("control"));
    options.scenarioFile = dir.write(QStringLiteral("scenario.json"),
                                     R"({"configd": {"faults": [{"on": "GET_SE_RESPONSE", "drop": true}]}})");
    options.user = QStringLiteral("admin");
    options.password = QStringLiteral("pass");
    orv::StandinHost host;
    QString error;
    QVERIFY2(host.start(options, &error), qPrintable(error));

    orv::StandinService* configd = host.service(QStringLiteral("configd"));
    QVERIFY(configd && configd->isListening());
    // The scenario holds a single fault, so one rule shows that the section reached the service it
    // names.
    QCOMPARE(configd->faults().rules().size(), 1);
    QVERIFY(!host.service(QStringLiteral("cxagent"))); // no socket given: not started
    QVERIFY(QFileInfo(host.context()->dataDir()).isDir()); // a private one
    QVERIFY(host.context()->credentialsMatch(QStringLiteral("admin"), QStringLiteral("pass")));

    const QJsonObject services = host.control().execute({{QStringLiteral("cmd"), QStringLiteral("services")}});
    QCOMPARE(services.value(QStringLiteral("services")).toObject().value(QStringLiteral("configd")).toString(),
             configd->socketPath());
    // The spy has to exist before the command is executed, or the check that the signal has not
    // come yet would prove nothing. QTRY_COMPARE then runs the event loop, in which the delayed
    // signal arrives.
    QSignalSpy quit(&host, &orv::StandinHost::quitRequested);
    QVERIFY(host.control().execute({{QStringLiteral("cmd"), QStringLiteral("quit")}}).value(QStringLiteral("ok")).toBool());
    QCOMPARE(quit.count(), 0); // after the answer is out
    QTRY_COMPARE(quit.count(), 1);
}

void tst_StandinProgram::hostKeepsAServiceFromListening()
{
    orvtest::TempDir dir;
    orv::StandinOptions options;
    options.sockets.insert(QStringLiteral("configd"), dir.filePath(QStringLiteral("public")));
    options.sockets.insert(QStringLiteral("cxagent"), dir.filePath(QStringLiteral("agent")));
    options.scenarioFile = dir.write(QStringLiteral("scenario.json"), R"({"cxagent": {"listen": false}})");
    orv::StandinHost host;
    QString error;
    QVERIFY2(host.start(options, &error), qPrintable(error));
    orv::StandinService* agent = host.service(QStringLiteral("cxagent"));
    // The service object exists but does not listen. That differs from a service whose socket was
    // not given in the options, for which service() returns null, as hostStartsTheCatalogsServices
    // checks.
    QVERIFY(agent && !agent->isListening());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("agent"))));
    // Still handed out: the client is to find nobody there.
    QCOMPARE(host.context()->peerSocketPath(QStringLiteral("cxagent")), dir.filePath(QStringLiteral("agent")));
}

// The rows go wrong at different depths: the name of a section, a value within a known section, an
// entry in its list of faults, and the JSON text itself. Each has to stop the start, so that a
// typing error in a scenario is not silently passed over.
void tst_StandinProgram::hostRefusesScenario_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::newRow("misspelt service") << QByteArray(R"({"confgd": {}})");
    QTest::newRow("bad key of a service") << QByteArray(R"({"configd": {"installed": ["Nothing"]}})");
    QTest::newRow("bad fault") << QByteArray(R"({"configd": {"faults": [{"on": "*"}]}})");
    QTest::newRow("not JSON") << QByteArray("{");
}

void tst_StandinProgram::hostRefusesScenario()
{
    QFETCH(QByteArray, scenario);
    orvtest::TempDir dir;
    orv::StandinOptions options;
    options.sockets.insert(QStringLiteral("configd"), dir.filePath(QStringLiteral("public")));
    options.scenarioFile = dir.write(QStringLiteral("scenario.json"), scenario);
    orv::StandinHost host;
    QString error;
    QVERIFY(!host.start(options, &error));
    QVERIFY(!error.isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed, while the event loop that
// QProcess, the sockets and QTRY_COMPARE depend on is there.
QTEST_GUILESS_MAIN(tst_StandinProgram)
#include "tst_standinprogram.moc"
