#include "core/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>
#include <fstream>
#include <mutex>

Q_LOGGING_CATEGORY(lcIpc, "IPC")
Q_LOGGING_CATEGORY(lcDebugIpc, "DEBUG_IPC")
Q_LOGGING_CATEGORY(lcConnection, "CONNECTION")
Q_LOGGING_CATEGORY(lcScanner, "SCANNER")
Q_LOGGING_CATEGORY(lcConfigBank, "CONFIG_BANK")
Q_LOGGING_CATEGORY(lcGui, "GUI")
Q_LOGGING_CATEGORY(lcAuth, "AUTH")
Q_LOGGING_CATEGORY(lcGated, "GATED")
Q_LOGGING_CATEGORY(lcCx, "CX")
Q_LOGGING_CATEGORY(lcCorvel, "CORVEL")
Q_LOGGING_CATEGORY(lcQuarantine, "QUARANTINE")
Q_LOGGING_CATEGORY(lcThreats, "THREATS")
Q_LOGGING_CATEGORY(lcUpdate, "UPDATE")
Q_LOGGING_CATEGORY(lcHelp, "HELP")
Q_LOGGING_CATEGORY(lcConfigd, "CONFIGD")
Q_LOGGING_CATEGORY(lcSrvMessages, "SRV_MESSAGES")
Q_LOGGING_CATEGORY(lcSchedule, "SCHEDULE")
Q_LOGGING_CATEGORY(lcDefault, "default")

namespace {

// The file handler's state. Allocated once and never freed: the handler may
// still be called by static destructors after main has returned.
struct FileLogState
{
    std::mutex mutex;
    std::string path; // local 8-bit
    std::ofstream stream;
};

FileLogState& fileLogState()
{
    static FileLogState* state = new FileLogState;
    return *state;
}

QByteArray timeStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("dd/MM/yy hh:mm:ss")).toLocal8Bit();
}

} // namespace

namespace orv {

QByteArray formatLogLine(QtMsgType type, const char* category, const QString& message,
                         const QDateTime& when)
{
    const QByteArray text = message.toLocal8Bit();
    QByteArray line = timeStamp(when);
    switch (type) {
    case QtDebugMsg:
        line += " DEBUG (";
        line += category ? category : "";
        line += "): ";
        break;
    case QtWarningMsg:
        line += " WARNING: ";
        break;
    case QtCriticalMsg:
        line += " CRITICAL: ";
        break;
    case QtFatalMsg:
        line += " FATAL: ";
        break;
    case QtInfoMsg:
        line += " INFO: ";
        break;
    default:
        return {};
    }
    line += text;
    line += '\n';
    return line;
}

} // namespace orv

bool logFileExists()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    const QString path = QStringLiteral("%1/%2.log").arg(dir, QCoreApplication::applicationName());
    FileLogState& state = fileLogState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.path = path.toLocal8Bit().toStdString();
    }
    return QFileInfo::exists(path);
}

QString logFilePath()
{
    FileLogState& state = fileLogState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return QString::fromLocal8Bit(state.path.c_str());
}

void consoleMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray line = orv::formatLogLine(type, context.category, message,
                                               QDateTime::currentDateTime());
    if (!line.isEmpty())
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

void fileMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    FileLogState& state = fileLogState();
    std::lock_guard<std::mutex> lock(state.mutex);

    if (!state.stream.is_open()) {
        state.stream.clear();
        if (!state.path.empty())
            state.stream.open(state.path, std::ios::out | std::ios::trunc);
    }

    const QByteArray line = orv::formatLogLine(type, context.category, message,
                                               QDateTime::currentDateTime());
    if (line.isEmpty())
        return;
    if (type == QtInfoMsg) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        return;
    }
    if (state.stream.is_open()) {
        state.stream.write(line.constData(), line.size());
        state.stream.flush();
    }
}
