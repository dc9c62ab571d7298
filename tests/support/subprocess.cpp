#include "tests/support/subprocess.h"

#include <QDir>
#include <QFile>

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

void endProcess(QProcess& process, int graceMs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(5000);
    }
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
