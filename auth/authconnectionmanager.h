#pragma once

#include "auth/tokenframereader.h"

#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

#include <unistd.h>

class AuthConfigdIPCLink;
class AuthInventory;
class PrivilegesModel;
class QSocketNotifier;
class SocketHandler;

namespace ov {
class CXConnection;
}

// The tool's one connection to the configuration daemon and the way of the
// token: granted by the daemon and printed on standard output for the
// parent, or read from standard input and attached to the connect request.
// It connects once and never again: the tool ends when the connection is
// lost. Credentials and the station's secrets leave only for a daemon that
// runs as root, which the kernel tells (SO_PEERCRED).
class AuthConnectionManager : public QObject
{
    Q_OBJECT
public:
    // Whether the process at the other end of the socket may be sent
    // credentials: by default, whether it runs as root.
    using PeerCheck = std::function<bool(const QLocalSocket& socket)>;

    AuthConnectionManager(AuthInventory* inventory, QObject* parent);
    ~AuthConnectionManager() override;

    AuthConfigdIPCLink* link() const { return m_link; }
    PrivilegesModel* privilegesModel() const { return m_privileges; }

    // The daemon's socket: ORV_PUBLIC_SOCKET, else the suite's public socket.
    static QString publicSocketPath();

    // An empty check is ignored: it would let every peer through.
    void setPeerCheck(PeerCheck check);
    // Where a granted token is written; standard output unless told.
    void setTokenOutput(int fd) { m_tokenOutput = fd; }

    // Starts reading token frames from `fd` (standard input), as they come.
    void startStdinReader(int fd = STDIN_FILENO);
    bool isStdinReaderActive() const;

    // Sends the connect request when the daemon may be trusted with the
    // station's secrets; false (nothing sent) when not.
    bool connectToCx(const ov::CXConnection& connection);

    // Calls `done` with true as soon as the socket is connected (at once
    // when it already is), with false when it is unconnected or has not
    // connected within `timeoutMs`. Never waits on the event loop's thread.
    void whenConnected(int timeoutMs, std::function<void(bool)> done);

signals:
    // The socket was lost, or the connection attempt failed.
    void configDDisconnected();
    // A log-in was refused here, nothing sent: the socket file is not
    // root's, or the process at its other end does not run as root.
    void rootIsNotSocketOwner();
    // A token was granted, stored and printed.
    void tokenReceived();

public slots:
    void connectToConfigd();
    void elevatePrivileges(const QString& login, const QString& password);
    void onStdinDataRead();

private slots:
    void onCdSocketConnected();
    void onCdSocketDisconnected();
    void onCdIpcError();
    void initConfigdLink();
    void onConfigReceived();
    void onTokenReceived(const std::string& token);

private:
    bool peerTrusted(const char* what) const;
    void stopStdinReader();

    PrivilegesModel* m_privileges = nullptr;
    SocketHandler* m_socketHandler = nullptr;
    AuthConfigdIPCLink* m_link = nullptr;
    QSocketNotifier* m_stdinNotifier = nullptr;
    orv::TokenFrameReader m_tokenReader;
    PeerCheck m_peerCheck;
    int m_tokenOutput = STDOUT_FILENO;
    QMetaObject::Connection m_firstConfig;
};
