/*
 * Turns the central-protection agent's reports and the daemon's answers into one state and the
 * signals that tell of it. A report is taken in two steps, the agent's own part and then an exit
 * code, and is announced after both. Answers to connect and disconnect requests are relayed
 * without touching the state, which moves only with a report or reset(). Observers hear of changes
 * through announce().
 */
#include "components/cxmodel.h"

#include "core/logging.h"
#include "orvane-proto/redact.h"

namespace {

QStringList stringsOf(const google::protobuf::RepeatedPtrField<std::string>& items)
{
    QStringList list;
    list.reserve(items.size());
    for (const std::string& item : items)
        list.append(QString::fromStdString(item));
    return list;
}

} // namespace

CXModel::CXModel(QObject* parent)
    : QObject(parent)
{
}

bool CXModel::centralProtectionOn() const
{
    return m_state == CentralProtectionState::Accepted || m_state == CentralProtectionState::Connecting
           || m_state == CentralProtectionState::Pending;
}

void CXModel::appInfoReceived(const ov::AppInfo& info)
{
    qCDebug(lcCx) << "CXAgent AppInfo received:" << QString::fromStdString(orv::redactedText(info));
    const bool hasAgentInfo = info.HasExtension(ov::cxagent_info);
    if (hasAgentInfo)
        takeAgentInfo(info.GetExtension(ov::cxagent_info));
    if (info.has_exit_code()) {
        // The agent has ended: the exit code decides, whatever the report
        // said. Told once, after both: an observer that saw the report's own
        // state first would take an agent that failed for one that left its
        // server.
        m_state = CentralProtectionState::None;
        // An agent that has ended is not online, even if the newest log entry of this same report
        // recorded a connection.
        m_online = false;
        m_lastError = info.exit_code();
        if (m_lastError != ov::EC_OK) {
            m_state = CentralProtectionState::Error;
            emit error(m_lastError);
        }
    }
    if (hasAgentInfo || info.has_exit_code())
        announce();
}

void CXModel::takeAgentInfo(const ov::CXAgentAppInfo& agent)
{
    // An empty log leaves the server and the online flag as they were.
    if (!agent.log().empty()) {
        const ov::CXLog& newest = *agent.log().rbegin();
        m_server = QString::fromStdString(newest.endpoint());
        m_online = newest.state_case() == ov::CXLog::kConnectedOk;
    }
    // Runs after the log, so a server named by the mode replaces the log's endpoint; in the
    // default case that endpoint stays.
    switch (agent.mode_case()) {
    case ov::CXAgentAppInfo::kAcceptedByServer:
        m_state = CentralProtectionState::Accepted;
        m_server = QString::fromStdString(agent.accepted_by_server());
        break;
    case ov::CXAgentAppInfo::kConnectingWithServer:
        m_state = CentralProtectionState::Connecting;
        m_server = QString::fromStdString(agent.connecting_with_server());
        break;
    case ov::CXAgentAppInfo::kPendingOnServer:
        m_state = CentralProtectionState::Pending;
        m_server = QString::fromStdString(agent.pending_on_server());
        break;
    default:
        m_state = CentralProtectionState::None;
        break;
    }
    // Cleared first, so a report without a station does not keep the previous station's ids.
    m_stationId = QString();
    m_certificateIds.clear();
    if (agent.has_station()) {
        const ov::CXStation& station = agent.station();
        m_stationId = QString::fromStdString(station.id());
        // Server ids hide the user's: server {A} with user {B, C} gives {A}.
        m_certificateIds = stringsOf(station.server_cert_id().empty() ? station.user_cert_id() : station.server_cert_id());
    }
    m_log = agent.log();
}

void CXModel::connectToCx(const ov::CXConnection& connection)
{
    emit connectToCXRequest(connection);
    m_lastError = ov::EC_OK;
}

void CXModel::disconnectFromCx()
{
    emit disconnectFromCXRequest();
}

void CXModel::reset()
{
    m_state = CentralProtectionState::None;
    m_lastError = ov::EC_OK;
    m_log.Clear();
    announce();
}

void CXModel::onConnected(ov::ErrorCode err)
{
    if (err == ov::EC_OK)
        qCDebug(lcCx) << "Connected";
    else
        qCDebug(lcCx) << "Connection error:" << int(err);
    emit connected(err);
    announce();
}

void CXModel::onDisconnected()
{
    qCDebug(lcCx) << "Disconnected";
    emit disconnected();
    announce();
}

void CXModel::onDisconnectRefused(ov::ErrorCode err)
{
    qCDebug(lcCx) << "Disconnection refused:" << int(err);
    emit disconnectRefused(err);
}

void CXModel::connectionError(ov::ErrorCode err)
{
    qCDebug(lcCx) << "Connection error:" << int(err);
    // The code travels only in the signal; lastError() and the state keep what they had.
    emit error(err);
    announce();
}

void CXModel::announce()
{
    emit cxStateChanged();
    const bool on = centralProtectionOn();
    if (on == m_announcedOn)
        return;
    // Stored before the signal, so a slot that leads back into announce() does not repeat it.
    // Connecting to Accepted stays on and ends at the return above; Accepted to Error is told as
    // false.
    m_announcedOn = on;
    emit centralProtectionChanged(on);
}
