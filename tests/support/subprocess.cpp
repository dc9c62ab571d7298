#include "tests/support/subprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <cstring>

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

// The process has not ended in time: it goes now, and this says so.
// Longest the leak checker's pass at a program's exit is waited for.
constexpr int kSanitizerExitMs = 120000;

// Whether llvm-symbolizer runs under the process (a child, or a child of a
// shell's child): the sanitizers' own work at a program's exit (naming the
// frames of leak reports), not the program's.
bool symbolizing(qint64 pid)
{
    QMultiHash<qint64, qint64> children;
    QSet<qint64> symbolizers;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "id (name) S ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (rest.size() < 2)
            continue;
        children.insert(rest.at(1).toLongLong(), id);
        if (line.mid(open + 1, close - open - 1).startsWith("llvm-symbolizer"))
            symbolizers.insert(id);
    }
    QList<qint64> pending{pid};
    while (!pending.isEmpty()) {
        for (const qint64 child : children.values(pending.takeFirst())) {
            if (symbolizers.contains(child))
                return true;
            pending << child;
        }
    }
    return false;
}

QString killStuck(QProcess& process, int signalNumber, int graceMs)
{
    QString stuck = QStringLiteral("%1 (pid %2) still runs %3 ms after %4; killed")
                        .arg(programName(process))
                        .arg(process.processId())
                        .arg(graceMs)
                        .arg(signalName(signalNumber));
    const QString stacks = threadStacks(process.processId());
    if (!stacks.isEmpty())
        stuck += QStringLiteral("; its threads were at:\n") + stacks;
    process.kill();
    process.waitForFinished(5000);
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
    if (!debugger.waitForFinished(60000)) {
        debugger.kill();
        debugger.waitForFinished(5000);
    }
    QStringList frames;
    for (const QString& line : QString::fromLocal8Bit(debugger.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Thread ")) || line.startsWith(QLatin1Char('#')))
            frames << line.left(300);
    }
    return frames.join(QLatin1Char('\n'));
}

bool endWithSignal(QProcess& process, QString* error, int signalNumber, int graceMs)
{
    QString problem;
    if (process.state() == QProcess::NotRunning) {
        problem = QStringLiteral("%1 was not running when it was to get %2")
                      .arg(programName(process), signalName(signalNumber));
    } else {
        ::kill(pid_t(process.processId()), signalNumber);
        // The event loop is served meanwhile: stand-ins in the test's own
        // process keep answering the program on its way out.
        const auto ended = [&process] { return process.state() == QProcess::NotRunning; };
        bool done = QTest::qWaitFor(ended, graceMs);
        // In the test flavour the leak checker runs after the program's own
        // end and names the frames of the leaks it was told to pass over
        // through llvm-symbolizer, which on a loaded machine may take longer
        // than the program's whole way out: time the program, not the
        // checker, which only ends.
        const QDeadlineTimer checkerCap(kSanitizerExitMs);
        while (!done && symbolizing(process.processId()) && !checkerCap.hasExpired())
            done = QTest::qWaitFor(ended, 1000);
        if (!done)
            problem = killStuck(process, signalNumber, graceMs);
        else if (process.exitStatus() != QProcess::NormalExit)
            problem = QStringLiteral("%1 crashed after %2").arg(programName(process), signalName(signalNumber));
        else if (process.exitCode() != 0)
            problem = QStringLiteral("%1 ended with exit code %2 after %3")
                          .arg(programName(process))
                          .arg(process.exitCode())
                          .arg(signalName(signalNumber));
    }
    if (error)
        *error = problem;
    return problem.isEmpty();
}

void endProcess(QProcess& process, int graceMs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs))
        qWarning("%s", qPrintable(killStuck(process, SIGTERM, graceMs)));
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

ProcessResult runProgram(const QString& program, const QStringList& args,
                         const QProcessEnvironment& env, int timeoutMs, const QByteArray& input,
                         const QString& workingDirectory)
{
    ProcessResult result;
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, args);
    result.started = process.waitForStarted(10000);
    if (!result.started)
        return result;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace orvtest
