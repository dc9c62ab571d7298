#include "tests/support/subprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
QString killStuck(QProcess& process, int signalNumber, int graceMs)
{
    const QString stuck = QStringLiteral("%1 (pid %2) still runs %3 ms after %4; killed")
                              .arg(programName(process))
                              .arg(process.processId())
                              .arg(graceMs)
                              .arg(signalName(signalNumber));
    process.kill();
    process.waitForFinished(5000);
    return stuck;
}

} // namespace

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
        if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, graceMs))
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
