#pragma once

#include "agent/agentsetup.h"

#include <QObject>

class AdminMessagesModel;
class AgentConnectionManager;
class AgentCxModel;
class AgentIncidentsModel;
class AgentThreatsModel;
class AppConfigModel;
class CorvelModel;
class CXModel;
class DBusService;
class ErrorTranslator;
class GateDModel;
class InstalledAppsModel;
class ProductNameManager;
class ScanModel;
class ScheduleModel;
class Settings;
class SoundManager;
class SubscribeManager;
class UpdaterModel;

// The agent's models and services: each made on its first request, owned
// here, and wired to the connection events by the constructor, which thereby
// makes most of them at once. The agent's counterpart of the main program's
// model inventory, for the few components the agent follows.
class Inventory : public QObject
{
    Q_OBJECT
public:
    explicit Inventory(const AgentSetup& setup, QObject* parent = nullptr);
    // Gives the administrator token back to the daemon before the links go.
    ~Inventory() override;

    const AgentSetup& setup() const { return m_setup; }

    CorvelModel* corvelModel();
    UpdaterModel* updaterModel();
    // Made with General/PlaySound as it is then.
    SoundManager* soundManager();
    GateDModel* gateDModel();
    AppConfigModel* appConfigModel();
    AgentConnectionManager* connectionManager();
    ErrorTranslator* errorTranslator();
    Settings* settings();
    InstalledAppsModel* installedAppsModel();
    // The state of the threat subscription at the file-check daemon.
    SubscribeManager* subscribeManager();
    // The scheduled scan, over the settings store.
    ScheduleModel* scheduleModel();
    // The main program's reload requests; registered on the session bus when
    // made.
    DBusService* dbusService();
    CXModel* cxModel();
    ProductNameManager* productNameManager();
    // Threat events read from the threat database; closes it when the
    // file-check link goes.
    AgentThreatsModel* agentThreatsModel();
    // Web and mail incidents worth a notice.
    AgentIncidentsModel* agentIncidentsModel();
    // The administrator's messages, each once, and their pictures.
    AdminMessagesModel* adminMessagesModel();
    // Scans ordered by the central protection server; they end when the
    // file-check link goes.
    ScanModel* scanModel();
    // Acceptance by, failure of and departure from the central protection
    // server.
    AgentCxModel* agentCxModel();

    // General/PlaySound, read now.
    bool isSoundEnabled();

private:
    const AgentSetup m_setup;
    CorvelModel* m_corvelModel = nullptr;
    UpdaterModel* m_updaterModel = nullptr;
    SoundManager* m_soundManager = nullptr;
    GateDModel* m_gateDModel = nullptr;
    AppConfigModel* m_appConfigModel = nullptr;
    AgentConnectionManager* m_connectionManager = nullptr;
    ErrorTranslator* m_errorTranslator = nullptr;
    Settings* m_settings = nullptr;
    InstalledAppsModel* m_installedAppsModel = nullptr;
    SubscribeManager* m_subscribeManager = nullptr;
    ScheduleModel* m_scheduleModel = nullptr;
    DBusService* m_dbusService = nullptr;
    CXModel* m_cxModel = nullptr;
    ProductNameManager* m_productNameManager = nullptr;
    AgentThreatsModel* m_agentThreatsModel = nullptr;
    AgentIncidentsModel* m_agentIncidentsModel = nullptr;
    AdminMessagesModel* m_adminMessagesModel = nullptr;
    ScanModel* m_scanModel = nullptr;
    AgentCxModel* m_agentCxModel = nullptr;
};
