#include "agent/agent.h"

#include "agent/agentconnectionmanager.h"
#include "agent/agentcxipclink.h"
#include "agent/agentfcipclink.h"
#include "agent/dbusservice.h"
#include "agent/inventory.h"
#include "agent/model/adminmessagesmodel.h"
#include "agent/model/agentincidentsmodel.h"
#include "agent/model/agentthreatsmodel.h"
#include "agent/model/scanmodel.h"
#include "agent/notificationsmanager.h"
#include "agent/settingsfilewatch.h"
#include "agent/tray/trayiconmanager.h"
#include "components/appconfigmodel.h"
#include "components/corvelmodel.h"
#include "components/cxmodel.h"
#include "components/gatedmodel.h"
#include "components/updatermodel.h"
#include "core/logging.h"
#include "core/productnamemanager.h"
#include "core/settings.h"
#include "core/startupmarks.h"
#include "core/subscribemanager.h"
#include "desktop/soundmanager.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/configdipclink.h"
#include "ipc/inventory/installedappsmodel.h"
#include "scan/schedulemodel.h"

#include <QFileInfo>
#include <QProcess>

#include <memory>

Agent::Agent(const AgentSetup& setup, QObject* parent)
    : QObject(parent)
{
    m_inventory = new Inventory(setup, this);
    Settings* settings = m_inventory->settings();
    const QString productName = m_inventory->productNameManager()->productName();
    m_trayIconManager = new TrayIconManager(
        settings, productName,
        setup.trayVariant ? setup.trayVariant : TrayIconManager::standardVariants(setup.trayTiming), this);
    m_notificationsManager = new NotificationsManager(m_inventory, this);

    AgentConnectionManager* manager = m_inventory->connectionManager();
    AgentFcIPCLink* fcLink = manager->fcLink();
    SubscribeManager* subscriptions = m_inventory->subscribeManager();
    connect(m_notificationsManager, &NotificationsManager::showNotification, m_trayIconManager,
            &TrayIconManager::showNotification);
    connect(m_trayIconManager, &TrayIconManager::openClicked, this, &Agent::onOpenGuiClicked);
    connect(m_trayIconManager, &TrayIconManager::corvelClicked, this, &Agent::onCorvelClicked);
    connect(m_trayIconManager, &TrayIconManager::gateDClicked, this, &Agent::onGateDClicked);
    connect(m_trayIconManager, &TrayIconManager::updateClicked, this, &Agent::onUpdateClicked);
    connect(fcLink, &AgentFcIPCLink::scanInfoNotification, m_inventory->scanModel(),
            &ScanModel::onScanInfoNotification);
    connect(manager->cxLink(), &AgentCxIPCLink::adminMessagesReceived, m_inventory->adminMessagesModel(),
            &AdminMessagesModel::updateAdminMessages);
    connect(manager, &AgentConnectionManager::cxAgentConnected, manager->cxLink(),
            &AgentCxIPCLink::sendSubscribeToAdminMessages);
    AgentThreatsModel* threats = m_inventory->agentThreatsModel();
    connect(fcLink, &AgentFcIPCLink::threatsSubscribed, threats, &AgentThreatsModel::onThreatsSubscribed);
    connect(fcLink, &AgentFcIPCLink::threatsAlarm, threats, &AgentThreatsModel::onThreatsAlarm);
    connect(fcLink, &AgentFcIPCLink::threatsNotification, threats, &AgentThreatsModel::onThreatsNotification);
    // A failed database drops the subscription; the next one reconnects it.
    connect(threats, &AgentThreatsModel::error, subscriptions, &SubscribeManager::onModelError);
    connect(fcLink, &AgentFcIPCLink::threatsSubscribed, subscriptions, &SubscribeManager::onSubscribed);
    connect(manager, &AgentConnectionManager::fileCheckConnected, subscriptions, &SubscribeManager::onLinkConnected);
    connect(manager, &AgentConnectionManager::fileCheckDisconnected, subscriptions,
            &SubscribeManager::onLinkDisconnected);
    connect(fcLink, &AgentFcIPCLink::threatsAlarm, subscriptions, &SubscribeManager::onAlarm);
    connect(subscriptions, &SubscribeManager::subscribeRequest, fcLink, &AgentFcIPCLink::sendSubscribeToThreats);
    connect(subscriptions, &SubscribeManager::unsubscribeRequest, fcLink, &AgentFcIPCLink::sendUnsubscribeFromThreats);
    connect(manager, &AgentConnectionManager::configDDisconnected, this, &Agent::onConfigdDisconnected);
    connect(manager, &AgentConnectionManager::configDConnected, this, &Agent::onConfigdConnected);
    wireTray();

    manager->connectToConfigd();

    SoundManager* sounds = m_inventory->soundManager();
    AgentIncidentsModel* incidents = m_inventory->agentIncidentsModel();
    connect(threats, &AgentThreatsModel::threatDetected, sounds, &SoundManager::onThreatDetected);
    connect(threats, &AgentThreatsModel::threatNeutralized, sounds, &SoundManager::onThreatNeutralized);
    connect(incidents, &AgentIncidentsModel::netIncident, sounds, &SoundManager::onThreatDetected);
    connect(incidents, &AgentIncidentsModel::mailIncident, sounds, &SoundManager::onThreatDetected);
    // The settings file is the way the main program's changes come, bus or
    // no bus; the bus's call only hurries them.
    m_settingsWatch = new SettingsFileWatch(settings->fileName(), this);
    connect(m_settingsWatch, &SettingsFileWatch::changed, this, &Agent::reloadSettings);
    connect(m_inventory->dbusService(), &DBusService::syncSettings, this, &Agent::reloadSettings);
    connect(m_inventory->scheduleModel(), &ScheduleModel::curTimeInSchedule, this, &Agent::onScheduleTime);
}

void Agent::wireTray()
{
    TrayIconManager* tray = m_trayIconManager;
    InstalledAppsModel* installed = m_inventory->installedAppsModel();
    CorvelModel* corvel = m_inventory->corvelModel();
    GateDModel* gate = m_inventory->gateDModel();
    UpdaterModel* updater = m_inventory->updaterModel();
    AppConfigModel* config = m_inventory->appConfigModel();

    const auto corvelState = [=] { tray->setCorvelState(installed->isCorvelInstalled(), corvel->state()); };
    const auto gateState = [=] { tray->setGateState(installed->isGatedInstalled(), gate->state()); };
    const auto updaterState = [=] {
        tray->setUpdaterState(installed->isUpdateInstalled(), updater->extendedState(), updater->basesOutdated(),
                              updater->progress());
    };
    connect(corvel, &CorvelModel::stateChanged, tray, corvelState);
    connect(installed, &InstalledAppsModel::corvelInstalledChanged, tray, corvelState);
    connect(gate, &GateDModel::stateChanged, tray, gateState);
    connect(installed, &InstalledAppsModel::gatedInstalledChanged, tray, gateState);
    connect(updater, &UpdaterModel::stateChanged, tray, updaterState);
    connect(installed, &InstalledAppsModel::updateInstalledChanged, tray, updaterState);
    connect(config, &AppConfigModel::linuxGUIConfigChanged, tray,
            [=] { tray->setShowIcon(config->linuxGUIShowIconInTray()); });
    corvelState();
    gateState();
    updaterState();
}

QString Agent::guiProgram() const
{
    // A program path only, never a command line: the configuration comes from
    // the daemon and may come from a server, and must not choose arguments.
    const QString configured = m_inventory->appConfigModel()->linuxGUIExePath();
    const QFileInfo file(configured);
    if (file.isAbsolute() && file.isFile() && file.isExecutable())
        return configured;
    const QString installed = m_inventory->setup().guiProgram;
    qCWarning(lcGui).noquote() << "The configured main program" << configured
                               << "is not an executable file given by its absolute path; starting" << installed;
    return installed;
}

void Agent::openGui()
{
    const QString program = guiProgram();
    if (!QProcess::startDetached(program, {}))
        qCDebug(lcGui).noquote() << "Cannot start" << program;
}

void Agent::onOpenGuiClicked()
{
    qCDebug(lcGui) << "Tray icon: Open Orvane for Linux request";
    openGui();
}

void Agent::onUpdateClicked()
{
    qCDebug(lcGui) << "Tray icon: Update request";
    m_inventory->connectionManager()->configdLink()->sendStartUpdateRequest();
}

void Agent::onCorvelClicked()
{
    switchMonitor({m_inventory->corvelModel(), "Tray icon: Start Corvel Guard request",
                   "Tray icon: Stop Corvel Guard request",
                   tr("To disable Corvel Guard, enter administrator login and password"),
                   &ConfigdIPCLink::sendStartCorvelRequest, &ConfigdIPCLink::sendStopCorvelRequest,
                   &TrayIconManager::lockForCorvel});
}

void Agent::onGateDClicked()
{
    switchMonitor({m_inventory->gateDModel(), "Tray icon: Start Corvel Gate request",
                   "Tray icon: Stop Corvel Gate request",
                   tr("To disable Corvel Gate, enter administrator login and password"),
                   &ConfigdIPCLink::sendStartGateRequest, &ConfigdIPCLink::sendStopGateRequest,
                   &TrayIconManager::lockForGate});
}

void Agent::switchMonitor(const MonitorSwitch& monitor)
{
    AgentConnectionManager* manager = m_inventory->connectionManager();
    ConfigdIPCLink* link = manager->configdLink();
    // The state at the moment of the click: a stopped monitor is started
    // by anyone; stopping needs the administrator token.
    if (monitor.model->state() == MonitorModel::Stopped) {
        qCDebug(lcGui) << monitor.startLine;
        (link->*monitor.start)();
    } else if (manager->hasPrivileges()) {
        qCDebug(lcGui) << monitor.stopLine;
        (link->*monitor.stop)();
    } else if (!manager->authProcessKeeper()->isRunning()) {
        (m_trayIconManager->*monitor.lock)();
        requestPrivileges(monitor.prompt, [link, stop = monitor.stop] { (link->*stop)(); });
    }
}

void Agent::requestPrivileges(const QString& text, std::function<void()> action)
{
    AgentConnectionManager* manager = m_inventory->connectionManager();
    AuthProcessKeeper* keeper = manager->authProcessKeeper();
    // One run at a time: a second click while the tool asks is not a second
    // request (the tool would not start, and the stop would go out twice).
    if (keeper->isRunning())
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        keeper, &AuthProcessKeeper::finished, keeper,
        [this, manager, action = std::move(action), connection] {
            QObject::disconnect(*connection);
            if (manager->hasPrivileges())
                action();
            // Every entry follows the models again (the daemon may have gone
            // meanwhile).
            if (manager->isConfigdConnected())
                m_trayIconManager->setConnected();
            else
                m_trayIconManager->setDisconnected();
        },
        Qt::DirectConnection);
    keeper->startRootAuthentication(text);
}

void Agent::onConfigdConnected()
{
    qCDebug(lcConnection) << "ConfigD connected";
    m_trayIconManager->setConnected();
    orv::markStartup("connected");
    orv::logStartupMarks();
}

void Agent::onConfigdDisconnected()
{
    qCDebug(lcConnection) << "ConfigD disconnected";
    m_trayIconManager->setDisconnected();
}

void Agent::reloadSettings()
{
    // Only a file other than the one taken up last: the changes of the
    // folder (lock files, this agent's own tries while another program
    // holds the file's lock) bring no read, and no write of what is held
    // back, which its retries write.
    if (!m_settingsWatch->take())
        return;
    qCDebug(lcGui) << "Settings: taking up the settings file";
    m_inventory->settings()->sync();
    m_inventory->scheduleModel()->sync();
    m_trayIconManager->updateTrayIcon();
    m_inventory->soundManager()->setEnabled(m_inventory->isSoundEnabled());
}

void Agent::onScheduleTime()
{
    // The main program records the run in the store; without a bus nothing
    // else tells the agent, and the model's last run would be found due
    // again at every check.
    reloadSettings();
    ScheduleModel* schedule = m_inventory->scheduleModel();
    if (!schedule->hasSchedule() || !schedule->isDue()) {
        qCDebug(lcSchedule) << "Skip scheduled scan: the settings store has it run or off";
        return;
    }
    qCDebug(lcSchedule) << "Should start scheduled scan";
    if (!m_inventory->connectionManager()->isConfigdConnected()) {
        // The next check asks again.
        qCDebug(lcSchedule) << "Postpone scheduled scan: ConfigD not available";
        return;
    }
    if (m_inventory->cxModel()->centralProtectionOn()) {
        // The central protection server schedules this computer's scans.
        qCDebug(lcSchedule) << "Skip scheduled scan: CX mode";
        m_inventory->scheduleModel()->setLastScan(QDateTime::currentDateTime());
        return;
    }
    // The main program finds the same due schedule, runs and records the
    // scan, and tells this agent to reload the settings.
    qCDebug(lcSchedule) << "Start scheduled scan: Open Orvane for Linux";
    openGui();
}
