#pragma once

#include "ipc/ipclink.h"

#include "error.pb.h"
#include "fcheck_client_ipc.pb.h"

#include <string>

// The agent's link to the file-check daemon: scan progress (for scans that
// the central protection server orders) and the threat events behind the
// threat notices. Narrower than the main program's link: four answers, four
// subscription requests, no serials and no token.
class AgentFcIPCLink : public IPCLink
{
    Q_OBJECT
public:
    // Progress of a subscription comes this often; the agent needs no
    // per-file reports.
    static constexpr quint32 kProgressIntervalMs = 1000;

    AgentFcIPCLink(QLocalSocket* socket, QObject* parent);

signals:
    void scanInfoNotification(const fc::ScanInfo& info);
    void threatsSubscribed(const std::string& dbpath, qlonglong historyId);
    void threatsNotification(qlonglong historyId);
    void threatsAlarm(ov::ErrorCode ec);

public slots:
    void sendSubscribeToScanInfo();
    void sendUnsubscribeFromScanInfo();
    void sendSubscribeToThreats();
    void sendUnsubscribeFromThreats();

protected:
    void onMessage(const QByteArray& body) override;

private:
    void send(const fc::ClientMessage& message);
};
