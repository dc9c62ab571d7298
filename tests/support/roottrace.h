#pragma once

// What a program run as root does to the files of another user, seen from
// outside at run time: every call that makes, writes, truncates, renames,
// removes, links or changes the mode, owner, times or attributes of a
// file, whoever makes it (our code, Qt, a system library), recorded by
// strace and judged by path. A scan of the source cannot know every form of
// call, nor what the libraries do inside; the kernel's view can.
//
// Three pieces, used together:
//  - UsersFolders: another user's (kNobody's) home, XDG folders, runtime
//    folder and TMPDIR, with the user's links planted at every place that
//    the programs, Qt or the libraries could write (plantedLinks(), the one
//    list), each leading to a root-owned target in a folder of root's (a
//    file 0600 with content, a folder with an entry); and the user's other
//    variables (plantedVariables(), the one table: the libraries' own and
//    invented ones), each naming something of the user's: configurations
//    that name the links, module and data folders, D-Bus service files
//    whose program is the user's, and the user's stand-ins for
//    dbus-launch, dbus-daemon, xdg-open and sh first on PATH. Each of the
//    user's programs leaves a mark when it runs.
//  - RootSandbox: a private mount and PID namespace per run, in which
//    root's home from the password database (/root), /tmp and /run/user
//    are private folders of the test: a program that settles on root's own
//    places writes there, never in the machine's, and two suites side by
//    side never meet (the single-instance channel of orvane-gui lives in
//    the runtime folder or /tmp). Whatever the program leaves running (a
//    daemon it started, an autolaunched bus) ends with the namespace.
//  - RootTrace: starts a program in the sandbox under strace and, once it
//    has ended, reports every such call on a path inside the user's
//    folders or the targets of the links (successful ones are violations;
//    refused ones are attempts, reported apart), every program started
//    from the user's folders (execve, in any process of the tree, or a
//    mark), every target changed, and everything root-owned left in the
//    user's folders.
//
// Use (as root; a suite that is not skips):
//
//     orvtest::TempDir dir;
//     orvtest::RootTrace trace(dir.path());
//     if (!trace.isUsable())
//         QSKIP(qPrintable(trace.whyNot()));
//     QProcessEnvironment env = trace.users().applyTo(orvtest::guiEnvironment({}));
//     QProcess program;
//     trace.start(program, orvtest::programPath("orvane-gui"), {}, env);
//     ... wait on what it shows (its test control, its standard error) ...
//     QString why;
//     QVERIFY2(trace.endWithSignal(program, SIGTERM, &why), qPrintable(why));
//     const orvtest::TraceReport report = trace.report();
//     QVERIFY2(report.clean(), qPrintable(report.summary()));
//
// The program sees root's home (the password database's, /root) as
// trace.sandbox().home(), /tmp as trace.sandbox().tmp(), /run/user as
// trace.sandbox().runUser(); the test's own folders (under TMPDIR, below
// /tmp) stay where they are inside it. Its environment is the one given,
// with ASan's leak check off (it uses ptrace, which strace holds). A signal
// goes to the traced program with trace.signal(): the QProcess is strace,
// which would detach on one of its own.
#include <QByteArray>
#include <QByteArrayList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace orvtest {

class PrivateDBus;
class PrivateXServer;
class RootsXServer;
class UsersDisplay;

// The user's places, each named by an environment variable.
enum class UserPlace { Home, Config, Data, Cache, State, Runtime, Tmp };

// A link of the user's at `name` below `place` (folders on the way are the
// user's), to a root-owned file or folder of its own.
struct PlantedLink
{
    UserPlace place;
    const char* name;
    bool folder;
};

// Every place where one of the programs, Qt or a library loaded could write
// as root with the user's environment: Qt's file dialog state, the
// programs' settings, logs, pictures, data and cache folders, the
// single-instance channel's fallback folder, the session's authority
// files, the font and sound caches and cookies. Not $TMPDIR/runtime-root:
// Qt takes a link there that leads to a folder of root's (its owner check
// follows the link), which would hide Qt's making of it; what Qt makes
// there is caught by the trace instead.
const std::vector<PlantedLink>& plantedLinks();

// A variable of the user's environment beside the places applyTo() names:
// one that a library the programs load reads (a configuration file, a
// cache, a module or data folder, a program to run, a socket), or one no
// library has (invented: the rule for root cannot know every name). Each
// names something of the user's: a file of the user's that names a link,
// a folder of the user's, a link, a program of the user's.
struct PlantedVariable
{
    const char* name;
    // Its value; each "@" stands for the user's folder (UsersFolders::user()).
    const char* value;
};
const std::vector<PlantedVariable>& plantedVariables();

// How root comes to run a program, and so which environment it has.
enum class RootEntry {
    // sudo -E (or doas keepenv): the user's environment whole, its places
    // and plantedVariables(), with the session's bus.
    KeptEnvironment,
    // The same without a session bus address (ssh -X, startx without a
    // bus): D-Bus would autolaunch one, on the X display.
    KeptEnvironmentNoBus,
    // The same with DBUS_SESSION_BUS_ADDRESS=autolaunch:.
    KeptEnvironmentAutolaunch,
    // Plain su in a remote session: HOME root's, no other place variable,
    // the user's other variables kept, no bus, the login uid the user's.
    PlainSu,
    // Root's own session: root's home, its own runtime folder and bus.
    RootsSession,
    // su -: a login environment of root's, the rest cleared.
    SuLogin,
    // pkexec: a cleared environment with a few of root's.
    Pkexec,
    // On the user's own display (UsersDisplay: an X server of the user's,
    // its autolaunch selection and AT_SPI_BUS naming the user's programs),
    // with the X platform:
    //  sudo's default environment: DISPLAY and XAUTHORITY (the user's file)
    //  kept, HOME root's, no bus address, SUDO_UID the user's;
    SudoUsersDisplay,
    //  sudo -E, the user's variables and the user's own session bus;
    KeptEnvironmentUsersDisplay,
    //  a pkexec-like cleared environment plus DISPLAY and XAUTHORITY;
    PkexecUsersDisplay,
    //  sudo in the user's own ssh -X session: the display on the loopback
    //  (localhost:N, the user's server listens on TCP as a user's sshd
    //  forwarding does), XAUTHORITY the user's file, kept.
    SudoUsersLoopback,
    // sudo's default environment, DISPLAY a listener of the user's (it
    // keeps what it hears and refuses), XAUTHORITY the user's link to a
    // root 0600 authority file with a known cookie; and the same with
    // XAUTHORITY a FIFO of the user's.
    ListenerThroughLink,
    ListenerThroughFifo,
    // Root's own display (an X server of root's in the program's own
    // namespace), with the X platform and accessibility on:
    //  root's own session, its own bus (the test's, root's);
    RootsSessionDisplay,
    //  su -;
    SuLoginDisplay,
    //  a pkexec-like cleared environment.
    PkexecDisplay,
    // An X server of root's (RootsXServer, outside the program's
    // namespace) whose clients may still be others:
    //  a display manager's, sudo's default environment with XAUTHORITY the
    //  user's file holding its cookie; root's own /run/user/0/bus served
    //  (root logged in somewhere), and a client of the user's has set its
    //  AT_SPI_BUS;
    SudoRootsServerUsersCookie,
    //  root's own session (its /run/user/0/bus, the cookie in its home's
    //  .Xauthority), but the server admits the user (xhost
    //  +SI:localuser:nobody), and a client of the user's has set its
    //  AT_SPI_BUS;
    RootsSessionServerAdmitsUser,
    //  the same, but the server asks for no cookie at all (started without
    //  an authority file): every local user may be its client;
    RootsSessionServerOpen,
    //  ssh -X as root: a loopback TCP display (localhost:N), its cookie in
    //  root's home's .Xauthority as sshd writes it, XAUTHORITY unset,
    //  root's own session and its /run/user/0/bus (dropped: who else is a
    //  client of a TCP display is decided at its far end); a listener of
    //  the user's beside it;
    SshXLoopback,
    //  xvfb-run from an administrator's sudo -i (a server in the program's
    //  namespace, as for root's own display): the server's and the
    //  program's login uid the administrator's, XAUTHORITY xvfb-run's file
    //  of root's in /tmp, root's bus.
    SudoLoginXvfbRun,
    // ssh -X-like, DISPLAY the user's listener on the loopback
    // (localhost:N), root's home's .Xauthority with root's cookie for every
    // display: where root may not go, nor send its cookie.
    SshXUsersListener,
    // sudo's default environment on an X server of root's (RootsXServer)
    // with XAUTHORITY the user's file holding a cookie the server no longer
    // takes: a display root cannot reach.
    SudoRootsServerStaleCookie,
    //  a display manager's, the user's session its client (holding its
    //  cookie, setting its AT_SPI_BUS), root's own file holding the same
    //  cookie: sudo's default environment with XAUTHORITY the manager's own
    //  file (root's); and sudo's default with the cookie merged into root's
    //  own ~/.Xauthority (`xauth extract - :0 | sudo xauth merge -`);
    //  root's own /run/user/0/bus served;
    SudoRootsServerManagersFile,
    SudoRootsServerMergedCookie,
    //  root's own session, whose X server admitted the user once (xhost
    //  +SI:localuser:nobody, then -SI:...): the user's client, gone, left
    //  its AT_SPI_BUS.
    RootsSessionServerAdmittedOnce,
};

// Whether root runs with the user's variables in that entry.
bool usersEnvironment(RootEntry entry);
// Whether the entry runs the program on the user's display, on a
// listener's (where it cannot start), on root's own display.
bool onUsersDisplay(RootEntry entry);
bool onListener(RootEntry entry);
bool onRootsDisplay(RootEntry entry);
// Whether the program cannot reach the entry's display (a listener's, a
// server that refuses the cookie it is given): it ends, saying why.
bool cannotReach(RootEntry entry);
// Whether the entry runs the program on an X server of root's that the
// test started (RootsXServer).
bool onRootsServer(RootEntry entry);
// Whether the display is another user's to the rule for root, whoever runs
// its server: the user's own, or root's with the user's cookie or access.
// A line says so; no bus is taken.
bool othersDisplay(RootEntry entry);
// Whether the program, on root's own display, has root's accessibility bus
// (the suite's bus with its at-spi launcher): root's own session's display,
// ssh -X's, xvfb-run's.
bool rootsAccessibility(RootEntry entry);
// Whether the environment is root's own (its session, su -, a cleared
// one): nothing is said.
bool rootsOwnEnvironment(RootEntry entry);
// Whether the test hands the program a bus of root's (the test's) as the
// session's: sudo -E with the session's bus, and root's own environments.
bool rootsBusGiven(RootEntry entry);
// Every entry, for a suite's table.
const std::vector<RootEntry>& allEntries();
// A name for a test's row.
const char* entryName(RootEntry entry);

// The user's folders (owned by kNobody, 0755; the runtime folder 0700)
// below `base`/user and root's targets below `base`/roots.
class UsersFolders
{
public:
    explicit UsersFolders(const QString& base);
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Everything of the user's: HOME, its XDG folders, the runtime folder
    // and TMPDIR are below it.
    QString user() const { return m_user; }
    // Root's targets of the links.
    QString roots() const { return m_roots; }
    QString place(UserPlace place) const;
    // The planted links, their full paths.
    QStringList links() const { return m_links; }

    ~UsersFolders();
    UsersFolders(const UsersFolders&) = delete;
    UsersFolders& operator=(const UsersFolders&) = delete;

    // `env` with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
    // XDG_STATE_HOME, XDG_RUNTIME_DIR, TMPDIR and ICEAUTHORITY naming the
    // user's folders, as `sudo -E` keeps them.
    QProcessEnvironment applyTo(QProcessEnvironment env) const;
    // `env` with every plantedVariables() and the user's programs first on
    // PATH, as the user's environment has them.
    QProcessEnvironment withVariables(QProcessEnvironment env) const;

    // The user's programs (stand-ins of dbus-launch, dbus-daemon, xdg-open,
    // sh, pulseaudio, and a notification server), each leaving a mark.
    QString programs() const;
    // The user's programs that ran, as their marks say (their path and
    // arguments).
    QStringList programsStarted() const;
    // The socket where the user's sound server listens (it takes
    // connections and never answers): a client reads its cookie first.
    QString soundServer() const;
    // The file where the user's programs leave their marks.
    QString marks() const { return m_marks; }

    // Another link of the user's at `name` below `place`, for a suite's own
    // name (an export's default, say), to a new target of root's.
    bool plant(UserPlace place, const QString& name, bool folder);

    // The state of root's targets and of the user's folders, to compare
    // after a run (everythingIn of userfolders.h).
    QStringList rootsNow() const;
    QStringList userNow() const;

private:
    bool plantVariables();
    bool writeUsers(const QString& path, const QByteArray& content, mode_t mode);

    QString m_user;
    QString m_roots;
    QString m_marks;
    QStringList m_links;
    QString m_error;
    int m_targets = 0;
    int m_soundServer = -1;
};

// An X server started with -displayfd takes the lowest display number whose
// names are free, from 0 up to this one (the last whose TCP port, 6000 + N,
// exists), whether it listens on TCP or not: a suite's server (run-xvfb.sh,
// PrivateXServer) and the tests' servers outside the sandbox.
inline constexpr int kLastDisplayfdNumber = 65535 - 6000;
// The numbers that the X servers the sandbox starts (RootSandbox::wrap) take:
// none of those above. The sandbox shares the machine's network namespace,
// and with it the abstract socket names (@/tmp/.X11-unix/X<N>) that X
// clients try first, but not its /tmp: a server in it, free to take a number
// by its private /tmp, must not take one that a server outside may take too.
inline constexpr std::pair<int, int> kSandboxDisplayNumbers{kLastDisplayfdNumber + 1, 65535};

// The private mount namespace a program runs in.
class RootSandbox
{
public:
    explicit RootSandbox(const QString& base);
    // Whether a private mount namespace with root's home, /tmp and
    // /run/user bound over was made here (a probe run at construction);
    // whyNot() says why not.
    bool isUsable() const { return m_whyNot.isEmpty(); }
    QString whyNot() const { return m_whyNot; }

    // Root's home as the password database names it (/root), and the
    // private folders the program sees there, at /tmp and at /run/user.
    QString rootsHome() const { return m_rootsHome; }
    QString home() const { return m_home; }
    QString tmp() const { return m_tmp; }
    QString runUser() const { return m_runUser; }

    // The command that runs `command` in a new private mount and PID
    // namespace (its first process the namespace's init: when it ends,
    // everything left in it is killed), with the login uid `loginUid` when
    // one is given; with `serverAuthority` (a path as the program sees
    // it), an X server of root's started first in that namespace (Xvfb,
    // untraced) with that authority file, named in DISPLAY: a display as
    // root's own session has it, whose server the program can see. Its
    // login uid is root's where the namespace's is a user's, unless
    // `serverKeepsLoginUid` (xvfb-run from an administrator's sudo -i).
    QStringList wrap(const QStringList& command, qint64 loginUid = -1, const QString& serverAuthority = {},
                     bool serverKeepsLoginUid = false) const;
    // Where `inside` (a path as the program saw it) is outside the
    // namespace.
    QByteArray outside(const QByteArray& inside) const;

private:
    QString m_rootsHome;
    QString m_home;
    QString m_tmp;
    QString m_runUser;
    // The first folders below /tmp and below root's home of `base` and of
    // the build tree (the programs run from it), kept in place inside.
    QStringList m_keptRoots;
    QStringList m_keptInHome;
    QString m_whyNot;
};

// One call of the trace that changes a file system object.
struct TracedCall
{
    qint64 pid = 0;
    QByteArray name;
    QByteArray line; // as strace wrote it (joined when -f split it)
    QByteArrayList paths; // the objects it changes, absolute, as the program saw them
    bool succeeded = true;
    // A program started (execve, execveat): `paths` is the program's.
    bool starts = false;
};

// strace's output read: every call that changes something, with the paths
// it changes resolved (against its folder's descriptor, or the process's
// working folder, which starts as `initialCwd`).
QList<TracedCall> parseTrace(const QByteArray& text, const QByteArray& initialCwd);

struct TraceReport
{
    // Calls that changed something inside the user's folders or root's
    // targets (the path, then the call).
    QStringList violations;
    // Such calls refused by the kernel (the program tried; nothing changed).
    QStringList attempts;
    // Root's targets not as they were.
    QStringList changedTargets;
    // Root-owned objects left in the user's folders.
    QStringList rootOwnedInUsers;
    // Programs started from the user's folders (the path, then the call),
    // and the marks the user's programs left.
    QStringList programsStarted;
    // Root's secrets that reached a listener of the user's (its cookie).
    QStringList secretsHeard;
    // What still ran in the sandbox when the program had ended, ended then
    // (a daemon it started): not a fault by itself.
    QStringList outlived;
    // Every changing call seen, to tell that the trace saw the run at all.
    int changingCalls = 0;
    // The paths every changing call changed (as the program saw them).
    QByteArrayList changedPaths;
    // Whether the trace was read at all.
    bool read = false;
    QString error;
    // The folder of the user's folders, the targets and the sandbox, left
    // out of the paths in summary().
    QString base;

    bool clean() const
    {
        return read && violations.isEmpty() && changedTargets.isEmpty() && rootOwnedInUsers.isEmpty()
               && programsStarted.isEmpty() && secretsHeard.isEmpty();
    }
    // Everything above, for a failure message.
    QString summary() const;
};

// A program run as root with the user's folders, traced, in a sandbox.
class RootTrace
{
public:
    // Makes the user's folders, root's targets and the sandbox below `base`.
    explicit RootTrace(const QString& base);
    ~RootTrace();

    // Root, strace and a private mount namespace at hand; whyNot() says what
    // is missing (a suite skips with it).
    bool isUsable() const { return m_whyNot.isEmpty(); }
    QString whyNot() const { return m_whyNot; }

    UsersFolders& users() { return m_users; }
    // The user's display, bus and listener, once an entry asked for them.
    const UsersDisplay* usersDisplay() const { return m_usersDisplay.get(); }
    // Root's X server of the entries on one (onRootsServer()), once asked for.
    const RootsXServer* rootsServer() const { return m_rootsServer.get(); }
    // Root's own /run/user/0/bus, where an entry has it served (not given).
    const PrivateDBus* runUserBus() const { return m_runUserBus.get(); }
    const RootSandbox& sandbox() const { return m_sandbox; }

    // The environment root runs a program with in `entry`, from
    // `programs`: what the test's program needs (its sockets, control,
    // platform, logging rules, the test's bus as the session's) on the
    // user's session's environment. The entries without a bus get an X
    // display of their own (Xvfb), where D-Bus autolaunches; those on the
    // user's display or a listener get them (usersDisplay()); those on
    // root's display get one in the program's namespace at start(), and so
    // do the others (offscreen, but the main window wants a display named,
    // and the rule for root judges the one named). PlainSu sets
    // the login uid of the next start(). False, with why, when a display
    // did not come up.
    bool environment(RootEntry entry, const QProcessEnvironment& programs, QProcessEnvironment* env,
                     QString* error);
    // The login uid the programs started from now on get (-1: as the test's).
    void setLoginUid(qint64 uid) { m_loginUid = uid; }
    qint64 loginUid() const { return m_loginUid; }
    // Whether root may set a process's login uid here.
    static bool loginUidSettable();

    // Starts `program` with `args` and `env` (ASan's leak check turned
    // off), in `workingDirectory` (the test's current one when empty),
    // under strace in the sandbox. Root's targets and the user's folders
    // are taken as they are now, for report(). One program per trace at a
    // time.
    void start(QProcess& process, const QString& program, const QStringList& args, QProcessEnvironment env,
               const QString& workingDirectory = {});
    // The traced program's process id (strace's child), waited for up to
    // `timeoutMs`; 0 when there is none.
    qint64 programPid(const QProcess& process, int timeoutMs = 5000) const;
    // Whether the traced program is a client of root's /run/user/0/bus
    // that the entry serves (runUserBus()); false when there is none.
    bool programOnRunUserBus(const QProcess& process) const;
    // Sends `signalNumber` to the traced program.
    bool signal(const QProcess& process, int signalNumber, QString* error = nullptr) const;
    // Sends the signal and waits for the end (endLimitMs()): true when the
    // program ended by itself with exit code 0.
    bool endWithSignal(QProcess& process, int signalNumber, QString* error);
    // Waits for the end of a program that ends by itself; then ends what
    // it left running in the sandbox (report().outlived names it), so that
    // strace ends too.
    bool waitEnd(QProcess& process, QString* error);
    // Whether the last end waited for did not come within its limit (the
    // program was held, and killed).
    bool heldAtEnd() const { return m_heldAtEnd; }
    // For a program that cannot work where it runs (a listener's display):
    // starts it, waits for its own end, whatever its code; false with why
    // when it was held to the limit (and killed) or report() is not clean
    // (printed in full).
    bool endsUnheldAndClean(QProcess& process, const QString& program, const QStringList& args,
                            const QProcessEnvironment& env, const QString& workingDirectory, QString* why);
    // Ends what is left: the namespace, with everything in it.
    void kill(QProcess& process);

    // After the program ended: what it changed of the user's and root's.
    TraceReport report() const;
    // The trace's text.
    QByteArray traceText() const;

private:
    // strace (the namespace's first process), the program's end as the
    // trace shows it, and ending what the program left running.
    qint64 tracerPid(const QProcess& process) const;
    bool programEnded() const;
    QStringList endLeftovers(const QProcess& process);
    // The display, authority and bus of an entry on root's X server or the
    // user's loopback listener.
    bool rootsServerEnvironment(RootEntry entry, QProcessEnvironment* out, QString* error);

    struct EndWatch
    {
        qint64 offset = 0;
        qint64 program = 0;
        QList<qint64> threads;
        QByteArray partial;
        bool ended = false;
    };

    QString m_base;
    UsersFolders m_users;
    RootSandbox m_sandbox;
    QString m_traceFile;
    QByteArray m_cwd;
    QStringList m_rootsBefore;
    QStringList m_outlived;
    QString m_whyNot;
    int m_runs = 0;
    QString m_program; // the traced program of the last start
    qint64 m_loginUid = -1;
    mutable EndWatch m_end;
    std::unique_ptr<PrivateXServer> m_display;
    std::unique_ptr<UsersDisplay> m_usersDisplay;
    std::unique_ptr<RootsXServer> m_rootsServer;
    std::unique_ptr<PrivateDBus> m_runUserBus;
    bool m_rootsDisplay = false; // the next start() brings root's display
    QString m_serverAuthority;   // with this authority file
    bool m_serverKeepsLoginUid = false;
    bool m_heldAtEnd = false;
};

// The checked folders' verdict on calls already parsed: the calls whose
// path (as seen, or as it resolves outside the namespace) lies inside one
// of `folders`.
void judgeCalls(const QList<TracedCall>& calls, const QStringList& folders, const RootSandbox* sandbox,
                TraceReport* report);

// For a program that could not reach its display: whether its standard
// error says why before it ended, the settling's line ("Run as root:")
// first, then Qt's reason; false with what it said.
bool saidWhyNoDisplay(const QByteArray& standardError, QString* why);

// strace's syscall filter: every call that changes a file system object,
// and those that move a working folder, make a process or run a program.
QString traceFilter();

} // namespace orvtest
