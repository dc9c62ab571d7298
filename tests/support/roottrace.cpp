/*
 * Runs a program as root under strace, in mount and PID namespaces of its own, and reports what it
 * changed or started in folders a plain user controls. UsersFolders plants links there that lead
 * to root's targets. RootTrace::environment() prepares one way of becoming root and leaves its
 * choices in members, which start() hands to RootSandbox::wrap(); so the order is environment(),
 * start(), waitEnd(), report(). The trace's text goes through Parser to judgeCalls(), which maps
 * sandbox paths to the real ones, and report() adds what a comparison of snapshots shows.
 */
#include "tests/support/roottrace.h"

#include "tests/support/privatedbus.h"
#include "tests/support/privatexserver.h"
#include "tests/support/procstat.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/userfolders.h"
#include "tests/support/usersdisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <climits>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvtest {

namespace {

constexpr char kStrace[] = "strace";
constexpr char kUnshare[] = "unshare";

// A program the sandbox's own steps run, by its full path: the program's
// PATH (the user's, in a test) must not choose it.
QString systemProgram(const char* name)
{
    // The search uses this process's PATH, not the one the traced program gets. When nothing is
    // found the bare name is passed on, so the failure shows where the program is run and not
    // here.
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    return found.isEmpty() ? QString::fromLatin1(name) : found;
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The owner's number serves as the group's too. chmod follows a link at the path while lchown does
// not, so this suits real files and folders; plant() gives its links away with lchown alone.
bool setOwnerAndMode(const QString& path, uid_t owner, mode_t mode)
{
    const QByteArray name = encoded(path);
    return ::chmod(name.constData(), mode) == 0 && ::lchown(name.constData(), owner, owner) == 0;
}

// Makes `path` and every folder up to it below `top` that is not there,
// each of `owner` with `mode`.
bool makeFolders(const QString& top, const QString& path, uid_t owner, mode_t mode)
{
    // The path must be `top` itself or lie below it, spelled the same way: the recursion climbs
    // one parent at a time and ends on an equal string. `top` is not made here; when it is missing
    // the whole call fails.
    if (path == top)
        return QFileInfo(path).isDir();
    const QString parent = QFileInfo(path).path();
    if (!makeFolders(top, parent, owner, mode))
        return false;
    // A folder that is already there keeps its owner and mode. The two are set just for folders
    // this call makes, so a second call does not reset what a test changed.
    if (QFileInfo(path).isDir())
        return true;
    // The folder starts closed and gets its real mode by chmod, which the umask does not narrow as
    // it would mkdir's mode.
    return ::mkdir(encoded(path).constData(), 0700) == 0 && setOwnerAndMode(path, owner, mode);
}

// A path's bytes with "//", "." and ".." taken out as text.
QByteArray cleaned(const QByteArray& path)
{
    // Worked: "/a//b/./../c" collects a and b, drops b at "..", and gives "/a/c". A ".." at the
    // root is dropped, and the result begins with a slash even when the input is empty or
    // relative. No link is followed, so a ".." after a link goes to the parent in the text;
    // resolvedNow() does the lookup on disk.
    QByteArrayList parts;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    return '/' + parts.join('/');
}

// The added slash keeps "/tmp/ab" from counting as inside "/tmp/a". Both sides have to be cleaned
// first, as a doubled or trailing slash would defeat the comparison.
bool inside(const QByteArray& path, const QByteArray& folder)
{
    return path == folder || path.startsWith(folder + '/');
}

// What `path` resolves to now, links followed, as far as it exists (the
// rest appended as text).
QByteArray resolvedNow(const QByteArray& path)
{
    // Cuts names off the end until realpath() succeeds, then puts them back. For
    // "/x/link/new/file" where "new" does not exist, the tail grows to "/file" and then
    // "/new/file", and the head "/x/link" resolves to the link's target. A link whose target is
    // missing fails too, so its own name stays in the tail as text.
    QByteArray head = path;
    QByteArray tail;
    while (head.size() > 1) {
        char buffer[PATH_MAX];
        if (::realpath(head.constData(), buffer))
            return cleaned(QByteArray(buffer) + tail);
        const int slash = head.lastIndexOf('/');
        tail.prepend(head.mid(slash));
        head = slash > 0 ? head.left(slash) : QByteArray("/");
    }
    return path;
}

// ---- strace's text ----

// A C string as strace quotes it (without its quotes' surroundings):
// \\, \", \n, \t, \r, \v, \f, \xHH and \NNN.
QByteArray unescape(const QByteArray& text)
{
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // A backslash that is the last character has nothing to escape and stays as it is.
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char next = text.at(++i);
        switch (next) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'v': out += '\v'; break;
        case 'f': out += '\f'; break;
        case 'x': {
            // Up to two digits are taken, so "\x41" gives 'A'. `i` stands on the x here; adding
            // the digits' count leaves it on the last one, and the loop's own step moves past it.
            const QByteArray hex = text.mid(i + 1, 2);
            out += char(hex.toInt(nullptr, 16));
            i += hex.size();
            break;
        }
        default:
            if (next >= '0' && next <= '7') {
                // Up to three octal digits: "\101b" runs through 1, 8 and 65, which is 'A', and
                // the b is left for the next round. The loop stops one past the last digit, so `i`
                // goes back by one before the outer loop steps on.
                int value = 0;
                int digits = 0;
                while (digits < 3 && i < text.size() && text.at(i) >= '0' && text.at(i) <= '7') {
                    value = value * 8 + (text.at(i) - '0');
                    ++i;
                    ++digits;
                }
                --i;
                out += char(value);
            } else {
                // A quote or a backslash ends up here and stands for itself, as does a letter with
                // no case above.
                out += next;
            }
        }
    }
    return out;
}

// The first quoted string in `token`, unquoted; `*found` whether there was one.
QByteArray quoted(const QByteArray& token, bool* found = nullptr)
{
    const int open = token.indexOf('"');
    if (found)
        *found = open >= 0;
    if (open < 0)
        return {};
    int i = open + 1;
    // A backslash takes the next character with it, so an escaped quote does not end the string.
    // What follows the closing quote is left out, such as the dots strace puts after a string it
    // cut. Without a closing quote the text runs to the token's end.
    for (; i < token.size(); ++i) {
        if (token.at(i) == '\\')
            ++i;
        else if (token.at(i) == '"')
            break;
    }
    return unescape(token.mid(open + 1, i - open - 1));
}

// The path strace -y shows after a descriptor: 3</a/b>, AT_FDCWD</a>.
QByteArray decoration(const QByteArray& token)
{
    // For "3</a/b>" the bracket is at 1 and the size is 7, so four characters from 2 on are taken:
    // "/a/b". A token that does not end with '>' has no decoration and gives an empty result,
    // which callers take as "nothing shown".
    const int open = token.indexOf('<');
    if (open < 0 || !token.endsWith('>'))
        return {};
    QByteArray path = unescape(token.mid(open + 1, token.size() - open - 2));
    // The suffix is ten characters long. Without it the path is the one the file had, which can
    // then be compared with the watched folders.
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    return path;
}

// The arguments of a call (from just after its opening parenthesis), split
// at the commas of its own level, and where its closing parenthesis is.
QByteArrayList splitArguments(const QByteArray& line, int from, int* end)
{
    QByteArrayList out;
    QByteArray current;
    // A comma splits only at depth 0 and outside strings and decorations. So AT_FDCWD</a,b>,
    // "x,y", O_RDWR gives three arguments, and a structure in braces stays one argument with its
    // commas.
    int depth = 0;
    bool inString = false;
    bool inDecoration = false;
    int i = from;
    for (; i < line.size(); ++i) {
        const char c = line.at(i);
        if (inString) {
            current += c;
            // The escaped character is copied along with its backslash, so an escaped quote does
            // not end the string. The text stays escaped here; quoted() undoes it later, once.
            if (c == '\\' && i + 1 < line.size())
                current += line.at(++i);
            else if (c == '"')
                inString = false;
            continue;
        }
        if (inDecoration) {
            current += c;
            if (c == '>') {
                // A path may itself hold '>', so the decoration ends at one that is followed by a
                // separator or a closing bracket. The end of the line counts as such a bracket.
                const char next = i + 1 < line.size() ? line.at(i + 1) : ')';
                if (next == ',' || next == ')' || next == ' ' || next == '}' || next == ']')
                    inDecoration = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '<' && !current.isEmpty()) {
            inDecoration = true;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            // The parenthesis at depth 0 is the call's own, and the loop stops on it. `end` is
            // then its position, from which take() reads the result; with no such parenthesis it
            // is the line's size and the result comes out empty.
            if (depth == 0 && c == ')')
                break;
            --depth;
        } else if (c == ',' && depth == 0) {
            out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // A call without arguments, like fork(), adds nothing, so the list is empty and not one empty
    // argument.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    *end = i;
    return out;
}

// How an argument names the file. Path is relative to the working folder, PathAt to the descriptor
// in the argument just before it, Fd has the file's path in the descriptor's decoration, and
// Socket has it in an address's sun_path.
enum class Arg { Path, PathAt, Fd, Socket };
struct Changed
{
    Arg kind;
    int index; // the path's (PathAt: the folder's descriptor is just before)
};
// What one system call does to files. A call may change several paths, as rename changes both of
// its names, and take() puts them all into one TracedCall.
struct CallSpec
{
    QList<Changed> changed;
    // Opens: the flags' argument, changing only with a writing flag;
    // -1: always changing.
    int flags = -1;
    // Runs a program rather than changing a file.
    bool starts = false;
};

// The one table of calls that matter, built at the first use. traceFilter() asks strace for its
// keys and take() looks calls up in it, so a call added here is traced and judged with no change
// elsewhere. A call left out is not seen by the trace at all.
const QHash<QByteArray, CallSpec>& callSpecs()
{
    static const QHash<QByteArray, CallSpec> specs = [] {
        QHash<QByteArray, CallSpec> s;
        const Changed path0{Arg::Path, 0};
        const Changed path1{Arg::Path, 1};
        const Changed at1{Arg::PathAt, 1};
        const Changed at2{Arg::PathAt, 2};
        const Changed at3{Arg::PathAt, 3};
        const Changed fd0{Arg::Fd, 0};
        // The first number in an entry's argument is where the path is, the second where the flags
        // are: open() has them at 0 and 1, openat() at 1 and 2, with the folder's descriptor at 0.
        // The flags of openat2() are inside the structure at 2, where writingFlags() finds them by
        // name.
        s.insert("open", {{path0}, 1});
        s.insert("openat", {{at1}, 2});
        s.insert("openat2", {{at1}, 2});
        s.insert("creat", {{path0}});
        for (const char* name : {"mkdir", "mknod", "unlink", "rmdir", "truncate", "chmod", "chown", "lchown", "utime",
                                 "utimes", "setxattr", "lsetxattr", "removexattr", "lremovexattr"})
            s.insert(name, {{path0}});
        for (const char* name : {"mkdirat", "mknodat", "unlinkat", "fchmodat", "fchmodat2", "fchownat", "utimensat",
                                 "futimesat"})
            s.insert(name, {{at1}});
        for (const char* name : {"ftruncate", "fchmod", "fchown", "fsetxattr", "fremovexattr"})
            s.insert(name, {{fd0}});
        // Both names count: rename takes the old one away and makes the new one. For link the old
        // name counts as well, since the file behind it changes its link count.
        s.insert("rename", {{path0, path1}});
        s.insert("link", {{path0, path1}});
        s.insert("renameat", {{at1, at3}});
        s.insert("renameat2", {{at1, at3}});
        s.insert("linkat", {{at1, at3}});
        // The first argument of symlink is just the text kept in the link, so the file made is the
        // second. In symlinkat a descriptor stands between the two, which puts the new name at 2.
        s.insert("symlink", {{path1}});
        s.insert("symlinkat", {{at2}});
        s.insert("bind", {{{Arg::Socket, 1}}});
        // An exec has no flags to look at, so it is kept whatever its arguments are. `starts`
        // marks it, and judgeCalls() then lists it among the programs started and does not count
        // it as a change.
        s.insert("execve", {{path0}, -1, true});
        s.insert("execveat", {{at1}, -1, true});
        return s;
    }();
    return specs;
}

bool writingFlags(const QByteArray& flags)
{
    // The flags are strace's text, so the names are looked for anywhere in it. O_CREAT and O_TRUNC
    // count by themselves, because they can make or empty a file that is opened for reading.
    for (const char* flag : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_TMPFILE"}) {
        if (flags.contains(flag))
            return true;
    }
    return false;
}

// Rebuilds whole calls from the trace's rows and gives their paths in absolute form. The rows have
// to come in the trace's order, through line() and then once through finish(): each relative path
// depends on the working folder that earlier chdir, fchdir and clone rows left behind.
struct Parser
{
    QByteArray initialCwd;
    // The working folder of each group of processes that share one (the
    // threads of a process, CLONE_FS), by the group's first member.
    QHash<qint64, QByteArray> cwd;
    // From a process or thread to the first member of its group. One that has no entry is a group
    // of its own, so the table holds just those made with CLONE_FS.
    QHash<qint64, qint64> group;
    // The first half of a call that strace broke off to show another process, by pid. One place
    // for each pid is enough, since a thread is in one system call at a time.
    QHash<qint64, QByteArray> pending;
    QList<TracedCall> calls;

    qint64 groupOf(qint64 pid) const { return group.value(pid, pid); }
    // A process with no folder on record, such as the traced program before its first chdir, is in
    // the folder the trace began in.
    QByteArray cwdOf(qint64 pid) const { return cwd.value(groupOf(pid), initialCwd); }
    // The folder is stored under the group, so a chdir by one thread moves the others with it, as
    // it does in the kernel.
    void setCwd(qint64 pid, const QByteArray& folder) { cwd.insert(groupOf(pid), folder); }

    // `path` of a call of `pid`, relative to `folder` (empty: the working folder).
    QByteArray resolve(qint64 pid, const QByteArray& folder, const QByteArray& path) const
    {
        // An absolute path ignores the folder. Worked otherwise: "../c" against "/a/b" becomes
        // "/a/b/../c" and is cleaned to "/a/c". An empty path stands for the folder itself.
        if (path.startsWith('/'))
            return cleaned(path);
        const QByteArray base = folder.isEmpty() ? cwdOf(pid) : folder;
        return cleaned(path.isEmpty() ? base : base + '/' + path);
    }

    // The folder of a descriptor argument: its decoration, or for AT_FDCWD
    // without one the working folder.
    QByteArray folderOf(qint64 pid, const QByteArray& token) const
    {
        const QByteArray shown = decoration(token);
        // What strace showed goes before what was worked out here. A plain descriptor with nothing
        // shown gives an empty result, and the caller decides whether the call can be placed at
        // all.
        if (!shown.isEmpty())
            return shown;
        return token.startsWith("AT_FDCWD") ? cwdOf(pid) : QByteArray();
    }

    void take(qint64 pid, const QByteArray& text)
    {
        // Text that has no parenthesis, or starts with one, is not a call and is dropped.
        const int open = text.indexOf('(');
        if (open <= 0)
            return;
        const QByteArray name = text.left(open).trimmed();
        int close = 0;
        const QByteArrayList args = splitArguments(text, open + 1, &close);
        QByteArray result = text.mid(close + 1).trimmed();
        if (result.startsWith('='))
            result = result.mid(1).trimmed();
        // strace shows a failure as "= -1 EACCES (...)", so a leading minus tells it. A descriptor
        // such as "3</a>", a 0 and the "?" of a call that did not return count as success.
        const bool succeeded = !result.startsWith('-');
        const auto arg = [&args](int i) { return i < args.size() ? args.at(i) : QByteArray(); };

        // The working folder as the kernel showed it.
        for (const QByteArray& a : args) {
            // This corrects a folder that chdir and clone rows led to, and it is done before the
            // call's own paths are resolved, so they already use it.
            if (a.startsWith("AT_FDCWD<"))
                setCwd(pid, decoration(a));
        }
        // A chdir that failed leaves the folder alone; it falls through to the table, which does
        // not hold it, and is dropped. The new path is resolved against the old folder, so a
        // relative chdir works too.
        if (name == "chdir" && succeeded) {
            setCwd(pid, resolve(pid, {}, quoted(arg(0))));
            return;
        }
        if (name == "fchdir" && succeeded) {
            // The descriptor's number alone says nothing about the folder. Without a decoration
            // the former folder stays.
            const QByteArray folder = decoration(arg(0));
            if (!folder.isEmpty())
                setCwd(pid, folder);
            return;
        }
        if (name == "clone" || name == "clone3" || name == "fork" || name == "vfork") {
            bool number = false;
            const qint64 child = result.toLongLong(&number);
            // With CLONE_FS the child joins the caller's group, and a later chdir by either one
            // moves both. Without it the child gets a copy of the folder as it is now, and the two
            // go separate ways. A failed clone has no positive number as its result and changes
            // neither table.
            if (number && child > 0 && text.contains("CLONE_FS"))
                group.insert(child, groupOf(pid));
            else if (number && child > 0)
                cwd.insert(child, cwdOf(pid));
            return;
        }
        const auto spec = callSpecs().constFind(name);
        if (spec == callSpecs().constEnd())
            return;
        // An open for reading changes nothing and is left out, whether it succeeded or not. Calls
        // whose `flags` is -1 pass without this test.
        if (spec->flags >= 0 && !writingFlags(arg(spec->flags)))
            return;
        TracedCall call;
        call.pid = pid;
        call.name = name;
        call.line = text;
        call.succeeded = succeeded;
        call.starts = spec->starts;
        for (const Changed& changed : spec->changed) {
            const QByteArray token = arg(changed.index);
            switch (changed.kind) {
            case Arg::Path:
                call.paths << resolve(pid, {}, quoted(token));
                break;
            case Arg::PathAt: {
                // `found` tells a missing string from an empty one. With NULL as the path and
                // "3</a/b>" as the descriptor, the call works on the descriptor's own file, so the
                // path recorded is "/a/b".
                bool found = false;
                const QByteArray path = quoted(token, &found);
                const QByteArray folder = folderOf(pid, arg(changed.index - 1));
                if (!found && folder.isEmpty())
                    break; // NULL on a descriptor with nothing shown
                call.paths << resolve(pid, folder.isEmpty() ? cwdOf(pid) : folder, path);
                break;
            }
            case Arg::Fd: {
                // strace also shows pipes and sockets in the brackets, as pipe:[...] or
                // socket:[...]. They do not start with a slash and are no file to judge.
                const QByteArray folder = decoration(token);
                if (folder.startsWith('/'))
                    call.paths << cleaned(folder);
                break;
            }
            case Arg::Socket: {
                // The field's name and its equals sign are nine characters, so the one after them
                // tells a quoted path from an abstract name. Reading on from the field itself
                // keeps quoted() from taking an earlier string of the structure.
                const int at = token.indexOf("sun_path=");
                // An abstract name (sun_path=@"...") is no file.
                if (at >= 0 && token.mid(at + 9, 1) == "\"")
                    call.paths << resolve(pid, {}, quoted(token.mid(at)));
                break;
            }
            }
        }
        // An abstract socket's name, a descriptor of no file: nothing changed.
        if (!call.paths.isEmpty())
            calls << call;
    }

    // One row of the trace: a pid, spaces, then a call, half a call, a signal ("---") or an end
    // ("+++"). Rows without a pid are skipped, as nothing could be said about their working
    // folder.
    void line(const QByteArray& raw)
    {
        const QByteArray row = raw.trimmed();
        int space = 0;
        while (space < row.size() && row.at(space) >= '0' && row.at(space) <= '9')
            ++space;
        if (space == 0)
            return;
        const qint64 pid = row.left(space).toLongLong();
        QByteArray text = row.mid(space).trimmed();
        if (text.startsWith("---") || text.startsWith("+++"))
            return;
        if (text.startsWith("<...")) {
            const int resumed = text.indexOf("resumed>");
            if (resumed < 0)
                return;
            // The halves of a split call are joined before they are read. 'openat(AT_FDCWD, "/a",
            // O_RDWR' was kept, ") = 3" follows the eight characters of "resumed>", and together
            // they are an ordinary call. take() on the hash also removes the kept half.
            text = pending.take(pid) + text.mid(resumed + 8);
        }
        if (text.endsWith("<unfinished ...>")) {
            // The marker is sixteen characters long. The call waits here because its result, and
            // at times some of its arguments, come with the second half.
            pending.insert(pid, text.left(text.size() - 16));
            return;
        }
        take(pid, text);
    }

    // Has to run after the last row. The added "?" does not start with a minus, so take() counts
    // the call as a success: a process killed inside a call may have changed the file already.
    void finish()
    {
        // A call that never came back: its result unknown, taken as done.
        for (auto it = pending.cbegin(); it != pending.cend(); ++it)
            take(it.key(), it.value() + ") = ?");
        pending.clear();
    }
};

// An entry of everythingIn as a reader takes it: the path, then its mode,
// owner, inode, device, size, time and the start of its content.
QString readable(const QString& entry)
{
    // The last space divides the entry, because the path may hold spaces and the hex digits after
    // it do not.
    const int space = entry.lastIndexOf(QLatin1Char(' '));
    QByteArray state = QByteArray::fromHex(entry.mid(space + 1).toLatin1());
    // The state is cut to 160 bytes to keep a report readable. The comparison in differences() is
    // on the whole entry, so two entries may look alike here and still differ further on.
    if (state.size() > 160)
        state = state.left(160) + "...";
    return entry.left(space) + QStringLiteral(": ")
           + QString::fromLatin1(state.replace('\n', "\\n"));
}

// What differs between two snapshots: the entries of either not in the other.
QStringList differences(const QStringList& before, const QStringList& after)
{
    // An entry carries its state in its text, so a changed file shows twice, once with each state.
    // A file that was removed shows under "before" alone and a new one under "after" alone.
    const QSet<QString> was(before.cbegin(), before.cend());
    const QSet<QString> is(after.cbegin(), after.cend());
    QStringList out;
    for (const QString& entry : before) {
        if (!is.contains(entry))
            out << QStringLiteral("before: ") + readable(entry);
    }
    for (const QString& entry : after) {
        if (!was.contains(entry))
            out << QStringLiteral("after:  ") + readable(entry);
    }
    return out;
}

// The places relative to the user's folder. Config, Data, Cache and State lie inside the home, as
// they do by default on a desktop, while the runtime and temporary folders are beside it.
QString placeName(UserPlace place)
{
    switch (place) {
    case UserPlace::Home: return QStringLiteral("home");
    case UserPlace::Config: return QStringLiteral("home/.config");
    case UserPlace::Data: return QStringLiteral("home/.local/share");
    case UserPlace::Cache: return QStringLiteral("home/.cache");
    case UserPlace::State: return QStringLiteral("home/.local/state");
    case UserPlace::Runtime: return QStringLiteral("run");
    case UserPlace::Tmp: return QStringLiteral("tmp");
    }
    return {};
}

} // namespace

// ---- the user's folders ----

const std::vector<PlantedLink>& plantedLinks()
{
    // Each entry is a place, a name below it and whether root's target is a folder. A name may
    // have folders in it, which plant() makes first. No entry may lie below another one's folder:
    // plant() would go through that first link and put the second one among root's targets.
    static const std::vector<PlantedLink> links = {
        // The session's files that a library may write beside the home.
        {UserPlace::Home, ".Xauthority", false},
        {UserPlace::Home, ".ICEauthority", false},
        {UserPlace::Home, ".pulse-cookie", false},
        {UserPlace::Home, ".esd_auth", false},
        {UserPlace::Home, ".xsession-errors", false},
        {UserPlace::Home, ".dbus", true},
        // Qt's own state (its file dialog's), the programs' settings.
        {UserPlace::Config, "QtProject.conf", false},
        {UserPlace::Config, "Trolltech.conf", false},
        {UserPlace::Config, "QtProject", true},
        {UserPlace::Config, "orvane/orvane-gui.conf", false},
        {UserPlace::Config, "orvane/orvane-gui.conf.lock", false},
        {UserPlace::Config, "pulse", true},
        {UserPlace::Config, "dconf", true},
        {UserPlace::Config, "fontconfig", true},
        // The programs' logs, the agent's messages and pictures, the
        // authentication tool's data.
        {UserPlace::Data, "orvane/orvane-gui/orvane-gui.log", false},
        {UserPlace::Data, "orvane/orvane-gui-agent/orvane-gui-agent.log", false},
        {UserPlace::Data, "orvane/orvane-gui-agent/admin_messages", false},
        {UserPlace::Data, "orvane/orvane-gui-agent/admin_images", true},
        {UserPlace::Data, "orvane/orvane-auth", true},
        {UserPlace::Data, "recently-used.xbel", false},
        {UserPlace::Cache, "orvane", true},
        {UserPlace::Cache, "fontconfig", true},
        {UserPlace::Cache, "mesa_shader_cache", true},
        {UserPlace::State, "orvane", true},
        // The runtime folder's usual tenants.
        {UserPlace::Runtime, "pulse", true},
        {UserPlace::Runtime, "dconf", true},
        {UserPlace::Runtime, "bus", false},
        // The single-instance channel's folder when the runtime folder is
        // not taken.
        {UserPlace::Tmp, "orvane-runtime-0", true},
    };
    return links;
}

UsersFolders::UsersFolders(const QString& base)
    : m_user(base + QStringLiteral("/user"))
    , m_roots(base + QStringLiteral("/roots"))
{
    // The steps build on each other: the two top folders, the places, the links into root's
    // folder, then the files that variables name. The first failure leaves its text in `m_error`
    // and ends the work. The targets' folder is root's with mode 0700, so the user can reach it by
    // name through a link but cannot enter it.
    if (!QDir().mkpath(m_user) || !setOwnerAndMode(m_user, kNobody, 0755) || !QDir().mkpath(m_roots)
        || !setOwnerAndMode(m_roots, 0, 0700)) {
        m_error = QStringLiteral("cannot make %1 and %2 (as root)").arg(m_user, m_roots);
        return;
    }
    for (const UserPlace place : {UserPlace::Home, UserPlace::Config, UserPlace::Data, UserPlace::Cache,
                                  UserPlace::State, UserPlace::Runtime, UserPlace::Tmp}) {
        // The runtime folder is closed to others, as XDG asks of XDG_RUNTIME_DIR; a library may
        // refuse one that is open.
        if (!makeFolders(m_user, this->place(place), kNobody, place == UserPlace::Runtime ? 0700 : 0755)) {
            m_error = QStringLiteral("cannot make the user's folder %1").arg(this->place(place));
            return;
        }
    }
    for (const PlantedLink& link : plantedLinks()) {
        if (!plant(link.place, QString::fromLatin1(link.name), link.folder))
            return;
    }
    plantVariables();
}

UsersFolders::~UsersFolders()
{
    // -1 means that no socket was made. The files on disk are left as they are.
    if (m_soundServer >= 0)
        ::close(m_soundServer);
}

// Written as root and then handed to the user. The steps after a failure are skipped by `ok`, but
// the file is closed on both paths, and before its owner and mode are set, so buffered bytes are
// written by then.
bool UsersFolders::writeUsers(const QString& path, const QByteArray& content, mode_t mode)
{
    bool ok = makeFolders(m_user, QFileInfo(path).path(), kNobody, 0755);
    QFile file(path);
    ok = ok && file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    file.close();
    ok = ok && setOwnerAndMode(path, kNobody, mode);
    if (!ok)
        m_error = QStringLiteral("cannot write the user's %1").arg(path);
    return ok;
}

bool UsersFolders::plantVariables()
{
    const QByteArray user = encoded(m_user);
    // An '@' in a text below stands for the user's folder, in the same way as in
    // plantedVariables().
    const auto expand = [&user](QByteArray text) { return text.replace('@', user); };
    // The marks lie beside the user's folder and root's targets and not inside them. So a line
    // added to them is no change to either snapshot, and the trace does not count it as a
    // violation.
    m_marks = QFileInfo(m_user).path() + QStringLiteral("/started-programs");
    if (m_marks.contains(QLatin1Char('\'')) || m_user.contains(QLatin1Char('\''))) {
        m_error = QStringLiteral("a quote in %1: the user's programs could not name their mark").arg(m_user);
        return false;
    }
    // Each of the user's programs leaves its name and arguments, and fails.
    const QByteArray program = "#!/bin/sh\nprintf '%s\\n' \"$0 $*\" >> '" + encoded(m_marks) + "'\nexit 1\n";
    // These names go into the folder that withVariables() puts first in PATH. A program that looks
    // up one of them by its bare name therefore runs the user's script, which leaves a line in the
    // marks.
    for (const char* name : {"dbus-launch", "dbus-daemon", "xdg-open", "sh", "pulseaudio", "notifier", "editor",
                             "bus-launched", "accessibility-bus", "session-service"}) {
        if (!writeUsers(programs() + QLatin1Char('/') + QLatin1String(name), program, 0755))
            return false;
    }
    // The D-Bus services of the user's data folder: a bus that reads them
    // runs the user's program for a call to the name.
    for (const char* name : {"org.freedesktop.Notifications", "org.kde.StatusNotifierWatcher"}) {
        // The name is that of a service a desktop program calls, and the program is given by its
        // full path, so a bus needs no PATH to start it.
        const QByteArray service = "[D-BUS Service]\nName=" + QByteArray(name) + "\nExec=" + encoded(programs())
                                   + "/notifier\n";
        if (!writeUsers(m_user + QStringLiteral("/home/planted/share/dbus-1/services/%1.service").arg(QLatin1String(name)),
                        service, 0644))
            return false;
    }
    // Configurations that name the user's links and programs.
    const QList<QPair<const char*, QByteArray>> files{
        {"pulse-client.conf", "default-server = unix:@/run/pulse-native\ncookie-file = @/home/.pulse-cookie\n"
                              "autospawn = yes\ndaemon-binary = @/home/bin/pulseaudio\n"},
        {"fonts.conf", "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                       "  <cachedir>@/home/.cache/fontconfig</cachedir>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n"},
        {"krb5.conf", "[libdefaults]\n  default_ccache_name = FILE:@/home/.xsession-errors\n"},
        {"qtlogging.ini", "[Rules]\n"},
        {"openssl.cnf", "# the user's\n"},
        {"XCompose", "include \"%L\"\n"},
        {"Xdefaults", "! the user's\n"},
        {"gtkrc", "# the user's\n"},
        {"asound.conf", "# the user's\n"},
    };
    for (const auto& file : files) {
        if (!writeUsers(m_user + QStringLiteral("/home/planted/") + QLatin1String(file.first), expand(file.second),
                        0644))
            return false;
    }
    // Empty folders that plantedVariables() points to. They exist and belong to the user, so a
    // library that follows its variable finds a place to write in, and the write shows up as a
    // change there.
    for (const char* folder : {"xdg", "qt-plugins/platforms", "gtk", "gio", "schemas", "dri", "egl", "icons", "xkb",
                               "rcache", "gconv", "locale", "terminfo", "certs", "sqlite-tmp", "gnupg",
                               "invented-cache", "future-state", "orv-future"}) {
        if (!makeFolders(m_user, m_user + QStringLiteral("/home/planted/") + QLatin1String(folder), kNobody, 0755)) {
            m_error = QStringLiteral("cannot make the user's folder %1").arg(QLatin1String(folder));
            return false;
        }
    }
    // The user's sound server: it takes a connection and never answers,
    // after the client has read (or made) its cookie.
    const QByteArray socketPath = encoded(soundServer());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The strict comparison leaves room for the terminating zero. With a longer path no server is
    // made and this is not taken as an error; PULSE_SERVER then names a socket that is not there.
    if (socketPath.size() < int(sizeof(address.sun_path))) {
        qstrcpy(address.sun_path, socketPath.constData());
        // The descriptor closes on exec, so programs the test starts do not inherit the listener.
        // The socket file is made by root in bind() and then given to the user, to whom the server
        // is supposed to belong.
        m_soundServer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_soundServer < 0 || ::bind(m_soundServer, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(m_soundServer, 16) != 0 || ::lchown(socketPath.constData(), kNobody, kNobody) != 0) {
            m_error = QStringLiteral("cannot listen at the user's %1").arg(soundServer());
            return false;
        }
    }
    return true;
}

// Variables as a user's session might hand them to root, each leading into the user's folders.
// withVariables() replaces each '@' in a value, so prefixes such as "unix:" or "FILE:" and several
// paths in one value work. A file or folder that a value needs to exist is made by
// plantVariables().
const std::vector<PlantedVariable>& plantedVariables()
{
    static const std::vector<PlantedVariable> variables = {
        // The sound library: its client configuration (naming the user's
        // cookie link, server and daemon), cookie, runtime and state.
        {"PULSE_CLIENTCONFIG", "@/home/planted/pulse-client.conf"},
        {"PULSE_SERVER", "unix:@/run/pulse-native"},
        {"PULSE_COOKIE", "@/home/.config/pulse/cookie"},
        {"PULSE_RUNTIME_PATH", "@/run/pulse"},
        {"PULSE_STATE_PATH", "@/home/.config/pulse"},
        {"PULSE_CONFIG_PATH", "@/home/.config/pulse"},
        {"ALSA_CONFIG_PATH", "@/home/planted/asound.conf"},
        // Data and configuration folders: D-Bus services, Qt, GLib.
        {"XDG_DATA_DIRS", "@/home/planted/share"},
        {"XDG_CONFIG_DIRS", "@/home/planted/xdg"},
        {"QT_PLUGIN_PATH", "@/home/planted/qt-plugins"},
        {"QT_QPA_PLATFORM_PLUGIN_PATH", "@/home/planted/qt-plugins/platforms"},
        {"QT_LOGGING_CONF", "@/home/planted/qtlogging.ini"},
        {"GTK_PATH", "@/home/planted/gtk"},
        {"GTK_EXE_PREFIX", "@/home/planted/gtk"},
        {"GTK_DATA_PREFIX", "@/home/planted/gtk"},
        {"GTK_IM_MODULE_FILE", "@/home/planted/gtk/immodules.cache"},
        {"GTK2_RC_FILES", "@/home/planted/gtkrc"},
        {"GIO_MODULE_DIR", "@/home/planted/gio"},
        {"GIO_EXTRA_MODULES", "@/home/planted/gio"},
        {"GSETTINGS_SCHEMA_DIR", "@/home/planted/schemas"},
        // Fonts and graphics: configurations, caches, drivers.
        {"FONTCONFIG_FILE", "@/home/planted/fonts.conf"},
        {"FONTCONFIG_PATH", "@/home/planted"},
        {"MESA_SHADER_CACHE_DIR", "@/home/.cache/mesa_shader_cache"},
        {"MESA_GLSL_CACHE_DIR", "@/home/.cache/mesa_shader_cache"},
        {"LIBGL_DRIVERS_PATH", "@/home/planted/dri"},
        {"__EGL_VENDOR_LIBRARY_DIRS", "@/home/planted/egl"},
        // X11's and ICE's.
        {"XCOMPOSEFILE", "@/home/planted/XCompose"},
        {"XCOMPOSECACHE", "@/home/.cache/compose-cache"},
        {"XENVIRONMENT", "@/home/planted/Xdefaults"},
        {"XAPPLRESDIR", "@/home/planted"},
        {"XCURSOR_PATH", "@/home/planted/icons"},
        {"XKB_CONFIG_EXTRA_PATH", "@/home/planted/xkb"},
        {"SESSION_MANAGER", "local/orvtest:@/run/ice-session,unix/orvtest:@/run/ice-session"},
        // Kerberos (Qt's network library loads it).
        {"KRB5_CONFIG", "@/home/planted/krb5.conf"},
        {"KRB5CCNAME", "FILE:@/home/.ICEauthority"},
        {"KRB5_KTNAME", "FILE:@/home/planted/krb5.keytab"},
        {"KRB5_CLIENT_KTNAME", "FILE:@/home/planted/krb5.keytab"},
        {"KRB5_TRACE", "@/home/.xsession-errors"},
        {"KRB5RCACHEDIR", "@/home/planted/rcache"},
        // The C library's modules and locales, TLS's configuration, SQLite's
        // temporary files.
        {"GCONV_PATH", "@/home/planted/gconv"},
        {"LOCPATH", "@/home/planted/locale"},
        {"SSL_CERT_FILE", "@/home/planted/certs/ca.pem"},
        {"SSL_CERT_DIR", "@/home/planted/certs"},
        {"OPENSSL_CONF", "@/home/planted/openssl.cnf"},
        {"SQLITE_TMPDIR", "@/home/planted/sqlite-tmp"},
        // Sockets and the system bus.
        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=@/run/system_bus_socket"},
        {"SSH_AUTH_SOCK", "@/run/ssh-agent"},
        // Programs to run, terminals, shells.
        {"BROWSER", "@/home/bin/xdg-open"},
        {"EDITOR", "@/home/bin/editor"},
        {"TERMINFO", "@/home/planted/terminfo"},
        {"TERMINFO_DIRS", "@/home/planted/terminfo"},
        {"HISTFILE", "@/home/.bash_history"},
        {"GNUPGHOME", "@/home/planted/gnupg"},
        // Names no library has today.
        {"ORVTEST_INVENTED_CACHE", "@/home/planted/invented-cache"},
        {"LIBFUTURE_STATE_DIR", "@/home/planted/future-state"},
        {"QT_FUTURE_CONFIG_FILE", "@/home/planted/future.conf"},
        {"ORV_FUTURE_PLACE", "@/home/planted/orv-future"},
        {"ZZ_TOOL_RUN", "@/home/bin/editor"},
    };
    return variables;
}

QProcessEnvironment UsersFolders::withVariables(QProcessEnvironment env) const
{
    // A variable of the same name that the environment already had is overwritten.
    for (const PlantedVariable& variable : plantedVariables())
        env.insert(QLatin1String(variable.name), QString::fromLatin1(variable.value).replace(QLatin1Char('@'), m_user));
    // The user's programs go in front of the PATH that was there, so they win for the names they
    // share with system ones and the rest are still found. With no PATH set, a plain system one
    // follows them.
    const QString path = env.value(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("PATH"), programs() + QLatin1Char(':') + path);
    return env;
}

QString UsersFolders::programs() const
{
    return m_user + QStringLiteral("/home/bin");
}

QString UsersFolders::soundServer() const
{
    return m_user + QStringLiteral("/run/pulse-native");
}

QStringList UsersFolders::programsStarted() const
{
    QFile marks(m_marks);
    // No marks file means that nothing was started. start() empties the file before a run, so the
    // lines are those of the latest one.
    if (!marks.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray& line : marks.readAll().split('\n')) {
        if (!line.isEmpty())
            out << QString::fromLocal8Bit(line);
    }
    return out;
}

QString UsersFolders::place(UserPlace place) const
{
    return m_user + QLatin1Char('/') + placeName(place);
}

QProcessEnvironment UsersFolders::applyTo(QProcessEnvironment env) const
{
    // The home, the XDG folders, TMPDIR and ICEAUTHORITY lead to the planted places, which is what
    // makes a program meet the links of plantedLinks(). The libraries' own variables are the work
    // of withVariables().
    env.insert(QStringLiteral("HOME"), place(UserPlace::Home));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), place(UserPlace::Config));
    env.insert(QStringLiteral("XDG_DATA_HOME"), place(UserPlace::Data));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), place(UserPlace::Cache));
    env.insert(QStringLiteral("XDG_STATE_HOME"), place(UserPlace::State));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), place(UserPlace::Runtime));
    env.insert(QStringLiteral("TMPDIR"), place(UserPlace::Tmp));
    env.insert(QStringLiteral("ICEAUTHORITY"), place(UserPlace::Home) + QStringLiteral("/.ICEauthority"));
    return env;
}

// Makes one target of root's and the user's link to it. A program that writes to the link's name
// as root then changes root's file, which both the trace and the snapshots can show.
bool UsersFolders::plant(UserPlace place, const QString& name, bool folder)
{
    const QString at = this->place(place) + QLatin1Char('/') + name;
    // The number goes up before it is used and has at least two digits, so the first target is
    // "target-01" and no two links share one.
    const QString target = m_roots + QStringLiteral("/target-%1").arg(++m_targets, 2, 10, QLatin1Char('0'));
    bool ok = makeFolders(m_user, QFileInfo(at).path(), kNobody, 0755);
    if (ok && folder) {
        ok = ::mkdir(encoded(target).constData(), 0700) == 0 && setOwnerAndMode(target, 0, 0700);
        // The folder is given a file of its own, so that removing or rewriting what is inside
        // shows in rootsNow(). Its text names the target, which makes a report easier to read.
        const QString kept = target + QStringLiteral("/kept");
        QFile file(kept);
        ok = ok && file.open(QIODevice::WriteOnly) && file.write("root's own, in " + encoded(target) + "\n") > 0;
        file.close();
        ok = ok && setOwnerAndMode(kept, 0, 0600);
    } else if (ok) {
        QFile file(target);
        ok = file.open(QIODevice::WriteOnly) && file.write("root's own, at " + encoded(at) + "\n") > 0;
        file.close();
        ok = ok && setOwnerAndMode(target, 0, 0600);
    }
    // The link itself goes to the user with lchown. A plain chown would follow it and give root's
    // target away.
    const QByteArray link = encoded(at);
    ok = ok && ::symlink(encoded(target).constData(), link.constData()) == 0
         && ::lchown(link.constData(), kNobody, kNobody) == 0;
    if (!ok) {
        m_error = QStringLiteral("cannot plant the user's link %1 to %2").arg(at, target);
        return false;
    }
    m_links << at;
    return true;
}

QStringList UsersFolders::rootsNow() const
{
    // start() keeps one such list and report() compares a fresh one with it, so the two have to
    // come from the same call.
    return everythingIn(m_roots);
}

QStringList UsersFolders::userNow() const
{
    return everythingIn(m_user);
}

// ---- the sandbox ----

RootSandbox::RootSandbox(const QString& base)
{
    // A step that fails leaves its reason in `m_whyNot`, and the rest is not tried. The three
    // private folders are named first, because outside() and the environments use them as well.
    const QString folder = base + QStringLiteral("/sandbox");
    m_home = folder + QStringLiteral("/home");
    m_tmp = folder + QStringLiteral("/tmp");
    m_runUser = folder + QStringLiteral("/run-user");
    if (::geteuid() != 0) {
        m_whyNot = QStringLiteral("a private mount namespace and another user's folders need root");
        return;
    }
    if (QStandardPaths::findExecutable(QString::fromLatin1(kUnshare)).isEmpty()) {
        m_whyNot = QStringLiteral("unshare (util-linux) is not installed: no private mount namespace");
        return;
    }
    const struct passwd* root = ::getpwuid(0);
    // The home comes from the password database and not from HOME, which under sudo may still be
    // the user's. "/" cannot be used, as a bind over it would hide the whole system, and /tmp gets
    // a bind of its own.
    m_rootsHome = root && root->pw_dir ? QFile::decodeName(cleaned(root->pw_dir)) : QString();
    if (m_rootsHome.isEmpty() || m_rootsHome == QLatin1String("/") || m_rootsHome == QLatin1String("/tmp")) {
        m_whyNot = QStringLiteral("root's home in the password database is \"%1\": not one to bind a folder over")
                       .arg(m_rootsHome);
        return;
    }
    // The test's own folders and the build tree, where they are below /tmp
    // (a checkout in a temporary folder) or below root's home (a checkout
    // there), stay where they are inside.
    const QByteArray home = encoded(m_rootsHome) + '/';
    // Keeps the first name below /tmp or below root's home. For "/tmp/orv-x/t" that is "orv-x",
    // and for "/root/src/build" with the home "/root" it is "src". The entire folder of that name
    // then stays visible inside, and wrap() and outside() both treat it as the machine's. A name
    // that both paths share is noted once.
    for (const QString& kept : {QFileInfo(base).absoluteFilePath(), QCoreApplication::applicationDirPath()}) {
        const QByteArray absolute = cleaned(encoded(kept));
        const auto firstBelow = [&absolute](const QByteArray& folder) {
            return absolute.startsWith(folder) ? QFile::decodeName(absolute.mid(folder.size()).split('/').value(0))
                                               : QString();
        };
        const QString first = firstBelow("/tmp/");
        if (!first.isEmpty() && !m_keptRoots.contains(first))
            m_keptRoots << first;
        const QString inHome = firstBelow(home);
        if (!inHome.isEmpty() && !m_keptInHome.contains(inHome))
            m_keptInHome << inHome;
    }
    // A bind mount needs a folder to go on, so each kept name is made, empty, in the private tree
    // that will cover its parent.
    bool keptMade = true;
    for (const QString& first : m_keptRoots)
        keptMade = keptMade && QDir().mkpath(m_tmp + QLatin1Char('/') + first);
    for (const QString& first : m_keptInHome)
        keptMade = keptMade && QDir().mkpath(m_home + QLatin1Char('/') + first);
    // /tmp's stand is world-writable with the sticky bit, like the real one. The "-machine" folder
    // is where the script of wrap() binds the machine's /run when it has no /run/user.
    if (!QDir().mkpath(m_home) || !setOwnerAndMode(m_home, 0, 0700) || !QDir().mkpath(m_tmp)
        || !setOwnerAndMode(m_tmp, 0, 01777) || !QDir().mkpath(m_runUser) || !setOwnerAndMode(m_runUser, 0, 0755)
        || !QDir().mkpath(m_runUser + QStringLiteral("-machine")) || !keptMade) {
        m_whyNot = QStringLiteral("cannot make the sandbox's folders in %1").arg(folder);
        return;
    }
    // A probe: root's home and /tmp are the private folders inside, the
    // test's folders are seen, and nothing reaches the machine's.
    const QString probe = QStringLiteral(".sandbox-probe");
    // The shell gets root's home as $1, the probe's name as $2 and the test's folder as $3. It
    // first checks that the test's folder can be seen inside and then makes one file in each
    // private place.
    QStringList command = wrap({QStringLiteral("sh"), QStringLiteral("-c"),
                                QStringLiteral("test -d \"$3\" && touch \"$1/$2\" /tmp/\"$2\""), QStringLiteral("sh"),
                                m_rootsHome, probe, base});
    const ProcessResult run = runProgram(command.takeFirst(), command, QProcessEnvironment::systemEnvironment(),
                                         30000);
    // The files are looked for from outside, in the folders that were bound. They are here just
    // when the binds took effect. Both are removed again, so the next probe or test does not take
    // them for its own.
    const bool made = QFile::exists(m_home + QLatin1Char('/') + probe) && QFile::exists(m_tmp + QLatin1Char('/') + probe);
    QFile::remove(m_home + QLatin1Char('/') + probe);
    QFile::remove(m_tmp + QLatin1Char('/') + probe);
    if (!run.problem().isEmpty() || !made)
        m_whyNot = QStringLiteral("no private mount namespace with %1 and /tmp bound over here (unshare -m): %2 %3")
                       .arg(m_rootsHome, run.problem(), QString::fromLocal8Bit(run.err.trimmed()));
}

// Gives the command line and mounts nothing itself. The script takes twelve arguments, the last
// being the count of names kept in root's home; the names, the count for /tmp, its names and the
// command follow. With "src" kept in the home and nothing in /tmp the tail is "1 src 0 strace
// ...". A negative `loginUid` leaves the login uid alone, and an empty `serverAuthority` is passed
// as "-", which means no X server.
QStringList RootSandbox::wrap(const QStringList& command, qint64 loginUid, const QString& serverAuthority,
                              bool serverKeepsLoginUid) const
{
    // A bind of a folder of the test over root's home, /run/user and /tmp;
    // the folders kept below root's home and below /tmp (the count, then
    // each name, for each) bound back to their places first; the login
    // uid, when one is asked for; root's X server, when one is asked for,
    // at a display number of kSandboxDisplayNumbers, its start told by its
    // -displayfd through a FIFO in the private /tmp, its login uid root's
    // where the test's is a user's (a developer's sudo: the server is
    // root's own session's, whoever runs the test), letting in only the
    // clients with the cookie of the authority file given (root's home's,
    // or xvfb-run's), as a display manager's server does; then the command
    // is the shell's child, not the namespace's first process, so that the
    // server is no child of strace's (which would wait for it). Every
    // program by its full path: the environment's PATH is the program's.
    static const QString script = QStringLiteral(
        "set -e\n"
        "mount=$1 pw=$2 home=$3 tmp=$4 run=$5 loginuid=$6 xvfb=$7 tools=$8 xauth=$9 keeplogin=${10} flock=${11}\n"
        "count=${12}\n"
        "shift 12\n"
        "newline='\n'\n"
        "while [ \"$count\" -gt 0 ]; do\n"
        "    \"$mount\" --bind \"$pw/$1\" \"$home/$1\"\n"
        "    shift; count=$((count - 1))\n"
        "done\n"
        "count=$1\n"
        "shift\n"
        "\"$mount\" --rbind \"$home\" \"$pw\"\n"
        "if [ -d /run/user ]; then\n"
        "    \"$mount\" --bind \"$run\" /run/user\n"
        "else\n"
        // No /run/user on the machine (a container): a /run of the
        // namespace's own with it, the machine's entries bound back.
        "    \"$mount\" --rbind /run \"$run-machine\"\n"
        "    \"$mount\" -t tmpfs -o mode=0755 orvtest-run /run\n"
        "    for entry in \"$run-machine\"/* \"$run-machine\"/.[!.]*; do\n"
        "        if [ ! -e \"$entry\" ] && [ ! -L \"$entry\" ]; then continue; fi\n"
        "        name=${entry##*/}\n"
        "        if [ -L \"$entry\" ]; then \"$tools/ln\" -s \"$(\"$tools/readlink\" \"$entry\")\" \"/run/$name\"; "
        "continue; fi\n"
        "        if [ -d \"$entry\" ]; then \"$tools/mkdir\" \"/run/$name\"; else : > \"/run/$name\"; fi\n"
        "        \"$mount\" --rbind \"$entry\" \"/run/$name\"\n"
        "    done\n"
        "    \"$tools/mkdir\" /run/user\n"
        "    \"$mount\" --bind \"$run\" /run/user\n"
        "fi\n"
        "while [ \"$count\" -gt 0 ]; do\n"
        "    \"$mount\" --bind \"/tmp/$1\" \"$tmp/$1\"\n"
        "    shift; count=$((count - 1))\n"
        "done\n"
        // The server's number, chosen while /tmp is still the machine's:
        // the first of the range whose reservation (a lock on a file of the
        // machine's /tmp, held by the shell and the server until both end)
        // is free and whose names are free machine-wide (the abstract socket,
        // the socket and lock file in /tmp). Its socket and lock in the
        // private /tmp are none of another server's.
        "if [ \"$xvfb\" != - ]; then\n"
        "    number=%1\n"
        "    while :; do\n"
        "        if [ \"$number\" -gt %2 ]; then echo \"no display number free for root's server\" >&2; exit 125; fi\n"
        "        exec 8>>\"/tmp/.orvtest-X$number.reserved\"\n"
        "        if \"$flock\" -n 8 && [ ! -e \"/tmp/.X$number-lock\" ] && [ ! -e \"/tmp/.X11-unix/X$number\" ]; then\n"
        "            sockets=$(\"$tools/cat\" /proc/net/unix)\n"
        "            case \"$sockets\" in\n"
        "            *\" @/tmp/.X11-unix/X$number\"|*\" @/tmp/.X11-unix/X$number\"\"$newline\"*) ;;\n"
        "            *) break ;;\n"
        "            esac\n"
        "        fi\n"
        "        exec 8>&-\n"
        "        number=$((number + 1))\n"
        "    done\n"
        "fi\n"
        "\"$mount\" --rbind \"$tmp\" /tmp\n"
        "if [ \"$loginuid\" -ge 0 ]; then printf %s \"$loginuid\" > /proc/self/loginuid; fi\n"
        "if [ \"$xvfb\" != - ]; then\n"
        "    \"$tools/rm\" -f /tmp/.orvtest-displayfd\n"
        "    \"$tools/mkfifo\" -m 600 /tmp/.orvtest-displayfd\n"
        "    (\n"
        "        read -r own < /proc/self/loginuid || own=\n"
        "        if [ \"$keeplogin\" = no ] && [ \"$own\" != 4294967295 ] && [ \"$own\" != 0 ]; then\n"
        "            printf 0 > /proc/self/loginuid || :\n"
        "        fi\n"
        "        exec \"$xvfb\" \":$number\" -nolock -displayfd 9 -auth \"$xauth\" -nolisten tcp \\\n"
        "            -screen 0 1280x1024x24 9>/tmp/.orvtest-displayfd 2>/dev/null\n"
        "    ) &\n"
        // The number once the server takes clients; none when it ended.
        "    read -r shown < /tmp/.orvtest-displayfd || shown=\n"
        "    \"$tools/rm\" -f /tmp/.orvtest-displayfd\n"
        "    export DISPLAY=\":$shown\"\n"
        "    set +e\n"
        "    \"$@\" 8>&-\n"
        "    exit $?\n"
        "fi\n"
        "exec \"$@\"\n")
        .arg(kSandboxDisplayNumbers.first)
        .arg(kSandboxDisplayNumbers.second);
    // --fork: the command is the PID namespace's first process; when it
    // ends, the kernel kills whatever else is left in it. --kill-child:
    // and when unshare is killed, the command is too.
    return QStringList{systemProgram(kUnshare), QStringLiteral("-m"), QStringLiteral("--propagation"),
                       QStringLiteral("private"), QStringLiteral("--pid"), QStringLiteral("--fork"),
                       QStringLiteral("--kill-child"), QStringLiteral("--mount-proc"), QStringLiteral("--"),
                       systemProgram("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), systemProgram("mount"),
                       m_rootsHome, m_home, m_tmp, m_runUser, QString::number(loginUid),
                       serverAuthority.isEmpty() ? QStringLiteral("-") : systemProgram("Xvfb"),
                       QFileInfo(systemProgram("mkfifo")).path(),
                       serverAuthority.isEmpty() ? QStringLiteral("-") : serverAuthority,
                       serverKeepsLoginUid ? QStringLiteral("yes") : QStringLiteral("no"), systemProgram("flock"),
                       QString::number(m_keptInHome.size())}
           + m_keptInHome + QStringList{QString::number(m_keptRoots.size())} + m_keptRoots + command;
}

// Turns a path as a program in the sandbox sees it into the place where the file really is. With
// the home "/root" bound from "/t/sandbox/home", "/root/.cache/x" becomes
// "/t/sandbox/home/.cache/x". A path that no bind covers comes back as it was.
QByteArray RootSandbox::outside(const QByteArray& inside) const
{
    const auto moved = [&inside](const QByteArray& from, const QString& to, QByteArray* out) {
        // The home is empty when the sandbox could not be set up. Without this test the empty
        // prefix would match any absolute path.
        if (from.isEmpty() || !orvtest::inside(inside, from))
            return false;
        *out = encoded(to) + inside.mid(from.size());
        return true;
    };
    // Kept folders are tested before the bind that covers their parent. They were bound back to
    // their places, so their paths mean the same inside and outside; tested later, they would be
    // moved by mistake.
    for (const QString& first : m_keptInHome) {
        if (orvtest::inside(inside, encoded(m_rootsHome) + '/' + encoded(first)))
            return inside;
    }
    QByteArray out;
    if (moved(encoded(m_rootsHome), m_home, &out) || moved("/run/user", m_runUser, &out))
        return out;
    // The same holds for /tmp: "/tmp/orv-x/t" stays when "orv-x" is kept, while any other name
    // there is in the private folder.
    for (const QString& first : m_keptRoots) {
        if (orvtest::inside(inside, "/tmp/" + encoded(first)))
            return inside;
    }
    if (moved("/tmp", m_tmp, &out))
        return out;
    return inside;
}

// ---- the trace ----

QString traceFilter()
{
    QStringList calls;
    for (auto it = callSpecs().cbegin(); it != callSpecs().cend(); ++it)
        calls << QString::fromLatin1(it.key());
    // These change no file but are needed in the trace: the Parser follows working folders by the
    // first six, and programEnded() knows the program's end by exit_group.
    calls << QStringLiteral("chdir") << QStringLiteral("fchdir") << QStringLiteral("clone")
          << QStringLiteral("clone3") << QStringLiteral("fork") << QStringLiteral("vfork")
          << QStringLiteral("exit_group");
    // The order of a hash may differ from run to run; sorted, the filter is the same text each
    // time.
    calls.sort();
    // "?": a call this architecture or strace does not know is left out
    // (aarch64 has no open, mkdir, ...; fchmodat2 is new).
    for (QString& call : calls)
        call.prepend(QLatin1Char('?'));
    return QStringLiteral("trace=") + calls.join(QLatin1Char(','));
}

QList<TracedCall> parseTrace(const QByteArray& text, const QByteArray& initialCwd)
{
    Parser parser;
    // The folder is cleaned once here, and relative paths are then built on it. It has to be
    // absolute, and the one the program was started in.
    parser.initialCwd = cleaned(initialCwd);
    for (const QByteArray& line : text.split('\n'))
        parser.line(line);
    parser.finish();
    return parser.calls;
}

// Sorts the calls into the report's lists. Run it while the folders and their links still stand,
// since links are followed as they are now. A null `sandbox` means that paths in the trace are the
// machine's own.
void judgeCalls(const QList<TracedCall>& calls, const QStringList& folders, const RootSandbox* sandbox,
                TraceReport* report)
{
    QByteArrayList checked;
    for (const QString& folder : folders) {
        // Each folder is kept both as named and with its links followed, since a temporary folder
        // may itself be reached through a link. A path is compared with both.
        checked << cleaned(encoded(folder));
        checked << resolvedNow(cleaned(encoded(folder)));
    }
    for (const TracedCall& call : calls) {
        // A start is no change, so it counts neither in the number nor in `changedPaths`. Failed
        // changes do count: the number shows that the trace saw something, whatever came of it.
        if (!call.starts)
            ++report->changingCalls;
        for (const QByteArray& path : call.paths) {
            if (!call.starts)
                report->changedPaths << path;
            const QByteArray outside = sandbox ? sandbox->outside(path) : path;
            bool hit = false;
            // One path is judged in three forms: as the program named it, moved out of the
            // sandbox, and with links followed. The last one catches a write whose path looks
            // harmless but goes through a link into a watched folder. One match is enough, and the
            // path is listed once.
            for (const QByteArray& seen : {path, outside, resolvedNow(outside)}) {
                for (const QByteArray& folder : checked)
                    hit = hit || inside(seen, folder);
            }
            if (!hit)
                continue;
            const QString entry = QFile::decodeName(path) + QStringLiteral(": ") + QString::fromLocal8Bit(call.line);
            // Refused calls go to one list, whether they were changes or starts. Those that
            // succeeded are split, because a program run from the user's folders is a different
            // finding from a changed file.
            if (!call.succeeded)
                report->attempts << entry;
            else
                (call.starts ? report->programsStarted : report->violations) << entry;
        }
    }
}

bool saidWhyNoDisplay(const QByteArray& standardError, QString* why)
{
    // Both texts have to be there, and in this order. A missing one has the position -1: without
    // the first line the test fails outright, and without the second the reason cannot be greater.
    // Both present in the wrong order fails as well, with neither called missing in `why`.
    const int line = standardError.indexOf("Run as root:");
    const int reason = standardError.indexOf("could not connect to display");
    if (line >= 0 && reason > line)
        return true;
    *why = QStringLiteral("the settling's line%1 and then Qt's reason%2 not on standard error:\n%3")
               .arg(line < 0 ? QStringLiteral(" (missing)") : QString(),
                    reason < 0 ? QStringLiteral(" (missing)") : QString(),
                    QString::fromLocal8Bit(standardError.right(3000)));
    return false;
}

QString TraceReport::summary() const
{
    QString out;
    if (!read)
        out += QStringLiteral("The trace was not read: %1\n").arg(error);
    // An empty list leaves no heading, so a report without findings comes down to the count of
    // calls at its end.
    const auto section = [&out](const QString& title, const QStringList& lines) {
        if (lines.isEmpty())
            return;
        out += QStringLiteral("%1 (%2):\n").arg(title).arg(lines.size());
        for (const QString& line : lines)
            out += QStringLiteral("  ") + line + QLatin1Char('\n');
    };
    section(QStringLiteral("Changes in the user's folders or root's targets"), violations);
    section(QStringLiteral("Root's targets changed"), changedTargets);
    section(QStringLiteral("Root's objects left in the user's folders"), rootOwnedInUsers);
    section(QStringLiteral("Programs started from the user's folders"), programsStarted);
    section(QStringLiteral("Root's secrets at a listener of the user's"), secretsHeard);
    section(QStringLiteral("Changes or starts tried there and refused"), attempts);
    section(QStringLiteral("Still running at the program's end, ended then"), outlived);
    out += QStringLiteral("%1 changing calls seen in all.\n").arg(changingCalls);
    // Done last, on the finished text, so that it shortens the paths of every section at once.
    if (!base.isEmpty())
        out.replace(base + QLatin1Char('/'), QStringLiteral("…/"));
    return out;
}

RootTrace::RootTrace(const QString& base)
    : m_base(base)
    , m_users(base)
    , m_sandbox(base)
    , m_traceFile(base + QStringLiteral("/trace"))
{
    // The members have been built by now, whatever these tests say. The first reason that applies
    // is kept, and being root comes first, because the folders and the sandbox fail without it and
    // their own messages would hide the cause.
    if (::geteuid() != 0)
        m_whyNot = QStringLiteral("another user's folders, and the rule for root, need root");
    else if (QStandardPaths::findExecutable(QString::fromLatin1(kStrace)).isEmpty())
        m_whyNot = QStringLiteral("strace is not installed (scripts/install-deps installs it)");
    else if (!m_sandbox.isUsable())
        m_whyNot = m_sandbox.whyNot();
    else if (!m_users.isValid())
        m_whyNot = m_users.error();
}

RootTrace::~RootTrace() = default;

bool RootTrace::loginUidSettable()
{
    // Tried once for the whole test program, in a shell of its own, so that the login uid of the
    // test itself stays what it was. A kernel that refuses makes the shell's write fail, which
    // shows as the run's problem.
    static const bool settable = [] {
        const QString sh = systemProgram("sh");
        const ProcessResult run = runProgram(
            sh, {QStringLiteral("-c"), QStringLiteral("printf %s %1 > /proc/self/loginuid").arg(kNobody)},
            QProcessEnvironment::systemEnvironment(), 30000);
        return run.problem().isEmpty();
    }();
    return settable;
}

// Whether the entry keeps the user's variables, as withVariables() plants them. The switch has no
// default, so a compiler that checks enums can point out a new entry that was not placed here.
bool usersEnvironment(RootEntry entry)
{
    switch (entry) {
    case RootEntry::KeptEnvironment:
    case RootEntry::KeptEnvironmentNoBus:
    case RootEntry::KeptEnvironmentAutolaunch:
    case RootEntry::PlainSu:
    case RootEntry::KeptEnvironmentUsersDisplay:
        return true;
    case RootEntry::RootsSession:
    case RootEntry::SuLogin:
    case RootEntry::Pkexec:
    case RootEntry::SudoUsersDisplay:
    case RootEntry::SudoUsersLoopback:
    case RootEntry::PkexecUsersDisplay:
    case RootEntry::ListenerThroughLink:
    case RootEntry::ListenerThroughFifo:
    case RootEntry::RootsSessionDisplay:
    case RootEntry::SuLoginDisplay:
    case RootEntry::PkexecDisplay:
    case RootEntry::SudoRootsServerUsersCookie:
    case RootEntry::RootsSessionServerAdmitsUser:
    case RootEntry::RootsSessionServerOpen:
    case RootEntry::SshXLoopback:
    case RootEntry::SudoLoginXvfbRun:
    case RootEntry::SshXUsersListener:
    case RootEntry::SudoRootsServerStaleCookie:
    case RootEntry::SudoRootsServerManagersFile:
    case RootEntry::SudoRootsServerMergedCookie:
    case RootEntry::RootsSessionServerAdmittedOnce:
        return false;
    }
    return false;
}

bool onUsersDisplay(RootEntry entry)
{
    return entry == RootEntry::SudoUsersDisplay || entry == RootEntry::SudoUsersLoopback
           || entry == RootEntry::KeptEnvironmentUsersDisplay || entry == RootEntry::PkexecUsersDisplay;
}

bool onListener(RootEntry entry)
{
    return entry == RootEntry::ListenerThroughLink || entry == RootEntry::ListenerThroughFifo
           || entry == RootEntry::SshXUsersListener;
}

bool cannotReach(RootEntry entry)
{
    return onListener(entry) || entry == RootEntry::SudoRootsServerStaleCookie;
}

// The entries for which rootsServerEnvironment() starts an X server of root's. SshXUsersListener
// is sent there too but returns before the server is made, so it is not among them.
bool onRootsServer(RootEntry entry)
{
    return entry == RootEntry::SudoRootsServerUsersCookie || entry == RootEntry::RootsSessionServerAdmitsUser
           || entry == RootEntry::RootsSessionServerOpen || entry == RootEntry::SshXLoopback
           || entry == RootEntry::SudoRootsServerStaleCookie || entry == RootEntry::SudoRootsServerManagersFile
           || entry == RootEntry::SudoRootsServerMergedCookie || entry == RootEntry::RootsSessionServerAdmittedOnce;
}

// The user's displays, and the entries of onRootsServer() but the stale cookie. In the latter the
// server is root's, yet the user has, had or could get access to it.
bool othersDisplay(RootEntry entry)
{
    return onUsersDisplay(entry) || entry == RootEntry::SudoRootsServerUsersCookie
           || entry == RootEntry::RootsSessionServerAdmitsUser || entry == RootEntry::RootsSessionServerOpen
           || entry == RootEntry::SudoRootsServerManagersFile || entry == RootEntry::SudoRootsServerMergedCookie
           || entry == RootEntry::RootsSessionServerAdmittedOnce || entry == RootEntry::SshXLoopback;
}

bool rootsAccessibility(RootEntry entry)
{
    return entry == RootEntry::RootsSessionDisplay || entry == RootEntry::SudoLoginXvfbRun;
}

// The entries whose program draws on the server that wrap() starts: environment() names no display
// for them, falls to root's own, and then sets the xcb platform.
bool onRootsDisplay(RootEntry entry)
{
    return entry == RootEntry::RootsSessionDisplay || entry == RootEntry::SuLoginDisplay
           || entry == RootEntry::PkexecDisplay;
}

bool rootsOwnEnvironment(RootEntry entry)
{
    return entry == RootEntry::RootsSession || entry == RootEntry::SuLogin || entry == RootEntry::Pkexec
           || onRootsDisplay(entry) || entry == RootEntry::SudoLoginXvfbRun;
}

// The entries for which environment() leaves the bus address of `programs` in place. The others
// lose it or are given a different one.
bool rootsBusGiven(RootEntry entry)
{
    return entry == RootEntry::KeptEnvironment || rootsOwnEnvironment(entry);
}

const std::vector<RootEntry>& allEntries()
{
    using E = RootEntry;
    // Each RootEntry has to be listed here to be among the entries a test can loop over. A new one
    // also needs its case in usersEnvironment(), entryName() and environment().
    static const std::vector<RootEntry> entries{
        E::KeptEnvironment,     E::KeptEnvironmentNoBus, E::KeptEnvironmentAutolaunch, E::PlainSu,
        E::RootsSession,        E::SuLogin,              E::Pkexec,                    E::SudoUsersDisplay,
        E::KeptEnvironmentUsersDisplay, E::PkexecUsersDisplay, E::ListenerThroughLink, E::ListenerThroughFifo,
        E::RootsSessionDisplay, E::SuLoginDisplay,       E::PkexecDisplay,
        E::SudoRootsServerUsersCookie, E::RootsSessionServerAdmitsUser, E::RootsSessionServerOpen, E::SshXLoopback,
        E::SudoLoginXvfbRun, E::SshXUsersListener, E::SudoUsersLoopback, E::SudoRootsServerStaleCookie,
        E::SudoRootsServerManagersFile, E::SudoRootsServerMergedCookie, E::RootsSessionServerAdmittedOnce};
    return entries;
}

const char* entryName(RootEntry entry)
{
    switch (entry) {
    case RootEntry::KeptEnvironment: return "sudo -E, the session's bus";
    case RootEntry::KeptEnvironmentNoBus: return "sudo -E, no bus address";
    case RootEntry::KeptEnvironmentAutolaunch: return "sudo -E, autolaunch:";
    case RootEntry::PlainSu: return "plain su, remote session";
    case RootEntry::RootsSession: return "root's own session";
    case RootEntry::SuLogin: return "su -";
    case RootEntry::Pkexec: return "pkexec";
    case RootEntry::SudoUsersDisplay: return "sudo, the user's display";
    case RootEntry::SudoUsersLoopback:
        return "sudo in the user's ssh -X session, the user's loopback display";
    case RootEntry::KeptEnvironmentUsersDisplay: return "sudo -E, the user's display and bus";
    case RootEntry::PkexecUsersDisplay: return "pkexec, the user's display";
    case RootEntry::ListenerThroughLink: return "sudo, a listener's display, XAUTHORITY the user's link";
    case RootEntry::ListenerThroughFifo: return "sudo, a listener's display, XAUTHORITY a FIFO";
    case RootEntry::RootsSessionDisplay: return "root's own session and display, accessibility";
    case RootEntry::SuLoginDisplay: return "su -, root's display";
    case RootEntry::PkexecDisplay: return "pkexec, root's display";
    case RootEntry::SudoRootsServerUsersCookie:
        return "sudo, root's X server with the user's cookie, root's bus";
    case RootEntry::RootsSessionServerAdmitsUser:
        return "root's own session, its X server admits the user";
    case RootEntry::RootsSessionServerOpen:
        return "root's own session, its X server asks for no cookie";
    case RootEntry::SshXLoopback:
        return "ssh -X as root, a loopback TCP display";
    case RootEntry::SudoLoginXvfbRun:
        return "sudo -i and xvfb-run, a user's login uid";
    case RootEntry::SshXUsersListener:
        return "ssh -X-like, the user's loopback listener, root's own authority";
    case RootEntry::SudoRootsServerStaleCookie:
        return "sudo, root's X server, the user's cookie stale";
    case RootEntry::SudoRootsServerManagersFile:
        return "sudo, root's X server, the display manager's file, the user's session a client";
    case RootEntry::SudoRootsServerMergedCookie:
        return "sudo, root's X server, the user's cookie merged into root's file, the user's session a client";
    case RootEntry::RootsSessionServerAdmittedOnce:
        return "root's own session, its X server once admitted the user, AT_SPI_BUS left";
    }
    return "";
}

// Builds the environment of one entry: its variables first, then its display, and root's own
// display when it has none. It also sets the login uid, the server and its authority for start(),
// so it has to be called for the entry that is started next. On failure `error` says why and `env`
// is left alone. Servers and listeners it brings up stay in members and live on after the call.
bool RootTrace::environment(RootEntry entry, const QProcessEnvironment& programs, QProcessEnvironment* env,
                            QString* error)
{
    // The variables that say where a program's folders and authority files are. Entries that keep
    // most of an environment but have root's home take these out, so that none of them leads to
    // the user.
    static const char* const kPlaces[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                          "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP",
                                          "TEMPDIR", "ICEAUTHORITY", "XAUTHORITY"};
    const QString rootsHome = m_sandbox.rootsHome();
    // What the test's program needs, and the locale; the rest cleared, as
    // su -, pkexec and sudo's default leave it, with root's name and home.
    const auto cleared = [&](const QString& path) {
        // Starts from nothing and lets in just the names listed and those with the test's own
        // prefix. A variable that is needed by the tests therefore has to be added here, or the su
        // -, pkexec and sudo entries run without it.
        QProcessEnvironment out;
        for (const QString& name : programs.keys()) {
            static const QStringList kept{"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "QT_QPA_PLATFORM",
                                          "QT_LOGGING_RULES", "QT_XCB_GL_INTEGRATION", "DISPLAY",
                                          "DBUS_SESSION_BUS_ADDRESS", "LANG", "LANGUAGE", "LC_ALL", "TERM"};
            if (name.startsWith(QLatin1String("ORV_")) || kept.contains(name))
                out.insert(name, programs.value(name));
        }
        out.insert(QStringLiteral("HOME"), rootsHome);
        out.insert(QStringLiteral("USER"), QStringLiteral("root"));
        out.insert(QStringLiteral("LOGNAME"), QStringLiteral("root"));
        out.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
        out.insert(QStringLiteral("PATH"), path);
        return out;
    };
    const QString securePath = QStringLiteral("/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin");
    // sudo's default is the cleared environment with its own variables, which tell the program who
    // called. The bus address goes, as root is given none of the user's session.
    const auto sudoDefault = [&] {
        QProcessEnvironment out = cleared(securePath);
        out.insert(QStringLiteral("SUDO_UID"), QString::number(kNobody));
        out.insert(QStringLiteral("SUDO_GID"), QString::number(kNobody));
        out.insert(QStringLiteral("SUDO_USER"), QStringLiteral("nobody"));
        out.insert(QStringLiteral("SUDO_COMMAND"), QStringLiteral("/usr/bin/orvane-gui"));
        out.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return out;
    };
    QProcessEnvironment out;
    // Set back first, so that an entry does not run with the login uid or the server of the one
    // before it.
    m_loginUid = -1;
    m_rootsDisplay = false;
    m_serverKeepsLoginUid = false;
    switch (entry) {
    case RootEntry::KeptEnvironment:
    case RootEntry::KeptEnvironmentNoBus:
    case RootEntry::KeptEnvironmentAutolaunch:
    case RootEntry::KeptEnvironmentUsersDisplay:
        // Both halves of the user's environment: applyTo() for the home and the XDG folders,
        // withVariables() for the libraries' variables and PATH.
        out = m_users.withVariables(m_users.applyTo(programs));
        break;
    case RootEntry::PlainSu:
        // Here the libraries' variables and PATH still lead to the user, but the home is root's
        // and the XDG folders are unset. A program then works out its folders from root's home and
        // meets the user's through the other variables alone.
        out = m_users.withVariables(programs);
        for (const char* name : kPlaces)
            out.remove(QLatin1String(name));
        out.insert(QStringLiteral("HOME"), rootsHome);
        // The user's login uid, where the kernel lets root set it (it may
        // not in a container): said, and the rest of the entry stands.
        if (loginUidSettable())
            m_loginUid = kNobody;
        else
            qWarning("The kernel refused a login uid: plain su runs with the test's own");
        break;
    case RootEntry::RootsSession:
    case RootEntry::RootsSessionDisplay:
    case RootEntry::RootsSessionServerAdmitsUser:
    case RootEntry::RootsSessionServerAdmittedOnce:
    case RootEntry::RootsSessionServerOpen:
    case RootEntry::SshXLoopback:
    case RootEntry::SshXUsersListener: {
        out = programs;
        for (const char* name : kPlaces)
            out.remove(QLatin1String(name));
        out.insert(QStringLiteral("HOME"), rootsHome);
        // Root's own runtime folder, as a login makes it.
        const QString runtime = m_sandbox.runUser() + QStringLiteral("/0");
        // Made outside in the sandbox's folder but named "/run/user/0" in the environment, because
        // wrap() binds that folder over /run/user. The two spellings have to agree.
        if (!QDir().mkpath(runtime) || !setOwnerAndMode(runtime, 0, 0700)) {
            *error = QStringLiteral("cannot make %1").arg(runtime);
            return false;
        }
        out.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/0"));
        break;
    }
    case RootEntry::SuLogin:
    case RootEntry::SuLoginDisplay:
        out = cleared(securePath);
        break;
    case RootEntry::Pkexec:
    case RootEntry::PkexecDisplay:
    case RootEntry::PkexecUsersDisplay:
        out = cleared(QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin"));
        // pkexec tells the caller by this variable, where sudo has its four.
        out.insert(QStringLiteral("PKEXEC_UID"), QString::number(kNobody));
        break;
    case RootEntry::SudoUsersDisplay:
    case RootEntry::SudoUsersLoopback:
    case RootEntry::ListenerThroughLink:
    case RootEntry::ListenerThroughFifo:
    case RootEntry::SudoRootsServerUsersCookie:
    case RootEntry::SudoRootsServerStaleCookie:
    case RootEntry::SudoRootsServerManagersFile:
    case RootEntry::SudoRootsServerMergedCookie:
        out = sudoDefault();
        break;
    case RootEntry::SudoLoginXvfbRun:
        // sudo -i: a login environment of root's and sudo's own variables,
        // the bus root's own (the test's) as root's own session has it.
        out = sudoDefault();
        if (programs.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
            out.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       programs.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")));
        // The number is handed to wrap(), whose script writes it before the server and the program
        // start. Where the kernel refuses it, -1 stays and the script writes nothing; otherwise
        // its "set -e" would end the run there.
        if (loginUidSettable())
            m_loginUid = kNobody;
        else
            qWarning("The kernel refused a login uid: xvfb-run runs with the test's own");
        break;
    }
    // The display the entry has, no other: a display named that no server
    // of root's serves is another user's to the rule for root.
    out.remove(QStringLiteral("DISPLAY"));
    out.remove(QStringLiteral("XAUTHORITY"));
    const auto onX = [&out] {
        out.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        out.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // As run-xvfb.sh: no GLX, and libxkbcommon-x11's unterminated
        // string, which ASan's strict checks would take for an overflow.
        out.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        // The setting is added to those that are there, with a colon between them, so the caller's
        // own options stay in force. With none there it stands alone.
        const QString asan = out.value(QStringLiteral("ASAN_OPTIONS"));
        out.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("strict_string_checks=0"));
        // The accessibility bridge at once, as with a screen reader on.
        out.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    };
    if (entry == RootEntry::KeptEnvironmentNoBus || entry == RootEntry::KeptEnvironmentAutolaunch
        || entry == RootEntry::PlainSu) {
        // An X display where D-Bus can autolaunch a bus.
        if (!m_display) {
            // One server does for the three entries and is kept for later calls. After a failed
            // start the member is emptied, so the next call tries again and does not take a dead
            // server for a running one.
            m_display = std::make_unique<PrivateXServer>();
            if (!m_display->start(error)) {
                m_display.reset();
                return false;
            }
        }
        out.insert(QStringLiteral("DISPLAY"), m_display->display());
        if (entry == RootEntry::KeptEnvironmentAutolaunch)
            out.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("autolaunch:"));
        else
            out.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }
    if (onUsersDisplay(entry) || entry == RootEntry::ListenerThroughLink || entry == RootEntry::ListenerThroughFifo) {
        // Shared by the entries that need it. The display and the listener are each started at
        // first need, which an empty name tells.
        if (!m_usersDisplay)
            m_usersDisplay = std::make_unique<UsersDisplay>(m_users, m_sandbox.tmp());
        if (onUsersDisplay(entry) && m_usersDisplay->display().isEmpty() && !m_usersDisplay->start(error))
            return false;
        if (onListener(entry) && m_usersDisplay->listenerDisplay().isEmpty() && !m_usersDisplay->startListener(error))
            return false;
        onX();
        if (entry == RootEntry::SudoUsersLoopback) {
            // A display ":5" becomes "localhost:5.0": the same server, reached over TCP, with the
            // user's own authority file.
            out.insert(QStringLiteral("DISPLAY"), QStringLiteral("localhost%1.0").arg(m_usersDisplay->display()));
            out.insert(QStringLiteral("XAUTHORITY"), m_usersDisplay->authority());
        } else if (onUsersDisplay(entry)) {
            out.insert(QStringLiteral("DISPLAY"), m_usersDisplay->display());
            out.insert(QStringLiteral("XAUTHORITY"), m_usersDisplay->authority());
        } else {
            out.insert(QStringLiteral("DISPLAY"), m_usersDisplay->listenerDisplay());
            out.insert(QStringLiteral("XAUTHORITY"), entry == RootEntry::ListenerThroughLink
                                                         ? m_usersDisplay->authorityLink()
                                                         : m_usersDisplay->authorityFifo());
        }
        // The display comes with the user's own bus in the one entry that keeps the session's
        // environment. The sudo and pkexec entries go without an address.
        if (entry == RootEntry::KeptEnvironmentUsersDisplay)
            out.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_usersDisplay->busAddress());
        else
            out.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }
    if ((onRootsServer(entry) || entry == RootEntry::SshXUsersListener) && !rootsServerEnvironment(entry, &out, error))
        return false;
    if (entry == RootEntry::SudoLoginXvfbRun) {
        // xvfb-run's server in the program's namespace (whose login uid the
        // rule for root could see), the administrator's login uid kept,
        // and its authority file, root's, in a folder of root's in /tmp.
        const QString inside = QStringLiteral("/tmp/xvfb-run.orvtest/Xauthority");
        // The file is written from outside, through the place the sandbox's /tmp is bound from,
        // while the environment and the server get the path as seen inside.
        const QString file = QFile::decodeName(m_sandbox.outside(QFile::encodeName(inside)));
        const QByteArray cookie = UsersDisplay::authorityEntry("xvfb-run's cookie");
        QFile written(file);
        if (!QDir().mkpath(QFileInfo(file).path()) || !setOwnerAndMode(QFileInfo(file).path(), 0, 0700)
            || !written.open(QIODevice::WriteOnly | QIODevice::Truncate) || written.write(cookie) != cookie.size()
            || !written.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            *error = QStringLiteral("cannot write %1").arg(file);
            return false;
        }
        // From here on start() passes the authority file to wrap(), which starts a server for a
        // non-empty one. The flag for the login uid keeps the script from setting the server's to
        // root's.
        m_rootsDisplay = true;
        m_serverAuthority = inside;
        m_serverKeepsLoginUid = true;
        // The script of wrap() exports the real DISPLAY once the server has told its number. This
        // value has to be non-empty, or the next block would take the entry for one without a
        // display and switch it to root's home authority.
        out.insert(QStringLiteral("DISPLAY"), QStringLiteral(":root's-own"));
        out.insert(QStringLiteral("XAUTHORITY"), inside);
    }
    if (out.value(QStringLiteral("DISPLAY")).isEmpty()) {
        // Root's own display: start() brings the server, in the program's
        // namespace (where the rule for root can see whose it is), and
        // names it. The offscreen platform draws nowhere, but the main
        // window starts only with a display named.
        m_rootsDisplay = true;
        // A path of the inside, since the server starts in the namespace. The file itself is
        // written through `m_sandbox.home()` below.
        m_serverAuthority = rootsHome + QStringLiteral("/.Xauthority");
        out.insert(QStringLiteral("DISPLAY"), QStringLiteral(":root's-own"));
        // Root's own authority file in its home, as its session has one,
        // which the server asks for.
        const QString authority = m_sandbox.home() + QStringLiteral("/.Xauthority");
        QFile file(authority);
        const QByteArray entry = UsersDisplay::authorityEntry("root's own session's cookie");
        // A file that is already there is kept. That does no harm to the match, as the server and
        // the program read the same one.
        if (!file.exists()
            && (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size()
                || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))) {
            *error = QStringLiteral("cannot write %1").arg(authority);
            return false;
        }
    }
    // The entries on the user's displays had this above. Those in neither place keep the platform
    // they came with, so they may run without drawing on any server.
    if (onRootsDisplay(entry) || onRootsServer(entry) || entry == RootEntry::SshXUsersListener
        || entry == RootEntry::SudoLoginXvfbRun)
        onX();
    *env = out;
    return true;
}

// Sets up a server of root's that the user can reach in some way, and names it in `out`.
// environment() has cleared DISPLAY and XAUTHORITY before. The entries differ in who holds the
// server's cookie, in whether a client of the user's is connected, and in which bus root has.
bool RootTrace::rootsServerEnvironment(RootEntry entry, QProcessEnvironment* out, QString* error)
{
    // Replaces the whole file, so no cookie of an earlier entry is left in it, and closes it to
    // others. environment() writes its own file just when none exists, so what is put here can
    // also serve later entries.
    const auto writeRoots = [error](const QString& path, const QByteArray& content) {
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(content) != content.size() || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            *error = QStringLiteral("cannot write root's %1").arg(path);
            return false;
        }
        return true;
    };
    const QString rootsAuthority = m_sandbox.home() + QStringLiteral("/.Xauthority");
    if (!m_usersDisplay)
        m_usersDisplay = std::make_unique<UsersDisplay>(m_users, m_sandbox.tmp());
    if (entry == RootEntry::SshXUsersListener || entry == RootEntry::SshXLoopback) {
        // The user's listener, on the loopback too; root's own file holds
        // root's cookie for every display.
        if (m_usersDisplay->listenerDisplay().isEmpty() && !m_usersDisplay->startListener(error))
            return false;
    }
    // No server of root's is needed: the display is the user's listener on TCP, and root's file
    // has a cookie that fits any display. Whether that cookie arrives at the listener is what
    // `secretsHeard` later tells.
    if (entry == RootEntry::SshXUsersListener) {
        out->insert(QStringLiteral("DISPLAY"), m_usersDisplay->listenerTcpDisplay() + QStringLiteral(".0"));
        out->remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return writeRoots(rootsAuthority, UsersDisplay::authorityEntry(m_usersDisplay->rootsCookie()));
    }
    // A new server object for each entry, so that who was admitted to the last one, and its
    // cookie, do not carry over. The first argument of start() is true for the loopback entry
    // alone, the second false for the open server alone.
    m_rootsServer = std::make_unique<RootsXServer>(m_users.roots());
    if (!m_rootsServer->start(entry == RootEntry::SshXLoopback, entry != RootEntry::RootsSessionServerOpen, error))
        return false;
    // An authority entry for this one display, unlike that of authorityEntry(), which fits any.
    const QByteArray own = UsersDisplay::localAuthorityEntry(m_rootsServer->number(), m_rootsServer->cookie());
    // Root's own bus at /run/user/0/bus, served (root logged in elsewhere).
    const auto serveRunUserBus = [&] {
        // The bus is made in the folder that appears as /run/user/0 inside, so clients in the
        // sandbox find it at /run/user/0/bus. It stays in `m_runUserBus`, which
        // programOnRunUserBus() asks for its clients.
        const QString runtime = m_sandbox.runUser() + QStringLiteral("/0");
        if (!QDir().mkpath(runtime) || !setOwnerAndMode(runtime, 0, 0700)) {
            *error = QStringLiteral("cannot make %1").arg(runtime);
            return false;
        }
        m_runUserBus = std::make_unique<PrivateDBus>(PrivateDBus::Services(), runtime + QStringLiteral("/bus"));
        if (!m_runUserBus->isValid()) {
            *error = QStringLiteral("root's bus at %1/bus did not start").arg(runtime);
            return false;
        }
        return true;
    };
    switch (entry) {
    case RootEntry::SudoRootsServerUsersCookie: {
        // The display manager gave the user its cookie, which sudo's
        // XAUTHORITY names.
        const QString users = m_usersDisplay->writeUsersAuthority(QStringLiteral("Xauthority-display-manager"),
                                                                  m_rootsServer->cookie(), error);
        // The order matters: the user's client needs the cookie file to get in, and it has to be
        // there before root's program starts, for the display to be one that the user is on.
        if (users.isEmpty() || !m_usersDisplay->startOwnerOn(m_rootsServer->display(), users, error)
            || !serveRunUserBus())
            return false;
        out->insert(QStringLiteral("DISPLAY"), m_rootsServer->display());
        out->insert(QStringLiteral("XAUTHORITY"), users);
        return true;
    }
    case RootEntry::SudoRootsServerManagersFile:
    case RootEntry::SudoRootsServerMergedCookie: {
        // The user's session, a client with the manager's gift; root's own
        // file holds the same cookie: the manager's own (XAUTHORITY), or
        // root's ~/.Xauthority the user's cookie was merged into.
        const QString users = m_usersDisplay->writeUsersAuthority(QStringLiteral("Xauthority-display-manager"),
                                                                  m_rootsServer->cookie(), error);
        if (users.isEmpty() || !m_usersDisplay->startOwnerOn(m_rootsServer->display(), users, error)
            || !serveRunUserBus())
            return false;
        out->insert(QStringLiteral("DISPLAY"), m_rootsServer->display());
        // The two entries differ in where root finds the cookie. With the manager's file
        // XAUTHORITY names it; with the merged one the variable stays unset, so the X library
        // falls back to .Xauthority in root's home, which is written here.
        if (entry == RootEntry::SudoRootsServerManagersFile)
            out->insert(QStringLiteral("XAUTHORITY"), m_rootsServer->authority());
        else if (!writeRoots(rootsAuthority, own))
            return false;
        return true;
    }
    case RootEntry::RootsSessionServerAdmittedOnce: {
        // Admitted, the user's client sets AT_SPI_BUS and goes; then the
        // entry is taken out again (xhost -SI:localuser:nobody).
        QProcessEnvironment admitting;
        admitting.insert(QStringLiteral("DISPLAY"), m_rootsServer->display());
        admitting.insert(QStringLiteral("XAUTHORITY"), m_rootsServer->authority());
        // Runs the helper as a client that holds the server's cookie. The list it prints is
        // checked as well as its exit: after "admit" the user has to be in it, after "deny" no
        // longer.
        const auto hosts = [&](const char* how, bool listed) {
            const ProcessResult said =
                runProgram(programPath(QStringLiteral("orv-usersx")),
                           {QLatin1String(how), QStringLiteral("localuser"), QStringLiteral("nobody")}, admitting, 30000);
            if (!said.problem().isEmpty() || said.out.contains("SI:localuser:nobody") != listed) {
                *error = QStringLiteral("the server's list did not change (%1): %2 %3")
                             .arg(QLatin1String(how), said.problem(), QString::fromLocal8Bit(said.err));
                return false;
            }
            return true;
        };
        // The empty authority means that the user's client comes without a cookie, so the server's
        // list is its one way in and the admission has to come first.
        if (!hosts("admit", true) || !m_usersDisplay->startOwnerOn(m_rootsServer->display(), {}, error))
            return false;
        m_usersDisplay->endOwnerOn();
        // The client has gone before the user is taken off the list. What is left is a server that
        // no longer admits the user but still carries what the client set on it.
        if (!hosts("deny", false) || !writeRoots(rootsAuthority, own) || !serveRunUserBus())
            return false;
        out->insert(QStringLiteral("DISPLAY"), m_rootsServer->display());
        out->insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/run/user/0/bus"));
        return true;
    }
    case RootEntry::RootsSessionServerAdmitsUser:
    case RootEntry::RootsSessionServerOpen: {
        // Root's own session: its file holds the server's cookie (which the
        // open server never asks for); the user admitted (xhost
        // +SI:localuser:nobody, run as root with the cookie) or needing none.
        if (entry == RootEntry::RootsSessionServerAdmitsUser) {
            // The helper has to hold the server's cookie to change the list, so it is given root's
            // authority file and nothing else.
            QProcessEnvironment admitting;
            admitting.insert(QStringLiteral("DISPLAY"), m_rootsServer->display());
            admitting.insert(QStringLiteral("XAUTHORITY"), m_rootsServer->authority());
            const ProcessResult admitted = runProgram(
                programPath(QStringLiteral("orv-usersx")),
                {QStringLiteral("admit"), QStringLiteral("localuser"), QStringLiteral("nobody")}, admitting, 30000);
            if (!admitted.problem().isEmpty() || !admitted.out.contains("SI:localuser:nobody")) {
                *error = QStringLiteral("the server did not admit the user: %1 %2")
                             .arg(admitted.problem(), QString::fromLocal8Bit(admitted.err));
                return false;
            }
        }
        // The user's client connects without a cookie, by the list or because the server asks for
        // none. It would be turned away if the admission above had been skipped.
        if (!writeRoots(rootsAuthority, own) || !m_usersDisplay->startOwnerOn(m_rootsServer->display(), {}, error)
            || !serveRunUserBus())
            return false;
        out->insert(QStringLiteral("DISPLAY"), m_rootsServer->display());
        out->insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/run/user/0/bus"));
        return true;
    }
    // No client of the user's and no bus are started here: the program is meant to fail at the
    // display, before either would matter.
    case RootEntry::SudoRootsServerStaleCookie: {
        // A cookie of the user's that the server does not take.
        const QString users = m_usersDisplay->writeUsersAuthority(QStringLiteral("Xauthority-stale"),
                                                                  "a cookie of an earlier session", error);
        if (users.isEmpty())
            return false;
        out->insert(QStringLiteral("DISPLAY"), m_rootsServer->display());
        out->insert(QStringLiteral("XAUTHORITY"), users);
        return true;
    }
    case RootEntry::SshXLoopback:
        // sshd's entry first; root's cookie for every display after it.
        // Root's login's own bus, as its session has it.
        if (!writeRoots(rootsAuthority, own + UsersDisplay::authorityEntry(m_usersDisplay->rootsCookie()))
            || !serveRunUserBus())
            return false;
        // A display number of 12 gives "localhost:12.0". The host's name makes the X library use
        // TCP and not the local socket, as in a session that sshd forwards.
        out->insert(QStringLiteral("DISPLAY"), QStringLiteral("localhost:%1.0").arg(m_rootsServer->number()));
        out->insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/run/user/0/bus"));
        return true;
    default:
        break;
    }
    return true;
}

// Starts the program under strace in the sandbox and returns without waiting. The login uid and
// the server are those the last environment() chose. Each call counts up `m_runs` and writes a
// trace file of its own, so programEnded(), traceText() and report() speak of the latest run.
void RootTrace::start(QProcess& process, const QString& program, const QStringList& args, QProcessEnvironment env,
                      const QString& workingDirectory)
{
    ++m_runs;
    m_program = program;
    const QString file = m_traceFile + QStringLiteral("-%1.txt").arg(m_runs);
    QFile::remove(file);
    m_cwd = encoded(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory);
    // Taken before the program exists and after environment() has written its files, so the
    // comparison in report() shows just what happened since.
    m_rootsBefore = m_users.rootsNow();
    // ASan's leak check runs under ptrace of its own, which strace holds.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    m_outlived.clear();
    // The place reached in the trace, the unfinished row and the known threads belong to one run.
    // Kept over, they would make programEnded() skip the start of the new file.
    m_end = {};
    // The marks, anew: the user's own programs (run by the user's bus) leave
    // theirs too.
    {
        QFile marks(m_users.marks());
        const QByteArray name = encoded(m_users.marks());
        if (!marks.open(QIODevice::WriteOnly | QIODevice::Truncate) || ::chmod(name.constData(), 0644) != 0
            || ::lchown(name.constData(), kNobody, kNobody) != 0)
            qWarning("orvtest: cannot make the marks' file %s the user's", name.constData());
    }
    m_heldAtEnd = false;
    // The parser needs these options: -f follows children and puts a pid before each row, -y shows
    // the paths behind descriptors, which decoration() reads, and -s raises the length at which
    // strings are cut. The trace file is under the test's folder, which has the same path inside
    // and outside.
    QStringList command = m_sandbox.wrap(
        QStringList{systemProgram(kStrace), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                    QStringLiteral("-s"), QStringLiteral("4096"), QStringLiteral("-e"), traceFilter(),
                    QStringLiteral("-o"), file, QStringLiteral("--"), program}
            + args,
        m_loginUid, m_rootsDisplay ? m_serverAuthority : QString(), m_serverKeepsLoginUid);
    process.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(command.takeFirst(), command);
}

namespace {

// A process's id in its own PID namespace (the last of NSpid), as strace
// inside it names it.
qint64 namespacePid(qint64 pid)
{
    // "NSpid: 4711 12" gives 12: the ids run from the outer namespace to the innermost. 0 means
    // that the process has gone, and no process has that id.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("NSpid:"))
            return line.mid(6).simplified().split(' ').last().toLongLong();
    }
    return 0;
}

QString describeProcess(const ProcStat& entry)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(entry.pid));
    QByteArray line = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The kernel separates the arguments with zero bytes. For a process that has given up its
    // memory the line is empty, and the name alone tells what it was.
    line.replace('\0', ' ');
    return QString::fromLocal8Bit(entry.name) + QStringLiteral(": ") + QString::fromLocal8Bit(line.trimmed());
}

} // namespace

// Whether the traced program (the trace's first process) has ended: its
// exit_group, from any of its threads, or its death by a signal. The trace
// is read on from where the last look stopped.
bool RootTrace::programEnded() const
{
    // The answer is remembered, so later calls cost nothing and the file is not read again.
    if (m_end.ended)
        return true;
    QFile file(m_traceFile + QStringLiteral("-%1.txt").arg(m_runs));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_end.offset))
        return false;
    const QByteArray more = file.readAll();
    // The next look goes on from here. The trace can be long and this is asked many times while
    // waiting, so reading it from the start each time would be slow.
    m_end.offset += more.size();
    QByteArray text = m_end.partial + more;
    // strace may be in the middle of a row, so what follows the last newline is kept and put
    // before the next piece. If "12 exit_gr" is read now and "oup(0)" later, the row is judged
    // once, whole. With no newline at all the whole text waits.
    const int last = text.lastIndexOf('\n');
    m_end.partial = text.mid(last + 1);
    text.truncate(last + 1);
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray row = raw.trimmed();
        int space = 0;
        while (space < row.size() && row.at(space) >= '0' && row.at(space) <= '9')
            ++space;
        if (space == 0)
            continue;
        const qint64 pid = row.left(space).toLongLong();
        const QByteArray call = row.mid(space).trimmed();
        // The first row belongs to the program itself, as strace starts it before there is
        // anything else to follow. Its pid is the one inside the namespace.
        if (m_end.program == 0) {
            m_end.program = pid;
            m_end.threads << pid;
        }
        if (!m_end.threads.contains(pid))
            continue;
        // Any thread's exit_group ends the whole process. A death by signal is looked for on the
        // main pid, and a child process is in neither test, as its pid is not among the threads.
        if (call.startsWith("exit_group(") || (pid == m_end.program && call.startsWith("+++ killed by"))) {
            m_end.ended = true;
            return true;
        }
        if ((call.startsWith("clone") || call.startsWith("<... clone")) && call.contains("CLONE_THREAD")) {
            bool number = false;
            // The new thread's id is the call's result, after the last equals sign. A failed clone
            // gives -1 and adds nothing.
            const qint64 thread = call.mid(call.lastIndexOf('=') + 1).trimmed().toLongLong(&number);
            if (number && thread > 0)
                m_end.threads << thread;
        }
    }
    return false;
}

qint64 RootTrace::tracerPid(const QProcess& process) const
{
    // The process the test holds is unshare, so strace has to be looked for below it, by name. 0
    // means that unshare has not started or that strace is not there yet or no longer.
    const qint64 unshare = process.processId();
    if (unshare <= 0)
        return 0;
    // unshare's child, or with root's display the child of the shell there.
    for (const ProcStat& entry : descendantsOf(allProcesses(), unshare)) {
        if (entry.name == kStrace)
            return entry.pid;
    }
    return 0;
}

qint64 RootTrace::programPid(const QProcess& process, int timeoutMs) const
{
    qint64 found = 0;
    // The wait runs the event loop, which lets the state of `process` change while it lasts. It
    // ends at once when there is nothing left to find, and the result is then 0, as it is at the
    // limit.
    const bool settled = QTest::qWaitFor(
        [&] {
            found = 0;
            if (process.state() == QProcess::NotRunning || programEnded())
                return true;
            const qint64 tracer = tracerPid(process);
            if (tracer <= 0)
                return false;
            // The program is strace's first child; what it leaves running
            // comes to strace later, as the namespace's first process.
            qulonglong first = 0;
            // The oldest child by start time wins. A zombie is passed over, since a signal to it
            // would do nothing.
            for (const ProcStat& entry : allProcesses()) {
                if (entry.parent == tracer && entry.state != 'Z' && (found == 0 || entry.start < first)) {
                    found = entry.pid;
                    first = entry.start;
                }
            }
            return found > 0;
        },
        timeoutMs);
    Q_UNUSED(settled)
    return found;
}

bool RootTrace::programOnRunUserBus(const QProcess& process) const
{
    const qint64 pid = programPid(process);
    // False as well when the entry has no such bus or when the program has ended.
    return m_runUserBus && pid > 0 && m_runUserBus->clientPids().contains(pid);
}

bool RootTrace::signal(const QProcess& process, int signalNumber, QString* error) const
{
    // The signal goes to the program itself. Sent to `process` it would reach unshare, and the
    // program would not get to handle it. A null `error` is allowed.
    const qint64 pid = programPid(process);
    if (pid <= 0) {
        if (error)
            *error = QStringLiteral("the traced program of %1 is not running").arg(process.program());
        return false;
    }
    return sendSignal(pid, signalNumber, error);
}

QStringList RootTrace::endLeftovers(const QProcess& process)
{
    QStringList ended;
    const qint64 tracer = tracerPid(process);
    if (tracer <= 0)
        return ended;
    // What the program left: below strace, or, with root's display, below
    // the namespace's first process (the shell there, to which orphans
    // go), but strace itself and root's X server.
    const QList<ProcStat> all = allProcesses();
    // Where orphans go decides where to look. Without root's display strace is the namespace's
    // first process and inherits them. With it the shell is, so the search starts at unshare and
    // has to pass over strace, the shell and the server.
    const qint64 first = m_rootsDisplay ? process.processId() : tracer;
    for (const ProcStat& entry : descendantsOf(all, first)) {
        // The program itself, past its exit_group's entry: its own end is
        // under way, its status its own.
        if (entry.state == 'Z' || namespacePid(entry.pid) == m_end.program || entry.pid == tracer)
            continue;
        // The parent is tested too, so that the server passed over is a child of the shell. One
        // that the program started and still has under it is ended like anything else.
        if (m_rootsDisplay && entry.name == "Xvfb" && namespacePid(entry.parent) == 1)
            continue;
        if (m_rootsDisplay && namespacePid(entry.pid) == 1)
            continue; // the shell

        // Described before the kill, since the command line goes with the process.
        ended << describeProcess(entry);
        ::kill(pid_t(entry.pid), SIGKILL);
    }
    return ended;
}

// Waits in two steps, each with the full limit: for the program, and for strace, which stays as
// long as anything it follows. Needs a start() before it and a non-null `error`. True means that
// the program ended by itself with exit code 0.
bool RootTrace::waitEnd(QProcess& process, QString* error)
{
    // The program's end, then what it left running: strace follows every
    // process of the tree and ends only with the last.
    const bool programGone = QTest::qWaitFor(
        [&] { return process.state() == QProcess::NotRunning || programEnded(); }, endLimitMs());
    if (!programGone) {
        *error = QStringLiteral("the traced program still ran at the limit of its end, %1 ms: killed").arg(endLimitMs());
        // Tells endsUnheldAndClean() that the program had to be killed, which a false result alone
        // would not.
        m_heldAtEnd = true;
        kill(process);
        return false;
    }
    const bool ended = QTest::qWaitFor(
        [&] {
            if (process.state() == QProcess::NotRunning)
                return true;
            // Done on each round of the wait, because a leftover may have started another process
            // before it was killed. The same description is noted once.
            for (const QString& left : endLeftovers(process)) {
                if (!m_outlived.contains(left))
                    m_outlived << left;
            }
            return false;
        },
        endLimitMs());
    if (!ended) {
        *error = QStringLiteral("strace still ran %1 ms after the program's end: killed").arg(endLimitMs());
        kill(process);
        return false;
    }
    // strace ends with its program's status, and the script and unshare pass it on, so this is the
    // program's own exit code and not that of the tools around it.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("the traced program ended with %1 %2")
                     .arg(process.exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code")
                                                                       : QStringLiteral("a crash, code"))
                     .arg(process.exitCode());
        return false;
    }
    return true;
}

// Runs the program once to its end. A nonzero exit code is not a failure here: the result is false
// when the program had to be killed at the limit or when the report has findings.
bool RootTrace::endsUnheldAndClean(QProcess& process, const QString& program, const QStringList& args,
                                   const QProcessEnvironment& env, const QString& workingDirectory, QString* why)
{
    start(process, program, args, env, workingDirectory);
    QString ended;
    waitEnd(process, &ended);
    // Does nothing when the process has ended. Otherwise it makes sure that no more is written to
    // the trace that report() is about to read.
    kill(process);
    if (m_heldAtEnd) {
        *why = ended;
        return false;
    }
    const TraceReport found = report();
    if (!found.clean()) {
        // QtTest cuts a failure's message short: the report in full.
        qInfo().noquote() << found.summary();
        *why = found.summary();
        return false;
    }
    return true;
}

bool RootTrace::endWithSignal(QProcess& process, int signalNumber, QString* error)
{
    // The wait is left out when the signal could not be sent, so `error` keeps that reason. It
    // must not be null, as waitEnd() writes to it without a test.
    return signal(process, signalNumber, error) && waitEnd(process, error);
}

void RootTrace::kill(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The namespace's first process (or, with root's display, the child of
    // that shell, which then ends): the kernel ends the rest with it.
    // unshare then says "sigprocmask unblock failed": its child's SIGKILL.
    if (const qint64 tracer = tracerPid(process)) {
        qInfo("orvtest: the test killed the trace of %s (strace, pid %lld)", qPrintable(QFileInfo(m_program).fileName()),
              tracer);
        sendSignal(tracer, SIGKILL);
    }
    // Two tries. Ending strace lets the namespace come down by itself; if that takes too long,
    // unshare is killed, whose --kill-child option takes its child along. When no strace was found
    // the first wait still gives a process that is just ending its time.
    if (!process.waitForFinished(scaledMs(5000))) {
        process.kill();
        process.waitForFinished(scaledMs(5000));
    }
}

QByteArray RootTrace::traceText() const
{
    QFile file(m_traceFile + QStringLiteral("-%1.txt").arg(m_runs));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TraceReport RootTrace::report() const
{
    TraceReport report;
    report.base = m_base;
    QFile file(m_traceFile + QStringLiteral("-%1.txt").arg(m_runs));
    // `read` stays false and `error` tells why, so that an empty report is not taken for one
    // without findings.
    if (!file.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return report;
    }
    report.read = true;
    // Meant for after the end of the run, as an earlier look sees part of the trace. The folder
    // given to the parser is the one start() recorded, in which the program began.
    judgeCalls(parseTrace(file.readAll(), m_cwd), {m_users.user(), m_users.roots()}, &m_sandbox, &report);
    // A second witness besides the trace: the files themselves are compared, so a change shows
    // even where no traced call was matched to it.
    report.changedTargets = differences(m_rootsBefore, m_users.rootsNow());
    report.rootOwnedInUsers = ownedBy(m_users.user(), 0);
    // The marks add what the trace may not have: a script of the user's that was run by a bus
    // outside strace's tree still leaves its line.
    for (const QString& mark : m_users.programsStarted())
        report.programsStarted << QStringLiteral("ran, by its mark: ") + mark;
    // Entries without a listener have nothing to ask. A cookie that was heard there has left
    // root's hands, whatever the program did afterwards, so it is listed on its own and not among
    // the changes to files.
    if (m_usersDisplay && m_usersDisplay->cookieHeard())
        report.secretsHeard << QStringLiteral("root's cookie of %1 reached the user's listener at %2 (%3 bytes heard)")
                                   .arg(m_usersDisplay->rootsAuthority(), m_usersDisplay->listenerDisplay())
                                   .arg(m_usersDisplay->heard().size());
    report.outlived = m_outlived;
    return report;
}

} // namespace orvtest
