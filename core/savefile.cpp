#include "core/savefile.h"

#include "core/logging.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace orv {

namespace {

// A file made anew beside `target`: O_EXCL opens nothing that is there
// already and follows no link, so the bytes go nowhere but into it.
int createBeside(const QByteArray& target, mode_t mode, QByteArray* name)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        *name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool failWith(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// The folder that holds `target`.
QByteArray folderOf(const QByteArray& target)
{
    const int slash = target.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
}

// The folder that holds `target`, open for fsync(2).
int openFolderOf(const QByteArray& target)
{
    return ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The file's POSIX access list as the kernel keeps it, copied as it stands:
// the same bytes give the same entries on the same file system.
constexpr char kAccessList[] = "system.posix_acl_access";

// Whether an extended-attribute read failed only because there is no list
// (or the file system keeps none, or none that we may read).
bool noAccessList(int error)
{
    return error == ENODATA || error == ENOTSUP || error == ENOSYS || error == EPERM;
}

// A folder's default access list, which a new file in it gets.
constexpr char kDefaultList[] = "system.posix_acl_default";

// The access list `which` of the file at `path` (not followed if it is a
// link), empty when it has none.
bool readAccessList(const QByteArray& path, QByteArray* list, const char* which = kAccessList)
{
    list->clear();
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = ::lgetxattr(path.constData(), which, nullptr, 0);
        if (size < 0)
            return noAccessList(errno);
        list->resize(int(size));
        const ssize_t read = ::lgetxattr(path.constData(), which, list->data(), size_t(size));
        if (read >= 0) {
            list->resize(int(read));
            return true;
        }
        if (errno != ERANGE)
            return noAccessList(errno);
    }
    return false;
}

// Another user's access list `list` (as the kernel keeps it: version 2,
// then per entry its tag, permissions and id, little-endian) limited as a
// mode is: the owner's and others' entries by the umask as open(2) would
// limit the mode bits, execute dropped as from the mode. The named users
// and groups are others to this user's file (the planter of the list
// among them): the mask gives them no more than others get, and the
// owning group's and the named entries are no wider than the mask. A list
// without a mask has no named entries; its owning group's entry is the
// group bits of a mode. A list planted in a shared folder keeps its
// entries, but gives nobody more than the umask lets the user's file give
// others. Empty when the list is not one.
QByteArray limitedAccessList(QByteArray list, mode_t creationMask)
{
    constexpr quint32 kOwner = 0x01, kMask = 0x10, kOthers = 0x20;
    const auto get = [&list](int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | quint8(list[at + i]);
        return value;
    };
    const auto setPerm = [&list](int at, quint32 perm) {
        list[at + 2] = char(perm & 0xff);
        list[at + 3] = char(perm >> 8);
    };
    if (list.size() < 4 || (list.size() - 4) % 8 != 0 || get(0, 4) != 2)
        return {};
    const quint32 ownerLimit = 06 & ~(creationMask >> 6);
    const quint32 groupLimit = 06 & ~(creationMask >> 3);
    const quint32 othersLimit = 06 & ~creationMask;
    // Without a mask entry the owning group's entry is the group class.
    quint32 mask = groupLimit;
    for (int at = 4; at < list.size(); at += 8) {
        if (get(at, 2) == kMask)
            mask = get(at + 2, 2) & othersLimit;
    }
    for (int at = 4; at < list.size(); at += 8) {
        const quint32 tag = get(at, 2);
        const quint32 perm = get(at + 2, 2);
        const quint32 limit = tag == kOwner ? ownerLimit : tag == kOthers ? othersLimit : mask;
        setPerm(at, perm & limit);
    }
    return list;
}

// The access list that open(2) gives a new file made with `mode` in a
// folder whose default list is `list`: the owner's and others' entries,
// and the mask (or, without one, the owning group's entry), limited by the
// mode's bits; the named entries as they are. Empty when the list is not
// one.
QByteArray createdAccessList(QByteArray list, mode_t mode)
{
    constexpr quint32 kOwner = 0x01, kOwningGroup = 0x04, kMask = 0x10, kOthers = 0x20;
    if (list.size() < 4 || (list.size() - 4) % 8 != 0 || quint8(list[0]) != 2 || list[1] || list[2] || list[3])
        return {};
    bool hasMask = false;
    for (int at = 4; at < list.size(); at += 8)
        hasMask = hasMask || (quint8(list[at]) | quint8(list[at + 1]) << 8) == kMask;
    for (int at = 4; at < list.size(); at += 8) {
        const quint32 tag = quint8(list[at]) | quint8(list[at + 1]) << 8;
        const quint32 bits = tag == kOwner                             ? (mode >> 6) & 7
                             : tag == kOthers                          ? mode & 7
                             : tag == (hasMask ? kMask : kOwningGroup) ? (mode >> 3) & 7
                                                                       : 7;
        list[at + 2] = char(quint8(list[at + 2]) & bits);
    }
    return list;
}

// `list` with nothing for the file's owning group (its entry cleared), as
// a file whose group is not the one the list was given for must have.
QByteArray withoutOwningGroup(QByteArray list)
{
    constexpr quint8 kOwningGroup = 0x04;
    for (int at = 4; at + 8 <= list.size(); at += 8) {
        if (quint8(list[at]) == kOwningGroup && !list[at + 1])
            list[at + 2] = list[at + 3] = 0;
    }
    return list;
}

// The process's umask, read without setting it: another thread may be
// making a file meanwhile.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            bool ok = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                return mode_t(mask & 0777);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

// Qt 5's QSaveFile follows a symbolic link at the name when it opens and
// writes what the link names, and a check of ours before it would leave the
// time in between to put one there. So the new file is made here, and
// rename(2) puts it in the link's place. Qt 5's QSaveFile also takes a write
// that a full disk or the file-size limit cut short for a success; each
// write's count is checked and the file flushed and measured before the
// rename, and the folder synced after it: the new name is on the disk only
// then.
bool saveFileWhole(const QString& path, const QByteArray& contents, QString* error,
                   QFileDevice::Permissions permissions)
{
    return saveFileWhole(QFile::encodeName(path), contents, error, permissions);
}

bool saveFileWhole(const QByteArray& target, const QByteArray& contents, QString* error,
                   QFileDevice::Permissions permissions)
{
    struct stat old;
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return failWith(error, qt_error_string(EISDIR));
    if (exists && S_ISREG(old.st_mode) && ::access(target.constData(), W_OK) != 0)
        return failWith(error, qt_error_string(errno));
    // The user's own file keeps its mode. Another user's file (in a shared
    // folder) gives its mode as far as the umask lets it: a mode planted
    // there does not spread to the user's file, and a file kept from others
    // stays so. A new file gets what open(2) would give it: the umask, or
    // the folder's default access list instead.
    const bool replaces = exists && S_ISREG(old.st_mode);
    const bool keepMode = replaces && old.st_uid == ::geteuid();
    // A file with an access list gets the list back (its group bits are the
    // list's mask, which alone would give the owning group the named
    // entries' rights): the user's own as it was, another user's limited as
    // its mode is.
    QByteArray oldList;
    if (replaces && !permissions && !readAccessList(target, &oldList))
        return failWith(error, qt_error_string(errno));
    const mode_t creationMask = keepMode || permissions ? 0 : currentUmask();
    if (!keepMode && !oldList.isEmpty()) {
        oldList = limitedAccessList(oldList, creationMask);
        if (oldList.isEmpty())
            return failWith(error, qt_error_string(EINVAL));
    }
    QByteArray newList;
    if (!replaces && !permissions) {
        if (!readAccessList(folderOf(target), &newList, kDefaultList))
            return failWith(error, qt_error_string(errno));
        if (!newList.isEmpty()) {
            newList = createdAccessList(newList, 0666);
            if (newList.isEmpty())
                return failWith(error, qt_error_string(EINVAL));
        }
    }

    // Nobody else's until its own access is set: in a folder whose default
    // list grants others write, a file made with a wider mode would be open
    // to them meanwhile, and a descriptor they opened then would write the
    // saved file after the rename.
    QByteArray temporary;
    const int fd = createBeside(target, 0600, &temporary);
    if (fd < 0)
        return failWith(error, qt_error_string(errno));
    const auto discard = [&](const QString& reason) {
        ::unlink(temporary.constData());
        return failWith(error, reason);
    };
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return discard(file.errorString());
    }
    // What reached the file counts, not what the calls said. A write cut
    // short without an error of its own is told as the full disk it most
    // likely is.
    const qint64 size = contents.size();
    if (file.write(contents) != size || !file.flush() || file.error() != QFileDevice::NoError || file.size() != size) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(ENOSPC);
        file.close();
        return discard(reason);
    }
    // The folder's default access list is for new files: a file that
    // replaces one has the access of the file it replaces, and one given
    // permissions has those. Another user's mode is limited by the umask
    // here in every case: open(2) does not apply it in a folder with a
    // default list, also when that list has only the base entries and the
    // new file gets no list of its own to tell so. A new file gets the
    // folder's list as a file made with 0666 would (setting it sets the
    // mode), or 0666 limited by the umask.
    bool accessSet = true;
    if (permissions || replaces) {
        // A file that replaces another gets its group where this user may
        // give it that group (a member of it, or root): the rights the old
        // file gave its group stay with that group and do not pass to this
        // user's own. Where the user may not, the group gets nothing. Set
        // before the mode, which a change of group would strip of its
        // set-ID bits. A set-group-ID bit goes with the group.
        bool groupKept = true;
        struct stat made;
        if (replaces
            && (::fstat(fd, &made) != 0 || (made.st_gid != old.st_gid && ::fchown(fd, uid_t(-1), old.st_gid) != 0))) {
            accessSet = errno == EPERM;
            groupKept = false;
            oldList = withoutOwningGroup(oldList);
        }
        // A file with a list gets its mode with the group bits shut, then
        // the list, which sets the group bits to its mask and the owning
        // group its own entry: without the list the group bits would be the
        // owning group's, whose entry may be narrower than the mask, and a
        // member of the group would be let in between. The owner's and
        // others' bits and the set-ID bits are the mode's from the start,
        // as the list leaves them.
        const mode_t modeBits = !groupKept ? 05707 : oldList.isEmpty() ? 07777 : 07707;
        const bool inherited = accessSet && ::fgetxattr(fd, kAccessList, nullptr, 0) >= 0;
        if (!accessSet || (inherited && ::fremovexattr(fd, kAccessList) != 0))
            accessSet = false;
        else if (permissions)
            accessSet = file.setPermissions(
                groupKept ? permissions
                          : permissions & ~(QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
        else if (keepMode)
            accessSet = ::fchmod(fd, old.st_mode & modeBits) == 0;
        else
            accessSet = ::fchmod(fd, old.st_mode & modeBits & 0666 & ~creationMask) == 0;
        if (accessSet && !oldList.isEmpty())
            accessSet = ::fsetxattr(fd, kAccessList, oldList.constData(), size_t(oldList.size()), 0) == 0;
    } else if (!newList.isEmpty()) {
        accessSet = ::fsetxattr(fd, kAccessList, newList.constData(), size_t(newList.size()), 0) == 0;
    } else {
        accessSet = ::fchmod(fd, 0666 & ~creationMask) == 0;
    }
    if (!accessSet) {
        const QString reason = qt_error_string(errno);
        file.close();
        return discard(reason);
    }
    // On the disk before it takes the name (a file system that cannot sync
    // says EINVAL).
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const QString reason = qt_error_string(errno);
        file.close();
        return discard(reason);
    }
    // Opened before the rename: a folder that cannot be synced fails the
    // save while the old file is still there. A folder the user may write
    // but not read (a drop folder) cannot be opened; the whole file system
    // is synced through the file instead.
    const int folder = openFolderOf(target);
    if (folder < 0 && errno != EACCES) {
        const QString reason = qt_error_string(errno);
        file.close();
        return discard(reason);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const QString reason = qt_error_string(errno);
        file.close();
        if (folder >= 0)
            ::close(folder);
        return discard(reason);
    }
    const bool synced = (folder >= 0 ? ::fsync(folder) : ::syncfs(fd)) == 0 || errno == EINVAL;
    const QString reason = qt_error_string(errno);
    file.close();
    if (folder >= 0)
        ::close(folder);
    if (!synced) {
        qCWarning(lcDefault,
                  "Saving %s failed: its folder could not be synced (%s); the new content may be in "
                  "place but may not survive a power loss",
                  qUtf8Printable(QFile::decodeName(target)), qUtf8Printable(reason));
        return failWith(error, reason);
    }
    return true;
}

bool saveChosenFile(const QString& path, const QByteArray& contents, QString* error)
{
    struct stat there;
    if (::lstat(QFile::encodeName(path).constData(), &there) == 0 && S_ISLNK(there.st_mode))
        return failWith(error, qt_error_string(ELOOP));
    return saveFileWhole(path, contents, error);
}

} // namespace orv
