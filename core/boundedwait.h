#pragma once

#include <QtGlobal>

namespace orv {

// Now on CLOCK_MONOTONIC, in ms: the clock of the marks below. Safe in a
// signal handler and on any thread.
qint64 monotonicMs();

// Marks a wait that the program bounds itself as part of its work (a lock
// it waits for at most so long, a flush with a time-out, a bounded join):
// a terminating signal that comes while the event loop's thread is in one
// does not end the program before the wait's bound has passed (see
// UnixSignalHandler::endEvenWhenHeld). Cheap, and safe from any thread:
// only the event loop's thread is marked, and a mark inside another takes
// the outer one's end, so a wait cannot be stretched from within.
class BoundedWait
{
public:
    explicit BoundedWait(qint64 boundMs);
    ~BoundedWait();
    BoundedWait(const BoundedWait&) = delete;
    BoundedWait& operator=(const BoundedWait&) = delete;

    // Where the end (CLOCK_MONOTONIC, ms) of the event loop thread's
    // outermost marked wait stands; 0 while it is in none. Safe in a
    // signal handler and on any thread.
    static qint64 loopWaitEndsAtMs();
    // When (CLOCK_MONOTONIC, ms) its last outermost marked wait ended; 0
    // before any did.
    static qint64 loopWaitEndedAtMs();
    // Names the calling thread as the one that runs the event loop.
    static void setLoopThread();

private:
    bool m_marks = false;
};

} // namespace orv
