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
// administrator reads and writes only on a way that no other user can
// change (not a user's settings folder reached with the user's HOME, nor
// one below it): every folder from the root to the name, to what a link
// there leads to and to where Qt writes through it, links on the way
// followed, is the administrator's and closed to others' writing (the
// group bits, which with an access list are its mask, and others'), or is
// sticky with the next step the administrator's (as /tmp), not the folder
// the file, its locks and Qt's temporary file are made in; the file and a
// link at its name are the administrator's. Such a way stays as it is
// checked: no other user can put anything else on it, so Qt's later
// resolution of the same path reaches the same folders. On another way
// nothing is read either (the user could swap what is read); a way whose
// folders are still to be made in a sticky folder is read once made.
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

// Makes the folders on the way to the file `path` that are not there (as
// QDir::mkpath); a program of the administrator makes them one by one in
// the folder reached, each 0755 and its own, and only on a way that
// examineSettingsPlace takes: false, with `refused` told why, on one that
// another user can change (one that such a user made first among them).
// False with errno set when one could not be made.
bool makeSettingsWay(const QByteArray& path, SettingsPlace* refused = nullptr);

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
