#pragma once

#include <QtGlobal>

#include <cstdlib>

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

// The program's end as one budget: every wait at the end (the settings'
// locks, work still running, the database readers, the sound writer, a
// child asked to end, a bus call on the way out) takes its bound from one
// deadline, set once when the end begins: the first of a terminating
// signal, the application's quit (the window closed, the session's end, a
// restart), exit() (the display gone) and the first wait of an end that
// none of these began. The waits end by kWaitsMs from then; a child still
// there is killed and gets kKillMs more; what is left is then named, all of
// it well within the cap of a signal's end (UnixSignalHandler::kEndMs,
// which ends the program at once with nothing more said).
class EndBudget
{
public:
    // Far above what the end takes when its peers answer (a second), and
    // leaves the cap room for a loaded machine's slow end after it.
    static constexpr qint64 kWaitsMs = 10000;
    // A killed child ends at once unless the kernel holds it (a hung disk).
    static constexpr qint64 kKillMs = 1500;
    // What a child asked to end keeps of the parent's deadline for its
    // parent: its last lines, its exit and the parent's reaping of it (a
    // sanitizer build's exit on a loaded machine takes seconds).
    static constexpr qint64 kChildReserveMs = 3000;

    // Begins the end now, unless it has begun. Safe in a signal handler and
    // on any thread.
    static void begin();
    // Begins the end with its deadline at most `leftMs` from now, or brings
    // a deadline already set forward to that: the parent that ends this
    // program keeps its own end so (see askChildToEnd). Safe in a signal
    // handler.
    static void beginWithin(qint64 leftMs);
    static bool hasBegun();
    // The waits' deadline (CLOCK_MONOTONIC, ms); begins the end.
    static qint64 deadlineMs();
    // What is left of the budget (never less than 0); begins the end.
    static qint64 leftMs();
    // The bound of a wait that may come at the end, whose own bound is
    // `ownMs`: that, until the end begins; then at most what is left of
    // the budget. Does not begin the end.
    static qint64 boundMs(qint64 ownMs);
    // The bound of the wait for a killed child: `ownMs`, and at the end at
    // most what is left of the budget and kKillMs past it. Does not begin
    // the end.
    static qint64 killBoundMs(qint64 ownMs = kKillMs);

    // For tests of the budget: the end not begun, as at the start.
    static void resetForTests();
};

// The one way the programs' code gives exit() work to do (tst_offthread
// fails on another): `Handler` runs at exit(), as std::atexit runs it (the
// last given first, before the statics made earlier are destroyed), with
// the end's budget begun first. So an end through exit() with no signal
// and no quit before it (the X11 plugin's end when the display goes) has
// the one budget of every end, whichever handler waits first. False when
// exit() took no more.
template <void (*Handler)()>
bool atExit()
{
    const auto handler = [] {
        EndBudget::begin();
        Handler();
    };
    return std::atexit(handler) == 0;
}

// The same for the end of the calling thread, called on the one that ends
// the process (the main thread, which ends only by exit()): its
// thread-local objects go first, before every handler of exit() and every
// static destructor. Once per thread and handler.
template <void (*Handler)()>
void atThreadExit()
{
    struct Watch
    {
        ~Watch()
        {
            EndBudget::begin();
            Handler();
        }
    };
    static thread_local Watch watch;
    (void)watch;
}

} // namespace orv
