#include "core/settingsplace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QVector>

#include <algorithm>

#include <cerrno>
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

// The administrator's program with a user's settings folder: the folder, or
// where it would be made, the nearest folder there is on its way.
bool inAnotherUsersFolder(const QByteArray& path, QByteArray* folder)
{
    *folder = containingFolder(path);
    struct stat info = {};
    while (::stat(folder->constData(), &info) != 0) {
        if (errno != ENOENT || *folder == "/" || *folder == ".")
            return false;
        *folder = containingFolder(*folder);
    }
    return info.st_uid != ::geteuid();
}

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
    // The folder of the name, and of the file a link leads to, where the
    // new file is made.
    QByteArray folder;
    const auto another = [&](const QByteArray& name) { return !name.isEmpty() && inAnotherUsersFolder(name, &folder); };
    if (place.writable && self == 0
        && (another(path)
            || (S_ISLNK(there.st_mode)
                && another(QFile::encodeName(QFileInfo(QFile::decodeName(path)).canonicalFilePath())))))
        refuse(place, true, QT_TRANSLATE_NOOP("Settings", "the folder %1 belongs to another user"), folder);
    return place;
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
    if (lock.tryLock(waitMs)) {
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

} // namespace orv
