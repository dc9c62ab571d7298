#include "ipc/inventory/autonomousconnector.h"

#include "components/appconfigmodel.h"
#include "core/boundedwait.h"
#include "core/logging.h"
#include "core/offthread.h"
#include "core/savefile.h"
#include "core/settings.h"
#include "core/settingsplace.h"
#include "ipc/configdipclink.h"
#include "ipc/fcipclink.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/peertrust.h"
#include "orvane-proto/redact.h"

#include "linux_gui_config.pb.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The sections of the daemon's other components; none of them gets a program.
constexpr const char* kOtherSections[] = {
    "Update", "CXAgent", "NetCheck", "HTTPD", "SNMPD", "StatD", "ClamD", "ICAPD", "SMBCorvel", "GateD", "MailD",
    "LookupD", "Antispam", "CloudD", "VPND", "MeshD", "MacCorvel", "MacFirewall", "LinuxCorvel", "NSS",
    "LinuxFirewall",
};

QByteArray encodePath(const QString& path)
{
    return QFile::encodeName(path);
}

// The names tried for the run directory: the process id, then that with a
// random suffix while something else stands at the name.
constexpr int kRunDirectoryNames = 8;

QString randomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 8; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return suffix;
}

// A subdirectory of the private run directory, which this run made; one
// the daemon made already is fine, anything else (a link there) is not.
bool makeSubdirectory(const QString& path)
{
    const int made = orv::openOwnFolder(encodePath(path), 0700);
    if (made < 0)
        return false;
    ::close(made);
    return true;
}

bool breaksLine(const QString& value)
{
    return value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
}

} // namespace

AutonomousConnector::AutonomousConnector(ModelInventory* inventory, QObject* parent)
    : ConnectionManager(inventory, parent)
    , m_inventory(inventory)
{
    setRunDirectory(QStringLiteral("%1/%2").arg(QDir::tempPath()).arg(QCoreApplication::applicationPid()));
    m_process = new QProcess(this);

    connect(m_process, &QProcess::started, this, [] { qCDebug(lcDefault) << "Started"; });
    // Asked to end when the program's end begins: its own end runs
    // meanwhile, within the end's budget, not after the rest of it.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            orv::EndBudget::begin();
            orv::askChildToEnd(m_process, kStopTimeout);
        });
    }
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        // Read also when nobody logs it, or it piles up in memory.
        const QByteArray output = m_process->readAllStandardError();
        qCDebug(lcConfigd) << output;
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, [this] {
        const QByteArray output = m_process->readAllStandardOutput();
        qCDebug(lcConfigd) << output;
    });
    connect(m_process, &QProcess::stateChanged, this, [this](QProcess::ProcessState state) {
        qCDebug(lcConfigd) << "Process state: " << state << ", error:" << m_process->error();
    });
    connect(m_process, &QProcess::errorOccurred, this,
            [](QProcess::ProcessError error) { qCDebug(lcConfigd) << "Process error: " << error; });
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [](int exitCode, QProcess::ExitStatus exitStatus) {
                qCDebug(lcConfigd) << "Process exitCode:" << exitCode << ", exitStatus:" << exitStatus;
            });
    // Every change of the program's own configuration is kept for the next
    // daemon.
    AppConfigModel* cache = m_inventory->appConfigModel();
    connect(cache, &AppConfigModel::linuxGUIConfigChanged, this,
            [this, cache] { saveGuiConfig(cache->linuxGUIConfig()); });

    // The private daemon runs as this user, and so may see the token and the
    // secrets of central protection and the proxy.
    fcLink()->setPeerCheck(&orv::peerIsRootOrSelf);
    configdLink()->setPeerCheck(&orv::peerIsRootOrSelf);

    // A directory that failed the checks is never handed to a daemon.
    if (!prepareComponentSet() || !startConfigd())
        return;

    // Time for the daemon to listen before the first connection attempt,
    // without user input (the program has no window yet) and without
    // spinning: the loop sleeps until its timer fires.
    QEventLoop settle;
    QTimer::singleShot(kSettleTime, Qt::PreciseTimer, &settle, &QEventLoop::quit);
    settle.exec(QEventLoop::ExcludeUserInputEvents);
}

AutonomousConnector::~AutonomousConnector()
{
    // The daemon first, so that nothing of it is left when its directory goes.
    stopDaemon();
    if (runDirectoryIsOurs())
        orv::removeOwnFolder(encodePath(m_runDirectory));
    if (m_runDirectoryHeld >= 0)
        ::close(m_runDirectoryHeld);
}

void AutonomousConnector::setRunDirectory(const QString& path)
{
    m_runDirectory = path;
    m_socketPath = QStringLiteral("%1/.public").arg(m_runDirectory);
    m_configurationFile = QStringLiteral("%1/%2").arg(m_runDirectory, QStringLiteral("orvane.ini"));
}

bool AutonomousConnector::runDirectoryIsOurs() const
{
    // The folder made is held open, so that its inode number cannot go to
    // another folder put at the name after it was removed.
    if (m_runDirectoryHeld < 0)
        return false;
    struct stat held = {};
    struct stat there = {};
    return ::fstat(m_runDirectoryHeld, &held) == 0 && ::lstat(encodePath(m_runDirectory).constData(), &there) == 0
           && S_ISDIR(there.st_mode) && there.st_dev == held.st_dev && there.st_ino == held.st_ino;
}

bool AutonomousConnector::makeRunDirectory()
{
    if (runDirectoryIsOurs())
        return true;
    // Gone, or no longer the one made: a new one is made.
    if (m_runDirectoryHeld >= 0) {
        ::close(m_runDirectoryHeld);
        m_runDirectoryHeld = -1;
    }
    // The run directory is named after the process id in a folder that
    // every user may write to, so someone may have put something there
    // first (even for the ids to come): whatever stands at a name is left
    // alone, and only a directory made here, new, is used and removed.
    const QString named = QStringLiteral("%1/%2").arg(QDir::tempPath()).arg(QCoreApplication::applicationPid());
    QString path = named;
    for (int attempt = 0; attempt < kRunDirectoryNames; ++attempt) {
        if (attempt > 0)
            path = named + QLatin1Char('-') + randomSuffix();
        orv::SettingsPlace refused;
        const int made = orv::openNewOwnFolder(encodePath(path), 0700, &refused);
        if (made < 0 && errno == EEXIST)
            continue;
        if (made < 0) {
            const QString why = refused.why ? refused.cause(true) : QString::fromLocal8Bit(std::strerror(errno));
            sayRefused(QStringLiteral("Refusing the run directory %1: %2").arg(path, why));
            return false;
        }
        m_runDirectoryHeld = made;
        m_refusalSaid.clear();
        setRunDirectory(path);
        if (path != named)
            qCWarning(lcConfigd).noquote()
                << QStringLiteral("Something is already at %1; the run directory is %2").arg(named, path);
        return true;
    }
    sayRefused(QStringLiteral("Refusing the run directory %1: it and %2 other names tried are already there")
                   .arg(named)
                   .arg(kRunDirectoryNames - 1));
    return false;
}

void AutonomousConnector::sayRefused(const QString& line)
{
    // Every reconnection attempt tries again; the same refusal is said once.
    if (line == m_refusalSaid)
        return;
    m_refusalSaid = line;
    qCWarning(lcConfigd).noquote() << line;
}

void AutonomousConnector::stopDaemon()
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    // Its own children follow it when it ends. Asked, then killed only once
    // its bound (at the program's end, what is left of the end's budget)
    // has run out.
    orv::endChild(m_process, kStopTimeout);
}

bool AutonomousConnector::isPrivileged() const
{
    return true;
}

bool AutonomousConnector::canElevatePrivileges() const
{
    return false;
}

bool AutonomousConnector::canLowerPrivileges() const
{
    return false;
}

QString AutonomousConnector::publicSocketPath() const
{
    return m_socketPath;
}

bool AutonomousConnector::startDaemon()
{
    if (m_process->state() == QProcess::Running)
        return true;
    if (!prepareComponentSet())
        return false;
    return startConfigd();
}

bool AutonomousConnector::prepareComponentSet()
{
    // Missing parents of the temporary directory are made as well.
    const bool made = makeRunDirectory() && makeSubdirectory(m_runDirectory + QStringLiteral("/run"))
           && makeSubdirectory(m_runDirectory + QStringLiteral("/lib"));

    m_daemonExecutable = envConfigdExe(readEnvironmentOverrides());

    // Nothing is written into a directory that is not ours.
    return made && writeConfigurationFile() && ensurePublicSocketFile();
}

bool AutonomousConnector::writeConfigurationFile()
{
    QByteArray text;
    if (!configurationText(m_runDirectory, readEnvironmentOverrides(), lcConfigd().isDebugEnabled(), &text)) {
        qCWarning(lcConfigd) << "A path or limit for the configuration daemon holds a line break; not starting it";
        return false;
    }
    // Written afresh every time: a file already there is nobody's to trust.
    QString error;
    if (orv::saveFileWhole(m_configurationFile, text, &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    qCWarning(lcConfigd).noquote() << "Cannot write" << m_configurationFile << ":" << error;
    return false;
}

bool AutonomousConnector::configurationText(const QString& runDirectory, const EnvironmentOverrides& overrides,
                                            bool debug, QByteArray* text)
{
    const QString runDir = runDirectory + QStringLiteral("/run");
    const QString libDir = runDirectory + QStringLiteral("/lib");
    const QString values[] = {
        runDirectory,
        envCoreEngine(overrides),
        envVirusBase(overrides),
        envScanEngineExe(overrides),
        envMaxForks(overrides),
        envMaxForksPerFile(overrides),
        envFileCheckExe(overrides),
    };
    for (const QString& value : values) {
        if (breaksLine(value))
            return false;
    }

    const QByteArray warning = debug ? "DEBUG" : "WARNING";
    const auto line = [text](const char* key, const QString& value) {
        text->append(key).append(" = ").append(value.toUtf8()).append('\n');
    };
    text->clear();
    text->append("[Root]\n");
    text->append("Log = Stderr\n");
    text->append("LogLevel = ").append(warning).append('\n');
    line("PublicSocketPath", runDirectory + QStringLiteral("/.public"));
    text->append("AdminSocketPath = \n");
    line("CoreEnginePath", envCoreEngine(overrides));
    line("VirusBaseDir", envVirusBase(overrides));
    line("RunDir", runDir);
    line("VarLibDir", libDir);
    text->append("DefaultLogLevel = ").append(debug ? "DEBUG" : "NOTICE").append('\n');
    text->append("[ScanEngine]\n");
    line("ExePath", envScanEngineExe(overrides));
    line("MaxForks", envMaxForks(overrides));
    line("MaxForksPerFile", envMaxForksPerFile(overrides));
    text->append("[FileCheck]\n");
    line("ExePath", envFileCheckExe(overrides));
    text->append("LogLevel = ").append(warning).append('\n');
    for (const char* section : kOtherSections)
        text->append('[').append(section).append("]\nExePath =\n");
    return true;
}

bool AutonomousConnector::ensurePublicSocketFile()
{
    const QByteArray native = encodePath(m_socketPath);
    struct stat info = {};
    if (::lstat(native.constData(), &info) == 0)
        return true;
    // Inside the private directory, so only this user can have been here.
    const int fd = orv::openOwnFile(native, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool AutonomousConnector::startConfigd()
{
    if (m_process->state() == QProcess::Running)
        return true;
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setWorkingDirectory(m_runDirectory);
    m_process->start(m_daemonExecutable, {QStringLiteral("--config"), m_configurationFile}, QIODevice::ReadWrite);
    return m_process->waitForStarted(int(kStartTimeout.count()));
}

void AutonomousConnector::onConfigdConnected()
{
    const QByteArray stored = m_inventory->settings()->value(Settings::GuiConfig, Settings::Autonomous).toByteArray();
    if (stored.isEmpty())
        return;
    ov::LinuxGUIConfig config;
    if (!config.ParseFromArray(stored.constData(), stored.size()))
        return;
    m_inventory->appConfigModel()->setLinuxGUIConfig(config);
    if (lcConfigd().isDebugEnabled())
        qCDebug(lcConfigd) << "Use config from settings" << QString::fromStdString(orv::redactedText(config));
}

void AutonomousConnector::saveGuiConfig(const ov::LinuxGUIConfig& config)
{
    const std::string wire = config.SerializeAsString();
    const QByteArray bytes(wire.data(), int(wire.size()));
    Settings* settings = m_inventory->settings();
    // Every notification of the same configuration would rewrite the file.
    if (settings->value(Settings::GuiConfig, Settings::Autonomous).toByteArray() != bytes)
        settings->setValue(bytes, Settings::GuiConfig, Settings::Autonomous);
}
