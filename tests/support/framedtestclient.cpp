/*
 * Connects a test to a framed service over a local socket. A FramedSocket on that socket reports
 * incoming frame bodies, which are kept in order of arrival and passed on as a signal. The waits
 * for frames and for a disconnect run the event loop until the kept state meets the condition or
 * the time is up.
 */
#include "tests/support/framedtestclient.h"

#include "ipc/frame.h"
#include "ipc/ipclink.h"

#include <QLocalSocket>
#include <QTest>

#include <google/protobuf/message.h>

namespace orvtest {

FramedTestClient::FramedTestClient(QObject* parent)
    : QObject(parent)
    , m_socket(new QLocalSocket(this))
    , m_framed(new orv::FramedSocket(m_socket, this))
{
    connect(m_framed, &orv::FramedSocket::frameReceived, this, [this](const QByteArray& body) {
        // Stored before the signal goes out, so a slot already finds the body in received().
        m_received.append(body);
        emit frameReceived(body);
    });
    connect(m_framed, &IPCLink::ipcError, this, [this] { ++m_errors; });
}

FramedTestClient::~FramedTestClient()
{
    m_socket->abort();
}

bool FramedTestClient::connectTo(const QString& path, int timeoutMs)
{
    // A late earlier attempt must not make this one a no-op.
    if (m_socket->state() != QLocalSocket::UnconnectedState)
        m_socket->abort();
    m_socket->connectToServer(path);
    return m_socket->waitForConnected(timeoutMs);
}

bool FramedTestClient::isConnected() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

bool FramedTestClient::waitForDisconnect(int timeoutMs)
{
    return QTest::qWaitFor([this] { return !isConnected(); }, timeoutMs);
}

void FramedTestClient::disconnectFromServer()
{
    m_socket->disconnectFromServer();
}

bool FramedTestClient::send(const google::protobuf::Message& message)
{
    // The partial form skips protobuf's check for required fields, so an incomplete message can be
    // sent on purpose.
    return m_framed->sendBody(QByteArray::fromStdString(message.SerializePartialAsString()));
}

bool FramedTestClient::sendRaw(const QByteArray& bytes)
{
    return m_framed->sendRaw(bytes);
}

bool FramedTestClient::waitForReceived(int count, int timeoutMs)
{
    // Counts all bodies since the last clearReceived(), not only those that arrive during the
    // wait.
    return QTest::qWaitFor([this, count] { return m_received.size() >= count; }, timeoutMs);
}

} // namespace orvtest
