// orv-signalend: a program with the programs' signal reactions that is held
// where its event loop cannot take a signal, in an open of a named pipe
// that nobody opens for writing (an open that waits for good):
//
// Usage: orv-signalend WHERE FIFO
//   WHERE  "start"  held before its event loop runs
//          "loop"   held in a call of its event loop
//          "end"    held after its event loop ended by itself
//          "free"   not held: its event loop runs until a signal
//   FIFO   the named pipe
// It says "held" (or "free") on standard output when it gets there. Exit
// code 0 after a signal, 2 for a wrong command line.
#include "core/programsetup.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Waits for good: nobody opens the pipe for writing.
void holdIn(const char* fifo)
{
    say("held");
    const int fd = ::open(fifo, O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QByteArray where = argv[1];
    const char* fifo = argv[2];
    QCoreApplication app(argc, argv);
    orv::installSignalReactions(&app, QStringLiteral("signal end helper"));
    if (where == "start") {
        holdIn(fifo);
    } else if (where == "loop") {
        QTimer::singleShot(0, [fifo] { holdIn(fifo); });
    } else if (where == "end") {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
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
