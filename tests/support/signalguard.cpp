// Linked into every test program: ctest, every suite and every program they
// start share one process group, so a signal sent to pid 0 (what an ended
// QProcess reports as its id) or to a negative id would end them all, or
// every process of the user. This definition of kill() comes before the C
// library's for the suite's own calls and for Qt's, and refuses those ids:
// the suite aborts, naming the call, and nothing else is touched. Signal 0
// delivers nothing (a check that a process exists) and passes. Suites send
// signals through orvtest::sendSignal (subprocess.h), which checks its target
// first; this is the backstop behind it.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/syscall.h>
#include <unistd.h>

extern "C" int kill(pid_t pid, int signalNumber) noexcept
{
    if (pid <= 0 && signalNumber != 0) {
        char line[160];
        const int length = std::snprintf(line, sizeof line,
                                         "orvtest: kill(%d, %d) refused: it would reach every process of the %s\n",
                                         int(pid), signalNumber, pid == -1 ? "user" : "process group");
        if (length > 0)
            (void)!::write(STDERR_FILENO, line, size_t(length));
        std::abort();
    }
    return int(::syscall(SYS_kill, pid, signalNumber));
}
