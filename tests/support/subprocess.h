#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>

namespace orvtest {

// Path of one of the project's programs in the build tree (ORV_BIN_DIR, set by
// the test environment; a test without it stops with a message saying so).
QString programPath(const QString& name);

// The environment of a copy of orvane-gui: the test's, with a display name
// (the offscreen platform draws nowhere) and `loggingRules` in
// QT_LOGGING_RULES, so that the debug lines a test reads reach standard
// error.
QProcessEnvironment guiEnvironment(const QString& loggingRules);

// `env` with the watch of Qt Sql's clean-up preloaded (sqlcleanupwatch.cpp
// here): a program started with it says on standard error on which thread Qt
// Sql registered the clean-up of its driver registry, kSqlCleanUpOnMain when
// on its main thread. A suite that uses it depends on orv_sqlcleanupwatch.
QProcessEnvironment withSqlCleanUpWatch(QProcessEnvironment env);
constexpr char kSqlCleanUpOnMain[] = "sqlcleanupwatch: Qt Sql's clean-up registered on the main thread";
constexpr char kSqlCleanUpOnThread[] = "sqlcleanupwatch: Qt Sql's clean-up registered on thread";

// The state letter of a process or thread (R running, S asleep, Z zombie,
// ...) from /proc/<id>/stat; 0 when there is none.
char processState(qint64 id);
// Whether the thread `id` (a process's id: its main thread) is in a sleep
// of its own (nanosleep(2), or poll(2) of no descriptors, as Qt sleeps: a
// lock's wait between its tries, say), as /proc/<id>/syscall tells; not in
// a poll of descriptors as an idle event loop is.
bool inASleep(qint64 id);

struct ProcessResult
{
    bool started = false;
    bool finished = false; // false: timed out and killed
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
    // The program's file name, and the limit of its run (scaled).
    QString program;
    int limitMs = 0;
    // Why runWorkingProgram killed it before that limit; empty otherwise.
    QString stuck;
    // Empty when it ended by itself with `expectedExitCode`; otherwise what
    // went wrong, the limit that ran out first ("orvane-gui still ran at the
    // limit of its run, 45000 ms: killed"), for the head of a failure
    // message: QtTest keeps about 1 KB of one, and the output comes after.
    QString problem(int expectedExitCode = 0) const;
};

// The one scale of the suites' waits on programs that start or end: a
// factor, 1 unless ORV_TEST_WAIT_SCALE says more (a slow machine, a debugger,
// valgrind). Read once. ctest's time-out of each suite follows it too
// (tests/timeouts/).
double waitScale();

// Every fixed wait of a suite on a program or on a peer in another process
// (its start or restart, its end, the answer to a call) goes through this:
// `ms`, enough on a loaded machine, times waitScale().
int scaledMs(int ms);

// How long a suite waits for one of the programs to start and do its first
// work (a window shown, a socket served, a dialog answered), or to start
// again after a restart: a sanitizer build under 16 busy loops beside the
// other suites took up to 20 s, the tool's dialog 7.6 s, an agent's restart
// 20.3 s; scaledMs(kProgramStartMs). runProgram takes the unscaled figure.
constexpr int kProgramStartMs = 45000;
int programStartMs();

// Sends `signalNumber` to `process` only while it runs with a process id of
// its own; otherwise sends nothing and says why in `*error`. ctest, every
// suite and every program share one process group, and an ended QProcess
// reports the id 0: kill(0, ...) would end them all. A suite checks the
// answer: QVERIFY2(orvtest::sendSignal(copy, SIGUSR1, &why), qPrintable(why)).
bool sendSignal(const QProcess& process, int signalNumber, QString* error = nullptr);
// The same for a process known by its id only (a forked child, the owner of
// a bus name): sent only to an id above 0 that names a process.
bool sendSignal(qint64 pid, int signalNumber, QString* error = nullptr);

// How long a program on its way out may go with less than a hundredth of a
// core of CPU time before it counts as stuck: one that ends waits on nothing
// that long, one that works gets far more even on a loaded machine. Scaled
// where it is used.
constexpr int kEndGraceMs = 10000;

// Ends a running program the way a session does at logout: sends
// `signalNumber` and waits for it to end as long as it makes progress (its
// CPU time, with that of its children such as the sanitizers' symbolizer,
// grows by a hundredth of scaledMs(graceMs) over every scaledMs(graceMs)),
// at most endLimitMs(). True when it ended by itself with exit code
// 0. Otherwise false with `*error` naming the program and what went wrong:
// not running, still running (where its threads were is printed first; it
// is then killed, so that the suite goes on), crashed, or another exit
// code. An end
// that takes longer than kEndReportMs is reported on the test's output with
// its time.
bool endWithSignal(QProcess& process, QString* error, int signalNumber = SIGTERM, int graceMs = kEndGraceMs);
// A program that keeps working this long after the signal loops on its way
// out: on a machine at five times oversubscription the programs took up to
// 6 s, a sanitizer's leak report with its symbols up to a minute;
// scaledMs(180000). Also the wait for a program that ends by itself (its X
// server gone, say).
int endLimitMs();
constexpr int kEndReportMs = 3000;

// Where a process's threads are: each thread's state, kernel wait and
// system call from /proc (also those of its children), then the frames of
// each thread from eu-stack, or gdb without it (none without either).
// Bounded in time: a debugger that runs over its bound is killed.
QString threadStacks(qint64 pid);

// Ends a running process left over when a test is done: SIGTERM, and a wait
// judged by its progress as endWithSignal's (a program at exit under load
// took up to 26 s, and its leak check is lost to an early SIGKILL), then
// SIGKILL; a process that needed the SIGKILL is reported as a warning, by
// name.
void endProcess(QProcess& process, int graceMs = kEndGraceMs);

// Runs a program to its end with a controlled environment (the test's own
// environment unless one is given), optional standard input and working
// directory; it is killed after scaledMs(timeoutMs).
ProcessResult runProgram(const QString& program, const QStringList& args,
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                         int timeoutMs = 30000, const QByteArray& input = {}, const QString& workingDirectory = {});

// Runs a program whose own work takes as long as the machine's load makes
// it (an install, a configuration) to its end, judged by its progress as
// endWithSignal judges a program's end: killed when it and its children
// used less than a hundredth of a core over scaledMs(graceMs), waiting on
// nothing, or when it still works at scaledMs(limitMs), a bound for a loop
// only. problem() says which; its output is kept.
ProcessResult runWorkingProgram(const QString& program, const QStringList& args,
                                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                                int limitMs = 480000, const QString& workingDirectory = {},
                                int graceMs = 3 * kEndGraceMs);

} // namespace orvtest
