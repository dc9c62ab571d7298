/*
 * Limits deleting, curing, quarantining and restoring to one directory tree, and turns failed
 * system calls into error codes. Each operation first passes checkFile() or checkTarget(), which
 * both ask inside() about the path, and only then touches the file. Moves try a rename that never
 * replaces, and fall back to copying and deleting. The root is resolved once at construction, and
 * no operation changes the object.
 */
#include "standin/fcheck/sandbox.h"

#include "core/savefile.h"
#include "standin/fcheck/testthreats.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

// A cured file is read whole; test files are small.
constexpr qint64 kMaxCuredSize = 64 * 1024 * 1024;

QByteArray resolved(const QByteArray& path)
{
    char buffer[PATH_MAX];
    if (!::realpath(path.constData(), buffer))
        return {};
    return QByteArray(buffer);
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

ov::ErrorCode failed(int error, QString* why, const QString& what)
{
    if (why)
        *why = QStringLiteral("%1: %2").arg(what, errnoText(error));
    return fileErrorCode(error);
}

// Copies to a target that must not exist yet, for moves across file systems.
ov::ErrorCode copyExclusive(const QByteArray& from, const QByteArray& to, mode_t mode, QString* why)
{
    const int in = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return failed(errno, why, QStringLiteral("open"));
    // O_EXCL makes the create fail on an existing name, so the unlink after an error below removes
    // a file that this call made.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 07777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return failed(error, why, QStringLiteral("create"));
    }
    char buffer[65536];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        // write() may take less than asked: with n = 65536 and a first write of 40000, the next
        // one starts at offset 40000 with 25536 bytes left.
        ssize_t written = 0;
        while (written < n) {
            const ssize_t w = ::write(out, buffer + written, size_t(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0) {
                error = errno;
                break;
            }
            written += w;
        }
        if (error)
            break;
    }
    // Both callers delete the source after a good copy, so the data has to be on disk before that.
    if (!error && ::fsync(out) != 0)
        error = errno;
    ::close(in);
    if (::close(out) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(to.constData());
        return failed(error, why, QStringLiteral("copy"));
    }
    return ov::EC_OK;
}

} // namespace

ov::ErrorCode fileErrorCode(int error)
{
    switch (error) {
    case ENOENT:
    case ELOOP:
        return ov::EC_NO_SUCH_ENTRY;
    case EACCES:
    case EPERM:
        return ov::EC_PERMISSION_DENIED;
    case ENOTDIR:
        return ov::EC_NOT_A_DIRECTORY;
    case EEXIST:
        return ov::EC_FILE_EXISTS;
    case EROFS:
        return ov::EC_READ_ONLY_FS;
    case ENAMETOOLONG:
        return ov::EC_INVALID_ARGUMENT;
    default:
        return ov::EC_IO_ERROR;
    }
}

Sandbox::Sandbox(const QString& root)
{
    // A root that does not exist resolves to nothing and leaves the sandbox unset, so every
    // operation is refused.
    if (!root.isEmpty())
        m_root = resolved(QFile::encodeName(root));
}

// Resolves only the directory part: the last name may not exist yet or may be a link, which the
// callers test with lstat(). With root /tmp/box, the path /tmp/box/../x resolves to /tmp and is
// refused, and so is /tmp/boxes/x, because the prefix compared is "/tmp/box/".
bool Sandbox::inside(const QByteArray& path, QString* why) const
{
    auto refuse = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!isSet())
        return refuse(QStringLiteral("no sandbox is set: the stand-in changes no files"));
    const int slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    // System calls would end the path at a NUL byte and so act on another name than the one
    // checked here.
    if (slash < 0 || name.isEmpty() || name == "." || name == ".." || path.contains('\0'))
        return refuse(QStringLiteral("not an absolute file path"));
    const QByteArray dir = resolved(slash == 0 ? QByteArray("/") : path.left(slash));
    // A root of "/" needs its own case, as the prefix would become "//" and match no directory.
    const bool within = !dir.isEmpty()
                        && (m_root == "/" || dir == m_root || dir.startsWith(m_root + '/'));
    if (!within)
        return refuse(QStringLiteral("outside the sandbox %1").arg(QFile::decodeName(m_root)));
    return true;
}

ov::ErrorCode Sandbox::checkFile(const QByteArray& path, QString* why, struct stat* stOut) const
{
    if (!inside(path, why))
        return ov::EC_PERMISSION_DENIED;
    struct stat st;
    // lstat() looks at the name itself, so a link is seen as a link and not as the file it leads
    // to.
    if (::lstat(path.constData(), &st) != 0)
        return failed(errno, why, QStringLiteral("stat"));
    if (!S_ISREG(st.st_mode)) {
        if (why)
            *why = S_ISLNK(st.st_mode) ? QStringLiteral("a symbolic link, which is never acted on")
                                       : QStringLiteral("not a regular file");
        return ov::EC_NOT_A_REGULAR_FILE;
    }
    if (stOut)
        *stOut = st;
    return ov::EC_OK;
}

ov::ErrorCode Sandbox::checkTarget(const QByteArray& path, QString* why) const
{
    if (!inside(path, why))
        return ov::EC_PERMISSION_DENIED;
    struct stat st;
    // A dangling link counts as existing too, since lstat() does not follow it.
    if (::lstat(path.constData(), &st) == 0) {
        if (why)
            *why = QStringLiteral("the target exists");
        return ov::EC_FILE_EXISTS;
    }
    if (errno != ENOENT)
        return failed(errno, why, QStringLiteral("stat"));
    return ov::EC_OK;
}

ov::ErrorCode Sandbox::removeFile(const QByteArray& path, QString* why) const
{
    const ov::ErrorCode checked = checkFile(path, why);
    if (checked != ov::EC_OK)
        return checked;
    if (::unlink(path.constData()) != 0)
        return failed(errno, why, QStringLiteral("delete"));
    return ov::EC_OK;
}

// Drops each well-formed marker line, incurable or not; whether curing is allowed is not decided
// here.
ov::ErrorCode Sandbox::cureFile(const QByteArray& path, QString* why) const
{
    struct stat st;
    const ov::ErrorCode checked = checkFile(path, why, &st);
    if (checked != ov::EC_OK)
        return checked;
    if (st.st_size > kMaxCuredSize) {
        if (why)
            *why = QStringLiteral("file too large to cure");
        return ov::EC_CAN_NOT_BE_CURED;
    }
    // Opened by the name's bytes, never through QString, which would turn a
    // name that is not valid text into another file's.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failed(errno, why, QStringLiteral("open"));
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (why)
            *why = in.errorString();
        return ov::EC_IO_ERROR;
    }
    const QByteArray content = in.readAll();
    const QFileDevice::Permissions permissions = in.permissions();
    // readAll() returns what it got without a sign of failure, so the error state is asked before
    // anything is written back; otherwise a broken read would cut the file short.
    if (in.error() != QFileDevice::NoError) {
        if (why)
            *why = in.errorString();
        return ov::EC_IO_ERROR;
    }
    in.close();
    if (!orv::saveFileWhole(path, withoutTestThreatMarkers(content), why, permissions))
        return ov::EC_IO_ERROR;
    return ov::EC_OK;
}

ov::ErrorCode Sandbox::moveOut(const QByteArray& path, const QByteArray& storedPath, QString* why) const
{
    struct stat st;
    const ov::ErrorCode checked = checkFile(path, why, &st);
    if (checked != ov::EC_OK)
        return checked;
    // RENAME_NOREPLACE refuses an existing target in the same step as the move, with no gap
    // between a check and the rename.
    if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, storedPath.constData(), RENAME_NOREPLACE) == 0)
        return ov::EC_OK;
    // EXDEV means another file system; EINVAL and ENOSYS can mean that the file system or kernel
    // lacks the flag or the call. Only these lead to the copy.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS)
        return failed(errno, why, QStringLiteral("move"));
    // The copy gets mode 0600 instead of the file's own, which is why moveIn() has to be told the
    // mode.
    const ov::ErrorCode copied = copyExclusive(path, storedPath, S_IRUSR | S_IWUSR, why);
    if (copied != ov::EC_OK)
        return copied;
    // If the original cannot be deleted, the copy is taken back, so that the file does not end up
    // in both places.
    if (::unlink(path.constData()) != 0) {
        const int error = errno;
        ::unlink(storedPath.constData());
        return failed(error, why, QStringLiteral("delete"));
    }
    return ov::EC_OK;
}

ov::ErrorCode Sandbox::moveIn(const QByteArray& storedPath, const QByteArray& target, mode_t mode, QString* why) const
{
    const ov::ErrorCode checked = checkTarget(target, why);
    if (checked != ov::EC_OK)
        return checked;
    // The rename keeps the stored file's mode, so the wanted one is set afterwards; the mask drops
    // the file-type bits of a full st_mode.
    if (::renameat2(AT_FDCWD, storedPath.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        ::chmod(target.constData(), mode & 07777);
        return ov::EC_OK;
    }
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS)
        return failed(errno, why, QStringLiteral("restore"));
    const ov::ErrorCode copied = copyExclusive(storedPath, target, mode, why);
    if (copied != ov::EC_OK)
        return copied;
    ::unlink(storedPath.constData());
    return ov::EC_OK;
}

} // namespace orv
