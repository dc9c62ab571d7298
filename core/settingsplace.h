#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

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

// The programs' own files and folders: every file and folder that a
// program makes, writes or removes under the user's folders (configuration,
// data, cache, runtime, and their fallbacks in the temporary folder) is
// reached through the functions below (or the settings' functions above,
// or saveFileWhole on a way they took), so that the administrator's rule
// holds for each of them by construction: run as root, one is used only on
// a way that examineSettingsPlace takes, and nothing is made on another.
// A removal never follows a link. None of them logs (the log's own file
// is opened through them); a caller says what was refused, once, with
// sayOwnPlaceRefused.

// What stands in the way of the own folder `folder`: for the
// administrator the walk from the root to it (and to what it leads to),
// and a folder named through an environment variable with "." or ".."
// parts (the walk would resolve them after a link, Qt as text); for
// another user nothing. A folder not yet there is not refused.
SettingsPlace examineOwnFolder(const QByteArray& folder);

// Makes the own folder `folder` and the folders on the way that are not
// there, each with `mode` (whatever the umask), and opens it: a descriptor
// of the folder itself, or -1 with errno set. For the administrator only
// on a way that examineOwnFolder takes (-1, EACCES and `refused` told why,
// on another: nothing is made there). A link at its name is not followed:
// -1, EACCES and `refused` naming the link, as for anything else that is
// not a folder there (a file, a named pipe, a device).
int openOwnFolder(const QByteArray& folder, mode_t mode, SettingsPlace* refused = nullptr);
// The same, closed again: whether the folder is there now (a link at its
// name to a folder is taken here).
bool makeOwnFolder(const QByteArray& folder, mode_t mode, SettingsPlace* refused = nullptr);
// Makes the own folder `folder` new, with `mode` (whatever the umask),
// and opens it, as openOwnFolder does, but never takes one already there:
// whatever stands at the name (a folder, a file, a link) is left as it is,
// -1 with errno EEXIST. The folders on the way that are not there are made
// as makeOwnFolder makes them, with `mode`.
int openNewOwnFolder(const QByteArray& folder, mode_t mode, SettingsPlace* refused = nullptr);

// Opens the own file `path` with `flags` (open(2)'s; O_CLOEXEC is added)
// and `mode` where examineSettingsPlace lets it be written: -1 with errno
// EACCES and `refused` told why where not, -1 with errno when the open
// fails. Only a regular file is opened: what the descriptor shows is
// checked, and the open does not wait, so a named pipe or a device put
// there (or a link to one) is refused the same way, and nothing waits on
// it.
int openOwnFile(const QByteArray& path, int flags, mode_t mode, SettingsPlace* refused = nullptr);
// The same for reading only (O_RDONLY), where examineSettingsPlace lets
// the file be read.
int openOwnFileToRead(const QByteArray& path, SettingsPlace* refused = nullptr);
// Opens the own file `name` (a name, no folder) in `folder`, a descriptor
// of an own folder that the way took at its making (makeOwnFolder, then
// opened), to write it from the start, emptied: as openOwnFile with
// O_WRONLY | O_CREAT | O_TRUNC and `mode`, in one open, the way not walked
// again (the folder is held, and a way the administrator's program takes
// is one no other user can change). Only a regular file there, or nothing
// (made), and as root only root's own; the open does not wait. -1 with
// errno ELOOP for a link at the name and ENOENT where the folder has gone
// (openOwnFile takes both, with its checks), EACCES for anything else
// that is refused, else the open's.
int openOwnFileInFolder(int folder, const QByteArray& name, mode_t mode);

// Removes the own file `path` (a file, a socket, a link itself), never
// what a link names. False with errno set when it could not; nothing there
// is no failure.
bool removeOwnFile(const QByteArray& path);

// Removes the socket `path` that an earlier run of this user left, and
// nothing else: anything else at the name (a file, a folder, a link,
// another user's socket) is left as it is, false with errno EEXIST.
// Nothing there is no failure.
bool removeOwnSocket(const QByteArray& path);

// Removes the own folder `folder` and everything in it. Each folder is
// opened without following a link and emptied through its descriptor: a
// link inside is removed as a link, a link at `folder` itself is left as
// it is (false, ELOOP), and what either names is never reached. Nothing
// there is no failure.
bool removeOwnFolder(const QByteArray& folder);

// Says, once per folder in the process, that `what` (a file or folder of
// the program's own) is not used because of `refused`: one warning that
// names it and why.
void sayOwnPlaceRefused(const QString& what, const SettingsPlace& refused);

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
// holder's process id where the lock names one. The wait is marked as a
// bounded one (orv::BoundedWait): a terminating signal lets it run out.
// Once the program's end has begun, it waits at most what is left of the
// end's budget.
LockWait waitForLock(QLockFile& lock, const QString& lockName, int waitMs, qint64* holderPid = nullptr);

// Takes `lock` as waitForLock does, at the program's end: whoever holds
// it, a holder that a wait has run out on before included, at most until
// the deadline of the end's budget (orv::EndBudget, begun here if nothing
// began it), which every other wait of the end (another lock, another
// store, the end's other work) shares: once it has run out, a held lock is
// not waited for again. Tried every 50 ms, so that the end goes on soon
// after the holder lets go. `waitedMs`, when given, is how long this wait
// took.
LockWait waitForLockAtTheEnd(QLockFile& lock, const QString& lockName, qint64* holderPid = nullptr,
                             qint64* waitedMs = nullptr);

} // namespace orv
