#pragma once

#include <QByteArray>
#include <QString>

class QLockFile;

namespace orv {

// What the settings store finds at a path it reads or writes (the settings
// file, its locks), told without opening it. Nothing there, a regular file,
// or the user's own link to the user's own regular file (a dotfile
// manager's) are used as they are. A named pipe or a device (or a link to
// one) is never opened: an open of a pipe waits for a writer for good, a
// read of a device may never end. A link of another user, or into another
// user's file, is read but never written through. A program of the
// administrator writes nothing in a folder of another user (a user's
// settings folder reached with the user's HOME).
struct SettingsPlace
{
    // May be opened and read.
    bool readable = true;
    // May be written, replaced or made.
    bool writable = true;
    // Why not: a text of the "Settings" context with %1 (and %2).
    const char* why = nullptr;
    QString first;
    QString second;

    // Why not, for the user; in the words written here for the log
    // (`forLog`). Empty while both are allowed.
    QString cause(bool forLog = false) const;
};

// What stands at `path` (the file system's bytes), by lstat(2) and stat(2).
SettingsPlace examineSettingsPlace(const QByteArray& path);

// A lock file of the store's or of Qt's: usable when examineSettingsPlace
// lets it be written, and so the companion that Qt's lock makes while it
// removes a stale one (the name and ".rmlock"), which it reads as well.
SettingsPlace examineLockPlace(const QString& lockName);

enum class LockWait {
    Taken,
    // Still held at the end of the wait.
    Held,
    // Held by a process that a wait has already run out on, which still
    // holds the lock it was waited for then: not waited for again.
    HeldBefore,
    // Could not be made (no right to the folder, no folder).
    Failed,
};

// Takes `lock` (a QLockFile of `lockName`), waiting at most `waitMs` for
// the process that holds it. A holder stopped under the lock (a debugger,
// SIGSTOP, a frozen session) costs one wait, not one per write: once a
// wait on it has run out, it is not waited for again while it still holds
// that lock, on this lock or the other. `holderPid`, when given, is the
// holder's process id where the lock names one.
LockWait waitForLock(QLockFile& lock, const QString& lockName, int waitMs, qint64* holderPid = nullptr);

} // namespace orv
