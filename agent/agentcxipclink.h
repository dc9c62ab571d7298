#pragma once

#include "ipc/ipclink.h"

#include "cxagent_client_ipc.pb.h"

#include <google/protobuf/repeated_field.h>

// The administrator messages of one answer, by reference into the received
// message: valid only while the signal is emitted, so receivers connect
// directly and copy.
using RepeatedAdminMessage = google::protobuf::RepeatedPtrField<ov::Message>;

// The agent's link to the central-protection agent: the administrator
// messages that the central protection server sends to this computer.
class AgentCxIPCLink : public IPCLink
{
    Q_OBJECT
public:
    AgentCxIPCLink(QLocalSocket* socket, QObject* parent);

signals:
    void adminMessagesReceived(const RepeatedAdminMessage& messages);

public slots:
    void sendSubscribeToAdminMessages();

protected:
    void onMessage(const QByteArray& body) override;
};
