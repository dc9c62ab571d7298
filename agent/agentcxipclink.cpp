/*
 * Subscribes to administrator messages and turns the answers into a signal: each received frame is
 * parsed, then checked for completeness and for its tag, before its messages are emitted.
 */
#include "agent/agentcxipclink.h"

#include "ipc/iptrace.h"

using orv::Dump;

AgentCxIPCLink::AgentCxIPCLink(QLocalSocket* socket, QObject* parent)
    : IPCLink(socket, parent)
{
}

void AgentCxIPCLink::sendSubscribeToAdminMessages()
{
    cx::ClientMessage message;
    message.set_tag(cx::ClientMessage::SUBSCRIBE_TO_ADMIN_MESSAGES);
    orv::traceRequest(&cx::ClientMessage::ClientMessageTag_descriptor, message.tag(), "-> CXAgent", message,
                      Dump::TagOnly);
    sendMessage(message);
}

void AgentCxIPCLink::onMessage(const QByteArray& body)
{
    cx::ServerMessage message;
    // Partial parse, then the check: a plain parse would also write its own
    // complaint to stderr for every malformed frame.
    if (!message.ParsePartialFromArray(body.constData(), body.size()) || !message.IsInitialized()) {
        // A malformed frame raises ipcError; a complete one with another tag is traced below
        // without an error.
        emit ipcError();
        return;
    }
    if (message.tag() != cx::ServerMessage::ADMIN_MESSAGES) {
        orv::traceUnknown("CXAgent", int(message.tag()));
        return;
    }
    orv::traceAnswer(&cx::ServerMessage::ServerMessageTag_descriptor, message.tag(), "CXAgent ->", message,
                     Dump::Full);
    // The list lives inside the local message, which is destroyed when this function returns.
    emit adminMessagesReceived(message.admin_messages());
}
