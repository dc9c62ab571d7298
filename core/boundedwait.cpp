#include "core/boundedwait.h"

#include <atomic>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace orv {

namespace {

// Only the loop's thread writes the end; the watcher of the program's end
// reads it from its own.
std::atomic<pid_t> g_loopThread{0};
std::atomic<qint64> g_endsAtMs{0};
std::atomic<qint64> g_endedAtMs{0};

pid_t currentThread()
{
    static thread_local const pid_t id = pid_t(::syscall(SYS_gettid));
    return id;
}

} // namespace

qint64 monotonicMs()
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

BoundedWait::BoundedWait(qint64 boundMs)
{
    if (currentThread() != g_loopThread.load(std::memory_order_relaxed) || g_endsAtMs.load() != 0)
        return;
    // At least 1: 0 means "in none".
    g_endsAtMs.store(qMax<qint64>(1, monotonicMs() + qMax<qint64>(0, boundMs)));
    m_marks = true;
}

BoundedWait::~BoundedWait()
{
    if (!m_marks)
        return;
    g_endedAtMs.store(monotonicMs());
    g_endsAtMs.store(0);
}

qint64 BoundedWait::loopWaitEndsAtMs()
{
    return g_endsAtMs.load();
}

qint64 BoundedWait::loopWaitEndedAtMs()
{
    return g_endedAtMs.load();
}

void BoundedWait::setLoopThread()
{
    g_loopThread.store(currentThread());
}

} // namespace orv
