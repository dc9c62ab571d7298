#include "core/settingsplace.h"

#include "core/boundedwait.h"
#include "core/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <optional>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

QByteArray containingFolder(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

void refuse(SettingsPlace& place, bool readable, const char* why, const QByteArray& first,
            const QString& second = QString())
{
    place.readable = readable;
    place.writable = false;
    place.why = why;
    place.first = QFile::decodeName(first);
    place.second = second;
}

// The texts of what stands in the way, in the store's translation context.
const char* whatIsThere(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QT_TRANSLATE_NOOP("Settings", "%1 is a named pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QT_TRANSLATE_NOOP("Settings", "%1 is a device");
    return QT_TRANSLATE_NOOP("Settings", "%1 is not a regular file");
}

// Others than the owner may write in the folder: its group or others' write
// bit. With an access list the group bits are the list's mask, the most
// that any named user or group gets: a named entry with write counts only
// where the mask lets it write.
bool othersMayWrite(const struct stat& info)
{
    return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The most links a walk follows, as the kernel does.
constexpr int kMaxLinks = 40;

// What the walk of a way to a file of the administrator found.
struct Way
{
    // Why another user may change it: a text of the "Settings" context.
    const char* why = nullptr;
    QByteArray first;
    QByteArray second;
    // A folder on the way is still to be made in a folder that others may
    // write (a sticky one): there is nothing to read there yet, and what
    // makes it makes it the administrator's (makeSettingsWay).
    bool unmadeInShared = false;
    // What the walk made (`make`) could not be made: the errno.
    int notMade = 0;

    void refuse(const char* text, const QByteArray& one, const QByteArray& two = QByteArray())
    {
        why = text;
        first = one;
        second = two;
    }
};

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return folder == "/" ? '/' + name : folder + '/' + name;
}

// The way to `path` as the kernel takes it, walked part by part from the
// root through descriptors, every link on it followed (the last part's
// too when `followLast`), for a program of the administrator. Each folder
// that a part is looked up in must be the administrator's and closed to
// others' writing, or sticky (others may make names there but not take
// the administrator's away) with the part the administrator's; the folder
// of the last part, where the file, its locks and Qt's temporary file are
// made, must be closed to others. Such a way is one that no other user can
// change: what is checked now is what a later open of the path reaches.
// `make`: the folders that are not there are made on the way, `makeMode`, and
// taken as found (one that another user made first is refused as any).
// A way that ends (a part is no folder, a loop of links) is left to the
// open that will fail on it.
Way walkWay(const QByteArray& path, bool followLast, bool make, mode_t makeMode = 0755)
{
    Way way;
    QByteArrayList parts = path.split('/');
    if (!path.startsWith('/')) {
        // A relative path starts where the process is.
        char here[PATH_MAX];
        if (!::getcwd(here, sizeof here))
            return way;
        parts = QByteArray(here).split('/') + parts;
    }
    int folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return way;
    QByteArray name = "/";
    int links = 0;
    while (!parts.isEmpty()) {
        const QByteArray part = parts.takeFirst();
        if (part.isEmpty() || part == ".")
            continue;
        const bool last = std::none_of(parts.cbegin(), parts.cend(),
                                       [](const QByteArray& p) { return !p.isEmpty() && p != "."; });
        // The folder that `part` is looked up in.
        struct stat info = {};
        if (::fstat(folder, &info) != 0)
            break;
        const bool shared = othersMayWrite(info) && (info.st_mode & S_ISVTX);
        if (info.st_uid != 0) {
            way.refuse(QT_TRANSLATE_NOOP("Settings", "the folder %1 belongs to another user"), name);
            break;
        }
        if (othersMayWrite(info) && (!shared || last)) {
            way.refuse(QT_TRANSLATE_NOOP("Settings", "other users may change the folder %1"), name);
            break;
        }
        if (part == "..") {
            const int above = ::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = above;
            if (folder < 0)
                break;
            name = containingFolder(name);
            continue;
        }
        if (last && !followLast)
            break;
        int next = ::openat(folder, part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && make && !last) {
            // `makeMode` whatever the umask; one that another user made
            // first meanwhile is taken as found, and checked as any.
            if (::mkdirat(folder, part.constData(), makeMode) == 0) {
                if (::fchmodat(folder, part.constData(), makeMode, 0) != 0) {
                    way.notMade = errno;
                    break;
                }
            } else if (errno != EEXIST) {
                way.notMade = errno;
                break;
            }
            next = ::openat(folder, part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            // Not there: made later by the administrator in a folder closed
            // to others, or in a shared one by makeSettingsWay.
            way.unmadeInShared = errno == ENOENT && shared;
            break;
        }
        struct stat there = {};
        if (::fstat(next, &there) != 0) {
            ::close(next);
            break;
        }
        const QByteArray reached = joined(name, part);
        if (shared && there.st_uid != 0) {
            ::close(next);
            if (S_ISLNK(there.st_mode)) {
                QByteArray to(PATH_MAX, 0);
                const ssize_t size = ::readlinkat(folder, part.constData(), to.data(), size_t(to.size()));
                to.resize(size > 0 ? int(size) : 0);
                way.refuse(QT_TRANSLATE_NOOP("Settings", "%1 is another user's link to %2"), reached, to);
            } else if (S_ISDIR(there.st_mode)) {
                way.refuse(QT_TRANSLATE_NOOP("Settings", "the folder %1 belongs to another user"), reached);
            } else {
                way.refuse(QT_TRANSLATE_NOOP("Settings", "%1 is a file of another user"), reached);
            }
            break;
        }
        if (S_ISLNK(there.st_mode)) {
            QByteArray to(PATH_MAX, 0);
            const ssize_t size = ::readlinkat(next, "", to.data(), size_t(to.size()));
            ::close(next);
            if (size <= 0 || size >= PATH_MAX || ++links > kMaxLinks)
                break;
            to.resize(int(size));
            parts = to.split('/') + parts;
            if (to.startsWith('/')) {
                ::close(folder);
                folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (folder < 0)
                    break;
                name = "/";
            }
            continue;
        }
        if (last || !S_ISDIR(there.st_mode)) {
            ::close(next);
            break;
        }
        ::close(folder);
        folder = next;
        name = reached;
    }
    if (folder >= 0)
        ::close(folder);
    return way;
}

// The folders that the programs' own files are named under through the
// environment.
constexpr const char* kFolderVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                            "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"};

// An environment variable naming a folder with "." or ".." parts that
// `path` is in (as the text names it, or as Qt cleans it): the walk would
// take ".." from where a link leads, Qt as text from the name, so the
// folder checked and the one written could differ. Refused in `place`.
bool inDottedEnvironmentFolder(const QByteArray& path, SettingsPlace& place)
{
    for (const char* variable : kFolderVariables) {
        const QByteArray value = qgetenv(variable);
        const QByteArrayList parts = value.split('/');
        if (!value.startsWith('/') || std::none_of(parts.cbegin(), parts.cend(), [](const QByteArray& part) {
                return part == "." || part == "..";
            }))
            continue;
        const QByteArray cleaned = QFile::encodeName(QDir::cleanPath(QFile::decodeName(value)));
        for (QByteArray folder : {value, cleaned}) {
            while (folder.size() > 1 && folder.endsWith('/'))
                folder.chop(1);
            if (folder == "/" || path == folder || path.startsWith(folder + '/')) {
                refuse(place, false, QT_TRANSLATE_NOOP("Settings", "%1 names the folder %2 with \".\" or \"..\" parts"),
                       variable, QFile::decodeName(value));
                return true;
            }
        }
    }
    return false;
}

// Where Qt's store writes a file named `path` when a link stands there: it
// takes the link's target as text, again while that is a link (up to 128
// of them), ".." taken away from the text, not as the kernel goes up from
// the folder a link leads to. Empty when no link stands there.
QByteArray qtWriteTarget(const QByteArray& path)
{
    QFileInfo at(QFile::decodeName(path));
    if (!at.isSymLink())
        return {};
    int depth = 128;
    while (--depth && at.isSymLink())
        at.setFile(at.symLinkTarget());
    return depth > 0 ? QFile::encodeName(at.filePath()) : QByteArray();
}

// How often the end's wait tries a lock: the end goes on soon after the
// holder lets go (QLockFile's own wait doubles its pause up to seconds).
constexpr qint64 kEndLockTryMs = 50;

// A holder of a lock, as the lock file names it, and which of its locks
// (the lock file's inode and time: a lock taken again is a new file).
struct LockHolder
{
    QString lockName;
    QString process; // host, process id and program; empty when not told
    QByteArray stamp;
};

QByteArray lockStamp(const QString& lockName)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(lockName).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_ino)) + ':' + QByteArray::number(qlonglong(info.st_mtim.tv_sec))
           + '.' + QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
}

LockHolder holderOf(const QLockFile& lock, const QString& lockName, qint64* pid)
{
    LockHolder holder{lockName, {}, lockStamp(lockName)};
    qint64 id = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&id, &host, &application) && id > 0)
        holder.process = host + QLatin1Char('/') + QString::number(id) + QLatin1Char('/') + application;
    if (pid)
        *pid = id;
    return holder;
}

// The holders a wait has run out on, one per lock, for every store of the
// process.
QBasicMutex g_passedMutex;
QVector<LockHolder>& passedHolders()
{
    static QVector<LockHolder> passed;
    return passed;
}

// Whether `holder` is one that a wait ran out on and that still holds the
// lock it held then.
bool passedBefore(const LockHolder& holder)
{
    QMutexLocker locker(&g_passedMutex);
    const QVector<LockHolder>& passed = passedHolders();
    return std::any_of(passed.cbegin(), passed.cend(), [&holder](const LockHolder& before) {
        return before.process == holder.process && !before.stamp.isEmpty() && lockStamp(before.lockName) == before.stamp;
    });
}

void setPassed(const QString& lockName, const LockHolder* holder)
{
    QMutexLocker locker(&g_passedMutex);
    QVector<LockHolder>& passed = passedHolders();
    passed.erase(std::remove_if(passed.begin(), passed.end(),
                                [&lockName](const LockHolder& before) { return before.lockName == lockName; }),
                 passed.end());
    if (holder)
        passed.append(*holder);
}

// Opens `path` (flags as open(2)'s) only when it is a regular file, which
// it tells by the descriptor: the open itself does not wait (O_NONBLOCK),
// so a named pipe or a device put at the name after it was examined is
// refused as one found there before, and nothing waits on it. -1 with
// errno EACCES and `refused` told why where it is not, -1 with errno when
// the open fails.
int openRegular(const QByteArray& path, int flags, mode_t mode, SettingsPlace* refused)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        const bool known = S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)
                           || S_ISSOCK(info.st_mode) || S_ISDIR(info.st_mode);
        ::close(fd);
        if (!known) {
            errno = error;
            return -1;
        }
        if (refused)
            refuse(*refused, false, whatIsThere(info.st_mode), path);
        errno = EACCES;
        return -1;
    }
    if (!(flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// What stands at the name of the own folder `folder` when it is not a
// folder itself: a link (named a link: one at an own folder's name is not
// followed when the folder is opened, `opened`, and otherwise leads to no
// folder), a named pipe, a device or a file. False when a folder is there,
// or nothing. An own folder's refusal is said in the log only, whose lines
// are plain English: the link's and the file's texts are not translated.
bool notAFolder(const QByteArray& folder, SettingsPlace& place, bool opened)
{
    struct stat there = {};
    if (::lstat(folder.constData(), &there) != 0 || S_ISDIR(there.st_mode))
        return false;
    const QString to = S_ISLNK(there.st_mode) ? QFileInfo(QFile::decodeName(folder)).symLinkTarget() : QString();
    if (S_ISLNK(there.st_mode) && opened)
        refuse(place, false, "%1 is a link to %2; a link at this folder's name is not followed", folder, to);
    else if (S_ISLNK(there.st_mode))
        refuse(place, false, "%1 is a link to %2, which is not a folder", folder, to);
    else if (S_ISFIFO(there.st_mode) || S_ISCHR(there.st_mode) || S_ISBLK(there.st_mode))
        refuse(place, false, whatIsThere(there.st_mode), folder);
    else
        refuse(place, false, "%1 is not a folder", folder);
    return true;
}

} // namespace

QString SettingsPlace::cause(bool forLog) const
{
    if (!why)
        return QString();
    const QString text = forLog ? QString::fromLatin1(why) : QCoreApplication::translate("Settings", why);
    return second.isNull() ? text.arg(first) : text.arg(first, second);
}

SettingsPlace examineSettingsPlace(const QByteArray& path)
{
    SettingsPlace place;
    const uid_t self = ::geteuid();
    struct stat there = {};
    if (::lstat(path.constData(), &there) == 0) {
        struct stat target = {};
        if (!S_ISLNK(there.st_mode)) {
            if (!S_ISREG(there.st_mode))
                refuse(place, false, whatIsThere(there.st_mode), path);
        } else if (::stat(path.constData(), &target) == 0) {
            // A link to nothing is replaced by the new file, as nothing there
            // would be.
            const QString to = QFileInfo(QFile::decodeName(path)).symLinkTarget();
            if (!S_ISREG(target.st_mode))
                refuse(place, false, QT_TRANSLATE_NOOP("Settings", "%1 is a link to %2, which is not a regular file"),
                       path, to);
            else if (there.st_uid != self)
                refuse(place, true, QT_TRANSLATE_NOOP("Settings", "%1 is another user's link to %2"), path, to);
            else if (target.st_uid != self)
                refuse(place, true, QT_TRANSLATE_NOOP("Settings", "%1 is a link to %2, a file of another user"), path,
                       to);
        }
    }
    // The administrator's program takes its settings only from a way that
    // no other user can change: not from another user's file, nor through
    // another user's link, and only where every folder on the way (to the
    // name, to what its links lead to, and to where Qt writes) is one that
    // no other user can change. Nothing is read there either: the user
    // could swap what is read.
    if (self == 0) {
        if (place.why && S_ISLNK(there.st_mode))
            place.readable = false;
        if (place.writable && inDottedEnvironmentFolder(path, place))
            place.readable = false;
        if (place.writable) {
            Way way = walkWay(path, true, false);
            const QByteArray written = way.why ? QByteArray() : qtWriteTarget(path);
            if (!written.isEmpty()) {
                const bool unmade = way.unmadeInShared;
                way = walkWay(written, false, false);
                way.unmadeInShared = way.unmadeInShared || unmade;
            }
            if (way.why)
                refuse(place, false, way.why, way.first, QFile::decodeName(way.second));
            else if (S_ISREG(there.st_mode) && there.st_uid != self)
                refuse(place, false, QT_TRANSLATE_NOOP("Settings", "%1 is a file of another user"), path);
            else if (way.unmadeInShared)
                place.readable = false;
        }
    }
    return place;
}

bool makeSettingsWay(const QByteArray& path, SettingsPlace* refused)
{
    if (::geteuid() != 0)
        return makeOwnFolder(containingFolder(path), 0755);
    const Way way = walkWay(path, false, true);
    if (way.why) {
        if (refused)
            refuse(*refused, false, way.why, way.first, QFile::decodeName(way.second));
        return false;
    }
    if (way.notMade) {
        errno = way.notMade;
        return false;
    }
    return QFileInfo(QFile::decodeName(containingFolder(path))).isDir();
}

SettingsPlace examineOwnFolder(const QByteArray& folder)
{
    SettingsPlace place;
    if (::geteuid() != 0 || inDottedEnvironmentFolder(folder, place))
        return place;
    // The folder itself is where the files are made: it must be closed to
    // others as the last folder of a way is.
    const Way way = walkWay(folder + "/-", false, false);
    if (way.why)
        refuse(place, false, way.why, way.first, QFile::decodeName(way.second));
    return place;
}

bool makeOwnFolder(const QByteArray& folder, mode_t mode, SettingsPlace* refused)
{
    if (::geteuid() == 0) {
        SettingsPlace place;
        Way way;
        if (!inDottedEnvironmentFolder(folder, place)) {
            way = walkWay(folder + "/-", false, true, mode);
            if (way.why)
                refuse(place, false, way.why, way.first, QFile::decodeName(way.second));
        }
        if (place.why) {
            if (refused)
                *refused = place;
            errno = EACCES;
            return false;
        }
        if (way.notMade) {
            errno = way.notMade;
            return false;
        }
    } else {
        // The user's own folders, made part by part (links on the way
        // followed, as the user's dotfiles may have them).
        const QByteArray absolute = QFile::encodeName(QFileInfo(QFile::decodeName(folder)).absoluteFilePath());
        int from = 1;
        while (from <= absolute.size()) {
            int slash = absolute.indexOf('/', from);
            if (slash < 0)
                slash = absolute.size();
            const QByteArray step = absolute.left(slash);
            from = slash + 1;
            if (::mkdir(step.constData(), mode) == 0) {
                if (::chmod(step.constData(), mode) != 0)
                    return false;
            } else if (errno != EEXIST) {
                return false;
            }
        }
    }
    struct stat info = {};
    if (::stat(folder.constData(), &info) != 0) {
        const int error = errno;
        // A link to nothing, or into a loop.
        SettingsPlace place;
        if (notAFolder(folder, place, false)) {
            if (refused)
                *refused = place;
            errno = EACCES;
        } else {
            errno = error;
        }
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        SettingsPlace place;
        notAFolder(folder, place, false);
        if (refused && place.why)
            *refused = place;
        errno = place.why ? EACCES : ENOTDIR;
        return false;
    }
    return true;
}

int openOwnFolder(const QByteArray& folder, mode_t mode, SettingsPlace* refused)
{
    if (!makeOwnFolder(folder, mode, refused))
        return -1;
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && (errno == ELOOP || errno == ENOTDIR)) {
        // Swapped meanwhile, or a link that makeOwnFolder followed.
        SettingsPlace place;
        if (notAFolder(folder, place, true)) {
            if (refused)
                *refused = place;
            errno = EACCES;
        }
    }
    return fd;
}

int openNewOwnFolder(const QByteArray& folder, mode_t mode, SettingsPlace* refused)
{
    const int slash = folder.lastIndexOf('/');
    const QByteArray name = slash < 0 ? folder : folder.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
        errno = EINVAL;
        return -1;
    }
    struct stat info = {};
    if (::lstat(folder.constData(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    // With nothing at the name, the walk checks the way up to the folder it
    // is made in, which may be a shared sticky one (as /tmp): a folder made
    // there stays ours.
    const SettingsPlace place = examineOwnFolder(folder);
    if (place.why) {
        if (refused)
            *refused = place;
        errno = EACCES;
        return -1;
    }
    const QByteArray containing = containingFolder(folder);
    if (::stat(containing.constData(), &info) != 0 && errno == ENOENT && !makeOwnFolder(containing, mode, refused))
        return -1;
    const int above = ::open(containing.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (above < 0)
        return -1;
    // mkdirat(2) fails on anything at the name, a link to nothing included.
    if (::mkdirat(above, name.constData(), mode) != 0) {
        const int error = errno;
        ::close(above);
        errno = error;
        return -1;
    }
    const int made = ::openat(above, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (made < 0 || ::fchmod(made, mode) != 0) {
        const int error = errno;
        if (made >= 0)
            ::close(made);
        ::unlinkat(above, name.constData(), AT_REMOVEDIR);
        ::close(above);
        errno = error;
        return -1;
    }
    ::close(above);
    return made;
}

int openOwnFile(const QByteArray& path, int flags, mode_t mode, SettingsPlace* refused)
{
    SettingsPlace place = examineSettingsPlace(path);
    if (place.writable)
        place = examineOwnFolder(containingFolder(path));
    if (!place.writable) {
        if (refused)
            *refused = place;
        errno = EACCES;
        return -1;
    }
    return openRegular(path, flags, mode, refused);
}

int openOwnFileToRead(const QByteArray& path, SettingsPlace* refused)
{
    SettingsPlace place = examineSettingsPlace(path);
    if (place.readable && ::geteuid() == 0)
        place = examineOwnFolder(containingFolder(path));
    if (!place.readable) {
        if (refused)
            *refused = place;
        errno = EACCES;
        return -1;
    }
    return openRegular(path, O_RDONLY, 0, refused);
}

int openOwnFileInFolder(int folder, const QByteArray& name, mode_t mode)
{
    int fd;
    do {
        fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                      mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // Emptied only once it is known to be the file it may be.
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (::geteuid() == 0 && info.st_uid != 0)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    if (::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool removeOwnFile(const QByteArray& path)
{
    if (examineOwnFolder(containingFolder(path)).why) {
        errno = EACCES;
        return false;
    }
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

bool removeOwnSocket(const QByteArray& path)
{
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()) {
        errno = EEXIST;
        return false;
    }
    return removeOwnFile(path);
}

namespace {

// The deepest folder removeOwnFolder goes into.
constexpr int kMaxRemovalDepth = 32;

// Removes everything in the folder open at `folder`, each entry by its
// name in it: unlinkat(2) removes a link, not what it names; a folder is
// opened without following a link and emptied the same way.
bool emptyFolder(int folder, int depth)
{
    const int listed = ::dup(folder);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return false;
    }
    bool emptied = true;
    while (const dirent* entry = ::readdir(entries)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (::unlinkat(folder, name, 0) == 0 || errno == ENOENT)
            continue;
        if (errno != EISDIR && errno != EPERM) {
            emptied = false;
            continue;
        }
        const int inner = depth < kMaxRemovalDepth
                              ? ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                              : -1;
        if (inner < 0) {
            emptied = false;
            continue;
        }
        emptied = emptyFolder(inner, depth + 1) && emptied;
        ::close(inner);
        emptied = (::unlinkat(folder, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && emptied;
    }
    ::closedir(entries);
    return emptied;
}

} // namespace

bool removeOwnFolder(const QByteArray& folder)
{
    if (examineOwnFolder(folder).why) {
        errno = EACCES;
        return false;
    }
    const int slash = folder.lastIndexOf('/');
    const QByteArray name = slash < 0 ? folder : folder.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
        errno = EINVAL;
        return false;
    }
    const int above = ::open(containingFolder(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (above < 0)
        return errno == ENOENT;
    const int inner = ::openat(above, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
        const int error = errno;
        ::close(above);
        // A link there (ELOOP), or a file (ENOTDIR): left as it is.
        errno = error;
        return error == ENOENT;
    }
    bool removed = emptyFolder(inner, 0);
    ::close(inner);
    removed = (::unlinkat(above, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT) && removed;
    const int error = errno;
    ::close(above);
    errno = error;
    return removed;
}

void sayOwnPlaceRefused(const QString& what, const SettingsPlace& refused)
{
    static QBasicMutex mutex;
    static QSet<QString>* said = new QSet<QString>;
    {
        QMutexLocker locker(&mutex);
        if (said->contains(what))
            return;
        said->insert(what);
    }
    qCWarning(lcDefault).noquote() << QStringLiteral("Not using %1: %2").arg(what, refused.cause(true));
}

SettingsPlace examineLockPlace(const QString& lockName)
{
    const SettingsPlace place = examineSettingsPlace(QFile::encodeName(lockName));
    if (!place.writable)
        return place;
    return examineSettingsPlace(QFile::encodeName(lockName + QStringLiteral(".rmlock")));
}

LockWait waitForLock(QLockFile& lock, const QString& lockName, int waitMs, qint64* holderPid)
{
    if (lock.tryLock(0)) {
        setPassed(lockName, nullptr);
        return LockWait::Taken;
    }
    if (lock.error() != QLockFile::LockFailedError)
        return LockWait::Failed;
    LockHolder holder = holderOf(lock, lockName, holderPid);
    if (!holder.process.isEmpty() && passedBefore(holder))
        return LockWait::HeldBefore;
    bool taken = false;
    {
        const int boundMs = int(EndBudget::boundMs(waitMs));
        // Work, not a hold: a signal meanwhile lets it run to its bound.
        const BoundedWait bounded(boundMs);
        taken = lock.tryLock(boundMs);
    }
    if (taken) {
        setPassed(lockName, nullptr);
        return LockWait::Taken;
    }
    if (lock.error() != QLockFile::LockFailedError)
        return LockWait::Failed;
    holder = holderOf(lock, lockName, holderPid);
    if (!holder.process.isEmpty())
        setPassed(lockName, &holder);
    return LockWait::Held;
}

LockWait waitForLockAtTheEnd(QLockFile& lock, const QString& lockName, qint64* holderPid, qint64* waitedMs)
{
    const qint64 start = monotonicMs();
    const auto outcome = [&](LockWait wait) {
        if (waitedMs)
            *waitedMs = monotonicMs() - start;
        return wait;
    };
    const auto tried = [&lock, &lockName]() -> std::optional<LockWait> {
        if (lock.tryLock(0)) {
            setPassed(lockName, nullptr);
            return LockWait::Taken;
        }
        if (lock.error() != QLockFile::LockFailedError)
            return LockWait::Failed;
        return std::nullopt;
    };
    if (const auto first = tried())
        return outcome(*first);
    {
        // Work, not a hold: a signal meanwhile lets it run to its bound.
        const BoundedWait bounded(EndBudget::deadlineMs() - start);
        // The deadline looked at again at each try: a parent that ends this
        // program meanwhile may bring it forward.
        for (qint64 left = EndBudget::leftMs(); left > 0; left = EndBudget::leftMs()) {
            const struct timespec step = {0, long(qMin<qint64>(left, kEndLockTryMs)) * 1000 * 1000};
            ::nanosleep(&step, nullptr);
            if (const auto later = tried())
                return outcome(*later);
        }
    }
    const LockHolder holder = holderOf(lock, lockName, holderPid);
    if (!holder.process.isEmpty())
        setPassed(lockName, &holder);
    return outcome(LockWait::Held);
}

} // namespace orv
