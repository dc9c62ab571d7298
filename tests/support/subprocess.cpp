#include "tests/support/subprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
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
    struct Entry
    {
        qint64 parent;
        qint64 ticks;
    };
    QHash<qint64, Entry> processes;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = name.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(proc.filePath(name + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "id (name) S ppid ... utime stime cutime cstime ...": the name may
        // hold spaces and parentheses. After it, ppid is the 2nd field,
        // utime the 12th.
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (rest.size() < 15)
            continue;
        qint64 ticks = 0;
        for (int field = 11; field <= 14; ++field)
            ticks += rest.at(field).toLongLong();
        processes.insert(id, {rest.at(1).toLongLong(), ticks});
    }
    if (!processes.contains(pid))
        return -1;
    QMultiHash<qint64, qint64> children;
    for (auto it = processes.cbegin(); it != processes.cend(); ++it)
        children.insert(it.value().parent, it.key());
    qint64 total = 0;
    QList<qint64> pending{pid};
    while (!pending.isEmpty()) {
        const qint64 id = pending.takeFirst();
        total += processes.value(id).ticks;
        pending << children.values(id);
    }
    return total;
}

// Waits for `process`, sent a signal at `clock`'s start, to end, as long as
// it makes progress (see endWithSignal in the header). Empty when it ended;
// otherwise why it counts as stuck, and it still runs. With `serveEvents`
// the event loop runs meanwhile: stand-ins in the test's own process keep
// answering the program on its way out.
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
    while (!ended()) {
        const Sample now{clock.elapsed(), qMax(treeCpuTicks(pid), samples.last().ticks)};
        samples << now;
        while (samples.size() > 1 && now.at - samples.at(1).at >= graceMs)
            samples.removeFirst();
        const QString used =
            QStringLiteral("%1 ms of CPU time used since %2").arg(cpuMs(now.ticks - startTicks)).arg(since);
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
    const QString stacks = threadStacks(process.processId());
    if (!stacks.isEmpty())
        stuck += QStringLiteral("; its threads were at:\n") + stacks;
    process.kill();
    process.waitForFinished(scaledMs(5000));
    return stuck;
}

} // namespace

QString threadStacks(qint64 pid)
{
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty())
        return QString();
    QProcess debugger;
    debugger.setProcessChannelMode(QProcess::MergedChannels);
    debugger.start(gdb, {"-p", QString::number(pid), "-batch", "-ex", "thread apply all bt 30"});
    if (!debugger.waitForFinished(scaledMs(60000))) {
        debugger.kill();
        debugger.waitForFinished(scaledMs(5000));
    }
    QStringList frames;
    for (const QString& line : QString::fromLocal8Bit(debugger.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Thread ")) || line.startsWith(QLatin1Char('#')))
            frames << line.left(300);
    }
    return frames.join(QLatin1Char('\n'));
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
    QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "id (name) S ...": the name may hold spaces and parentheses.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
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
