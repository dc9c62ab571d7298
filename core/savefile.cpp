#include "core/savefile.h"

#include "core/logging.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

// The folder that holds `target`, open for fsync(2).
int openFolderOf(const QByteArray& target)
{
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    // stays so. open(2) applies the umask (or the folder's default ACL).
    const bool replaces = exists && S_ISREG(old.st_mode);
    const bool keepMode = replaces && old.st_uid == ::geteuid();
    const mode_t created = keepMode || permissions ? 0600 : replaces ? old.st_mode & 0666 : 0666;

    // Private until written whole, unless the umask is to decide.
    QByteArray temporary;
    const int fd = createBeside(target, created, &temporary);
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
    if (permissions ? !file.setPermissions(permissions)
                    : keepMode && ::fchmod(fd, old.st_mode & 07777) != 0) {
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
        qCWarning(lcDefault, "Saving %s failed: its folder could not be synced (%s); the new content may be in "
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
