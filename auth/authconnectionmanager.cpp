#include "auth/authconnectionmanager.h"

#include "auth/authconfigdipclink.h"
#include "auth/authconfigdresponsehandler.h"
#include "core/logging.h"
#include "ipc/peertrust.h"
#include "ipc/privilegesmodel.h"
#include "ipc/sockethandler.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <poll.h>

namespace {

constexpr char kSuitePublicSocket[] = "/var/run/.orvanix.public";

// Writes all of `data` to `fd`; false on an error.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Whether `fd` has bytes (or its end) to read now.
bool readableNow(int fd)
{
    struct pollfd entry = {fd, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&entry, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

AuthConnectionManager::AuthConnectionManager(AuthInventory* inventory, QObject* parent)
    : QObject(parent)
    , m_peerCheck(&orv::peerIsRoot)
{
    m_privileges = new PrivilegesModel(this);
    m_socketHandler = new SocketHandler(this);
    connect(m_socketHandler, &SocketHandler::connectedToServer, this, &AuthConnectionManager::onCdSocketConnected);
    connect(m_socketHandler, &SocketHandler::disconnectedFromServer, this,
            &AuthConnectionManager::onCdSocketDisconnected);
    m_link = new AuthConfigdIPCLink(m_socketHandler->socket(), m_privileges, this);
    m_link->setObjectName(QStringLiteral("Auth ConfigD IPC Link"));
    m_link->setDelegate(new AuthConfigdResponseHandler(inventory));
    connect(m_link, &IPCLink::ipcError, this, &AuthConnectionManager::onCdIpcError);
    connect(m_link, &AuthConfigdIPCLink::tokenReceived, this, &AuthConnectionManager::onTokenReceived);
}

AuthConnectionManager::~AuthConnectionManager() = default;

QString AuthConnectionManager::publicSocketPath()
{
    const QString path = qEnvironmentVariable("ORV_PUBLIC_SOCKET");
    return path.isEmpty() ? QString::fromLatin1(kSuitePublicSocket) : path;
}

void AuthConnectionManager::setPeerCheck(PeerCheck check)
{
    if (check)
        m_peerCheck = std::move(check);
}

void AuthConnectionManager::connectToConfigd()
{
    const QString path = publicSocketPath();
    qCDebug(lcConnection) << "Connect To Configd:" << path;
    m_socketHandler->connectToServer(path);
}

void AuthConnectionManager::whenConnected(int timeoutMs, std::function<void(bool)> done)
{
    QLocalSocket* socket = m_socketHandler->socket();
    if (socket->state() == QLocalSocket::ConnectedState || socket->state() == QLocalSocket::UnconnectedState) {
        done(socket->state() == QLocalSocket::ConnectedState);
        return;
    }
    // The first of connected, lost and the time-out answers; the others
    // find the guard gone.
    auto* guard = new QObject(this);
    const auto finish = [guard, done](bool connected) {
        guard->deleteLater();
        QObject::disconnect(guard, nullptr, nullptr, nullptr);
        done(connected);
    };
    connect(m_socketHandler, &SocketHandler::connectedToServer, guard, [finish] { finish(true); });
    connect(m_socketHandler, &SocketHandler::disconnectedFromServer, guard, [finish] { finish(false); });
    QTimer::singleShot(timeoutMs, guard, [finish] { finish(false); });
}

void AuthConnectionManager::onCdSocketConnected()
{
    qCDebug(lcConnection) << "ConfigD socket connected";
    initConfigdLink();
}

void AuthConnectionManager::initConfigdLink()
{
    m_firstConfig = connect(m_link, &AuthConfigdIPCLink::configReceived, this, &AuthConnectionManager::onConfigReceived);
    m_link->sendSubscribeToOwnConfig();
}

void AuthConnectionManager::onConfigReceived()
{
    // The first notification only; the cache takes every one through the
    // delegate.
    disconnect(m_firstConfig);
}

void AuthConnectionManager::onCdSocketDisconnected()
{
    qCDebug(lcConnection) << "ConfigD socket disconnected";
    emit configDDisconnected();
}

void AuthConnectionManager::onCdIpcError()
{
    qCDebug(lcConnection) << "ConfigD IPC error";
    m_socketHandler->disconnectFromServer();
}

bool AuthConnectionManager::peerTrusted(const char* what) const
{
    const QLocalSocket& socket = *m_socketHandler->socket();
    if (socket.state() == QLocalSocket::ConnectedState && m_peerCheck(socket))
        return true;
    uid_t uid = 0;
    const bool known = orv::peerUid(socket, &uid);
    qCWarning(lcConnection).noquote() << what << "not sent: the configuration daemon's peer"
                                      << (known ? QString::number(uid) : QStringLiteral("of unknown uid"))
                                      << "is not root";
    return false;
}

void AuthConnectionManager::elevatePrivileges(const QString& login, const QString& password)
{
    // The socket file itself, not what a link names: a socket of root's.
    if (!orv::socketFileOwnedByRoot(m_socketHandler->socket()->fullServerName())) {
        emit rootIsNotSocketOwner();
        return;
    }
    // Whoever owns the file, the kernel tells who listens on it now. Either
    // way the user is told that elevation is impossible here: the error
    // line would have them retry a right password in vain.
    if (!peerTrusted("Credentials")) {
        emit rootIsNotSocketOwner();
        return;
    }
    m_link->sendAuthRequest(login, password);
}

bool AuthConnectionManager::connectToCx(const ov::CXConnection& connection)
{
    if (!peerTrusted("CONNECT_TO_CX_REQUEST"))
        return false;
    m_link->sendConnectToCxRequest(connection);
    return true;
}

void AuthConnectionManager::onTokenReceived(const std::string& token)
{
    qCDebug(lcConnection) << "Token received, size" << token.size();
    m_privileges->setToken(token);
    const std::string& stored = m_privileges->token();
    if (!writeAll(m_tokenOutput, stored.data(), stored.size()))
        qCWarning(lcConnection) << "The token could not be written for the parent:" << std::strerror(errno);
    emit tokenReceived();
}

void AuthConnectionManager::startStdinReader(int fd)
{
    if (m_stdinNotifier)
        return;
    m_stdinNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_stdinNotifier, &QSocketNotifier::activated, this, &AuthConnectionManager::onStdinDataRead);
}

bool AuthConnectionManager::isStdinReaderActive() const
{
    return m_stdinNotifier && m_stdinNotifier->isEnabled();
}

void AuthConnectionManager::stopStdinReader()
{
    // Readable for ever at its end: a notifier left on would spin.
    m_stdinNotifier->setEnabled(false);
}

void AuthConnectionManager::onStdinDataRead()
{
    if (!m_stdinNotifier || !m_stdinNotifier->isEnabled())
        return;
    const int fd = int(m_stdinNotifier->socket());
    // One read of what is there now per activation (the notifier comes back
    // while more is waiting): the poll keeps the read from blocking without
    // changing the descriptor, which the parent may share, and an endless
    // input cannot hold the event loop.
    if (!readableNow(fd))
        return;
    char buffer[4096];
    ssize_t got = 0;
    do
        got = ::read(fd, buffer, sizeof buffer);
    while (got < 0 && errno == EINTR);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (got <= 0) {
        if (m_tokenReader.isInsideFrame())
            qCWarning(lcConnection) << "Standard input ended inside a token frame";
        stopStdinReader();
        return;
    }
    const int frames = m_tokenReader.frameCount();
    if (!m_tokenReader.feed(buffer, int(got))) {
        qCWarning(lcConnection) << "Standard input holds no token frame; it is no longer read";
        stopStdinReader();
        return;
    }
    if (m_tokenReader.frameCount() == frames)
        return;
    // The last complete frame wins; "no token" clears the one held.
    const std::optional<QByteArray>& token = m_tokenReader.token();
    qCDebug(lcConnection) << "Data from stdin received, size" << (token ? token->size() : 0);
    if (token)
        m_privileges->setToken(token->toStdString());
    else
        m_privileges->clear();
}
