#pragma once
// A lock file left behind by a process that has ended: a child takes it and
// exits holding it, so the file names a process that is gone. A lock held
// by another program, let go at a chosen moment. And the wait for a lock's
// holder, as the store's log line tells it.
#include "core/boundedwait.h"

#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QString>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

namespace orvtest {

// The id of the process that left it, or 0 when it could not.
inline pid_t leaveStaleLock(const QString& lockName)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        QLockFile left(lockName);
        ::_exit(left.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    const bool left = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)
        && WEXITSTATUS(status) == 0 && QFileInfo::exists(lockName);
    return left ? pid : 0;
}

// One of the settings file's locks held as another program holds it (here
// by the suite's own process, for a program it runs): taken at once, and
// let go when asked, at once or a while later, the suite's event loop
// running meanwhile (the hold is the case looked at, not a wait of the
// suite's).
class HeldLock
{
public:
    explicit HeldLock(const QString& lockName)
        : m_lock(lockName)
    {
        m_letGo.setSingleShot(true);
        QObject::connect(&m_letGo, &QTimer::timeout, &m_letGo, [this] { m_lock.unlock(); });
    }
    bool take() { return m_lock.tryLock(0); }
    void letGo()
    {
        m_letGo.stop();
        m_lock.unlock();
    }
    void letGoIn(int ms) { m_letGo.start(ms); }
    bool isHeld() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
    QTimer m_letGo;
};

// The store's line of a wait for a lock's holder that ran out: "still held
// by process P after N ms".
inline const QRegularExpression& lockWaitLine()
{
    static const QRegularExpression waited(QStringLiteral("still held by process \\d+ after (\\d+) ms"));
    return waited;
}

// How long the settings store waited for a lock's holder, as its "still
// held ... after N ms" line says (the first such line in `log`); -1 without
// one.
inline qint64 lockWaitMs(const QString& log)
{
    const QRegularExpressionMatch match = lockWaitLine().match(log);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The same, summed over every such line in `log`.
inline qint64 lockWaitsMs(const QString& log)
{
    qint64 sum = 0;
    for (auto it = lockWaitLine().globalMatch(log); it.hasNext();)
        sum += it.next().captured(1).toLongLong();
    return sum;
}

// The least that an end's wait for a lock held for ever takes: the end's
// budget (orv::EndBudget), less what the end did before the wait (taking
// the signal, its first steps), a few seconds on a loaded machine; far
// above a wait that the holder's let-go or a wrong bound ended.
inline qint64 endLockWaitLeastMs()
{
    return orv::EndBudget::kWaitsMs - 3000;
}

} // namespace orvtest
