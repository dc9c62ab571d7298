#include "core/logging.h"

#include "core/settingsplace.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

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
    QByteArray path; // the file system's bytes
    // The log's folder as the start checked it (its way, as root), and the
    // file's name in it; -1 where it could not be opened.
    int folder = -1;
    QByteArray name;
    // Opened at the first line that can open it; -1 until then.
    int fd = -1;
};

FileLogState& fileLogState()
{
    static FileLogState* state = new FileLogState;
    return *state;
}

// Opens the log for this run, emptied; -1 when it cannot be opened now. A
// file or nothing at the name takes one open in the folder the start
// checked; a link at the name (the user's own, to the user's file) and a
// folder gone since (made anew) take the programs' own files' way, with
// its checks.
int openLogFile(const FileLogState& state)
{
    if (state.folder >= 0) {
        const int fd = orv::openOwnFileInFolder(state.folder, state.name, 0600);
        if (fd >= 0 || (errno != ELOOP && errno != ENOENT))
            return fd;
    }
    return orv::openOwnFile(state.path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
    if (dir.isEmpty())
        return false;
    // The data folder is made at every start, as the programs' own: run as
    // root on a way another user can change (a user's HOME kept), it is
    // not made, and the log stays on the console.
    orv::SettingsPlace refused;
    if (!orv::makeOwnFolder(QFile::encodeName(dir), 0700, &refused)) {
        if (refused.why)
            orv::sayOwnPlaceRefused(dir, refused);
        return false;
    }
    const QString path = QStringLiteral("%1/%2.log").arg(dir, QCoreApplication::applicationName());
    const QByteArray native = QFile::encodeName(path);
    FileLogState& state = fileLogState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.path = native;
        if (state.folder >= 0)
            ::close(state.folder);
        state.folder = -1;
    }
    struct stat there = {};
    if (::lstat(native.constData(), &there) != 0)
        return false;
    // Written only where the settings would be (not through another user's
    // link, nor on a way that another user can change when run as root).
    const orv::SettingsPlace place = orv::examineSettingsPlace(native);
    if (!place.writable) {
        orv::sayOwnPlaceRefused(path, place);
        return false;
    }
    // The folder as it was checked: the open is tried in it until it works.
    const int folder = ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.folder = folder;
        state.name = native.mid(native.lastIndexOf('/') + 1);
    }
    return true;
}

QString logFilePath()
{
    FileLogState& state = fileLogState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return QFile::decodeName(state.path);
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

    // Emptied at the first line that opens it, as the file of this run.
    // One that cannot be opened now (read-only, immutable, something else
    // at its name) is tried again at every further line, each try an open;
    // the lines until then are lost. Nothing is said here: this is the
    // handler that would say it.
    if (state.fd < 0 && !state.path.isEmpty())
        state.fd = openLogFile(state);

    const QByteArray line = orv::formatLogLine(type, context.category, message,
                                               QDateTime::currentDateTime());
    if (line.isEmpty())
        return;
    if (type == QtInfoMsg) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        return;
    }
    if (state.fd >= 0) {
        for (qint64 done = 0; done < line.size();) {
            const ssize_t written = ::write(state.fd, line.constData() + done, size_t(line.size() - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            done += written;
        }
    }
}
