#include "desktop/agentnotifier.h"

#include "core/sessionbus/sessionbus.h"

#include <QDBusMessage>
#include <QDBusPendingCall>

const QString AgentNotifier::kService = QStringLiteral("orvanix.LinuxGuiAgent");
const QString AgentNotifier::kPath = QStringLiteral("/orvanix/LinuxGuiAgent");
const QString AgentNotifier::kInterface = QStringLiteral("orvanix.LinuxGuiAgent.Settings");

AgentNotifier::AgentNotifier(QObject* parent)
    : QObject(parent)
{
}

void AgentNotifier::onSettingsChanged()
{
    // A plain method call: no proxy that introspects the agent first.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("reloadSettings"));
    // The agent is started by the session, never by the bus on our behalf.
    call.setAutoStartService(false);
    // The answer (an empty reply or an error) is not looked at; without a
    // bus there is no agent to tell.
    orv::sessionBusCall(call, int(kReplyTimeout.count()));
}
