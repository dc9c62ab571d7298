#pragma once

#include "error.pb.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <string>

class AgentCxIPCLink;
class AgentFcIPCLink;
class AuthProcessKeeper;
class ConfigdIPCLink;
class Inventory;
class PrivilegesModel;
class QTimer;
class SocketHandler;

// The agent's three connections: the configuration daemon (at
// ORV_PUBLIC_SOCKET, else the suite's public socket; handshake on its first
// notification of the GUI configuration), then the file-check daemon and the
// central-protection agent, whose sockets that daemon names. Each lost or
// refused connection is tried again every reconnect interval, for ever. The
// agent starts no daemon and announces nothing about itself.
//
// Holds the administrator token, which only the authentication tool brings
// (authProcessKeeper), and revokes it a fixed time after it was granted.
class AgentConnectionManager : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReconnectInterval{2000};
    static constexpr std::chrono::milliseconds kTokenLifetime{180000};

    struct Timing
    {
        std::chrono::milliseconds reconnect = kReconnectInterval;
        std::chrono::milliseconds tokenLifetime = kTokenLifetime;
    };

    // `inventory` is handed to the response handler only.
    AgentConnectionManager(Inventory* inventory, const Timing& timing, QObject* parent);
    ~AgentConnectionManager() override;

    ConfigdIPCLink* configdLink() const { return m_cdLink; }
    AgentFcIPCLink* fcLink() const { return m_fcLink; }
    AgentCxIPCLink* cxLink() const { return m_cxLink; }
    PrivilegesModel* privilegesModel() const { return m_privileges; }
    // Made on the first call, with the privileges model; `program` is the
    // authentication tool it runs.
    AuthProcessKeeper* authProcessKeeper();
    void setAuthProgram(const QString& program) { m_authProgram = program; }

    bool isConfigdConnected() const { return m_cdConnected; }
    bool hasPrivileges() const;
    // The revocation of the held token is due.
    bool isRevocationPending() const;

    // Answers to the socket-path requests (from the response handler).
    void onFileCheckPathReceived(const QString& path);
    void onFileCheckError(ov::ErrorCode code);
    void onCxAgentPathReceived(const QString& path);
    void onCxAgentError(ov::ErrorCode code);

signals:
    void configDConnected();
    void configDDisconnected();
    void fileCheckConnected();
    void fileCheckDisconnected();
    void cxAgentConnected();
    void cxAgentDisconnected();
    void rootConnectionChanged(bool root);

public slots:
    void connectToConfigd();
    void connectToFcheck();
    void connectToCxagent();
    void lowerPrivileges();

private slots:
    void onCdSocketConnected();
    void onCdSocketDisconnected();
    void onFcSocketConnected();
    void onFcSocketDisconnected();
    void onCxSocketConnected();
    void onCxSocketDisconnected();
    void onCdIpcError();
    void onFcIpcError();
    void onCxIpcError();
    void initConfigdLink();
    void onConfigReceived();
    void onConfigdLinkInited();
    void onPrivilegesChanged(bool root);

private:
    // One connection's reachability as last reported in the log: a warning
    // when it goes away (an information line when the configuration daemon
    // refuses its socket, `refusal`), one line when it is back, nothing for
    // the failed attempts in between. True when this was the change.
    struct Reported
    {
        bool down = false;
    };
    bool reportDown(Reported& reported, const char* service, ov::ErrorCode refusal = ov::EC_OK);
    void reportUp(Reported& reported, const char* service);

    const Timing m_timing;
    PrivilegesModel* m_privileges = nullptr;
    AuthProcessKeeper* m_authProcessKeeper = nullptr;
    QString m_authProgram;
    bool m_cdConnected = false;

    SocketHandler* m_cdSocket = nullptr;
    SocketHandler* m_fcSocket = nullptr;
    SocketHandler* m_cxSocket = nullptr;
    ConfigdIPCLink* m_cdLink = nullptr;
    AgentFcIPCLink* m_fcLink = nullptr;
    AgentCxIPCLink* m_cxLink = nullptr;
    QTimer* m_cdTimer = nullptr;
    QTimer* m_fcTimer = nullptr;
    QTimer* m_cxTimer = nullptr;
    // One for the held token: a new grant starts it again, a cleared token
    // stops it, so no older grant's time cuts a newer token short.
    QTimer* m_revokeTimer = nullptr;

    Reported m_cdReported;
    Reported m_fcReported;
    Reported m_cxReported;
    // The configuration daemon's answer that refused the agent's socket,
    // until the disconnection it causes has been reported.
    ov::ErrorCode m_cxRefusal = ov::EC_OK;
};
