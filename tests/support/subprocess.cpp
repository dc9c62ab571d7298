#include "tests/support/subprocess.h"

#include "tests/support/procstat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <limits>

#include <sys/syscall.h>
#include <unistd.h>

namespace orvtest {

QString programPath(const QString& name)
{
    const QString dir = qEnvironmentVariable("ORV_BIN_DIR");
    // Without it the program would be looked for in the working directory
    // and the test would fail far from the cause.
    if (dir.isEmpty())
        qFatal("ORV_BIN_DIR is not set, so the test cannot find %s: run it through ctest or "
               "tests/support/run-isolated.sh, which set it to the build tree's bin directory",
               qPrintable(name));
    return QDir(dir).filePath(name);
}

QProcessEnvironment guiEnvironment(const QString& loggingRules)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    return env;
}

QProcessEnvironment withSqlCleanUpWatch(QProcessEnvironment env)
{
    env.insert(QStringLiteral("LD_PRELOAD"), programPath(QStringLiteral("sqlcleanupwatch.so")));
    return env;
}

namespace {

QString programName(const QProcess& process)
{
    return QFileInfo(process.program()).fileName();
}

QString signalName(int signalNumber)
{
    if (const char* abbreviation = ::sigabbrev_np(signalNumber))
        return QStringLiteral("SIG") + QLatin1String(abbreviation);
    return QStringLiteral("signal %1").arg(signalNumber);
}

// The CPU time (clock ticks) that the process and every process under it
// have used so far, the reaped children's included: what tells a program
// that works its way out, or whose sanitizer names the frames of a report
// through llvm-symbolizer, from one that waits on nothing. -1 when the
// process is gone.
qint64 treeCpuTicks(qint64 pid)
{
    const QList<ProcStat> all = allProcesses();
    qint64 total = -1;
    for (const ProcStat& entry : all) {
        if (entry.pid == pid)
            total = entry.cpuTicks;
    }
    if (total < 0)
        return -1;
    for (const ProcStat& entry : descendantsOf(all, pid))
        total += entry.cpuTicks;
    return total;
}

// Waits for `process`, sent a signal at `clock`'s start, to end, as long as
// it makes progress (see endWithSignal in the header). Empty when it ended;
// otherwise why it counts as stuck, and it still runs. With `serveEvents`
// the event loop runs meanwhile: stand-ins in the test's own process keep
// answering the program on its way out.
QString processStates(qint64 pid);

QString waitWhileWorking(QProcess& process, const QElapsedTimer& clock, int graceMs, bool serveEvents,
                         qint64 limitMs = -1, const QString& since = QStringLiteral("the signal"))
{
    const qint64 pid = process.processId();
    // Judged by its progress, not by the clock: on a loaded machine a
    // program that works gets little of a core, one that is stuck uses none.
    const auto ended = [&process, serveEvents] {
        return serveEvents ? QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 250)
                           : process.waitForFinished(250) || process.state() == QProcess::NotRunning;
    };
    if (limitMs < 0)
        limitMs = endLimitMs();
    graceMs = scaledMs(graceMs);
    const long tick = qMax(1L, ::sysconf(_SC_CLK_TCK));
    const auto cpuMs = [tick](qint64 ticks) { return ticks * 1000 / tick; };
    // Progress: a hundredth of a core over the last `graceMs` (a program
    // that works gets far more on a machine at five times
    // oversubscription; one that only wakes for its timers, less).
    const qint64 leastMs = qMax<qint64>(graceMs / 100, cpuMs(1));
    struct Sample
    {
        qint64 at;
        qint64 ticks;
    };
    const qint64 startTicks = treeCpuTicks(pid);
    QList<Sample> samples{{0, startTicks}};
    bool told = false;
    while (!ended()) {
        // Ended (a zombie, or gone from /proc: reaped) while QProcess still
        // says it runs: its end is asked for directly, and said (under load
        // the event loop was seen not to tell it for over 10 s, which read
        // as a program stuck with no CPU time).
        const char state = processState(pid);
        if (state == 0 || state == 'Z') {
            const qint64 goneAt = clock.elapsed();
            // The ordinary way first: reaped a moment ago, told soon.
            if (serveEvents && QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; },
                                               scaledMs(1000)))
                return QString();
            if (process.waitForFinished(scaledMs(5000)) || process.state() == QProcess::NotRunning) {
                qInfo("orvtest: %s (pid %lld) had ended (%s) by %lld ms after %s, and QProcess had not told "
                      "of its end within a further %d ms",
                      qPrintable(programName(process)), pid, state ? "a zombie" : "reaped", goneAt,
                      qPrintable(since), serveEvents ? scaledMs(1000) : 0);
                return QString();
            }
            return QStringLiteral("it had ended (%1) %2 ms after %3, yet QProcess says it runs")
                .arg(QLatin1String(state ? "a zombie" : "reaped"))
                .arg(goneAt)
                .arg(since);
        }
        const Sample now{clock.elapsed(), qMax(treeCpuTicks(pid), samples.last().ticks)};
        samples << now;
        while (samples.size() > 1 && now.at - samples.at(1).at >= graceMs)
            samples.removeFirst();
        const QString used =
            QStringLiteral("%1 ms of CPU time used since %2").arg(cpuMs(now.ticks - startTicks)).arg(since);
        // Idle for half the grace: where it waits, once, from /proc alone
        // (a debugger would stop it). An end that is slow but ends is named
        // too.
        if (!told && now.at - samples.first().at >= graceMs / 2
            && cpuMs(now.ticks - samples.first().ticks) < leastMs / 2) {
            told = true;
            qInfo("orvtest: %s has used %lld ms of CPU time in the last %lld ms, %lld ms after %s; "
                  "its threads:\n%s",
                  qPrintable(programName(process)), cpuMs(now.ticks - samples.first().ticks),
                  now.at - samples.first().at, now.at, qPrintable(since), qPrintable(processStates(pid)));
        }
        if (now.at - samples.first().at >= graceMs && cpuMs(now.ticks - samples.first().ticks) < leastMs) {
            return QStringLiteral("its CPU time grew by %1 ms in the last %2 ms (%3)")
                .arg(cpuMs(now.ticks - samples.first().ticks))
                .arg(now.at - samples.first().at)
                .arg(used);
        }
        if (now.at > limitMs)
            return QStringLiteral("working all along (%1): over the limit of %2 ms").arg(used).arg(limitMs);
    }
    return QString();
}

// The process has not ended in time: it goes now, and this says so.
QString killStuck(QProcess& process, int signalNumber, qint64 ms, const QString& why = {})
{
    QString stuck = QStringLiteral("%1 (pid %2) still runs %3 ms after %4%5; killed")
                        .arg(programName(process))
                        .arg(process.processId())
                        .arg(ms)
                        .arg(signalName(signalNumber), why.isEmpty() ? QString() : QStringLiteral(", ") + why);
    // Printed whole before the failure, whose message is cut short.
    qInfo("orvtest: %s's threads, %lld ms after %s:\n%s", qPrintable(programName(process)), ms,
          qPrintable(signalName(signalNumber)), qPrintable(threadStacks(process.processId())));
    stuck += QStringLiteral(" (its threads are printed above)");
    process.kill();
    process.waitForFinished(scaledMs(5000));
    return stuck;
}

} // namespace

namespace {

QByteArray procText(const QString& path, int limit = 4096)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QByteArray();
    return file.read(limit).trimmed();
}

// One line a thread, from /proc and without stopping anything (a process
// that a tracer holds, the leak checker's, cannot be attached to): its
// name, state, the kernel function it sleeps in and the system call it is
// in (number and arguments), then its kernel stack where this user may
// read it: a wait in the kernel (a flush, a lock of the file system) shows
// there and nowhere else.
QString threadStates(qint64 pid)
{
    QStringList lines;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = tasks.filePath(tid);
        const std::optional<ProcStat> stat = readProcStat(dir + QStringLiteral("/stat"));
        if (!stat)
            continue;
        QString line = QStringLiteral("  thread %1 (%2) %3 wchan=%4 syscall=%5")
                           .arg(tid, QString::fromLocal8Bit(stat->name))
                           .arg(QLatin1Char(stat->state))
                           .arg(QString::fromLatin1(procText(dir + QStringLiteral("/wchan"))),
                                QString::fromLatin1(procText(dir + QStringLiteral("/syscall"))));
        const QByteArray kernel = procText(dir + QStringLiteral("/stack"));
        if (!kernel.isEmpty())
            line += QStringLiteral("\n    ") + QString::fromLatin1(kernel).replace(QLatin1Char('\n'), QStringLiteral("\n    "));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// The process's children (a leak checker's tracer, a symboliser, a helper
// it waits for), which may hold it.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    for (const ProcStat& entry : allProcesses()) {
        if (entry.parent == pid)
            children << entry.pid;
    }
    return children;
}

// The user stacks, from eu-stack (which attaches for a moment and read a
// sanitizer build in about 10 s under a load of 70), else from gdb (over a
// minute there); each bounded, and killed at its bound.
QString userStacks(qint64 pid)
{
    const QString euStack = QStandardPaths::findExecutable(QStringLiteral("eu-stack"));
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (euStack.isEmpty() && gdb.isEmpty())
        return QString();
    QProcess debugger;
    debugger.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No symbol server: the frames come from what is on this machine.
    env.remove(QStringLiteral("DEBUGINFOD_URLS"));
    debugger.setProcessEnvironment(env);
    if (!euStack.isEmpty())
        debugger.start(euStack, {"-s", "-n", "40", "-p", QString::number(pid)});
    else
        debugger.start(gdb, {"-nx", "-batch", "-iex", "set debuginfod enabled off", "-ex", "thread apply all bt 30",
                             "-p", QString::number(pid)});
    const int boundMs = scaledMs(euStack.isEmpty() ? 60000 : 30000);
    bool finished = debugger.waitForFinished(boundMs);
    if (!finished) {
        debugger.kill();
        debugger.waitForFinished(scaledMs(5000));
    }
    QStringList frames;
    for (const QString& line : QString::fromLocal8Bit(debugger.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // eu-stack: "TID n:" and "#k 0x... name - file:line"; gdb: "Thread"
        // and "#k"; an error of either says why there is no stack.
        if (!euStack.isEmpty() || line.startsWith(QLatin1String("Thread ")) || line.startsWith(QLatin1Char('#')))
            frames << line.left(300);
    }
    if (!finished)
        frames << QStringLiteral("(%1 did not finish within %2 ms: killed)")
                      .arg(QFileInfo(debugger.program()).fileName())
                      .arg(boundMs);
    return frames.join(QLatin1Char('\n'));
}

QString processStates(qint64 pid)
{
    // The process's own state and thread count too: a process whose task
    // list read empty was seen under load.
    QString status;
    for (const QByteArray& line : procText(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
        if (line.startsWith("State:") || line.startsWith("Threads:"))
            status += QLatin1Char(' ') + QString::fromLatin1(line.simplified());
    }
    QString report = QStringLiteral("process %1 (%2):\n")
                         .arg(pid)
                         .arg(status.isEmpty() ? QStringLiteral("no /proc entry") : status.trimmed())
                     + threadStates(pid);
    for (const qint64 child : childrenOf(pid))
        report += QStringLiteral("\nits child %1:\n").arg(child) + threadStates(child);
    return report;
}

} // namespace

QString threadStacks(qint64 pid)
{
    QString report = processStates(pid);
    const QString stacks = userStacks(pid);
    if (!stacks.isEmpty())
        report += QLatin1Char('\n') + stacks;
    return report;
}

bool sendSignal(const QProcess& process, int signalNumber, QString* error)
{
    QString problem;
    if (process.state() != QProcess::Running)
        problem = QStringLiteral("%1 is not running: %2 not sent").arg(programName(process), signalName(signalNumber));
    else if (!sendSignal(process.processId(), signalNumber, &problem))
        problem = programName(process) + QStringLiteral(": ") + problem;
    if (error)
        *error = problem;
    return problem.isEmpty();
}

bool sendSignal(qint64 pid, int signalNumber, QString* error)
{
    QString problem;
    // 0 and below name process groups or every process; an id past pid_t's
    // range would wrap into them.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        problem = QStringLiteral("no process has the id %1: %2 not sent").arg(pid).arg(signalName(signalNumber));
    else if (processState(pid) == 0)
        problem = QStringLiteral("process %1 is gone: %2 not sent").arg(pid).arg(signalName(signalNumber));
    else if (::kill(pid_t(pid), signalNumber) != 0)
        problem = QStringLiteral("%1 to process %2 failed: %3")
                      .arg(signalName(signalNumber))
                      .arg(pid)
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (error)
        *error = problem;
    return problem.isEmpty();
}

double waitScale()
{
    static const double scale = [] {
        bool ok = false;
        const double value = qEnvironmentVariable("ORV_TEST_WAIT_SCALE").toDouble(&ok);
        return ok && value >= 1 ? value : 1.0;
    }();
    return scale;
}

int scaledMs(int ms)
{
    return int(qMin<double>(ms * waitScale(), std::numeric_limits<int>::max()));
}

int programStartMs()
{
    return scaledMs(kProgramStartMs);
}

int endLimitMs()
{
    return scaledMs(180000);
}

bool endWithSignal(QProcess& process, QString* error, int signalNumber, int graceMs)
{
    QString problem;
    if (process.state() == QProcess::NotRunning) {
        problem = QStringLiteral("%1 was not running when it was to get %2")
                      .arg(programName(process), signalName(signalNumber));
    } else {
        QElapsedTimer clock;
        clock.start();
        if (sendSignal(process, signalNumber, &problem)) {
            const QString stuck = waitWhileWorking(process, clock, graceMs, true);
            if (!stuck.isEmpty())
                problem = killStuck(process, signalNumber, clock.elapsed(), stuck);
            else if (process.exitStatus() != QProcess::NormalExit)
                problem = QStringLiteral("%1 crashed after %2").arg(programName(process), signalName(signalNumber));
            else if (process.exitCode() != 0)
                problem = QStringLiteral("%1 ended with exit code %2 after %3")
                              .arg(programName(process))
                              .arg(process.exitCode())
                              .arg(signalName(signalNumber));
            if (stuck.isEmpty() && clock.elapsed() > kEndReportMs)
                qInfo("orvtest: %s ended %lld ms after %s", qPrintable(programName(process)), clock.elapsed(),
                      qPrintable(signalName(signalNumber)));
        }
    }
    if (error)
        *error = problem;
    return problem.isEmpty();
}

void endProcess(QProcess& process, int graceMs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    if (process.state() == QProcess::Starting)
        process.waitForStarted(scaledMs(10000));
    QElapsedTimer clock;
    clock.start();
    if (!sendSignal(process, SIGTERM)) {
        // Ended meanwhile, or never started.
        if (process.state() != QProcess::NotRunning)
            process.kill();
        process.waitForFinished(scaledMs(5000));
        return;
    }
    // Without the event loop, as it may run in a destructor.
    const QString stuck = waitWhileWorking(process, clock, graceMs, false);
    if (!stuck.isEmpty())
        qWarning("%s", qPrintable(killStuck(process, SIGTERM, clock.elapsed(), stuck)));
}

char processState(qint64 id)
{
    const std::optional<ProcStat> stat = procStat(id);
    return stat ? stat->state : 0;
}

bool inASleep(qint64 id)
{
    QFile call(QStringLiteral("/proc/%1/syscall").arg(id));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    // The number of the call it is in, then its arguments. Qt sleeps in a
    // poll of no descriptors.
    const QByteArrayList words = call.readAll().split(' ');
    const QByteArray number = words.value(0);
    if (number == QByteArray::number(SYS_poll) || number == QByteArray::number(SYS_ppoll))
        return words.value(2) == "0x0";
    return number == QByteArray::number(SYS_nanosleep) || number == QByteArray::number(SYS_clock_nanosleep);
}

ProcessResult runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env, int timeoutMs,
                         const QByteArray& input, const QString& workingDirectory)
{
    ProcessResult result;
    result.program = QFileInfo(program).fileName();
    result.limitMs = scaledMs(timeoutMs);
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, args);
    result.started = process.waitForStarted(scaledMs(10000));
    if (!result.started) {
        result.err = process.errorString().toLocal8Bit();
        return result;
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    result.finished = process.waitForFinished(result.limitMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(scaledMs(5000));
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

ProcessResult runWorkingProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                                int limitMs, const QString& workingDirectory, int graceMs)
{
    ProcessResult result;
    result.program = QFileInfo(program).fileName();
    result.limitMs = scaledMs(limitMs);
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, args);
    result.started = process.waitForStarted(scaledMs(10000));
    if (!result.started) {
        result.err = process.errorString().toLocal8Bit();
        return result;
    }
    process.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    const QString stuck = waitWhileWorking(process, clock, graceMs, false, result.limitMs, QStringLiteral("its start"));
    result.finished = stuck.isEmpty();
    if (!result.finished) {
        result.stuck =
            QStringLiteral("%1 was killed after %2 ms: %3").arg(result.program).arg(clock.elapsed()).arg(stuck);
        process.kill();
        process.waitForFinished(scaledMs(5000));
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString ProcessResult::problem(int expectedExitCode) const
{
    if (!started)
        return QStringLiteral("%1 did not start: %2").arg(program, QString::fromLocal8Bit(err));
    if (!finished && !stuck.isEmpty())
        return stuck;
    if (!finished)
        return QStringLiteral("%1 still ran at the limit of its run, %2 ms: killed").arg(program).arg(limitMs);
    if (crashed)
        return QStringLiteral("%1 crashed").arg(program);
    if (exitCode != expectedExitCode)
        return QStringLiteral("%1 ended with exit code %2").arg(program).arg(exitCode);
    return QString();
}

} // namespace orvtest
