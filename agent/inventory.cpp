/*
 * Hands out the agent's models on demand and ties them to the connection events. When the
 * configuration link comes up, the subscriptions go out; what AppConfigModel then reports is
 * passed on to corvelModel and gateDModel, and the loss of the link empties them again. The
 * file-check link starts the scan information and, when lost, has the threat database closed. The
 * getters build objects from m_setup and from one another, so one request may make several. The
 * destructor hands back a held token while the links still exist.
 */
#include "agent/inventory.h"

#include "agent/agentconnectionmanager.h"
#include "agent/agentfcipclink.h"
#include "agent/dbusservice.h"
#include "agent/model/adminmessagesmodel.h"
#include "agent/model/agentcxmodel.h"
#include "agent/model/agentincidentsmodel.h"
#include "agent/model/agentthreatsmodel.h"
#include "agent/model/scanmodel.h"
#include "components/appconfigmodel.h"
#include "components/corvelmodel.h"
#include "components/cxmodel.h"
#include "components/gatedmodel.h"
#include "components/updatermodel.h"
#include "core/boundedwait.h"
#include "core/errortranslator.h"
#include "core/productnamemanager.h"
#include "core/settings.h"
#include "core/subscribemanager.h"
#include "desktop/soundmanager.h"
#include "ipc/configdipclink.h"
#include "ipc/inventory/installedappsmodel.h"
#include "scan/schedulemodel.h"

#include <QLocalSocket>

namespace {
// Upper limit of the destructor's wait for the token request to be written.
constexpr int kRevokeFlushMs = 500;
} // namespace

Inventory::Inventory(const AgentSetup& setup, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
{
    // Made here rather than at a later request, since the connections below need the sender to
    // exist.
    AgentConnectionManager* manager = connectionManager();
    // The components the agent follows, asked for at every handshake.
    connect(manager, &AgentConnectionManager::configDConnected, this, [this] {
        // The link is asked for at each handshake instead of being captured, so the handler keeps
        // no pointer of its own to it.
        ConfigdIPCLink* link = connectionManager()->configdLink();
        link->sendSubscribeToAppInfo();
        link->sendSubscribeToUpdate();
        link->sendSubscribeToConfig(ov::APP_LINUX_CORVEL);
        link->sendSubscribeToConfig(ov::APP_CONFIGD);
        link->sendSubscribeToConfig(ov::APP_UPDATE);
        link->sendSubscribeToConfig(ov::APP_LINUX_FIREWALL);
        link->sendSubscribeToIncidents();
    });
    // What the daemon reported is void once it is gone.
    connect(manager, &AgentConnectionManager::configDDisconnected, this, [this] {
        // Cleared before the resets: should clearing emit a change signal, the handlers at the end
        // of this constructor write into corvelModel and gateDModel, and the resets must have the
        // last word.
        appConfigModel()->clear();
        corvelModel()->reset();
        gateDModel()->reset();
        updaterModel()->reset();
        cxModel()->reset();
    });
    // The threat subscription is the subscription manager's (the agent
    // wires it): a second request here would open the database twice and
    // drop what was notified in between.
    connect(manager, &AgentConnectionManager::fileCheckConnected, this,
            [this] { connectionManager()->fcLink()->sendSubscribeToScanInfo(); });
    connect(manager, &AgentConnectionManager::fileCheckDisconnected, this, [this] {
        agentThreatsModel()->closeDb();
        scanModel()->onFcheckDisconnected();
    });
    connect(appConfigModel(), &AppConfigModel::linuxCorvelConfigChanged, this,
            [this] { corvelModel()->setStart(appConfigModel()->linuxCorvelStart()); });
    connect(appConfigModel(), &AppConfigModel::linuxFirewallConfigChanged, this, [this] {
        // The first setting is phrased as "off" and is therefore inverted: divert off true gives
        // setManualState(false). The output setting is passed on as it is.
        gateDModel()->setManualState(!appConfigModel()->linuxFirewallInputForwardDivertOff());
        gateDModel()->setOutputDivertEnable(appConfigModel()->linuxFirewallOutputDivertEnable());
    });
}

// The models are children and are deleted by ~QObject, after this body and after m_setup is gone.
// The connections to this object are cut before that, so the disconnect handlers above do not run
// while the models are being destroyed. A child's destructor must not call the getters.
Inventory::~Inventory()
{
    // Only a held token is worth a request. The socket is aborted with the
    // manager, so the request is given a moment to leave first.
    if (m_connectionManager && m_connectionManager->hasPrivileges()) {
        // The member is used directly: the getter would build a connection manager just to end it.
        m_connectionManager->lowerPrivileges();
        QLocalSocket* socket = m_connectionManager->configdLink()->socket();
        // With no connection or nothing buffered there is nothing to wait for, and the end is not
        // delayed.
        if (socket->state() == QLocalSocket::ConnectedState && socket->bytesToWrite() > 0) {
            // Within what is left of the end's budget.
            const int flushMs = int(orv::EndBudget::boundMs(kRevokeFlushMs));
            // Named so that it lives until the wait is over; an unnamed temporary would end at
            // once.
            const orv::BoundedWait bounded(flushMs);
            // The result is ignored: after a failure or a timeout the destruction simply goes on.
            socket->waitForBytesWritten(flushMs);
        }
    }
}

CorvelModel* Inventory::corvelModel()
{
    // The pattern of all getters here: a null pointer means not made yet, and a made object stays
    // until the inventory goes. The test takes no lock, so the getters belong to one thread.
    if (!m_corvelModel)
        m_corvelModel = new CorvelModel(this);
    return m_corvelModel;
}

UpdaterModel* Inventory::updaterModel()
{
    if (!m_updaterModel)
        m_updaterModel = new UpdaterModel(this);
    return m_updaterModel;
}

SoundManager* Inventory::soundManager()
{
    // Reading the flag makes the settings store first if need be. A later change of the setting is
    // not passed on by this getter.
    if (!m_soundManager)
        m_soundManager = new SoundManager(isSoundEnabled(), this);
    return m_soundManager;
}

GateDModel* Inventory::gateDModel()
{
    if (!m_gateDModel)
        m_gateDModel = new GateDModel(this);
    return m_gateDModel;
}

AppConfigModel* Inventory::appConfigModel()
{
    if (!m_appConfigModel)
        m_appConfigModel = new AppConfigModel(this);
    return m_appConfigModel;
}

AgentConnectionManager* Inventory::connectionManager()
{
    if (!m_connectionManager) {
        // The pointer is set only after the constructor returns. Code that runs inside that
        // constructor must not ask for connectionManager(): it would still find null and start
        // building another one.
        m_connectionManager = new AgentConnectionManager(this, m_setup.connection, this);
        // Set before any caller gets the pointer from here, so nobody can use the manager with
        // other values. The configuration link must already exist at this point, as it is used
        // without a null check.
        m_connectionManager->setAuthProgram(m_setup.authProgram);
        m_connectionManager->configdLink()->setPeerCheck(m_setup.peerCheck);
    }
    return m_connectionManager;
}

ErrorTranslator* Inventory::errorTranslator()
{
    if (!m_errorTranslator)
        m_errorTranslator = new ErrorTranslator(this);
    return m_errorTranslator;
}

Settings* Inventory::settings()
{
    if (!m_settings)
        m_settings = new Settings(this);
    return m_settings;
}

InstalledAppsModel* Inventory::installedAppsModel()
{
    if (!m_installedAppsModel)
        m_installedAppsModel = new InstalledAppsModel(this);
    return m_installedAppsModel;
}

SubscribeManager* Inventory::subscribeManager()
{
    if (!m_subscribeManager)
        m_subscribeManager = new SubscribeManager(this, m_setup.subscribeRetry);
    return m_subscribeManager;
}

ScheduleModel* Inventory::scheduleModel()
{
    // It follows the store at every reload, so that a schedule switched on
    // in the main program is checked from then on, not from the next login.
    if (!m_scheduleModel)
        m_scheduleModel = new ScheduleModel(settings(), this, ScheduleModel::TimerControl::FollowsSync);
    return m_scheduleModel;
}

DBusService* Inventory::dbusService()
{
    // The service announces the end of its registration from the event loop, even without a
    // session bus, so a caller can still connect to registrationFinished after this returns.
    if (!m_dbusService)
        m_dbusService = new DBusService(this);
    return m_dbusService;
}

CXModel* Inventory::cxModel()
{
    if (!m_cxModel)
        m_cxModel = new CXModel(this);
    return m_cxModel;
}

ProductNameManager* Inventory::productNameManager()
{
    if (!m_productNameManager)
        m_productNameManager = new ProductNameManager(this);
    return m_productNameManager;
}

bool Inventory::isSoundEnabled()
{
    // Nothing is cached: each call asks the store again.
    return settings()->value(Settings::PlaySound, Settings::General).toBool();
}

AgentThreatsModel* Inventory::agentThreatsModel()
{
    if (!m_agentThreatsModel)
        m_agentThreatsModel = new AgentThreatsModel(this, m_setup.threatsReader);
    return m_agentThreatsModel;
}

AgentIncidentsModel* Inventory::agentIncidentsModel()
{
    if (!m_agentIncidentsModel)
        m_agentIncidentsModel = new AgentIncidentsModel(this);
    return m_agentIncidentsModel;
}

AdminMessagesModel* Inventory::adminMessagesModel()
{
    if (!m_adminMessagesModel)
        m_adminMessagesModel = new AdminMessagesModel(this, m_setup.dataLocation);
    return m_adminMessagesModel;
}

ScanModel* Inventory::scanModel()
{
    if (!m_scanModel)
        m_scanModel = new ScanModel(this);
    return m_scanModel;
}

AgentCxModel* Inventory::agentCxModel()
{
    if (!m_agentCxModel) {
        AgentConnectionManager* manager = connectionManager();
        // The model gets a function and not a value, so it learns the connection state at the
        // moment it asks. The captured pointer stays valid because the manager is never replaced
        // once made.
        m_agentCxModel = new AgentCxModel(cxModel(), settings(), [manager] { return manager->isConfigdConnected(); }, this);
    }
    return m_agentCxModel;
}
