#include "tests/support/framedtestpeer.h"

#include "ipc/frame.h"
#include "ipc/ipclink.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <google/protobuf/message.h>

namespace orvtest {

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
    m_path = QDir::temp().filePath(QStringLiteral("peer-%1.sock").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
    return m_server->listen(m_path);
}

void FramedTestPeer::stopListening()
{
    m_server->close();
}

bool FramedTestPeer::hasClient() const
{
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
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The newest client is the one the test talks to.
        if (m_client)
            m_client->abort();
        m_client = socket;
        m_framed = new orv::FramedSocket(socket, socket);
        ++m_connections;
        connect(m_framed, &orv::FramedSocket::frameReceived, this, &FramedTestPeer::onFrame);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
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
        if (answer.delayMs > 0)
            QTimer::singleShot(answer.delayMs, this, [this, answer] { deliver(answer); });
        else
            deliver(answer);
    }
}

void FramedTestPeer::deliver(const Answer& answer)
{
    sendRaw(answer.bytes);
    if (answer.closeAfter)
        closeClient();
}

} // namespace orvtest
