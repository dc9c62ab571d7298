#pragma once

#include "ipc/inventory/connectionmanager.h"
#include "ipc/environmentoverrides.h"

#include <QProcess>

namespace ov {
class LinuxGUIConfig;
} // namespace ov

// Runs a configuration daemon of the program's own, as the same user, out of
// a private run directory under the temporary directory: writes its
// configuration file, starts and watches it, and stops it and removes the
// directory at the end. Always privileged; the program's own configuration is
// kept in the settings store between runs and handed to every new daemon.
class AutonomousConnector : public ConnectionManager
{
    Q_OBJECT
public:
    // How long a daemon gets to end on SIGTERM before it is killed.
    static constexpr std::chrono::milliseconds kStopTimeout{3000};
    static constexpr std::chrono::milliseconds kStartTimeout{30000};
    // The pause after the first start, so that the daemon listens before the
    // first connection attempt.
    static constexpr std::chrono::milliseconds kSettleTime{1000};

    AutonomousConnector(ModelInventory* inventory, QObject* parent);
    ~AutonomousConnector() override;

    bool isPrivileged() const override;
    bool canElevatePrivileges() const override;
    bool canLowerPrivileges() const override;
    QString publicSocketPath() const override;
    bool startDaemon() override;

    QString runDirectory() const { return m_runDirectory; }
    QString configurationFile() const { return m_configurationFile; }
    QProcess* daemonProcess() const { return m_process; }

    // The daemon's configuration file for `runDirectory`, with the paths and
    // limits of `overrides`; the three log levels say DEBUG when `debug`.
    // False when a value would break a line of the file (CR or LF in it).
    static bool configurationText(const QString& runDirectory, const EnvironmentOverrides& overrides,
                                  bool debug, QByteArray* text);

    // Keeps the program's own configuration for the next daemon.
    void saveGuiConfig(const ov::LinuxGUIConfig& config);

protected:
    // Hands the kept configuration to the daemon that just connected.
    void onConfigdConnected() override;

private slots:
    bool startConfigd();

private:
    // Makes the run directory (private to the user) and its two
    // subdirectories, writes the configuration file afresh and leaves the
    // placeholder at the socket path. False when any of it fails.
    bool prepareComponentSet();
    bool ensurePublicSocketFile();
    bool writeConfigurationFile();
    void stopDaemon();
    // Makes the run directory new (it keeps the one made while that is
    // still there) and names the paths in it. False, said in one line,
    // when none could be made.
    bool makeRunDirectory();
    bool runDirectoryIsOurs() const;
    void setRunDirectory(const QString& path);
    void sayRefused(const QString& line);

    ModelInventory* const m_inventory;
    QString m_runDirectory;
    QString m_daemonExecutable;
    QString m_configurationFile;
    QString m_socketPath;
    QProcess* m_process = nullptr;
    // The directory this connector made, held open (-1: none): only that
    // one is used and removed.
    int m_runDirectoryHeld = -1;
    QString m_refusalSaid;
};
