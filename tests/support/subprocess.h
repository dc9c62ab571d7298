#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace orvtest {

// Path of one of the project's programs in the build tree (ORV_BIN_DIR, set by
// the test environment; a test without it stops with a message saying so).
QString programPath(const QString& name);

// The environment of a copy of orvane-gui: the test's, with a display name
// (the offscreen platform draws nowhere) and `loggingRules` in
// QT_LOGGING_RULES, so that the debug lines a test reads reach standard
// error.
QProcessEnvironment guiEnvironment(const QString& loggingRules);

// The state letter of a process or thread (R running, S asleep, Z zombie,
// ...) from /proc/<id>/stat; 0 when there is none.
char processState(qint64 id);

struct ProcessResult
{
    bool started = false;
    bool finished = false; // false: timed out and killed
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

// Ends a running process: SIGTERM, then SIGKILL when it has not ended
// within `graceMs`; waits for it either way.
void endProcess(QProcess& process, int graceMs = 5000);

// Runs a program to its end with a controlled environment (the test's own
// environment unless one is given), optional standard input and working
// directory.
ProcessResult runProgram(const QString& program, const QStringList& args,
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                         int timeoutMs = 30000, const QByteArray& input = {},
                         const QString& workingDirectory = {});

} // namespace orvtest
