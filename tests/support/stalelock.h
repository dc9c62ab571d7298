#pragma once
// A lock file left behind by a process that has ended: a child takes it and
// exits holding it, so the file names a process that is gone.
#include <QFileInfo>
#include <QLockFile>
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

} // namespace orvtest
