#pragma once

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace orvtest {

// While alive, the process may write files of at most `bytes` bytes, the way
// a full disk stops a write: the signal that the limit raises is ignored, so
// the write is cut short or fails with EFBIG. Restores both when destroyed.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

// A program started with a file-size limit of its own, as if on a full disk
// (the signal ignored as above); liftFileSizeLimit() gives it room again
// while it runs. Without a limit, a plain QProcess.
class FileSizeLimitedProcess : public QProcess
{
public:
    void setFileSizeLimit(rlim_t bytes) { m_bytes = bytes; }
    bool liftFileSizeLimit()
    {
        const pid_t pid = pid_t(processId());
        rlimit limit{};
        if (pid <= 0 || ::prlimit(pid, RLIMIT_FSIZE, nullptr, &limit) != 0)
            return false;
        limit.rlim_cur = limit.rlim_max;
        return ::prlimit(pid, RLIMIT_FSIZE, &limit, nullptr) == 0;
    }

protected:
    // Between fork and exec: async-signal-safe calls only.
    void setupChildProcess() override
    {
        if (m_bytes == RLIM_INFINITY)
            return;
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = m_bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlim_t m_bytes = RLIM_INFINITY;
};

} // namespace orvtest
