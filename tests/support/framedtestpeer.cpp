/*
 * Plays the server side of a framed connection on a local socket. A new connection becomes the
 * current client and replaces the one before it; each frame body from it is recorded, signalled
 * and then given to the script, whose answers are written back at once or by timer. Sending and
 * closing act on the current client only. The guarded pointers to the client and its FramedSocket
 * become null when the socket is deleted, which the methods check before use.
 */
#include "tests/support/framedtestpeer.h"

#include "ipc/frame.h"
#include "ipc/ipclink.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <google/protobuf/message.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvtest {

namespace {
constexpr uid_t kNobody = 65534;
} // namespace

FramedTestPeer::FramedTestPeer(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &FramedTestPeer::onNewConnection);
}

FramedTestPeer::~FramedTestPeer()
{
    if (m_client)
        m_client->abort();
}

bool FramedTestPeer::listen()
{
    m_path = freshPath();
    return m_server->listen(m_path);
}

bool FramedTestPeer::listenNotAsRoot()
{
    // A client learns who its server is from the credentials the listening
    // socket took at listen(): bound as this user (the directory is
    // private), it listens with the effective user id of nobody.
    m_path = freshPath();
    const QByteArray name = QFile::encodeName(m_path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The path must leave room for the terminating zero, which the zeroed address supplies: with
    // the 108 bytes of Linux, 107 still fit and 108 are refused.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    const uid_t self = ::geteuid();
    const bool switched = self == 0 && ::seteuid(kNobody) == 0;
    const bool listening = ::listen(fd, SOMAXCONN) == 0;
    // Going on as nobody would make later steps of the test fail in confusing ways, so the process
    // ends here.
    if (switched && ::seteuid(self) != 0)
        qFatal("cannot return to user %u", unsigned(self));
    // As root, a failed switch counts as failure, since clients would then see root as their
    // server. The descriptor is closed here only when QLocalServer has not taken it over.
    if (!listening || (self == 0 && !switched) || !m_server->listen(fd)) {
        ::close(fd);
        return false;
    }
    return true;
}

QString FramedTestPeer::freshPath()
{
    // Twelve hex digits make names differ between peers and keep the path short enough for a
    // socket address.
    return QDir::temp().filePath(
        QStringLiteral("peer-%1.sock").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

void FramedTestPeer::stopListening()
{
    m_server->close();
}

bool FramedTestPeer::hasClient() const
{
    // A disconnected socket lives on until its deferred deletion, so the pointer alone does not
    // prove a connection.
    return m_client && m_client->state() == QLocalSocket::ConnectedState;
}

bool FramedTestPeer::waitForClient(int timeoutMs)
{
    return QTest::qWaitFor([this] { return hasClient(); }, timeoutMs);
}

bool FramedTestPeer::waitForDisconnect(int timeoutMs)
{
    return QTest::qWaitFor([this] { return !hasClient(); }, timeoutMs);
}

bool FramedTestPeer::waitForReceived(int count, int timeoutMs)
{
    return QTest::qWaitFor([this, count] { return m_received.size() >= count; }, timeoutMs);
}

bool FramedTestPeer::send(const google::protobuf::Message& message)
{
    return sendRaw(frame(message));
}

bool FramedTestPeer::sendRaw(const QByteArray& bytes)
{
    if (!m_framed)
        return false;
    return m_framed->sendRaw(bytes);
}

void FramedTestPeer::closeClient()
{
    if (m_client)
        m_client->disconnectFromServer();
}

void FramedTestPeer::abortClient()
{
    if (m_client)
        m_client->abort();
}

QByteArray FramedTestPeer::frame(const google::protobuf::Message& message)
{
    return frameBody(QByteArray::fromStdString(message.SerializePartialAsString()));
}

QByteArray FramedTestPeer::frameBody(const QByteArray& body)
{
    return orv::encodeFrameBody(body);
}

void FramedTestPeer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied; the last one
    // taken stays the client.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The newest client is the one the test talks to.
        if (m_client)
            m_client->abort();
        m_client = socket;
        // Owned by the socket, so both go together and m_framed becomes null with it.
        m_framed = new orv::FramedSocket(socket, socket);
        ++m_connections;
        connect(m_framed, &orv::FramedSocket::frameReceived, this, &FramedTestPeer::onFrame);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // The socket is still emitting its signal here, so it must not be deleted directly.
            socket->deleteLater();
            if (socket == m_client)
                emit clientDisconnected();
        });
        emit clientConnected();
    }
}

void FramedTestPeer::onFrame(const QByteArray& body)
{
    m_received.append(body);
    emit frameReceived(body);
    if (!m_script)
        return;
    for (const Answer& answer : m_script(body)) {
        // Each delay counts from the arrival of the frame, not from the previous answer: with
        // delays of 50 and 0, the second answer is written first. A delayed answer goes to
        // whichever client is current when its timer fires.
        if (answer.delayMs > 0)
            QTimer::singleShot(answer.delayMs, this, [this, answer] { deliver(answer); });
        else
            deliver(answer);
    }
}

void FramedTestPeer::deliver(const Answer& answer)
{
    sendRaw(answer.bytes);
    // A graceful disconnect lets the bytes just written go out first; an abort could drop them.
    if (answer.closeAfter)
        closeClient();
}

} // namespace orvtest
