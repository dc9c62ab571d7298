/*
 * Opens a file by its own descriptor, checks what was opened, and only then hands that descriptor
 * to QFile for reading and writing. Locks are taken with fcntl on the same descriptor, so a file
 * must be open before lock() or unlock(). m_lockMode records which lock this object holds, and
 * m_errno why the last open or lock failed.
 */
#include "core/qtlockedfile.h"

#include "core/logging.h"
#include "core/settingsplace.h"

#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QtLP_Private {

QtLockedFile::QtLockedFile() = default;

QtLockedFile::QtLockedFile(const QString& name)
    : QFile(name)
{
}

QtLockedFile::~QtLockedFile()
{
    close();
}

void QtLockedFile::close()
{
    if (!isOpen())
        return;
    // Taken first, because handle() gives -1 once QFile is closed.
    const int fd = handle();
    if (!m_keptToProcessEnd)
        unlock();
    QFile::close();
    // The descriptor is ours (QFile does not close it): a kept lock lives
    // as long as it is open.
    if (!m_keptToProcessEnd)
        ::close(fd);
    m_lockMode = NoLock;
}

bool QtLockedFile::open(OpenMode mode)
{
    if (mode & QIODevice::Truncate) {
        qCWarning(lcDefault, "QtLockedFile::open(): Truncate mode not allowed.");
        return false;
    }
    int flags = O_NOFOLLOW;
    // ReadWrite is two bits (1 | 2), so a plain & would also match ReadOnly or WriteOnly alone;
    // hence the comparison with the whole mask.
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags |= O_RDWR | O_CREAT;
    else if (mode & QIODevice::WriteOnly)
        flags |= O_WRONLY | O_CREAT;
    else
        flags |= O_RDONLY;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;

    const QByteArray path = QFile::encodeName(fileName());
    orv::SettingsPlace refused;
    const int fd = orv::openOwnFile(path, flags, 0600, &refused);
    m_refused = refused.cause(true);
    if (fd < 0) {
        m_errno = errno;
        return false;
    }
    // Only our own regular file: never a device, a FIFO or another user's file.
    struct stat st;
    // Holds the cause apart from errno, which the ::close() below may overwrite.
    int problem = 0;
    if (::fstat(fd, &st) != 0)
        problem = errno;
    else if (!S_ISREG(st.st_mode))
        problem = EINVAL;
    else if (st.st_uid != ::geteuid())
        problem = EPERM;
    if (problem) {
        m_errno = problem;
        ::close(fd);
        return false;
    }
    if (!QFile::open(fd, mode, QFileDevice::DontCloseHandle)) {
        // QFile::open() returns only a bool, so a general I/O error is recorded.
        m_errno = EIO;
        ::close(fd);
        return false;
    }
    m_errno = 0;
    return true;
}

bool QtLockedFile::lockHeldElsewhere() const
{
    // POSIX lets a conflicting F_SETLK fail with either number.
    return m_errno == EAGAIN || m_errno == EACCES;
}

bool QtLockedFile::lock(LockMode mode, bool block)
{
    if (!isOpen()) {
        qCWarning(lcDefault, "QtLockedFile::lock(): file is not opened");
        return false;
    }
    if (mode == NoLock)
        return unlock();
    if (mode == m_lockMode)
        return true;
    // Going from ReadLock to WriteLock or back passes through no lock: another process may get in
    // between, and a failed change does not bring the old lock back.
    if (m_lockMode != NoLock)
        unlock();

    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    // Length 0 reaches to the end of the file, however far it grows.
    fl.l_len = 0;
    fl.l_type = (mode == ReadLock) ? F_RDLCK : F_WRLCK;
    const int cmd = block ? F_SETLKW : F_SETLK;
    if (::fcntl(handle(), cmd, &fl) == -1) {
        m_errno = errno;
        // lockHeldElsewhere() reads m_errno, so that is set first. A held lock or an interrupted
        // wait is not logged.
        if (errno != EINTR && !lockHeldElsewhere())
            qCWarning(lcDefault, "QtLockedFile::lock(): fcntl: %s", std::strerror(m_errno));
        return false;
    }
    m_errno = 0;
    m_lockMode = mode;
    return true;
}

bool QtLockedFile::unlock()
{
    if (!isOpen()) {
        qCWarning(lcDefault, "QtLockedFile::unlock(): file is not opened");
        return false;
    }
    if (!isLocked())
        return true;

    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    fl.l_type = F_UNLCK;
    if (::fcntl(handle(), F_SETLKW, &fl) == -1) {
        qCWarning(lcDefault, "QtLockedFile::unlock(): fcntl: %s", std::strerror(errno));
        return false;
    }
    m_lockMode = NoLock;
    return true;
}

} // namespace QtLP_Private
