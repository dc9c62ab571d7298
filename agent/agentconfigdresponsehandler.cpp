/*
 * Turns the configuration daemon's answers into calls on the agent's models and its connection
 * manager. The only state is the inventory pointer, through which the target is looked up anew for
 * each answer. Socket answers go to the connection manager, which opens or drops the socket
 * concerned, while component reports, update states, incidents and the results of start and stop
 * requests go to the models. Nothing is sent back to the daemon from here.
 */
#include "agent/agentconfigdresponsehandler.h"

#include "agent/agentconnectionmanager.h"
#include "agent/inventory.h"
#include "agent/model/agentincidentsmodel.h"
#include "components/appconfigmodel.h"
#include "components/corvelmodel.h"
#include "components/cxmodel.h"
#include "components/gatedmodel.h"
#include "components/updatermodel.h"
#include "ipc/inventory/installedappsmodel.h"

#include "root_appinfo.pb.h"

#include <algorithm>

// Stores the pointer and calls nothing on it, so the inventory need not be complete yet when the
// handler is made.
AgentConfigdResponseHandler::AgentConfigdResponseHandler(Inventory* inventory)
    : m_inventory(inventory)
{
}

void AgentConfigdResponseHandler::onConfigNotification(const ov::AppConfig& config, quint32 revision)
{
    m_inventory->appConfigModel()->onConfigReceived(config, revision);
}

// The path is looked at first; an answer with neither a path nor an error changes nothing.
void AgentConfigdResponseHandler::onFileCheckResponse(const ov::Configd2PublicMessage& message)
{
    AgentConnectionManager* manager = m_inventory->connectionManager();
    if (message.has_socket_path())
        manager->onFileCheckPathReceived(QString::fromStdString(message.socket_path()));
    else if (message.has_error())
        manager->onFileCheckError(message.error().code());
}

// Works as for the file check, but here the manager keeps the error code, to tell a refusal from a
// lost link in its log.
void AgentConfigdResponseHandler::onCxAgentResponse(const ov::Configd2PublicMessage& message)
{
    AgentConnectionManager* manager = m_inventory->connectionManager();
    if (message.has_socket_path())
        manager->onCxAgentPathReceived(QString::fromStdString(message.socket_path()));
    else if (message.has_error())
        manager->onCxAgentError(message.error().code());
}

void AgentConfigdResponseHandler::onAppInfoNotification(const google::protobuf::RepeatedPtrField<ov::AppInfo>& infos)
{
    // One notification may report several components, so each entry is handed on by its id. The
    // Gate model takes two kinds, the gate's own and the firewall's; an id without a case is
    // passed over.
    for (const ov::AppInfo& info : infos) {
        switch (info.app()) {
        case ov::APP_CXAGENT:
            m_inventory->cxModel()->appInfoReceived(info);
            break;
        case ov::APP_GATED:
            m_inventory->gateDModel()->gatedInfoReceived(info);
            break;
        case ov::APP_LINUX_CORVEL:
            m_inventory->corvelModel()->appInfoReceived(info);
            break;
        case ov::APP_LINUX_FIREWALL:
            m_inventory->gateDModel()->firewallInfoReceived(info);
            break;
        default:
            break;
        }
    }
    // The daemon's first own report names the installed components.
    const auto own = std::find_if(infos.begin(), infos.end(),
                                  [](const ov::AppInfo& info) { return info.app() == ov::APP_CONFIGD; });
    // GetExtension on a report without root_info would return an empty default, and the model
    // would be told that nothing is installed. With the check, such a report leaves the list as it
    // was.
    if (own != infos.end() && own->HasExtension(ov::root_info))
        m_inventory->installedAppsModel()->setInstalledApps(own->GetExtension(ov::root_info).installed_app());
}

void AgentConfigdResponseHandler::onUpdateNotification(const ov::UpdateInfo& info)
{
    m_inventory->updaterModel()->updateState(info);
}

void AgentConfigdResponseHandler::onStartUpdateError(ov::ErrorCode code)
{
    m_inventory->updaterModel()->onError(code);
}

void AgentConfigdResponseHandler::onStartUpdateAttempt(quint32 attemptId)
{
    // The update this agent started: its result becomes a notice.
    m_inventory->updaterModel()->onAttempt(attemptId);
}

// The code is passed on unread, as in the three methods below; what it means for the monitor's
// state is decided in the model.
void AgentConfigdResponseHandler::onStartCorvelResponse(ov::ErrorCode code)
{
    m_inventory->corvelModel()->startResponse(code);
}

void AgentConfigdResponseHandler::onStopCorvelResponse(ov::ErrorCode code)
{
    m_inventory->corvelModel()->stopResponse(code);
}

void AgentConfigdResponseHandler::onStartGateResponse(ov::ErrorCode code)
{
    m_inventory->gateDModel()->startResponse(code);
}

void AgentConfigdResponseHandler::onStopGateResponse(ov::ErrorCode code)
{
    m_inventory->gateDModel()->stopResponse(code);
}

void AgentConfigdResponseHandler::onIncidentsNotification(
    const google::protobuf::RepeatedPtrField<ov::NetIncident>& incidents)
{
    m_inventory->agentIncidentsModel()->onNetIncidentsReceived(incidents);
}
