#pragma once

// Folders and files of another user, for the suites that show what a
// program run as root does with them (a user's HOME kept): the user, a
// folder of theirs, a way to do something as them, and a snapshot of a
// tree to tell that nothing in it changed.
#include "tests/support/tempdir.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace orvtest {

// The other user.
constexpr uid_t kNobody = 65534;

// Runs `make` with `owner` as the process's effective user (the folders it
// uses reached through descriptors opened before); whether it succeeded.
inline bool makeAs(uid_t owner, const std::function<bool()>& make)
{
    const uid_t self = ::geteuid();
    if (owner != self && ::seteuid(owner) != 0)
        return false;
    const bool made = make();
    if (owner != self && ::seteuid(self) != 0)
        qFatal("cannot switch back to uid %u", unsigned(self));
    return made;
}

// A folder of `owner` at `path`, mode 0755.
inline bool makeFolder(const QString& path, uid_t owner)
{
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && ::chmod(name.constData(), 0755) == 0 && ::chown(name.constData(), owner, owner) == 0;
}

// How a file-system object is, to tell that nothing changed it: its kind,
// mode, owner, inode, device number, size and time, and a regular file's
// content; nothing but a regular file is opened. `follow`: what a link
// leads to.
inline QByteArray snapshot(const QString& path, bool follow)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if ((follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        return "nothing";
    QByteArray out = QByteArray::number(uint(info.st_mode), 8);
    for (const qlonglong field : {qlonglong(info.st_uid), qlonglong(info.st_ino), qlonglong(info.st_rdev),
                                  qlonglong(info.st_size), qlonglong(info.st_mtim.tv_sec),
                                  qlonglong(info.st_mtim.tv_nsec)})
        out += ' ' + QByteArray::number(field);
    if (S_ISREG(info.st_mode))
        out += ' ' + readAll(path);
    return out;
}

// Everything below `folder`, each entry with its snapshot (links not
// followed): what a program that wrote nothing leaves as it was.
inline QStringList everythingIn(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << path + QLatin1Char(' ') + QString::fromLatin1(snapshot(path, false).toHex());
    }
    out.sort();
    return out;
}

// The entries below `folder` (links not followed) that belong to `owner`.
inline QStringList ownedBy(const QString& folder, uid_t owner)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info = {};
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid == owner)
            out << path;
    }
    out.sort();
    return out;
}

} // namespace orvtest
