#pragma once
// A lock file left behind by a process that has ended: a child takes it and
// exits holding it, so the file names a process that is gone. And the wait
// for a lock's holder, as the store's log line tells it.
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QString>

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

// How long the settings store waited for a lock's holder, as its "still
// held ... after N ms" line says (the first such line in `log`); -1 without
// one.
inline qint64 lockWaitMs(const QString& log)
{
    static const QRegularExpression waited(QStringLiteral("still held by process \\d+ after (\\d+) ms"));
    const QRegularExpressionMatch match = waited.match(log);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

} // namespace orvtest
