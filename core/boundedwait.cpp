/*
 * Keeps process-wide marks on the monotonic clock: the loop thread's current and last bounded
 * wait, and the deadline of the program's end. They are atomics, so signal handlers and other
 * threads use them without a lock. setLoopThread() has to run first, or no BoundedWait marks
 * anything.
 */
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
// The end's deadline; 0 before the end. Lock-free: set in signal handlers.
std::atomic<qint64> g_endDeadlineMs{0};
static_assert(std::atomic<qint64>::is_always_lock_free, "the end's deadline is set in signal handlers");

pid_t currentThread()
{
    // Cached per thread, so only a thread's first call makes the system call.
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
    // A nested wait returns with m_marks false, so its destructor leaves the outer mark alone.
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
    // Stored before the mark is cleared: a reader that sees 0 there already finds this wait's end
    // time.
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

void EndBudget::begin()
{
    qint64 unset = 0;
    // The exchange succeeds only from 0, so a second begin() keeps the first deadline.
    g_endDeadlineMs.compare_exchange_strong(unset, monotonicMs() + kWaitsMs);
}

void EndBudget::beginWithin(qint64 leftMs)
{
    // A leftMs of 30000 is cut to kWaitsMs (10000), a negative one counts as 0.
    const qint64 deadline = monotonicMs() + qBound<qint64>(0, leftMs, kWaitsMs);
    // Only ever brought forward: a failed exchange reloads `current`.
    for (qint64 current = g_endDeadlineMs.load(); current == 0 || deadline < current;) {
        if (g_endDeadlineMs.compare_exchange_weak(current, deadline))
            break;
    }
}

bool EndBudget::hasBegun()
{
    return g_endDeadlineMs.load() != 0;
}

qint64 EndBudget::deadlineMs()
{
    begin();
    return g_endDeadlineMs.load();
}

qint64 EndBudget::leftMs()
{
    return qMax<qint64>(0, deadlineMs() - monotonicMs());
}

qint64 EndBudget::boundMs(qint64 ownMs)
{
    const qint64 deadline = g_endDeadlineMs.load();
    if (deadline == 0)
        return ownMs;
    // With 2000 ms left, an ownMs of 5000 gives 2000; past the deadline it gives 0.
    return qBound<qint64>(0, deadline - monotonicMs(), ownMs);
}

qint64 EndBudget::killBoundMs(qint64 ownMs)
{
    const qint64 deadline = g_endDeadlineMs.load();
    if (deadline == 0)
        return ownMs;
    // At 500 ms past the deadline, 1000 of the 1500 ms of kKillMs are left.
    return qBound<qint64>(0, deadline + kKillMs - monotonicMs(), ownMs);
}

void EndBudget::resetForTests()
{
    g_endDeadlineMs.store(0);
}

} // namespace orv
