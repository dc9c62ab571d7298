// orv-signalend: a program with the programs' signal reactions that is held
// where its event loop cannot take a signal, in an open of a named pipe
// that nobody opens for writing (an open that waits for good):
//
// Usage: orv-signalend WHERE FIFO [MS]
//   WHERE  "start"    held before its event loop runs
//          "loop"     held in a call of its event loop
//          "end"      held after its event loop ended by itself
//          "free"     not held: its event loop runs until a signal
//          "bounded"  in a call of its event loop, in a wait of MS ms
//                     marked as bounded (orv::BoundedWait), after which
//                     it says "waited" and goes back to its loop
//          "overrun"  as "bounded", but the wait outlasts its bound: held
//                     in the pipe's open
//          "nested"   in a marked wait of MS ms, and in it in one of far
//                     longer, held in the pipe's open
//   FIFO   the named pipe
// It says "held" (or "free") on standard output when it gets there, in a
// marked wait followed by when the wait began (CLOCK_MONOTONIC, ms). Exit
// code 0 after a signal, 2 for a wrong command line.
#include "core/boundedwait.h"
#include "core/programsetup.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// "held" and when the wait began.
void sayHeldSince()
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("held %lld\n", (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
    std::fflush(stdout);
}

// Waits for good: nobody opens the pipe for writing.
void holdQuietlyIn(const char* fifo)
{
    const int fd = ::open(fifo, O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

// Says so, and waits for good.
void holdIn(const char* fifo)
{
    say("held");
    holdQuietlyIn(fifo);
}

// A wait of `ms` with no processor time used, as a lock's.
void sleepFor(long ms)
{
    struct timespec left = {ms / 1000, (ms % 1000) * 1000 * 1000};
    while (::nanosleep(&left, &left) != 0) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    const QByteArray where = argv[1];
    const char* fifo = argv[2];
    const long ms = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 0;
    QCoreApplication app(argc, argv);
    orv::installSignalReactions(&app, QStringLiteral("signal end helper"));
    if (where == "start") {
        holdIn(fifo);
    } else if (where == "loop") {
        QTimer::singleShot(0, [fifo] { holdIn(fifo); });
    } else if (where == "end") {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    } else if (where == "bounded") {
        QTimer::singleShot(0, [ms] {
            const orv::BoundedWait bounded(ms);
            sayHeldSince();
            sleepFor(ms);
            say("waited");
        });
    } else if (where == "overrun") {
        QTimer::singleShot(0, [ms, fifo] {
            const orv::BoundedWait bounded(ms);
            sayHeldSince();
            holdQuietlyIn(fifo);
        });
    } else if (where == "nested") {
        QTimer::singleShot(0, [ms, fifo] {
            const orv::BoundedWait outer(ms);
            const orv::BoundedWait inner(60000);
            sayHeldSince();
            holdQuietlyIn(fifo);
        });
    } else if (where == "free") {
        QTimer::singleShot(0, [] { say("free"); });
    } else {
        return 2;
    }
    const int code = app.exec();
    if (where == "end")
        holdIn(fifo);
    return code;
}
