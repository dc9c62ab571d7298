#pragma once

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

// One category per area of the programs, declared here and defined in
// logging.cpp with its name ("IPC", "GUI", ...). Debug output is off unless
// the filter rules switch it on ("*.debug=false" is set by every main).
Q_DECLARE_LOGGING_CATEGORY(lcIpc)
Q_DECLARE_LOGGING_CATEGORY(lcDebugIpc)
Q_DECLARE_LOGGING_CATEGORY(lcConnection)
Q_DECLARE_LOGGING_CATEGORY(lcScanner)
Q_DECLARE_LOGGING_CATEGORY(lcConfigBank)
Q_DECLARE_LOGGING_CATEGORY(lcGui)
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
Q_DECLARE_LOGGING_CATEGORY(lcGated)
Q_DECLARE_LOGGING_CATEGORY(lcCx)
Q_DECLARE_LOGGING_CATEGORY(lcCorvel)
Q_DECLARE_LOGGING_CATEGORY(lcQuarantine)
Q_DECLARE_LOGGING_CATEGORY(lcThreats)
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
Q_DECLARE_LOGGING_CATEGORY(lcHelp)
Q_DECLARE_LOGGING_CATEGORY(lcConfigd)
Q_DECLARE_LOGGING_CATEGORY(lcSrvMessages)
Q_DECLARE_LOGGING_CATEGORY(lcSchedule)
// Qt's own "default" category, for the lines that belong to no area (the
// framing's "Connection problem:", "Set local settings : ", ...): written as
// qCWarning(lcDefault) so that every line names its category, and filtered
// and printed exactly as an uncategorised qWarning() would be.
Q_DECLARE_LOGGING_CATEGORY(lcDefault)

// Makes the data folder (through the programs' own files' way: run as root
// only on a way no other user can change) and tells whether the log
// "<data location>/<app name>.log" exists there and may be written; where
// not, one message says why and the log stays on the console. The path is
// computed here, once, and used by fileMessageHandler.
bool logFileExists();

// The path fileMessageHandler writes to (empty before logFileExists ran).
QString logFilePath();

void consoleMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
void fileMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

namespace orv {
// One log line as both handlers write it, line break included; empty for an
// unknown message type.
QByteArray formatLogLine(QtMsgType type, const char* category, const QString& message,
                         const QDateTime& when);
} // namespace orv
