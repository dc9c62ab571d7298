/*
 * Takes three sockets through connecting, loss and retry. connectToConfigd() has the daemon
 * started and connects to it; the link then subscribes, and the first configuration notification
 * sets m_cdConnected, without which no path is requested for the other two services. The path
 * answers come back through the response handler and connect those sockets. A link error merely
 * closes its socket, and the disconnect handler does the cleanup and starts the retry timer, which
 * the matching connect handler stops. Losing the configuration daemon clears the token, but
 * handleConfigdLoss() does not itself close the other two sockets.
 */
#include "ipc/inventory/connectionmanager.h"

#include "core/boundedwait.h"
#include "core/logging.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/configdipclink.h"
#include "ipc/inventory/configdresponsehandler.h"
#include "ipc/cxipclink.h"
#include "ipc/fcipclink.h"
#include "ipc/peertrust.h"
#include "ipc/privilegesmodel.h"
#include "ipc/sockethandler.h"

#include <QLocalSocket>
#include <QTimer>

ConnectionManager::ConnectionManager(ModelInventory* inventory, QObject* parent)
    : QObject(parent)
    , m_elevationPeerCheck(&orv::peerIsRoot)
{
    // The socket handlers are made first because each link is built on its handler's socket;
    // m_privileges must likewise exist before the links that receive it.
    m_cdHandler = new SocketHandler(this);
    connect(m_cdHandler, &SocketHandler::connectedToServer, this, &ConnectionManager::onCdSocketConnected);
    connect(m_cdHandler, &SocketHandler::disconnectedFromServer, this, &ConnectionManager::onCdSocketDisconnected);
    m_fcHandler = new SocketHandler(this);
    connect(m_fcHandler, &SocketHandler::connectedToServer, this, &ConnectionManager::onFcSocketConnected);
    connect(m_fcHandler, &SocketHandler::disconnectedFromServer, this, &ConnectionManager::onFcSocketDisconnected);
    m_cxHandler = new SocketHandler(this);
    connect(m_cxHandler, &SocketHandler::connectedToServer, this, &ConnectionManager::onCxSocketConnected);
    connect(m_cxHandler, &SocketHandler::disconnectedFromServer, this, &ConnectionManager::onCxSocketDisconnected);

    m_privileges = new PrivilegesModel(this);
    connect(m_privileges, &PrivilegesModel::statusChanged, this, &ConnectionManager::rootConnectionChanged);

    m_cdLink = new ConfigdIPCLink(m_cdHandler->socket(), m_privileges, this);
    m_cdLink->setObjectName(QStringLiteral("ConfigD IPC Link"));
    m_responseHandler = new ConfigdResponseHandler(inventory);
    m_cdLink->setDelegate(m_responseHandler);
    connect(m_cdLink, &IPCLink::ipcError, this, &ConnectionManager::onCdIpcError);

    m_fcLink = new FcIPCLink(m_fcHandler->socket(), m_privileges, this);
    m_fcLink->setObjectName(QStringLiteral("FileCheck IPC Link"));
    connect(m_fcLink, &IPCLink::ipcError, this, &ConnectionManager::onFcIpcError);

    m_cxLink = new CxIPCLink(m_cxHandler->socket(), this);
    m_cxLink->setObjectName(QStringLiteral("CXAgent IPC Link"));
    connect(m_cxLink, &IPCLink::ipcError, this, &ConnectionManager::onCxIpcError);

    // A QTimer repeats by default, so one start() keeps the attempts coming until the timer is
    // stopped. None is started here.
    m_cdTimer = new QTimer(this);
    connect(m_cdTimer, &QTimer::timeout, this, &ConnectionManager::connectToConfigd);
    m_fcTimer = new QTimer(this);
    connect(m_fcTimer, &QTimer::timeout, this, &ConnectionManager::connectToFcheck);
    m_cxTimer = new QTimer(this);
    connect(m_cxTimer, &QTimer::timeout, this, &ConnectionManager::connectToCxAgent);
}

ConnectionManager::~ConnectionManager() = default;

AuthProcessKeeper* ConnectionManager::authProcessKeeper()
{
    if (!m_authProcessKeeper)
        m_authProcessKeeper = new AuthProcessKeeper(m_privileges, this);
    return m_authProcessKeeper;
}

bool ConnectionManager::hasPrivileges() const
{
    return m_privileges->hasToken();
}

void ConnectionManager::setElevationPeerCheck(PeerCheck check)
{
    // An empty check would let every peer through.
    if (!check)
        return;
    m_elevationPeerCheck = std::move(check);
    // The token and the other secrets (a station's or a proxy's password)
    // pass the same.
    m_cdLink->setPeerCheck(m_elevationPeerCheck);
}

void ConnectionManager::connectToConfigd()
{
    const QString path = publicSocketPath();
    qCDebug(lcConnection) << "Connect To Configd:" << path;
    if (startDaemon()) {
        // Ends the outage, so that the next failed start is warned about again.
        m_startFailing = false;
        m_cdHandler->connectToServer(path);
        return;
    }
    // A daemon that cannot be started is a failed attempt like any other:
    // reported, and tried again after the period.
    if (!m_startFailing)
        qCWarning(lcConnection) << "The configuration daemon could not be started; trying again every"
                                << m_retryInterval.count() << "ms";
    m_startFailing = true;
    // Takes the same way as a dropped socket. Three failed starts in a row thus write one warning
    // but emit configDDisconnected three times, with a retry period (2000 ms by default) between
    // attempts.
    handleConfigdLoss();
}

void ConnectionManager::connectToFcheck()
{
    // Before the handshake a timer tick passes without a request; the timer keeps running and the
    // next tick tries again. The answer arrives later, in onFileCheckPathReceived() or
    // onFileCheckError().
    if (m_cdConnected)
        m_cdLink->sendGetFileCheckRequest();
}

void ConnectionManager::connectToCxAgent()
{
    if (m_cxEnabled && m_cdConnected)
        m_cdLink->sendGetCxAgentRequest();
}

void ConnectionManager::elevatePrivileges(const QString& login, const QString& password)
{
    // The owner's id from the file itself (no user-name lookup, which may
    // wait on a network directory), the check the authentication tool makes.
    // A missing file or a never-connected socket (empty name) has no owner.
    if (!orv::socketFileOwnedByRoot(m_cdHandler->serverName())) {
        // Both refusals emit this signal, so a receiver cannot tell a wrong file owner from a
        // wrong peer. In either case nothing has been sent.
        emit rootIsNotSocketOwner();
        return;
    }
    // The file's owner says little about who listens on it now: ask the
    // kernel who is at the other end before the password leaves.
    if (!m_elevationPeerCheck(*m_cdHandler->socket())) {
        qCWarning(lcConnection).noquote() << "Credentials not sent: the configuration daemon's peer"
                                          << orv::peerUidText(*m_cdHandler->socket()) << "is not root";
        emit rootIsNotSocketOwner();
        return;
    }
    m_cdLink->sendAuthRequest(login, password);
}

void ConnectionManager::lowerPrivileges()
{
    // Only sends the request; this method does not itself clear the token in m_privileges.
    m_cdLink->sendRevokeTokenRequest();
}

void ConnectionManager::onPrivilegesReceived(const QByteArray& token)
{
    // Opaque bytes: kept whole, zero bytes included.
    m_privileges->setToken(token.toStdString());
}

void ConnectionManager::setCxAgentEnabled(bool on)
{
    if (on == m_cxEnabled)
        return;
    // Set before either branch runs: connectToCxAgent() sends nothing while the flag is off, and
    // onCxSocketDisconnected() would start the retry timer again if it were still on.
    m_cxEnabled = on;
    if (on) {
        connectToCxAgent();
    } else {
        // Stopped explicitly, as the agent may be between two attempts with no open socket whose
        // loss could be handled.
        m_cxTimer->stop();
        m_cxHandler->disconnectFromServer();
    }
}

void ConnectionManager::onFileCheckPathReceived(const QString& path)
{
    qCDebug(lcConnection) << "FileCheck Path received:" << path;
    m_fcHandler->connectToServer(path);
}

void ConnectionManager::onFileCheckError(ov::ErrorCode code)
{
    qCDebug(lcConnection) << "FileCheck error:" << int(code);
    // Noted before the socket is closed: the disconnect handler fills in a general code only where
    // it finds EC_OK, so the daemon's own reason survives.
    m_fcError = code;
    m_fcHandler->disconnectFromServer();
}

void ConnectionManager::onCxAgentPathReceived(const QString& path)
{
    qCDebug(lcConnection) << "CxAgent Path received:" << path;
    m_cxHandler->connectToServer(path);
}

void ConnectionManager::onCxAgentError(ov::ErrorCode code)
{
    qCDebug(lcConnection) << "CxAgent error:" << int(code);
    m_cxHandler->disconnectFromServer();
}

void ConnectionManager::flushConfigdLink(std::chrono::milliseconds timeout)
{
    QLocalSocket* socket = m_cdHandler->socket();
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    // Writes what the socket takes without blocking; the wait below is needed only if something is
    // left over.
    socket->flush();
    if (socket->bytesToWrite() > 0) {
        // At the program's end, within what is left of the end's budget.
        const int flushMs = int(orv::EndBudget::boundMs(timeout.count()));
        const orv::BoundedWait bounded(flushMs);
        // A single wait, not a loop until the buffer is empty, so that the delay stays within
        // flushMs. The result is not used, as the method returns either way.
        socket->waitForBytesWritten(flushMs);
    }
}

void ConnectionManager::onCdSocketConnected()
{
    qCDebug(lcConnection) << "ConfigD socket connected";
    // A connected socket is not yet a connected service: the retries end here, but m_cdConnected
    // stays false until the first configuration notification.
    m_cdTimer->stop();
    onConfigdConnected();
    initConfigdLink();
}

void ConnectionManager::onCdSocketDisconnected()
{
    qCDebug(lcConnection) << "ConfigD socket disconnected";
    // Has to be read before handleConfigdLoss() clears it. A connection that drops before its
    // handshake leaves only the debug line.
    if (m_cdConnected)
        qCWarning(lcConnection) << "Connection to the configuration daemon lost; reconnecting";
    handleConfigdLoss();
}

void ConnectionManager::handleConfigdLoss()
{
    // The flag and the token go before the signal, so that its receivers already find the daemon
    // disconnected and the rights gone.
    m_cdConnected = false;
    m_privileges->clear();
    emit configDDisconnected();
    // Starting a running timer begins its period anew, so the pause counts from the latest
    // failure.
    m_cdTimer->start(m_retryInterval);
}

void ConnectionManager::initConfigdLink()
{
    // Unique: a connection that dropped before its first notification has
    // left the same connection behind.
    connect(m_cdLink, &ConfigdIPCLink::configReceived, this, &ConnectionManager::onConfigReceived,
            Qt::UniqueConnection);
    // Sent only after the connect above, so that the notification answering it finds the slot in
    // place.
    m_cdLink->sendSubscribeToOwnConfig();
}

void ConnectionManager::onConfigReceived()
{
    // Only the first notification of a connection completes the handshake.
    disconnect(m_cdLink, &ConfigdIPCLink::configReceived, this, &ConnectionManager::onConfigReceived);
    onConfigdLinkInited();
}

void ConnectionManager::onConfigdLinkInited()
{
    // Must come first: the two requests below check this flag, and receivers of the signal may ask
    // isConfigdConnected().
    m_cdConnected = true;
    emit configDConnected();
    // Every receiver of configDConnected has sent its requests by now.
    connectToFcheck();
    connectToCxAgent();
}

void ConnectionManager::onFcSocketConnected()
{
    qCDebug(lcConnection) << "FileCheck socket connected";
    m_fcTimer->stop();
    // Forgets the reason of the last outage; otherwise the next loss would be reported with that
    // old code.
    m_fcError = ov::EC_OK;
    m_fcConnected = true;
    emit fileCheckConnected();
}

void ConnectionManager::onFcSocketDisconnected()
{
    qCDebug(lcConnection) << "FileCheck socket disconnected";
    m_fcConnected = false;
    // Only a missing reason is filled in. It then stands through further failed attempts until a
    // connection succeeds or the daemon gives another code.
    if (m_fcError == ov::EC_OK)
        m_fcError = ov::EC_UNEXPECTED_ERROR;
    emit fileCheckDisconnected();
    // Each retry asks the configuration daemon for the path again instead of reusing the last one,
    // so a changed path is picked up.
    m_fcTimer->start(m_retryInterval);
}

void ConnectionManager::onCxSocketConnected()
{
    qCDebug(lcConnection) << "CXAgent socket connected";
    m_cxTimer->stop();
    emit cxAgentConnected();
}

void ConnectionManager::onCxSocketDisconnected()
{
    qCDebug(lcConnection) << "CXAgent socket disconnected";
    // After setCxAgentEnabled(false) the flag is already off here, so the loss is announced but no
    // retry follows.
    if (m_cxEnabled)
        m_cxTimer->start(m_retryInterval);
    emit cxAgentDisconnected();
}

void ConnectionManager::onCdIpcError()
{
    qCDebug(lcConnection) << "ConfigD IPC error";
    // Gives up the whole connection, not just the message at fault; the next one starts over with
    // a new subscription.
    m_cdHandler->disconnectFromServer();
}

void ConnectionManager::onFcIpcError()
{
    qCDebug(lcConnection) << "FileCheck IPC error";
    // No code is noted here, so the loss of a working connection is recorded as
    // EC_UNEXPECTED_ERROR.
    m_fcHandler->disconnectFromServer();
}

void ConnectionManager::onCxIpcError()
{
    qCDebug(lcConnection) << "CXAgent IPC error";
    m_cxHandler->disconnectFromServer();
}
