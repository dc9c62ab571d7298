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
//    the programs, Qt or the libraries could write (kPlantedLinks, the one
//    list), each leading to a root-owned target in a folder of root's (a
//    file 0600 with content, a folder with an entry).
//  - RootSandbox: a private mount namespace per run, in which root's home
//    from the password database (/root), /tmp and /run/user are private
//    folders of the test: a program that settles on root's own places
//    writes there, never in the machine's, and two suites side by side
//    never meet (the single-instance channel of orvane-gui lives in the
//    runtime folder or /tmp).
//  - RootTrace: starts a program in the sandbox under strace and, once it
//    has ended, reports every such call on a path inside the user's
//    folders or the targets of the links (successful ones are violations;
//    refused ones are attempts, reported apart), every target changed, and
//    everything root-owned left in the user's folders.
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

#include <sys/types.h>
#include <vector>

namespace orvtest {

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

    // `env` with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
    // XDG_STATE_HOME, XDG_RUNTIME_DIR, TMPDIR and ICEAUTHORITY naming the
    // user's folders, as `sudo -E` keeps them.
    QProcessEnvironment applyTo(QProcessEnvironment env) const;

    // Another link of the user's at `name` below `place`, for a suite's own
    // name (an export's default, say), to a new target of root's.
    bool plant(UserPlace place, const QString& name, bool folder);

    // The state of root's targets and of the user's folders, to compare
    // after a run (everythingIn of userfolders.h).
    QStringList rootsNow() const;
    QStringList userNow() const;

private:
    QString m_user;
    QString m_roots;
    QStringList m_links;
    QString m_error;
    int m_targets = 0;
};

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

    // The command that runs `command` in a new private namespace.
    QStringList wrap(const QStringList& command) const;
    // Where `inside` (a path as the program saw it) is outside the
    // namespace.
    QByteArray outside(const QByteArray& inside) const;

private:
    QString m_rootsHome;
    QString m_home;
    QString m_tmp;
    QString m_runUser;
    // The first folders below /tmp of `base` and of the build tree (the
    // programs run from it), kept in place inside.
    QStringList m_keptRoots;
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
        return read && violations.isEmpty() && changedTargets.isEmpty() && rootOwnedInUsers.isEmpty();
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

    // Root, strace and a private mount namespace at hand; whyNot() says what
    // is missing (a suite skips with it).
    bool isUsable() const { return m_whyNot.isEmpty(); }
    QString whyNot() const { return m_whyNot; }

    UsersFolders& users() { return m_users; }
    const RootSandbox& sandbox() const { return m_sandbox; }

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
    // Sends `signalNumber` to the traced program.
    bool signal(const QProcess& process, int signalNumber, QString* error = nullptr) const;
    // Sends the signal and waits for the end (endLimitMs()): true when the
    // program ended by itself with exit code 0.
    bool endWithSignal(QProcess& process, int signalNumber, QString* error);
    // Waits for the end of a program that ends by itself.
    bool waitEnd(QProcess& process, QString* error);
    // Ends what is left: the program, then strace.
    void kill(QProcess& process);

    // After the program ended: what it changed of the user's and root's.
    TraceReport report() const;
    // The trace's text.
    QByteArray traceText() const;

private:
    QString m_base;
    UsersFolders m_users;
    RootSandbox m_sandbox;
    QString m_traceFile;
    QByteArray m_cwd;
    QStringList m_rootsBefore;
    QString m_whyNot;
    int m_runs = 0;
};

// The checked folders' verdict on calls already parsed: the calls whose
// path (as seen, or as it resolves outside the namespace) lies inside one
// of `folders`.
void judgeCalls(const QList<TracedCall>& calls, const QStringList& folders, const RootSandbox* sandbox,
                TraceReport* report);

// strace's syscall filter: every call that changes a file system object,
// and those that move a working folder or start a process.
QString traceFilter();

} // namespace orvtest
