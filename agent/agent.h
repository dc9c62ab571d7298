#pragma once

#include "agent/agentsetup.h"

#include <QObject>
#include <QString>

#include <functional>

class ConfigdIPCLink;
class Inventory;
class MonitorModel;
class NotificationsManager;
class SettingsFileWatch;
class TrayIconManager;

// The root of orvane-gui-agent: makes the inventory and the tray manager,
// wires them, and makes the first connection attempt. Then it carries out
// the tray menu's choices (open the main program, update, start or stop a
// monitor, asking for administrator rights first when stopping needs them),
// follows the configuration daemon's connection, and re-reads the settings
// when the main program has written them: when their file changes, and when
// the main program asks over the bus, which only hurries it.
class Agent : public QObject
{
    Q_OBJECT
public:
    explicit Agent(const AgentSetup& setup = AgentSetup(), QObject* parent = nullptr);

    Inventory* inventory() const { return m_inventory; }
    TrayIconManager* trayIconManager() const { return m_trayIconManager; }
    NotificationsManager* notificationsManager() const { return m_notificationsManager; }

    // The program openGui() starts: the configured exe_path when it names an
    // executable file by its absolute path, else the installed one.
    QString guiProgram() const;

public slots:
    void onOpenGuiClicked();
    void onUpdateClicked();
    void onCorvelClicked();
    void onGateDClicked();
    void onConfigdConnected();
    void onConfigdDisconnected();
    // Takes up what the settings file holds, when it is other than when it
    // was last taken up (a reload asked for over the bus and the file's
    // change bring one read).
    void reloadSettings();
    // A scheduled scan is due by what the agent last read: the store is
    // read first, and where the main program has recorded the run, nothing
    // is started; else the main program runs and records it.
    void onScheduleTime();

private:
    // One monitor's tray entry: what a click sends, and how it asks first.
    struct MonitorSwitch
    {
        MonitorModel* model;
        const char* startLine;
        const char* stopLine;
        QString prompt;
        void (ConfigdIPCLink::*start)();
        void (ConfigdIPCLink::*stop)();
        void (TrayIconManager::*lock)();
    };

    void wireTray();
    void switchMonitor(const MonitorSwitch& monitor);
    void openGui();
    // Runs the authentication tool with `text` as its prompt; `action` runs
    // when it has brought a token. While it asks, further requests are
    // ignored.
    void requestPrivileges(const QString& text, std::function<void()> action);

    Inventory* m_inventory = nullptr;
    TrayIconManager* m_trayIconManager = nullptr;
    NotificationsManager* m_notificationsManager = nullptr;
    SettingsFileWatch* m_settingsWatch = nullptr;
};
