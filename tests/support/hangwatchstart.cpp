// Linked into every test program (tests/support/CMakeLists.txt), as
// signalguard.cpp is. Under ctest a suite is told its time-out
// (ORV_CTEST_TIMEOUT, tests/timeouts/); when ctest ends a suite at that
// limit, nothing says where it waited. So at its start a suite under ctest
// gets a watcher, orv-hangwatch (hangwatch.cpp), a child process that sleeps
// until shortly before the limit and, if the suite still runs then, prints
// where every thread of it and of its child processes waits. A suite that
// ends in time takes the watcher with it (it dies with its parent) and
// prints nothing of it.
//
// Not under ctest (no time-out given), or under a debugger or strace (the
// watcher's debugger could not attach), there is no watcher. ORV_HANG_WATCH_S
// sets the watcher's time, seconds after the start, instead of the one
// below.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The watcher starts reading stacks this long before ctest's limit: a
// sanitizer build's take about 10 s under a load of 70 (hangwatch.cpp), and
// ctest's clock started before this process did (its wrapper scripts, a
// private X server).
constexpr long kDumpRoomS = 40;
// And this long before QtTest's own time-out of a test function, which
// aborts the suite: QtTest's watchdog is set to end 20 s before ctest's
// limit (tests/timeouts/scale.cmake), counted from a function's start.
constexpr long kBeforeQtTestS = 15;

long positiveNumber(const char* text)
{
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value <= 0 || value > INT_MAX / 1000)
        return 0;
    return value;
}

// A tracer holds this process (a debugger, strace): nothing else can
// attach to it.
bool traced()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[4096];
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0)
        return false;
    text[length] = '\0';
    const char* tracer = std::strstr(text, "\nTracerPid:");
    return tracer && std::strtol(tracer + std::strlen("\nTracerPid:"), nullptr, 10) != 0;
}

long long monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

struct StartHangWatch
{
    StartHangWatch()
    {
        const long limitS = positiveNumber(std::getenv("ORV_CTEST_TIMEOUT"));
        if (limitS == 0 || traced())
            return;
        long fireS = limitS - kDumpRoomS;
        if (const long qtTestMs = positiveNumber(std::getenv("QTEST_FUNCTION_TIMEOUT")))
            fireS = fireS < qtTestMs / 1000 - kBeforeQtTestS ? fireS : qtTestMs / 1000 - kBeforeQtTestS;
        // A short limit: the watcher fires half way.
        if (fireS < limitS / 2)
            fireS = limitS / 2;
        // Set by hand, or by the watch's own test.
        if (const long setS = positiveNumber(std::getenv("ORV_HANG_WATCH_S")))
            fireS = setS;
        const long long startMs = monotonicMs();
        char parent[24], fireAt[24], endAt[24], limit[24];
        std::snprintf(parent, sizeof parent, "%d", int(::getpid()));
        std::snprintf(fireAt, sizeof fireAt, "%lld", startMs + fireS * 1000LL);
        std::snprintf(endAt, sizeof endAt, "%lld", startMs + limitS * 1000LL);
        std::snprintf(limit, sizeof limit, "%ld", limitS);
        const pid_t parentId = ::getpid();
        const pid_t child = ::fork();
        if (child < 0)
            return;
        if (child == 0) {
            // It goes with this process, whatever ends it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parentId)
                ::_exit(0);
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, STDIN_FILENO);
                ::dup2(null, STDOUT_FILENO);
            }
            // Standard error stays: the stacks go where the suite's output goes.
            ::syscall(SYS_close_range, 3U, ~0U, 0U);
            char* const argv[] = {const_cast<char*>(ORV_HANGWATCH_PATH), parent, fireAt, endAt, limit, nullptr};
            ::execv(ORV_HANGWATCH_PATH, argv);
            ::_exit(127);
        }
        // For a system that lets a process trace only its descendants.
        ::prctl(PR_SET_PTRACER, static_cast<unsigned long>(child), 0, 0, 0);
    }
} startHangWatch;

} // namespace
