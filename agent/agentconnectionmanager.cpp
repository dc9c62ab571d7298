/*
 * Keeps three sockets, the link that speaks over each, and a retry timer for each. The
 * configuration daemon comes first: its socket connects, the subscription is sent, and the first
 * configuration received sets m_cdConnected and lets the other two socket paths be asked for.
 * Those answers return through the response handler, which calls the methods that open or drop the
 * socket. A link error also drops its socket, so the retry timers are started in the disconnect
 * slots alone. Changes of the administrator token drive one revocation timer.
 */
#include "agent/agentconnectionmanager.h"

#include "agent/agentconfigdresponsehandler.h"
#include "agent/agentcxipclink.h"
#include "agent/agentfcipclink.h"
#include "core/logging.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/configdipclink.h"
#include "ipc/environmentoverrides.h"
#include "ipc/privilegesmodel.h"
#include "ipc/sockethandler.h"

#include <QTimer>

#include <utility>

AgentConnectionManager::AgentConnectionManager(Inventory* inventory, const Timing& timing, QObject* parent)
    : QObject(parent)
    , m_timing(timing)
    , m_authProgram(AuthProcessKeeper::kProgram)
{
    m_privileges = new PrivilegesModel(this);
    connect(m_privileges, &PrivilegesModel::statusChanged, this, &AgentConnectionManager::onPrivilegesChanged);

    m_cdSocket = new SocketHandler(this);
    m_fcSocket = new SocketHandler(this);
    m_cxSocket = new SocketHandler(this);
    connect(m_cdSocket, &SocketHandler::connectedToServer, this, &AgentConnectionManager::onCdSocketConnected);
    connect(m_cdSocket, &SocketHandler::disconnectedFromServer, this, &AgentConnectionManager::onCdSocketDisconnected);
    connect(m_fcSocket, &SocketHandler::connectedToServer, this, &AgentConnectionManager::onFcSocketConnected);
    connect(m_fcSocket, &SocketHandler::disconnectedFromServer, this, &AgentConnectionManager::onFcSocketDisconnected);
    connect(m_cxSocket, &SocketHandler::connectedToServer, this, &AgentConnectionManager::onCxSocketConnected);
    connect(m_cxSocket, &SocketHandler::disconnectedFromServer, this, &AgentConnectionManager::onCxSocketDisconnected);

    // Each link is built on the socket of its handler, so the handlers have to exist before this
    // point.
    m_cdLink = new ConfigdIPCLink(m_cdSocket->socket(), m_privileges, this);
    m_cdLink->setObjectName(QStringLiteral("Agent ConfigD IPC Link"));
    m_cdLink->setDelegate(new AgentConfigdResponseHandler(inventory));
    m_fcLink = new AgentFcIPCLink(m_fcSocket->socket(), this);
    m_fcLink->setObjectName(QStringLiteral("Agent FileCheck IPC Link"));
    m_cxLink = new AgentCxIPCLink(m_cxSocket->socket(), this);
    m_cxLink->setObjectName(QStringLiteral("Agent CXAgent IPC Link"));
    connect(m_cdLink, &IPCLink::ipcError, this, &AgentConnectionManager::onCdIpcError);
    connect(m_fcLink, &IPCLink::ipcError, this, &AgentConnectionManager::onFcIpcError);
    connect(m_cxLink, &IPCLink::ipcError, this, &AgentConnectionManager::onCxIpcError);

    // These timers repeat, which is QTimer's default: once started, one fires every period until
    // its socket connects and stops it.
    m_cdTimer = new QTimer(this);
    m_fcTimer = new QTimer(this);
    m_cxTimer = new QTimer(this);
    connect(m_cdTimer, &QTimer::timeout, this, &AgentConnectionManager::connectToConfigd);
    connect(m_fcTimer, &QTimer::timeout, this, &AgentConnectionManager::connectToFcheck);
    connect(m_cxTimer, &QTimer::timeout, this, &AgentConnectionManager::connectToCxagent);

    m_revokeTimer = new QTimer(this);
    m_revokeTimer->setSingleShot(true);
    // A coarse timer may be off by about 5%, so the default 180000 ms can end some 9 s early or
    // late.
    m_revokeTimer->setTimerType(Qt::CoarseTimer);
    connect(m_revokeTimer, &QTimer::timeout, m_cdLink, &ConfigdIPCLink::sendRevokeTokenRequest);
}

AgentConnectionManager::~AgentConnectionManager() = default;

AuthProcessKeeper* AgentConnectionManager::authProcessKeeper()
{
    // Made once and kept: a program set with setAuthProgram() counts only if it is set before the
    // first call.
    if (!m_authProcessKeeper) {
        m_authProcessKeeper = new AuthProcessKeeper(m_privileges, this);
        m_authProcessKeeper->setProgram(m_authProgram);
    }
    return m_authProcessKeeper;
}

bool AgentConnectionManager::hasPrivileges() const
{
    return m_privileges->hasToken();
}

bool AgentConnectionManager::isRevocationPending() const
{
    return m_revokeTimer->isActive();
}

void AgentConnectionManager::connectToConfigd()
{
    QString path = envPublicSocket(readEnvironmentOverrides());
    // An override that yields no path is replaced by the path for no overrides at all.
    if (path.isEmpty())
        path = envPublicSocket({});
    m_cdSocket->connectToServer(path);
}

// Asks for the path instead of connecting; the answer arrives in onFileCheckPathReceived or
// onFileCheckError. Before the configuration daemon's handshake nothing is sent, and a running
// timer asks again at its next tick.
void AgentConnectionManager::connectToFcheck()
{
    if (m_cdConnected)
        m_cdLink->sendGetFileCheckRequest();
}

void AgentConnectionManager::connectToCxagent()
{
    if (m_cdConnected)
        m_cdLink->sendGetCxAgentRequest();
}

// Sends the same request as the revocation timer, only sooner. The token is not cleared here, and
// the timer runs on until the privileges model reports the change.
void AgentConnectionManager::lowerPrivileges()
{
    m_cdLink->sendRevokeTokenRequest();
}

void AgentConnectionManager::onPrivilegesChanged(bool root)
{
    // start() on a running timer begins it anew: with the default lifetime, grants at 0 s and 100
    // s lead to one revocation, at 280 s.
    if (root)
        m_revokeTimer->start(m_timing.tokenLifetime);
    else
        m_revokeTimer->stop(); // nothing left to revoke
    emit rootConnectionChanged(root);
}

void AgentConnectionManager::onFileCheckPathReceived(const QString& path)
{
    m_fcSocket->connectToServer(path);
}

// The code is not used. Dropping the socket is enough, since the disconnect slot starts the retry
// timer.
void AgentConnectionManager::onFileCheckError(ov::ErrorCode)
{
    m_fcSocket->disconnectFromServer();
}

void AgentConnectionManager::onCxAgentPathReceived(const QString& path)
{
    m_cxSocket->connectToServer(path);
}

void AgentConnectionManager::onCxAgentError(ov::ErrorCode code)
{
    // Central protection is off (or there is no agent): no fault of the
    // link, and the usual state of most computers.
    m_cxRefusal = code;
    // The refusal has to be stored before this call, because the disconnect slot may run within it
    // and reads the code there.
    m_cxSocket->disconnectFromServer();
}

bool AgentConnectionManager::reportDown(Reported& reported, const char* service, ov::ErrorCode refusal)
{
    // Logs only the first failure of an outage: at the default 2000 ms, an hour would otherwise
    // bring about 1800 reports. A refusal that comes during an outage already reported is not
    // logged either.
    if (reported.down)
        return false;
    reported.down = true;
    qCDebug(lcConnection).noquote() << service << "socket disconnected";
    if (refusal != ov::EC_OK)
        qCInfo(lcConnection).noquote() << service << "not in service (the configuration daemon answers" << refusal
                                       << "); asking again every" << m_timing.reconnect.count() << "ms";
    else
        qCWarning(lcConnection).noquote()
            << service << "not available; trying again every" << m_timing.reconnect.count() << "ms";
    return true;
}

void AgentConnectionManager::reportUp(Reported& reported, const char* service)
{
    // Nothing is said at the first connection after the start, unless an earlier attempt had
    // failed.
    if (!reported.down)
        return;
    reported.down = false;
    qCInfo(lcConnection).noquote() << service << "available again";
}

// A connected socket is not yet a usable daemon: m_cdConnected stays false until the first
// configuration arrives.
void AgentConnectionManager::onCdSocketConnected()
{
    qCDebug(lcConnection) << "ConfigD socket connected";
    m_cdTimer->stop();
    reportUp(m_cdReported, "ConfigD");
    initConfigdLink();
}

void AgentConnectionManager::initConfigdLink()
{
    // Unique: a connection that dropped before its first notification has
    // left the same connection behind.
    connect(m_cdLink, &ConfigdIPCLink::configReceived, this, &AgentConnectionManager::onConfigReceived,
            Qt::UniqueConnection);
    // Sent after the signal is connected, so that the first notification cannot be missed.
    m_cdLink->sendSubscribeToOwnConfig();
}

void AgentConnectionManager::onConfigReceived()
{
    // Only the first notification of a connection completes the handshake.
    disconnect(m_cdLink, &ConfigdIPCLink::configReceived, this, &AgentConnectionManager::onConfigReceived);
    onConfigdLinkInited();
}

void AgentConnectionManager::onConfigdLinkInited()
{
    // Set before the rest, because connectToFcheck() and connectToCxagent() send nothing while it
    // is false, and receivers of the signal may ask isConfigdConnected().
    m_cdConnected = true;
    emit configDConnected();
    connectToFcheck();
    connectToCxagent();
}

void AgentConnectionManager::onCdSocketDisconnected()
{
    reportDown(m_cdReported, "ConfigD");
    // The flag and the token are cleared before the signal, so its receivers already find the
    // connection and the privileges gone. The other two sockets are not closed here.
    m_cdConnected = false;
    m_privileges->clear();
    emit configDDisconnected();
    // If the timer is already running, this begins its period anew, so the wait counts from the
    // latest failure.
    m_cdTimer->start(m_timing.reconnect);
}

void AgentConnectionManager::onFcSocketConnected()
{
    qCDebug(lcConnection) << "FileCheck socket connected";
    m_fcTimer->stop();
    reportUp(m_fcReported, "FileCheck");
    emit fileCheckConnected();
}

void AgentConnectionManager::onFcSocketDisconnected()
{
    reportDown(m_fcReported, "FileCheck");
    // Emitted at every disconnection, not just the one logged, so receivers must bear it
    // repeatedly.
    emit fileCheckDisconnected();
    m_fcTimer->start(m_timing.reconnect);
}

void AgentConnectionManager::onCxSocketConnected()
{
    qCDebug(lcConnection) << "CXAgent socket connected";
    m_cxTimer->stop();
    reportUp(m_cxReported, "CXAgent");
    // The agent connects this signal to the subscription for administrator messages, so each new
    // connection subscribes again.
    emit cxAgentConnected();
}

// Taking the refusal also resets it to EC_OK, so a later loss of the link is not logged as a
// refusal by an old answer.
void AgentConnectionManager::onCxSocketDisconnected()
{
    // Retried every period for as long as central protection is off: said
    // when the link goes, not at each refusal.
    reportDown(m_cxReported, "CXAgent", std::exchange(m_cxRefusal, ov::EC_OK));
    emit cxAgentDisconnected();
    m_cxTimer->start(m_timing.reconnect);
}

// Dropping the socket gives an error the same recovery as a lost connection: flag and token
// cleared, then a retry.
void AgentConnectionManager::onCdIpcError()
{
    qCDebug(lcConnection) << "ConfigD IPC error";
    m_cdSocket->disconnectFromServer();
}

void AgentConnectionManager::onFcIpcError()
{
    qCDebug(lcConnection) << "FileCheck IPC error";
    m_fcSocket->disconnectFromServer();
}

// Sets no refusal code, so an error on a working link is logged as a lost connection.
void AgentConnectionManager::onCxIpcError()
{
    qCDebug(lcConnection) << "CXAgent IPC error";
    m_cxSocket->disconnectFromServer();
}
