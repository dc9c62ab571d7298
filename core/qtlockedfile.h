#pragma once

#include <QFile>

namespace QtLP_Private {

// A file with a whole-file POSIX advisory record lock. The system drops the
// lock when the process ends in any way, so a crashed holder never blocks the
// next one. Note that such locks belong to the process: closing any other
// descriptor of the same file in this process releases them.
class QtLockedFile : public QFile
{
public:
    enum LockMode { NoLock = 0, ReadLock, WriteLock };

    QtLockedFile();
    explicit QtLockedFile(const QString& name);
    ~QtLockedFile() override;

    // Opens without following a symbolic link and close-on-exec, and only a
    // regular file that this user owns; a truncating mode is refused.
    bool open(OpenMode mode) override;

    // Unlocks and closes the descriptor, unless the lock is kept.
    void close() override;

    bool lock(LockMode mode, bool block = true);
    bool unlock();
    // The lock stays held until the process ends, or executes another
    // program (the descriptor is close-on-exec), whatever becomes of this
    // object: what the process still does after its objects are gone (its
    // last writes) is done under it.
    void keepLockedUntilProcessEnd() { m_keptToProcessEnd = isLocked(); }
    bool isLocked() const { return m_lockMode != NoLock; }
    LockMode lockMode() const { return m_lockMode; }

    // Why the last open or lock failed: the system's error number (EAGAIN
    // when another process holds the lock), 0 after a success.
    int lastErrno() const { return m_errno; }
    // Whether the last lock failed only because another process holds it.
    bool lockHeldElsewhere() const;
    // Why the last open refused what stands at the name (a named pipe, a
    // device, another user's link), for the log; empty when it did not.
    QString refusedWhy() const { return m_refused; }

private:
    LockMode m_lockMode = NoLock;
    int m_errno = 0;
    QString m_refused;
    bool m_keptToProcessEnd = false;
};

} // namespace QtLP_Private
