#include "ipc/inventory/modelinventory.h"

#include "components/appconfigmodel.h"
#include "components/appinfomodel.h"
#include "components/corvelmodel.h"
#include "components/cxmodel.h"
#include "components/gatedmodel.h"
#include "components/linkcheckermodel.h"
#include "components/srvmessagesmodel.h"
#include "components/updatermodel.h"
#include "core/errortranslator.h"
#include "core/productnamemanager.h"
#include "core/settings.h"
#include "core/subscribemanager.h"
#include "desktop/agentnotifier.h"
#include "desktop/helpmanager.h"
#include "desktop/unitydockmanager.h"
#include "ipc/inventory/autonomousconnector.h"
#include "ipc/configdipclink.h"
#include "ipc/inventory/configdresponsehandler.h"
#include "ipc/cxipclink.h"
#include "ipc/inventory/dependentconnector.h"
#include "ipc/fcipclink.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/srvmessageswiring.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/model/schedulemanager.h"
#include "scan/schedulemodel.h"
#include "threats/model/quarantinemodel.h"
#include "threats/model/threatsmodel.h"
#include "ui/chooser/objectchoosedialog.h"
#include "ui/thememodel.h"

#include "application.pb.h"

#include <QLocalSocket>

namespace {

// The components whose configurations the program follows, in the order the
// subscriptions go out.
constexpr ov::Application kSubscribedConfigs[] = {
    ov::APP_LINUX_CORVEL, ov::APP_CONFIGD, ov::APP_ANTISPAM, ov::APP_MAILD, ov::APP_UPDATE,
    ov::APP_GATED, ov::APP_LINUX_FIREWALL, ov::APP_HTTPD, ov::APP_CXAGENT,
};

} // namespace

ModelInventory::ModelInventory(QObject* parent)
    : QObject(parent)
{
}

ModelInventory::~ModelInventory()
{
    // Without the daemon there is nobody to tell, and the link would only
    // warn that it cannot send.
    if (m_connectionManager
        && m_connectionManager->configdLink()->socket()->state() == QLocalSocket::ConnectedState) {
        m_connectionManager->lowerPrivileges();
        // The sockets are torn down with the connector right after this.
        m_connectionManager->flushConfigdLink(kShutdownWriteTimeout);
    }
    // The threat list's reader thread uses the error translator, which was
    // made first and so would be deleted first: stop the reader before it.
    delete m_threatsModel;
    m_threatsModel = nullptr;
}

void ModelInventory::init(bool autonomous)
{
    // A connector's constructor may already use getters.
    if (autonomous)
        m_connectionManager = new AutonomousConnector(this, this);
    else
        m_connectionManager = new DependentConnector(this, this);

    settings();
    helpManager();
    errorTranslator();
    installedAppsModel();
    appConfigModel();
    appInfoModel();
    linkCheckerModel();
    corvelModel();
    gateDModel();
    updaterModel();
    cxModel();
    productNameManager();
    unityDockManager();
    agentNotifier();
    themeModel();
    threatsModel();
    quarantineModel();
    scanModelManager();
    scheduleModel();
    scheduleManager();
    srvMessagesModel();

    // In the order of the wiring tables (connection manager, scanning,
    // threats, quarantine, configuration cache, server messages, models among
    // themselves): receivers of one signal run in connection order.
    wireConnectionManager();
    wireScanning();
    wireThreats();
    wireQuarantine();
    wireConfigCache();
    wireServerMessages();
    wireComponentModels();
    wireScheduler();
}

InstalledAppsModel* ModelInventory::installedAppsModel()
{
    return created(m_installedAppsModel);
}

AppConfigModel* ModelInventory::appConfigModel()
{
    return created(m_appConfigModel);
}

AppInfoModel* ModelInventory::appInfoModel()
{
    return created(m_appInfoModel);
}

LinkCheckerModel* ModelInventory::linkCheckerModel()
{
    return created(m_linkCheckerModel);
}

CorvelModel* ModelInventory::corvelModel()
{
    return created(m_corvelModel);
}

GateDModel* ModelInventory::gateDModel()
{
    return created(m_gateDModel);
}

UpdaterModel* ModelInventory::updaterModel()
{
    return created(m_updaterModel);
}

CXModel* ModelInventory::cxModel()
{
    return created(m_cxModel);
}

ThemeModel* ModelInventory::themeModel()
{
    return created(m_themeModel);
}

Settings* ModelInventory::settings()
{
    return created(m_settings);
}

ErrorTranslator* ModelInventory::errorTranslator()
{
    return created(m_errorTranslator);
}

ProductNameManager* ModelInventory::productNameManager()
{
    return created(m_productNameManager);
}

SubscribeManager* ModelInventory::threatsSubscribeManager()
{
    return created(m_threatsSubscribeManager);
}

ThreatsModel* ModelInventory::threatsModel()
{
    if (!m_threatsModel) {
        // Each threat's operation is the one the cached scanner
        // configuration gives its kind.
        const AppConfigModel* config = appConfigModel();
        m_threatsModel = new ThreatsModel(
            errorTranslator(), [config](ov::VirusType kind) { return config->linuxGUIThreatOp(kind); }, this);
    }
    return m_threatsModel;
}

ScanModelManager* ModelInventory::scanModelManager()
{
    if (!m_scanModelManager)
        m_scanModelManager = new ScanModelManager(appConfigModel(), errorTranslator(), this);
    return m_scanModelManager;
}

SubscribeManager* ModelInventory::quarantineSubscribeManager()
{
    return created(m_quarantineSubscribeManager);
}

QuarantineModel* ModelInventory::quarantineModel()
{
    return created(m_quarantineModel);
}

SubscribeManager* ModelInventory::srvMessagesSubscribeManager()
{
    return created(m_srvMessagesSubscribeManager);
}

SrvMessagesModel* ModelInventory::srvMessagesModel()
{
    return created(m_srvMessagesModel);
}

HelpManager* ModelInventory::helpManager()
{
    return created(m_helpManager);
}

UnityDockManager* ModelInventory::unityDockManager()
{
    return created(m_unityDockManager);
}

AgentNotifier* ModelInventory::agentNotifier()
{
    return created(m_agentNotifier);
}

ScheduleModel* ModelInventory::scheduleModel()
{
    if (!m_scheduleModel)
        m_scheduleModel = new ScheduleModel(settings(), this);
    return m_scheduleModel;
}

ScheduleManager* ModelInventory::scheduleManager()
{
    if (!m_scheduleManager)
        m_scheduleManager = new ScheduleManager(scheduleModel(), scanModelManager(), cxModel(), this);
    return m_scheduleManager;
}

ObjectChooserContext ModelInventory::objectChooserContext()
{
    ObjectChooserContext context;
    context.link = m_connectionManager ? m_connectionManager->fcLink() : nullptr;
    context.privileges = m_connectionManager ? m_connectionManager->privilegesModel() : nullptr;
    context.settings = settings();
    return context;
}

void ModelInventory::wireConnectionManager()
{
    ConnectionManager* cm = m_connectionManager;
    // First receiver of the handshake: the program announces itself and
    // subscribes before the manager asks for the other services.
    connect(cm, &ConnectionManager::configDConnected, this, &ModelInventory::subscribeToConfigd);
    connect(cm, &ConnectionManager::configDDisconnected, this, &ModelInventory::resetConfigdModels);
    connect(cm, &ConnectionManager::fileCheckConnected, this, &ModelInventory::subscribeToScanInfo);
}

void ModelInventory::wireScanning()
{
    FcIPCLink* fc = m_connectionManager->fcLink();
    ConnectionManager* cm = m_connectionManager;
    ScanModelManager* scans = scanModelManager();
    ThreatsModel* threats = threatsModel();
    // Direct: a request that carries the token is announced before the
    // manager's emission returns.
    connect(scans, &ScanModelManager::startScanRequest, fc, &FcIPCLink::sendStartScanRequest);
    connect(scans, &ScanModelManager::detectThreatOpRequest, fc, &FcIPCLink::sendDetectThreatOpRequest);
    connect(scans, &ScanModelManager::scanInterruptRequest, fc, &FcIPCLink::sendInterruptScanRequest);
    connect(fc, &FcIPCLink::rootScanRequestSent, scans, &ScanModelManager::onRootScanRequestSent);
    connect(fc, &FcIPCLink::startScanResponse, scans, &ScanModelManager::onNewScanningStarted);
    connect(fc, &FcIPCLink::scanInfoNotification, scans, &ScanModelManager::onScanInfoNotification);
    connect(fc, &FcIPCLink::threatDetectOpError, scans, &ScanModelManager::onThreatDetectOpError);
    connect(scans, &ScanModelManager::taskNeutralizeRequest, threats, &ThreatsModel::neutralizeThreats);
    connect(threats, &ThreatsModel::threatDetected, scans, &ScanModelManager::onThreatDetected);
    connect(threats, &ThreatsModel::threatRecaptured, scans, &ScanModelManager::onThreatRecaptured);
    connect(threats, &ThreatsModel::threatNeutralized, scans, &ScanModelManager::onThreatNeutralized);
    connect(threats, &ThreatsModel::threatOpWithoutResult, scans, &ScanModelManager::onThreatOpWithoutResult);
    // The loss of the link reaches the scans as the threat list's; the
    // manager learns of it first and aborts them itself, dropping their
    // interrupts: the ids may name other tasks once the link is back.
    connect(threats, &ThreatsModel::disconnected, scans, &ScanModelManager::onAbortAllScans);
    connect(cm, &ConnectionManager::fileCheckConnected, scans, &ScanModelManager::onFileCheckConnected);
    connect(cm, &ConnectionManager::fileCheckDisconnected, scans, &ScanModelManager::onFileCheckDisconnected);
    UnityDockManager* dock = unityDockManager();
    connect(scans, &ScanModelManager::newScan, dock,
            [dock](const ScanningModelPtr& model) { dock->addScanningModel(model); });
}

void ModelInventory::wireThreats()
{
    FcIPCLink* fc = m_connectionManager->fcLink();
    ConnectionManager* cm = m_connectionManager;
    SubscribeManager* subscription = threatsSubscribeManager();
    ThreatsModel* threats = threatsModel();
    // The model opens the database before the keeper counts the
    // subscription as confirmed.
    connect(fc, &FcIPCLink::threatsSubscribed, threats, &ThreatsModel::onThreatsSubscribed);
    connect(fc, &FcIPCLink::threatsAlarm, threats, &ThreatsModel::onThreatsAlarm);
    connect(fc, &FcIPCLink::threatsNotification, threats, &ThreatsModel::onThreatsNotification);
    connect(fc, &FcIPCLink::threatsOpResponse, threats, &ThreatsModel::onThreatOpResponse);
    connect(fc, &FcIPCLink::threatsOpDone, threats, &ThreatsModel::onThreatOpDone);
    connect(threats, &ThreatsModel::neutralizeRequest, fc, &FcIPCLink::sendThreatOpRequest);
    connect(threats, &ThreatsModel::error, subscription, &SubscribeManager::onModelError);
    connect(fc, &FcIPCLink::threatsSubscribed, subscription, &SubscribeManager::onSubscribed);
    connect(fc, &FcIPCLink::threatsAlarm, subscription, &SubscribeManager::onAlarm);
    connect(cm, &ConnectionManager::fileCheckConnected, subscription, &SubscribeManager::onLinkConnected);
    connect(cm, &ConnectionManager::fileCheckDisconnected, subscription, &SubscribeManager::onLinkDisconnected);
    connect(cm, &ConnectionManager::fileCheckDisconnected, this, &ModelInventory::closeDatabases);
    connect(subscription, &SubscribeManager::subscribeRequest, fc, &FcIPCLink::sendSubscribeToThreats);
    connect(subscription, &SubscribeManager::unsubscribeRequest, fc, &FcIPCLink::sendUnsubscribeFromThreats);
    connect(threats, &ThreatsModel::activeThreatsChanged, unityDockManager(), &UnityDockManager::showThreatsNumber);
    connect(appConfigModel(), &AppConfigModel::linuxGUIConfigChanged, threats, &ThreatsModel::reapplyThreatOps);
    // The file monitor's page counts what the monitor found and what of it
    // was neutralised; the counts start again with the list.
    CorvelModel* corvel = corvelModel();
    connect(threats, &ThreatsModel::threatDetectedByCorvel, corvel, &CorvelModel::onThreatDetected);
    connect(threats, &ThreatsModel::threatNeutralized, corvel, &CorvelModel::onThreatNeutralized);
    connect(threats, &ThreatsModel::disconnected, corvel, &CorvelModel::resetCounters);
}

void ModelInventory::wireQuarantine()
{
    FcIPCLink* fc = m_connectionManager->fcLink();
    ConnectionManager* cm = m_connectionManager;
    SubscribeManager* subscription = quarantineSubscribeManager();
    QuarantineModel* quarantine = quarantineModel();
    // The model opens the database before the keeper counts the
    // subscription as confirmed.
    connect(fc, &FcIPCLink::quarantineSubscribed, quarantine, &QuarantineModel::onQuarantineSubscribed);
    connect(fc, &FcIPCLink::quarantineAlarm, quarantine, &QuarantineModel::onQuarantineAlarm);
    connect(fc, &FcIPCLink::quarantineNotification, quarantine, &QuarantineModel::onQuarantineNotification);
    connect(fc, &FcIPCLink::quarantineOpResponse, quarantine, &QuarantineModel::onOpResponse);
    connect(quarantine, &QuarantineModel::actionRequest, fc, &FcIPCLink::sendQuarantineOpRequest);
    connect(quarantine, &QuarantineModel::error, subscription, &SubscribeManager::onModelError);
    connect(fc, &FcIPCLink::quarantineSubscribed, subscription, &SubscribeManager::onSubscribed);
    connect(fc, &FcIPCLink::quarantineAlarm, subscription, &SubscribeManager::onAlarm);
    connect(cm, &ConnectionManager::fileCheckConnected, subscription, &SubscribeManager::onLinkConnected);
    connect(cm, &ConnectionManager::fileCheckDisconnected, subscription, &SubscribeManager::onLinkDisconnected);
    connect(subscription, &SubscribeManager::subscribeRequest, fc, &FcIPCLink::sendSubscribeToQuarantine);
    connect(subscription, &SubscribeManager::unsubscribeRequest, fc, &FcIPCLink::sendUnsubscribeFromQuarantine);
}

void ModelInventory::wireConfigCache()
{
    AppConfigModel* cache = appConfigModel();
    ConfigdResponseHandler* handler = m_connectionManager->responseHandler();
    ConfigdIPCLink* configd = m_connectionManager->configdLink();
    // The cache holds a notified configuration before the link goes on with
    // the frame, so the handshake reports the revision it brought.
    connect(handler, &ConfigdResponseHandler::gotConfig, cache, &AppConfigModel::onConfigReceived);
    connect(handler, &ConfigdResponseHandler::gotSetConfigResult, cache, &AppConfigModel::onSetAppConfig);
    connect(cache, &AppConfigModel::setAppConfig, configd, &ConfigdIPCLink::sendSetConfigRequest);
    connect(cache, &AppConfigModel::setLexmap, configd, &ConfigdIPCLink::sendSetLexmapRequest);
}

void ModelInventory::wireServerMessages()
{
    ConnectionManager* cm = m_connectionManager;
    SubscribeManager* subscription = srvMessagesSubscribeManager();
    SrvMessagesModel* model = srvMessagesModel();
    wireSrvMessages(cm->cxLink(), model, subscription);
    connect(cm, &ConnectionManager::cxAgentConnected, subscription, &SubscribeManager::onLinkConnected);
    connect(cm, &ConnectionManager::cxAgentDisconnected, subscription, &SubscribeManager::onLinkDisconnected);
    // resetSrvMessages: the page goes with the link.
    connect(cm, &ConnectionManager::cxAgentDisconnected, model, &SrvMessagesModel::reset);
}

void ModelInventory::wireComponentModels()
{
    ConfigdResponseHandler* daemon = m_connectionManager->responseHandler();
    ConfigdIPCLink* configd = m_connectionManager->configdLink();
    CorvelModel* corvel = corvelModel();
    GateDModel* gated = gateDModel();
    UpdaterModel* updater = updaterModel();
    CXModel* cx = cxModel();

    // Status reports by component; every report, whatever its component,
    // then goes to the status cache, after its component's model.
    connect(daemon, &ConfigdResponseHandler::gotCxAgentInfo, cx, &CXModel::appInfoReceived);
    connect(daemon, &ConfigdResponseHandler::gotGatedInfo, gated, &GateDModel::gatedInfoReceived);
    connect(daemon, &ConfigdResponseHandler::gotCorvelInfo, corvel, &CorvelModel::appInfoReceived);
    connect(daemon, &ConfigdResponseHandler::gotFirewallInfo, gated, &GateDModel::firewallInfoReceived);
    connect(daemon, &ConfigdResponseHandler::gotAppInfo, appInfoModel(), &AppInfoModel::onInfoReceived);

    // Statistics and incidents.
    connect(daemon, &ConfigdResponseHandler::gotWebMonitorCount, gated, &GateDModel::addCount);
    connect(daemon, &ConfigdResponseHandler::gotCorvelLoadAverage, corvel, &CorvelModel::onLoadAverageReceived);
    connect(daemon, &ConfigdResponseHandler::gotGatedLoadAverage, gated, &GateDModel::onLoadAverageReceived);
    connect(daemon, &ConfigdResponseHandler::gotIncidentCount, gated,
            [gated](int count) { gated->addBlocked(quint64(qMax(count, 0))); });

    // Answers to the components' requests.
    connect(daemon, &ConfigdResponseHandler::gotCorvelStartResult, corvel, &CorvelModel::startResponse);
    connect(daemon, &ConfigdResponseHandler::gotCorvelStopResult, corvel, &CorvelModel::stopResponse);
    connect(daemon, &ConfigdResponseHandler::gotGateStartResult, gated, &GateDModel::startResponse);
    connect(daemon, &ConfigdResponseHandler::gotGateStopResult, gated, &GateDModel::stopResponse);
    connect(daemon, &ConfigdResponseHandler::gotCertificate, gated, &GateDModel::onCertificateReceived);
    connect(daemon, &ConfigdResponseHandler::gotUpdateInfo, updater, &UpdaterModel::updateState);
    connect(daemon, &ConfigdResponseHandler::gotUpdateError, updater, &UpdaterModel::onError);
    connect(daemon, &ConfigdResponseHandler::gotConnectToCxResult, cx, &CXModel::onConnected);
    connect(daemon, &ConfigdResponseHandler::gotDisconnectedFromCx, cx, &CXModel::onDisconnected);
    connect(daemon, &ConfigdResponseHandler::gotDisconnectFromCxError, cx, &CXModel::onDisconnectRefused);

    // The components' requests. Stopping takes the administrator token,
    // starting does not (the link knows which).
    connect(corvel, &CorvelModel::onRequest, configd, &ConfigdIPCLink::sendStartCorvelRequest);
    connect(corvel, &CorvelModel::offRequest, configd, &ConfigdIPCLink::sendStopCorvelRequest);
    connect(gated, &GateDModel::onRequest, configd, &ConfigdIPCLink::sendStartGateRequest);
    connect(gated, &GateDModel::offRequest, configd, &ConfigdIPCLink::sendStopGateRequest);
    connect(cx, &CXModel::connectToCXRequest, configd, &ConfigdIPCLink::sendConnectToCxRequest);
    connect(cx, &CXModel::disconnectFromCXRequest, configd, &ConfigdIPCLink::sendDisconnectFromCxRequest);

    // The agent is connected while the agent itself says that it works with
    // a server (accepted, connecting or waiting for approval); the link is
    // switched only when that turns over.
    connect(cx, &CXModel::centralProtectionChanged, m_connectionManager, &ConnectionManager::setCxAgentEnabled);

    // The monitors' states also follow their configurations: the file
    // monitor's start flag, the firewall's divert switches.
    AppConfigModel* cache = appConfigModel();
    connect(cache, &AppConfigModel::linuxCorvelConfigChanged, corvel,
            [cache, corvel] { corvel->setStart(cache->linuxCorvelStart()); });
    connect(cache, &AppConfigModel::linuxFirewallConfigChanged, gated, [cache, gated] {
        gated->setManualState(!cache->linuxFirewallInputForwardDivertOff());
        gated->setOutputDivertEnable(cache->linuxFirewallOutputDivertEnable());
    });
}

void ModelInventory::wireScheduler()
{
    // The agent keeps a copy of the schedule and re-reads it when told.
    connect(scheduleModel(), &ScheduleModel::agentSettingsChanged, agentNotifier(),
            &AgentNotifier::onSettingsChanged);
    // A due run waits in the manager until the file-check link has reported
    // its state once: the start-up check comes before the link is up.
    ScheduleManager* manager = scheduleManager();
    connect(scheduleModel(), &ScheduleModel::curTimeInSchedule, manager, &ScheduleManager::onCurTimeInSchedule);
    connect(m_connectionManager, &ConnectionManager::fileCheckConnected, manager,
            &ScheduleManager::onFileCheckConnected);
    connect(m_connectionManager, &ConnectionManager::fileCheckDisconnected, manager,
            &ScheduleManager::onFileCheckDisconnected);
}

void ModelInventory::subscribeToConfigd()
{
    ConfigdIPCLink* configd = m_connectionManager->configdLink();
    configd->sendMyAppInfoNotification(appConfigModel()->revision());
    configd->sendSubscribeToAppInfo();
    configd->sendSubscribeToStat();
    configd->sendSubscribeToUpdate();
    for (const ov::Application app : kSubscribedConfigs)
        configd->sendSubscribeToConfig(app);
    configd->sendSubscribeToIncidents();
}

void ModelInventory::resetConfigdModels()
{
    appConfigModel()->clear();
    cxModel()->reset();
    updaterModel()->reset();
    corvelModel()->reset();
    gateDModel()->reset();
}

void ModelInventory::subscribeToScanInfo()
{
    m_connectionManager->fcLink()->sendSubscribeToScanInfo();
}

void ModelInventory::closeDatabases()
{
    threatsModel()->onThreatsAlarm(ov::EC_LINK_DISCONNECTED);
    quarantineModel()->closeDb();
}
