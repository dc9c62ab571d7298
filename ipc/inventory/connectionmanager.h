#pragma once

#include "ipc/peertrust.h"

#include "error.pb.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>

class AuthProcessKeeper;
class ConfigdIPCLink;
class ConfigdResponseHandler;
class CxIPCLink;
class FcIPCLink;
class ModelInventory;
class PrivilegesModel;
class QLocalSocket;
class QTimer;
class SocketHandler;

// Keeps the program connected to its three services: the configuration
// daemon (handshake on its first configuration notification), and the
// file-check daemon and the central-protection agent, whose sockets that
// daemon names. Every loss is announced and retried on a timer until the
// service is back. Holds the administrator token and obtains and revokes it.
//
// Nothing connects before the first connectToConfigd(). The subclasses say
// where the daemon is, whether to start one, and what privileges mean.
class ConnectionManager : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRetryInterval{2000};

    // Whether the process at the other end of the daemon's socket may be
    // given an administrator's credentials, the token and other secrets.
    using PeerCheck = orv::PeerCheck;

    ConnectionManager(ModelInventory* inventory, QObject* parent);
    ~ConnectionManager() override;

    // May privileged actions be offered now.
    virtual bool isPrivileged() const = 0;
    // May the user ask for administrator rights.
    virtual bool canElevatePrivileges() const = 0;
    // May the rights be dropped now.
    virtual bool canLowerPrivileges() const = 0;
    // The configuration daemon's socket, asked at every connection attempt.
    virtual QString publicSocketPath() const = 0;
    // Makes sure a daemon is there; false: no attempt is made now.
    virtual bool startDaemon() = 0;

    ConfigdIPCLink* configdLink() const { return m_cdLink; }
    FcIPCLink* fcLink() const { return m_fcLink; }
    CxIPCLink* cxLink() const { return m_cxLink; }
    PrivilegesModel* privilegesModel() const { return m_privileges; }
    // Runs the authentication tool for the program: made on the first call,
    // the same keeper afterwards.
    AuthProcessKeeper* authProcessKeeper();
    // The router of the daemon's answers; owned by the configuration link.
    ConfigdResponseHandler* responseHandler() const { return m_responseHandler; }

    bool isConfigdConnected() const { return m_cdConnected; }
    bool isFileCheckConnected() const { return m_fcConnected; }
    bool hasPrivileges() const;
    // 0 while connected (and before the first loss); the daemon's refusal of
    // the file-check socket; else 125 after a loss.
    int fileCheckError() const { return m_fcError; }
    bool isCxAgentEnabled() const { return m_cxEnabled; }

    // Central-protection mode: whether the agent is to be connected at all.
    void setCxAgentEnabled(bool on);

    // Answers to the socket-path requests (from the response handler).
    void onFileCheckPathReceived(const QString& path);
    void onFileCheckError(ov::ErrorCode code);
    void onCxAgentPathReceived(const QString& path);
    void onCxAgentError(ov::ErrorCode code);

    // Gives a pending revocation time to leave before the sockets close at
    // shutdown; returns at once when nothing waits to be written.
    void flushConfigdLink(std::chrono::milliseconds timeout);

    // For tests: a shorter retry period, and another view of the daemon's
    // process than the kernel's. Neither can switch the check off.
    void setRetryInterval(std::chrono::milliseconds interval) { m_retryInterval = interval; }
    void setElevationPeerCheck(PeerCheck check);

signals:
    void configDConnected();
    void configDDisconnected();
    void fileCheckConnected();
    void fileCheckDisconnected();
    void cxAgentConnected();
    void cxAgentDisconnected();
    void rootIsNotSocketOwner();
    void rootConnectionChanged(bool root);

public slots:
    void connectToConfigd();
    void connectToFcheck();
    void connectToCxAgent();
    void elevatePrivileges(const QString& login, const QString& password);
    void lowerPrivileges();
    void onPrivilegesReceived(const QByteArray& token);

protected:
    // Called at each connection of the daemon's socket, before the handshake
    // request goes out.
    virtual void onConfigdConnected() = 0;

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
    void onConfigdLinkInited();
    void onConfigReceived();

private:
    void handleConfigdLoss();

    PrivilegesModel* m_privileges = nullptr;
    AuthProcessKeeper* m_authProcessKeeper = nullptr;
    ConfigdResponseHandler* m_responseHandler = nullptr;

    SocketHandler* m_cdHandler = nullptr;
    ConfigdIPCLink* m_cdLink = nullptr;
    QTimer* m_cdTimer = nullptr;
    bool m_cdConnected = false;
    // Set while attempts fail because the daemon cannot be started, so that
    // the warning is written once per outage, not every period.
    bool m_startFailing = false;

    SocketHandler* m_fcHandler = nullptr;
    FcIPCLink* m_fcLink = nullptr;
    QTimer* m_fcTimer = nullptr;
    int m_fcError = ov::EC_OK;
    bool m_fcConnected = false;

    bool m_cxEnabled = false;
    SocketHandler* m_cxHandler = nullptr;
    CxIPCLink* m_cxLink = nullptr;
    QTimer* m_cxTimer = nullptr;

    std::chrono::milliseconds m_retryInterval = kRetryInterval;
    PeerCheck m_elevationPeerCheck;
};
