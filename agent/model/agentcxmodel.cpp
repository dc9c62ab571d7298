/*
 * Compares each reported state with the server text kept in the settings, and the pair decides
 * whether a signal goes out. An acceptance fills that record and a failure or departure empties
 * it, so a repeated state finds nothing left to tell. The constructor only connects: nothing is
 * judged until the next cxStateChanged.
 */
#include "agent/model/agentcxmodel.h"

#include "components/cxmodel.h"
#include "core/logging.h"
#include "core/settings.h"

#include <utility>

AgentCxModel::AgentCxModel(CXModel* cxModel, Settings* settings, std::function<bool()> isConfigdConnected,
                           QObject* parent)
    : QObject(parent)
    , m_cxModel(cxModel)
    , m_settings(settings)
    , m_isConfigdConnected(std::move(isConfigdConnected))
{
    connect(m_cxModel, &CXModel::cxStateChanged, this, &AgentCxModel::onCxStateChanged);
}

QString AgentCxModel::serverAddress(const QString& server)
{
    const int scheme = server.indexOf(QLatin1String("://"));
    return scheme < 0 ? server : server.mid(scheme + 3);
}

void AgentCxModel::onCxStateChanged()
{
    // Without the daemon the state is only the model's empty reset, not the
    // agent's word: judged, it would announce a departure at every daemon
    // restart and clear the record, and the next report would announce the
    // same server again.
    if (m_isConfigdConnected && !m_isConfigdConnected())
        return;
    const QString stored = m_settings->value(Settings::LastAcceptedCxServer, Settings::Agent).toString();
    switch (m_cxModel->state()) {
    case CentralProtectionState::Accepted: {
        const QString current = serverAddress(m_cxModel->server());
        // Moving straight from one server to another announces only the new one, with no
        // cxDisconnected for the old.
        if (stored == current)
            return;
        qCDebug(lcCx).noquote() << "Accepted by the central protection server" << current;
        emit cxConnected(current);
        m_settings->setValue(current, Settings::LastAcceptedCxServer, Settings::Agent);
        break;
    }
    case CentralProtectionState::Error:
        // With no acceptance on record a failed first attempt stays silent, and so does a None
        // that follows an Error.
        if (stored.isEmpty())
            return;
        qCDebug(lcCx).noquote() << "Connection to the central protection server" << stored << "failed";
        emit cxConnectionError(stored);
        m_settings->setValue(QString(), Settings::LastAcceptedCxServer, Settings::Agent);
        break;
    case CentralProtectionState::None:
        if (stored.isEmpty())
            return;
        qCDebug(lcCx).noquote() << "Left the central protection server" << stored;
        emit cxDisconnected(stored);
        m_settings->setValue(QString(), Settings::LastAcceptedCxServer, Settings::Agent);
        break;
    // The record stays, so a reconnection through these states to the same server is not announced
    // again.
    case CentralProtectionState::Connecting:
    case CentralProtectionState::Pending:
        break;
    }
}
