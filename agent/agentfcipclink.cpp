/*
 * Carries the agent's subscriptions to the file-check daemon and turns its answers into signals.
 * The public slots each fill in a message and pass it to send(), which traces it before handing it
 * to the base link. In the other direction onMessage() parses a frame, checks it and picks the
 * signal by its tag.
 */
#include "agent/agentfcipclink.h"

#include "ipc/iptrace.h"

using orv::Dump;

namespace {
const char kAgentToFileCheck[] = "-> FileCheck";
const char kAgentFromFileCheck[] = "FileCheck ->";
} // namespace

AgentFcIPCLink::AgentFcIPCLink(QLocalSocket* socket, QObject* parent)
    : IPCLink(socket, parent)
{
}

void AgentFcIPCLink::send(const fc::ClientMessage& message)
{
    orv::traceRequest(&fc::ClientMessage::ClientMessageTag_descriptor, message.tag(), kAgentToFileCheck, message,
                      Dump::Full);
    sendMessage(message);
}

void AgentFcIPCLink::sendSubscribeToScanInfo()
{
    fc::ClientMessage message;
    message.set_tag(fc::ClientMessage::SUBSCRIBE_TO_SCAN_INFO);
    // Every field present: the daemon's defaults are not ours.
    fc::ScanInfoOptions* options = message.mutable_info_options();
    options->set_progress_interval_ms(kProgressIntervalMs);
    options->set_report_clean(false);
    options->set_report_errors(false);
    options->set_report_threats(false);
    send(message);
}

void AgentFcIPCLink::sendUnsubscribeFromScanInfo()
{
    fc::ClientMessage message;
    message.set_tag(fc::ClientMessage::UNSUBSCRIBE_FROM_SCAN_INFO);
    send(message);
}

void AgentFcIPCLink::sendSubscribeToThreats()
{
    fc::ClientMessage message;
    message.set_tag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    send(message);
}

void AgentFcIPCLink::sendUnsubscribeFromThreats()
{
    fc::ClientMessage message;
    message.set_tag(fc::ClientMessage::UNSUBSCRIBE_FROM_THREATS);
    send(message);
}

void AgentFcIPCLink::onMessage(const QByteArray& body)
{
    fc::ServerMessage message;
    // Partial parse, then the check: a plain parse would also write its own
    // complaint to stderr for every malformed frame.
    if (!message.ParsePartialFromArray(body.constData(), body.size()) || !message.IsInitialized()) {
        emit ipcError();
        return;
    }
    // Called in the known cases alone, so that an unknown tag is logged once, by traceUnknown, and
    // not as an answer too.
    const auto trace = [&message] {
        orv::traceAnswer(&fc::ServerMessage::ServerMessageTag_descriptor, message.tag(), kAgentFromFileCheck, message,
                         Dump::Full);
    };
    switch (message.tag()) {
    case fc::ServerMessage::SCAN_INFO_NOTIFICATION:
        trace();
        // One notification may carry several scans: three entries give three signals, in the order
        // received, and an empty list gives none.
        for (const fc::ScanInfo& info : message.info())
            emit scanInfoNotification(info);
        break;
    case fc::ServerMessage::THREATS_SUBSCRIBED:
        trace();
        // The path is passed by reference into the local message, so a receiver that needs it
        // later must copy it.
        emit threatsSubscribed(message.dbpath(), qlonglong(message.history_id()));
        break;
    case fc::ServerMessage::THREATS_ALARM:
        trace();
        // An optional field that the daemon left out reads as its protobuf default, here as in the
        // other cases.
        emit threatsAlarm(message.error().code());
        break;
    case fc::ServerMessage::THREATS_NOTIFICATION:
        trace();
        emit threatsNotification(qlonglong(message.history_id()));
        break;
    default:
        orv::traceUnknown("FileCheck", int(message.tag()));
        break;
    }
}
