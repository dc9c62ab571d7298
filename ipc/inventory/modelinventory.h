#pragma once

#include <QObject>

#include <chrono>

class AgentNotifier;
class AppConfigModel;
class AppInfoModel;
class ConnectionManager;
class CorvelModel;
class CXModel;
struct ObjectChooserContext;
class ErrorTranslator;
class GateDModel;
class HelpManager;
class InstalledAppsModel;
class LinkCheckerModel;
class ProductNameManager;
class QuarantineModel;
class ScanModelManager;
class ScheduleManager;
class ScheduleModel;
class Settings;
class SrvMessagesModel;
class SubscribeManager;
class ThemeModel;
class ThreatsModel;
class UnityDockManager;
class UpdaterModel;

// The root of the main program's object graph. It creates the connector and
// every model and manager, owns them, hands them out through its getters and
// wires them to one another and to the daemon links. Windows and pages take
// what they need from it and own none of it.
//
// A getter creates its object on the first call, with the inventory as
// parent; init() calls them in a fixed order and makes every connection.
class ModelInventory : public QObject
{
    Q_OBJECT
public:
    // How long the shutdown revocation may take to leave.
    static constexpr std::chrono::milliseconds kShutdownWriteTimeout{500};

    explicit ModelInventory(QObject* parent = nullptr);
    // Revokes the administrator token while the daemon link still exists.
    ~ModelInventory() override;

    // Creates the autonomous or the dependent connector, the objects, and
    // every connection. Called once, right after construction.
    void init(bool autonomous);

    // The connector made by init(); null before its constructor has returned.
    ConnectionManager* connectionManager() const { return m_connectionManager; }

    InstalledAppsModel* installedAppsModel();
    // The configuration cache, the only sender of configuration changes.
    AppConfigModel* appConfigModel();
    AppInfoModel* appInfoModel();
    LinkCheckerModel* linkCheckerModel();
    CorvelModel* corvelModel();
    GateDModel* gateDModel();
    UpdaterModel* updaterModel();
    CXModel* cxModel();
    ThemeModel* themeModel();
    Settings* settings();
    ErrorTranslator* errorTranslator();
    ProductNameManager* productNameManager();
    SubscribeManager* threatsSubscribeManager();
    ThreatsModel* threatsModel();
    // Starts the scans and follows them.
    ScanModelManager* scanModelManager();
    SubscribeManager* quarantineSubscribeManager();
    // The quarantine list, following the quarantine subscription.
    QuarantineModel* quarantineModel();
    SubscribeManager* srvMessagesSubscribeManager();
    SrvMessagesModel* srvMessagesModel();
    HelpManager* helpManager();
    UnityDockManager* unityDockManager();
    AgentNotifier* agentNotifier();
    // The schedule of the scheduled scan; its check timer follows the store.
    ScheduleModel* scheduleModel();
    // Runs the scheduled scans (scheduleScanError() when it cannot).
    ScheduleManager* scheduleManager();
    // What the object chooser lists through; valid after init().
    ObjectChooserContext objectChooserContext();

private:
    // The object in `slot`, made with the inventory as its parent first.
    template <typename T>
    T* created(T*& slot)
    {
        if (!slot)
            slot = new T(this);
        return slot;
    }

    void wireConnectionManager();
    void wireScanning();
    void wireThreats();
    void wireQuarantine();
    void wireConfigCache();
    void wireServerMessages();
    void wireComponentModels();
    void wireScheduler();

    // Receivers of the connection manager's signals.
    void subscribeToConfigd();
    void resetConfigdModels();
    void subscribeToScanInfo();
    // The file-check link went: the threat and quarantine lists end with it.
    void closeDatabases();

    ConnectionManager* m_connectionManager = nullptr;
    InstalledAppsModel* m_installedAppsModel = nullptr;
    AppConfigModel* m_appConfigModel = nullptr;
    AppInfoModel* m_appInfoModel = nullptr;
    LinkCheckerModel* m_linkCheckerModel = nullptr;
    CorvelModel* m_corvelModel = nullptr;
    GateDModel* m_gateDModel = nullptr;
    UpdaterModel* m_updaterModel = nullptr;
    CXModel* m_cxModel = nullptr;
    ThemeModel* m_themeModel = nullptr;
    Settings* m_settings = nullptr;
    ErrorTranslator* m_errorTranslator = nullptr;
    ProductNameManager* m_productNameManager = nullptr;
    SubscribeManager* m_threatsSubscribeManager = nullptr;
    ThreatsModel* m_threatsModel = nullptr;
    ScanModelManager* m_scanModelManager = nullptr;
    SubscribeManager* m_quarantineSubscribeManager = nullptr;
    QuarantineModel* m_quarantineModel = nullptr;
    SubscribeManager* m_srvMessagesSubscribeManager = nullptr;
    SrvMessagesModel* m_srvMessagesModel = nullptr;
    HelpManager* m_helpManager = nullptr;
    UnityDockManager* m_unityDockManager = nullptr;
    AgentNotifier* m_agentNotifier = nullptr;
    ScheduleModel* m_scheduleModel = nullptr;
    ScheduleManager* m_scheduleManager = nullptr;
};
