#pragma once

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

// One category per area of the programs. Debug output is off unless the
// filter rules switch it on ("*.debug=false" is set by every main).
const QLoggingCategory& lcIpc();
const QLoggingCategory& lcDebugIpc();
const QLoggingCategory& lcConnection();
const QLoggingCategory& lcScanner();
const QLoggingCategory& lcConfigBank();
const QLoggingCategory& lcGui();
const QLoggingCategory& lcAuth();
const QLoggingCategory& lcGated();
const QLoggingCategory& lcCx();
const QLoggingCategory& lcCorvel();
const QLoggingCategory& lcQuarantine();
const QLoggingCategory& lcThreats();
const QLoggingCategory& lcUpdate();
const QLoggingCategory& lcHelp();
const QLoggingCategory& lcConfigd();
const QLoggingCategory& lcSrvMessages();
const QLoggingCategory& lcSchedule();

// Creates the data directory and tells whether "<data location>/<app name>.log"
// exists. The path is computed here, once, and used by fileMessageHandler.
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
